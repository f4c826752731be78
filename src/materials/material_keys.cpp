// Material keys, the material type codes and the built-in strength-class tables
// of solid timber, hardwood, glulam and beech LVL for both design codes (DIN EN
// 1995-1-1 with the German annex, DIN 1052:2008), and the coded grade catalogue
// used by the material line of composite sections.

#include "materials/material_keys.h"

#include <array>

#include "nad/nad_ec5.h"

namespace {

// Softwood, EN 338:2016 Table 1 (DIN EN 1995-1-1).
constexpr std::array<TimberGrade, 12> Softwood_EC = {{
    {"C14", 7000, 230, 440, 290, 14, 7.2, 0.4, 16, 2.0, 3.0},
    {"C16", 8000, 270, 500, 310, 16, 8.5, 0.4, 17, 2.2, 3.2},
    {"C18", 9000, 300, 560, 320, 18, 10, 0.4, 18, 2.2, 3.4},
    {"C20", 9500, 320, 590, 330, 20, 11.5, 0.4, 19, 2.3, 3.6},
    {"C22", 10000, 330, 630, 340, 22, 13, 0.4, 20, 2.4, 3.8},
    {"C24", 11000, 370, 690, 350, 24, 14.5, 0.4, 21, 2.5, 4.0},
    {"C27", 11500, 380, 720, 360, 27, 16.5, 0.4, 22, 2.5, 4.0},
    {"C30", 12000, 400, 750, 380, 30, 19, 0.4, 24, 2.7, 4.0},
    {"C35", 13000, 430, 810, 390, 35, 22.5, 0.4, 25, 2.7, 4.0},
    {"C40", 14000, 470, 880, 400, 40, 26, 0.4, 27, 2.8, 4.0},
    {"C45", 15000, 500, 940, 410, 45, 30, 0.4, 29, 2.9, 4.0},
    {"C50", 16000, 530, 1000, 430, 50, 33.5, 0.4, 30, 3.0, 4.0},
}};

// Softwood, DIN 1052:2008 Table F.5.
constexpr std::array<TimberGrade, 12> Softwood_DIN = {{
    {"C14", 7000, 230, 440, 290, 14, 8, 0.4, 16, 2.0, 2.0},
    {"C16", 8000, 270, 500, 310, 16, 10, 0.4, 17, 2.2, 2.0},
    {"C18", 9000, 300, 560, 320, 18, 11, 0.4, 18, 2.2, 2.0},
    {"C20", 9500, 320, 590, 330, 20, 12, 0.4, 19, 2.3, 2.0},
    {"C22", 10000, 330, 630, 340, 22, 13, 0.4, 20, 2.4, 2.0},
    {"C24", 11000, 370, 690, 350, 24, 14, 0.4, 21, 2.5, 2.0},
    {"C27", 11500, 380, 720, 370, 27, 16, 0.4, 22, 2.6, 2.0},
    {"C30", 12000, 400, 750, 380, 30, 18, 0.4, 23, 2.7, 2.0},
    {"C35", 13000, 430, 810, 400, 35, 21, 0.4, 25, 2.8, 2.0},
    {"C40", 14000, 470, 880, 420, 40, 24, 0.4, 26, 2.9, 2.0},
    {"C45", 15000, 500, 940, 440, 45, 27, 0.4, 27, 3.1, 2.0},
    {"C50", 16000, 530, 1000, 460, 50, 30, 0.4, 29, 3.2, 2.0},
}};

// Hardwood, EN 338:2016 Table 1. E90,mean = E0,mean/15 (D50: 930).
constexpr std::array<TimberGrade, 8> Hardwood_EC = {{
    {"D18", 9500, 630, 590, 475, 18, 11, 0.6, 18, 4.8, 3.5},
    {"D24", 10000, 670, 620, 485, 24, 14, 0.6, 21, 4.9, 3.7},
    {"D30", 11000, 730, 690, 530, 30, 18, 0.6, 24, 5.3, 3.9},
    {"D35", 12000, 800, 750, 540, 35, 21, 0.6, 25, 5.4, 4.1},
    {"D40", 13000, 870, 810, 550, 40, 24, 0.6, 27, 5.5, 4.2},
    {"D50", 14000, 930, 880, 620, 50, 30, 0.6, 30, 6.2, 4.5},
    {"D60", 17000, 1130, 1060, 700, 60, 36, 0.6, 33, 10.5, 4.8},
    {"D70", 20000, 1330, 1250, 800, 70, 42, 0.6, 36, 12, 5.0},
}};

// Hardwood, DIN 1052:2008 Table F.7.
constexpr std::array<TimberGrade, 6> Hardwood_DIN = {{
    {"D30", 10000, 640, 600, 530, 30, 18, 0.5, 23, 8, 3},
    {"D35", 10000, 690, 650, 560, 35, 21, 0.5, 25, 8.4, 3.4},
    {"D40", 11000, 750, 700, 590, 40, 24, 0.5, 26, 8.8, 3.8},
    {"D50", 14000, 930, 880, 650, 50, 30, 0.5, 29, 9.7, 4.6},
    {"D60", 17000, 1130, 1060, 700, 60, 36, 0.5, 32, 10.5, 5.3},
    {"D70", 20000, 1330, 1250, 900, 70, 42, 0.5, 34, 13.5, 6},
}};

// Glulam, EN 14080:2013 Tables 5 and 4 (GL22h: fc,0,g,k 22).
constexpr std::array<TimberGrade, 14> Glulam_EC = {{
    {"GL20h", 8400, 300, 650, 340, 20, 16, 0.5, 20, 2.5, 3.5},
    {"GL22h", 10500, 300, 650, 370, 22, 17.6, 0.5, 22, 2.5, 3.5},
    {"GL24h", 11500, 300, 650, 385, 24, 19.2, 0.5, 24, 2.5, 3.5},
    {"GL26h", 12100, 300, 650, 405, 26, 20.8, 0.5, 26, 2.5, 3.5},
    {"GL28h", 12600, 300, 650, 425, 28, 22.3, 0.5, 28, 2.5, 3.5},
    {"GL30h", 13600, 300, 650, 430, 30, 24, 0.5, 30, 2.5, 3.5},
    {"GL32h", 14200, 300, 650, 440, 32, 25.6, 0.5, 32, 2.5, 3.5},
    {"GL20c", 10400, 300, 650, 355, 20, 15, 0.5, 18.5, 2.5, 3.5},
    {"GL22c", 10400, 300, 650, 355, 22, 16, 0.5, 20, 2.5, 3.5},
    {"GL24c", 11000, 300, 650, 365, 24, 17, 0.5, 21.5, 2.5, 3.5},
    {"GL26c", 12000, 300, 650, 385, 26, 19, 0.5, 23.5, 2.5, 3.5},
    {"GL28c", 12500, 300, 650, 390, 28, 19.5, 0.5, 24, 2.5, 3.5},
    {"GL30c", 13000, 300, 650, 390, 30, 19.5, 0.5, 24.5, 2.5, 3.5},
    {"GL32c", 13500, 300, 650, 400, 32, 19.5, 0.5, 24.5, 2.5, 3.5},
}};

// The fifth-percentile moduli of the same classes, N/mm², in the order of
// the table above: E0,g,05 of EN 14080:2013 Table 5 (GL20h-GL32h) and
// Table 4 (GL20c-GL32c); Gg,05 is 540 for every class of both tables.
constexpr std::array<double, 14> Glulam_EC_E005_Values = {7000, 8800,  9600,  10100, 10500, 11300, 11800,
                                                          8600, 8600, 9100,  10000, 10400, 10800, 11200};
constexpr double Glulam_EC_G005_Value = 540;

// Glulam classes of DIN 1052:2008 Table F.9.
constexpr std::array<TimberGrade, 8> Glulam_DIN = {{
    {"GL24h (BS11)", 11600, 390, 720, 380, 24, 16.5, 0.5, 24, 2.7, 2.5},
    {"GL24c (BS11)", 11600, 320, 590, 350, 24, 14, 0.5, 21, 2.4, 2.5},
    {"GL28h (BS14)", 12600, 420, 780, 410, 28, 19.5, 0.5, 26.5, 3.0, 2.5},
    {"GL28c (BS14)", 12600, 390, 720, 380, 28, 16.5, 0.5, 24, 2.7, 2.5},
    {"GL32h (BS16)", 13700, 460, 850, 430, 32, 22.5, 0.5, 29, 3.3, 2.5},
    {"GL32c (BS16)", 13700, 420, 780, 410, 32, 19.5, 0.5, 26.5, 3.0, 2.5},
    {"GL36h (BS18)", 14700, 490, 910, 450, 36, 26, 0.5, 31, 3.6, 2.5},
    {"GL36c (BS18)", 14700, 460, 850, 430, 36, 22.5, 0.5, 29, 3.3, 2.5},
}};

// The same classes after EN 1194 (shear strength under DIN EN 1995).
constexpr std::array<double, 8> Glulam_DIN_EC_Ft90_Values = {0.4, 0.35, 0.45, 0.4, 0.5, 0.45, 0.6, 0.5};
// Runs parallel to `Glulam_DIN` by index, as does the row above. At index 2 (GL28h) the shear
// strength is 3.2 here against 3.0 in the DIN table. Reordering or extending that table requires
// the same change in both rows.
constexpr std::array<double, 8> Glulam_DIN_EC_Fv_Values = {2.7, 2.2, 3.2, 2.7, 3.8, 3.2, 4.3, 3.8};

// Beech LVL beams GL75 (maker's approval values).
constexpr std::array<TimberGrade, 2> Gl75 = {{
    {"GL75 flachkant", 16800, 470, 850, 730, 75, 60, 0.6, 49.5, 12.3, 4.5},
    {"GL75 hochkant", 16800, 470, 760, 730, 75, 60, 1.5, 49.5, 11.7, 4.5},
}};

// Mean densities rho_mean (kg/m3) of the classes whose tables give one, in
// the order of their tables above: EN 338:2016 Table 1 (softwood C14-C50,
// hardwood D18-D70) and EN 14080:2013 Table 5 (GL20h-GL32h) and Table 4
// (GL20c-GL32c). The DIN 1052 tables, EN 1194 and the makers' approvals of
// GL75 give none.
constexpr std::array<double, 12> Softwood_EC_Rho_Mean = {350, 370, 380, 400, 410, 420,
                                                         430, 460, 470, 480, 490, 520};
constexpr std::array<double, 8> Hardwood_EC_Rho_Mean = {570, 580, 640, 650, 660, 740, 840, 960};
constexpr std::array<double, 14> Glulam_EC_Rho_Mean = {370, 410, 420, 445, 460, 480, 490,
                                                       390, 390, 400, 420, 420, 430, 440};
// `Timber_Grade_Mean_Density` uses a class's position in its table as the index into these rows,
// so the lengths must agree. The check compares the declared sizes only: a row with too few values
// still compiles and is filled up with zeros.
static_assert(Softwood_EC_Rho_Mean.size() == Softwood_EC.size() && Hardwood_EC_Rho_Mean.size() == Hardwood_EC.size() &&
              Glulam_EC_Rho_Mean.size() == Glulam_EC.size());

// Bounds-checked access that returns null outside the table. The result points into the static
// table itself, not at a copy, and `Timber_Grade_Mean_Density` depends on that address to
// recognise the table.
const TimberGrade* At(std::span<const TimberGrade> table, int grade) {
    if (grade < 0 || static_cast<std::size_t>(grade) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(grade)];
}

}  // namespace

// USER_GRADE turns any type into a user material, so the type alone is not enough to decide.
bool Is_User_Material(int type, int grade) {
    return type == MT_USER_DEFINED || type == MT_USER || grade == USER_GRADE;
}

// Both softwood tables list the same twelve classes in the same order, so a softwood index keeps
// its class when the design code changes, though not its values. The spans view static arrays and
// never expire.
std::span<const TimberGrade> Softwood_Grades_Of(bool ec5) {
    return ec5 ? std::span<const TimberGrade>(Softwood_EC) : std::span<const TimberGrade>(Softwood_DIN);
}
// Here an index does not survive a change of design code: 0 is D18 in the EC table and D30 in the
// DIN table, and 6 and 7 exist only in the EC table.
std::span<const TimberGrade> Hardwood_Grades_Of(bool ec5) {
    return ec5 ? std::span<const TimberGrade>(Hardwood_EC) : std::span<const TimberGrade>(Hardwood_DIN);
}
// Asks for the design code at each call, so a result kept from before a switch still shows the
// other table.
std::span<const TimberGrade> Softwood_Grades() { return Softwood_Grades_Of(Design_Code_Is_EC5()); }
std::span<const TimberGrade> Hardwood_Grades() { return Hardwood_Grades_Of(Design_Code_Is_EC5()); }
std::span<const TimberGrade> Glulam_EC_Grades() { return Glulam_EC; }
std::span<const TimberGrade> Glulam_DIN_Grades() { return Glulam_DIN; }
std::span<const TimberGrade> Gl75_Grades() { return Gl75; }

// Takes the same index as `Glulam_DIN_Grades` and returns N/mm²; index 1 (GL24c) gives 2.2.
// Outside 0 to 7 the answer is 0, which a caller has to rule out before dividing by it.
double Glulam_DIN_EC_Fv(int index) {
    return (index >= 0 && index < 8) ? Glulam_DIN_EC_Fv_Values[static_cast<std::size_t>(index)] : 0.0;
}

// Values are in N/mm², unconverted. The grade is checked before anything is written, so a false
// result leaves both outputs as they were; null outputs are skipped. Grade 2 (GL24h) gives 9600
// and 540.
bool Glulam_EC_Fifth_Percentile_Moduli(int grade, double* e0_05, double* g_05) {
    if (grade < 0 || static_cast<std::size_t>(grade) >= Glulam_EC_E005_Values.size()) return false;
    if (e0_05) *e0_05 = Glulam_EC_E005_Values[static_cast<std::size_t>(grade)];
    if (g_05) *g_05 = Glulam_EC_G005_Value;
    return true;
}

// The one place where a timber key becomes a table row. Softwood and hardwood depend on the design
// code in force, while the glulam and GL75 tables are fixed. Null means either a type without a
// class table or a grade outside it, so callers have to test the result.
const TimberGrade* Find_Timber_Grade(int type, int grade) {
    switch (type) {
        case MT_SOFTWOOD:
        case MT_LVL_SOFTWOOD: return At(Softwood_Grades(), grade);
        // The grade is ignored for this type: index 5 is C24 in both softwood tables. Inserting a
        // class ahead of it would silently change this material.
        case MT_SOLID_C24: return At(Softwood_Grades(), 5);
        case MT_HARDWOOD: return At(Hardwood_Grades(), grade);
        case MT_GLULAM_EC: return At(Glulam_EC, grade);
        case MT_GLULAM_DIN: return At(Glulam_DIN, grade);
        case MT_BAUBUCHE_GL75: return At(Gl75, grade);
        default: return nullptr;
    }
}

// Finds the row first, then works out which table it belongs to and reads the density at the same
// position. Softwood grade 5 gives 420 under DIN EN 1995; under DIN 1052 the row lies in a table
// without mean densities and the result is false. False therefore covers both an unknown key and a
// known class without a tabled value, and nothing is written in either case.
bool Timber_Grade_Mean_Density(int type, int grade, double* rho_mean) {
    const TimberGrade* g = Find_Timber_Grade(type, grade);
    if (!g) return false;
    struct Table {
        std::span<const TimberGrade> grades;
        std::span<const double> means;
    };
    for (const Table& t : {Table{Softwood_EC, Softwood_EC_Rho_Mean}, Table{Hardwood_EC, Hardwood_EC_Rho_Mean},
                           Table{Glulam_EC, Glulam_EC_Rho_Mean}}) {
        for (std::size_t i = 0; i < t.grades.size(); ++i) {
            // Compares addresses, not names: "C24" stands in both softwood tables, and a match by
            // name would give the DIN class the density of the EN one.
            if (&t.grades[i] != g) continue;
            // A null output is allowed; the return value then just tells whether a tabled density
            // exists.
            if (rho_mean) *rho_mean = t.means[i];
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Coded grade catalogue

namespace {

// Copies the values by name, so the order of the fields in `TimberGrade` does not matter here. The
// name is only a view and must outlive the entry; the callers pass names made from string
// literals.
TimberGradeEntry Entry(int code, std::string_view name, const TimberGrade& g) {
    return {code, name, g.e0_mean, g.e90_mean, g.g_mean, g.rho_k, g.fm_k, g.ft0_k, g.ft90_k, g.fc0_k, g.fc90_k, g.fv_k};
}

// Entry i must carry the code `first_code + i` without gaps, because lookups subtract the first
// code and use the rest as an index. `group` is an identifier of its own and does not follow the
// code order: codes from 0 belong to group 3, codes from 1000 to group 0.
struct CodedGroup {
    int first_code;
    int group;
    std::vector<TimberGradeEntry> entries;
};

// A group whose entries are the grades of a table, in its order, under the
// names given (the table's own names when none are given).
CodedGroup Table_Group(int first_code, int group, std::span<const TimberGrade> table,
                       std::span<const std::string_view> names = {}) {
    // A name is taken from `names` as long as there is one for the index, otherwise from the
    // table, so a shorter list of names is allowed. Codes are numbered upwards from `first_code`
    // in table order.
    CodedGroup g{first_code, group, {}};
    for (std::size_t i = 0; i < table.size(); ++i)
        g.entries.push_back(Entry(first_code + static_cast<int>(i), i < names.size() ? names[i] : table[i].name, table[i]));
    return g;
}

const std::vector<CodedGroup>& Coded_Groups() {
    // Built once on first use and never changed afterwards, so the pointers and references to
    // entries that the lookups return stay valid.
    static const std::vector<CodedGroup> groups = [] {
        std::vector<CodedGroup> g;
        constexpr std::array<std::string_view, 15> legacy = {"S7",  "S10", "S13", "MS7",  "MS10", "MS13", "MS17", "BS11",
                                                             "BS14", "B16", "BS18", "LH A", "LH B", "LH C", "Kerto"};
        constexpr std::array<std::string_view, 12> soft_names = {"C14", "C16 (S7)", "C18", "C20", "C22", "C24 (S10)",
                                                                 "C27", "C30 (S13)", "C35", "C40", "C45", "C50"};
        CodedGroup legacy_group{0, 3, {}};
        // Codes 0 to 14 carry a name and nothing else; all their values are zero. They count as
        // known codes, so `Get_Coded_Grade(5)` returns this record with zero strengths and not the
        // fallback class.
        for (int i = 0; i < 15; ++i)
            legacy_group.entries.push_back({i, legacy[static_cast<std::size_t>(i)], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        g.push_back(std::move(legacy_group));

        // The display names add sorting grades to some classes, so code 1005 reads "C24 (S10)"
        // while the table itself says "C24".
        g.push_back(Table_Group(1000, 0, Softwood_DIN, soft_names));

        CodedGroup hard = Table_Group(2000, 1, Hardwood_DIN);
        // Added behind the six classes of the table so that D30 keeps code 2000. Their codes are
        // written out by hand and continue at 2006; a class added to `Hardwood_DIN` would shift
        // the positions and break the match between code and index.
        hard.entries.push_back({2006, "D18", 9500, 630, 590, 475, 18, 11, 0.5, 18, 7.5, 2.3});
        hard.entries.push_back({2007, "D24", 10000, 670, 620, 485, 24, 14, 0.5, 21, 7.8, 2.7});
        g.push_back(std::move(hard));

        g.push_back(Table_Group(3000, 2, Glulam_DIN));

        constexpr std::array<double, 12> soft_fv = {3, 3.2, 3.4, 3.6, 3.8, 4, 4, 4, 4, 4, 4, 4};
        // Starts from the DIN 1052 softwood table and replaces only the shear strength: code 4005
        // (C24) has 4.0 where code 1005 has 2.0. Everything else stays at the DIN values, so the
        // tensile strength of C24 is 14 here, not the 14.5 of `Softwood_EC`.
        CodedGroup soft_ec = Table_Group(4000, 4, Softwood_DIN, soft_names);
        for (std::size_t i = 0; i < soft_ec.entries.size(); ++i) soft_ec.entries[i].fv_k = soft_fv[i];
        g.push_back(std::move(soft_ec));

        // Written out separately because the values differ from `Hardwood_EC`; D30, for instance,
        // has a shear strength of 4 here and 3.9 there. The order is that of the group at 2000,
        // with D18 and D24 last, so 2000 + i and 5000 + i name the same class.
        g.push_back({5000, 5, {
            {5000, "D30", 11000, 730, 690, 530, 30, 18, 0.6, 23, 8, 4},
            {5001, "D35", 12000, 800, 750, 540, 35, 21, 0.6, 25, 8.1, 4},
            {5002, "D40", 13000, 860, 810, 550, 40, 24, 0.6, 26, 8.3, 4},
            {5003, "D50", 14000, 930, 880, 620, 50, 30, 0.6, 29, 9.3, 4},
            {5004, "D60", 17000, 1130, 1060, 700, 60, 36, 0.6, 32, 10.5, 4.5},
            {5005, "D70", 20000, 1330, 1250, 900, 70, 42, 0.6, 34, 13.5, 5},
            {5006, "D18", 9500, 630, 590, 475, 18, 11, 0.6, 18, 7.5, 3.4},
            {5007, "D24", 10000, 670, 620, 485, 24, 14, 0.6, 21, 7.8, 4},
        }});

        CodedGroup glulam_din_ec = Table_Group(6000, 6, Glulam_DIN);
        // Two strengths are exchanged, both read at the index of the DIN table: code 6002 (GL28h)
        // gets 0.45 and 3.2 in place of 0.5 and 3.0. The moduli, the density and the other
        // strengths remain those of the DIN table.
        for (std::size_t i = 0; i < glulam_din_ec.entries.size(); ++i) {
            glulam_din_ec.entries[i].ft90_k = Glulam_DIN_EC_Ft90_Values[i];
            glulam_din_ec.entries[i].fv_k = Glulam_DIN_EC_Fv_Values[i];
        }
        g.push_back(std::move(glulam_din_ec));

        g.push_back(Table_Group(7000, 7, Glulam_EC));

        g.push_back({8000, 8, {
            {8000, "Tr\x84" "ger GL70", 16700, 470, 850, 680, 70, 55, 0.6, 49.5, 8.5, 4},
            {8001, "Pl. S 20-80 (w)", 16800, 470, 850, 730, 80, 60, 1.5, 57.5, 10, 8},
            {8002, "Pl. S 20-80 (s)", 16800, 470, 760, 730, 75, 60, 1.5, 57.5, 14, 8},
            {8003, "Pl. Q 20 (w)", 11800, 3900, 430, 730, 70, 45, 16, 45.6, 13, 3.8},
            {8004, "Pl. Q 20 (s)", 11800, 3900, 820, 730, 54, 45, 16, 45.6, 37, 7.8},
            {8005, "Pl. S 30-80 (w)", 13200, 2200, 430, 730, 75, 51, 8, 53.3, 13, 3.8},
            {8006, "Pl. S 30-80 (s)", 13200, 2200, 820, 730, 60, 51, 8, 53.3, 19, 7.8},
        }});
        g.push_back({9000, 9, {
            {9000, "S 21-90 (w)", 13800, 130, 600, 480, 50, 35, 0.8, 35, 1.8, 2.3},
            {9001, "S 21-90 (s)", 13800, 430, 600, 480, 44, 35, 0.8, 35, 6, 4.1},
            {9002, "Q 21-24 (w)", 10000, 1200, 60, 480, 32, 19, 0.01, 19, 2.2, 1.3},
            {9003, "Q 21-24 (s)", 10000, 1200, 600, 480, 28, 19, 6, 19, 9, 4.5},
            {9004, "Q 27-75 (w)", 10500, 2000, 120, 480, 36, 26, 0.01, 26, 2.2, 1.3},
            {9005, "Q 27-75 (s)", 10500, 2000, 600, 480, 32, 26, 6, 26, 9, 4.5},
        }});
        return g;
    }();
    return groups;
}

// The group whose code range holds the code, or null.
const CodedGroup* Group_Of_Code(int code) {
    // Code ranges have gaps, so the first code alone does not decide: 3007 has offset 7 in a group
    // of eight and is found, 3008 has offset 8 and belongs to no group. A negative offset is
    // rejected before the cast, which would make it a huge number.
    for (const CodedGroup& g : Coded_Groups()) {
        const int offset = code - g.first_code;
        if (offset >= 0 && static_cast<std::size_t>(offset) < g.entries.size()) return &g;
    }
    return nullptr;
}

const TimberGradeEntry* Find_Coded(int code) {
    const CodedGroup* g = Group_Of_Code(code);
    return g ? &g->entries[static_cast<std::size_t>(code - g->first_code)] : nullptr;
}

}  // namespace

// The group identifier for a code, or -1 when no range holds it. It reverses `Make_Grade_Code` for
// an index inside the group.
int Get_Grade_Code_Group(int code) {
    const CodedGroup* g = Group_Of_Code(code);
    return g ? g->group : -1;
}

// The group's first code plus the index; the index is not checked.
int Make_Grade_Code(int group, int index) {
    // Group 2 with index 3 gives 3003. An index past the end still gives a number, such as 3008
    // for index 8, which `Get_Coded_Grade` later answers with its fallback class. An unknown group
    // gives -1.
    for (const CodedGroup& g : Coded_Groups())
        if (g.group == group) return g.first_code + index;
    return -1;
}

// Never fails: an unknown code gets the record of code 1000, C14. The fallback can be dereferenced
// without a test because the softwood group always holds that code. To tell an unknown code from a
// real C14, ask `Get_Grade_Code_Group` first.
const TimberGradeEntry& Get_Coded_Grade(int code) {
    if (const TimberGradeEntry* e = Find_Coded(code)) return *e;
    return *Find_Coded(1000);
}

std::string_view Get_Coded_Grade_Name(int code) { return Get_Coded_Grade(code).name; }

std::string_view Get_Grade_Group_Name(int group) {
    // Indexed by group identifier, not by code. Group 3 mixes several materials and has an empty
    // name, which differs from the text returned for an identifier outside 0 to 9. Some names
    // repeat, so a name does not identify its group.
    constexpr std::array<std::string_view, 10> names = {"Nadelholz", "Laubholz", "Brettschichtholz", "", "Nadelholz",
                                                        "Laubholz", "Brettschichtholz", "Brettschichtholz", "Furnier", "Kerto"};
    if (group < 0 || group > 9) return "nicht definiertes Material";
    return names[static_cast<std::size_t>(group)];
}

// Appends one name per code and returns the position of `key` within `codes`. The list is not
// cleared, so the position fits the list only if that was empty before. An unknown code still adds
// a name, the fallback's, which keeps names and codes aligned. With codes 1000, 1003, 1005 and key
// 1005 the result is 2; a key that is not found gives 0, and of duplicates the last one counts.
int Fill_Coded_Grade_List(std::vector<std::string>& list, std::span<const int> codes, int key) {
    int position = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        list.emplace_back(Get_Coded_Grade_Name(codes[i]));
        if (codes[i] == key) position = static_cast<int>(i);
    }
    return position;
}

// Turns a list position back into its code and needs the same `codes` as `Fill_Coded_Grade_List`.
// A position outside them, such as -1, or an empty span gives 1001, "C16 (S7)", which is a
// different fallback from the C14 of `Get_Coded_Grade`.
int Get_Coded_Grade_At(int position, std::span<const int> codes) {
    if (position < 0 || static_cast<std::size_t>(position) >= codes.size()) return 1001;
    return codes[static_cast<std::size_t>(position)];
}

int Coded_Grade_Reserved() { return 0; }
