// The property panels of the checks manager: what each panel shows for the
// selected check, extremisation rule, load collective or generation rule, and
// the arithmetic of the collective table.

#include "checkset/check_panels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "checkset/nchw_model.h"
#include "checkset/nchw_types.h"
#include "platform/codepage.h"

namespace {

// Turns the codes, option states and table values of a check into what the panels show: texts,
// positioned rows, list layouts and recalculated table rows. Literals with umlauts go through
// Cp850 before use. Nchw_Type_Info_Rows is the main consumer: it calls the code-to-text functions,
// asks Nchw_Option_Activity which options are greyed, and stacks the rows downwards. Two of the
// text functions also write a default back into the type when its code is unknown. The collective
// table takes its rows from Lkom_Rows_From_Table, which completes each one through
// Apply_Lkom_Table_Mode, and the number functions at the end collect, propose and check record
// numbers.
std::string Format_Int(const char* utf8_format, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, Cp850(utf8_format).c_str(), n);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------- texts of type codes

std::string Nchw_Material_Text(int m) {
    // Codes 1, 2 and 4 combine as bits, so 5 is 1 + 4 and 7 is all three. Codes 8, 16 and 32 stand
    // alone: a sum such as 9 falls through to the default text.
    switch (m) {
    case 1: return Cp850("Stahlbeton");
    case 2: return Cp850("Stahl");
    case 3: return Cp850("Stahlbeton und Stahl");
    case 4: return Cp850("Holz");
    case 5: return Cp850("Stahlbeton und Holz");
    case 6: return Cp850("Stahl und Holz");
    case 7: return Cp850("Stahlbeton, Stahl und Holz");
    case 8: return Cp850("benutzerdefinierte Materialien");
    case 16: return Cp850("Stahlbeton (Brückenbau)");
    case 32: return Cp850("Aluminium");
    default: return Cp850("alle Materialien");
    }
}

std::string Nchw_Check_Kind_Info(NchwType& t) {
    switch (t.checkKind) {
    case 1: return Cp850("Tragfähigkeitsnachweis");
    case 2: return Cp850("Gebrauchstauglichkeitsnachweis");
    case 3: return Cp850("Nachweistyp frei wählbar");
    // An unknown code is stored as 0, so the type itself changes, not just the text; a code of 5
    // reads 0 afterwards.
    default: t.checkKind = 0; return Cp850("Nachweistyp irelevant");
    }
}

std::string Nchw_Combination_Info(NchwType& t) {
    switch (t.combination) {
    case 1: return Cp850("für seltene Kombinationen");
    case 2: return Cp850("für häufige Kombinationen");
    case 3: return Cp850("für seltene oder häufige Kombinationen");
    case 4: return Cp850("für quasiständige Kombinationen");
    case 5: return Cp850("für seltene oder quasiständige Kombinationen");
    case 6: return Cp850("für häufige oder quasiständige Kombinationen");
    case 8: return Cp850("für nicht-häufige Kombinationen");
    // Codes 1, 2 and 4 add up as bits, with 7 meaning all of them, while 8 is a separate case.
    // Anything else, including 0, is stored as 7.
    default: t.combination = 7; return Cp850("für frei wählbare Kombinationen");
    }
}

std::string Nchw_Rule_Info(int rule) {
    // The codes are powers of two but are matched singly: a mask such as 3 gives the default text.
    // Unlike the two functions above, this one leaves the type unchanged.
    switch (rule) {
    case 1: return Cp850("Kombinationsregel: DIN1055-100");
    case 2: return Cp850("Kombinationsregel: Eurocode");
    case 4: return Cp850("Kombinationsregel: DIN 18800");
    case 8: return Cp850("Kombinationsregel: charakteristisch");
    case 16: return Cp850("Kombinationsregel: DIN 1072");
    case 32: return Cp850("Kombinationsregel: Brückenbau");
    default: return Cp850("Kombinationsregel: einstellbar");
    }
}

std::string Nchw_Extr_Rule_Name(int rule) {
    // Takes the same codes as Nchw_Rule_Info, but an unknown one gives an empty string, so a
    // caller can tell that there is no name.
    switch (rule) {
    case 1: return Cp850("DIN 1055-100");
    case 2: return Cp850("Eurocode");
    case 4: return Cp850("DIN 18800");
    case 8: return Cp850("\"charakteristisch\"");
    case 16: return Cp850("DIN 1072");
    case 32: return Cp850("Brückenbau");
    default: return {};
    }
}

std::array<std::string, 2> Nchw_Extr_Subscripts(int rule) {
    if (rule == 1 || rule == 2 || rule == 16 || rule == 32) return {"dom", "sub"};
    if (rule == 4) return {"NK", "HK"};
    // Rule 8 and unknown rules end here with two empty strings.
    return {};
}

std::string Nchw_Calc_Mode_Text(int m) {
    if (m == 1) return Cp850("lineare Schnittgrößenberechnung");
    if (m == 2) return Cp850("nichtlineare Schnittgrößenberechnung");
    return Cp850("keine Angaben");
}

std::array<std::string, 2> Nchw_Combination_Kind_Texts(const NchwType& t) {
    // The computing mode is always 0 in this program: bit 0 decides.
    const bool e = t.extrMask & 1, l = t.lkomMask & 1;
    std::array<std::string, 2> out;
    // Each text depends on both bits, because a method becomes required when the other one is
    // impossible. With only the extremisation bit set, extremisations are required and collectives
    // impossible; with both bits set, both are allowed; with neither, both are impossible.
    out[0] = Cp850(!e ? "Extremierungen nicht möglich" : l ? "Extremierungen erlaubt" : "Extremierungen erforderlich");
    out[1] = Cp850(!l ? "Lastkollektive nicht möglich" : e ? "Lastkollektive erlaubt" : "Lastkollektive erforderlich");
    return out;
}

std::string Nchw_Auto_Extr_Text(int cls) {
    switch (cls) {
    case AUTO_EXTR_EARTHQUAKE: return Cp850("automatisch, Erdbeben");
    case AUTO_EXTR_ACCIDENTAL_NDT: return Cp850("automatisch, Norddeutsche Tiefebene");
    case AUTO_EXTR_ACCIDENTAL: return Cp850("automatisch, außergewöhnlich");
    case AUTO_EXTR_PERSISTENT: return Cp850("automatisch, ständig und vorübergehend");
    default: return {};
    }
}

// ---------------------------------------------------------------- options

int Nchw_Option_Group_First(const NchwType& t, int group) {
    // The clamp keeps the index inside the option array even if the stored count is out of range.
    const int n = std::clamp(t.optionCount, 0, NCHW_MAX_OPTIONS);
    for (int i = 0; i < n; ++i)
        if (t.option[i].kind == NCHW_OPTION_ALTERNATIVE && t.option[i].group == group) return i;
    // The first alternative of a group holds the chosen value for the whole group, so callers must
    // treat -1 as a group without alternatives.
    return -1;
}

namespace {

// Controlling references name an option's pos, not its index, hence this search. If two options
// share a pos, the first one wins.
int Option_Index_Of_Pos(const NchwType& t, int pos) {
    const int n = std::clamp(t.optionCount, 0, NCHW_MAX_OPTIONS);
    for (int i = 0; i < n; ++i)
        if (t.option[i].pos == pos) return i;
    return -1;
}

// An index outside the vector reads as 0, so an option without a stored value counts as switched
// off.
int Value(const std::vector<int>& v, int i) { return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0; }

}  // namespace

// Looks one level up only: an option is inactive when its direct controller has the value 0,
// whether or not that controller is itself active. If A is off, B is on under A, and C is under B,
// then B becomes inactive but C stays active. Nchw_Option_Cascade carries the state further down.
std::vector<int> Nchw_Option_Activity(const NchwType& t, const std::vector<int>& values) {
    const int n = std::clamp(t.optionCount, 0, NCHW_MAX_OPTIONS);
    std::vector<int> act(n, 1);
    for (int i = 0; i < n; ++i) {
        const int ctrl = t.option[i].ctrlPos;
        if (ctrl < 1) continue;
        const int c = Option_Index_Of_Pos(t, ctrl);
        // A controlling position that names no option leaves the option active.
        if (c >= 0 && Value(values, c) == 0) act[i] = 0;
    }
    return act;
}

void Nchw_Option_Cascade(const NchwType& t, const std::vector<int>& states, std::vector<int>& activity, int operated) {
    const int n = std::clamp(t.optionCount, 0, NCHW_MAX_OPTIONS);
    // Entries added here start active. Options without a controller keep whatever activity the
    // caller passed in.
    activity.resize(n, 1);
    // The options directly under the operated one are set from its value first; the passes below
    // then also take its own activity into account. An operated index outside the range skips this
    // step.
    if (operated >= 0 && operated < n) {
        const int pos = t.option[operated].pos;
        for (int i = 0; i < n; ++i)
            if (t.option[i].ctrlPos == pos) activity[i] = Value(states, operated) != 0;
    }
    // Each pass settles at least one more level; n passes end any chain.
    for (int pass = 0; pass <= n; ++pass) {
        // A chain listed with the controller first settles within one pass. If C, B, A are stored
        // in that order and A is off, the first pass switches off B, the second C, and the third
        // finds no change.
        bool changed = false;
        for (int p = 0; p < n; ++p) {
            // A ctrlPos below 1 means uncontrolled, so a controller with such a pos would wrongly
            // match all free options.
            if (t.option[p].pos < 1) continue;
            // An option passes activity on only if it is both switched on and active itself, which
            // is what makes the effect reach lower levels.
            const int want = Value(states, p) != 0 && activity[p] ? 1 : 0;
            for (int q = 0; q < n; ++q) {
                // An option naming itself as controller is skipped, otherwise switching it off
                // would also make it inactive.
                if (q == p || t.option[q].ctrlPos != t.option[p].pos) continue;
                if (activity[q] != want) {
                    activity[q] = want;
                    changed = true;
                }
            }
        }
        if (!changed) break;
    }
}

// ---------------------------------------------------------------- type information

std::vector<NchwPanelText> Nchw_Type_Info_Rows(const Nchw& check) {
    // Rows are collected from top to bottom with absolute positions. A check without a type gives
    // an empty list.
    std::vector<NchwPanelText> out;
    if (!check.type) return out;
    // The definition's type is normalised for display exactly as the
    // description does (codes outside the tables are stored as their default).
    NchwType& t = const_cast<NchwType&>(*check.type);
    auto head = [&](int y, const char* s) { out.push_back({10, y, Cp850(s), 1, 4098}); };
    auto value = [&](int y, std::string s, int font = 4096) { out.push_back({25, y, std::move(s), 0, font}); };
    // This offset moves all later rows down by 20 when the deactivation notice takes the top line.
    int o = 0;
    if ((check.active & 1) == 0) {
        out.push_back({10, 20, Cp850("Der Nachweis ist deaktiviert!"), 2, 69632});
        o = 20;
    }
    head(20 + o, "NACHWEISTYP:");
    value(34 + o, Nchw_Material_Text(t.material));
    value(46 + o, t.description, 4098);
    value(61 + o, Nchw_Check_Kind_Info(t));
    // Holds the position of the last line in the first block, so later blocks move down when the
    // combination line is present. For an active check of kind 2 it is 76, which puts the options
    // heading at 192 and the option rows from 206.
    int s = 61;
    if (t.checkKind == 2) {
        value(76 + o, Nchw_Combination_Info(t));
        s = 76;
    }
    head(s + 20 + o, "LASTKOMBINATIONEN:");
    const auto kinds = Nchw_Combination_Kind_Texts(t);
    value(s + 34 + o, kinds[0]);
    value(s + 48 + o, kinds[1]);
    value(s + 62 + o, Nchw_Rule_Info(t.rule));
    head(s + 82 + o, "RECHENMODUS:");
    value(s + 96 + o, Nchw_Calc_Mode_Text(t.calcMode));
    head(s + 116 + o, "OPTIONALE EINSTELLUNGEN:");
    int y = s + 130 + o;
    const int n = std::clamp(t.optionCount, 0, NCHW_MAX_OPTIONS);
    if (n == 0) {
        value(y, Cp850("nicht vorhanden"));
        return out;
    }
    const std::vector<int> values(check.optionValue.begin(), check.optionValue.end());
    const std::vector<int> act = Nchw_Option_Activity(t, values);
    for (int i = 0; i < n; ++i) {
        const NchwOption& op = t.option[i];
        // The gap is scaled by 15/19, multiplying first because gap / 19 would truncate small gaps
        // to zero. With y = 206 and a gap of 10, the row lands at 213 and the next starts from
        // 228.
        const int yy = y + op.gap * 15 / 19;
        // Inactive options get colour 3. Plain text options ignore this and are drawn in colour 0.
        const int colour = act[i] ? 0 : 3;
        if (op.kind == NCHW_OPTION_LOGICAL || op.kind == NCHW_OPTION_ALTERNATIVE) {
            int marker;
            if (op.kind == NCHW_OPTION_LOGICAL) {
                // Markers 1 and 2 show a logical option as set or unset, 3 and 4 an alternative as
                // chosen or not.
                marker = check.optionValue[i] ? 1 : 2;
            } else {
                const int first = Nchw_Option_Group_First(t, op.group);
                // The value compared is the one stored at the group's first alternative, not at
                // this option's own index.
                marker = first >= 0 && check.optionValue[first] == op.value ? 3 : 4;
            }
            out.push_back({op.x + 15, yy - 9, {}, colour, 4096, marker});
            out.push_back({op.x + 31, yy, op.label, colour, 4096});
        } else if (op.kind == NCHW_OPTION_TEXT) {
            out.push_back({op.x + 46, yy, op.label, 0, 4096});
        }
        // The position advances for option kinds that draw nothing, too.
        y = yy + 15;
    }
    return out;
}

// ---------------------------------------------------------------- scope

NchwScopeLayout Nchw_Scope_Layout(int n, int flags) {
    NchwScopeLayout l;
    // With bit 0x80 set or no lists to show, the default layout is returned untouched.
    if ((flags & 0x80) || n <= 0) return l;
    n = std::min(n, 3);
    // The lists are aligned to the bottom, so each one fewer than three frees 26 units for the
    // info area. Two lists give d = 26, the caption at 356 and rows 1 and 2, which
    // Nchw_Scope_List_Y places at 364 and 390.
    const int d = 26 * (3 - n);
    l.infoBottom = 310 + d;
    l.frameBottom = 312 + d;
    l.captionY = 330 + d;
    for (int i = 0; i < n; ++i) l.listRow[i] = 3 - n + i;
    return l;
}

// The row pitch of 26 must match the one in Nchw_Scope_Layout, or the caption no longer sits 8
// above the first list.
int Nchw_Scope_List_Y(int row) { return 338 + 26 * row; }

std::array<std::string, 3> Nchw_Scope_Entries(const std::string& label) {
    // The label is appended without conversion, so it must already be in the target code page.
    return {Cp850("für alle ") + label, Cp850("nicht für ") + label, Cp850("für ausgewählte ") + label};
}

// ---------------------------------------------------------------- collective table

LkomColumnState Lkom_Column_State(int m) {
    LkomColumnState s;
    s.activity = {m > 0 ? 1 : -1, m == 1 ? 1 : -1, m == 1 ? 1 : -1, m >= 2 ? 1 : -1};
    // The hidden column matches the value that Apply_Lkom_Table_Mode calculates: the factor in
    // mode 1, psi in mode 2 and gamma in mode 3. Both functions have to change together.
    s.invisible = {0, m == 2, m == 3, m == 1};
    for (int k = 0; k < 4; ++k) s.modeButton[k] = m == k ? -1 : 1;
    return s;
}

void Apply_Lkom_Table_Mode(NchwLkomRow& r, int m) {
    // The mode decides which of the three values follows from the other two. In mode 1, psi 0.7
    // and gamma 1.5 give the factor 1.05; in mode 2, 1.05 and gamma 1.5 give psi 0.7 back. In mode
    // 0 the row stays as entered.
    if (m == 1) {
        r.factor = r.psi * r.gamma;
    } else if (m == 2) {
        // A zero divisor is replaced by 1 and stays so in the row, which makes psi equal to the
        // factor.
        if (r.gamma == 0) r.gamma = 1;
        r.psi = r.factor / r.gamma;
    } else if (m == 3) {
        if (r.psi == 0) r.psi = 1;
        r.gamma = r.factor / r.psi;
    }
}

std::vector<NchwLkomRow> Lkom_Rows_From_Table(const std::vector<NchwLkomRow>& previous, const std::vector<double>& number,
                                              const std::vector<double>& psi, const std::vector<double>& gamma,
                                              const std::vector<double>& factor, int mode) {
    // The shortest column sets the row count, so an incomplete last row is dropped.
    const std::size_t n = std::min({number.size(), psi.size(), gamma.size(), factor.size()});
    std::vector<NchwLkomRow> rows(n);
    auto cut = [](double v) {
        // Converting NaN or a double beyond the int range is undefined, so both are dealt with
        // before the cast: 2.9 becomes 2 and 3e12 becomes 1000000000.
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::clamp(std::trunc(v), -1.0e9, 1.0e9));
    };
    for (std::size_t i = 0; i < n; ++i) {
        NchwLkomRow& r = rows[i];
        r.number = cut(number[i]);
        // The kind is carried over by row position, not by number; rows beyond the previous table
        // get 1.
        r.refKind = i < previous.size() ? previous[i].refKind : 1;
        r.psi = psi[i];
        r.gamma = gamma[i];
        r.factor = factor[i];
        Apply_Lkom_Table_Mode(r, mode);
    }
    return rows;
}

// ---------------------------------------------------------------- generation rule

std::string Lkom_Gen_Count_Text(int count, int maximum, bool* too_many) {
    // Widened before negation, because the smallest int has no positive counterpart. Its magnitude
    // exceeds any maximum, so it returns as too many before -count is reached.
    const long long magnitude = count < 0 ? -static_cast<long long>(count) : count;
    const bool many = magnitude > maximum;
    if (too_many) *too_many = many;
    if (many) return "zu viele Lastkollektive";
    // A negative count stands for a lower bound: -500 with a maximum of 1000 reads as more than
    // 500.
    if (count < 0) return Format_Int("über %d Lastkollektive", -count);
    return Format_Int("%d Lastkollektive", count);
}

// ---------------------------------------------------------------- numbers

int Next_Free_Number(const std::vector<int>& used) {
    int top = 0;
    for (int n : used) top = std::max(top, n);
    // Gaps are not filled: 1, 2 and 7 lead to 8. An empty list gives 1.
    return top + 1;
}

std::string Number_Refusal(double typed, const std::vector<int>& others) {
    if (!std::isfinite(typed) || typed < 1) return Cp850("Die Nummer muss größer als 0 sein!");
    if (typed > 999999) return Cp850("Die Nummer ist zu groß!");
    // Decimals are cut off, so 3.7 is compared as 3. The range checks above must come first to
    // keep the conversion defined.
    const int n = static_cast<int>(typed);
    if (std::find(others.begin(), others.end(), n) != others.end())
        return Format_Int("Die Nummer %d ist bereits vergeben!", n);
    return {};
}

std::vector<int> Nchw_Numbers(const void* except) {
    std::vector<int> out;
    for (auto& c : Nchw_List())
        if (c.get() != except) out.push_back(c->number);
    return out;
}

std::vector<int> Nchw_Record_Numbers(const Nchw& c, int kind, const void* except) {
    std::vector<int> out;
    // A generic lambda, since the three lists hold different record types. Each kind is numbered
    // separately, and an unknown kind gives an empty result.
    auto take = [&](auto& list) {
        for (auto& r : list)
            if (r.get() != except) out.push_back(r->number);
    };
    if (kind == 1) take(c.extrs);
    if (kind == 2) take(c.lkoms);
    if (kind == 3) take(c.gens);
    return out;
}

std::string Lkom_Duplicate_Name(int number) {
    std::string s = Format_Int("Lastkollektiv %d", number);
    // The name is padded with blanks, or cut, to the fixed width of rule names.
    s.resize(NCHW_RULE_NAME_WIDTH, ' ');
    return s;
}
