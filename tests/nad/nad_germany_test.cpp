// The shipped sets: "Standard" holds the built-in values, and the values of
// "Deutschland" that reach the timber design are those of the German
// national annexes. Then the EC0 factors of the active set in the
// combination tables.
#include <gtest/gtest.h>

#include "base/textfile.h"
#include "nad/nad_apply_ec0.h"
#include "nad_fixture.h"

namespace {

// Checks set files by reading them through Nad_Read_Set and comparing the result with built-in
// values, with the file's own bytes or with a table of expected figures. The combination tests
// take a longer path: they put small recording functions into Nad_EC0_Hooks, activate a set, call
// Nad_Apply_EC0_Factors and then inspect what arrived in Stored. Stored, Snow and Updates are
// shared by those tests and outlive each of them, since the fixture resets the module's state but
// not these variables. A test must therefore set what it depends on before the call.
NadCombinationFactors Stored;
int Snow = 0;
int Updates = 0;

// Takes a copy, so the assertions can look at the factors after Nad_Apply_EC0_Factors has
// returned.
void Store(const NadCombinationFactors& f) { Stored = f; }
int Snow_Option() { return Snow; }
void Update() { ++Updates; }
// 7 differs from the 0 returned when no such hook is set, so a test can tell that the result was
// passed through.
int Refresh() { return 7; }

}  // namespace

using NadShippedSets = NadTree;
using NadApplyEC0 = NadTree;

TEST_F(NadShippedSets, StandardFileHoldsTheBuiltInValues) {
    NadSet builtin;
    Nad_Init_Set_Blocks(builtin);
    for (const char* name : {"Standard", "Deutschland"}) {
        // Opened straight from the repository's data folder; no set is activated and the fixture's
        // DATA folder plays no part.
        FilePtr f = Open_File(std::string(BRTH_DATA_DIR) + "/NAD/" + name + ".NAD", "r");
        ASSERT_TRUE(f) << name;
        // Starting from the built-in values means that a field the reader does not touch keeps its
        // default, so a difference found below comes from the file.
        NadSet r = builtin;
        ASSERT_EQ(Nad_Read_Set(f.get(), &r), 1) << name;
        EXPECT_EQ(r.ec5.version, 17);
        EXPECT_EQ(r.ec0.version, 5);
        EXPECT_EQ(r.ec2.version, 20);
        EXPECT_EQ(r.ec3.part8.version, 4);
        if (std::string(name) == "Standard") {
            EXPECT_EQ(r.name, "EC-Standardparameter");
            // The number selects the flag of the set: 19 is the European one, 18 below the German
            // one.
            EXPECT_EQ(r.number, 19);
            EXPECT_EQ(r.code, 0);
            // The two kinds of comparison have opposite senses: the Differs functions give 0 for
            // equal blocks, the Equal functions give 1.
            EXPECT_EQ(Nad_EC0_Differs(&r.ec0, &builtin.ec0), 0);
            EXPECT_EQ(Nad_EC2_Differs(&r.ec2, &builtin.ec2), 0);
            EXPECT_EQ(Nad_EC3_Differs(&r.ec3, &builtin.ec3), 0);
            EXPECT_EQ(Nad_EC5_Differs(&r.ec5, &builtin.ec5), 0);
            EXPECT_EQ(Nad_EC6_Equal(&r.ec6, &builtin.ec6), 1);
            EXPECT_EQ(Nad_EC9_Equal(&r.ec9, &builtin.ec9), 1);
        } else {
            EXPECT_EQ(r.name, "Deutschland");
            EXPECT_EQ(r.number, 18);
            EXPECT_EQ(r.code, 1);
        }
    }
}

// Read back and written again, each shipped set gives its file byte for
// byte: no value sits where the reader does not look for it.
TEST_F(NadShippedSets, ShippedFilesRoundTripThroughReaderAndWriter) {
    for (const char* name : {"Standard", "Deutschland"}) {
        const std::string path = std::string(BRTH_DATA_DIR) + "/NAD/" + name + ".NAD";
        // Binary mode keeps line ends and code page characters as they are, which a comparison
        // byte for byte needs.
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened also yields an empty string, so this stops the test
        // before it compares nothing.
        ASSERT_FALSE(shipped.empty()) << name;
        FilePtr f = Open_File(path, "r");
        NadSet r;
        Nad_Init_Set_Blocks(r);
        ASSERT_EQ(Nad_Read_Set(f.get(), &r), 1) << name;
        EXPECT_EQ(Written_By([&](std::FILE* out) { EXPECT_TRUE(Nad_Write_Set(out, &r)); }), shipped) << name;
    }
}

TEST_F(NadShippedSets, GermanValuesReachingTheTimberDesignFollowTheNationalAnnexes) {
    // The set must lie in the fixture's DATA folder before the design pointers are set, because
    // the folder starts without any set.
    Ship("Deutschland");
    Nad_Set_Design_Pointers(1);
    // The fixture sets both design pointers to null, so these references may be bound only after
    // Nad_Set_Design_Pointers.
    const NadEC5Params& e = *Design_EC5_Nad_Params;
    const NadEC3Params& s = *Design_EC3_Nad_Params;
    const NadEC0Params& g = *Nad_Get_EC0_Params();
    // Ends the test here if another set is in force; otherwise each deviating row below would
    // report a misleading clause.
    ASSERT_EQ(Nad_Get_Display_Name(), "Deutschland");
    // Indices count from 0: kmod[1][2] is load duration "long" in service class 3, hence 0.55.
    // Deflection limits are stored as the divisor of the span, so 300 stands for l/300, and index
    // 1 holds the cantilever. In gamma_building the first index is the design situation and the
    // second the action. Integer rule codes are cast because brace initialization accepts no
    // narrowing to double.
    struct Row { const char* clause; double value; double expected; } rows[] = {
        {"DIN EN 1995-1-1/NA, NDP zu 2.4.1(1)P, Tab. NA.2: timber, solid", e.gamma_M_solid, 1.30},
        {"DIN EN 1995-1-1/NA, Tab. NA.2: glued laminated timber", e.gamma_M_glulam, 1.30},
        {"DIN EN 1995-1-1/NA, Tab. NA.2: LVL, plywood, OSB", e.gamma_M_lvl_plywood_osb, 1.30},
        {"DIN EN 1995-1-1/NA, Tab. NA.2: particle boards", e.gamma_M_particle_board, 1.30},
        {"DIN EN 1995-1-1/NA, Tab. NA.2: fibreboards", e.gamma_M_soft_fibre, 1.30},
        {"DIN EN 1995-1-1/NA, Tab. NA.2: accidental combinations", e.gamma_M_accidental, 1.00},
        {"EN 1995-1-1 Tab. 2.3: punched metal plate fasteners", e.gamma_M_punched_plates, 1.25},
        {"EN 1995-1-2 2.3(1): fire", e.gamma_M_fire, 1.00},
        {"EN 1995-1-1 Tab. 3.1: kmod permanent, SC 1", e.kmod[0][0], 0.60},
        {"EN 1995-1-1 Tab. 3.1: kmod long, SC 2", e.kmod[1][1], 0.70},
        {"EN 1995-1-1 Tab. 3.1: kmod medium, SC 1", e.kmod[2][0], 0.80},
        {"EN 1995-1-1 Tab. 3.1: kmod short, SC 3", e.kmod[3][2], 0.70},
        {"EN 1995-1-1 Tab. 3.1: kmod instantaneous, SC 1", e.kmod[4][0], 1.10},
        {"EN 1995-1-1 Tab. 3.1: kmod long, SC 3", e.kmod[1][2], 0.55},
        {"EN 1995-1-1 Tab. 3.2: kdef SC 1", e.kdef[0], 0.60},
        {"EN 1995-1-1 Tab. 3.2: kdef SC 2", e.kdef[1], 0.80},
        {"EN 1995-1-1 Tab. 3.2: kdef SC 3", e.kdef[2], 2.00},
        {"DIN EN 1995-1-1/NA, NDP zu 6.1.7(2): kcr after the annex", static_cast<double>(e.kcr_rule), 2},
        {"DIN EN 1995-1-1/NA, NDP zu 7.2(2): w_inst l/300", e.w_inst_limit[0], 300},
        {"DIN EN 1995-1-1/NA, NDP zu 7.2(2): w_net,fin l/300", e.w_net_fin_limit[0], 300},
        {"DIN EN 1995-1-1/NA, NDP zu 7.2(2): w_fin l/200", e.w_fin_limit[0], 200},
        {"DIN EN 1995-1-1/NA, NDP zu 7.2(2): cantilever w_inst l/150", e.w_inst_limit[1], 150},
        {"DIN EN 1995-1-1/NA, NDP zu 7.2(2): cantilever w_fin l/100", e.w_fin_limit[1], 100},
        {"DIN EN 1995-1-1/NA, NDP zu 2.3.1.2(2)P: table NA.1 in force", static_cast<double>(e.na1_duration_table), 1},
        {"DIN EN 1993-1-1/NA, NDP zu 6.1(1) Anm. 2B: gamma_M0", s.part1.gamma_M_persistent[0], 1.00},
        {"DIN EN 1993-1-1/NA, NDP zu 6.1(1) Anm. 2B: gamma_M1", s.part1.gamma_M_persistent[1], 1.10},
        {"DIN EN 1993-1-1/NA, NDP zu 6.1(1) Anm. 2B: gamma_M2", s.part1.gamma_M_persistent[2], 1.25},
        {"DIN EN 1990/NA, Tab. NA.A.1.2(B): gamma_G,sup", g.gamma_building[0][0].sup, 1.35},
        {"DIN EN 1990/NA, Tab. NA.A.1.2(B): gamma_G,inf", g.gamma_building[0][0].inf, 1.00},
        {"DIN EN 1990/NA, Tab. NA.A.1.2(B): gamma_Q", g.gamma_building[0][1].sup, 1.50},
        {"DIN EN 1990/NA, Tab. NA.A.1.2(B): gamma_Q favourable", g.gamma_building[0][1].inf, 0.00},
        {"DIN EN 1990/NA, accidental situation: gamma_G", g.gamma_building[1][0].sup, 1.00},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: A/B psi0", g.psi_building[0].psi0, 0.7},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: A/B psi2", g.psi_building[0].psi2, 0.3},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: C/D psi1", g.psi_building[1].psi1, 0.7},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: E psi2", g.psi_building[2].psi2, 0.8},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: F psi2", g.psi_building[3].psi2, 0.6},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: H psi0", g.psi_building[5].psi0, 0.0},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: snow <= NN+1000 m psi0", g.psi_building[6].psi0, 0.5},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: snow <= NN+1000 m psi1", g.psi_building[6].psi1, 0.2},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: snow > NN+1000 m psi0", g.psi_building[7].psi0, 0.7},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: snow > NN+1000 m psi2", g.psi_building[7].psi2, 0.2},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: wind psi0", g.psi_building[8].psi0, 0.6},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: wind psi2", g.psi_building[8].psi2, 0.0},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: temperature psi1", g.psi_building[9].psi1, 0.5},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: settlements psi2", g.psi_building[10].psi2, 1.0},
        {"DIN EN 1990/NA, Tab. NA.A.1.1: other actions psi0", g.psi_building[11].psi0, 0.8},
    };
    // A failing row does not stop the loop, so one run names each clause that deviates.
    for (const Row& r : rows) EXPECT_NEAR(r.value, r.expected, 1e-9) << r.clause;
    EXPECT_EQ(e.code, 1);
}

TEST_F(NadApplyEC0, BuiltInSetFillsTheCombinationTables) {
    Nad_EC0_Hooks = {Store, Snow_Option, Update, Refresh};
    Nad_Set_Active_Name("EC-Standardparameter");
    Nad_Init_List();
    Nad_Activate();
    // Cleared after the activation, so that the count covers the following call alone.
    Updates = 0;
    EXPECT_EQ(Nad_Apply_EC0_Factors(), 7);
    EXPECT_EQ(Updates, 1);
    using Row = NadCombinationFactors::GammaRow;
    // Column 0 is the permanent action with 1.35. The last column stays 0 in the persistent tables
    // but holds 1.00 in the special ones below.
    EXPECT_EQ(Stored.Eurocode_gamma_sup1_norm, (Row{1.35, 1.50, 1.35, 1.00, 1.00, 0}));
    EXPECT_EQ(Stored.Eurocode_gamma_inf1_norm, (Row{1.00, 0, 0, 0, 1.00, 0}));
    EXPECT_EQ(Stored.Eurocode_gamma_sup1_spec, (Row{1.00, 1.00, 1.00, 1.00, 1.00, 1.00}));
    EXPECT_EQ(Stored.Eurocode_gamma_inf1_spec, (Row{1.00, 0, 0, 0, 1.00, 1.00}));
    EXPECT_DOUBLE_EQ(Stored.Eurocode_gamma_sup1_seis[5], 1.00);
    EXPECT_DOUBLE_EQ(Stored.Eurocode_gamma_sup1_serv[5], 0.0);
    // The set has two snow rows, 6 and 7, where the tables have a single column 6. Later rows
    // therefore move down by one: wind from 8 to 7, settlements from 10 to 9, other actions from
    // 11 to 10.
    EXPECT_DOUBLE_EQ(Stored.Eurocode_psi_0[7], 0.6);    // wind
    EXPECT_DOUBLE_EQ(Stored.Eurocode_psi_2[9], 1.0);    // settlements
    EXPECT_DOUBLE_EQ(Stored.Eurocode_psi_1[10], 0.7);   // other actions

    // Column 6 is snow at the site; "not yet set" (−1) is read on the safe
    // side, as a site above 1000 m.
    struct Case { int option; double psi0, psi1, psi2, psi2_seis; } cases[] = {
        {1, 0.7, 0.5, 0.2, 0.5}, {0, 0.5, 0.2, 0, 0.5}, {-1, 0.7, 0.5, 0.2, 0.5}};
    for (const Case& c : cases) {
        Snow = c.option;
        // No new activation is needed: the snow option is asked for again on each call. Option 0
        // gives psi0 0.5, option 1 gives 0.7.
        Nad_Apply_EC0_Factors();
        EXPECT_DOUBLE_EQ(Stored.Eurocode_psi_0[6], c.psi0) << c.option;
        EXPECT_DOUBLE_EQ(Stored.Eurocode_psi_1[6], c.psi1) << c.option;
        EXPECT_DOUBLE_EQ(Stored.Eurocode_psi_2[6], c.psi2) << c.option;
        // The seismic psi2 of snow is 0.5 for all three options, even where the ordinary psi2 is
        // 0.
        EXPECT_DOUBLE_EQ(Stored.Eurocode_psi_2_seis[6], c.psi2_seis) << c.option;
    }
    // Snow outlives the test, so the last case's -1 must not remain for a later one.
    Snow = 0;
}

TEST_F(NadApplyEC0, ActivatedSetsFactorsReachTheTables) {
    User_Set(1, 3, "Eigene Faktoren", 1.3);
    NadSet s;
    // Reads back the file User_Set has just stored, to change a few factors in an otherwise
    // complete set.
    FilePtr f = Open_File((ruda / "NADS" / "1.NAD").string(), "r");
    ASSERT_EQ(Nad_Read_Set(f.get(), &s), 1);
    // Lets go of the file before the same 1.NAD is written again below.
    f.reset();
    s.ec0.gamma_building[0][0].sup = 1.40;
    s.ec0.gamma_building[0][5].sup = 9;   // no column of the persistent tables
    s.ec0.psi_building[8].psi1 = 0.5;
    ASSERT_EQ(Nad_Store_User_Set(1, &s), 1);

    // With just the storing hook in place the factors must still be delivered, and the result is
    // then 0.
    Nad_EC0_Hooks = {Store, nullptr, nullptr, nullptr};
    Nad_Set_Active_Name("Eigene Faktoren");
    // The list is built after the set was stored, so that the activation can find it by name.
    Nad_Init_List();
    Nad_Activate();
    EXPECT_EQ(Nad_Apply_EC0_Factors(), 0);
    EXPECT_DOUBLE_EQ(Stored.Eurocode_gamma_sup1_norm[0], 1.40);
    // The 9 entered in column 5 of the set must not come through; the table keeps 0 there.
    EXPECT_DOUBLE_EQ(Stored.Eurocode_gamma_sup1_norm[5], 0.0);
    // Row 8 of the set, wind, arrives in column 7 because the two snow rows share column 6.
    EXPECT_DOUBLE_EQ(Stored.Eurocode_psi_1[7], 0.5);
}
