#pragma once
// The steel profile table "PROFIL" in the folder named by DATA: records of
// 160 bytes (16-byte blank-padded upper-case name, 35 little-endian single
// floats, 4-byte tag whose fourth byte is the family letter), sorted by name
// bytewise. Lengths in the table are centimetres; data/SOURCES.md gives the
// meaning of every value position.
//
// The number of records is taken from the file size; a file whose size is
// not a whole number of records, or whose names are not sorted, is refused.
// Records tagged "N/A" keep their place but are not available: a lookup of
// such a name is refused like an unknown one.

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kProfileValueCount = 35;
inline constexpr int kProfileRecordSize = 160;
inline constexpr int kProfileTubeFirstRecord = 895;   // record of the first round tube
inline constexpr int kProfileTubeCount = 1237;
inline constexpr int PROFIL_FROM_DATABASE = 0x10000;
using ProfileValues = std::array<float, kProfileValueCount>;

// Value positions with a fixed meaning.
enum ProfileValuePos {
    PV_H = 0, PV_B = 1, PV_S = 2, PV_T = 3, PV_A = 4, PV_MASS = 5, PV_EZ = 6, PV_EY = 7, PV_TAN_ALPHA = 8,
    PV_IY = 9, PV_IZ = 10, PV_IYZ = 11, PV_SURFACE = 12,
    PV_I1 = 13, PV_W1_BOTTOM = 14, PV_W1_TOP = 15, PV_WPL1 = 16, PV_SHEAR1 = 17,
    PV_I2 = 18, PV_W2_NEG = 19, PV_W2_POS = 20, PV_WPL2 = 21, PV_SHEAR2 = 22,
    PV_IT = 23, PV_IW = 24, PV_R1 = 25, PV_R2 = 26, PV_YM = 27, PV_ZM = 28, PV_I_1 = 29, PV_I_2 = 30,
    PV_AV_Z = 31, PV_AV_Y = 32, PV_SLOPE = 33
};

enum PROFILE_KIND {
    PROFILE_UNKNOWN = 0, PROFILE_I = 1, PROFILE_T = 2, PROFILE_CHANNEL = 3, PROFILE_RHS = 4, PROFILE_ANGLE = 5,
    PROFILE_Z = 6, PROFILE_TUBE = 7, PROFILE_FLAT = 11, PROFILE_DB_O = 12
};

// Whether the profile manager's database answers the lookups (only when its
// interface was switched on, which nothing in this program does).
bool Profil_Manager_Present();

// Returns the record number (1 ...), PROFIL_FROM_DATABASE, or 0 when the name
// is unknown or not available (values 0, tag "ERR") or the table cannot be
// read (values and tag untouched). Either output may be null.
int Profil_Lookup(std::string_view name, ProfileValues* values, std::string* tag);
// PROFILE_KIND of a name (by its first characters); null gives 0.
int Profil_Get_Kind(const char* name);

// Bisection of an open table of `record_count` records; the name is cut at
// its first blank.
int Profil_Search_File(std::string_view name, std::FILE* file, int record_count, ProfileValues* values,
                       std::string* tag);
int Profil_Not_In_File(std::string_view name, std::FILE* file, int record_count, ProfileValues* values,
                       std::string* tag);
// Records of an open table: its size over 160, or -1 when the size is not a
// whole number of records or the names are not sorted.
int Profil_Count_Records(std::FILE* file);

// Lookup cache and file statistics (tests).
struct ProfileTableState {
    std::string cached_name;
    int cached_result = 0;
    ProfileValues cached_values{};
    std::string cached_tag;
    int file_opens = 0;
};
extern ProfileTableState Profile_Table_State;
void Reset_Profile_Table();

// Registry of looked-up profiles: keys 0x20001, 0x20002 ...
struct ProfilRegEntry {
    int key = 0;
    int kind = 0;
    std::string name;
    ProfileValues values{};
};
extern std::vector<ProfilRegEntry> Profil_Registry;
int Profil_Register(std::string_view name);
int Profil_Get_Registered(std::string_view name, float* values, int n, int* kind);
int Profil_Get_Registered_By_Key(int key, std::string* name, int buffer_size, float* values, int n, int* kind);
// Entry points whose arguments are all passed by reference; a text is its
// first min(length, 35) characters (a terminator within them ends it).
// -1 without a lookup unless the profile manager is present.
void Profil_Lookup_Ref(int* result, float* values, const char* name, int length);
void Profil_Register_Ref(int* key, const char* name, int length);
// key 0 when the name is not registered.
void Profil_Get_Registered_Ref(int* key, float* values, const int* n, int* kind, const char* name, int length);
// The entry's name goes into the caller's text field of `length` bytes,
// padded with blanks (no terminator); key_out 0 when the key is unknown.
void Profil_Get_Registered_By_Key_Ref(int* key_out, const int* key_in, float* values, const int* n, int* kind,
                                      char* name, int length);

// Round tubes by diameter row (0-54) and thickness index (0-37).
inline constexpr int kTubeRows = 55;
extern const std::array<const char*, 38> Tube_Thickness_Texts;
struct TubeDiameterRow {
    const char* diameter;   // right-aligned in six characters
    int first, last;
};
extern const std::array<TubeDiameterRow, kTubeRows> Tube_Diameter_Table;
void Tube_Profile_Name(int row, int thickness_index, std::string& name);
int Tube_Profile_Parse(std::string_view name, int* row, int* relative_index, int* thickness_index);
void Tube_Profile_Clamp(int* row, int* thickness_index, int* relative_index);
void Tube_Fill_Diameter_List(int list, int item);
void Tube_Fill_Thickness_List(int row, int list, int item);
