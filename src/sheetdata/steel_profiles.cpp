// Steel profiles of U and L reinforcements: the two name tables the
// reinforcement page chooses from, and the reader that fetches a chosen
// profile's values from the program's steel profile file "PROFIL" (folder DATA)
// into the bar's profile record.

#include "sheetdata/steel_profiles.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "materials/material_keys.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "sections/profile_table.h"

// Turns a reinforcement kind and a list index into a profile name, looks that name up in the
// profile table and copies eight of its values into a record. Select_Steel_Profile relies on
// Read_Steel_Profile, which gets the name from Steel_Profile_Name, tries the one-entry cache and
// only then goes through Find_Steel_Profile_Values to Profil_Lookup. The cache and the search
// counter sit in one static state. A name's position in its table is the index a reinforcement
// side holds, so inserting or reordering names changes what a held index means. The two queries at
// the end do not use the reader.
const std::array<std::string_view, U_PROFILE_COUNT> U_Profile_Names{
    "U30",          "U30X15",       "U40",          "U40X20",       "U50",          "U50X25",       "U60",
    "U65",          "U80",          "U100",         "U120",         "U140",         "U160",         "U180",
    "U200",         "U220",         "U240",         "U260",         "U280",         "U300",         "U320",
    "U350",         "U380",         "U400",         "C150X51X12.2", "C150X51X15.6", "C150X51X19.3", "C180X54X14.6",
    "C180X54X18.2", "C180X54X22.0", "C200X57X17.1", "C200X57X20.5", "C200X57X27.9", "C230X64X19.9", "C230X64X22",
    "C230X64X30",   "C250X67X22.8", "C250X67X30",   "C250X67X37",   "C250X67X45",   "C310X76X30.8", "C310X76X37",
    "C310X76X45",   "C380X86X50.4", "C380X86X60",   "C380X86X74"};

// Names of one leg width stand in text order, not by size: L80X10 comes before L80X40X6 and L80X6.
// The search is linear and does not need this order, but held indices do.
const std::array<std::string_view, L_PROFILE_COUNT> L_Profile_Names{
    "L20X3",      "L25X3",      "L25X4",      "L30X20X3",   "L30X20X4",   "L30X3",      "L30X4",      "L30X5",
    "L35X4",      "L35X5",      "L40X20X3",   "L40X20X4",   "L40X25X4",   "L40X4",      "L40X5",      "L45X30X3",
    "L45X30X4",   "L45X30X5",   "L45X4",      "L45X5",      "L50X30X4",   "L50X30X5",   "L50X40X4",   "L50X40X5",
    "L50X5",      "L50X6",      "L50X7",      "L55X6",      "L60X30X5",   "L60X40X5",   "L60X40X6",   "L60X40X7",
    "L60X5",      "L60X6",      "L60X8",      "L65X50X5",   "L65X50X7",   "L65X50X9",   "L65X7",      "L70X50X6",
    "L70X6",      "L70X7",      "L70X9",      "L75X50X7",   "L75X50X9",   "L75X55X5",   "L75X55X7",   "L75X55X9",
    "L75X7",      "L75X8",      "L80X10",     "L80X40X6",   "L80X40X8",   "L80X6",      "L80X60X7",   "L80X65X10",
    "L80X65X8",   "L80X8",      "L90X60X6",   "L90X60X8",   "L90X7",      "L90X9",      "L100X10",    "L100X12",
    "L100X50X10", "L100X50X6",  "L100X50X8",  "L100X65X11", "L100X65X7",  "L100X65X9",  "L100X75X11", "L100X75X7",
    "L100X75X9",  "L100X8",     "L110X10",    "L120X10",    "L120X11",    "L120X12",    "L120X80X10", "L120X80X12",
    "L120X80X8",  "L130X12",    "L130X65X10", "L130X65X12", "L130X65X8",  "L130X90X12", "L140X13",    "L150X100X10",
    "L150X100X12", "L150X100X14", "L150X12",  "L150X14",    "L150X15",    "L150X75X11", "L150X75X9",  "L160X15",
    "L160X17",    "L160X80X12", "L180X16",    "L180X18",    "L180X90X10", "L180X90X12", "L200X100X10", "L200X100X12",
    "L200X100X14", "L200X16",   "L200X18",    "L200X20",    "L200X24"};

namespace {

// Names are cut to this length for the lookup and for the cache comparison. The longest table
// names, such as C150X51X12.2, have 12 characters, so no two of them can fall together by the cut.
constexpr std::size_t KEY_LENGTH = 15;

// The lines are converted to code page 850 here, so callers pass them unconverted, umlauts
// included.
void Report(std::initializer_list<std::string_view> lines) {
    Init_Message();
    for (std::string_view line : lines) Fill_Message(Cp850(line));
    Draw_Message();
}

}  // namespace

// The result views a string literal of the tables, so it stays valid for the whole run. An empty
// view is the only sign of a wrong kind or index; Read_Steel_Profile tests for it.
std::string_view Steel_Profile_Name(int kind, int index) {
    if (index < 0) return {};
    const std::size_t i = static_cast<std::size_t>(index);
    if (kind == REINF_U && i < U_Profile_Names.size()) return U_Profile_Names[i];
    if (kind == REINF_L && i < L_Profile_Names.size()) return L_Profile_Names[i];
    return {};
}

int Steel_Profile_Index(int kind, std::string_view name) {
    // A generic lambda, because the two tables are arrays of different length and so of different
    // type. The comparison is exact: case counts and the name is not cut to KEY_LENGTH.
    auto find = [name](const auto& table) {
        const auto it = std::find(table.begin(), table.end(), name);
        return it == table.end() ? -1 : static_cast<int>(it - table.begin());
    };
    if (kind == REINF_U) return find(U_Profile_Names);
    if (kind == REINF_L) return find(L_Profile_Names);
    return -1;
}

bool Find_Steel_Profile_Values(std::string_view name, std::array<float, 35>& values, bool& no_file) {
    // The profile table's own lookup: a name it does not hold comes back
    // with the tag "ERR"; a table it cannot read leaves the tag untouched.
    ++Steel_Profile_Reader_State().file_searches;
    // Starts empty, so that after a failed lookup any tag other than "ERR" can be taken as an
    // unreadable table.
    std::string tag;
    ProfileValues found{};
    const int result = Profil_Lookup(name.substr(0, std::min(name.size(), KEY_LENGTH)), &found, &tag);
    // A result of 0 with the tag "ERR" gives false, a result of 0 with the tag still empty gives
    // true. On success it is false whatever the tag says.
    no_file = result <= 0 && tag != "ERR";
    if (result <= 0) return false;
    // Reached only on success, so a failed lookup leaves the caller's values as they were.
    std::copy(found.begin(), found.end(), values.begin());
    return true;
}

SteelProfileReaderState& Steel_Profile_Reader_State() {
    static SteelProfileReaderState state;
    return state;
}

// Puts the placeholder name back as well as the counter, so the next read searches the file again.
void Reset_Steel_Profile_Reader() { Steel_Profile_Reader_State() = SteelProfileReaderState{}; }

// The record is written only once all values are at hand. PROFILE_NO_TABLE is returned without a
// message, unlike the two file failures.
int Read_Steel_Profile(ProfileRecord& record, int kind, int index) {
    const std::string_view name = Steel_Profile_Name(kind, index);
    if (name.empty()) return PROFILE_NO_TABLE;
    SteelProfileReaderState& cache = Steel_Profile_Reader_State();
    const std::string_view short_name = name.substr(0, std::min(name.size(), KEY_LENGTH));
    // The placeholder in a fresh state consists of '#' characters and equals no table name, so the
    // first read cannot hit the cache. A hit does not raise file_searches.
    if (short_name == cache.cached_name) {
        record.name = std::string(name);
        std::copy(cache.cached_values.begin(), cache.cached_values.end(), record.values.begin());
        return PROFILE_READ;
    }
    std::array<float, 35> v{};
    bool no_file = false;
    if (!Find_Steel_Profile_Values(name, v, no_file)) {
        if (no_file)
            Report({"Fehler:", "Die Profildatei kann nicht", "geöffnet werden!"});
        else
            Report({"Fehler:", "Das Profil " + std::string(name) + " ist in der", "Profildatei nicht enthalten!"});
        return no_file ? PROFILE_NO_FILE : PROFILE_NOT_FOUND;
    }
    // The position in this list is the position in the record. Only value 16 is changed on the
    // way: 90 in the file becomes 45.0 at position 6.
    const std::array<double, 8> values{v[0], v[1], v[2], v[3], v[9], v[23], v[16] / 2.0, v[4]};
    // The cache is filled only after a successful read, so a failed one leaves the previous
    // profile in it.
    cache.cached_name = std::string(short_name);
    cache.cached_values = values;
    record.name = std::string(name);
    std::copy(values.begin(), values.end(), record.values.begin());
    return PROFILE_READ;
}

int Select_Steel_Profile(ReinforcementSide& side, int kind, int index) {
    const int result = Read_Steel_Profile(side.profile, kind, index);
    if (result == PROFILE_READ) {
        side.kind = kind;
        side.profile_index = index;
        return result;
    }
    // The side keeps the profile it holds; its index names that profile.
    const int held = Steel_Profile_Index(side.kind, side.profile.name);
    // Needed when the caller has already changed the index: a side holding "U40" whose index was
    // moved to 7 goes back to 2. If the held name is not in the table of the side's kind, the
    // index stays as it is.
    if (held >= 0) side.profile_index = held;
    return result;
}

bool Is_Section_Kind_2_Or_5_To_8(int section_kind) {
    return section_kind == 2 || (section_kind >= 5 && section_kind <= 8);
}

// Three conditions must hold together: the floor variant, a floor kind of 1, 2 or -1, and one of
// the two joist types. Only the first entry of material_type is looked at.
bool Is_I_Joist_Floor() {
    const ComponentSettings& c = Component_Settings();
    const bool kind = c.floor_kind == 1 || c.floor_kind == 2 || c.floor_kind == -1;
    const int type = c.material_type[0];
    return c.Component_Variant == VARIANT_FLOOR && kind && (type == MT_STEICO_JOIST || type == MT_STEICO_WALL);
}
