// EC5 block: text form of every version, comparison and copy, and the
// built-in defaults against EN 1995-1-1.
#include <gtest/gtest.h>

#include <string>
#include <sstream>
#include <tuple>
#include <vector>

#include "nad/nad_common.h"
#include "nad/nad_ec5.h"
#include "nad_test_util.h"

namespace {

// Feeds texts of different versions to the EC5 reader and checks, field by field, which values
// come from the text, which follow from the code and which stay default. Texts are either literals
// or the output of the writer, whole or cut after a given number of tokens, which works because
// each version appends its items to those of the one before. Reading goes through one helper that
// spoils a field first, so a value left untouched by the reader would be noticed. Comparison,
// copying and the older list form with a heading are covered separately.
NadEC5Params Read_Text(const std::string& text, int new_format = 1) {
    NadEC5Params b;
    b.gamma_M_solid = 9;   // the reader starts from the defaults
    FilePtr f = Stream_Of(text);
    Nad_Read_EC5_Block(f.get(), &b, new_format);
    return b;
}

// A text of version 10 up to gamma_M_fire, with values unlike the defaults
// where the version carries them.
std::string Version10_Text(int code) {
    // The 7.0 entries mark places whose numbers must be ignored, since the real values come in a
    // later line. After the code there are 58 numbers: 24 up to version 6, 28 for version 7 (4
    // factors, 15 kmod, 3 kdef, 6 limits), then 3, 1 and 2 for versions 8, 9 and 10.
    return " 10\n " + std::to_string(code) +
           "\n 1\n 0 0.5 0.5 0.9\n 1\n"
           " 7.0 7.0 1.21 1.31 1.32 1.33\n 1.34 1.35 1.36 1.24 7.0\n 1.37 1.38\n 1\n 1\n 1\n 1 1\n"
           " 1 1.40 1.41 1.05\n"
           " 0.61 0.71 0.81 0.91 1.11\n 0.62 0.72 0.82 0.92 1.12\n 0.51 0.56 0.66 0.71 0.91\n"
           " 0.61 0.81 2.01\n 301 201 302 151 101 152 2 0.66 0.99 2 0 1.10\n";
}

}  // namespace

TEST(NadEC5Block, DefaultsAreTheRecommendedValuesOfEN1995) {
    NadEC5Params b;
    // Spoils one value first, so that the check below proves the init function writes it and does
    // not rely on the constructor.
    b.kmod[0][0] = 0;
    Nad_Init_EC5_Block(&b);
    // EN 1995-1-1 Table 3.1, solid timber and glulam, rows permanent .. instantaneous, SC 1..3.
    const double kmod[5][3] = {{0.60, 0.60, 0.50}, {0.70, 0.70, 0.55}, {0.80, 0.80, 0.65}, {0.90, 0.90, 0.70}, {1.10, 1.10, 0.90}};
    // The first index is the load duration and the second the service class. The text form has it
    // the other way round, with one line of five durations for each class.
    for (int ld = 0; ld < 5; ++ld)
        for (int sc = 0; sc < 3; ++sc) EXPECT_DOUBLE_EQ(b.kmod[ld][sc], kmod[ld][sc]) << ld << "/" << sc;
    // EN 1995-1-1 Table 3.2, solid timber.
    EXPECT_DOUBLE_EQ(b.kdef[0], 0.60);
    EXPECT_DOUBLE_EQ(b.kdef[1], 0.80);
    EXPECT_DOUBLE_EQ(b.kdef[2], 2.00);
    // EN 1995-1-1 Table 2.3: solid timber 1.3, LVL/plywood/OSB 1.2, punched metal plates 1.25,
    // connections 1.3, accidental combinations 1.0; 6.1.7(2) kcr 0.67.
    EXPECT_DOUBLE_EQ(b.gamma_M_solid, 1.30);
    EXPECT_DOUBLE_EQ(b.gamma_M_lvl_plywood_osb, 1.20);
    EXPECT_DOUBLE_EQ(b.gamma_M_punched_plates, 1.25);
    EXPECT_DOUBLE_EQ(b.gamma_M_connections, 1.30);
    EXPECT_DOUBLE_EQ(b.gamma_M_accidental, 1.00);
    EXPECT_DOUBLE_EQ(b.kcr_solid_glulam, 0.67);
    // A fresh EC5 block carries the newest version number, unlike an EC2 block, which starts at 1.
    EXPECT_EQ(b.version, 17);
    EXPECT_EQ(b.code, 0);
}

TEST(NadEC5Block, CurrentVersionRoundTripsRoundedToTheWrittenDigits) {
    NadEC5Params b;
    b.code = 1;
    b.na1_duration_table = 1;
    b.na11_penetration = 1;
    // Written with enough digits to survive unchanged, in contrast to the factors marked below as
    // rounded.
    b.gamma_M_lvl_plywood_osb = 1.234567;
    b.gamma_M_steel = 1.111111;
    b.na_simplified_fasteners = 1;
    b.na1_wind_mean = 1;
    b.gamma_M_solid = 1.456;          // written with two decimals
    b.kmod[3][2] = 0.456;
    b.kdef[2] = 2.004;
    b.w_fin_limit[1] = 99.6;          // written without decimals
    b.kcr_rule = 2;
    b.kcr_other = 0.333;
    b.net_deflection_rule = 2;
    b.gamma_M_fire = 1.05;
    b.na21_increase = 1;
    b.na7_bolt_holes = 1;
    b.kshape_coefficient = 0.05;
    b.kshape_max = 1.3;
    b.ltb_slenderness_factor = 1.2;
    b.gamma_M_clt = 1.25;
    const std::string text = Written_By([&](std::FILE* f) { EXPECT_TRUE(Nad_Write_EC5_Block(f, &b)); });
    NadEC5Params r = Read_Text(text);

    // Only the fields that lose digits are changed: 1.456 becomes 1.46, 0.456 becomes 0.46, 2.004
    // becomes 2.00, 99.6 becomes 100 and 0.333 becomes 0.33.
    NadEC5Params expected = b;
    expected.gamma_M_solid = 1.46;
    expected.kmod[3][2] = 0.46;
    expected.kdef[2] = 2.00;
    expected.w_fin_limit[1] = 100;
    expected.kcr_other = 0.33;
    // Repeats the value already copied from b, to state that these two factors are not rounded.
    expected.gamma_M_lvl_plywood_osb = 1.234567;
    expected.gamma_M_steel = 1.111111;
    EXPECT_EQ(r.version, 17);
    EXPECT_EQ(Nad_EC5_Differs(&r, &expected), 0) << text;
    // Needs its own check because Nad_EC5_Differs ignores the fire factor.
    EXPECT_DOUBLE_EQ(r.gamma_M_fire, 1.05);
    // The two switches hold different values, so a reader that swapped their order would fail
    // here.
    EXPECT_EQ(r.na20_reduction, 0);
    EXPECT_EQ(r.na21_increase, 1);   // written before na20_reduction
}

TEST(NadEC5Block, OlderVersionsTakeTheirItemsAndTheRestByCode) {
    // Version 10 with code 1: the later national switches are on and kshape
    // follows the national annex; what version 10 lacks beyond that stays default.
    NadEC5Params v10 = Read_Text(Version10_Text(1));
    EXPECT_EQ(v10.version, 10);
    EXPECT_EQ(v10.code, 1);
    EXPECT_DOUBLE_EQ(v10.gamma_M_lvl_plywood_osb, 1.21);
    // The fourth number of its line. The 7.0 behind it stands in the old place of the accidental
    // factor and must not appear in any field.
    EXPECT_DOUBLE_EQ(v10.gamma_M_punched_plates, 1.24);
    EXPECT_DOUBLE_EQ(v10.gamma_M_gypsum, 1.38);
    EXPECT_DOUBLE_EQ(v10.gamma_M_solid, 1.40);   // from the later line, not the 7.0 of the earlier one
    EXPECT_DOUBLE_EQ(v10.gamma_M_accidental, 1.05);
    EXPECT_DOUBLE_EQ(v10.kmod[0][0], 0.61);
    // The second kmod line is service class 2, and its last number is the shortest duration, so
    // 1.12 lands in [4][1]. In the same way the second number of the third line, 0.56, lands in
    // [1][2].
    EXPECT_DOUBLE_EQ(v10.kmod[4][1], 1.12);
    EXPECT_DOUBLE_EQ(v10.kmod[1][2], 0.56);
    EXPECT_DOUBLE_EQ(v10.kdef[2], 2.01);
    // Of the six limits 301, 201, 302, 151, 101 and 152, the first goes to w_inst_limit[0], the
    // second to w_fin_limit[0] and the last to w_net_fin_limit[1].
    EXPECT_DOUBLE_EQ(v10.w_inst_limit[0], 301);
    EXPECT_DOUBLE_EQ(v10.w_fin_limit[0], 201);
    EXPECT_DOUBLE_EQ(v10.w_net_fin_limit[1], 152);
    EXPECT_EQ(v10.kcr_rule, 2);
    EXPECT_EQ(v10.net_deflection_rule, 2);
    EXPECT_DOUBLE_EQ(v10.gamma_M_fire, 1.10);
    // The text ends with gamma_M_fire, so these four switches are set from code 1 alone.
    EXPECT_EQ(v10.na21_increase, 1);
    EXPECT_EQ(v10.na20_reduction, 1);
    EXPECT_EQ(v10.na_tension_joints, 1);
    EXPECT_EQ(v10.na7_bolt_holes, 1);
    EXPECT_DOUBLE_EQ(v10.kshape_coefficient, 0.05);
    EXPECT_DOUBLE_EQ(v10.kshape_max, 1.3);
    // These last two fields do not depend on the code and take their plain defaults.
    EXPECT_DOUBLE_EQ(v10.ltb_slenderness_factor, 1.0);
    EXPECT_DOUBLE_EQ(v10.gamma_M_clt, 1.3);

    // The same text with code 0 leaves the later switches off and gives the kshape pair 0.15 and
    // 2.0 instead of 0.05 and 1.3, so the code alone makes the difference.
    NadEC5Params v10_code0 = Read_Text(Version10_Text(0));
    EXPECT_EQ(v10_code0.na21_increase, 0);
    EXPECT_EQ(v10_code0.na7_bolt_holes, 0);
    EXPECT_DOUBLE_EQ(v10_code0.kshape_coefficient, 0.15);
    EXPECT_DOUBLE_EQ(v10_code0.kshape_max, 2.0);

    // Version 6: the γM values of solid timber, glulam and accidental come
    // only with version 7, whatever the earlier lines hold in their places.
    NadEC5Params v6 = Read_Text(" 6 0\n 1\n 0 0.5 0.5 0.9\n 1\n 7 7 1.21 1.31 1.32 1.33\n 1.34 1.35 1.36 1.24 7\n 1.37 1.38\n 1\n 1\n 1\n 1 1\n");
    EXPECT_EQ(v6.version, 6);
    EXPECT_DOUBLE_EQ(v6.gamma_M_solid, 1.3);
    EXPECT_DOUBLE_EQ(v6.gamma_M_glulam, 1.3);
    EXPECT_DOUBLE_EQ(v6.gamma_M_accidental, 1.0);
    // A neighbour of the ignored places, read from the text, shows that they are skipped without
    // shifting the numbers after them.
    EXPECT_DOUBLE_EQ(v6.gamma_M_mdf, 1.34);
    EXPECT_EQ(v6.na_simplified_fasteners, 1);

    // Version 0: one number after the code is skipped; everything default.
    NadEC5Params v0 = Read_Text(" 0 0 4.5\n");
    EXPECT_EQ(v0.version, 0);
    // Tied together so that one comparison covers the four switches; with code 0 they all stay
    // off.
    EXPECT_EQ(std::tie(v0.na21_increase, v0.na20_reduction, v0.na_tension_joints, v0.na7_bolt_holes), std::make_tuple(0, 0, 0, 0));
    EXPECT_DOUBLE_EQ(v0.kshape_coefficient, 0.15);
    EXPECT_DOUBLE_EQ(v0.kshape_max, 2.0);
    EXPECT_DOUBLE_EQ(v0.gamma_M_solid, 1.3);
    EXPECT_DOUBLE_EQ(v0.kmod[2][2], 0.65);

    // A version above 17 is read as 17.
    NadEC5Params later;
    const std::string text = Written_By([&](std::FILE* f) { Nad_Write_EC5_Block(f, &later); });
    // Replaces everything before the first line break, which holds only the version number, and
    // keeps the rest of a current text. The block afterwards reports 18, the number found,
    // although its items are read by the rules of 17.
    NadEC5Params v18 = Read_Text(" 18" + text.substr(text.find('\n')));
    EXPECT_EQ(v18.version, 18);
    EXPECT_DOUBLE_EQ(v18.gamma_M_clt, 1.3);
}

TEST(NadEC5Block, DamagedTextKeepsWhatWasReadAndDefaultsForTheRest) {
    // Version 7 text that breaks inside the kmod lines.
    NadEC5Params b = Read_Text(" 7 1\n 1\n 0 0.5 0.5 0.9\n 1\n 7 7 1.21 1.31 1.32 1.33\n 1.34 1.35 1.36 1.24 7\n 1.37 1.38\n 1\n 1\n 1\n 1 1\n 1 1.40 1.41 1.05\n 0.61 x\n");
    EXPECT_EQ(b.version, 7);
    EXPECT_DOUBLE_EQ(b.gamma_M_solid, 1.40);
    EXPECT_DOUBLE_EQ(b.kmod[0][0], 0.61);
    EXPECT_DOUBLE_EQ(b.kmod[1][0], 0.70);
    // A failed read does not switch on the national rules of later versions.
    EXPECT_EQ(b.na21_increase, 0);
    EXPECT_DOUBLE_EQ(b.kshape_coefficient, 0.15);
}

TEST(NadEC5Block, OldListFormSeeksItsHeadingWithinTheEntry) {
    // With the last argument 0 the reader skips lines until the heading and starts after it. The
    // three numbers are version 0, code 1 and the one number that version 0 skips.
    NadEC5Params found = Read_Text(" other\n EC5 Parameter\n 0 1 2.5\n", 0);
    EXPECT_EQ(found.code, 1);
    EXPECT_EQ(found.na21_increase, 1);   // version 0 with code 1
    // The #NAD line begins another entry, so the search ends there. The heading behind it is not
    // used, and the block keeps the defaults, version 17 and code 0, instead of 7 and 1.
    NadEC5Params missing = Read_Text(" other\n#NAD 4\n EC5 Parameter\n 7 1\n", 0);
    EXPECT_EQ(missing.version, 17);
    EXPECT_EQ(missing.code, 0);
}

TEST(NadEC5Block, ComparisonIgnoresOldVersionsAndTheFireFactor) {
    NadEC5Params a, b;
    b.kmod[2][1] = 0.85;
    EXPECT_EQ(Nad_EC5_Differs(&a, &b), 1);
    // With both blocks at version 9 the differing kmod value no longer counts. The pair below,
    // with versions 17 and 12, is compared, as the changed code shows.
    a.version = b.version = 9;
    EXPECT_EQ(Nad_EC5_Differs(&a, &b), 0);
    NadEC5Params c, d;
    // Neither the fire factor nor its flag counts, and the differing version numbers do not count
    // either.
    d.gamma_M_fire = 1.2;
    d.gamma_M_fire_flag = 0;
    d.version = 12;
    EXPECT_EQ(Nad_EC5_Differs(&c, &d), 0);
    d.code = 1;
    EXPECT_EQ(Nad_EC5_Differs(&c, &d), 1);

    NadEC5Params dst;
    dst.version = 3;
    // The source has version 9 and the target keeps its 3; only the values move.
    Nad_Copy_EC5_Block(&dst, &b);
    EXPECT_EQ(dst.version, 3);
    EXPECT_DOUBLE_EQ(dst.kmod[2][1], 0.85);
    // A null target must be accepted without a crash; there is nothing to check afterwards.
    Nad_Copy_EC5_Block(nullptr, &b);
}

namespace {

// Whitespace-separated tokens of a text.
std::vector<std::string> Tokens_Of(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    // Line breaks are lost, so a text rebuilt from the tokens is one long line.
    for (std::string t; in >> t;) tokens.push_back(t);
    return tokens;
}

}  // namespace

TEST(NadEC5Block, EveryVersionReadsExactlyItsItems) {
    // A block unlike the defaults in every field the versions add.
    NadEC5Params s;
    // The code stays 0. With code 1 the reader would switch on the later national rules by itself,
    // and the checks that a field of the next version is still default would fail.
    s.na1_duration_table = 1;
    s.na11_penetration = 1;
    s.gamma_M_gypsum = 1.4;
    s.na4_kmod_table = 1;
    s.na15_nail_values = 1;
    s.na_threaded_rods = 1;
    s.na_simplified_fasteners = 1;
    // One changed element is enough to tell the whole kmod table from the default, which has 0.90
    // here.
    s.kmod[4][2] = 0.95;
    s.w_net_fin_limit[1] = 175;
    s.kcr_other = 0.9;
    s.net_deflection_rule = 2;
    s.gamma_M_fire = 1.1;
    s.na21_increase = 1;
    s.na20_reduction = 1;
    s.na_tension_joints = 1;
    s.na7_bolt_holes = 1;
    s.kshape_max = 1.5;
    s.ltb_slenderness_factor = 1.2;
    s.gamma_M_clt = 1.2;
    // The current text is written once and serves as the source for every row.
    const std::vector<std::string> all = Tokens_Of(Written_By([&](std::FILE* f) { Nad_Write_EC5_Block(f, &s); }));
    const NadEC5Params d;
    using Check = bool (*)(const NadEC5Params&, const NadEC5Params&);
    // Version, number of tokens after the code, the last field the version
    // adds (read from the text), and a field of the next version (default).
    struct Row { int version; std::size_t tokens; Check added; Check next_default; } rows[] = {
        {1, 5, [](auto& r, auto& s) { return r.na1_duration_table == s.na1_duration_table; }, [](auto& r, auto& d) { return r.na11_penetration == d.na11_penetration; }},
        {2, 6, [](auto& r, auto& s) { return r.na11_penetration == s.na11_penetration; }, [](auto& r, auto& d) { return r.gamma_M_gypsum == d.gamma_M_gypsum; }},
        {3, 20, [](auto& r, auto& s) { return r.gamma_M_gypsum == s.gamma_M_gypsum && r.na4_kmod_table == 1; }, [](auto& r, auto& d) { return r.na15_nail_values == d.na15_nail_values; }},
        {4, 21, [](auto& r, auto& s) { return r.na15_nail_values == s.na15_nail_values; }, [](auto& r, auto& d) { return r.na_threaded_rods == d.na_threaded_rods; }},
        {5, 22, [](auto& r, auto& s) { return r.na_threaded_rods == s.na_threaded_rods; }, [](auto& r, auto& d) { return r.na_simplified_fasteners == d.na_simplified_fasteners; }},
        {6, 24, [](auto& r, auto& s) { return r.na_simplified_fasteners == s.na_simplified_fasteners; }, [](auto& r, auto& d) { return r.kmod == d.kmod; }},
        {7, 52, [](auto& r, auto& s) { return r.kmod == s.kmod && r.w_net_fin_limit == s.w_net_fin_limit; }, [](auto& r, auto& d) { return r.kcr_other == d.kcr_other; }},
        {8, 55, [](auto& r, auto& s) { return r.kcr_other == s.kcr_other; }, [](auto& r, auto& d) { return r.net_deflection_rule == d.net_deflection_rule; }},
        {9, 56, [](auto& r, auto& s) { return r.net_deflection_rule == s.net_deflection_rule; }, [](auto& r, auto& d) { return r.gamma_M_fire == d.gamma_M_fire; }},
        {10, 58, [](auto& r, auto& s) { return r.gamma_M_fire == s.gamma_M_fire; }, [](auto& r, auto&) { return r.na21_increase == 0; }},
        {11, 59, [](auto& r, auto& s) { return r.na21_increase == s.na21_increase; }, [](auto& r, auto&) { return r.na20_reduction == 0; }},
        {12, 60, [](auto& r, auto& s) { return r.na20_reduction == s.na20_reduction; }, [](auto& r, auto&) { return r.na_tension_joints == 0; }},
        {13, 61, [](auto& r, auto& s) { return r.na_tension_joints == s.na_tension_joints; }, [](auto& r, auto&) { return r.na7_bolt_holes == 0; }},
        {14, 62, [](auto& r, auto& s) { return r.na7_bolt_holes == s.na7_bolt_holes; }, [](auto& r, auto& d) { return r.kshape_max == d.kshape_max; }},
        {15, 64, [](auto& r, auto& s) { return r.kshape_max == s.kshape_max; }, [](auto& r, auto& d) { return r.ltb_slenderness_factor == d.ltb_slenderness_factor; }},
        {16, 65, [](auto& r, auto& s) { return r.ltb_slenderness_factor == s.ltb_slenderness_factor; }, [](auto& r, auto& d) { return r.gamma_M_clt == d.gamma_M_clt; }},
        {17, 66, [](auto& r, auto& s) { return r.gamma_M_clt == s.gamma_M_clt; }, [](auto&, auto&) { return true; }},
    };
    for (const Row& row : rows) {
        std::string text = " " + std::to_string(row.version) + " 0";
        // Elements 0 and 1 are the version and the code, which are written anew above, so the
        // items start at 2. For version 2 with 6 tokens this takes elements 2 to 7. The size limit
        // only prevents reading past the end.
        for (std::size_t i = 2; i < 2 + row.tokens && i < all.size(); ++i) text += " " + all[i];
        NadEC5Params r = Read_Text(text + "\n");
        // Adds the version to the message of a failing check, since the checks below look the same
        // for each row.
        SCOPED_TRACE(row.version);
        EXPECT_EQ(r.version, row.version);
        EXPECT_TRUE(row.added(r, s));
        // A reader that took one item too many would run into the end of the text, and one that
        // took too few would miss the added field, so both checks together fix the number of
        // items.
        EXPECT_TRUE(row.next_default(r, d));
    }
    // Confirms that the last row used the complete text: version, code and 66 items. A writer that
    // gained an item would fail here until the table is extended.
    EXPECT_EQ(all.size(), 2u + 66u);
}
