// EC2, EC6 and EC9 blocks: the text form of the current version, every older
// version the readers accept with their conversions, the consistency pass,
// comparison and copy.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "nad/nad_common.h"
#include "nad/nad_ec2.h"
#include "nad/nad_ec6_ec9.h"
#include "nad_test_util.h"

namespace {

// Builds sample blocks and texts in memory, passes them through the read, write, check, compare
// and copy functions, and compares the resulting fields with fixed numbers. For EC2 one filled
// block is written once in the current form, older texts are cut from its lines, and what the
// reader returns shows which fields came from the text and which from a conversion or a default.
// EC6 and EC9 use short literal texts instead. The German value test switches a global edition
// setting and puts it back, because the expectations elsewhere rely on the older editions being
// active.
NadEC2Params EC2_Defaults() {
    NadEC2Params b;
    Nad_Init_EC2_Block(&b);
    return b;
}

// A block whose values differ from the defaults wherever a version adds them.
NadEC2Params EC2_Sample(int code) {
    // Fields not assigned below keep their defaults, so a comparison after a round trip covers
    // them too. The code is the caller's choice because several values that a text lacks depend on
    // it.
    NadEC2Params b = EC2_Defaults();
    b.code = code;
    b.delta_c_dev = 1.5;
    b.v_min_coef = 0.04;
    // The shear and torsion values differ on purpose, 0.675 against 0.525 here and 0.45 against
    // 0.35 below. A version 0 read that puts the shear value into the torsion field therefore
    // shows up.
    b.nu_shear = 0.675;
    b.nu_torsion = 0.525;
    b.nu_l_shear = 0.45;
    b.nu_l_torsion = 0.35;
    b.spare_value_b = 0.25;
    b.nu_1l = 0.45;
    b.spare_value_a = 0.5;
    b.as_min_column = 0.15;
    b.lambda_c_coef = 0.4;
    b.k_system[4] = 0.5;
    b.alpha_cc = 0.85;
    b.k_p = 1.2;
    b.gamma_c_sls = 1.1;
    b.gamma_s_sls = 1.05;
    b.gamma_c[3] = 1.3;
    b.spare_switch = 2;
    b.hsc_class_fire = 2;
    b.k_section_fire = 1.05;
    b.gamma_ce = 1.3;
    b.k_m_fire = 0.9;
    b.lambda_lim_coef = 20;
    b.spare_factor = 0.6;
    // The bridge values must match neither code's fallback, or a value read from the text could
    // not be told from a filled-in one: 1.9 against 1.75 for code 1, gamma_c_bridge[3] 1.25
    // against 1.2 and 1.3, r_sup[1] 1.2 against 1.0 and 1.10.
    b.cot_theta_max_bridge = 1.9;
    b.nu_1_bridge_mode = 1;
    b.stress_k[1] = 0.5;
    b.gamma_c_bridge[3] = 1.25;
    b.r_sup[1] = 1.2;
    b.theta0_denominator = 250;
    return b;
}

std::vector<std::string> Lines_Of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line break and yields no extra empty line after a final one, so element n
    // - 1 is line n of the text. Callers have to add the break again.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The text of version v, cut from the lines of the current form.
std::string EC2_Text(const NadEC2Params& b, int v) {
    // The elements are indexed without a bounds check further down, so the written form must have
    // at least 30 lines.
    const std::vector<std::string> l = Lines_Of(Written_By([&](std::FILE* f) { Nad_Write_EC2_Block(f, &b); }));
    std::string t;
    for (int i = 0; i < 7; ++i) {
        std::string line = l[static_cast<std::size_t>(i)];
        if (i == 3 && v == 12) {   // version 12 held a word in this place
            std::istringstream in(line);
            std::vector<std::string> tokens;
            for (std::string x; in >> x;) tokens.push_back(x);
            tokens[3] = "Wort";
            line.clear();
            // Joining with single blanks loses the original column layout of this line; only the
            // order of the tokens is kept.
            for (const std::string& x : tokens) line += " " + x;
        }
        t += line + "\n";
    }
    t += " " + std::to_string(v) + "\n";
    // Takes line numbers counted from one, as they stand in the current form, hence the
    // subtraction.
    auto add = [&](int line_number) { t += l[static_cast<std::size_t>(line_number - 1)] + "\n"; };
    if (v >= 1) add(9);
    if (v >= 2) add(10);
    if (v >= 3) {
        add(11);
        // The value 1.5 is unlike the 1.0 expected after reading. If the reader did not take this
        // extra line, all later items would shift by one number.
        if (v == 19) t += " 1.5\n";
    }
    if (v >= 4) add(12);
    if (v >= 5) add(13);
    if (v >= 6) add(14);
    if (v >= 7)
        for (int n = 15; n <= 19; ++n) add(n);
    if (v >= 8) add(20);
    if (v >= 9) add(21);
    if (v >= 10) add(22);
    if (v >= 11) add(23);
    if (v >= 12) add(24);
    if (v >= 15) add(25), add(26);
    if (v >= 16) add(27);
    if (v >= 17) add(28), add(29);
    if (v >= 18) {
        std::istringstream in(l[29]);
        std::string theta, gamma;
        in >> theta >> gamma;
        t += " " + theta + (v >= 20 ? " " + gamma : std::string()) + "\n";
    }
    return t;
}

NadEC2Params Read_EC2(const std::string& text) {
    NadEC2Params r;
    FilePtr f = Stream_Of(text);
    // The block is passed without an explicit call of the init function, and the reader's return
    // value is not looked at; the tests judge a read by the version and the fields.
    Nad_Read_EC2_Block(f.get(), &r);
    return r;
}

}  // namespace

TEST(NadEC2Block, CurrentVersionRoundTripsExceptTheValuesTheConsistencyPassHolds) {
    for (int code : {0, 1}) {
        const NadEC2Params b = EC2_Sample(code);
        NadEC2Params r = Read_EC2(EC2_Text(b, 20));
        EXPECT_EQ(r.version, 20);
        NadEC2Params expected = b;
        // These fields do not come back as written. With code 1 the sample's k_section_fire of
        // 1.05 and k_m_fire of 0.9 both return as 1.0, while with code 0 they survive.
        expected.gamma_m_fi = 1.0;
        if (code) expected.k_section_fire = expected.k_m_fire = 1.0;
        // A freshly initialised block carries version 1, so the expected block needs the number
        // that stands in the text.
        expected.version = 20;
        EXPECT_EQ(Nad_EC2_Differs(&r, &expected), 0) << code;
        // The spare values need their own checks because Nad_EC2_Differs does not look at them.
        EXPECT_DOUBLE_EQ(r.spare_value_a, 0.5);
        EXPECT_DOUBLE_EQ(r.spare_value_b, 0.25);
        // The literal is split after \xE1 because a hex escape takes in every hex digit that
        // follows, and the next letter is an e. After \x94 comes an h, which ends the escape by
        // itself.
        EXPECT_EQ(r.situation_name[3], "au\xE1" "ergew\x94hnlich");   // code page 850
    }
}

TEST(NadEC2Block, OlderVersionsAndTheirConversions) {
    const NadEC2Params d = EC2_Defaults();
    {   // Version 0: nothing after the version; the shear values of that time.
        // The sample's 0.04 for v_min_coef becomes 0.06, and the torsion fields take the sample's
        // shear values 0.675 and 0.45. Since nu_1l and alpha_cc stand after the version line, they
        // keep the defaults, not the sample's 0.45 and 0.85.
        NadEC2Params r = Read_EC2(EC2_Text(EC2_Sample(0), 0));
        EXPECT_EQ(r.version, 0);
        EXPECT_DOUBLE_EQ(r.delta_c_dev, 1.5);
        EXPECT_DOUBLE_EQ(r.v_min_coef, 0.04 * 1.5);
        EXPECT_DOUBLE_EQ(r.nu_torsion, 0.675);
        EXPECT_DOUBLE_EQ(r.nu_l_torsion, 0.45);
        EXPECT_DOUBLE_EQ(r.nu_1l, d.nu_1l);
        EXPECT_DOUBLE_EQ(r.alpha_cc, d.alpha_cc);
        EXPECT_EQ(r.r_sup, (std::array<double, 2>{1.0, 1.0}));
        EXPECT_EQ(r.r_inf, (std::array<double, 2>{1.0, 1.0}));
    }
    {   // Version 12: a word for the spare value, one and two skipped tokens.
        NadEC2Params r = Read_EC2(EC2_Text(EC2_Sample(0), 12));
        EXPECT_EQ(r.version, 12);
        // The sample wrote 0.5 and 0.25 here, yet both spare values end as 0. The 0.6 and 0.525
        // below show that the numbers after the word are still read in their right places.
        EXPECT_DOUBLE_EQ(r.spare_value_a, 0);
        EXPECT_DOUBLE_EQ(r.spare_value_b, 0);
        EXPECT_DOUBLE_EQ(r.gamma_c_sls, 1.0);
        EXPECT_DOUBLE_EQ(r.gamma_s_sls, 1.0);
        EXPECT_DOUBLE_EQ(r.spare_factor, 0.6);
        EXPECT_DOUBLE_EQ(r.nu_torsion, 0.525);
    }
    {   // Version 19 carries γM,fi after line 11 and not at the end.
        NadEC2Params r = Read_EC2(EC2_Text(EC2_Sample(0), 19));
        EXPECT_EQ(r.version, 19);
        // A field read after the inserted number proves that the reader consumed it:
        // theta0_denominator stands on the last line and still arrives as 250.
        EXPECT_DOUBLE_EQ(r.k_system[4], 0.5);
        EXPECT_DOUBLE_EQ(r.theta0_denominator, 250);
        EXPECT_DOUBLE_EQ(r.gamma_m_fi, 1.0);
    }
    for (int v : {13, 14}) {   // no bridge lines: by code
        NadEC2Params national = Read_EC2(EC2_Text(EC2_Sample(1), v));
        EXPECT_EQ(national.version, v);
        EXPECT_DOUBLE_EQ(national.cot_theta_max_bridge, 1.75);
        EXPECT_DOUBLE_EQ(national.k1_shear_bridge, 0.12);
        EXPECT_DOUBLE_EQ(national.as_min_column_floor_bridge, 0.003);
        EXPECT_EQ(national.nu_1_bridge_mode, 1);
        EXPECT_DOUBLE_EQ(national.gamma_c_bridge[3], 1.3);
        EXPECT_DOUBLE_EQ(national.r_sup[1], 1.10);
        // The two versions differ here although their texts hold the same numbers: 13 resets the
        // factor to 1.0, and 14 keeps the 1.1 that was read.
        EXPECT_DOUBLE_EQ(national.gamma_c_sls, v <= 13 ? 1.0 : 1.1);
        NadEC2Params standard = Read_EC2(EC2_Text(EC2_Sample(0), v));
        EXPECT_DOUBLE_EQ(standard.cot_theta_max_bridge, d.cot_theta_max_bridge);
        EXPECT_DOUBLE_EQ(standard.gamma_c_bridge[3], 1.2);
    }
    {   // Version 16 with code 0 reads the stress limits but not its bridge factors.
        NadEC2Params r = Read_EC2(EC2_Text(EC2_Sample(0), 16));
        EXPECT_DOUBLE_EQ(r.stress_k[1], 0.5);
        EXPECT_DOUBLE_EQ(r.cot_theta_max_bridge, 1.9);
        EXPECT_EQ(r.gamma_c_bridge, (std::array<double, 4>{1.5, 1.5, 1.5, 1.2}));
        EXPECT_EQ(r.r_sup, (std::array<double, 2>{1.0, 1.0}));
        NadEC2Params national = Read_EC2(EC2_Text(EC2_Sample(1), 15));
        EXPECT_DOUBLE_EQ(national.stress_k[1], 0.45);
        EXPECT_DOUBLE_EQ(national.cot_theta_max_bridge, 1.9);
    }
    {   // A damaged text: version 0, the fields read so far stay.
        // Reading stops at the x, long before the version line, so the version stays 0. The 1.7
        // just before it is kept.
        NadEC2Params r = Read_EC2(" 1 1 2 2 2 2 2 2 2 1.7 x\n");
        EXPECT_EQ(r.version, 0);
        EXPECT_EQ(r.k2_mode, 1);
        EXPECT_DOUBLE_EQ(r.delta_c_dev, 1.7);
        EXPECT_EQ(Read_EC2(EC2_Text(EC2_Sample(0), 3).substr(0, 40)).version, 0);
    }
}

TEST(NadEC2Block, ConsistencyPassComparisonAndCopy) {
    NadEC2Params b = EC2_Defaults();
    b.spare_switch = 3;
    b.lambda_c_mode = 7;
    b.nu_mode = 0;
    // With a second argument of 0 the pass only reports. The second call returns the same 2 and
    // also corrects spare_switch and nu_mode; lambda_c_mode is left at 7 and is not counted.
    EXPECT_EQ(Nad_Check_EC2_Block(&b, 0), 2);
    EXPECT_EQ(b.spare_switch, 3);
    EXPECT_EQ(Nad_Check_EC2_Block(&b, 1), 2);
    EXPECT_EQ(b.spare_switch, 1);
    EXPECT_EQ(b.nu_mode, 2);
    EXPECT_EQ(b.lambda_c_mode, 7);

    NadEC2Params x = EC2_Defaults(), y = EC2_Defaults();
    y.spare_value_a = 5;
    y.spare_value_b = 6;
    y.surface_name[0] = "anders";
    // A shift of 0.0001 is within the tolerance. The next step brings the total to 0.0011, which
    // counts as a difference.
    y.k4_crack += 0.0001;
    EXPECT_EQ(Nad_EC2_Differs(&x, &y), 0);
    y.k4_crack += 0.001;
    EXPECT_EQ(Nad_EC2_Differs(&x, &y), 1);
    // A block of version 0 compares as not different, even though k4_crack still deviates.
    y.version = 0;
    EXPECT_EQ(Nad_EC2_Differs(&x, &y), 0);
    NadEC2Params z = EC2_Defaults();
    z.hsc_class_fire = 2;
    EXPECT_EQ(Nad_EC2_Differs(&x, &z), 1);

    NadEC2Params dst = EC2_Defaults();
    dst.version = 9;
    dst.spare_value_a = 1;
    Nad_Copy_EC2_Block(&dst, &y);
    // The copy leaves the target's version and spare values alone. The source still has version 0
    // at this point, and that does not stop its values from being copied.
    EXPECT_EQ(dst.version, 9);
    EXPECT_DOUBLE_EQ(dst.spare_value_a, 1);
    EXPECT_DOUBLE_EQ(dst.k4_crack, y.k4_crack);

    NadEC2Params other;
    Nad_Init_EC2_Block_For_Standard(99, &other);
    EXPECT_DOUBLE_EQ(other.cot_theta_min, 0.5773503);
    EXPECT_DOUBLE_EQ(other.interface_c[0], 2.4);   // older editions at start
    EXPECT_EQ(other.k2_mode, 1);
}

// The built-in values are the EC-standard set as shipped: its EC2 block is the
// text of the defaults, byte for byte (the file's values are sourced in
// data/SOURCES.md from EN 1992-1-1 and 1992-2).
TEST(NadEC2Block, DefaultsAreTheShippedStandardSetsBlock) {
    const std::string shipped = Read_Text_File(std::string(BRTH_DATA_DIR) + "/NAD/Standard.NAD");
    const std::size_t at = shipped.find("#EC2\n");
    // Must be a fatal check: npos + 5 wraps round to 4, and the comparison below would then run on
    // an unrelated piece of the file.
    ASSERT_NE(at, std::string::npos);
    const NadEC2Params b = EC2_Defaults();
    const std::string written = Written_By([&](std::FILE* f) { Nad_Write_EC2_Block(f, &b); });
    // The block ends where the set's blank line follows.
    EXPECT_EQ(shipped.substr(at + 5, written.size() + 1), written + "\n");
    EXPECT_EQ(b.version, 1);
    EXPECT_EQ(b.code, 0);
}

// The values for any other standard code are those of the German annex and
// of DIN 1045-1 for the older editions, clause by clause.
TEST(NadEC2Block, OtherStandardsTakeTheGermanValues) {
    // A pointer to member lets one loop check many fields. It can only name plain double fields,
    // so the array values are compared separately below.
    struct Row {
        const char* clause;
        double NadEC2Params::*field;
        double expected;
    };
    const Row rows[] = {
        {"NA 4.4.1.3(1)P, delta c_dev [cm]", &NadEC2Params::delta_c_dev, 1.5},
        {"NA 3.1.6(1)P, alpha_cc", &NadEC2Params::alpha_cc, 0.85},
        {"NA 6.2.2(1), C_Rd,c", &NadEC2Params::c_rd_c, 0.15},
        {"NA 6.2.2(1), k1", &NadEC2Params::k1_shear, 0.12},
        {"DIN 1045-1 (73), cot theta min (60 degrees)", &NadEC2Params::cot_theta_min, 0.5773503},
        {"DIN 1045-1 (73) and NA 6.2.3(2), cot theta max", &NadEC2Params::cot_theta_max, 3.0},
        {"NA 6.2.3(3), nu_1", &NadEC2Params::nu_1, 0.75},
        {"NA 9.2.2(5), rho_w,min coefficient", &NadEC2Params::rho_w_min_coef, 0.16},
        {"NA 7.3.4(3), k3", &NadEC2Params::k3_crack, 0},
        {"NA 7.3.4(3), k4 = 1/3.6", &NadEC2Params::k4_crack, 1 / 3.6},
    };
    NadEC2Params b;
    for (int code : {1, 99}) {
        Nad_Init_EC2_Block_For_Standard(code, &b);
        // The tolerance is needed for values kept with few digits: the cotangent of 60 degrees is
        // 0.57735027, about 3e-8 away from 0.5773503.
        for (const Row& r : rows) EXPECT_NEAR(b.*r.field, r.expected, 1e-7) << r.clause << ", code " << code;
        // NA Table 4.4DE: c_min,dur of X0 ... XS3 in cm, and NA 4.4.1.2(6):
        // delta c_dur,gamma +10/+5/0 mm for XD1/XS1, XD2/XS2, XD3/XS3.
        const std::array<double, 12> c_min{0, 0, 1.0, 2.0, 2.0, 2.5, 4.0, 4.0, 4.0, 4.0, 4.0, 4.0};
        const std::array<double, 12> delta{0, 0, 0, 0, 0, 0, 1.0, 0.5, 0, 1.0, 0.5, 0};
        EXPECT_EQ(b.c_min_dur, c_min);
        EXPECT_EQ(b.delta_c_dur_gamma, delta);
        // NA 2.4.2.4(1), Table 2.1DE: gamma_c 1.5 and gamma_s 1.15, accidental 1.3 and 1.0.
        EXPECT_EQ(b.gamma_c, (std::array<double, 4>{1.5, 1.5, 1.5, 1.3}));
        EXPECT_EQ(b.gamma_s, (std::array<double, 4>{1.15, 1.15, 1.15, 1.0}));
    }
    // Interface shear, rough to very smooth (indented first): DIN 1045-1
    // Table 13 (beta_ct, mu) for the older editions, NA 6.2.5(2) (c, mu, nu)
    // for the newer.
    Nad_Init_EC2_Block_For_Standard(99, &b);
    EXPECT_EQ(b.interface_c, (std::array<double, 4>{2.4, 2.0, 1.4, 0}));
    EXPECT_EQ(b.interface_mu, (std::array<double, 4>{1.0, 0.7, 0.6, 0.5}));
    // The setting is global and is read when the block is initialised. It is put back straight
    // after that call, before the checks, so that later tests again find the older editions.
    Set_Old_Norm_Editions(0);
    Nad_Init_EC2_Block_For_Standard(99, &b);
    Set_Old_Norm_Editions(1);
    EXPECT_EQ(b.interface_c, (std::array<double, 4>{0.5, 0.4, 0.2, 0}));
    EXPECT_EQ(b.interface_mu, (std::array<double, 4>{0.9, 0.7, 0.6, 0.5}));
    EXPECT_EQ(b.interface_nu, (std::array<double, 4>{0.7, 0.5, 0.2, 0}));
    // The codes of the EC standards themselves keep the defaults.
    const NadEC2Params defaults = EC2_Defaults();
    for (int code : {4, 21}) {
        // The block still holds the German values from above, so equality with the defaults also
        // shows that the call overwrites an already filled block.
        Nad_Init_EC2_Block_For_Standard(code, &b);
        EXPECT_EQ(Nad_EC2_Differs(&b, &defaults), 0) << code;
    }
}

TEST(NadEC6EC9Blocks, TextFormsAndVersions) {
    NadEC6Params six;
    Nad_Init_EC6_Block_Code1(&six);
    const std::string text6 = Written_By([&](std::FILE* f) { EXPECT_TRUE(Nad_Write_EC6_Block(f, &six)); });
    NadEC6Params r6;
    FilePtr f6 = Stream_Of(text6);
    Nad_Read_EC6_Block(f6.get(), &r6);
    EXPECT_EQ(Nad_EC6_Equal(&r6, &six), 1);
    FilePtr f6v0 = Stream_Of(" 0 5\n 1.5 1.3 1.2 1.0\n");
    // Reads into the block filled by the first read. A version 0 text gives only the code; its
    // four factors do not reach these two fields, which must end as 0.
    Nad_Read_EC6_Block(f6v0.get(), &r6);
    EXPECT_EQ(r6.code, 5);
    EXPECT_DOUBLE_EQ(r6.gamma_M_persistent, 0);
    EXPECT_DOUBLE_EQ(r6.gamma_M_serviceability, 0);

    NadEC9Params nine;
    // Both values differ from the 1.10 and 1.20 that the reader falls back to in the damaged row
    // below.
    nine.gamma_M1 = 1.0;
    nine.constant_C = 1.1;
    const std::string text9 = Written_By([&](std::FILE* f) { EXPECT_TRUE(Nad_Write_EC9_Block(f, &nine)); });
    NadEC9Params r9;
    FilePtr f9 = Stream_Of(text9);
    EXPECT_EQ(Nad_Read_EC9_Block(f9.get(), &r9), 1);
    EXPECT_EQ(Nad_EC9_Equal(&r9, &nine), 1);
    // Up to version 3 the text has no gamma_M1, and the field takes gamma_M0, here 1.15. Version 4
    // puts its own 1.05 in second place. Version 2 brings gamma_Mw and version 3 constant_C. The
    // last row breaks after gamma_M0, so 1.15 stays and the rest are defaults, with gamma_M1 at
    // 1.10 rather than a copy.
    struct Case { const char* text; int version; double m0, m1, m2, mp, mw, c; } cases[] = {
        {" 1 0 1.15 1.30 1.20\n", 1, 1.15, 1.15, 1.30, 1.20, 1.25, 1.20},
        {" 2 0 1.15 1.30 1.20 1.4 1.1 1.25 3 1\n", 2, 1.15, 1.15, 1.30, 1.20, 1.4, 1.20},
        {" 3 0 1.15 1.30 1.20 1.4 1.1 1.25 3 1 1.0\n", 3, 1.15, 1.15, 1.30, 1.20, 1.4, 1.0},
        {" 4 0 1.15 1.05 1.30 1.20 1.4 1.1 1.25 3 1 1.0\n", 4, 1.15, 1.05, 1.30, 1.20, 1.4, 1.0},
        {" 4 0 1.15 x\n", 4, 1.15, 1.10, 1.25, 1.25, 1.25, 1.20},
    };
    for (const Case& c : cases) {
        NadEC9Params r;
        FilePtr f = Stream_Of(c.text);
        Nad_Read_EC9_Block(f.get(), &r);
        EXPECT_EQ(r.version, c.version) << c.text;
        EXPECT_DOUBLE_EQ(r.gamma_M0, c.m0) << c.text;
        EXPECT_DOUBLE_EQ(r.gamma_M1, c.m1) << c.text;
        EXPECT_DOUBLE_EQ(r.gamma_M2, c.m2) << c.text;
        EXPECT_DOUBLE_EQ(r.gamma_Mp, c.mp) << c.text;
        EXPECT_DOUBLE_EQ(r.gamma_Mw, c.mw) << c.text;
        EXPECT_DOUBLE_EQ(r.constant_C, c.c) << c.text;
    }
}
