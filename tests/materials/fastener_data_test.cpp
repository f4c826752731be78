// The fastener files shipped in data/ are read by the program's own readers
// and hold plausible products.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "materials/fastener_catalogue.h"
#include "materials/fastener_files.h"
#include "platform/log.h"

namespace {

// Points the program's own readers at the data directory through the environment variable
// VUR_PRIVATE_DATA and checks what they leave in the global Fastener_Tables. The first test calls
// the readers one at a time and hands each table to the expect_plausible overload for its type;
// the second loads through Read_Fastener_Files and looks up single products. Tables, log and
// environment are shared by the whole process, so the fixture resets the tables on both sides of a
// test.
class ShippedFastenerData : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Fastener_Tables();
        // The first test ends by demanding an empty log, so entries left by an earlier test have
        // to go first.
        Platform_Log_Clear();
        // The last argument 1 overwrites a value already set in the calling environment, so the
        // tests do not read some other folder.
        setenv("VUR_PRIVATE_DATA", BRTH_DATA_DIR, 1);
    }
    void TearDown() override {
        Reset_Fastener_Tables();
        unsetenv("VUR_PRIVATE_DATA");
    }
};

// Uses EXPECT throughout, so one run reports each implausible entry instead of stopping at the
// first. A loaded table with count 0 passes, as the loop then has nothing to check.
void expect_plausible(const FastenerTable& table, const char* file) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(table.loaded);
    EXPECT_TRUE(table.problem.empty()) << table.problem;
    for (int e = 0; e < table.count; ++e) {
        const auto& r = table.entries[static_cast<std::size_t>(e)];
        EXPECT_GT(r.d, 0.0) << e;
        EXPECT_GE(r.dk, 0.0) << e;
        EXPECT_GE(r.d1, 0.0) << e;
        EXPECT_LT(r.d1, r.d) << e;
        EXPECT_GT(r.n_l, 0) << e;
        for (int i = 0; i < r.n_l; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_GT(r.l[k], 0.0) << e << "/" << i;
            // An effective length of 0 passes: the nail file gives lengths only and leaves lef at
            // 0.
            EXPECT_LE(r.lef[k], r.l[k]) << e << "/" << i;
            if (i > 0) {
                EXPECT_GT(r.l[k], r.l[k - 1]) << e << "/" << i;
            }
        }
        if (e > 0) {
            // Diameters must rise strictly, so a repeated diameter fails here.
            EXPECT_GT(r.d, table.entries[static_cast<std::size_t>(e - 1)].d) << e;
        }
    }
}

void expect_plausible(const ConnectorTable& table, const char* file) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(table.loaded);
    EXPECT_TRUE(table.problem.empty()) << table.problem;
    for (int e = 0; e < table.count; ++e) {
        const auto& r = table.entries[static_cast<std::size_t>(e)];
        EXPECT_GT(r.dc, 0.0) << e;
        EXPECT_GT(r.hc, 0.0) << e;
        EXPECT_GT(r.he, 0.0) << e;
        EXPECT_GT(r.F, 0.0) << e;
        if (e > 0) {
            // Unlike the dowel diameters, equal neighbours are allowed: several connectors may
            // share one dc.
            EXPECT_GE(r.dc, table.entries[static_cast<std::size_t>(e - 1)].dc) << e;
        }
    }
}

TEST_F(ShippedFastenerData, EveryFileIsReadWithPlausibleEntries) {
    const auto& t = Fastener_Tables;
    // The table is held by reference, because the array is built before any reader has run; a copy
    // would still show the empty table.
    struct Dowel { int (*read)(); const FastenerTable& table; const char* file; };
    const Dowel dowels[] = {
        {Read_Nail_File, t.nail, "ec5_nagel.dat"},
        {Read_Staple_File, t.staple, "ec5_klammer.dat"},
        {Read_Screw_File, t.screw, "ec5_schraube.dat"},
        {Read_Assy_Z_File, t.assy_z, "ec5_assy_plus_vg_z.dat"},
        {Read_Assy_S_File, t.assy_s, "ec5_assy_plus_vg_s.dat"},
        {Read_Spax_S_Vg_File, t.spax_s_vg, "ec5_spax_s_vg.dat"},
        {Read_Spax_S_Tg_File, t.spax_s_tg, "ec5_spax_s_tg.dat"},
        {Read_Spax_T_Tg_File, t.spax_t_tg, "ec5_spax_t_tg.dat"},
        {Read_Special_Nail_File, t.special_nail, "ec5_sondernagel.dat"},
        {Read_Simpson_Cna_File, t.simpson_cna, "ec5_simpson_cna.dat"},
        {Read_Simpson_Csa_File, t.simpson_csa, "ec5_simpson_csa.dat"},
    };
    for (const auto& d : dowels) {
        EXPECT_EQ(d.read(), 1) << d.file;
        expect_plausible(d.table, d.file);
    }
    struct Connector { int (*read)(); const ConnectorTable& table; const char* file; };
    const Connector connectors[] = {
        {Read_Ring_Connector_File, t.a1, "ec5_ringduebel_a1.dat"},
        {Read_Disc_C1_File, t.c1, "ec5_schduebel_c1.dat"},
        {Read_Disc_C5_File, t.c5, "ec5_schduebel_c5.dat"},
        {Read_Disc_C10_File, t.c10, "ec5_schduebel_c10.dat"},
        {Read_Disc_B1_File, t.b1, "ec5_schduebel_B1.dat"},
        {Read_Disc_C2_File, t.c2, "ec5_schduebel_c2.dat"},
        {Read_Disc_C11_File, t.c11, "ec5_schduebel_c11.dat"},
    };
    for (const auto& c : connectors) {
        EXPECT_EQ(c.read(), 1) << c.file;
        expect_plausible(c.table, c.file);
    }
    EXPECT_TRUE(Platform_Log_Entries().empty());

    // The versions saved with components: 2 for the ASSY and B1 files.
    const std::array<int, 16> versions = {1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 2, 1, 1};
    // Compared place by place: the 2s stand at indices 6, 7 and 13.
    EXPECT_EQ(Get_Fastener_Table_Versions(), versions);
}

// Spot values against their sources (data/SOURCES.md).
TEST_F(ShippedFastenerData, SpotValuesOfTheirSources) {
    Read_Fastener_Files();
    // Round wire nail 31/80 (DIN 1151) and TIMCO 90 x 4.00.
    const int e31 = Find_Fastener_Entry_By_Diameter(0, 3.1);
    // Stops the test here, since the entry index is passed on to the length lookup.
    ASSERT_NE(e31, kFastenerNotFound);
    EXPECT_NE(Find_Fastener_Length_Index(0, e31, 80.0), kFastenerNotFound);
    const int e40 = Find_Fastener_Entry_By_Diameter(0, 4.0);
    ASSERT_NE(e40, kFastenerNotFound);
    EXPECT_NE(Find_Fastener_Length_Index(0, e40, 90.0), kFastenerNotFound);
    // DIN 571 coach screw 8 x 65, thread about 0.6 of the length.
    const int e8 = Find_Fastener_Entry_By_Diameter(5, 8.0);
    ASSERT_NE(e8, kFastenerNotFound);
    const int i65 = Find_Fastener_Length_Index(5, e8, 65.0);
    ASSERT_NE(i65, kFastenerNotFound);
    // The expected value is factor times length, 0.6 * 65 = 39 mm, compared with a tolerance for
    // rounding in the product.
    EXPECT_DOUBLE_EQ(Get_Fastener_Entry_Value2(5, e8, i65), 0.6 * 65.0);
}

}  // namespace
