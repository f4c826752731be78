#pragma once
// National-annex parameter sets: the set record, its NAD file "NAD/Version 1",
// the list of sets (two built-in entries and the numbered files of the
// user's folder NADS under RUDA), the one active set with its getters, and
// the one-time conversion of the old list file "NADs-EC2.DEF".
//
// Every design formula reads national-annex values from the active set,
// through the getters below or the pointers `Design_EC5_Nad_Params` and
// `Design_EC3_Nad_Params`. Activation refills `Active_Nad_Set` in place, so a
// pointer taken from a getter stays valid for the whole run and shows the
// values of whichever set is active.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nad/nad_ec0.h"
#include "nad/nad_ec1.h"
#include "nad/nad_ec2.h"
#include "nad/nad_ec3.h"
#include "nad/nad_ec5.h"
#include "nad/nad_ec6_ec9.h"

// A set's name holds at most this many bytes; longer names read from a file
// are cut to it.
inline constexpr std::size_t NAD_NAME_MAX = 27;
inline constexpr int NAD_LIST_MAX = 300;
inline constexpr int NAD_FLAG_STANDARD = 19;
inline constexpr int NAD_FLAG_GERMANY = 18;
// Flag of a user file whose header carries no readable number.
inline constexpr int NAD_FLAG_UNKNOWN = 17;

struct NadSet {
    int number = -1;      // flag number; negative: nothing filled yet
    int user_file = -1;   // 1 loaded from the user's folder
    int code = -1;        // non-zero switches on the national rules of the blocks
    std::string name;     // at most NAD_NAME_MAX bytes, code page 850
    NadEC0Params ec0;
    NadEC1Tables ec1;
    NadEC2Params ec2;
    NadEC3Params ec3;
    NadEC5Params ec5;
    NadEC6Params ec6;
    NadEC9Params ec9;
};

// The built-in values of the blocks EC0, EC2, EC3, EC5, EC6 and EC9 (the EC1
// tables come from their files).
void Nad_Init_Set_Blocks(NadSet& set);
// Stores the name cut to NAD_NAME_MAX bytes.
void Nad_Set_Name(NadSet& set, std::string_view name);

struct NadListEntry {
    std::string name;
    int number = 0;   // flag number
    int file = 0;     // n for the user file n.NAD, 0 for the built-in entries
};

// Module state of the set management; `Active_Nad_Set` lives apart so that
// its address never changes.
struct NadSetState {
    std::optional<std::string> Active_Nad_Name;
    int Nad_EC1_Pending = 1;
    std::vector<NadListEntry> Nad_List;   // at most NAD_LIST_MAX entries
    int Nad_Active_Number = 0;
    // The set named by Active_Nad_Name could not be read: the built-in
    // "EC-Standard" values are in force under that name.
    bool fallback_in_use = false;
    std::string display_name;
    // The shipped set "Deutschland" as loaded once for its EC2 defaults.
    std::optional<NadSet> germany_ec2_source;
    // The folder of the user's own sets could not be made or filled: said
    // once in the log, not at every look at the list.
    bool user_sets_fault_logged = false;
};
extern NadSet Active_Nad_Set;
extern NadSetState Nad_Set_State;

// Tests: the active set, the list and the name back to the start state
// (the active set keeps its address).
void Nad_Reset_Set_State();

// ---------------------------------------------------------------- files

// Writes the whole NAD file content. false on a failed write.
bool Nad_Write_Set(std::FILE* f, const NadSet* set);
// Reads a NAD file from the start of the stream; 1 when the header
// "NAD/Version <n>" was recognised (any n), else 0. Sections may come in any
// order or be missing; a missing block keeps what the record held.
int Nad_Read_Set(std::FILE* f, NadSet* set);
// Loads the user file n.NAD of RUDA/NADS (n ≠ 0) or the shipped file
// <name>.NAD of DATA/NAD (n = 0), completes its EC1 tables and hands the
// set's code to every block. 1 on success.
int Nad_Load_Set(int file_number, const std::string& name, NadSet* set);
// Writes (or with null deletes) the user file n.NAD; saved through a
// temporary file. 1 on success.
int Nad_Store_User_Set(int n, const NadSet* set);
// Makes sure RUDA/NADS exists and converts the old list file once. A RUDA
// that is unset or names no folder, a folder that cannot be made and a set
// that cannot be converted are said once in the log (0 returned).
int Safeguard_Proper_Version();
// The German EC2 defaults: the EC2 block of the shipped set "Deutschland".
void Nad_Init_EC2_Block_Germany(NadEC2Params* block);

// ---------------------------------------------------------------- list and activation

// (Re)builds the list and returns the active name; nullopt when RUDA is not
// set (the list then holds the two built-in entries).
std::optional<std::string> Nad_Init_List();
int Nad_List_Count();
// Sets the name of the list entry that the next Nad_Activate loads.
void Nad_Set_Active_Name(std::string_view name);
// Fills Active_Nad_Set for the entry named by the active name; 1 when a set
// file was read, 0 when the built-in defaults stay (then a notice names the
// values in force).
int Nad_Activate();
// Writes the built-in "EC-Standard" set into Active_Nad_Set.
void Nad_Fill_Builtin_Defaults();

// ---------------------------------------------------------------- getters

std::string Nad_Get_Active_Name();
// The active name; a user set is marked " (benutzerdefiniert)"; while the
// built-in values stand in for a set that could not be read, they are named.
std::string Nad_Get_Display_Name();
int Nad_Get_Flag_Number();
NadEC0Params* Nad_Get_EC0_Params();
NadEC1Tables* Nad_Get_EC1_Tables();
NadEC2Params* Nad_Get_EC2_Params();
NadEC3Params* Nad_Get_EC3_Params();
NadEC5Params* Nad_Get_EC5_Params();
NadEC6Params* Nad_Get_EC6_Params();
NadEC9Params* Nad_Get_EC9_Params();
int Nad_Get_Set_Code();

// Points Design_EC5_Nad_Params and Design_EC3_Nad_Params at the active
// set's blocks when the design code is DIN EN 1995-1-1 (1), else null.
void Nad_Set_Design_Pointers(int design_code);

// Writes the active set to prefix + "_EC2.NAD". 1 on success.
int Nad_Export_Active_Set(const std::string& prefix);
// The EC1 values stored under "DIN 1055-(4+5)" in the shipped values file
// replace those of the active set.
void Nad_Load_DIN1055_Values();
