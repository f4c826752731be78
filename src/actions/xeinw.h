#pragma once
// The actions editor's own model of the load structure ("Verwaltung der
// Einwirkungen"): actions, load-case folders, load cases and imperfections
// with the names of the alternative groups A to J and the editor's view
// settings. The model carries the user's texts and choices, no loads; it is
// exchanged with the calculation side through the block "EINWIRK-2003"
// (xeinw_block.h) and feeds the combination selection lists (xeinw_query.h).
//
// Every action, load case and imperfection has an identifier, issued once
// from the counter of its list and never changed, and a number that the user
// sees and that renumbering changes. Folders are numbered by their position.
//
// Names are code page 850 bytes, stored blank-padded to their full length.
// The lists own their records; the links between records (action of a folder
// or load case, parent folder, folder of a load case) are observers that the
// operations of this library keep right.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TreeElement;

inline constexpr int XEINW_NAME_LENGTH = 24;        // actions, load cases, imperfections
inline constexpr int XEINW_FOLDER_NAME_LENGTH = 31; // folders
inline constexpr int XEINW_GROUP_NAME_LENGTH = 41;  // name behind the "A: " prefix
inline constexpr int XEINW_GROUP_COUNT = 10;        // groups A to J
inline constexpr int XEINW_HELP_KEY_LENGTH = 49;
inline constexpr int XEINW_PROGRAM_NAME_LENGTH = 43;
inline constexpr int XEINW_TREE_EXPANDED = 2;

// Action categories (EINW_CATEGORY).
enum : int {
    EINW_UNCLASSIFIED = 0,
    EINW_PERMANENT = 1,
    EINW_VARIABLE = 2,
    EINW_LIQUID_MACHINE = 3,
    EINW_RESTRAINT = 4,
    EINW_PRESTRESS = 5,
    EINW_ACCIDENTAL = 6,
    EINW_EARTHQUAKE = 7,
};

// Load-duration classes (LOAD_DURATION_CLASS).
enum : int {
    DURATION_PERMANENT = 0,
    DURATION_LONG = 1,
    DURATION_MEDIUM = 2,
    DURATION_SHORT = 3,
    DURATION_INSTANTANEOUS = 4,
};

// Folder kinds and load-case kinds.
enum : int {
    XEINW_FOLDER_ADDITIVE = 0,
    XEINW_FOLDER_ALTERNATIVE = 1,
    XEINW_FOLDER_BRIDGE = 2,
    XEINW_SPLIT = 999,
    XEINW_LF_ADDITIVE = 1,
    XEINW_LF_ALTERNATIVE = 2,
};

// Imperfection types.
enum : int { XEINW_IMPERF_MANUAL = 1, XEINW_IMPERF_EIGENMODE = 2 };

// Extension data of a host program, kept with a load case or imperfection.
struct XEinwExtension {
    virtual ~XEinwExtension() = default;
};
using XEinwExtensionPtr = std::unique_ptr<XEinwExtension>;

struct XEinw {
    std::string name;                   // 24 characters, blank-padded
    std::optional<std::string> comment;
    int id = 0;
    int number = 0;
    int category = 0;                   // EINW_CATEGORY 0..7
    int psi_type = 1;                   // PSI_TYPE 1..11
    int vibrations = 1;                 // "Schwingungserzeugend nach EC2": the action causes vibrations
    int auto_duration = 1;              // duration class follows category and ψ type
    int duration = 0;                   // LOAD_DURATION_CLASS 0..4
    int tree_state = XEINW_TREE_EXPANDED;
    TreeElement* tree_item = nullptr;
};

struct XEinwOrdner {
    std::string name;                   // 31 characters, blank-padded
    std::optional<std::string> comment;
    int kind = XEINW_FOLDER_ADDITIVE;   // 0, 1, 2 or 999
    int bridge_type = 0;                // 0..26 for kind 2
    int running_number = 0;             // 1, 2, … in list order before writing or feeding
    int tree_state = XEINW_TREE_EXPANDED;
    XEinwOrdner* parent = nullptr;
    XEinw* action = nullptr;
    TreeElement* tree_item = nullptr;
};

struct XEinwLf {
    std::string name;                   // 24 characters
    std::optional<std::string> comment;
    int id = 0;
    int number = 0;
    int kind = XEINW_LF_ADDITIVE;       // 1, 2 or 999
    int group = 1;                      // alternative group 1 = A …
    int picture_count = 0;
    int mark = 0;
    XEinwExtensionPtr extension;
    XEinwOrdner* folder = nullptr;
    XEinw* action = nullptr;            // none: "keine Zuordnung"
    TreeElement* tree_item = nullptr;
};

struct XEinwImperfRow {
    int load_case = 0;
    double factor = 0.0;
};

struct XEinwImperf {
    std::string name;                   // 24 characters
    std::optional<std::string> comment;
    int id = 0;
    int number = 0;
    int type = XEINW_IMPERF_MANUAL;
    int option = 1;
    int eigenmode = 1;
    double eccentricity = 0.0;          // m
    double creep = 2.5;
    XEinwExtensionPtr extension;
    std::vector<XEinwImperfRow> rows;
    TreeElement* tree_item = nullptr;
    int row_count() const { return static_cast<int>(rows.size()); }
};

// One list of editor records: the records in list order (the first is the
// head, the last the tail), the current record and the largest identifier
// issued.
template <class T>
struct XEinwList {
    std::vector<std::unique_ptr<T>> items;
    T* current = nullptr;
    int last_id = 0;

    int count() const { return static_cast<int>(items.size()); }
    bool empty() const { return items.empty(); }
    T* at(int i) const {
        return i >= 0 && i < count() ? items[static_cast<std::size_t>(i)].get() : nullptr;
    }
    T* head() const { return empty() ? nullptr : items.front().get(); }
    T* tail() const { return empty() ? nullptr : items.back().get(); }
    // Position of the record (0-based), −1 when it is not in the list.
    int index_of(const T* r) const {
        if (!r) return -1;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].get() == r) return static_cast<int>(i);
        return -1;
    }
    // Takes the record out of the list and hands it over (null when absent).
    std::unique_ptr<T> unlink(const T* r) {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (it->get() != r) continue;
            std::unique_ptr<T> out = std::move(*it);
            items.erase(it);
            if (current == r) current = nullptr;
            return out;
        }
        return nullptr;
    }
    void clear() {
        items.clear();
        current = nullptr;
        last_id = 0;
    }
};

extern XEinwList<XEinw> XEinw_Actions;
extern XEinwList<XEinwOrdner> XEinw_Folders;
extern XEinwList<XEinwLf> XEinw_Load_Cases;
extern XEinwList<XEinwImperf> XEinw_Imperfections;

// Ten slots "A: " … "J: " each followed by the group's name (at most 41).
extern std::array<std::string, XEINW_GROUP_COUNT> XEinw_Group_Names;

// View norms under which actions are shown.
enum : int {
    XEINW_NORM_DIN1055_EC = 0,
    XEINW_NORM_EUROCODE = 1,
    XEINW_NORM_DIN18800 = 2,
    XEINW_NORM_DIN1045 = 3,
    XEINW_NORM_DIN1052 = 4,
    XEINW_NORM_BRIDGE = 5,
};
extern int XEinw_View_Norm;
// Bit 0 offers manual imperfections, bit 1 eigenmode imperfections.
extern int XEinw_View_Flags;

// Largest allowed number of load cases (−1 none) and the program name shown
// with the warning.
struct XEinwLfLimit {
    int limit = -1;
    std::string program;
};
extern XEinwLfLimit XEinw_Lf_Limit;

extern std::string XEinw_Help_Key;           // "XEINW_GLOBAL"
extern std::array<int, 4> XEinw_Sheet_Values;
using XEinwExtraButton = void (*)();
extern XEinwExtraButton XEinw_Extra_Button;

// Options of the editor that the state block carries.
struct XEinwOptions {
    std::array<int, 4> comments{1, 1, 1, 1};  // actions, folders, load cases, imperfections
    int fatigue = 0;                          // fatigue check box offered
    int duration = 0;                         // duration-class items offered
};
extern XEinwOptions XEinw_Options;

// Host hooks: extension data of new load cases and imperfections, the
// number of load pictures of a load case, the import of load cases and the
// number of checks.
// Filled by shell at start-up: actions cannot link shell, which owns the
// checks and the load-case data.
struct XEinwHostHooks {
    // Empty by design: this program keeps no extension data of its own
    // with the editor's load cases and imperfections.
    XEinwExtensionPtr (*new_lf_data)() = nullptr;
    XEinwExtensionPtr (*new_imp_data)() = nullptr;
    // Empty by design: the load pictures live in the beam model, not in
    // the editor, so no picture count is reported.
    int (*picture_count)(int lf_id) = nullptr;
    // Empty by design: load cases are imported from a sibling program that
    // does not exist here; the button stays hidden.
    void (*import_lfs)() = nullptr;
    // Number of checks that the checks editor holds (the editor then shows
    // a notice that checks are already defined).
    int (*count_checks)() = nullptr;
    // The comment dialog: edits the text under the title (code page 850);
    // answers 1 when the user confirmed, 0 when the text stays as it was.
    int (*edit_comment)(std::optional<std::string>& text, const char* title) = nullptr;
};
extern XEinwHostHooks XEinw_Host_Hooks;

// Switches of the current editing request (main sheet): no new actions and
// no deleting of actions; no new load cases; no new imperfections; a new
// load case only with a current object; no new folders.
extern int XEinw_No_New_Einw;
extern int XEinw_No_New_Lf;
extern int XEinw_No_Imperfections;
extern int XEinw_Lf_Needs_Current;
extern int XEinw_No_New_Folders;

// Back to the state of a fresh process (tests): no records, group names
// "A: " … "J: ", norm 0, flags 0, no limit, default help key and options, no hooks.
void Reset_XEinw_Globals();

// ---------------------------------------------------------------- creators

// Each creator appends a new record to its list and returns it; the caller
// sets the remaining fields. Null (with the allocation message) when the
// record cannot be made.
XEinw* Create_XEinw();
XEinwOrdner* Create_XEinwOrdner();
XEinwLf* Create_XEinwLf();
XEinwImperf* Create_XEinwImperf();

// The allocation message of a creator ("Einwirkung kann nicht erzeugt werden" …).
void Report_XEinw_Allocation_Failure(std::string_view what_utf8);

// Sort by ascending number; equal numbers keep their order.
void Sort_XEinw_By_Number();
void Sort_XEinwLf_By_Number();

XEinw* Get_XEinw_At(int index);

// The name part of group slot i (0..9), else an empty text.
std::string Get_XEinw_Group_Name(int i);
// Copies at most 41 characters behind the prefix of slot i; 1, or 0 for a
// slot outside 0..9.
int Set_XEinw_Group_Name(int i, std::string_view name);

void Set_XEinw_View(int norm, int flags);
void Set_XEinw_Help_Key(std::string_view key);
void Set_XEinw_Sheet_Values(int a, int b, int c, int d);
void Set_XEinw_Extra_Button(XEinwExtraButton callback);
void Set_XEinw_Load_Case_Limit(int limit, std::string_view program);
void Set_XEinw_Fatigue_Option(int on);
void Set_XEinw_Duration_Option(int on);

// Shows the load-case limit warning when a limit is set and exceeded; 1 when shown.
int Warn_Lf_Limit();

// ---------------------------------------------------------------- names

// The text cut or padded with blanks to exactly n bytes.
std::string XEinw_Padded(std::string_view text, int n);
// The name without trailing blanks.
std::string XEinw_Trimmed(std::string_view name);
// Every ' replaced by `.
std::string Replace_XEinw_Apostrophes(std::string_view text);

// Letter of an alternative group (1 = 'A'); '?' outside 1..26.
char XEinw_Group_Letter(int group);
