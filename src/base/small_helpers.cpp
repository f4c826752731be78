// Small helpers used in many places: the pick test of a point against a
// segment, a sign function, blank/question-mark swaps, the check of a file
// name, component file streams, numbers read from input streams, the extraction
// of files from an archive with the environment's 7za, the rubber band, the
// reset of a sheet button, the break-off key check and the string copies of the
// class hierarchies.

#include "base/small_helpers.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "base/component_files.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/sheets.h"

extern char** environ;

SmallHelpersState Small_Helpers;

void Reset_Small_Helpers() { Small_Helpers = SmallHelpersState{}; }

void Set_Pick_Tolerance(int tolerance) { Small_Helpers.pick_tolerance = tolerance; }
int Get_Pick_Tolerance() { return Small_Helpers.pick_tolerance; }

int Point_Near_Segment(double x1, double y1, double x2, double y2, double px, double py) {
    const double t = Small_Helpers.pick_tolerance;
    if (px < std::min(x1, x2) - t || px > std::max(x1, x2) + t || py < std::min(y1, y2) - t ||
        py > std::max(y1, y2) + t)
        return 0;
    const double dx = x2 - x1, dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0) return 0;
    return std::fabs(dx * (py - y1) - dy * (px - x1)) / std::sqrt(length2) <= t ? 1 : 0;
}

int Sign(double x) { return x >= 0 ? 1 : -1; }

namespace {
int swap_chars(std::string& text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return static_cast<int>(text.size());
}
}  // namespace

int Blanks_To_Question_Marks(std::string& text) { return swap_chars(text, ' ', '?'); }
int Question_Marks_To_Blanks(std::string& text) { return swap_chars(text, '?', ' '); }

int Is_Valid_File_Name(std::string_view name, int message) {
    const char* problem = nullptr;
    if (name == "." || name == "..")
        problem = "Eine Datei darf weder '.' noch '..' heißen!";
    else if (name.find_first_of("\\/:*?\"<>|") != std::string_view::npos)
        problem = "Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!";
    if (!problem) return 1;
    if (message) {
        Init_Message();
        Fill_Message(Cp850(problem));
        Draw_Message();
    }
    return 0;
}

std::fstream& Open_Component_Stream(std::fstream& stream, std::string_view suffix, std::ios::openmode mode) {
    const auto name = Component_Filename(suffix);
    if (!name) return stream;
    stream.open(*name, mode);
    if (!stream.is_open()) stream.setstate(std::ios::failbit);
    return stream;
}

namespace {

template <class T, class Parse>
int stream_line(std::istream& in, std::span<T> values, Parse parse) {
    std::array<char, 200> line{};
    in.getline(line.data(), static_cast<std::streamsize>(line.size()));
    if (in.fail()) {
        for (auto& v : values) v = T{};
        return 0;
    }
    parse(std::string_view(line.data()), values);
    return 1;
}

template <class T>
int stream_values(std::istream& in, std::span<T> values) {
    std::size_t i = 0;
    while (i < values.size() && (in >> values[i])) ++i;
    const int count = static_cast<int>(i);
    for (; i < values.size(); ++i) values[i] = T{};
    return count;
}

}  // namespace

int Read_Doubles_From_Stream_Line(std::istream& in, std::span<double> values) {
    return stream_line(in, values, Parse_Doubles_From_Line);
}
int Read_Ints_From_Stream_Line(std::istream& in, std::span<int> values) {
    return stream_line(in, values, Parse_Ints_From_Line);
}
int Read_Stream_Doubles(std::istream& in, std::span<double> values) { return stream_values(in, values); }
int Read_Stream_Ints(std::istream& in, std::span<int> values) { return stream_values(in, values); }

namespace {

// Names separated by white space; double quotes keep blanks inside a name.
std::vector<std::string> split_names(std::string_view names) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false, any = false;
    for (char c : names) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (any) out.push_back(current);
            current.clear();
            any = false;
        } else {
            current.push_back(c);
            any = true;
        }
    }
    if (any) out.push_back(current);
    return out;
}

}  // namespace

int Extract_From_Archive(const std::string& archive, std::string_view names, const std::string& folder) {
    if (::access(archive.c_str(), R_OK) != 0) return 1;
    if (::access(folder.c_str(), W_OK) != 0) return 2;
    const char* exec = std::getenv("EXEC");
    if (!exec) return 3;
    const char* temp = std::getenv("TEMP");
    if (!temp) return 4;
    // The busy cursor while the program runs; the previous one comes back
    // however the run ends.
    struct BusyCursor {
        int previous = Mouse_Cursor_Shape();
        BusyCursor() { setMouseCursor(6); }
        ~BusyCursor() { setMouseCursor(previous); }
        BusyCursor(const BusyCursor&) = delete;
        BusyCursor& operator=(const BusyCursor&) = delete;
    } busy;
    // The program is started directly with its arguments: no shell reads the
    // names, so nothing in them can change what is run. The archive and the
    // names follow "--", so that a name beginning with "-" is never a switch.
    const std::string program = Join_Path(exec, "7za");
    std::vector<std::string> args = {program, "e", "-o" + folder, "-y", "--", archive};
    for (auto& name : split_names(names)) args.push_back(std::move(name));
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The protocol is a new file of this run: an old one is removed first (a
    // link in its place is removed, never followed) and the new one created
    // exclusively.
    const std::string protocol = Join_Path(temp, "7zprot.txt");
    ::unlink(protocol.c_str());
    const int out = ::open(protocol.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) return 5;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        ::close(out);
        return 5;
    }
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out);
    if (spawned != 0) return 5;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return 5;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 5;
}

// ---------------------------------------------------------------------------
// Screen and sheet helpers

namespace {

void Rubber_Band_Outline(int ax, int ay, int x, int y) {
    pxLine(ax, ay, x, ay);
    pxLine(x, ay, x, y);
    pxLine(x, y, ax, y);
    pxLine(ax, y, ax, ay);
}

}  // namespace

void Drag_Rubber_Band(int anchor_x, int anchor_y, int* x, int* y) {
    Get_Mouse_Event();
    int drawn_x = M_XPOS, drawn_y = M_YPOS;
    if (x) *x = drawn_x;
    if (y) *y = drawn_y;
    pxFgc(2);
    msVisi(-1);
    pxSBop(3);  // a line drawn twice disappears
    Rubber_Band_Outline(anchor_x, anchor_y, drawn_x, drawn_y);
    while (M_LEFT) {
        pxSBop(0);
        Get_Mouse_Event();
        pxSBop(3);
        if (x) *x = M_XPOS;
        if (y) *y = M_YPOS;
        if (M_XPOS != drawn_x || M_YPOS != drawn_y) {
            Rubber_Band_Outline(anchor_x, anchor_y, drawn_x, drawn_y);
            drawn_x = M_XPOS;
            drawn_y = M_YPOS;
            Rubber_Band_Outline(anchor_x, anchor_y, drawn_x, drawn_y);
        }
    }
    Rubber_Band_Outline(anchor_x, anchor_y, drawn_x, drawn_y);
    pxSBop(0);
    msVisi(0);
}

void Set_Button_State(int button, int snap, const char* tooltip) {
    Reset_Button_Frame(button);
    Change_Action_State_PS(button, 0);
    if (snap) Snap_Colored_Layout_of_Single_Button(button);
    if (tooltip) Set_Comment_to_Button_PS(button, tooltip);
}

int Check_Abort_Key(std::string_view question, int key) {
    int answer = -1;
    while (hitkey() != -1) {
        if (getkey() != key) continue;
        Init_Message();
        Fill_Message(question);
        answer = Answer_is_Yes(0) ? 1 : 0;
    }
    return answer;
}

// ---------------------------------------------------------------------------
// String copies of the class hierarchies

const std::string Empty_String;

std::optional<std::string> Dup_String(const char* text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

std::string Dup_String_Or_Empty(const char* text) { return text ? std::string(text) : std::string(); }

void Delete_String(std::optional<std::string>& text) { text.reset(); }

void Delete_String_Or_Empty(std::string& text) {
    if (!text.empty()) std::string().swap(text);
}
