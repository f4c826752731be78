#pragma once
// The program in a real X11 window under Xvfb, driven by xdotool: the
// fixture starts Xvfb and the program on a copy of an example, and every
// step waits on the program's readiness pipe (no sleeps); the program
// writes its framebuffer as a PNG at every wait.

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo.h>
// Xlib's macros that clash with the test framework's names.
#undef None
#undef Bool
#undef Status
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_folder.h"

extern char** environ;

namespace sheet_window {


inline bool on_path(const char* tool) {
    for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"})
        if (access((std::string(dir) + "/" + tool).c_str(), X_OK) == 0) return true;
    return false;
}

inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int keep_fd = -1) {
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int devnull = open("/dev/null", O_WRONLY);
    posix_spawn_file_actions_adddup2(&actions, devnull, 1);
    posix_spawn_file_actions_adddup2(&actions, devnull, 2);
    (void)keep_fd;
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(devnull);
    return pid;
}

inline int run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    const pid_t pid = spawn(args, env);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SheetWindowRun : public testing::Test {
public:
    virtual std::string ScreenSize() const { return "1400x1100x24"; }
    void SetUp() override {
        if (!on_path("Xvfb") || !on_path("xdotool")) GTEST_SKIP() << "Xvfb or xdotool not installed";
        // Xvfb tells the display it took through a pipe once it is ready.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", fd, "-screen", "0", ScreenSize(), "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const int devnull = open("/dev/null", O_WRONLY);
        posix_spawn_file_actions_adddup2(&actions, devnull, 2);
        ASSERT_EQ(posix_spawn(&xvfb, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(devnull);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        close(fds[0]);
        ASSERT_FALSE(number.empty());
        display = ":" + number;
        x = XOpenDisplay(display.c_str());
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override {
        if (brth > 0) {
            kill(brth, SIGKILL);
            waitpid(brth, nullptr, 0);
        }
        if (x) XCloseDisplay(x);
        if (ready) std::fclose(ready);
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
    }
    std::vector<std::string> env() const {
        return {"DISPLAY=" + display,
                std::string("DATA=") + BRTH_DATA_DIR,
                std::string("EXEC=") + BRTH_DATA_DIR,
                "TEMP=" + work.path(),
                "RUDA=" + (work / ".ruda"),
                std::string("VUR_PROGRAM_PATH=") + BRTH_DATA_DIR,
                std::string("VUR_PRIVATE_DATA=") + BRTH_DATA_DIR,
                "VUR_APPLICATION=" + application,
                "VUR_LOG=" + (work / "run.log"),
                "VUR_BACKEND=window",
                "VUR_READY_PIPE=" + (work / "ready"),
                "VUR_READY_PNG=" + (work / "fb%d.png"),
                "VUR_TEXT_FAULTS=" + (work / "faults.txt"),
                "HOME=" + work.path(),
                "PATH=/usr/bin:/bin"};
    }
    // The program on a copy of one of examples/, run as the application
    // whose variant the component is.
    void Start(const std::string& example = "two-span", const std::string& application = "171") {
        this->application = application;
        std::filesystem::copy_file(std::string(BRTH_SOURCE_DIR) + "/examples/" + example + "/beam-.INP",
                                   work / "beam-.INP");
        Start_New();
    }
    // The program on the component "beam" (or `component`) of the work
    // folder; when it does not exist yet, it starts from the template with
    // the input assistant.
    void Start_New(const std::string& component = "beam") {
        ASSERT_EQ(mkfifo((work / "ready").c_str(), 0600), 0);
        // Read and write: the pipe never reports an end between the
        // program's lines.
        const int fd = open((work / "ready").c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        ready = fdopen(fd, "r");
        // Unbuffered: a line is never held in the stream while the pipe is
        // polled for the next.
        setvbuf(ready, nullptr, _IONBF, 0);
        brth = spawn({BRTH_APP, work / component}, env());
        ASSERT_GT(brth, 0);
    }
    // Blocks until the program waits with all `inputs` events taken; the
    // number of that wait.
    int WaitFor(int inputs) {
        if (std::getenv("BRTH_WINDOW_TRACE")) std::fprintf(stderr, "waiting for %d\n", inputs);
        char line[128];
        // A program that never waits for input again (it hangs in a loop)
        // fails the test instead of stopping the suite.
        pollfd p{fileno(ready), POLLIN, 0};
        while (poll(&p, 1, 60000) == 1 && std::fgets(line, sizeof line, ready)) {
            int n = 0, seen = 0;
            if (std::getenv("BRTH_WINDOW_TRACE")) std::fprintf(stderr, "%s", line);
            if (std::sscanf(line, "ready %d %d", &n, &seen) == 2 && seen >= inputs) return n;
        }
        ADD_FAILURE() << "the program did not wait for input again";
        return -1;
    }
    ::Window ProgramWindow() {
        ::Window root_return, parent, *children = nullptr;
        unsigned int count = 0;
        XQueryTree(x, DefaultRootWindow(x), &root_return, &parent, &children, &count);
        ::Window found = 0;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable) found = children[i];
        }
        if (children) XFree(children);
        return found;
    }
    // Pixels of the window that differ from the framebuffer PNG of a wait.
    long Differences(int wait) {
        const ::Window w = ProgramWindow();
        if (!w) return -1;
        XWindowAttributes a;
        XGetWindowAttributes(x, w, &a);
        cairo_surface_t* png = cairo_image_surface_create_from_png((work / ("fb" + std::to_string(wait) + ".png")).c_str());
        if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) return -2;
        const int width = std::min(a.width, cairo_image_surface_get_width(png));
        const int height = std::min(a.height, cairo_image_surface_get_height(png));
        XImage* image = XGetImage(x, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return -3;
        const unsigned char* data = cairo_image_surface_get_data(png);
        const int stride = cairo_image_surface_get_stride(png);
        long differ = 0;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * stride);
            for (int xx = 0; xx < width; ++xx)
                if ((XGetPixel(image, xx, y) & 0xFFFFFF) != (row[xx] & 0xFFFFFF)) ++differ;
        }
        XDestroyImage(image);
        cairo_surface_destroy(png);
        return differ;
    }
    // Width and height of the framebuffer the program wrote for a wait.
    std::pair<int, int> FramebufferSize(int wait) {
        cairo_surface_t* png = cairo_image_surface_create_from_png((work / ("fb" + std::to_string(wait) + ".png")).c_str());
        std::pair<int, int> size{-1, -1};
        if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS)
            size = {cairo_image_surface_get_width(png), cairo_image_surface_get_height(png)};
        cairo_surface_destroy(png);
        return size;
    }
    // Pixels below row `from` and left of column `to` in which the
    // framebuffers of two waits differ.
    long FramebufferChanges(int a, int b, int from, int to) {
        cairo_surface_t* pa = cairo_image_surface_create_from_png((work / ("fb" + std::to_string(a) + ".png")).c_str());
        cairo_surface_t* pb = cairo_image_surface_create_from_png((work / ("fb" + std::to_string(b) + ".png")).c_str());
        long differ = -1;
        if (cairo_surface_status(pa) == CAIRO_STATUS_SUCCESS && cairo_surface_status(pb) == CAIRO_STATUS_SUCCESS &&
            cairo_image_surface_get_width(pa) == cairo_image_surface_get_width(pb) &&
            cairo_image_surface_get_height(pa) == cairo_image_surface_get_height(pb)) {
            differ = 0;
            const int width = cairo_image_surface_get_width(pa), height = cairo_image_surface_get_height(pa);
            for (int y = from; y < height; ++y) {
                const auto* ra = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(pa) +
                                                                        static_cast<long>(y) * cairo_image_surface_get_stride(pa));
                const auto* rb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(pb) +
                                                                        static_cast<long>(y) * cairo_image_surface_get_stride(pb));
                for (int xx = 0; xx < std::min(width, to); ++xx)
                    if ((ra[xx] & 0xFFFFFF) != (rb[xx] & 0xFFFFFF)) ++differ;
            }
        }
        cairo_surface_destroy(pa);
        cairo_surface_destroy(pb);
        return differ;
    }
    int Tool(const std::vector<std::string>& args) {
        std::vector<std::string> a = {"/usr/bin/xdotool"};
        a.insert(a.end(), args.begin(), args.end());
        return run(a, {"DISPLAY=" + display, "PATH=/usr/bin:/bin", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    }
    void BindKey(KeySym sym) {
        int low = 0, high = 0;
        XDisplayKeycodes(x, &low, &high);
        int per = 0;
        KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(low), high - low + 1, &per);
        for (int code = high; code >= low && map; --code) {
            bool empty = true;
            for (int k = 0; k < per; ++k)
                if (map[(code - low) * per + k] != NoSymbol) empty = false;
            if (!empty) continue;
            KeySym syms[2] = {sym, sym};
            XChangeKeyboardMapping(x, code, 2, syms, 1);
            break;
        }
        if (map) XFree(map);
        XSync(x, False);
    }
    void SendClose() {
        const ::Window w = ProgramWindow();
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
        XSendEvent(x, w, False, NoEventMask, &ev);
        XFlush(x);
    }
    std::string Log() const {
        std::ifstream in(work / "run.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Keys typed into the window; the wait after them. A key with a
    // modifier ("shift+Tab") is two key presses.
    int Keys(const std::vector<std::string>& keys) {
        std::vector<std::string> args = {"key", "--window", window};
        args.insert(args.end(), keys.begin(), keys.end());
        Tool(args);
        for (const auto& k : keys) inputs += k.find('+') != std::string::npos ? 2 : 1;
        return WaitFor(inputs);
    }
    // Closes the window, ends with "j" to the question and waits until the
    // program has ended.
    void CloseAndEnd() {
        SendClose();
        WaitFor(inputs += 1);
        Tool({"key", "--window", window, "j"});
        waitpid(brth, nullptr, 0);
        brth = -1;
    }
    // Moves the pointer to (x, y) in the window and clicks there; the wait
    // after the click.
    int Click(int x, int y, int button = 1) {
        Tool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
        WaitFor(inputs += 1);
        Tool({"click", "--window", window, std::to_string(button)});
        return WaitFor(inputs += 2);
    }
    // A double click at (x, y); the wait after it.
    int DoubleClick(int x, int y) {
        Tool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)});
        WaitFor(inputs += 1);
        Tool({"click", "--window", window, "--repeat", "2", "--delay", "40", "1"});
        return WaitFor(inputs += 4);
    }
    // The object tree's panel dragged open by its splitter.
    int OpenTree() {
        Tool({"mousemove", "--window", window, "11", "500"});
        WaitFor(inputs += 1);
        Tool({"mousedown", "--window", window, "1"});
        WaitFor(inputs += 1);
        Tool({"mousemove", "--window", window, "200", "500"});
        WaitFor(inputs += 1);
        Tool({"mousemove", "--window", window, "372", "500"});
        WaitFor(inputs += 1);
        Tool({"mouseup", "--window", window, "1"});
        return WaitFor(inputs += 1);
    }
    // What the program noted of texts that do not fit their boxes.
    std::string Text_Faults() const {
        std::ifstream in(work / "faults.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Waits for the first wait and names the program's window.
    int Begin() {
        const int wait = WaitFor(inputs);
        window = std::to_string(ProgramWindow());
        return wait;
    }
    // The framebuffer of a wait copied to BRTH_SHOT_DIR when that names a
    // folder.
    void Shot(int wait, const std::string& name) const {
        if (const char* dir = std::getenv("BRTH_SHOT_DIR"))
            std::filesystem::copy_file(work / ("fb" + std::to_string(wait) + ".png"), std::string(dir) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // The framebuffer of a wait as rows of 0xRRGGBB pixels.
    std::vector<std::vector<std::uint32_t>> Pixels(int wait) const {
        std::vector<std::vector<std::uint32_t>> rows;
        cairo_surface_t* png = cairo_image_surface_create_from_png((work / ("fb" + std::to_string(wait) + ".png")).c_str());
        if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
            const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
            const unsigned char* data = cairo_image_surface_get_data(png);
            for (int y = 0; y < height; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<long>(y) * cairo_image_surface_get_stride(png));
                std::vector<std::uint32_t> line(static_cast<std::size_t>(width));
                for (int x = 0; x < width; ++x) line[static_cast<std::size_t>(x)] = row[x] & 0xFFFFFF;
                rows.push_back(std::move(line));
            }
        }
        cairo_surface_destroy(png);
        return rows;
    }
    // The tree panel's width in the framebuffer of a wait, found by its
    // splitter's mark: the grips and the arrow's middle row black from 7
    // pixels right of the width on; -1 when there is no mark. The mark
    // stands in the middle of the panel's height (row 530 of a window 1 024
    // high).
    int Tree_Panel_Width(int wait, std::size_t middle = 530) const {
        const auto p = Pixels(wait);
        if (p.size() < middle + 20) return -1;
        auto black = [&](std::size_t y, std::size_t x) { return x < p[y].size() && p[y][x] == 0u; };
        for (std::size_t x = 100; x < 900; ++x) {
            bool mark = black(middle - 14, x) && black(middle + 14, x);
            for (std::size_t k = 0; k < 5 && mark; ++k) mark = black(middle, x + k);
            if (mark) return static_cast<int>(x) - 7;
        }
        return -1;
    }
    std::string application = "171";
    std::string window;
    int inputs = 0;
    TestFolder work;
    std::string display;
    Display* x = nullptr;
    pid_t xvfb = -1, brth = -1;
    std::FILE* ready = nullptr;
};

}  // namespace sheet_window
