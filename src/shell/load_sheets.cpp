#include "shell/load_sheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include "checkset/sheet_helpers.h"
#include "loads/loadmodel.h"
#include "model/app_hooks.h"
#include "model/bars.h"
#include "model/loads.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"
#include "sheets/sheet_common.h"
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
struct Placed {
    int x1, y1, x2, y2;
};
Placed place(bool& placed, int& cx, int& cy, int w, int h, int first_cx, int first_cy) {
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
        if (create) {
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

// ---------------------------------------------------------------- line loads

const char* SHAPE_NAMES[9] = {"Gleichlast",       "Trapezlast",        "Dreieck steigend",
                              "Dreieck fallend",  "Trapez (spez.)",    "Teil-Gleichlast",
                              "Teil-Trapezlast",  "Teil-Dreieck steig.", "Teil-Dreieck fall."};

struct LineValues {
    int category = 0;  // list position
    int shape = 0;
    int anchor_a = 0, anchor_e = 1;
    double a = 0, e = 0, qa = 10, qe = 10;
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

int Line_Load_Sheet(LineLoad* load, int mode) {
    if (!load) return 0;
    LoadSheetMemory& mem = memory();
    const bool create = mode > 0;
    const int selected = Selection_Counts()[SEL_LINE_LOADS];
    const bool multi = mode < 0 && selected > 1;
    const std::vector<int> categories = Line_Load_Sheet_Categories();
    const int bars = std::max(Count_Bars(), 1);

    LineValues v;
    if (create) {
        v.category = std::clamp(mem.line_category, 0, static_cast<int>(categories.size()) - 1);
        v.shape = mem.line_shape;
        v.anchor_a = std::clamp(mem.line_anchor_a, 0, bars - 1);
        v.anchor_e = std::clamp(mem.line_anchor_e, 0, bars - 1);
        v.a = mem.line_a;
        v.e = mem.line_e;
        v.qa = mem.line_qa;
        v.qe = mem.line_qe;
        v.target = Load_Target_Index(mem.line_target >= 0 ? mem.line_target : default_target_code());
    } else {
        const auto at = std::find(categories.begin(), categories.end(), Load_Category(load->kind));
        v.category = at == categories.end() ? 0 : static_cast<int>(at - categories.begin());
        v.shape = std::clamp(Load_Shape(load->kind), 0, 8);
        v.anchor_a = load->anchor_a;
        v.anchor_e = load->anchor_e;
        v.a = load->dist_a;
        v.e = load->dist_e;
        v.qa = load->qa;
        v.qe = load->qe;
        v.target = Load_Target_Index(Application_Setup().application == 32 ? load->load_target_2 : load->load_target);
    }
    LfChoice lf;
    lf.open(load->action, load->load_case, create);

    const int W = 560, H = several_targets() ? 440 : 410;
    const int first_cy = several_targets() ? 270 : 255;
    const bool editing_first = !create && !mem.line_placed;
    const Placed r = place(mem.line_placed, mem.line_cx, mem.line_cy, W, H, editing_first ? NPIXEL_X / 2 : 253,
                           editing_first ? NPIXEL_Y / 2 : first_cy);
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, "LINIENBELASTUNG", 100, 1);
    Set_Windows_Break_Button(LL_CANCEL);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    const int x = r.x1 + 15, y = r.y1 + 15;
    Draw_Funny_Text_to_PS(x, y + 12, mode_text(mode, selected).c_str(), 0x1000, 0);
    Draw_Funny_Text_to_PS(r.x2 - 190, y + 12, Cp850("LASTANGABEN IN KN/M/°K").c_str(), 0x1000, 0);

    Sheet_Text(x, y + 48, "Art der Belastung");
    const int category_list = Add_Stringlist_to_PS(x + 150, y + 34, 1, LL_CATEGORY, 26, 8, 8, &v.category);
    for (int code : categories) Fill_Stringlist_of_PS(category_list, -1, Line_Load_Category_Name(code).c_str());

    Sheet_Text(x, y + 84, "Einwirkung");
    lf.action_list = Add_Stringlist_to_PS(x + 150, y + 70, multi ? -1 : 1, LL_ACTION, 26, 10, 100, &lf.action_pos);
    Sheet_Text(x, y + 114, "Lastfall");
    lf.lf_list = Add_Stringlist_to_PS(x + 150, y + 100, multi ? -1 : 1, LL_LOAD_CASE, 26, 10, 100, &lf.lf_pos);
    Add_Einw_Edit_Button(x + 430, y + 72, 48, 48, multi ? -1 : 1, LL_EDIT_ACTIONS);
    lf.fill();

    Sheet_Text(x, y + 150, "Lastgeometrie");
    Sheet_Text(x, y + 180, "Anker A");
    const int list_a = Add_Stringlist_to_PS(x + 70, y + 166, multi ? -1 : 1, LL_ANCHOR_A, 5, 10, 200, &v.anchor_a);
    fill_letters(list_a);
    Sheet_Text(x + 150, y + 180, "Anker E");
    const int list_e = Add_Stringlist_to_PS(x + 220, y + 166, multi ? -1 : 1, LL_ANCHOR_E, 5, 10, 200, &v.anchor_e);
    fill_letters(list_e);
    const int shape_list = Add_Stringlist_to_PS(x + 320, y + 166, 1, LL_SHAPE, 20, 9, 9, &v.shape);
    for (const char* s : SHAPE_NAMES) Fill_Stringlist_of_PS(shape_list, -1, s);

    // The distance fields with their toggles: a/l and e/l.
    int toggle_1 = 0, toggle_2 = 0;
    double field_1 = v.a, field_2 = v.e;
    const int t1 = Add_Stringlist_to_PS(x, y + 200, 1, LL_TOGGLE_1, 2, 2, 2, &toggle_1);
    Fill_Stringlist_of_PS(t1, -1, "a");
    Fill_Stringlist_of_PS(t1, -1, "l");
    const int f1 = Add_Float_to_PS(x + 50, y + 200, 7, "%7.3f", 1, LL_FIELD_1, &field_1);
    Sheet_Text(x + 130, y + 214, "m");
    const int t2 = Add_Stringlist_to_PS(x + 220, y + 200, 1, LL_TOGGLE_2, 2, 2, 2, &toggle_2);
    Fill_Stringlist_of_PS(t2, -1, "e");
    Fill_Stringlist_of_PS(t2, -1, "l");
    const int f2 = Add_Float_to_PS(x + 270, y + 200, 7, "%7.3f", 1, LL_FIELD_2, &field_2);
    Sheet_Text(x + 350, y + 214, "m");

    LiveText heading(x, y + 254, 300);
    LiveText label_1(x, y + 284, 40);
    LiveText label_2(x + 220, y + 284, 40);
    const int qa_field = Add_Float_to_PS(x + 50, y + 270, 10, "%10.3f", 1, LL_QA, &v.qa);
    const int qe_field = Add_Float_to_PS(x + 270, y + 270, 10, "%10.3f", 1, LL_QE, &v.qe);

    int target_list = 0;
    if (several_targets()) {
        Sheet_Text(x, y + 324, "Lastangriff");
        target_list = Add_Stringlist_to_PS(x + 150, y + 310, 1, LL_TARGET, 26, 6, 10, &v.target);
        fill_targets(target_list);
    }

    Add_Single_Button_to_PS(r.x1 + 10, r.y2 - 40, 1, LL_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((r.x1 + r.x2) / 2 - 40, r.y2 - 40, 1, 0, "Hilfe", "EditLload");
    Add_Single_Button_to_PS(r.x1 + 90, r.y2 - 40, mode == 0 ? 1 : -1, LL_DELETE, Cp850("Löschen").c_str(), nullptr, 0);
    Add_Single_Button_to_PS(r.x2 - 80, r.y2 - 40, 1, LL_OK, nullptr, SYMBOLIC_OK_RASTER, 0);

    auto code_of = [&] { return categories.empty() ? LOAD_LINE : categories[static_cast<std::size_t>(v.category)]; };
    auto span = [&] { return Bar_Offset_To_X(v.anchor_e, 0) - Bar_Offset_To_X(v.anchor_a, 0); };
    auto show_fields = [&] {
        const double D = span();
        field_1 = toggle_1 ? D - v.a - v.e : v.a;
        field_2 = toggle_2 ? D - v.a - v.e : v.e;
    };
    auto read_fields = [&] {
        const double D = span();
        if (toggle_1) v.a = D - (field_1 + v.e);
        else v.a = field_1;
        if (toggle_2) v.e = D - (v.a + field_2);
        else v.e = field_2;
    };
    auto activities = [&] {
        const int c = code_of();
        if (area_or_line(c)) {
            const bool partial = v.shape >= 4;
            for (int item : {f1, f2, t1, t2}) Change_Activity_PS(item, partial ? 1 : -1);
            Change_Activity_PS(qa_field, v.shape == 2 || v.shape == 7 ? -1 : 1);
            Change_Activity_PS(qe_field, v.shape == 1 || v.shape == 2 || v.shape == 6 || v.shape == 7 ? 1 : -1);
            Change_Activity_PS(shape_list, 1);
        } else {
            for (int item : {f1, f2, t1, t2}) Change_Activity_PS(item, -1);
            Change_Activity_PS(shape_list, -1);
            Change_Activity_PS(qa_field, c == LOAD_SELF_WEIGHT_AUTO ? -1 : 1);
            Change_Activity_PS(qe_field, c == LOAD_TEMPERATURE ? 1 : -1);
        }
        if (target_list) {
            if (area_or_line(c)) {
                Change_Activity_PS(target_list, 1);
            } else {
                v.target = Load_Target_Index(default_target_code());
                Change_Activity_PS(target_list, -1);
            }
        }
    };
    auto ordinates = [&] {
        const int c = code_of();
        if (c == LOAD_SELF_WEIGHT) {
            heading.set("Wichte in kN/m3");
            label_1.set("\xC0");
            label_2.set("");
        } else if (c == LOAD_TEMPERATURE) {
            heading.set(Cp850("Temperatur in °K"));
            label_1.set("To");
            label_2.set("Tu");
        } else if (c == LOAD_SELF_WEIGHT_AUTO) {
            heading.set("");
            label_1.set("");
            label_2.set("");
        } else {
            heading.set("Lastordinaten");
            label_1.set("q\xCE\\a\xCEr");
            label_2.set("q\xCE\\e\xCEr");
        }
    };

    Activate_Prop_Sheet();
    ordinates();
    activities();
    show_fields();
    int result = 0;
    int shown_category = v.category;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        read_fields();
        if (code == LL_LOAD_CASE) {
            lf.load_case_chosen();
        } else if (code == LL_ACTION) {
            lf.action_chosen();
        } else if (code == LL_EDIT_ACTIONS) {
            lf.edit();
        } else if (code == LL_CATEGORY) {
            if (v.category != shown_category) {
                const int c = code_of();
                if (c == LOAD_TEMPERATURE || c == LOAD_SELF_WEIGHT) v.a = v.e = 0;
                if (c == LOAD_SELF_WEIGHT) v.qe = v.qa;
                shown_category = v.category;
                ordinates();
            }
            activities();
        } else if (code == LL_SHAPE || code == LL_ANCHOR_A || code == LL_ANCHOR_E) {
            activities();
        } else if (code == LL_TOGGLE_1 || code == LL_TOGGLE_2) {
            // At most one field shows the load length.
            if (toggle_1 && toggle_2) {
                if (code == LL_TOGGLE_1) toggle_2 = 0;
                else toggle_1 = 0;
            }
        } else if (code == LL_DELETE && mode == 0) {
            if (ask({"       Die ausgewählte ", "       Linienlast soll ", "       gelöscht werden?"})) {
                result = -1;
                break;
            }
        } else if (code == LL_CANCEL) {
            result = 0;
            break;
        } else if (code == LL_OK) {
            const int c = code_of();
            if (!area_or_line(c)) v.a = v.e = 0;
            double start = Bar_Offset_To_X(v.anchor_a, 0), end = Bar_Offset_To_X(v.anchor_e, 0);
            if (v.shape > 4 && area_or_line(c)) {
                start = Bar_Offset_To_X(v.anchor_a, v.a);
                end = Bar_Offset_To_X(v.anchor_e, -v.e);
            }
            if (start >= end - MIN_LENGTH) {
                message({"unzulässige Werte:", "Position A ist größer", "oder gleich Position E"});
            } else if (area_or_line(c) && (v.shape == 1 || v.shape == 6) &&
                       ((v.qa > 0 && v.qe < 0) || (v.qa < 0 && v.qe > 0))) {
                message({"Bei Trapezlasten müssen", "die beiden Lastordinaten", "das gleiche Vorzeichen haben!"});
            } else {
                const int ok = multi ? 1 : Confirm_Invalid_Lf(lf.action != nullptr, lf.load_case);
                if (ok == 0) {
                    result = 0;
                    break;
                }
                if (ok == 1) {
                    // Ordinates by category and shape.
                    if (area_or_line(c)) {
                        if (v.shape == 0 || v.shape == 4 || v.shape == 5) v.qe = v.qa;
                        else if (v.shape == 3 || v.shape == 8) v.qe = 0;
                        else if (v.shape == 2 || v.shape == 7) v.qa = 0;
                    } else if (c == LOAD_SELF_WEIGHT || c == LOAD_SELF_WEIGHT_AUTO) {
                        v.qe = v.qa;
                    }
                    lf.remember();
                    if (v.qa == 0 && v.qe == 0 && c != LOAD_SELF_WEIGHT_AUTO) {
                        if (!create)
                            message({"unzulässige Werte!", "zum Löschen von Linienlasten", "benutzen Sie bitte das",
                                     "angebotene Mülleimersymbol"});
                        result = 0;
                        break;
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
                    if (!multi) {
                        load->load_case = lf.load_case;
                        load->action = lf.load_case ? lf.load_case->action : lf.action;
                    }
                    result = 1;
                    break;
                }
            }
        }
        show_fields();
    }
    // The values shown are remembered, accepted or not.
    mem.line_category = v.category;
    mem.line_shape = v.shape;
    mem.line_anchor_a = v.anchor_a;
    mem.line_anchor_e = v.anchor_e;
    mem.line_a = v.a;
    mem.line_e = v.e;
    mem.line_qa = v.qa;
    mem.line_qe = v.qe;
    mem.line_target = Load_Target_Code(v.target);
    remember_place(mem.line_cx, mem.line_cy);
    Undefine_Prop_Sheet();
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

void arc(int cx, int cy, int radius, double from, double to) {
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
        arc(x + 75, y + 50, 14, 0.2, 3.0);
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
        arc(cx, y + 50, 20, 2.4, 3.0);
    }
}

}  // namespace

int Point_Load_Sheet(PointLoad* load, int mode) {
    if (!load) return 0;
    LoadSheetMemory& mem = memory();
    const bool create = mode > 0;
    const int selected = Selection_Counts()[SEL_POINT_LOADS];
    const bool multi = mode < 0 && selected > 1;
    const std::vector<PointKind> kinds = point_kinds();
    const int bars = std::max(Count_Bars(), 1);

    int kind = 0, anchor = 0, target = 0;
    double offset = 0, v1 = 5, v2 = 0;
    int record_code = 0;
    if (create) {
        kind = std::clamp(mem.point_kind, 0, static_cast<int>(kinds.size()) - 1);
        anchor = std::clamp(mem.point_anchor, 0, bars - 1);
        offset = mem.point_offset;
        v1 = mem.point_v1;
        v2 = mem.point_v2;
        target = Load_Target_Index(mem.point_target >= 0 ? mem.point_target : default_target_code());
    } else {
        record_code = Load_Category(load->kind);
        kind = -1;
        for (std::size_t k = 0; k < kinds.size(); ++k)
            if (kinds[k].code == record_code) kind = static_cast<int>(k);
        if (kind < 0 && record_code > 6) kind = 0;  // shown as a single load
        anchor = load->anchor;
        offset = load->offset;
        v1 = load->value_1;
        v2 = load->value_2;
        target = Load_Target_Index(load->load_target);
    }
    auto code_of = [&](int position) {
        return position >= 0 && position < static_cast<int>(kinds.size()) ? kinds[static_cast<std::size_t>(position)].code
                                                                           : record_code;
    };
    // The values of the force and of the deformation group within this opening.
    const bool starts_deformed = code_of(kind) == POINT_SUPPORT_DEFORMATION;
    double force[2] = {starts_deformed ? 5.0 : v1, starts_deformed ? 0.0 : v2};
    double deform[2] = {starts_deformed ? v1 : 5.0, starts_deformed ? v2 : 0.0};

    LfChoice lf;
    lf.open(load->action, load->load_case, create);

    const int W = 500, H = several_targets() ? 420 : 390;
    const int first_cy = several_targets() ? 271 : 256;
    const bool editing_first = !create && !mem.point_placed;
    const Placed r = place(mem.point_placed, mem.point_cx, mem.point_cy, W, H, editing_first ? NPIXEL_X / 2 : 303,
                           editing_first ? NPIXEL_Y / 2 : first_cy);
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, "PUNKTBELASTUNG", 100, 1);
    Set_Windows_Break_Button(PL_CANCEL);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    const int x = r.x1 + 15, y = r.y1 + 15;
    Draw_Funny_Text_to_PS(x, y + 12, mode_text(mode, selected).c_str(), 0x1000, 0);

    Sheet_Text(x, y + 48, "Art der Belastung");
    const int kind_list = Add_Stringlist_to_PS(x + 150, y + 34, 1, PL_KIND, 24, 3, 3, &kind);
    for (const PointKind& k : kinds) Fill_Stringlist_of_PS(kind_list, -1, k.name);

    Sheet_Text(x, y + 84, "Einwirkung");
    lf.action_list = Add_Stringlist_to_PS(x + 150, y + 70, multi ? -1 : 1, PL_ACTION, 24, 10, 100, &lf.action_pos);
    Sheet_Text(x, y + 114, "Lastfall");
    lf.lf_list = Add_Stringlist_to_PS(x + 150, y + 100, multi ? -1 : 1, PL_LOAD_CASE, 24, 10, 100, &lf.lf_pos);
    Add_Einw_Edit_Button(x + 400, y + 72, 48, 48, multi ? -1 : 1, PL_EDIT_ACTIONS);
    lf.fill();

    // The value area: picture, heading, two rows with their units.
    int picture_x = x, picture_y = y + 140;
    bool picture_deformed = starts_deformed;
    {
        SheetCustomArea a;
        a.x1 = picture_x;
        a.y1 = picture_y;
        a.x2 = picture_x + 110;
        a.y2 = picture_y + 70;
        a.draw = [&] { draw_point_picture(picture_x, picture_y, picture_deformed); };
        a.moved = [&](int dx, int dy) {
            picture_x += dx;
            picture_y += dy;
        };
        Sheet_Add_Custom_Area(std::move(a));
    }
    LiveText heading(x + 130, y + 154, 200);
    LiveText row_1(x + 130, y + 184, 40);
    LiveText row_2(x + 130, y + 214, 40);
    LiveText unit_1(x + 290, y + 184, 60);
    LiveText unit_2(x + 290, y + 214, 60);
    const int value_1 = Add_Float_to_PS(x + 170, y + 170, 11, "%11.3f", 1, PL_VALUE_1, &v1);
    const int value_2 = Add_Float_to_PS(x + 170, y + 200, 11, "%11.3f", 1, PL_VALUE_2, &v2);
    (void)value_1;
    (void)value_2;

    Sheet_Text(x, y + 254, "Position");
    Sheet_Text(x, y + 284, "Anker");
    const int anchor_list = Add_Stringlist_to_PS(x + 60, y + 270, multi ? -1 : 1, PL_ANCHOR, 5, 10, 200, &anchor);
    fill_letters(anchor_list);
    Sheet_Text(x + 150, y + 284, "a");
    const int offset_field = Add_Float_to_PS(x + 170, y + 270, 8, "%8.3f", 1, PL_OFFSET, &offset);
    Sheet_Text(x + 260, y + 284, "m");

    int target_list = 0;
    if (several_targets()) {
        Sheet_Text(x, y + 324, "Lastangriff");
        target_list = Add_Stringlist_to_PS(x + 150, y + 310, 1, PL_TARGET, 24, 6, 10, &target);
        fill_targets(target_list);
    }

    Add_Single_Button_to_PS(r.x1 + 10, r.y2 - 40, 1, PL_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((r.x1 + r.x2) / 2 - 40, r.y2 - 40, 1, 0, "Hilfe", "EditSload");
    Add_Single_Button_to_PS(r.x1 + 90, r.y2 - 40, mode == 0 ? 1 : -1, PL_DELETE, Cp850("Löschen").c_str(), nullptr, 0);
    Add_Single_Button_to_PS(r.x2 - 80, r.y2 - 40, 1, PL_OK, nullptr, SYMBOLIC_OK_RASTER, 0);

    auto value_area = [&] {
        const int c = code_of(kind);
        picture_deformed = c == POINT_SUPPORT_DEFORMATION;
        draw_point_picture(picture_x, picture_y, picture_deformed);
        if (picture_deformed) {
            heading.set("Zwangsverformungen");
            row_1.set("\xA3w");
            row_2.set("\xA3\xDA");
            unit_1.set("mm");
            unit_2.set("\x89");
        } else {
            heading.set("Lastordinaten");
            row_1.set("F");
            row_2.set("M");
            unit_1.set(c == POINT_TRANSVERSE_LINE ? "kN/m" : "kN");
            unit_2.set(c == POINT_TRANSVERSE_LINE ? "kN" : "kNm");
        }
        Change_Activity_PS(offset_field, picture_deformed || multi ? -1 : 1);
        if (target_list) {
            if (picture_deformed) {
                target = Load_Target_Index(default_target_code());
                Change_Activity_PS(target_list, -1);
            } else {
                Change_Activity_PS(target_list, 1);
            }
        }
    };

    Activate_Prop_Sheet();
    value_area();
    int result = 0;
    int shown_kind = kind;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == PL_LOAD_CASE) {
            lf.load_case_chosen();
        } else if (code == PL_ACTION) {
            lf.action_chosen();
        } else if (code == PL_EDIT_ACTIONS) {
            lf.edit();
        } else if (code == PL_KIND) {
            const bool was = code_of(shown_kind) == POINT_SUPPORT_DEFORMATION;
            const bool now = code_of(kind) == POINT_SUPPORT_DEFORMATION;
            if (was != now) {
                double* left = was ? deform : force;
                double* entered = now ? deform : force;
                left[0] = v1;
                left[1] = v2;
                v1 = entered[0];
                v2 = entered[1];
                if (now) offset = 0;
            }
            shown_kind = kind;
            value_area();
        } else if (code == PL_DELETE && mode == 0) {
            if (ask({"       Die ausgewählte ", "       Einzellast soll ", "       gelöscht werden?"})) {
                result = -1;
                break;
            }
        } else if (code == PL_CANCEL) {
            result = 0;
            break;
        } else if (code == PL_OK) {
            const int ok = multi ? 1 : Confirm_Invalid_Lf(lf.action != nullptr, lf.load_case);
            if (ok == 0) {
                result = 0;
                break;
            }
            if (ok == 1) {
                lf.remember();
                if (v1 == 0 && v2 == 0) {
                    if (!create)
                        message({"unzulässige Werte!", "zum Löschen von Einzellasten", "benutzen Sie bitte das",
                                 "angebotene Mülleimersymbol"});
                    result = 0;
                    break;
                }
                const int c = code_of(kind);
                load->kind = c * 256;
                load->load_target = load->load_target_2 = Load_Target_Code(target);
                load->anchor = anchor;
                load->offset = offset;
                load->value_1 = v1;
                load->value_2 = v2;
                if (!multi) {
                    load->load_case = lf.load_case;
                    load->action = lf.load_case ? lf.load_case->action : lf.action;
                }
                load->x = Bar_Offset_To_X(anchor, offset);
                result = 1;
                break;
            }
        }
    }
    mem.point_kind = std::max(kind, 0);
    mem.point_anchor = anchor;
    mem.point_offset = offset;
    mem.point_v1 = v1;
    mem.point_v2 = v2;
    mem.point_target = Load_Target_Code(target);
    remember_place(mem.point_cx, mem.point_cy);
    Undefine_Prop_Sheet();
    return result;
}

void Install_Load_Sheets() {
    SolverDefinitionHooks& h = Solver_Definition_Hooks();
    h.line_load_sheet = Line_Load_Sheet;
    h.point_load_sheet = Point_Load_Sheet;
}
