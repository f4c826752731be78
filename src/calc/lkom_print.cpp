// Print tables of the load collectives of one check of the checks editor: a
// grid with one line per collective and one column per load case (and
// imperfection), or one paragraph per collective when the grid would be too
// wide.

#include "calc/lkom_print.h"

#include <cstdio>
#include <string>

#include "calc/lkom_gen.h"
#include "combination/selection_lists.h"
#include "combination/timber_params.h"
#include "model/settings.h"
#include "sheetdata/check_params.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "platform/number_format.h"

namespace {

// Inline codes of the print-list format: 0xCE opens a code; 0xC0 is drawn as gamma.
const std::string kCode = "\xCE";
const std::string kGamma = "\xC0";

// Types whose tables show the design situation. Every load-bearing id is among them, so the kmod
// and gamma columns never appear without the situation column before them.
bool Design_Situation_Type(int id) { return id == 31 || id == 39 || id == 121 || id == 125 || id == 221 || id == 225; }
bool Din_Load_Bearing(int id) { return id == 121 || id == 125; }
bool Ec5_Load_Bearing(int id) { return id == 221 || id == 225; }
bool Load_Bearing(int id) { return Din_Load_Bearing(id) || Ec5_Load_Bearing(id); }

// Null for imperfections, whose row numbers are negative, for a load case that is not in the
// selection list, and for one without a valid action index. The pointer leads into the list's own
// entries, so it must not be kept across a refill of the list.
const CombEinw* Action_Of_Number(int number) {
    if (number <= 0) return nullptr;
    const CombLf* lf = Find_Comb_Lf(number);
    if (!lf) return nullptr;
    const auto& e = Comb_List_State().Comb_Einw_List.entries;
    return (lf->action >= 0 && lf->action < static_cast<int>(e.size())) ? &e[static_cast<std::size_t>(lf->action)]
                                                                         : nullptr;
}

// Accidental wins when a collective has both kinds of action. The texts are all two characters
// wide to keep the columns aligned, and Gamma_M compares them including the trailing blank.
const char* Situation_Text(const NchwLkom& c) {
    bool accidental = false, seismic = false;
    for (const NchwLkomRow& r : c.rows)
        if (const CombEinw* a = Action_Of_Number(r.number)) {
            accidental |= a->category == COMB_CATEGORY_ACCIDENTAL;
            seismic |= a->category == COMB_CATEGORY_EARTHQUAKE;
        }
    return accidental ? "A " : seismic ? "E " : "SV";
}

double Kmod(const NchwLkom& c, int id) {
    std::vector<KernelLkomRow> rows;
    for (const NchwLkomRow& r : c.rows) rows.push_back(KernelLkomRow{r.number, r.psi, r.gamma});
    return Ec5_Load_Bearing(id) ? Max_Kmod_EC5_Of_Rows(rows) : Max_Kmod_Of_Rows(rows);
}

// Takes the text from Situation_Text. The DIN types have a value for each of the three situations;
// the others have one for accidental, and earthquake shares the value of the persistent situation.
double Gamma_M(const char* situation, int id) {
    const std::string s = situation;
    if (Din_Load_Bearing(id)) {
        // The partial factors of the checks' general settings (1.3, 1.0 and
        // 1.3 unless the engineer set others), as the calculation takes them.
        const CheckLibTimberParams& p = Check_Lib_Timber_Params();
        return s == "A " ? p.gamma_m_accidental : s == "E " ? p.gamma_m_earthquake : p.gamma_m;
    }
    const NadEC5Params& b = Timber_EC5_Block();
    return s == "A " ? b.gamma_M_accidental : b.gamma_M_solid;
}

const NchwLkomRow* Row_Of(const NchwLkom& c, int number) {
    for (const NchwLkomRow& r : c.rows)
        if (r.number == number) return &r;
    return nullptr;
}

// Always five characters, the width of one grid column: 1.35 becomes " 1.35" and a missing row
// becomes a dash. A load case that is present with factor 0 shows " 0.00", so the two cases stay
// distinct. Longer numbers are cut so that they cannot shift the columns after them.
std::string Cell(const NchwLkom& c, int number) {
    const NchwLkomRow* r = Row_Of(c, number);
    if (!r) return "  -  ";
    char buf[64];
    Num_Snprintf(buf, sizeof buf, "%5.2f", r->factor);
    return std::string(buf).substr(0, 5);
}

// kmod follows the component's service class while the table is printed.
class ServiceClassScope {
public:
    // The class in force counts from 1, the stored parameter from 0: class 2 is stored as 1, and 0
    // stays 0. The old value is saved first, because the parameter block is shared with other
    // code.
    ServiceClassScope() : saved_(Check_Lib_Timber_Params().service_class) {
        Check_Lib_Timber_Params().service_class = std::max(0, Service_Class_In_Force() - 1);
    }
    // Restoring in the destructor covers every way out of the printing function. Copying is ruled
    // out below, since a copy would restore the value a second time.
    ~ServiceClassScope() { Check_Lib_Timber_Params().service_class = saved_; }
    ServiceClassScope(const ServiceClassScope&) = delete;
    ServiceClassScope& operator=(const ServiceClassScope&) = delete;

private:
    int saved_;
};

}  // namespace

int Print_Lkom_Table(const Nchw& check, const NchwLkomGenRule* rule, KavStream& f) {
    // Must stand before the first Kmod call and live to the end of the function.
    ServiceClassScope scope;
    const auto& lists = Comb_List_State();
    const int id = check.type ? check.type->id : 0;
    const int n = lists.Comb_Lf_List.count(), m = lists.Comb_Imperf_List.count();
    const bool imperf_columns = Lkom_Gen_State().Comb_List_Imperf_Mode == 2 && m >= 1;
    const int L = imperf_columns ? n + m : n;
    const bool ds = Design_Situation_Type(id);
    // Equals the number of explanatory lines written below the title: one, or two when the design
    // situations are explained. A line added there has to be counted here.
    const int h = ds ? 2 : 1;
    // Equals the number of column positions written on the line after it: the third one is needed
    // only when imperfection columns stand between the load cases and the situation.
    const int g = (ds && imperf_columns) ? 3 : 2;
    // The limit depends on the columns at the right edge. With 20 load cases and 3 imperfections L
    // is 23: a load-bearing type, limited to 22 by its extra kmod and gamma columns, changes to
    // paragraphs. Types 31 and 39 keep the grid up to 24, the others up to 25.
    const bool list_layout =
        L > 25 || ((id == 31 || id == 39) && L == 25) || (Load_Bearing(id) && L > 22);
    f.Write("#SHOWTABLE\n");
    f.Printf("0 1 %d\n", h);
    if (rule)
        f.Printf(" %sHLastkollektive der Generierungsvorschrift %d zum Nachweis %d%sr\n", kCode.c_str(), rule->number,
                 check.number, kCode.c_str());
    else
        f.Printf(" %sHLastkollektive zum Nachweis %d%sr\n", kCode.c_str(), check.number, kCode.c_str());
    f.Write(Cp850(" Faktorisierung der Lastfälle. Negative Lastfallnummern beziehen sich auf Imperfektionen\n"));
    if (ds)
        f.Write(Cp850(" BS=Bemessungssituation, SV=ständig und vorübergehend, A=außergewöhnlich, E=Erdbeben\n"));
    const auto& lfs = lists.Comb_Lf_List.entries;
    const auto& imps = lists.Comb_Imperf_List.entries;
    if (!list_layout) {
        f.Printf("1 0 -1 -1 %d", g);
        if (L > 17) f.Write(" 0 0 0 0 0 0 0 2");
        f.Write("\n");
        // Each load case takes five characters, so the position behind them grows by 5 per case: n
        // = 4 gives 26.7. The third position counts the imperfections too: with 2 of them L is 6
        // and it becomes 38.0.
        f.Printf("6.0 %.1f", static_cast<double>(static_cast<float>(5 * n + 6.7)));
        if (g == 3) f.Printf(" %.1f", static_cast<double>(static_cast<float>(5 * L + 8)));
        f.Write("\n");
        f.Write("  LK  ");
        for (const CombLf& lf : lfs) f.Printf("%4d ", lf.number);
        if (imperf_columns) {
            f.Write(" ");
            // Negative, because the rows of a collective carry imperfections under their negated
            // number; the cells below are looked up in the same way.
            for (const CombImperf& im : imps) f.Printf("%4d ", -im.number);
        }
        if (id == 31 || id == 39) f.Write("   BS");
        else if (Load_Bearing(id))
            f.Write("   BS  k" + kCode + "\\mod" + kCode + "r  " + kGamma + kCode + "\\M" + kCode + "r");
        f.Write("\n");
        for (const auto& c : check.lkoms) {
            f.Printf("%5d  ", c->number);
            for (const CombLf& lf : lfs) f.Write(Cell(*c, lf.number));
            if (imperf_columns) {
                f.Write(" ");
                for (const CombImperf& im : imps) f.Write(Cell(*c, -im.number));
            }
            // Found once per collective and used both for the situation column and for choosing
            // the gamma value.
            const char* sit = Situation_Text(*c);
            // The order of these columns must follow the heading: situation, kmod, gamma.
            if (ds) f.Printf("  %s", sit);
            if (Load_Bearing(id)) {
                f.Printf("  %.2f", Kmod(*c, id));
                f.Printf(" %.2f", Gamma_M(sit, id));
            }
            f.Write("\n");
        }
    } else {
        // Paragraph form: three fixed column positions, whatever the number of load cases.
        f.Write("1 0 -1 -1 3\n");
        f.Write("0.0 4.0 10.0\n");
        f.Write("  LF  Fakt.\n");
        for (const auto& c : check.lkoms) {
            f.Write(" " + kCode + "{" + kCode + "R0xf00} " + kCode + "b");
            f.Printf("LK %d:", c->number);
            const char* sit = Situation_Text(*c);
            if (ds) f.Printf(" (%s)", sit);
            f.Write(kCode + "r\n");
            if (Load_Bearing(id))
                f.Printf(" %s{%sR0xf00} kmod=%.2f%sr\n", kCode.c_str(), kCode.c_str(), Kmod(*c, id), kCode.c_str());
            // Only the rows the collective really has, in their stored order, so no dashes occur
            // here; imperfections show up with their negative number. The gamma value of the grid
            // is not part of this form.
            for (const NchwLkomRow& r : c->rows) f.Printf(" %3d %5.2f\n", r.number, r.factor);
        }
    }
    f.Write("#END_OF_TEXT\n\n");
    return 1;
}

// Lists the collectives of the check that owns the current collective. Without a current
// collective, or one with no owner, the table consists of its headings only. Imperfection columns
// appear whenever the list has entries, independent of the generator's imperfection mode.
void Print_Lkom_Rows_Table(KavStream& f) {
    const auto& lists = Comb_List_State();
    const int n = lists.Comb_Lf_List.count(), m = lists.Comb_Imperf_List.count();
    // Width of the load case block, at least 24 characters to leave room for the heading text.
    // With 3 load cases the block is 24 wide and 9 blanks fill it up; with 6 it is 31 and one
    // blank is left.
    const int b = n <= 4 ? 24 : 5 * n + 1;
    f.Write("#SHOWTABLE\n");
    f.Write("0 1 0\n");
    f.Write(" generierte Lastkollektive (zeilenweise)\n");
    f.Write("2 0 -1 -1 2\n");
    // Both branches equal b + 6, the block's width plus the six characters of the first column.
    f.Printf("6.0 %f\n", n <= 4 ? 30.0 : static_cast<double>(b + 6));
    f.Write(Cp850(" Last-  Faktoren der Lastfälle  "));
    if (m != 0) {
        // The test keeps the count positive: 5 load cases give 2 blanks, while 4 would give -3,
        // which turns into a huge length in the unsigned conversion.
        if (n > 4) f.Write(std::string(static_cast<std::size_t>(5 * n - 23), ' '));
        f.Write("Imperfekt.\n");
    } else {
        f.Write("\n");
    }
    const std::string gap(static_cast<std::size_t>(std::max(0, b - 5 * n)), ' ');
    f.Write(" koll.");
    for (const CombLf& lf : lists.Comb_Lf_List.entries) f.Printf("%5d", lf.number);
    f.Write(gap);
    for (const CombImperf& im : lists.Comb_Imperf_List.entries) f.Printf("%5d", im.number);
    f.Write("\n");
    const NchwLkom* current = Nchw_Model_State().Cur_Nchw_Lkom;
    if (current && current->owner) {
        int count = 0;
        for (const auto& c : current->owner->lkoms) {
            // A running number from 1, not the collective's own number as in Print_Lkom_Table.
            f.Printf("%5d  ", ++count);
            for (const CombLf& lf : lists.Comb_Lf_List.entries) {
                const NchwLkomRow* r = Row_Of(*c, lf.number);
                if (r) f.Printf(" %.2f", r->factor);
                else f.Write("  -  ");
            }
            f.Write(gap);
            for (const CombImperf& im : lists.Comb_Imperf_List.entries) {
                // The heading shows the imperfection's plain number, but the rows store it
                // negated, so the lookup needs the minus sign.
                const NchwLkomRow* r = Row_Of(*c, -im.number);
                if (r) f.Printf(" %.2f", r->factor);
                else f.Write("  -  ");
            }
            f.Write("\n");
        }
    }
    f.Write("#END_OF_TEXT\n\n");
}
