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
