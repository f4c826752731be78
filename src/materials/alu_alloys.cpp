// Wrought aluminium alloys: the built-in table of 97 alloys (sheet, strip and
// plate; extrusions and drawn tubes; forgings) with their characteristic values
// in N/mm2 and mm, and a list of user-defined alloys.

#include "materials/alu_alloys.h"

#include <array>
#include <cctype>
#include <string_view>

namespace {

// Holds the characteristic values of aluminium alloys and answers queries for them by code. A code
// is either a row index into the constant table or a number carrying ALU_USER_FLAG, which selects
// an alloy from a list filled at run time. The constant rows are turned into AluAlloy records
// once, on the first query that needs them, with display texts derived from the row name. The
// query functions share one lookup, and nearly all of them fall back to a fixed default alloy when
// the code matches nothing. The user list is global state that the set, remove and clear functions
// change.
struct AlloyRow {
    std::string_view name;  // UTF-8 here; stored in code page 850 with 0xF3 for "<="
    // A lower bound such as 50.001 stands for "over 50", so at a thickness of exactly 50 the row
    // up to 50 applies and its neighbour does not.
    double t_min, t_max, f0, fu, elongation, f0_haz, fu_haz, rho_0_haz, rho_u_haz;
    char buckling_class;
    double n_p;
    bool available;
};

// An N row carries zeros and class 'A' but keeps its place, because a row's position is its code
// and dropping one would renumber all that follow.
constexpr bool Y = true;
constexpr bool N = false;  // characteristic values not shipped

// DIN EN 1999-1-1 Tables 3.2a (rows 0-50), 3.2b (51-91), 3.2c (92-96).
constexpr std::array<AlloyRow, ALU_ALLOY_COUNT> Rows = {{
    {"3004 H14", 0, 6, 180, 220, 1, 75, 155, 0.42, 0.70, 'B', 23, Y},
    {"3004 H24/H34", 0, 6, 170, 220, 3, 75, 155, 0.44, 0.70, 'B', 22, Y},
    {"3004 H16", 0, 4, 200, 240, 1, 75, 155, 0.38, 0.65, 'B', 25, Y},
    {"3004 H26/H36", 0, 3, 190, 240, 3, 75, 155, 0.39, 0.65, 'B', 24, Y},
    {"3005 H14", 0, 6, 150, 170, 1, 56, 115, 0.37, 0.68, 'B', 38, Y},
    {"3005 H24", 0, 6, 130, 170, 4, 56, 115, 0.43, 0.68, 'B', 18, Y},
    {"3005 H16", 0, 4, 175, 195, 1, 56, 115, 0.32, 0.59, 'B', 43, Y},
    {"3005 H26", 0, 3, 160, 195, 3, 56, 115, 0.35, 0.59, 'B', 24, Y},
    {"3103 H14", 0, 25, 120, 140, 2, 44, 90, 0.37, 0.64, 'B', 31, Y},
    {"3103 H24", 0, 12.5, 110, 140, 4, 44, 90, 0.40, 0.64, 'B', 20, Y},
    {"3103 H16", 0, 4, 145, 160, 1, 44, 90, 0.30, 0.56, 'B', 48, Y},
    {"3103 H26", 0, 4, 135, 160, 3, 44, 90, 0.33, 0.56, 'B', 28, Y},
    {"5005 O/H111", 0, 50, 35, 100, 15, 35, 100, 1, 1, 'B', 5, Y},
    {"5005 H12", 0, 12.5, 95, 125, 2, 44, 100, 0.46, 0.80, 'B', 18, Y},
    {"5005 H22/H32", 0, 12.5, 80, 125, 4, 44, 100, 0.55, 0.80, 'B', 11, Y},
    {"5005 H14", 0, 12.5, 120, 145, 2, 44, 100, 0.37, 0.69, 'B', 25, Y},
    {"5005 H24/H34", 0, 12.5, 110, 145, 3, 44, 100, 0.40, 0.69, 'B', 17, Y},
    {"5052 H12", 0, 40, 160, 210, 4, 80, 170, 0.50, 0.81, 'B', 17, Y},
    {"5052 H22/H32", 0, 40, 130, 210, 5, 80, 170, 0.62, 0.81, 'B', 10, Y},
    {"5052 H14", 0, 25, 180, 230, 3, 80, 170, 0.44, 0.74, 'B', 19, Y},
    {"5052 H24/H34", 0, 25, 150, 230, 4, 80, 170, 0.53, 0.74, 'B', 11, Y},
    {"5049 O/H111", 0, 100, 80, 190, 12, 80, 190, 1, 1, 'B', 6, Y},
    {"5049 H14", 0, 25, 190, 240, 3, 100, 190, 0.53, 0.79, 'B', 20, Y},
    {"5049 H24/H34", 0, 25, 160, 240, 6, 100, 190, 0.63, 0.79, 'B', 12, Y},
    {"5454 O/H111", 0, 80, 85, 215, 12, 85, 215, 1, 1, 'B', 5, Y},
    {"5454 H14", 0, 25, 220, 270, 2, 105, 215, 0.48, 0.80, 'B', 22, Y},
    {"5454 H24/H34", 0, 25, 200, 270, 4, 105, 215, 0.53, 0.80, 'B', 15, Y},
    {"5754 O/H111", 0, 100, 80, 190, 12, 80, 190, 1, 1, 'B', 6, Y},
    {"5754 H14", 0, 25, 190, 240, 3, 100, 190, 0.53, 0.79, 'B', 20, Y},
    {"5754 H24/H34", 0, 25, 160, 240, 6, 100, 190, 0.63, 0.79, 'B', 12, Y},
    {"5083 O/H111 ≤ 50", 0, 50, 125, 275, 11, 125, 275, 1, 1, 'B', 6, Y},
    {"5083 O/H111 > 50", 50.001, 80, 115, 270, 14, 115, 270, 1, 1, 'B', 6, Y},
    {"5083 H12", 0, 40, 250, 305, 3, 155, 275, 0.62, 0.90, 'A', 22, Y},
    {"5083 H22/H32", 0, 40, 215, 305, 5, 155, 275, 0.72, 0.90, 'A', 14, Y},
    {"5083 H14", 0, 25, 280, 340, 2, 155, 275, 0.55, 0.81, 'A', 22, Y},
    {"5083 H24/H34", 0, 25, 250, 340, 4, 155, 275, 0.62, 0.81, 'A', 14, Y},
    {"6061 T4/T451", 0, 12.5, 110, 205, 12, 95, 150, 0.86, 0.73, 'B', 8, Y},
    {"6061 T6/T651", 0, 12.5, 240, 290, 6, 115, 175, 0.48, 0.60, 'A', 23, Y},
    {"6061 T651", 12.501, 80, 240, 290, 6, 115, 175, 0.48, 0.60, 'A', 23, Y},
    {"6082 T4/T451", 0, 12.5, 110, 205, 12, 100, 160, 0.91, 0.78, 'B', 8, Y},
    {"6082 T61/T6151", 0, 12.5, 205, 280, 10, 125, 185, 0.61, 0.66, 'A', 15, Y},
    {"6082 T6151", 12.501, 100, 200, 275, 12, 125, 185, 0.63, 0.67, 'A', 14, Y},
    {"6082 T6/T651 ≤ 6", 0, 6, 260, 310, 6, 125, 185, 0.48, 0.60, 'A', 25, Y},
    {"6082 T6/T651 > 6", 6.001, 12.5, 255, 300, 9, 125, 185, 0.49, 0.62, 'A', 27, Y},
    {"6082 T651", 12.501, 100, 240, 295, 7, 125, 185, 0.52, 0.63, 'A', 21, Y},
    {"7020 T6", 0, 12.5, 280, 350, 7, 205, 280, 0.73, 0.80, 'A', 19, Y},
    {"7020 T651", 12.501, 40, 280, 350, 9, 205, 280, 0.73, 0.80, 'A', 19, Y},
    {"8011A H14", 0, 12.5, 110, 125, 2, 37, 85, 0.34, 0.68, 'B', 28, Y},
    {"8011A H24", 0, 12.5, 100, 125, 3, 37, 85, 0.37, 0.68, 'B', 19, Y},
    {"8011A H16", 0, 4, 130, 145, 1, 37, 85, 0.28, 0.59, 'B', 33, Y},
    {"8011A H26", 0, 4, 120, 145, 2, 37, 85, 0.31, 0.59, 'B', 25, Y},
    {"5083 O/H111/F/H112", 0, 200, 110, 270, 12, 110, 270, 1, 1, 'B', 5, Y},
    {"5083 H12/22/32", 0, 10, 200, 280, 6, 135, 270, 0.68, 0.96, 'B', 14, Y},
    {"5083 H14/24/34", 0, 5, 235, 300, 4, 135, 270, 0.57, 0.90, 'A', 18, Y},
    {"5454 O/H111/F/H112", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"5754 O/H111/F/H112", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"5754 H14/24/H34", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6060 T5 ≤ 5", 0, 5, 120, 160, 8, 50, 80, 0.42, 0.50, 'B', 17, Y},
    {"6060 T5 > 5", 5.001, 25, 100, 140, 8, 50, 80, 0.50, 0.57, 'B', 14, Y},
    {"6060 T6 ≤ 15", 0, 15, 140, 170, 8, 60, 100, 0.43, 0.59, 'A', 24, Y},
    {"6060 T6 ≤ 20", 0, 20, 160, 215, 12, 60, 100, 0.38, 0.47, 'A', 16, Y},
    {"6060 T64", 0, 15, 120, 180, 12, 60, 100, 0.50, 0.56, 'A', 12, Y},
    {"6060 T66 ≤ 3", 0, 3, 160, 215, 8, 65, 110, 0.41, 0.51, 'A', 16, Y},
    {"6060 T66 > 3", 3.001, 25, 150, 195, 8, 65, 110, 0.43, 0.56, 'A', 18, Y},
    {"6061 T4 < 25", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6061 T4 ≤ 20", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6061 T6 < 25", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6061 T6 ≤ 20", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6063 T5 ≤ 3", 0, 3, 130, 175, 8, 60, 100, 0.46, 0.57, 'B', 16, Y},
    {"6063 T5 > 3", 3.001, 25, 110, 160, 7, 60, 100, 0.55, 0.63, 'B', 13, Y},
    {"6063 T6 ≤ 25", 0, 25, 160, 195, 8, 65, 110, 0.41, 0.56, 'A', 24, Y},
    {"6063 T6 ≤ 20", 0, 20, 190, 220, 10, 65, 110, 0.34, 0.50, 'A', 31, Y},
    {"6063 T66 ≤ 10", 0, 10, 200, 245, 8, 75, 130, 0.38, 0.53, 'A', 22, Y},
    {"6063 T66 > 10", 10.001, 25, 180, 225, 8, 75, 130, 0.42, 0.58, 'A', 21, Y},
    {"6063 T66 ≤ 20", 0, 20, 195, 230, 10, 75, 130, 0.38, 0.57, 'A', 28, Y},
    {"6005A T6 ≤ 5", 0, 5, 225, 270, 8, 115, 165, 0.51, 0.61, 'A', 25, Y},
    {"6005A T6 ≤ 10", 5.001, 10, 215, 260, 8, 115, 165, 0.53, 0.63, 'A', 24, Y},
    {"6005A T6 > 10", 10.001, 25, 200, 250, 8, 115, 165, 0.58, 0.66, 'A', 20, Y},
    {"6005A T6 ≤ 5", 0, 5, 215, 255, 8, 115, 165, 0.53, 0.65, 'A', 26, Y},
    {"6005A T6 > 5", 5.001, 10, 200, 250, 8, 115, 165, 0.58, 0.66, 'A', 20, Y},
    {"6106 T6", 0, 10, 200, 250, 8, 95, 160, 0.48, 0.64, 'A', 20, Y},
    {"6082 T4", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6082 T5", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6082 T6 ≤ 5 (EP,ET)", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6082 T6 > 5", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6082 T6 ≤ 20", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6082 T6 > 20", 20.001, 150, 260, 310, 8, 125, 185, 0.48, 0.6, 'A', 25, Y},
    {"6082 T6 ≤ 5 (DT)", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6082 T6 > 5 (DT)", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"7020 T6 ≤ 15", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"7020 T6 ≤ 40", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"7020 T6 ≤ 20", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"5754 H112 (L)", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"5083 H112 (L)", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"5083 H112 (T)", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6082 T6 (L)", 0, 0, 0, 0, 0, 0, 0, 0, 0, 'A', 0, N},
    {"6082 T6 (T)", 0, 100, 250, 290, 5, 125, 185, 0, 0, 'A', 0, Y},
}};

constexpr std::string_view UNKNOWN = "?????";
// Three bytes in UTF-8, so the sign has to be searched for as a string; the stored texts hold the
// single LE_BYTE instead.
constexpr std::string_view LE_UTF8 = "\xE2\x89\xA4";  // "<=" sign
constexpr char LE_BYTE = '\xF3';

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string Replace_All(std::string s, std::string_view from, std::string_view to) {
    for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
    return s;
}

// Alloy number and temper text of a table row, spelled from its name.
void Spell_Texts(AluAlloy& a, std::string_view utf8_name, int row) {
    // The name splits at its first blank: "5083 H22/H32" gives the alloy "5083" and the rest
    // "H22/H32". Without a blank the whole name is the alloy and the rest stays empty.
    const std::size_t blank = utf8_name.find(' ');
    std::string alloy(utf8_name.substr(0, blank));
    std::string rest(blank == std::string_view::npos ? "" : utf8_name.substr(blank + 1));
    if (alloy == "5005") alloy = "5005/5005A";
    // These rows are picked by position, not by name, so inserting or removing a row above them
    // means moving both bounds too.
    if (row >= 75 && row <= 79) alloy = "6000A";
    std::string temper = rest;
    std::string suffix;
    // The bracketed ending is taken off before the thickness bound is handled, because " mm" has
    // to follow the number directly. It is put back at the end: "T6 ≤ 5 (DT)" becomes "T6, t ≤ 5
    // mm, (DT)".
    if (const std::size_t paren = temper.find(" ("); paren != std::string::npos) {
        suffix = temper.substr(paren + 1);
        temper.erase(paren);
        // The byte 0x84 is the a-umlaut in code page 850, the encoding of the stored texts.
        // Endings other than (L) and (T) keep their brackets.
        if (suffix == "(L)") suffix = "l\x84ngs";
        else if (suffix == "(T)") suffix = "transversal";
    }
    // Looks for a thickness bound, a sign with a blank on both sides, and rewrites it: "O/H111 >
    // 50" becomes "O/H111, t > 50 mm". The first sign found ends the search, so one bound per name
    // is handled.
    for (std::string_view sign : {std::string_view("\xE2\x89\xA4 "), std::string_view("> "), std::string_view("< ")}) {
        const std::size_t at = temper.find(std::string(" ") + std::string(sign));
        if (at == std::string::npos) continue;
        const std::string bound = temper.substr(at + 1);
        temper = temper.substr(0, at) + ", t " + bound + " mm";
        break;
    }
    if (!suffix.empty()) temper += ", " + suffix;
    a.alloy = alloy;
    // The conversion to the one-byte sign comes last, since the search above compares with the
    // UTF-8 form.
    a.temper = Replace_All(temper, LE_UTF8, std::string_view(&LE_BYTE, 1));
}

// The record handed out for a code that matches nothing. It is built once and lives until the
// process ends, so pointers to it stay valid.
const AluAlloy& Default_Alloy() {
    static const AluAlloy a = [] {
        AluAlloy d;
        // One past the last table code, 96. Lookup finds no row for 97 either, so passing this
        // code back leads to the default again.
        d.code = 97;
        d.name = d.alloy = d.temper = std::string(UNKNOWN);
        d.t_min = 0;
        d.t_max = 10;
        d.f0 = 180;
        d.fu = 220;
        d.elongation = 1;
        d.f0_haz = 75;
        d.fu_haz = 155;
        d.rho_0_haz = 0.42;
        d.rho_u_haz = 0.7;
        d.buckling_class = "A";
        d.n_p = 23;
        return d;
    }();
    return a;
}

// User-defined alloys, kept until the process ends.
struct UserAluAlloys {
    std::vector<AluAlloy> alloys;
};
// Adding, removing or clearing entries can move or destroy the records, so pointers and texts
// obtained from a user alloy must not be kept across such a call.
UserAluAlloys User_Alu_Alloys;

// Only the low 15 bits of the code count and the flag is added here, so callers may pass the bare
// number or the flagged code. Returns null when no such alloy is stored.
AluAlloy* Find_User(unsigned code) {
    const int wanted = static_cast<int>((code & 0x7FFFu) | ALU_USER_FLAG);
    for (AluAlloy& a : User_Alu_Alloys.alloys)
        if (a.code == wanted) return &a;
    return nullptr;
}

const AluAlloy* Lookup(unsigned code) {
    // Bits above the low 16 are ignored, so 0x10005 selects the same alloy as 5.
    code &= 0xFFFFu;
    // The flag decides before the range check: a flagged code that is not stored gives null and
    // never a table row.
    if (code & ALU_USER_FLAG) return Find_User(code);
    if (code < static_cast<unsigned>(ALU_ALLOY_COUNT)) return &Alu_Alloy_Table()[code];
    return nullptr;
}

// Spares the query functions a null check, but also hides an unknown code from their callers, who
// get the default's values.
const AluAlloy& Alloy_Or_Default(unsigned code) {
    const AluAlloy* a = Lookup(code);
    return a ? *a : Default_Alloy();
}

// Keeps the text queries from returning an empty string for a user alloy that was stored with
// blank fields.
std::string Text_Or_Unknown(const std::string& s) { return s.empty() ? std::string(UNKNOWN) : s; }

}  // namespace

// Built on the first call and unchanged afterwards, with the record for code c at index c. For
// example, code 30 is the 5083 row up to 50 mm and code 31 the one above it.
const std::vector<AluAlloy>& Alu_Alloy_Table() {
    static const std::vector<AluAlloy> table = [] {
        std::vector<AluAlloy> t;
        t.reserve(Rows.size());
        for (std::size_t i = 0; i < Rows.size(); ++i) {
            const AlloyRow& r = Rows[i];
            AluAlloy a;
            a.code = static_cast<int>(i);
            a.name = Replace_All(std::string(r.name), LE_UTF8, std::string_view(&LE_BYTE, 1));
            // Takes the UTF-8 name of the row and not a.name, in which the sign is already
            // replaced and would no longer be found.
            Spell_Texts(a, r.name, static_cast<int>(i));
            a.t_min = r.t_min;
            a.t_max = r.t_max;
            a.f0 = r.f0;
            a.fu = r.fu;
            a.elongation = r.elongation;
            a.f0_haz = r.f0_haz;
            a.fu_haz = r.fu_haz;
            a.rho_0_haz = r.rho_0_haz;
            a.rho_u_haz = r.rho_u_haz;
            a.buckling_class = std::string(1, r.buckling_class);
            a.n_p = r.n_p;
            a.available = r.available;
            t.push_back(std::move(a));
        }
        return t;
    }();
    return table;
}

// Never null: an unknown code gives the default alloy.
const AluAlloy* Get_Alu_Alloy(unsigned code) { return &Alloy_Or_Default(code); }
// A row without shipped values counts as found, so code 54 gives 0 here and not the default's 180.
// The record's available flag tells the two cases apart.
double Get_Alu_Proof_Strength(unsigned code) { return Alloy_Or_Default(code).f0; }
double Get_Alu_Ultimate_Strength(unsigned code) { return Alloy_Or_Default(code).fu; }
double Get_Alu_Moduli(unsigned code, double* g_modulus) {
    const AluAlloy& a = Alloy_Or_Default(code);
    // The second result is optional; callers that need just the returned modulus pass null.
    // Neither modulus is set from the table rows.
    if (g_modulus) *g_modulus = a.g_modulus;
    return a.e_modulus;
}
// The text belongs to the stored record and must not be freed by the caller.
const char* Get_Alu_Alloy_Name(unsigned code) { return Alloy_Or_Default(code).name.c_str(); }
const char* Get_Alu_Alloy_Number(unsigned code) { return Alloy_Or_Default(code).alloy.c_str(); }
const char* Get_Alu_Temper(unsigned code) { return Alloy_Or_Default(code).temper.c_str(); }
double Get_Alu_Thickness_Min(unsigned code) { return Alloy_Or_Default(code).t_min; }
double Get_Alu_Thickness_Max(unsigned code) { return Alloy_Or_Default(code).t_max; }
int Is_Alu_Buckling_Class_B(unsigned code) {
    const AluAlloy* a = Lookup(code);
    // Asks Lookup directly, so an unknown code answers 0 without going through the default alloy.
    if (!a || a->buckling_class.empty()) return 0;
    return std::toupper(static_cast<unsigned char>(a->buckling_class[0])) == 'B' ? 1 : 0;
}

// Stores a copy under the record's low 15 code bits and returns the flagged code to use in later
// queries, or 0 for a null record. Codes 5 and 5 with the flag name the same entry, and a second
// call for it replaces the first.
int Set_User_Alu_Alloy(const AluAlloy* record) {
    if (!record) return 0;
    const unsigned id = static_cast<unsigned>(record->code) & 0x7FFFu;
    // All fields are worked out in a copy before the list changes, so the record passed in may
    // itself be an entry of the list.
    AluAlloy copy = *record;
    copy.name = Text_Or_Unknown(copy.name);
    copy.alloy = Text_Or_Unknown(copy.alloy);
    copy.temper = Text_Or_Unknown(copy.temper);
    const std::string& bc = record->buckling_class;
    // Anything other than a single "B" or "b" becomes "A", including an empty text or a longer one
    // such as "B1".
    copy.buckling_class = (bc.size() == 1 && std::toupper(static_cast<unsigned char>(bc[0])) == 'B') ? "B" : "A";
    copy.code = static_cast<int>(id | ALU_USER_FLAG);
    copy.available = true;
    // Replacing in place keeps the entry's position; a new alloy goes to the end.
    if (AluAlloy* stored = Find_User(id)) *stored = std::move(copy);
    else User_Alu_Alloys.alloys.push_back(std::move(copy));
    return static_cast<int>(id | ALU_USER_FLAG);
}

// Accepts the code with or without the flag and returns 1 when an entry was removed, 0 when none
// matched. Entries behind it move up: after removing position 1 of three, the former position 2 is
// found at 1.
int Remove_User_Alu_Alloy(unsigned code) {
    const int wanted = static_cast<int>((code & 0x7FFFu) | ALU_USER_FLAG);
    auto& v = User_Alu_Alloys.alloys;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->code == wanted) {
            v.erase(it);
            return 1;
        }
    }
    return 0;
}

void Clear_User_Alu_Alloys() { User_Alu_Alloys.alloys.clear(); }
int Count_User_Alu_Alloys() { return static_cast<int>(User_Alu_Alloys.alloys.size()); }
// Positions run from 0 to the count less one, in the order of storing, and are unrelated to codes.
// Outside that range the default alloy comes back, so a loop has to stop by the count and not by a
// null.
const AluAlloy* Get_User_Alu_Alloy(int position) {
    if (position < 0 || position >= Count_User_Alu_Alloys()) return &Default_Alloy();
    return &User_Alu_Alloys.alloys[static_cast<std::size_t>(position)];
}
const AluAlloy* Get_Default_Alu_Alloy() { return &Default_Alloy(); }
