// Steel section values: line models per family, closed-form sections with
// their stress points, the kept request and the stress modes.
#include "steel/steel_section_values.h"

#include "sections/profile_table.h"
#include "sections/thinwall_analysis.h"

#include "base/component_files.h"
#include "sections/section_record.h"
#include "steel_data_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>

#include <unistd.h>

namespace {

class SteelSections : public SteelDataTest {
protected:
    void SetUp() override {
        SteelDataTest::SetUp();
        Clear_Steel_Section_Cache();
    }
    static SteelSectionName Name(const std::string& n, bool turned = false) {
        return std::string(turned ? "-   " : "    ") + n;
    }
};

std::array<float, 36> Values(std::initializer_list<float> v) {
    std::array<float, 36> a{};
    std::copy(v.begin(), v.end(), a.begin());
    return a;
}

TEST_F(SteelSections, LineModelsPerFamily) {
    struct Row {
        const char* letters;
        std::array<float, 36> P;
        int walls, nodes;
        std::vector<int> kinds;
        std::vector<double> ct;
    };
    // IPE 300 with its root radius 1.5 cm from the table position 25.
    auto ipe = Values({30, 15, 0.71f, 1.07f});
    ipe[25] = 1.5f;
    const double fl = (7.5 - 0.355 - 1.5) / 1.07, web = (30 - 2.14 - 3) / 0.71;
    const double m = 0.71;
    const std::vector<Row> rows = {
        {"IPE300", ipe, 5, 6, {0, 0, 2, 0, 0}, {fl, fl, web, fl, fl}},
        {"U100", Values({10, 5, 0.6f, 0.85f}), 3, 4, {0, 2, 1},
         {(5 - 0.3 - 0.6) / 0.85, (10 - 1.7 - 1.2) / 0.6, (5 - 0.3 - 0.6) / 0.85}},
        {"L100X10", Values({10, 10, 1, 0}), 2, 3, {0, 0}, {(10 - 1 - 0.5) / 1, (10 - 0.5 - 1) / 1}},
        {"T50X50X6", Values({5, 5, 0.6f, 0.6f}), 3, 4, {0, 0, 0},
         {((5 - 0.6) / 2 - 0.6) / 0.6, ((5 - 0.6) / 2 - 0.6) / 0.6, (5 - 0.6 - 0.6) / 0.6}},
        {"MSH100X50X5", Values({10, 5, 0.5f, 0.5f}), 4, 4, {2, 2, 2, 2},
         {(5 - 1 - 1) / 0.5, (10 - 1 - 1) / 0.5, (5 - 1 - 1) / 0.5, (10 - 1 - 1) / 0.5}},
        {"R26.9X2.3", Values({2.69f, 2.69f, 0.23f, 0.23f}), 16, 16, std::vector<int>(16, -1),
         std::vector<double>(16, 2.69 / 0.23)},
    };
    (void)m;
    for (const Row& r : rows) {
        Reset_Section_Outline();
        Clear_Steel_Section_Cache();
        const int kind = Profil_Get_Kind(r.letters);
        ASSERT_EQ(Build_Profile_Line_Model(kind, r.letters, 0, r.P, true), r.walls) << r.letters;
        EXPECT_EQ(Section_Outline.n_nodes, r.nodes) << r.letters;
        for (int w = 0; w < r.walls; ++w) {
            EXPECT_EQ(Steel_Section_Cache.plate_kind[w], r.kinds[w]) << r.letters << w;
            EXPECT_NEAR(Steel_Section_Cache.plate_ct[w], r.ct[w], 1e-5) << r.letters << w;
            EXPECT_EQ(Steel_Section_Cache.plate_ends[w][0], 33 * w);
            EXPECT_EQ(Steel_Section_Cache.plate_ends[w][1], 33 * w + 30);
        }
    }
    // The tube's nodes lie on the mid-line circle.
    for (int k = 0; k < 16; ++k) {
        const double y = Section_Outline.node_y[k] + 2.69 / 2, z = Section_Outline.node_z[k] + 2.69 / 2;
        EXPECT_NEAR(std::hypot(y, z), (2.69 - 0.23) / 2, 1e-5);
    }
}

TEST_F(SteelSections, FlatBarClosedFormStressesAndTurning) {
    SteelSectionDescription d;
    d.profile_number = 1;   // a table name
    d.kind = 0;
    SteelSectionRequest q;
    ProfileValues P{};
    const int record = Profil_Lookup("F100X10", &P, nullptr);
    ASSERT_GT(record, 0);
    d.profile_number = record;
    ASSERT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("F100X10"), q, 4, nullptr, nullptr), 0);
    // Kind 11: width P0 ... height P1 (here 10 x 1 cm lying); two points in mode 4.
    const double b = P[0], h = P[1];
    EXPECT_NEAR(Dwqb_Section_Values.A, b * h, 1e-4);
    EXPECT_NEAR(Dwqb_Section_Values.Iy, b * h * h * h / 12, 1e-4);
    ASSERT_EQ(Steel_Section_Cache.point_count, 2);
    Calc_Section_Point_Stresses(0, 0, 0, 0, 100, 0, 0, 0);
    const double W = b * h * h / 6;
    EXPECT_NEAR(Steel_Section_Cache.extremes[0], -100 / W, 1e-4);   // the upper edge compressed
    EXPECT_NEAR(Steel_Section_Cache.extremes[1], 100 / W, 1e-4);
    EXPECT_LT(Steel_Section_Cache.z[Steel_Section_Cache.extreme_points[0]], 0);
    // Turned: width and height exchanged.
    ASSERT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("F100X10", true), q, 4, nullptr, nullptr), 0);
    EXPECT_NEAR(Dwqb_Section_Values.Iy, h * b * b * b / 12, 1e-3);
    // Mode 1 is stored as 5; with Vy = 3, Vz = 4 it acts as Vz = 5.
    ASSERT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("F100X10"), q, 1, nullptr, nullptr), 0);
    EXPECT_EQ(Steel_Section_Cache.mode, 5);
    ASSERT_EQ(Steel_Section_Cache.point_count, 4);
    Calc_Section_Point_Stresses(0, 3, 4, 0, 0, 0, 0, 0);
    const double tau34 = Steel_Section_Cache.extremes[7];
    Calc_Section_Point_Stresses(0, 0, 5, 0, 0, 0, 0, 0);
    EXPECT_NEAR(tau34, Steel_Section_Cache.extremes[7], 1e-12);
    EXPECT_NEAR(tau34, 1.5 * 5 / (b * h), 1e-6);
}

TEST_F(SteelSections, KeptRequestFailedRequestAndInvalidation) {
    SteelSectionDescription d;
    d.kind = -1;
    SteelSectionRequest q;
    q.values[20] = 0.01f;    // A [m2]
    q.values[21] = 1e-5f;    // I [m4]
    q.values[22] = 2e-4f;    // W at the negative edge
    q.values[23] = 2e-4f;    // W at the positive edge
    ASSERT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name(""), q, 4, nullptr, nullptr), 0);
    EXPECT_NEAR(Dwqb_Section_Values.A, 100, 1e-3);
    Steel_Section_Cache.y[0] = 12345;   // marker: a kept request touches nothing
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name(""), q, 4, nullptr, nullptr), 0);
    EXPECT_EQ(Steel_Section_Cache.y[0], 12345);
    // The stress mode belongs to the key: another mode recomputes.
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name(""), q, 3, nullptr, nullptr), 0);
    EXPECT_NE(Steel_Section_Cache.y[0], 12345);
    Steel_Section_Cache.y[0] = 12345;
    Invalidate_Steel_Section_Cache();
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name(""), q, 3, nullptr, nullptr), 0);
    EXPECT_NE(Steel_Section_Cache.y[0], 12345);
    // A = 0 cannot be computed (no zero stresses), and the failure is kept.
    q.values[20] = 0;
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name(""), q, 4, nullptr, nullptr), STEEL_SECTION_DEGENERATE);
    EXPECT_EQ(Steel_Section_Cache.mode, 0);
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name(""), q, 4, nullptr, nullptr), STEEL_SECTION_FAILED_BEFORE);
}

TEST_F(SteelSections, UnknownProfileAndARolledIThroughTheAnalysis) {
    SteelSectionDescription d;
    d.kind = 0;
    d.profile_number = 5;
    SteelSectionRequest q;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> report(std::tmpfile(), &std::fclose);
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("IPX999"), q, 4, nullptr, report.get()),
              STEEL_SECTION_UNKNOWN_PROFILE);
    std::rewind(report.get());
    char line[64] = {};
    ASSERT_NE(std::fgets(line, sizeof line, report.get()), nullptr);
    EXPECT_STREQ(line, " Profil nicht bekannt.\n");
    // A rolled I goes through the thin-walled analysis on its five-wall line
    // model; the table values (A = 53.81 cm2, W_y = 557.1 cm3 of IPE 300) are
    // given and stay.
    d.profile_number = 311;
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("IPE300"), q, 4, nullptr, nullptr), 0);
    EXPECT_EQ(Section_Outline.n_walls, 5);
    EXPECT_NEAR(Dwqb_Section_Values.A, 53.81, 0.02);
    EXPECT_NEAR(Dwqb_Section_Values.W1_top, 557.1, 0.5);
    EXPECT_EQ(Section_Outline.given_flags & 0x1E, 0x1E);
    EXPECT_EQ(Get_Section_Plate(-1, nullptr, nullptr, nullptr), -2);
    EXPECT_EQ(Get_Section_Plate(5, nullptr, nullptr, nullptr), -2);
    double f = 0;
    EXPECT_EQ(Get_Section_Plate(2, &f, nullptr, nullptr), 2);
    EXPECT_GT(f, 30);
}

// A welded I by dimensions whose web has no thickness: the thin-walled
// analysis rejects the outline, its code comes back and the failure is kept.
TEST_F(SteelSections, OutlineTheAnalysisRejectsFailsAndStaysFailed) {
    SteelSectionDescription d;
    d.kind = 1;
    SteelSectionRequest q;
    q.values[20] = 30;     // h
    q.values[21] = 15;     // b
    q.values[22] = 0;      // web
    q.values[23] = 1.07f;  // flanges
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name(""), q, 4, nullptr, nullptr), DWQB_ERR_THICKNESS);
    EXPECT_EQ(Steel_Section_Cache.mode, 0);
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name(""), q, 4, nullptr, nullptr), STEEL_SECTION_FAILED_BEFORE);
    // With its web the same I is computed: A = 2 b t + (h - t) s on centre lines.
    q.values[22] = 0.71f;
    ASSERT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name(""), q, 4, nullptr, nullptr), 0);
    EXPECT_NEAR(Dwqb_Section_Values.A, 2 * 15 * 1.07 + (30 - 1.07) * 0.71, 1e-4);
}

// An imported section is read from its block of the exchange file and
// computed by the thin-walled analysis with its walls; the block's text
// belongs to the kept key, so an edited block is computed anew. Without the
// file or the block the section cannot be computed, and an outline the
// analysis rejects fails with its code.
//
// The block's angle: a leg of 20 along z and one of 10 along y, meeting at
// the origin, both of thickness t. On centre lines A = 30 t; the centroid
// lies at y = 5/3, z = 20/3, so I_y = t 20^3/12 + 20 t (10/3)^2 + 10 t (20/3)^2
// = 4000 t/3, I_z = t 10^3/12 + 10 t (10/3)^2 + 20 t (5/3)^2 = 250 t, and the
// open section's I_t = (20 + 10) t^3/3.
constexpr const char* kAngleBlock = "\n#Q000001\n 1 0 /\n 'Winkel' /\n 3 /\n 1 0 20 /\n 2 0 0 /\n 3 10 0 /\n 2 /\n"
                                    " 1 1 2 %s /\n 2 2 3 %s /\n";

TEST_F(SteelSections, ImportedSectionFromTheExchangeFile) {
    auto write = [](std::FILE* f, const char* thickness) {
        std::rewind(f);
        std::fprintf(f, kAngleBlock, thickness, thickness);
        std::fprintf(f, "\n#Q000002\n 1 0 /\n 'Anderes' /\n 0 /\n 0 /\n"
                        "\n#Q000004\n 1 0 /\n 'Blech' /\n 2 /\n 1 0 0 /\n 2 0 20 /\n 1 /\n 1 1 2 1.0 /\n"
                        "\n#Q000005\n 1 0 /\n 'Ohne Dicke' /\n 3 /\n 1 0 20 /\n 2 0 0 /\n 3 10 0 /\n 2 /\n"
                        " 1 1 2 1.0 /\n 2 2 3 0.0 /\n");
        std::fflush(f);
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    write(file.get(), "1.0");
    SteelSectionDescription d;
    d.kind = SECTION_KIND_IMPORTED;
    SteelSectionRequest q;
    const DwqbSectionValuesRecord& D = Dwqb_Section_Values;
    for (double t : {1.0, 2.0}) {
        SCOPED_TRACE(t);
        if (t == 2.0) write(file.get(), "2.0");   // the block changed: computed anew
        ASSERT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("#Q000001"), q, 4, file.get(), nullptr), 0);
        EXPECT_EQ(Section_Outline.name, "Winkel");
        EXPECT_EQ(Section_Outline.n_walls, 2);
        EXPECT_NEAR(D.A, 30 * t, 1e-4);
        EXPECT_NEAR(D.Iy, 4000 * t / 3, 1e-3);
        EXPECT_NEAR(D.Iz, 250 * t, 1e-3);
        EXPECT_NEAR(D.It, 30 * t * t * t / 3, 1e-4);
        EXPECT_NEAR(D.t_max, t, 1e-6);
        EXPECT_EQ(Steel_Section_Cache.plate_count, 2);   // the plates of the two legs
        // kept: the same block touches nothing
        Steel_Section_Cache.y[0] = 12345;
        ASSERT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("#Q000001"), q, 4, file.get(), nullptr), 0);
        EXPECT_EQ(Steel_Section_Cache.y[0], 12345);
    }
    // A block without walls, a keyword not in the file, no file at all.
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("#Q000002"), q, 4, file.get(), nullptr),
              STEEL_SECTION_NO_MODEL);
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("#Q000003"), q, 4, file.get(), nullptr),
              STEEL_SECTION_NO_MODEL);
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("#Q000001"), q, 4, nullptr, nullptr),
              STEEL_SECTION_NO_MODEL);
    // A single straight plate has no second moment about its own line on
    // centre lines; a wall of no thickness is no wall.
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("#Q000004"), q, 4, file.get(), nullptr),
              DWQB_ERR_DEGENERATE);
    EXPECT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name("#Q000005"), q, 4, file.get(), nullptr),
              DWQB_ERR_THICKNESS);
    EXPECT_EQ(Steel_Section_Cache.mode, 0);
}

// A section record of an imported section is computed from the component's
// cross-section input file; without the file it cannot be computed.
TEST_F(SteelSections, ImportedRecordReadsTheComponentsSectionFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("brth_quer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Set_Component_Identification((dir / "POS1").c_str());
    {
        std::ofstream f(dir / "POS1QUER.EIN");
        f << "\n#Q000001\n 1 0 /\n 'Winkel' /\n 3 /\n 1 0.000000 20.000000 /\n 2 0.000000 0.000000 /\n"
             " 3 10.000000 0.000000 /\n 2 /\n 1 1 2 1.000000 /\n 2 2 3 1.000000 /\n";
    }
    Install_Steel_Section_Hooks();
    Reset_Imported_Sections();
    auto section = std::make_shared<ImportedSection>();
    Imported_Section_List.push_back(section);
    SectionRecord r;
    Section_Record_Set_Imported(&r, 5, 110, section);
    EXPECT_EQ(Section_Record_Calc_At(&r, 0.5, 4), 1);
    EXPECT_NEAR(Dwqb_Section_Values.A, 30, 1e-4);   // the angle of 20 + 10 at t = 1
    std::filesystem::remove_all(dir);
    Invalidate_Steel_Section_Cache();
    EXPECT_EQ(Section_Record_Calc_At(&r, 0.5, 4), 0);
    Set_Section_File_Name("ANDERS.EIN");
    EXPECT_EQ(Get_Section_File_Name(), "ANDERS.EIN");
    Set_Section_File_Name(nullptr);
    EXPECT_EQ(Get_Section_File_Name(), "ANDERS.EIN");
    Set_Section_File_Name("QUER.EIN");
    Reset_Imported_Sections();
    Reset_Component_Files();
    Steel_Section_Hooks = SteelSectionHooks{};
}

TEST(StressModes, Conversions) {
    double N = 1, Vy = 3, Vz = 4, Mxp = -2, My = 6, Mz = 8, Mxs = 1, Mw = 1;
    Apply_Stress_Mode(&N, &Vy, &Vz, &Mxp, &My, &Mz, &Mxs, &Mw, 0, 7);
    EXPECT_EQ(Vz, 5);
    EXPECT_EQ(Vy, 0);
    EXPECT_EQ(Mxp, 2);
    EXPECT_EQ(My, 10);
    EXPECT_EQ(Mz, 0);
    Apply_Stress_Mode(&N, &Vy, &Vz, &Mxp, &My, &Mz, &Mxs, &Mw, std::numbers::pi / 2, 2);
    EXPECT_NEAR(Vy, 5, 1e-12);
    EXPECT_NEAR(Mz, -10, 1e-12);
    Apply_Stress_Mode(&N, &Vy, &Vz, &Mxp, &My, &Mz, &Mxs, &Mw, 0, 0);
    EXPECT_EQ(N, 0);
    EXPECT_EQ(Mw, 0);
}

// Forces moved to another point and the shear centre, by hand: Mxs = -Vz dyM
// + Vy dzM, Mw = -dyM My - dzM Mz + omega N, Mz + dy N, My - dz N; the back
// move restores them, also with a turn of the axes.
TEST(StressModes, ShiftedForcesAndBack) {
    using F = std::array<double, 8>;
    auto shift = [](F f, double phi, bool back) {
        auto fn = back ? Shift_Section_Forces_Back : Shift_Section_Forces;
        fn(99, 0, 0, 4, phi, 1, 2, 0.5, -1, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7]);
        return f;
    };
    const F start{10, 2, 3, 0.25, 5, 7, 0, 0};
    const F moved = shift(start, 0, false);
    const F hand{10, 2, 3, 0.25, 5 - 2 * 10, 7 + 1 * 10, -3 * 0.5 + 2 * -1, -0.5 * 5 + 1 * 7 + 4 * 10};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(moved[i], hand[i], 1e-12) << i;
    const F turned = shift(start, std::numbers::pi / 2, false);
    EXPECT_NEAR(turned[1], hand[2], 1e-12);   // Vy' = Vz
    EXPECT_NEAR(turned[2], -hand[1], 1e-12);  // Vz' = -Vy
    EXPECT_NEAR(turned[4], hand[5], 1e-12);
    const F back = shift(turned, std::numbers::pi / 2, true);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(back[i], start[i], 1e-12) << i;
}

}  // namespace

namespace {

TEST_F(SteelSections, ShapeCodeValuesReplaceTheAnalysisByOption) {
    // A rectangular hollow section by dimensions (kind 4): the closed forms
    // give A and I1 before the analysis runs (options 0x6000: groups 0x02, 0x04),
    // and the analysis keeps them: on centre lines I1 would be
    // 2 0.5 19.2^3/12 + 2 9.5 0.8 9.6^2 = 1990.7 instead of 1994.5.
    const int old = Steel_Section_Options;
    Steel_Section_Options = 0x6000;
    SteelSectionDescription d;
    d.kind = 4;
    SteelSectionRequest q;
    q.values[20] = 20;
    q.values[21] = 10;
    q.values[22] = 0.5f;
    q.values[23] = 0.8f;
    ASSERT_EQ(Calc_Steel_Section_Values_Unplaced(d, Name(""), q, 4, nullptr, nullptr), 0);
    EXPECT_NEAR(Dwqb_Section_Values.A, 20 * 10 - (20 - 1.6) * (10 - 1.0), 1e-4);
    EXPECT_NEAR(Dwqb_Section_Values.I1, (8000 * 10 - std::pow(18.4, 3) * 9) / 12, 1e-2);
    EXPECT_EQ(Section_Outline.given_flags & 0x06, 0x06);
    EXPECT_EQ(Section_Outline.name, "M-Querschnitt  ");
    EXPECT_EQ(Section_Outline.n_walls, 4);
    Steel_Section_Options = old;
}

}  // namespace

namespace {

TEST(LineModels, BoxAndPiShapes) {
    // Q31: top plate 40 x 1.2, webs 30 cm high of 0.8 (P6 = 1.6), 5 cm from the
    // top plate's edges, bottom plate 1.0: ten walls, c/t by hand.
    std::array<float, 36> P{};
    P = {0, 1.0f, 5, 0, 40, 1.2f, 1.6f, 30};
    Reset_Section_Outline();
    Clear_Steel_Section_Cache();
    ASSERT_EQ(Build_Profile_Line_Model(0, "Q31", 8, P, false), 10);
    EXPECT_EQ(Section_Outline.n_nodes, 10);
    const auto& C = Steel_Section_Cache;
    EXPECT_NEAR(C.plate_ct[0], (5 - 0.4) / 1.0, 1e-5);                        // outer bottom part
    EXPECT_NEAR(C.plate_ct[1], (40 - 10 - 0.8) / 1.0, 1e-5);                  // bottom between the webs
    EXPECT_NEAR(C.plate_ct[2], (30 - 2 * 0.8 - 1.0 - 1.2) / 0.8, 1e-5);       // web
    EXPECT_EQ(C.plate_kind[2], 2);
    EXPECT_EQ(Section_Outline.wall_start[2], 6);   // wall 3 runs 7-2
    EXPECT_EQ(Section_Outline.wall_end[2], 1);
    Reset_Section_Outline();
    ASSERT_EQ(Build_Profile_Line_Model(0, "Q23", 9, P, false), 10);
    EXPECT_EQ(Section_Outline.n_nodes, 11);
    Reset_Section_Outline();
    ASSERT_EQ(Build_Profile_Line_Model(0, "Q24", 10, P, false), 10);
    EXPECT_EQ(Section_Outline.n_nodes, 10);
}

}  // namespace
