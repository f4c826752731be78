// Structural steels and bolt classes: two built-in tables of 44 grades (yield
// strengths of DIN EN 1993 and of DIN 18800) and the user-defined grades.

#include "steel/steel_grades.h"

#include <array>
#include <cmath>

// Resolves a grade code to a material record and derives strengths, moduli and names from it. The
// user bit of the code sends the lookup to the editable list held here, otherwise the high word
// picks one of two constant tables; whatever is not found ends at a default record, so callers get
// a valid reference in either case. Defining, deleting and clearing change the list, and the
// remembered index of the last hit speeds up repeated lookups. The list and that index are plain
// globals without locking.
UserSteelGrades User_Steel_Grades;
int User_Steel_Grade_Last = -1;

namespace {

// One row serves both tables: only the name and the yield strength of thin products differ between
// the codes, the other values are common.
struct Row {
    const char* name_en;
    const char* name_din;
    double fy_en, fy_din, fy_2, t1, t_upper, fu, alpha_w;
};

// fy_1 of both codes, fy_2, t1, t_upper, fu, alpha_w.
constexpr std::array<Row, kSteelGradeCount> kGradeRows = {{
    {"S235JR (St37-2)", "S235JR (St37-2)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S235JRG1 (USt37-2)", "S235JRG1 (USt37-2)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S235JRG2 (RSt37-2)", "S235JRG2 (RSt37-2)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S235J0 (St37-3)", "S235J0 (St37-3)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S355J0 (St52-3)", "S355J0 (St52-3)", 355, 360, 335, 40, 80, 490, 0.8},
    {"S235", "S235 (St37)", 235, 240, 215, 40, 100, 360, 0.95},
    {"S275", "S275 (St44)", 275, 275, 255, 40, 80, 410, 0.95},
    {"S355", "S355 (St52)", 355, 360, 335, 40, 80, 490, 0.8},
    {"S275 N/NL", "S275 N/NL", 275, 275, 255, 40, 80, 370, 0.95},
    {"S275 M/ML", "S275 M/ML", 275, 275, 255, 40, 80, 370, 0.95},
    {"S355 N/NL", "S355 N/NL", 355, 360, 335, 40, 80, 470, 0.8},
    {"S355 M/ML", "S355 M/ML", 355, 360, 335, 40, 80, 450, 0.8},
    {"S460 N/NL", "S460 N/NL", 460, 460, 430, 40, 80, 550, 0.6},
    {"S460 M/ML", "S460 M/ML", 460, 460, 430, 40, 80, 530, 0.6},
    {"S 240 GP", "S 240 GP", 240, 240, 215, 40, 80, 340, 0.95},
    {"S 270 GP", "S 270 GP", 270, 270, 250, 40, 80, 410, 0.95},
    {"S 320 GP", "S 320 GP", 320, 320, 295, 40, 80, 440, 0.95},
    {"S 355 GP", "S 355 GP", 355, 355, 330, 40, 80, 480, 0.8},
    {"S 390 GP", "S 390 GP", 390, 390, 365, 40, 80, 490, 0.8},
    {"S 430 GP", "S 430 GP", 430, 430, 400, 40, 80, 510, 0.6},
    {"St Sp 460", "St Sp 460", 460, 460, 430, 40, 80, 550, 0.6},
    {"St Sp 500", "St Sp 500", 500, 500, 460, 40, 80, 590, 0.6},
    {"FK 3.6", "FK 3.6", 180, 180, 180, 80, 80, 300, 0.6},
    {"FK 4.6", "FK 4.6", 240, 240, 240, 80, 80, 400, 0.6},
    {"FK 4.8", "FK 4.8", 320, 320, 320, 80, 80, 400, 0.6},
    {"FK 5.6", "FK 5.6", 300, 300, 300, 80, 80, 500, 0.6},
    {"FK 5.8", "FK 5.8", 400, 400, 400, 80, 80, 500, 0.6},
    {"FK 8.8", "FK 8.8", 640, 640, 640, 80, 80, 800, 0.6},
    {"FK 10.9", "FK 10.9", 900, 900, 900, 80, 80, 1000, 0.6},
    {"S235 (1052)", "S235 (1052)", 240, 240, 215, 40, 100, 360, 0.95},
    {"S275 (1052)", "S275 (1052)", 275, 275, 255, 40, 80, 430, 0.95},
    {"S355 (1052)", "S355 (1052)", 360, 360, 335, 40, 80, 510, 0.8},
    {"S450", "S450", 440, 440, 410, 40, 80, 550, 0.6},
    {"S420 N/NL", "S420 N/NL", 420, 420, 390, 40, 80, 520, 0.6},
    {"S420 M/ML", "S420 M/ML", 420, 420, 390, 40, 80, 520, 0.6},
    {"S220GD", "S220GD", 220, 220, 220, 40, 100, 300, 0.6},
    {"S250GD", "S250GD", 250, 250, 250, 40, 100, 330, 0.6},
    {"S280GD", "S280GD", 280, 280, 280, 40, 100, 360, 0.6},
    {"S320GD", "S320GD", 320, 320, 320, 40, 100, 390, 0.6},
    {"S350GD", "S350GD", 350, 350, 350, 40, 100, 420, 0.6},
    {"S390GD", "S390GD", 390, 390, 390, 40, 100, 460, 0.6},
    {"S420GD", "S420GD", 420, 420, 420, 40, 100, 480, 0.6},
    {"S450GD", "S450GD", 450, 450, 450, 40, 100, 510, 0.6},
    {"S550GD", "S550GD", 550, 550, 550, 40, 100, 560, 0.6},
}};

// Joins a row with the elastic constants that are the same for all built-in grades; `en` chooses
// the name and fy_1.
SteelGrade Make_Grade(int code, const Row& r, bool en) {
    SteelGrade g;
    g.code = code;
    g.name = en ? r.name_en : r.name_din;
    g.E = 210000.0;
    g.G = 81000.0;
    g.nu = 0.3;
    g.alpha_T = 1.2e-5;
    g.fy_1 = en ? r.fy_en : r.fy_din;
    g.fy_2 = r.fy_2;
    g.t1 = r.t1;
    g.t_upper = r.t_upper;
    g.fu = r.fu;
    g.alpha_w = r.alpha_w;
    return g;
}

std::vector<SteelGrade> Make_Table(bool en) {
    std::vector<SteelGrade> table;
    table.reserve(kGradeRows.size());
    // The record's code is the bare row index in both tables, without the table word. Looked up as
    // it stands, it selects the DIN 18800 table.
    for (std::size_t i = 0; i < kGradeRows.size(); ++i) table.push_back(Make_Grade(static_cast<int>(i), kGradeRows[i], en));
    return table;
}

// The default carries the strengths of row 0 under the code 44, one past the last index, so a
// calculation can go on while the name shows that the grade is unknown.
SteelGrade Make_Default(bool en) {
    SteelGrade g = Make_Grade(kSteelGradeCount, kGradeRows[0], en);
    g.name = kSteelGradeUnknownName;
    return g;
}

// Both tables are built at the first call and then stay unchanged, so references into them hold
// until the program ends.
const std::vector<SteelGrade>& Table(bool en) {
    static const std::vector<SteelGrade> table_en = Make_Table(true);
    static const std::vector<SteelGrade> table_din = Make_Table(false);
    return en ? table_en : table_din;
}

// The whole high word must equal 1: 0x10004 is row 4 of the EN table, 0x20004 reads row 4 of the
// DIN table. The unsigned cast keeps the sign of a negative code out of the shift.
bool Selects_EN(SteelGradeCode code) {
    return ((static_cast<unsigned>(code) >> 16) & 0xFFFFu) == static_cast<unsigned>(STEEL_GRADE_TABLE_EN);
}

// Drops the table word and sets the user bit, so both tables share one user grade: 0x10003 and
// 0x8003 both become 0x8003.
int User_Code(SteelGradeCode code) { return (code & 0x7FFF) | STEEL_GRADE_USER; }

// Index of the user grade of `code` in the list, -1 when there is none.
int Find_User_Grade(SteelGradeCode code) {
    auto& list = User_Steel_Grades;
    const int wanted = User_Code(code);
    const int n = static_cast<int>(list.grades.size());
    // The remembered index is checked against size and code because the list is a public global
    // and may have changed since the last hit.
    if (User_Steel_Grade_Last >= 0 && User_Steel_Grade_Last < n && list.grades[static_cast<std::size_t>(User_Steel_Grade_Last)].code == wanted)
        return User_Steel_Grade_Last;
    for (int i = 0; i < n; ++i) {
        if (list.grades[static_cast<std::size_t>(i)].code == wanted) {
            User_Steel_Grade_Last = i;
            return i;
        }
    }
    return -1;
}

}  // namespace

std::span<const SteelGrade> Steel_Grade_Table_EN() { return Table(true); }
std::span<const SteelGrade> Steel_Grade_Table_DIN() { return Table(false); }

const SteelGrade& Steel_Grade_Default_EN() {
    static const SteelGrade g = Make_Default(true);
    return g;
}

const SteelGrade& Steel_Grade_Default_DIN() {
    static const SteelGrade g = Make_Default(false);
    return g;
}

const SteelGrade& Get_Default_Steel_Grade(int table) {
    return table == STEEL_GRADE_TABLE_EN ? Steel_Grade_Default_EN() : Steel_Grade_Default_DIN();
}

const SteelGrade& Get_Steel_Grade(SteelGradeCode code) {
    const bool en = Selects_EN(code);
    // The user bit is tested before the index, since user numbers may coincide with row numbers.
    if (code & STEEL_GRADE_USER) {
        const int i = Find_User_Grade(code);
        if (i >= 0) return User_Steel_Grades.grades[static_cast<std::size_t>(i)];
        return en ? Steel_Grade_Default_EN() : Steel_Grade_Default_DIN();
    }
    const int index = code & 0x7FFF;
    // The mask rules out a negative index, so the upper bound is the only test needed.
    if (index < kSteelGradeCount) return Table(en)[static_cast<std::size_t>(index)];
    return en ? Steel_Grade_Default_EN() : Steel_Grade_Default_DIN();
}

double Get_Steel_Grade_Fy(SteelGradeCode code, double t) {
    const SteelGrade& g = Get_Steel_Grade(code);
    // A thickness equal to t1 still counts as thin: S235 of the EN table gives 235 at 40 mm and
    // 215 above.
    return t > g.t1 ? g.fy_2 : g.fy_1;
}

double Get_Steel_Grade_Moduli(SteelGradeCode code, double* g_out) {
    const SteelGrade& g = Get_Steel_Grade(code);
    if (g_out) *g_out = g.G;
    return g.E;
}

const std::string& Get_Steel_Grade_Name(SteelGradeCode code) { return Get_Steel_Grade(code).name; }

int Get_Steel_Grade_Design_Strengths(SteelGradeCode code, double t, double gamma_M, double* out) {
    if (!out) return 0;
    const double fy = Get_Steel_Grade_Fy(code, t);
    // A zero partial factor yields zero strengths instead of a division by zero. With 235 and 1.1
    // the result is 213.6, and 123.3 for shear.
    const double f = gamma_M == 0.0 ? 0.0 : fy / gamma_M;
    out[0] = f;
    out[1] = f;
    // The factor is 1 / sqrt(3), the ratio of shear to tensile yield.
    out[2] = f * 0.5773502691896258;
    out[3] = f;
    // A code with the user bit counts as known even when no such grade is defined; the strengths
    // are then those of the default record.
    if (code & STEEL_GRADE_USER) return 1;
    return (code & 0x7FFF) < kSteelGradeCount ? 1 : 0;
}

int Fill_Steel_Grade_Stringlist(std::vector<std::string>& list, std::span<const SteelGradeCode> codes,
                                SteelGradeCode selected) {
    int position = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        list.push_back(Get_Steel_Grade_Name(codes[i]));
        // The position counts within `codes`. It matches the position in `list` only when the list
        // was empty before.
        if (codes[i] == selected) position = static_cast<int>(i);
    }
    return position;
}

SteelGradeCode Define_User_Steel_Grade(const SteelGrade& record) {
    // The copy is made before the list is touched, so `record` may itself refer to an entry of the
    // list.
    SteelGrade copy = record;
    copy.code = User_Code(record.code);
    if (copy.name.empty()) copy.name = kSteelGradeUnknownName;
    // An existing grade of the same number is overwritten in place and keeps its position in the
    // order of definition.
    const int i = Find_User_Grade(record.code);
    if (i >= 0) {
        User_Steel_Grades.grades[static_cast<std::size_t>(i)] = copy;
    } else {
        auto& v = User_Steel_Grades.grades;
        // Growing moves the records, which ends the validity of references handed out earlier.
        if (v.size() == v.capacity()) v.reserve(v.size() + 10);
        v.push_back(copy);
    }
    return copy.code;
}

int Delete_User_Steel_Grade(SteelGradeCode code) {
    const int i = Find_User_Grade(code);
    if (i < 0) return 0;
    User_Steel_Grades.grades.erase(User_Steel_Grades.grades.begin() + i);
    // Erasing shifts the later entries, so the remembered index is dropped.
    User_Steel_Grade_Last = -1;
    return 1;
}

void Clear_User_Steel_Grades() {
    User_Steel_Grades.grades.clear();
    User_Steel_Grade_Last = -1;
}

int Get_User_Steel_Grade_Count() { return static_cast<int>(User_Steel_Grades.grades.size()); }

const SteelGrade& Get_User_Steel_Grade(int i) {
    // An index outside the list gives the EN default record, so a loop need not handle a null.
    if (i < 0 || i >= Get_User_Steel_Grade_Count()) return Steel_Grade_Default_EN();
    return User_Steel_Grades.grades[static_cast<std::size_t>(i)];
}
