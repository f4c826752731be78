/*
 * Checks section records end to end: initialising them, writing and reading them as text, changing
 * their type, turning them into steel section requests, and deriving flat bar shape sets. The
 * fixture points DATA at the test data and resets the profile table and the imported section list
 * around each of its tests, because both are shared global state. Within a test, one record is
 * usually carried from step to step, so the order of the statements matters. The last test runs
 * without the fixture and feeds every prefix of a written record to the reader and to the profile
 * search.
 */
#include "sections/section_record.h"

#include "sections/profile_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace section_record_tests {

struct FileCloser {
    // unique_ptr skips its deleter for a null pointer, so a failed tmpfile never reaches fclose.
    // Closing also removes the temporary file.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class SectionRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string before setenv runs, since changing the variable may invalidate the
        // pointer that getenv returned.
        old_ = std::getenv("DATA") ? std::getenv("DATA") : "";
        ::setenv("DATA", BRTH_DATA_DIR, 1);
        Reset_Profile_Table();
        Reset_Imported_Sections();
    }
    void TearDown() override {
        ::setenv("DATA", old_.c_str(), 1);
        Reset_Profile_Table();
        Reset_Imported_Sections();
    }
    std::string old_;
};

// Floats are compared exactly and the imported section by pointer, so two separate sections with
// equal contents count as different.
bool Same(const SectionRecord& a, const SectionRecord& b) {
    return a.type == b.type && a.grade == b.grade && a.gamma_m_100 == b.gamma_m_100 && a.ints == b.ints &&
           a.extra == b.extra && a.start == b.start && a.end == b.end && a.name == b.name && a.imported == b.imported;
}

TEST_F(SectionRecords, TextRoundTripAndBoundedName) {
    SectionRecord r;
    Section_Record_Init(&r);
    EXPECT_EQ(r.name, "IPE300");
    EXPECT_STREQ(Profile_Series_Name(r.ints[1], r.ints[2]), "IPE300");   // series 5, index 32
    // 1.25 and 2.5 have exact binary forms, so the exact comparison in Same can hold after a trip
    // through text.
    r.start[3] = 1.25;
    r.end[3] = 2.5;
    File f{std::tmpfile()};
    ASSERT_EQ(Section_Record_Write(f.get(), &r), 1);
    // Writing leaves the stream at its end; without the rewind the read would find nothing.
    std::rewind(f.get());
    SectionRecord back;
    ASSERT_EQ(Section_Record_Read(f.get(), &back), 1);
    EXPECT_TRUE(Same(r, back));
    // An imported record with position 0 reads back without a section.
    r.type = SECTION_TYPE_IMPORTED;
    File g{std::tmpfile()};
    Section_Record_Write(g.get(), &r);
    std::rewind(g.get());
    ASSERT_EQ(Section_Record_Read(g.get(), &back), 1);
    EXPECT_EQ(back.imported, nullptr);
    // A position that names no section fails; an empty name fails.
    File h{std::tmpfile()};
    // The second row fills ints: ints[1] = 5 is the series, ints[2] = 32 the index and ints[5] =
    // 311 the profile number. The closing 3 is the list position, which names nothing because
    // SetUp reset the list.
    std::fputs("999 5 110\n 0 5 32 0 0 311 0 0 0 7319\n", h.get());
    for (int i = 0; i < 3; ++i) std::fputs(" 0 0 0 0 0 0 0 0 0 0\n", h.get());
    std::fputs("\xAE" "IPE300" "\xAF\n3\n", h.get());
    std::rewind(h.get());
    EXPECT_EQ(Section_Record_Read(h.get(), &back), 0);
    // A quoted name longer than the 35-character field is cut to it.
    File k{std::tmpfile()};
    std::fputs("0 5 110\n 0 5 32 0 0 311 0 0 0 7319\n", k.get());
    for (int i = 0; i < 3; ++i) std::fputs(" 0 0 0 0 0 0 0 0 0 0\n", k.get());
    // The literal is split after \xAE because a hex escape takes in all hex digits that follow,
    // and the name begins with some. The name has 60 characters, of which 35 remain.
    std::fputs("\xAE" "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ" "\xAF\n0\n", k.get());
    std::rewind(k.get());
    ASSERT_EQ(Section_Record_Read(k.get(), &back), 1);
    EXPECT_EQ(back.name.size(), 35u);
}

TEST_F(SectionRecords, TypeChangeRestrictAndRequest) {
    SectionRecord r;
    Section_Record_Init(&r);
    Section_Record_Lookup_Values(&r);
    EXPECT_EQ(r.ints[5], 311);
    EXPECT_FLOAT_EQ(r.start[0], 30.0f);
    EXPECT_FLOAT_EQ(r.start[6], 0.71f);
    ASSERT_EQ(Section_Record_Set_Type(2, &r), 1);
    EXPECT_EQ(r.ints[1], 2);
    EXPECT_EQ(r.name, "C380X86X74");
    EXPECT_EQ(r.type, 2);
    EXPECT_FLOAT_EQ(r.start[0], 30.0f);   // the old values until the next lookup
    // Request of a profile by name: four blanks and the name padded to 35.
    Section_Record_Init(&r);
    SteelSectionDescription d;
    SteelSectionRequest q;
    SteelSectionName n;
    ASSERT_EQ(Section_Record_Request(&r, 0.5, &d, &q, &n), 1);
    // 4 blanks + 6 letters + 29 blanks = 39 characters, the prefix of 4 plus the name field of 35.
    EXPECT_EQ(n, "    IPE300" + std::string(29, ' '));
    EXPECT_EQ(d.kind, 0);
    EXPECT_EQ(d.profile_number, 311);
    // ints[7] = 1 changes only the four-character prefix checked here; in a flat bar's shape set
    // it swaps the two dimensions.
    r.ints[7] = 1;
    Section_Record_Request(&r, 0.5, &d, &q, &n);
    EXPECT_EQ(n.substr(0, 4), "-   ");
    // Imported at list position 7.
    for (int i = 0; i < 7; ++i) Imported_Section_List.push_back(std::make_shared<ImportedSection>());
    // Index 6 is position 7, as positions count from 1 and 0 stands for no section.
    Section_Record_Set_Imported(&r, 5, 110, Imported_Section_List[6]);
    ASSERT_EQ(Section_Record_Request(&r, 0, &d, &q, &n), 1);
    EXPECT_EQ(n, "    #Q000007");
    EXPECT_EQ(d.kind, 99);
    // Of the seven sections only the one held by r stays, so its position moves from 7 to 1.
    EXPECT_EQ(Purge_Unused_Imported_Sections(), 6);
    EXPECT_EQ(Get_Imported_Section_Position(r.imported.get()), 1);
    // Tapered parametric flat bar: restrict and interpolate.
    SectionShapeSet s{}, e{};
    s[0] = 10; s[2] = 1;
    e[0] = 20; e[2] = 2;
    Section_Record_Set_Parametric(&r, 5, 110, 10, 1, &s, &e);
    EXPECT_EQ(r.start[0], 10);
    EXPECT_EQ(r.end[0], 20);
    // Restricting changes the record in place, so it is done on a copy; r must keep its full taper
    // for the request below.
    SectionRecord c = r;
    Section_Record_Restrict(&c, 0, 1);
    EXPECT_EQ(c.start, r.start);
    // Keeping the part from 0.5 to 1 moves the start to 10 + 0.5 * (20 - 10) = 15 and leaves the
    // end at 20.
    Section_Record_Restrict(&c, 0.5, 1);
    EXPECT_EQ(c.start[0], 15);
    EXPECT_EQ(c.end[0], 20);
    ASSERT_EQ(Section_Record_Request(&r, 0.25, &d, &q, &n), 1);
    EXPECT_EQ(d.kind, 11);
    // At 0.25 along the taper: 10 + 0.25 * 10 = 12.5, and 1 + 0.25 * 1 = 1.25 for the thickness.
    EXPECT_FLOAT_EQ(q.values[20], 12.5f);
    EXPECT_FLOAT_EQ(q.values[21], 1.25f);
    double a, b;
    EXPECT_EQ(Section_Record_Flat_Size(&r, 1.0, &a, &b), 1);
    EXPECT_EQ(a, 20);
    EXPECT_EQ(b, 2);
    r.type = 13;
    EXPECT_EQ(Section_Record_Request(&r, 0, &d, &q, &n), 0);
}

TEST_F(SectionRecords, FlatBarShapeSetsAndTypes) {
    SectionRecord r;
    Section_Record_Set_Profile(&r, 5, 110, "F100X10");
    // An unknown profile leaves 0 here, so the test stops before comparing dimensions that were
    // never looked up.
    ASSERT_GT(r.ints[5], 0);
    SectionShapeSet s;
    Section_Record_Shape_Set(&r, &s, nullptr);
    ProfileValues P{};
    Profil_Lookup("F100X10", &P, nullptr);
    EXPECT_FLOAT_EQ(s[0], P[0]);
    EXPECT_FLOAT_EQ(s[2], P[1]);
    r.ints[7] = 1;
    Section_Record_Shape_Set(&r, &s, nullptr);
    EXPECT_FLOAT_EQ(s[0], P[1]);
    EXPECT_FLOAT_EQ(s[2], P[0]);
    // An unknown profile: the fallback set.
    Section_Record_Set_Profile(&r, 5, 110, "NOPE1");
    EXPECT_EQ(r.ints[5], 0);
    Section_Record_Shape_Set(&r, &s, nullptr);
    EXPECT_EQ(s[0], 20);
    EXPECT_EQ(Section_Type_Of_Profile("U100"), 2);
    EXPECT_EQ(Section_Type_Of_Profile("L100X10"), 4);
    EXPECT_EQ(Section_Type_Of_Profile("F100X10"), 10);
    EXPECT_EQ(Section_Type_Of_Profile("?"), -1);
    // Without the steel library's computation installed a request fails.
    Section_Record_Init(&r);
    EXPECT_EQ(Section_Record_Calc_At(&r, 0, 4), 0);
}

// A plain TEST needs a suite name of its own, since GoogleTest does not allow TEST and TEST_F to
// share one.
TEST(SectionRecordsDamaged, EveryTruncationReadsSafely) {
    SectionRecord r;
    Section_Record_Init(&r);
    File f{std::tmpfile()};
    Section_Record_Write(f.get(), &r);
    std::rewind(f.get());
    std::string text;
    // c is an int so that EOF stays distinct from every byte value, including those above 0x7F
    // that enclose the name.
    for (int c; (c = std::fgetc(f.get())) != EOF;) text.push_back(static_cast<char>(c));
    int ok = 0;
    // Runs from the empty file up to and including the whole text.
    for (std::size_t n = 0; n <= text.size(); ++n) {
        File g{std::tmpfile()};
        std::fwrite(text.data(), 1, n, g.get());
        std::rewind(g.get());
        SectionRecord back;
        // Adds 1 for each prefix that reads. Some shortened texts may still read, so the check
        // below asks for at least one.
        ok += Section_Record_Read(g.get(), &back);
        // the same bytes as a profile table: never found, never out of bounds
        ProfileValues v{};
        std::string tag;
        EXPECT_EQ(Profil_Search_File("IPE300", g.get(), static_cast<int>(n / 160 + 3), &v, &tag), 0);
    }
    EXPECT_GE(ok, 1);   // the whole text reads
}

}  // namespace section_record_tests
