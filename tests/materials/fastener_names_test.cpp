// Names, approvals, pictures and the choice lists of the fastener sheet.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "material_test_util.h"
#include "materials/fastener_catalogue.h"
#include "materials/fastener_names.h"
#include "nad/nad_ec5.h"

namespace {

// Checks the texts shown for fastener kinds and the mapping between a kind and its place in the
// sheet's choice lists. Get_Fastener_Family_List returns the visible items and fills a parallel
// vector of family codes; Map_Fastener_List_Index needs those codes to turn a chosen position,
// number and letter back into a kind, so the list is built first. Diameter and length lists come
// from the global catalogue, which their test fills by hand and resets. The helper here copies
// item texts into strings, so that lists are compared by content and not by pointer.
std::vector<std::string> texts(std::span<const ChoiceItem> items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.emplace_back(i.text);
    return out;
}

// The second argument selects the form: 0 gives the name with its class, such as "Schraube 1A",
// and 1 the list text, where kinds 2 and 10 are both "Holzschraube".
TEST(FastenerNames, KindNamesInBothFormsAndCodePages) {
    struct Case { FastenerKind kind; const char* plain850; const char* list850; const char* plain1252; };
    // The literals are split after \x81 and \xFC because a hex escape takes in every hex digit
    // that follows: unsplit, the "be" of "bel" would become part of the escape. The "s" after \x84
    // is no hex digit, so that literal needs no split.
    const Case cases[] = {
        {-2, "ohne Verbund", "ohne Verbund", "ohne Verbund"},
        {-1, "Klebeverbindung", "Klebeverbindung", "Klebeverbindung"},
        {0, "Nagel", "Nagel", "Nagel"},
        {1, "Klammer", "Klammer", "Klammer"},
        {2, "Schraube 1A", "Holzschraube", "Schraube 1A"},
        {10, "Schraube 3C", "Holzschraube", "Schraube 3C"},
        {15, "ASSY-plus VG Senkfr\x84st.kopf", "ASSY-plus VG Senkfr\x84st.kopf", "ASSY-plus VG Senkfr\xE4st.kopf"},
        {16, "Sondernagel 1A", "Sondernagel", "Sondernagel 1A"},
        {25, "Ringd\x81" "bel A1", "Ringd\x81" "bel A1/B1", "Ringd\xFC" "bel A1"},
        {27, "Scheibend\x81" "bel C5", "Scheibend\x81" "bel C5", "Scheibend\xFC" "bel C5"},
        {28, "Scheibend\x81" "bel C10", "Scheibend\x81" "bel C10/C11", "Scheibend\xFC" "bel C10"},
        {29, "Stabd\x81" "bel", "Stabd\x81" "bel", "Stabd\xFC" "bel"},
        {30, "Bolzen", "Bolzen", "Bolzen"},
        {32, "Scheibend\x81" "bel C2", "Scheibend\x81" "bel C2/C1", "Scheibend\xFC" "bel C2"},
        {34, "Sondernagel 1D", "Sondernagel", "Sondernagel 1D"},
        {42, "Sondernagel 3F", "Sondernagel", "Sondernagel 3F"},
        {43, "ASSY benutzerdefiniert", "ASSY benutzerdefiniert", "ASSY benutzerdefiniert"},
        {46, "Simpson CSA", "Simpson CSA", "Simpson CSA"},
        {47, "nicht definiert", "nicht definiert", "nicht definiert"},
        {-3, "nicht definiert", "nicht definiert", "nicht definiert"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(Get_Fastener_Kind_Name(c.kind, 0), c.plain850) << c.kind;
        EXPECT_STREQ(Get_Fastener_Kind_Name(c.kind, 1), c.list850) << c.kind;
        EXPECT_STREQ(Get_Fastener_Kind_Name_Cp1252(c.kind, 0), c.plain1252) << c.kind;
    }
    // A name stays valid while other names are asked for.
    const char* assy = Get_Fastener_Kind_Name(14, 0);
    // The result is dropped on purpose. Were names built in one shared buffer, this call would
    // change the text that assy points to.
    Get_Fastener_Kind_Name(43, 0);
    EXPECT_STREQ(assy, "ASSY-plus VG Zylinderkopf");
}

TEST(FastenerNames, ApprovalSuffixByDesignCode) {
    struct Case { FastenerKind kind; const char* ec5; const char* din1052; };
    // Kinds 11 and 12 keep their approval under both codes, 13 to 15 change it, and 45 and 46 have
    // one under EC5 only. No approval is an empty string, not null: EXPECT_STREQ tells the two
    // apart.
    const Case cases[] = {
        {11, ", ABZ-9.1-449", ", ABZ-9.1-449"}, {12, ", ABZ-9.1-449", ", ABZ-9.1-449"},
        {13, ", ETA-12/0114", ", ABZ-9.1-519"},
        {14, ", ETA-11/0190", ", Z-9.1-614"},   {15, ", ETA-11/0190", ", Z-9.1-614"},
        {45, ", ETA-04/0013", ""},               {46, ", ETA-04/0013", ""},
        {0, "", ""}, {25, "", ""}, {44, "", ""}, {-2, "", ""},
    };
    for (const auto& c : cases) {
        {
            // The inner block ends the life of this setting before the DIN 1052 one is made, so
            // the two do not overlap.
            DesignCode ec5(true);
            EXPECT_STREQ(Get_Fastener_Approval_Text(c.kind), c.ec5) << c.kind;
        }
        DesignCode din(false);
        EXPECT_STREQ(Get_Fastener_Approval_Text(c.kind), c.din1052) << c.kind;
    }
}

// The picture file of each kind; the kinds without a picture have none.
TEST(FastenerNames, PictureOfEachKind) {
    // A kind without a picture gives a null pointer, which a caller has to test before using the
    // name.
    for (FastenerKind kind : {1, -2, -1, 43, 44, 47}) EXPECT_EQ(Get_Fastener_Picture_File(kind), nullptr) << kind;
    struct Case { FastenerKind kind; const char* file; };
    const Case cases[] = {
        {0, "Nagel.bmp"}, {2, "Schraube.bmp"}, {10, "Schraube.bmp"}, {11, "SPAX_Teil_Senk.bmp"},
        {12, "SPAX_Teil_Teller.bmp"}, {13, "SPAX_Voll.bmp"}, {15, "SPAX_Voll.bmp"},
        {16, "SonderNagel.bmp"}, {42, "SonderNagel.bmp"}, {45, "SonderNagel.bmp"}, {46, "SonderNagel.bmp"},
        {25, "Ringduebel_A1.bmp"}, {26, "Scheibenduebel_C1.bmp"}, {27, "Scheibenduebel_C5.bmp"},
        {28, "Scheibenduebel_C10.bmp"}, {29, "Stabduebel_G10.bmp"}, {30, "Bolzen.bmp"},
        {31, "Scheibenduebel_B1.bmp"}, {32, "Scheibenduebel_C2.bmp"}, {33, "Scheibenduebel_C11.bmp"},
    };
    for (const auto& c : cases) EXPECT_STREQ(Get_Fastener_Picture_File(c.kind), c.file) << c.kind;
}

TEST(FastenerNames, FamilyListByMask) {
    std::vector<FastenerFamily> codes;
    // The mask 0x3F sets six bits and yields all twenty families; the second argument becomes the
    // colour of each item.
    auto all = Get_Fastener_Family_List(0x3F, 5, codes);
    ASSERT_EQ(all.size(), 20u);
    // From position 11 on, position and family code part ways: position 11 holds family 15 and
    // position 13 holds family 11. A list position must therefore be looked up in codes and not
    // used as a family itself.
    const std::vector<FastenerFamily> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 11, 12, 13, 14, 17, 18, 19};
    EXPECT_EQ(codes, order);
    EXPECT_STREQ(all[0].text, "ohne Verbund");
    EXPECT_STREQ(all[4].text, "Holzschraube");
    EXPECT_STREQ(all[10].text, "Sondernagel");
    EXPECT_STREQ(all[11].text, "Stabd\x81" "bel");
    EXPECT_STREQ(all[19].text, "Scheibend\x81" "bel C11/C10");
    for (const auto& item : all) EXPECT_EQ(item.colour, 5);

    // codes still holds twenty families from the call above; an empty mask has to clear it as well
    // as return no items.
    EXPECT_TRUE(Get_Fastener_Family_List(0, 0, codes).empty());
    EXPECT_TRUE(codes.empty());

    // 0x0B sets bits 0, 1 and 3 and leaves fourteen items, starting with the nail instead of "ohne
    // Verbund".
    auto single = Get_Fastener_Family_List(0x0B, 0, codes);
    ASSERT_EQ(single.size(), 14u);
    EXPECT_STREQ(single[0].text, "Nagel");
    const auto t = texts(single);
    EXPECT_EQ(std::vector<std::string>(t.end() - 3, t.end()),
              (std::vector<std::string>{"Scheibend\x81" "bel B1/A1", "Scheibend\x81" "bel C2/C1",
                                        "Scheibend\x81" "bel C11/C10"}));
    // The same position means different kinds in different lists. Position 12 is "C2/C1" here, but
    // in the full list it holds family 16, the bolts, so the codes passed must come from the list
    // on display.
    EXPECT_EQ(Map_Fastener_List_Index(12, 0, 0, codes), 32);  // "Scheibendübel C2/C1"
}

TEST(FastenerNames, KindAndListPositionRoundTrip) {
    std::vector<FastenerFamily> codes;
    Get_Fastener_Family_List(0x3F, 0, codes);
    int mapped = 0;
    // Goes from kind to family, number and letter, then to a position, and back again; the last
    // step must give the kind it started from.
    for (FastenerKind kind = kFastenerKindFirst; kind <= kFastenerKindLast; ++kind) {
        // -9 is no class index, so it shows whether the call wrote to these variables.
        int number = -9, letter = -9;
        const FastenerFamily f = Get_Fastener_List_Position(kind, &number, &letter);
        if (f < 0) {
            // User-defined screws and the Simpson kinds are not in the list.
            EXPECT_TRUE(kind >= 43 && kind <= 46) << kind;
            continue;
        }
        int position = -1;
        for (std::size_t p = 0; p < codes.size(); ++p)
            if (codes[p] == f) position = static_cast<int>(p);
        ASSERT_GE(position, 0) << kind;
        // Families without classes leave number and letter at -9, and the mapping must ignore them
        // there; bolts, for example, still have to come back as kind 30.
        EXPECT_EQ(Map_Fastener_List_Index(position, number, letter, codes), kind) << kind;
        ++mapped;
    }
    // The named kinds run from -2 to 46, which makes 49; less the four from 43 to 46, 45 remain.
    // The count also notices a loop range that has become shorter.
    EXPECT_EQ(mapped, 45);

    // Class pairs as the sheet chooses them.
    int number = -9, letter = -9;
    // Kind 34 is "Sondernagel 1D". The letter index counts from 0, so D is 3, but for this class
    // the number index is 1, whereas the wood screws count numbers from 0.
    EXPECT_EQ(Get_Fastener_List_Position(34, &number, &letter), 10);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(letter, 3);
    // Wood screws start at kind 2 with three letters to a number: 2 + 3 * 2 + 1 = 9, which is
    // class 3B.
    EXPECT_EQ(Get_Fastener_List_Position(9, &number, &letter), 4);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(letter, 1);
    number = letter = -9;
    EXPECT_EQ(Get_Fastener_List_Position(30, &number, &letter), 16);
    EXPECT_EQ(number, -9);  // left unchanged
    // Null output pointers are accepted for this kind outside the range, and the answer is -1.
    EXPECT_EQ(Get_Fastener_List_Position(47, nullptr, nullptr), -1);
}

TEST(FastenerNames, InvalidPositionOrClassNamesNoKind) {
    std::vector<FastenerFamily> codes;
    Get_Fastener_Family_List(0x3F, 0, codes);
    struct Case { int position, number, letter; FastenerKind kind; };
    // The first row expects -1 as a proper answer, the glued kind. A caller must compare with
    // kFastenerKindInvalid and not treat any negative kind as an error.
    const Case cases[] = {
        {1, 0, 0, -1},                      // the glued family itself
        {10, 0, 3, kFastenerKindInvalid},   // 1D needs number index 1
        {10, 1, 3, 34},
        {10, 3, 5, 42},
        {10, 3, 2, kFastenerKindInvalid},
        {4, 3, 0, kFastenerKindInvalid},    // wood screws have classes 1..3, A..C
        {4, 0, -1, kFastenerKindInvalid},
        {20, 0, 0, kFastenerKindInvalid},   // beyond the list
        {-1, 0, 0, kFastenerKindInvalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Map_Fastener_List_Index(c.position, c.number, c.letter, codes), c.kind)
            << c.position << " " << c.number << " " << c.letter;
    // The position is valid here but the family code is not among those the list hands out, so the
    // code itself has to be checked too.
    const FastenerFamily unknown[] = {25};
    EXPECT_EQ(Map_Fastener_List_Index(0, 0, 0, unknown), kFastenerKindInvalid);
    EXPECT_STREQ(Get_Fastener_Kind_Name(kFastenerKindInvalid, 0), "nicht definiert");
}

TEST(FastenerNames, DiameterAndLengthListsFromTheCatalogue) {
    Reset_Fastener_Tables();
    // No file is read in this test; the eight bolt diameters come from this call.
    Init_Dowel_Bolt_Diameters();
    auto& nail = Fastener_Tables.nail;
    // Entry 0 gets no lengths, and the check for an empty length list below relies on the reset
    // having left its n_l at 0.
    nail.count = 2;
    nail.entries[0].d = 3.1;
    nail.entries[1].d = 4.2;
    nail.entries[1].n_l = 2;
    nail.entries[1].l[0] = 100.0;
    nail.entries[1].l[1] = 120.0;

    const auto bolts = texts(Get_Fastener_Diameter_List(30, 0));
    const auto nails = texts(Get_Fastener_Diameter_List2(0, 0));
    ASSERT_EQ(bolts.size(), 8u);
    // Diameters are padded to six characters with two decimals, so that they line up: 30 gives one
    // leading blank and 3.1 gives two. Lengths are shown without decimals.
    EXPECT_EQ(bolts[7], " 30.00 mm");
    // The second list does not overwrite the first.
    EXPECT_EQ(nails, (std::vector<std::string>{"  3.10 mm", "  4.20 mm"}));
    EXPECT_EQ(texts(Get_Fastener_Diameter_List(30, 0)).front(), "  6.00 mm");

    // The arguments are kind, entry index and colour; entry 1 is the 4.2 mm nail filled in above.
    auto lengths = Get_Fastener_Length_List(0, 1, 6);
    EXPECT_EQ(texts(lengths), (std::vector<std::string>{"100 mm", "120 mm"}));
    EXPECT_EQ(lengths[0].colour, 6);
    EXPECT_TRUE(Get_Fastener_Length_List(0, 0, 6).empty());   // no lengths
    EXPECT_TRUE(Get_Fastener_Length_List(25, 0, 6).empty());  // connectors
    // The hand-made nails would otherwise stay in the global table for later tests in the same
    // process.
    Reset_Fastener_Tables();
}

// The sizes fix the valid indices: eleven heads mean that 10 is the last name and 11 gives null.
// These lookups return null outside their range, while Get_Fastener_Kind_Name answers "nicht
// definiert".
TEST(FastenerNames, ScrewVocabularies) {
    EXPECT_EQ(Get_Screw_Head_List_1().size(), 11u);
    EXPECT_EQ(Get_Screw_Thread_List_1().size(), 4u);
    EXPECT_EQ(Get_Screw_Tip_List_1().size(), 4u);
    EXPECT_EQ(Get_Screw_Diameter_List_1().size(), 10u);
    EXPECT_EQ(Get_Screw_Head_List_2().size(), 7u);
    EXPECT_EQ(Get_Screw_Thread_List_2().size(), 3u);
    EXPECT_EQ(Get_Screw_Tip_List_2().size(), 3u);
    EXPECT_EQ(Get_Screw_Diameter_List_2().size(), 12u);
    EXPECT_STREQ(Get_Screw_Head_Name_1(1), "Senkfr\x84staschenkopf");
    EXPECT_STREQ(Get_Screw_Head_Name_1(10), "Top Head Kopf");
    EXPECT_EQ(Get_Screw_Head_Name_1(11), nullptr);
    EXPECT_EQ(Get_Screw_Tip_Name_1(-1), nullptr);
    EXPECT_STREQ(Get_Screw_Head_Name_2(5), "R\x81" "ckwandkopf");
    EXPECT_STREQ(Get_Screw_Thread_Name_2(2), "Vollgewinde");
    EXPECT_STREQ(Get_Screw_Tip_Name_2(2), "4CUT-Spitze");
    EXPECT_EQ(Get_Screw_Thread_Name_2(3), nullptr);
    EXPECT_STREQ(Get_Screw_Diameter_List_2().back().text, "12.0");
    EXPECT_EQ(Get_Screw_Diameter_List_2()[0].colour, 0);  // BLACK_CI
}

// Negative results are codes and not diameters: -10 for a head index outside the range, such as -1
// or 11, -20 for head 3 with diameter 4.0, and -1 for head 5. The sign must be tested before the
// value is used in a calculation.
TEST(FastenerNames, SmallScrewHeadDiameterAndThicknesses) {
    EXPECT_EQ(Get_Small_Screw_Head_Diameter(3, 3.45), 4.9);
    EXPECT_EQ(Get_Small_Screw_Head_Diameter(4, 3.0), 7.8);
    EXPECT_EQ(Get_Small_Screw_Head_Diameter(10, 2.95), 5.25);
    EXPECT_EQ(Get_Small_Screw_Head_Diameter(5, 3.0), -1.0);
    EXPECT_EQ(Get_Small_Screw_Head_Diameter(3, 4.0), -20.0);
    EXPECT_EQ(Get_Small_Screw_Head_Diameter(11, 3.0), -10.0);
    EXPECT_EQ(Get_Small_Screw_Head_Diameter(-1, 3.0), -10.0);

    // Index 5 is one past the last board and gives 0, as does a negative index.
    const double boards[] = {10.0, 12.5, 15.0, 18.0, 25.0, 0.0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Get_Board_Thickness(i), boards[i]);
    EXPECT_EQ(Get_Board_Thickness(-1), 0.0);
    // 40 mm stands at both index 0 and index 2, so an index cannot be recovered from its
    // thickness.
    const double sq[] = {40.0, 60.0, 40.0, 0.0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Get_SQ_Thickness(i), sq[i]);
}

}  // namespace
