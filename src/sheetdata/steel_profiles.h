#pragma once
// Steel profiles of U and L reinforcements: the two name tables the
// reinforcement page chooses from, and the reader that fetches a chosen
// profile's values from the program's steel profile file "PROFIL" (folder
// DATA) into the bar's profile record. Queries on the section of a bar and
// the component go with it.

#include <array>
#include <string>
#include <string_view>

#include "model/timber_element.h"

inline constexpr std::size_t U_PROFILE_COUNT = 46;
inline constexpr std::size_t L_PROFILE_COUNT = 109;
extern const std::array<std::string_view, U_PROFILE_COUNT> U_Profile_Names;
extern const std::array<std::string_view, L_PROFILE_COUNT> L_Profile_Names;

// The name at `index` of the table of reinforcement kind 1 (U) or 2 (L);
// empty for any other kind or an index outside the table.
std::string_view Steel_Profile_Name(int kind, int index);
// Index of `name` in the table of the kind, -1 when it is not there.
int Steel_Profile_Index(int kind, std::string_view name);

enum STEEL_PROFILE_READ {
    PROFILE_READ = 1,        // record holds the chosen profile
    PROFILE_NOT_FOUND = 0,   // the file has no such profile (reported)
    PROFILE_NO_FILE = -1,    // the file cannot be opened (reported)
    PROFILE_NO_TABLE = -2,   // kind is neither U nor L, or the index is outside its table
};

// Reads the profile `index` of the table of `kind` into `record`: its name
// and eight values, in this order: values 0 (height), 1 (flange width b),
// 2 (web thickness s), 3 (flange thickness), 9, 23, half of 16, 4 (area) of
// the profile file record, in the file's units. A profile read last is
// taken from a one-entry cache without reading the file again. On any
// failure the record is left as it was; a missing file or profile is
// reported in a message box.
int Read_Steel_Profile(ProfileRecord& record, int kind, int index);

// Chooses profile `index` of `kind` for a reinforcement side: on success the
// side's kind, index and profile change together; when the profile cannot be
// read, the side keeps its kind, index and profile, and the index is brought
// back to the profile name it holds.
int Select_Steel_Profile(ReinforcementSide& side, int kind, int index);

// The 35 values of the profile file record whose name is `name` (its first
// 15 characters, case ignored), through the profile table's lookup. False
// when the file cannot be read (no_file set) or holds no such record.
bool Find_Steel_Profile_Values(std::string_view name, std::array<float, 35>& values, bool& no_file);

// Module state of the reader: the one-entry cache and the number of times
// the file was searched (tests).
struct SteelProfileReaderState {
    std::string cached_name = "###############";
    std::array<double, 8> cached_values{};
    int file_searches = 0;
};
SteelProfileReaderState& Steel_Profile_Reader_State();
void Reset_Steel_Profile_Reader();

// Section kinds whose compression flange is chosen as top or bottom flange.
bool Is_Section_Kind_2_Or_5_To_8(int section_kind);
// A floor of solid timber or joists made of I-joist products.
bool Is_I_Joist_Floor();
