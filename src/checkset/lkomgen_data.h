#pragma once
// The data of a generation rule of kind 100: the settings from which the
// checks editor's generator derives the rule's load collectives, and the
// group of collectives it generated last (current or not).
//
// Text form (body of "Nachweise"):
//   version generated n s1 … s8
//   n lines of four ints (the entries)
//   a b s9 s10 c
//   a + b + c lines "%d %d %.4f %.4f %.4f %.4f" (the factor rows of the
//   three groups)
//
// Generating goes through `LkomGen_Hooks` (the calculation driver fills
// them); while they are empty a rule keeps its stored count and stays not
// current.

#include <array>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "combination/nchw_payloads.h"

struct LkomGenRow {
    int number = 0;
    int flag = 0;
    std::array<double, 4> factor{};  // single precision in the file
};

struct LkomGenRuleData : TypePayload {
    LkomGenRuleData() { type_id = 100; }
    int version = 4;
    int state = 0;  // bit 0: the generated group is current
    int generated = 0;
    std::array<int, 8> settings{-1, -1, -1, 0, 0, 0, 1, 0};
    std::vector<std::array<int, 4>> entries;
    int a = 0, b = 0, c = 0;  // rows of the three groups
    int setting9 = 1, setting10 = 1;
    std::vector<LkomGenRow> rows;  // a + b + c
    std::unique_ptr<LkomGroupData> group;
};

// The generator's side, reached through hooks.
// Filled by calc at start-up: the generator is calc's, and checkset cannot
// link calc.
struct LkomGenHooks {
    // Generates the rule's collectives into its data (and, with `all`, every
    // other rule that is not current); the result as the generation adapter
    // gives it.
    int (*generate)(CalcLkomGen* rule, LkomGenRuleData* data, int all) = nullptr;
};
LkomGenHooks& LkomGen_Hooks();
// While set (inside the reading of a checks block) no rule is generated.
int& LkomGen_Generation_Suppressed();

extern const TypeOps LkomGen_Rule_Type;
const TypeOps* Get_LkomGen_Type(int kind);
LkomGenRuleData* Get_LkomGen_Rule_Data(const CalcLkomGen* rule);
std::unique_ptr<LkomGenRuleData> New_LkomGen_Rule_Data_Sized(int n, int a, int b, int c);
int Resize_LkomGen_Rule_Data(LkomGenRuleData* data, int n, int a, int b, int c);
int Write_LkomGen_Rule_Data(std::FILE* f, const LkomGenRuleData* data);
std::unique_ptr<LkomGenRuleData> Read_LkomGen_Rule_Data(std::FILE* f);
int Get_LkomGen_Rule_Flags(const LibRecord& rule, const TypeOps& type);
// Makes the beam model hand this data type out for rules of kind 100.
void Install_LkomGen_Type();

// What a new rule of kind 100 is made from: bit words from which its eight
// settings follow, and the entries and factor rows it starts with.
struct LkomGenRuleSource {
    int option_bits = 0;      // 0 without imperfections, 1 several, 2 leading action not unfavourable,
                              // 3 both signs, 4 no main combinations
    int situation_bits = -1;  // superposition rule: 1 DIN 1055-100, 2 Eurocode, 4 DIN 18800, 8 characteristic …
    int bit_word_a = -1;      // kind of check: 1 ultimate, 2 serviceability
    int bit_word_b = -1;      // combination: 1 rare, 2 frequent, 4 quasi-permanent
    int setting9 = 1, setting10 = 1;
    // The three groups of factor rows (their sizes are the row counts a, b
    // and c) and the entries.
    std::vector<LkomGenRow> rows_a, rows_b, rows_c;
    std::vector<std::array<int, 4>> entries;
};
extern const LkomGenRuleSource LkomGen_Rule_Source_Default;

// Settings 1 to 8 of a source's bit words: 1 the lowest set bit among bits 0
// to 5 of the situation bits (0 when none); 2 one when bit word A has bit 1
// and not bit 0; 3 from bit word B: 1 for 0, else 0 with bit 0, else 2 with
// bit 2 and not bit 1, else 1; 4, 5, 6 option bits 0, 1, 3; 7 one when option
// bit 2 is clear; 8 one when option bit 4 is clear.
std::array<int, 8> LkomGen_Settings_Of_Source(const LkomGenRuleSource& source);
// A new rule of kind 100 whose data are sized and filled from the source
// (the default source when null); null when the rule would not hold them.
std::unique_ptr<CalcLkomGen> Make_LkomGen_Rule(int type_word, int id, int number, std::string_view name,
                                               const LkomGenRuleSource* source);
// Makes the rule and appends it to the check, whose rule it becomes; null
// (and nothing appended) on failure.
CalcLkomGen* Add_LkomGen_Rule(CalcNchw* check, int type_word, int id, int number, std::string_view name,
                              const LkomGenRuleSource* source);
