// Set-up of the program by its variant (application number 171 beam with
// lateral reinforcements, 172 built-up section, 173 floor; any other number as
// 171): file names, load targets, line-load categories, help files, check files
// and the defaults of the component settings.

#include "diagrams/result_menus.h"
#include "nad/nad_ec5.h"
#include "sheetdata/section_values.h"
#include "shell/object_tree.h"
#include "shell/setup.h"

#include <cstdio>

#include "actions/wizard.h"
#include "actions/xeinw.h"
#include "base/component_files.h"
#include "base/record_lines.h"
#include "calc/result_views.h"
#include "checks/check_factors.h"
#include "checks/check_runs.h"
#include "checks/check_sync.h"
#include "checks/steel_reinforcement_check.h"
#include "checks/utilisation_rows.h"
#include "checkset/editor_round_trips.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_sync.h"
#include "checkset/nchw_types.h"
#include "checkset/xnchw_block.h"
#include "combination/checkset.h"
#include "combination/nchw_payloads.h"
#include "loads/scan.h"
#include "materials/fastener_files.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"
#include "model/input_file.h"
#include "model/norm.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/plots.h"
#include "platform/screen.h"
#include "report/output_scope.h"
#include "sheets/detail_points_sheet.h"
#include "shell/shell_state.h"
#include "shell/tree_images.h"
#include "solver/solver.h"

ApplicationSetup& Application_Setup() {
    static ApplicationSetup setup;
    return setup;
}

void Reset_Application_Setup() { Application_Setup() = ApplicationSetup{}; }

namespace {

std::string format_name(const char* format, int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

// Material values of a part from its type and grade in the material tables.
void default_part_values(ComponentSettings& c, int part) {
    const auto p = static_cast<std::size_t>(part);
    PartMaterial& m = c.part[p];
    double e0_mean = 0, g_mean = 0, e0_05 = 0, g_05 = 0;
    Get_Material_Stiffness(c.material_type[p], c.grade[p], c.loading_mode[p], 0.0, &e0_mean, &g_mean, &e0_05, &g_05);
    double fm = 0, ft = 0, fc = 0, fv = 0, fc90 = 0, kh = 0;
    Get_Material_Strength(c.material_type[p], c.grade[p], c.service_class, c.loading_mode[p], 0.0, 0.0, &fm, &ft, &fc,
                          &fv, &fc90, &kh);
    m.e0_mean = e0_mean;
    m.e0_05 = e0_05;
    m.g_mean = g_mean;
    m.fm_k = fm;
    m.ft0_k = ft;
    m.fc0_k = fc;
    m.fv_k = fv;
    m.fc90_k = fc90;
}

}  // namespace

// ---------------------------------------------------------------- check-record types

namespace {

NchwCheckSet* As_Set(LibRecord& r) { return dynamic_cast<NchwCheckSet*>(&r); }

void Switch_To_Settings_Kind(NchwCheckSet& set) {
    set.data_kind = 100;
    set.type = Get_NchwParam_Type();
}

}  // namespace

const TypeOps* Check_List_Data_Type() {
    static const TypeOps type{.type_id = 100,
                              .create = Create_Check_List_Data,
                              .free = Free_Check_List_Data,
                              .read = Read_Check_List_Data,
                              .write = Write_Check_List_Data};
    return &type;
}

const TypeOps* Check_Data_Type() {
    static const TypeOps type{.type_id = 0,
                              .create = Create_Check_Data,
                              .free = Free_Check_Data,
                              .read = Read_Check_Data,
                              .write = Write_Check_Data};
    return &type;
}

PayloadPtr Create_Check_List_Data(LibRecord& list) {
    NchwCheckSet* set = As_Set(list);
    if (!set) return nullptr;
    if (set->data_kind != 100) Switch_To_Settings_Kind(*set);
    const TypeOps* type = Get_NchwParam_Type();
    return type && type->create ? type->create(list) : nullptr;
}

void Free_Check_List_Data(PayloadPtr data, const TypeOps&) { Free_Payload(Get_NchwParam_Type(), std::move(data)); }

int Read_Check_List_Data(std::FILE* f, LibRecord& list, const LoadModel* model, PayloadPtr& out) {
    NchwCheckSet* set = As_Set(list);
    if (!f || !set) return 0;
    const TypeOps* settings = Get_NchwParam_Type();
    if (set->data_kind == 100) return settings->read(f, list, model, out);
    Switch_To_Settings_Kind(*set);
    // Data stored under the old kind are general settings (the only data a
    // check list has ever written): read and dropped, so that the checks
    // that follow are read from their own place.
    int version = 0;
    const bool settings_follow = Peek_Decimal_Int(f, version) && (version == 1 || version == 2);
    // The look ahead went back: what it took for a number (a check's head
    // "0x..." when no settings follow) is read again by its own reader.
    Record_Restart(f);
    if (settings_follow && !Read_NchwParam(f)) return 0;
    out = Create_NchwParam();
    return 1;
}

int Write_Check_List_Data(std::FILE* f, const LibRecord& list, const TypePayload* data, const TypeOps&) {
    const TypeOps* settings = Get_NchwParam_Type();
    return settings && settings->write ? settings->write(f, list, data, *settings) : 0;
}

PayloadPtr Create_Check_Data(LibRecord& check) {
    auto* c = dynamic_cast<CalcNchw*>(&check);
    auto table = Create_NchwItemTable(c);
    if (c && c->object_kind == 124 && !table->ints.empty()) table->ints[0] = 1;
    return table;
}

void Free_Check_Data(PayloadPtr data, const TypeOps&) { Free_Payload(Get_NchwItem_Type(), std::move(data)); }

int Read_Check_Data(std::FILE* f, LibRecord& check, const LoadModel* model, PayloadPtr& out) {
    int next = 0;
    const bool table_follows = f && Peek_Decimal_Int(f, next) && next == 10;
    Record_Restart(f);  // the look ahead went back
    if (table_follows) return Get_NchwItem_Type()->read(f, check, model, out);
    out = Create_Check_Data(check);
    return 1;
}

int Write_Check_Data(std::FILE* f, const LibRecord& check, const TypePayload* data, const TypeOps&) {
    const TypeOps* table = Get_NchwItem_Type();
    return table->write(f, check, data, *table);
}

// ---------------------------------------------------------------- check views

void Install_Check_View_Hook() {
    // The result-view list offers the views the design checks published in
    // their last run, labelled by the checks' own names (code page 1252 for
    // the choice list). The mirror records live until the next calculation
    // rebuilds the list.
    Result_View_Hooks().check_views = []() -> const std::vector<const CheckViewRecord*>* {
        static std::array<CheckViewRecord, 5> records;
        static std::vector<const CheckViewRecord*> shown;
        shown.clear();
        const auto& published = Check_Run_State().Check_Result_Views;
        for (std::size_t k = 0; k < published.size(); ++k) {
            const CheckResultView* view = published[k];
            if (!view) continue;
            CheckViewRecord& r = records[k];
            r.kind = view->kind;
            r.number = view->index;
            r.name = Cp1252(To_Utf8(view->label, CodePage::CP850)).substr(0, RESULT_VIEW_SHORT_MAX);
            // The result menus of the views come with the result diagrams;
            // every published view is listed meanwhile.
            r.has_menu = true;
            r.has_description = false;
            shown.push_back(&r);
        }
        return &shown;
    };
}

// ---------------------------------------------------------------- object tree

namespace {
std::vector<int> Nearest_Indices(std::initializer_list<std::array<int, 3>> colours) {
    std::vector<int> out;
    for (const auto& c : colours) out.push_back(Nearest_Color_Index(c[0], c[1], c[2]));
    out.push_back(-1);
    return out;
}
}  // namespace

const std::vector<int>& Ensure_Tree_Colours_A() {
    static const std::vector<int> table =
        Nearest_Indices({{255, 255, 0}, {192, 160, 64}, {224, 192, 64}, {224, 224, 64}, {235, 245, 225}});
    return table;
}

const std::vector<int>& Ensure_Tree_Colours_B() {
    static const std::vector<int> table = Nearest_Indices({{0, 0, 0},
                                                           {255, 255, 255},
                                                           {255, 255, 0},
                                                           {128, 128, 64},
                                                           {192, 160, 64},
                                                           {224, 192, 64},
                                                           {224, 224, 64},
                                                           {235, 245, 225}});
    return table;
}

int Load_Target_Index(int code) {
    const auto& codes = Application_Setup().Load_Target_Codes;
    for (std::size_t k = 0; k < codes.size(); ++k)
        if (codes[k] == code) return static_cast<int>(k);
    return code;
}

int Load_Target_Code(int index) {
    const auto& codes = Application_Setup().Load_Target_Codes;
    if (codes.empty() || index < 0 || index >= static_cast<int>(codes.size())) return index;
    return codes[static_cast<std::size_t>(index)];
}

void Copy_Default_Mask_File() {
    const char* program = CurOb_Programpath();
    if (!program) return;
    const char* name = nullptr;
    switch (CurOb_Application_Number()) {
        case 171: name = "BORTH.MSK"; break;
        case 172: name = "BORTHZ.MSK"; break;
        case 173: name = "BORTHW.MSK"; break;
        default: return;
    }
    const std::string source = Data_File_Path(Join_Path(program, "DATA"), name);
    const auto target = Component_Filename(".MSK");
    if (!target) return;
    VURCopyFile(source.c_str(), target->c_str(), 0);  // a failed copy is ignored
}

void Select_Nchw_Files() {
    ApplicationSetup& a = Application_Setup();
    int& options = Nchw_Edit_Options();
    // The national-annex button of the checks manager is offered under
    // DIN EN 1995 alone.
    if (Design_Code_Is_EC5()) {
        options |= 0x20;
        Round_Trip_State().Nad_Button_Enabled = 1;
        a.Nchw_Editor_Norm_Code = 9;
        a.Nchw_Input_Filename = a.Nchw_Ec_Inp;
        a.Nchw_Settings_Filename = a.Nchw_Ec_Ini;
        a.Nchw_Def_Filename = a.Nchw_Ec_Def;
    } else {
        options &= ~0x20;
        Round_Trip_State().Nad_Button_Enabled = 0;
        a.Nchw_Editor_Norm_Code = 0;
        a.Nchw_Input_Filename = a.Nchw_Din_Inp;
        a.Nchw_Settings_Filename = a.Nchw_Din_Ini;
        a.Nchw_Def_Filename = a.Nchw_Din_Def;
    }
    // The reading of old input files and the reconciliation of the check
    // set take the code's check-settings file from the private data path.
    Input_File_State().Nchw_Ini_Filename = a.Nchw_Settings_Filename;
    // The code's default check settings (the first word, a choice of its
    // own, is kept as a change of the code keeps it).
    Nchw_Reset_Check_Settings(Component_Settings().Design_Norm);
    // The check management follows: its file names, its loaded definitions
    // dropped, the check set brought in line with the settings.
    Select_Nchw_File_Names(Component_Settings().Design_Norm, a.application);
    Free_Nchw_Definitions();
    Set_Nchw_Def_Filename(a.Nchw_Def_Filename.c_str());
    Mark_Nchw_Set_For_Reconcile(1);
    Sync_Nchw_With_Settings();
}

int Edit_Detail_Points_Hook() { return Edit_Detail_Points(); }

int Init_Application() {
    ApplicationSetup& a = Application_Setup();
    a.Solver_Length_Tolerance = 0.01;
    const int n = CurOb_Application_Number();
    a.application = n;
    a.Section_Drawing_Switches = 1;
    a.Din1052_Checks_Enabled = n == 71 ? 0 : 1;
    Check_Factor_State().Nchw_Runs_Enabled = a.Din1052_Checks_Enabled != 0;
    a.Input_Template_Name = format_name("BRTH%4.4d.INP", n);
    a.Nchw_Din_Def = format_name("NACH%4.4d.DEF", n);
    a.Nchw_Din_Inp = format_name("NACH%4.4d.INP", n);
    a.Nchw_Din_Ini = format_name("NACH%4.4d.INI", n);
    a.Nchw_Ec_Def = format_name("NACH1%3.3d.DEF", n);
    a.Nchw_Ec_Inp = format_name("NACH1%3.3d.INP", n);
    a.Nchw_Ec_Ini = format_name("NACH1%3.3d.INI", n);

    Input_File_State().data_version_write = 1;
    Solver_Node_Tolerance = a.Solver_Length_Tolerance;
    Solver_Support_Extra_Values = 2;

    switch (n) {
        case 172:
            a.Load_Target_Codes = {1};
            a.Load_Target_Names = {Cp850("Hauptträger")};
            a.Line_Load_Categories = {1, 6, 0, 2};
            a.Default_Load_Target = 0;
            a.Help_File = "5M_BORTH_HLZ_172.HLP";
            break;
        case 173:
            a.Load_Target_Codes = {1, 3};
            a.Load_Target_Names = {Cp850("Träger"), Cp850("Träger Abmin. EC5 6.1.7(3)")};
            a.Line_Load_Categories = {1, 6, 0, 2, 5};
            a.Default_Load_Target = 0;
            a.Help_File = "5M_BORTH_HLZ_173.HLP";
            break;
        default:
            a.Load_Target_Codes = {0, 1, 2};
            a.Load_Target_Names = {Cp850("Verstärkung links"), Cp850("Hauptträger"),
                                   Cp850("Verstärkung rechts")};
            a.Line_Load_Categories.clear();
            a.Default_Load_Target = 1;
            a.Help_File = "5M_BORTH_HLZ_171.HLP";
    }

    // The load-structuring assistant offers the building scheme only; limits
    // of the collective generation; the actions editor shows building actions
    // with their load-duration classes.
    const int schemes[5] = {1, 0, 0, 0, 0};
    Set_Wizard_Schemes(schemes, 0, 5);
    Set_Lkom_Limits(5000, 5000, 2000, 2000);
    Set_XEinw_View(0, 1);
    Set_XEinw_Duration_Option(1);
    Set_Nchw_Option(25);

    // The component's check-record types, asked for by the check set.
    Component_Check_Types().check_list = Check_List_Data_Type();
    Component_Check_Types().check = Check_Data_Type();

    Nchw_Edit_Options() = 9;
    a.Nchw_Editor_Limit = 4000;
    Round_Trip_State().Detail_Points_Hook = Edit_Detail_Points_Hook;
    Select_Nchw_Files();

    const std::string& private_data = App_State().Env_Folders.private_data;
    Init_Helpview(private_data.c_str(), a.Help_File.c_str());
    Append_Helpfile(Join_Path(private_data, "Nachweis.hlp").c_str());

    App_State().Min_Window_Width = 630;
    App_State().Min_Window_Height = 480;
    Reset_Output_Scope();

    // The fastener catalogue (dowel-type files, dowel and bolt diameters,
    // connectors) and the two built-in I-joist tables in mm; problems are
    // reported per table by the readers.
    Read_Fastener_Files();
    Build_I_Joist_Wall_Table(1000);
    Build_I_Joist_Joist_Table(1000);
    Reset_Utilisation_Rows();

    ComponentSettings& c = Component_Settings();
    c.Component_Variant = n == 172 ? VARIANT_BUILT_UP : n == 173 ? VARIANT_FLOOR : VARIANT_REINFORCED_BEAM;
    for (int p = 0; p < 3; ++p) {
        const auto k = static_cast<std::size_t>(p);
        c.loading_mode[k] = 8;
        c.part[k].auto_values = 1;
        c.material_type[k] = 0;
        c.grade[k] = 5;
        default_part_values(c, p);
    }
    // The section values of the default section.
    Calc_Section_Values();

    // Plot colours: the sheets' greys, and the node ticks of the XY plots
    // in the light grey of the palette.
    a.Plot_Grey_Indices = {Nearest_Color_Index(200, 200, 200), Nearest_Color_Index(160, 160, 160),
                           Nearest_Color_Index(120, 120, 120)};
    XYPlotColours plot;
    getXYPlotColours(&plot);
    plot.colours[7] = App_State().Colour_Light_Grey;
    setXYPlotColours(&plot);
    // The result menus of the variant and design code.
    Setup_Result_Menus();
    return 0;
}
