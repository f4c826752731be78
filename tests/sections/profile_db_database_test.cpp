// The profile database on small synthetic files, the shear areas against the
// rolled-section formulas of DIN EN 1993-1-1 6.2.6(3), and the profile
// manager tool, which is absent here.
#include "sections/profile_database.h"

#include "platform/environment.h"
#include "platform/log.h"
#include "sections/thinwall_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace profile_db_database_tests {

// The writing side of one 200-byte database record. Tests fill it in plain form and Encode packs
// it, so each layout rule the reader depends on is stated once more here, independently of the
// reader.
struct DbRecord {
    std::string first, second;
    int family = 0;   // index into "DUTLRKZEFO"
    int k = 3;        // rotation of the stored names
    int series = 1;
    unsigned char flags = 0;
    std::array<float, 39> values{};
    // A value of 0 or more overrides the length byte only. The name bytes written stay the same,
    // which lets a test store lengths that do not match the names.
    int c = -1, d = -1;   // stored lengths; -1: the names' own
};

// Rotates left within one byte, the bits pushed out at the top coming back at the bottom. With k =
// 3, 'P' (0x50) gives 0x280 | 0x02, cut to 0x82. The mask makes k = 8 the same as 0 and k = 12 the
// same as 4.
unsigned char Rotl(unsigned char b, int k) {
    k &= 7;
    return k ? static_cast<unsigned char>((b << k) | (b >> (8 - k))) : b;
}

// Layout: byte 0 family and rotation, 1 and 2 the name lengths, 3 series, 4 flags, 5 to 43 both
// names run together, 44 to 199 the 39 floats. There is no separator between the names, so only
// the length bytes tell where the second begins.
std::string Encode(const DbRecord& r) {
    std::string out(200, '\0');
    // The family takes the upper four bits and the rotation the lower four: family 6 with k = 5
    // gives 0x65. A k above 15 would spill into the family.
    out[0] = static_cast<char>((r.family << 4) | r.k);
    out[1] = static_cast<char>(r.c >= 0 ? r.c : static_cast<int>(r.first.size()));
    out[2] = static_cast<char>(r.d >= 0 ? r.d : static_cast<int>(r.second.size()));
    out[3] = static_cast<char>(r.series);
    out[4] = static_cast<char>(r.flags);
    const std::string names = r.first + r.second;
    // The limit of 39 keeps the names out of the values: the last name byte lands at 5 + 38 = 43,
    // just before the floats at 44. Unused name bytes stay 0.
    for (std::size_t i = 0; i < names.size() && i < 39; ++i)
        out[5 + i] = static_cast<char>(Rotl(static_cast<unsigned char>(names[i]), r.k));
    std::memcpy(out.data() + 44, r.values.data(), 156);   // the build machine is little-endian
    return out;
}

// Gives each test its own folder tree and points DATA, EXEC and TEMP into it. The database, the
// triangulation switch and the log are process-wide state, so they are reset here as well.
class ProfileDb : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test processes running side by side apart. The remove_all
        // that follows clears what an aborted run with the same id may have left.
        dir_ = fs::temp_directory_path() / ("brth_profdb_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "exec");
        fs::create_directories(dir_ / "temp");
        Save("DATA", dir_ / "data");
        Save("EXEC", dir_ / "exec");
        Save("TEMP", dir_ / "temp");
        Reset_Profile_Database();
        Dwqb_Force_Triangulation = 0;
        Platform_Log_Clear();
    }
    // Restores the environment before the folder goes. A variable that was not set before is
    // removed again rather than left as an empty string.
    void TearDown() override {
        for (auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        Reset_Profile_Database();
        Dwqb_Force_Triangulation = 0;
        fs::remove_all(dir_);
    }
    void Save(const std::string& name, const fs::path& value) {
        const char* old = std::getenv(name.c_str());
        // The old value must be copied before setenv, since the pointer from getenv may no longer
        // be valid afterwards. nullopt records "was not set", which differs from "set but empty".
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // Replaces the whole file with the records back to back, without a header. It does not sort:
    // the caller must pass them in order of first name if the bisection is to find them.
    void Write_Db(const std::vector<DbRecord>& records) {
        std::ofstream out(dir_ / "data" / "Kestrowana.bin", std::ios::binary);
        for (const DbRecord& r : records) out << Encode(r);
    }
    void Install_Tool() { std::ofstream(dir_ / "exec" / "TRENVIK.exe") << "x"; }
    fs::path dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Records sorted by first name (case-insensitive) with second names that do
// not follow that order.
std::vector<DbRecord> Sample(int n) {
    // Three digits with leading zeros make text order equal number order, up to i = 142 (P994).
    // The second names count down from n to 1, so they run against the file order.
    std::vector<DbRecord> v;
    for (int i = 0; i < n; ++i) {
        DbRecord r;
        char buf[32];
        std::snprintf(buf, sizeof buf, "P%03d", i * 7);
        r.first = buf;
        std::snprintf(buf, sizeof buf, "alias %d", n - i);
        r.second = buf;
        r.k = i % 9;   // every usable rotation
        r.family = i % 10;
        // Value 0 identifies the record in the tests. Values 12 and 13 are stored tenfold, so 50
        // and 70 read back as 5 and 7.
        r.values[0] = static_cast<float>(100 + i);
        r.values[12] = 50;
        r.values[13] = 70;
        v.push_back(r);
    }
    return v;
}

TEST_F(ProfileDb, ReadsRotatedNamesAndCorrectsValues) {
    DbRecord z;
    z.first = "Z 160";
    z.second = "Z-Stahl 160";
    z.family = 6;   // Z
    z.k = 5;
    // Above 127, so a series byte read as a signed char would come out negative.
    z.series = 200;
    z.flags = 0xDB;   // 1 1 011 011
    z.values[1] = 70;   // stored as the mean of width and web
    z.values[2] = 8;
    z.values[12] = 123.0f;
    z.values[13] = 45.0f;
    // The last of the 39 values, in bytes 196 to 199: a wrong start or count of the floats would
    // show here.
    z.values[38] = 2.5f;
    Write_Db({z});
    std::FILE* f = std::fopen((dir_ / "data" / "Kestrowana.bin").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    ProfilDbRecord r;
    ASSERT_EQ(Profil_Db_Read_Record(f, &r), PROFIL_DB_READ_OK);
    std::fclose(f);
    EXPECT_EQ(r.first_name, "Z 160");
    EXPECT_EQ(r.second_name, "Z-Stahl 160");
    EXPECT_EQ(r.family, 'Z');
    EXPECT_EQ(r.series, 200);
    EXPECT_EQ(r.flag_bit7, 1);
    EXPECT_EQ(r.flag_bit6, 1);
    EXPECT_EQ(r.flag_bits3_5, 3);
    EXPECT_EQ(r.flag_bits0_2, 3);
    EXPECT_FLOAT_EQ(r.values[1], 132.0f);   // 2 * 70 - 8
    EXPECT_FLOAT_EQ(r.values[12], 12.3f);
    EXPECT_FLOAT_EQ(r.values[13], 4.5f);
    EXPECT_FLOAT_EQ(r.values[38], 2.5f);
}

TEST_F(ProfileDb, FindsFirstNamesByBisectionAndSecondNamesByTheLinearPass) {
    const auto records = Sample(23);
    Write_Db(records);
    for (const DbRecord& r : records) {
        SCOPED_TRACE(r.first);
        ProfilDbRecord* a = Profil_Db_Find(r.first.c_str());
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->values[0], r.values[0]);
        EXPECT_FLOAT_EQ(a->values[12], 5.0f);
        // lower case finds it as well, from the list now
        std::string lower = r.first;
        lower[0] = 'p';
        EXPECT_EQ(Profil_Db_Find(lower.c_str()), a);
    }
    // Empties the list filled by the loop, so the next lookup has to go to the file and the size
    // check below counts that one record alone.
    Reset_Profile_Database();
    // a second name only: the bisection fails, the linear pass finds it
    ProfilDbRecord* b = Profil_Db_Find("ALIAS 5");
    ASSERT_NE(b, nullptr);
    // The second name is "alias 23 - i", so alias 5 belongs to i = 18, and 18 * 7 = 126.
    EXPECT_EQ(b->first_name, "P126");   // i = 18
    EXPECT_EQ(Profil_Db_List.records.size(), 1u);
    EXPECT_EQ(Profil_Db_Find("nothing"), nullptr);
    // A failed lookup adds nothing to the list.
    EXPECT_EQ(Profil_Db_List.records.size(), 1u);
}

TEST_F(ProfileDb, SmallFilesSkipTheBisection) {
    // "alias 1" is the last record in both files: P000 itself for n = 1 and P007 for n = 2. P001
    // lies between the two and must not match either.
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        Reset_Profile_Database();
        Write_Db(Sample(n));
        EXPECT_NE(Profil_Db_Find("P000"), nullptr);
        EXPECT_NE(Profil_Db_Find("alias 1"), nullptr);
        EXPECT_EQ(Profil_Db_Find("P001"), nullptr);
    }
}

TEST_F(ProfileDb, RecordsThatCannotBeDecodedAreSkipped) {
    auto records = Sample(5);
    records[1].c = 30;   // c + d = 30 + 7 > 39
    // Together with the first length this claims 30 + 10 = 40 name bytes, one more than the 39
    // there are.
    records[1].d = 10;
    // 12 fits the four bits of byte 0 and so reaches the reader as it is, while Rotl turns the
    // names by 12 & 7 = 4. The record has to be skipped, not read with the reduced rotation.
    records[3].k = 12;   // no rotation of one byte
    records.push_back(records[4]);
    records.back().first = "Q";
    records.back().second = "tail";
    Write_Db(records);
    EXPECT_EQ(Profil_Db_Find(records[1].first.c_str()), nullptr);
    EXPECT_EQ(Profil_Db_Find(records[3].first.c_str()), nullptr);
    EXPECT_EQ(Profil_Db_Find("alias 2"), nullptr);   // record 3's second name
    EXPECT_NE(Profil_Db_Find("P028"), nullptr);      // record 4 beyond them
    EXPECT_NE(Profil_Db_Find("tail"), nullptr);      // the linear pass goes past them
    // a torn last record and a missing file answer nothing
    {
        // 77 bytes are less than one record of 200, so the file no longer ends on a record
        // boundary. The whole records before them must still be found.
        std::ofstream(dir_ / "data" / "Kestrowana.bin", std::ios::binary | std::ios::app) << std::string(77, 'x');
    }
    Reset_Profile_Database();
    EXPECT_NE(Profil_Db_Find("tail"), nullptr);
    fs::remove(dir_ / "data" / "Kestrowana.bin");
    Reset_Profile_Database();
    EXPECT_EQ(Profil_Db_Find("P000"), nullptr);
}

// Shear areas: rolled I and H A - 2bt_f + (t_w + 2r)t_f, welded-like (r once),
// channels A - 2bt_f + (t_w + r)t_f, T sections, tubes 2A/pi, RHS Ah/(b + h).
struct ShearCase {
    // The upper fields are the inputs in mm and mm2, the next three the expected areas. known is
    // the expected return value: series 30 is known although its areas are 0, series 61 is not.
    int series;
    double h, b, s, t, A, r;
    double web, ay, az;
    int known;
};

TEST(ProfileDbShear, AreasPerSeriesCode) {
    const double pi = std::numbers::pi;
    // IPE 300: h 300, b 150, tw 7.1, tf 10.7, r 15, A 5381 mm2; tables give Avz = 2568 mm2
    const double A_ipe = 5381;
    // For the IPE 300: 5381 - 2 * 150 * 10.7 + (7.1 + 2 * 15) * 10.7 = 2567.97, which the tables
    // round to 2568.
    const std::vector<ShearCase> cases = {
        {14, 300, 150, 7.1, 10.7, A_ipe, 15, 7.1 * (300 - 21.4), 2 * 150 * 10.7, 2568.0, 1},
        {35, 300, 150, 7.1, 10.7, A_ipe, 15, 7.1 * (300 - 21.4), 2 * 150 * 10.7, 2568.0, 1},
        // UPE-like channel: r counted once
        {15, 200, 80, 6, 11, 2900, 13, 6 * (200 - 22), 2 * 80 * 11, 2900 - 2 * 80 * 11 + 11 * (6 + 13), 1},
        {20, 100, 100, 11, 11, 2090, 10, 11 * (100 - 11), 100 * 11, 2090 - 100 * 11 + (11 + 20) * 11 / 2.0, 1},
        {24, 114.3, 114.3, 5, 5, 1720, 0, 0, 2 * 1720 / pi, 2 * 1720 / pi, 1},
        {27, 200, 100, 6, 6, 3360, 0, 0, 3360 * 100 / 300.0, 3360 * 200 / 300.0, 1},
        {33, 100, 50, 5, 5, 500, 0, 0, 5 * 50, 5 * 100, 1},
        {30, 100, 50, 5, 5, 500, 0, 0, 0, 0, 1},
        {61, 100, 50, 5, 5, 500, 0, 0, 0, 0, 0},
    };
    for (const ShearCase& c : cases) {
        SCOPED_TRACE(c.series);
        ProfilDbRecord r;
        r.series = c.series;
        r.values[0] = static_cast<float>(c.h);
        r.values[1] = static_cast<float>(c.b);
        r.values[2] = static_cast<float>(c.s);
        r.values[3] = static_cast<float>(c.t);
        r.values[4] = static_cast<float>(c.A);
        r.values[26] = static_cast<float>(c.r);
        // Starting at -1 shows that the function writes all three results, also where the expected
        // area is 0 or the series is unknown.
        double web = -1, ay = -1, az = -1;
        EXPECT_EQ(Profil_Db_Shear_Areas(&r, &web, &ay, &az), c.known);
        // Series 14 and 35 are compared with the rounded table value, hence 1 mm2. The others get
        // a thousandth of the area, with a floor of 1e-3 so that an expected 0 still has a
        // tolerance.
        const double tol = c.series == 14 || c.series == 35 ? 1.0 : 1e-3 * std::max(1.0, c.az);
        EXPECT_NEAR(web, c.web, 1e-2);
        EXPECT_NEAR(ay, c.ay, 1e-2);
        EXPECT_NEAR(az, c.az, tol);
    }
    double web = -1, ay = -1, az = -1;
    EXPECT_EQ(Profil_Db_Shear_Areas(nullptr, &web, &ay, &az), 0);
    EXPECT_EQ(web + ay + az, 0);
}

TEST_F(ProfileDb, InterfaceOffOrToolAbsentLeavesTheDatabaseAlone) {
    Write_Db(Sample(3));
    EXPECT_EQ(Profil_Manager_Tool_Present(), 0);   // off
    Profil_Manager_Enable();
    EXPECT_EQ(Dwqb_Force_Triangulation, 1);
    EXPECT_EQ(Profil_Manager_Tool_Present(), 0);   // no TRENVIK.exe
    Install_Tool();
    // The answer 0 from before the installation is kept. Only Reset_Profile_Database drops it, and
    // that also switches the interface off, so Profil_Manager_Enable has to follow again.
    EXPECT_EQ(Profil_Manager_Tool_Present(), 0);   // tested once and kept
    Reset_Profile_Database();
    Profil_Manager_Enable();
    EXPECT_EQ(Profil_Manager_Tool_Present(), 1);
    EXPECT_EQ(Modeller_Present(), 0);
    // through the profile table
    Reset_Profile_Table();
    ProfileValues v{};
    EXPECT_EQ(Profil_Lookup("P007", &v, nullptr), PROFIL_FROM_DATABASE);
    EXPECT_FLOAT_EQ(v[0], 101.0f);
    // The fixture resets the database but not the profile table, so the record taken over from
    // this test's file is cleared here.
    Reset_Profile_Table();
}

TEST_F(ProfileDb, BriefFromTheDatabaseOrTheTable) {
    auto records = Sample(3);
    // Each value equals its index, so the brief's numbers show directly which value landed where.
    // 12 and 13 are set to 120 and 130 because reading divides them by 10.
    for (int i = 0; i < 39; ++i) records[1].values[static_cast<std::size_t>(i)] = static_cast<float>(i);
    records[1].values[12] = 120;
    records[1].values[13] = 130;
    records[1].second = "a second name longer than 15";
    records[1].family = 0;
    records[2].second.clear();
    Write_Db(records);
    Install_Tool();
    Profil_Manager_Enable();
    ProfileBrief* b = Get_Profile_Brief("P007");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->family, 'D');
    EXPECT_EQ(b->name, "a second name l");
    EXPECT_FLOAT_EQ(b->values[8], 8);
    EXPECT_FLOAT_EQ(b->values[9], 10);    // value 9 is left out
    EXPECT_FLOAT_EQ(b->values[11], 12);   // value 12 / 10
    EXPECT_FLOAT_EQ(b->values[26], 27);
    ASSERT_NE(Get_Profile_Brief("P014"), nullptr);
    EXPECT_EQ(Get_Profile_Brief("P014")->name, "neues Profil   ");

    // interface off: the profile table, first record beginning with the name
    Reset_Profile_Database();
    {
        std::ofstream out(dir_ / "data" / "PROFIL", std::ios::binary);
        for (const char* n : {"HEA200", "IPE300", "IPE330"}) {
            std::string name = n;
            name.resize(16, ' ');
            std::array<float, 35> values{};
            // Index 4 is the digit after the 3 in the IPE names: IPE300 gets 30 and IPE330 gets
            // 33. The value therefore tells which of the two records matching "ipe3" was taken.
            values[0] = n[4] == '0' ? 30.0f : 33.0f;
            out.write(name.data(), 16);
            out.write(reinterpret_cast<const char*>(values.data()), 140);
            out.write("A  D", 4);
        }
    }
    b = Get_Profile_Brief("  ipe3 ");
    ASSERT_NE(b, nullptr);
    // The name is the one asked for, trimmed, in capitals and padded to 15 characters, not the
    // IPE300 of the record found.
    EXPECT_EQ(b->name, "IPE3           ");
    EXPECT_FLOAT_EQ(b->values[0], 30.0f);
    EXPECT_EQ(b->family, 'D');
    EXPECT_EQ(Get_Profile_Brief("   "), nullptr);
    EXPECT_EQ(Get_Profile_Brief("HEB"), nullptr);
    EXPECT_EQ(Get_Profile_Brief(nullptr), nullptr);
}

bool Logged(const std::string& part) {
    for (const std::string& e : Platform_Log_Entries())
        if (e.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(ProfileDb, ChooseWithTheToolAbsentStartsNothingAndTakesNoStaleAnswer) {
    // a stale answer of an earlier run
    std::ofstream(dir_ / "temp" / "PROFIL") << "IPE 300\n";
    Profil_Manager_Set_Default("HEA 200");
    Profil_Manager_Set_Filter("D");
    EXPECT_EQ(Profil_Manager_Choose(1), nullptr);
    EXPECT_FALSE(fs::exists(dir_ / "temp" / "PROFIL"));
    // interface off: PROFILE with (path, TRANSFER) only; the start is reported
    EXPECT_TRUE(Logged("PROFILE (TRANSFER) mode 1"));
    EXPECT_FALSE(Logged("DEFAULT="));

    Platform_Log_Clear();
    Install_Tool();
    Profil_Manager_Enable();
    EXPECT_EQ(Profil_Manager_Choose(1), nullptr);
    // The default and the filter set above still hold for this second call. The blank in "HEA 200"
    // is passed as "~".
    EXPECT_TRUE(Logged("TRENVIK (TRANSFER, DEFAULT=HEA~200, FILTER=D) mode 1"));

    Platform_Log_Clear();
    // With 0 neither the transfer nor the default and filter are passed, and PROFILE is started
    // even though the tool is now present.
    EXPECT_EQ(Profil_Manager_Choose(0), nullptr);
    EXPECT_TRUE(Logged("PROFILE () mode 1"));

    ::unsetenv("EXEC");
    Platform_Log_Clear();
    // Without EXEC no start is attempted, so nothing is logged. TearDown puts the variable back.
    EXPECT_EQ(Profil_Manager_Choose(1), nullptr);
    EXPECT_TRUE(Platform_Log_Entries().empty());
}

TEST_F(ProfileDb, AnswerFileKeepsItsLastCharacter) {
    struct Case {
        const char* content;
        const char* answer;
    } cases[] = {
        {"HEA 200\n", "HEA 200"},
        {"HEA 200\r\n", "HEA 200"},
        {"  IPE 300  \nsecond line\n", "IPE 300"},
        {"RRW 100x5", "RRW 100x5"},   // no line end: nothing is cut
        {"\n", ""},
    };
    const std::string path = (dir_ / "temp" / "PROFIL").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before it is read. Binary mode keeps "\r\n" as written.
        std::ofstream(path, std::ios::binary) << c.content;
        const char* a = Profil_Manager_Read_Answer(path);
        ASSERT_NE(a, nullptr);
        EXPECT_STREQ(a, c.answer);
        EXPECT_FALSE(fs::exists(path));
    }
    // The last pass deleted the file. A missing file gives nullptr, whereas an empty first line
    // gives an empty string.
    EXPECT_EQ(Profil_Manager_Read_Answer(path), nullptr);
}

}  // namespace profile_db_database_tests
