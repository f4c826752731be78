// Start of the program on one component: the environment check, the palette,
// the shell's start values, the application set-up, the input file (or the
// template of a new component), then the main sheet.

#include "shell/startup.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "actions/xeinw.h"
#include "base/component_files.h"
#include "base/textfile.h"
#include "base/traced_alloc.h"
#include "calc/calc_driver.h"
#include "calc/calc_protocol.h"
#include "checks/check_install.h"
#include "checkset/checks_body.h"
#include "checkset/checks_manager.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_objects.h"
#include "checkset/nchw_sync.h"
#include "checkset/nchw_types.h"
#include "combination/checkset.h"
#include "combination/factors.h"
#include "diagrams/contours.h"
#include "diagrams/output_scope.h"
#include "diagrams/result_area.h"
#include "diagrams/result_tables.h"
#include "diagrams/startup_lists.h"
#include "loads/loadmodel.h"
#include "materials/fastener_names.h"
#include "model/action_graphics.h"
#include "model/app_hooks.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/load_types.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/stored_variant.h"
#include "nad/nad_link.h"
#include "nad/nad_prints.h"
#include "nad/nad_set_checks.h"
#include "sheetdata/check_params.h"
#include "sheetdata/section_values.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/frame.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/screen_pixels.h"
#include "platform/script.h"
#include "platform/sheets.h"
#include "platform/signals.h"
#include "platform/window_backend.h"
#include "report/install.h"
#include "report/load_lines.h"
#include "report/output_scope.h"
#include "report/print_list.h"
#include "sections/profile_database.h"
#include "sections/thinwall_unit_flows.h"
#include "sheets/checks_manager_hooks.h"
#include "sheets/clt_user_sheet.h"
#include "sheets/detail_points_sheet.h"
#include "sheets/print_sheets.h"
#include "sheets/sheet_hooks.h"
#include "shell/button_bars.h"
#include "shell/component_lock.h"
#include "shell/data_set_store.h"
#include "shell/error_list_sheet.h"
#include "shell/input_assistant.h"
#include "shell/main_areas.h"
#include "shell/main_sheet.h"
#include "shell/object_tree.h"
#include "shell/save.h"
#include "shell/save_as.h"
#include "shell/setup.h"
#include "shell/shell_state.h"
#include "shell/system_graphic.h"
#include "shell/user_comment.h"
#include "steel/thinwall_plastic_limit.h"
#include "ui/busy.h"
#include "ui/view_area.h"
#include "views/view_startup.h"

// ---------------------------------------------------------------- environment

int Check_Environment() {
    EnvFolders& e = App_State().Env_Folders;
    auto take = [](const char* value, std::string& slot) {
        if (!value || std::char_traits<char>::length(value) > ENV_FOLDER_MAX) return false;
        slot = value;
        return true;
    };
    // An empty value names no folder: it counts as not set (the files of
    // an empty DATA would be looked for nowhere, and the run would go on
    // without the national-annex sets).
    const bool ok = take(CurOb_Privat_Datapath(), e.private_data) && take(VURGetEnv("DATA"), e.data) &&
                    take(VURGetEnv("EXEC"), e.exec) && take(VURGetEnv("TEMP"), e.temp);
    // EXEC holds the environment's programs and their registry files (the
    // national-annex applications are found there), TEMP the run's own
    // temporary files (text views, jobs for the tools, their answers): a
    // value that names no folder would lose them later without a word.
    // The line that names the value which is no folder: none there, or
    // something else (a file) of that name.
    std::string no_folder;
    if (ok) {
        for (const auto& [name, folder] : {std::pair<const char*, const std::string*>{"EXEC", &e.exec},
                                           std::pair<const char*, const std::string*>{"TEMP", &e.temp}}) {
            std::error_code ec;
            const auto status = std::filesystem::status(Normalize_Separators(*folder), ec);
            if (std::filesystem::is_directory(status)) continue;
            no_folder = std::filesystem::exists(status)
                            ? Cp850("Der Ordner ") + *folder + " (" + name + Cp850(") ist eine Datei, kein Ordner.")
                            : Cp850("Der Ordner ") + *folder + " (" + name + Cp850(") existiert nicht.");
            break;
        }
        if (no_folder.empty()) return 0;
    }
    Init_Message();
    Fill_Message("ABBRUCH");
    Fill_Message("VUR ist nicht korrekt installiert");
    Fill_Message("(DATA, EXEC oder/und TEMP unbekannt)");
    if (!no_folder.empty()) Fill_Message(no_folder);
    Draw_Message();
    return 1;
}

// ---------------------------------------------------------------- palette

namespace {

// A look variable of three integers "r g b"; false when unset or not exactly
// three integers.
bool look_colour(const char* name, int rgb[3]) {
    const char* value = VURGetEnv(name);
    if (!value) return false;
    int r = 0, g = 0, b = 0;
    char extra = 0;
    if (std::sscanf(value, "%d%d%d %c", &r, &g, &b, &extra) != 3) return false;
    rgb[0] = r, rgb[1] = g, rgb[2] = b;
    return true;
}

int look_int(const char* name, int fallback) {
    const char* value = VURGetEnv(name);
    int v = 0;
    if (!value || std::sscanf(value, "%d", &v) != 1) return fallback;
    return v;
}

void slot_from_look(int slot, const char* look, int r, int g, int b) {
    int rgb[3] = {r, g, b};
    if (look) look_colour(look, rgb);
    Set_Palette_Color(slot, rgb[0], rgb[1], rgb[2]);
}

}  // namespace

void Init_Palette() {
    AppState& s = App_State();
    MENUE_CI = 11;
    slot_from_look(11, "MENUE.CI", 148, 116, 79);
    Pop_RFont(0);
    struct Fixed {
        int slot, r, g, b;
        int* variable;
    };
    const Fixed fixed[] = {{0, 0, 0, 0, &BLACK_CI},       {1, 255, 255, 255, &WHITE_CI},
                           {2, 255, 251, 240, &s.Colour_Paper}, {3, 129, 129, 129, &DGREY_CI},
                           {4, 194, 194, 194, &s.Colour_Light_Grey}, {5, 255, 255, 0, &YELLOW_CI},
                           {6, 255, 0, 0, &RED_CI},       {7, 0, 0, 129, &BLUE_CI},
                           {8, 0, 139, 0, &GREEN_CI}};
    for (const Fixed& f : fixed) {
        Set_Palette_Color(f.slot, f.r, f.g, f.b);
        *f.variable = f.slot;
    }
    s.Colour_Light_Grey_2 = s.Colour_Light_Grey;
    s.Colour_Dark_Red = Nearest_Color_Index(150, 0, 0);
    BUTTON_CI = 10;
    MENUE_SHAD_CI = 12;
    MENUE_SUN_CI = 13;
    MENUE_LIN_CI = 14;
    slot_from_look(10, "BUTTON.CI", 177, 139, 95);
    slot_from_look(12, "SHADOW.CI", 97, 76, 52);
    slot_from_look(13, "SUNNY.CI", 229, 175, 113);
    slot_from_look(14, "DARK.CI", 46, 36, 24);
    Set_Menue_Colours(MENUE_CI, MENUE_SHAD_CI, MENUE_SUN_CI, MENUE_LIN_CI, BLACK_CI, BUTTON_CI);
    Set_Menue_Shadow(7, 7, 14, 28);
    Set_Menue_Spaces(7, 5, 9, 7, look_int("MENUE.SPACE", 9));
    Set_Menue_Font(look_int("MENUE.FONT", 0));
    Set_Prop_Sheet_Colours(MENUE_CI, MENUE_SUN_CI, MENUE_LIN_CI, BUTTON_CI, MENUE_LIN_CI, MENUE_SHAD_CI, BLACK_CI,
                           Nearest_Color_Index(190, 190, 155), MENUE_LIN_CI, BUTTON_CI, MENUE_SHAD_CI, BLACK_CI,
                           BLACK_CI, BLACK_CI);
    Set_Prop_Sheet_Shadow(4, 4, MENUE_SHAD_CI, 28);
    Set_Prop_Sheet_Screen_Base(1, 1, NPIXEL_X - 8, NPIXEL_Y - 8);
    BUTTON_CI = GetVURColor(-4);
    MENUE_CI = GetVURColor(-1);
    MENUE_SHAD_CI = GetVURColor(-15);
    MENUE_LIN_CI = GetVURColor(-3);
    MENUE_SUN_CI = GetVURColor(-2);
    s.Colour_Black = 0;
    s.Colour_Cyan = Nearest_Color_Index(0, 255, 255);
    s.Colour_Green = Nearest_Color_Index(0, 128, 0);
}

// ---------------------------------------------------------------- state

void Install_Shell_Hooks() {
    // The design code of every library is the component's own setting.
    Install_Design_Code_Setting();
    GlobalDataHooks& h = Global_Data_Hooks();
    h.read_output_scope = Read_Output_Scope;
    h.write_output_scope = Write_Output_Scope;
    // The mask copy, the selection files and "_VUR.KAV" follow a completed
    // save of the whole file, never the section writer.
    h.after_write = nullptr;
    // The material values of a part with automatic values.
    h.recompute_part_values = [](int part) { Calc_Part_Material_Values(Component_Settings(), part); };
    h.select_check_files = Select_Nchw_Files;
    // The file keeps the service class and limits in force.
    h.stored_check_params = Stored_Check_Params;
    Stored_Variant_Hook() = Refuse_Other_Application;
    Install_Beam_Load_Types();
    Install_Check_Data_Types();
    // The checks body, the detail check points, the calculation and its
    // protocol, and the design checks.
    Install_Checkset_Hooks();
    Install_Calculation_Hooks();
    Install_Nchw_Manager_Hooks();
    // The checks manager's "benutzerdefinierte Anmerkungen": the comment dialog
    // of the shell for the current check.
    Nchw_Manager_Hooks().edit_comment = [](Nchw* check) {
        if (!check) return 0;
        std::string name = check->name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        char title[160];
        std::snprintf(title, sizeof title, "Anmerkungen zum Nachweis %d: %s", check->number, name.c_str());
        return Edit_User_Comment(check->comment, title);
    };
    Install_Design_Check_Hooks();
    // The message list of a run in its sheet "Fehlermeldungen".
    Install_Error_List_Sheet();
    // The national annex in force writes its partial and combination factors
    // into the combination tables.
    Register_Combination_Nad_Hooks();
    Install_Check_View_Hook();
    Install_Result_Area_Hooks();
    // The wait box of the message sink animates while it is open.
    Install_Wait_Box_Animation();
    Install_Contour_Record_Ops();
    Install_Dwqb_Massive_Hooks();
    Install_Report_Hooks();
    Install_Output_List_Model_Hooks();
    Install_Sheet_Hooks();
    // The own CLT product's sheet stores and loads through the data-set store.
    User_Clt_Sheet_Hooks().edit_data_sets = Edit_Data_Sets;
    // The print list names the load targets of the variant.
    Load_Text_Hooks().load_target_count = [] { return static_cast<int>(Application_Setup().Load_Target_Names.size()); };
    Load_Text_Hooks().load_target_name = [](int code) {
        const auto& names = Application_Setup().Load_Target_Names;
        const int i = Load_Target_Index(code);
        return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : std::string();
    };
    Install_Main_Window();
    // The actions editor warns when the checks editor already holds checks.
    XEinw_Host_Hooks.count_checks = [] { return Count_Nchw(); };
    // Its "benutzerdefinierte Anmerkungen" edit the current object's comment
    // in the shell's comment dialog.
    XEinw_Host_Hooks.edit_comment = Edit_User_Comment;
    // The screen selection switches the result diagrams after every check
    // run and after the engineer edited it.
    Install_Output_Scope();
}

void Init_App_State() {
    if (Check_Environment() != 0) Process_Exit(EXIT_ENVIRONMENT);
    // Templates, table formats and print-selection files come from the
    // program folder: without it no report would hold results.
    if (!CurOb_Programpath()) {
        Init_Message();
        Fill_Message("ABBRUCH");
        Fill_Message("VUR ist nicht korrekt installiert");
        Fill_Message("(Programmordner VUR_PROGRAM_PATH unbekannt)");
        Draw_Message();
        Process_Exit(EXIT_ENVIRONMENT);
    }
    AppState& s = App_State();
    s.Recalc_State = RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS;
    s.Relayout_Flag = 0;
    View_Settings() = ViewSettings{};
    s.Min_Window_Width = 700;
    s.Min_Window_Height = 480;
    s.Max_Window_Width = -1;
    s.Max_Window_Height = -1;
    Install_Shell_Hooks();
    Init_Application();
    Append_Helpfile("EINWNCHW.HLP");
}

namespace {
// What the start-up keeps for the run: the word the sheets' return flag
// points to after a resize, whether the run's script takes screenshots (what
// such a script is for), whether the component's input file is being read,
// and whether a script that came to its end having done nothing was noted.
struct StartupRun {
    int relayout_return_word = 1;
    bool script_takes_screenshots = false;
    bool loading_component = false;
    bool idle_script_noted = false;
    // The main sheet is up, and the window's close request is being asked.
    bool main_sheet_running = false;
    bool asking_close = false;
};
StartupRun& Startup_Run() {
    static StartupRun run;
    return run;
}
}  // namespace

int On_Resize(int width, int height) {
    App_State().Relayout_Flag = 1;
    NPIXEL_X = width;
    NPIXEL_Y = height;
    Startup_Run().relayout_return_word = 1;
    Set_Prop_Sheet_ReturnFlag(&Startup_Run().relayout_return_word);
    return 0;
}

// The window resized while the close question stands over the main sheet:
// the sheet is laid out at the new size at once, so that the window shows
// its content around the question, not the background. The request of the
// resize stays, and the sheet is laid out once more after the answer, as
// after any resize during an event. Only where nothing else is open over the
// sheet and the question comes from the window's close request: the sheet's
// code then holds nothing of it that a new layout would take away.
namespace {
bool Repaint_Under_Close_Question() {
    if (!Startup_Run().main_sheet_running || !Startup_Run().asking_close || Prop_Sheet_Depth() != 1) return false;
    Teardown_Main_Sheet();
    Layout_Main_Sheet();
    Build_Main_Sheet();
    App_State().Relayout_Flag = 1;
    Startup_Run().relayout_return_word = 1;
    Set_Prop_Sheet_ReturnFlag(&Startup_Run().relayout_return_word);
    return true;
}
}  // namespace

void Show_Shut_Tree_Panel() {
    ViewSettings& v = View_Settings();
    // Only a panel no one chose a width for: one the user shut stays shut.
    if (v.Tree_Width > 0 || v.Tree_Shut_By_User) return;
    v.Tree_Width_Stored = v.Tree_Width;
    // Wide enough for the longest name among the tree's labels, as long as
    // the areas keep the larger part of the window.
    const int need = Main_Tree_Width();
    v.Tree_Width = std::clamp(need, DEFAULT_TREE_WIDTH, std::max(DEFAULT_TREE_WIDTH, NPIXEL_X * 2 / 5));
}

bool Ask_End_Without_Saving() {
    Init_Message();
    Fill_Message("      Ende der Eingabe ");
    Fill_Message("       ohne vorherige  ");
    Fill_Message("        Datensicherung?");
    Set_Message_Symbol(2, 1, 5, 5);
    return Answer_is_Yes(1) != 0;
}

int Confirm_Close() {
    // A run without a window whose script left the input assistant of a new
    // component unanswered has entered nothing: it must not pass for done.
    if (Input_Assistant_Open() && !Window_Backend_Active()) Note_Input_Assistant_Unanswered();
    Startup_Run().asking_close = true;
    const bool end = Ask_End_Without_Saving();
    Startup_Run().asking_close = false;
    if (!end) return 0;
    // The run ends here. Nor must a run without a window pass for done
    // when nothing its script was meant for came out of it: no print list
    // made, no input saved, no screenshot written (a script that presses no
    // known event, only opens a dialog, closes first, or whose screenshots
    // could not be written). The calculation a layout starts by itself
    // shows nowhere.
    if (!Window_Backend_Active() && Script_Screenshots_Written() == 0 && Print_List_Productions() == 0 &&
        Input_File_Saves() == 0 && !Startup_Run().idle_script_noted) {
        Startup_Run().idle_script_noted = true;
        PrintMessage("%s", Cp850("Der Lauf endet, ohne dass eine Druckliste ausgegeben, die Eingabe gespeichert "
                                 "oder ein Bildschirmfoto geschrieben wurde !!!")
                               .c_str());
        Note_Run_Failure(EXIT_UNUSABLE_ENVIRONMENT, "das Skript hat nichts bewirkt");
    }
    Note_Run_Outcome();
    return VUR_CLOSE_END;
}

// ---------------------------------------------------------------- input file

namespace {

// Whether this application's check definitions know the type of every check
// of the component. A check it cannot make is a read error: set aside, it
// would be missing from the calculation and the report, and a save would
// keep the component without the values that belong to it (a file read one
// place off among them, whose variant then reads as another's).
//
// A check of the application's other design code (the code line of the file
// changed by hand) is a read error too, named with both codes: brought in
// line with the component's code, the checks the engineer defined would be
// replaced by that code's default checks without a question. The window
// asks before it changes the code of a component with checks.
bool checks_known_to_application() {
    const NchwCheckSet* set = Nchw_Check_Set().get();
    if (!set || set->checks.empty()) return true;
    Nchw_Ensure_Def_Filename();
    // Without the definitions nothing is known: that is reported where they
    // are needed.
    if (!Load_Nchw_Definitions()) return true;
    // The definitions of the application's other design code.
    std::vector<int> other_types;
    const ApplicationSetup& a = Application_Setup();
    const bool own_is_ec = Nchw_Type_State().Nchw_Lib_Def_Filename == a.Nchw_Ec_Def;
    const std::string& other = own_is_ec ? a.Nchw_Din_Def : a.Nchw_Ec_Def;
    if (!other.empty()) {
        NchwTypeState kept = std::move(Nchw_Type_State());
        Nchw_Type_State() = NchwTypeState{};
        Nchw_Type_State().Nchw_Lib_Def_Filename = other;
        if (Load_Nchw_Definitions())
            for (const NchwType* type : Nchw_Type_List()) other_types.push_back(type->id);
        Nchw_Type_State() = std::move(kept);
    }
    std::string of_other_code;
    for (const auto& check : set->checks) {
        if (!check || Find_Nchw_Type(check->object_kind)) continue;
        char text[200];
        std::snprintf(text, sizeof text, "Nachweis %d: Nachweistyp %d", check->head.id, check->object_kind);
        if (std::find(other_types.begin(), other_types.end(), check->object_kind) != other_types.end()) {
            of_other_code += (of_other_code.empty() ? "" : ", ") + std::string(text);
            continue;
        }
        Note_Read_Refusal(std::string(text) + Cp850(" ist in der Nachweisdefinitionsdatei ") +
                          Nchw_Type_State().Nchw_Lib_Def_Filename + Cp850(" dieser Anwendung nicht bekannt"));
        return false;
    }
    if (of_other_code.empty()) return true;
    const char* own_code = own_is_ec ? "DIN EN 1995-1-1" : "DIN 1052";
    const char* other_code = own_is_ec ? "DIN 1052" : "DIN EN 1995-1-1";
    Note_Read_Refusal(of_other_code + Cp850(" gehören zur Norm ") + other_code + Cp850(", das Bauteil ist nach ") +
                      own_code + Cp850(" eingestellt (Nachweisdefinitionsdatei ") +
                      Nchw_Type_State().Nchw_Lib_Def_Filename +
                      Cp850("): die Nachweise werden nicht ersetzt. Die Norm wechselt man auf der Seite der "
                            "Einstellungen, mit Rückfrage."));
    return false;
}
// Whether the check-definition file of the component's design code was read
// whole; otherwise says which file and what is wrong with it.
bool check_definitions_whole() {
    // Without the private data path there is no file to name: a run has
    // it (the start checks it).
    if (!CurOb_Privat_Datapath()) return true;
    Nchw_Ensure_Def_Filename();
    Load_Nchw_Definitions();
    const NchwTypeState& types = Nchw_Type_State();
    if (types.fault == NchwDefinitionFault::None) return true;
    PrintMessage("%s", (Cp850("Die Nachweisdefinitionsdatei\n") + types.fault_path +
                        (types.fault == NchwDefinitionFault::Missing
                             ? Cp850("\nfehlt oder ist nicht lesbar.")
                             : Cp850("\nist unvollständig oder beschädigt."))
                        + Cp850("\nDas Bauteil wird nicht bearbeitet !!!"))
                           .c_str());
    return false;
}

// A loop of symbolic links (or a chain too long to follow) at the input
// file's name or its folder is not a missing component: the name is taken,
// and a component made from the template could never be saved there. Says
// which of the two it is and returns true.
bool Report_Link_Loop(const std::string& file) {
    if (file.empty() || access(file.c_str(), F_OK) == 0 || errno != ELOOP) return false;
    const std::string folder = Get_Component_Folder();
    const bool at_folder = !folder.empty() && access(folder.c_str(), F_OK) != 0 && errno == ELOOP;
    const std::string& name = at_folder ? folder : file;
    PrintMessage("%s", (Cp850(at_folder ? "Der Bauteilordner\n" : "Die Eingabedatei\n") + name +
                        Cp850("\nist eine Schleife symbolischer Verknüpfungen oder eine zu lange Kette von "
                              "Verknüpfungen !!!"))
                           .c_str());
    return true;
}

// Why the input file that exists could not be read, for the read error.
std::string Unreadable_Input_Text(const std::string& name, BoundedRead got) {
    const std::string file = Cp850("Die Eingabedatei ") + name;
    if (got == BoundedRead::TooLarge)
        return file + Cp850(" ist größer als ") + std::to_string(INPUT_FILE_MAX_BYTES >> 20) + " MB.";
    struct stat st {};
    if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return file + Cp850(" ist keine Datei (ein Ordner, ein Gerät oder eine Pipe).");
    if (access(name.c_str(), R_OK) != 0 && errno == EACCES) return file + Cp850(" ist nicht lesbar: keine Leseberechtigung.");
    return file + Cp850(" kann nicht gelesen werden.");
}

}  // namespace

int Load_Input_File(int* exit_code) {
    auto own = Component_Filename("-.INP");
    std::string name = own ? *own : std::string();
    bool from_template = false;
    if (Report_Link_Loop(name)) {
        if (exit_code) *exit_code = EXIT_INPUT_UNREADABLE;
        return 0;
    }
    if (!name.empty() && access(name.c_str(), F_OK) != 0 && Template_Suppress_Hook() == 0) {
        const char* program = CurOb_Programpath();
        const std::string& template_name = Application_Setup().Input_Template_Name;
        if (program && !template_name.empty()) name = Data_File_Path(program, template_name), from_template = true;
    }
    if (name.empty() || access(name.c_str(), F_OK) != 0) {
        PrintMessage("Die Eingabedatei\n%s\nexistiert nicht !!!", name.c_str());
        if (exit_code) *exit_code = EXIT_INPUT_MISSING;
        return 0;
    }
    const auto failed = [exit_code] {
        if (exit_code) *exit_code = EXIT_INPUT_UNREADABLE;
        return 0;
    };
    // The component's own file is read whole first and parsed from memory:
    // what was parsed is exactly what a save later compares the file with.
    // Only a regular file is read (a pipe in its place is not waited for).
    std::string bytes;
    FilePtr f;
    if (!from_template) {
        if (const BoundedRead got = Read_File_Bounded(name, INPUT_FILE_MAX_BYTES, bytes); got != BoundedRead::Ok) {
            Input_File_State().read_error_detail = Unreadable_Input_Text(name, got);
            Show_Read_Error();
            return failed();
        }
        if (!bytes.empty()) f.reset(fmemopen(bytes.data(), bytes.size(), "rb"));
        else f.reset(std::fopen("/dev/null", "rb"));
    } else {
        f = Open_Regular_File(name, "rb");
    }
    if (!f) {
        Show_Read_Error();
        return failed();
    }
    // The reader names the failing section in its own message.
    Startup_Run().loading_component = true;
    const int read = Read_Input_File(f.get());
    Startup_Run().loading_component = false;
    f.reset();
    // A damaged or missing national-annex set, or one the component names
    // that is not installed here, stops the reading of "globale Daten"; the
    // fault lies in the installation (the message names the set), not in
    // the component's file.
    if (read != 0 && (Nad_Set_Checks().damaged_file || Nad_Set_Checks().missing_file || Nad_Linked_Set_Refused())) {
        if (exit_code) *exit_code = EXIT_ENVIRONMENT;
        return 0;
    }
    if (read != 0) return failed();
    // The check definitions of the component's design code are data of the
    // installation: missing or cut, the checks of their types would be left
    // out and the report pass for complete.
    if (!check_definitions_whole()) {
        if (exit_code) *exit_code = EXIT_ENVIRONMENT;
        return 0;
    }
    if (!checks_known_to_application()) {
        Read_Error_Message(SECTION_CHECKS);
        return failed();
    }
    if (from_template)
        Remember_Input_File(std::nullopt);
    else
        Remember_Input_File(std::move(bytes));
    if (Input_File_State().text_after_end) {
        // The model lacks what followed: saving it would cut the file.
        Input_Read_Incomplete() = true;
        if (!Window_Backend_Active()) {
            const std::string text = "Die Eingabedatei\n" + name + Cp850("\nwurde nicht vollständig gelesen") +
                                     " und wird nicht gespeichert !!!";
            PrintMessage("%s", text.c_str());
            return failed();
        }
    }
    return 1;
}

namespace {

// A person at the window who names a component in a folder that does not
// exist hears it at once, not at the first save: the folder is made on
// request; otherwise saving needs another place ("speichern unter").
void Offer_Missing_Component_Folder() {
    const std::string folder = Get_Component_Folder();
    if (folder.empty() || access(folder.c_str(), F_OK) == 0) return;
    Init_Message();
    Set_Message_Title("Bauteilordner");
    Fill_Message("Der Bauteilordner");
    Fill_Message(folder);
    Fill_Message(Cp850("existiert nicht. Jetzt anlegen?"));
    Set_Message_Symbol(2, 1, 5, 5);
    if (Answer_is_Yes(1)) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (!ec) return;
        PrintMessage("Der Bauteilordner\n%s\nkann nicht angelegt werden: %s", folder.c_str(),
                     Cp850(Write_Failure_Cause(ec.value())).c_str());
    }
    PrintMessage("%s", Cp850("Ohne Bauteilordner kann das Bauteil nur mit\n\"speichern unter\" an einem anderen Ort "
                             "gespeichert werden.")
                           .c_str());
}

}  // namespace

void Require_Existing_Component() {
    // A person at the window may start a new component; a batch run works
    // on the component it names, unless its script asks to create it.
    if (const auto own = Component_Filename("-.INP"); own && Report_Link_Loop(*own))
        Process_Exit(EXIT_INPUT_UNREADABLE);
    if (Window_Backend_Active()) Offer_Missing_Component_Folder();
    if (Window_Backend_Active() || Script_Allows_Create()) return;
    const auto own = Component_Filename("-.INP");
    if (own && access(own->c_str(), F_OK) == 0) return;
    const std::string folder = Get_Component_Folder();
    if (!folder.empty() && access(folder.c_str(), F_OK) != 0)
        PrintMessage("Der Bauteilordner\n%s\nexistiert nicht !!!", folder.c_str());
    else
        PrintMessage("Die Eingabedatei\n%s\nexistiert nicht !!!", own ? own->c_str() : "-.INP");
    Process_Exit(EXIT_INPUT_MISSING);
}

void Refuse_Other_Application(int stored) {
    if (!Startup_Run().loading_component || stored < 0) return;
    // Variants 0, 1 and 2 belong to the applications 171, 172 and 173.
    const int own = 171 + stored;
    const int run = CurOb_Application_Number();
    if (own == run) return;
    const auto file = Component_Filename("-.INP");
    PrintMessage(Cp850("Das Bauteil\n%s\ngehört zur Anwendung %d, dieser Lauf hat die Anwendungsnummer %d "
                       "(VUR_APPLICATION).\nEs wird nicht bearbeitet !!!")
                     .c_str(),
                 file ? file->c_str() : "-.INP", own, run);
    Unlock_Component();
    Process_Exit(EXIT_OTHER_APPLICATION);
}

// ---------------------------------------------------------------- quoted texts

int Write_Quoted_Text(std::FILE* f, const char* text) {
    if (!f || !text) return 1;
    const std::string_view t(text);
    // A longer text could not be read back whole: it is refused, not cut.
    if (t.size() > QUOTED_TEXT_MAX) return 1;
    if (t.find_first_of("\xAE\xAF") != std::string_view::npos) return 1;
    return std::fprintf(f, "\xAE%s\xAF\n", text) < 0 ? 1 : 0;
}

int Read_Quoted_Text(std::FILE* f, std::string& out) {
    out.clear();
    if (!f) return 1;
    int c = Skip_Blanks(f);
    if (c != static_cast<unsigned char>('\xAE')) {
        if (c != EOF) std::ungetc(c, f);
        return 1;
    }
    for (c = Read_Char(f); c != EOF && c != static_cast<unsigned char>('\xAF'); c = Read_Char(f))
        if (out.size() < QUOTED_TEXT_MAX) out.push_back(static_cast<char>(c));
    return c == EOF && out.empty() ? 1 : 0;
}

// ---------------------------------------------------------------- main

namespace {

bool Is_Application_Number(std::string_view text) {
    return text == "171" || text == "172" || text == "173";
}

std::string Escaped_Line(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

}  // namespace

int Report_Out_Of_Memory() {
    // Nothing more is built at this end: the process ends without the
    // destructors of the program's state, whose work could need memory
    // again. The lock goes with the process; its file is removed here.
    Unlock_Component();
    Set_Process_Exit_Handler([](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    });
    try {
        Abort_Out_Of_Memory();
    } catch (const std::bad_alloc&) {
        // Not even the message box could be built: the plain text.
        std::fputs("Die Aktion erfordert eine Speicherkapazitaet, die vom Rechner zur Zeit nicht zur Verfuegung "
                   "gestellt wird.\n",
                   stderr);
    }
    Process_Exit(EXIT_OUT_OF_MEMORY);
}

int App_Main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: %s Bauteilkennung\n", argc > 0 && argv[0] ? argv[0] : "brth");
        std::fflush(stdout);
        Process_Exit(0);
    }
    // A write beyond the file-size limit is a failed write like any other,
    // and an interrupt, hang-up or termination leaves no temporary file and
    // no lock of the run behind.
    Install_Run_Signal_Handlers();
    // A call the run cannot carry out as given is refused before anything
    // is read or written.
    const auto refuse_call = [](const std::string& message) {
        std::fprintf(stderr, "%s\n", message.c_str());
        Platform_Log(message);
        Process_Exit(EXIT_USAGE);
    };
    // One component a run: a second argument is not silently left aside.
    if (argc > 2)
        refuse_call("Mehr als eine Bauteilkennung: das Argument \"" + Escaped_Line(argv[2]) +
                    "\" wird nicht angenommen (usage: brth Bauteilkennung)");
    // Its files would be cut or land elsewhere. The limit counts bytes: a
    // letter outside ASCII takes two of them.
    if (std::strlen(argv[1]) > Max_Component_Identification)
        refuse_call("Bauteilkennung zu lang (mehr als " + std::to_string(Max_Component_Identification) +
                    " Bytes): " + argv[1]);
    // Nor may one of its files, or the temporary file a save writes first,
    // have a name longer than the file system takes: refused before the
    // calculation, not found at the report's save.
    if (Path_File(argv[1]).size() > Max_Component_Base_Name)
        refuse_call("Bauteilname zu lang (mehr als " + std::to_string(Max_Component_Base_Name) +
                    " Bytes, der Name einer Datei darf h\xC3\xB6" "chstens " + std::to_string(Max_File_Name_Bytes) +
                    " Bytes lang sein): " + Path_File(argv[1]));
    // A line end would end the include lines of the print list inside the
    // component's path.
    if (std::strpbrk(argv[1], "\r\n"))
        refuse_call("Bauteilkennung mit einem Zeilenende: " + Escaped_Line(argv[1]));
    // An application number the user gave must be one of this program's:
    // no other number is put in its place.
    if (const char* application = std::getenv("VUR_APPLICATION"); application && !Is_Application_Number(application))
        refuse_call("Die Anwendungsnummer VUR_APPLICATION=\"" + Escaped_Line(application) +
                    "\" ist keine der Anwendungen 171, 172 oder 173: der Lauf wird nicht begonnen !!!");
    Set_Component_Identification(argv[1]);
    Set_CurOb_Component(Get_Component_Identification());
    // The environment's standard I/O and the mouse wheel.
    Init_Stdio_And_Wheel();
    VURSetSizeFct(On_Resize);
    VURSetCloseFct(Confirm_Close);
    VURSetRepaintFct(Repaint_Under_Close_Question);
    // Nobody reads the pixels of a run without a window whose script takes
    // no screenshot: its screen is laid out and its texts measured, but
    // nothing is drawn.
    Startup_Run().script_takes_screenshots = Script_Takes_Screenshots();
    Screen_Keep_Pixels(Window_Backend_Chosen() || Startup_Run().script_takes_screenshots);
    // The window opens before anything is laid out, inside the screen's
    // work area: the screen takes its size, so that the first frame fits
    // the screen whichever way the run goes on (a component opened, a new
    // one with or without the input assistant, which holds the size until
    // it ends).
    if (Window_Backend_Chosen()) Window_Backend_Open_Before_Layout();
    Init_Grafik_Mode();
    Init_RFont();
    Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    Init_Prop_Sheets();
    Init_Palette();
    Init_App_State();
    Init_Beam_Model_Classes();
    Register_View_Classes();
    Require_Existing_Component();
    // One run at a time edits a component.
    const ComponentLock lock = Lock_Component();
    if (lock == ComponentLock::InUse) {
        const std::string id = Get_Component_Identification();
        PrintMessage("Das Bauteil\n%s\nwird von einem anderen Programmlauf bearbeitet !!!", id.c_str());
        Process_Exit(EXIT_COMPONENT_BUSY);
    }
    // A run without its lock could edit the component beside another run;
    // where the component's folder does not exist (a person at the window
    // chose not to make it) nothing can be saved there, and the run goes
    // on without a lock.
    const std::string folder = Get_Component_Folder();
    const bool no_folder = !folder.empty() && access(folder.c_str(), F_OK) != 0;
    if (lock == ComponentLock::Unavailable && !no_folder) {
        const auto name = Component_Filename(COMPONENT_LOCK_SUFFIX);
        PrintMessage(Cp850("Die Sperrdatei\n%s\nkann nicht genommen werden (keine gewöhnliche Datei dieses "
                           "Benutzers, oder kein Schreibrecht im Bauteilordner).\nDas Bauteil wird nicht "
                           "bearbeitet !!!")
                         .c_str(),
                     name ? name->c_str() : COMPONENT_LOCK_SUFFIX);
        Process_Exit(EXIT_COMPONENT_BUSY);
    }
    int code = 0;
    if (!Load_Input_File(&code)) Process_Exit(code);
    if (Window_Backend_Chosen()) Show_Shut_Tree_Panel();
    // A component without loads (a new one among them) meets the input
    // assistant first.
    Arm_Input_Assistant();
    const char* basic = CurOb_Basicname();
    VURSetFrameTitle(basic ? basic : "");
    do {
        App_State().Relayout_Flag = 0;
        Layout_Main_Sheet();
        Startup_Run().main_sheet_running = true;
        Run_Main_Sheet();
        Startup_Run().main_sheet_running = false;
    } while (App_State().Relayout_Flag);
    Note_Run_Outcome();
    return Noted_Failure_Code();
}
