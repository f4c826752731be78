#pragma once
// The checks manager "Verwaltung der Nachweise": the modal sheet in which the
// engineer edits the checks editor's model — the tree of checks on the left,
// the panel of the selected object on the right and a bar of commands on top.
// It changes only the model in memory; the caller writes it back on 1.

#include <vector>

struct Nchw;
struct NchwExtr;
struct NchwLkom;
struct NchwLkomGenRule;
struct NchwEditArgs;
struct NchwType;
class TreeView;
class TreeElement;

// Operations of the load-combination side that the manager calls (unset: the
// command does nothing). calc fills the sorting and the collective, table and
// generation dialogs (they are calc's own and calc links checkset, not the
// other way round); shell fills the comment editor, which lives in shell.
struct NchwManagerHooks {
    void (*sort_checks)() = nullptr;
    void (*sort_extrs)(Nchw* check) = nullptr;
    void (*sort_lkoms)(Nchw* check) = nullptr;
    void (*sort_gens)(Nchw* check) = nullptr;
    // Fills a new or the current collective's rows from a superposition rule.
    void (*lkom_table_dialog)(Nchw* check, NchwLkom* lkom) = nullptr;
    // All collectives of the check as a grid.
    void (*lkom_overview_dialog)(Nchw* check) = nullptr;
    // The user-defined table of an extremisation rule.
    void (*extr_table_dialog)(Nchw* check, NchwExtr* rule) = nullptr;
    // The generation dialog (rule null: a new one for the current check).
    void (*generation_dialog)(Nchw* check, NchwLkomGenRule* rule, int flags) = nullptr;
    // Lists the collectives a generation rule gives.
    void (*list_generated)(Nchw* check, NchwLkomGenRule* rule) = nullptr;
    // The user's comment of a check (non-zero when it changed).
    int (*edit_comment)(Nchw* check) = nullptr;
};
NchwManagerHooks& Nchw_Manager_Hooks();
// The manager's yes/no question through the platform's message box (default
// answer yes).
int Nchw_Manager_Question(const std::vector<const char*>& utf8_lines);
// The check's object list of the object slot replaced by the selection
// dialog's result; 0 for a slot the check's type does not have.
int Nchw_Select_Check_Objects(Nchw* check, int slot);

struct NchwManagerState {
    int flags = 0;
    int (*filter)(int type_id) = nullptr;
    int Nchw_Delete_Locked = 1;
    int Lkom_Table_Mode = 0;
    int centre_x = -1, centre_y = -1;
    int x1 = 0, y1 = 0;  // sheet's top left while open (follows moves)
    int base_x1 = 0, base_y1 = 0;  // where it was defined
    bool open = false;
};
NchwManagerState& Nchw_Manager_State();
void Reset_Nchw_Manager();

// 1 when the user ended with "Ende Nachweise"; words 1–3 of the record are
// then the numbers of the check, extremisation rule and collective selected
// last. The manager leaving because no action or load case exists returns 0.
int Nchw_Main_Sheet(NchwEditArgs* args);
int Run_Nchw_Manager();

// Panels (the manager's sheet must be open to draw; the state changes always).
void Show_Nchw_Hint_Panel();
void Show_Nchw_Panel(Nchw* check);
void Show_Extr_Panel(NchwExtr* rule);
void Show_Lkom_Panel(NchwLkom* lkom);
void Show_Lkom_Gen_Panel(NchwLkomGenRule* rule);
// Refills the check panel's type information from the current check (its
// type, active state and option values): empty when there is no current
// check or it has no type; the area scrolls to its top.
void Show_Nchw_Type_Info();

// The rows of the tree as shown (an element's children only while it is
// expanded), and the row `step` rows away from `from` (null beyond the ends;
// the first row when `from` is not shown).
std::vector<TreeElement*> Nchw_Tree_Rows(TreeElement* root);
TreeElement* Nchw_Tree_Neighbour(TreeElement* root, TreeElement* from, int step);
// The arrow keys: the element above (−1) or below (+1) the selected one
// becomes selected and its panel shown.
void Nchw_Tree_Step(int step);

// The tree's element callback.
int Nchw_Tree_Event(TreeView* tree, TreeElement* element, int event, int extra);

// Commands.
// The check a new collective (kind 2) or extremisation rule (kind 1) is
// proposed for: the candidate check and the preselected check (the first
// that can take the kind when the candidate cannot); null when none.
struct NchwNewTarget {
    Nchw* candidate = nullptr;
    Nchw* preselected = nullptr;
    int number = 1;  // proposed: one above the candidate's highest
};
NchwNewTarget Nchw_New_Target(int kind);
// 1 when the check's type takes the kind (1 extremisation, 2 collective).
int Nchw_Can_Take(const Nchw* check, int kind);
// The basis (main / secondary combination) a new collective of the type
// starts with: under DIN 18800 1 when at most one action can lead, else 0.
int Nchw_New_Lkom_Basis(const NchwType& type);
void New_Lkom_Dialog();
void New_Extr_Dialog();
void New_Nchw_Dialog();
void Delete_Current_Nchw_Object();
