#pragma once
// Old component input files named their national-annex set through
// "ACTIV_NAD_EC2" followed by a copy of the set's values (a local
// definition). This module builds the old list file of the user's folder in
// memory, reads such a local definition, finds the list entry with equal
// values and names it, so that the component links to the set of that name.
// A local definition that equals no set is kept as a user set of its own.
//
// It also offers the reader of a program's VERSION file for the print-list
// header (from base, where the print list's writers reach it too).

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/version_file.h"
#include "nad/nad_ec0.h"
#include "nad/nad_ec2.h"
#include "nad/nad_ec3.h"
#include "nad/nad_ec5.h"

struct NadLegacyFactors {
    std::array<std::array<NadGammaPair, NAD_EC0_BUILDING_ACTIONS>, NAD_EC0_SITUATIONS> gamma{};
    std::array<NadPsiTriple, NAD_EC0_BUILDING_CATEGORIES> psi{};
};

struct NadLegacyEntry {
    int number = 19;
    int kind = 1;          // 0 built-in standard, 1 entry of the list file, 2 local definition
    std::string name;      // at most 25 characters for entries of the list file
    NadEC2Params ec2;
    NadEC3Params ec3;
    NadEC5Params ec5;
    NadLegacyFactors factors;
};

inline constexpr std::size_t NAD_LEGACY_NAME_MAX = 25;

struct NadLegacyState {
    std::vector<NadLegacyEntry> entries;   // in creation order
    int current = -1;                      // index of the current entry
    int built = 0;
    // Name of the user set that holds the last unmatched local definition.
    std::optional<std::string> stored_local_name;
};
extern NadLegacyState Nad_Legacy;
void Nad_Reset_Legacy_State();

// The built-in load factors (those of the EC0 block without seismic ψ2).
void Nad_Init_Legacy_Factors(NadLegacyFactors* factors);
// Appends an entry 19 "EC-Standardparameter" with default blocks and makes
// it current.
NadLegacyEntry* Nad_New_Legacy_Entry();
// Builds the list from RUDA/NADs-EC2.DEF; the entry numbered 18 or null.
NadLegacyEntry* Nad_Build_Legacy_List();
void Nad_Read_Legacy_Factors(std::FILE* f, NadLegacyFactors* factors);
// Reads a local definition (the stream stands after "ACTIV_NAD_EC2") and
// links it to the list entry with equal values; without one, stores it as a
// user set, with a notice. Always 1.
int Nad_Read_Legacy_Local(std::FILE* f);
// Builds the list when needed and reads the local definition after the
// keyword "ACTIV_NAD_EC2"; 0 when the keyword is missing.
int Nad_Read_Legacy_Link(std::FILE* f);
// The name of the current entry, "*** unbekannt ***" when there is none.
std::string Nad_Legacy_Current_Name();

// ---------------------------------------------------------------- checks per Eurocode part

// The checks library fills this hook at start-up: the number of active checks
// of a check type in the component. Null: no checks are counted.
extern int (*Nad_Count_Active_Checks_Hook)(int check_type);

int Nad_Count_EC2_Checks();
int Nad_Count_EC3_Checks();
int Nad_Count_EC5_Checks();
int Nad_Count_EC6_Checks();   // always 0: no masonry checks
int Nad_Count_EC9_Checks();
int Nad_Count_Other_Checks();

// The reader of a program's VERSION file, `Read_Program_Version_Text`, is
// one of these entry points; it lives in base (base/version_file.h, included
// above) so that the print list's version line, below this library, reads
// the same text.
