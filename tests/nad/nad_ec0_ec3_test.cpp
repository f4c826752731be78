// EC0 and EC3 blocks: text forms of every version, old list forms, comparison
// and copy; the built-in factors against EN 1990 and EN 1993-1-1.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "nad/nad_ec0.h"
#include "nad/nad_ec3.h"
#include "nad_test_util.h"

namespace {

// Builds EC0 and EC3 block texts in memory, reads them back and checks which fields took a value
// and which kept their default. Most values differ from the defaults or from their neighbours, so
// a skipped or shifted number shows up. The current form goes through writer, reader and
// comparison in turn; older forms exist only as hand-made texts. The last argument of the readers
// chooses between the block form (1) and the old list form (0).
NadEC0Params Defaults_EC0() {
    NadEC0Params b;
    Nad_Init_EC0_Block(&b);
    return b;
}

// A "#EC0" text of the given inner version: building part, version, bridge
// pairs per situation, triples and track factors, seismic ψ2 from version 5.
std::string EC0_Text(int version, int bridge_pairs, double bridge_value) {
    std::ostringstream t;
    // Four situations of seven actions each, so the last pair lands in gamma_building[3][6].
    for (int i = 0; i < 28; ++i) t << " 1.11 0.11\n";
    for (int i = 0; i < 12; ++i) t << " 0.41 0.31 0.21\n";
    t << " " << version << "\n";
    // Each pair carries its own number: with a base of 2.0, pair 7 of situation 1 is 2.0 + 0.07 +
    // 1 = 3.07. A reader that slips by one pair or one situation returns a visibly different
    // value.
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < bridge_pairs; ++i) t << " " << bridge_value + i / 100.0 + s << " 0.5\n";
    // The last 31 triples belong to the rail bridges, so the final one ends in
    // psi_rail_bridge[30]; the single triple after them holds the track factors.
    for (int i = 0; i < 14 + 7 + 31; ++i) t << " 0.9 0.8 0.7\n";
    t << " 0.5 0.4 0.3\n";
    // One seismic value for each of the twelve building rows; texts below version 5 end before
    // them.
    if (version >= 5)
        for (int i = 0; i < 12; ++i) t << " 0.77";
    return t.str();
}

}  // namespace

TEST(NadEC0Block, DefaultsAreTheRecommendedFactorsOfEN1990) {
    const NadEC0Params b = Defaults_EC0();
    // A block that was only initialised has version 0; reading a text gives it the version found
    // there.
    EXPECT_EQ(b.version, 0);
    // EN 1990 Table A1.2(B), set B: γG,sup 1.35, γG,inf 1.00, γQ 1.50 (0 favourable).
    EXPECT_DOUBLE_EQ(b.gamma_building[NAD_SIT_PERSISTENT][NAD_ACT_PERMANENT].sup, 1.35);
    EXPECT_DOUBLE_EQ(b.gamma_building[NAD_SIT_PERSISTENT][NAD_ACT_PERMANENT].inf, 1.00);
    EXPECT_DOUBLE_EQ(b.gamma_building[NAD_SIT_PERSISTENT][NAD_ACT_VARIABLE].sup, 1.50);
    EXPECT_DOUBLE_EQ(b.gamma_building[NAD_SIT_PERSISTENT][NAD_ACT_VARIABLE].inf, 0.0);
    // EN 1990 Table A1.3: accidental and seismic situations, factors 1.0.
    EXPECT_DOUBLE_EQ(b.gamma_building[NAD_SIT_ACCIDENTAL][NAD_ACT_ACCIDENTAL].sup, 1.00);
    EXPECT_DOUBLE_EQ(b.gamma_building[NAD_SIT_SEISMIC][NAD_ACT_EARTHQUAKE].sup, 1.00);
    EXPECT_DOUBLE_EQ(b.gamma_building[NAD_SIT_PERSISTENT][NAD_ACT_ACCIDENTAL].sup, 0.0);
    // EN 1990 Table A1.1: ψ0 / ψ1 / ψ2.
    struct Row { int category; double psi0, psi1, psi2; } rows[] = {
        {0, 0.7, 0.5, 0.3},  // A, B
        {1, 0.7, 0.7, 0.6},  // C, D
        {2, 1.0, 0.9, 0.8},  // E
        {3, 0.7, 0.7, 0.6},  // F
        {4, 0.7, 0.5, 0.3},  // G
        {5, 0.0, 0.0, 0.0},  // H
        {6, 0.5, 0.2, 0.0},  // snow, H <= 1000 m
        {7, 0.7, 0.5, 0.2},  // snow, H > 1000 m
        {8, 0.6, 0.2, 0.0},  // wind
        {9, 0.6, 0.5, 0.0},  // temperature
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(b.psi_building[r.category].psi0, r.psi0) << r.category;
        EXPECT_DOUBLE_EQ(b.psi_building[r.category].psi1, r.psi1) << r.category;
        EXPECT_DOUBLE_EQ(b.psi_building[r.category].psi2, r.psi2) << r.category;
    }
    // One default is negative, so code using these factors must not assume that every ψ lies
    // between 0 and 1.
    EXPECT_DOUBLE_EQ(b.psi_rail_bridge[8].psi1, -0.2);
    EXPECT_DOUBLE_EQ(b.rail_track_factor[2], 0.60);
}

TEST(NadEC0Block, CurrentVersionRoundTripsToTwoDecimals) {
    NadEC0Params b = Defaults_EC0();
    // Three decimals on purpose: the writer keeps two, so 1.356 comes back as 1.36.
    b.gamma_building[0][0].sup = 1.356;
    b.psi_building[11].psi2_seismic = 0.44;
    // Pair 14 of situation 3 and rail row 30 are the last places of their tables, where a count
    // one too short would lose the value.
    b.gamma_bridge[3][14].inf = 0.25;
    b.psi_rail_bridge[30].psi2 = 0.95;
    const std::string text = Written_By([&](std::FILE* f) { EXPECT_TRUE(Nad_Write_EC0_Block(f, &b)); });
    NadEC0Params r;
    FilePtr f = Stream_Of(text);
    Nad_Read_EC0_Block(f.get(), &r, 1);
    EXPECT_EQ(r.version, 5);
    EXPECT_DOUBLE_EQ(r.gamma_building[0][0].sup, 1.36);
    // The source is rounded as well before comparing, because the remaining 0.004 would count as a
    // difference. The versions still differ here, 5 against 0, and the comparison ignores that.
    b.gamma_building[0][0].sup = 1.36;
    EXPECT_EQ(Nad_EC0_Differs(&r, &b), 0);
}

TEST(NadEC0Block, InnerVersionsOfTheBridgePartAndTheSeismicPsi) {
    struct Case { int version; int pairs; bool footbridge_copied; bool seismic_read; } cases[] = {
        {2, 14, true, false}, {3, 14, true, false}, {4, 15, false, false}, {5, 15, false, true},
    };
    for (const Case& c : cases) {
        NadEC0Params b = Defaults_EC0();
        FilePtr f = Stream_Of(EC0_Text(c.version, c.pairs, 2.0));
        Nad_Read_EC0_Block(f.get(), &b, 1);
        SCOPED_TRACE(c.version);
        EXPECT_EQ(b.version, c.version);
        EXPECT_DOUBLE_EQ(b.gamma_building[3][6].sup, 1.11);
        EXPECT_DOUBLE_EQ(b.psi_building[11].psi2, 0.21);
        for (int s = 0; s < 4; ++s) {
            EXPECT_DOUBLE_EQ(b.gamma_bridge[s][0].sup, 2.0 + s);
            // Versions 2 and 3 have 14 pairs per situation and none for index 7. The reader fills
            // it from index 6 and puts the eighth pair of the text at index 8. For situation 1
            // that gives 3.06 at 6 and 7, then 3.07 at 8; from version 4 on, 3.07 stands at 7.
            if (c.footbridge_copied) {
                EXPECT_DOUBLE_EQ(b.gamma_bridge[s][7].sup, b.gamma_bridge[s][6].sup);
                EXPECT_DOUBLE_EQ(b.gamma_bridge[s][8].sup, 2.07 + s);   // the 8th pair of the text
            } else {
                EXPECT_DOUBLE_EQ(b.gamma_bridge[s][7].sup, 2.07 + s);
            }
        }
        // These values follow the bridge pairs in the text, so they come out right only if the
        // reader took exactly the number of pairs that belongs to the version.
        EXPECT_DOUBLE_EQ(b.psi_rail_bridge[30].psi0, 0.9);
        EXPECT_DOUBLE_EQ(b.rail_track_factor[0], 0.5);
        // Before version 5 the seismic ψ2 keeps its default of 0.3 and does not follow the ψ2 of
        // 0.21 read for the same row.
        EXPECT_DOUBLE_EQ(b.psi_building[0].psi2_seismic, c.seismic_read ? 0.77 : 0.3);
    }
}

TEST(NadEC0Block, OldListFormReadsThePersistentPairsOrAllFour) {
    std::string pairs;
    // Pair i is 1.20 plus its last digit in hundredths, so pair 6 is 1.26 and pair 7, the first of
    // situation 1, is 1.27.
    for (int i = 0; i < 28; ++i) pairs += " 1.2" + std::to_string(i % 10) + " 0.9\n";
    std::string triples;
    for (int i = 0; i < 12; ++i) triples += " 0.1 0.2 0.3\n";
    // With the number 0 only seven pairs come before the triples.
    NadEC0Params only_persistent = Defaults_EC0();
    // Each line has exactly ten characters with its line end, so 70 characters are seven whole
    // pairs. Changing the number format above breaks this cut.
    std::string seven = pairs.substr(0, 7 * 10);
    // The x stands where an inner version number would follow, which makes the reader stop after
    // the triples.
    FilePtr f0 = Stream_Of(" Lastfaktoren 0\n" + seven + triples + " x\n");
    Nad_Read_EC0_Block(f0.get(), &only_persistent, 0);
    EXPECT_DOUBLE_EQ(only_persistent.gamma_building[0][6].sup, 1.26);
    // Situation 1 keeps its default: the numbers after the seventh pair were taken as ψ triples,
    // not as more pairs.
    EXPECT_DOUBLE_EQ(only_persistent.gamma_building[1][0].sup, 1.00);
    EXPECT_DOUBLE_EQ(only_persistent.psi_building[11].psi2, 0.3);
    EXPECT_EQ(only_persistent.version, 2);   // no inner version: bridge data untouched
    EXPECT_DOUBLE_EQ(only_persistent.gamma_bridge[0][0].sup, 1.35);

    NadEC0Params all = Defaults_EC0();
    FilePtr f1 = Stream_Of(" Lastfaktoren\n" + pairs + triples);
    Nad_Read_EC0_Block(f1.get(), &all, 0);
    EXPECT_DOUBLE_EQ(all.gamma_building[1][0].sup, 1.27);
    EXPECT_DOUBLE_EQ(all.psi_building[0].psi0, 0.1);

    NadEC0Params untouched = Defaults_EC0();
    // The heading lies behind the head of the next list entry. The search must not cross that
    // head, otherwise this entry would take over its neighbour's factors.
    FilePtr f2 = Stream_Of("#NAD 2\n Lastfaktoren\n" + pairs);
    Nad_Read_EC0_Block(f2.get(), &untouched, 0);
    EXPECT_EQ(Nad_EC0_Differs(&untouched, &all), 1);
    EXPECT_DOUBLE_EQ(untouched.gamma_building[0][0].sup, 1.35);
}

TEST(NadEC0Block, ComparisonToleranceAndCopy) {
    NadEC0Params a = Defaults_EC0();
    NadEC0Params b;
    // The target's version differs from the source's 0, to show that copying moves the factors and
    // leaves the version alone.
    b.version = 5;
    Nad_Copy_EC0_Block(&b, &a);
    EXPECT_EQ(b.version, 5);
    EXPECT_EQ(Nad_EC0_Differs(&a, &b), 0);
    // The tolerance lies between the two steps: a deviation of 0.00005 still counts as equal, the
    // sum of 0.00025 does not.
    b.psi_footbridge[3].psi1 += 0.00005;
    EXPECT_EQ(Nad_EC0_Differs(&a, &b), 0);
    b.psi_footbridge[3].psi1 += 0.0002;
    EXPECT_EQ(Nad_EC0_Differs(&a, &b), 1);
    // A null source is accepted; the call only has to return.
    Nad_Copy_EC0_Block(&b, nullptr);
}

// ---------------------------------------------------------------- EC3

TEST(NadEC3Block, DefaultsAndCode1Values) {
    NadEC3Params b;
    Nad_Init_EC3_Block(&b);
    // EN 1993-1-1 6.1(1) Note 2B recommended values: γM0 1.00, γM1 1.00, γM2 1.25.
    EXPECT_DOUBLE_EQ(b.part1.gamma_M_persistent[0], 1.00);
    EXPECT_DOUBLE_EQ(b.part1.gamma_M_persistent[1], 1.00);
    EXPECT_DOUBLE_EQ(b.part1.gamma_M_persistent[2], 1.25);
    NadEC3Params c;
    Nad_Init_EC3_Block_Code1(&c);
    EXPECT_EQ(c.code, 1);
    EXPECT_DOUBLE_EQ(c.part1.gamma_M_persistent[1], 1.10);
    EXPECT_DOUBLE_EQ(c.part1.gamma_M_accidental[2], 1.15);
    EXPECT_DOUBLE_EQ(c.part1.bow_plastic[0], 600);
}

TEST(NadEC3Block, RoundTripWithTheHeadingOfPart8OnTheBowLine) {
    NadEC3Params b;
    // Starting from the code 1 values makes the block differ from the plain defaults, for example
    // γM1 1.10 instead of 1.00, so a reader that merely leaves defaults behind fails.
    Nad_Init_EC3_Block_Code1(&b);
    b.part1.kc_value = 0.94;
    b.part8.gamma_Mf[3] = 1.4;
    b.part8.shear_lag_note = 2;
    const std::string text = Written_By([&](std::FILE* f) { EXPECT_TRUE(Nad_Write_EC3_Block(f, &b)); });
    // The heading of part 8 follows the last number of part 1 on the same line, so a reader that
    // expects headings at the start of a line would miss it.
    EXPECT_NE(text.find(" 150.000000 EC3-8 Parameter\n"), std::string::npos) << text;
    NadEC3Params r;
    FilePtr f = Stream_Of(text);
    EXPECT_EQ(Nad_Read_EC3_Block(f.get(), &r, 1), 0);
    EXPECT_EQ(r.code, 0);   // not written; the loader hands it in
    EXPECT_EQ(r.part1.version, 5);
    EXPECT_EQ(r.part8.version, 4);
    // The comparison includes the code, so it is set by hand here; with 0 against 1 the blocks
    // would count as different.
    r.code = 1;
    EXPECT_EQ(Nad_EC3_Differs(&r, &b), 0);
    EXPECT_DOUBLE_EQ(r.part1.gamma_M_persistent[1], 1.10);
}

TEST(NadEC3Block, VersionsOfPart1AndMissingOrDamagedParts) {
    {   // Version 3 of part 1, no part 8 before the end.
        NadEC3Params b;
        // After the version come three persistent and three accidental factors, the χLT flag and
        // the fire factor. The buckling values are not part of version 3, so λLT,0 keeps 0.40.
        FilePtr f = Stream_Of(" EC3-1 Parameter\n 3 1.05 1.15 1.3 1.01 1.02 1.2 1 1.1\n");
        // The complete text of the round trip also returns 0, so this result alone does not tell
        // that part 8 was missing.
        EXPECT_EQ(Nad_Read_EC3_Block(f.get(), &b, 1), 0);   // the seek result: end of file
        EXPECT_EQ(b.part1.version, 3);
        EXPECT_DOUBLE_EQ(b.part1.gamma_M_persistent[1], 1.15);
        EXPECT_DOUBLE_EQ(b.part1.gamma_M_accidental[2], 1.2);
        EXPECT_EQ(b.part1.chi_LT_modified, 1);
        EXPECT_DOUBLE_EQ(b.part1.gamma_M_fi, 1.1);
        EXPECT_DOUBLE_EQ(b.part1.lambda_LT_0, 0.40);
        EXPECT_EQ(b.part8.version, 0);
        EXPECT_DOUBLE_EQ(b.part8.gamma_M3, 1.25);
    }
    {   // Version 4 whose fourth buckling value is not a number.
        NadEC3Params b;
        // The numbers before the x are kept, 0.2 and the given flag 1, while the factor itself
        // ends as 1.0. The damage shows in the return value 1.
        FilePtr f = Stream_Of(" EC3-1 Parameter\n 4 1 1.1 1.25 1 1 1.25 0 1\n 0.2 0.5 1 x 0 1\n EC3-8 Parameter\n");
        EXPECT_EQ(Nad_Read_EC3_Block(f.get(), &b, 1), 1);
        EXPECT_EQ(b.part1.version, 4);
        EXPECT_DOUBLE_EQ(b.part1.lambda_LT_0, 0.2);
        EXPECT_EQ(b.part1.f_given, 1);
        EXPECT_DOUBLE_EQ(b.part1.f_factor, 1.0);
        EXPECT_EQ(b.part1.kc_from_table, 1);
    }
    {   // Old form with only the part-8 heading: code, part 1, six joint factors.
        NadEC3Params b;
        // In the old form the code stands in the text itself, on the line after the heading; then
        // follow the version with six factors and the six joint factors, from 1.2 for gamma_M3 to
        // 1.7 for gamma_M3_ser.
        FilePtr f = Stream_Of(" x\n EC3-8 Parameter\n 1\n 1 1.05 1.1 1.3 1.0 1.0 1.3\n 1.2 1.3 1.4 1.5 1.6 1.7\n#NAD\n");
        Nad_Read_EC3_Block(f.get(), &b, 0);
        EXPECT_EQ(b.code, 1);
        EXPECT_EQ(b.part1.version, 1);
        EXPECT_DOUBLE_EQ(b.part1.gamma_M_accidental[2], 1.3);
        EXPECT_DOUBLE_EQ(b.part8.gamma_M3, 1.2);
        EXPECT_DOUBLE_EQ(b.part8.gamma_M3_ser, 1.7);
        EXPECT_DOUBLE_EQ(b.part8.eta, 1.2);
        EXPECT_EQ(b.part8.version, 0);
    }
    {   // Old form heading beyond the next entry: defaults.
        NadEC3Params b;
        FilePtr f = Stream_Of(" x\n#NAD 2\n EC3 Parameter\n 1\n");
        Nad_Read_EC3_Block(f.get(), &b, 0);
        EXPECT_EQ(b.code, 0);
        EXPECT_DOUBLE_EQ(b.part1.gamma_M_persistent[0], 1.0);
    }
}

TEST(NadEC3Block, ComparisonAndCopyKeepCodeAndVersions) {
    NadEC3Params a, b;
    b.part1.gamma_M_persistent[0] = 1.1;
    EXPECT_EQ(Nad_EC3_Differs(&a, &b), 1);
    // Version 1 in one of the two blocks is enough to leave part 1 out, although the 1.1 set above
    // still differs.
    b.part1.version = 1;
    EXPECT_EQ(Nad_EC3_Differs(&a, &b), 0);   // part 1 of version 1 is not compared
    b.code = 1;
    EXPECT_EQ(Nad_EC3_Differs(&a, &b), 1);

    // The target gets a code and a part 8 version unlike the source's, so an overwritten one would
    // show. The factor 1.1 is copied even though the source has version 1, which the comparison
    // skips.
    NadEC3Params dst;
    dst.code = 7;
    dst.part8.version = 2;
    Nad_Copy_EC3_Block(&dst, &b);
    EXPECT_EQ(dst.code, 7);
    EXPECT_EQ(dst.part1.version, 5);
    EXPECT_EQ(dst.part8.version, 2);
    EXPECT_DOUBLE_EQ(dst.part1.gamma_M_persistent[0], 1.1);
}
