// The steel profile reader on a profile file written by the test: records of
// 160 bytes, a 16-byte name field and 35 little-endian floats.

#include "sheetdata/steel_profiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/settings.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "sections/profile_table.h"
#include "support/test_folder.h"

namespace {

// One record: the name padded with blanks, value k = base + k, a tag.
std::string Profile_Record(const std::string& name, float base) {
    // The 16-byte name and 35 floats of 4 bytes end at byte 156, and the 4-byte tag fills the
    // rest: 16 + 140 + 4 = 160.
    std::string r(160, '\0');
    std::string field = name.substr(0, 16);
    // Longer names were cut to 16 above and shorter ones are filled here, so the replace below
    // swaps 16 bytes for 16 and the record keeps its length.
    field.resize(16, ' ');
    r.replace(0, 16, field);
    for (int k = 0; k < 35; ++k) {
        const float v = base + static_cast<float>(k);
        std::uint32_t bits;
        // Copying the bits and shifting them out lowest byte first gives little-endian floats
        // whatever the byte order of the machine running the test.
        std::memcpy(&bits, &v, sizeof bits);
        for (int b = 0; b < 4; ++b) r[static_cast<std::size_t>(16 + 4 * k + b)] = static_cast<char>(bits >> (8 * b));
    }
    r.replace(156, 4, "000U");
    return r;
}

// Points DATA at a folder of its own for each test. The reader, the profile table and the
// component settings outlive a test, so they are reset on both sides of it; otherwise a profile
// remembered from one folder could answer a read in the next.
class SteelProfilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Steel_Profile_Reader();
        Reset_Profile_Table();
        Reset_Component_Settings();
        Platform_Log_Clear();
        // The value is copied before setenv runs, because the pointer from getenv may not survive
        // a change of the environment. had_data_ keeps an unset variable apart from an empty one,
        // so that TearDown can restore either.
        const char* old = std::getenv("DATA");
        old_data_ = old ? old : "";
        had_data_ = old != nullptr;
        setenv("DATA", folder_.path().c_str(), 1);
    }
    void TearDown() override {
        if (had_data_)
            setenv("DATA", old_data_.c_str(), 1);
        else
            unsetenv("DATA");
        Reset_Steel_Profile_Reader();
        Reset_Profile_Table();
        Reset_Component_Settings();
    }
    // Records are joined without separators, so a record shorter than 160 bytes yields a file cut
    // inside a record.
    void Write_Profiles(const std::vector<std::string>& records, const std::string& file = "PROFIL") {
        std::string bytes;
        for (const std::string& r : records) bytes += r;
        Write_All(folder_ / file, bytes);
    }
    bool Logged(const std::string& text) const {
        for (const std::string& e : Platform_Log_Entries())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
    TestFolder folder_;
    std::string old_data_;
    bool had_data_ = false;
};

TEST_F(SteelProfilesTest, NameTables) {
    EXPECT_EQ(U_Profile_Names.size(), 46u);
    EXPECT_EQ(L_Profile_Names.size(), 109u);
    EXPECT_EQ(Steel_Profile_Name(REINF_U, 10), "U120");
    EXPECT_EQ(Steel_Profile_Name(REINF_L, 108), "L200X24");
    // The L table has 109 names, so 108 is the last index and 109 the first one outside. Outside
    // indices and kinds without a table give an empty name instead of failing.
    EXPECT_EQ(Steel_Profile_Name(REINF_L, 109), "");
    EXPECT_EQ(Steel_Profile_Name(REINF_U, -1), "");
    EXPECT_EQ(Steel_Profile_Name(REINF_TIMBER, 0), "");
    EXPECT_EQ(Steel_Profile_Index(REINF_U, "C380X86X74"), 45);
    EXPECT_EQ(Steel_Profile_Index(REINF_L, "U120"), -1);
}

// Values 0, 1, 2, 3, 9, 23, half of 16 and 4 of the file's record.
TEST_F(SteelProfilesTest, ReadsTheEightValuesOncePerRepeatedName) {
    Write_Profiles({Profile_Record("U100", 100), Profile_Record("U120", 200), Profile_Record("U140", 300)});
    ProfileRecord record;
    ASSERT_EQ(Read_Steel_Profile(record, REINF_U, 10), PROFILE_READ);
    EXPECT_EQ(record.name, "U120");
    // With base 200 each number shows its place in the record: 209 is value 9, 223 is value 23,
    // and 216 / 2 = 108 comes from value 16.
    EXPECT_EQ(record.values, (std::array<double, 8>{200, 201, 202, 203, 209, 223, 216 / 2.0, 204}));
    EXPECT_EQ(Steel_Profile_Reader_State().file_searches, 1);

    ProfileRecord other;
    // A fresh record is filled without a second search, so the values come from what the reader
    // remembered and not from leftovers in the target.
    ASSERT_EQ(Read_Steel_Profile(other, REINF_U, 10), PROFILE_READ);
    EXPECT_EQ(other.name, "U120");
    EXPECT_EQ(other.values, record.values);
    EXPECT_EQ(Steel_Profile_Reader_State().file_searches, 1);

    ASSERT_EQ(Read_Steel_Profile(other, REINF_U, 11), PROFILE_READ);
    EXPECT_EQ(other.values[0], 300);
    EXPECT_EQ(Steel_Profile_Reader_State().file_searches, 2);
}

TEST_F(SteelProfilesTest, LowerCaseNamesInTheFileAreFound) {
    // Both the file name and the names inside it are in lower case here; the record still comes
    // back with the spelling of the name table.
    Write_Profiles({Profile_Record("l20x3", 5), Profile_Record("u30x15", 7)}, "profil");
    ProfileRecord record;
    ASSERT_EQ(Read_Steel_Profile(record, REINF_L, 0), PROFILE_READ);
    EXPECT_EQ(record.name, "L20X3");
    EXPECT_EQ(record.values[0], 5);
    // "U30" is no prefix match of "U30X15".
    EXPECT_EQ(Read_Steel_Profile(record, REINF_U, 0), PROFILE_NOT_FOUND);
}

// An unknown profile is reported; the side keeps its profile, and its index
// keeps naming it.
TEST_F(SteelProfilesTest, UnknownProfileIsReportedAndTheSideStaysConsistent) {
    Write_Profiles({Profile_Record("U100", 100), Profile_Record("U120", 200)});
    ReinforcementSide side;
    ASSERT_EQ(Select_Steel_Profile(side, REINF_U, 9), PROFILE_READ);
    EXPECT_EQ(side.kind, REINF_U);
    EXPECT_EQ(side.profile_index, 9);
    EXPECT_EQ(side.profile.name, "U100");

    const ProfileRecord before = side.profile;
    // Index 12 is U160, which the file lacks. The side was filled by the call before, so a partial
    // overwrite would show in the name, the values or the index.
    EXPECT_EQ(Select_Steel_Profile(side, REINF_U, 12), PROFILE_NOT_FOUND);
    EXPECT_TRUE(Logged("Das Profil U160 ist in der"));
    EXPECT_EQ(side.profile.name, before.name);
    EXPECT_EQ(side.profile.values, before.values);
    EXPECT_EQ(side.profile_index, 9);

    // Kind and index only name a profile together: index 3 belongs to the L table, so a failed
    // change of kind must leave both as they were.
    EXPECT_EQ(Select_Steel_Profile(side, REINF_L, 3), PROFILE_NOT_FOUND);
    EXPECT_EQ(side.kind, REINF_U);
    EXPECT_EQ(side.profile_index, 9);

    // An index outside the table changes nothing and reads nothing.
    const int searches = Steel_Profile_Reader_State().file_searches;
    EXPECT_EQ(Select_Steel_Profile(side, REINF_U, 46), PROFILE_NO_TABLE);
    EXPECT_EQ(Select_Steel_Profile(side, REINF_PLATE, 0), PROFILE_NO_TABLE);
    EXPECT_EQ(Steel_Profile_Reader_State().file_searches, searches);
    EXPECT_EQ(side.profile_index, 9);
}

TEST_F(SteelProfilesTest, MissingFileIsReportedOnEveryMiss) {
    ProfileRecord record;
    // The same index is asked for twice on purpose: a failure is not remembered, so each call
    // reports again and the count below is 2.
    EXPECT_EQ(Read_Steel_Profile(record, REINF_U, 10), PROFILE_NO_FILE);
    EXPECT_EQ(Read_Steel_Profile(record, REINF_U, 10), PROFILE_NO_FILE);
    int reports = 0;
    for (const std::string& e : Platform_Log_Entries())
        if (e.find("Die Profildatei kann nicht") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(Logged("geöffnet werden!"));
    EXPECT_EQ(record.name, "U30");
    EXPECT_EQ(record.values, (std::array<double, 8>{30, 30, 1, 1, 1, 1, 1, 5.44}));
}

// A file cut inside a record cannot be read as a table.
TEST_F(SteelProfilesTest, TruncatedTableIsNotRead) {
    // The file is 160 + 100 = 260 bytes long, no multiple of the record length. The result is the
    // one for a missing file, not the one for a profile that is not found.
    Write_Profiles({Profile_Record("U100", 1), Profile_Record("U120", 2).substr(0, 100)});
    ProfileRecord record;
    EXPECT_EQ(Read_Steel_Profile(record, REINF_U, 10), PROFILE_NO_FILE);
    EXPECT_EQ(record.name, "U30");
}

TEST_F(SteelProfilesTest, SectionPredicates) {
    for (int kind = -1; kind <= 9; ++kind)
        EXPECT_EQ(Is_Section_Kind_2_Or_5_To_8(kind), kind == 2 || (kind >= 5 && kind <= 8)) << kind;
    ComponentSettings& c = Component_Settings();
    c.material_type[0] = -13;
    struct Case {
        int variant, floor_kind;
        bool expected;
    };
    // With variant 2 every floor kind listed except 0 counts, including -1; the other variants
    // fail even with floor kind 2.
    const Case cases[] = {{2, -1, true}, {2, 1, true}, {2, 2, true}, {2, 0, false}, {0, 2, false}, {1, 2, false}};
    for (const Case& k : cases) {
        c.Component_Variant = k.variant;
        c.floor_kind = k.floor_kind;
        EXPECT_EQ(Is_I_Joist_Floor(), k.expected) << k.variant << " " << k.floor_kind;
    }
    // floor_kind is still 2 from the last case, so with variant 2 back only the material type can
    // turn the result to false.
    c.Component_Variant = 2;
    c.material_type[0] = 0;
    EXPECT_FALSE(Is_I_Joist_Floor());
}

}  // namespace

namespace {

// The shipped profile table read by the reader: every name of both tables
// is either read with its own name or reported as not available.
TEST(ShippedProfileTableTest, NamesOfBothTables) {
    // This test runs without the fixture and therefore saves and restores DATA itself; old is
    // later used only as a test for null, and the text comes from kept.
    const char* old = std::getenv("DATA");
    const std::string kept = old ? old : "";
    setenv("DATA", BRTH_DATA_DIR, 1);
    Reset_Steel_Profile_Reader();
    Reset_Profile_Table();
    int read = 0;
    for (int kind : {REINF_U, REINF_L}) {
        const int n = kind == REINF_U ? static_cast<int>(U_PROFILE_COUNT) : static_cast<int>(L_PROFILE_COUNT);
        for (int i = 0; i < n; ++i) {
            ProfileRecord record;
            const int r = Read_Steel_Profile(record, kind, i);
            // A single profile may be missing from the shipped table, but the table itself must
            // open for every name.
            EXPECT_NE(r, PROFILE_NO_FILE);
            if (r == PROFILE_READ) {
                ++read;
                EXPECT_EQ(record.name, Steel_Profile_Name(kind, i));
                EXPECT_GT(record.values[0], 0) << record.name;
            }
        }
    }
    // Without this the loop would also pass if no name at all were found.
    EXPECT_GT(read, 0);
    // U120 (DIN 1026-1): h 120 mm, b 55 mm, s 7 mm, t 9 mm, A 17.0 cm².
    ProfileRecord u120;
    if (Read_Steel_Profile(u120, REINF_U, 10) == PROFILE_READ) {
        // Lengths are held in centimetres, so 120 mm reads as 12.0 and 7 mm as 0.7; the last value
        // is the area in cm².
        EXPECT_NEAR(u120.values[0], 12.0, 1e-4);
        EXPECT_NEAR(u120.values[1], 5.5, 1e-4);
        EXPECT_NEAR(u120.values[2], 0.7, 1e-4);
        EXPECT_NEAR(u120.values[3], 0.9, 1e-4);
        EXPECT_NEAR(u120.values[7], 17.0, 0.1);
    }
    if (old)
        setenv("DATA", kept.c_str(), 1);
    else
        unsetenv("DATA");
    Reset_Steel_Profile_Reader();
    Reset_Profile_Table();
}

}  // namespace
