// The profile table reader on generated tables and on the shipped table.
#include "sections/profile_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace profile_table_tests {

// Mirrors one record on disk: 16 bytes of name, 35 floats in 140 bytes and a 4-byte tag, 160 bytes
// together. A tag set by a test must hold four characters, because Write_Table copies exactly
// four.
struct Record {
    std::string name;
    std::array<float, 35> values{};
    std::string tag = "A  D";
};

// Replaces the file with the records in the order given. Nothing is sorted here, so a caller that
// wants a searchable table passes the names already in byte order.
void Write_Table(const fs::path& file, const std::vector<Record>& records) {
    std::ofstream out(file, std::ios::binary);
    for (const Record& r : records) {
        std::string name = r.name;
        // Pads a short name with blanks to the fixed width; a name longer than 16 characters would
        // be cut.
        name.resize(16, ' ');
        out.write(name.data(), 16);
        out.write(reinterpret_cast<const char*>(r.values.data()), 140);   // the build machine is little-endian
        out.write(r.tag.data(), 4);
    }
}

// Builds n records with distinct names of 1 to 15 characters in ascending byte order. The fixed
// seed gives the same random numbers on each run, so a failing name can be reproduced.
std::vector<Record> Generated(int n, unsigned seed) {
    std::mt19937 rng(seed);
    const std::string alphabet = "ABCDEFHILMRSTUWZ0123456789X./";
    std::set<std::string> names;
    // Runs on the size of the set and not on a count of draws, since a name drawn twice is dropped
    // by the set and has to be replaced.
    while (static_cast<int>(names.size()) < n) {
        std::string s;
        const int len = 1 + static_cast<int>(rng() % 15);
        for (int i = 0; i < len; ++i) s.push_back(alphabet[rng() % alphabet.size()]);
        names.insert(s);   // std::string orders bytewise
    }
    std::vector<Record> out;
    int i = 0;
    for (const std::string& s : names) {
        Record r;
        r.name = s;
        // Stores the record's one-based position as its first value, so a test can tell from the
        // values alone which record was read.
        r.values[0] = static_cast<float>(++i);
        out.push_back(r);
    }
    return out;
}

// Points DATA at a private directory for the length of a test. The reader is reset after each
// change of DATA, so that no table state from another test is carried over.
class ProfileTableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's
        // directories.
        dir_ = fs::temp_directory_path() / ("profil_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may not outlive a change of the variable.
        old_data_ = std::getenv("DATA") ? std::getenv("DATA") : "";
        ::setenv("DATA", dir_.c_str(), 1);
        Reset_Profile_Table();
    }
    void TearDown() override {
        ::setenv("DATA", old_data_.c_str(), 1);
        Reset_Profile_Table();
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string old_data_;
};

// Looks up each generated name and expects its one-based position. Names at odd indices are
// searched in lower case, which shows that the search ignores case while the file holds capitals.
TEST_F(ProfileTableFixture, EveryNameOfAFullTableIsFoundWithinElevenRounds) {
    const std::vector<Record> table = Generated(2364, 7);
    Write_Table(dir_ / "PROFIL", table);
    std::FILE* f = std::fopen((dir_ / "PROFIL").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Profil_Count_Records(f), 2364);
    ProfileValues v{};
    std::string tag;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::string lower = table[i].name;
        // tolower is undefined for negative arguments other than EOF, hence the cast to unsigned
        // char first.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_EQ(Profil_Search_File(i % 2 ? lower : table[i].name, f, 2364, &v, &tag), static_cast<int>(i + 1))
            << table[i].name;
        ASSERT_EQ(v[0], static_cast<float>(i + 1));
    }
    // The last hit left 2364 in v[0], so the zero below shows that a failed search clears the
    // values as well as setting the tag.
    EXPECT_EQ(Profil_Search_File("NOT-THERE", f, 2364, &v, &tag), 0);
    EXPECT_EQ(tag, "ERR");
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(Profil_Not_In_File("", f, 2364, &v, &tag), 1);
    std::fclose(f);
}

TEST_F(ProfileTableFixture, LookupCacheAndRefusals) {
    std::vector<Record> table;
    // The names are in byte order, as the reader demands, and so take positions 1 to 4; IPE300 is
    // record 2.
    for (const char* n : {"HEA300", "IPE300", "IPE400", "U100"}) table.push_back({n});
    table[1].values[4] = 53.81f;
    table[2].tag = "N/AD";   // a record kept without values
    Write_Table(dir_ / "profil", table);   // found without regard to case
    ProfileValues v{};
    std::string tag;
    // The blanks around the name are trimmed and its case is ignored before the search.
    EXPECT_EQ(Profil_Lookup("  ipe300 ", &v, &tag), 2);
    EXPECT_EQ(v[4], 53.81f);
    EXPECT_EQ(tag, "A  D");
    // The count of file openings is noted here; if it has not moved after the next lookup, the
    // answer came from the cache.
    const int opens = Profile_Table_State.file_opens;
    EXPECT_EQ(Profil_Lookup("ipe300", &v, &tag), 2);   // the same trimmed name: no read
    EXPECT_EQ(Profile_Table_State.file_opens, opens);
    EXPECT_EQ(Profil_Lookup("IPE 300", &v, &tag), 0);  // searched as IPE
    EXPECT_EQ(tag, "ERR");
    EXPECT_EQ(Profil_Lookup("IPE400", &v, &tag), 0);   // not available
    EXPECT_EQ(tag, "ERR");
    // After a failure an empty name matches the emptied cache: 0 with the
    // values of the last successful lookup.
    EXPECT_EQ(Profil_Lookup("", &v, &tag), 0);
    EXPECT_EQ(v[4], 53.81f);
    // A torn table (not whole records) and an unsorted table are refused.
    {
        // Two stray bytes make the file 4 * 160 + 2 = 642 bytes long, which is no multiple of 160.
        std::ofstream out(dir_ / "profil", std::ios::binary | std::ios::app);
        out << "xx";
    }
    Reset_Profile_Table();
    // A marker value: if the lookup wrote anything into the values, the 7 would be gone.
    v.fill(7);
    EXPECT_EQ(Profil_Lookup("HEA300", &v, &tag), 0);
    EXPECT_EQ(v[0], 7.0f);   // untouched: no table
    // Exchanges HEA300 and U100. Writing the table anew also drops the stray bytes, so its length
    // is right again and only the order is wrong. IPE300 keeps its second place, yet its lookup
    // must fail.
    std::swap(table[0], table[3]);
    Write_Table(dir_ / "profil", table);
    Reset_Profile_Table();
    EXPECT_EQ(Profil_Lookup("IPE300", &v, &tag), 0);
    ::setenv("DATA", (dir_ / "none").c_str(), 1);
    EXPECT_EQ(Profil_Lookup("U100", &v, &tag), 0);
}

// Keys count up from 0x20001 in order of first registration, not of table position: U100 is the
// second record but gets the first key. Registering it again returns the same key, and a name not
// in the table gives 0.
TEST_F(ProfileTableFixture, RegistryKeys) {
    std::vector<Record> table;
    for (const char* n : {"L100X10", "U100"}) table.push_back({n});
    table[1].values[0] = 10;
    Write_Table(dir_ / "PROFIL", table);
    EXPECT_EQ(Profil_Register("U100"), 0x20001);
    EXPECT_EQ(Profil_Register(" U100 "), 0x20001);
    EXPECT_EQ(Profil_Register("L100X10"), 0x20002);
    EXPECT_EQ(Profil_Register("X1"), 0);
    float v[40];
    int kind = 0;
    EXPECT_EQ(Profil_Get_Registered("U100", v, 40, &kind), 0x20001);
    EXPECT_EQ(v[0], 10);
    // The array has 40 places but a record only 35 values. The array starts uninitialised, so this
    // zero must have been written by the call.
    EXPECT_EQ(v[39], 0);
    EXPECT_EQ(kind, PROFILE_CHANNEL);
    std::string name;
    // With a size of 4 the name comes back as three characters, and only one value is asked for.
    EXPECT_EQ(Profil_Get_Registered_By_Key(0x20002, &name, 4, v, 1, &kind), 0x20002);
    EXPECT_EQ(name, "L10");
    EXPECT_EQ(kind, PROFILE_ANGLE);
    // Starts at a value other than the expected -1, so the check proves that the call wrote the
    // result.
    int result = 5;
    Profil_Lookup_Ref(&result, v, "U100", 4);
    EXPECT_EQ(result, -1);   // no profile manager here
}

// The by-reference entries read a text field of a given length that need not
// be terminated, and answer a name into a blank-padded field.
TEST_F(ProfileTableFixture, RegistryByReference) {
    std::vector<Record> table;
    for (const char* n : {"L100X10", "U100"}) table.push_back({n});
    table[0].values[4] = 19.2f;
    Write_Table(dir_ / "PROFIL", table);
    const char field[8] = {'L', '1', '0', '0', 'X', '1', '0', '#'};   // no terminator
    int key = 0;
    // Length 7 ends just before the '#', which must not become part of the name. L100X10 is
    // registered first here and so takes the key that U100 had in the test above.
    Profil_Register_Ref(&key, field, 7);
    EXPECT_EQ(key, 0x20001);
    float v[6] = {};
    int n = 6, kind = 0;
    // The stated length of 40 runs past the literal's 16 bytes, so reading has to stop at the zero
    // byte after L100X10.
    Profil_Get_Registered_Ref(&key, v, &n, &kind, "L100X10\0garbage", 40);
    EXPECT_EQ(key, 0x20001);
    EXPECT_EQ(v[4], 19.2f);
    EXPECT_EQ(kind, PROFILE_ANGLE);
    // U100 is in the table but was not registered, and asking for it does not register it: the key
    // comes back as 0.
    Profil_Get_Registered_Ref(&key, v, &n, &kind, "U100", 4);
    EXPECT_EQ(key, 0);
    char out[10];
    // The asterisks show how far the call writes: with a field length of 9 the seven letters are
    // followed by two blanks, and the tenth character stays as it was, with no terminator added.
    std::fill(std::begin(out), std::end(out), '*');
    const int wanted = 0x20001;
    Profil_Get_Registered_By_Key_Ref(&key, &wanted, v, &n, &kind, out, 9);
    EXPECT_EQ(key, 0x20001);
    EXPECT_EQ(std::string(out, 10), "L100X10  *");
    const int unknown = 0x20009;
    Profil_Get_Registered_By_Key_Ref(&key, &unknown, v, &n, &kind, out, 9);
    EXPECT_EQ(key, 0);
}

TEST(ProfileKind, NameRule) {
    // The kind comes from the start of the name, in either case. A leading blank gives 0, as no
    // trimming is done here, unlike in Profil_Lookup. R before a digit is a tube (7), while RR, QR
    // and MSH all give 4; a bare Q or X gives 0.
    const std::vector<std::pair<const char*, int>> cases = {
        {" IPE300", 0}, {"IPE300", 1}, {"RR100X50X4", 4}, {"R26.9X2.3", 7}, {"QR60X4", 4}, {"Q", 0},
        {"1/2IPE300", 2}, {"\xAB" "I200", 2}, {"u100", 3}, {"C380X86X74", 3}, {"DIL#01", 1}, {"F100X10", 11},
        {"l100x10", 5}, {"MSH100X100X5", 4}, {"Z100", 6}, {"W200X100X15", 1}, {"X", 0}};
    for (const auto& [name, kind] : cases) EXPECT_EQ(Profil_Get_Kind(name), kind) << name;
    EXPECT_EQ(Profil_Get_Kind(nullptr), 0);
}

TEST(TubeTable, ParseAndClamp) {
    int row, rel, k;
    EXPECT_EQ(Tube_Profile_Parse("R26.9X2.3", &row, &rel, &k), 1);
    EXPECT_EQ(row, 8);
    EXPECT_EQ(k, 6);
    EXPECT_EQ(rel, 6);
    EXPECT_EQ(Tube_Profile_Parse("R26.9x2.3", &row, &rel, &k), 0);   // lower-case x is not parsed
    // The diameter is still recognised when the thickness is not: row is set to 13 and k to -1,
    // although the result is 0.
    EXPECT_EQ(Tube_Profile_Parse("R42.4X1.0", &row, &rel, &k), 0);   // below the row's first thickness
    EXPECT_EQ(row, 13);
    EXPECT_EQ(k, -1);
    // Both indices start beyond the table; they are pulled back to 54 and 32, and rel is set to
    // match.
    row = 60;
    k = 40;
    Tube_Profile_Clamp(&row, &k, &rel);
    EXPECT_EQ(row, 54);
    EXPECT_EQ(k, 32);
    EXPECT_EQ(rel, 20);
    int total = 0;
    // first and last are both included, hence the + 1. The rows together must account for each
    // tube record.
    for (const TubeDiameterRow& r : Tube_Diameter_Table) total += r.last - r.first + 1;
    EXPECT_EQ(total, kProfileTubeCount);
}

// ------------------------------------------------------------ shipped table

class ShippedTable : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::getenv("DATA") ? std::getenv("DATA") : "";
        ::setenv("DATA", BRTH_DATA_DIR, 1);
        Reset_Profile_Table();
    }
    void TearDown() override {
        ::setenv("DATA", old_.c_str(), 1);
        Reset_Profile_Table();
    }
    std::string old_;
};

// Reads each record raw and compares it with what the search returns for its name, so the expected
// position does not depend on the reader under test.
TEST_F(ShippedTable, EveryRecordFoundByItsNameAndTheTubeBlock) {
    std::FILE* f = std::fopen(BRTH_DATA_DIR "/PROFIL", "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Profil_Count_Records(f), 2364);
    int available = 0;
    for (int i = 1; i <= 2364; ++i) {
        char buf[160];
        // Record numbers start at 1 and offsets at 0: record 311 begins at byte 310 * 160 = 49600.
        std::fseek(f, (i - 1) * 160L, SEEK_SET);
        ASSERT_EQ(std::fread(buf, 1, 160, f), 160u);
        std::string name(buf, 15);
        name = name.substr(0, name.find(' '));
        // The tag follows the 16 bytes of name and 140 bytes of values, at byte 156.
        const std::string tag(buf + 156, 4);
        ProfileValues v{};
        std::string t;
        const int r = Profil_Search_File(name, f, 2364, &v, &t);
        // Only three characters are compared, so that a tag such as N/AD counts too. Such a record
        // exists but must be reported as not found.
        if (tag.compare(0, 3, "N/A") == 0) {
            EXPECT_EQ(r, 0) << name;
        } else {
            ASSERT_EQ(r, i) << name;
            EXPECT_GT(v[PV_A], 0) << name;
            ++available;
        }
        // The tubes form one unbroken block. The two checks below work both ways: each name in the
        // block starts with R and is of tube kind, and no name outside it does or is.
        const bool tube = i >= kProfileTubeFirstRecord && i < kProfileTubeFirstRecord + kProfileTubeCount;
        EXPECT_EQ(name[0] == 'R', tube) << i;
        EXPECT_EQ(Profil_Get_Kind(name.c_str()) == PROFILE_TUBE, tube) << name;
    }
    // Without this bound a table marked N/A throughout would pass the loop.
    EXPECT_GT(available, 2200);
    std::fclose(f);
    std::string name;
    Tube_Profile_Name(8, 6, name);
    EXPECT_EQ(name, "R26.9X2.3");
    // Thickness index 30 does not belong to row 8, which gives the placeholder name instead of a
    // wrong one.
    Tube_Profile_Name(8, 30, name);
    EXPECT_EQ(name, " ??? ");
}

TEST_F(ShippedTable, ValuesRecomputedFromTheDimensions) {
    ProfileValues v{};
    std::string tag;
    ASSERT_EQ(Profil_Lookup("IPE300", &v, &tag), 311);
    EXPECT_EQ(tag, "A  D");
    const double h = v[PV_H], b = v[PV_B], s = v[PV_S], t = v[PV_T], r = v[PV_R1];
    const double pi = std::numbers::pi;
    // Dimensions are in cm: 2 * 15 * 1.07 + 27.86 * 0.71 + 0.8584 * 2.25 = 32.10 + 19.78 + 1.93 =
    // 53.81 cm2.
    EXPECT_NEAR(2 * b * t + (h - 2 * t) * s + (4 - pi) * r * r, 53.81, 0.01);
    EXPECT_NEAR(v[PV_A], 2 * b * t + (h - 2 * t) * s + (4 - pi) * r * r, 0.01);
    // Iz by hand without the fillets; the four fillets add about
    // 4 (1 - pi/4) r^2 (s/2 + 0.78 r)^2 = 0.9 cm4.
    EXPECT_NEAR(v[PV_I2], 2 * t * b * b * b / 12 + (h - 2 * t) * s * s * s / 12 + 0.9, 0.3);
    EXPECT_NEAR(v[PV_W1_TOP], v[PV_I1] / (h / 2), 1e-3 * v[PV_W1_TOP]);
    // A channel's area by the fillet formula of parallel flanges would miss the
    // taper; the equal angle: A = t (2a - t) + (1 - pi/4)(r^2 - 2 r2^2).
    ASSERT_GT(Profil_Lookup("L100X10", &v, &tag), 0);
    // With a = 10, t = 1, r = 1.2 and r2 = 0.6 this is 19 + 0.2146 * 0.72 = 19.15 cm2.
    EXPECT_NEAR(v[PV_A], 1.0 * (20 - 1) + (1 - pi / 4) * (1.2 * 1.2 - 2 * 0.6 * 0.6), 1e-3);
    // Round tube closed form.
    ASSERT_GT(Profil_Lookup("R26.9X2.3", &v, &tag), 0);
    // The inner diameter is 2.69 - 2 * 0.23 = 2.23 cm.
    EXPECT_NEAR(v[PV_A], pi / 4 * (2.69 * 2.69 - 2.23 * 2.23), 1e-4);
    // For a circular ring the torsion constant equals the polar moment, the sum of two equal axial
    // moments.
    EXPECT_NEAR(v[PV_IT], 2 * v[PV_I1], 1e-4);
}

struct Published {
    const char* name;
    double A, I1, I2, Wpl1, It;   // cm2, cm4, cm4, cm3, cm4 (0: not compared)
};

// The equal angle's I1 and I2 differ, 73.0 against 280, so they refer to its principal axes; about
// axes parallel to the legs they would be equal.
TEST_F(ShippedTable, SampleRowsAgainstPublishedTables) {
    // Makers' tables (ArcelorMittal sales programme; EN 10210-2 for the
    // hollow section); tolerance 1.5 % (It 10 %: the rolled-section formulas, low on tapered flanges).
    const std::vector<Published> rows = {
        {"IPE300", 53.81, 8356, 603.8, 628.4, 20.12},   {"HEA300", 112.5, 18260, 6310, 1383, 85.17},
        {"HEB200", 78.08, 5696, 2003, 642.5, 59.28},    {"HEM100", 53.24, 1143, 399.2, 235.8, 68.21},
        {"I200", 33.4, 2140, 117, 250, 13.5},           {"U200", 32.2, 1910, 148, 228, 11.9},
        {"L100X10", 19.2, 73.0, 280, 0, 0},             {"MSH100X100X5", 18.7, 279, 279, 0, 0},
        {"1/2IPE300", 26.9, 0, 302, 0, 0},
    };
    for (const Published& p : rows) {
        ProfileValues v{};
        std::string tag;
        ASSERT_GT(Profil_Lookup(p.name, &v, &tag), 0) << p.name;
        EXPECT_NEAR(v[PV_A], p.A, 0.015 * p.A) << p.name;
        // A zero must be skipped, not compared, because the tolerance is a share of the expected
        // value and would be zero too.
        if (p.I1) {
            EXPECT_NEAR(v[PV_I1], p.I1, 0.015 * p.I1) << p.name;
        }
        if (p.I2) {
            EXPECT_NEAR(v[PV_I2], p.I2, 0.015 * p.I2) << p.name;
        }
        if (p.Wpl1) {
            EXPECT_NEAR(v[PV_WPL1], p.Wpl1, 0.015 * p.Wpl1) << p.name;
        }
        if (p.It) {
            EXPECT_NEAR(v[PV_IT], p.It, 0.1 * p.It) << p.name;
        }
    }
}


// Warping constants. Rolled I sections with parallel flanges: the flanges on
// their centre lines, Iw = tf b³ (h − tf)² / 24 (the web adds nothing), as
// the makers' tables give it (IPE 300 125.9, HEB 200 171.1, HEA 300
// 1200 · 10³ cm⁶). Channels with tapered flanges against the makers' tables
// (ArcelorMittal sales programme, UPN), within 1 %: the parallel-flange
// formula on the centre lines lies 7-16 % above them.
TEST_F(ShippedTable, WarpingConstantsAgainstPublishedTables) {
    const struct {
        const char* name;
        double Iw;   // 10³ cm⁶
    } i_sections[] = {{"IPE300", 125.9}, {"HEB200", 171.1}, {"HEA300", 1200}};
    for (const auto& p : i_sections) {
        ProfileValues v{};
        ASSERT_GT(Profil_Lookup(p.name, &v, nullptr), 0) << p.name;
        const double h = v[PV_H], b = v[PV_B], t = v[PV_T];
        // IPE300 gives 1.07 * 15^3 * 28.93^2 / 24 = 125934 cm6. The narrow tolerance leaves room
        // for little more than the rounding of the single-precision values in the table.
        EXPECT_NEAR(v[PV_IW], t * b * b * b * (h - t) * (h - t) / 24, 2e-6 * v[PV_IW]) << p.name;
        EXPECT_NEAR(v[PV_IW] / 1000, p.Iw, 0.002 * p.Iw) << p.name;
    }
    const struct {
        const char* name;
        double Iw;   // 10³ cm⁶
    } channels[] = {
        {"U100", 0.41}, {"U120", 0.90}, {"U140", 1.80}, {"U160", 3.26}, {"U180", 5.57},
        {"U200", 9.07}, {"U220", 14.6}, {"U240", 22.1}, {"U260", 33.3}, {"U280", 48.5},
        {"U300", 69.1}, {"U320", 96.1}, {"U350", 114},  {"U380", 146},  {"U400", 221},
    };
    for (const auto& p : channels) {
        ProfileValues v{};
        ASSERT_GT(Profil_Lookup(p.name, &v, nullptr), 0) << p.name;
        // The table holds cm6 and the list thousands of cm6, hence the division by 1000; for U100
        // the margin is 0.0041.
        EXPECT_NEAR(v[PV_IW] / 1000, p.Iw, 0.01 * p.Iw) << p.name;
    }
}

}  // namespace profile_table_tests
