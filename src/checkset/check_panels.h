#pragma once
// The property panels of the checks manager: what each panel shows for the
// selected check, extremisation rule, load collective or generation rule, and
// the arithmetic of the collective table. The functions here are plain: they
// compute texts, positions, activities and rows; the manager draws them.

#include <array>
#include <string>
#include <vector>

struct Nchw;
struct NchwType;
struct NchwLkomRow;

// ---------------------------------------------------------------- texts of type codes
// Each returns code page 850 text; a code outside its table gives the last
// row (and the type's checkKind becomes 0, its combination 7).
std::string Nchw_Material_Text(int material);
std::string Nchw_Check_Kind_Info(NchwType& type);
std::string Nchw_Combination_Info(NchwType& type);
std::string Nchw_Rule_Info(int rule);
// The rule's name in the extremisation panel (empty for other codes).
std::string Nchw_Extr_Rule_Name(int rule);
// The subscripts of the ψ headings: "dom"/"sub", "NK"/"HK" or none.
std::array<std::string, 2> Nchw_Extr_Subscripts(int rule);
std::string Nchw_Calc_Mode_Text(int calc_mode);
// Extremisation and collective rows of the combination kinds.
std::array<std::string, 2> Nchw_Combination_Kind_Texts(const NchwType& type);
// "automatisch, …" of an automatic rule's class, empty for another class.
std::string Nchw_Auto_Extr_Text(int auto_class);

// ---------------------------------------------------------------- type information
// A text of a panel: position in the area, text (code page 850), colour
// (0 black, 1 heading green, 2 red, 3 background) and font code.
struct NchwPanelText {
    int x = 0, y = 0;
    std::string text;
    int colour = 0;
    int font = 4096;
    // For option markers: 1 ticked box, 2 empty box, 3 selected radio,
    // 4 unselected radio; 0 text.
    int marker = 0;
};
// The rows of the type-information area of the check.
std::vector<NchwPanelText> Nchw_Type_Info_Rows(const Nchw& check);

// ---------------------------------------------------------------- options
// Activity of each option of the type under the check's values: an option is
// inactive when its controlling option (ctrlPos ≥ 1) is off.
std::vector<int> Nchw_Option_Activity(const NchwType& type, const std::vector<int>& values);
// After option `operated` changed: options it controls follow its state,
// then, until nothing changes, every option controlled by an inactive or
// switched-off option is inactive. States are per option (radio buttons
// hold their group's choice in the group's first option).
void Nchw_Option_Cascade(const NchwType& type, const std::vector<int>& states, std::vector<int>& activity,
                         int operated);
// The index of the first option of the radio group (or −1).
int Nchw_Option_Group_First(const NchwType& type, int group);

// ---------------------------------------------------------------- check panel scope
struct NchwScopeLayout {
    int infoBottom = 410;   // bottom of the type-information area
    int frameBottom = 412;  // of its frame
    int captionY = -1;      // "Der Nachweis wird geführt ......." (−1 none)
    std::array<int, 3> listRow{-1, -1, -1};  // list row (0–2) of object kind i, −1 hidden
};
NchwScopeLayout Nchw_Scope_Layout(int object_kind_count, int manager_flags);
// The y of a scope list row (0–2).
int Nchw_Scope_List_Y(int row);
std::array<std::string, 3> Nchw_Scope_Entries(const std::string& label);

// ---------------------------------------------------------------- collective table
// The modes: 0 not editable, 1 ψ and γF edited (factor follows), 2 factor
// edited (ψ follows), 3 factor edited (γF follows).
struct LkomColumnState {
    std::array<int, 4> activity{};   // number, ψ, γF, factor: 1 active, −1 inactive
    std::array<int, 4> invisible{};  // 1: written in the background colour
    std::array<int, 4> modeButton{};  // buttons of modes 0–3: 1 active, −1 inactive
};
LkomColumnState Lkom_Column_State(int mode);
// The mode's rule applied to one row.
void Apply_Lkom_Table_Mode(NchwLkomRow& row, int mode);
// Rows rebuilt from the table's columns: number cut to an integer, the
// mode's rule applied; the second integer of row i is the previous row i's,
// else 1.
std::vector<NchwLkomRow> Lkom_Rows_From_Table(const std::vector<NchwLkomRow>& previous,
                                              const std::vector<double>& number, const std::vector<double>& psi,
                                              const std::vector<double>& gamma, const std::vector<double>& factor,
                                              int mode);

// ---------------------------------------------------------------- generation rule
// "%d Lastkollektive", "über %d Lastkollektive" or "zu viele Lastkollektive"
// (when |count| exceeds `maximum`; `too_many` set then).
std::string Lkom_Gen_Count_Text(int count, int maximum, bool* too_many = nullptr);

// ---------------------------------------------------------------- numbers
// The next free number: one above the highest (1 for none).
int Next_Free_Number(const std::vector<int>& used);
// Refusal text of a typed number (empty when accepted): zero and negative
// numbers and numbers of another object of the list are refused.
std::string Number_Refusal(double typed, const std::vector<int>& others);
// The numbers of the checks, and of one kind of records of a check
// (1 extremisation, 2 collective, 3 generation rule), leaving out `except`.
std::vector<int> Nchw_Numbers(const void* except = nullptr);
std::vector<int> Nchw_Record_Numbers(const Nchw& check, int kind, const void* except = nullptr);
// The name of a duplicated collective: "Lastkollektiv %d" padded to 30.
std::string Lkom_Duplicate_Name(int number);
