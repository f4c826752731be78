// The input assistant: one sheet that leads through a new beam in four steps
// (global settings, spans with their supports, bar properties, loads), each
// opening its editor, with the object tree at the left.

#include "shell/input_assistant.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/load_editing.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/script.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/sheets_internal.h"
#include "platform/tree_view.h"
#include "platform/window_backend.h"
#include "sheetdata/fastener_positions.h"
#include "sheetdata/input_ranges.h"
#include "sheets/segment_sheet.h"
#include "sheets/settings_sheet.h"
#include "sheets/sheet_common.h"
#include "sheets/support_sheet.h"
#include "shell/main_sheet.h"
#include "shell/object_tree.h"
#include "shell/save.h"
#include "shell/selection.h"
#include "shell/startup.h"
#include "shell/shell_state.h"
#include "shell/tree_images.h"

namespace {

enum { A_VARIANT_DATA = 1, A_SPANS = 2, A_LOADS = 3, A_DISCARD = 18, A_ACCEPT = 19, A_NEXT = 20, A_BACK = 21, A_GLOBAL = 29 };

AssistantState& Assistant_Data() {
    static AssistantState s;
    return s;
}

std::string file_in(const char* folder, const char* name) {
    return folder && *folder ? Join_Path(folder, name) : std::string();
}

void notice(const char* text) {
    Init_Message();
    std::string t = Cp850(text);
    std::size_t start = 0;
    while (start <= t.size()) {
        const std::size_t end = std::min(t.find('\n', start), t.size());
        Fill_Message(t.substr(start, end - start));
        start = end + 1;
    }
    Draw_Message();
}

struct Placed {
    int x1, y1, x2, y2;
};
Placed around(int& cx, int& cy, int left, int right, int up, int down) {
    if (cx < 0) {
        cx = NPIXEL_X / 2;
        cy = NPIXEL_Y / 2;
    }
    int x1 = cx - left, y1 = cy - up, x2 = cx + right, y2 = cy + down;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    cx = x1 + left;
    cy = y1 + up;
    return {x1, y1, x2, y2};
}
void follow(int& cx, int& cy) {
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    cx += dx;
    cy += dy;
}

// A bar of the range the bar-properties step edits: reinforced on a side,
// or its main beam weakened or left out. The range's data are the
// reinforcement page's: the main beam and both sides.
bool in_range_data(const BeamBar* b) {
    return b && b->element &&
           (b->element->left.kind != 0 || b->element->right.kind != 0 || b->element->main_beam_state != MAIN_BEAM_INTACT);
}

// The whole support of one record given to another: what Copy_Bar_Support
// hands on and k_c,90 with its automatic switch, so that no support is
// left with the empty values of a new record.
void take_support(const BeamBar* from, BeamBar* to) {
    if (!from || !to || !from->element || !to->element || from == to) return;
    Copy_Bar_Support(from, to);
    to->element->kc90 = from->element->kc90;
    to->element->kc90_auto = from->element->kc90_auto;
}

// The values the support sheet of all supports changed on the working bar
// (`before`: its support when the sheet opened) go to every support of the
// beam at once, the first and the last included; what the sheet left keeps
// what each support holds (a support freed in the tree stays free when
// only the width is given for all).
void give_changed_support(const TimberElement& before, const BeamBar* working) {
    if (!working || !working->element) return;
    const TimberElement& w = *working->element;
    const bool fixity = w.fixity != before.fixity || w.translation_on != before.translation_on ||
                        w.rotation_on != before.rotation_on || w.springs != before.springs;
    const bool hinge = w.hinge != before.hinge || w.hinge_degree != before.hinge_degree;
    const bool width = w.support_width != before.support_width;
    const bool kc90 = w.kc90 != before.kc90 || w.kc90_auto != before.kc90_auto;
    const bool web = w.web_reinforcement != before.web_reinforcement;
    for (const auto& b : Bar_List_State().Beam_Bar_List) {
        if (!b->element || b.get() == working) continue;
        TimberElement& e = *b->element;
        if (fixity) {
            e.fixity = w.fixity;
            e.translation_on = w.translation_on;
            e.rotation_on = w.rotation_on;
            e.springs = w.springs;
        }
        if (hinge) {
            e.hinge = w.hinge;
            e.hinge_degree = w.hinge_degree;
        }
        if (width) e.support_width = w.support_width;
        if (kc90) {
            e.kc90 = w.kc90;
            e.kc90_auto = w.kc90_auto;
        }
        if (web) e.web_reinforcement = w.web_reinforcement;
    }
}

// A bar's fastener positions laid out for its length.
void fit_positions(BeamBar* b) {
    if (!b->element) return;
    Regenerate_Fastener_Positions(b->length, *b->element);
    // Free positions copied from a longer bar end with this one: a file
    // holds none beyond the bar.
    auto& p = b->element->positions;
    if (b->length > 0) {
        std::erase_if(p, [&](double x) { return x > b->length + 1e-6; });
        b->element->position_count = static_cast<int>(p.size());
    }
}

// The working bar's data given to a bar of the chain, its fastener
// positions laid out for the bar's length.
void take_working(const BeamBar& working, BeamBar* b) {
    Copy_Timber_Element_Data(&working, b);
    fit_positions(b);
}

void update_positions() {
    Update_Point_Load_Positions();
    Update_Line_Load_Positions();
    Normalize_Line_Loads();
}

// The tree layout of the assistant's sheets: image set and callback of the
// main tree.
void tree_layout(TreeLayout& layout, int flags, int x1, int y1, int x2, int y2) {
    Get_Tree_Images();
    layout = TreeLayout{};
    layout.words[0] = flags;
    layout.words[1] = x1;
    layout.words[2] = y1;
    layout.words[3] = x2;
    layout.words[4] = y2;
    layout.words[5] = layout.words[7] = (x1 + x2) / 2;
    layout.words[6] = layout.words[8] = (y1 + y2) / 2;
    layout.words[9] = 100;
    layout.check_event = Object_Tree_Event;
    Hand_Tree_Images_To(layout);
}

// A tree of the load model alone: "Einwirkungen" and the actions.
TreeView* load_tree() {
    TreeView* tree = newTreeView();
    TreeElement* root = addTreeViewItem(tree, nullptr, New_Tree_Item("Einwirkungen", 2, TI_ACTIONS, nullptr));
    if (!root || !Add_Einw_Subtree(tree, root, Einw_Action_List().get())) {
        deleteTreeView(tree);
        return nullptr;
    }
    return tree;
}

// A text in lines no wider than `width` pixels in the sheet font `style`,
// parted at blanks.
std::vector<std::string> wrapped(const std::string& text, int width, int style) {
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        if (!lines.back().empty() && Prop_Sheet_Text_Width(lines.back() + " " + word, style) > width)
            lines.push_back(word);
        else
            lines.back() += (lines.back().empty() ? "" : " ") + word;
        at = end + 1;
    }
    return lines;
}

std::unique_ptr<LoadModel> read_model(const std::string& path) {
    if (path.empty()) return nullptr;
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return nullptr;
    return Read_LoadModel(f.get());
}

}  // namespace

AssistantState& Assistant_State() { return Assistant_Data(); }
void Reset_Input_Assistant() { Assistant_Data() = AssistantState{}; }

ReinforcementRange Find_Reinforcement_Range() {
    ReinforcementRange r;
    auto& bars = Bar_List_State().Beam_Bar_List;
    if (bars.empty()) return r;
    int highest = 0, lowest = static_cast<int>(bars.size());
    BeamBar* low_bar = nullptr;
    for (const auto& b : bars)
        if (in_range_data(b.get()) && b->number > highest) highest = b->number;
    for (auto it = bars.rbegin(); it != bars.rend(); ++it)
        if (in_range_data(it->get()) && (*it)->number < lowest) {
            lowest = (*it)->number;
            low_bar = it->get();
        }
    if (!low_bar) {
        r.source = bars.front().get();
        return r;
    }
    r.first = lowest;
    r.end = highest + 1;
    r.source = low_bar;
    return r;
}

void Rebuild_Chain(const double* lengths, int count, const BeamBar* pattern) {
    auto& bars = Bar_List_State().Beam_Bar_List;
    if (bars.size() < 2 || count < 1) return;
    // The first and the last record stay and stand for other spans and
    // supports afterwards (the end node at the new end, under another
    // letter): their selection and their items of the main tree go with the
    // old chain, as the inner records' go when they are deleted. The trees
    // are made again from the new chain.
    Forget_Bar_References(bars.front().get());
    Forget_Bar_References(bars.back().get());
    Main_Sheet().Tree_State |= TREE_REBUILD_MODEL;
    // The inner records go; the loads follow them (anchors fixed, loads that
    // lost their last span deleted).
    while (bars.size() > 2) {
        BeamBar* inner = bars[1].get();
        Fix_Point_Loads_Bar_Deleted(inner);
        Fix_Line_Loads_Bar_Deleted(inner);
        Delete_Bar(inner);
    }
    Renumber_Bars();
    BeamBar* previous = bars.front().get();
    previous->length = lengths[0];
    for (int i = 1; i < count; ++i) {
        BeamBar* nb = Insert_Bar(previous);
        if (!nb) continue;
        nb->length = lengths[i];
        if (!nb->element) nb->element = Create_Timber_Element();
        take_support(pattern, nb);
        Copy_Timber_Element_Data(pattern, nb);
        // A new span has the section's own main beam and no reinforcement:
        // a range belongs to the spans it was given for, not to every span
        // after the first.
        nb->element->main_beam_state = MAIN_BEAM_INTACT;
        nb->element->own_height = -100;
        nb->element->left.kind = REINF_NONE;
        nb->element->right.kind = REINF_NONE;
        Fix_Point_Loads_Bar_Inserted(nb);
        Fix_Line_Loads_Bar_Inserted(nb);
        previous = nb;
    }
    Renumber_Bars();
    update_positions();
}

int Arm_Input_Assistant() {
    ComponentSettings& c = Component_Settings();
    if (c.Input_Assistant_Pending) {
        Main_Sheet().Start_Hook = Run_Input_Assistant;
        c.Input_Assistant_Pending = 0;
    }
    return 1;
}

// ---------------------------------------------------------------- span lengths

namespace {

// What the span table's rows make of the beam: each span's new length (0
// where its row has none or is gone: the span goes, the spans after it
// close up) and the spans added behind the last.
struct SpanEdit {
    std::vector<double> lengths;  // per span of the beam
    std::vector<double> added;    // behind the last span, in order
};

SpanEdit read_span_edit(int column, int rows) {
    SpanEdit e;
    const int spans = static_cast<int>(Bar_List_State().Beam_Bar_List.size()) - 1;
    for (int i = 0; i < std::max(rows, spans); ++i) {
        // A span beyond the table's 26 rows keeps its length.
        const double v = i < rows                  ? Get_Doub_Column_of_Tabel(column, i)
                         : i >= ASSISTANT_MAX_SPANS ? Bar_At_Index(i)->length
                                                    : 0.0;
        if (i < spans)
            e.lengths.push_back(v);
        else if (v > 0.001)
            e.added.push_back(v);
    }
    return e;
}

std::string number_of(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A support in a few words: its displacement, its width when given.
std::string support_words(const BeamBar* bar) {
    if (!bar || !bar->element) return "";
    const TimberElement& e = *bar->element;
    std::string w = e.fixity[0] == FIXITY_RIGID ? "fest" : e.fixity[0] == FIXITY_SPRING ? "Feder" : "frei";
    if (e.support_width > 0) {
        char width[40];
        std::snprintf(width, sizeof width, ", %.0f mm breit", e.support_width);
        w += width;
    }
    return w;
}

// What the removal of the spans at `removed` (node indices, ascending) does
// to the loads of the actions: the line loads left without a span are
// deleted, the point loads on a removed span keep their distance from the
// beam's start (as when a section is deleted in the main window).
struct LoadLosses {
    int line_loads = 0, point_loads = 0;
};
LoadLosses load_losses(const std::vector<int>& removed) {
    LoadLosses out;
    ForEach_Lastbild(
        Einw_Action_List().get(),
        [&](Lastbild& p, std::span<const int>) {
            if (const LineLoad* l = Line_Load_Of(&p)) {
                int a = l->anchor_a, e = l->anchor_e;
                bool gone = false;
                for (auto k = removed.rbegin(); k != removed.rend() && !gone; ++k) {
                    if (a > *k) --a;
                    if (e > *k) --e;
                    gone = a >= e;
                }
                if (gone) ++out.line_loads;
            }
            if (const PointLoad* q = Point_Load_Of(&p))
                if (std::find(removed.begin(), removed.end(), q->anchor) != removed.end()) ++out.point_loads;
            return 1;
        },
        PICT_ALL_ACTIONS);
    return out;
}

// Asks before spans go: the rows without a length (0 m or less) and, for
// the spans of the beam they remove, what goes with each (the support at
// its start, the ranges on it, the loads that lose their place). Rows left
// empty behind the beam's spans are no question. `kept` spans remain.
bool removal_agreed(int column, int rows, const SpanEdit& edit, int kept) {
    const int spans = static_cast<int>(edit.lengths.size());
    std::vector<std::string> lines;
    int last_kept = -1;
    for (int i = 0; i < rows; ++i)
        if (Get_Doub_Column_of_Tabel(column, i) > 0.001) last_kept = i;
    for (int i = 0; i < std::max(rows, spans); ++i) {
        const double v = i < rows ? Get_Doub_Column_of_Tabel(column, i) : edit.lengths[static_cast<std::size_t>(i)];
        if (v > 0.001 || (v >= 0 && i > last_kept && i >= spans)) continue;
        char line[80];
        std::snprintf(line, sizeof line, "Abschnitt %d: %.3f m", i + 1, v);
        lines.emplace_back(line);
    }
    if (lines.empty()) return true;
    std::vector<int> removed;
    for (int k = 0; k < spans; ++k)
        if (!(edit.lengths[static_cast<std::size_t>(k)] > 0.001)) removed.push_back(k);
    std::vector<std::string> losses;
    for (int k : removed) {
        const BeamBar* bar = Bar_At_Index(k);
        char line[160];
        std::snprintf(line, sizeof line, "- Abschnitt %s - %s (%.3f m) mit Lager %s (%s)", Support_Label(k + 1).c_str(),
                      Support_Label(k + 2).c_str(), bar ? bar->length : 0.0, Support_Label(k + 1).c_str(),
                      support_words(bar).c_str());
        losses.emplace_back(line);
    }
    for (const ReinforcementRangeRow& r : Reinforcement_Ranges()) {
        int inside = 0;
        for (int k : removed) inside += k + 1 >= r.first && k + 1 < r.end;
        if (inside == 0) continue;
        losses.push_back("- Bereich " + r.text + (inside == r.end - r.first ? "" : " (wird kürzer)"));
    }
    const LoadLosses loads = load_losses(removed);
    if (loads.line_loads > 0)
        losses.push_back("- " + number_of(loads.line_loads, "Linienlast", "Linienlasten") + " nur dort (gelöscht)");
    if (loads.point_loads > 0)
        losses.push_back("- " + number_of(loads.point_loads, "Einzellast", "Einzellasten") +
                         " dort: behalten ihr x ab Trägeranfang");
    Init_Message();
    Set_Message_Title(Cp850("Abschnittslängen"));
    Fill_Message(Cp850("Abschnitte ohne Länge (0 m oder weniger)"));
    Fill_Message(Cp850("werden entfernt, die folgenden rücken auf:"));
    for (const std::string& l : lines) Fill_Message(l);
    if (!losses.empty()) {
        Fill_Message(Cp850("Dabei entfallen:"));
        for (const std::string& l : losses) Fill_Message(Cp850(l));
    }
    char count[80];
    std::snprintf(count, sizeof count, "%d Abschnitte bleiben. Übernehmen?", kept);
    Fill_Message(Cp850(count));
    Set_Message_Symbol(2, 1, 5, 5);
    return Answer_is_Yes(1) != 0;
}

// Spans added behind the last: the loads that end at the beam's end (a
// line load to its end node, a point load on it) may end there, at the
// point that now becomes a support within the beam, or reach the new end
// as the main window's split of the last span lets them. Asked when there
// are such loads; "Ja" (the default) lets them reach the new end.
bool loads_reach_new_end(const SpanEdit& edit) {
    if (edit.added.empty()) return false;
    const int end = static_cast<int>(edit.lengths.size());
    int line_loads = 0, point_loads = 0;
    ForEach_Lastbild(
        Einw_Action_List().get(),
        [&](Lastbild& p, std::span<const int>) {
            if (const LineLoad* l = Line_Load_Of(&p); l && l->anchor_e == end) ++line_loads;
            if (const PointLoad* q = Point_Load_Of(&p); q && q->anchor == end) ++point_loads;
            return 1;
        },
        PICT_ALL_ACTIONS);
    if (line_loads + point_loads == 0) return false;
    const std::string old_end = Support_Label(end + 1);
    const std::string new_end = Support_Label(end + 1 + static_cast<int>(edit.added.size()));
    std::string which;
    if (line_loads > 0) which = number_of(line_loads, "Linienlast", "Linienlasten");
    if (point_loads > 0) which += (which.empty() ? "" : " und ") + number_of(point_loads, "Einzellast", "Einzellasten");
    const bool one = line_loads + point_loads == 1;
    const char* how = point_loads == 0  ? " verlängern?"
                      : line_loads == 0 ? " verschieben?"
                                        : " verlängern bzw. verschieben?";
    Init_Message();
    Set_Message_Title(Cp850("Abschnittslängen"));
    Fill_Message(Cp850((edit.added.size() == 1 ? "Neuer Abschnitt " + old_end + " - " + new_end
                                               : "Neue Abschnitte von " + old_end + " bis " + new_end) +
                       "."));
    Fill_Message(Cp850(which + (one ? " endet" : " enden") + " am Trägerende " + old_end + "."));
    Fill_Message(Cp850("Bis zum neuen Trägerende " + new_end + how));
    Fill_Message(Cp850(std::string(one ? "(Nein: sie bleibt in " : "(Nein: sie bleiben in ") + old_end + ".)"));
    Set_Message_Symbol(2, 1, 5, 5);
    return Answer_is_Yes(1) != 0;
}

// The span table's rows made the beam's spans as the main window's sheets
// make them: a span's length changed as its section's sheet changes it, a
// span whose row went deleted as a section is in the main window (its
// support and its data go, the loads follow), a span added behind the last
// with the last span's data but no range of it and the end's support at its
// start. Every other point keeps its support, every span its data, every
// load its nodes.
void apply_span_edit(const SpanEdit& edit, bool loads_to_new_end) {
    auto& bars = Bar_List_State().Beam_Bar_List;
    const int spans = static_cast<int>(edit.lengths.size());
    if (spans < 1 || static_cast<int>(bars.size()) != spans + 1) return;
    bool changed = !edit.added.empty();
    for (int i = 0; i < spans; ++i) {
        BeamBar* b = bars[static_cast<std::size_t>(i)].get();
        const double v = edit.lengths[static_cast<std::size_t>(i)];
        changed |= !(v > 0.001) || v != b->length;
        if (v > 0.001 && v != b->length) {
            b->length = v;
            fit_positions(b);
        }
    }
    // The table confirmed as the beam has it changes nothing.
    if (!changed) return;
    BeamBar* const last = bars[static_cast<std::size_t>(spans - 1)].get();
    BeamBar* const end = bars.back().get();
    BeamBar* previous = last;
    for (double length : edit.added) {
        BeamBar* nb = Insert_Bar(previous);
        if (!nb) break;
        nb->length = length;
        if (!nb->element) nb->element = Create_Timber_Element();
        Copy_Timber_Element_Data(last, nb);
        nb->element->main_beam_state = MAIN_BEAM_INTACT;
        nb->element->own_height = -100;
        nb->element->left.kind = REINF_NONE;
        nb->element->right.kind = REINF_NONE;
        take_support(end, nb);
        if (end->element) nb->element->web_reinforcement = end->element->web_reinforcement;
        Calc_Element_Fastener_Layout(*nb->element);
        fit_positions(nb);
        if (loads_to_new_end) {
            Fix_Point_Loads_Bar_Inserted(nb);
            Fix_Line_Loads_Bar_Inserted(nb);
        }
        previous = nb;
    }
    Renumber_Bars();
    for (int i = spans - 1; i >= 0; --i)
        if (!(edit.lengths[static_cast<std::size_t>(i)] > 0.001)) Delete_Section(bars[static_cast<std::size_t>(i)].get());
    Beam_Changed();
}

}  // namespace

void Take_Span_Lengths_Of_Chain() {
    AssistantState& s = Assistant_Data();
    const auto& bars = Bar_List_State().Beam_Bar_List;
    s.span_count = 0;
    s.Assistant_Span_Lengths.fill(0);
    for (std::size_t k = 0; k + 1 < bars.size() && s.span_count < ASSISTANT_MAX_SPANS; ++k)
        s.Assistant_Span_Lengths[static_cast<std::size_t>(s.span_count++)] = bars[k]->length;
}

int Edit_Section_Lengths(BeamBar* working, int* span_count) {
    AssistantState& s = Assistant_Data();
    // The table lists the spans the beam has now: a support deleted or a
    // section split in the tree since changed them.
    Take_Span_Lengths_Of_Chain();
    if (span_count) *span_count = s.span_count;
    const Placed r = around(s.spans_cx, s.spans_cy, 107, 107, 187, 186);
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 1, 1, Cp850("Abschnittslängen").c_str(), 7, 1);
    Set_Windows_Break_Button(2);
    Draw_Funny_Area_to_PS(6, r.x1 + 13, r.y1 + 48, r.x1 + 202, r.y1 + 276, 0);
    Draw_Funny_Area_to_PS(6, r.x1 + 13, r.y1 + 283, r.x1 + 202, r.y1 + 332, 0);
    Draw_Funny_Text_to_PS(r.x1 + 29, r.y1 + 75, "Abschnitt", 0x1000, 0);
    Draw_Funny_Text_to_PS(r.x1 + 108, r.y1 + 75, Cp850("Länge [m]").c_str(), 0x1000, 0);
    // The caption right of the support button it belongs to (which ends at
    // 112), a few pixels clear of it.
    Draw_Funny_Text_to_PS(r.x1 + 118, r.y1 + 314, "Auflager", 0x1000, 0);
    // As many rows as the frame holds (the wheel scrolls the rest); the
    // numbers stand left of the lengths, apart from them.
    const int table = Add_Tabel_to_PS(0, 10, -1);
    Add_Count_Column_to_Tabel(r.x1 + 52, r.y1 + 83, 3, table);
    const int column = Add_Doub_Column_to_Tabel(r.x1 + 87, r.y1 + 83, 1, table, 10, "%10.3f", 0.0);
    Set_Tabel_Column_ReturnCode(column, 9);  // edits of a length only come back
    for (int i = 0; i < s.span_count; ++i) Fill_Doub_Column_of_Tabel(column, s.Assistant_Span_Lengths[static_cast<std::size_t>(i)]);
    const int cancel = Add_Single_Button_to_PS(r.x1 + 8, r.y1 + 344, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    Add_Single_Button_to_PS(r.x1 + 66, r.y1 + 297, 1, 5, nullptr, SYMBOLIC_MORE_RASTER, 0);
    Add_Help_to_PS(r.x1 + 91, r.y1 + 344, 1, 0, "?", "");
    // Within the sheet's right edge (a button past it stayed painted after
    // the sheet closed).
    Add_Single_Button_to_PS(r.x2 - 54, r.y1 + 344, 1, 7, nullptr, SYMBOLIC_OK_RASTER, 0);
    Move_Mouse_Cursor_to_Button_of_PS(cancel);
    Activate_Prop_Sheet();
    // What OK does to the loads is asked when it does something: before
    // spans with loads go, and when spans are added behind loads that end
    // at the beam's end.
    int result = 0;
    SpanEdit edit;
    bool loads_to_new_end = false;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == 2) break;
        if (code == 5) {
            // One support for all: the sheet says so. Its values are every
            // support's from now on, so that a support's own sheet shows
            // them and a support changed afterwards keeps its change.
            const TimberElement before = working && working->element ? *working->element : TimberElement{};
            if (Edit_Support_Hinge_Sheet(1, working, "(alle Auflager)") == 1) {
                give_changed_support(before, working);
                Main_Sheet().Tree_State |= TREE_REBUILD_MODEL;
            }
            continue;
        }
        if (code != 7) continue;
        const int rows = Inquire_Tabel_Length(table);
        if (rows <= 0) break;
        if (rows > ASSISTANT_MAX_SPANS) {
            // Only 26 spans fit the list: more are refused, the sheet stays.
            notice("Höchstens 26 Abschnitte möglich!");
            continue;
        }
        std::array<double, ASSISTANT_MAX_SPANS> kept{};
        int n = 0;
        bool too_long = false, too_short = false;
        for (int i = 0; i < rows; ++i) {
            const double v = Get_Doub_Column_of_Tabel(column, i);
            too_long |= v > BAR_LENGTH_MAX;
            // Rows up to 1 mm are no span; a span up to 1 cm is one node
            // for the calculation.
            too_short |= v > 0.001 && v <= BAR_LENGTH_MIN;
            if (v > 0.001) kept[static_cast<std::size_t>(n++)] = v;
        }
        if (too_long) {
            // No file could hold the span: an input error, the sheet stays.
            notice("Abschnittslänge zu groß:\nhöchstens 1000 m je Abschnitt!");
            continue;
        }
        if (too_short) {
            notice("Abschnittslänge zu klein:\nmehr als 0,01 m je Abschnitt!");
            continue;
        }
        // Rows of 0 m or less are no span: they are dropped and the spans
        // after them close up. Said before it happens; "Nein" stays to
        // correct them.
        edit = read_span_edit(column, rows);
        if (n > 0 && !removal_agreed(column, rows, edit, n)) continue;
        if (n == 0) {
            // No row with a length: an input error as a length of 0 is on
            // a section's sheet; the sheet stays for the correction, the
            // spans of the beam stay as they are.
            const double first = Get_Doub_Column_of_Tabel(column, 0);
            std::string wrong = First_Value_Out_Of_Range({{"Abschnittslänge", first, 0, true, BAR_LENGTH_MAX, "m"}});
            if (wrong.empty())
                wrong = First_Value_Out_Of_Range({{"Abschnittslänge", first, BAR_LENGTH_MIN, true, BAR_LENGTH_MAX, "m"}});
            notice(("unzulässige Werte:\n" + wrong).c_str());
            continue;
        }
        loads_to_new_end = loads_reach_new_end(edit);
        s.Assistant_Span_Lengths = kept;
        s.span_count = n;
        if (span_count) *span_count = n;
        result = 1;
        break;
    }
    follow(s.spans_cx, s.spans_cy);
    Undefine_Prop_Sheet();
    if (result == 1) apply_span_edit(edit, loads_to_new_end);
    return result;
}

// ---------------------------------------------------------------- loads

int Edit_Assistant_Loads() {
    AssistantState& s = Assistant_Data();
    const std::string initial = file_in(CurOb_Programpath(), "borteinw.inp");
    std::unique_ptr<LoadModel> other;
    auto& model = Einw_Action_List();
    if (Count_Einw(model.get()) < 1) {
        auto fresh = read_model(initial);
        if (!fresh) {
            notice("Sorry, keine Lasteingabe möglich");
            return 0;
        }
        other = std::move(model);
        model = std::move(fresh);
        update_positions();
    } else {
        const std::string temp = file_in(CurOb_Rootpath(), "borttemp.inp");
        bool ok = false;
        if (!temp.empty()) {
            {
                // A new file replaces whatever has the name (a link is not
                // followed).
                AtomicFileWriter f(temp);
                ok = f.stream() && Write_LoadModel(f.stream(), model.get()) != 0 && f.Commit();
            }
            if (ok) other = read_model(temp);
            std::remove(temp.c_str());
        }
        if (!ok || !other) {
            notice("Sorry, keine Lasteingabe möglich");
            return 0;
        }
        update_positions();
    }
    // An empty model kept aside is an empty model put back.
    if (!other) other = Create_LoadModel();

    // The sheet is as wide as its tree's widest row needs (the loads' rows
    // with their values and positions), at least 432 pixels and no wider
    // than the window: the rows stand whole.
    TreeView* tree = load_tree();
    TreeLayout measure;
    tree_layout(measure, 0x47D60, 0, 0, 405, 300);
    // Margins: 14 pixels left of the tree, 13 right of it, its scroll
    // bar's 16 and a few for its frame, so that a shown bar cuts no row.
    const int wanted = tree ? treeViewRowsWidth(tree, &measure) + 14 + 13 + 16 + 6 : 0;
    const int width = std::clamp(wanted, 432, std::max(432, NPIXEL_X - 8));
    const int extra = width - 432;
    const Placed r = around(s.loads_cx, s.loads_cy, 216 + extra / 2, 216 + extra - extra / 2, 223, 222);
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 1, 1, "BELASTUNG", 12, 1);
    Set_Windows_Break_Button(1);
    // The help in the small font, its words wrapped to the box's width, one
    // line under the other; the tree of the loads takes the rest.
    const std::string help = Cp850(
        "Der Doppelklick ruft das Eigenschaftsblatt des ausgewählten Objekts auf: eines Lastbilds, eines Lastfalls "
        "oder einer Einwirkung. Darin kann es bearbeitet oder gelöscht werden. Neue Lastbilder werden nach dem "
        "Assistenten über den Knopf \"Lasten erzeugen\" eingegeben. Die entsprechende Online-Hilfe ('?') "
        "erläutert die Bedeutung der Eingabefelder. Nach Verlassen des Eigenschaftsblatts werden die "
        "Belastungsdaten in die Gesamtträgerstruktur eingefügt ('   ') oder verworfen ('x').");
    // Words are parted at single blanks; the blanks of "('   ')" stay.
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at < help.size();) {
        std::size_t end = help.find(' ', at);
        while (end != std::string::npos && end + 1 < help.size() && help[end + 1] == ' ') end = help.find("') ", end);
        end = end == std::string::npos ? help.size() : end + (help[end] == '\'' ? 2 : 0);
        const std::string word = help.substr(at, end - at);
        if (!lines.back().empty() && Prop_Sheet_Text_Width(lines.back() + " " + word, FONT_SMALL) > 405 - 16)
            lines.push_back(word);
        else
            lines.back() += (lines.back().empty() ? "" : " ") + word;
        at = end + 1;
    }
    const int line_height = 14;
    const int help_bottom = r.y1 + 44 + 8 + line_height * static_cast<int>(lines.size());
    Draw_Funny_Area_to_PS(1, r.x1 + 14, r.y1 + 44, r.x1 + 419, help_bottom, 0);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int ty = r.y1 + 44 + 2 + line_height * static_cast<int>(k + 1);
        Draw_Funny_Text_to_PS(r.x1 + 22, ty, lines[k].c_str(), FONT_SMALL, 0);
        // The OK button's check mark stands in the blanks of "('   ')".
        const std::size_t blank = lines[k].find("('   ')");
        if (blank == std::string::npos) continue;
        const int tx = r.x1 + 22 + Prop_Sheet_Text_Width(lines[k].substr(0, blank + 2), FONT_SMALL);
        const int blanks = Prop_Sheet_Text_Width("   ", FONT_SMALL);
        SheetCustomArea mark;
        mark.x1 = tx;
        mark.y1 = ty - 9;
        mark.x2 = tx + blanks;
        mark.y2 = ty;
        auto at = std::make_shared<std::pair<int, int>>(tx + std::max(0, (blanks - 10) / 2), ty - 8);
        mark.draw = [at] {
            // Ten pixels wide, eight rows, the leftmost pixel the word's
            // highest bit.
            static const std::uint16_t rows[8] = {0x00C0, 0x0180, 0x0300, 0x8600, 0xCC00, 0x7800, 0x3000, 0x0000};
            ScreenDrawGuard guard;
            pxFgc(BLACK_CI);
            pxMask(at->first, at->second, at->first + 9, at->second + 7, std::span<const std::uint16_t>(rows, 8), 0);
        };
        mark.moved = [at](int dx, int dy) {
            at->first += dx;
            at->second += dy;
        };
        Sheet_Add_Custom_Area(std::move(mark));
    }
    // The picture buttons (30 rows high) end inside the sheet's frame, the
    // OK button within its right edge: both stand whole with their symbols.
    const int cancel = Add_Single_Button_to_PS(r.x1 + 21, r.y1 + 414, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, Cp850("Daten nicht\nübernehmen").c_str());
    const int reread = Add_Single_Button_to_PS(r.x1 + 198 + extra / 2, r.y1 + 418, 1, 13, "Initialbelastung", nullptr, 0);
    Set_Comment_to_Button_PS(reread, "Initialbelastung\nvon Datei einlesen");
    const int ok = Add_Single_Button_to_PS(r.x2 - 54, r.y1 + 414, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(ok, Cp850("Belastung\neinfügen").c_str());
    int& tree_state = Main_Sheet().Tree_State;
    const int saved_tree_state = tree_state;
    tree_state = 0;
    TreeLayout layout;
    tree_layout(layout, 0x47D60, r.x1 + 14, help_bottom + 2, r.x1 + 419 + extra, r.y1 + 401);
    Activate_Prop_Sheet();
    if (tree) activateTreeView(tree, &layout);
    msStCu(r.x1 + 29, r.y1 + 426);
    int result = 0;
    auto replace_tree = [&] {
        TreeView* next = load_tree();
        if (!next) return;
        if (tree) {
            copyTreeViewState(tree, next, Compare_Tree_Items);
            switchTreeView(tree, next);
            deleteTreeView(tree);
        } else {
            activateTreeView(next, &layout);
        }
        tree = next;
    };
    // Whether a load, load case or action was changed or deleted here (or
    // the initial loads read): "x" then throws that away only when asked.
    bool changed = false;
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == 2) {
            result = 1;
            break;
        }
        if (code == 1) {
            if (changed && !Discard_Sheet_Changes()) continue;
            break;
        }
        if (code == 13) {
            // The button re-reads the initial load model, which replaces the
            // load structure built here: asked first in a window.
            if (Count_Einw(model.get()) > 0) {
                Init_Message();
                Set_Message_Title("Initialbelastung");
                char line[80];
                std::snprintf(line, sizeof line, "Die Belastung (%d Einwirkungen) wird", Count_Einw(model.get()));
                Fill_Message(line);
                Fill_Message(Cp850("durch die Initialbelastung ersetzt."));
                Fill_Message("Fortfahren?");
                Set_Message_Symbol(2, 1, 5, 5);
                if (!Answer_is_Yes(Window_Backend_Active() ? 0 : 1)) continue;
            }
            auto fresh = read_model(initial);
            if (!fresh) {
                notice("Sorry, Initialbelastung kann\nnicht eingelesen werden");
                break;
            }
            model = std::move(fresh);
            update_positions();
            replace_tree();
            changed = true;
            continue;
        }
        if (tree) updateTreeView(tree, 0, 0, code);
        if (tree_state & TREE_REBUILD_MODEL) {
            replace_tree();
            tree_state &= ~TREE_REBUILD_MODEL;
            changed = true;
        }
    }
    if (tree) {
        deactivateTreeView(tree);
        deleteTreeView(tree);
    }
    follow(s.loads_cx, s.loads_cy);
    Undefine_Prop_Sheet();
    tree_state = saved_tree_state;
    if (result == 1) {
        Empty_Load_Model(other.get());
    } else {
        Empty_Load_Model(model.get());
        model = std::move(other);
        update_positions();
    }
    return result;
}

// ---------------------------------------------------------------- the assistant

bool& Input_Assistant_Open() { return Assistant_Data().open; }

void Note_Input_Assistant_Unanswered() {
    bool& noted = Assistant_Data().unanswered_noted;
    if (noted) return;
    noted = true;
    Init_Message();
    Fill_Message(Cp850("Der Eingabeassistent wurde nicht abgeschlossen:"));
    Fill_Message(Cp850("das Bauteil ist nicht eingegeben."));
    Draw_Message();
    Note_Run_Failure(EXIT_NOTHING_CALCULATED, "Eingabeassistent nicht abgeschlossen");
}

namespace {

// What the assistant's steps share while it runs.
struct AssistantRun {
    int variant = 0;
    std::string saved;
    bool can_discard = false;
    Placed r{};
    int X = 0, Y = 0;
    TreeLayout layout;
    BeamBar working;
    TreeView* tree = nullptr;
};

// The data set saved whole, to be thrown away on request.
void save_for_discard(AssistantRun& run) {
    std::string& saved = run.saved;
    bool& can_discard = run.can_discard;
    saved = file_in(CurOb_Rootpath(), "bortsave.inp");
    if (!saved.empty()) {
        // Only a copy written whole, closed included, can be read back; a
        // cut copy is removed at once (discarding would read half a model).
        AtomicFileWriter f(saved);
        if (f.stream()) can_discard = Write_Input_File(f.stream()) == 0 && f.Commit();
    }
}

// The info text beside the step buttons: headings (0) and body lines (1).
std::vector<std::pair<int, std::string>> assistant_info(int variant) {
    std::vector<std::pair<int, std::string>> info = {
        {0, "EINGABEASSISTENT"},
        {1, "Das Fenster links zeigt den Objektbaum des Gesamt-"},
        {1, "systems. In der Mitte sind die Buttons zur Eingabe"},
        {1, "der Trägerdaten. Alle Parameter sind mit sinnvollen"},
        {1, "Werten vorbelegt. Über die Buttons können alle Ein-"},
        {1, "gabewerte editiert werden. Alle Parameter sind"},
        {1, "auch nach Beenden des Assistenten veränderbar."},
        {1, " "},
        {0, "GLOBALE EINSTELLUNGEN"}};
    if (variant == VARIANT_BUILT_UP) {
        info.push_back({1, "Querschnittstyp, Holzarten, Nutzungsklasse,"});
        info.push_back({1, "Querschnittsabmessungen, Auswahl der Nachweise."});
    } else {
        info.push_back({1, "Querschnitt, Holzart, Nutzungsklasse"});
        info.push_back({1, "Auswahl der Nachweise."});
    }
    for (const char* l : {" ", "ABSCHNITTE"}) info.push_back({l[0] == ' ' ? 1 : 0, l});
    for (const char* l : {"Eingabe der Stababschnitte mit den zugehörigen", "Längen und Lagerbedingungen.", " "})
        info.push_back({1, l});
    if (variant == VARIANT_BUILT_UP) {
        info.push_back({0, "STABEIGENSCHAFTEN"});
        info.push_back({1, "Verbindungsmittel und stabbezogene"});
        info.push_back({1, "Nachweisparameter."});
    } else if (variant == VARIANT_REINFORCED_BEAM) {
        info.push_back({0, "VERSTÄRKUNG"});
        info.push_back({1, "Seitliche Verstärkungen (Stahlprofil oder Seitenholz)"});
        info.push_back({1, "mit Abmessungen und Verbindungsmitteln."});
    }
    info.push_back({1, " "});
    info.push_back({0, "BELASTUNG:"});
    for (const char* l : {"Die Vorbelegung enthält eine Einwirkung mit ständigen", "und eine mit veränderlichen Lasten.",
                          "Ein Doppelklick auf einen Lastfall öffnet seine",
                          "Eigenschaften. Die Lastbilder (Linien- und Einzel-",
                          "lasten) werden nach dem Assistenten über den",
                          "Knopf \"Lasten erzeugen\" eingegeben."})
        info.push_back({1, l});
    return info;
}

// The sheet: the object tree, the step buttons, the picture, the info text
// and the buttons along its foot.
void define_assistant_sheet(AssistantRun& run, AssistantState& s) {
    const int variant = run.variant;
    const bool can_discard = run.can_discard;
    TreeLayout& layout = run.layout;
    // The info text's column runs from 548 to the right edge: wide enough
    // for its longest line ("Seitliche Verstärkungen (Stahlprofil oder
    // Seitenholz)" in the small font).
    // A window narrower than that (a screen of 800 pixels) gets the sheet
    // without the info column: the tree, the steps and the buttons stand
    // whole in view, "OK" right of "weiter" as before.
    const bool with_info = NPIXEL_X >= 885;
    run.r = with_info ? around(s.main_cx, s.main_cy, 442, 442, 233, 232)
                      : around(s.main_cx, s.main_cy, 300, 299, 233, 232);
    const Placed& r = run.r;
    run.X = r.x1;
    run.Y = r.y1;
    const int X = run.X, Y = run.Y;
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 1, 1, Cp850("EINGABEASSISTENT FÜR EINEN HOLZ-DURCHLAUFTRÄGER").c_str(),
                      40, 1);
    Set_Windows_Break_Button(can_discard ? A_DISCARD : A_ACCEPT);
    tree_layout(layout, 0x43D60, X + 13, Y + 42, X + 292, Y + 425);
    Draw_Funny_Area_to_PS(4, X + 298, Y + 42, X + 538, Y + 425, 0);
    struct Step {
        int event, label_y, button_y;
        const char* label;
    };
    std::vector<Step> steps = {{A_GLOBAL, 75, 56, "Holzträger, Nachweise,..."}, {A_SPANS, 110, 91, "Abschnitte, Lager"}};
    if (variant != VARIANT_FLOOR)
        steps.push_back({A_VARIANT_DATA, 145, 126, variant == VARIANT_BUILT_UP ? "Stabeigenschaften" : "Verstärkungen"});
    // The loads follow in the next row: a floor has three steps, and no
    // row stands empty between them.
    const int load_row = static_cast<int>(steps.size());
    steps.push_back({A_LOADS, 75 + 35 * load_row, 56 + 35 * load_row, "Belastung"});
    // The step buttons take their look from the picture beneath them.
    static const Raster step_shape = [] {
        Raster r;
        r.width = 34;
        r.height = 30;
        r.bits.assign(5 * 30, 0);
        return r;
    }();
    for (const Step& st : steps) {
        Draw_Funny_Text_to_PS(X + 310, Y + st.label_y, Cp850(st.label).c_str(), 0x1000, 0);
        const int b = Add_Single_Button_to_PS(X + 482, Y + st.button_y, 1, st.event, nullptr, &step_shape, 0);
        Change_Action_State_PS(b, 0);
        Reset_Button_Frame(b);
        Snap_Colored_Layout_of_Single_Button(b);
    }
    // Below the steps: how a section ends where no support stands (the end
    // of a notch), which the span table cannot give (each of its rows ends
    // on a support).
    {
        const std::string hint = Cp850(
            "Abschnittsgrenze ohne Lager (z. B. Ende einer Ausklinkung): im Objektbaum den Abschnitt "
            "doppelklicken, unter \"Abschnitt Unterteilen\" teilen und am neuen Punkt die Verschiebung "
            "\"frei\" wählen.");
        int y = Y + 75 + 35 * static_cast<int>(steps.size()) + 10;
        for (const std::string& line : wrapped(hint, 538 - 310 - 8, FONT_SMALL)) {
            Draw_Funny_Text_to_PS(X + 310, y, line.c_str(), FONT_SMALL, 0);
            y += 14;
        }
    }
    {
        SheetCustomArea picture;
        picture.x1 = X + 483;
        picture.y1 = Y + 57;
        picture.x2 = X + 521;
        picture.y2 = Y + 196;
        const char* file = variant == VARIANT_REINFORCED_BEAM ? "HOLZCON2.bmp"
                           : variant == VARIANT_BUILT_UP     ? "HOLZCON3.bmp"
                                                              : "HOLZCON1.bmp";
        auto origin = std::make_shared<std::pair<int, int>>(X, Y);
        // The picture holds four step buttons, one cell of 33 pixels every
        // 35; a floor's three steps show the first three cells only.
        const int cells = static_cast<int>(steps.size());
        picture.draw = [origin, file, cells] {
            ScreenDrawGuard guard;
            if (cells >= 4)
                pxDrawTransparentDIB(file, origin->first + 483, origin->second + 57, origin->first + 521,
                                     origin->second + 196, 201, 0, 192, 192, 192);
            else
                pxDrawPartialTransparentDIB(file, 0, 0, 37, 35 * cells - 3, origin->first + 483, origin->second + 57,
                                            -1, -1, 201, 0, 192, 192, 192);
        };
        picture.moved = [origin](int dx, int dy) {
            origin->first += dx;
            origin->second += dy;
        };
        Sheet_Add_Custom_Area(std::move(picture));
    }
    // The info text: headings in blue, body lines black.
    const std::vector<std::pair<int, std::string>> info = assistant_info(variant);
    if (with_info) {
        SheetCustomArea text;
        text.x1 = X + 542;
        text.y1 = Y + 42;
        text.x2 = r.x2 - 9;
        text.y2 = Y + 425;
        auto origin = std::make_shared<std::pair<int, int>>(X, Y);
        auto lines = std::make_shared<std::vector<std::pair<int, std::string>>>();
        for (const auto& [level, t] : info) lines->push_back({level, Cp850(t)});
        text.draw = [origin, lines] {
            ScreenDrawGuard guard;
            int y = origin->second + 58;
            Pop_RFont(FONT_SMALL);
            for (const auto& [level, t] : *lines) {
                pxFgc(level == 0 ? BLUE_CI : BLACK_CI);
                pxText(origin->first + 548, y, t.c_str(), -1);
                y += 13;
            }
            Push_RFont();
        };
        text.moved = [origin](int dx, int dy) {
            origin->first += dx;
            origin->second += dy;
        };
        Sheet_Add_Custom_Area(std::move(text));
    }
    // The two picture buttons (30 rows high) end inside the sheet's frame.
    const int discard = Add_Single_Button_to_PS(X + 30, Y + 434, can_discard ? 1 : -1, A_DISCARD, nullptr,
                                                SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(discard, "Datensatz verwerfen");
    const int accept = Add_Single_Button_to_PS(r.x2 - 60, Y + 434, 1, A_ACCEPT, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(accept, "Datensatz akzeptieren");
    // "< zurück" and "weiter >": each text beside its button, clear of the
    // other's.
    const std::string back_text = Cp850("zurück");
    const int back_x = X + 347, back_text_x = back_x + 24 + 6;
    const int next_text_x = back_text_x + Prop_Sheet_Text_Width(back_text, 0x1000) + 16;
    const int next_x = next_text_x + Prop_Sheet_Text_Width("weiter", 0x1000) + 6;
    const int back = Add_Single_Button_to_PS(back_x, Y + 438, 1, A_BACK, "<", nullptr, 0);
    Set_Comment_to_Button_PS(back, "Voriges Eigenschaftsblatt");
    const int next = Add_Single_Button_to_PS(next_x, Y + 438, 1, A_NEXT, ">", nullptr, 0);
    Set_Comment_to_Button_PS(next, Cp850("Nächstes Eigenschaftsblatt").c_str());
    Draw_Funny_Text_to_PS(back_text_x, Y + 452, back_text.c_str(), 0x1000, 0);
    Draw_Funny_Text_to_PS(next_text_x, Y + 452, "weiter", 0x1000, 0);
}

// The working bar, the span lengths and the reinforcement range the steps edit.
void prepare_working_bar(AssistantRun& run, AssistantState& s) {
    BeamBar& working = run.working;
    // The working bar.
    auto& bars = Bar_List_State().Beam_Bar_List;
    working.element = Create_Timber_Element();
    Init_Section_Element(&working);
    if (!bars.empty()) {
        const BeamBar* first = bars.front().get();
        working.number = first->number;
        working.start_x = first->start_x;
        working.length = first->length;
        Copy_Timber_Element_Data(first, &working);
        Copy_Bar_Support(first, &working);
    }
    Take_Span_Lengths_Of_Chain();
    // The reinforcement range: the working bar takes the lowest reinforced
    // bar's data, the anchors show the first range the beam holds (not the
    // whole stretch from the first range to the last, which a confirmation
    // would give the first range's values, gaps and other ranges included).
    const ReinforcementRange range = Find_Reinforcement_Range();
    const std::vector<ReinforcementRangeRow> held = Reinforcement_Ranges();
    s.first = held.empty() ? range.first : held.front().first;
    s.end = held.empty() ? range.end : held.front().end;
    if (range.source) Copy_Timber_Element_Data(range.source, &working);
    s.spans_changed = s.data_changed = false;
}

// One step of the assistant: its sheet, and the page it leaves the assistant on.
void run_step(AssistantRun& run, int step) {
    AssistantState& s = Assistant_Data();
    MainSheetState& m = Main_Sheet();
    BeamBar& working = run.working;
    switch (step) {
        case A_GLOBAL:
            if (Edit_Global_Settings_Sheet(1)) m.Tree_State |= TREE_REBUILD_MODEL;
            s.page = 0;
            break;
        case A_SPANS:
            // The spans confirmed keep their own data (a new one takes its
            // neighbour's): accepting hands the working bar's on only after
            // the bar-properties step.
            if (Edit_Section_Lengths(&working, &s.span_count) == 1) {
                m.Tree_State |= TREE_REBUILD_MODEL;
                s.spans_changed = true;
            }
            s.page = 1;
            break;
        case A_VARIANT_DATA: {
            // The working bar stands alone: the sheet edits its data once
            // for every bar; the anchors choose the reinforced range.
            // The range confirmed goes into its bars at once: a range
            // entered next is one more, and this one stays.
            if (Edit_Segment_Sheet(&working, 1, &s.first, &s.end)) {
                for (const auto& b : Bar_List_State().Beam_Bar_List)
                    if (b->number >= s.first && b->number < s.end && Next_Bar(b.get())) take_working(working, b.get());
                update_positions();
                m.Tree_State |= TREE_REBUILD_MODEL;
                s.data_changed = true;
            }
            s.page = 2;
            break;
        }
        case A_LOADS: {
            const int a = Model_Edit_Hooks().edit_actions ? Model_Edit_Hooks().edit_actions() : 0;
            const int b = Edit_Assistant_Loads();
            if (a || b) m.Tree_State |= TREE_REBUILD_MODEL;
            s.page = 3;
            break;
        }
        default: break;
    }
}

// Whether the data set may be thrown away now: asked in a window.
bool can_discard_now(const AssistantRun& run) {
    if (!run.can_discard) return true;
    Init_Message();
    Set_Message_Title("Eingabeassistent");
    Fill_Message(Cp850("Datensatz verwerfen?"));
    Fill_Message(Cp850("Alle Eingaben des Assistenten gehen verloren."));
    Set_Message_Symbol(2, 1, 5, 5);
    return Answer_is_Yes(Window_Backend_Active() ? 0 : 1) != 0;
}

// The assistant's events until it is accepted (1) or discarded (-1).
int run_assistant_events(AssistantRun& run) {
    AssistantState& s = Assistant_Data();
    MainSheetState& m = Main_Sheet();
    const int X = run.X, Y = run.Y;
    TreeView*& tree = run.tree;
    TreeLayout& layout = run.layout;
    const bool floor = run.variant == VARIANT_FLOOR;
    int result = 0;  // 1 accept, -1 discard
    while (result == 0) {
        const long taken = Script_Position();
        const int code = Edit_Prop_Sheet();
        // Closed by its default in a run without a window (the script ended
        // or does not answer it): the component was not entered.
        if ((code == A_DISCARD || code == A_ACCEPT) && !Window_Backend_Active() && Script_Position() == taken)
            Note_Input_Assistant_Unanswered();
        switch (code) {
            case A_GLOBAL: run_step(run, A_GLOBAL); msStCu(X + 490, Y + 99); break;
            case A_SPANS: run_step(run, A_SPANS); msStCu(X + 490, Y + 99); break;
            case A_VARIANT_DATA:
                if (!floor) {
                    run_step(run, A_VARIANT_DATA);
                    msStCu(X + 490, Y + 169);
                }
                break;
            case A_LOADS: run_step(run, A_LOADS); msStCu(X + 490, Y + 204); break;
            case A_NEXT: {
                const int next_step[] = {A_GLOBAL, A_SPANS, floor ? A_LOADS : A_VARIANT_DATA, A_LOADS, A_GLOBAL};
                run_step(run, next_step[s.page + 1]);
                break;
            }
            case A_BACK: {
                const int back_step[] = {A_LOADS, A_LOADS, A_GLOBAL, A_SPANS, floor ? A_SPANS : A_VARIANT_DATA};
                run_step(run, back_step[s.page + 1]);
                break;
            }
            case A_DISCARD:
                // Escape and the break button throw away all that was entered:
                // asked first in a window (Escape or "Nein" stays in the
                // assistant); a run without a window keeps its answer "yes".
                if (can_discard_now(run)) result = -1;
                break;
            case A_ACCEPT: result = 1; break;
            default:
                if (tree) updateTreeView(tree, 0, 0, code);
                break;
        }
        if (m.Tree_State & TREE_REBUILD_MODEL) {
            if (TreeView* next_tree = Build_Object_Tree()) {
                if (tree) {
                    switchTreeView(tree, next_tree);
                    deleteTreeView(tree);
                } else {
                    activateTreeView(next_tree, &layout);
                }
                tree = next_tree;
            }
            m.Tree_State &= ~TREE_REBUILD_MODEL;
        }
    }
    return result;
}

// The working bar's data taken into the component.
void accept_assistant(AssistantRun& run) {
    const bool can_discard = run.can_discard;
    const std::string& saved = run.saved;
    AssistantState& s = Assistant_Data();
    MainSheetState& m = Main_Sheet();
    BeamBar& working = run.working;
    m.Tree_State |= TREE_REBUILD_MODEL;
    // The beam just entered is shown from the top of its graphic, its
    // system first (a new component's "at the end" would scroll the upper
    // pane past it to the last load row).
    View_Settings().Graphics_Scroll = 0;
    if (m.graphics_area) Set_Scrollable_Area_PS(m.graphics_area, 0, 0);
    if (s.data_changed) {
        // The chain was rebuilt when the span lengths were confirmed; what
        // was changed in the tree since (a support deleted, freed or
        // moved) stays. Each range confirmed took its data then, and a
        // range the beam held before keeps its own; the other bars take the
        // working bar's data with the section's own main beam and no
        // reinforcement.
        for (const auto& b : Bar_List_State().Beam_Bar_List) {
            if (in_range_data(b.get())) {
                // Its span may be shorter since.
                fit_positions(b.get());
                continue;
            }
            const double own_height = b->element ? b->element->own_height : -100;
            take_working(working, b.get());
            if (b->element) {
                b->element->left.kind = 0;
                b->element->right.kind = 0;
                b->element->main_beam_state = MAIN_BEAM_INTACT;
                b->element->own_height = own_height;
            }
        }
        update_positions();
    }
    if (can_discard) std::remove(saved.c_str());
}

// The data set read back as it was before the assistant.
void discard_assistant(AssistantRun& run) {
    MainSheetState& m = Main_Sheet();
    const bool can_discard = run.can_discard;
    const std::string& saved = run.saved;
    // The tree panel is the window's, not the data set's: the width it has
    // now stays (the saved data set may store it shut).
    const ViewSettings view = View_Settings();
    Clear_Model();
    FilePtr f(can_discard ? std::fopen(saved.c_str(), "rb") : nullptr);
    if (!f || Read_Input_File(f.get()) != 0) notice("Datensatz kann nicht regeneriert werden");
    f.reset();
    ViewSettings& v = View_Settings();
    v.Tree_Width = view.Tree_Width;
    v.Tree_Width_Stored = view.Tree_Width_Stored;
    v.Tree_Shut_By_User = view.Tree_Shut_By_User;
    m.Tree_State |= TREE_REBUILD_MODEL;
    if (can_discard) std::remove(saved.c_str());
}

}  // namespace

int Run_Input_Assistant() {
    // Open while this runs: a run that ends from inside it (the window
    // closed) never entered the component.
    struct Open {
        Open() { Input_Assistant_Open() = true; }
        ~Open() { Input_Assistant_Open() = false; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    } open;
    AssistantState& s = Assistant_Data();
    ComponentSettings& c = Component_Settings();
    MainSheetState& m = Main_Sheet();
    const int variant = c.Component_Variant;
    // 1. Old data sets carry no norm and were read as DIN 1052.
    if (s.norm_switch && Globale_Format_Version() <= 29) {
        s.norm_switch = false;
        Set_Norm_And_National_Annex(c.Design_Norm, NORM_EC5, 0);
    }
    AssistantRun run;
    run.variant = variant;
    // 2. The data set saved whole, to be thrown away on request.
    save_for_discard(run);
    // 3. The sheet.
    define_assistant_sheet(run, s);
    c.Input_Assistant_Pending = 1;
    m.Tree_State = 0;

    // 4.-6. The working bar, the span lengths, the reinforcement range.
    prepare_working_bar(run, s);
    // 7.
    run.tree = Build_Object_Tree();
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    Activate_Prop_Sheet();
    if (run.tree) activateTreeView(run.tree, &run.layout);
    msStCu(run.X + 490, run.Y + 134);
    s.page = -1;

    const int result = run_assistant_events(run);
    if (run.tree) {
        deactivateTreeView(run.tree);
        deleteTreeView(run.tree);
    }
    follow(s.main_cx, s.main_cy);
    Undefine_Prop_Sheet();
    m.Start_Hook = nullptr;
    c.Input_Assistant_Pending = 0;
    if (result == 1) {
        accept_assistant(run);
    } else {
        discard_assistant(run);
    }
    App_State().Recalc_State |= RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS;
    Request_Redraw(-1);
    return 1;
}
