#include "shell/system_graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/timber_element.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "model/action_graphics.h"
#include "model/picking.h"
#include "shell/load_picking.h"
#include "shell/main_areas.h"
#include "shell/main_sheet.h"
#include "shell/shell_state.h"

namespace {

constexpr int kOrigin = 6 + 30;  // axis start from the area's left edge
constexpr int kSystemBand = 60;  // letters, axis, lengths, supports, dimensions
constexpr int kActionHeading = 18;
constexpr int kActionRow = 80;

struct Frame {
    int origin = 0;
    int width = 0;
    double total = 0;
};
Frame& F() {
    static Frame f;
    return f;
}

struct ActionLoads {
    const Einwirkung* action = nullptr;
    int number = 0;
    std::vector<const LineLoad*> lines;
    std::vector<const PointLoad*> points;
};

std::vector<ActionLoads> collect() {
    std::vector<ActionLoads> out;
    LoadModel* model = Einw_Action_List().get();
    if (!model) return out;
    for (const auto& a : model->actions) {
        ActionLoads al;
        al.action = a.get();
        al.number = a->head.id;
        out.push_back(al);
    }
    ForEach_Lastbild(
        model,
        [&](Lastbild& picture, std::span<const int> position) {
            if (position.empty() || position[0] < 0 || position[0] >= static_cast<int>(out.size())) return 1;
            ActionLoads& al = out[static_cast<std::size_t>(position[0])];
            if (const LineLoad* l = Line_Load_Of(&picture)) al.lines.push_back(l);
            else if (const PointLoad* p = Point_Load_Of(&picture)) al.points.push_back(p);
            return 1;
        },
        0);
    std::vector<ActionLoads> shown;
    for (std::size_t k = 0; k < out.size(); ++k)
        if (!(model->actions[k]->flags & EINW_IMPERFECTIONS)) shown.push_back(out[k]);
    return shown;
}

void text_centred(int x, int y, const std::string& text, int colour) {
    pxFgc(colour);
    pxBTxt(x, y, x, y, text.c_str(), -1, 2 | 16);
}

void draw_support(int x, int y, const BeamBar* bar, bool end) {
    SupportSummary s;
    Get_Bar_Support_Summary(bar, &s);
    const int green = App_State().Colour_Green ? App_State().Colour_Green : Nearest_RGB_Color(0, 150, 0);
    pxFgc(bar->support_selection ? RED_CI : green);
    if (s.translation != 0 && s.rotation != 0) {
        // Clamped: a wall with hatching on the outer side.
        const int dir = end ? 1 : -1;
        pxTkLn(x, y - 10, x, y + 10, 2);
        for (int k = -10; k <= 8; k += 4) pxLine(x, y + k, x + dir * 5, y + k + 4);
    } else if (s.translation != 0) {
        const int xs[] = {x, x - 7, x + 7};
        const int ys[] = {y + 1, y + 11, y + 11};
        pxFill(3, xs, ys);
        pxLine(x - 9, y + 14, x + 9, y + 14);
    } else if (s.rotation > 0 && s.rotation < 1e29) {
        // An elastic rotation: a spring.
        for (int k = 0; k < 3; ++k) pxLine(x - 4 + 3 * k, y + 3, x - 1 + 3 * k, y + 9);
    }
    if (s.flags & SUPPORT_HINGE_FLAG) {
        pxFgc(BLACK_CI);
        for (int r = 0; r < 4; ++r) {
            pxLine(x - 3, y - r, x + 3, y - r);
            pxLine(x - 3, y + r, x + 3, y + r);
        }
        pxFgc(WHITE_CI);
        pxRect(x - 2, y - 2, x + 2, y + 2);
    }
}

void draw_axis(int y, int left_unused) {
    (void)left_unused;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    const int paper = App_State().Colour_Paper;
    Pop_RFont(2);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        const BeamBar* b = bars[k].get();
        const int xa = X_To_Pixel(b->start_x);
        if (k + 1 < bars.size()) {
            const int xe = X_To_Pixel(b->start_x + b->length);
            pxFgc(BLACK_CI);
            pxLine(xa, y, xe, y);
            if (b->span_selection) {
                // A selected span: white centre, red lines beside it.
                pxFgc(WHITE_CI);
                pxLine(xa, y, xe, y);
                pxFgc(RED_CI);
            }
            pxLine(xa, y - 1, xe, y - 1);
            pxLine(xa, y + 1, xe, y + 1);
            char length[32];
            std::snprintf(length, sizeof length, "%.2f", b->length);
            const int w = Text_Width(length);
            if (2 * w < xe - xa) {
                pxFgc(paper);
                pxRect((xa + xe) / 2 - w / 2 - 2, y + 14, (xa + xe) / 2 + w / 2 + 2, y + 26);
                text_centred((xa + xe) / 2, y + 20, length, BLACK_CI);
            }
        }
        pxFgc(BLACK_CI);
        pxLine(xa, y - 3, xa, y + 3);
        const std::string letter = Bar_Letter(static_cast<int>(k));
        const int w = Text_Width(letter);
        pxFgc(Nearest_RGB_Color(255, 255, 0));
        pxRect(xa - w / 2 - 2, y - 20, xa + w / 2 + 2, y - 8);
        text_centred(xa, y - 14, letter, BLACK_CI);
    }
    Push_RFont();
}

void draw_dimensions(int y) {
    const auto& bars = Bar_List_State().Beam_Bar_List;
    Pop_RFont(2);
    pxFgc(BLACK_CI);
    for (const auto& b : bars) {
        const int x = X_To_Pixel(b->start_x);
        pxLine(x, y - 4, x, y + 4);
        char at[32];
        std::snprintf(at, sizeof at, "%.2f", b->start_x);
        text_centred(x, y + 11, at, BLACK_CI);
    }
    if (!bars.empty()) pxLine(X_To_Pixel(0), y, X_To_Pixel(F().total), y);
    Push_RFont();
}

void draw_loads(const ActionLoads& al, int axis_y, double scale) {
    for (const LineLoad* l : al.lines) Draw_Line_Load(const_cast<LineLoad*>(l), axis_y - 3, scale);
    for (const PointLoad* p : al.points) Draw_Point_Load(const_cast<PointLoad*>(p), axis_y - 3, scale);
}

// The pick rectangles of spans and supports at the system axis.
void register_bars(int y) {
    const auto& bars = Bar_List_State().Beam_Bar_List;
    const auto& st = Bar_List_State();
    for (std::size_t k = 0; k < bars.size(); ++k) {
        BeamBar* b = bars[k].get();
        const int xa = X_To_Pixel(b->start_x);
        if (k + 1 < bars.size())
            b->span_pick = Add_Pick_Rect(st.Pick_Class_Section, b, xa, y - 5, X_To_Pixel(b->start_x + b->length), y + 5, 0);
        b->support_pick = Add_Pick_Rect(st.Pick_Class_Support, b, xa - 12, y - 20, xa + 12, y + 20, 0);
    }
}

}  // namespace

int X_To_Pixel(double x) {
    const Frame& f = F();
    if (f.total <= 0) return f.origin;
    return f.origin + static_cast<int>(f.width * x / f.total);
}

int Length_To_Pixels(double length) {
    const Frame& f = F();
    if (f.total <= 0) return 0;
    return std::max(0, static_cast<int>(std::lround(std::fabs(length) * f.width / f.total)));
}

double Load_Drawing_Scale() {
    double largest = 0;
    for (const auto& al : collect()) {
        for (const LineLoad* l : al.lines) largest = std::max({largest, std::fabs(l->qa), std::fabs(l->qe)});
        for (const PointLoad* p : al.points) largest = std::max(largest, std::fabs(p->value_1));
    }
    return largest > 0 ? 50.0 / largest : 1.0;
}

int Measure_System_Graphic() {
    const auto& bars = Bar_List_State().Beam_Bar_List;
    double total = 0;
    for (const auto& b : bars) total = std::max(total, b->start_x + b->length);
    if (bars.empty() || total <= 0) return 0;
    return 8 + kSystemBand + static_cast<int>(collect().size()) * (kActionHeading + kActionRow);
}

void Draw_System_Graphic(int x1, int y1, int x2, int y2) {
    (void)y2;
    const auto& bars = Bar_List_State().Beam_Bar_List;
    double total = 0;
    for (const auto& b : bars) total = std::max(total, b->start_x + b->length);
    if (bars.empty() || total <= 0) return;
    Frame& f = F();
    f.origin = x1 + kOrigin;
    f.width = std::max(x2 - x1 - 2 * kOrigin, 10);
    f.total = total;
    Bar_List_State().Beam_Pixels_Per_Metre = f.width / total;
    Bar_List_State().Drawing_Width = f.width;
    // Drawn within the caller's clip (the band in its area).
    const int colour = pxQFgc();
    int cx1, cy1, cx2, cy2;
    pxQVwp(&cx1, &cy1, &cx2, &cy2);
    Pop_RFont(0x1000 | 0x10000);
    pxFgc(BLACK_CI);
    pxBTxt(x1 + 14, y1 + 36, x1 + 14, y1 + 36, "SYSTEM", -1, 2 | 16 | 256);
    Push_RFont();
    const int axis = y1 + 28;
    // Every drawing registers the pick rectangles anew, in the area's
    // screen coordinates of this scroll position.
    const Rect& g = Main_Sheet().Graphics_Area_Rect;
    if (Bar_List_State().Classes_Registered) Init_Pick_Tree(g.x1, g.y1, g.x2, g.y2);
    draw_axis(axis, x1);
    register_bars(axis);
    for (std::size_t k = 0; k < bars.size(); ++k)
        draw_support(X_To_Pixel(bars[k]->start_x), axis, bars[k].get(), k + 1 == bars.size());
    draw_dimensions(axis + 40);
    const double scale = Load_Drawing_Scale();
    int y = y1 + 8 + kSystemBand;
    for (const ActionLoads& al : collect()) {
        pxFgc(BLACK_CI);
        pxSULn(0x88888888u);
        pxLine(x1 + 4, y, x2 - 4, y);
        pxSLn(0);
        std::string heading = "EINWIRKUNG " + std::to_string(al.number);
        if (al.action) {
            heading += ": " + al.action->head.name + " (";
            heading += al.action->head.type_word == 0 ? Cp850("ständig") : Cp850("veränderlich");
            heading += ", " + std::to_string(al.action->load_cases.size()) + " Lastf" + Cp850("ä") + "lle)";
        }
        Pop_RFont(4098);
        pxFgc(BLACK_CI);
        pxText(x1 + 10, y + 14, heading.c_str(), -1);
        if (al.action)
            if (ActionGraphic* record = Get_Action_Graphic(al.action)) {
                TextBox box;
                pxQTxX(heading.c_str(), -1, &box);
                record->pick = Add_Pick_Rect(Bar_List_State().Pick_Class_Action, record, x1 + 8, y + 2,
                                             x1 + 12 + box.right - box.left, y + 18, 0);
            }
        Push_RFont();
        const int row_axis = y + kActionHeading + kActionRow - 22;
        draw_axis(row_axis, x1);
        draw_loads(al, row_axis, scale);
        y += kActionHeading + kActionRow;
    }
    pxView(cx1, cy1, cx2, cy2);
    pxFgc(colour);
}

ResultMenu* System_Graphic_Menu() {
    static ResultMenu menu = [] {
        ResultMenu m;
        ResultMenuItem item;
        item.state = 1;
        item.size_fct = Measure_System_Graphic;
        item.draw = Draw_System_Graphic;
        m.items.push_back(std::move(item));
        return m;
    }();
    return &menu;
}
