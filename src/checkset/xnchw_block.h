#pragma once
// The checks exchange blocks on the editor's side.
//
// "NACHWEISE-2003" (version 5; older versions 1–4 and the keyword
// "NACHWEISE-2001" are read) carries all checks of the editor model with
// their extremisation rules, load collectives and generation rules, then the
// general check settings. The editor's reader is lenient: it keeps what it
// read up to a damaged line. "NACHWEISE-ARGS" carries the arguments of one
// editing run, "NACHWEISE-STATE" the editor's own settings; both are for a
// separate checks editor program and round-trip here.

#include <array>
#include <cstdio>
#include <memory>
#include <string>

// Arguments of one editing run.
struct NchwEditArgs {
    int flags = 0;
    // Numbers of the check, extremisation rule, load collective and
    // generation rule to open first (−1 none).
    std::array<int, 4> open{-1, -1, -1, -1};
    std::array<int, 4> further{-1, -1, -1, -1};
    int (*filter)(int) = nullptr;  // check filter; not written
};

// The editor's own settings.
struct NchwEditState {
    int sectionMask = 0;
    std::array<int, 4> limits{};
    int managerValue1 = 0;
    std::array<int, 5> generation{};
    int managerValue2 = 0;
    std::string defFile;  // at most 259
    std::string valFile;  // at most 259
    int kernelOutput = 0;
    std::string helpKey;      // at most 49
    int lkomLimit = -1;
    std::string programName;  // at most 49
};

// The limits of a generation run.
struct LkomLimits {
    int max_generated = 3000;    // a run stops when it has kept more collectives than this
    int max_stored_rule = 3000;  // up to this number a rule may be stored with its check
    int middle_limit = 3000;     // set and returned only
    int max_immediate = 3000;    // up to this number the collectives may go into the check at once
};

// Settings of the load-collective generation that the state block carries
// (the generator reads them).
struct NchwGeneratorState {
    LkomLimits limits;
    // Presets of new standard generation rules. The leading action need not
    // act unfavourably: otherwise a standard rule would never give the
    // permanent actions alone, which with the kmod of permanent loads often
    // governs a timber member.
    int default_without_imperf = 0;
    int default_several_imperf = 0;
    int default_both_signs = 0;
    int default_lead_unfav = 0;
    int default_main_combs = 1;
    int managerValue1 = 0;
    int managerValue2 = 0;
    int kernelOutput = 0;
};
NchwGeneratorState& Nchw_Generator_State();
// The limits of the generator (part of Nchw_Generator_State).
LkomLimits& Lkom_Limits();
// max_generated = b, middle_limit = min(c, b), max_immediate =
// min(d, middle_limit), max_stored_rule = a when a ≤ 0, else
// max(a, max_immediate).
void Set_Lkom_Limits(int a, int b, int c, int d);
// max_stored_rule, max_generated, middle_limit, max_immediate; null pointers
// are skipped.
void Get_Lkom_Limits(int* a, int* b, int* c, int* d);
// The five presets: without imperfections, several imperfections, both
// signs, leading action unfavourable, main combinations.
void Set_Gen_Rule_Defaults(int a, int b, int c, int d, int e);
void Get_Gen_Rule_Defaults(int* a, int* b, int* c, int* d, int* e);

// Writes the block from Nchw_List and the settings; the caller tests the
// stream's error state. False when a name is longer than the calculation
// side reads back (QUOTED_STRING_MAX) or a comment longer than a text block (the refusal is noted, Write_Refusal):
// the block is then not whole.
bool Write_XNchw_Block(std::FILE* f);
// Replaces the editor model by the checks of the block (and reads the
// settings lines). False, with no checks taken, when a name is longer than
// the block carries (QUOTED_LINE_MAX), a comment longer than a text block,
// or the data end inside one: the refusal is noted (Read_Refusal). Names
// wider than the editor's fields are cut to them in the editor only.
bool Read_XNchw_Block(std::FILE* f);

int Write_XNchw_Args(std::FILE* f, const NchwEditArgs* args);
std::unique_ptr<NchwEditArgs> Read_XNchw_Args(std::FILE* f);

int Save_XNchw_State(NchwEditState* state);
int Restore_XNchw_State(const NchwEditState* state);
int Write_XNchw_State(std::FILE* f, const NchwEditState* state);
int Read_XNchw_State(std::FILE* f, NchwEditState* state);

// Generation factors of an editor-side rule: the tail line and the factor
// rows (group 2 first, then 1, then 3).
int Write_Generation_Rule(std::FILE* f, const struct NchwLkomGenRule& rule);
// Returns the number of head numbers read: 5 when the block was read; 0 for a
// count out of range or a row that cannot be read (no rows are kept then).
int Read_Generation_Rule(std::FILE* f, struct NchwLkomGenRule& rule);
