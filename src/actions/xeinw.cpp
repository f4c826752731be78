// The actions editor's own model of the load structure ("Verwaltung der
// Einwirkungen"): actions, load-case folders, load cases and imperfections with
// the names of the alternative groups A to J and the editor's view settings.

#include "actions/xeinw.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/codepage.h"
#include "platform/messages.h"

// Holds the actions editor's records and settings as process-wide variables, with the functions
// that create, sort, name and configure them. A creator appends a default record through Append
// and hands out a plain pointer, while the list keeps ownership; a failed allocation is shown to
// the user and answered with null. Texts pass through setters that cut them to their limits, and
// new load cases and imperfections ask optional host hooks for extension data. Group names are
// filled during static initialisation, and Reset_XEinw_Globals brings back the starting values.
XEinwList<XEinw> XEinw_Actions;
XEinwList<XEinwOrdner> XEinw_Folders;
XEinwList<XEinwLf> XEinw_Load_Cases;
XEinwList<XEinwImperf> XEinw_Imperfections;
std::array<std::string, XEINW_GROUP_COUNT> XEinw_Group_Names;
int XEinw_View_Norm = 0;
int XEinw_View_Flags = 0;
XEinwLfLimit XEinw_Lf_Limit;
std::string XEinw_Help_Key = "XEINW_GLOBAL";
std::array<int, 4> XEinw_Sheet_Values{};
XEinwExtraButton XEinw_Extra_Button = nullptr;
XEinwOptions XEinw_Options;
XEinwHostHooks XEinw_Host_Hooks;
int XEinw_No_New_Einw = 0;
int XEinw_No_New_Lf = 0;
int XEinw_No_Imperfections = 0;
int XEinw_Lf_Needs_Current = 0;
int XEinw_No_New_Folders = 0;

namespace {

// Exchanges the letter in a fixed three-byte text, so 0 gives "A: " and 9 gives "J: ".
// Get_XEinw_Group_Name relies on that length of 3.
std::string Group_Prefix(int i) {
    std::string p = "A: ";
    p[0] = static_cast<char>('A' + i);
    return p;
}

struct GroupNamesInit {
    GroupNamesInit() {
        for (int i = 0; i < XEINW_GROUP_COUNT; ++i) XEinw_Group_Names[static_cast<std::size_t>(i)] = Group_Prefix(i);
    }
};
// Objects of one source file are initialised in the order of their definition, so
// XEinw_Group_Names must stay defined above this one; otherwise the constructor would write into
// strings not yet built.
const GroupNamesInit group_names_init;

// Records live on the heap behind unique_ptr, so a returned pointer stays valid while the vector
// grows or is sorted. Neither current nor last_id is touched here; the caller sets the identifier.
template <class T>
T* Append(XEinwList<T>& list, std::string_view failure_utf8) {
    try {
        list.items.push_back(std::make_unique<T>());
        return list.items.back().get();
    } catch (const std::bad_alloc&) {
        Report_XEinw_Allocation_Failure(failure_utf8);
        return nullptr;
    }
}

// Repeatedly exchanges a record with the first later record of smaller
// number: a selection sort, so records of equal number keep their order
// relative to each other only as far as the exchanges allow; the result is
// sorted by ascending number.
template <class T>
void Sort_By_Number(XEinwList<T>& list) {
    auto& v = list.items;
    for (std::size_t i = 0; i < v.size(); ++i) {
        for (std::size_t j = i + 1; j < v.size();) {
            if (v[j]->number < v[i]->number) {
                std::swap(v[i], v[j]);
                // The search starts again behind the new, smaller v[i]. Numbers 3, 1, 2 become 1,
                // 3, 2 and then, at i = 1, 1, 2, 3. Only the owning pointers move, so links to the
                // records hold.
                j = i + 1;
            } else {
                ++j;
            }
        }
    }
}

}  // namespace

void Reset_XEinw_Globals() {
    XEinw_Actions.clear();
    XEinw_Folders.clear();
    XEinw_Load_Cases.clear();
    XEinw_Imperfections.clear();
    for (int i = 0; i < XEINW_GROUP_COUNT; ++i) XEinw_Group_Names[static_cast<std::size_t>(i)] = Group_Prefix(i);
    XEinw_View_Norm = 0;
    XEinw_View_Flags = 0;
    XEinw_Lf_Limit = XEinwLfLimit{};
    XEinw_Help_Key = "XEINW_GLOBAL";
    XEinw_Sheet_Values = {};
    XEinw_Extra_Button = nullptr;
    XEinw_Options = XEinwOptions{};
    XEinw_Host_Hooks = XEinwHostHooks{};
    XEinw_No_New_Einw = XEinw_No_New_Lf = XEinw_No_Imperfections = 0;
    XEinw_Lf_Needs_Current = XEinw_No_New_Folders = 0;
}

void Report_XEinw_Allocation_Failure(std::string_view what_utf8) {
    Init_Message();
    Set_Message_Title(Cp850("Speicherallokierungsfehler"));
    Fill_Message("Sorry");
    Fill_Message(Cp850(what_utf8));
    Draw_Message();
}

XEinw* Create_XEinw() {
    // Must be asked before Append, after which the list is no longer empty. The first action
    // starts with the permanent class, later ones with the medium class.
    const bool first = XEinw_Actions.empty();
    XEinw* e = Append(XEinw_Actions, "Einwirkung kann nicht erzeugt werden");
    if (!e) return nullptr;
    e->vibrations = 1;
    e->auto_duration = 1;
    e->duration = first ? DURATION_PERMANENT : DURATION_MEDIUM;
    e->number = 0;
    return e;
}

XEinwOrdner* Create_XEinwOrdner() { return Append(XEinw_Folders, "Ordner kann nicht erzeugt werden"); }

XEinwLf* Create_XEinwLf() {
    XEinwLf* lf = Append(XEinw_Load_Cases, "Lastfall kann nicht erzeugt werden");
    // Without a hook the extension stays null; what a hook returns belongs to the load case.
    if (lf && XEinw_Host_Hooks.new_lf_data) lf->extension = XEinw_Host_Hooks.new_lf_data();
    return lf;
}

XEinwImperf* Create_XEinwImperf() {
    XEinwImperf* im = Append(XEinw_Imperfections, "Imperfektion kann nicht erzeugt werden");
    if (im && XEinw_Host_Hooks.new_imp_data) im->extension = XEinw_Host_Hooks.new_imp_data();
    return im;
}

void Sort_XEinw_By_Number() { Sort_By_Number(XEinw_Actions); }
void Sort_XEinwLf_By_Number() { Sort_By_Number(XEinw_Load_Cases); }

XEinw* Get_XEinw_At(int index) { return XEinw_Actions.at(index); }

std::string Get_XEinw_Group_Name(int i) {
    if (i < 0 || i >= XEINW_GROUP_COUNT) return {};
    const std::string& slot = XEinw_Group_Names[static_cast<std::size_t>(i)];
    // "C: Wind" gives "Wind"; a slot with nothing behind its prefix gives an empty text, which
    // Write_XEinw_Block skips.
    return slot.size() > 3 ? slot.substr(3) : std::string{};
}

int Set_XEinw_Group_Name(int i, std::string_view name) {
    if (i < 0 || i >= XEINW_GROUP_COUNT) return 0;
    XEinw_Group_Names[static_cast<std::size_t>(i)] =
        Group_Prefix(i) + std::string(name.substr(0, XEINW_GROUP_NAME_LENGTH));
    return 1;
}

void Set_XEinw_View(int norm, int flags) {
    XEinw_View_Norm = norm;
    XEinw_View_Flags = flags;
}

void Set_XEinw_Help_Key(std::string_view key) { XEinw_Help_Key = std::string(key.substr(0, XEINW_HELP_KEY_LENGTH)); }

void Set_XEinw_Sheet_Values(int a, int b, int c, int d) { XEinw_Sheet_Values = {a, b, c, d}; }

void Set_XEinw_Extra_Button(XEinwExtraButton callback) { XEinw_Extra_Button = callback; }

void Set_XEinw_Load_Case_Limit(int limit, std::string_view program) {
    XEinw_Lf_Limit.limit = limit;
    XEinw_Lf_Limit.program = std::string(program.substr(0, XEINW_PROGRAM_NAME_LENGTH));
}

void Set_XEinw_Fatigue_Option(int on) { XEinw_Options.fatigue = on ? 1 : 0; }
void Set_XEinw_Duration_Option(int on) { XEinw_Options.duration = on ? 1 : 0; }

int Warn_Lf_Limit() {
    // A negative limit means none. The limit itself is still allowed: with 5, five load cases pass
    // and six bring the warning.
    if (XEinw_Lf_Limit.limit < 0 || XEinw_Load_Cases.count() <= XEinw_Lf_Limit.limit) return 0;
    char line[160];
    Init_Message();
    Set_Message_Title("Warnung");
    Set_Message_Symbol(2, 1, 10, 20);
    std::snprintf(line, sizeof line, Cp850("Das Programm %s beschränkt die mögliche Anzahl der").c_str(),
                  XEinw_Lf_Limit.program.c_str());
    Fill_Message(line);
    std::snprintf(line, sizeof line, Cp850("Lastfälle auf maximal %d. Es sind aktuell %d Lastfälle definiert.").c_str(),
                  XEinw_Lf_Limit.limit, XEinw_Load_Cases.count());
    Fill_Message(line);
    Fill_Message(Cp850("Bitte reduzieren Sie die Anzahl der Lastfälle, um einen"));
    Fill_Message(Cp850("konfliktfreien nachfolgenden Rechenlauf zu gewährleisten."));
    Draw_Message();
    return 1;
}

std::string XEinw_Padded(std::string_view text, int n) {
    // A negative n counts as 0 and gives an empty text. With n = 6, "Wind" gains two blanks and
    // "Schneelast" becomes "Schnee".
    std::string s(text.substr(0, static_cast<std::size_t>(std::max(n, 0))));
    s.resize(static_cast<std::size_t>(std::max(n, 0)), ' ');
    return s;
}

std::string XEinw_Trimmed(std::string_view name) {
    std::size_t n = name.size();
    while (n > 0 && name[n - 1] == ' ') --n;
    return std::string(name.substr(0, n));
}

std::string Replace_XEinw_Apostrophes(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), '\'', '`');
    return s;
}

// Groups count from 1 here, whereas the slots of XEinw_Group_Names count from 0: group 3 is 'C'
// and has slot 2.
char XEinw_Group_Letter(int group) { return group >= 1 && group <= 26 ? static_cast<char>('A' + group - 1) : '?'; }
