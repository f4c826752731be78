#pragma once
// The profile manager's database "Kestrowana.bin" in the folder named by DATA
// and the profile-manager tool (TRENVIK, or the older PROFILE) of the EXEC
// folder.
//
// The database is a headerless file of 200-byte little-endian records sorted
// by their first name (case-insensitive):
//   byte 0      family index (high nibble, letters "DUTLRKZEFO") and the
//               rotation count k of the stored names (low nibble, 0 to 8)
//   bytes 1, 2  lengths c and d of the first and second name (c + d <= 39)
//   byte 3      series code; byte 4 flag byte (bit 7, bit 6, bits 3-5, 0-2)
//   bytes 5-43  the names, each byte rotated left by k bits
//   bytes 44-199 39 single floats (values 12 and 13 stored ten times larger;
//               value 1 of a "Z" record stored as the mean of width and web)
// A record with c + d > 39 or k > 8 cannot be decoded and is skipped.
//
// The interface is off until Profil_Manager_Enable; while it is off every
// lookup goes to the profile table. Nothing in the program switches it on.

#include "sections/profile_table.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kProfilDbRecordSize = 200;
inline constexpr int kProfilDbValueCount = 39;
inline constexpr int kProfilDbNameArea = 39;
inline constexpr const char* kProfilDbFile = "Kestrowana.bin";
inline constexpr const char* kProfilDbFamilies = "DUTLRKZEFO";

// Results of Profil_Db_Read_Record.
inline constexpr int PROFIL_DB_READ_OK = 1;
inline constexpr int PROFIL_DB_READ_SHORT = 0;     // the head or the name area is incomplete
inline constexpr int PROFIL_DB_READ_INVALID = -1;  // read whole, but its names cannot be decoded

struct ProfilDbRecord {
    std::optional<std::string> first_name, second_name;   // absent for a length of 0
    int family = 0;   // character code of the family letter; 0 for an index of 10 or more
    int series = 0;
    int flag_bit7 = 0, flag_bit6 = 0, flag_bits3_5 = 0, flag_bits0_2 = 0;
    std::array<float, kProfilDbValueCount> values{};
};

// Every record found so far, in the order found; records stay until reset,
// so pointers handed out remain valid.
struct ProfilDbListState {
    std::vector<std::unique_ptr<ProfilDbRecord>> records;
};
extern ProfilDbListState Profil_Db_List;

struct ProfileBrief {
    char family = 0;
    std::string name;   // at most 15 characters
    std::array<float, 27> values{};
};

struct ProfileManagerState {
    bool enabled = false;
    int tool_present = -1;       // -1 not yet tested
    int modeller_present = -1;
    std::optional<std::string> default_name, filter;
    std::string answer;          // the last picked name (at most 100 characters)
    ProfileBrief brief;
};
extern ProfileManagerState Profile_Manager_State;
// Tests: interface off, presence untested, settings and records forgotten.
void Reset_Profile_Database();

// Switches the interface on (and the thin-walled analysis to its outline
// form, which the database's profiles need).
void Profil_Manager_Enable();
// 0 while the interface is off; else whether "TRENVIK.exe" is in EXEC
// (tested once).
int Profil_Manager_Tool_Present();
int Modeller_Present();

void Profil_Manager_Set_Default(const char* name);
void Profil_Manager_Set_Filter(const char* filter);
// Starts the tool; with transfer != 0 waits for it and returns the picked
// name (valid until the next call) or null.
const char* Profil_Manager_Choose(int transfer);
// The answer file: its first line (at most 100 characters) without the line
// end and blanks at both ends; the file is removed. Null when it cannot be
// opened.
const char* Profil_Manager_Read_Answer(const std::string& path);

// Reads the record at the file position: PROFIL_DB_READ_OK,
// PROFIL_DB_READ_SHORT, or PROFIL_DB_READ_INVALID (the file position is then
// past the record).
int Profil_Db_Read_Record(std::FILE* file, ProfilDbRecord* record);
// A new record of the name from the file, or null.
std::unique_ptr<ProfilDbRecord> Profil_Db_Search_File(const char* name);
// A record of the name from the list, else from the file (then kept).
ProfilDbRecord* Profil_Db_Find(const char* name);
int Profil_Db_Fill_Brief(const char* name, ProfileBrief* brief);
// From the database while the interface is on and the tool present, else from
// the profile table "PROFIL"; null when not found.
ProfileBrief* Get_Profile_Brief(const char* name);
// Web area and the shear areas for forces parallel to the width (y) and to
// the height (z); 1 for a known series code, else 0 (outputs 0).
int Profil_Db_Shear_Areas(const ProfilDbRecord* record, double* web_area, double* shear_area_y,
                          double* shear_area_z);

// Case-insensitive comparison with letters folded to lower case (the order
// of the database).
int Profil_Db_Compare(std::string_view a, std::string_view b);
