// The profile manager's database "Kestrowana.bin" in the folder named by DATA
// and the profile-manager tool (TRENVIK, or the older PROFILE) of the EXEC
// folder.

#include "sections/profile_database.h"

#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tools.h"
#include "sections/thinwall_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

// Resolves profile names to section data and exchanges a picked name with an external program.
// Profil_Db_Find answers from the records already kept in memory and only on a miss searches the
// database file, decodes one record and keeps it. Get_Profile_Brief takes its data from that path
// or from the older profile table, depending on Profil_Manager_Tool_Present. Profil_Manager_Choose
// starts the external program, waits until its window is gone and reads the name from a text file
// in TEMP. The two globals here hold what the lookups and the answer reader hand out by pointer,
// so a reset drops or clears the data behind those pointers.
ProfilDbListState Profil_Db_List;
ProfileManagerState Profile_Manager_State;

namespace {

constexpr int kHeadSize = 5;

std::string Folder_File(const char* variable, std::string_view name) {
    const char* folder = VURGetEnv(variable);
    if (!folder || !*folder) return {};
    return Data_File_Path(folder, name);
}

// Rotating a stored byte by 8 - k undoes a rotation by k: 0x41 stored with k = 3 is 0x0A, and 0x0A
// rotated by 5 gives 0x41 again. A count of 0 or 8 masks to 0 and returns the byte unchanged.
unsigned char Rotate_Left(unsigned char b, int bits) {
    bits &= 7;
    if (bits == 0) return b;
    return static_cast<unsigned char>((b << bits) | (b >> (8 - bits)));
}

// Assembling the integer byte by byte keeps the result independent of the machine's byte order,
// and memcpy turns its bits into a float without an aliasing violation.
float Little_Float(const unsigned char* p) {
    const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// An absent stored name matches nothing, not even an empty search name.
bool Name_Equals(const std::optional<std::string>& stored, std::string_view name) {
    return stored && Profil_Db_Compare(*stored, name) == 0;
}

// Reads record `index` (0-based); the result of Profil_Db_Read_Record.
int Read_At(std::FILE* f, long index, ProfilDbRecord* r) {
    // The offset counts from the start of the file, so records can be read in any order. A failed
    // seek is reported like an incomplete record.
    if (std::fseek(f, index * kProfilDbRecordSize, SEEK_SET) != 0) return PROFIL_DB_READ_SHORT;
    return Profil_Db_Read_Record(f, r);
}

}  // namespace

// Returns -1, 0 or 1. Characters are compared one by one, not as numbers: "IPE80" sorts after
// "ipe100" because '8' is greater than '1'. When one name begins with the other, the shorter comes
// first.
int Profil_Db_Compare(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The bisection relies on this folding: '_' lies between the upper and lower case letters,
        // so folding to upper case would put it on the other side of them. The cast keeps bytes
        // above 127 from reaching tolower as negative values.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void Reset_Profile_Database() {
    Profil_Db_List.records.clear();
    Profile_Manager_State = ProfileManagerState{};
}

// ------------------------------------------------------------------ switches

void Profil_Manager_Enable() {
    Profile_Manager_State.enabled = true;
    Dwqb_Force_Triangulation = 1;
}

int Profil_Manager_Tool_Present() {
    ProfileManagerState& S = Profile_Manager_State;
    // Tested before the cached result, so a call while the interface is off leaves tool_present at
    // -1 and the folder is still examined after a later switch-on.
    if (!S.enabled) return 0;
    if (S.tool_present < 0) {
        const std::string path = Folder_File("EXEC", "TRENVIK.exe");
        // An unset EXEC also counts as absent, and that result is cached until the reset.
        S.tool_present = !path.empty() && File_Exists(path) ? 1 : 0;
    }
    return S.tool_present;
}

int Modeller_Present() {
    ProfileManagerState& S = Profile_Manager_State;
    // Unlike the tool test this does not depend on the enabled switch. The folder is looked up
    // first and the program inside it, both without regard to case; a negative result is cached
    // too.
    if (S.modeller_present < 0) {
        const char* exec = VURGetEnv("EXEC");
        int present = 0;
        if (exec && *exec) {
            const auto folder = Find_File_No_Case(exec, "5M-ZENT");
            if (folder) present = Find_File_No_Case(*folder, "GESTALRIX.exe") ? 1 : 0;
        }
        S.modeller_present = present;
    }
    return S.modeller_present;
}

void Profil_Manager_Set_Default(const char* name) {
    ProfileManagerState& S = Profile_Manager_State;
    S.default_name.reset();
    if (!name) return;
    std::string n = name;
    // The stored name becomes the DEFAULT= argument in Profil_Manager_Choose, with '~' standing
    // for each space. The filter is passed on unchanged.
    std::replace(n.begin(), n.end(), ' ', '~');
    S.default_name = n;
}

void Profil_Manager_Set_Filter(const char* filter) {
    ProfileManagerState& S = Profile_Manager_State;
    S.filter.reset();
    if (filter) S.filter = std::string(filter);
}

// ------------------------------------------------------------------ records

int Profil_Db_Read_Record(std::FILE* f, ProfilDbRecord* r) {
    if (!f || !r) return PROFIL_DB_READ_SHORT;
    unsigned char head[kHeadSize];
    unsigned char names[kProfilDbNameArea];
    if (std::fread(head, 1, kHeadSize, f) != kHeadSize) return PROFIL_DB_READ_SHORT;
    if (std::fread(names, 1, kProfilDbNameArea, f) != kProfilDbNameArea) return PROFIL_DB_READ_SHORT;
    *r = ProfilDbRecord{};
    // A first byte of 0x63, for example, gives family index 6, the letter 'Z', and rotation count
    // 3.
    const int family = head[0] >> 4;
    const int k = head[0] & 0x0F;
    r->family = family < 10 ? kProfilDbFamilies[family] : 0;
    r->series = head[3];
    r->flag_bit7 = (head[4] >> 7) & 1;
    r->flag_bit6 = (head[4] >> 6) & 1;
    r->flag_bits3_5 = (head[4] >> 3) & 7;
    r->flag_bits0_2 = head[4] & 7;
    unsigned char raw[4 * kProfilDbValueCount];
    // The values are read before the names are judged, so that even an undecodable record leaves
    // the file position behind it. If the file ends within the values, the record still counts as
    // read and all its values stay 0.
    const bool values_read = std::fread(raw, 1, sizeof raw, f) == sizeof raw;
    const int c = head[1], d = head[2];
    // Names longer than their area or a rotation beyond one byte cannot be
    // decoded: the record is passed over.
    if (c + d > kProfilDbNameArea || k > 8) return PROFIL_DB_READ_INVALID;
    if (c + d > 0) {
        for (int i = 0; i < c + d; ++i) names[i] = Rotate_Left(names[i], 8 - k);
        if (c > 0) r->first_name = std::string(reinterpret_cast<const char*>(names), static_cast<std::size_t>(c));
        if (d > 0) r->second_name = std::string(reinterpret_cast<const char*>(names + c), static_cast<std::size_t>(d));
    }
    if (values_read)
        for (int i = 0; i < kProfilDbValueCount; ++i) r->values[static_cast<std::size_t>(i)] = Little_Float(raw + 4 * i);
    // Undoes the tenfold storage of these two values; the scaling must happen once per read.
    r->values[12] *= 0.1f;
    r->values[13] *= 0.1f;
    // Recovers the full width from the stored mean: with width 80 and web 10 the file holds 45,
    // and 2 * 45 - 10 = 80. Value 2 must already be decoded here.
    if (r->family == 'Z') r->values[1] = 2 * r->values[1] - r->values[2];
    return PROFIL_DB_READ_OK;
}

// Tries the first record, the last record, a bisection over first names and finally a linear pass
// over second names. A first name found by the earlier steps therefore wins over an equal second
// name elsewhere. The one record buffer is overwritten by each read and handed to the caller on a
// match.
std::unique_ptr<ProfilDbRecord> Profil_Db_Search_File(const char* name) {
    if (!name || !*name) return nullptr;
    const std::string path = Folder_File("DATA", kProfilDbFile);
    if (path.empty()) return nullptr;
    FilePtr f{std::fopen(path.c_str(), "rb")};
    if (!f) return nullptr;
    auto r = std::make_unique<ProfilDbRecord>();
    if (std::fseek(f.get(), 0, SEEK_END) != 0) return nullptr;
    const long size = std::ftell(f.get());
    // Also catches the -1 of a failed ftell. Bytes after the last whole record are ignored: 2050
    // bytes give last = 9.
    if (size < kProfilDbRecordSize) return nullptr;
    const long last = size / kProfilDbRecordSize - 1;
    auto first_matches = [&](long index) { return Read_At(f.get(), index, r.get()) == PROFIL_DB_READ_OK && Name_Equals(r->first_name, name); };
    if (first_matches(0)) return r;
    if (first_matches(last)) return r;
    // bisection over the first names
    long lo = 0, hi = last, mid = last / 2;
    bool interrupted = false;
    // Index 0 ends the loop and rounding down never reaches the last index, which is why both ends
    // were tested beforehand. With last = 9 and the name at index 7, mid runs 4, 6, 7.
    for (int guard = 0; mid != 0 && guard < 64; ++guard) {
        // Without a readable name there is no direction to continue in, so the linear pass takes
        // over for the first names as well.
        if (Read_At(f.get(), mid, r.get()) != PROFIL_DB_READ_OK) {
            interrupted = true;
            break;
        }
        // A record without a first name sorts as an empty string, which sends the search upwards.
        const int cmp = Profil_Db_Compare(r->first_name.value_or(std::string{}), name);
        if (r->first_name && cmp == 0) return r;
        long next;
        if (cmp > 0) {
            next = (lo + mid) / 2;
            hi = mid;
        } else {
            next = (hi + mid) / 2;
            lo = mid;
        }
        // An unchanged midpoint means that the interval has no untested index left.
        if (next == mid) break;
        mid = next;
    }
    // linear pass over the second names (and over the first names when a
    // record that cannot be decoded broke the bisection)
    if (std::fseek(f.get(), 0, SEEK_SET) != 0) return nullptr;
    // The lowest matching index wins here. Undecodable records are stepped over, while an
    // incomplete one ends the search.
    for (long i = 0; i <= last; ++i) {
        const int rc = Profil_Db_Read_Record(f.get(), r.get());
        if (rc == PROFIL_DB_READ_SHORT) break;
        if (rc == PROFIL_DB_READ_OK &&
            (Name_Equals(r->second_name, name) || (interrupted && Name_Equals(r->first_name, name))))
            return r;
        if (std::fseek(f.get(), (i + 1) * kProfilDbRecordSize, SEEK_SET) != 0) break;
    }
    return nullptr;
}

ProfilDbRecord* Profil_Db_Find(const char* name) {
    if (!name) return nullptr;
    // Either name of a kept record is enough, so a profile loaded by its first name is also found
    // by its second without opening the file. Misses are not remembered and search the file again.
    for (const auto& r : Profil_Db_List.records)
        if (Name_Equals(r->first_name, name) || Name_Equals(r->second_name, name)) return r.get();
    auto found = Profil_Db_Search_File(name);
    if (!found) return nullptr;
    Profil_Db_List.records.push_back(std::move(found));
    return Profil_Db_List.records.back().get();
}

int Profil_Db_Fill_Brief(const char* name, ProfileBrief* brief) {
    const ProfilDbRecord* r = Profil_Db_Find(name);
    if (!r || !brief) return 0;
    brief->family = static_cast<char>(r->family);
    // The fallback text is exactly 15 characters long, the limit for a brief's name.
    brief->name = r->second_name ? r->second_name->substr(0, 15) : std::string("neues Profil   ");
    // Value 9 has no place in the brief: values 0 to 8 keep their index and 10 to 27 move down by
    // one, which fills the 27 places.
    for (int i = 0; i <= 8; ++i) brief->values[static_cast<std::size_t>(i)] = r->values[static_cast<std::size_t>(i)];
    for (int i = 10; i <= 27; ++i) brief->values[static_cast<std::size_t>(i - 1)] = r->values[static_cast<std::size_t>(i)];
    return 1;
}

// Both sources fill the same shared brief, so the next successful call overwrites the result of
// this one.
ProfileBrief* Get_Profile_Brief(const char* name) {
    if (!name) return nullptr;
    ProfileBrief& brief = Profile_Manager_State.brief;
    if (Profil_Manager_Tool_Present()) return Profil_Db_Fill_Brief(name, &brief) ? &brief : nullptr;
    std::string key = Trim_To_Buffer(name).substr(0, 15);
    if (key.empty()) return nullptr;
    for (char& ch : key) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string path = Folder_File("DATA", "PROFIL");
    if (path.empty()) return nullptr;
    FilePtr f{std::fopen(path.c_str(), "rb")};
    if (!f) return nullptr;
    unsigned char rec[kProfileRecordSize];
    while (std::fread(rec, 1, sizeof rec, f.get()) == sizeof rec) {
        bool match = true;
        // Only the length of the key is compared, so the first table record that begins with the
        // key is taken.
        for (std::size_t i = 0; i < key.size() && match; ++i)
            match = std::toupper(rec[i]) == static_cast<unsigned char>(key[i]);
        if (!match) continue;
        brief.family = static_cast<char>(rec[16 + 4 * kProfileValueCount + 3]);
        // The brief carries the requested name in upper case, not the text of the record.
        brief.name = Pad_To_Buffer(key, 15);
        for (int i = 0; i < 27; ++i) brief.values[static_cast<std::size_t>(i)] = Little_Float(rec + 16 + 4 * i);
        return &brief;
    }
    return nullptr;
}

// The series code selects the formula; codes 1 to 60 are known. A must be in the square of the
// unit of the lengths. Each output pointer may be null, and a null record gives zeros and 0.
int Profil_Db_Shear_Areas(const ProfilDbRecord* r, double* web, double* ay, double* az) {
    double w = 0, y = 0, z = 0;
    int known = 0;
    if (r) {
        const double h = r->values[0], b = r->values[1], s = r->values[2], t = r->values[3], A = r->values[4],
                     r1 = r->values[26];
        const int c = r->series;
        auto in = [c](std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), c) != codes.end(); };
        auto range = [c](int a, int e) { return c >= a && c <= e; };
        known = 1;
        if (range(1, 14) || range(35, 40) || range(45, 47) || in({53, 58})) {
            // Two flanges with fillets on both sides of the web. For h = 20, b = 10, s = 0.56, t =
            // 0.85, A = 28.5 and r1 = 1.2 the web area is 10.248, y is 17 and z is 14.016.
            w = s * (h - 2 * t);
            y = 2 * b * t;
            z = A - 2 * b * t + t * (s + 2 * r1);
        } else if (range(15, 18) || in({34, 54, 55, 59})) {
            // As above, but with one fillet radius instead of two added to the web thickness.
            w = s * (h - 2 * t);
            y = 2 * b * t;
            z = A - 2 * b * t + t * (s + r1);
        } else if (range(19, 23) || range(48, 50)) {
            // One flange only, so t is taken off the height once and half of the flange strip
            // beside the web counts towards z.
            w = s * (h - t);
            y = b * t;
            z = A - b * t + (s + 2 * r1) * t / 2;
        } else if (in({24, 25, 41, 44})) {
            y = z = 2 * A / std::numbers::pi;
        } else if (range(26, 29) || in({31, 42, 43})) {
            // Splits the whole area in proportion to the sides: A = 30, b = 10 and h = 20 give 10
            // and 20. The test avoids a division by zero.
            y = b + h != 0 ? A * b / (b + h) : 0;
            z = b + h != 0 ? A * h / (b + h) : 0;
        } else if (in({32, 33, 51, 52, 60})) {
            y = t * b;
            z = t * h;
        } else if (!in({30, 56, 57})) {
            known = 0;
        }
    }
    if (web) *web = w;
    if (ay) *ay = y;
    if (az) *az = z;
    return known;
}

// ------------------------------------------------------------------ the tool

const char* Profil_Manager_Read_Answer(const std::string& path) {
    if (path.empty()) return nullptr;
    FilePtr f{std::fopen(path.c_str(), "r")};
    if (!f) return nullptr;
    // Room for 100 characters, a line feed and the terminating zero; the rest of a longer line is
    // not read.
    char line[102] = {};
    const bool got = std::fgets(line, sizeof line, f.get()) != nullptr;
    // The file is closed first because some systems refuse to remove an open file. Removal also
    // happens when no line could be read.
    f.reset();
    VURRemoveFile(path.c_str());
    if (!got) return nullptr;
    std::string text(line);
    // Only the line end goes; a last line without one keeps its last character.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.size() > 100) text.resize(100);
    Profile_Manager_State.answer = Trim_To_Buffer(text);
    return Profile_Manager_State.answer.c_str();
}

const char* Profil_Manager_Choose(int transfer) {
    const char* exec = VURGetEnv("EXEC");
    if (!exec || !*exec) return nullptr;
    ProfileManagerState& S = Profile_Manager_State;
    const bool tool = Profil_Manager_Tool_Present() != 0;
    const char* title = tool ? "VUR - Profilmanager 2.0" : "VUR - Profilmanager";
    // The title depends on which program is installed, and a window already open stops the start
    // before anything is launched or removed.
    if (FindVURWindow(title, static_cast<int>(std::strlen(title)))) {
        Init_Message();
        Fill_Message(Cp850("Der Profilmanager ist bereits aktiv."));
        Fill_Message(Cp850("Bitte schließen Sie das Fenster"));
        Fill_Message(Cp850("und versuchen es erneut."));
        Draw_Message();
        Quit_Message();
        return nullptr;
    }
    // Without a transfer the older program is started even if the newer one is present, and
    // nothing is waited for.
    if (!transfer) {
        const std::string program = Join_Path(exec, "PROFILE");
        const char* argv[] = {program.c_str(), nullptr};
        VURSpawnv(1, program.c_str(), argv);
        return nullptr;
    }
    const std::string program = Join_Path(exec, tool ? "TRENVIK" : "PROFILE");
    std::vector<std::string> args{program, "TRANSFER"};
    if (tool && S.default_name) args.push_back("DEFAULT=" + *S.default_name);
    if (tool && S.filter) args.push_back("FILTER=" + *S.filter);
    // argv only points into the strings of args, so args must not change between here and the
    // start of the program.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    // An answer left by an earlier start must not be taken for this one.
    const char* temp = VURGetEnv("TEMP");
    // Without TEMP the path stays empty: the program still runs, but the final read returns null.
    const std::string answer = temp && *temp ? Join_Path(temp, "PROFIL") : std::string{};
    if (!answer.empty()) VURRemoveFile(answer.c_str());
    VURSpawnv(1, program.c_str(), argv.data());

    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    // The saved area reaches 10 pixels further right and down than the box, and the restore at the
    // end must use the same corners.
    Save_Screen_Rectangle(cx - 120, cy - 45, cx + 130, cy + 55);
    Draw_Prop_Sheet_Box(cx - 120, cy - 45, cx + 120, cy + 45);
    pxFgc(Nearest_Color_Index(192, 192, 192));
    pxRect(cx - 118, cy - 43, cx + 118, cy + 43);
    pxFgc(BLACK_CI);
    Pop_RFont(4096);
    pxText(cx - 25, cy - 5, "Warte auf Antwort", 17);
    pxText(cx - 25, cy + 13, "des Profilmanagers", 18);
    Push_RFont();
    const char* wait_title = tool ? "VUR - Profilmanager 2.0" : "VUR - Profilmanager";
    const int wait_length = static_cast<int>(std::strlen(wait_title));
    int i = 0;
    // Gives the window up to 30 polls to appear. If it never does, the waiting loop is skipped and
    // the answer file is tried at once.
    for (; i < 30 && !FindVURWindow(wait_title, wait_length); ++i) VURSleep(100);
    // The closing of the window is the signal that the choice is over. Each pass draws the strip's
    // frame that begins at x = 63 * i, and i returns to 0 on reaching 18.
    while (FindVURWindow(wait_title, wait_length)) {
        pxDrawPartialTransparentDIB("Anima1.bmp", 63 * i, 0, 63 * i + 62, 62, cx - 100, cy - 30, cx - 38, cy + 32, 201,
                                    -1, -1, -1, -1);
        pxFlsh();
        VURSleep(60);
        if (++i >= 18) i = 0;
    }
    Restore_Screen_Rectangle(cx - 120, cy - 45, cx + 130, cy + 55);
    return Profil_Manager_Read_Answer(answer);
}
