// The calculation options and the static system of the beam: a short block of
// texts (design code, service class, thermal expansion), one graphic per
// structural part (left reinforcement, main beam, right reinforcement) drawn
// with the macro library's symbols, then the loads of every action as small
// graphics of the beam axis, one per load picture.

#include "report/system_graphic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/bar_input.h"
#include "calc/load_input.h"
#include "diagrams/selection_query.h"
#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/numbers.h"
#include "printlist/kav_blocks.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_text.h"
#include "printlist/kav_writer.h"
#include "report/load_lines.h"
#include "report/print_list.h"
#include "sheetdata/check_params.h"

namespace {

// Node letters and load labels are written in this style, bar numbers and dimension texts in the
// one below. Either has to be written ahead of its text, since anchored_text sets no style of its
// own.
constexpr const char* kTextStyle = " 7 9\n4 1\n20 0\n21 1\n23 1 20\n";
constexpr const char* kBarTextStyle = " 7 9\n4 0\n20 0\n21 1\n23 0 0\n";

// A null name becomes an empty string here, because constructing a std::string from a null pointer
// is undefined.
std::string program_name() {
    const char* p = CurOb_Programname();
    return p ? p : "";
}

// An anchored text record; the text passes as bytes with the quote bytes of
// user text replaced.
void anchored_text(KavStream* file, const char* number_format, double x, double y, int anchor,
                   const std::string& text) {
    // The record's format is assembled from the caller's number format, used four times because
    // the point is written twice: "%.4f" gives " 9 %.4f %.4f %.4f %.4f %d ". The text itself goes
    // through Write, so a percent sign in a user's name is not taken for a conversion. The bytes
    // AE and AF enclose it.
    const std::string f = std::string(" 9 ") + number_format + " " + number_format + " " + number_format + " " +
                          number_format + " %d ";
    file->Printf(f.c_str(), x, y, x, y, anchor);
    file->Write("\xAE" + Kav_Plain_Text(text) + "\xAF\n");
}

// The symbol name is converted to code page 850 because one of them, "DÜBEL", has an umlaut. It
// must match the name in the macro library that frame and load_block write ahead of the graphic.
void macro(KavStream* file, double x, double y, double size, double angle, const char* name) {
    file->Printf(" 35 %.4f %.4f %.4f %.4f ", x, y, size, angle);
    file->Write(Cp850(name) + "\n");
}

struct BeamNode {
    const BeamBar* bar;
    double x;      // drawing x of its node
    double x_end;  // of its end (the next node)
    bool first, last;
};

// The list's last entry closes the beam: it is a node, not a span, so its x_end equals its x and
// its length is ignored. With x0 = 50 and bars of 4.00 and 5.00 m the nodes lie at 50, 450 and
// 950. A null entry counts as a bar of length 0. The results point into the bar list and must not
// outlive a change to it.
std::vector<BeamNode> nodes(const SystemGraphicScale& g) {
    std::vector<BeamNode> out;
    const auto& list = Bar_List_State().Beam_Bar_List;
    double x = g.x0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const BeamBar* bar = list[i].get();
        const double length = bar ? bar->length : 0.0;
        const bool last = i + 1 == list.size();
        out.push_back({bar, x, last ? x : x + 100.0 * length, i == 0, last});
        if (!last) x += 100.0 * length;
    }
    return out;
}

// The support symbol of a node by the summary values; side 0 main beam, 1
// right, 2 left (the order of the element's flags). Returns the label offset.
double support_symbol(KavStream* file, const BeamNode& n, double y, double S, int side) {
    if (!n.bar || !n.bar->element) return 0.0;
    const TimberElement& e = *n.bar->element;
    const bool vertical = e.translation_on[static_cast<std::size_t>(side)] != 0;
    const bool rotation = e.rotation_on[static_cast<std::size_t>(side)] != 0;
    // Without a flag for this part nothing is drawn. A part flagged in one direction also needs
    // the node's fixity in that direction; with both flags set the summary values below decide
    // alone.
    if (!vertical && !rotation) return 0.0;
    if (vertical && !rotation && e.fixity[0] == FIXITY_NONE) return 0.0;
    if (rotation && !vertical && e.fixity[1] == FIXITY_NONE) return 0.0;
    SupportSummary sum;
    Get_Bar_Support_Summary(n.bar, &sum);
    // The sign carries the kind of support, as in Support_Value_Text: negative is rigid, positive
    // is a spring stiffness, zero is none.
    const double v = sum.translation, r = sum.rotation;
    double offset = 0.0;
    const char* symbol = nullptr;
    if (v > 0) {
        macro(file, n.x, y, 1.5 * S, 180.0, "S-Feder");
        symbol = "S-Feder";
        offset = S;
    } else if (v < 0) {
        // A rigid support depends on the node's place. The first node shows a clamp if the
        // rotation is rigid too, otherwise a symbol that differs between main beam and
        // reinforcement. The last node turns the clamp by 180 degrees and moves its letter to the
        // left, off the beam's end. Inner nodes get the plain support symbol whatever the
        // rotation.
        if (n.first && !n.last) {
            symbol = r < 0 ? "MLAGER" : (side == 0 ? "FLAGER" : "ZLAGER");
            macro(file, n.x, y, S, 0.0, symbol);
            offset = S;
        } else if (n.last) {
            if (r < 0) {
                symbol = "MLAGER";
                macro(file, n.x, y, S, 180.0, symbol);
                offset = -S;
            } else {
                symbol = "ZLAGER";
                macro(file, n.x, y, S, 0.0, symbol);
                offset = S;
            }
        } else {
            symbol = "ZLAGER";
            macro(file, n.x, y, S, 0.0, symbol);
            offset = S;
        }
    }
    // "MLAGER" already stands for the held rotation, so the rotation symbol is added to the other
    // cases only. An inner node that is rigid in both directions therefore shows "ZLAGER" with
    // "M-Feder" on top, and a node with rotation alone shows just "M-Feder".
    const bool clamped = symbol && std::string(symbol) == "MLAGER";
    if (!clamped && r != 0) {
        macro(file, n.x, y, 1.5 * S, 0.0, "M-Feder");
        offset = n.last ? -S : S;
    }
    return offset;
}

// The title serves as bookmark and as caption. Width and height come in centimetres on paper and
// are multiplied by the scale to give the drawing window, whose border is drawn last. The graphic
// is left open: the caller appends its records and ends it with "-1".
void frame(KavStream* file, const SystemGraphicScale& g, const char* title, double h) {
    KAV_setBookmark(file, 2, Cp850(title).c_str());
    Kav_Write_Lib_Macro(file, program_name());
    file->Printf("#SHOWGRAFIC\n 0 0 0\n 0 0 1\n ");
    file->Write(Cp850(title));
    file->Printf("\n %d\n %.4f %.4f %.4f %.4f\n", Picture_Size_Value(g.Wp, h), 0.0, g.s * g.Wp, 0.0, g.s * h);
    file->Printf(" 24 %.4f %.2f %.4f %.4f\n", 0.0, 0.0, g.s * g.Wp, g.s * h);
}

void main_beam_graphic(KavStream* file, const SystemGraphicScale& g) {
    frame(file, g, "Hauptträger", g.Hp);
    const double y = g.y_main, yd = g.y_dimension, S = g.S, s = g.s;
    for (const BeamNode& n : nodes(g)) {
        // A span draws two parallel lines, the beam axis with the bar number and the dimension
        // line with the length. The closing node skips this and gets its symbol, letter and
        // dimension point only.
        if (!n.last) {
            file->Printf(" 6 %.4f\n 21 1\n", 0.1);
            file->Printf(" 1 %.4f %.4f %.4f %.4f\n", n.x, y, n.x_end, y);
            file->Write(kBarTextStyle);
            anchored_text(file, "%.4f", (n.x + n.x_end) / 2, y - 0.1 * s, 202,
                          Kav_Format_String("-%d-", n.bar ? n.bar->number : 0));
            file->Printf(" 6 %.4f\n 21 1\n", 0.0);
            file->Printf(" 1 %.4f %.4f %.4f %.4f\n", n.x, yd, n.x_end, yd);
            file->Write(kBarTextStyle);
            anchored_text(file, "%.4f", (n.x + n.x_end) / 2, yd, 226,
                          Kav_Format_String("%.2fm", n.bar ? n.bar->length : 0.0));
        }
        double offset = 0.0;
        if (n.bar && n.bar->element && n.bar->element->hinge == 1) {
            macro(file, n.x, y, 0.7 * S, 0.0, "GELENK");
            offset = S;
        }
        const double support = support_symbol(file, n, y, S, 0);
        // A support's offset replaces that of a hinge at the same node, though both symbols are
        // drawn. Zero means that no support was drawn, and then the hinge's offset stays.
        if (support != 0.0) offset = support;
        file->Write(kTextStyle);
        const int number = n.bar ? n.bar->number : 0;
        // The letter is derived from the bar number: 1 + 64 is the code of 'A', 2 gives 'B'.
        // block_axis uses the same rule, so the letters agree between the system and its load
        // blocks.
        anchored_text(file, "%.4f", n.x + offset, y - 0.1 * s, 202, std::string(1, static_cast<char>(number + 64)));
        file->Printf(" 35 %.4f %.4f %.4f 0.0 MASSPUNKT\n", n.x, yd, S);
    }
    file->Write("-1\n");
}

bool side_present(const BeamBar* bar, int side) {
    if (!bar || !bar->element) return false;
    return (side == 2 ? bar->element->left.kind : bar->element->right.kind) != REINF_NONE;
}

// side 2 left, 1 right (the element's flag order).
void reinforcement_graphic(KavStream* file, const SystemGraphicScale& g, int side) {
    frame(file, g, side == 2 ? "Linke Verstärkung" : "Rechte Verstärkung", 0.4 * g.Hp);
    const double y = g.y_reinforcement, S = g.S;
    bool previous = false;
    for (const BeamNode& n : nodes(g)) {
        // A node is drawn when a reinforced bar starts or ends there, which is why the previous
        // bar's state is carried along. With a reinforcement on the second of three bars, nodes 2
        // and 3 are drawn and nodes 1 and 4 are skipped.
        const bool present = !n.last && side_present(n.bar, side);
        if (!present && !previous) {
            previous = false;
            continue;
        }
        Plot_Set_Fill_RGB(20, 20, 185);
        if (present) {
            file->Printf(" 6 %.4f\n 21 1\n", 0.1);
            file->Printf(" 1 %.4f %.4f %.4f %.4f\n", n.x, y, n.x_end, y);
            file->Write(kBarTextStyle);
            Plot_Set_Fill_RGB(205, 20, 20);
            // The element can be used without a further test, because side_present has already
            // answered false for a null bar or element.
            const TimberElement& e = *n.bar->element;
            const double length_cm = 100.0 * n.bar->length;
            for (double p : e.positions) {
                const double x = n.x + 100.0 * p;
                // Fastener positions are metres from the bar's start. On the left side those
                // beyond the bar's end are left out, as are all of a bar without length.
                if (side == 2 && (x > n.x_end || length_cm <= 1e-6)) continue;
                macro(file, x, y, 0.6 * S, 0.0, "DÜBEL");
            }
            Plot_Set_Fill_RGB(0, 0, 0);
        }
        // The first node of a reinforcement: a rigid vertical support without
        // rigid rotation is a roller here.
        support_symbol(file, n, y, S, side);
        file->Write(kTextStyle);
        previous = present;
    }
    file->Write("-1\n");
}

// This finds the value that fixes the common scale of the load blocks. Point forces count in full
// and line loads by half, matching the heights point_load and line_load give them: a force of 10
// and a line load of 16 yield 10, since 16 counts as 8. Groups drawn as symbols of fixed size are
// left out. A change to either drawing height has to be repeated here.
double max_load_value() {
    double m = 0.0;
    const LoadModel* model = Einw_Action_List().get();
    if (!model) return 0.0;
    for (const auto& a : model->actions)
        for (const auto& lc : a->load_cases)
            for (const auto& p : lc->pictures) {
                if (const PointLoad* pl = Point_Load_Of(p.get())) {
                    const int group = Load_Category(pl->kind);
                    if (group == 0 || group == 6) m = std::max(m, std::fabs(pl->value_1));
                } else if (const LineLoad* ll = Line_Load_Of(p.get())) {
                    const int group = Load_Category(ll->kind);
                    if (group == 0 || group == 5) m = std::max(m, 0.5 * std::max(std::fabs(ll->qa), std::fabs(ll->qe)));
                }
            }
    return m;
}

// The four corners run round the rectangle, from the left side at y1 to the right side at y1. The
// callers choose the fill colour beforehand and put the visible lines and symbols on top
// afterwards.
void square_record(KavStream* file, double xc, double y1, double y2, double half) {
    file->Printf(" 30\n 20 0\n 21 0\n 18 4\n %lf %lf %lf %lf %lf %lf %lf %lf\n 31\n", xc - half, y1, xc - half, y2,
                 xc + half, y2, xc + half, y1);
}

void centred_square(KavStream* file, double xc, double yc, double half) { square_record(file, xc, yc - half, yc + half, half); }

// The text is still unconverted; load_block passes it through Cp850. An empty result is a normal
// case, for instance target 1 of a floor, and makes load_block leave the caption line out.
std::string caption(int variant, int target) {
    if (variant == VARIANT_REINFORCED_BEAM) {
        switch (target) {
        case 0: return "Last auf linker Verstärkung";
        case 1: return "Last auf Hauptträger";
        case 2: return "Last auf rechter Verstärkung";
        case 3: return "Last auf Hauptträger mit Querkraftabminderung gem. DIN EN 1995-1-1, 6.1.7(3)";
        default: return "";
        }
    }
    if ((variant == VARIANT_BUILT_UP || variant == VARIANT_FLOOR) && target == 3)
        return "Last mit Querkraftabminderung gem. DIN EN 1995-1-1, 6.1.7(3)";
    return "";
}

// The bookmark of an action, in code page 850: the action's name is in it
// already, the program's own words are converted.
std::string action_bookmark(int index, const Einwirkung* a) {
    // A null action is named by its place in the list, so index 0 becomes "EINWIRKUNG 1";
    // otherwise the action's own number is used, which need not follow the list order.
    if (!a) return Kav_Format_String("EINWIRKUNG %d", index + 1);
    const int kind = a->head.type_word;
    return Kav_Format_String("EINWIRKUNG %d: ", a->head.value) + a->head.name + " (" +
           Cp850(kind == 0 ? "ständig" : kind == 1 ? "veränderlich" : "?????") +
           Cp850(Kav_Format_String(", %d Lastfälle)", static_cast<int>(a->load_cases.size())));
}

// Two units are mixed here: Hl and Wl are centimetres on paper, while y_axis and y0 are drawing
// units, already multiplied by the scale. L is the drawing height of a load of size 1.
// Dru_Print_Load_Blocks fills all of them once for all blocks.
struct BlockGeometry {
    SystemGraphicScale g;
    double Hl = 0, Wl = 0, y_axis = 0, y0 = 0, L = 0;
};

// Height (cm on paper) above the top of a load at which its load-case label
// hangs: one text line and a small gap.
constexpr double kLabelRise = 0.4;

void block_axis(KavStream* file, const BlockGeometry& b) {
    const double s = b.g.s, y = b.y_axis;
    for (const BeamNode& n : nodes(b.g)) {
        if (!n.last) {
            file->Printf(" 4 %d\n 21 1\n", 2);
            file->Printf(" 1 %lf %lf %lf %lf\n", n.x, y, n.x_end, y);
        }
        file->Printf(" 4 %d\n 21 1\n", 2);
        // The node tick reaches 0.1 cm on paper to either side of the axis. Since the loads' base
        // y0 lies 0.15 cm above the axis, they stay clear of the ticks.
        file->Printf(" 1 %lf %lf %lf %lf\n", n.x, y - 0.1 * s, n.x, y + 0.1 * s);
        file->Write(kTextStyle);
        anchored_text(file, "%lf", n.x, y - 0.17 * s, 202,
                      std::string(1, static_cast<char>((n.bar ? n.bar->number : 0) + 64)));
    }
}

void point_load(KavStream* file, const BlockGeometry& b, const Lastbild* picture, const PointLoad& p) {
    const double S = b.g.S, y0 = b.y0;
    const double x = b.g.x0 + 100.0 * p.x;
    const int group = Load_Category(p.kind);
    const double F = p.value_1, M = p.value_2;
    if (group == 0 || group == 6) {
        if (F == 0 && M == 0) return;
        // The variable top follows the highest thing drawn, so that the label clears both symbols.
        // A moment raises it by 2 S, which is 0.6 cm on paper; a force whose shaft is 1.3 cm long
        // then raises it to 1.3 cm.
        double top = y0;
        if (M != 0) {
            Plot_Set_Fill_RGB(20, 20, 150);
            centred_square(file, x, y0 + S, S);
            file->Printf(" 4 %d\n 21 1\n", 2);
            file->Printf(" 35 %lf %lf %lf %lf %s\n", x, y0 + S, S, 0.0, M > 0 ? "PMOMENT" : "NMOMENT");
            top = y0 + 2 * S;
        }
        if (F != 0) {
            const double shaft = y0 + std::fabs(F) * b.L;
            Plot_Set_Fill_RGB(170, 10, 5);
            square_record(file, x, y0, shaft, S / 4);
            file->Printf(" 4 %d\n 21 1\n", 3);
            file->Printf(" 1 %lf %lf %lf %lf\n", x, y0, x, shaft);
            // The shaft stands above the axis for either sign because it uses the absolute value.
            // The sign shows in the arrowhead: at the beam for a positive force, at the upper end
            // for a negative one.
            if (F > 0) file->Printf(" 35 %lf %lf %lf %lf PPFEIL\n", x, y0, S, 0.0);
            else file->Printf(" 35 %lf %lf %lf %lf NPFEIL\n", x, shaft, S, 0.0);
            top = std::max(top, shaft);
        }
        Dru_Print_Load_Label(file, picture, x, top + kLabelRise * b.g.s);
    } else if (group == 1) {
        // In this group the values merely decide whether anything is drawn. The symbol has a fixed
        // size, a cross with opposed arrowheads above and below, and the label is placed over its
        // 2 S height.
        if (F == 0 && M == 0) return;
        const double r = 0.8 * S, cy = y0 + r;
        Plot_Set_Fill_RGB(15, 20, 185);
        centred_square(file, x, cy, S);
        file->Printf(" 4 %d\n 21 1\n", 3);
        file->Printf(" 1 %lf %lf %lf %lf\n", x - r, cy, x + r, cy);
        file->Printf(" 4 %d\n 21 1\n", 2);
        file->Printf(" 1 %lf %lf %lf %lf\n", x, cy + 0.5 * r, x, cy - 0.5 * r);
        file->Printf(" 35 %lf %lf %lf %lf PPFEIL\n", x, cy - r, 0.6 * r, 0.0);
        file->Printf(" 35 %lf %lf %lf %lf NPFEIL\n", x, cy + r, 0.6 * r, 0.0);
        file->Printf(" 35 %lf %lf %lf %lf STAHL\n", x, cy, 0.2 * r, 0.0);
        Dru_Print_Load_Label(file, picture, x, y0 + 2 * S + kLabelRise * b.g.s);
    }
}

void line_load(KavStream* file, const BlockGeometry& b, const Lastbild* picture, const LineLoad& l) {
    const double S = b.g.S, y0 = b.y0, s = b.g.s;
    const double xs = b.g.x0 + 100.0 * l.x_start, xe = xs + 100.0 * l.length;
    const int group = Load_Category(l.kind);
    if (group == 0 || group == 5) {
        Plot_Set_Fill_RGB(20, 20, 185);
        // Line loads are drawn at half the height of a point force of equal value, the same factor
        // that max_load_value applies. The absolute value puts negative loads above the axis as
        // well.
        const double ha = std::fabs(l.qa) * b.L / 2, he = std::fabs(l.qe) * b.L / 2;
        std::array<double, 8> q{};
        bool draw = xe - xs > 0;
        // The outline follows the kind: 0 and 5 are rectangles that use qa alone, 4 rises over
        // dist_a to a plateau at qa and falls over dist_e, the rest run straight from qa to qe.
        // For kind 4 with length 6, dist_a 1 and dist_e 2 the plateau lies from 1 to 4 m behind
        // the load's start.
        if (l.kind == 0 || l.kind == 5) {
            q = {xs, y0, xs, y0 + ha, xe, y0 + ha, xe, y0};
        } else if (l.kind == 4) {
            const double a = xs + 100.0 * l.dist_a, e = xe - 100.0 * l.dist_e;
            draw = e - a > 0;
            q = {xs, y0, a, y0 + ha, e, y0 + ha, xe, y0};
        } else {
            q = {xs, y0, xs, y0 + ha, xe, y0 + he, xe, y0};
        }
        // A load without length, or a trapezoid whose plateau has none, writes no area; its label
        // is still printed.
        if (draw) {
            file->Printf(" 4 %d\n 20 22\n 21 1\n", 2);
            file->Printf(" 18 4\n %lf %lf %lf %lf %lf %lf %lf %lf\n", q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
        }
        // Above the load, clear of the support letters under its base (the
        // label hangs from its point).
        Dru_Print_Load_Label(file, picture, (xs + xe) / 2, y0 + std::max(ha, he) + kLabelRise * s);
        return;
    }
    // The symbols are 2 S wide, and cutting off the fraction keeps them from overlapping: 500
    // units with S = 30 give 8 symbols, 62.5 apart. A load too short for one symbol still gets one
    // in its middle.
    const int n = std::max(1, static_cast<int>((xe - xs) / (2 * S)));
    const double d = (xe - xs) / n;
    if (group == 1 || group == 6 || group == 2) {
        // The centres start half a step in and end half a step before xe, so summing up rounding
        // errors cannot add a symbol. A load of length 0 has a step of 0, but its first centre
        // equals xe and the loop does not start.
        for (double xc = xs + d / 2; xc < xe; xc += d) {
            const double cy = y0 + S;
            if (group == 2) Plot_Set_Fill_RGB(250, 220, 8);
            else if (group == 1) Plot_Set_Fill_RGB(10, 140, 12);
            else Plot_Set_Fill_RGB(139, 35, 35);
            centred_square(file, xc, cy, S);
            if (group == 2) {
                const double r = 0.8 * S;
                file->Printf(" 4 %d\n 21 1\n", 3);
                // Eight strokes, each given by its outer and inner end relative to the centre,
                // running from r to half of r. The factors 0.707 and 0.353 put the diagonal ones
                // at the same distances.
                const double rays[8][4] = {{-r, 0, -r / 2, 0},
                                           {r, 0, r / 2, 0},
                                           {0, -r, 0, -r / 2},
                                           {0, r, 0, r / 2},
                                           {-0.707 * r, -0.707 * r, -0.353 * r, -0.353 * r},
                                           {0.707 * r, 0.707 * r, 0.353 * r, 0.353 * r},
                                           {-0.707 * r, 0.707 * r, -0.353 * r, 0.353 * r},
                                           {0.707 * r, -0.707 * r, 0.353 * r, -0.353 * r}};
                for (const auto& ray : rays)
                    file->Printf(" 1 %lf %lf %lf %lf\n", xc + ray[0], cy + ray[1], xc + ray[2], cy + ray[3]);
                file->Printf(" 4 %d\n 21 1\n", 2);
                file->Printf(" 19 %lf %lf %lf %lf %lf\n", xc, cy - r / 2, xc, cy + r / 2, r / 2);
                file->Printf(" 19 %lf %lf %lf %lf %lf\n", xc, cy + r / 2, xc, cy - r / 2, r / 2);
            } else {
                file->Printf(" 4 %d\n 21 1\n", 1);
                file->Printf(" 24 %lf %lf %lf %lf\n", xc - S / 2, cy - S / 2, xc + S / 2, cy + S / 2);
                file->Printf(" 1 %lf %lf %lf %lf\n", xc - 0.35 * S, cy - 0.35 * S, xc + 0.35 * S, cy + 0.35 * S);
                file->Printf(" 1 %lf %lf %lf %lf\n", xc - 0.35 * S, cy + 0.35 * S, xc + 0.35 * S, cy - 0.35 * S);
                file->Printf(" 4 %d\n 21 1\n", 3);
                file->Printf(" 1 %lf %lf %lf %lf\n", xc, cy + 0.75 * S, xc, y0);
                file->Printf(" 35 %lf %lf %lf %lf PPFEIL\n", xc, y0, S / 2, 0.0);
            }
        }
    }
    // This label is reached by the groups not handled above too, so a load without a symbol is
    // still named by its load case.
    Dru_Print_Load_Label(file, picture, (xs + xe) / 2, y0 + 2 * S + kLabelRise * s);
}

void load_block(KavStream* file, const BlockGeometry& b, const Lastbild* picture, const std::string& bookmark,
                int target) {
    const std::string cap = Cp850(caption(Component_Settings().Component_Variant, target));
    Kav_Write_Lib_Macro(file, program_name());
    file->Write("#SHOWGRAFIC\n 0 ");
    // Two digits announce which of the lines bookmark and caption follow, so digits and lines have
    // to be chosen together. The bookmark is empty for all but the first block of an action.
    const std::string mark = Kav_Plain_Text(bookmark);
    if (!mark.empty() && !cap.empty()) file->Write("1 1\n " + mark + "\n " + cap);
    else if (!mark.empty()) file->Write("1 0\n " + mark);
    else if (!cap.empty()) file->Write("0 1\n " + cap);
    else file->Write("0 0");
    file->Printf("\n 0 0 0\n %d\n %lf %lf %lf %lf\n", Picture_Size_Value(b.Wl, b.Hl), 0.0, b.g.s * b.Wl, 0.0,
                 b.g.s * b.Hl);
    file->Printf(" 24 %lf %lf %lf %lf\n", 0.0, 0.0, b.g.s * b.Wl, b.g.s * b.Hl);
    block_axis(file, b);
    // A picture that is neither a point nor a line load leaves the bare axis in its frame.
    if (const PointLoad* p = Point_Load_Of(picture)) point_load(file, b, picture, *p);
    else if (const LineLoad* l = Line_Load_Of(picture)) line_load(file, b, picture, *l);
    file->Write("-1\n");
}

SystemGraphicScale current_scale(double width, double text) {
    const auto& st = Bar_List_State();
    return System_Graphic_Scale(static_cast<int>(st.Beam_Bar_List.size()), st.Beam_Total_Length, width, text);
}

// The caller's sizes of the last system graphic (the load blocks follow it).
SystemGraphicScale g_last;

}  // namespace

SystemGraphicScale System_Graphic_Scale(int list_elements, double total_length_m, double width, double text) {
    SystemGraphicScale g;
    g.t = text;
    // A beam of one or two spans gets wider margins, taken from the drawing room, so the whole
    // picture keeps its width. With width 16, text 1 and two entries the margin is 2, the room 16
    // + 2 - 4 = 14, and the total 14 + 4 = 18 is again the width plus twice the text size.
    if (list_elements == 2) g.t = 2.0 * text;
    else if (list_elements == 3) g.t = 1.5 * text;
    const double room = width + 2.0 * text - 2.0 * g.t;
    g.s = room > 0 ? 100.0 * total_length_m / room : 0.0;
    // The negated comparison catches NaN along with scales that are too small, and the second test
    // catches infinity. Scale 0 is the sign for "cannot be drawn"; the other sizes are not
    // computed then, so callers have to test it first, as Dru_Print_System_Graphic does.
    if (!(g.s >= 0.001) || !std::isfinite(g.s)) {
        g.s = 0.0;
        return g;
    }
    g.Wp = 100.0 * total_length_m / g.s + 2.0 * g.t;
    g.Hp = 2.0 * g.t + 1.4;
    g.S = 0.3 * g.s;
    g.x0 = g.t * g.s;
    g.y_main = 1.4 * g.s + g.t * g.s - 0.8 * g.s;
    g.y_reinforcement = 1.4 * g.s + g.t * g.s - 1.5 * g.s;
    g.y_dimension = g.y_main - (0.7 * g.s + g.S);
    return g;
}

int Picture_Size_Value(double w, double h) {
    // Both sides are turned from centimetres into dots at 300 to the inch, and the product is
    // divided by eight. A picture of 2.54 by 2.54 cm gives 300 * 300 / 8 = 11250.
    return static_cast<int>(std::lround(h * (w / 2.54 * 300.0) / 2.54 * 300.0 * 0.125));
}

// The stream parameter is unnamed and unused, which is why callers can pass a null pointer or
// their file with the same result.
bool Dru_Is_Print_Object_Selected(KavStream*, int key) { return Psl_Is_Selected(0, key) != 0; }

void Dru_Print_Load_Label(KavStream* file, const Lastbild* picture, double x, double y) {
    if (!file) return;
    // The style is written afresh for every label, because the shapes drawn before it have set
    // line and fill records of their own.
    file->Write(kTextStyle);
    anchored_text(file, "%lf", x, y, 226, Format_Load_Case_Label(picture));
}

void Dru_Print_Load_Blocks(KavStream* file) {
    if (!file) return;
    const LoadModel* model = Einw_Action_List().get();
    const SystemGraphicScale& g = g_last;
    // The scale comes from the last system graphic, not from a parameter. Without a usable one
    // nothing is printed, so Dru_Print_System_Graphic has to store it before this method runs.
    if (!model || g.s <= 0) return;
    BlockGeometry b;
    b.g = g;
    b.Hl = 2 * g.t + 1.7;
    b.Wl = 100.0 * Bar_List_State().Beam_Total_Length / g.s + 2 * g.t;
    b.y_axis = g.t * g.s + 0.15 * g.s;
    b.y0 = g.t * g.s + 0.2 * g.s + 0.1 * g.s;
    const double largest = max_load_value();
    // The largest load of the whole model gets 1.3 cm on paper, and all blocks share that scale so
    // their heights can be compared. With a largest value of 10, a force of 5 is 0.65 cm high.
    // Without any such load the factor is 0, which avoids a division by zero.
    b.L = largest > 0 ? (1.7 * g.s - 0.4 * g.s) / largest : 0.0;
    for (std::size_t i = 0; i < model->actions.size(); ++i) {
        const Einwirkung* a = model->actions[i].get();
        const std::string bookmark = action_bookmark(static_cast<int>(i), a);
        KAV_setBookmark(file, 2, bookmark.c_str());
        KAV_setMarginsCM(file, 1, 0.0, 0.0);
        KAV_setYPositionCM(file, 1, 0.2);
        bool first = true;
        // Two passes put the line loads of all the action's load cases ahead of its point loads. A
        // null action keeps its bookmark but has no blocks, as the loop condition stops it before
        // the load cases are read.
        for (int pass = 0; pass < 2 && a; ++pass)
            for (const auto& lc : a->load_cases)
                for (const auto& p : lc->pictures) {
                    const LineLoad* l = Line_Load_Of(p.get());
                    const PointLoad* pl = Point_Load_Of(p.get());
                    if (pass == 0 ? !l : !pl) continue;
                    const int target = l ? l->load_target : pl->load_target;
                    // Passing the bookmark text with the first block alone keeps it from being
                    // repeated over the later blocks of the same action.
                    load_block(file, b, p.get(), first ? bookmark : std::string(), target);
                    first = false;
                }
    }
    Plot_Set_Fill_RGB(0, 0, 0);
}

void Dru_Print_System_Graphic(KavStream* file, double width, double height, double text) {
    if (!file) return;
    const bool show_system = Dru_Is_Print_Object_Selected(file, 1101);
    const bool show_loads = Dru_Is_Print_Object_Selected(file, 1102);
    // The height takes part in this test alone; the drawing's own height follows from the scale
    // and the text size.
    if ((!show_system && !show_loads) || width * height < 0.001) return;
    const SystemGraphicScale g = current_scale(width, text);
    if (g.s < 0.001) return;
    // Storing the scale before anything is printed is what lets Dru_Print_Load_Blocks, called
    // further down, draw at the same size as the system above it.
    g_last = g;
    const ComponentSettings& cs = Component_Settings();
    Kav_Heading(file, 1, "%s", "Berechnungsoptionen");
    if (Design_Code_Is_EC5())
        Kav_Text(file, "%s",
                 (Cp850("╬bBerechnung DIN EN 1995:2010, ") + Kav_Plain_Text(Nad_Get_Display_Name())).c_str());
    else
        Kav_Text(file, "%s", Cp850("╬bBerechnung nach DIN 1052:2008").c_str());
    Kav_Text(file, "Nutzungsklasse %d", Service_Class_In_Force());
    // The coefficients are printed as multiples of 10 to the power of -5, so 0.000005 appears as
    // 0.500. The byte BA is handed over as an argument, which keeps it out of the Cp850 conversion
    // applied to the format text.
    const double at = static_cast<float>(cs.alpha_t_timber) * 100000.0;
    const double as = static_cast<float>(cs.alpha_t_steel) * 100000.0;
    if (cs.Component_Variant == VARIANT_REINFORCED_BEAM) {
        Kav_Text(file, "%s",
                 Kav_Format_String(Cp850("Wärmeausdehnungskoeffizienten: Holz %s╬\\t╬r = %.3lf *10╬/-5╬r/°K, Stahl "
                                         "%s╬\\t╬r = %.3lf *10╬/-5╬r/°K")
                                       .c_str(),
                                   "\xBA", at, "\xBA", as)
                     .c_str());
    } else if (cs.Component_Variant == VARIANT_BUILT_UP && Design_Code_Is_EC5()) {
        Kav_Text(file, "%s",
                 Kav_Format_String(Cp850("Wärmeausdehnungskoeffizient Holz %s╬\\t╬r = %.3lf *10╬/-5╬r/°K").c_str(),
                                   "\xBA", at)
                     .c_str());
        if (cs.section_kind != 0) {
            Kav_Text(file, "%s",
                     Kav_Format_String(Cp850("Ê╬\\2╬r = %5.2lf (Beiwert gemäß DIN EN 1995-1-1 2.3.2.2 (2))").c_str(),
                                       Creep_Psi2())
                         .c_str());
            // Where the value comes from: entered, or the action derived.
            Kav_Text(file, "%s", ("      " + Creep_Psi2_Origin()).c_str());
        }
    }
    Kav_Heading(file, 1, "%s", "Statisches System");
    if (show_system) {
        const auto& list = Bar_List_State().Beam_Bar_List;
        bool left = false, right = false;
        // The last entry is left out because it closes the beam and is no span; nodes and
        // reinforcement_graphic treat it the same way. Without this a value left in it could open
        // a reinforcement graphic with nothing to show.
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            left = left || side_present(list[i].get(), 2);
            right = right || side_present(list[i].get(), 1);
        }
        if (left) reinforcement_graphic(file, g, 2);
        main_beam_graphic(file, g);
        if (right) reinforcement_graphic(file, g, 1);
    }
    if (show_loads) {
        Kav_Heading(file, 1, "%s", "Belastung");
        // The form follows the variant: blocks per load picture for beams,
        // graphics per load case for floors.
        if (cs.Component_Variant == VARIANT_FLOOR) Dru_Print_Load_Graphics(file, 1);
        else Dru_Print_Load_Blocks(file);
        KAV_setBookmark(file, 15, Cp850("Schnittgrößendefinition").c_str());
    }
}

double Load_Graphics_Scale(double line_extent, double point_extent, double length) {
    // Forces are made comparable with line loads by spreading them over a tenth of the beam, and
    // the larger of both gets 2.5 cm. A line load of 5 and a force of 12 on 6 m give max(5, 20) =
    // 20 and a scale of 0.125, so the line load is 0.625 cm high. Without loads the scale is 0.
    const double largest = std::max(line_extent, length > 0 ? point_extent * 10.0 / length : 0.0);
    return largest > 0 ? 2.5 / largest : 0.0;
}

namespace {

// The beam's length is mapped onto x from 0.2 to 16.5; at 6 m, position 3 m lies at 8.35. The
// length is a divisor, so it must be positive, which Dru_Print_Load_Graphics checks beforehand. k
// converts line load values into drawing heights, kp point forces.
struct LoadGraphic {
    double length = 0, k = 0, kp = 0;
    double X(double p) const { return 0.2 + 16.3 * p / length; }
    // The drawing x of a fraction of the beam's length.
    double At(double u) const { return 0.2 + 16.3 * u; }
};

// This leaves groups open that close_group ends, so the two must be used in pairs. The same
// closing also serves the groups that graphic opens by hand for areas, strokes and arrows.
void text_group(KavStream* f, int r, int g, int b) {
    f->Printf("30\n7 %d\n20 0\n21 1\n23 1 20\n61\n52\n51 %d %d %d\n60\n", 10, r, g, b);
}
void close_group(KavStream* f) { f->Write("61\n53\n60\n31\n"); }

void value_text(KavStream* f, double x, double y, int anchor, double v) {
    f->Printf("9 %.6g %.6g %.6g %.6g %d ", x, y, x, y, anchor);
    f->Write("\xAE" + formatNumber(v, 0, 0, 0, 3) + "\xAF\n");
}

// A load case's short label beside a load, anchored on its lower middle and
// kept upright.
void label_text(KavStream* f, double x, double y, const Lastbild* picture) {
    f->Printf("9 %f %f %f %f %d ", x, y, x, y, 210 + 65536);
    f->Write("\xAE" + Kav_Plain_Text(Format_Load_Case_Label(picture)) + "\xAF\n");
}

// These two groups are the ones drawn to scale with ordinates. The test has to be the same for the
// scale, the extent, the areas and the value texts, which is why they share it.
bool distributed(const LineLoad& l) {
    const int g = Load_Category(l.kind);
    return g == 0 || g == 5;
}

void graphic(KavStream* f, const LoadGraphic& G, const std::vector<const Lastbild*>& pics, const std::string& t1,
             const std::string& t2, int target, bool labels) {
    // Drawn extent of the loads (y grows downwards; a positive value is drawn upwards, to smaller y).
    double lo = -0.1, hi = 0.1;
    bool temp2 = false, weight = false, restraint = false, jump = false;
    for (const Lastbild* p : pics) {
        if (const LineLoad* l = Line_Load_Of(p)) {
            const int g = Load_Category(l->kind);
            if (distributed(*l)) {
                lo = std::min({lo, -l->qa * G.k, -l->qe * G.k});
                hi = std::max({hi, -l->qa * G.k, -l->qe * G.k});
            }
            if (g == 2 && std::fabs(l->qa - l->qe) > 1e-9) temp2 = true;
            if (g == 1 || g == 6) weight = true;
        } else if (const PointLoad* pl = Point_Load_Of(p)) {
            const int g = Load_Category(pl->kind);
            if (g == 0 || g == 6) {
                // A force reserves its length on both sides of the reference line whatever its
                // sign. The extra 0.4 makes room for the texts of a moment, which stand 0.4 above
                // and below the line even if the force is 0.
                lo = std::min(lo, -std::fabs(pl->value_1) * G.kp - 0.4);
                hi = std::max(hi, std::fabs(pl->value_1) * G.kp + 0.4);
            }
            // Point loads of these groups are not drawn further down, where only groups 0 and 6
            // pass. They are remembered here so that the note under the title can say what is
            // absent.
            if (g == 1 || g == 3) restraint = true;
            if (g == 4 || g == 5) jump = true;
        }
    }
    const double H = (hi - lo) + 0.9 + (temp2 ? 0.4 : 0) + (weight ? 0.4 : 0);
    // The reference line is measured from the top, with the same extra rows for symbols as in the
    // height, so hi + 0.8 remains below it. With lo = -2.5, hi = 0.1 and no symbol rows the height
    // is 3.5 and the line lies at 2.6.
    const double ref = 0.1 - lo + (temp2 ? 0.4 : 0) + (weight ? 0.4 : 0);
    std::string note;
    if (restraint && jump) note = " Die Zwangsverformungen und Verformungssprünge sind in der Grafik nicht enthalten.\n";
    else if (restraint) note = " Die Zwangsverformungen sind in der Grafik nicht enthalten.\n";
    else if (jump) note = " Die Verformungssprünge sind in der Grafik nicht enthalten.\n";
    f->Write("#SHOWGRAFIC\n");
    // The count has to match the lines that follow: the note is a further line and brings its own
    // line end, so an empty note adds nothing. The titles arrive in code page 850 already, the
    // note is converted on writing.
    f->Printf("0 1 %d\n", note.empty() ? 1 : 2);
    f->Write(" " + Kav_Plain_Text(t1) + "\n " + Kav_Plain_Text(t2) + "\n" + Cp850(note));
    f->Write("0 0 0\n-1\n");
    f->Printf("0 %f %f 0\n", 18.0, H);
    if (target == 3) {
        // The support faces, within which loads on the top face go straight
        // into the support.
        f->Printf("30\n52\n21 0\n61\n50 %d %d %d\n59\n48 %.2f\n60\n", 255, 255, 200, 30.0);
        double x = 0, u0 = 0, u1 = 0;
        // The overlaps come one by one until the returned index is no longer positive. Their
        // limits u0 and u1 are fractions of the beam's length and therefore go through At, not X.
        for (int next = First_Support_Zone_Overlap(0.0, G.length, &x, &u0, &u1); next > 0;
             next = Next_Support_Zone_Overlap(next, 0.0, G.length, &x, &u0, &u1))
            f->Printf("24 %.3f %.3f %.3f %.3f\n", G.At(u0), 0.3, G.At(u1), H - 0.75);
        f->Write("53\n31\n");
    }
    f->Printf("30\n6 0.03\n1 %f %f %f %f\n31\n", 0.2, ref, 16.5, ref);
    f->Write("30\n7 4\n");
    const auto& list = Bar_List_State().Beam_Bar_List;
    double x = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double px = G.X(x);
        f->Write("38 2 0.1 0.1 0\n");
        f->Printf("1 %f %f %f %f\n", px, 0.3, px, H - 0.3);
        f->Printf("2 %f %f ", px + 0.15, H - 0.4);
        // The letters count list places and start again at 'A' after 'Z', so the 27th node is 'A'
        // once more. The system graphic takes them from the bar numbers instead.
        f->Write(std::string("\xAE") + static_cast<char>('A' + static_cast<int>(i % 26)) + "\xAF\n");
        if (list[i]) x += list[i]->length;
    }
    f->Write("31\n");
    // 1: areas of distributed line loads.
    f->Printf("30\n21 0\n22 0\n61\n52\n20 16\n50 %d %d %d\n59\n20 33\n60\n", 166, 202, 240);
    // Areas are written before strokes, outlines and texts so that those come to lie on top;
    // changing the order of the groups would hide them.
    for (const Lastbild* p : pics)
        if (const LineLoad* l = Line_Load_Of(p); l && distributed(*l)) {
            const double xs = G.X(l->x_start), xe = G.X(l->x_start + l->length);
            f->Printf("18 4 %f %f %f %f %f %f %f %f\n", xs, ref, xs, ref - l->qa * G.k, xe, ref - l->qe * G.k, xe, ref);
        }
    close_group(f);
    // 2: ordinate strokes and outlines; mask symbols of the other groups.
    f->Printf("30\n4 1\n61\n52\n20 0\n50 %d %d %d\n60\n", 70, 70, 255);
    for (const Lastbild* p : pics) {
        const LineLoad* l = Line_Load_Of(p);
        if (!l) continue;
        const double xs = G.X(l->x_start), xe = G.X(l->x_start + l->length);
        if (distributed(*l)) {
            // Cutting off the fraction keeps the strokes at least 0.15 apart: a load over the full
            // 16.3 gives 108 steps. The loop includes n so that both ends get a stroke, and the
            // minimum of 1 avoids a division by zero on very short loads.
            const int n = std::max(1, static_cast<int>((xe - xs) / 0.15));
            for (int i = 0; i <= n; ++i) {
                const double xi = xs + (xe - xs) * i / n;
                const double q = l->qa + (l->qe - l->qa) * i / n;
                const double yl = ref - q * G.k;
                f->Printf("1 %f %f %f %f\n", xi, ref, xi, yl);
                // An arrowhead starts 0.0105 off the reference line and is 0.105 long, so it needs
                // 0.1155 in all. Shorter ordinates keep a plain stroke, since the head would stick
                // out beyond the load line.
                if (std::fabs(yl - ref) > 0.1155) {
                    const double dir = yl < ref ? -1 : 1;  // from the reference line towards the load line
                    const double tip = ref + dir * 0.0105;
                    f->Printf("1 %f %f %f %f\n", xi, tip, xi - 0.0525, tip + dir * 0.105);
                    f->Printf("1 %f %f %f %f\n", xi, tip, xi + 0.0525, tip + dir * 0.105);
                }
            }
            f->Printf("30\n1 %f %f %f %f\n4 3\n1 %f %f %f %f\n31\n", xs, ref - l->qa * G.k, xe, ref - l->qe * G.k, xs, ref,
                      xe, ref);
        } else {
            const int g = Load_Category(l->kind);
            const char* mask = nullptr;
            int r = 0, gr = 0, b = 0;
            if (g == 2 && std::fabs(l->qa - l->qe) > 1e-9) mask = "TMP_SYMBOL", r = 255, gr = 128, b = 0;
            // For group 6 the beam's self-weight decides whether the symbols appear, for group 1
            // the load's own value. Lines of group 2 get symbols only when their two end values
            // differ.
            const double v = g == 6 ? Get_Beam_Self_Weight() : l->qa;
            if ((g == 1 || g == 6) && v != 0) mask = "EG_SYMBOL", r = 0, gr = 128, b = 0;
            if (!mask) continue;
            const int n = std::max(1, static_cast<int>(4 * (xe - xs)));
            const double d = (xe - xs) / n;
            f->Printf("61\n52\n50 %d %d %d\n60\n", r, gr, b);
            for (int i = 0; i < n; ++i) f->Printf("34 %f %f %s\n", xs + d / 2 + i * d, ref - (hi - lo) - 0.2, mask);
            f->Write("61\n53\n60\n");
        }
    }
    close_group(f);
    // 3: which load case each line load belongs to (a graphic per action
    // gathers several), 70 % along the load on its side of the reference line.
    if (labels) {
        text_group(f, 255, 255, 255);
        for (const Lastbild* p : pics) {
            const LineLoad* l = Line_Load_Of(p);
            if (!l) continue;
            // The value at 70 % of the length decides the side: from 2 to 10 it is 2 + 0.7 * 8 =
            // 7.6, so the label stands above the line. A load that changes sign is thus labelled
            // on the side it has at that point.
            const double q = distributed(*l) ? l->qa + 0.7 * (l->qe - l->qa) : l->qa;
            label_text(f, G.X(l->x_start + 0.7 * l->length), ref + (q >= 0 ? -0.26125 : 0.26125), p);
        }
        close_group(f);
    }
    // 1001: point forces as filled arrows, moments as masks.
    f->Printf("30\n21 0\n20 0\n61\n52\n50 %d %d %d\n51 %d %d %d\n59\n48 100\n60\n", 0, 0, 255, 0, 0, 255);
    for (const Lastbild* p : pics) {
        const PointLoad* pl = Point_Load_Of(p);
        if (!pl) continue;
        const int g = Load_Category(pl->kind);
        if (g != 0 && g != 6) continue;
        const double px = G.X(pl->x);
        if (std::fabs(pl->value_1) > 0.0001) {
            // The minimum of 0.125 is the length of the arrowhead, so a small force still shows a
            // full head with no shaft. The same length is computed again for the labels and value
            // texts below, and the three must stay equal or the texts leave the arrow's tail.
            const double len = std::max(std::fabs(pl->value_1) * G.kp, 0.125);
            const double dir = pl->value_1 > 0 ? 1 : -1;  // a positive force stands on the smaller-y side
            const double t = ref, hb = ref - dir * 0.125, tail = ref - dir * len;
            f->Printf("18 7 %f %f %f %f %f %f %f %f %f %f %f %f %f %f\n", px, t, px - 0.075, hb, px - 0.025, hb, px - 0.025,
                      tail, px + 0.025, tail, px + 0.025, hb, px + 0.075, hb);
        }
        if (std::fabs(pl->value_2) > 0.0001) f->Printf("34 %f %f %s\n", px, ref, pl->value_2 <= 0 ? "MLOAD_P" : "MLOAD_N");
    }
    close_group(f);
    // 1002: the load case of each force (left of its arrow, beyond its tail)
    // and moment (below the reference line).
    if (labels) {
        text_group(f, 255, 255, 255);
        for (const Lastbild* p : pics) {
            const PointLoad* pl = Point_Load_Of(p);
            if (!pl) continue;
            const int g = Load_Category(pl->kind);
            if (g != 0 && g != 6) continue;
            const double px = G.X(pl->x);
            if (std::fabs(pl->value_1) > 0.0001) {
                const double len = std::max(std::fabs(pl->value_1) * G.kp, 0.125);
                const double dir = pl->value_1 > 0 ? 1 : -1;
                // With a positive force the tail is above the line, and the label goes 0.125
                // further up; a negative force mirrors this downwards.
                label_text(f, px - 0.15, ref - dir * (len + 0.125), p);
            }
            if (std::fabs(pl->value_2) > 0.0001) label_text(f, px, ref + 0.4, p);
        }
        close_group(f);
    }
    // 4: value texts of distributed line loads.
    text_group(f, 255, 255, 150);
    for (const Lastbild* p : pics) {
        const LineLoad* l = Line_Load_Of(p);
        if (!l || !distributed(*l)) continue;
        const double xs = G.X(l->x_start), xe = G.X(l->x_start + l->length);
        // A constant load gets one value in its middle. Otherwise both ends are labelled 0.2
        // inside the load, and an end with the value 0 stays without a text.
        if (std::fabs(l->qa - l->qe) <= 0.0001) {
            const double xm = (xs + xe) / 2, q = (l->qa + l->qe) / 2, yl = ref - q * G.k;
            // The short leader points away from the reference line, and the text's anchor changes
            // with the sign so that the number stands outside the load area on either side.
            const double ty = yl + (q > 0 ? -0.1 : 0.1);
            f->Printf("1 %f %f %f %f\n", xm, yl, xm, ty);
            value_text(f, xm, ty, q < 0 ? 202 : 226, q);
        } else {
            if (l->qa != 0) {
                const double yl = ref - l->qa * G.k, ty = yl + (l->qa > 0 ? -0.1 : 0.1);
                f->Printf("1 %f %f %f %f\n", xs + 0.2, yl, xs + 0.2, ty);
                value_text(f, xs + 0.2, ty, l->qa < 0 ? 201 : 225, l->qa);
            }
            if (l->qe != 0) {
                const double yl = ref - l->qe * G.k, ty = yl + (l->qe > 0 ? -0.1 : 0.1);
                f->Printf("1 %f %f %f %f\n", xe - 0.2, yl, xe - 0.2, ty);
                value_text(f, xe - 0.2, ty, l->qe < 0 ? 204 : 228, l->qe);
            }
        }
    }
    close_group(f);
    // 1003: value texts of point forces and moments.
    text_group(f, 255, 255, 150);
    for (const Lastbild* p : pics) {
        const PointLoad* pl = Point_Load_Of(p);
        if (!pl) continue;
        const int g = Load_Category(pl->kind);
        if (g != 0 && g != 6) continue;
        const double px = G.X(pl->x);
        if (std::fabs(pl->value_1) > 0.0001) {
            const double len = std::max(std::fabs(pl->value_1) * G.kp, 0.125);
            const double tail = ref + (pl->value_1 > 0 ? -len : len);
            f->Printf("1 %f %f %f %f\n", px, tail, px + 0.2, tail);
            value_text(f, px + 0.2, tail, pl->value_1 < 0 ? 201 : 225, pl->value_1);
        }
        if (std::fabs(pl->value_2) > 0.0001) value_text(f, px, ref - 0.4, 210, pl->value_2);
    }
    close_group(f);
    // The closing record differs from the "-1" that ends the system graphics and load blocks.
    f->Write("0\n");
}

}  // namespace

int Dru_Print_Load_Graphics(KavStream* file, int per_load_case) {
    if (!file) return 0;
    const auto& st = Bar_List_State();
    const LoadModel* model = Einw_Action_List().get();
    // Two entries are the least that make up one span. The length is tested with a negated
    // comparison so that NaN is refused along with 0; G divides by it further down.
    if (!model || st.Beam_Bar_List.size() < 2 || !(st.Beam_Total_Length > 0)) return 0;
    LoadGraphic G;
    G.length = st.Beam_Total_Length;
    double line_ext = 0, point_ext = 0;
    // The extremes are taken over all actions, even those skipped in the loop below, so that every
    // graphic has the same scale and loads can be compared between them.
    for (const auto& a : model->actions)
        for (const auto& lc : a->load_cases)
            for (const auto& p : lc->pictures) {
                if (const LineLoad* l = Line_Load_Of(p.get()); l && distributed(*l))
                    line_ext = std::max({line_ext, std::fabs(l->qa), std::fabs(l->qe)});
                else if (const PointLoad* pl = Point_Load_Of(p.get()))
                    if (Load_Category(pl->kind) == 0 || Load_Category(pl->kind) == 6)
                        point_ext = std::max(point_ext, std::fabs(pl->value_1));
            }
    G.k = Load_Graphics_Scale(line_ext, point_ext, G.length);
    // This factor undoes the spreading in Load_Graphics_Scale: with a scale of 0.125 on 6 m it is
    // 0.2083, and the force of 12 that set the scale becomes 2.5 cm long.
    G.kp = 10.0 * G.k / G.length;
    Calc_Support_Edge_Positions();
    Kav_Write_Lib_Mask(file);
    const auto& th = Load_Text_Hooks();
    const int targets = th.load_target_count ? th.load_target_count() : 1;
    bool first = true;
    for (const auto& a : model->actions) {
        if (a->load_cases.empty() || (a->flags & 0x4)) continue;
        // The load targets present in the action, in ascending code (one pass
        // when the variant has a single target).
        std::vector<int> codes;
        for (const auto& lc : a->load_cases)
            for (const auto& p : lc->pictures) {
                const LineLoad* l = Line_Load_Of(p.get());
                const PointLoad* pl = Point_Load_Of(p.get());
                const int t = l ? l->load_target : pl ? pl->load_target : -1;
                if (t >= 0 && std::find(codes.begin(), codes.end(), t) == codes.end()) codes.push_back(t);
            }
        std::sort(codes.begin(), codes.end());
        // With a single target the code -1 stands for "all": the filter below lets each point or
        // line load pass, the title gets no target name, and graphic draws no support zones.
        if (targets < 2) codes = {-1};
        // When graphics are made per action the outer loop runs once and the inner one gathers the
        // pictures of all load cases; otherwise each load case has its own turn for each target.
        for (std::size_t c = 0; c < (per_load_case ? a->load_cases.size() : 1); ++c)
            for (int target : codes) {
                std::vector<const Lastbild*> pics;
                for (std::size_t cc = 0; cc < a->load_cases.size(); ++cc) {
                    if (per_load_case && cc != c) continue;
                    for (const auto& p : a->load_cases[cc]->pictures) {
                        const LineLoad* l = Line_Load_Of(p.get());
                        const PointLoad* pl = Point_Load_Of(p.get());
                        const int t = l ? l->load_target : pl ? pl->load_target : -1;
                        if (t < 0 || (target >= 0 && t != target)) continue;
                        pics.push_back(p.get());
                    }
                }
                // Not every load case has loads on every target found in the action; such a
                // combination yields no empty graphic.
                if (pics.empty()) continue;
                // The note waits for the first graphic that has something to show, so a model
                // whose actions are all skipped prints nothing here.
                if (first) {
                    // The note before the first graphic: one paragraph in small print.
                    KavText_Reset_Paragraph();
                    KavText_Set_Flags(128);
                    KavText_Set_Font(3);
                    KavText_Write(file, "Die Lastbilder werden getrennt nach dem Lastangriff dargestellt.\n");
                    if (!per_load_case) KavText_Write(file, "Die Lastfallnummern sind an den einzelnen Lastbildern angetragen.\n");
                    KavText_End_Paragraph(file);
                    first = false;
                }
                std::string tname;
                if (target >= 0 && th.load_target_name) tname = th.load_target_name(target);
                // The comma appears only with a target name: number 3 gives "Lastfall 3: " without
                // one. The names from the model are appended unconverted, as in action_bookmark.
                const std::string sep = tname.empty() ? "" : ", ";
                std::string t1, t2;
                if (per_load_case) {
                    const Lastfall& lc = *a->load_cases[c];
                    t1 = Kav_Format_String("Lastfall %d%s%s: ", lc.head.value, sep.c_str(), tname.c_str()) + lc.head.name;
                    t2 = Kav_Format_String("Einwirkung %d: ", a->head.value) + a->head.name;
                } else {
                    const int n = static_cast<int>(a->load_cases.size());
                    t1 = Kav_Format_String("Einwirkung %d%s%s: ", a->head.value, sep.c_str(), tname.c_str()) + a->head.name;
                    t2 = Cp850(a->head.type_word == 0 ? "ständig" : a->head.type_word == 1 ? "veränderlich" : "?????") +
                         Kav_Format_String(", %d %s (siehe %snummern)", n, Cp850(n == 1 ? "Lastfall" : "Lastfälle").c_str(),
                                           "Lastfall");
                }
                // Labels with the load case are asked for when the graphic covers a whole action;
                // with one graphic per load case the title already names it.
                graphic(file, G, pics, t1, t2, target, per_load_case == 0);
            }
    }
    return 0;
}
