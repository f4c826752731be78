// Concrete and reinforcing-steel grades: normal-weight and lightweight concrete
// to DIN 1045-1 (C12/15 … C100/115, LC12/13 … LC60/66), the superseded grades
// of DIN 1045 (7.88) (B15 … B55, BSt 220/340, BSt 420 S, BSt 500 S),
// reinforcing steel BSt 500 (A)/(B); derived values (modulus, tensile strength,
// strength development, partial factors), the text form in which a grade is
// stored, and the choice lists that offer the grades.

#include "concrete/concrete_grades.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/message_sink.h"
#include "base/numeric.h"
#include "base/versioned_files.h"
#include "nad/nad_ec2.h"
#include "nad/nad_set.h"
#include "platform/codepage.h"
#include "platform/screen.h"

namespace {

// Supplies concrete and reinforcing-steel grades from fixed tables, derives moduli, strengths and
// partial factors, and offers, stores and reads the grades. A row's position in its table is its
// identity: the initialisers take it as index and the choice lists build their keys from it.
// Strengths are held in kN/m² while the formulas work in N/mm², hence the factors of 1000. The
// annex factors sit in the shared Ec2_Factors, which Load_Ec2_Factors must fill before the plain
// getters are of use. Writers and readers share one field order, and strains that are not stored
// are derived again on reading.
struct NormalRow {
    const char* name;
    double fck, eps_c1, eps_c1u, eps_c2, eps_c2u, n;
};

// DIN 1045-1:2008 Table 9 (normal-weight concrete), strengths in kN/m².
constexpr std::array<NormalRow, 15> Normal_Table{{
    {"C12/15", 12000, -0.0018, -0.0035, -0.002, -0.0035, 2},
    {"C16/20", 16000, -0.0019, -0.0035, -0.002, -0.0035, 2},
    {"C20/25", 20000, -0.0021, -0.0035, -0.002, -0.0035, 2},
    {"C25/30", 25000, -0.0022, -0.0035, -0.002, -0.0035, 2},
    {"C30/37", 30000, -0.0023, -0.0035, -0.002, -0.0035, 2},
    {"C35/45", 35000, -0.0024, -0.0035, -0.002, -0.0035, 2},
    {"C40/50", 40000, -0.0025, -0.0035, -0.002, -0.0035, 2},
    {"C45/55", 45000, -0.00255, -0.0035, -0.002, -0.0035, 2},
    {"C50/60", 50000, -0.0026, -0.0035, -0.002, -0.0035, 2},
    {"C55/67", 55000, -0.00265, -0.0034, -0.00203, -0.0031, 2},
    {"C60/75", 60000, -0.0027, -0.0033, -0.00206, -0.0027, 1.9},
    {"C70/85", 70000, -0.0028, -0.0032, -0.0021, -0.0025, 1.8},
    {"C80/95", 80000, -0.0029, -0.0031, -0.00214, -0.0024, 1.7},
    {"C90/105", 90000, -0.00295, -0.003, -0.00217, -0.0023, 1.6},
    {"C100/115", 100000, -0.003, -0.003, -0.0022, -0.0022, 1.55},
}};

// DIN 1045-1:2008 Table 10 (lightweight concrete).
constexpr std::array<const char*, 11> Lightweight_Names{"LC12/13", "LC16/18", "LC20/22", "LC25/28",
                                                        "LC30/33", "LC35/38", "LC40/44", "LC45/50",
                                                        "LC50/55", "LC55/60", "LC60/66"};

// DIN 1045 (7.88) Tables 12, 13 and 19.
struct OldConcreteRow {
    // Stresses and the modulus are in kN/m² here too: 15000 for B15 is 15 N/mm².
    const char* name;
    double beta_WN, beta_R, tau_011, tau_012, tau_02, bond_good, bond_poor, Eb;
};
// The row order is fixed: the position is the key in the choice list, callers clamp to 0 to 4, and
// Define_Free_Old_Concrete relies on B25 being row 1. A new row in between would shift all of
// these.
constexpr std::array<OldConcreteRow, 5> Old_Concrete_Table{{
    {"B15", 15000, 10500, 250, 350, 1200, 1400, 700, 26000000},
    {"B25", 25000, 17500, 350, 500, 1800, 1800, 900, 30000000},
    {"B35", 35000, 23000, 400, 600, 2400, 2200, 1100, 34000000},
    {"B45", 45000, 27000, 500, 700, 2700, 2600, 1300, 37000000},
    {"B55", 55000, 30000, 550, 800, 3000, 3000, 1500, 39000000},
}};

// One row serves two kinds of grade: beta_S, strain and factor go to the old grade through
// set_old_steel, while fyk, ftk and eps_uk go to the newer form through Steel_Grade_From_Old. Es
// is used by both.
struct OldSteelRow {
    const char* name;
    double beta_S, strain, factor, Es;
    double fyk, ftk, eps_uk;
};
// Define_Free_Old_Steel relies on BSt 500 S being row 2, and the choice list uses the position as
// key.
constexpr std::array<OldSteelRow, 3> Old_Steel_Table{{
    {"BSt 220/340", 220000, 0.005, 1.01, 210000000, 220000, 340000, 0.005},
    {"BSt 420 S", 420000, 0.005, 1.3, 210000000, 420000, 420000, 0.005},
    {"BSt 500 S", 500000, 0.005, 1.4, 210000000, 500000, 500000, 0.005},
}};

// Cuts by bytes, not by characters; a name within the limit passes unchanged.
std::string bounded(std::string s, std::size_t max) {
    if (s.size() > max) s.resize(max);
    return s;
}

// Reduction from the initial to the secant modulus. For fck = 20000 it is 0.8 + 28/440 = 0.864. At
// 80000 the formula itself gives 0.8 + 88/440 = 1.0, so the two branches meet without a jump.
double alpha_i(double fck) { return fck < 80000 ? 0.8 + (fck / 1000 + 8) / 440 : 1.0; }

void set_old_concrete(OldConcreteGrade& g, const OldConcreteRow& r) {
    g.name = r.name;
    g.beta_WN = r.beta_WN;
    g.beta_R = r.beta_R;
    g.tau_011 = r.tau_011;
    g.tau_012 = r.tau_012;
    g.tau_02 = r.tau_02;
    g.bond_good = r.bond_good;
    g.bond_poor = r.bond_poor;
    g.Eb = r.Eb;
}

void set_old_steel(OldSteelGrade& g, const OldSteelRow& r) {
    g.name = r.name;
    g.beta_S = r.beta_S;
    g.strain = r.strain;
    g.factor = r.factor;
    g.Es = r.Es;
}

}  // namespace

// ---- concrete ---------------------------------------------------------------

double Concrete_E0(double fck) { return 9500 * std::cbrt(fck / 1000 + 8) * 1000; }

// For fck = 20000 the initial modulus is 9500 · ∛28 ≈ 28850 N/mm²; times 0.864 this gives about
// 24900 N/mm², returned as 24.9 million kN/m². The reduction for lightweight density is not
// included, so callers apply it themselves.
double Concrete_Ecm(double fck) { return alpha_i(fck) * Concrete_E0(fck); }

// Gives 1 at density 2200, which is why normal-weight grades carry exactly that density; 1100
// would give 0.7.
double Lightweight_Factor(double density) { return 0.4 + 0.6 * density / 2200; }

namespace {
double fctm_mpa(double fck) {
    // Rounding fck to whole kN/m² before the comparison keeps a value a hair below 55000 from
    // falling into the wrong branch. For 30000 the power law gives 2.896, for 55000 the logarithm
    // gives 4.21.
    const double f = std::round(fck) < 55000 ? 0.30 * std::pow(fck / 1000, 2.0 / 3.0)
                                              : 2.12 * std::log(1 + (fck / 1000 + 8) / 10);
    // The value is rounded before density and unit factors are applied, so 2.896 goes on as 2.9.
    return Round_To_Decimals(f, 1);
}
}  // namespace

// Normal-weight concrete with fck = 30000 gives 2.9 · 1 · 1000 = 2900 kN/m².
double Concrete_Tensile_Mean(double fck, double density) {
    return fctm_mpa(fck) * Lightweight_Factor(density) * 1000;
}

// The 700 combines the factor 0.7 for the lower value with the 1000 for the unit: 2.9 N/mm²
// becomes 2030 kN/m².
double Concrete_Tensile_Lower(double fck, double density) {
    return fctm_mpa(fck) * Lightweight_Factor(density) * 700;
}

double Strength_Development(double days, int cement_type) {
    if (!(days > 1)) return 1;
    // Cement types other than 1, 2 and 3 fall back to 0.21.
    const double s = cement_type == 1 ? 0.38 : cement_type == 2 ? 0.25 : cement_type == 3 ? 0.20 : 0.21;
    // The reference age is 28 days, where the exponent is 0 and the result 1. At 7 days with type
    // 2, √(28/7) = 2 and the result is exp(−0.25) ≈ 0.78; beyond 28 days it rises above 1.
    return std::exp(s * (1 - std::sqrt(28 / days)));
}

double Concrete_Gamma(double fck, int situation) {
    const double gamma = situation == 1 ? 1.3 : situation == 4 ? 1.0 : 1.5;
    // The second factor raises γ for high strengths only. At fck = 50000 it is 1/(1.1 − 0.1) = 1;
    // at 100000 it is 1/0.9, so 1.5 becomes 1.67. Without the maximum, lower grades would get a
    // reduced γ.
    return gamma * std::max(1.0, 1 / (1.1 - fck / 500000));
}

double Steel_Gamma(int situation) { return situation == 1 ? 1.0 : 1.15; }

// A divisor smaller than 0.00001 in magnitude counts as zero and gives 0 instead of a huge or
// infinite value.
double Stress_Ratio_Term(double a, double b, double c) { return std::fabs(c) < 0.00001 ? 0 : -a * b / c; }

// Linear between neighbouring table rows and constant beyond both ends. The old B25 arrives with
// fck = 19531.25, between 16000 and 20000: t = 0.883, so eps_c1 = −0.0019 − 0.883 · 0.0002 ≈
// −0.00208, while eps_c1u stays at −0.0035.
void Interpolate_Concrete_Strains(double fck, double& eps_c1, double& eps_c1u) {
    if (fck <= Normal_Table.front().fck) {
        eps_c1 = Normal_Table.front().eps_c1;
        eps_c1u = Normal_Table.front().eps_c1u;
        return;
    }
    if (fck > Normal_Table.back().fck) {
        eps_c1 = -0.003;
        eps_c1u = -0.003;
        return;
    }
    for (std::size_t i = 1; i < Normal_Table.size(); ++i) {
        const NormalRow& lo = Normal_Table[i - 1];
        const NormalRow& hi = Normal_Table[i];
        // The rows ascend in fck, so the first one not below the value closes the interval; a
        // value equal to a table strength gives t = 1 and thus that row's own strains.
        if (fck <= hi.fck) {
            const double t = (fck - lo.fck) / (hi.fck - lo.fck);
            eps_c1 = lo.eps_c1 + t * (hi.eps_c1 - lo.eps_c1);
            eps_c1u = lo.eps_c1u + t * (hi.eps_c1u - lo.eps_c1u);
            return;
        }
    }
}

void Init_Concrete_Grade(ConcreteGrade& g, int index, int lightweight, double density) {
    // Both fields are set before the index is checked. An unusable index therefore changes these
    // two and leaves name, strengths and strains as they were.
    g.lightweight = lightweight ? 1 : 0;
    g.density = density;
    if (index < 0 || index > 14) return;
    if (lightweight && index > 10) return;   // no lightweight grade beyond LC60/66
    // Lightweight grades read their strength from the normal-weight table as well. This works
    // because the first eleven rows of both run in parallel, from 12000 (C12/15, LC12/13) to 60000
    // (C60/75, LC60/66).
    const NormalRow& row = Normal_Table[static_cast<std::size_t>(index)];
    g.name = lightweight ? Lightweight_Names[static_cast<std::size_t>(index)] : row.name;
    g.fck = row.fck;
    g.eps_c2 = row.eps_c2;
    g.eps_c2u = row.eps_c2u;
    g.n = row.n;
    g.alpha = lightweight ? 0.80 : 0.85;
    g.modulus_automatic = 1;
    const double fcm = row.fck / 1000 + 8;
    const double e0 = 9500 * std::cbrt(fcm);
    g.Ecm = alpha_i(row.fck) * e0 * 1000;
    if (lightweight) {
        // The modulus falls with the square of the density ratio: density 1600 leaves (1600/2200)²
        // ≈ 0.53 of it.
        g.Ecm *= (density / 2200) * (density / 2200);
        // For fck = 20000 this is −1.2 · 28/28850 ≈ −0.00116. Peak and ultimate strain are the
        // same for lightweight concrete, so both fields receive it.
        const double strain = std::fabs(e0) < 1.0526e-12 ? 0 : -1.2 * fcm / e0;
        g.eps_c1 = strain;
        g.eps_c1u = strain;
    } else {
        g.eps_c1 = row.eps_c1;
        g.eps_c1u = row.eps_c1u;
        // Overrides the density passed in, which counts for lightweight grades only.
        g.density = 2200;
    }
}

// The name is bounded again, so an overlong name in the source does not spread to the copy; the
// source stays as it is.
void Copy_Concrete_Grade(ConcreteGrade& destination, const ConcreteGrade& source) {
    destination = source;
    destination.name = bounded(source.name, Concrete_Name_Max);
}

// Turns a superseded grade into the newer form, so that code expecting a ConcreteGrade can work
// with it. An index outside 0 to 4 takes the nearest end of the table, not an error.
void Concrete_Grade_From_Old(ConcreteGrade& g, int old_index) {
    const auto& row = Old_Concrete_Table[static_cast<std::size_t>(std::clamp(old_index, 0, 4))];
    g.name = bounded(std::string(row.name) + " (nicht mehr genormt!)", Concrete_Name_Max);
    // Converts the old nominal strength to fck: B25 gives 0.78125 · 25000 = 19531.25 kN/m².
    g.fck = 0.78125 * row.beta_WN;
    g.alpha = 0.85;
    // Needs the fck just set; the converted strengths do not coincide with table rows, hence the
    // interpolation.
    Interpolate_Concrete_Strains(g.fck, g.eps_c1, g.eps_c1u);
    g.eps_c2 = -0.002;
    g.eps_c2u = -0.0035;
    g.n = 2;
    g.lightweight = 0;
    g.density = 2200;
    g.modulus_automatic = 1;
    // The modulus comes from the old table and not from the fck formula.
    g.Ecm = row.Eb;
}

// ---- reinforcing steel -------------------------------------------------------

namespace {
void set_b500(ReinforcingSteelGrade& g, int which, bool ec2_names) {
    // Any other number leaves the grade untouched, name included.
    if (which != 0 && which != 1) return;
    if (ec2_names)
        g.name = which == 0 ? "B500A" : "B500B";
    else
        g.name = which == 0 ? "BSt 500 (A)" : "BSt 500 (B)";
    g.fyk = 500000;
    g.Es = 200000000;
    // DIN 1045-1 Table 11: normal ductility (A) ftk/fyk 1.05, εuk 2.5 %;
    // high ductility (B) ftk/fyk 1.08, εuk 5 %.
    if (which == 0) {
        // 1.05 · 500000 = 525000 kN/m² for A; the B branch gives 540000.
        g.ftk = 1.05 * g.fyk;
        g.eps_uk = 0.025;
    } else {
        g.ftk = 1.08 * g.fyk;
        g.eps_uk = 0.05;
    }
}
}  // namespace

void Init_Steel_Grade(ReinforcingSteelGrade& grade, int which) { set_b500(grade, which, false); }
void Steel_Grade_Ec2(ReinforcingSteelGrade& grade, int which) { set_b500(grade, which, true); }

// Unlike the concrete counterpart, no strength is converted: the row already holds fyk and ftk.
// The index is clamped to 0 to 2.
void Steel_Grade_From_Old(ReinforcingSteelGrade& g, int old_index) {
    const auto& row = Old_Steel_Table[static_cast<std::size_t>(std::clamp(old_index, 0, 2))];
    g.name = bounded(std::string(row.name) + " (nicht mehr genormt!)", Steel_Name_Max);
    g.fyk = row.fyk;
    g.ftk = row.ftk;
    g.eps_uk = row.eps_uk;
    g.Es = row.Es;
}

// ---- DIN 1045 (7.88) ---------------------------------------------------------

void Init_Old_Concrete_Grade(OldConcreteGrade& grade, int index) {
    set_old_concrete(grade, Old_Concrete_Table[static_cast<std::size_t>(std::clamp(index, 0, 4))]);
}

void Init_Old_Steel_Grade(OldSteelGrade& grade, int index) {
    set_old_steel(grade, Old_Steel_Table[static_cast<std::size_t>(std::clamp(index, 0, 2))]);
}

// Says that free definitions are not possible and sets B25 instead, so the grade is usable
// afterwards and the caller sees 1 in each case.
int Define_Free_Old_Concrete(OldConcreteGrade& grade) {
    Output_Message_Text(Cp850("Freie Betondef. für DIN 1045 (7.88) nicht möglich!\nIntialiesierung mit B25."));
    set_old_concrete(grade, Old_Concrete_Table[1]);
    return 1;
}

int Define_Free_Old_Steel(OldSteelGrade& grade) {
    Output_Message_Text(Cp850("Freie Stahldef. für DIN 1045 (7.88) nicht möglich!\nIntialiesierung mit BSt 500 S."));
    set_old_steel(grade, Old_Steel_Table[2]);
    return 1;
}

int Old_Concrete_Grade_Valid(const OldConcreteGrade&) { return 1; }
int Old_Steel_Grade_Valid(const OldSteelGrade&) { return 1; }

// ---- partial factors of the national annex ------------------------------------

Ec2FactorSet Ec2_Factors;

namespace {
// The block's slot of a situation, found by its name: "ständig/veränderlich",
// "Ermüdung", "Erdbeben", "außergewöhnlich"; -1 when the block has no such
// situation.
int block_slot(const NadEC2Params& b, std::string_view utf8_name) {
    // The block's names are compared byte for byte, so the UTF-8 name has to be converted to code
    // page 850 first; otherwise names with umlauts would not match.
    const std::string wanted = Cp850(utf8_name);
    for (std::size_t i = 0; i < b.situation_name.size(); ++i)
        if (b.situation_name[i] == wanted) return static_cast<int>(i);
    return -1;
}
}  // namespace

// Collects into a local set and replaces the shared one at the end. Without a block, or for a
// situation the block does not name, the defaults of Ec2FactorSet remain, and nothing is left over
// from an annex loaded earlier.
void Load_Ec2_Factors() {
    Ec2FactorSet set;
    const NadEC2Params* b = Nad_Get_EC2_Params();
    if (b) {
        set.code = b->code;
        // Situation index → situation name of the block.
        static constexpr std::array<const char*, 5> Names{"ständig/veränderlich", "außergewöhnlich", "Erdbeben",
                                                          "Ermüdung", "außergewöhnlich"};
        // The index is the program's situation number, while the slot is the block's own position,
        // which may differ. Indices 1 and 4 look up the same name and so get the same factors.
        for (std::size_t i = 0; i < Names.size(); ++i) {
            const int slot = block_slot(*b, Names[i]);
            if (slot < 0) continue;
            set.gamma_c[i] = b->gamma_c[static_cast<std::size_t>(slot)];
            set.gamma_s[i] = b->gamma_s[static_cast<std::size_t>(slot)];
        }
        // The order matters: Ec2_Design_Strength picks alpha_cc as element 2.
        set.factors = {b->alpha_ct, b->alpha_lcc, b->alpha_cc, b->alpha_lct};
    }
    Ec2_Factors = set;
}

// Reads what the last load left and does not load by itself; an index outside 0 to 4 gives 0,
// which callers must not divide by.
double Ec2_Concrete_Gamma(int index) {
    return index >= 0 && index < 5 ? Ec2_Factors.gamma_c[static_cast<std::size_t>(index)] : 0;
}

double Ec2_Steel_Value(int index) {
    return index >= 0 && index < 5 ? Ec2_Factors.gamma_s[static_cast<std::size_t>(index)] : 0;
}

// Returns a reference to the shared set, so its contents change with the next load; a caller that
// needs to keep the values must copy them.
const Ec2FactorSet& Ec2_Factor_Set() {
    Load_Ec2_Factors();
    return Ec2_Factors;
}

int Ec2_Factor_Set_Code() {
    Load_Ec2_Factors();
    return Ec2_Factors.code;
}

// Loads first so that the annex now in force applies. With alpha_cc = 0.85 and γ = 1.5, x = 30000
// gives 17000. An unknown index has γ = 0 and yields 0 instead of a division by zero.
double Ec2_Design_Strength(double x, int index) {
    Load_Ec2_Factors();
    const double gamma = Ec2_Concrete_Gamma(index);
    return gamma > 0 ? x * Ec2_Factors.factors[2] / gamma : 0;
}

// ---- choice lists ---------------------------------------------------------------

namespace {
int green() { return Nearest_RGB_Color(0, 164, 0); }
int orange() { return Nearest_RGB_Color(234, 164, 0); }
int black() { return Nearest_RGB_Color(0, 0, 0); }
int brown() { return Nearest_RGB_Color(155, 126, 66); }
int blue() { return Nearest_RGB_Color(0, 0, 255); }

// The key −1 keeps a separator apart from the grades, whose keys start at 0.
void separator(GradeChoiceList& list) { list.entries.push_back({"-------", orange(), Grade_Separator_Flag, -1}); }
}  // namespace

// Bits of flags: 1 offers the old grades, 2 lightweight concrete, 4 the free entry, and 8 only
// sets offers_alpha. Without `full` the list ends after the old grades, and bits 2 and 4 have no
// effect.
void Build_Concrete_Grade_List(GradeChoiceList& list, bool full, int flags) {
    list = GradeChoiceList{};
    list.width = 9;
    list.offers_alpha = (flags & 8) != 0;
    if (flags & 1)
        for (int i = 0; i < 5; ++i)
            list.entries.push_back({Old_Concrete_Table[static_cast<std::size_t>(i)].name, green(), 1, i});
    if (!full) return;
    separator(list);
    for (int i = 0; i < 15; ++i)
        list.entries.push_back({Normal_Table[static_cast<std::size_t>(i)].name, black(), 0, 5 + i});
    if (flags & 2) {
        separator(list);
        // The keys start at 5 again, just like those of the normal-weight grades. Key 5 is C12/15
        // with flag 0 and LC12/13 with flag 2, so a key identifies a grade only together with its
        // flags.
        for (int i = 0; i < 11; ++i)
            list.entries.push_back({Lightweight_Names[static_cast<std::size_t>(i)], brown(), 2, 5 + i});
    }
    if (flags & 4) {
        separator(list);
        // Key 20 follows the last normal-weight key, 5 + 14 = 19.
        list.entries.push_back({"frei", blue(), 4, 20});
    }
}

// Variant 0 lists the old steels only; variant 2 names the newer ones B500A and B500B, any other
// value BSt 500 (A) and (B). The keys run on without overlap: 0 to 2 old, 3 and 4 newer, 5 free.
void Build_Steel_Grade_List(GradeChoiceList& list, int variant) {
    list = GradeChoiceList{};
    list.width = 13;
    for (int i = 0; i < 3; ++i)
        list.entries.push_back({Old_Steel_Table[static_cast<std::size_t>(i)].name, green(), 0x10, i});
    if (variant == 0) return;
    separator(list);
    list.entries.push_back({variant == 2 ? "B500A" : "BSt 500 (A)", black(), 0, 3});
    list.entries.push_back({variant == 2 ? "B500B" : "BSt 500 (B)", black(), 0, 4});
    separator(list);
    list.entries.push_back({"frei", blue(), 32, 5});
}

// A mask of 0 accepts any flags and returns the first entry with the key, so key 5 finds C12/15
// before LC12/13; mask 2 finds the latter. Entries whose flags are 0 cannot be found with a mask.
// A failed search returns the entry count, not −1.
int Find_Grade_List_Entry(const GradeChoiceList& list, int key, int flag_mask) {
    for (int i = 0; i < list.count(); ++i) {
        const auto& e = list.entries[static_cast<std::size_t>(i)];
        if (e.key == key && (flag_mask == 0 || (e.flags & flag_mask) != 0)) return i;
    }
    return list.count();
}

// A separator stands for the nearest grade above it. If the list begins with one, there is nothing
// to step back to and the key is −1, as it is for an index out of range, but with the separator's
// flag instead of 0.
void Grade_List_Key(const GradeChoiceList& list, int index, int& key, int& flags) {
    if (index < 0 || index >= list.count()) {
        key = -1;
        flags = 0;
        return;
    }
    while (index > 0 && (list.entries[static_cast<std::size_t>(index)].flags & Grade_Separator_Flag)) --index;
    key = list.entries[static_cast<std::size_t>(index)].key;
    flags = list.entries[static_cast<std::size_t>(index)].flags;
}

void Free_Grade_List(GradeChoiceList& list) { list = GradeChoiceList{}; }

// ---- stored form ------------------------------------------------------------------

int Write_Concrete_Grade(const ConcreteGrade& g) {
    // The order of the fields is the format, and Read_Concrete_Grade must follow it step by step.
    // Results are combined with |=, so a failed field does not stop the rest and the record is
    // still closed. eps_c1 and eps_c1u are not written, since the reader derives them.
    int rc = Write_Structure_Version(Concrete_Grade_Version);
    rc |= Write_Data_Field(std::string_view(bounded(g.name, Concrete_Name_Max)), 't');
    rc |= Write_Data_Field(g.fck, 'd');
    rc |= Write_Data_Field(g.alpha, 'd');
    rc |= Write_Data_Field(g.eps_c2, 'd');
    rc |= Write_Data_Field(g.eps_c2u, 'd');
    rc |= Write_Data_Field(g.n, 'd');
    rc |= Write_Data_Field(g.lightweight, 'i');
    rc |= Write_Data_Field(g.density, 'd');
    rc |= Write_Data_Field(0.0, 'd');   // reserved
    rc |= Write_Data_Field(g.modulus_automatic, 'i');
    rc |= Write_Data_Field(g.Ecm, 'd');
    rc |= Write_Data_Newline();
    End_Data_Record();
    return rc ? 1 : 0;
}

namespace {

// Whether the stream stands before a structure-version line (a number and
// the line's comment "# Strukturversionsnummer"); the stream stays where it
// was. A grade name that begins with a digit is no version line.
bool at_version_line() {
    // Reads ahead and then goes back, so the stream must be seekable; without a file or a position
    // the answer is false and the record is read as version 0.
    std::FILE* in = Data_Read_File();
    if (!in) return false;
    const long start = std::ftell(in);
    if (start < 0) return false;
    // Blanks and comment lines before the record.
    int c = std::fgetc(in);
    // Blanks and comment lines can alternate, so both are skipped in turn until a character that
    // belongs to the record, or the end of the file, is met.
    for (;;) {
        while (c != EOF && static_cast<unsigned char>(c) <= 0x20) c = std::fgetc(in);
        if (c != '#') break;
        while (c != EOF && c != '\n') c = std::fgetc(in);
    }
    std::string line;
    while (c != EOF && c != '\n' && line.size() < 256) {
        line.push_back(static_cast<char>(c));
        c = std::fgetc(in);
    }
    // Goes back before anything is judged, so each later return leaves the stream in place; a
    // successful fseek also clears an end-of-file state reached by reading ahead.
    std::fseek(in, start, SEEK_SET);
    char* end = nullptr;
    std::strtod(line.c_str(), &end);
    // The number alone is not enough. "1.2 # Strukturversionsnummer" passes, whereas a name such
    // as "500 S" parses as 500 but leaves "S" and is rejected below.
    if (end == line.c_str()) return false;
    std::string_view rest(end);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    return rest.starts_with("# Strukturversionsnummer");
}

// Runs `body` at the record's version: the version line when there is one,
// else version 0 (records written before versions were stored).
template <class Body>
int read_versioned(double program_version, Body body) {
    if (at_version_line()) {
        // The version is popped on failure as well as after the body, so each path out of this
        // branch drops it once.
        const int rc = Read_Data_Version(program_version);
        if (rc != 0) {
            Pop_Data_Version();
            return 1;
        }
        const int r = body();
        Pop_Data_Version();
        return r;
    }
    // An enclosing record may have its own version in force, so it is saved and restored around
    // the body, whatever the body returns.
    const double saved = Current_Data_Version();
    Set_Current_Data_Version(0);
    const int r = body();
    Set_Current_Data_Version(saved);
    return r;
}

}  // namespace

int Read_Concrete_Grade(ConcreteGrade& g) {
    return read_versioned(Concrete_Grade_Version, [&g]() -> int {
        std::string name;
        // The first field that fails ends the reading with 1; fields read up to then have already
        // replaced those in g, so a failed grade must not be used.
        if (Read_Data_Field(name, 't', 0, 0)) return 1;
        g.name = bounded(name, Concrete_Name_Max);
        if (Read_Data_Field(g.fck, 'd', 0, 0)) return 1;
        if (Read_Data_Field(g.alpha, 'd', 0, 0)) return 1;
        if (Read_Data_Field(g.eps_c2, 'd', 0, 0)) return 1;
        if (Read_Data_Field(g.eps_c2u, 'd', 0, 0)) return 1;
        if (Read_Data_Field(g.n, 'd', 0, 0)) return 1;
        if (Read_Data_Field(g.lightweight, 'i', 0, 0)) return 1;
        if (Read_Data_Field(g.density, 'd', 0, 0)) return 1;
        // Normal-weight concrete has the density 2200 whatever the record says, as in
        // Init_Concrete_Grade.
        if (!g.lightweight) g.density = 2200;
        double reserved = 0;
        if (Read_Data_Field(reserved, 'd', 0, 0)) return 1;
        if (Read_Data_Field(g.modulus_automatic, 'i', 1.2, 1)) return 1;
        // Can only be worked out here, after fck, the lightweight flag and the density have been
        // read. It repeats the modulus formula of Init_Concrete_Grade, including the squared
        // density ratio, and the two must stay in step.
        double ecm_default = Concrete_Ecm(g.fck);
        if (g.lightweight) ecm_default *= (g.density / 2200) * (g.density / 2200);
        if (Read_Data_Field(g.Ecm, 'd', 1.1, ecm_default)) return 1;
        if (g.lightweight) {
            // Same strain formula as in Init_Concrete_Grade. Here fck comes from a record and not
            // from the table, so the guard covers a value of −8000, for which e0 would be 0.
            const double fcm = g.fck / 1000 + 8;
            const double e0 = 9500 * std::cbrt(fcm);
            g.eps_c1 = g.eps_c1u = std::fabs(e0) < 1.0526e-12 ? 0 : -1.2 * fcm / e0;
        } else {
            Interpolate_Concrete_Strains(g.fck, g.eps_c1, g.eps_c1u);
        }
        return 0;
    });
}

int Write_Steel_Grade(const ReinforcingSteelGrade& g) {
    // Same pattern as the concrete record: fixed field order, errors collected, record closed in
    // any case. The reserved 0 keeps its place because Read_Steel_Grade reads a field there.
    int rc = Write_Structure_Version(Steel_Grade_Version);
    rc |= Write_Data_Field(std::string_view(bounded(g.name, Steel_Name_Max)), 't');
    rc |= Write_Data_Field(g.fyk, 'd');
    rc |= Write_Data_Field(g.ftk, 'd');
    rc |= Write_Data_Field(g.eps_uk, 'd');
    rc |= Write_Data_Field(g.Es, 'd');
    rc |= Write_Data_Field(0.0, 'd');   // reserved
    rc |= Write_Data_Newline();
    End_Data_Record();
    return rc ? 1 : 0;
}

int Read_Steel_Grade(ReinforcingSteelGrade& g) {
    return read_versioned(Steel_Grade_Version, [&g]() -> int {
        std::string name;
        if (Read_Data_Field(name, 't', 0, 0)) return 1;
        g.name = bounded(name, Steel_Name_Max);
        if (Read_Data_Field(g.fyk, 'd', 0, 0)) return 1;
        if (Read_Data_Field(g.ftk, 'd', 0, 0)) return 1;
        if (Read_Data_Field(g.eps_uk, 'd', 0, 0)) return 1;
        if (Read_Data_Field(g.Es, 'd', 0, 0)) return 1;
        double reserved = 0;
        // The value is dropped, but it has to be read so that the stream ends up behind the record
        // and the next one starts in the right place.
        if (Read_Data_Field(reserved, 'd', 0, 0)) return 1;
        return 0;
    });
}
