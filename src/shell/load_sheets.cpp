// The two load sheets: "LINIENBELASTUNG" for line loads and "PUNKTBELASTUNG"
// for point loads and support deformations.

#include "shell/load_sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "checkset/sheet_helpers.h"
#include "loads/loadmodel.h"
#include "materials/material_accessors.h"
#include "model/app_hooks.h"
#include "model/bars.h"
#include "model/load_ranges.h"
#include "model/loads.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"
#include "sheets/sheet_common.h"
#include "shell/object_tree.h"
#include "shell/selection.h"
#include "shell/setup.h"

namespace {

constexpr int LIST_FLAGS = SHEET_LIST_NUMBERS | SHEET_LIST_NAMES;
constexpr double MIN_LENGTH = 0.002;

LoadSheetMemory& memory() {
    static LoadSheetMemory m;
    return m;
}

void message(std::initializer_list<const char*> lines) {
    Init_Message();
    for (const char* l : lines) Fill_Message(Cp850(l));
    Draw_Message();
}

// Values beyond the range the input file takes are not written into a load
// (a file holding one could not be read again): said with the range, and
// the sheet stays open.
bool values_in_range(std::initializer_list<double> values, const LoadValueRange& r) {
    for (double v : values)
        if (!(std::fabs(v) <= r.max)) {
            char range[96];
            std::snprintf(range, sizeof range, "von %g bis %g %s", -r.max, r.max, r.unit);
            message({"unzulässige Werte:", "Lastwerte liegen", range});
            return false;
        }
    return true;
}

bool ask(std::initializer_list<const char*> lines) {
    Init_Message();
    for (const char* l : lines) Fill_Message(Cp850(l));
    Set_Message_Symbol(2, 1, 2, 3);
    return Answer_is_Yes(1) != 0;
}

int default_target_code() { return Load_Target_Code(Application_Setup().Default_Load_Target); }
bool several_targets() { return Application_Setup().Load_Target_Codes.size() > 1; }

void fill_targets(int list) {
    Truncate_Stringlist_of_PS(list, 0, 0);
    for (const std::string& name : Application_Setup().Load_Target_Names) Fill_Stringlist_of_PS(list, -1, name.c_str());
}

void fill_letters(int list) {
    std::vector<std::string> letters;
    Fill_Bar_Letter_List(letters);
    Truncate_Stringlist_of_PS(list, 0, 0);
    for (const std::string& l : letters) Fill_Stringlist_of_PS(list, -1, l.c_str());
}

// A text of the sheet that changes while it is open: drawn over the sheet's
// face in a box of its own, again whenever the sheet is drawn.
class LiveText {
public:
    LiveText(int x, int y, int w) : x_(x), y_(y), w_(w), text_(std::make_shared<std::string>()) {
        SheetCustomArea a;
        a.x1 = x;
        a.y1 = y - 14;
        a.x2 = x + w;
        a.y2 = y + 4;
        auto text = text_;
        auto pos = pos_;
        a.draw = [text, pos, w] { paint(pos->first, pos->second, w, *text); };
        a.moved = [pos](int dx, int dy) {
            pos->first += dx;
            pos->second += dy;
        };
        *pos_ = {x, y};
        Sheet_Add_Custom_Area(std::move(a));
    }
    void set(const std::string& text) {
        *text_ = text;
        paint(pos_->first, pos_->second, w_, text);
    }

private:
    static void paint(int x, int y, int w, const std::string& text) {
        ScreenDrawGuard guard;
        pxFgc(GetVURColor(-1));
        pxRect(x, y - 14, x + w, y + 4);
        pxFgc(BLACK_CI);
        // In the sheet's own font, as the captions around it.
        Pop_RFont(FONT_NORMAL);
        pxText(x, y, text.c_str(), -1);
        Push_RFont();
    }
    int x_, y_, w_;
    std::shared_ptr<std::string> text_;
    std::shared_ptr<std::pair<int, int>> pos_ = std::make_shared<std::pair<int, int>>();
};

// The place of a sheet: the remembered centre, else the given first centre.
struct PlacedSheet {
    int x1, y1, x2, y2;
};
PlacedSheet place(bool& placed, int& cx, int& cy, int w, int h, int first_cx, int first_cy) {
    if (!placed) {
        cx = first_cx;
        cy = first_cy;
        placed = true;
    }
    int x1 = cx - w / 2, y1 = cy - h / 2, x2 = x1 + w, y2 = y1 + h;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    return {x1, y1, x2, y2};
}
void remember_place(int& cx, int& cy) {
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    cx += dx;
    cy += dy;
}

std::string mode_text(int mode, int selected) {
    if (mode > 0) return "NEU ERZEUGEN";
    if (mode < 0 && selected > 1) {
        char b[64];
        std::snprintf(b, sizeof b, "%d LASTORDINATEN VEREINHEITLICHEN", selected);
        return b;
    }
    return "INDIVIDUELLE BEARBEITUNG";
}

// The action and load-case lists of a sheet and their current choice.
struct LfChoice {
    int action_list = 0, lf_list = 0;
    int action_pos = 0, lf_pos = 0;
    Einwirkung* action = nullptr;
    Lastfall* load_case = nullptr;

    void open(Einwirkung* a, Lastfall* lc, bool create) {
        LoadModel* model = Einw_Action_List().get();
        // A new load goes into the action or load case selected in the tree,
        // else into the one the last sheet chose.
        if (create && Tree_Selected_Load_Case(action, load_case)) {
            if (!load_case) load_case = Get_Lf_From_Stringlist(0, action, LIST_FLAGS);
        } else if (create) {
            action = Get_Einw_From_Stringlist(memory().action_position, model, LIST_FLAGS);
            if (!action) action = Get_Einw_From_Stringlist(0, model, LIST_FLAGS);
            load_case = Get_Lf_From_Stringlist(memory().load_case_position, action, LIST_FLAGS);
            if (!load_case) load_case = Get_Lf_From_Stringlist(0, action, LIST_FLAGS);
        } else {
            action = a;
            load_case = lc;
        }
    }
    void fill() {
        LoadModel* model = Einw_Action_List().get();
        action_pos = Fill_Einw_Stringlist(action_list, model, action, LIST_FLAGS);
        lf_pos = Fill_Lf_Stringlist(lf_list, action, load_case, LIST_FLAGS);
    }
    void action_chosen() {
        action = Get_Einw_From_Stringlist(action_pos, Einw_Action_List().get(), LIST_FLAGS);
        load_case = Get_Lf_From_Stringlist(0, action, LIST_FLAGS);
        lf_pos = Fill_Lf_Stringlist(lf_list, action, load_case, LIST_FLAGS);
    }
    void load_case_chosen() { load_case = Get_Lf_From_Stringlist(lf_pos, action, LIST_FLAGS); }
    void edit() { Edit_Einw_From_Lists(action_list, lf_list, action, load_case, &action_pos, &lf_pos); }
    void remember() const {
        memory().action_position = action_pos;
        memory().load_case_position = lf_pos;
    }
};

// The event codes and help topic of the controls both load sheets have.
struct SheetCodes {
    int action, load_case, edit_actions, target, cancel, del, ok;
    const char* help_topic;
};
constexpr SheetCodes LINE_CODES{LL_ACTION, LL_LOAD_CASE, LL_EDIT_ACTIONS, LL_TARGET,
                                LL_CANCEL, LL_DELETE,    LL_OK,           "EditLload"};
constexpr SheetCodes POINT_CODES{PL_ACTION, PL_LOAD_CASE, PL_EDIT_ACTIONS, PL_TARGET,
                                 PL_CANCEL, PL_DELETE,    PL_OK,           "EditSload"};

// The sheet's frame with its title and the line that tells whether a load is
// created, edited alone or several are made alike.
void define_load_sheet(const PlacedSheet& r, const char* title, int mode, int selected, const SheetCodes& codes) {
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, title, 100, 1);
    Set_Windows_Break_Button(codes.cancel);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    Draw_Funny_Text_to_PS(r.x1 + 15, r.y1 + 15 + 12, mode_text(mode, selected).c_str(), 0x1000, 0);
}

// The action and load-case lists with the button that edits the actions;
// several loads made alike keep their own action and load case.
void add_action_lists(LfChoice& lf, int x, int y, int list_width, int button_x, bool multi, const SheetCodes& codes) {
    Sheet_Text(x, y + 84, "Einwirkung");
    lf.action_list = Add_Stringlist_to_PS(x + 150, y + 70, multi ? -1 : 1, codes.action, list_width, 10, 100,
                                          &lf.action_pos);
    Sheet_Text(x, y + 114, "Lastfall");
    lf.lf_list = Add_Stringlist_to_PS(x + 150, y + 100, multi ? -1 : 1, codes.load_case, list_width, 10, 100,
                                      &lf.lf_pos);
    Add_Einw_Edit_Button(x + button_x, y + 72, 48, 48, multi ? -1 : 1, codes.edit_actions);
    lf.fill();
}

// The list of load targets, offered when the variant has several (its
// handle), else 0.
int add_target_list(int x, int y, int list_width, int* target, const SheetCodes& codes) {
    if (!several_targets()) return 0;
    Sheet_Text(x, y + 324, "Lastangriff");
    const int list = Add_Stringlist_to_PS(x + 150, y + 310, 1, codes.target, list_width, 6, 10, target);
    fill_targets(list);
    return list;
}

// The buttons along the foot: cancel, help, delete (a picked load only), OK.
void add_foot_buttons(const PlacedSheet& r, int mode, const SheetCodes& codes) {
    Add_Single_Button_to_PS(r.x1 + 10, r.y2 - 40, 1, codes.cancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((r.x1 + r.x2) / 2 - 40, r.y2 - 40, 1, 0, "Hilfe", codes.help_topic);
    Add_Single_Button_to_PS(r.x1 + 90, r.y2 - 40, mode == 0 ? 1 : -1, codes.del, Cp850("Löschen").c_str(), nullptr,
                            0);
    Add_Single_Button_to_PS(r.x2 - 80, r.y2 - 40, 1, codes.ok, nullptr, SYMBOLIC_OK_RASTER, 0);
}

// An event of the action and load-case lists or their button, handled; false
// for any other event.
bool action_event(LfChoice& lf, int code, const SheetCodes& codes) {
    if (code == codes.load_case) {
        lf.load_case_chosen();
    } else if (code == codes.action) {
        lf.action_chosen();
    } else if (code == codes.edit_actions) {
        lf.edit();
    } else {
        return false;
    }
    return true;
}

// Whether the chosen action and load case may be taken: 1 take, 0 close the
// sheet, otherwise stay. Several loads made alike keep their own.
int confirm_load_case(const LfChoice& lf, bool multi) {
    return multi ? 1 : Confirm_Invalid_Lf(lf.action != nullptr, lf.load_case);
}

// The sheet's place remembered for its next opening, and the sheet closed.
void close_load_sheet(int& cx, int& cy) {
    remember_place(cx, cy);
    Undefine_Prop_Sheet();
}

// ---------------------------------------------------------------- line loads

constexpr const char* SHAPE_NAMES[9] = {"Gleichlast",       "Trapezlast",        "Dreieck steigend",
                              "Dreieck fallend",  "Trapez (spez.)",    "Teil-Gleichlast",
                              "Teil-Trapezlast",  "Teil-Dreieck steig.", "Teil-Dreieck fall."};

struct LineValues {
    int category = 0;  // list position
    int shape = 0;
    int anchor_a = 0, anchor_e = 1;
    // A new load starts without ordinates: only values the user typed
    // make a load.
    double a = 0, e = 0, qa = 0, qe = 0;
    int target = 0;  // list position
};

bool area_or_line(int code) { return code == LOAD_LINE || code == LOAD_AREA; }

}  // namespace

void Reset_Load_Sheets() { memory() = LoadSheetMemory{}; }

std::vector<int> Line_Load_Sheet_Categories() {
    const auto& list = Application_Setup().Line_Load_Categories;
    if (!list.empty()) return list;
    std::vector<int> out = {LOAD_LINE, LOAD_SELF_WEIGHT, LOAD_TEMPERATURE};
    if (Load_Counts().Load_Options & 1) out.push_back(LOAD_AREA);
    return out;
}

std::string Line_Load_Category_Name(int code) {
    switch (code) {
        case LOAD_LINE: return "Linienlast";
        case LOAD_SELF_WEIGHT: return "Eigengewicht";
        case LOAD_TEMPERATURE: return "Temperatur";
        case LOAD_AREA: return Cp850("Flächenlast");
        case LOAD_SELF_WEIGHT_AUTO: return "Eigengewicht (automatisch)";
        default: return "?????";
    }
}

std::string Line_Load_Units_Text(int code) {
    // An area load is given per square metre; the other kinds per metre,
    // temperatures in kelvin.
    return Cp850(code == LOAD_AREA ? "LASTANGABEN IN KN/M²" : "LASTANGABEN IN KN/M/°K");
}

namespace {

// What the steps of the line-load sheet share while it is open. Its controls
// hold the addresses of its values, so it stays where it was made.
struct LineSheet {
    LineSheet() = default;
    LineSheet(const LineSheet&) = delete;
    LineSheet& operator=(const LineSheet&) = delete;

    LineLoad* load = nullptr;
    int mode = 0, selected = 0;
    bool create = false, multi = false;
    std::vector<int> categories;
    LineValues v;
    LfChoice lf;
    PlacedSheet r{};
    int x = 0, y = 0;  // where the fields start
    int shape_list = 0;
    // The distance fields: each shows its distance (a, e) or, toggled to l,
    // the load length.
    int toggle_1 = 0, toggle_2 = 0;
    double field_1 = 0, field_2 = 0;
    int t1 = 0, f1 = 0, t2 = 0, f2 = 0;
    // The ordinates: their heading and labels follow the category.
    std::optional<LiveText> heading, label_1, label_2;
    // The units of the header: an area load is given per square metre.
    std::optional<LiveText> units;
    int qa_field = 0, qe_field = 0;
    int target_list = 0;
    // The category whose ordinates are shown (list position; none yet).
    int shown_category = -1;
    // The ordinates each kind of load had while the sheet is open: a kind
    // chosen again shows its own, not the last kind's.
    std::map<int, std::pair<double, double>> kind_values;

    int code() const { return categories.empty() ? LOAD_LINE : categories[static_cast<std::size_t>(v.category)]; }
    // From anchor A to anchor E.
    double span() const { return Bar_Offset_To_X(v.anchor_e, 0) - Bar_Offset_To_X(v.anchor_a, 0); }
};

// The starting values: those of the last creation, or the edited load's.
void line_start_values(LineSheet& s) {
    const LoadSheetMemory& mem = memory();
    const int bars = std::max(Count_Bars(), 1);
    LineValues& v = s.v;
    if (s.create) {
        v.category = std::clamp(mem.line_category, 0, static_cast<int>(s.categories.size()) - 1);
        v.shape = mem.line_shape;
        v.anchor_a = std::clamp(mem.line_anchor_a, 0, bars - 1);
        // The first load of a run lies on the whole beam, from its start to
        // its end node (a short first span would otherwise take it alone).
        v.anchor_e = mem.line_remembered ? std::clamp(mem.line_anchor_e, 0, bars - 1) : bars - 1;
        v.a = mem.line_a;
        v.e = mem.line_e;
        v.qa = mem.line_qa;
        v.qe = mem.line_qe;
        v.target = Load_Target_Index(mem.line_target >= 0 ? mem.line_target : default_target_code());
    } else {
        const LineLoad* load = s.load;
        const auto at = std::find(s.categories.begin(), s.categories.end(), Load_Category(load->kind));
        v.category = at == s.categories.end() ? 0 : static_cast<int>(at - s.categories.begin());
        v.shape = std::clamp(Load_Shape(load->kind), 0, 8);
        v.anchor_a = load->anchor_a;
        v.anchor_e = load->anchor_e;
        v.a = load->dist_a;
        v.e = load->dist_e;
        v.qa = load->qa;
        v.qe = load->qe;
        v.target = Load_Target_Index(Application_Setup().application == 32 ? load->load_target_2 : load->load_target);
    }
}

// The sheet at its place, the kind of load and its action and load case.
void line_sheet_head(LineSheet& s) {
    LoadSheetMemory& mem = memory();
    const int W = 560, H = several_targets() ? 440 : 410;
    const int first_cy = several_targets() ? 270 : 255;
    const bool editing_first = !s.create && !mem.line_placed;
    s.r = place(mem.line_placed, mem.line_cx, mem.line_cy, W, H, editing_first ? NPIXEL_X / 2 : 253,
                editing_first ? NPIXEL_Y / 2 : first_cy);
    define_load_sheet(s.r, "LINIENBELASTUNG", s.mode, s.selected, LINE_CODES);
    s.x = s.r.x1 + 15;
    s.y = s.r.y1 + 15;
    const int x = s.x, y = s.y;
    s.units.emplace(s.r.x2 - 190, y + 12, 180);

    Sheet_Text(x, y + 48, "Art der Belastung");
    const int category_list = Add_Stringlist_to_PS(x + 150, y + 34, 1, LL_CATEGORY, 26, 8, 8, &s.v.category);
    for (int code : s.categories) Fill_Stringlist_of_PS(category_list, -1, Line_Load_Category_Name(code).c_str());

    add_action_lists(s.lf, x, y, 26, 430, s.multi, LINE_CODES);
}

// The load's geometry: anchors A and E, the distribution shape and the two
// distance fields with their toggles (a/l and e/l).
void line_geometry(LineSheet& s) {
    const int x = s.x, y = s.y;
    LineValues& v = s.v;
    Sheet_Text(x, y + 150, "Lastgeometrie");
    Sheet_Text(x, y + 180, "Anker A");
    const int list_a = Add_Stringlist_to_PS(x + 70, y + 166, s.multi ? -1 : 1, LL_ANCHOR_A, 5, 10, 200, &v.anchor_a);
    fill_letters(list_a);
    Sheet_Text(x + 150, y + 180, "Anker E");
    const int list_e = Add_Stringlist_to_PS(x + 220, y + 166, s.multi ? -1 : 1, LL_ANCHOR_E, 5, 10, 200, &v.anchor_e);
    fill_letters(list_e);
    s.shape_list = Add_Stringlist_to_PS(x + 320, y + 166, 1, LL_SHAPE, 20, 9, 9, &v.shape);
    for (const char* name : SHAPE_NAMES) Fill_Stringlist_of_PS(s.shape_list, -1, name);

    s.field_1 = v.a;
    s.field_2 = v.e;
    s.t1 = Add_Stringlist_to_PS(x, y + 200, 1, LL_TOGGLE_1, 2, 2, 2, &s.toggle_1);
    Fill_Stringlist_of_PS(s.t1, -1, "a");
    Fill_Stringlist_of_PS(s.t1, -1, "l");
    s.f1 = Add_Float_to_PS(x + 50, y + 200, 7, "%7.3f", 1, LL_FIELD_1, &s.field_1);
    Sheet_Text(x + 130, y + 214, "m");
    s.t2 = Add_Stringlist_to_PS(x + 220, y + 200, 1, LL_TOGGLE_2, 2, 2, 2, &s.toggle_2);
    Fill_Stringlist_of_PS(s.t2, -1, "e");
    Fill_Stringlist_of_PS(s.t2, -1, "l");
    s.f2 = Add_Float_to_PS(x + 270, y + 200, 7, "%7.3f", 1, LL_FIELD_2, &s.field_2);
    Sheet_Text(x + 350, y + 214, "m");
}


// The distance fields show a and e, or the load length where toggled.
void show_distances(LineSheet& s) {
    const double D = s.span();
    s.field_1 = s.toggle_1 ? D - s.v.a - s.v.e : s.v.a;
    s.field_2 = s.toggle_2 ? D - s.v.a - s.v.e : s.v.e;
}

// A greyed ordinate shows the value the load will take, not a stale one:
// q_e of a uniform load and of self weight is q_a, the greyed end of a
// triangle 0.
void show_greyed_ordinates(LineSheet& s) {
    LineValues& v = s.v;
    const int c = s.code();
    if (area_or_line(c)) {
        if (v.shape == 0 || v.shape == 4 || v.shape == 5) v.qe = v.qa;
        else if (v.shape == 3 || v.shape == 8) v.qe = 0;
        else if (v.shape == 2 || v.shape == 7) v.qa = 0;
    } else if (c == LOAD_SELF_WEIGHT) {
        v.qe = v.qa;
    }
}

// a and e from the distance fields as entered.
void read_distances(LineSheet& s) {
    const double D = s.span();
    LineValues& v = s.v;
    if (s.toggle_1) v.a = D - (s.field_1 + v.e);
    else v.a = s.field_1;
    if (s.toggle_2) v.e = D - (v.a + s.field_2);
    else v.e = s.field_2;
}

// Which fields the category and the shape ask for: distances for partial
// loads, the ordinates the shape has, the target for line and area loads.
void line_field_activities(LineSheet& s) {
    LineValues& v = s.v;
    const int c = s.code();
    if (area_or_line(c)) {
        const bool partial = v.shape >= 4;
        for (int item : {s.f1, s.f2, s.t1, s.t2}) Change_Activity_PS(item, partial ? 1 : -1);
        Change_Activity_PS(s.qa_field, v.shape == 2 || v.shape == 7 ? -1 : 1);
        Change_Activity_PS(s.qe_field, v.shape == 1 || v.shape == 2 || v.shape == 6 || v.shape == 7 ? 1 : -1);
        Change_Activity_PS(s.shape_list, 1);
    } else {
        for (int item : {s.f1, s.f2, s.t1, s.t2}) Change_Activity_PS(item, -1);
        Change_Activity_PS(s.shape_list, -1);
        Change_Activity_PS(s.qa_field, c == LOAD_SELF_WEIGHT_AUTO ? -1 : 1);
        Change_Activity_PS(s.qe_field, c == LOAD_TEMPERATURE ? 1 : -1);
    }
    if (s.target_list) {
        if (area_or_line(c)) {
            Change_Activity_PS(s.target_list, 1);
        } else {
            v.target = Load_Target_Index(default_target_code());
            Change_Activity_PS(s.target_list, -1);
        }
    }
}

// The ordinate area at (x, y): the fields qa and qe under their heading and
// labels, made on the first call (a negative list index makes them only);
// then the heading and labels of the category at that list position. The
// category shown already is left as it is.
void Draw_Line_Load_Ordinates(LineSheet& s, int index, int c, int x, int y) {
    if (!s.heading) {
        s.heading.emplace(x, y + 254, 300);
        s.label_1.emplace(x, y + 284, 40);
        s.label_2.emplace(x + 220, y + 284, 40);
        s.qa_field = Add_Float_to_PS(x + 50, y + 270, 10, "%10.3f", 1, LL_QA, &s.v.qa);
        s.qe_field = Add_Float_to_PS(x + 270, y + 270, 10, "%10.3f", 1, LL_QE, &s.v.qe);
    }
    if (index < 0 || index == s.shown_category) return;
    s.shown_category = index;
    if (s.units) s.units->set(Line_Load_Units_Text(c));
    if (c == LOAD_SELF_WEIGHT) {
        s.heading->set("Wichte in kN/m3");
        s.label_1->set("\xC0");
        s.label_2->set("");
    } else if (c == LOAD_TEMPERATURE) {
        s.heading->set(Cp850("Temperatur in °K"));
        s.label_1->set("To");
        s.label_2->set("Tu");
    } else if (c == LOAD_SELF_WEIGHT_AUTO) {
        s.heading->set("");
        s.label_1->set("");
        s.label_2->set("");
    } else {
        s.heading->set("Lastordinaten");
        s.label_1->set("q\xCE\\a\xCEr");
        s.label_2->set("q\xCE\\e\xCEr");
    }
}

// The entered values written into the load when they hold together: the
// sheet's answer, or none while it stays open (a message told what to mend).
std::optional<int> take_line_load(LineSheet& s) {
    LineValues& v = s.v;
    LineLoad* load = s.load;
    const int c = s.code();
    if (!area_or_line(c)) v.a = v.e = 0;
    double start = Bar_Offset_To_X(v.anchor_a, 0), end = Bar_Offset_To_X(v.anchor_e, 0);
    if (v.shape > 4 && area_or_line(c)) {
        start = Bar_Offset_To_X(v.anchor_a, v.a);
        end = Bar_Offset_To_X(v.anchor_e, -v.e);
    }
    if (start >= end - MIN_LENGTH) {
        message({"unzulässige Werte:", "Position A ist größer", "oder gleich Position E"});
        return std::nullopt;
    }
    if (area_or_line(c) && (v.shape == 1 || v.shape == 6) && ((v.qa > 0 && v.qe < 0) || (v.qa < 0 && v.qe > 0))) {
        message({"Bei Trapezlasten müssen", "die beiden Lastordinaten", "das gleiche Vorzeichen haben!"});
        return std::nullopt;
    }
    if (!values_in_range({v.qa, v.qe}, Line_Load_Value_Range(c))) return std::nullopt;
    // Ordinates by category and shape.
    double qa = v.qa, qe = v.qe;
    if (area_or_line(c)) {
        if (v.shape == 0 || v.shape == 4 || v.shape == 5) qe = qa;
        else if (v.shape == 3 || v.shape == 8) qe = 0;
        else if (v.shape == 2 || v.shape == 7) qa = 0;
    } else if (c == LOAD_SELF_WEIGHT || c == LOAD_SELF_WEIGHT_AUTO) {
        qe = qa;
    }
    // A new load is made only of values typed: without one the sheet says
    // so and stays open.
    if (s.create && qa == 0 && qe == 0 && c != LOAD_SELF_WEIGHT_AUTO) {
        message({"keine Last eingegeben:", "die Lastordinaten sind 0,", "bitte den Wert der Last eingeben"});
        return std::nullopt;
    }
    const int ok = confirm_load_case(s.lf, s.multi);
    if (ok == 0) return 0;
    if (ok != 1) return std::nullopt;
    v.qa = qa;
    v.qe = qe;
    s.lf.remember();
    if (v.qa == 0 && v.qe == 0 && c != LOAD_SELF_WEIGHT_AUTO) {
        if (!s.create)
            message({"unzulässige Werte!", "zum Löschen von Linienlasten", "benutzen Sie bitte das",
                     "angebotene Mülleimersymbol"});
        return 0;
    }
    const int target = Load_Target_Code(v.target);
    load->kind = c * 256 + (area_or_line(c) ? v.shape : 0);
    load->load_target = target;
    if (Application_Setup().application == 32) load->load_target_2 = target;
    load->anchor_a = v.anchor_a;
    load->anchor_e = v.anchor_e;
    load->dist_a = v.a;
    load->dist_e = v.e;
    load->qa = v.qa;
    load->qe = v.qe;
    load->x_start = start;
    load->length = end - start;
    if (!s.multi) {
        load->load_case = s.lf.load_case;
        load->action = s.lf.load_case ? s.lf.load_case->action : s.lf.action;
    }
    return 1;
}

// The ordinates of the kind just chosen: those it had before in this
// sheet; else for self weight the unit weight of the component's timber
// (kN/m3), for the other kinds the sheet's first values.
void line_kind_values(LineSheet& s) {
    LineValues& v = s.v;
    if (const auto at = s.kind_values.find(v.category); at != s.kind_values.end()) {
        std::tie(v.qa, v.qe) = at->second;
        return;
    }
    if (s.code() == LOAD_SELF_WEIGHT) {
        const ComponentSettings& c = Component_Settings();
        const double gamma = Get_Timber_Unit_Weight(c.material_type[0], c.grade[0]);
        if (gamma > 0) v.qa = v.qe = gamma;
        return;
    }
    v.qa = LineValues{}.qa;
    v.qe = LineValues{}.qe;
}

// One event of the sheet: its answer when the sheet closes, else none.
std::optional<int> line_event(LineSheet& s, int code) {
    LineValues& v = s.v;
    if (action_event(s.lf, code, LINE_CODES)) return std::nullopt;
    if (code == LL_CATEGORY) {
        if (v.category != s.shown_category) {
            const int c = s.code();
            s.kind_values[s.shown_category] = {v.qa, v.qe};
            line_kind_values(s);
            if (c == LOAD_TEMPERATURE || c == LOAD_SELF_WEIGHT) v.a = v.e = 0;
            if (c == LOAD_SELF_WEIGHT) v.qe = v.qa;
            Draw_Line_Load_Ordinates(s, v.category, c, s.x, s.y);
        }
        line_field_activities(s);
    } else if (code == LL_SHAPE || code == LL_ANCHOR_A || code == LL_ANCHOR_E) {
        line_field_activities(s);
    } else if (code == LL_TOGGLE_1 || code == LL_TOGGLE_2) {
        // At most one field shows the load length.
        if (s.toggle_1 && s.toggle_2) {
            if (code == LL_TOGGLE_1) s.toggle_2 = 0;
            else s.toggle_1 = 0;
        }
    } else if (code == LL_DELETE && s.mode == 0) {
        if (ask({"       Die ausgewählte ", "       Linienlast soll ", "       gelöscht werden?"})) return -1;
    } else if (code == LL_CANCEL) {
        return 0;
    } else if (code == LL_OK) {
        return take_line_load(s);
    }
    return std::nullopt;
}

// The values shown are remembered for the next creation, accepted or not.
void remember_line_values(const LineSheet& s) {
    LoadSheetMemory& mem = memory();
    const LineValues& v = s.v;
    mem.line_category = v.category;
    mem.line_shape = v.shape;
    mem.line_anchor_a = v.anchor_a;
    mem.line_anchor_e = v.anchor_e;
    mem.line_a = v.a;
    mem.line_e = v.e;
    mem.line_qa = v.qa;
    mem.line_qe = v.qe;
    mem.line_target = Load_Target_Code(v.target);
    mem.line_remembered = true;
}

}  // namespace

int Line_Load_Sheet(LineLoad* load, int mode) {
    if (!load) return 0;
    LineSheet s;
    s.load = load;
    s.mode = mode;
    s.create = mode > 0;
    s.selected = Selection_Counts()[SEL_LINE_LOADS];
    s.multi = mode < 0 && s.selected > 1;
    s.categories = Line_Load_Sheet_Categories();
    line_start_values(s);
    // The first creation shows the first kind's own ordinates: self weight
    // the unit weight of the component's timber, the other kinds none.
    if (s.create && !memory().line_remembered) line_kind_values(s);
    s.lf.open(load->action, load->load_case, s.create);

    // The sheet keeps its areas and controls in the order they are made.
    line_sheet_head(s);
    line_geometry(s);
    Draw_Line_Load_Ordinates(s, -1, s.code(), s.x, s.y);
    s.target_list = add_target_list(s.x, s.y, 26, &s.v.target, LINE_CODES);
    add_foot_buttons(s.r, mode, LINE_CODES);

    Activate_Prop_Sheet();
    Draw_Line_Load_Ordinates(s, s.v.category, s.code(), s.x, s.y);
    line_field_activities(s);
    show_distances(s);
    show_greyed_ordinates(s);
    int result = 0;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        read_distances(s);
        if (const std::optional<int> answer = line_event(s, code)) {
            result = *answer;
            break;
        }
        show_distances(s);
        show_greyed_ordinates(s);
    }
    remember_line_values(s);
    LoadSheetMemory& mem = memory();
    close_load_sheet(mem.line_cx, mem.line_cy);
    return result;
}

// ---------------------------------------------------------------- point loads

namespace {

struct PointKind {
    int code;
    const char* name;
};

std::vector<PointKind> point_kinds() {
    std::vector<PointKind> k = {{POINT_SINGLE, "Einzellast"}, {POINT_SUPPORT_DEFORMATION, "Lagerzwangsverformung"}};
    if (Load_Counts().Load_Options & 1) k.push_back({POINT_TRANSVERSE_LINE, "Linienlast (quer)"});
    return k;
}

void thin_arc(int cx, int cy, int radius, double from, double to) {
    constexpr int steps = 24;
    int px = cx + static_cast<int>(radius * std::cos(from)), py = cy - static_cast<int>(radius * std::sin(from));
    for (int k = 1; k <= steps; ++k) {
        const double t = from + (to - from) * k / steps;
        const int qx = cx + static_cast<int>(radius * std::cos(t)), qy = cy - static_cast<int>(radius * std::sin(t));
        pxLine(px, py, qx, qy);
        px = qx;
        py = qy;
    }
}

// The picture of the value area: a force and a moment at a beam, or a
// settling and turning support (stand-ins for the environment's pictures
// "SLOAD.RPC" and "SENK.RPC").
void draw_point_picture(int x, int y, bool deformation) {
    ScreenDrawGuard guard;
    pxFgc(GetVURColor(-1));
    pxRect(x, y, x + 110, y + 70);
    pxFgc(BLACK_CI);
    pxTkLn(x + 5, y + 50, x + 105, y + 50, 3);
    if (!deformation) {
        pxFgc(BLUE_CI);
        pxTkLn(x + 40, y + 10, x + 40, y + 46, 2);
        pxLine(x + 35, y + 38, x + 40, y + 46);
        pxLine(x + 45, y + 38, x + 40, y + 46);
        pxText(x + 46, y + 20, "F", -1);
        thin_arc(x + 75, y + 50, 14, 0.2, 3.0);
        pxLine(x + 89, y + 50, x + 85, y + 44);
        pxLine(x + 89, y + 50, x + 93, y + 44);
        pxText(x + 92, y + 30, "M", -1);
    } else {
        const int cx = x + 55;
        pxLine(cx, y + 52, cx - 10, y + 64);
        pxLine(cx, y + 52, cx + 10, y + 64);
        pxLine(cx - 14, y + 64, cx + 14, y + 64);
        pxFgc(BLUE_CI);
        pxLine(cx + 20, y + 30, cx + 20, y + 48);
        pxLine(cx + 16, y + 42, cx + 20, y + 48);
        pxLine(cx + 24, y + 42, cx + 20, y + 48);
        pxText(cx + 24, y + 40, "w", -1);
        thin_arc(cx, y + 50, 20, 2.4, 3.0);
    }
}

// What the steps of the point-load sheet share while it is open. Its controls
// and its picture hold the addresses of its values, so it stays where it was
// made.
struct PointSheet {
    PointSheet() = default;
    PointSheet(const PointSheet&) = delete;
    PointSheet& operator=(const PointSheet&) = delete;

    PointLoad* load = nullptr;
    int mode = 0, selected = 0;
    bool create = false, multi = false;
    std::vector<PointKind> kinds;
    int kind = 0, anchor = 0, target = 0;  // list positions
    double offset = 0, v1 = 5, v2 = 0;
    int record_code = 0;  // the edited load's category
    // The values of the force and of the deformation group within this opening.
    double force[2] = {}, deform[2] = {};
    LfChoice lf;
    PlacedSheet r{};
    int x = 0, y = 0;  // where the fields start
    // The value area: picture, heading, two rows with their units.
    int picture_x = 0, picture_y = 0;
    bool picture_deformed = false;
    std::optional<LiveText> heading, row_1, row_2, unit_1, unit_2;
    int offset_field = 0;
    int target_list = 0;
    // The kind whose values are shown (list position; none yet).
    int shown_kind = -1;

    int code_of(int position) const {
        return position >= 0 && position < static_cast<int>(kinds.size()) ? kinds[static_cast<std::size_t>(position)].code
                                                                           : record_code;
    }
    bool deformation(int position) const { return code_of(position) == POINT_SUPPORT_DEFORMATION; }
};

// The starting values: those of the last creation, or the edited load's.
void point_start_values(PointSheet& s) {
    const LoadSheetMemory& mem = memory();
    const int bars = std::max(Count_Bars(), 1);
    if (s.create) {
        s.kind = std::clamp(mem.point_kind, 0, static_cast<int>(s.kinds.size()) - 1);
        s.anchor = std::clamp(mem.point_anchor, 0, bars - 1);
        s.offset = mem.point_offset;
        s.v1 = mem.point_v1;
        s.v2 = mem.point_v2;
        s.target = Load_Target_Index(mem.point_target >= 0 ? mem.point_target : default_target_code());
    } else {
        const PointLoad* load = s.load;
        s.record_code = Load_Category(load->kind);
        s.kind = -1;
        for (std::size_t k = 0; k < s.kinds.size(); ++k)
            if (s.kinds[k].code == s.record_code) s.kind = static_cast<int>(k);
        if (s.kind < 0 && s.record_code > 6) s.kind = 0;  // shown as a single load
        s.anchor = load->anchor;
        s.offset = load->offset;
        s.v1 = load->value_1;
        s.v2 = load->value_2;
        s.target = Load_Target_Index(load->load_target);
    }
    const bool starts_deformed = s.deformation(s.kind);
    s.force[0] = starts_deformed ? 5.0 : s.v1;
    s.force[1] = starts_deformed ? 0.0 : s.v2;
    s.deform[0] = starts_deformed ? s.v1 : 5.0;
    s.deform[1] = starts_deformed ? s.v2 : 0.0;
    s.picture_deformed = starts_deformed;
}

// The sheet at its place, the kind of load and its action and load case.
void point_sheet_head(PointSheet& s) {
    LoadSheetMemory& mem = memory();
    const int W = 500, H = several_targets() ? 420 : 390;
    const int first_cy = several_targets() ? 271 : 256;
    const bool editing_first = !s.create && !mem.point_placed;
    s.r = place(mem.point_placed, mem.point_cx, mem.point_cy, W, H, editing_first ? NPIXEL_X / 2 : 303,
                editing_first ? NPIXEL_Y / 2 : first_cy);
    define_load_sheet(s.r, "PUNKTBELASTUNG", s.mode, s.selected, POINT_CODES);
    s.x = s.r.x1 + 15;
    s.y = s.r.y1 + 15;
    const int x = s.x, y = s.y;

    Sheet_Text(x, y + 48, "Art der Belastung");
    const int kind_list = Add_Stringlist_to_PS(x + 150, y + 34, 1, PL_KIND, 24, 3, 3, &s.kind);
    for (const PointKind& k : s.kinds) Fill_Stringlist_of_PS(kind_list, -1, k.name);

    add_action_lists(s.lf, x, y, 24, 400, s.multi, POINT_CODES);
}

// The load's position: anchor and distance from it.
void point_position(PointSheet& s) {
    const int x = s.x, y = s.y;
    Sheet_Text(x, y + 254, "Position");
    Sheet_Text(x, y + 284, "Anker");
    const int anchor_list = Add_Stringlist_to_PS(x + 60, y + 270, s.multi ? -1 : 1, PL_ANCHOR, 5, 10, 200, &s.anchor);
    fill_letters(anchor_list);
    Sheet_Text(x + 150, y + 284, "a");
    s.offset_field = Add_Float_to_PS(x + 170, y + 270, 8, "%8.3f", 1, PL_OFFSET, &s.offset);
    Sheet_Text(x + 260, y + 284, "m");
}

// The picture, heading, row labels and units of the value area for a kind
// (code).
void point_value_texts(PointSheet& s, int c) {
    s.picture_deformed = c == POINT_SUPPORT_DEFORMATION;
    draw_point_picture(s.picture_x, s.picture_y, s.picture_deformed);
    if (s.picture_deformed) {
        s.heading->set("Zwangsverformungen");
        s.row_1->set("\xA3w");
        s.row_2->set("\xA3\xDA");
        s.unit_1->set("mm");
        s.unit_2->set("\x89");
    } else {
        s.heading->set("Lastordinaten");
        s.row_1->set("F");
        s.row_2->set("M");
        s.unit_1->set(c == POINT_TRANSVERSE_LINE ? "kN/m" : "kN");
        s.unit_2->set(c == POINT_TRANSVERSE_LINE ? "kN" : "kNm");
    }
}

// The value area at (x, y): the picture of a force or a deformation, the
// heading and the two value rows with their units, made on the first call
// (a negative list index makes them only); then the texts of the kind at
// that list position. The kind shown already is left as it is.
void Draw_Point_Load_Values(PointSheet& s, int index, int x, int y) {
    if (!s.heading) {
        s.picture_x = x;
        s.picture_y = y + 140;
        SheetCustomArea a;
        a.x1 = s.picture_x;
        a.y1 = s.picture_y;
        a.x2 = s.picture_x + 110;
        a.y2 = s.picture_y + 70;
        a.draw = [&s] { draw_point_picture(s.picture_x, s.picture_y, s.picture_deformed); };
        a.moved = [&s](int dx, int dy) {
            s.picture_x += dx;
            s.picture_y += dy;
        };
        Sheet_Add_Custom_Area(std::move(a));
        s.heading.emplace(x + 130, y + 154, 200);
        s.row_1.emplace(x + 130, y + 184, 40);
        s.row_2.emplace(x + 130, y + 214, 40);
        s.unit_1.emplace(x + 290, y + 184, 60);
        s.unit_2.emplace(x + 290, y + 214, 60);
        Add_Float_to_PS(x + 170, y + 170, 11, "%11.3f", 1, PL_VALUE_1, &s.v1);
        Add_Float_to_PS(x + 170, y + 200, 11, "%11.3f", 1, PL_VALUE_2, &s.v2);
    }
    if (index < 0 || index == s.shown_kind) return;
    s.shown_kind = index;
    point_value_texts(s, s.code_of(index));
}

// What the kind shown allows: a support deformation sits at its support (no
// distance) and on the default target.
void point_kind_activities(PointSheet& s) {
    Change_Activity_PS(s.offset_field, s.picture_deformed || s.multi ? -1 : 1);
    if (s.target_list) {
        if (s.picture_deformed) {
            s.target = Load_Target_Index(default_target_code());
            Change_Activity_PS(s.target_list, -1);
        } else {
            Change_Activity_PS(s.target_list, 1);
        }
    }
}

// Another kind chosen: between force and deformation each group keeps the
// values entered for it.
void point_kind_chosen(PointSheet& s) {
    const bool was = s.deformation(s.shown_kind);
    const bool now = s.deformation(s.kind);
    if (was != now) {
        double* left = was ? s.deform : s.force;
        double* entered = now ? s.deform : s.force;
        left[0] = s.v1;
        left[1] = s.v2;
        s.v1 = entered[0];
        s.v2 = entered[1];
        if (now) s.offset = 0;
    }
    Draw_Point_Load_Values(s, s.kind, s.x, s.y);
    point_kind_activities(s);
}

// The entered values written into the load: the sheet's answer, or none
// while it stays open.
std::optional<int> take_point_load(PointSheet& s) {
    if (!values_in_range({s.v1}, Point_Load_Value_Range(s.code_of(s.kind), 1)) ||
        !values_in_range({s.v2}, Point_Load_Value_Range(s.code_of(s.kind), 2)))
        return std::nullopt;
    const int ok = confirm_load_case(s.lf, s.multi);
    if (ok == 0) return 0;
    if (ok != 1) return std::nullopt;
    s.lf.remember();
    if (s.v1 == 0 && s.v2 == 0) {
        if (!s.create)
            message({"unzulässige Werte!", "zum Löschen von Einzellasten", "benutzen Sie bitte das",
                     "angebotene Mülleimersymbol"});
        return 0;
    }
    PointLoad* load = s.load;
    const int c = s.code_of(s.kind);
    load->kind = c * 256;
    load->load_target = load->load_target_2 = Load_Target_Code(s.target);
    load->anchor = s.anchor;
    load->offset = s.offset;
    load->value_1 = s.v1;
    load->value_2 = s.v2;
    if (!s.multi) {
        load->load_case = s.lf.load_case;
        load->action = s.lf.load_case ? s.lf.load_case->action : s.lf.action;
    }
    load->x = Bar_Offset_To_X(s.anchor, s.offset);
    return 1;
}

// One event of the sheet: its answer when the sheet closes, else none.
std::optional<int> point_event(PointSheet& s, int code) {
    if (action_event(s.lf, code, POINT_CODES)) return std::nullopt;
    if (code == PL_KIND) {
        point_kind_chosen(s);
    } else if (code == PL_DELETE && s.mode == 0) {
        if (ask({"       Die ausgewählte ", "       Einzellast soll ", "       gelöscht werden?"})) return -1;
    } else if (code == PL_CANCEL) {
        return 0;
    } else if (code == PL_OK) {
        return take_point_load(s);
    }
    return std::nullopt;
}

// The values shown are remembered for the next creation, accepted or not.
void remember_point_values(const PointSheet& s) {
    LoadSheetMemory& mem = memory();
    mem.point_kind = std::max(s.kind, 0);
    mem.point_anchor = s.anchor;
    mem.point_offset = s.offset;
    mem.point_v1 = s.v1;
    mem.point_v2 = s.v2;
    mem.point_target = Load_Target_Code(s.target);
}

}  // namespace

int Point_Load_Sheet(PointLoad* load, int mode) {
    if (!load) return 0;
    PointSheet s;
    s.load = load;
    s.mode = mode;
    s.create = mode > 0;
    s.selected = Selection_Counts()[SEL_POINT_LOADS];
    s.multi = mode < 0 && s.selected > 1;
    s.kinds = point_kinds();
    point_start_values(s);
    s.lf.open(load->action, load->load_case, s.create);

    // The sheet keeps its areas and controls in the order they are made.
    point_sheet_head(s);
    Draw_Point_Load_Values(s, -1, s.x, s.y);
    point_position(s);
    s.target_list = add_target_list(s.x, s.y, 24, &s.target, POINT_CODES);
    add_foot_buttons(s.r, mode, POINT_CODES);

    Activate_Prop_Sheet();
    // An edited load of a kind the list does not offer shows its own kind.
    if (s.kind >= 0) Draw_Point_Load_Values(s, s.kind, s.x, s.y);
    else point_value_texts(s, s.record_code);
    point_kind_activities(s);
    int result = 0;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (const std::optional<int> answer = point_event(s, code)) {
            result = *answer;
            break;
        }
    }
    remember_point_values(s);
    LoadSheetMemory& mem = memory();
    close_load_sheet(mem.point_cx, mem.point_cy);
    return result;
}

void Install_Load_Sheets() {
    SolverDefinitionHooks& h = Solver_Definition_Hooks();
    h.line_load_sheet = Line_Load_Sheet;
    h.point_load_sheet = Point_Load_Sheet;
}
