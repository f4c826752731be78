// The window backend: the framebuffer shown in a real X11 window, and the
// window's presses, moves, wheel, keys, resizes and close requests turned into
// the same entries the scripted backend reads from its script, so that every
// blocking call works unchanged.

#include "platform/window_backend.h"

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>
#include <string>

#include "platform/codepage.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/script.h"

namespace {

struct WindowState {
    bool tried = false;
    Display* display = nullptr;
    ::Window window = 0;
    Atom delete_atom = 0;
    int width = 0, height = 0;
    int waits = 0;
    // Input events taken from the display (presses, releases, moves, keys,
    // resizes, close requests), for the readiness report.
    int inputs = 0;
    // The title and size limits the window manager was last told.
    std::string title = "\x01";
    int min_w = -2, min_h = -2, max_w = -2, max_h = -2;
    // The window opened smaller than the screen the program laid out: the
    // program is told that size at its first wait.
    bool initial_resize = false;
    // The framebuffer as the window last showed it: only what changed since
    // is sent (a keystroke in a field sends that field).
    std::vector<unsigned char> shown;
    int shown_width = 0, shown_height = 0, shown_stride = 0;
    // The rectangle sent to the window since the last wait was reported
    // (x2 < x1: nothing).
    int sent_x1 = 0, sent_y1 = 0, sent_x2 = -1, sent_y2 = -1;
    // The last press, for double clicks.
    long long last_press_ms = -100000;
    int last_press_x = -100, last_press_y = -100;
    // The work area the window opened in, and whether the window manager's
    // frame (title bar and borders) was fitted into it.
    int area_x = 0, area_y = 0, area_w = 0, area_h = 0;
    Atom frame_extents = 0;
    bool frame_fitted = false;
    // The window opens before anything is laid out: the screen takes the
    // size the window opens at, and no resize follows at the first wait.
    bool lay_out_at_window = false;
    // A wait with a time-out ended with no event: the next timed waits are
    // not reported again until an event comes (a held button's repeats would
    // otherwise tell a test every 100 ms that the program is ready).
    bool quiet_reported = false;
};

WindowState& W() {
    static WindowState w;
    return w;
}

// The usable part of the screen: the window manager's work area of the
// first desktop when it tells one, else the whole screen.
void work_area(Display* d, int screen, int& x, int& y, int& width, int& height) {
    x = 0;
    y = 0;
    width = DisplayWidth(d, screen);
    height = DisplayHeight(d, screen);
    const Atom area = XInternAtom(d, "_NET_WORKAREA", True);
    if (area == 0) return;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, RootWindow(d, screen), area, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count >= 4) {
        const auto* v = reinterpret_cast<const long*>(data);
        if (v[2] > 0 && v[3] > 0) {
            x = static_cast<int>(v[0]);
            y = static_cast<int>(v[1]);
            width = static_cast<int>(v[2]);
            height = static_cast<int>(v[3]);
        }
    }
    if (data) XFree(data);
}

// Tells the window manager the title ("brth – <component>") and the size
// limits of the frame when they changed.
void sync_frame() {
    WindowState& w = W();
    const std::string& title = VUR_Frame_Title();
    if (title != w.title) {
        w.title = title;
        const std::string shown = title.empty() ? std::string("brth") : "brth \u2013 " + To_Utf8(title, CodePage::CP850);
        Xutf8SetWMProperties(w.display, w.window, shown.c_str(), shown.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
        const Atom net_name = XInternAtom(w.display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(w.display, "UTF8_STRING", False);
        XChangeProperty(w.display, w.window, net_name, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(shown.data()), static_cast<int>(shown.size()));
    }
    int min_w = 0, min_h = 0, max_w = -1, max_h = -1;
    VUR_Frame_Limits(&min_w, &min_h, &max_w, &max_h);
    if (min_w != w.min_w || min_h != w.min_h || max_w != w.max_w || max_h != w.max_h) {
        w.min_w = min_w;
        w.min_h = min_h;
        w.max_w = max_w;
        w.max_h = max_h;
        XSizeHints* hints = XAllocSizeHints();
        if (hints) {
            hints->flags = PPosition | PMinSize;
            hints->min_width = std::max(min_w, 16);
            hints->min_height = std::max(min_h, 16);
            if (max_w >= 0 && max_h >= 0) {
                hints->flags |= PMaxSize;
                hints->max_width = std::max(max_w, hints->min_width);
                hints->max_height = std::max(max_h, hints->min_height);
            }
            XSetWMNormalHints(w.display, w.window, hints);
            XFree(hints);
        }
    }
}

// The window manager's frame around the window (left, right, top, bottom),
// once it has told it; false before.
bool frame_extents(long extents[4]) {
    WindowState& w = W();
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool ok = false;
    if (XGetWindowProperty(w.display, w.window, w.frame_extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32 && count >= 4) {
        const auto* v = reinterpret_cast<const long*>(data);
        for (int k = 0; k < 4; ++k) extents[k] = std::clamp(v[k], 0L, 10000L);
        ok = true;
    }
    if (data) XFree(data);
    return ok;
}

// The window with its frame inside the work area: a window manager adds a
// title bar and borders to the size the window asked for, and a window as
// high as the work area would reach past the screen's edge. Done once, when
// the frame is first known; the resize that follows lays the program out
// anew. The size the window was made smaller to, if it was.
std::optional<std::pair<int, int>> fit_frame() {
    WindowState& w = W();
    if (w.frame_fitted) return std::nullopt;
    long e[4] = {0, 0, 0, 0};
    if (!frame_extents(e)) return std::nullopt;
    w.frame_fitted = true;
    const int room_w = std::max(w.area_w - static_cast<int>(e[0] + e[1]), 16);
    const int room_h = std::max(w.area_h - static_cast<int>(e[2] + e[3]), 16);
    if (w.width <= room_w && w.height <= room_h) return std::nullopt;
    const int width = std::min(w.width, room_w), height = std::min(w.height, room_h);
    XMoveResizeWindow(w.display, w.window, w.area_x, w.area_y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
    XFlush(w.display);
    return std::make_pair(width, height);
}

// Whether the window manager says it tells a window's frame before the
// window is shown (_NET_REQUEST_FRAME_EXTENTS among what it supports).
bool frame_told_beforehand(Display* d, int screen) {
    const Atom supported = XInternAtom(d, "_NET_SUPPORTED", True);
    const Atom request = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", True);
    if (supported == 0 || request == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool told = false;
    if (XGetWindowProperty(d, RootWindow(d, screen), supported, 0, 1024, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        told = std::find(atoms, atoms + count, request) != atoms + count;
    }
    if (data) XFree(data);
    return told;
}

Bool is_frame_told(Display*, XEvent* ev, XPointer window) {
    return ev->type == PropertyNotify && ev->xproperty.window == *reinterpret_cast<::Window*>(window) &&
           ev->xproperty.atom == W().frame_extents && ev->xproperty.state == PropertyNewValue;
}

// Waits up to a second for the window manager's answer to the request for
// the frame (one that lists the request answers it while the window is not
// yet shown); the window, not yet shown, is then fitted with its frame into
// the work area, and its size is the one the program lays out at. Without
// an answer in time the frame is fitted when it comes, as without a
// request.
void await_frame() {
    WindowState& w = W();
    constexpr int kWaitMs = 1000;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    XEvent ev;
    while (!XCheckIfEvent(w.display, &ev, is_frame_told, reinterpret_cast<XPointer>(&w.window))) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) return;
        pollfd p{ConnectionNumber(w.display), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
    }
    if (const auto fitted = fit_frame()) std::tie(w.width, w.height) = *fitted;
}

bool open_window() {
    WindowState& w = W();
    if (w.tried) return w.display != nullptr;
    w.tried = true;
    if (!Window_Backend_Chosen()) return false;
    w.display = XOpenDisplay(nullptr);
    if (!w.display) {
        Platform_Log("[window] the display cannot be opened; the scripted backend stays");
        return false;
    }
    const int screen = DefaultScreen(w.display);
    // Within the work area: a screen smaller than the laid-out size opens
    // the window at the work area's size, and the program lays out anew.
    int ax = 0, ay = 0, aw = 0, ah = 0;
    work_area(w.display, screen, ax, ay, aw, ah);
    w.area_x = ax;
    w.area_y = ay;
    w.area_w = aw;
    w.area_h = ah;
    w.width = std::min(NPIXEL_X, aw);
    w.height = std::min(NPIXEL_Y, ah);
    w.window = XCreateSimpleWindow(w.display, RootWindow(w.display, screen), ax, ay, static_cast<unsigned>(w.width),
                                   static_cast<unsigned>(w.height), 0, BlackPixel(w.display, screen),
                                   WhitePixel(w.display, screen));
    XSelectInput(w.display, w.window,
                 ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                     StructureNotifyMask | PropertyChangeMask);
    w.delete_atom = XInternAtom(w.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(w.display, w.window, &w.delete_atom, 1);
    sync_frame();
    // A window manager tells its frame's size on the window when asked; the
    // window is fitted into the work area once it is known.
    w.frame_extents = XInternAtom(w.display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = w.window;
    request.xclient.message_type = XInternAtom(w.display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(w.display, RootWindow(w.display, screen), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    // Opened before the program lays out, the window waits for a frame the
    // window manager tells beforehand: the program then lays out once, at
    // the size the window keeps.
    if (w.lay_out_at_window && frame_told_beforehand(w.display, screen)) await_frame();
    if (w.lay_out_at_window) {
        NPIXEL_X = w.width;
        NPIXEL_Y = w.height;
    }
    w.initial_resize = w.width != NPIXEL_X || w.height != NPIXEL_Y;
    XMapWindow(w.display, w.window);
    XSync(w.display, False);
    return true;
}

// The rectangle in which the framebuffer differs from what the window
// shows; false when nothing differs.
bool changed_part(const unsigned char* data, int stride, int width, int height, int& x1, int& y1, int& x2, int& y2) {
    const WindowState& w = W();
    int top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        if (std::memcmp(data + at, w.shown.data() + at, static_cast<std::size_t>(width) * 4) != 0) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    if (top < 0) return false;
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
        const auto* b = reinterpret_cast<const std::uint32_t*>(w.shown.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
        int l = 0;
        while (l < left && a[l] == b[l]) ++l;
        left = std::min(left, l);
        int r = width - 1;
        while (r > right && a[r] == b[r]) --r;
        right = std::max(right, r);
    }
    x1 = left;
    y1 = top;
    x2 = right;
    y2 = bottom;
    return right >= left;
}

// Shows the framebuffer in the window: the part that changed since the last
// time, or all of it (`whole`: the window was uncovered or resized).
void show(bool whole = false) {
    WindowState& w = W();
    if (!w.display) return;
    sync_frame();
    int stride = 0, width = 0, height = 0;
    unsigned char* data = Screen_Data(&stride, &width, &height);
    if (!data) return;
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    whole = whole || w.shown_width != width || w.shown_height != height || w.shown_stride != stride ||
            w.shown.size() != bytes;
    int x1 = 0, y1 = 0, x2 = width - 1, y2 = height - 1;
    if (!whole && !changed_part(data, stride, width, height, x1, y1, x2, y2)) return;
    cairo_surface_t* image =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, width, height, stride);
    const int screen = DefaultScreen(w.display);
    cairo_surface_t* target = cairo_xlib_surface_create(w.display, w.window, DefaultVisual(w.display, screen),
                                                        std::max(w.width, 1), std::max(w.height, 1));
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Beyond the screen (a window larger than the size the program holds
    // while it handles an event) the environment's background shows.
    if (whole && (w.width > width || w.height > height)) {
        int r = 0, g = 0, b = 0;
        pxQCR(-1, &r, &g, &b);
        cairo_set_source_rgb(cr, r / 255.0, g / 255.0, b / 255.0);
        cairo_paint(cr);
    }
    cairo_rectangle(cr, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    cairo_surface_destroy(image);
    XSync(w.display, False);
    if (w.sent_x2 < w.sent_x1) {
        w.sent_x1 = x1;
        w.sent_y1 = y1;
        w.sent_x2 = x2;
        w.sent_y2 = y2;
    } else {
        w.sent_x1 = std::min(w.sent_x1, x1);
        w.sent_y1 = std::min(w.sent_y1, y1);
        w.sent_x2 = std::max(w.sent_x2, x2);
        w.sent_y2 = std::max(w.sent_y2, y2);
    }
    w.shown.assign(data, data + bytes);
    w.shown_width = width;
    w.shown_height = height;
    w.shown_stride = stride;
}

void report_wait() {
    WindowState& w = W();
    ++w.waits;
    const char* png = std::getenv("VUR_READY_PNG");
    if (png && *png) {
        std::string path = png;
        const std::size_t at = path.find("%d");
        if (at != std::string::npos) path.replace(at, 2, std::to_string(w.waits));
        Screen_Write_Png(path.c_str());
    }
    const char* pipe = std::getenv("VUR_READY_PIPE");
    if (pipe && *pipe) {
        if (std::FILE* f = std::fopen(pipe, "a")) {
            // The part of the window drawn since the last wait follows.
            if (w.sent_x2 < w.sent_x1) std::fprintf(f, "ready %d %d -1 -1 -1 -1\n", w.waits, w.inputs);
            else std::fprintf(f, "ready %d %d %d %d %d %d\n", w.waits, w.inputs, w.sent_x1, w.sent_y1, w.sent_x2, w.sent_y2);
            std::fclose(f);
        }
    }
    w.sent_x1 = w.sent_y1 = 0;
    w.sent_x2 = w.sent_y2 = -1;
}

ScriptEntry mouse(ScriptKind kind, int x, int y, int button) {
    ScriptEntry e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// Converts one X event; true when it gave entries.
bool convert(XEvent& ev, std::deque<ScriptEntry>& out) {
    WindowState& w = W();
    switch (ev.type) {
        case Expose:
            if (ev.xexpose.count == 0) show(true);
            return false;
        case ButtonPress: {
            const auto& b = ev.xbutton;
            if (b.button == Button4 || b.button == Button5) {
                ScriptEntry e = mouse(ScriptKind::Wheel, b.x, b.y, 1);
                e.steps = b.button == Button4 ? 1 : -1;
                out.push_back(e);
                return true;
            }
            if (b.button != Button1 && b.button != Button3) return false;
            const int button = b.button == Button1 ? 1 : 2;
            // Timed by the server's time of the presses, not by when the
            // program got round to reading them: a slow redraw after the
            // first click does not split a double click.
            const long long t = static_cast<long long>(b.time);
            const bool twice = button == 1 && t - w.last_press_ms <= WINDOW_DOUBLE_CLICK_MS &&
                               std::abs(b.x - w.last_press_x) <= 4 && std::abs(b.y - w.last_press_y) <= 4;
            out.push_back(mouse(twice ? ScriptKind::DoubleClick : ScriptKind::Down, b.x, b.y, button));
            w.last_press_ms = twice ? -100000 : t;
            w.last_press_x = b.x;
            w.last_press_y = b.y;
            return true;
        }
        case ButtonRelease: {
            const auto& b = ev.xbutton;
            if (b.button != Button1 && b.button != Button3) return false;
            out.push_back(mouse(ScriptKind::Up, b.x, b.y, b.button == Button1 ? 1 : 2));
            return true;
        }
        case MotionNotify: {
            // Only the latest of a run of moves counts.
            XEvent next;
            while (XCheckTypedWindowEvent(w.display, w.window, MotionNotify, &next)) {
                ev = next;
                ++w.inputs;
            }
            out.push_back(mouse(ScriptKind::Move, ev.xmotion.x, ev.xmotion.y, 1));
            return true;
        }
        case KeyPress: {
            char text[16] = {};
            KeySym sym = 0;
            const int n = XLookupString(&ev.xkey, text, sizeof text - 1, &sym, nullptr);
            text[std::max(n, 0)] = '\0';
            // XLookupString gives Latin-1; the program's key codes are code page 850.
            std::string utf8;
            for (int i = 0; i < n; ++i) {
                const unsigned char c = static_cast<unsigned char>(text[i]);
                if (c < 0x80) utf8.push_back(static_cast<char>(c));
                else {
                    utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
                    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
                }
            }
            const int code = Window_Key_Code(sym, ev.xkey.state, utf8.c_str());
            if (code < 0) return false;
            ScriptEntry e;
            e.kind = ScriptKind::Key;
            e.code = code;
            out.push_back(e);
            return true;
        }
        case ConfigureNotify: {
            const int width = ev.xconfigure.width, height = ev.xconfigure.height;
            if (width == w.width && height == w.height) return false;
            w.width = width;
            w.height = height;
            ScriptEntry e;
            e.kind = ScriptKind::Resize;
            e.x = width;
            e.y = height;
            out.push_back(e);
            return true;
        }
        case PropertyNotify:
            if (ev.xproperty.atom == w.frame_extents && ev.xproperty.state == PropertyNewValue) fit_frame();
            return false;
        case MappingNotify:
            // Keep the key symbols current (a keyboard mapping changed).
            XRefreshKeyboardMapping(&ev.xmapping);
            return false;
        case ClientMessage:
            if (static_cast<Atom>(ev.xclient.data.l[0]) == w.delete_atom) {
                ScriptEntry e;
                e.kind = ScriptKind::Close;
                out.push_back(e);
                return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace

int Window_Key_Code(unsigned long sym, unsigned int state, const char* utf8) {
    const bool ctrl = state & ControlMask;
    switch (sym) {
        case XK_Return:
        case XK_KP_Enter: return 13;
        case XK_Escape: return 27;
        case XK_BackSpace: return 8;
        case XK_Tab: return (state & ShiftMask) ? 271 : 9;
        case XK_ISO_Left_Tab: return 271;
        case XK_Home: return ctrl ? 375 : 327;
        case XK_End: return ctrl ? 373 : 335;
        case XK_Up: return 328;
        case XK_Down: return 336;
        case XK_Left: return 331;
        case XK_Right: return 333;
        case XK_Prior: return 329;
        case XK_Next: return 337;
        case XK_Insert: return 338;
        case XK_Delete: return 339;
        default: break;
    }
    if (sym >= XK_F1 && sym <= XK_F10) return 315 + static_cast<int>(sym - XK_F1);
    if (ctrl && sym >= XK_a && sym <= XK_z) return static_cast<int>(sym - XK_a) + 1;
    if (!utf8 || !*utf8) return -1;
    const std::string bytes = Cp850(utf8);
    if (bytes.size() != 1) return -1;
    return static_cast<unsigned char>(bytes[0]);
}

bool Window_Backend_Active() { return open_window(); }

bool Window_Backend_Open_Before_Layout() {
    WindowState& w = W();
    if (!w.tried) w.lay_out_at_window = true;
    return open_window();
}

bool Window_Backend_Chosen() {
    const char* backend = std::getenv("VUR_BACKEND");
    return backend && std::strcmp(backend, "window") == 0;
}

void Window_Backend_Flush() {
    if (W().display) show();
}

bool Window_Backend_Wait(std::deque<ScriptEntry>& entries, int timeout_ms) {
    WindowState& w = W();
    if (!open_window()) return false;
    if (w.initial_resize) {
        // The size the window opened at, before anything else.
        w.initial_resize = false;
        ScriptEntry e;
        e.kind = ScriptKind::Resize;
        e.x = w.width;
        e.y = w.height;
        entries.push_back(e);
        return true;
    }
    show();
    const std::size_t before = entries.size();
    const auto start = std::chrono::steady_clock::now();
    bool reported = false;
    while (entries.size() == before) {
        // Reported each time the program is about to block with every
        // event taken (also after events that gave no entry).
        if (XPending(w.display) == 0) {
            if (!reported && (timeout_ms <= 0 || !w.quiet_reported)) report_wait();
            reported = true;
            if (timeout_ms > 0) {
                const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - start)
                                       .count();
                pollfd fd{ConnectionNumber(w.display), POLLIN, 0};
                const int left = static_cast<int>(std::max<long long>(timeout_ms - spent, 0));
                if (left == 0 || (poll(&fd, 1, left) == 0 && XPending(w.display) == 0)) {
                    // The time passed with no event: a quiet time.
                    ScriptEntry e;
                    e.kind = ScriptKind::Wait;
                    e.steps = timeout_ms;
                    entries.push_back(e);
                    w.quiet_reported = true;
                    return true;
                }
                if (XPending(w.display) == 0) continue;
            }
        }
        XEvent ev;
        XNextEvent(w.display, &ev);
        reported = false;
        switch (ev.type) {
            case ButtonPress:
            case ButtonRelease:
            case MotionNotify:
            case KeyPress:
            case ClientMessage: ++w.inputs; break;
            case ConfigureNotify:
                if (ev.xconfigure.width != w.width || ev.xconfigure.height != w.height) ++w.inputs;
                break;
            default: break;
        }
        if (convert(ev, entries)) w.quiet_reported = false;
    }
    return true;
}
