// Print texts of the extremisation rules of timber checks: the load-bearing
// rules as tables per kmod group, the deflection rules per part with their
// creep-modified combination factors.

#include "combination/rule_texts.h"

#include <string>

#include "combination/selection_lists.h"
#include "combination/timber_params.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_stream.h"

namespace {

// Inline code of the print-file format: 0xCE and the code letter.
std::string C(char x) { return std::string("\xCE") + x; }
const std::string PSI = "\xB8";
const std::string GAMMA = "\xC0";
const std::string LEQ = "\xF3";

// Lower index: ⟨T⟩ text ⟨r⟩.
std::string Sub(const std::string& text) { return C('T') + text + C('r'); }

// KavStream gets the text and the line end as two writes, so text passed here carries no line
// break of its own.
void Line(KavStream& f, const std::string& text) {
    f.Write(text);
    f.Write("\n");
}

// Opens a table block that End has to close. In the calls here the second number of `counts` is
// the number of title lines and the third the number of text lines before the column definition,
// counting the blank line written below. "0 1 3" thus means one title, the blank line and two
// lines of text. Whoever adds or removes a text line has to change the number too.
void Table_Head(KavStream& f, const char* counts, const std::string& title) {
    Line(f, "#SHOWTABLE");
    Line(f, counts);
    Line(f, title);
    Line(f, " ");
}

std::string H1(const KernelExtrRule& rule) {
    return " " + C('H') + Kav_Format_String("%d: %s", rule.number, rule.name.c_str()) + C('r');
}

// Both variants of the first column are six characters wide, so the factor headings stay above the
// numbers of R4 for either basis.
std::string C4(int basis) {
    return std::string(basis == EXTR_BASIS_LOAD_CASES ? "  LF  " : " Einw.") + "  " + PSI + Sub("dom") + "  " + PSI +
           Sub("sub") + "   " + GAMMA + Sub("sup") + "  " + GAMMA + Sub("inf");
}

// Column definition for rows without a ψ2 column. The last number of the first line equals the
// count of positions in the second, here two and in F5 three.
void F4(KavStream& f) {
    Line(f, "1 0 -1 -1 2");
    Line(f, "6.0 18.5");
}

void F5(KavStream& f, bool ec5) {
    Line(f, "1 0 -1 -1 3");
    Line(f, ec5 ? "6.0 18.5 31.0" : "6.0 18.5 31.5");
}

// Fixed widths keep the columns under the C4 heading. Row 3 with 1, 0.7, 1.5 and 0 prints as "   3
// 1.00  0.70   1.50  0.00". A factor of 100 or more would push the rest of its line to the right.
std::string R4(const ExtrFactorRow& r) {
    return Kav_Format_String("%4d   %5.2f %5.2f  %5.2f %5.2f", r.number, r.psi_dom, r.psi_sub, r.gamma_sup,
                             r.gamma_inf);
}

void End(KavStream& f) {
    Line(f, "#END_OF_TEXT");
    Line(f, "");
}

// Writes one heading per kmod group with its rows below, then the end mark. The opening #SHOWTABLE
// is not written here, so the caller has to have begun the text.
void Print_Kmod_Groups(KavStream& f, const KernelExtrRule& rule, bool ec5) {
    const KmodGroups groups = Group_Rows_By_Kmod(rule, ec5);
    for (std::size_t k = 1; k <= groups.kmod.size(); ++k) {
        Line(f, " " + C('{') + C('R') + "0xf00} " + C('b') +
                    Kav_Format_String("Gruppe %d: kmod = %.2f", static_cast<int>(k), groups.kmod[k - 1]) + C('r'));
        // The groups are cumulative: group k repeats the rows of the groups before it. With rows
        // in groups 1, 2 and 2, the first heading gets one row and the second all three. A row
        // whose group is below 1 is left out everywhere.
        for (std::size_t i = 0; i < rule.rows.size(); ++i) {
            const int g = groups.group_of_row[i];
            if (g >= 1 && g <= static_cast<int>(k)) Line(f, R4(rule.rows[i]));
        }
    }
    End(f);
}

// Gives just the number for the printed ψ2 column; the factors in the row come from the part
// functions. A row whose action is not found gets 1.0.
double Psi2_Of_Row(const KernelExtrRule& rule, const ExtrFactorRow& r, bool ec5) {
    const CombEinw* a = Row_Action(rule.basis, r.number);
    if (!a) return 1.0;
    return ec5 ? Get_Psi2_EC(a) : Get_Psi2_DIN(a);
}

std::string Check_Intro(int check_number) {
    return Kav_Format_String(" Extremalbildungsvorschrift zum Nachweis %d, ", check_number);
}

}  // namespace

void Print_Kmod_Groups_DIN1052(KavStream& f, const KernelExtrRule& rule) { Print_Kmod_Groups(f, rule, false); }
void Print_Kmod_Groups_EC5(KavStream& f, const KernelExtrRule& rule) { Print_Kmod_Groups(f, rule, true); }

// Prints two tables from the same rule rows. Each row passes through the function of its part,
// which returns a changed copy, so the rule itself stays as it was.
void Print_Extr_Rule_DIN1052_Deflection(KavStream& f, const KernelExtrRule& rule, int check_number) {
    const double kdef = Check_Lib_Timber_Params().kdef;
    // Part A: variable actions without creep.
    Table_Head(f, "0 1 3", H1(rule));
    Line(f, " " + C('H') + "A:" + C('r') + Check_Intro(check_number) + C('H') + "Teilnachweis A:" + C('r') + "  w" +
                Sub("Q,inst") + " " + LEQ + " w" + Sub("A,zul"));
    Line(f, " mit w" + Sub("Q,inst") + " = Durchbiegungen aus " + C('_') + Cp850("veränderlichen") + C('r') +
                " Einwirkungen " + C('_') + "ohne" + C('r') + " Kriecheinfluss");
    F4(f);
    Line(f, C4(rule.basis));
    for (const ExtrFactorRow& r : rule.rows) Line(f, R4(Din1052_Part_A_Row(r, rule.basis)));
    End(f);
    // Part B: final minus permanent instantaneous deflection.
    Line(f, "#SHOWTABLE");
    // This block has no title line, hence the 0 in the middle, and four text lines. Table_Head
    // would write a title and a blank line, so the block is opened by hand.
    Line(f, "0 0 4");
    Line(f, " " + C('H') + "B:" + C('r') + Check_Intro(check_number) + C('H') + "Teilnachweis B:" + C('r') + "  w" +
                Sub("fin") + " - w" + Sub("G,inst") + " " + LEQ + " w" + Sub("B,zul"));
    // The literals with umlauts go through Cp850, while control codes and Greek letters are joined
    // outside the call because they are already bytes of the print format.
    Line(f, Cp850(" Erläuterung: Die zeitabhängigen Verformungen (Kriecheinfluss) in w") + Sub("fin") +
                " werden mit dem Verformungsbeiwert k" + Sub("def") +
                Kav_Format_String(" = %.2f ", kdef) + Cp850("berücksichtigt."));
    Line(f, " Unter Anwendung der DIN 1052:2004-08 Abs. 8.3 Gleichungen (6), (7) und (8) ergeben sich hierdurch "
            "modifizierte Kombinationsbeiwerte:");
    // By these formulas ψ0 = 0.7, ψ2 = 0.3 and kdef = 0.6 give ψdom = 1 + 0.18 = 1.18 and ψsub =
    // 0.7 + 0.18 = 0.88, while a permanent action gets 0.6 for both.
    Line(f, Cp850(" für ständige Einwirkungen: ") + PSI + Sub("dom") + " = " + PSI + Sub("sub") + " = k" + Sub("def") +
                Cp850(";   für veränderlich Einwirkungen: ") + PSI + Sub("dom") + " = 1 + " + PSI + Sub("2") + " k" +
                Sub("def") + "  und  " + PSI + Sub("sub") + " = " + PSI + Sub("0") + " + " + PSI + Sub("2") + " k" +
                Sub("def"));
    F5(f, false);
    Line(f, C4(rule.basis) + "    " + PSI + Sub("2"));
    for (const ExtrFactorRow& r : rule.rows) {
        const CombEinw* a = Row_Action(rule.basis, r.number);
        const ExtrFactorRow b = Din1052_Part_B_Row(r, rule.basis, kdef);
        // Permanent actions have no ψ2 and show a dash. A row without an action takes the other
        // branch and prints 1.00, the fallback of Psi2_Of_Row.
        if (a && a->category == COMB_CATEGORY_PERMANENT)
            Line(f, R4(b) + "    -");
        else
            Line(f, R4(b) + Kav_Format_String("  %5.2f", Psi2_Of_Row(rule, r, false)));
    }
    End(f);
}

void Print_Extr_Rule_DIN1052_Creep(KavStream& f, const KernelExtrRule& rule, int check_number) {
    const double kdef = Check_Lib_Timber_Params().kdef;
    Table_Head(f, "0 1 4", H1(rule));
    Line(f, Kav_Format_String(" Extremalbildungsvorschrift zum Nachweis %d: w", check_number) + Sub("fin") + " " +
                LEQ + " w" + Sub("zul") + " mit w" + Sub("fin") +
                Cp850(" = Durchbiegung unter Berücksichtigung des Kriecheinflusses."));
    // Here creep acts on γ and leaves ψ alone: by this text γ = 1.35 and kdef = 0.6 lead to 1.35 *
    // 1.6 = 2.16.
    Line(f, Cp850(" Die zeitabhängigen Verformungen (Kriecheinfluss) werden durch Multiplikation der "
                  "Teilsicherheitsfaktoren mit (1 + k") +
                Sub("def") + ")");
    Line(f, Cp850(" berücksichtigt. (k") + Sub("def") + Kav_Format_String(" = %.2f)", kdef));
    F4(f);
    Line(f, C4(rule.basis));
    for (const ExtrFactorRow& r : rule.rows) Line(f, R4(Creep_Gamma_Row(r, kdef)));
    End(f);
}

void Print_Extr_Rule_EC5_Deflection(KavStream& f, const KernelExtrRule& rule, int check_number,
                                    const std::array<int, 3>& parts) {
    const double kdef = Ec5_Kdef();
    // Decides whether part C is printed as a characteristic or as a quasi-permanent net
    // deflection; parts A and B do not depend on it.
    const bool characteristic_net = Timber_EC5_Block().net_deflection_rule == 1;
    static const char* const ordinals[3] = {"(erste Teilkombination)", "(zweite Teilkombination)",
                                            "(dritte Teilkombination)"};
    // The text ends inside an opened lower index. Each branch below must add the index word and
    // then C('r'), otherwise the rest of the line would stay lowered.
    const std::string intro = Check_Intro(check_number) + C('H') + "Teilnachweis: w" + C('T');
    const std::string kdef_text = "; k" + Sub("def") + Kav_Format_String(" = %.2f", kdef);
    // The ordinals count the tables printed, not the parts. With parts = {0, 1, 1}, part B is
    // titled "erste" and part C "zweite Teilkombination".
    int printed = 0;
    for (int p = 0; p < 3; ++p) {
        if (!parts[static_cast<std::size_t>(p)]) continue;
        Table_Head(f, "0 1 2", H1(rule) + " " + ordinals[printed]);
        ++printed;
        // Tables with a ψ2 column: part B, and part C in its characteristic form. The column
        // definition, the heading and the rows below all follow this flag and have to agree.
        const bool five = p == 1 || (p == 2 && characteristic_net);
        if (p == 0)
            Line(f, intro + "inst" + C('r') + " (Durchbiegungen auf charakteristischem Niveau ohne Kriecheinfluss)");
        else if (p == 1)
            Line(f, intro + "fin" + C('r') + " (= w" + Sub("inst") + " + w" + Sub("creep") + " = w" + Sub("inst") +
                        " mit Kriecheinfluss)" + kdef_text);
        else if (characteristic_net)
            Line(f, intro + "net,fin" + C('r') + " (charakteristische Netto-Enddurchbiegung)" + kdef_text);
        else
            Line(f, intro + "net,fin" + C('r') + Cp850(" (quasiständige Netto-Enddurchbiegung)") + kdef_text);
        if (five) {
            F5(f, true);
            Line(f, C4(rule.basis) + "   (" + PSI + Sub("2") + ")");
        } else {
            F4(f);
            Line(f, C4(rule.basis));
        }
        // Part A prints the rule's rows unchanged. The characteristic part C uses the same row
        // function as part B, so their factors are equal and just the introduction differs; the
        // quasi-permanent form has its own.
        for (const ExtrFactorRow& r : rule.rows) {
            if (p == 0)
                Line(f, R4(r));
            else if (five)
                Line(f, R4(Ec5_Part_B_Row(r, rule.basis, kdef)) +
                            Kav_Format_String("  %5.2f", Psi2_Of_Row(rule, r, true)));
            else
                Line(f, R4(Ec5_Part_C_Quasi_Row(r, rule.basis, kdef)));
        }
        End(f);
    }
}
