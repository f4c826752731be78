#pragma once
// The loads of the component as a three-level list inside the actions block:
// each action, its load cases and the load pictures of each load case. The
// iteration visits a picture many times inside one load case; the writer
// remembers what it printed last and writes the action and load-case lines
// only when they change.

#include <functional>
#include <string>

class KavStream;
struct Einwirkung;
struct Lastfall;
struct Lastbild;

struct LoadPictureLineState {
    KavStream* Dru_Load_Picture_Stream = nullptr;
    int Last_Printed_Action = -1;
    int Last_Printed_Load_Case = -1;
    int Last_Printed_Picture = -1;
};
LoadPictureLineState& Load_Picture_Line_State();
// All three indices to -1 (a new list).
void Reset_Load_Picture_Lines(KavStream* stream);

// The texts of the three levels as the object tree shows them, filled by the
// object tree at start-up; false when no text could be made. Unset, the
// report's own texts are used. A self-weight line always prints the load
// per length the calculation applies.
// Filled by shell at start-up with the application's load targets: report
// cannot link shell.
struct LoadTextHooks {
    std::function<bool(const Einwirkung&, std::string&)> action_text;
    std::function<bool(const Lastfall&, std::string&)> load_case_text;
    std::function<bool(const Lastbild&, std::string&)> picture_text;
    // Names of the load targets of the variant (code page 850); empty: none.
    std::function<std::string(int target)> load_target_name;
    std::function<int()> load_target_count;
};
LoadTextHooks& Load_Text_Hooks();
void Reset_Load_Text_Hooks();

bool Format_Action_Print_Text(const Einwirkung& action, std::string& out);
// What follows the action in the list: its load-duration class, as the
// checks take it, and whether it was set automatically (from category and
// kind of the action) or chosen by hand: ", KLED kurz (automatisch)" (code
// page 850); empty for the imperfections.
std::string Action_Duration_Text(const Einwirkung& action);
bool Format_Load_Case_Print_Text(const Lastfall& load_case, std::string& out);
bool Format_Load_Picture_Print_Text(const Lastbild& picture, std::string& out);
// The label of a load case in the list: "B2", "#3", "5", its name (kind 99).
std::string Load_Case_List_Label(const Lastfall& load_case);

// Writes the lines of one picture; always 1 (go on iterating).
int Dru_Print_Load_Picture_Line(const Lastbild& picture, int action_index, int load_case_index, int picture_index,
                                const Einwirkung& action);
// Resets the indices and writes the lines of every picture of the load model.
void Dru_Print_Load_Picture_Lines(KavStream* stream);
