// Reading the fastener data files: each column layout, the version rules of
// the ASSY and B1 files, and what missing, malformed, short and oversized
// files leave in the catalogue.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "materials/fastener_catalogue.h"
#include "materials/fastener_files.h"
#include "platform/log.h"

namespace {

class FastenerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Fastener_Tables();
        Platform_Log_Clear();
    }
    void TearDown() override {
        Reset_Fastener_Tables();
        unsetenv("VUR_PRIVATE_DATA");
    }
    static void use_folder(const std::string& fixture) {
        const std::string folder = std::string(BRTH_TEST_DIR) + "/fixtures/" + fixture;
        setenv("VUR_PRIVATE_DATA", folder.c_str(), 1);
    }
};

TEST_F(FastenerFiles, DowelTypeLayoutsGiveTheirFieldsAndEffectiveLengths) {
    use_folder("good");
    // Screw file: lef = fak_lef * l (the worked example of a screw file).
    ASSERT_EQ(Read_Screw_File(), 1);
    const auto& screw = Fastener_Tables.screw;
    EXPECT_EQ(screw.version, 1);
    ASSERT_EQ(screw.count, 2);
    EXPECT_EQ(screw.entries[0].d, 6.0);
    EXPECT_EQ(screw.entries[0].d1, 4.2);
    EXPECT_EQ(screw.entries[0].dk, 12.0);
    EXPECT_EQ(screw.entries[0].fak_lef, 0.6);
    ASSERT_EQ(screw.entries[0].n_l, 3);
    EXPECT_DOUBLE_EQ(screw.entries[0].lef[0], 36.0);
    EXPECT_DOUBLE_EQ(screw.entries[0].lef[2], 60.0);
    ASSERT_EQ(screw.entries[1].n_l, 4);
    EXPECT_EQ(screw.entries[1].l[3], 160.0);
    EXPECT_DOUBLE_EQ(screw.entries[1].lef[3], 96.0);

    // Nail file (blank and tab separated): lengths only.
    ASSERT_EQ(Read_Nail_File(), 1);
    const auto& nail = Fastener_Tables.nail.entries;
    EXPECT_EQ(nail[1].d, 4.2);
    EXPECT_EQ(nail[1].dk, 9.5);
    ASSERT_EQ(nail[1].n_l, 2);
    EXPECT_EQ(nail[1].l[1], 120.0);
    EXPECT_EQ(nail[1].lef[1], 0.0);

    // Staple file (CR LF line ends): the second line holds the lef.
    ASSERT_EQ(Read_Staple_File(), 1);
    const auto& staple = Fastener_Tables.staple.entries[0];
    ASSERT_EQ(staple.n_l, 2);
    EXPECT_EQ(staple.l[1], 60.0);
    EXPECT_EQ(staple.lef[0], 30.0);
    EXPECT_EQ(staple.lef[1], 38.0);

    // SPAX part thread: ds before dk, pairs, an odd last word is ignored.
    ASSERT_EQ(Read_Spax_S_Tg_File(), 1);
    const auto& tg = Fastener_Tables.spax_s_tg.entries[0];
    EXPECT_EQ(tg.ds, 3.6);
    EXPECT_EQ(tg.dk, 10.0);
    EXPECT_EQ(tg.k, 0.5);
    ASSERT_EQ(tg.n_l, 3);
    EXPECT_EQ(tg.l[2], 100.0);
    EXPECT_EQ(tg.lef[2], 80.0);

    // Special nails and the Simpson files: pairs after 2 or 4 fixed values.
    ASSERT_EQ(Read_Special_Nail_File(), 1);
    EXPECT_EQ(Fastener_Tables.special_nail.entries[0].n_l, 2);
    EXPECT_EQ(Fastener_Tables.special_nail.entries[0].lef[1], 48.0);
    ASSERT_EQ(Read_Simpson_Csa_File(), 1);
    const auto& csa = Fastener_Tables.simpson_csa.entries[0];
    EXPECT_EQ(csa.d1, 3.3);
    EXPECT_EQ(csa.ds, 3.5);
    EXPECT_EQ(csa.dk, 8.0);
    EXPECT_EQ(csa.n_l, 1);
    EXPECT_EQ(csa.lef[0], 30.0);
    EXPECT_EQ(Read_Simpson_Cna_File(), 1);
    EXPECT_EQ(Fastener_Tables.simpson_cna.entries[0].n_l, 2);
    EXPECT_TRUE(Platform_Log_Entries().empty());
}

TEST_F(FastenerFiles, SpaxFullThreadDeductionsByLengthBand) {
    use_folder("good");
    ASSERT_EQ(Read_Spax_S_Vg_File(), 1);
    const auto& r = Fastener_Tables.spax_s_vg.entries[0];
    EXPECT_EQ(Fastener_Tables.spax_s_vg.version, 3);
    ASSERT_EQ(r.n_l, 4);
    // xLE100 = 5, xLE200 = 10, xGT200 = 15; 100 takes xLE200, 200 takes xGT200.
    const double expected[] = {99.0 - 5.0, 100.0 - 10.0, 199.0 - 10.0, 200.0 - 15.0};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(r.lef[static_cast<std::size_t>(i)], expected[i]) << i;
}

TEST_F(FastenerFiles, AssyVersionChoosesTheListLayout) {
    use_folder("good");
    // Version 1: as the screw file.
    ASSERT_EQ(Read_Assy_Z_File(), 1);
    const auto& v1 = Fastener_Tables.assy_z.entries[0];
    ASSERT_EQ(v1.n_l, 2);
    EXPECT_DOUBLE_EQ(v1.lef[1], 0.9 * 200.0);
    // Version 2: all lengths, then all effective lengths; odd word ignored.
    ASSERT_EQ(Read_Assy_S_File(), 1);
    const auto& v2 = Fastener_Tables.assy_s.entries[0];
    ASSERT_EQ(v2.n_l, 3);
    EXPECT_EQ(v2.l[0], 120.0);
    EXPECT_EQ(v2.l[2], 160.0);
    EXPECT_EQ(v2.lef[0], 110.0);
    EXPECT_EQ(v2.lef[2], 150.0);
    // Version 3: the five fixed values and no lengths.
    Reset_Fastener_Tables();
    use_folder("assy_v3");
    ASSERT_EQ(Read_Assy_Z_File(), 1);
    const auto& v3 = Fastener_Tables.assy_z;
    EXPECT_EQ(v3.version, 3);
    EXPECT_EQ(v3.entries[0].d, 8.0);
    EXPECT_EQ(v3.entries[0].fak_lef, 0.9);
    EXPECT_EQ(v3.entries[0].n_l, 0);
}

TEST_F(FastenerFiles, ConnectorColumnsInTheirFileOrder) {
    use_folder("good");
    ASSERT_EQ(Read_Ring_Connector_File(), 1);  // extra words after the columns
    const auto& a1 = Fastener_Tables.a1.entries[0];
    EXPECT_EQ(a1.dc, 65.0);
    EXPECT_EQ(a1.r, 2.5);
    EXPECT_EQ(a1.db_max, 12.0);
    EXPECT_EQ(a1.F, 1400.0);

    ASSERT_EQ(Read_Disc_C1_File(), 1);
    const auto& c1 = Fastener_Tables.c1.entries[0];
    EXPECT_EQ(c1.d1, 17.0);
    EXPECT_EQ(c1.ival2, 4);
    EXPECT_EQ(c1.ival1, 2);
    EXPECT_EQ(c1.F, 250.0);
    ASSERT_EQ(Read_Disc_C5_File(), 1);
    EXPECT_EQ(Fastener_Tables.c5.entries[0].hc, 12.4);

    ASSERT_EQ(Read_Disc_C10_File(), 1);
    const auto& c10 = Fastener_Tables.c10.entries[0];
    EXPECT_EQ(c10.d4, 33.0);
    EXPECT_EQ(c10.ival2, 1);
    EXPECT_EQ(c10.db_min, 10.0);

    ASSERT_EQ(Read_Disc_C2_File(), 1);
    const auto& c2 = Fastener_Tables.c2.entries[0];
    EXPECT_EQ(c2.d2, 17.0);
    EXPECT_EQ(c2.h3, 0.0);
    EXPECT_EQ(c2.ival2, 4);
    EXPECT_EQ(c2.F, 130.0);

    ASSERT_EQ(Read_Disc_C11_File(), 1);
    const auto& c11 = Fastener_Tables.c11.entries[0];
    EXPECT_EQ(c11.d5, 40.0);
    EXPECT_EQ(c11.r, 2.0);
    EXPECT_EQ(c11.h1, 5.0);
    EXPECT_EQ(c11.ival2, 1);
    EXPECT_EQ(c11.F, 300.0);
}

TEST_F(FastenerFiles, B1VersionChoosesShortOrLongLine) {
    use_folder("good");
    ASSERT_EQ(Read_Disc_B1_File(), 1);
    const auto& v1 = Fastener_Tables.b1.entries[0];
    EXPECT_EQ(v1.he, 15.8);  // he before hc
    EXPECT_EQ(v1.hc, 10.0);
    EXPECT_EQ(v1.db_min, 20.0);
    EXPECT_EQ(v1.F, 700.0);
    EXPECT_EQ(v1.d3, 0.0);

    Reset_Fastener_Tables();
    use_folder("b1_v2");
    ASSERT_EQ(Read_Disc_B1_File(), 1);
    const auto& v2 = Fastener_Tables.b1.entries[0];
    EXPECT_EQ(v2.he, 15.8);
    EXPECT_EQ(v2.d3, 30.0);
    EXPECT_EQ(v2.a2, 7.0);
    EXPECT_EQ(v2.F, 700.0);

    // The short line in a version-2 file is a read error.
    Reset_Fastener_Tables();
    use_folder("malformed");
    EXPECT_EQ(Read_Disc_B1_File(), 0);
    EXPECT_EQ(Fastener_Tables.b1.count, 0);
}

TEST_F(FastenerFiles, CommentOnlyFileIsAnEmptyTableReadCompletely) {
    use_folder("comment_only");
    EXPECT_EQ(Read_Nail_File(), 1);
    EXPECT_EQ(Fastener_Tables.nail.version, 0);
    EXPECT_EQ(Fastener_Tables.nail.count, 0);
    EXPECT_TRUE(Fastener_Tables.nail.loaded);
    EXPECT_TRUE(Get_Fastener_Catalogue_Problem(0).empty());
}

TEST_F(FastenerFiles, ReadOnceThenAnsweredFromTheTable) {
    use_folder("good");
    ASSERT_EQ(Read_Nail_File(), 1);
    use_folder("missing-folder");
    EXPECT_EQ(Read_Nail_File(), 1);
    EXPECT_EQ(Fastener_Tables.nail.count, 2);
}

// Missing, malformed and short files: the reader answers 0, the table keeps
// only the entries read completely, and the problem is logged once and kept
// for the calculation protocol.
TEST_F(FastenerFiles, FaultyFilesKeepOnlyCompleteEntriesAndAreReported) {
    struct Case {
        const char* folder;
        int (*read)();
        FastenerKind kind;
        int count;    // entries left
        int version;  // version left
        const char* problem;  // start of the report
    };
    const Case cases[] = {
        {"missing-folder", Read_Nail_File, 0, 0, 0, "Verbindungsmitteldatei ["},
        {"malformed", Read_Nail_File, 0, 1, 1, "Lesefehler ["},           // blank line
        {"malformed", Read_Screw_File, 5, 1, 1, "Lesefehler ["},          // too few fixed values
        {"malformed", Read_Staple_File, 1, 1, 1, "Verbindungsmitteldatei ["},  // second line missing
        {"malformed", Read_Special_Nail_File, 20, 1, 1, "Lesefehler ["},  // word "abc"
        {"malformed", Read_Spax_S_Vg_File, 13, 0, 0, "Lesefehler ["},     // version "x1"
        {"malformed", Read_Ring_Connector_File, 25, 1, 1, "Lesefehler ["},  // dc 0
        {"malformed", Read_Disc_C1_File, 26, 0, 1, "Lesefehler ["},       // int column "x"
        {"malformed", Read_Disc_C5_File, 27, 0, 1, "Lesefehler ["},       // count -2
        {"malformed", Read_Assy_S_File, 15, 0, 1, "Lesefehler ["},        // line too long
        {"short_count", Read_Nail_File, 0, 2, 1, "Verbindungsmitteldatei ["},
        {"short_count", Read_Disc_C10_File, 28, 1, 1, "Verbindungsmitteldatei ["},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " kind " + std::to_string(c.kind));
        Reset_Fastener_Tables();
        Platform_Log_Clear();
        use_folder(c.folder);
        EXPECT_EQ(c.read(), 0);
        EXPECT_EQ(Get_Fastener_Entry_Count(c.kind), c.count);
        const auto* t = Get_Fastener_Table(c.kind);
        const auto* ct = Get_Connector_Table(c.kind);
        EXPECT_EQ(t ? t->version : ct->version, c.version);
        EXPECT_FALSE(t ? t->loaded : ct->loaded);
        // Every entry that is offered has a diameter.
        for (int e = 0; e < Get_Fastener_Entry_Count(c.kind); ++e)
            EXPECT_GT(Get_Fastener_Diameter(c.kind, e), 0.0);
        EXPECT_EQ(Get_Fastener_Catalogue_Problem(c.kind).rfind(c.problem, 0), 0u)
            << Get_Fastener_Catalogue_Problem(c.kind);
        // A second attempt finds the same fault and does not log it again.
        EXPECT_EQ(c.read(), 0);
        EXPECT_EQ(Platform_Log_Entries().size(), 1u);
    }
}

TEST_F(FastenerFiles, TooManyEntriesOrLengthsAreCutAtTheTableLimits) {
    use_folder("too_many");
    EXPECT_EQ(Read_Nail_File(), 1);
    const auto& nail = Fastener_Tables.nail;
    EXPECT_EQ(nail.count, kFastenerMaxEntries);
    EXPECT_EQ(nail.entries[0].n_l, kFastenerMaxLengths);
    EXPECT_EQ(nail.entries[0].l[29], 300.0);
    EXPECT_EQ(nail.entries[29].d, 31.0);  // the 30th line, "31.0 34.0 50 60"
    EXPECT_FALSE(nail.problem.empty());

    EXPECT_EQ(Read_Special_Nail_File(), 1);
    const auto& pairs = Fastener_Tables.special_nail.entries[0];
    EXPECT_EQ(pairs.n_l, kFastenerMaxLengths);
    EXPECT_EQ(pairs.l[29], 300.0);
    EXPECT_EQ(pairs.lef[29], 240.0);
    EXPECT_EQ(Platform_Log_Entries().size(), 2u);
}

TEST_F(FastenerFiles, StartUpReadsAllButTheSimpsonFiles) {
    use_folder("good");
    Read_Fastener_Files();
    for (FastenerKind kind : {0, 1, 2, 11, 12, 13, 14, 15, 16, 25, 26, 27, 28, 31, 32, 33})
        EXPECT_GT(Get_Fastener_Entry_Count(kind), 0) << kind;
    EXPECT_EQ(Get_Fastener_Entry_Count(29), 7);
    EXPECT_EQ(Get_Fastener_Entry_Count(30), 8);
    EXPECT_FALSE(Fastener_Tables.simpson_cna.loaded);
    EXPECT_FALSE(Fastener_Tables.simpson_csa.loaded);
    EXPECT_EQ(Get_Fastener_Entry_Count(45), 0);
    const std::array<int, 16> versions = {1, 2, 1, 3, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(Get_Fastener_Table_Versions(), versions);
}

}  // namespace
