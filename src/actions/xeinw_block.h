#pragma once
// The exchange blocks of the actions editor, in a temporary exchange file
// shared with the calculation side and a separate editor program:
//
//   "EINWIRK-2003"   the whole load structure (versions 1 to 7 read; the
//                    keyword "EINWIRK-2001" is version 1), written as version 7
//   "EINWIRK-STATE"  the editor's view settings and options
//   "EINWIRK-ARGS"   the options of one editing request
//
// Integers are decimal, doubles "%f"; names stand between the quote bytes
// 0xAE and 0xAF; comments are text blocks; lists end with " -1". The body
// of "EINWIRK-2003" without its heading is also the body of an entry of the
// load-scheme library: in library mode the writers leave out the heading and
// the readers read at the current position with XEinw_Library_Version.

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

inline constexpr int XEINW_BLOCK_VERSION = 7;

// The values of an action's line in the block after its two numbers, its
// category and its ψ type, as the actions editor and the calculation both
// read and write them. How many values a line holds follows the block's
// version (5 to 8 in all): with 5 the tree state only, with 6 also
// `vibrations`, with 7 also `duration`, with 8 also `duration_automatic`.
struct ActionLineFlags {
    int vibrations = 0;          // "Schwingungserzeugend": the action causes vibrations
    int duration = 0;            // load-duration class
    int duration_automatic = 0;  // the class is set automatically from category and ψ type
    int tree_state = 0;          // the editor's tree entry, open or shut
};
// Takes values[4] … values[count - 1] of a line of `count` values (5 to 8);
// the fields the line does not hold keep their values.
void Read_Action_Line_Flags(const int* values, int count, ActionLineFlags& flags);
// The eight values of a line as written: each after a blank, one blank after
// the last (the name follows).
std::string Action_Line_Values_Text(int first, int second, int category, int psi_type, const ActionLineFlags& flags);

extern int XEinw_Library_Mode;
extern int XEinw_Library_Version;

// Results of Read_XEinw_Block.
inline constexpr int XEINW_READ_COMPLETE = 1;  // the whole block was read
inline constexpr int XEINW_READ_MISSING = 0;   // no block: the editor is empty
inline constexpr int XEINW_READ_PARTIAL = -1;  // the block ended early or was malformed

// Writes "EINWIRK-2003" version 7 from the editor's lists (the automatic
// duration classes are recomputed first). 1 on success, 0 when a write failed
// or the stream is null.
int Write_XEinw_Block(std::FILE* f);

// Frees all editor records and reads "EINWIRK-2003" (or "EINWIRK-2001").
// What was read before a failure stays in the editor, but the result then
// says XEINW_READ_PARTIAL and no caller may write such a model back.
int Read_XEinw_Block(std::FILE* f);

// Record of the block "EINWIRK-STATE".
struct XEinwState {
    int view_norm = 0;
    int view_flags = 0;
    int scheme_count = 0;
    int selected_scheme = 0;
    std::array<int, 20> schemes{};
    std::array<int, 4> comments{1, 1, 1, 1};
    int fatigue_option = 0;
    int duration_option = 0;
    std::string help_key = "XEINW_GLOBAL";  // at most 50 characters
    int lf_limit = -1;
    std::string program;                    // at most 50 characters
};

// 1 on success; 0 for a null stream or record, a missing block or a short
// read (writer: a stream error).
int Write_XEinw_State(std::FILE* f, const XEinwState* state);
int Read_XEinw_State(std::FILE* f, XEinwState* state);
// From and to the editor's globals; 0 for a null record, else 1.
int Save_XEinw_State(XEinwState* state);
int Restore_XEinw_State(const XEinwState* state);

// Flags of an editing request.
enum : int {
    XEINW_ARG_NO_LIBRARY = 0x1,
    XEINW_ARG_NO_NEW_EINW = 0x2,
    XEINW_ARG_NO_NEW_LF = 0x4,
    XEINW_ARG_NO_NEW_IMPERF = 0x8,
    XEINW_ARG_LIST_A = 0x20,
    XEINW_ARG_LIST_B = 0x40,
    XEINW_ARG_LF_NEEDS_CURRENT = 0x80,
    XEINW_ARG_PROTECTED = 0x200,
    XEINW_ARG_NO_NEW_FOLDERS = 0x400,
    XEINW_ARG_LIST_C = 0x800,
    XEINW_ARG_FULL_SCREEN = 0x1000,
};

// Record of the block "EINWIRK-ARGS".
struct XEinwArgs {
    int flags = 0;
    int select_einw = -1, select_lf = -1, select_imperf = -1;
    int protect_einw = -1, protect_lf = -1, protect_imperf = -1;
    std::vector<int> list_a;  // view norms offered
    std::vector<int> list_b;  // load-case kinds offered for new load cases
    std::vector<int> list_c;  // folder kinds offered for new folders
};

// Writes the record (the default record for null). 1, or 0 for a null
// stream or a stream error.
int Write_XEinw_Args(std::FILE* f, const XEinwArgs* args);
// A new record, or null when the block is missing or short.
std::unique_ptr<XEinwArgs> Read_XEinw_Args(std::FILE* f);
