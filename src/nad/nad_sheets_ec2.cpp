// Editing sheet of the concrete parameters (EC2 block): the standards for
// buildings, fire and concrete bridges, each a foldable table "Kapitel /
// Parameter / Erläuterung". Values the standard gives as a function offer
// two options: a constant, or the coefficient x of the function. Which rows
// appear follows the concrete row groups of the display filter; with the
// German annex some rows point to it instead of taking a value.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "nad/nad_ec2.h"
#include "nad/nad_prints.h"
#include "nad/nad_sheets.h"
#include "platform/environment.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "ui/view_area.h"


namespace {

constexpr int Title_Font = 0x11000;
constexpr int Text_Font = 4096;
constexpr int Small_Font = 4098;
// Sets both the drawing of explanation lines and the row heights computed from their number, so
// text and cells grow together.
constexpr int Line_Step = 11;

// Colour indexes for the sheet. They are valid once `allocated` is set; until then they are all 0.
struct Colours {
    bool allocated = false;
    int cell = 0, bar = 0, separator = 0;
};

// The sheet's own state: the colours once allocated, and the flag the fold
// check boxes point to (they take clicks also when the sheet is read-only).
struct EC2SheetState {
    // Passed by address as the active flag of the fold check boxes. It sits in a namespace-level
    // object, so the address stays valid after the Builder that passed it is gone.
    int always = 1;
    Colours colour;
};
EC2SheetState EC2_Sheet;

// Looks the colours up once and returns at once on later calls. Both the sheet builder and
// Nad_EC2_Sheet_Row call it: the row function can be called from outside this sheet, and the title
// bar needs its colour before the first row is drawn.
void Allocate_Colours() {
    if (EC2_Sheet.colour.allocated) return;
    EC2_Sheet.colour.cell = Nearest_RGB_Color(234, 255, 251);
    EC2_Sheet.colour.bar = Nearest_RGB_Color(205, 254, 244);
    EC2_Sheet.colour.separator = Nearest_RGB_Color(130, 130, 130);
    EC2_Sheet.colour.allocated = true;
}

// Returns a temporary string. The `.c_str()` taken from it holds until the end of the full
// expression, so callers use it directly as an argument and must not keep the pointer.
std::string P(const char* utf8) { return Nad_Print_Text(utf8); }

// Long clause numbers ("6.3.2(4)") take the small font to stay in their cell.
int Clause_Font(const char* clause) {
    return clause && std::string_view(clause).size() > 7 ? Small_Font : Text_Font;
}

// Looks for the picture in the NAD folder below the directory named by the DATA environment
// variable. Without that variable the bare file name is returned, so the path is then a relative
// one.
std::string Bitmap(const char* name) {
    const char* data = VURGetEnv("DATA");
    return data ? Data_File_Path(Join_Path(data, "NAD"), name) : std::string(name);
}

class Builder {
public:
    // Any block code other than 0 counts as the German annex. The answer is fixed here, so a later
    // change of the code takes effect with the next build.
    Builder(int area, const NadEC2Params& block) : area_(area), na_de_(block.code != 0) {}

    // Public because some tables (exposure classes, joint surfaces, thermal conductivity) place
    // their rows by hand. Such code must advance the cursor itself, or the next row is drawn over
    // it.
    int y = 0;

    // Reads the row flag at the time of the call, and the group serves directly as index without a
    // range check. Nad_Build_EC2_Sheet calls Nad_EC2_Row_Flags before the first query.
    bool On(int group) const { return Nad_EC2_Rows[static_cast<std::size_t>(group)] != 0; }
    bool All(std::initializer_list<int> groups) const {
        for (int g : groups)
            if (!On(g)) return false;
        return true;
    }
    // Hands out the address of the shared flag and not its value, as the inputs and choices take a
    // pointer to their active flag.
    int* Editable() { return &Nad_Sheet_State.ec2_editable; }
    // The flag behind this pointer is set to 0 on each build. It is for fields that show a value
    // but take no entry even on an editable sheet.
    int* Never() { return &Nad_Sheet_State.ec2_never_editable; }
    bool Na_De() const { return na_de_; }
    int Area() const { return area_; }

    // Title bar with the fold check box of a standard; the heading row while
    // it is open. Answers whether the standard's rows follow.
    bool Standard(int section, const char* title, bool first) {
        // The first bar stands at 7, a later one 17 units below the cursor. With the first
        // standard folded the cursor ends at 7 + 19 = 26 and the next bar starts at 43. Unfolded,
        // the heading row stands at 26 + 11 + 16 = 53, the line below it at 67, and the cursor
        // ends at 81, so the first row has its text at 90.
        const int top = first ? 7 : y + 17;
        Add_Filled_Rect_to_View_Area(area_, 4, top, 382, top + 19, EC2_Sheet.colour.bar);
        // The check box works directly on the open flag in the shared sheet state, so folding
        // survives a rebuild. Rows are added or left out while building, hence a changed flag
        // shows its effect on the rows in the next build.
        Add_Logical_to_View_Area(area_, 26, top + 14, P(title).c_str(), Title_Font, BLACK_CI,
                                 &Nad_Sheet_State.ec2_section_open[section], &EC2_Sheet.always);
        y = top + 19;
        // The cursor already stands at the lower edge of the bar here, so a folded standard still
        // pushes the following one down.
        if (!Nad_Sheet_State.ec2_section_open[section]) return false;
        y += 11;
        y = Nad_EC2_Sheet_Row(area_, y + 16, 14, P("Kapitel").c_str(), P("Parameter").c_str(),
                              P("Erläuterung").c_str(), Title_Font);
        Add_Line_to_View_Area(area_, 4, y, 382, y, BLACK_CI);
        y += 14;
        return true;
    }

    // A clause row: the clause cell and the explanation lines, 11 units apart.
    void Clause(const char* clause, std::initializer_list<const char*> lines) {
        // A parameter row without symbol and input. Going through Param keeps the heights and gaps
        // of heading rows and parameter rows the same.
        Param(clause, nullptr, nullptr, nullptr, lines);
    }

    // Symbol: the glyph in the normal font, its index two units lower in the
    // small font.
    void Symbol(int x, int at, const char* glyph, const char* index) {
        // Glyph and index may each be null or empty. An index without a glyph starts at x itself.
        if (glyph && *glyph) Add_Text_to_View_Area(area_, x, at, P(glyph).c_str(), Text_Font, BLACK_CI, 0);
        if (index && *index) {
            // The index stands right behind the glyph text (about 7 units per character).
            const int w = glyph && *glyph ? 7 * static_cast<int>(P(glyph).size()) : 0;
            Add_Text_to_View_Area(area_, x + w, at + 2, P(index).c_str(), Small_Font, BLACK_CI, 0);
        }
    }

    // A null `active` means that the field follows the editable flag of the sheet; callers pass a
    // flag of their own only to depart from that.
    void Input(int x, int at, double* value, const char* format = "%5.2f", int* active = nullptr) {
        Add_Float_Input_to_View_Area(area_, x, at, value, format, Text_Font, BLACK_CI, active ? active : Editable());
    }

    void Text(int x, int at, const char* utf8, int font = Text_Font) {
        Add_Text_to_View_Area(area_, x, at, P(utf8).c_str(), font, BLACK_CI, 0);
    }

    // One parameter row: clause cell, symbol, one input at x and the
    // explanation lines. Returns the row's text line.
    int Param(const char* clause, const char* glyph, const char* index, double* value,
              std::initializer_list<const char*> lines, const char* format = "%5.2f", int x = 136,
              int* active = nullptr) {
        // The text line lies 9 units below the cursor and the cell starts 5 units above the text.
        const int at = y + 9;
        const int lines_n = static_cast<int>(lines.size());
        // No line or one line gives 17 units, two lines give 2 * 11 + 4 = 26, three give 37 and
        // four give 48. The cursor moves 3 units more than that, which leaves a narrow gap between
        // the cells of neighbouring rows.
        const int height = lines_n > 1 ? lines_n * Line_Step + 4 : 17;
        // The 5 units taken off are the part of the cell above the text line, which the row
        // function adds itself. The font is chosen from the raw clause, before null is replaced by
        // an empty text.
        Nad_EC2_Sheet_Row(area_, at, height - 5, P(clause ? clause : "").c_str(), "", "", Clause_Font(clause));
        Symbol(67, at, glyph, index);
        // With a null value the place at x stays free. Callers use this to put a note or fields of
        // their own on the row.
        if (value) Input(x, at, value, format, active);
        int n = 0;
        for (const char* line : lines) Text(206, at + Line_Step * n++, line, Small_Font);
        y += height + 3;
        // The cursor has already moved on to the next row, so callers need this value to add a
        // suffix, a note or choices to the row just drawn.
        return at;
    }

    // A function row: option 1 (the constant) on line 1 with the symbol,
    // option 2 (the coefficient x) on line 2. `suffix` follows the
    // coefficient's input (a divisor such as /γ_c). With `na_de` and the
    // German annex the coefficient is not taken.
    struct Function {
        // The call sites fill this struct with designated initialisers, which must follow the
        // declaration order; moving a member here breaks them.
        const char* clause = nullptr;
        const char* paragraph = nullptr;   // under the clause, on line 2 ("(1)" of "9.2.1.1")
        const char* glyph = nullptr;
        const char* index = nullptr;
        // Must not be null, as Function_Row reads it. The value 2 selects the function; any other
        // value, 0 included, is shown as the constant.
        int* mode = nullptr;
        // One field serves both options: it holds the constant in mode 1 and the coefficient x in
        // mode 2. Changing the mode does not convert the number, so the same value then has
        // another meaning.
        double* value = nullptr;
        const char* format1 = "%5.2f";
        const char* format2 = "%5.2f";
        const char* suffix_glyph = nullptr;
        const char* suffix_index = nullptr;
        bool suffix_in_mode1 = false;   // the suffix follows the constant (η_1 of lightweight concrete)
        const char* function_text = "= Funktion von x";
        const char* bitmap = nullptr;
        // Locks the two option buttons while the value itself stays editable. It is set on the
        // torsion rows, which share their mode with the shear row.
        bool options_never = false;
        bool na_de = false;
    };
    // Draws both options in every state and lets the mode decide which of the two lines carries
    // the input. The other line gets a note that the function is ignored, or the name of the
    // function.
    void Function_Row(const Function& f, std::initializer_list<const char*> lines) {
        const int line1 = y + 9;
        const int line2 = line1 + 17;
        const int lines_n = static_cast<int>(lines.size());
        // The two option lines need at least 38 units. The explanation sets the height only from
        // four lines on: 4 * 11 + 4 = 48, while three lines give 37.
        const int height = std::max(2 * 17 + 4, lines_n * Line_Step + 4);
        Nad_EC2_Sheet_Row(area_, line1, height - 5, P(f.clause ? f.clause : "").c_str(), "", "",
                          Clause_Font(f.clause));
        if (f.paragraph) Add_Text_to_View_Area(area_, 10, line2, P(f.paragraph).c_str(), Text_Font, BLACK_CI, 0);
        int* options = f.options_never ? Never() : Editable();
        // Both buttons write to the same mode, one the value 1 and the other the value 2, so they
        // exclude each other.
        Add_Choice_to_View_Area(area_, 55, line1, nullptr, Text_Font, BLACK_CI, 1, f.mode, options);
        Add_Choice_to_View_Area(area_, 55, line2, nullptr, Text_Font, BLACK_CI, 2, f.mode, options);
        Symbol(67, line1, f.glyph, f.index);
        const bool german = f.na_de && na_de_;
        if (*f.mode == 2) {
            if (german) {
                Text(121, line1, "(Fkt. wird ignoriert)", Small_Font);
                Symbol(67, line2, f.glyph, f.index);
                Text(121, line2, "s. NA-DE");
            } else {
                Text(110, line1, f.function_text, Small_Font);
                Text(67, line2, "   mit x =", Small_Font);
                Input(121, line2, f.value, f.format2);
                // In function mode the suffix is drawn unless it belongs to the constant; in
                // constant mode the test is the other way round. A suffix therefore shows in one
                // of the two modes.
                if (f.suffix_glyph && !f.suffix_in_mode1) Symbol(170, line2, f.suffix_glyph, f.suffix_index);
            }
        } else {
            Input(121, line1, f.value, f.format1);
            if (f.suffix_glyph && f.suffix_in_mode1) Symbol(170, line1, f.suffix_glyph, f.suffix_index);
            Text(67, line2, "   x    ");
            Text(121, line2, "(Funktion wird ignoriert)", Small_Font);
        }
        int n = 0;
        for (const char* line : lines) Text(206, line1 + Line_Step * n++, line, Small_Font);
        if (f.bitmap) {
            // The picture starts under the last explanation line. With no lines its top is line1 -
            // 5, level with the cell; with two lines it is line1 + 17. The row height counts text
            // lines alone and does not include the picture.
            const int top = line1 + Line_Step * lines_n - 5;
            Add_Bitmap_to_View_Area(area_, Bitmap(f.bitmap).c_str(), 206, top, 382, std::max(top + 30, line2 + 5),
                                    WHITE_CI);
        }
        y += height + 3;
    }

    // Two inputs in the γ_c / γ_s columns.
    void Pair(double* a, double* b, const char* text, const char* format = "%5.2f") {
        // Takes the same 20 units as a Param row with one explanation line, so both kinds can
        // follow one another in a table.
        const int at = y + 9;
        Nad_EC2_Sheet_Row(area_, at, 12, "", "", "", Text_Font);
        Input(67, at, a, format);
        Input(121, at, b, format);
        Text(206, at, text, Small_Font);
        y += 20;
    }

    // The defaults put two heads at 67 and 67 + 54 = 121, the positions at which Pair draws its
    // inputs. Change the two together. No cell background is drawn for this row.
    void Column_Heads(std::initializer_list<std::pair<const char*, const char*>> heads, int x0 = 67, int step = 54) {
        const int at = y + 9;
        int x = x0;
        for (const auto& [glyph, index] : heads) {
            Symbol(x, at, glyph, index);
            x += step;
        }
        y += 18;
    }

private:
    int area_;
    bool na_de_;
};

// Used for buildings and for bridges. The flag changes just the wording; which factors are edited
// depends on the arrays passed in.
void Safety_Factors(Builder& s, std::array<double, 4>& gamma_c, std::array<double, 4>& gamma_s, bool bridge) {
    s.Clause("2.4.2.4", {"Teilsicherheitsbeiwerte für",
                         bridge ? "Beton und Betonstahl nach Tab. 2.1DE" : "Beton und Betonstahl"});
    s.Clause("(1)", {"im Grenzzustand der Tragfähigkeit", "Bemessungssituation:"});
    s.Column_Heads({{"@g", "c"}, {"@g", "s"}});
    // The order is that of the slots in gamma_c and gamma_s: a slot is labelled by the text with
    // the same index.
    const char* const situations[4] = {"ständig und vorübergehend", "Ermüdung", "Erdbeben", "außergewöhnlich"};
    s.Pair(&gamma_c[0], &gamma_s[0], situations[0]);
    // The first situation is shown whenever the table is; row group 1 adds the other three.
    if (s.On(1))
        for (std::size_t i = 1; i < 4; ++i) s.Pair(&gamma_c[i], &gamma_s[i], situations[i]);
}

// The shear resistance without shear reinforcement: C_Rd,c with its /γ_c,
// the minimum ν as a function row and the factor k_1.
struct ShearRows {
    const char* clause;
    // An initializer_list does not own its texts. The struct is built inside the call to
    // Shear_Without_Reinforcement and its list is valid for that call, so it must not be stored
    // for later use.
    std::initializer_list<const char*> lines;
    const char* c_index;
    double* c;
    const char* v_index;
    int* v_mode;
    double* v_coef;
    const char* bitmap;
    const char* k_index;
    double* k;
};

void Shear_Without_Reinforcement(Builder& s, const ShearRows& r) {
    // The input stands at 121 instead of the default 136, in line with the inputs of the function
    // row below, and leaves room for the divisor at 170.
    const int at = s.Param(r.clause, "C", r.c_index, r.c, r.lines, "%5.2f", 121);
    s.Symbol(170, at, "/@g", "c");
    // Here the divisor appears only in function mode, since `suffix_in_mode1` stays false: the
    // constant is entered as the complete value. The coefficient gets four decimals, the constant
    // three.
    const Builder::Function v{
        .glyph = "@C7", .index = r.v_index, .mode = r.v_mode, .value = r.v_coef, .format1 = "%5.3f", .format2 = "%6.4f",
        .suffix_glyph = "/@g", .suffix_index = "c", .function_text = "= Funkt. von x", .bitmap = r.bitmap
    };
    s.Function_Row(v, {});
    s.Param(nullptr, "k", r.k_index, r.k, {});
}

// Partial factors and the design strengths of normal, lightweight and plain
// concrete.
void Safety_And_Strength_Rows(Builder& s, NadEC2Params& b) {
    if (s.On(0)) {
        Safety_Factors(s, b.gamma_c, b.gamma_s, false);
        s.Clause("(2)", {"im Grenzzustand der", "Gebrauchstauglichkeit"});
        s.Pair(&b.gamma_c_sls, &b.gamma_s_sls, "");
    }
    // The inner test for groups 2 and 3 is repeated in front so that the clause heading does not
    // appear without a row below it.
    if (s.On(30) && (s.On(2) || s.On(3))) {
        s.Clause("3.1.6", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
        if (s.On(2)) s.Param("(1)P", "@E0", "cc", &b.alpha_cc, {"Abminderungsbeiwert für die", "Betondruckfestigkeit"});
        if (s.On(3)) s.Param("(2)P", "@E0", "ct", &b.alpha_ct, {"Abminderungsbeiwert für die", "Betonzugfestigkeit"});
    }
    if (s.On(4)) {
        s.Clause("11.3.5", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
        s.Param("(1)", "@E0", "lcc", &b.alpha_lcc, {"Abminderungsbeiwert für die", "Betondruckfestigkeit bei", "Leichtbeton"});
        s.Param("(2)", "@E0", "lct", &b.alpha_lct, {"Abminderungsbeiwert für die", "Betonzugfestigkeit bei", "Leichtbeton"});
    }
    if (s.On(5)) {
        s.Clause("12.3.1", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
        s.Param("(1)", "@E0", "cc,pl", &b.alpha_cc_pl,
                {"Abminderungsbeiwert für die", "Betondruckfestigkeit bei", "unbewehrtem Beton"});
        // A null clause leaves the clause cell empty, which marks the row as a continuation of the
        // clause above.
        s.Param(nullptr, "@E0", "ct,pl", &b.alpha_ct_pl,
                {"Abminderungsbeiwert für die", "Betonzugfestigkeit bei", "unbewehrtem Beton"});
    }
}

// Minimum concrete cover and the allowance for deviation.
void Concrete_Cover_Rows(Builder& s, NadEC2Params& b) {
    if (s.On(6)) {
        s.Clause("4.4.1.2", {"Mindestbetondeckung"});
        // A read-only sheet names the structural class and the table its values refer to. The two
        // extra lines raise the row from 26 to 48 units, so everything below stands 22 units lower
        // than on an editable sheet.
        if (Nad_Sheet_State.ec2_editable)
            s.Clause("(5)", {"Mindestbetondeckung in Abhängig-", "keit von der Expositionsklasse [cm]"});
        else
            s.Clause("(5)", {"Mindestbetondeckung in Abhängig-", "keit von der Expositionsklasse [cm]",
                             "für die Anforderungsklasse S4", "(vgl. Tabelle 4.4N)"});
        // These heads are placed by hand, as the three columns are not evenly spaced and so do not
        // fit Column_Heads.
        const int heads = s.y + 9;
        s.Text(67, heads, "Exp.");
        s.Symbol(97, heads, "C", "min,dur");
        s.Symbol(150, heads, "@A3c", "dur,@g");
        s.y += 18;
        // The name and both cover arrays are read with the same index and need 12 entries each.
        // The cell of a row is 17 units high, equal to the step, so the cells join without the gap
        // other rows have.
        for (std::size_t i = 0; i < 12; ++i) {
            const int at = s.y + 9;
            Nad_EC2_Sheet_Row(s.Area(), at, 12, "", "", "", Text_Font);
            s.Text(67, at, b.exposure_class_name[i].c_str());
            s.Input(105, at, &b.c_min_dur[i]);
            s.Input(155, at, &b.delta_c_dur_gamma[i]);
            s.y += 17;
        }
        // Has no input of its own: the safety element is entered per exposure class in the
        // right-hand column of the table above.
        s.Clause("(6)", {"Mindestbetondeckung: additives", "Sicherheitselement [cm]"});
        s.Param("(7)", "@A3c", "dur,st", &b.delta_c_dur_st, {"Mindestbetondeckung: Verwendung", "von rostfreiem Stahl [cm]"});
        s.Param("(8)", "@A3c", "dur,add", &b.delta_c_dur_add, {"Mindestbetondeckung: Beton mit", "zusätzlichem Schutz [cm]"});
        s.Clause("4.4.1.3", {"Vorhaltemaß"});
        s.Param("(1)P", "@A3c", "dev", &b.delta_c_dev, {"Vorhaltemaß für die", "Betondeckung [cm]"});
    }
}

// Imperfections, redistribution, slenderness and the general method.
void Structural_Analysis_Rows(Builder& s, NadEC2Params& b) {
    if (s.On(32)) {
        s.Clause("5.2", {"Imperfektionen"});
        // The value is shown as a fraction and the block stores its denominator: 200 appears as
        // 1/200. Param gets no value, and the "1/" and the input are then placed on the line it
        // returns.
        const int at = s.Param("(5)", "@B0", "0", nullptr, {"Grundwert der Schiefstellung"});
        s.Text(114, at, "1/");
        s.Input(136, at, &b.theta0_denominator, "%5.0f");
    }
    if (s.On(7)) {
        s.Clause("5.5", {"Linear-elastische Berechnung mit", "begrenzter Umlagerung"});
        s.Clause("(4)", {"begrenzter Umlagerung: Beiwerte", "zur Ermittlung des erlaubten", "Umlagerungsverhältnisses"});
        const char* const k_index[4] = {"1", "3", "5", "6"};
        // The slot is the index of the factor minus one. Slots 1 and 3 belong to k2 and k4, which
        // can be functions and follow as function rows.
        const std::size_t k_slot[4] = {0, 2, 4, 5};
        for (int i = 0; i < 4; ++i) s.Param(nullptr, "k", k_index[i], &b.redistribution_k[k_slot[i]], {});
        const Builder::Function k2{
            .glyph = "k", .index = "2", .mode = &b.k2_mode, .value = &b.redistribution_k[1], .bitmap = "NAD_Func1.bmp"
        };
        s.Function_Row(k2, {});
        // Copies the row of k2 to keep its layout and picture. Index, mode and value must all be
        // replaced, or the row would edit the data of k2.
        Builder::Function k4 = k2;
        k4.index = "4";
        k4.mode = &b.k4_mode;
        k4.value = &b.redistribution_k[3];
        s.Function_Row(k4, {});
    }
    if (s.On(8)) {
        s.Clause("5.8.3.1", {"Grenzwerte der Schlankheit für", "Einzeldruckglieder"});
        // With the German annex neither the mode nor the coefficient is offered; the row just
        // points to the annex.
        if (s.Na_De()) {
            const int at = s.Param("(1)", "@C5", "lim", nullptr, {});
            s.Text(121, at, "s. NA-DE");
        } else {
            const Builder::Function f{
                .clause = "(1)", .glyph = "@C5", .index = "lim", .mode = &b.lambda_lim_mode,
                .value = &b.lambda_lim_coef, .bitmap = "NAD_Func8.bmp"
            };
            s.Function_Row(f, {});
        }
    }
    if (s.On(9)) {
        s.Clause("5.8.6", {"Allgemeines Verfahren zur Ermittlung", "der Knicksicherheit (Th.II.O. im Zust.2)"});
        s.Param("(3)", "@g", "cE", &b.gamma_ce, {"Sicherheitsbeiwert für den E-Modul", "zur Berechnung von Formänderungen"});
    }
}

// Shear and torsion: members without and with shear reinforcement,
// flanges and interfaces.
void Shear_Rows(Builder& s, NadEC2Params& b) {
    // Group 10 encloses the whole function. Switching it off also hides torsion, lightweight and
    // plain concrete, flanges and joints, whatever their own groups say.
    if (s.On(10)) {
        s.Clause("6.2.2", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
        if (s.On(30)) {
            Shear_Without_Reinforcement(s, {"(1)", {"Beiwerte zur Ermittlung des", "Querkraftwiderstandes"}, "Rd,c",
                                            &b.c_rd_c, "min", &b.v_min_mode, &b.v_min_coef, "NAD_Func2a.bmp", "1",
                                            &b.k1_shear});
        }
        const Builder::Function nu{
            .clause = "(6)", .glyph = "@C7", .mode = &b.nu_mode, .value = &b.nu_shear, .format1 = "%5.3f",
            .format2 = "%5.3f", .bitmap = "NAD_Func2b.bmp"
        };
        s.Function_Row(nu, {"Festigkeitsabminderungsbeiwert", "für Querkraft"});
        if (s.On(11)) {
            // The copy keeps the mode pointer of the shear row, so both rows switch together. The
            // torsion factor has its own value, while its option buttons are locked and show the
            // choice made for shear.
            Builder::Function t = nu;
            t.clause = "6.3.2(4)";
            t.value = &b.nu_torsion;
            t.options_never = true;
            s.Function_Row(t, {"Festigkeitsabminderungsbeiwert", "für Torsion"});
        }
        // Defined ahead of the two group tests because groups 14 and 12 use it independently of
        // each other. η_1 follows the constant here and is left out in function mode.
        const Builder::Function nl{
            .clause = "(2)", .glyph = "@C7", .index = "l", .mode = &b.nu_l_mode, .value = &b.nu_l_shear,
            .format1 = "%5.3f", .format2 = "%5.3f", .suffix_glyph = " @C1", .suffix_index = "1",
            .suffix_in_mode1 = true, .bitmap = "NAD_Func2d.bmp"
        };
        if (s.On(14)) {
            s.Clause("11.6.1", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
            Shear_Without_Reinforcement(
                s, {"(1)", {"Beiwerte zur Ermittlung des Quer-", "kraftwiderstandes bei Leichtbeton"}, "lRd,c", &b.c_lrd_c,
                    "l,min", &b.v_l_min_mode, &b.v_l_min_coef, "NAD_Func2c.bmp", "l1", &b.k_l1});
            s.Function_Row(nl, {"Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Querkraft"});
        }
        // The torsion row of lightweight concrete has its own group: it
        // stands also where the shear rows of lightweight concrete do not.
        if (s.On(12)) {
            Builder::Function t = nl;
            // The copied clause number belongs to the shear row and is removed, so the torsion row
            // has an empty clause cell.
            t.clause = nullptr;
            t.value = &b.nu_l_torsion;
            t.options_never = true;
            s.Function_Row(t, {"Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Torsion"});
        }
        if (s.On(13)) {
            s.Clause("12.6.3", {"Querkraftbemesung, Bauteile aus", "unbewehrtem Beton"});
            // With the German annex the input is left out and the note takes its place at the same
            // x.
            const int at = s.Param("(2)", "k", "p", s.Na_De() ? nullptr : &b.k_p,
                                   {"Beiwert für die Bemessungs-", "spannung"}, "%5.2f", 121);
            if (s.Na_De()) s.Text(121, at, "s. NA-DE");
        }
        if (s.On(30)) {
            s.Clause("6.2.3", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
            s.Clause("(2)", {"Grenzen für die Druckstrebenneigung"});
            // The label is longer than a plain symbol, so the input moves right to 142. Both
            // limits use the same x to stay in one column.
            s.Param(nullptr, "min  cot @B0", nullptr, &b.cot_theta_min, {"untere Grenze"}, "%5.2f", 142);
            s.Param(nullptr, "max cot @B0", nullptr, &b.cot_theta_max, {"obere Grenze"}, "%5.2f", 142);
            s.Clause("(3)", {"Beiwerte zur Ermittlung der maximalen", "Querkrafttragfähigkeit"});
            s.Param(nullptr, "@E0", "cw", &b.alpha_cw, {"Beiwert zur Berücksichtigung des", "Spannungszustands im Druckgurt"});
            const Builder::Function n1{
                .glyph = "@C7", .index = "1", .mode = &b.nu_1_mode, .value = &b.nu_1, .format1 = "%5.3f",
                .format2 = "%5.3f", .bitmap = "NAD_Func7a.bmp"
            };
            s.Function_Row(n1, {"Festigkeitsabminderungsbeiwert für", "unter Querkraft gerissenem Beton"});
        }
        // Group 14 is tested a second time because the rows follow the order of the sheet: the
        // members with shear reinforcement in normal concrete come between the two lightweight
        // blocks.
        if (s.On(14)) {
            s.Clause("11.6.2", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
            const Builder::Function n1l{
                .clause = "(1)", .glyph = "@C7", .index = "1l", .mode = &b.nu_1l_mode, .value = &b.nu_1l,
                .format1 = "%5.3f", .format2 = "%5.3f", .suffix_glyph = " @C1", .suffix_index = "1",
                .suffix_in_mode1 = true, .bitmap = "NAD_Func7b.bmp"
            };
            s.Function_Row(n1l, {"Festigkeitsabminderungsbeiwert für", "unter Querkraft geriss. Leichtbeton"});
        }
        if (s.On(15)) {
            s.Clause("6.2.4", {"Schubkräfte zwischen Balkensteg", "und Gurten (Plattenbalken, Doppel-T)"});
            s.Param("(4)", "cot @B0", "fz", &b.cot_theta_f_tension, {"Druckstrebenneigung für Zuggurte"});
            s.Param(nullptr, "cot @B0", "fd", &b.cot_theta_f_compression, {"Druckstrebenneigung für Druckgurte"});
            s.Param("(6)", "k", nullptr, &b.k_flange, {"Beiwert für die aufnehmbare Zug-", "spannung ohne Anschlussbewehrung"});
        }
        if (s.On(16)) {
            s.Clause("6.2.5", {"Schubkraftübertragung in Fugen"});
            s.Clause("(1)", {"Rauhigkeitsbeiwerte c, @C6 und @C7", "in Abhängigkeit von der", "Oberflächenkategorie"});
            // Start 62 and step 48 give 62, 110 and 158, the positions of the three inputs in the
            // loop below. Change them together.
            s.Column_Heads({{"c", nullptr}, {"@C6", nullptr}, {"@C7", nullptr}}, 62, 48);
            for (std::size_t i = 0; i < 4; ++i) {
                const int at = s.y + 9;
                s.Input(62, at, &b.interface_c[i], "%4.2f");
                s.Input(110, at, &b.interface_mu[i], "%4.2f");
                s.Input(158, at, &b.interface_nu[i], "%4.2f");
                // The surface name comes from the block and passes through the same text
                // conversion as the literals.
                s.Text(206, at, b.surface_name[i].c_str(), Small_Font);
                s.y += 17;
            }
        }
    }
}

// Fatigue, crack width and slenderness limits for deflection.
void Fatigue_Crack_Deflection_Rows(Builder& s, NadEC2Params& b) {
    if (s.On(17)) {
        s.Clause("6.8.4", {"Nachweis gegen Ermüdung für", "Beton- und Spannstahl"});
        s.Param("(1)", "@g", "F,fat", &b.gamma_f_fat, {"Sicherheitsbeiwert für die", "Einwirkungen"});
        // Group 30 governs just the concrete check; the factor for the actions above it stays with
        // group 17 alone.
        if (s.On(30)) {
            s.Clause("6.8.7", {"Nachweis gegen Ermüdung des", "Betons unter Druck- oder", "Querkraftbeanspruchung"});
            s.Param("(1)", "k", "1", &b.k1_fatigue, {"Beiwert zur Ermittlung der", "Bemessungsfestigkeit des Betons"});
        }
    }
    if (s.On(18)) {
        s.Clause("7.3.4", {"Berechnung der Rissbreite"});
        s.Param("(3)", "k", "3", &b.k3_crack,
                {"Beiwerte zur Ermittlung des maximalen", "Rissabstands bei abgeschlossenem", "Rissbild"});
        s.Param(nullptr, "k", "4", &b.k4_crack, {}, "%5.3f");
    }
    if (s.On(19)) {
        s.Clause("7.4.2", {"Begrenzung der Verformungen", "ohne direkte Berechnung"});
        // As with the concrete cover, the reference to the table appears on a read-only sheet. It
        // adds a fourth line and moves the rows below down by 11 units.
        if (Nad_Sheet_State.ec2_editable)
            s.Clause("(2)", {"Biegeschlankheit:", "Beiwert zur Berücksichtigung des", "statischen Systems"});
        else
            s.Clause("(2)", {"Biegeschlankheit:", "Beiwert zur Berücksichtigung des", "statischen Systems",
                             "(vgl. Tabelle 7.4N)"});
        // The name of the system is drawn as index of K and labels the slot of k_system with the
        // same number. The input stands at 141 to make room for it.
        const char* const systems[5] = {"Einfeld", "Endfeld", "Mittelfeld", "Flachdecke", "Kragträger"};
        for (std::size_t i = 0; i < 5; ++i) s.Param(nullptr, "K", systems[i], &b.k_system[i], {}, "%5.2f", 141);
    }
}

// Bar spacing, minimum reinforcement and anchorage.
void Detailing_Rows(Builder& s, NadEC2Params& b) {
    if (s.On(20)) {
        s.Clause("8.2", {"Stababstände von Betonstählen"});
        s.Param("(2)", "k", "1", &b.k1_bar_spacing,
                {"Beiwert für den lichten Abstand zw.", "parellelen Einzelstählen od. Stahllagen"});
    }
    if (s.On(21)) {
        const Builder::Function f{
            .clause = "9.2.1.1", .paragraph = "(1)", .glyph = "A", .index = "s,min", .mode = &b.as_min_beam_mode, .value = &b.as_min_beam,
            .bitmap = "NAD_Func5.bmp", .na_de = true
        };
        s.Function_Row(f, {"Mindestbewehrung für Balken [cm²]"});
    }
    if (s.On(22)) {
        s.Clause("9.2.1.2", {"Mindeststützmomente", "an gelenkigen Endauflagern"});
        s.Param("(1)", "@BB", "1", &b.beta1, {"Anteil des größten Feldmoments", "am Stützmoment"}, "%5.3f");
    }
    if (s.On(23)) {
        s.Clause("9.2.1.4", {"Verankerung der unteren", "Bewehrung an Endauflagern"});
        s.Param("(1)", "@BB", "2", &b.beta2, {"Mindestanteil der Feldbewehrung", "an der unteren Bewehrung"}, "%5.3f");
    }
    if (s.On(24)) {
        s.Clause("9.2.2", {"Querkraftbewehrung"});
        const Builder::Function f{
            .clause = "(5)", .glyph = "@CB", .index = "w,min", .mode = &b.rho_w_min_mode, .value = &b.rho_w_min_coef,
            .format1 = "%5.3f", .format2 = "%5.3f", .bitmap = "NAD_Func6.bmp", .na_de = true
        };
        s.Function_Row(f, {"Mindestbewehrungsgrad der", "Querkraftbewehrung"});
    }
    if (s.On(25) && s.On(30)) {
        // Unlike the beam and wall rows this one does not set `na_de`, so the coefficient remains
        // an input with the German annex too.
        const Builder::Function f{
            .clause = "9.5.2", .paragraph = "(2)", .glyph = "A", .index = "s,min", .mode = &b.as_min_column_mode, .value = &b.as_min_column,
            .format2 = "%5.3f", .function_text = "= Funkt. von x", .bitmap = "NAD_Func3a.bmp"
        };
        s.Function_Row(f, {"Mindestbewehrung für Stützen [cm²]"});
        // The lower limit is entered as a factor of the concrete area, which is why A_c is drawn
        // behind the input on the returned line. It stays visible in both modes of the row above.
        const int at = s.Param(nullptr, "   min A", "s,min", &b.as_min_column_floor, {}, "%5.3f");
        s.Symbol(170, at, "A", "c");
    }
    if (s.On(26)) {
        const Builder::Function f{
            .clause = "9.6.2", .paragraph = "(1)", .glyph = "A", .index = "s,vmin", .mode = &b.as_vmin_wall_mode, .value = &b.as_vmin_wall,
            .format2 = "%5.3f", .bitmap = "NAD_Func3b.bmp", .na_de = true
        };
        s.Function_Row(f, {"Vertikale Mindestbewehrung", "für Wände [cm²]"});
    }
}

// The order of the calls is the order on the sheet. Each function starts at the cursor the one
// before has left, and one whose groups are all off leaves it unchanged.
void Building_Rows(Builder& s, NadEC2Params& b) {
    Safety_And_Strength_Rows(s, b);
    Concrete_Cover_Rows(s, b);
    Structural_Analysis_Rows(s, b);
    Shear_Rows(s, b);
    Fatigue_Crack_Deflection_Rows(s, b);
    Detailing_Rows(s, b);
}

void Fire_Rows(Builder& s, NadEC2Params& b) {
    s.Clause("2.3", {"Bemessungswerte der", "Materialeigenschaften"});
    // Shown for information: the never-active flag locks this input on an editable sheet as well.
    s.Param("(2)", "@g", "M,fi", &b.gamma_m_fi, {"Materialsicherheitsbeiwert"}, "%5.2f", 121, s.Never());
    s.Clause("3.2.3", {"Betonstahl"});
    int at = s.Param("(5)", "Klasse", nullptr, nullptr, {"Betonstahl-Klasse"});
    // The two choices share one field, which becomes 0 for class N and 1 for class X.
    Add_Choice_to_View_Area(s.Area(), 132, at, "N", Text_Font, BLACK_CI, 0, &b.steel_class_fire,
                            s.Editable());
    Add_Choice_to_View_Area(s.Area(), 182, at, "X", Text_Font, BLACK_CI, 1, &b.steel_class_fire,
                            s.Editable());
    s.Clause("3.3.3", {"thermische Leitfähigkeit des Betons"});
    {
        // λ_c: the limit value itself (mode 1) or a function of x (mode 2).
        const int line1 = s.y + 9, line2 = line1 + 17;
        Nad_EC2_Sheet_Row(s.Area(), line1, 33, P("(1)").c_str(), "", "", Text_Font);
        Add_Choice_to_View_Area(s.Area(), 55, line1, nullptr, Text_Font, BLACK_CI, 1, &b.lambda_c_mode,
                                s.Editable());
        Add_Choice_to_View_Area(s.Area(), 55, line2, nullptr, Text_Font, BLACK_CI, 2, &b.lambda_c_mode,
                                s.Editable());
        s.Symbol(67, line1, "@C5", "c");
        if (b.lambda_c_mode == 2) {
            s.Text(110, line1, "= Funkt. von x", Small_Font);
            s.Text(67, line2, "   mit x =", Small_Font);
            s.Input(121, line2, &b.lambda_c_coef, "%5.3f");
        } else {
            s.Text(121, line1, "=  Grenzwert");
            s.Text(67, line2, "   x    ");
            s.Text(121, line2, "(Funktion wird ignoriert)", Small_Font);
        }
        Add_Bitmap_to_View_Area(s.Area(), Bitmap("NAD_Func4.bmp").c_str(), 206, line1 - 5, 382,
                                line2 + 5, WHITE_CI);
        s.y += 41;
    }
    s.Clause("6.1", {"Hochfester Beton"});
    at = s.Param("(5)", "Klasse", nullptr, nullptr, {"Beton-Klasse für hochfesten Beton"});
    const char* const classes[3] = {"1", "2", "3"};
    // The loop index runs from 0 but the stored class from 1, so the button "3" stands at 127 + 60
    // = 187 and stores 3.
    for (int i = 0; i < 3; ++i)
        Add_Choice_to_View_Area(s.Area(), 127 + 30 * i, at, classes[i], Text_Font, BLACK_CI, i + 1,
                                &b.hsc_class_fire, s.Editable());
    // With the German annex both reduction factors are shown but locked. This goes with
    // Nad_Build_EC2_Sheet, which sets them to 1.0 for such a block.
    int* fire_inputs = s.Na_De() ? s.Never() : s.Editable();
    if (s.On(28)) {
        s.Clause("6.4.2.1", {"Stützen und Wände"});
        s.Param("(3)", "k", nullptr, &b.k_section_fire, {"Beiwert für die Querschnittsreduktion", "bei hochfestem Beton"},
                "%5.3f", 121, fire_inputs);
    }
    if (s.On(29)) {
        s.Clause("6.4.2.2", {"Balken und Platten"});
        s.Param("(2)", "k", "m", &b.k_m_fire, {"Beiwert für die Momententragfähigkeit", "bei hochfestem Beton"}, "%5.3f",
                121, fire_inputs);
    }
}

// Follows the pattern of the building rows but edits the separate bridge fields, so a value
// changed here leaves its counterpart for buildings alone. Several row groups are shared:
// switching off group 10, for instance, removes the shear rows from both standards.
void Bridge_Rows(Builder& s, NadEC2Params& b) {
    if (s.On(0)) {
        Safety_Factors(s, b.gamma_c_bridge, b.gamma_s_bridge, true);
        s.Clause("5.10.9", {"Streuung der Vorspannkraft", "im Grenzz. d. Gebrauchstauglichkeit"});
        s.Clause("(1)P", {"und der Ermüdung"});
        s.Column_Heads({{"r", "sup"}, {"r", "inf"}});
        s.Pair(&b.r_sup[0], &b.r_inf[0], "sofortiger oder ohne Verbund");
        // Group 1, which adds the further design situations above, also decides on the second pair
        // of prestress factors.
        if (s.On(1)) s.Pair(&b.r_sup[1], &b.r_inf[1], "Nachträglicher Verbund");
    }
    if (s.On(2) || s.On(3)) {
        s.Clause("3.1.6", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
        if (s.On(2))
            s.Param("(101)P", "@E0", "cc", &b.alpha_cc_bridge, {"Abminderungsbeiwert für die", "Betondruckfestigkeit"});
        if (s.On(3))
            s.Param("(102)P", "@E0", "ct", &b.alpha_ct_bridge, {"Abminderungsbeiwert für die", "Betonzugfestigkeit"});
    }
    // Group 30 is not asked here, unlike in the building section, so group 10 alone brings up the
    // bridge shear rows.
    if (s.On(10)) {
        s.Clause("6.2.2", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
        Shear_Without_Reinforcement(s, {"(101)", {"Beiwerte zur Ermittlung des", "Querkraftwiderstandes"}, "Rd,c",
                                        &b.c_rd_c_bridge, "min", &b.v_min_bridge_mode, &b.v_min_coef_bridge,
                                        "NAD_Func2a.bmp", "1", &b.k1_shear_bridge});
        s.Clause("6.2.3", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
        s.Clause("(2)", {"Grenzen für die Druckstrebenneigung"});
        s.Param(nullptr, "min  cot @B0", nullptr, &b.cot_theta_min_bridge, {"untere Grenze"}, "%5.2f", 142);
        s.Param(nullptr, "max cot @B0", nullptr, &b.cot_theta_max_bridge, {"obere Grenze"}, "%5.2f", 142);
        s.Clause("(103)", {"Beiwerte zur Ermittlung der maximalen", "Querkrafttragfähigkeit"});
        s.Param(nullptr, "@E0", "cw", &b.alpha_cw_bridge, {"Beiwert zur Berücksichtigung des", "Spannungszustands im Druckgurt"});
        const Builder::Function n1{
            .glyph = "@C7", .index = "1", .mode = &b.nu_1_bridge_mode, .value = &b.nu_1_bridge, .format1 = "%5.3f",
            .format2 = "%5.3f"
        };
        s.Function_Row(n1, {"Festigkeitsabminderungsbeiwert für", "unter Querkraft gerissenem Beton"});
    }
    if (s.On(17)) {
        s.Clause("6.8.7", {"Nachweis gegen Ermüdung des", "Betons unter Druck- oder", "Querkraftbeanspruchung"});
        s.Param("(101)", "k", "1", &b.k1_fatigue_bridge, {"Beiwert zur Ermittlung der", "Bemessungsfestigkeit des Betons"});
    }
    // The stress limits have no group of their own and appear together with α_cc. Factor k_1 is in
    // slot 0 and k_5 in slot 4.
    if (s.On(2)) {
        s.Clause("7.2", {"Begrenzung der Spannungen"});
        s.Param("(102)", "k", "1", &b.stress_k[0], {"Faktor für zulässige", "Betondruckspannung"});
        s.Param("(3)", "k", "2", &b.stress_k[1], {"Faktor fü Betondruckspannung", "(lineares Kriechen)"});
        s.Param("(5)", "k", "3", &b.stress_k[2], {"Faktor fü Stahlspannung"});
        s.Param("(5)", "k", "4", &b.stress_k[3], {"Faktor fü Stahlspannung", "(infolge indirekter Einwirkung)"});
        s.Param("(5)", "k", "5", &b.stress_k[4], {"Faktor fü Spannstahlspannung"});
    }
    // Depends on group 25 alone; the column row for buildings needs group 30 in addition.
    if (s.On(25)) {
        const Builder::Function f{
            .clause = "9.5.2", .paragraph = "(2)", .glyph = "A", .index = "s,min", .mode = &b.as_min_column_bridge_mode,
            .value = &b.as_min_column_bridge, .format2 = "%5.3f", .bitmap = "NAD_Func3a.bmp"
        };
        s.Function_Row(f, {"Mindestbewehrung für Stützen [cm²]"});
        const int at = s.Param(nullptr, "   min A", "s,min", &b.as_min_column_floor_bridge, {}, "%5.3f");
        s.Symbol(170, at, "A", "c");
    }
}

}  // namespace

// Draws the two shaded cells and the texts of a row, and returns the lower edge of the row. Here y
// is the text line, not the top: the cells reach from y - 5 to y + height. The texts are drawn as
// given, so callers convert them with Nad_Print_Text first.
int Nad_EC2_Sheet_Row(int area, int y, int height, const char* clause, const char* symbol, const char* text,
                      int font) {
    // A negative area draws nothing and still returns the end of the row, so a caller can work out
    // positions without a view.
    if (area < 0) return y + height;
    // With a height of 0 or less the shading is left out and the texts are drawn alone.
    if (height > 0) {
        Allocate_Colours();
        Add_Filled_Rect_to_View_Area(area, 4, y - 5, 56, y + height, EC2_Sheet.colour.cell);
        Add_Filled_Rect_to_View_Area(area, 200, y - 5, 382, y + height, EC2_Sheet.colour.cell);
    }
    if (clause && *clause) Add_Text_to_View_Area(area, 10, y, clause, font, BLACK_CI, 0);
    if (symbol && *symbol) Add_Text_to_View_Area(area, 67, y, symbol, font, BLACK_CI, 0);
    if (text && *text) Add_Text_to_View_Area(area, 206, y, text, font, BLACK_CI, 0);
    return y + height;
}

// Rebuilds the whole sheet from the block and the shared state. Colours, row flags and the
// editable flag must be set before the rows are built, because the rows read them to choose their
// colours, their presence and some of their texts. The block must stay valid while the sheet is in
// use, since the inputs are given pointers to its fields.
void Nad_Build_EC2_Sheet(int area, NadEC2Params* block, int editable) {
    Allocate_Colours();
    Nad_EC2_Row_Flags();
    Nad_Sheet_State.ec2_editable = editable ? 1 : 0;
    Nad_Sheet_State.ec2_never_editable = 0;
    Clear_View_Area(area);
    // Without a block the area has been cleared and is still updated below, which leaves an empty
    // sheet instead of the old one.
    if (block) {
        Builder s(area, *block);
        if (s.Standard(0, "EN 1992-1-1 (Eurocode 2, Hochbau)", true)) Building_Rows(s, *block);
        // The group is tested before Standard is called, so a standard that is filtered out gets
        // no title bar and takes no space; the next one moves up.
        if (s.On(27) && s.Standard(1, "EN 1992-1-2 (Eurocode 2, Brandfall)", false)) Fire_Rows(s, *block);
        if (s.On(31) && s.Standard(2, "EN 1992-2 (Eurocode 2, Betonbrücken)", false)) Bridge_Rows(s, *block);
        // Writes to the caller's block, also when the fire section is folded or filtered out. For
        // the German annex any other value in these two factors is overwritten with 1.0 on each
        // build.
        if (block->code != 0) {
            block->k_section_fire = 1.0;
            block->k_m_fire = 1.0;
        }
    }
    Update_View_Area(area);
}
