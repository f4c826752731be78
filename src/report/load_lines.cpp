// The loads of the component as a three-level list inside the actions block:
// each action, its load cases and the load pictures of each load case.

#include "report/load_lines.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/load_input.h"
#include "checks/check_factors.h"
#include "loads/loadmodel.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"

// One state serves the whole program: it is created on first use and lives until exit. It holds
// the stream pointer without owning it. Dru_Print_Load_Picture_Line takes its stream from here and
// not from a parameter, so Reset_Load_Picture_Lines has to run before the first picture of a list;
// otherwise the lines go to the stream of the previous list.
LoadPictureLineState& Load_Picture_Line_State() {
    static LoadPictureLineState state;
    return state;
}

// No list position equals -1, so the first picture after a reset prints its action, load case and
// picture lines. A null stream is allowed: the indices then advance as usual but nothing is
// written.
void Reset_Load_Picture_Lines(KavStream* stream) {
    auto& s = Load_Picture_Line_State();
    s.Dru_Load_Picture_Stream = stream;
    s.Last_Printed_Action = s.Last_Printed_Load_Case = s.Last_Printed_Picture = -1;
}

LoadTextHooks& Load_Text_Hooks() {
    static LoadTextHooks hooks;
    return hooks;
}

// Assigning a fresh struct empties the load-target functions together with the three text
// functions, so the list falls back to its own texts and names no targets.
void Reset_Load_Text_Hooks() { Load_Text_Hooks() = LoadTextHooks{}; }

namespace {

// Counts bytes. The callers convert to code page 850 before cutting, where an umlaut is one byte;
// in UTF-8 the cut could split a character.
std::string cut(std::string s, std::size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}

// A target is named only where there is a choice: with one target or none the suffix stays empty.
// Both functions are tested before use because calling an empty std::function throws. An empty
// name gives no suffix at all instead of a bare pair of brackets.
std::string target_text(int target) {
    const auto& h = Load_Text_Hooks();
    if (!h.load_target_count || h.load_target_count() <= 1 || !h.load_target_name) return "";
    const std::string name = h.load_target_name(target);
    return name.empty() ? "" : " (" + name + ")";
}

// Both arguments are positions along the component in metres, not a start and a length: a load
// starting at 1.5 with length 2 is passed as 1.5 and 3.5. The format goes through Cp850 because of
// its markup characters; the numbers inserted afterwards need no conversion.
std::string span(double xa, double xe) {
    return Kav_Format_String(Cp850("  von  x╬\\a╬r = %.2f m  bis  x╬\\e╬r = %.2f m").c_str(), xa, xe);
}

std::string line_load_text(const LineLoad& l) {
    const int group = Load_Category(l.kind);
    const double xa = l.x_start, xe = l.x_start + l.length;
    const std::string target = target_text(l.load_target);
    // Kinds 0 and 5 count as uniform whatever qe holds, so their end value is never printed. Other
    // kinds are uniform when both ends agree within 1e-9: 2.5 and 2.5 print one value, 1.0 and 3.0
    // print one for each end.
    const bool uniform = l.kind == 0 || l.kind == 5 || std::fabs(l.qa - l.qe) < 1e-9;
    std::string name, symbol, unit;
    switch (group) {
    case LOAD_LINE: name = "Streckenlast"; symbol = "q"; unit = "kN/m"; break;
    case LOAD_SELF_WEIGHT: name = "Eigengewicht"; symbol = "g"; unit = "kN/m"; break;
    case LOAD_TEMPERATURE: name = "Temperatureinwirkung"; symbol = "T"; unit = "K"; break;
    case LOAD_LONGITUDINAL: name = "Längslast"; symbol = "n"; unit = "kN/m"; break;
    case LOAD_IMPERFECTION: name = "Imperfektion"; symbol = "e"; unit = ""; break;
    case LOAD_AREA: name = "Flächenlast"; symbol = "q"; unit = "kN/m²"; break;
    default: name = "Last"; symbol = "q"; unit = ""; break;
    }
    // Only the fixed name is converted. The target comes from the hook in code page 850 already,
    // and a second conversion would spoil its umlauts.
    std::string out = Cp850(name) + target + ":  ";
    const std::string u = unit.empty() ? "" : " " + Cp850(unit);
    if (group == LOAD_SELF_WEIGHT) {
        // The specific weight times the part's area, as the calculation
        // applies it (the area may change from bar to bar).
        const double ga = Get_Self_Weight_Per_Length(group, l.load_target, l.qa, xa);
        // The end value is taken 1e-6 m before the end, so that a bar starting exactly there does
        // not contribute its area. The maximum keeps the position from falling before xa when the
        // load has no length.
        const double ge = Get_Self_Weight_Per_Length(group, l.load_target, l.qa, std::max(xa, xe - 1e-6));
        if (std::fabs(ga - ge) < 1e-9)
            out += Kav_Format_String("%s = %.3f%s", symbol.c_str(), ga, u.c_str());
        else
            out += Kav_Format_String(Cp850("%s╬\\a╬r = %.3f%s, %s╬\\e╬r = %.3f%s").c_str(), symbol.c_str(), ga,
                                     u.c_str(), symbol.c_str(), ge, u.c_str());
        return out + span(xa, xe);
    }
    // From here on qa and qe are printed as stored, while the self-weight branch above printed
    // computed values and has already returned.
    if (uniform) {
        out += Kav_Format_String("%s = %.3f%s", symbol.c_str(), l.qa, u.c_str());
    } else {
        out += Kav_Format_String(Cp850("%s╬\\a╬r = %.3f%s, %s╬\\e╬r = %.3f%s").c_str(), symbol.c_str(), l.qa,
                                 u.c_str(), symbol.c_str(), l.qe, u.c_str());
        if (l.kind == SHAPE_RAMPS)
            out += Kav_Format_String(Cp850(", Rampen %.2f m / %.2f m").c_str(), l.dist_a, l.dist_e);
    }
    return out + span(xa, xe);
}

// The two stored values change meaning with the group: displacement and rotation, line load and
// force, or force and moment. They are printed without conversion, so they have to be stored in
// the units shown. A group without its own case is printed as a single load.
std::string point_load_text(const PointLoad& p) {
    const int group = Load_Category(p.kind);
    const std::string target = target_text(p.load_target);
    const std::string at = Kav_Format_String("  bei  x = %.2f m", p.x);
    switch (group) {
    case POINT_SUPPORT_DEFORMATION:
        return Cp850("Lagerverschiebung") + target +
               Kav_Format_String(Cp850(":  w = %.3f mm, Verdrehung = %.3f o/oo").c_str(), p.value_1, p.value_2) + at;
    case POINT_TRANSVERSE_LINE:
        return Cp850("Querlinienlast") + target +
               Kav_Format_String(":  q = %.3f kN/m, F = %.3f kN", p.value_1, p.value_2) + at;
    default:
        return Cp850("Einzellast") + target + Kav_Format_String(":  F = %.3f kN, M = %.3f kNm", p.value_1, p.value_2) +
               at;
    }
}

}  // namespace

std::string Action_Duration_Text(const Einwirkung& a) {
    // Imperfections carry no load of their own duration.
    if (a.flags & EINW_IMPERFECTIONS) return "";
    static const char* const classes[] = {"ständig", "lang", "mittel", "kurz", "sehr kurz"};
    // The duration word carries both the class and the automatic flag, so the flag has to be
    // masked off before the class can serve as an index.
    const int d = a.duration & DURATION_CLASS_MASK;
    const bool automatic = (a.duration & DURATION_AUTOMATIC) != 0;
    const PassFactors pass = Design_Code_Is_EC5() ? EC5_Pass_Factors() : DIN1052_Pass_Factors();
    // The averaged wind factor takes precedence over the class, using the pass factors of the
    // design code in force. The test d <= 4 keeps the index inside the five class names; a higher
    // class prints as question marks.
    std::string text = Takes_Wind_Kmod_Mean(a, pass) ? "kurz/sehr kurz, k╬\\mod╬r gemittelt"
                       : d <= 4                     ? classes[d]
                                                    : "?????";
    // The text is still UTF-8 up to this point and is converted once as a whole, together with the
    // markup for k_mod.
    return Cp850(", KLED " + text + (automatic ? " (automatisch)" : " (von Hand gewählt)"));
}

// A hook that is set decides alone: its result is returned as it is, including false, and the
// 150-byte limit below is not applied to it.
bool Format_Action_Print_Text(const Einwirkung& a, std::string& out) {
    if (Load_Text_Hooks().action_text) return Load_Text_Hooks().action_text(a, out);
    // Imperfections print their bare name, without a word for permanent or variable in front.
    if (a.flags & EINW_IMPERFECTIONS) {
        out = cut(Kav_Plain_Text(a.head.name), 150);
        return true;
    }
    const int kind = a.head.type_word;
    const char* word = kind == 0 ? "Ständige Einwirkung" : kind == 1 ? "Veränderliche Einwirkung" : "Einwirkung";
    out = cut(Cp850(word) + ": " + Kav_Plain_Text(a.head.name), 150);
    return true;
}

// As with the actions, a hook replaces the text below completely, including the length limit.
bool Format_Load_Case_Print_Text(const Lastfall& lc, std::string& out) {
    if (Load_Text_Hooks().load_case_text) return Load_Text_Hooks().load_case_text(lc, out);
    const int kind = Get_Lf_Superpos_Kind(&lc);
    std::string word;
    // The group letter counts from LF_GROUP_FIRST: that kind gives A, the kind two above it gives
    // C. A kind that matches none of the tests is simply called "Lastfall".
    if (kind == LF_SPLIT) word = "Lastfall (feldweise)";
    else if (kind == LF_ADDITIVE) word = "Lastfall (additiv)";
    else if (kind >= LF_GROUP_FIRST && kind <= LF_GROUP_LAST)
        word = std::string("Lastfall (alternativ, Gruppe ") + static_cast<char>('A' + kind - LF_GROUP_FIRST) + ")";
    else if (kind == LF_IN_ALTERNATIVE_FOLDER) word = "Lastfall (alternativ)";
    else if (kind == LF_PERMANENT_SUM) word = "Summe der ständigen Lasten";
    else if (kind == LF_SUB_LOAD_CASE) word = "Teillastfall";
    else word = "Lastfall";
    out = cut(Cp850(word) + ": " + Kav_Plain_Text(lc.head.name), 150);
    return true;
}

bool Format_Load_Picture_Print_Text(const Lastbild& picture, std::string& out) {
    const LineLoad* l = Line_Load_Of(&picture);
    // A self-weight line prints the load per length the calculation applies
    // (the tree shows the specific weight).
    if (l && Load_Category(l->kind) == LOAD_SELF_WEIGHT) {
        out = cut(line_load_text(*l), 150);
        return true;
    }
    // The self-weight test has to stand before this call, because the hook would otherwise supply
    // the specific weight for those lines too.
    if (Load_Text_Hooks().picture_text) return Load_Text_Hooks().picture_text(picture, out);
    // A picture that is neither a line load nor a point load returns false and leaves out
    // untouched; the line writer then prints question marks.
    if (l) out = cut(line_load_text(*l), 150);
    else if (const PointLoad* p = Point_Load_Of(&picture)) out = cut(point_load_text(*p), 150);
    else return false;
    return true;
}

std::string Load_Case_List_Label(const Lastfall& lc) {
    const int k = lc.head.type_word, id = lc.head.id;
    if (k == 1) return Kav_Format_String("%d", id);
    // The name may be up to 20 bytes long, wider than the four columns of the list. The %4s there
    // pads short labels but does not cut long ones.
    if (k == 99) return cut(lc.head.name, 20);
    if (k == 0) return Kav_Format_String("#%d", id);
    // Adding 35 maps kinds 30 to 55 onto the letters A to Z: kind 31 gives 66, the letter B, so
    // with id 2 the label is "B2".
    if (k >= 30 && k <= 55) return Kav_Format_String("%c%d", static_cast<char>(k + 35), id);
    return Kav_Format_String("?%d", id);
}

// Only the last printed position of each level is remembered, so the pictures have to arrive
// grouped by action and load case. Coming back to an earlier action would print its heading lines
// again.
int Dru_Print_Load_Picture_Line(const Lastbild& picture, int action_index, int load_case_index, int picture_index,
                                const Einwirkung& action) {
    auto& st = Load_Picture_Line_State();
    KavStream* f = st.Dru_Load_Picture_Stream;
    const Lastfall* lc = picture.owner;
    // A picture without an owner, or whose load case belongs to another action, is passed over
    // before the state changes, so it cannot suppress a later line.
    if (!lc || lc->action != &action) return 1;
    std::string prefix;
    std::string text;
    if (action_index != st.Last_Printed_Action) {
        st.Last_Printed_Action = action_index;
        // The lower levels start anew with each action. Without this, load case 0 of the next
        // action would be taken for the load case 0 just printed and lose its line.
        st.Last_Printed_Load_Case = st.Last_Printed_Picture = -1;
        if (!Format_Action_Print_Text(action, text)) text = "?????";
        if (f) f->Write(Kav_Format_String(Cp850(" ╬b%s %3d. ").c_str(), prefix.c_str(), action.head.id) + text +
                        Action_Duration_Text(action) + "\n");
    }
    // The indent grows even when the action line was not printed, so it depends on the level
    // alone.
    prefix += "    ";
    if (load_case_index != st.Last_Printed_Load_Case) {
        st.Last_Printed_Load_Case = load_case_index;
        st.Last_Printed_Picture = -1;
        if (!Format_Load_Case_Print_Text(*lc, text)) text = "?????";
        if (f) f->Write(Kav_Format_String(" %s %4s. ", prefix.c_str(), Kav_Plain_Text(Load_Case_List_Label(*lc)).c_str()) +
                        text + "\n");
    }
    prefix += "     ";
    // A repeated visit to the picture printed last ends here, which lets an iteration call the
    // writer many times for one picture.
    if (picture_index == st.Last_Printed_Picture) return 1;
    st.Last_Printed_Picture = picture_index;
    const LineLoad* l = Line_Load_Of(&picture);
    bool made = true;
    // The automatic self weight prints the value of Get_Beam_Self_Weight instead of the load's
    // stored one, and reaches neither the hook nor the general line text.
    if (l && Load_Category(l->kind) == LOAD_SELF_WEIGHT_AUTO) {
        text = cut(Cp850("Eigengewicht") + target_text(l->load_target) +
                       Kav_Format_String(Cp850(":  g = %.3f kN/m").c_str(), Get_Beam_Self_Weight()) +
                       span(l->x_start, l->x_start + l->length),
                   150);
    } else {
        made = Format_Load_Picture_Print_Text(picture, text);
    }
    // At this point text may still hold the load-case line written above, so a failed picture text
    // has to be overwritten.
    if (!made) text = "?????";
    if (f) f->Write(" " + prefix + " \x88 " + text + "\n");
    return 1;
}

void Dru_Print_Load_Picture_Lines(KavStream* stream) {
    Reset_Load_Picture_Lines(stream);
    const LoadModel* model = Einw_Action_List().get();
    if (!model) return;
    // The positions in the vectors are passed, not the ids, so two entries with the same id still
    // get their own lines. Empty entries are skipped without shifting the positions of the others.
    // An action or load case without pictures gets no line, since lines are written only from a
    // picture.
    for (std::size_t a = 0; a < model->actions.size(); ++a) {
        const Einwirkung* action = model->actions[a].get();
        if (!action) continue;
        for (std::size_t c = 0; c < action->load_cases.size(); ++c) {
            const Lastfall* lc = action->load_cases[c].get();
            if (!lc) continue;
            for (std::size_t p = 0; p < lc->pictures.size(); ++p)
                if (lc->pictures[p])
                    Dru_Print_Load_Picture_Line(*lc->pictures[p], static_cast<int>(a), static_cast<int>(c),
                                                static_cast<int>(p), *action);
        }
    }
}
