// The dialog "Allgemeine Nachweiseinstellungen": the general check settings
// edited on a working copy that reaches the settings only on OK.

#include "checkset/check_settings_dialog.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/text_tools.h"
#include "checkset/checks_manager.h"
#include "checkset/nchw_auto.h"
#include "checkset/nchw_model.h"
#include "nad/nad_apply_ec0.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/input.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

// Runs the settings dialog as a loop over a working copy: handle a header click, fill in the
// values of ticked standard boxes, redraw the area from scratch, wait for the next event. The
// boxes and inputs of the area are given pointers straight into the copy and into the static
// dialog state, so there is no separate step that reads them back. Leaving with OK packs the rule
// boxes into one bit mask, writes the globals, refreshes the automatic rules and shows the current
// panels again; the copy is otherwise dropped.
NchwSettingsWork Nchw_Settings_Work() {
    NchwSettingsWork w;
    w.s = Nchw_Global_Settings();
    // A site not yet stated (−1) is proposed as the program reads it: above.
    w.snowAbove = Nad_Snow_Is_Above_1000m(Snow_Above_1000m()) ? 1 : 0;
    // The service class is stored zero-based: 0 is class 1 and 2 is class 3. A value outside the
    // list falls back to class 1, so the kmod and kdef choices below always find a matching case.
    if (w.s.serviceClass < 0 || w.s.serviceClass > 2) w.s.serviceClass = 0;
    // The two options of the DIN 18800 section carry the values 4 and 1. A stored 2, for example,
    // would match neither, so it becomes 1.
    if (w.s.din18800Combination != 4) w.s.din18800Combination = 1;
    int rules = w.s.autoExtrRules;
    // While there are no checks the stored mask is ignored and the default situations are
    // proposed; the lowlands special case stays off and has to be ticked by hand.
    if ((w.s.sectionMask & NCHW_SECTION_AUTO_RULES) && Nchw_List().empty())
        rules = AUTO_EXTR_PERSISTENT | AUTO_EXTR_ACCIDENTAL | AUTO_EXTR_EARTHQUAKE;
    // Each bit gets its own int because a check box works on an int of its own. A mask of
    // persistent, accidental and earthquake gives 1, 1, 0, 1 in the four fields; storing packs
    // them again.
    w.rulePersistent = (rules & AUTO_EXTR_PERSISTENT) != 0;
    w.ruleAccidental = (rules & AUTO_EXTR_ACCIDENTAL) != 0;
    w.ruleLowlands = (rules & AUTO_EXTR_ACCIDENTAL_NDT) != 0;
    w.ruleEarthquake = (rules & AUTO_EXTR_EARTHQUAKE) != 0;
    return w;
}

// Runs before every redraw and once more before storing, so it must give the same result when
// repeated. A box that is off leaves its values alone: unticking keeps the standard numbers as a
// start for editing, while ticking again overwrites whatever was typed.
void Apply_Nchw_Standard_Values(NchwSettingsWork& w) {
    NchwGlobalSettings& s = w.s;
    // This flag belongs to the working copy and not to the settings, so the box starts unticked
    // each time the dialog opens, even if the stored factors equal the standard ones.
    if (w.concreteStandard) {
        s.gammaCPersistent = s.gammaCFatigue = s.gammaCSeismic = 1.50;
        s.gammaSPersistent = s.gammaSFatigue = s.gammaSSeismic = 1.15;
        s.gammaCAccidental = 1.30;
        s.gammaSAccidental = 1.00;
    }
    if (s.gammaMStandard) {
        s.gammaMPersistent = 1.3;
        s.gammaMSeismic = 1.3;
        s.gammaMAccidental = 1.0;
    }
    if (s.kmodStandard) {
        // Solid timber and glulam by service class (k_mod per load-duration
        // class, k_def).
        if (s.serviceClass == 2) s.kmod = {0.5, 0.55, 0.65, 0.7, 0.9};
        else s.kmod = {0.6, 0.7, 0.8, 0.9, 1.1};
        // The three tests cover exactly the classes 0 to 2; another class would keep the old kdef.
        // The working copy has already forced the class into that range.
        if (s.serviceClass == 0) s.kdef = 0.6;
        if (s.serviceClass == 1) s.kdef = 0.8;
        if (s.serviceClass == 2) s.kdef = 2.0;
    }
    if (s.deflectionStandard) {
        s.limitQInstSpan = 300;
        s.limitQInstCantilever = 150;
        s.limitFinMinusGSpan = 200;
        s.limitFinMinusGCantilever = 100;
        s.limitFinMinusW0Span = 200;
        s.limitFinMinusW0Cantilever = 100;
    }
    // Without the Eurocode section the user cannot see the rule boxes, so no hidden tick may
    // survive in the copy.
    if (!(s.sectionMask & NCHW_SECTION_AUTO_RULES))
        w.rulePersistent = w.ruleAccidental = w.ruleLowlands = w.ruleEarthquake = 0;
}

// The order matters: the globals are written first because the rule update takes no arguments and
// has to find the new values there, and the panels come last so that they are shown after the
// update.
void Store_Nchw_Settings_Work(const NchwSettingsWork& w) {
    NchwGlobalSettings s = w.s;
    s.din18800Combination = s.din18800Combination == 4 ? 4 : 1;
    // The reverse of the unpacking in the working copy: any nonzero field sets its bit. With the
    // section not offered the mask becomes 0, whatever the fields hold.
    s.autoExtrRules = (s.sectionMask & NCHW_SECTION_AUTO_RULES)
                          ? (w.rulePersistent ? AUTO_EXTR_PERSISTENT : 0) | (w.ruleAccidental ? AUTO_EXTR_ACCIDENTAL : 0) |
                                (w.ruleLowlands ? AUTO_EXTR_ACCIDENTAL_NDT : 0) |
                                (w.ruleEarthquake ? AUTO_EXTR_EARTHQUAKE : 0)
                          : 0;
    Nchw_Global_Settings() = s;
    Snow_Above_1000m() = w.snowAbove ? 1 : 0;
    Update_Nchw_Auto_Rules();
    // A null pointer means there is no current record of that kind, and its panel is then left
    // alone.
    NchwModelState& m = Nchw_Model_State();
    if (m.Cur_Nchw_Extr) Show_Extr_Panel(m.Cur_Nchw_Extr);
    if (m.Cur_Nchw) Show_Nchw_Panel(m.Cur_Nchw);
}

namespace {

// The sections of the dialog in the order shown.
enum SettingsSection {
    // These values also index the expanded array of the dialog state, and a header reports its
    // click as the value plus one. Reordering or inserting a section therefore means changing that
    // array's start values and size as well.
    SEC_EUROCODE = 0,
    SEC_SNOW,
    SEC_SERVICE_CLASS,
    SEC_DIN18800,
    SEC_DIN1045,
    SEC_DIN1052,
    SEC_DIN1055,
};

bool Section_Offered(int mask, int section) {
    switch (section) {
    case SEC_EUROCODE: return (mask & NCHW_SECTION_AUTO_RULES) != 0;
    case SEC_SNOW: return (mask & NCHW_SECTION_SNOW) != 0;
    // Both timber sections hang on the same mask bit and appear or vanish together, although they
    // are separate headers that open and close independently.
    case SEC_SERVICE_CLASS:
    case SEC_DIN1052: return (mask & NCHW_SECTION_TIMBER) != 0;
    case SEC_DIN18800: return (mask & NCHW_SECTION_STEEL) != 0;
    case SEC_DIN1045: return (mask & NCHW_SECTION_CONCRETE) != 0;
    case SEC_DIN1055: return (mask & NCHW_SECTION_GAMMA_G) != 0;
    default: return false;
    }
}

// The 10 × 10 plus and minus boxes of the section headers (one word a row,
// leftmost pixel in the highest bit).
constexpr std::uint16_t kPlusBits[10] = {0xFFC0, 0x8040, 0x8C40, 0x8C40, 0xBF40,
                                         0xBF40, 0x8C40, 0x8C40, 0x8040, 0xFFC0};
constexpr std::uint16_t kMinusBits[10] = {0xFFC0, 0x8040, 0x8040, 0x8040, 0xBF40,
                                          0xBF40, 0x8040, 0x8040, 0x8040, 0xFFC0};
const ViewAreaPicture kPlus{10, 10, 2, kPlusBits};
const ViewAreaPicture kMinus{10, 10, 2, kMinusBits};

// What the rows of the area are drawn with besides the working copy and the
// dialog state.
struct SettingsBinding {
    // Neither pointer is owned. The area is handed addresses inside these two objects, never of
    // the binding itself, so the binding may be a local of the build function while the two
    // objects must outlive the area's contents.
    NchwSettingsWork* w = nullptr;
    NchwSettingsDialogState* st = nullptr;
    int width = 0;  // content width
    int blue = 0, grey = 0;
};

// Writes rows from top to bottom with a running y. Adding an item does not move y, so several
// items can share a row; the caller ends the row with Next. Header is the exception and advances
// by itself.
class SettingsArea {
public:
    SettingsArea(int area, SettingsBinding& b) : area_(area), b_(b) {}

    void Text(int x, const char* utf8, int colour = BLACK_CI, int font = FONT_NORMAL) {
        Add_Text_to_View_Area(area_, x, y_, Cp850(utf8).c_str(), font, colour, 0);
    }
    // The explanatory lines of a section and the notes under its boxes, in
    // the small font.
    void Note(int x, const char* utf8, int colour) { Text(x, utf8, colour, FONT_SMALL); }
    // A line of text in the sheet font's own bytes (γ 0xC0, ≤ 0xF3).
    void Raw(int x, int y, const char* bytes, int colour = BLACK_CI) {
        Add_Text_to_View_Area(area_, x, y, bytes, FONT_NORMAL, colour, 0);
    }
    void Next(int dy) { y_ += dy; }
    int Y() const { return y_; }

    // The blue header bar with its title and the plus or minus click spot.
    void Header(int section, const char* title) {
        const bool open = Nchw_Settings_Dialog_State().expanded[static_cast<std::size_t>(section)] != 0;
        Add_Filled_Rect_to_View_Area(area_, 2, y_, b_.width - 2, y_ + 17, b_.blue);
        Add_Picture_to_View_Area(area_, 5, y_ + 4, open ? &kMinus : &kPlus, WHITE_CI);
        // The hot spot reports section + 1 because 0 in the clicked field means that nothing was
        // clicked. The first section reports 1, the last one 7.
        Add_Hot_Spot_to_View_Area(area_, 3, y_ + 2, 17, y_ + 16, section + 1, &b_.st->clicked);
        Add_Text_to_View_Area(area_, 22, y_ + 13, Cp850(title).c_str(), FONT_NORMAL | VA_FONT_BOLD, WHITE_CI, 0);
        // A closed section takes up just these 32 pixels: the bar of 17 and a gap before whatever
        // follows.
        y_ += 32;
    }
    // Check boxes and options draw their box left of x.
    void Box(int x, const char* utf8, int* variable) {
        Add_Logical_to_View_Area(area_, x + 18, y_, Cp850(utf8).c_str(), FONT_NORMAL, BLACK_CI, variable, nullptr);
    }
    void Option(int x, const char* utf8, int value, int* variable) {
        Add_Choice_to_View_Area(area_, x + 18, y_, Cp850(utf8).c_str(), FONT_NORMAL, BLACK_CI, value, variable, nullptr);
    }
    // The editable flag is passed by address, so a whole group of inputs shares one flag in the
    // dialog state.
    void Input(int x, double* value, const char* format, int* editable) {
        Add_Float_Input_to_View_Area(area_, x, y_, value, format, FONT_NORMAL, BLACK_CI, editable);
    }
    // A formula in the sheet font's bytes: pieces in turn, every second one
    // an index set lower; returns the x after it.
    int Indexed(int x, std::initializer_list<const char*> pieces, int colour = BLACK_CI) {
        bool index = false;
        for (const char* p : pieces) {
            if (*p) Raw(x, y_ + (index ? 3 : 0), p, colour);
            x += Text_Width_In_Font(p, FONT_NORMAL) - 2;
            index = !index;
        }
        return x;
    }
    // γ (or k) with its index.
    void Symbol(int x, const char* base, const char* index) { Indexed(x, {base, index}); }

private:
    int area_;
    SettingsBinding& b_;
    int y_ = 4;
};

void Eurocode_Rows(SettingsArea& a, SettingsBinding& b) {
    NchwSettingsWork& w = *b.w;
    a.Note(10, "automatische Einrichtung von Extremalbildungs-", b.blue);
    a.Next(15);
    a.Note(10, "vorschriften bei linearer Schnittgrößenermittlung:", b.blue);
    a.Next(20);
    struct Rule {
        int* bit;
        const char* label;
        std::vector<const char*> notes;
    };
    const Rule rules[4] = {
        {&w.rulePersistent, "ständige und vorübergeh. Bemessungssituation",
         {"Standardnachweis, unverzichtbarer Normalfall,", "Sonderlasten bleiben unberücksichtigt"}},
        {&w.ruleAccidental, "außergewöhnliche Bemessungssituation",
         {"nur relevant (dann aber unverzichtbar) wenn Lastfälle", "vom Typ Sonderlast definiert sind. Diese werden mit",
          "abgeminderten Sicherheitsfaktoren nachgewiesen."}},
        {&w.ruleLowlands, "Sonderfall: Norddeutsche Tiefebene",
         {"außergewöhnliche Bemessungssituation für Orte der", "Norddeutschen Tiefebene mit 2,3-fachen Schneelasten",
          "und abgeminderten Sicherheitsfaktoren."}},
        {&w.ruleEarthquake, "Erdbeben",
         {"nur relevant (dann aber unverzichtbar) wenn Lastfälle", "vom Typ Erdbeben definiert sind."}},
    };
    // The height follows the number of notes: 15 for the box, 13 per note and 6 as a gap, so a
    // rule with two notes takes 47 pixels and one with three takes 60.
    for (const Rule& r : rules) {
        a.Box(2, r.label, r.bit);
        a.Next(15);
        for (const char* n : r.notes) {
            a.Note(14, n, b.grey);
            a.Next(13);
        }
        a.Next(6);
    }
}

void Snow_Rows(SettingsArea& a, SettingsBinding& b) {
    a.Note(10, "Zur Festlegung der Kombinationsbeiwerte für", b.blue);
    a.Next(15);
    a.Note(10, "Schneeeinwirkungen nach DIN 1055-100.", b.blue);
    a.Next(19);
    a.Text(10, "Das Bauwerk wird erstellt");
    a.Next(18);
    // Both options share one variable and differ in the value they stand for, which makes them
    // exclude each other.
    a.Option(10, "über NN + 1000m", 1, &b.w->snowAbove);
    a.Option(160, "bis  NN + 1000m", 0, &b.w->snowAbove);
    a.Next(22);
}

void Service_Class_Rows(SettingsArea& a, int area, SettingsBinding& b) {
    // Static, so the entries still exist after this function has returned and the area is in use.
    // The chosen position goes into the zero-based service class, so the entry "1" stands for 0.
    static const ViewAreaListEntry classes[3] = {{BLACK_CI, "1"}, {BLACK_CI, "2"}, {BLACK_CI, "3"}};
    a.Text(10, "Nutzungsklasse des Bauwerks:");
    Add_List_Choice_to_View_Area(area, 220, a.Y(), classes, FONT_NORMAL, 3, 3, &b.w->s.serviceClass, nullptr);
    a.Next(26);
}

void Din18800_Rows(SettingsArea& a, SettingsBinding& b) {
    int* c = &b.w->s.din18800Combination;
    a.Note(10, "Bei Nachweisen nach DIN 18800 werden die", b.blue);
    a.Next(15);
    a.Note(10, "Schnittgrößen kombiniert nach den Regeln", b.blue);
    a.Next(19);
    a.Option(10, "gemäß DIN 18800", 4, c);
    a.Next(14);
    a.Note(34, "Prinzip: Haupt- und Nebenkombinationen", b.grey);
    a.Next(19);
    a.Option(10, "gemäß DIN 1055-100", 1, c);
    a.Next(14);
    a.Note(34, "Prinzip: führende und nichtführ. Einwirkungen", b.grey);
    a.Next(20);
}

void Din1045_Rows(SettingsArea& a, SettingsBinding& b) {
    NchwGlobalSettings& s = b.w->s;
    a.Note(10, "Für Tragfähigkeitsnachweise nach DIN 1045-1", b.blue);
    a.Box(232, "standard", &b.w->concreteStandard);
    a.Next(20);
    a.Text(10, "Bemessungssituation");
    a.Symbol(190, "\xC0", "c");
    a.Symbol(250, "\xC0", "s");
    a.Next(19);
    struct Row {
        const char* label;
        double *c, *st;
    };
    const Row rows[4] = {{"ständig u. vorübergehend", &s.gammaCPersistent, &s.gammaSPersistent},
                         {"Ermüdungsnachweis", &s.gammaCFatigue, &s.gammaSFatigue},
                         {"Erdbeben", &s.gammaCSeismic, &s.gammaSSeismic},
                         {"außergewöhnlich", &s.gammaCAccidental, &s.gammaSAccidental}};
    for (const Row& r : rows) {
        a.Text(10, r.label);
        // All eight factors follow the single flag of the concrete box; there is no way to release
        // just one situation.
        a.Input(180, r.c, "%5.2f", &b.st->concrete_editable);
        a.Input(240, r.st, "%5.2f", &b.st->concrete_editable);
        a.Next(19);
    }
    a.Next(4);
}

// One row of a deflection limit: the quantity, ≤ l / n for spans and l / n
// for cantilevers (v set as the index of each l).
void Limit_Row(SettingsArea& a, SettingsBinding& b, std::initializer_list<const char*> quantity, double* span,
               double* cantilever) {
    a.Indexed(16, quantity);
    // The input is placed from the returned x, so it stays behind the slash whatever the font's
    // widths are. The empty last piece draws nothing.
    const int x_span = a.Indexed(116, {"\xF3 l", "v", "/", ""});
    a.Input(x_span + 6, span, "%3.0f", &b.st->limits_editable);
    const int x = a.Indexed(190, {"Kragarm: l", "v", "/", ""});
    a.Input(x + 6, cantilever, "%3.0f", &b.st->limits_editable);
    a.Next(19);
}

void Din1052_Rows(SettingsArea& a, SettingsBinding& b) {
    NchwGlobalSettings& s = b.w->s;
    a.Text(10, "Materialsicherheitsbeiwerte:");
    a.Box(232, "standard", &s.gammaMStandard);
    a.Next(20);
    a.Text(10, "Bemessungssituation");
    a.Symbol(200, "\xC0", "M");
    a.Next(19);
    const std::pair<const char*, double*> gm[3] = {{"ständig u. vorübergehend", &s.gammaMPersistent},
                                                   {"Erdbeben", &s.gammaMSeismic},
                                                   {"außergewöhnlich", &s.gammaMAccidental}};
    for (const auto& [label, value] : gm) {
        a.Text(10, label);
        a.Input(190, value, "%5.2f", &b.st->gamma_m_editable);
        a.Next(19);
    }
    a.Next(6);
    a.Text(10, "Modifikationsbeiwerte:");
    a.Box(232, "standard", &s.kmodStandard);
    a.Next(20);
    a.Text(10, "Lasteinwirkungsdauer");
    a.Symbol(200, "k", "mod");
    a.Next(19);
    // The order must match the kmod array, which runs from the longest load duration to the
    // shortest; the standard values are filled in by the same positions.
    const char* durations[5] = {"ständig", "lang", "mittel", "kurz", "sehr kurz"};
    for (std::size_t k = 0; k < 5; ++k) {
        a.Text(10, durations[k]);
        a.Input(190, &s.kmod[k], "%5.2f", &b.st->kmod_editable);
        a.Next(19);
    }
    a.Text(10, "Verform.-beiwert:");
    a.Symbol(130, "k", "def");
    // The kdef input shares the kmod flag because the same standard box sets both; otherwise a
    // typed kdef would be overwritten at the next redraw.
    a.Input(190, &s.kdef, "%5.2f", &b.st->kmod_editable);
    a.Next(25);
    // The heading is wider than the area: it breaks after its hyphen.
    a.Text(10, "Grenzwerte für Gebrauchstauglichkeits-");
    a.Next(15);
    a.Text(10, "nachweise:");
    a.Next(18);
    a.Box(2, "nach Norm empfohlene Richtwerte verwenden", &s.deflectionStandard);
    a.Next(20);
    a.Text(10, "für seltene Bemessungssituation:");
    a.Next(19);
    Limit_Row(a, b, {"w", "Q,inst"}, &s.limitQInstSpan, &s.limitQInstCantilever);
    Limit_Row(a, b, {"w", "fin", " - w", "G,inst"}, &s.limitFinMinusGSpan, &s.limitFinMinusGCantilever);
    a.Text(10, "für quasiständige Bemessungssituation:");
    a.Next(19);
    Limit_Row(a, b, {"w", "fin", " - w", "0"}, &s.limitFinMinusW0Span, &s.limitFinMinusW0Cantilever);
    a.Next(4);
}

void Din1055_Rows(SettingsArea& a, SettingsBinding& b) {
    const int x = a.Indexed(10, {"Teilsicherheitsbeiwerte \xC0", "G"}, b.blue);
    // Raw passes its bytes on unconverted, so this text with an umlaut is converted first. It
    // continues the heading on the same line, 4 pixels after the index.
    a.Raw(x + 4, a.Y(), Cp850("für die").c_str(), b.blue);
    a.Next(15);
    a.Note(10, "Standardkombination nach DIN 1055-100", b.blue);
    a.Next(20);
    a.Indexed(10, {"\xC0", "G,sup", " / \xC0", "G,inf", " =", ""});
    a.Next(18);
    const char* pairs[3] = {"1.35 / 1.00", "1.10 / 0.90", "1.05 / 0.95"};
    // The stored choice counts from 1, so 1.10 / 0.90 is choice 2. The options stand at x = 10,
    // 112 and 214.
    for (int k = 0; k < 3; ++k) a.Option(10 + 102 * k, pairs[k], k + 1, &b.w->s.gammaGChoice);
    a.Next(22);
}

}  // namespace

// One static object serves every run of the dialog. That keeps the open sections between runs and
// keeps the addresses given to the area valid.
NchwSettingsDialogState& Nchw_Settings_Dialog_State() {
    static NchwSettingsDialogState state;
    return state;
}

// Clears and refills the whole area, since a tick or a header click can change which rows exist,
// where they stand and which inputs are active. The area keeps working on w afterwards, so w must
// stay alive until the area is refilled or removed.
void Build_Nchw_Settings_Area(int area, NchwSettingsWork& w) {
    Clear_View_Area(area);
    NchwSettingsDialogState& st = Nchw_Settings_Dialog_State();
    SettingsBinding b;
    b.w = &w;
    b.st = &st;
    b.blue = Nearest_Color_Index(0, 128, 255);
    b.grey = Nearest_Color_Index(100, 100, 100);
    int height = 0;
    Inquire_View_Area_Size(area, &b.width, &height);
    // A ticked standard box locks its inputs. The flags are derived anew at each build, so they
    // cannot drift from the boxes.
    st.concrete_editable = w.concreteStandard ? 0 : 1;
    st.gamma_m_editable = w.s.gammaMStandard ? 0 : 1;
    st.kmod_editable = w.s.kmodStandard ? 0 : 1;
    st.limits_editable = w.s.deflectionStandard ? 0 : 1;
    struct Entry {
        int section;
        const char* title;
    };
    const Entry sections[7] = {{SEC_EUROCODE, "Tragfähigkeitsnachweise nach Eurocode"},
                               {SEC_SNOW, "Höhe über NN:"},
                               {SEC_SERVICE_CLASS, "Holzbau"},
                               {SEC_DIN18800, "DIN 18800 (Stahlbau):"},
                               {SEC_DIN1045, "DIN 1045-1 (Stahlbeton):"},
                               {SEC_DIN1052, "DIN 1052:2008 (Holzbau)"},
                               {SEC_DIN1055, "DIN 1055-100"}};
    SettingsArea a(area, b);
    for (const Entry& e : sections) {
        // A skipped section does not move y, so the following ones close up without a gap.
        if (!Section_Offered(w.s.sectionMask, e.section)) continue;
        a.Header(e.section, e.title);
        if (!st.expanded[static_cast<std::size_t>(e.section)]) continue;
        switch (e.section) {
        case SEC_EUROCODE: Eurocode_Rows(a, b); break;
        case SEC_SNOW: Snow_Rows(a, b); break;
        case SEC_SERVICE_CLASS: Service_Class_Rows(a, area, b); break;
        case SEC_DIN18800: Din18800_Rows(a, b); break;
        case SEC_DIN1045: Din1045_Rows(a, b); break;
        case SEC_DIN1052: Din1052_Rows(a, b); break;
        case SEC_DIN1055: Din1055_Rows(a, b); break;
        default: break;
        }
    }
}

int Nchw_Global_Settings_Sheet() {
    // With an empty mask no section would be offered, so this returns before any sheet is created;
    // the result 0 is the same as for a cancelled dialog.
    if (Nchw_Global_Settings().sectionMask == 0) return 0;
    // A component without checks takes the automatic rules 1, 2 and 8 at
    // once, also when the dialog is cancelled. A snow value not yet set (−1)
    // stays so until the dialog is confirmed: it is read as above NN + 1000 m.
    NchwGlobalSettings& g = Nchw_Global_Settings();
    if ((g.sectionMask & NCHW_SECTION_AUTO_RULES) && Nchw_List().empty())
        g.autoExtrRules = AUTO_EXTR_PERSISTENT | AUTO_EXTR_ACCIDENTAL | AUTO_EXTR_EARTHQUAKE;
    NchwSettingsWork w = Nchw_Settings_Work();
    // A frame of 360 by 500 pixels centred on the screen: at a width of 1280 it runs from x = 460
    // to 819. The frame check receives the corners by address and may change them, so the
    // positions below are computed after it.
    int x1 = NPIXEL_X / 2 - 180, y1 = NPIXEL_Y / 2 - 250, x2 = NPIXEL_X / 2 + 179, y2 = NPIXEL_Y / 2 + 249;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "Allgemeine Nachweiseinstellungen", 80, 0);
    Set_Windows_Break_Button(2);
    Add_Single_Button_to_PS(x2 - 38, y2 - 28, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Single_Button_to_PS(x1 + 13, y2 - 28, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS((x1 + x2) / 2 - 15, y2 - 28, 1, 0, "?", "XNCHW_GLOBAL");
    const int ax1 = x1 + 9, ay1 = y1 + 41, ax2 = x2 - 9, ay2 = y2 - 40;
    // Clicks in this area arrive as event 3, beside 1 for OK and 2 for cancel. The strip of the
    // slider at the right edge is left out.
    Add_Escape_Area_to_PS(ax1, ay1, ax2 - VIEW_AREA_SLIDER, ay2, 1, 3);
    const int area = Define_View_Area(ax1, ay1, ax2, ay2, 0, 1);
    NchwSettingsDialogState& st = Nchw_Settings_Dialog_State();
    // The state outlives the dialog, so a click left from an earlier run would otherwise toggle a
    // section at once.
    st.clicked = 0;
    msStCu(x1 + 21, y2 - 15);
    Activate_Prop_Sheet();
    int event = 0;
    for (;;) {
        // Handles the click noted during the previous pass, before the rebuild, so the section
        // opens or closes in the next picture. A value of 4 toggles expanded[3], the DIN 18800
        // section; values outside 1 to 7 are ignored.
        if (st.clicked > 0 && st.clicked <= static_cast<std::intptr_t>(st.expanded.size())) {
            int& open = st.expanded[static_cast<std::size_t>(st.clicked - 1)];
            open = open ? 0 : 1;
        }
        st.clicked = 0;
        // Must precede the build: a box ticked in the last pass writes its values here, and the
        // rows are then shown with them.
        Apply_Nchw_Standard_Values(w);
        Build_Nchw_Settings_Area(area, w);
        Update_View_Area(area);
        event = Edit_Prop_Sheet();
        if (event == 1 || event == 2) break;
        if (event == 3) Handle_View_Area_Event(area);
    }
    // The area holds pointers into the local working copy, so it has to go before this function
    // returns.
    Undefine_View_Area(area);
    Undefine_Prop_Sheet();
    if (event != 1) return 0;
    // The last edit may have come after the pass's own call, so the standard values are applied
    // once more before they are stored.
    Apply_Nchw_Standard_Values(w);
    Store_Nchw_Settings_Work(w);
    return 1;
}
