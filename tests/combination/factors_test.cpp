// Built-in partial safety and combination factors against the standards,
// the override file "nachweis.val", and the national annex's EC0 factors
// reaching the Eurocode tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "comb_fixture.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "support/test_folder.h"

namespace {

// ψ0, ψ1, ψ2 per ψ type, written down from the standards.
struct PsiRowOfStandard {
    // Used just in the failure message; the comparison goes by row position, so row k must
    // describe column k of the ψ tables.
    const char* action;
    double psi0, psi1, psi2;
};

// Compares the three ψ tables column by column with the rows of a standard. The parameter is a
// reference to an array of exactly 11 rows, so a list of another length does not compile. The
// source text names the standard in the message, because several tests share this helper.
void Expect_Psi_Tables(const PsiRowOfStandard (&rows)[11], const PsiTable& p0, const PsiTable& p1,
                       const PsiTable& p2, const char* source) {
    // EXPECT instead of ASSERT lets the loop go on after a mismatch, so one run lists every wrong
    // column.
    for (std::size_t k = 0; k < 11; ++k) {
        EXPECT_DOUBLE_EQ(p0[k], rows[k].psi0) << source << " psi0 " << rows[k].action;
        EXPECT_DOUBLE_EQ(p1[k], rows[k].psi1) << source << " psi1 " << rows[k].action;
        EXPECT_DOUBLE_EQ(p2[k], rows[k].psi2) << source << " psi2 " << rows[k].action;
    }
}

// DIN 1055-100:2001-03 Table A.2; DIN EN 1990/NA:2010-12 Table NA.A.1.1 is
// the same except ψ1 of wind (0.2).
constexpr PsiRowOfStandard Din1055_Psi[11] = {
    {"A/B residential, offices", 0.7, 0.5, 0.3}, {"C/D assembly, shopping", 0.7, 0.7, 0.6},
    {"E storage", 1.0, 0.9, 0.8},                {"F vehicles <= 30 kN", 0.7, 0.7, 0.6},
    {"G vehicles <= 160 kN", 0.7, 0.5, 0.3},     {"H roofs", 0, 0, 0},
    {"snow <= NN+1000 m", 0.5, 0.2, 0},          {"wind", 0.6, 0.5, 0},
    {"temperature", 0.6, 0.5, 0},                {"settlements", 1.0, 1.0, 1.0},
    {"other actions", 0.8, 0.7, 0.5},
};

}  // namespace

using BuiltInFactors = CombFixture;

TEST_F(BuiltInFactors, Din1055_100FollowsTablesA2AndA3) {
    // Bound by reference, because the address checks below compare with the tables in force; a
    // copy would have addresses of its own and fail them.
    const NachweisValTables& t = Nachweis_Val_Tables();
    Expect_Psi_Tables(Din1055_Psi, t.DIN1045_psi_0, t.DIN1045_psi_1, t.DIN1045_psi_2, "DIN 1055-100 Tab. A.2");
    // Snow above NN + 1000 m: 0.7, 0.5, 0.2; every other column as below.
    PsiRowOfStandard snow_high[11];
    // Starting from the full low-altitude table and replacing one row also proves that the ten
    // other columns of the snow tables agree with it.
    std::copy(std::begin(Din1055_Psi), std::end(Din1055_Psi), snow_high);
    snow_high[6] = {"snow > NN+1000 m", 0.7, 0.5, 0.2};
    Expect_Psi_Tables(snow_high, t.DIN1045_psi_0snow, t.DIN1045_psi_1snow, t.DIN1045_psi_2snow,
                      "DIN 1055-100 Tab. A.2");
    // The site option switches the tables the rules read.
    EXPECT_EQ(&Din_Psi0(), &t.DIN1045_psi_0);
    // A negative value must choose the same tables as 1 does. The checks compare addresses, not
    // values, since the two sets differ in the snow column alone and most columns could not tell
    // them apart.
    Comb_List_State().Snow_Above_1000m = -1;  // not yet set: the safe side, above 1000 m
    EXPECT_EQ(&Din_Psi1(), &t.DIN1045_psi_1snow);
    Comb_List_State().Snow_Above_1000m = 0;
    EXPECT_EQ(&Din_Psi1(), &t.DIN1045_psi_1);
    Comb_List_State().Snow_Above_1000m = 1;
    EXPECT_EQ(&Din_Psi2(), &t.DIN1045_psi_2snow);

    // Table A.3: γG 1.35 / 1.00, γQ 1.50 / 0, γP 1.0; accidental: 1.0.
    struct GammaCase { const char* what; double value, expected; } cases[] = {
        {"G unfavourable", t.DIN1045_gamma_sup1_linear_norm[0], 1.35},
        {"G favourable", t.DIN1045_gamma_inf1_linear_norm[0], 1.00},
        {"Q unfavourable", t.DIN1045_gamma_sup1_linear_norm[1], 1.50},
        {"Q favourable", t.DIN1045_gamma_inf1_linear_norm[1], 0.00},
        {"P", t.DIN1045_gamma_sup1_linear_norm[4], 1.00},
        {"accidental G", t.DIN1045_gamma_sup1_linear_spec[0], 1.00},
        {"accidental Q", t.DIN1045_gamma_sup1_linear_spec[1], 1.00},
        {"accidental A", t.DIN1045_gamma_sup1_linear_spec[5], 1.00},
        {"G 1.10 / 0.90 (positional stability)", t.DIN1045_gamma_sup1_linear_nor1[0], 1.10},
        {"G 0.90", t.DIN1045_gamma_inf1_linear_nor1[0], 0.90},
        {"G 1.05", t.DIN1045_gamma_sup1_linear_nor2[0], 1.05},
        {"G 0.95", t.DIN1045_gamma_inf1_linear_nor2[0], 0.95},
        {"serviceability G", t.gamma_sup_gebrauch_allways[0], 1.00},
        {"serviceability Q favourable", t.gamma_inf_gebrauch_allways[1], 0.00},
    };
    // The index into a γ table is the kind of action: 0 permanent, 1 variable, 4 prestress, 5
    // accidental. The values were copied when the array was built, and the label in the message
    // tells which entry is off.
    for (const GammaCase& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << "DIN 1055-100 Tab. A.3 " << c.what;
    // The ψ factor of the leading action is 1.
    for (double v : t.DIN1045_psi_X) EXPECT_EQ(v, 1.0);
}

TEST_F(BuiltInFactors, EurocodeFollowsTheGermanAnnexTablesNAA11AndNAA12B) {
    const NachweisValTables& t = Nachweis_Val_Tables();
    PsiRowOfStandard na[11];
    std::copy(std::begin(Din1055_Psi), std::end(Din1055_Psi), na);
    // Index 7 is the wind row. The whole row is replaced, so the unchanged ψ0 0.6 and ψ2 0 are
    // repeated beside the new ψ1, 0.2 instead of 0.5.
    na[7] = {"wind", 0.6, 0.2, 0};
    Expect_Psi_Tables(na, t.Eurocode_psi_0, t.Eurocode_psi_1, t.Eurocode_psi_2, "DIN EN 1990/NA Tab. NA.A.1.1");
    struct GammaCase { const char* what; double value, expected; } cases[] = {
        {"G,sup", t.Eurocode_gamma_sup1_norm[0], 1.35},  {"G,inf", t.Eurocode_gamma_inf1_norm[0], 1.00},
        {"Q,sup", t.Eurocode_gamma_sup1_norm[1], 1.50},  {"Q,inf", t.Eurocode_gamma_inf1_norm[1], 0.00},
        {"P", t.Eurocode_gamma_sup1_norm[4], 1.00},      {"accidental G", t.Eurocode_gamma_sup1_spec[0], 1.00},
        {"accidental A", t.Eurocode_gamma_sup1_spec[5], 1.00},
        {"serviceability G", t.EC_Sls_Gamma_Sup[0], 1.00}, {"serviceability Q,inf", t.EC_Sls_Gamma_Inf[1], 0.00},
    };
    // A favourable permanent action keeps factor 1.00 while a favourable variable one gets 0.00
    // and so drops out; the inf entries of columns 0 and 1 hold that difference.
    for (const GammaCase& c : cases) EXPECT_DOUBLE_EQ(c.value, c.expected) << "DIN EN 1990/NA " << c.what;
}

// The two ψ tables are uniform over the 11 columns, as the factor does not depend on the ψ type. A
// variable action with γ 1.5 counts 1.5 · 1.0 = 1.5 with the first and 1.5 · 0.9 = 1.35 with the
// second.
TEST_F(BuiltInFactors, Din18800FollowsElements710To713) {
    const NachweisValTables& t = Nachweis_Val_Tables();
    // DIN 18800-1:1990-11: γF 1.35 permanent and 1.5 variable actions,
    // 1.0 for favourable permanent ones; basic combination 2 with ψ 0.9.
    EXPECT_DOUBLE_EQ(t.DIN18800_gamma_sup1_norm[0], 1.35);
    EXPECT_DOUBLE_EQ(t.DIN18800_gamma_sup1_norm[1], 1.5);
    EXPECT_DOUBLE_EQ(t.DIN18800_gamma_inf1_norm[0], 1.0);
    EXPECT_DOUBLE_EQ(t.DIN18800_gamma_inf1_norm[1], 0.0);
    EXPECT_DOUBLE_EQ(t.DIN18800_gamma_sup1_spec[0], 1.0);
    for (std::size_t k = 0; k < 11; ++k) {
        EXPECT_DOUBLE_EQ(t.DIN18800_psi_N[k], 1.0);
        EXPECT_DOUBLE_EQ(t.DIN18800_psi_H[k], 0.9);
    }
}

// ---------------------------------------------------------------- "nachweis.val"

namespace {

// The order matters: the first 31 keys name γ tables of 6 columns, the 14 after them ψ tables of
// 11. The position in this list is also the key number in the marked values and must match the
// order of the reader's two key lists. A key inserted here shifts the 31 and the fixed numbers in
// the test below.
const std::vector<std::string> Expected_Keys = {
    "gamma_sup_gebrauch_allways:",     "gamma_inf_gebrauch_allways:",     "gamma_altenorm_allways_inf:",
    "gamma_altenorm_allways_sup:",     "gamma_altenorm_NCHW001_sup:",     "gamma_altenorm_NCHW002_sup:",
    "DIN1045_gamma_inf1_linear_norm:", "DIN1045_gamma_sup1_linear_norm:", "DIN1045_gamma_sup1_nonlin_norm:",
    "DIN1045_gamma_inf1_linear_spec:", "DIN1045_gamma_sup1_linear_spec:", "DIN1045_gamma_inf1_linear_nor1:",
    "DIN1045_gamma_sup1_linear_nor1:", "DIN1045_gamma_sup1_nonlin_nor1:", "DIN1045_gamma_inf1_linear_spe1:",
    "DIN1045_gamma_sup1_linear_spe1:", "DIN1045_gamma_inf1_linear_nor2:", "DIN1045_gamma_sup1_linear_nor2:",
    "DIN1045_gamma_sup1_nonlin_nor2:", "DIN1045_gamma_inf1_linear_spe2:", "DIN1045_gamma_sup1_linear_spe2:",
    "DIN1045_gamma_sup1_linear_mued:", "DIN1045_gamma_inf1_linear_mued:", "Eurocode_gamma_inf1_norm:",
    "Eurocode_gamma_sup1_norm:",       "Eurocode_gamma_inf1_spec:",       "Eurocode_gamma_sup1_spec:",
    "DIN18800_gamma_inf1_norm:",       "DIN18800_gamma_sup1_norm:",       "DIN18800_gamma_inf1_spec:",
    "DIN18800_gamma_sup1_spec:",       "DIN1045_psi_X:",                  "DIN1045_psi_0:",
    "DIN1045_psi_1:",                  "DIN1045_psi_2:",                  "DIN1045_psi_0snow:",
    "DIN1045_psi_1snow:",              "DIN1045_psi_2snow:",              "DIN1045_psi_mued:",
    "Eurocode_psi_X:",                 "Eurocode_psi_0:",                 "Eurocode_psi_1:",
    "Eurocode_psi_2:",                 "DIN18800_psi_N:",                 "DIN18800_psi_H:",
};

// Value of column c of the table of key number k in the test file.
double Marked(int k, int c) { return k + 1 + (c + 1) / 100.0; }

// Gives a test a factor file in a test folder. Write replaces the file, Read runs the reader on it
// and returns its messages, so an empty answer means that no line was reported. The tables
// themselves are global and are checked through Nachweis_Val_Tables().
class NachweisVal : public CombFixture {
protected:
    TestFolder folder;
    std::string path() const { return folder / "nachweis.val"; }
    // Binary mode keeps "\r\n" and "\n" as the test spells them. The temporary stream closes at
    // the end of the statement, so the file is complete before Read opens it, and opening it anew
    // drops the earlier content.
    void Write(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
    // Reads the file and answers what was printed on standard output.
    std::string Read() const {
        ::testing::internal::CaptureStdout();
        // Takes the path directly, without the search through the private data path that
        // Read_Nachweis_Val does. The capture has to be closed after this call, as googletest
        // allows one capture of standard output at a time.
        Read_Nachweis_Val_File(path());
        return ::testing::internal::GetCapturedStdout();
    }
};

// Writes a different number into every column of every key, so that a value landing in a wrong
// table or column is recognised by its digits: whole part key number plus 1, hundredths column
// plus 1.
TEST_F(NachweisVal, EveryKeyOverridesItsOwnTableOnly) {
    // A heading without a key and an empty line come first; the reader has to pass over both
    // without a message.
    std::string text = "Teilsicherheits- und Kombinationsbeiwerte\r\n\r\n";
    for (std::size_t k = 0; k < Expected_Keys.size(); ++k) {
        text += Expected_Keys[k];
        const int columns = k < 31 ? 6 : 11;
        // std::to_string writes six decimals, such as 25.020000, enough for the two that carry the
        // mark. The sum in Marked may still differ from the parsed number in the last bits, hence
        // the tolerance of 1e-9 below.
        for (int c = 0; c < columns; ++c) text += " " + std::to_string(Marked(static_cast<int>(k), c));
        // Odd keys end in "\r\n" and even ones in "\n", so one file covers both line endings, for
        // γ keys and for ψ keys.
        text += k % 2 ? "\r\n" : "\n";
    }
    Write(text);
    EXPECT_EQ(Read(), "");

    // ASSERT stops the test here on a wrong total, because the loop below indexes the reader's key
    // lists by the positions in Expected_Keys.
    ASSERT_EQ(Nachweis_Val_Gamma_Keys.size() + Nachweis_Val_Psi_Keys.size(), Expected_Keys.size());
    NachweisValTables& t = Nachweis_Val_Tables();
    for (std::size_t k = 0; k < Expected_Keys.size(); ++k) {
        if (k < 31) {
            EXPECT_EQ(Nachweis_Val_Gamma_Keys[k].key, Expected_Keys[k]);
            // The key list stores a pointer to a member of NachweisValTables, which is applied
            // here to the global object; the same entry tells the reader where to store.
            const GammaTable& g = t.*(Nachweis_Val_Gamma_Keys[k].table);
            for (int c = 0; c < 6; ++c) EXPECT_NEAR(g[c], Marked(static_cast<int>(k), c), 1e-9) << Expected_Keys[k];
        } else {
            // ψ keys have a list of their own that starts at 0, so key number 31 is its entry 0
            // and key number 44 its entry 13.
            EXPECT_EQ(Nachweis_Val_Psi_Keys[k - 31].key, Expected_Keys[k]);
            const PsiTable& p = t.*(Nachweis_Val_Psi_Keys[k - 31].table);
            for (int c = 0; c < 11; ++c) EXPECT_NEAR(p[c], Marked(static_cast<int>(k), c), 1e-9) << Expected_Keys[k];
        }
    }
    // The wiring of a few keys to the tables the rules read, by name.
    EXPECT_NEAR(t.gamma_sup_gebrauch_allways[0], 1.01, 1e-9);
    // The loop above reaches the tables through the same member pointers as the reader and would
    // not notice a key bound to the wrong member. These lines name the member instead: key number
    // 24, column 1 gives 24 + 1 + 2/100 = 25.02.
    EXPECT_NEAR(t.Eurocode_gamma_sup1_norm[1], 25.02, 1e-9);
    EXPECT_NEAR(t.DIN1045_psi_2snow[6], 38.07, 1e-9);
    EXPECT_NEAR(t.Eurocode_psi_2[10], 43.11, 1e-9);
    EXPECT_NEAR(t.DIN18800_psi_H[0], 45.01, 1e-9);
    // The tables without a key keep their values.
    const NachweisValTables defaults;
    // A freshly constructed object holds the built-in values, which makes it the reference for
    // tables that no line of the file can reach.
    EXPECT_EQ(t.EC_Sls_Gamma_Sup, defaults.EC_Sls_Gamma_Sup);
    EXPECT_EQ(t.EC_Seismic_Psi2, defaults.EC_Seismic_Psi2);
}

// Each case is judged by the message and by two probes: the whole of Eurocode_psi_2 and the first
// column of DIN1045_psi_0, built in as 0.7. A rejected line must store nothing at all: the case
// with ten numbers would otherwise leave 1, 2, 3 and so on in the table.
TEST_F(NachweisVal, DamagedAndUnkeyedLinesKeepTheTables) {
    const NachweisValTables defaults;
    struct Case {
        const char* what;
        std::string text;
        std::string printed;
        PsiTable eurocode_psi2;
        double din_psi0_first;
    } cases[] = {
        {"empty file", "", "", defaults.Eurocode_psi_2, 0.7},
        {"ten numbers", "Eurocode_psi_2: 1 2 3 4 5 6 7 8 9 10\n",
         "Formatfehler in NACHWEIS.VAL bei Steuerwort Eurocode_psi_2:\n", defaults.Eurocode_psi_2, 0.7},
        {"decimal comma", "Eurocode_psi_2: 0,3 0.6 0.8 0.6 0.3 0 0 0 0 1 0.5\n",
         "Formatfehler in NACHWEIS.VAL bei Steuerwort Eurocode_psi_2:\n", defaults.Eurocode_psi_2, 0.7},
        {"text for a number", "Eurocode_psi_2: 0.3 0.6 x\n",
         "Formatfehler in NACHWEIS.VAL bei Steuerwort Eurocode_psi_2:\n", defaults.Eurocode_psi_2, 0.7},
        // A factor must be a finite number: "nan", "inf" and a value beyond
        // the range of a double are no factors.
        {"not a number", "Eurocode_psi_2: 0.3 nan 0.8 0.6 0.3 0 0 0 0 1 0.5\n",
         "Formatfehler in NACHWEIS.VAL bei Steuerwort Eurocode_psi_2:\n", defaults.Eurocode_psi_2, 0.7},
        {"infinite", "Eurocode_psi_2: 0.3 0.6 0.8 0.6 0.3 0 0 0 0 1 inf\n",
         "Formatfehler in NACHWEIS.VAL bei Steuerwort Eurocode_psi_2:\n", defaults.Eurocode_psi_2, 0.7},
        {"out of range", "Eurocode_psi_2: 1e999 0.6 0.8 0.6 0.3 0 0 0 0 1 0.5\n",
         "Formatfehler in NACHWEIS.VAL bei Steuerwort Eurocode_psi_2:\n", defaults.Eurocode_psi_2, 0.7},
        {"leading blank and lower case", " DIN1045_psi_0: 9 9 9 9 9 9 9 9 9 9 9\ndin1045_psi_0: 9 9 9 9 9 9 9 9 9 9 9\n", "",
         defaults.Eurocode_psi_2, 0.7},
        {"later line wins", "Eurocode_psi_2: 1 1 1 1 1 1 1 1 1 1 1\nEurocode_psi_2: 2 2 2 2 2 2 2 2 2 2 2\n", "",
         PsiTable{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 0.7},
        {"twelve numbers, exponent", "Eurocode_psi_2: 1e-1 1 1 1 1 1 1 1 1 1 1 7 rest\n", "",
         PsiTable{0.1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0.7},
        // The rest of a line longer than 298 characters is a line of its
        // own: here it begins with a key.
        {"long line", std::string(298, '#') + "DIN1045_psi_0: 5 5 5 5 5 5 5 5 5 5 5\n", "", defaults.Eurocode_psi_2,
         5},
    };
    for (const Case& c : cases) {
        // The tables are global, so without the reset the twos of "later line wins" would still
        // stand when the next case is read.
        Reset_Nachweis_Val_Tables();
        Write(c.text);
        EXPECT_EQ(Read(), c.printed) << c.what;
        EXPECT_EQ(Nachweis_Val_Tables().Eurocode_psi_2, c.eurocode_psi2) << c.what;
        // Tells whether a line with the DIN key was taken: 0.7 after the indented and the
        // lower-case key, which must not match, and 5 after the overlong line.
        EXPECT_EQ(Nachweis_Val_Tables().DIN1045_psi_0[0], c.din_psi0_first) << c.what;
    }
    // A γ key with seven numbers takes the first six; with five it reports.
    Reset_Nachweis_Val_Tables();
    Write("Eurocode_gamma_sup1_norm: 1.4 1.6 1.4 1 1 0 8\nDIN18800_gamma_sup1_spec: 2 2 2 2 2\n");
    // A single message, for the second key, also proves that the surplus 8 on the first line was
    // dropped without a report.
    EXPECT_EQ(Read(), "Formatfehler in NACHWEIS.VAL bei Steuerwort DIN18800_gamma_sup1_spec:\n");
    EXPECT_EQ(Nachweis_Val_Tables().Eurocode_gamma_sup1_norm, (GammaTable{1.4, 1.6, 1.4, 1, 1, 0}));
    EXPECT_EQ(Nachweis_Val_Tables().DIN18800_gamma_sup1_spec, defaults.DIN18800_gamma_sup1_spec);
    // A missing file changes nothing and says nothing.
    std::filesystem::remove(path());
    EXPECT_EQ(Read(), "");
    // The ψ parser takes six values too; another count only reports.
    PsiTable p = defaults.DIN1045_psi_0;
    // The last argument is the number of values to read. With 6 the columns 0 to 5 become 1 to 6,
    // and columns 6 to 10 keep their built-in 0.5, 0.6, 0.6, 1, 0.8.
    EXPECT_EQ(Parse_Nachweis_Val_Psi("DIN1045_psi_0: 1 2 3 4 5 6", "DIN1045_psi_0:", p, 6), 1);
    EXPECT_EQ(p, (PsiTable{1, 2, 3, 4, 5, 6, 0.5, 0.6, 0.6, 1, 0.8}));
    ::testing::internal::CaptureStdout();
    // The result 1 means that the line carries the key, not that its values were taken: here it
    // comes together with a format message, because 3 is not an accepted count even though three
    // numbers follow.
    EXPECT_EQ(Parse_Nachweis_Val_Psi("DIN1045_psi_0: 1 2 3", "DIN1045_psi_0:", p, 3), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Formatfehler in NACHWEIS.VAL bei Steuerwort DIN1045_psi_0:\n");
    // A line with another key answers 0.
    EXPECT_EQ(Parse_Nachweis_Val_Psi("Eurocode_psi_0: 1", "DIN1045_psi_0:", p, 11), 0);
}

TEST_F(NachweisVal, FoundInThePrivateDataPathWhateverTheCase) {
    // The upper-case name is the point of this test; the fixture's other files use the lower-case
    // one.
    std::ofstream(folder / "NACHWEIS.VAL") << "DIN1045_psi_X: 2 2 2 2 2 2 2 2 2 2 2\n";
    ::setenv("VUR_PRIVATE_DATA", folder.path().c_str(), 1);
    Read_Nachweis_Val();
    ::unsetenv("VUR_PRIVATE_DATA");
    // The built-in value of this table is 1.0, so 2.0 can only come from the file.
    EXPECT_EQ(Nachweis_Val_Tables().DIN1045_psi_X[0], 2.0);
}

// A stranger's "nachweis.val" in the folder the program was started in is
// never read: without a private data path the built-in tables hold, and the
// log says so once.
TEST_F(NachweisVal, WithoutAPrivateDataPathTheWorkingFolderIsNotRead) {
    std::ofstream(folder / "nachweis.val") << "DIN1045_psi_X: 7 7 7 7 7 7 7 7 7 7 7\n";
    // The working folder belongs to the whole process; it is put back below so that later tests do
    // not run inside this test's folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    ::unsetenv("VUR_PRIVATE_DATA");
    // Entries left by earlier tests would otherwise be counted below.
    Platform_Log_Clear();
    const NachweisValTables defaults;
    Read_Nachweis_Val();
    Read_Nachweis_Val();
    ::setenv("VUR_PRIVATE_DATA", "", 1);
    // A variable that is set but empty has to act like a missing one. This third call must neither
    // read the file nor add a second log entry.
    Read_Nachweis_Val();
    ::unsetenv("VUR_PRIVATE_DATA");
    std::filesystem::current_path(previous);
    EXPECT_EQ(Nachweis_Val_Tables().DIN1045_psi_X, defaults.DIN1045_psi_X);
    int logged = 0;
    // The comparison yields a bool, which adds 1 for each entry that mentions the file.
    for (const std::string& e : Platform_Log_Entries()) logged += e.find("nachweis.val") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

// ---------------------------------------------------------------- national annex

using NadCombinationTables = NachweisVal;

TEST_F(NadCombinationTables, ActivatedSetOverwritesTheEurocodeTables) {
    // "nachweis.val" first, as at start-up; the set in force then governs
    // the Eurocode tables, and the DIN tables keep the file's values.
    Write("Eurocode_psi_1: 9 9 9 9 9 9 9 9 9 9 9\nEurocode_gamma_sup1_norm: 9 9 9 9 9 9\n"
          "DIN1045_psi_1: 9 9 9 9 9 9 9 9 9 9 9\n");
    // The nines serve as marks: where one is still found later, the annex has not written. The
    // returned messages are not needed here.
    Read();
    // The data folder receives just the German set, so the test does not depend on other sets in
    // the real data directory.
    TestFolder data, ruda;
    std::filesystem::create_directories(data.path() + "/NAD");
    std::filesystem::copy_file(std::string(BRTH_DATA_DIR) + "/NAD/Deutschland.NAD", data / "NAD/Deutschland.NAD");
    ::setenv("DATA", data.path().c_str(), 1);
    ::setenv("RUDA", ruda.path().c_str(), 1);
    Nad_Reset_Set_State();
    Register_Combination_Nad_Hooks();
    Nad_Set_Active_Name("Deutschland");
    Nad_Init_List();
    // Without an active set the comparisons below would say nothing about the annex, so a failure
    // ends the test here.
    ASSERT_EQ(Nad_Activate(), 1);
    ASSERT_EQ(Nad_Get_Display_Name(), "Deutschland");
    Nad_Apply_EC0_Factors();

    const NachweisValTables& t = Nachweis_Val_Tables();
    PsiRowOfStandard na[11];
    std::copy(std::begin(Din1055_Psi), std::end(Din1055_Psi), na);
    na[7] = {"wind", 0.6, 0.2, 0};
    Expect_Psi_Tables(na, t.Eurocode_psi_0, t.Eurocode_psi_1, t.Eurocode_psi_2, "DIN EN 1990/NA Tab. NA.A.1.1");
    // The file had put 9 into all six columns, so equality shows that the annex replaced the whole
    // table and not just the columns for G and Q.
    EXPECT_EQ(t.Eurocode_gamma_sup1_norm, (GammaTable{1.35, 1.5, 1.35, 1, 1, 0}));
    EXPECT_DOUBLE_EQ(t.Eurocode_gamma_inf1_norm[0], 1.0);   // Tab. NA.A.1.2(B)
    EXPECT_DOUBLE_EQ(t.Eurocode_gamma_inf1_norm[1], 0.0);
    EXPECT_DOUBLE_EQ(t.Eurocode_gamma_sup1_spec[5], 1.0);   // accidental action
    EXPECT_DOUBLE_EQ(t.EC_Sls_Gamma_Sup[0], 1.0);
    EXPECT_DOUBLE_EQ(t.DIN1045_psi_1[0], 9.0);

    // Above NN + 1000 m the snow column takes 0.7, 0.5, 0.2.
    Comb_List_State().Snow_Above_1000m = 1;
    // The factors are applied a second time after the altitude option has changed. The reference t
    // still names the same global tables and therefore shows the new snow column, 0.5, 0.2, 0
    // having become 0.7, 0.5, 0.2.
    Nad_Apply_EC0_Factors();
    EXPECT_DOUBLE_EQ(t.Eurocode_psi_0[6], 0.7);
    EXPECT_DOUBLE_EQ(t.Eurocode_psi_1[6], 0.5);
    EXPECT_DOUBLE_EQ(t.Eurocode_psi_2[6], 0.2);
    ::unsetenv("DATA");
    ::unsetenv("RUDA");
}

}  // namespace
