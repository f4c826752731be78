#pragma once
// The chapter of the print list that documents the checks of the editor
// model: the factor symbols, the national annex in force, and per active
// check its type, comment, option image, extremisation rules, load
// collectives, generation rules and objects. Print-file texts in code page
// 850.

#include <string>

class KavStream;
struct Nchw;
struct NchwLkomGenRule;

struct NchwPrintSwitches {
    int part1 = 1;  // option image
    int part2 = 1;  // rules and collectives
    int part3 = 1;  // objects
    int generated = 1;
    int bookmarks = 0;
    std::string prefix;
};
NchwPrintSwitches& Nchw_Print_Switches();
void Set_Nchw_Print_Parts(int part1, int part2, int part3);
void Set_Nchw_Print_Generated(int on);
void Set_Nchw_Print_Bookmarks(int on, const char* prefix);

// The table print of a check's collectives (or of one rule's generated
// collectives) belongs to the calculation driver: 0 when it declines or is
// not there.
// Filled by calc at start-up: checkset cannot link calc.
struct NchwPrintHooks {
    int (*print_lkom_table)(const Nchw& check, const NchwLkomGenRule* rule, KavStream& f) = nullptr;
};
NchwPrintHooks& Nchw_Print_Hooks();

void Print_Nchw_List(KavStream& f);
// Height in cm of the option image of a check type's options.
double Nchw_Option_Image_Height(const struct NchwType& type);
