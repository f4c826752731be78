#pragma once
// What every national-annex block, sheet and print relies on: the verbose
// log switch, the switches of the older standard editions, the number
// scanner of the block readers, the seek of a block heading in the old
// single-file list, and the application registry with the display filter
// derived from it.

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- names

// The national-annex set shipped with the program.
inline constexpr const char* Name_Germany = "Deutschland";
// The name of the shipped file of the built-in set "EC-Standardparameter"
// (NAD/Standard.NAD under DATA), entry 0 of the list. A component that
// names its set by this name means that set: the list knows it only by the
// name inside the file.
inline constexpr const char* Name_Standard_File = "Standard";

// ---------------------------------------------------------------- switches

// Verbose national-annex log to standard output; nothing in the program
// sets it.
extern int Nad_Verbose;
// Older editions in the standards references and the EC2 joint defaults.
extern int Old_Norm_Editions;
// Cite the fire pre-standard in the catalogue.
extern int Env_Fire_Literature;

void Set_Old_Norm_Editions(int on);
int Get_Old_Norm_Editions();
void Set_Env_Fire_Literature(int on);
int Get_Env_Fire_Literature();

// printf to standard output while Nad_Verbose is set.
void Nad_Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---------------------------------------------------------------- scanning

// Whitespace-separated numbers of a block text. The first conversion that
// fails makes `ok` false, and every later read fails too, so a reader can
// test once after a run of reads.
struct NadScanner {
    std::FILE* f = nullptr;
    bool ok = true;
    explicit NadScanner(std::FILE* stream) : f(stream), ok(stream != nullptr) {}
    bool Int(int& value);
    bool Dbl(double& value);
    // Reads into a scratch value that is dropped.
    bool Skip_Dbl();
    bool Skip_Int();
};

// Writes with fprintf; false once a write failed (and every later one is
// skipped).
struct NadWriter {
    std::FILE* f = nullptr;
    bool ok = true;
    explicit NadWriter(std::FILE* stream) : f(stream), ok(stream != nullptr) {}
    bool Put(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// ---------------------------------------------------------------- comparison

// Factors of two blocks differ when they are more than 0.0001 apart.
inline bool Nad_Differs(double a, double b) { return std::fabs(a - b) > 0.0001; }
template <std::size_t N>
bool Nad_Differs(const std::array<double, N>& a, const std::array<double, N>& b) {
    for (std::size_t i = 0; i < N; ++i)
        if (Nad_Differs(a[i], b[i])) return true;
    return false;
}

// ---------------------------------------------------------------- old list form

// Seeks, from the current position, a line beginning with `key`, but not
// past a line beginning with `stop`. 1 found (the stream stands after the
// heading line; a number right after the key goes to *out when given), 2
// the stop line came first, 0 end of file; in both latter cases the stream
// goes back to where it stood.
int Nad_Seek_Section_Line(std::FILE* f, std::string_view key, std::string_view stop, int* out);

// ---------------------------------------------------------------- application registry

struct NadAppEntry {
    std::string name;      // upper case
    std::string service;   // "Bauteil" when the definition gives none
    std::array<std::optional<std::string>, 10> rules;  // per Eurocode part 0..9
    int part_mask = 0;
    int application = 0;
    int has_rules = 0;
};

inline constexpr int NAD_APP_REGISTRY_MAX = 300;
// Parts 0, 1, 2, 3, 5, 6 and 9: the mask while the display is not tuned.
inline constexpr int NAD_PART_MASK_ALL = 623;

struct NadRegistryState {
    std::vector<NadAppEntry> Nad_App_Registry;
    int Nad_Registry_Built = 0;
    int Nad_App_Cache = -1;
    int Nad_Tune_Display = 0;
    int Nad_App_Index = 0;
    int Nad_Part_Mask = 0;
    int Nad_Show_All_Rules = 0;
};
extern NadRegistryState Nad_Registry;

int Nad_App_Count();
// Builds the registry once from the APP<n>.DEF files of the sub-folders of
// EXEC; a later call tries again while EXEC cannot be listed.
void Nad_Build_App_Registry();
int Nad_Current_Application();
int Nad_Filter_Shows(int part, int position);
int Nad_Filter_Has_Flags();

// Tests: the switches and the registry back to their start state.
void Nad_Reset_Common_State();
