// Whole print lists of small components compared byte for byte with golden
// print files (code page 850), and rendered once by the viewer. The
// component's folder is a fresh temporary folder; the files name only the
// component identification "POS1", so nothing needs masking.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/print_selection.h"
#include "../support/test_folder.h"
#include "base/component_files.h"
#include "calc/calc_protocol.h"
#include "checks/bearing_check.h"
#include "checks/bearing_support.h"
#include "checks/check_notes.h"
#include "checks/check_runs.h"
#include "checks/utilisation_rows.h"
#include "diagrams/table_formats.h"
#include "materials/fastener_catalogue.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_render.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "loads/loadmodel.h"
#include "materials/clt.h"
#include "model/action_graphics.h"
#include "model/bars.h"
#include "sections/timber_stresses.h"
#include "model/load_types.h"
#include "model/timber_element.h"
#include "report/bearing_print.h"
#include "report/input_data.h"
#include "report/install.h"
#include "report/reinforced_beam.h"
#include "report/system_blocks.h"
#include "report/print_list.h"
#include "platform/environment.h"
#include "views/beam_view.h"
#include "sheetdata/section_values.h"

namespace {

struct GoldenTest : ::testing::Test {
    Print_Selection selection;
    NadEC5Params annex;
    TestFolder folder;
    void SetUp() override {
        // The chapters of the national annex are nad's own print (its tests
        // hold them); these lists are the report's chapters without them.
        selection.only(Report_Print_Keys, [](int key) { return key != 1209; });
        Nad_Init_EC5_Block(&annex);
        Design_EC5_Nad_Params = &annex;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Reset_Check_Notes();
        // Each fixture stands for a run whose load-bearing check ran.
        Check_Run_State().Check_Result_Flags = RESULT_FLAG_EC5_ULS | RESULT_FLAG_TOTAL;
        Reset_Utilisation_Rows();
        Reset_Calc_Protocol_State();
        Clear_Conn_Message_Register();
        Kav_Writer_Reset_State();
        // The result part takes its table formats from the program folder as shipped.
        setenv("VUR_PROGRAM_PATH", BRTH_DATA_DIR, 1);
        Reset_CurOb();
        Reset_Beam_View_State();
        // As at process start: no table formats read yet, no fastener lists
        // (tests before this one may have filled both).
        Reset_Table_Formats();
        Reset_Fastener_Tables();
        Set_Component_Identification((folder / "POS1").c_str());
        // The chapter writers as the start-up installs them.
        Install_Report_Hooks();
    }
    void TearDown() override {
        Design_EC5_Nad_Params = nullptr;
        Reset_Component_Settings();
        Reset_Check_Run_State();
        Reset_Utilisation_Rows();
        Reset_Calc_Protocol_State();
        Clear_Conn_Message_Register();
        Kav_Writer_Reset_State();
        Reset_Component_Files();
        Plot_Enable_Colour(0);
        unsetenv("VUR_PROGRAM_PATH");
        Reset_CurOb();
        Reset_Beam_View_State();
    }

    // Compares with the golden file; a missing golden file is written (to be
    // checked by hand) and the test fails.
    void compare_golden(const std::string& name, const std::string& text) {
        const std::string path = std::string(REPORT_GOLDEN_DIR) + "/" + name;
        if (!std::filesystem::exists(path)) {
            Write_All(path, text);
            FAIL() << "golden file written, check it by hand: " << path;
        }
        EXPECT_EQ(text, Read_All(path)) << name;
    }

    // Writes the list into the component file "-.KAV" and renders it as the view does.
    std::string write_and_view() {
        const std::string path = folder / "POS1-.KAV";
        KavStream out(path);
        EXPECT_EQ(Dru_Write_Print_List(&out, PRINT_LIST_SAVE, 1), 0);
        EXPECT_TRUE(out.Save());
        Quick_KAV_View("POS1", path.c_str());
        const std::string html = Read_All(folder / "POS1-.html");
        EXPECT_FALSE(html.empty());
        return out.Text();
    }
};

// A built-up section 30 x 40 cm of one piece of C24 on a single span of
// 5 m with a failed load-bearing check, a deflection just above 1 beside it,
// the detail check point at midspan and a connection message.
TEST_F(GoldenTest, BuiltUpSectionWithFailedVerdict) {
    ComponentSettings& cs = Component_Settings();
    cs.Component_Variant = VARIANT_BUILT_UP;
    cs.section_kind = 0;
    cs.section_width = 30;
    cs.section_height = 40;
    cs.part_width = {30, 0, 0};
    cs.part_height = {40, 0, 0};
    // C24 of EN 338:2016 Table 1 (kN/m²), k_def 0.6 in service class 1
    // (DIN EN 1995-1-1 Table 3.2).
    cs.part[0].fm_k = 24000;
    cs.part[0].ft0_k = 14500;
    cs.part[0].fc0_k = 21000;
    cs.part[0].fc90_k = 2500;
    cs.part[0].fv_k = 4000;
    cs.part[0].e0_mean = 11000000;
    Derived_Material_Values().part_kdef[0] = 0.6;
    Write_All(folder / "POS1_TX0.LST", "Deckenbalken Achse 3\n");
    // The bar of the detail point; the list's system chapters are not what
    // this list shows, so it stands outside the bar list.
    BeamBar bar;
    bar.number = 1;
    bar.length = 5.0;
    bar.element = std::make_shared<TimberElement>();
    // Midspan under a design line load of 48 kN/m of one medium-term
    // collective, held against lateral buckling: M_d = q l² / 8 = 150 kNm,
    // V_d = 0; W = b h² / 6 = 8.0e6 mm³, sigma_m = 18.75 N/mm²; f_m,d =
    // k_mod f_m,k / gamma_M = 0.8 × 24 / 1.3 = 14.769 N/mm² (k_mod of Table
    // 3.1, gamma_M of the annex, k_h = 1 from h = 150 mm up); u = 1.2695.
    const double sigma_m = 150e6 / (300.0 * 400.0 * 400.0 / 6.0);
    const double u = sigma_m / (0.8 * 24.0 / 1.3);
    CheckRunState& runs = Check_Run_State();
    ASSERT_EQ(Alloc_Result_Buffer(runs.EC5_Results, BufferCode::EC5, {0.0, 2.5, 5.0}, {0.0, 5.0}, {}), 1);
    ResultBlock& uls = *runs.EC5_Results.Block(CHECK_TYPE_EC5_ULS);
    uls[uls.Max_Beam()][1] = u;
    ResultBlock& defl = *runs.EC5_Results.Block(CHECK_TYPE_EC5_DEFLECTION);
    defl[defl.Max_Beam()][1] = 1.00005;
    Find_Or_Add_Key_Entry(110, 1, -1, 1);
    Prepare_Utilisation_Rows(VARIANT_BUILT_UP);
    ASSERT_EQ(Append_Utilisation_Row(), 1);
    UtilisationRow& row = Utilisation_Rows()[Utilisation_Rows().count - 1];
    row.point.bar = &bar;
    row.point.x = 2.5;
    row.point.envelope[2] = row.point.envelope[3] = 150.0;  // M min, max (kNm)
    row.governing = 1;                                      // the maximum: initial and final state
    row.params.part_kmod[0] = 0.8;
    row.params.gamma_m = 1.3;
    for (int state : {1, 3}) {
        SectionStressResult& b = row.stresses[0][static_cast<std::size_t>(state)];
        b.sigma_My_top = -sigma_m;
        b.eta_c = b.eta_t = b.eta_max = u;
    }
    row.utilisation = u;
    compare_golden("built_up_failed.KAV", write_and_view());
}

// A reinforced beam with every check met; the result part is written and
// included.
TEST_F(GoldenTest, ReinforcedBeamAllMet) {
    CheckRunState& runs = Check_Run_State();
    ASSERT_EQ(Alloc_Result_Buffer(runs.EC5_Results, BufferCode::EC5, {0.0, 4.0}, {0.0, 4.0}, {2.0}), 1);
    ResultBlock& uls = *runs.EC5_Results.Block(CHECK_TYPE_EC5_ULS);
    uls[uls.Max_Beam()][0] = 1.0001;
    compare_golden("reinforced_all_met.KAV", write_and_view());
}

}  // namespace

namespace {

// A two-span beam with a steel plate on its left in the first span, fastened
// by dowels, with loads of two actions, the bearing-pressure check and the
// chapters of this library installed: options, static system, load blocks,
// material, bar sections with the section drawings, reinforcement and
// fastener tables, supports, the load list, checks, bearing pressure and the
// verdict. Rendered as HTML and PDF beside the print file.
TEST_F(GoldenTest, ReinforcedBeamSystemChapters) {
    Install_Beam_Load_Types();
    Reset_Bar_List();
    BeamBar* a = Insert_Bar(nullptr);
    a->length = 4.0;
    BeamBar* b = Insert_Bar(a);
    b->length = 5.0;
    BeamBar* end = Insert_Bar(b);
    end->length = 0;
    Renumber_Bars();
    Bar_List_State().Beam_Total_Length = 9.0;
    for (int i = 0; i < 3; ++i) {
        TimberElement& e = *Bar_At_Index(i)->element;
        e.fixity[0] = FIXITY_RIGID;
        e.translation_on[0] = 1;
    }
    TimberElement& e = *Bar_At_Index(0)->element;
    e.left.kind = REINF_PLATE;
    e.left.material_type = STEEL_MATERIAL_TYPE;
    e.left.b = 1.0;
    e.left.h = 20.0;
    e.fastener_kind = 29;  // dowels
    e.d = 12;
    e.rows = 2;
    e.a2 = 60;
    e.positions = {0.5, 1.5, 2.5, 3.5};
    ComponentSettings& cs = Component_Settings();
    cs.section_width = 16;
    cs.section_height = 36;
    cs.section_plot_width = 6;
    cs.section_plot_height = 6;
    cs.bearing_check = 1;
    cs.material_type[0] = 2;
    cs.part[0].fm_k = 24000;
    cs.part[0].fv_k = 3500;
    cs.part[0].e0_mean = 11500000;
    Einw_Action_List() = Create_LoadModel();
    auto g = Create_Einw(0, 0, 0, 1, 1, "Eigengewicht", 0, nullptr);
    g->duration = DURATION_AUTOMATIC | 0;  // ständig, set automatically
    auto gc = Create_Lf(1, 1, 1, "g", 0, nullptr, g.get(), nullptr);
    auto q = Create_Einw(1, 0, 0, 2, 2, "Nutzlast", 0, nullptr);
    q->duration = 2;  // mittel, chosen by hand
    auto qc = Create_Lf(1, 2, 2, "q", 0, nullptr, q.get(), nullptr);
    {
        auto pic = Create_Lastbild(LINE_LOAD_TYPE_ID, nullptr, gc.get());
        pic->type = &Line_Load_Type;
        auto d = std::make_unique<LineLoadData>();
        d->load.load_target = 1;
        d->load.qa = d->load.qe = 2.5;
        d->load.length = 9.0;
        pic->data = std::move(d);
        Append_Lastbild(gc.get(), std::move(pic));
        auto p = Create_Lastbild(POINT_LOAD_TYPE_ID, nullptr, qc.get());
        p->type = &Point_Load_Type;
        auto pd = std::make_unique<PointLoadData>();
        pd->load.load_target = 1;
        pd->load.value_1 = 12.0;
        pd->load.x = 6.5;
        p->data = std::move(pd);
        Append_Lastbild(qc.get(), std::move(p));
    }
    Append_Lf(g.get(), std::move(gc));
    Append_Lf(q.get(), std::move(qc));
    Append_Einw(Einw_Action_List().get(), std::move(g));
    Append_Einw(Einw_Action_List().get(), std::move(q));
    CheckRunState& runs = Check_Run_State();
    ASSERT_EQ(Alloc_Result_Buffer(runs.EC5_Results, BufferCode::EC5, {0.0, 2.0, 4.0, 6.5, 9.0}, {0.0, 4.0, 9.0}, {}), 1);
    ResultBlock& uls = *runs.EC5_Results.Block(CHECK_TYPE_EC5_ULS);
    uls[uls.Max_Beam()][2] = 0.64;
    // Support B: 150 mm × 160 mm, 40 kN: sigma = 1.667 N/mm², kc90 1.0, fc90d 1.73.
    // Its input as the row stands for: 90 mm wide (l_ef = 90 + 30 + 30 =
    // 150 mm), k_c,90 1.0 entered; the bearing record made from it.
    TimberElement& support_b = *Bar_At_Index(1)->element;
    support_b.support_width = 90;
    support_b.kc90_auto = 0;
    support_b.kc90 = 1.0;
    Evaluate_Support_Bearings(runs.EC5_Results);
    uls[STORE_SUPPORT + SR_CONTACT][1] = 150;
    uls[STORE_SUPPORT + SR_WIDTH][1] = 160;
    uls[STORE_SUPPORT + SR_FORCE][1] = 40;
    uls[STORE_SUPPORT + SR_KMOD_1][1] = 0.8;
    uls[STORE_SUPPORT + SR_KC90_1][1] = 1.0;
    uls[STORE_SUPPORT + SR_FC90D_1][1] = 1.73;
    uls[STORE_SUPPORT + SR_SIGMA][1] = 40000.0 / (150 * 160);
    uls[STORE_SUPPORT + SR_UTILISATION][1] = 40000.0 / (150 * 160) / 1.73;
    // Printing is read-only: the settings and the element compare equal after it.
    const ComponentSettings settings_before = cs;
    const TimberElement element_before = e;
    const std::string text = write_and_view();
    EXPECT_EQ(e.layout_int, element_before.layout_int);  // no "both sides" written by the drawing
    EXPECT_EQ(e.positions, element_before.positions);
    EXPECT_EQ(e.lef, element_before.lef);
    EXPECT_EQ(cs.part[0].kh, settings_before.part[0].kh);
    EXPECT_EQ(cs.part[0].fm_k, settings_before.part[0].fm_k);
    EXPECT_EQ(cs.clt.fr_k, settings_before.clt.fr_k);
    Quick_KAV_Print("POS1", (folder / "POS1-.KAV").c_str());
    compare_golden("reinforced_system.KAV", text);
    // Kept beside the test output (the test's build folder) for a look at the pages.
    std::error_code ec;
    std::filesystem::copy_file(folder / "POS1-.pdf", std::filesystem::path(REPORT_OUTPUT_DIR) / "reinforced_system.pdf",
                               std::filesystem::copy_options::overwrite_existing, ec);
    Reset_Loads_State();
    Reset_Bar_List();
}

}  // namespace

namespace {

// A CLT floor of one span with two load cases of one action: the floor's
// material block with its layer strengths, the load graphics per load case,
// the section table with the CLT stiffnesses and the supports.
TEST_F(GoldenTest, CltFloorSystemChapters) {
    Install_Beam_Load_Types();
    Reset_Bar_List();
    BeamBar* a = Insert_Bar(nullptr);
    a->length = 4.5;
    BeamBar* end = Insert_Bar(a);
    end->length = 0;
    Renumber_Bars();
    Bar_List_State().Beam_Total_Length = 4.5;
    for (int i = 0; i < 2; ++i) {
        TimberElement& e = *Bar_At_Index(i)->element;
        e.fixity[0] = FIXITY_RIGID;
        e.translation_on[0] = 1;
        e.support_width = 100;
    }
    ComponentSettings& cs = Component_Settings();
    cs.Component_Variant = VARIANT_FLOOR;
    cs.floor_kind = 0;
    cs.floor_ints = {0, 0};
    cs.section_width = 100;
    // A user product of three layers 23.3 mm C24 with its strengths given here
    // (the catalogue's strengths follow the design code it was built under).
    const CltProduct* product = Get_Clt_Product(0, 0);
    ASSERT_NE(product, nullptr);
    cs.user_clt_material = 1;
    cs.clt = *product;
    cs.clt.name = "3s 70";
    cs.clt.fr_k = 0.85;
    for (CltLayer& l : cs.clt.layers) {
        l.fm_k = 24000;
        l.ft_k = 14500;
        l.fc_k = 21000;
        l.fc90_k = 2500;
        l.fv_k = 4000;
        l.e0_mean = 11000000;
    }
    Einw_Action_List() = Create_LoadModel();
    auto g = Create_Einw(0, 0, 0, 1, 1, "Ausbau", 0, nullptr);
    g->duration = DURATION_AUTOMATIC | 0;  // ständig, set automatically
    for (int k = 1; k <= 2; ++k) {
        auto lc = Create_Lf(1, k, k, k == 1 ? "Estrich" : "Trennwand", 0, nullptr, g.get(), nullptr);
        auto pic = Create_Lastbild(k == 1 ? LINE_LOAD_TYPE_ID : POINT_LOAD_TYPE_ID, nullptr, lc.get());
        if (k == 1) {
            pic->type = &Line_Load_Type;
            auto d = std::make_unique<LineLoadData>();
            d->load.qa = d->load.qe = 1.6;
            d->load.length = 4.5;
            pic->data = std::move(d);
        } else {
            pic->type = &Point_Load_Type;
            auto d = std::make_unique<PointLoadData>();
            d->load.value_1 = 3.0;
            d->load.x = 2.0;
            pic->data = std::move(d);
        }
        Append_Lastbild(lc.get(), std::move(pic));
        Append_Lf(g.get(), std::move(lc));
    }
    Append_Einw(Einw_Action_List().get(), std::move(g));
    const std::string text = write_and_view();
    Quick_KAV_Print("POS1", (folder / "POS1-.KAV").c_str());
    compare_golden("clt_floor_system.KAV", text);
    std::error_code ec;
    std::filesystem::copy_file(folder / "POS1-.pdf", std::filesystem::path(REPORT_OUTPUT_DIR) / "clt_floor_system.pdf",
                               std::filesystem::copy_options::overwrite_existing, ec);
    Reset_Loads_State();
    Reset_Bar_List();
}

}  // namespace
