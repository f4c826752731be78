// The steel profile table "PROFIL" in the folder named by DATA: records of 160
// bytes (16-byte blank-padded upper-case name, 35 little-endian single floats,
// 4-byte tag whose fourth byte is the family letter), sorted by name bytewise.

#include "sections/profile_table.h"

#include "sections/profile_database.h"

#include "base/textfile.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sheets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sys/stat.h>

// Finds steel profiles by name and keeps the answers for later use. Profil_Lookup trims the name,
// tries the one-entry cache in Profile_Table_State, then asks either the profile database or the
// sorted file, whose records are read at computed offsets. Profil_Register stores a found profile
// in Profil_Registry under a key; the Profil_Get_Registered functions only read that list, so a
// profile must be registered before they can return it. The _Ref functions wrap these calls for
// by-reference callers. The tube functions translate between table indexes and names such as
// R42.4X2.6.
ProfileTableState Profile_Table_State;
std::vector<ProfilRegEntry> Profil_Registry;

// The position in this list is the thickness index used by Tube_Diameter_Table and the tube
// functions, so inserting or moving a text shifts the range of every diameter row. The leading
// blanks do no harm, because strtod skips them.
const std::array<const char*, 38> Tube_Thickness_Texts = {
    " 1.0", " 1.2", " 1.4", " 1.6", " 1.8", " 2.0", " 2.3", " 2.6", " 2.9", " 3.2", " 3.6", " 4.0", " 4.5",
    " 5.0", " 5.6", " 6.3", " 7.1", " 8.0", " 8.8", "10.0", "11.0", "12.5", "14.2", "16.0", "17.5", "20.0",
    "22.2", "25.0", "28.0", "30.0", "32.0", "36.0", "40.0", "45.0", "50.0", "55.0", "60.0", "65.0"};

// The two numbers are the first and last thickness index of the row, both inclusive. The row "
// 42.4", 1, 19 therefore offers thicknesses from " 1.2" to "10.0".
const std::array<TubeDiameterRow, kTubeRows> Tube_Diameter_Table = {{
    {"  10.2", 0, 7},   {"  13.5", 0, 10},  {"  16.0", 0, 11},  {"  17.2", 0, 12},  {"  19.0", 0, 13},
    {"  20.0", 0, 13},  {"  21.3", 0, 13},  {"  25.0", 0, 15},  {"  26.9", 0, 16},  {"  30.0", 0, 16},
    {"  31.8", 0, 17},  {"  33.7", 0, 17},  {"  38.0", 0, 18},  {"  42.4", 1, 19},  {"  44.5", 1, 20},
    {"  48.3", 1, 21},  {"  51.0", 1, 22},  {"  54.0", 1, 22},  {"  57.0", 1, 23},  {"  60.3", 1, 23},
    {"  63.5", 2, 23},  {"  70.0", 3, 24},  {"  73.0", 3, 24},  {"  76.1", 3, 25},  {"  82.5", 3, 26},
    {"  88.9", 3, 27},  {" 101.6", 5, 28},  {" 108.0", 5, 29},  {" 114.3", 5, 30},  {" 127.0", 5, 31},
    {" 133.0", 5, 31},  {" 139.7", 5, 32},  {" 152.4", 5, 33},  {" 159.0", 5, 33},  {" 168.3", 8, 34},
    {" 177.8", 8, 35},  {" 193.7", 8, 36},  {" 219.1", 9, 37},  {" 244.5", 9, 37},  {" 273.0", 9, 37},
    {" 298.5", 9, 37},  {" 323.9", 9, 37},  {" 355.6", 9, 37},  {" 406.4", 10, 37}, {" 457.0", 10, 37},
    {" 508.0", 10, 37}, {" 559.0", 12, 37}, {" 610.0", 12, 37}, {" 660.0", 12, 37}, {" 711.0", 12, 30},
    {" 762.0", 12, 31}, {" 813.0", 12, 32}, {" 864.0", 12, 32}, {" 914.0", 12, 32}, {"1016.0", 12, 32},
}};

namespace {

constexpr const char* kErrTag = "ERR";

// An empty string stands both for an unset or empty DATA and for a table that was not found, so
// callers have one failure to test.
std::string Table_Path() {
    const char* data = VURGetEnv("DATA");
    if (!data || !*data) return {};
    auto found = Find_File_No_Case(data, "PROFIL");
    return found ? *found : std::string{};
}

FilePtr Open_Table() {
    const std::string path = Table_Path();
    if (path.empty()) return FilePtr{};
    // Counted before fopen, so an attempt that fails to open the file is counted too.
    ++Profile_Table_State.file_opens;
    return FilePtr{std::fopen(path.c_str(), "rb")};
}

// The name of record `number` (1-based): cut at its first blank or after 15.
bool Read_Record_Name(std::FILE* f, int number, std::string& name) {
    unsigned char buf[16];
    // Records are numbered from 1, so record 3 starts at byte 2 * 160 = 320.
    if (std::fseek(f, static_cast<long>(number - 1) * kProfileRecordSize, SEEK_SET) != 0) return false;
    if (std::fread(buf, 1, 16, f) != 16) return false;
    name.clear();
    for (int i = 0; i < 15 && buf[i] != ' ' && buf[i] != 0; ++i) name.push_back(static_cast<char>(buf[i]));
    return true;
}

// Reads one whole record; values and tag are changed only after all 160 bytes have arrived, so a
// failed read leaves them as they were.
bool Read_Record_Values(std::FILE* f, int number, ProfileValues& values, std::string& tag) {
    unsigned char buf[kProfileRecordSize];
    if (std::fseek(f, static_cast<long>(number - 1) * kProfileRecordSize, SEEK_SET) != 0) return false;
    if (std::fread(buf, 1, sizeof buf, f) != sizeof buf) return false;
    for (int i = 0; i < kProfileValueCount; ++i) {
        const unsigned char* p = buf + 16 + 4 * i;
        // Putting the bytes together with shifts gives the same number whatever the byte order of
        // the machine: 00 00 80 3F becomes 0x3F800000, which is 1.0.
        const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        float v;
        // The bit pattern is copied; a plain assignment would convert the integer's value to a
        // float instead.
        std::memcpy(&v, &bits, sizeof v);
        // An infinity or NaN in the file becomes 0, so it cannot spread through later
        // calculations.
        values[static_cast<std::size_t>(i)] = std::isfinite(v) ? v : 0.0f;
    }
    // The tag follows the name and the floats: 16 + 35 * 4 = 156.
    tag.assign(reinterpret_cast<const char*>(buf + 156), 4);
    return true;
}

// The casts to unsigned char matter: toupper is undefined for negative values, which a plain char
// can hold for bytes above 127.
bool Equal_No_Case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Order of the searched name against a stored one: the name's characters
// upper-cased against the stored bytes, unsigned; a name ending first is smaller.
int Compare_Name(std::string_view name, std::string_view stored) {
    const std::size_t n = std::min(name.size(), stored.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Only the searched name is upper-cased here. The order therefore relies on the stored
        // names being upper-case already.
        const int a = std::toupper(static_cast<unsigned char>(name[i]));
        const int b = static_cast<unsigned char>(stored[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (name.size() == stored.size()) return 0;
    return name.size() < stored.size() ? -1 : 1;
}

// Either output may be null and is then skipped. The tag "ERR" has three characters, unlike the
// four of a tag read from a record.
void Set_Not_Found(ProfileValues* values, std::string* tag) {
    if (values) values->fill(0.0f);
    if (tag) *tag = kErrTag;
}

bool Not_Available(const std::string& tag) { return tag.compare(0, 3, "N/A") == 0; }

// Sort checks of table files already seen: path -> (size, mtime, count).
struct CheckedTable {
    // No real file has size -1, so a fresh entry differs from any stat result and its table gets
    // checked on first use.
    long long size = -1;
    long long mtime = 0;
    int count = -1;
};
std::map<std::string, CheckedTable>& Checked_Tables() {
    static std::map<std::string, CheckedTable> tables;
    return tables;
}

}  // namespace

bool Profil_Manager_Present() { return Profil_Manager_Tool_Present() != 0; }

namespace {

// The database's 39 floats and family letter of a profile; false when the
// database has no such profile.
bool Find_In_Database(const std::string& name, std::array<float, 39>& values, char& family) {
    const ProfilDbRecord* r = Profil_Db_Find(name.c_str());
    if (!r) return false;
    values = r->values;
    family = static_cast<char>(r->family);
    return true;
}

}  // namespace

// Reads the name of every record, which makes it costly on a large table; Profil_Lookup therefore
// remembers the result. A size of 480 bytes gives 3, 500 bytes gives -1, and an empty file gives
// 0. The file position is moved.
int Profil_Count_Records(std::FILE* f) {
    if (!f || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    if (size < 0 || size % kProfileRecordSize != 0) return -1;
    const int count = static_cast<int>(size / kProfileRecordSize);
    std::string previous, name;
    for (int i = 1; i <= count; ++i) {
        if (!Read_Record_Name(f, i, name)) return -1;
        // Only a name greater than its successor breaks the order; equal neighbours are accepted.
        if (i > 1 && Compare_Name(previous, name) > 0) return -1;
        previous = name;
    }
    return count;
}

// Each round compares the name with the first, middle and last record of the range, then reads a
// quarter point to cut the range to about a quarter. Returns the 1-based record number, or 0 with
// zero values and the tag "ERR".
int Profil_Search_File(std::string_view name_in, std::FILE* f, int record_count, ProfileValues* values,
                       std::string* tag) {
    // Without a blank, find gives npos and substr keeps the whole name. A name that starts with a
    // blank becomes empty and matches nothing.
    std::string_view name = name_in.substr(0, name_in.find(' '));
    if (!f || record_count < 1) {
        Set_Not_Found(values, tag);
        return 0;
    }
    // Eleven rounds cover 2364 records; a larger table gets more.
    int budget = 11;
    // One round is added for each further factor of four: with 10000 records the limits 2364 and
    // 9456 are both passed, which gives 13 rounds.
    for (int n = 2364; n < record_count; n *= 4) ++budget;
    int lo = 1, hi = record_count;
    std::string nlo, nmid, nhi, nq;
    int match = 0;
    while (true) {
        const int mid = (lo + hi) / 2;
        if (!Read_Record_Name(f, lo, nlo) || !Read_Record_Name(f, mid, nmid) || !Read_Record_Name(f, hi, nhi)) break;
        // An empty name skips the comparisons, since it would otherwise equal a record whose name
        // field is blank.
        if (!name.empty()) {
            if (Equal_No_Case(name, nlo)) { match = lo; break; }
            if (Equal_No_Case(name, nmid)) { match = mid; break; }
            if (Equal_No_Case(name, nhi)) { match = hi; break; }
        }
        // This ends the search for an absent name. The range never becomes empty: with lo = 1 and
        // hi = 2 both mid and the quarter point are 1, and lo can stay there for good. The test
        // comes after the comparisons, so the last round still checks its three names.
        if (--budget <= 0) break;
        const int c = name.empty() ? -1 : Compare_Name(name, nmid);
        // The limits stay inclusive, because the record at the quarter point may be the match and
        // is compared only in the next round. Looking for record 5 in 1 to 8 gives mid 4 and q 6,
        // so the range becomes 4 to 6 and the next mid is 5.
        if (c > 0) {
            const int q = (mid + hi) / 2;
            if (!Read_Record_Name(f, q, nq)) break;
            if (Compare_Name(name, nq) > 0) {
                lo = q;
            } else {
                lo = mid;
                hi = q;
            }
        } else {
            const int q = (lo + mid) / 2;
            if (!Read_Record_Name(f, q, nq)) break;
            if (!name.empty() && Compare_Name(name, nq) > 0) {
                lo = q;
                hi = mid;
            } else {
                hi = q;
            }
        }
    }
    ProfileValues v{};
    std::string t;
    // The order of the tests matters: with match 0 the record read is never attempted. A failed
    // read and an "N/A" record end the same way as an unknown name.
    if (match == 0 || !Read_Record_Values(f, match, v, t) || Not_Available(t)) {
        Set_Not_Found(values, tag);
        return 0;
    }
    if (values) *values = v;
    if (tag) *tag = t;
    return match;
}

// The sense is reversed against Profil_Search_File: 1 means the name was not found, 0 means it
// was, with the outputs filled.
int Profil_Not_In_File(std::string_view name, std::FILE* f, int record_count, ProfileValues* values,
                       std::string* tag) {
    return Profil_Search_File(name, f, record_count, values, tag) <= 0 ? 1 : 0;
}

int Profil_Lookup(std::string_view name_in, ProfileValues* values, std::string* tag) {
    ProfileTableState& S = Profile_Table_State;
    std::string name;
    Copy_Trimmed(name_in, name, 37, TRIM_START | TRIM_END);
    // The comparison is case-sensitive, so the same name in another case merely costs a new
    // search. A hit does not look at the file, so a changed table is noticed only once another
    // name is looked up or Reset_Profile_Table is called.
    if (name == S.cached_name) {
        if (values) *values = S.cached_values;
        if (tag) *tag = S.cached_tag;
        return S.cached_result;
    }
    if (Profil_Manager_Present()) {
        std::array<float, 39> db{};
        char family = 0;
        std::string trimmed = name.substr(0, 35);
        if (!Find_In_Database(trimmed, db, family)) {
            Set_Not_Found(values, tag);
            S.cached_name.clear();
            S.cached_result = 0;
            return 0;
        }
        ProfileValues v{};
        // The database's 39 values are moved to the table's 35 positions. Database positions 9 and
        // 28 are left out, so 10 to 27 move down by one to 9 to 26, 29 goes to 27, and 30 to 34 go
        // to 29 to 33. Positions 28 and 34 keep their 0.
        for (int i = 0; i <= 8; ++i) v[i] = db[i];
        for (int i = 9; i <= 26; ++i) v[i] = db[i + 1];
        v[27] = db[29];
        for (int i = 29; i <= 33; ++i) v[i] = db[i + 1];
        // Negative values are cut to 0 at these positions only; the others, such as PV_TAN_ALPHA
        // and PV_IYZ, keep their sign.
        for (int i : {24, 25, 26, 27, 29, 30, 31, 32, 33})
            if (v[i] < 0) v[i] = 0;
        if (values) *values = v;
        // The fourth byte, which holds the family letter in a file record, is blank here. The
        // family of a database profile has to come from Profil_Get_Kind.
        if (tag) *tag = "0   ";
        S.cached_name = name;
        S.cached_values = v;
        S.cached_tag = "0   ";
        // The constant takes the place of a record number and is positive, so callers that test
        // for a result above 0 treat both sources alike.
        S.cached_result = PROFIL_FROM_DATABASE;
        return PROFIL_FROM_DATABASE;
    }
    const std::string path = Table_Path();
    FilePtr f = Open_Table();
    if (!f) {
        S.cached_name.clear();
        S.cached_result = 0;
        return 0;
    }
    // The record count comes from the file size; an unsorted or torn table is
    // refused. The check is made once per file state.
    struct stat st {};
    const bool have_stat = ::stat(path.c_str(), &st) == 0;
    CheckedTable& checked = Checked_Tables()[path];
    // A new size or modification time forces a fresh count. Without a stat result every uncached
    // lookup counts again, because the file's state cannot be compared.
    if (!have_stat || checked.size != static_cast<long long>(st.st_size) ||
        checked.mtime != static_cast<long long>(st.st_mtime)) {
        checked.count = Profil_Count_Records(f.get());
        checked.size = have_stat ? static_cast<long long>(st.st_size) : -1;
        checked.mtime = have_stat ? static_cast<long long>(st.st_mtime) : 0;
    }
    // An empty table (0) and a refused one (-1) end here alike, before the caller's outputs are
    // written.
    if (checked.count <= 0) {
        S.cached_name.clear();
        S.cached_result = 0;
        return 0;
    }
    ProfileValues v{};
    std::string t;
    // Searching into locals lets the result be cached even when the caller passed null for values
    // or tag.
    const int result = Profil_Search_File(name, f.get(), checked.count, &v, &t);
    if (values) *values = v;
    if (tag) *tag = t;
    if (result <= 0) {
        S.cached_name.clear();
        S.cached_result = 0;
        return 0;
    }
    S.cached_name = name;
    S.cached_values = v;
    S.cached_tag = t;
    S.cached_result = result;
    return result;
}

// The database's family letter decides if there is one; otherwise the first characters of the name
// do, in either case. Those rules see the name as passed, so a leading blank gives
// PROFILE_UNKNOWN.
int Profil_Get_Kind(const char* name) {
    if (!name) return 0;
    if (Profil_Manager_Present()) {
        std::string trimmed;
        Copy_Trimmed(name, trimmed, 36, TRIM_START | TRIM_END);
        std::array<float, 39> db{};
        char family = 0;
        if (Find_In_Database(trimmed, db, family)) {
            // The numbers are those of PROFILE_KIND, for example 'K' gives 7, PROFILE_TUBE. A
            // letter not listed falls through to the rules on the name.
            switch (family) {
            case 'D': return 1;
            case 'F': return 11;
            case 'K': return 7;
            case 'L': return 5;
            case 'O': return 12;
            case 'R': return 4;
            case 'T': return 2;
            case 'U': return 3;
            case 'Z': return 6;
            default: break;
            }
        }
    }
    const unsigned char c0 = static_cast<unsigned char>(name[0]);
    const int c = std::toupper(c0);
    // The second character is read only when the first is not the terminator, so an empty string
    // is not read past its end.
    const int c1 = c0 ? std::toupper(static_cast<unsigned char>(name[1])) : 0;
    if (c == '1' || c == 'T' || c0 == 0xAB) return PROFILE_T;
    if (c == 'C' || c == 'U') return PROFILE_CHANNEL;
    if (c == 'D' || c == 'H' || c == 'I' || c == 'S' || c == 'W') return PROFILE_I;
    if (c == 'F') return PROFILE_FLAT;
    if (c == 'L') return PROFILE_ANGLE;
    if (c == 'M') return PROFILE_RHS;
    if (c == 'Z') return PROFILE_Z;
    if (c == 'Q') return c1 == 'R' ? PROFILE_RHS : PROFILE_UNKNOWN;
    // "RR..." is a hollow section, while an R followed by anything else, as in "R42.4X2.6", is a
    // round tube.
    if (c == 'R') return c1 == 'R' ? PROFILE_RHS : PROFILE_TUBE;
    return PROFILE_UNKNOWN;
}

// Keys handed out earlier are no longer found after this, and numbering starts again at 0x20001,
// so an old key may later stand for another profile.
void Reset_Profile_Table() {
    Profile_Table_State = ProfileTableState{};
    Checked_Tables().clear();
    Profil_Registry.clear();
}

// ------------------------------------------------------------------ registry

namespace {
// Registering and fetching must trim in the same way, or a registered name would not be found
// again.
std::string Registry_Name(std::string_view name) {
    std::string trimmed;
    Copy_Trimmed(name, trimmed, 36, TRIM_START | TRIM_END);
    return trimmed;
}
void Copy_Values(const ProfileValues& from, float* values, int n) {
    if (!values) return;
    // Positions past the table's 35 values are set to 0: with n = 40, values[35] to values[39]
    // become 0. The array must have room for n floats.
    for (int i = 0; i < n; ++i) values[i] = i < kProfileValueCount ? from[static_cast<std::size_t>(i)] : 0.0f;
}
}  // namespace

// Registering a name twice returns the first key without a new lookup. Names are compared with
// their case, so two spellings get two entries. Returns 0, and adds nothing, when the lookup
// fails.
int Profil_Register(std::string_view name_in) {
    const std::string name = Registry_Name(name_in);
    for (const ProfilRegEntry& e : Profil_Registry)
        if (e.name == name) return e.key;
    ProfilRegEntry e;
    if (Profil_Lookup(name, &e.values, nullptr) <= 0) return 0;
    e.name = name;
    e.kind = Profil_Get_Kind(name.c_str());
    // The key follows from the length of the list. Erasing a single entry would repeat a key: with
    // 0x20002 removed from three entries, the next one would again be 0x20003.
    e.key = static_cast<int>(Profil_Registry.size() + 1) | 0x20000;
    Profil_Registry.push_back(e);
    return e.key;
}

// Searches the registry only and never the table. When the name is missing it returns 0 and leaves
// values and kind untouched.
int Profil_Get_Registered(std::string_view name_in, float* values, int n, int* kind) {
    const std::string name = Registry_Name(name_in);
    for (const ProfilRegEntry& e : Profil_Registry) {
        if (e.name != name) continue;
        Copy_Values(e.values, values, n);
        if (kind) *kind = e.kind;
        return e.key;
    }
    return 0;
}

int Profil_Get_Registered_By_Key(int key, std::string* name, int buffer_size, float* values, int n, int* kind) {
    for (const ProfilRegEntry& e : Profil_Registry) {
        if (e.key != key) continue;
        Copy_Values(e.values, values, n);
        if (kind) *kind = e.kind;
        // One place of buffer_size is kept for a terminator, as in a C buffer: a size of 36 gives
        // at most 35 characters.
        if (name && buffer_size > 0) *name = e.name.substr(0, static_cast<std::size_t>(buffer_size - 1));
        return e.key;
    }
    return 0;
}

namespace {

// A text of a by-reference call: its first min(length, 35) characters, ended
// early by a terminator within them; never read beyond them.
std::string_view Ref_Text(const char* name, int length) {
    if (!name || length <= 0) return {};
    const std::size_t limit = std::min<std::size_t>(static_cast<std::size_t>(length), 35);
    std::size_t n = 0;
    while (n < limit && name[n] != '\0') ++n;
    return std::string_view(name, n);
}

}  // namespace

void Profil_Lookup_Ref(int* result, float* values, const char* name, int length) {
    if (!result) return;
    if (!Profil_Manager_Present()) {
        *result = -1;
        return;
    }
    // The lookup fills a local, so the caller's array is written only on success and must then
    // hold 35 floats.
    ProfileValues v{};
    *result = Profil_Lookup(Ref_Text(name, length), &v, nullptr);
    if (*result > 0) Copy_Values(v, values, kProfileValueCount);
}

void Profil_Register_Ref(int* key, const char* name, int length) {
    // With a null key nothing is registered at all.
    if (key) *key = Profil_Register(Ref_Text(name, length));
}

void Profil_Get_Registered_Ref(int* key, float* values, const int* n, int* kind, const char* name, int length) {
    if (!key) return;
    *key = Profil_Get_Registered(Ref_Text(name, length), values, n ? *n : 0, kind);
}

void Profil_Get_Registered_By_Key_Ref(int* key_out, const int* key_in, float* values, const int* n, int* kind,
                                      char* name, int length) {
    if (!key_out) return;
    std::string found;
    *key_out = key_in ? Profil_Get_Registered_By_Key(*key_in, &found, 36, values, n ? *n : 0, kind) : 0;
    // Key, values and kind are already delivered here; only the text field is left alone.
    if (*key_out == 0 || !name || length <= 0) return;
    // The caller's text field of `length` bytes, blank-padded, no terminator.
    for (int i = 0; i < length; ++i)
        name[i] = static_cast<std::size_t>(i) < found.size() ? found[static_cast<std::size_t>(i)] : ' ';
}

// -------------------------------------------------------------------- tubes

void Tube_Profile_Name(int row, int k, std::string& name) {
    // Every early return below leaves this text as the answer, so callers recognise a failure by
    // it.
    name = " ??? ";
    if (row < 0 || row >= kTubeRows) return;
    const TubeDiameterRow& r = Tube_Diameter_Table[static_cast<std::size_t>(row)];
    if (k < r.first || k > r.last) return;
    const double D = std::strtod(r.diameter, nullptr);
    const double t = std::strtod(Tube_Thickness_Texts[static_cast<std::size_t>(k)], nullptr);
    FilePtr f = Open_Table();
    if (!f) return;
    // The tubes are read one after another from record 895, so a table with records added or
    // removed before them needs new constants. The seek goes to byte 894 * 160 = 143040.
    if (std::fseek(f.get(), static_cast<long>(kProfileTubeFirstRecord - 1) * kProfileRecordSize, SEEK_SET) != 0)
        return;
    for (int i = 0; i < kProfileTubeCount; ++i) {
        char buf[kProfileRecordSize];
        if (std::fread(buf, 1, sizeof buf, f.get()) != sizeof buf) return;
        std::string stored(buf, 15);
        stored = stored.substr(0, stored.find(' '));
        float d = 0, w = 0;
        // A name that does not have the form R<diameter>X<thickness> ends the search, as the block
        // of tubes must hold nothing else.
        if (std::sscanf(stored.c_str(), "R%fX%f", &d, &w) != 2) return;
        // The parsed floats do not equal the doubles exactly, so a tolerance is needed. Listed
        // thicknesses differ by at least 0.2, so 0.01 cannot confuse two of them. The result is
        // the table's own spelling.
        if (std::fabs(d - D) < 0.01 && std::fabs(w - t) < 0.01) {
            name = stored;
            return;
        }
    }
}

// Outputs not determined are -1. "R42.4X2.6" gives row 13, thickness index 7 and relative index 7
// - 1 = 6. A known diameter with an unlisted thickness returns 0 but still sets the row.
int Tube_Profile_Parse(std::string_view name, int* row, int* relative_index, int* thickness_index) {
    int r = -1, rel = -1, k = -1;
    auto store = [&]() {
        if (row) *row = r;
        if (relative_index) *relative_index = rel;
        if (thickness_index) *thickness_index = k;
    };
    if (name.empty() || name[0] != 'R') {
        store();
        return 0;
    }
    std::string copy(name.substr(0, 99));
    copy[0] = ' ';
    // Only upper-case letters are accepted: a lower-case x stays in the text, the second number
    // cannot be read and the result is 0.
    std::replace(copy.begin(), copy.end(), 'X', ' ');
    float d = 0, t = 0;
    if (std::sscanf(copy.c_str(), "%f%f", &d, &t) != 2) {
        store();
        return 0;
    }
    for (int i = 0; i < kTubeRows; ++i) {
        if (std::fabs(std::strtod(Tube_Diameter_Table[static_cast<std::size_t>(i)].diameter, nullptr) - d) < 0.01) {
            r = i;
            break;
        }
    }
    if (r < 0) {
        store();
        return 0;
    }
    const TubeDiameterRow& tr = Tube_Diameter_Table[static_cast<std::size_t>(r)];
    // Only the row's own range is searched, so 42.4 with thickness 25.0 is refused although 25.0
    // is in the list.
    for (int j = tr.first; j <= tr.last; ++j) {
        if (std::fabs(std::strtod(Tube_Thickness_Texts[static_cast<std::size_t>(j)], nullptr) - t) < 0.01) {
            k = j;
            rel = j - tr.first;
            break;
        }
    }
    store();
    return k >= 0 ? 1 : 0;
}

// The row has to be limited first, because it decides the range of the thickness. Row 60 with
// thickness index 5 becomes row 54 and index 12, with relative index 0.
void Tube_Profile_Clamp(int* row, int* thickness_index, int* relative_index) {
    if (!row || !thickness_index) return;
    *row = std::clamp(*row, 0, kTubeRows - 1);
    const TubeDiameterRow& r = Tube_Diameter_Table[static_cast<std::size_t>(*row)];
    *thickness_index = std::clamp(*thickness_index, r.first, r.last);
    if (relative_index) *relative_index = *thickness_index - r.first;
}

void Tube_Fill_Diameter_List(int list, int item) {
    for (const TubeDiameterRow& r : Tube_Diameter_Table) Fill_Stringlist_of_PS(list, item, r.diameter);
}

void Tube_Fill_Thickness_List(int row, int list, int item) {
    if (row < 0 || row >= kTubeRows) return;
    const TubeDiameterRow& r = Tube_Diameter_Table[static_cast<std::size_t>(row)];
    // The texts are passed in table order from the row's first, so the count of texts before one
    // is the relative index that Tube_Profile_Parse returns.
    for (int j = r.first; j <= r.last; ++j)
        Fill_Stringlist_of_PS(list, item, Tube_Thickness_Texts[static_cast<std::size_t>(j)]);
}
