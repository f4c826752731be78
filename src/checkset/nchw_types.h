#pragma once
// Check types and the check-definition file.
//
// Every design check of a component is an instance of a check type; the
// types come from the check-definition file of the design code in the private
// data path ("NACH1171.DEF" under DIN EN 1995, "NACH0171.DEF" under DIN 1052,
// code page 850). The file gives per type its id and name, the kinds of
// combination it takes, the defaults of its rules, the option buttons of a
// check, the object kinds it applies to and the factor of the characteristic
// combination; then a colour table ("#COLORS") and the tree in which the types
// are offered for selection ("#STRUCTURE").
//
// Entry of a type (white space separates the values):
//   id material extrMask lkomMask checkKind stdCheckKind combination
//      stdCombination rule stdRule calcMode          (flags: decimal, or 0x…)
//   «name» «description» «help key»
//   red green blue
//   option entries, ended by a negative number:
//     pos L default (ctrl extra)|# x «label»       logical option
//     pos A default group value (ctrl extra)|# x «label»   alternative
//     pos T gap style x «label»                     text line
//     pos Y gap                                     gap before the next button
//   objectKindCount, then per kind: kind defaultMode «label»
//   charFactor
//
// Texts are code page 850 bytes.

#include <array>
#include <memory>
#include <string>
#include <vector>

inline constexpr int NCHW_MAX_OPTIONS = 20;
inline constexpr int NCHW_MAX_OBJECT_KINDS = 3;
inline constexpr int NCHW_TYPE_COLOURS = 33;

// NCHW_OPTION_KIND
inline constexpr int NCHW_OPTION_LOGICAL = 1;
inline constexpr int NCHW_OPTION_ALTERNATIVE = 2;
inline constexpr int NCHW_OPTION_TEXT = 3;

struct NchwOption {
    int pos = 0;           // position in the kernel's option vector (1–99)
    int kind = 0;          // NCHW_OPTION_KIND, 0 none
    int group = 0;         // alternatives: key of the radio group
    int value = 0;         // alternatives: value of the group; text: style flags
    int defaultValue = 0;  // value of a new check's option
    int ctrlPos = 0;       // pos of the controlling logical option, 0 none
    int ctrlExtra = 0;     // second number of the control group (kept)
    int x = 0;             // horizontal position in the option sheet
    int gap = 0;           // extra vertical space before the button
    std::string label;     // at most 63 bytes
};

struct NchwType {
    std::string name;         // exactly 50 bytes, blank-padded
    std::string description;  // at most 70
    std::string helpKey;      // at most 29
    int id = 0;
    int material = 0;
    int extrMask = 0;
    int lkomMask = 0;
    int optionCount = 0;
    int checkKind = 0;
    int stdCheckKind = 0;
    int combination = 0;
    int stdCombination = 0;
    int rule = 0;
    int stdRule = 0;
    int calcMode = 0;
    int colourRed = 0, colourGreen = 0, colourBlue = 0;
    int objectKindCount = 0;
    std::array<int, NCHW_MAX_OBJECT_KINDS> objectKind{};
    std::array<int, NCHW_MAX_OBJECT_KINDS> objectDefaultMode{};
    std::array<std::string, NCHW_MAX_OBJECT_KINDS> objectLabel;  // at most 39 each
    int optionsHeight = 0, optionsWidth = 0;
    double charFactor = 0;
    std::array<NchwOption, NCHW_MAX_OPTIONS> option{};
    // Only a complete entry is found by the lookups; a broken last entry
    // stays in the list with what was read.
    bool complete = false;
};

struct NchwStructNode {
    int typeId = 0;  // 0 for a group node and the root
    int open = 0;
    int textStyle = 0;
    int textColour = 0;
    int symbolColour = 0;
    int background = 0;
    int selBackground = 0;
    std::string label;  // at most 50 bytes
    std::vector<std::unique_ptr<NchwStructNode>> children;
    NchwStructNode* parent = nullptr;
    // Tree links in the file's order: the first child, and the node after
    // this one below the same parent (null when there is none).
    NchwStructNode* firstChild() const { return children.empty() ? nullptr : children.front().get(); }
    NchwStructNode* nextSibling() const;
};

// A definition file that cannot be opened, or that was not read to its end
// (empty, cut, a broken entry, no structure closed by "#"): the checks of
// its types would be left out of the calculation without a word.
enum class NchwDefinitionFault { None, Missing, Incomplete };

struct NchwTypeState {
    std::vector<std::unique_ptr<NchwType>> types;  // file order
    int completeCount = 0;
    bool loaded = false;
    int Nchw_Has_Type_Structure = 0;
    std::unique_ptr<NchwStructNode> root;
    std::array<int, NCHW_TYPE_COLOURS> Nchw_Type_Colours{};
    std::string Nchw_Lib_Def_Filename = "nachweis.def";
    std::string Nchw_Lib_Val_Filename = "nachweis.val";
    // The path last reported as missing: it is reported once.
    std::string reported_missing;
    // What the last load found wrong with the definition file, and its path.
    NchwDefinitionFault fault = NchwDefinitionFault::None;
    std::string fault_path;
};
NchwTypeState& Nchw_Type_State();
// Tests: forget the types and the file names.
void Reset_Nchw_Type_State();

// Loads the definition file once: 1 when the types are available, 0 when the
// file cannot be opened (then nothing is kept and the next call tries again).
// A file that is missing or was not read to its end is noted in `fault`.
int Load_Nchw_Definitions();
// Drops the types and the structure tree so that the next load reads the file
// again (the editor model's `Free_Nchw_Definitions` also frees the checks).
void Free_Nchw_Types();

// File names of at most 32 bytes (longer ones are cut); null restores the
// defaults "nachweis.def" and "nachweis.val".
void Set_Nchw_Def_Filename(const char* name);
void Set_Nchw_Val_Filename(const char* name);

// The complete type with that id (first in file order), or null.
const NchwType* Find_Nchw_Type(int id);
// All complete types in file order.
std::vector<const NchwType*> Nchw_Type_List();

// Per-option values (type order) → values by kernel position; and back.
void Option_Values_To_Positions(int type_id, const int* values, int value_count, int* out, int out_count);
int Positions_To_Option_Values(int type_id, const int* by_position, int position_count, int* out, int out_count);

// The section readers of the loader (whole file from its start).
int Read_Nchw_Colors_And_Structure(std::FILE* f);
// One node of "#STRUCTURE" after its token: mode 1 a group node (its quoted
// label), mode 2 a type node (its id, labelled with the type's name or
// "????????"), each followed by its attributes "(e c1 c2 c3 c4)". Null, with
// the format message on standard output, when the label or the id is missing.
std::unique_ptr<NchwStructNode> Read_Nchw_Structure_Node(std::FILE* f, int mode);

// The colour of a structure attribute: the table entry 0–32, else the default.
int Nchw_Struct_Colour(int c, int fallback);
