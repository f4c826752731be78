// The environment's tool programs: the internal-force selection tool, the
// component selection tool, the plan editor and the picture viewer; their
// starts, the wait while their window is open, and the answer files they leave
// in the TEMP folder ("Quabrint.res", "Wornival.tmp").

#include "shell/env_tools.h"

#include <unistd.h>

#include <cstdlib>

#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/tools.h"
#include "ui/view_area.h"

// One state for the whole process. The getters below hand out pointers into it, which become
// invalid when the results are cleared or replaced or another component is selected.
CutImportState& Cut_Import_State() {
    static CutImportState state;
    return state;
}

void Free_Cut_Results() {
    // Only the records and the complete flag go. Cut objects, counts and the record width stay
    // until Clear_Cut_Results(), and the selected component and the viewer handle outlive both.
    Cut_Import_State().results.clear();
    Cut_Import_State().complete = 0;
}

void Clear_Cut_Results() {
    CutImportState& s = Cut_Import_State();
    Free_Cut_Results();
    s.cut_objects.clear();
    s.cut_counts.clear();
    s.values_per_record = 0;
}

namespace {

// The title is also the key by which window_exists finds the running tool, so it has to match the
// title of the tool's window. The three busy texts are the lines of one message.
struct Tool {
    const char* program;
    const char* title;
    const char* wait_text;
    std::array<const char*, 3> busy;
};
const Tool QUABRINT{"Quabrint.exe", "VUR - Schnittgrößenauswahl", "Bitte wählen Sie Schnittgrößen aus",
                    {"Das VUR-Werkzeug zur Auswahl von Schnittgrößen-", "sätzen ist bereits aktiv. Bitte schließen Sie",
                     "das Fenster und versuchen es erneut."}};
const Tool WORNIVAL{"Wornival.exe", "VUR - Bauteilauswahl", "Bitte wählen Sie ein Bauteil aus",
                    {"Das VUR-Werkzeug zur Auswahl von Bauteilen", "ist bereits aktiv. Bitte schließen Sie",
                     "das Fenster und versuchen es erneut."}};
const Tool HESTARON{"Hestaron.exe", "VUR - Planbearbeitung", "Warte auf Ende des Planerstellungsmoduls",
                    {"Das VUR-Werkzeug zur Planbearbeitung", "ist bereits aktiv. Bitte schließen Sie",
                     "das Fenster und versuchen es erneut."}};

void env_message_box(const char* title, std::initializer_list<const char*> lines) {
    Init_Message();
    // A null title leaves the title that Init_Message() has set up.
    if (title) Set_Message_Title(Cp850(title));
    for (const char* l : lines) Fill_Message(Cp850(l));
    Draw_Message();
}

std::string temp_file(const char* name) {
    const char* temp = VURGetEnv("TEMP");
    // An empty result means that TEMP is unknown. Callers test for it before they remove or open
    // anything.
    return temp ? Join_Path(temp, name) : std::string();
}

bool window_exists(const Tool& tool) {
    const std::string title = Cp850(tool.title);
    // The length is taken from the converted title, because letters such as ö and ß can take a
    // different number of bytes before the conversion.
    return FindVURWindow(title.c_str(), static_cast<int>(title.size())) != 0;
}

// Starts a waiting tool; false when it is already open, EXEC is unknown or
// the start failed.
bool run_waiting_tool(const Tool& tool, std::vector<std::string> args) {
    // The wait below recognises the tool by its window title alone, so a second instance could not
    // be told from the first. The check therefore comes before the start.
    if (window_exists(tool)) {
        env_message_box(nullptr, {tool.busy[0], tool.busy[1], tool.busy[2]});
        return false;
    }
    const char* exec = VURGetEnv("EXEC");
    if (!exec) return false;
    const std::string path = Join_Path(exec, tool.program);
    // The program path goes in front as argv[0]. args is a copy, so the caller's list does not
    // change.
    args.insert(args.begin(), path);
    std::vector<const char*> argv;
    // The pointers refer to the strings inside args. They may be taken only once args is complete,
    // since a later insert could move the strings.
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    // Writes out all buffered output streams, so the tool can read what this program has written
    // to its files so far.
    std::fflush(nullptr);
    if (VURSpawnv(1, path.c_str(), argv.data()) < 0) return false;
    // The plan editor is recognised by the address of its constant, so tools must be passed by
    // reference; a copy of HESTARON would not match. The true that follows means that the tool was
    // started and the wait is over, not that an answer exists.
    Tool_Wait_Box(Cp850(tool.wait_text), &tool == &HESTARON, [&tool] { return window_exists(tool); });
    return true;
}

}  // namespace

void Tool_Wait_Box(const std::string& wait_text, bool plan_editor, const std::function<bool()>& window_exists) {
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    const int x1 = cx - 130, y1 = cy - 30, x2 = cx + 130, y2 = cy + 30;
    // The same rectangle has to be restored at the end, so everything drawn must stay within these
    // corners.
    Save_Screen_Rectangle(x1, y1, x2, y2);
    pxFgc(WHITE_CI);
    pxRect(x1, y1, x2, y2);
    pxFgc(BLACK_CI);
    Draw_Outline_Rect(x1, y1, x2, y2);
    // The plan editor's text starts at the left edge of the box and has 260 pixels up to the right
    // edge; the other texts have 240.
    const int text_x = plan_editor ? cx - 130 : cx - 110;
    Pop_RFont(4096);
    pxText(text_x, cy - 10, wait_text.c_str(), -1);
    // The second drawing, one pixel to the right, makes the text look bold.
    pxText(text_x + 1, cy - 10, wait_text.c_str(), -1);
    Push_RFont();
    const int blue = Nearest_RGB_Color(0, 128, 255);
    const auto square = [&](int k, int fill, int frame) {
        // Squares are 15 pixels wide with a gap of 8. The last one, k = 9, runs from cx + 97 to cx
        // + 112 and so stays inside the box, which ends at cx + 130.
        const int left = cx - 110 + 23 * k;
        pxFgc(fill);
        pxRect(left, cy, left + 15, cy + 15);
        pxFgc(frame);
        Draw_Outline_Rect(left, cy, left + 15, cy + 15);
    };
    for (int k = 0; k < 10; ++k) square(k, WHITE_CI, blue);
    setMouseCursor(6);
    // The window needs time to appear, so up to 30 pauses are allowed for it. If it has not
    // appeared by then, the next loop ends at once and the box closes.
    for (int k = 0; k < 30 && !window_exists(); ++k) VURSleep(100);
    // Each round clears one square and fills the next, from 9 back to 0, until the window is gone.
    // The flush has to come before the pause so that the step becomes visible.
    for (int current = 0; window_exists(); current = (current + 1) % 10) {
        square(current, WHITE_CI, blue);
        square((current + 1) % 10, blue, BLACK_CI);
        pxFlsh();
        VURSleep(120);
    }
    setMouseCursor(0);
    Restore_Screen_Rectangle(x1, y1, x2, y2);
}

namespace {

bool read_record(std::FILE* f, int values, CutResult& r) {
    // A record holds its values, then a number, one more value and two quoted texts, in this
    // order. On failure r is left half filled, so the callers read into a local list and discard
    // it.
    r.values.assign(static_cast<std::size_t>(values), 0.0f);
    for (float& v : r.values) {
        double d = 0;
        if (!Scan_Double(f, d)) return false;
        v = static_cast<float>(d);
    }
    double value = 0;
    if (!Scan_Decimal_Int(f, r.number) || !Scan_Double(f, value)) return false;
    r.value = static_cast<float>(value);
    for (int k = 0; k < 2; ++k) {
        std::string t;
        if (Read_Quoted_Line(f, t) < 0) return false;
        // An empty text leaves the slot unset, so Get_Cut_Result_Text returns null for it, not an
        // empty string.
        if (!t.empty()) r.texts[static_cast<std::size_t>(k)] = t;
    }
    return true;
}

// Reads one quoted text when the next byte after blanks opens one; else the
// field stays as it was.
void read_field(std::FILE* f, std::string& field) {
    int c = Skip_Blanks(f);
    if (c != 0xAE) {
        // The byte belongs to the next item and is put back, so a missing field does not eat into
        // what follows.
        if (c != EOF) std::ungetc(c, f);
        return;
    }
    std::string t;
    // The text may run over line ends. If the file ends before the closing byte, what was read so
    // far is kept.
    for (c = Read_Char(f); c != EOF && c != 0xAF; c = Read_Char(f)) t.push_back(static_cast<char>(c));
    field = t;
}

// The largest number of values or records an answer may announce.
constexpr int ANSWER_MAX = 100000;

}  // namespace

int Read_Multi_Cut_Answer(std::FILE* f, int n) {
    CutImportState& s = Cut_Import_State();
    // Old results go first, and the new ones are collected in local variables until the whole
    // answer has been read. A broken answer therefore leaves an empty state, never a mixed one.
    Clear_Cut_Results();
    if (!f || n < 1 || n > MAX_CUTS) return 0;
    int count = 0;
    if (!Find_Keyword_Value("MULTICUT", f, nullptr)) return 0;
    // The answer must be for exactly the number of cuts asked for.
    if (!Scan_Decimal_Int(f, count) || count != n) return 0;
    std::vector<std::unique_ptr<VURExportObject>> objects;
    for (int k = 0; k < n; ++k) {
        auto o = Read_Export_Object(f);
        if (!o) return 0;
        objects.push_back(std::move(o));
    }
    if (!Find_Keyword_Value("RESULTS", f, nullptr)) return 0;
    std::vector<int> counts(static_cast<std::size_t>(n));
    long total = 0;
    for (int& c : counts) {
        if (!Scan_Decimal_Int(f, c) || c < 0 || c > ANSWER_MAX) return 0;
        total += c;
    }
    // The sum is checked before memory is reserved for the records. With n = 2 and counts 3 and 1
    // there are 4 records of 12 values each.
    if (total > ANSWER_MAX) return 0;
    std::vector<CutResult> results(static_cast<std::size_t>(total));
    for (CutResult& r : results)
        if (!read_record(f, 6 * n, r)) return 0;
    s.cut_objects = std::move(objects);
    s.cut_counts = counts;
    s.values_per_record = 6 * n;
    s.results = std::move(results);
    // result_at hands out nothing until this is set, so it comes after all other fields.
    s.complete = 1;
    // An answer with no records also returns 0; then complete is 1, whereas after a failure it is
    // 0.
    return static_cast<int>(s.results.size());
}

int Read_Single_Cut_Answer(std::FILE* f) {
    CutImportState& s = Cut_Import_State();
    Clear_Cut_Results();
    if (!f) return 0;
    int version = 0, count = 0, values = 0;
    // The format has no conversion, so fscanf normally returns 0 here and gives EOF only when the
    // input has ended. The version must be readable, but its value has no influence.
    if (std::fscanf(f, " V:") != 0 || !Scan_Decimal_Int(f, version)) return 0;
    if (!Scan_Decimal_Int(f, count) || !Scan_Decimal_Int(f, values)) return 0;
    // Besides the two single limits, the product may be at most 1,000,000: 2000 records of 500
    // values pass, 2001 do not. The cast makes the product a long, not an int.
    if (count <= 0 || values <= 0 || count > ANSWER_MAX || values > ANSWER_MAX ||
        static_cast<long>(count) * values > 10L * ANSWER_MAX)
        return 0;
    std::vector<CutResult> results(static_cast<std::size_t>(count));
    for (CutResult& r : results)
        if (!read_record(f, values, r)) return 0;
    s.values_per_record = values;
    s.results = std::move(results);
    s.complete = 1;
    int info = 0;
    char word[5] = {};
    // The Info part is optional. The results are already stored, so a missing part or one with
    // another count only leaves texts 3 to 7 unset. The width 4 leaves room in word for the
    // closing zero.
    if (Scan_Decimal_Int(f, info) && std::fscanf(f, " %4s", word) == 1 && std::string(word) == "Info" &&
        info == count)
        for (CutResult& r : s.results)
            for (int k = 2; k < 7; ++k) {
                std::string t;
                if (Read_Quoted_Line(f, t) < 0) break;
                if (!t.empty()) r.texts[static_cast<std::size_t>(k)] = t;
            }
    return count;
}

std::optional<SelectedComponent> Read_Selected_Component(std::FILE* f) {
    if (!f) return std::nullopt;
    SelectedComponent c;
    // Only these two numbers are required. A text that is missing afterwards leaves its field as
    // it was.
    if (!Scan_Decimal_Int(f, c.first) || !Scan_Decimal_Int(f, c.second)) return std::nullopt;
    // Each field holds at most its size less one.
    auto cut = [](std::string& s, std::size_t size) {
        // The sizes include a closing zero, so 40 allows 39 characters and 260 allows 259.
        if (s.size() > size - 1) s.resize(size - 1);
    };
    for (std::string* field : {&c.name, &c.text2, &c.text3, &c.path, &c.text5, &c.text6}) read_field(f, *field);
    cut(c.name, 40), cut(c.text2, 40), cut(c.text3, 40), cut(c.path, 260), cut(c.text5, 40), cut(c.text6, 40);
    if (Scan_Decimal_Int(f, c.archived) && c.archived) {
        read_field(f, c.archive_path);
        cut(c.archive_path, 256);
    }
    return c;
}

int Run_Cut_Selection_Tool(const std::string& file, int a, int b, int c, int d, int count,
                           const std::vector<std::string>& extra) {
    std::vector<std::string> args{file, std::to_string(a), std::to_string(b), std::to_string(c), std::to_string(d)};
    // With count 0 neither the count nor the extra texts are passed. With count 2 and three extra
    // texts the tool gets the file, a to d, "2" and the first two texts.
    if (count != 0) {
        args.push_back(std::to_string(count));
        for (int k = 0; k < count && k < static_cast<int>(extra.size()); ++k) args.push_back(extra[static_cast<std::size_t>(k)]);
    }
    return run_waiting_tool(QUABRINT, args) ? 1 : 0;
}

namespace {

// The component of an import: the given one, the remembered one when the
// user takes it again, or a new choice.
const SelectedComponent* choose_component(const SelectedComponent* given) {
    CutImportState& s = Cut_Import_State();
    if (given) {
        // The given component becomes the remembered one, so the next import without a component
        // offers it again. The returned pointer leads into the state, not to the caller's object.
        s.selected = *given;
        return &*s.selected;
    }
    if (s.selected) {
        Init_Message();
        Fill_Message("Gleiches Bauteil");
        Fill_Message("(" + s.selected->name + ")");
        Fill_Message("wie zuvor?");
        if (Answer_is_Yes(1)) return &*s.selected;
    }
    // If this choice fails the result is null, but the component remembered before stays.
    return Select_Component(3);
}

// Runs the tool for the component and opens its answer; the stale answer of
// an earlier run is removed before the start.
FilePtr run_and_open(const SelectedComponent& component, int a, int b, int c, int d, int count,
                     const std::vector<std::string>& extra) {
    const std::string answer = temp_file("Quabrint.res");
    if (answer.empty()) return nullptr;
    std::remove(answer.c_str());
    if (component.archived) return nullptr;  // no archive extraction here: no valid file argument
    // The component's path carries no extension; the tool gets it with .EX2 appended.
    if (!Run_Cut_Selection_Tool(component.path + ".EX2", a, b, c, d, count, extra)) return nullptr;
    // If the tool left no answer file, the pointer is null and the importers return 0.
    return FilePtr(std::fopen(answer.c_str(), "rb"));
}

}  // namespace

int Import_BeamCutMultiResults0(const SelectedComponent* component, int a, int b, int c, int d, int n,
                                const std::vector<std::string>& extra) {
    // The old results go before any check, so after every early return result_at finds nothing.
    Free_Cut_Results();
    if (n > MAX_CUTS || n < 1) {
        std::printf("Import_BeamCutMultiResults0: n=%d ? to much :-(\n", n);
        return 0;
    }
    // Without TEMP the answer could not be read, so this is checked before the user is asked for a
    // component.
    if (!VURGetEnv("TEMP")) return 0;
    const SelectedComponent* chosen = choose_component(component);
    if (!chosen) return 0;
    // n is both the count passed to the tool and the number of cuts the answer has to contain.
    FilePtr f = run_and_open(*chosen, a, b, c, d, n, extra);
    return f ? Read_Multi_Cut_Answer(f.get(), n) : 0;
}

int Import_Cut_Results_Multi(int a, int b, int c, int d, int n, const std::vector<std::string>& extra) {
    return Import_BeamCutMultiResults0(nullptr, a, b, c, d, n, extra);
}

int Import_Cut_Results_Single(const SelectedComponent* component, int a, int b, int c, int d) {
    Free_Cut_Results();
    if (!VURGetEnv("TEMP")) return 0;
    const SelectedComponent* chosen = choose_component(component);
    if (!chosen) return 0;
    // Count 0 leaves the count and the extra texts off the command line.
    FilePtr f = run_and_open(*chosen, a, b, c, d, 0, {});
    return f ? Read_Single_Cut_Answer(f.get()) : 0;
}

int Import_Cut_Results(int a, int b, int c, int d) { return Import_Cut_Results_Single(nullptr, a, b, c, d); }

namespace {
const CutResult* result_at(int i) {
    const CutImportState& s = Cut_Import_State();
    if (!s.complete || i < 0 || i >= static_cast<int>(s.results.size())) return nullptr;
    return &s.results[static_cast<std::size_t>(i)];
}
}  // namespace

int Get_Cut_Result_Values(int i, float* values) {
    const CutResult* r = result_at(i);
    if (!r || !values) return 0;
    // The caller's array must have room for all values of a record, which is values_per_record
    // floats. On failure it is not touched.
    std::copy(r->values.begin(), r->values.end(), values);
    return 1;
}
int Get_Cut_Result_Number(int i) { return result_at(i) ? result_at(i)->number : 0; }
double Get_Cut_Result_Value(int i) { return result_at(i) ? result_at(i)->value : 0.0; }
const char* Get_Cut_Result_Text(int i, int k) {
    const CutResult* r = result_at(i);
    if (!r || k < 1 || k > 7) return nullptr;
    // k counts from 1, so k = 1 reads texts[0]. Texts 1 and 2 come with the record itself, 3 to 7
    // only from the Info part of a single-cut answer. Null means either a bad index or no text.
    const auto& t = r->texts[static_cast<std::size_t>(k - 1)];
    return t ? t->c_str() : nullptr;
}

const char* Get_Cut_Result_Text1(int i) { return Get_Cut_Result_Text(i, 1); }
const char* Get_Cut_Result_Text2(int i) { return Get_Cut_Result_Text(i, 2); }
const char* Get_Cut_Result_Text3(int i) { return Get_Cut_Result_Text(i, 3); }
const char* Get_Cut_Result_Text4(int i) { return Get_Cut_Result_Text(i, 4); }
const char* Get_Cut_Result_Text5(int i) { return Get_Cut_Result_Text(i, 5); }
const char* Get_Cut_Result_Text6(int i) { return Get_Cut_Result_Text(i, 6); }
const char* Get_Cut_Result_Text7(int i) { return Get_Cut_Result_Text(i, 7); }
const VURExportObject* Get_Cut_Object(int i) {
    const CutImportState& s = Cut_Import_State();
    // The index is that of a cut, not of a record, and the complete flag is not asked. The object
    // still belongs to the state.
    return i >= 0 && i < static_cast<int>(s.cut_objects.size()) ? s.cut_objects[static_cast<std::size_t>(i)].get()
                                                                 : nullptr;
}
int Get_Cut_Result_Count(int i) {
    const CutImportState& s = Cut_Import_State();
    return i >= 0 && i < static_cast<int>(s.cut_counts.size()) ? s.cut_counts[static_cast<std::size_t>(i)] : 0;
}
const char* Selected_Component_Path() {
    const auto& s = Cut_Import_State().selected;
    return s ? s->path.c_str() : nullptr;
}

int Cut_Selection_Tool_Available() {
    const char* exec = VURGetEnv("EXEC");
    return exec && access(Join_Path(exec, "Quabrint.exe").c_str(), X_OK) == 0 ? 1 : 0;
}

int Cross_Section_Program_Present() {
    // Checked once per process: a program installed later or a changed EXEC is not noticed until
    // the next start.
    static const int present = [] {
        const char* exec = std::getenv("EXEC");
        return exec && access(Join_Path(Join_Path(exec, "5M-ZENT"), "Q.exe").c_str(), F_OK) == 0 ? 1 : 0;
    }();
    return present;
}

const SelectedComponent* Select_Component(int mode) {
    const std::string answer = temp_file("Wornival.tmp");
    if (answer.empty()) return nullptr;
    std::remove(answer.c_str());  // an answer of an earlier run is no answer to this one
    if (!run_waiting_tool(WORNIVAL, {std::to_string(mode)})) return nullptr;
    FilePtr f(std::fopen(answer.c_str(), "rb"));
    if (!f) return nullptr;
    auto c = Read_Selected_Component(f.get());
    // The file is closed before it is deleted, since some systems refuse to delete an open file.
    f.reset();
    std::remove(answer.c_str());
    if (!c) return nullptr;
    // The remembered component is replaced only after a readable answer; every failure above
    // leaves the earlier one in place.
    Cut_Import_State().selected = *c;
    return &*Cut_Import_State().selected;
}

int Run_Plan_Editor(const char* first, const char* second) {
    // A null first argument is passed as an empty string so that the second keeps its position. A
    // null second argument is left out.
    std::vector<std::string> args{first ? first : ""};
    if (second) args.emplace_back(second);
    return run_waiting_tool(HESTARON, args) ? 1 : 0;
}

int Run_Plan_Editor_Simple(const char* first) { return Run_Plan_Editor(first, nullptr); }

void Show_Picture_Viewer(const char* argument) {
    // A reference into the state, so the handle stored at the end is known to the next call.
    int& handle = Cut_Import_State().viewer_handle;
    char buffer[256] = {};
    // A viewer that is already running is brought up again, and the argument is then not used.
    if (handle >= 0 && CheckVURProcess(handle, buffer) != 1) {
        ShowVURProcessWindow(handle, 4);
        return;
    }
    const char* exec = VURGetEnv("EXEC");
    if (!exec) {
        env_message_box("Installationsfehler", {"Das EXEC-Verzeichnis", "ist nicht ermittelbar!"});
        return;
    }
    const std::string path = Join_Path(exec, "ZIMBELOR.EXE");
    if (access(path.c_str(), X_OK) != 0) {
        env_message_box("Installationsproblem", {"Das VUR-Werkzeug", "- ZIMBELOR -", "ist nicht installiert!"});
        return;
    }
    const char* argv[] = {path.c_str(), argument ? argument : "", nullptr};
    // No wait box is shown for the viewer. A failed start stores a negative handle, so the next
    // call skips the process check and tries a new start.
    handle = VURSpawnv(2, path.c_str(), argv);
}
