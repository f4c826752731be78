// The link of a component to its national-annex set: the name after
// "ACTIV_NADNAME" in the section "globale Daten" of the input file, the check
// that the named set still exists (with a warning sheet when it does not), and
// the selection sheet "Nationale Anwendungsdokumente".

#include "nad/nad_link.h"

#include <string>
#include <vector>

#include "base/record_lines.h"
#include "base/textfile.h"
#include "nad/nad_common.h"
#include "nad/nad_flags.h"
#include "nad/nad_legacy.h"
#include "nad/nad_set.h"
#include "nad/nad_set_checks.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "base/message_sink.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tools.h"
#include "platform/window_backend.h"
#include "ui/view_area.h"

namespace {

struct SheetCentre {
    bool known = false;
    int x = 0, y = 0;
};

struct LinkState {
    SheetCentre select_centre;
    SheetCentre warning_centre;
    SheetCentre options_centre;
    // Name of the list entry clicked since the last fill of the list.
    ViewAreaValue clicked = 0;
    std::vector<std::string> entry_names;   // the hot spots point into it
    std::vector<int> entry_numbers;         // the entries' flag boxes point into it
    // Whether a person is asked about a missing set; unset: in the window.
    std::optional<bool> asks_person;
};
LinkState Link;

bool Asks_Person() { return Link.asks_person ? *Link.asks_person : Window_Backend_Active(); }

// A sheet of w × h pixels around its remembered centre (the screen's centre
// the first time), moved into the screen.
void Sheet_Frame(SheetCentre& c, int w, int h, int* x1, int* y1, int* x2, int* y2) {
    if (!c.known) {
        c.known = true;
        c.x = NPIXEL_X / 2;
        c.y = NPIXEL_Y / 2;
    }
    *x1 = c.x - w / 2;
    *y1 = c.y - h / 2;
    *x2 = *x1 + w;
    *y2 = *y1 + h;
    Check_Prop_Sheet_Frames(x1, y1, x2, y2);
}

void Remember_Displacement(SheetCentre& c) {
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    c.x += dx;
    c.y += dy;
}

int Activate_Germany() {
    Nad_Set_State.Active_Nad_Name = Name_Germany;
    Nad_Log("\nSET: Preparing %s ...\n", Name_Germany);
    return Nad_Activate();
}

bool In_List(const std::string& name) {
    for (const NadListEntry& e : Nad_Set_State.Nad_List)
        if (e.name == name) return true;
    return false;
}

// The warning that the named set is missing; true when the user asked for
// the selection sheet.
bool Missing_Set_Warning(const std::string& wanted, const std::string& substitute) {
    const std::vector<std::string> lines = {Cp850("Das mit dem Programm verknüpfte NAD"), wanted,
                                            Cp850("kann nicht gefunden werden."),
                                            Cp850("Um die Stabilität des Programms zu"),
                                            Cp850("gewährleisten, wird auf das NAD"), substitute,
                                            Cp850("umgeschaltet. Wenn Sie dies"),
                                            Cp850("nicht wünschen, wählen Sie"),
                                            Cp850("bitte ein anderes NAD aus.")};
    std::string logged = "[sheet] Warnung:";
    for (const std::string& l : lines) logged += " " + To_Utf8(l, CodePage::CP850);
    Platform_Log(logged);

    int x1, y1, x2, y2;
    Sheet_Frame(Link.warning_centre, 260, 224, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Warnung", 20, 0);
    Set_Windows_Break_Button(2);
    Set_ShortKeyOK_Returnvalue(2);
    const int yellow = Nearest_Color_Index(232, 232, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int y = y1 + 20 + 16 * static_cast<int>(i);
        if (i == 1 || i == 5) {
            const int band = Add_Single_Button_to_PS(x1 + 12, y - 12, -1, 0, lines[i].c_str(), nullptr, 1);
            Set_TextStyle_of_Button_PS(band, 0, 0, BLACK_CI, yellow);
        } else {
            Draw_Funny_Text_to_PS(x1 + 12, y, lines[i].c_str(), FONT_NORMAL, 0);
        }
    }
    const int pick = Add_Single_Button_to_PS(x1 + 12, y2 - 52, 1, 4, nullptr, nullptr, 1);
    Set_Comment_to_Button_PS(pick, Cp850("Anwendungs-\ndokument\nauswählen").c_str());
    Add_Single_Button_to_PS(x2 - 40, y2 - 30, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 1);
    Activate_Prop_Sheet();
    int event = 0;
    while (event != 2 && event != 4) event = Edit_Prop_Sheet();
    Remember_Displacement(Link.warning_centre);
    Undefine_Prop_Sheet();
    return event == 4;
}

}  // namespace

void Nad_Reset_Link_State() { Link = LinkState{}; }

void Nad_Set_Link_Asks_Person(std::optional<bool> asks) { Link.asks_person = asks; }

void Nad_Prepare_Hook() {}

int Nad_Check_Linked_Set(const std::optional<std::string>& name) {
    Nad_Init_List();
    Nad_Set_State.Active_Nad_Name.reset();
    Nad_Set_Checks().missing_linked_name.reset();
    Nad_Set_Checks().linked_name_as_written.reset();
    if (!name) return Activate_Germany();
    // "lokale Definitionen", the local definition of the earlier releases,
    // is a set like any other: the old-list reader keeps local values that
    // match no set as a user set of that name, which is then found here.
    // Without such a set its values are not here, and it is a missing set.
    // Entry 0 of the list is the built-in set of the shipped file "Standard".
    const std::string wanted = *name == Name_Standard_File && !In_List(*name) && !Nad_Set_State.Nad_List.empty()
                                   ? Nad_Set_State.Nad_List.front().name
                                   : *name;
    Nad_Set_State.Active_Nad_Name = wanted;
    Nad_Log("\nSET: Preparing %s ...\n", wanted.c_str());
    const int r = Nad_Activate();
    if (Nad_Get_Active_Name() == wanted) {
        if (wanted != *name) Nad_Set_Checks().linked_name_as_written = *name;
        return 0;
    }
    (void)r;
    // The component keeps its link to the set it names, which may exist on
    // another machine, unless the user chooses another set now. A run
    // without a window is refused (Nad_Linked_Set_Present); in the window
    // the engineer is warned, and the reports say which set they used.
    Nad_Set_Checks().missing_linked_name = *name;
    if (!Asks_Person()) return 0;
    if (Missing_Set_Warning(*name, Nad_Get_Active_Name())) return Nad_Select_Sheet();
    return 0;
}

bool Nad_Linked_Set_Refused() { return Nad_Set_Checks().missing_linked_name && !Asks_Person(); }

bool Nad_Linked_Set_Present() {
    if (!Nad_Linked_Set_Refused()) return true;
    const char* data = VURGetEnv("DATA");
    const char* ruda = VURGetEnv("RUDA");
    Note_Read_Refusal(Cp850("Nationaler Anhang \"") + *Nad_Set_Checks().missing_linked_name +
                      Cp850("\" ist hier nicht installiert; gesucht unter den mitgelieferten Anhängen in ") +
                      Join_Path(data ? data : "", "NAD") + Cp850(" und den eigenen in ") +
                      Join_Path(ruda ? ruda : "", "NADS") +
                      Cp850(". Das Bauteil wird nicht mit einem anderen Anhang berechnet (nicht die Eingabedatei)"));
    return false;
}

void Nad_Check_Legacy_Linked_Set() { Nad_Check_Linked_Set(Nad_Legacy_Current_Name()); }

int Nad_Read_Link(std::FILE* f) {
    Nad_Set_Checks().missing_linked_name.reset();
    Nad_Set_Checks().linked_name_as_written.reset();
    const long at = f ? std::ftell(f) : -1;
    if (f && Find_Keyword_Value("ACTIV_NADNAME", f)) {
        // The keyword stands alone on its line.
        Record_End(f, 1);
        // A name follows only when the quote byte comes next; otherwise what
        // follows the keyword line belongs to the rest of the section.
        const long after = std::ftell(f);
        int c = std::fgetc(f);
        while (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = std::fgetc(f);
        std::string name;
        if (c == 0xAE) {
            std::ungetc(c, f);
            // A set's name holds at most NAD_NAME_MAX bytes: a longer one
            // names no set and would not come back as written.
            if (const QuotedField r = Read_Quoted_Field(f, name, NAD_NAME_MAX, "Name des nationalen Anhangs");
                r == QuotedField::TooLong || r == QuotedField::Unclosed)
                return NAD_LINK_REFUSED;
            // The quoted name stands alone on its line.
            Record_End(f, 1);
            if (!name.empty()) return Nad_Check_Linked_Set(name);
        } else if (after >= 0) {
            std::fseek(f, after, SEEK_SET);
        }
    } else if (f && at >= 0) {
        // No link in this file: the rest of the section follows where the
        // stream stood.
        std::fseek(f, at, SEEK_SET);
    }
    Nad_Init_List();
    return Activate_Germany();
}

// ---------------------------------------------------------------- selection sheet

std::string Nad_Select_List_Text(const std::string& name) {
    std::string text = name;
    const int old_font = Current_RFont();
    pxSFnt(FONT_NORMAL);
    while (!text.empty() && Text_Width(text) > 180) {
        if (text.size() >= 3 && text.compare(text.size() - 3, 3, "...") == 0) text.resize(text.size() - 3);
        if (text.empty()) break;
        text.pop_back();
        text += "...";
        if (text == "...") break;
    }
    pxSFnt(old_font);
    return text;
}

namespace {
void Paint_Row_Flag(int x1, int y1, int, int, void* data) {
    Nad_Paint_List_Flag(x1, y1, 0, 0, static_cast<const int*>(data));
}
}  // namespace

void Nad_Fill_Select_List(int area) {
    if (Link.clicked) {
        Nad_Set_State.Active_Nad_Name = *reinterpret_cast<const std::string*>(Link.clicked);
        Link.clicked = 0;
    }
    Clear_View_Area(area);
    const std::vector<NadListEntry>& list = Nad_Set_State.Nad_List;
    Link.entry_names.clear();
    Link.entry_numbers.clear();
    for (const NadListEntry& e : list) {
        Link.entry_names.push_back(e.name);
        Link.entry_numbers.push_back(e.number);
    }
    const std::string active = Nad_Set_State.Active_Nad_Name.value_or(std::string());
    const int blue = Nearest_Color_Index(0, 100, 150);
    int active_y = 5;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int y = 5 + 25 * static_cast<int>(i);
        if (list[i].name == active) {
            active_y = y;
            Add_Filled_Rect_to_View_Area(area, 2, y - 1, 240, y + 23, WHITE_CI);
            Add_Line_to_View_Area(area, 2, y - 1, 240, y - 1, BLACK_CI);
            Add_Line_to_View_Area(area, 2, y + 23, 240, y + 23, BLACK_CI);
            Add_Line_to_View_Area(area, 2, y - 1, 2, y + 23, BLACK_CI);
            Add_Line_to_View_Area(area, 240, y - 1, 240, y + 23, BLACK_CI);
        }
        Add_Draw_Box_to_View_Area(area, 5, y + 2, 220, y + 27, &Link.entry_numbers[i], Paint_Row_Flag);
        Add_Text_to_View_Area(area, 37, y + 14, Nad_Select_List_Text(list[i].name).c_str(), FONT_NORMAL,
                              i < 2 ? blue : BLACK_CI, 0);
        Add_Hot_Spot_to_View_Area(area, 2, y - 1, 220, y + 23,
                                  reinterpret_cast<ViewAreaValue>(&Link.entry_names[i]), &Link.clicked);
    }
    Update_View_Area(area);
    Show_View_Area_Rect(area, 0, active_y - 35, 240, active_y + 35);
}

int Nad_Select_Sheet() {
    Nad_Init_List();
    const std::optional<std::string> previous = Nad_Set_State.Active_Nad_Name;
    int x1, y1, x2, y2;
    Sheet_Frame(Link.select_centre, 290, 290, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Nationale Anwendungsdokumente", 40, 0);
    Set_Windows_Break_Button(3);
    const int cancel = Add_Single_Button_to_PS(x1 + 16, y1 + 261, 1, 3, nullptr, SYMBOLIC_BREAK_RASTER, 1);
    Add_Help_to_PS(x1 + 133, y1 + 261, 1, 0, nullptr, "NAD_SELECTION_SHEET");
    Add_Single_Button_to_PS(x1 + 250, y1 + 261, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 1);
    Add_Single_Button_to_PS(x1 + 237, y1 + 113, 1, 4, nullptr, SYMBOLIC_MORE_RASTER, 0);
    // Header: the caption, the flag strip and the editor's button.
    Draw_Funny_Text_to_PS(x1 + 15, y1 + 48, "Auswahl:", FONT_NORMAL, 0);
    const int edit = Add_Single_Button_to_PS(x1 + 263, y1 + 42, 1, 5, nullptr, nullptr, 1);
    Set_Comment_to_Button_PS(edit, "Anwendungs-\ndokumente\nbearbeiten");
    Add_Escape_Area_to_PS(x1 + 12, y1 + 60, x1 + 275, y2 - 37, 1, 1);
    const int area = Define_View_Area(x1 + 12, y1 + 60, x1 + 275, y2 - 37, 0, 1);
    Activate_Prop_Sheet();
    Nad_Fill_Select_List(area);
    Move_Mouse_Cursor_to_Button_of_PS(cancel);
    int event = 0;
    for (;;) {
        event = Edit_Prop_Sheet();
        if (event == 1) {
            Handle_View_Area_Event(area);
            if (Link.clicked) Nad_Fill_Select_List(area);
        } else if (event == 5) {
            const char* exec = VURGetEnv("EXEC");
            const std::string program = Join_Path(exec ? exec : "", "FENOLARK");
            const std::string name = Nad_Set_State.Active_Nad_Name.value_or(std::string());
            const char* argv[] = {program.c_str(), name.c_str(), nullptr};
            VURSpawnv(0, program.c_str(), argv);
            // Sets the editor created or changed appear in the list.
            Nad_Init_List();
            Nad_Fill_Select_List(area);
        } else if (event == 2 || event == 3) {
            break;
        }
    }
    Remember_Displacement(Link.select_centre);
    Undefine_View_Area(area);
    Undefine_Prop_Sheet();
    Link.entry_names.clear();
    if (event == 3) Nad_Set_State.Active_Nad_Name = previous;
    // A set chosen with OK is the component's set from now on.
    if (event == 2) {
        Nad_Set_Checks().missing_linked_name.reset();
        Nad_Set_Checks().linked_name_as_written.reset();
    }
    Nad_Log("\nSELECT: Preparing %s ...\n", Nad_Set_State.Active_Nad_Name.value_or(std::string()).c_str());
    return Nad_Activate();
}


int Nad_Run_Selection() { return Nad_Select_Sheet(); }

// ---------------------------------------------------------------- display options

int Nad_Display_Options_Sheet() {
    NadRegistryState& r = Nad_Registry;
    const int count = Nad_App_Count();
    if (count == 0) r.Nad_Tune_Display = 0;
    // Cancel leaves the display as it was: the options are bound to the
    // switch and the entry while the sheet runs.
    const int tune_before = r.Nad_Tune_Display, index_before = r.Nad_App_Index;
    int height = 130 + 18 * count;
    if (!(height < NPIXEL_Y - 59)) height = NPIXEL_Y;
    int x1, y1, x2, y2;
    Sheet_Frame(Link.options_centre, 320, height, &x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Darstellungsoptionen", 10, 0);
    Set_Windows_Break_Button(9);
    // The sheet's own break and OK buttons in the bar along the bottom.
    constexpr int kCancel = 11, kOk = 12;
    Add_Single_Button_to_PS(x1 + 16, y2 - 28, 1, kCancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    const int ok = Add_Single_Button_to_PS(x2 - 40, y2 - 28, 1, kOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Escape_Area_to_PS(x1 + 10, y1 + 39, x2 - 10, y2 - 35, 1, 1);
    const int area = Define_View_Area(x1 + 10, y1 + 39, x2 - 10, y2 - 35, 0, 1);
    Activate_Prop_Sheet();
    Add_Choice_to_View_Area(area, 30, 20, "alle Regeln darstellen", FONT_NORMAL, BLACK_CI, 0, &r.Nad_Tune_Display,
                            nullptr);
    Add_Choice_to_View_Area(area, 30, 38, Cp850("Darstellung optimieren für").c_str(), FONT_NORMAL, BLACK_CI, 1,
                            &r.Nad_Tune_Display, nullptr);
    const int grey = Nearest_RGB_Color(150, 150, 150);
    for (int i = 0; i < count; ++i) {
        const NadAppEntry& e = r.Nad_App_Registry[static_cast<std::size_t>(i)];
        const int y = 58 + 18 * i;
        Add_Choice_to_View_Area(area, 50, y, e.name.c_str(), FONT_NORMAL, BLACK_CI, i, &r.Nad_App_Index,
                                &r.Nad_Tune_Display);
        Add_Text_to_View_Area(area, 120, y, ("(" + e.service + ")").c_str(), FONT_NORMAL, grey, 0);
    }
    Update_View_Area(area);
    Move_Mouse_Cursor_to_Button_of_PS(ok);
    int event = 0;
    for (;;) {
        event = Edit_Prop_Sheet();
        if (event == 1) {
            if (Handle_View_Area_Event(area)) Update_View_Area(area);
        } else if (event == kCancel || event == kOk || event == 9) {
            break;
        }
    }
    Remember_Displacement(Link.options_centre);
    Undefine_View_Area(area);
    Undefine_Prop_Sheet();
    if (event != kOk) {
        r.Nad_Tune_Display = tune_before;
        r.Nad_App_Index = index_before;
        return 0;
    }
    const bool tuned = r.Nad_Tune_Display == 1 && r.Nad_App_Index >= 0 && r.Nad_App_Index < count;
    if (tuned) {
        const NadAppEntry& e = r.Nad_App_Registry[static_cast<std::size_t>(r.Nad_App_Index)];
        r.Nad_Part_Mask = e.part_mask;
        r.Nad_App_Cache = e.application;
    } else {
        r.Nad_Tune_Display = 0;
        r.Nad_Part_Mask = NAD_PART_MASK_ALL;
        r.Nad_App_Cache = 0;
    }
    r.Nad_Show_All_Rules = r.Nad_Tune_Display == 0 ? 1 : 0;
    return 1;
}
