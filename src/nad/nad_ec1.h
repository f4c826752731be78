#pragma once
// EC1 block of a national-annex set: the action tables of EN 1991. Their
// shape comes from the definitions file "ZIDI-Tabs.def" of the shipped NAD
// folder; each set's values are found by the set's name in "ZIDI-Tabs.val"
// (shipped sets) or "ZIDI-NADs.def" of the user's folder. The block is not
// stored in a set's NAD file.

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct NadEC1Table {
    std::string title;
    std::string subtitle;
    std::optional<std::string> values_title;   // none until values were read
    std::string tag;
    int columns = 0;
    int rows = 0;
    int loaded = 0;
    std::array<int, 4> frame1{};
    std::array<int, 4> frame2{};   // first two relative to frame1
    std::vector<double> values;    // row-major, rows × columns
};

struct NadEC1Tables {
    int table_variant = 0;
    int option_general = 2;
    int option_wind = 2;
    std::array<int, 10> tab99{};
    std::array<std::optional<NadEC1Table>, 10> tables;   // table n in slot n − 1
};

inline constexpr int NAD_EC1_TABLES = 10;
// A table of the definitions file larger than this is refused.
inline constexpr int NAD_EC1_MAX_CELLS = 100000;
inline constexpr int NAD_EC1_MAX_SIDE = 10000;

int Nad_Read_EC1_Definitions(NadEC1Tables* block);
void Nad_Init_EC1_Tables(NadEC1Tables* block);
void Nad_Read_EC1_Values(int user, const std::string& name, NadEC1Tables* block);
// The values of the set block whose name line is exactly `name`; a later
// block of the same name overrides an earlier one.
void Nad_Find_EC1_Values(const std::string& path, const std::string& name, NadEC1Tables* block);
void Nad_Read_EC1_Block(std::FILE* f, NadEC1Tables* block);
bool Nad_Write_EC1_Block(std::FILE* f, const NadEC1Tables* block);
int Nad_Write_EC1_Values(int append, const std::string& name, const NadEC1Tables* block);
void Nad_Set_EC1_Code(NadEC1Tables* block, int code);
void Nad_Copy_EC1_Tables(NadEC1Tables* destination, const NadEC1Tables* source);
int Nad_EC1_Differs(const NadEC1Tables* a, const NadEC1Tables* b);
void Nad_Free_EC1_Tables(NadEC1Tables* block);
