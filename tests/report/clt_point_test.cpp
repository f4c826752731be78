// The check results at a detail point of a CLT floor.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checks/utilisation_rows.h"
#include "model/bars.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "printlist/kav_render.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/clt_point.h"

namespace {

struct CltPointTest : ::testing::Test {
    CltUtilisationRow row;
    void SetUp() override {
        Reset_Component_Settings();
        Kav_Writer_Reset_State();
        Reset_Bar_List();
        BeamBar* b = Insert_Bar(nullptr);
        b->length = 4.0;
        Insert_Bar(b);
        Renumber_Bars();
        ComponentSettings& cs = Component_Settings();
        cs.Component_Variant = VARIANT_FLOOR;
        cs.floor_kind = 0;
        cs.floor_ints = {0, 0};
        row.point.bar = Bar_At_Index(0);
        row.point.x = 1.25;
        row.point.envelope = {0, 0, -2.0, 6.5, -7.25, 7.5, 0, 0};
        row.check_kind = 0x10000;
        row.design.layer_count = 3;
        row.design.bending_stiffness = 1.5e12;
        for (int i = 0; i < 3; ++i) {
            auto& l = row.design.layers[static_cast<std::size_t>(i)];
            l.z_top = 100 - 30 * i;
            l.z_centre = 85 - 30 * i;
            l.z_bottom = 70 - 30 * i;
            l.fm_d = 14.77;
            l.fv_d = 1.85;
        }
    }
    void TearDown() override {
        Reset_Component_Settings();
        Reset_Bar_List();
        Kav_Writer_Reset_State();
    }
    std::string print() {
        KavStream out;
        Dru_Print_Clt_Point_Check(&out, row);
        return out.Text();
    }
    static bool has(const std::string& t, const std::string& p) { return t.find(p) != std::string::npos; }
};

TEST_F(CltPointTest, ThreeLayersGiveSevenRows) {
    const std::string t = print();
    EXPECT_TRUE(has(t, Cp850("Tragfähigkeit bei x = 1.25 m╬r, minV╬\\d╬r = -7.25 kN, maxV╬\\d╬r = 7.50 kN, "
                             "minM╬\\d╬r = -2.00 kNm, maxM╬\\d╬r = 6.50 kNm")));
    EXPECT_TRUE(has(t, "B\xCE\\x\xCEr = 1500000000000.000 Nmm"));
    // Top and middle of each layer, then the bottom of the last one.
    for (const char* z : {"100.0", "85.0", "70.0", "55.0", "40.0", "25.0", " 10.0"}) EXPECT_TRUE(has(t, z)) << z;
    EXPECT_FALSE(has(t, " 75.0"));
}

TEST_F(CltPointTest, TotalRowWithoutHeadingAndDeepLayersOnlyHeading) {
    row.check_kind = -1;
    std::string t = print();
    EXPECT_FALSE(has(t, "bei x ="));
    EXPECT_TRUE(has(t, "Festigkeiten und statische Werte"));
    row.check_kind = 0x80000;
    row.design.layers[0].z_top = 10000;
    t = print();
    EXPECT_TRUE(has(t, "Nachw. Brand bei x = 1.25 m"));
    EXPECT_FALSE(has(t, "Festigkeiten"));
}

// The stress diagram over the depth: a linear bending stress about the middle
// of a homogeneous 90 mm panel, a parabolic shear stress and the larger of the
// two utilisations, filled at the edges and middles of the three layers.
TEST_F(CltPointTest, StressDiagramOverTheDepth) {
    const double k = 0.2, tau_max = 0.6, zc = 55, half = 45;
    auto sigma = [&](double z) { return k * (z - zc); };
    auto tau = [&](double z) { return tau_max * (1 - (z - zc) * (z - zc) / (half * half)); };
    auto eta = [&](double z) { return std::max(std::fabs(sigma(z)) / 14.77, tau(z) / 1.85); };
    for (auto& l : row.design.layers) {
        if (l.fm_d == 0) continue;
        l.sigma_bottom = sigma(l.z_bottom), l.sigma_centre = sigma(l.z_centre), l.sigma_top = sigma(l.z_top);
        l.tau_bottom = tau(l.z_bottom), l.tau_centre = tau(l.z_centre), l.tau_top = tau(l.z_top);
        l.eta_max_bottom = eta(l.z_bottom), l.eta_max_centre = eta(l.z_centre), l.eta_max_top = eta(l.z_top);
    }
    const std::string t = print();
    const auto diagram = t.find("Total");
    const auto table = t.find("Festigkeiten und statische Werte");
    ASSERT_NE(diagram, std::string::npos);
    ASSERT_NE(table, std::string::npos);
    EXPECT_LT(diagram, table);   // the diagram stands between heading and table
    const std::string d = t.substr(0, table);
    // Headings σ (0xCC in the print font) and τ (0xD6), labels unscaled.
    EXPECT_TRUE(has(d, "\xCC"));
    EXPECT_TRUE(has(d, "m,d"));
    EXPECT_TRUE(has(d, "\xD6"));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", sigma(100));   // 9.00 at the top face
    EXPECT_TRUE(has(d, buf)) << buf;
    std::snprintf(buf, sizeof buf, "%.2f", sigma(10));    // -9.00 at the underside
    EXPECT_TRUE(has(d, buf)) << buf;
    std::snprintf(buf, sizeof buf, "%.3f", 9.0 / 14.77);  // 0.609 at both faces
    EXPECT_TRUE(has(d, buf)) << buf;
    // The depth axis from the underside to the top face of the layers.
    EXPECT_TRUE(has(d, "10 mm"));
    EXPECT_TRUE(has(d, "100 mm"));
    // BRTH_KEEP_RENDER=<file.pdf> keeps the rendered point for a look.
    if (const char* keep = std::getenv("BRTH_KEEP_RENDER")) {
        const std::string kav = std::string(keep) + ".kav";
        KavStream file(kav);
        file.Write(t);
        if (file.Save()) Kav_Render_Pdf(kav, keep);
    }
}

}  // namespace
