/*
 * Writes parameter heads and parameter data parts to a stream, reads them back, and pins the
 * bytes, the accepted older forms and the refused input. The usual path fills a struct, writes it
 * to an empty stream, compares the bytes through Contents and reads into a second struct. Several
 * reads follow Contents directly and so rely on it leaving the stream at its start; where Contents
 * does not come first, the tests rewind. Refusal messages live in state shared between calls, so a
 * test clears it before the call whose message it compares. Readers and writers return 1 on
 * success and 0 on failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/paramblock.h"
#include "base/textfile.h"
#include "platform/codepage.h"
#include "stream_helpers.h"

// ---------------------------------------------------------------- heads

TEST(ParamHead, WrittenAsOneLine) {
    VURParamHead head;
    Init_VURParam_Head(head);
    ASSERT_EQ(Set_VURParam_Head(18, 5, 3, "Eigengewicht", head), 1);
    auto f = Empty_Stream();
    ASSERT_EQ(Write_VURParam_Head(f.get(), head), 1);
    // The order on the line is type word, id, quoted name, value, text flag. The type word 18 is
    // printed in hexadecimal as 0x12, and the closing 0 says that no text block follows.
    EXPECT_EQ(Contents(f.get()), "0x12 5 " + Quoted("Eigengewicht") + " 3 0\n");

    VURParamHead back;
    // The old text must be gone after the read: a head without a text resets the field, so a
    // struct can be reused without carrying over the text of an earlier head.
    back.text = "stale";
    ASSERT_EQ(Read_VURParam_Head(f.get(), back), 1);
    EXPECT_EQ(back.type_word, 18);
    EXPECT_EQ(back.id, 5);
    EXPECT_EQ(back.value, 3);
    EXPECT_EQ(back.name, "Eigengewicht");
    EXPECT_EQ(back.text, std::nullopt);
    EXPECT_EQ(Write_VURParam_Head(nullptr, head), 0);
}

TEST(ParamHead, TextFollowsAsTextBlockAndEoc) {
    VURParamHead head;
    Set_VURParam_Head(0x40000003, -2, 0, Cp850("Schnee Höhe"), head);
    // The line break inside the text cannot stand in the file as it is, because the quoted string
    // occupies one line. The writer stores it as byte 1 and the reader turns it back.
    const std::string comment = Cp850("Kommentar über\nzwei Zeilen");
    Set_VURParam_Text(comment, head);
    auto f = Empty_Stream();
    ASSERT_EQ(Write_VURParam_Head(f.get(), head), 1);
    // Another line behind the block shows where the reader stops: it must consume #EOC with its
    // line end and nothing more, or the next record would be damaged.
    std::fputs("next line\n", f.get());
    // The number behind TXB is the length of the text in bytes. In code page 850 the umlaut is one
    // byte, so 9 + 1 + 4 + 1 + 4 + 1 + 6 = 26, with the line break counted as one.
    EXPECT_EQ(Contents(f.get()), "0x40000003 -2 " + Quoted(Cp850("Schnee Höhe")) + " 0 1\nTXB26\n" +
                                     Quoted(Cp850("Kommentar über\x01zwei Zeilen")) + "\n#EOC\nnext line\n");
    VURParamHead back;
    ASSERT_EQ(Read_VURParam_Head(f.get(), back), 1);
    EXPECT_EQ(back.type_word, 0x40000003);
    EXPECT_EQ(back.id, -2);
    EXPECT_EQ(back.name, Cp850("Schnee Höhe"));
    EXPECT_EQ(back.text, comment);
    EXPECT_EQ(Rest(f.get()), "next line\n");
}

TEST(ParamHead, TypeWordsRoundTripOverAllBits) {
    // The last two values have the top bit set. They must come back as the same negative int,
    // although the reader refuses type words that need more than 32 bits.
    for (int type : {0, 1, 0x7fffffff, -1, std::numeric_limits<int>::min()}) {
        VURParamHead head;
        Set_VURParam_Head(type, 1, 2, "n", head);
        auto f = Empty_Stream();
        ASSERT_EQ(Write_VURParam_Head(f.get(), head), 1);
        std::rewind(f.get());
        VURParamHead back;
        ASSERT_EQ(Read_VURParam_Head(f.get(), back), 1) << Contents(f.get());
        EXPECT_EQ(back.type_word, type);
    }
}

// A name as long as the reader takes, with quote bytes, reads back; a longer
// one is not written cut (the rest would be lost) but refused, with the reason.
TEST(ParamHead, LongNamesAndQuoteBytesAreWrittenSoTheyReadBackOrRefused) {
    std::string name(VURPARAM_NAME_MAX, 'n');
    // These bytes are the closing and the opening quote of a string in the stream. Left as it is,
    // the closing one would end the name after ten characters, so the writer puts a plain double
    // quote in place of both; the name read back therefore differs in these two positions.
    name[10] = '\xAF';
    name[20] = '\xAE';
    VURParamHead head;
    Set_VURParam_Head(1, 1, 7, name, head);
    auto f = Empty_Stream();
    ASSERT_EQ(Write_VURParam_Head(f.get(), head), 1);
    std::rewind(f.get());
    VURParamHead back;
    ASSERT_EQ(Read_VURParam_Head(f.get(), back), 1);
    std::string expected = name;
    expected[10] = expected[20] = '"';
    EXPECT_EQ(back.name, expected);
    // The value stands behind the name on the line, so a correct 7 also shows that the reader
    // found the real end of the name.
    EXPECT_EQ(back.value, 7);

    Clear_Write_Refusal();
    Set_VURParam_Head(1, 1, 7, name + "xyz", head);
    auto g = Empty_Stream();
    EXPECT_EQ(Write_VURParam_Head(g.get(), head), 0);
    // rfind with position 0 tests for a prefix; what follows in the message is left open. The
    // prefix shows the name as it would be written, ten letters and then the replaced quote byte.
    EXPECT_EQ(Write_Refusal().rfind("Name l\x84nger als 199 Zeichen: nnnnnnnnnn\"", 0), 0u) << Write_Refusal();
    Clear_Write_Refusal();
}

TEST(ParamHead, OldAndDamagedInput) {
    struct Case {
        std::string file;
        // When this is 0, the remaining columns are not compared, so the 18, 5 and 4 beside the
        // name of 200 characters promise nothing about a failed read.
        int result;
        int type, id, value;
        std::string name;
        std::optional<std::string> text;
    };
    const std::string q = Quoted("Last");
    // The rows separate what may be absent from what may not. Type word, id and name are required
    // and the numbers must fit 32 bits; value and flags fall back to 0. A text that is announced
    // but empty, absent or incomplete leaves the head valid without a text. Only the 0x prefix
    // selects hexadecimal, so a leading zero does not mean octal.
    const Case cases[] = {
        {"18 5 " + q + " 3 0\n", 1, 18, 5, 3, "Last", std::nullopt},        // decimal type word
        {"010 5 " + q + " 3 0\n", 1, 10, 5, 3, "Last", std::nullopt},       // "010" is ten
        {"0x12 5 " + q + "\r\n", 1, 18, 5, 0, "Last", std::nullopt},        // no value and flags
        {"0x12 5 " + q, 1, 18, 5, 0, "Last", std::nullopt},                 // end of file after the name
        {"0x12 5 " + q + " 9 x 1\n", 1, 18, 5, 9, "Last", std::nullopt},    // flags unreadable: 0
        {"0x12 5 " + Quoted(std::string(199, 'a')) + " 4 0\n", 1, 18, 5, 4, std::string(199, 'a'), std::nullopt},
        {"0x12 5 " + Quoted(std::string(200, 'a')) + " 4 0\n", 0, 18, 5, 4, "", std::nullopt},  // too long: refused
        {"0x12 5 " + q + " 3 1\nTXB2\n" + Quoted("ab") + "\n#EOC\n", 1, 18, 5, 3, "Last", "ab"},
        {"0x12 5 " + q + " 3 1\nTXB0\n#EOC\n", 1, 18, 5, 3, "Last", std::nullopt},
        {"0x12 5 " + q + " 3 1\n", 1, 18, 5, 3, "Last", std::nullopt},     // text announced, none there
        {"0x12 5 " + q + " 3 1\nTXB4\n#EOC\n", 1, 18, 5, 3, "Last", std::nullopt},  // chunks missing
        {"", 0, 0, 0, 0, "", std::nullopt},
        {"0x12", 0, 18, 0, 0, "", std::nullopt},
        {"0x12 " + q, 0, 18, 0, 0, "", std::nullopt},
        {"zz 5 " + q + " 3 0\n", 0, 0, 0, 0, "", std::nullopt},
        {"0x1ffffffff 5 " + q + " 3 0\n", 0, 0, 0, 0, "", std::nullopt},    // more than 32 bits
        {"0x12 99999999999 " + q + " 3 0\n", 0, 18, 0, 0, "", std::nullopt},
    };
    for (const auto& c : cases) {
        auto f = Stream_With(c.file);
        // A new head for each row keeps values of the previous row from hiding a field that the
        // reader did not set.
        VURParamHead head;
        EXPECT_EQ(Read_VURParam_Head(f.get(), head), c.result) << c.file;
        if (c.result == 0) continue;
        EXPECT_EQ(head.type_word, c.type) << c.file;
        EXPECT_EQ(head.id, c.id) << c.file;
        EXPECT_EQ(head.value, c.value) << c.file;
        EXPECT_EQ(head.name, c.name) << c.file;
        EXPECT_EQ(head.text, c.text) << c.file;
    }
    VURParamHead head;
    EXPECT_EQ(Read_VURParam_Head(nullptr, head), 0);
}

// ---------------------------------------------------------------- data parts

TEST(ParamData, IntsAndANullStringAreWrittenAsThePartSays) {
    VURParamData data;
    // The counts are given in the order ints, doubles, strings, the same order as on the first
    // line of the written part. The new string entry starts out as absent.
    ASSERT_EQ(Resize_VURParam_Data(data, 2, 0, 1), 1);
    data.ints = {7, -3};
    auto f = Empty_Stream();
    ASSERT_EQ(Write_VURParam_Data(f.get(), data), 1);
    // A part with count 0 gets no line of its own, so the string follows the ints directly. The
    // absent string is written as an empty pair of quotes, since the reader expects as many
    // strings as the count announces.
    EXPECT_EQ(Contents(f.get()), "2 0 1\n 7 -3\n" + Quoted("") + "\n");

    VURParamData back;
    // With this last argument the arrays take their sizes from the counts in the file, and the
    // three zeros do not limit them.
    ASSERT_EQ(Read_VURParam_Data(f.get(), 0, 0, 0, back, VURPARAM_SIZE_FROM_FILE), 1);
    EXPECT_EQ(back.ints, data.ints);
    EXPECT_TRUE(back.doubles.empty());
    ASSERT_EQ(back.strings.size(), 1u);
    EXPECT_EQ(back.strings[0], "");  // an absent string reads back as an empty one
}

TEST(ParamData, DoublesAndStringsRoundTripByteForByte) {
    VURParamData data;
    // The smallest int is written as a difference because 2147483648 by itself does not fit an
    // int.
    data.ints = {0, 2147483647, -2147483647 - 1};
    data.doubles = {1.5, -0.001234567, 0.0, 1e-300, 6.02214076e23};
    data.strings = {Cp850("Verkehrslast Kategorie A"), std::nullopt, std::string(99, 'z')};
    auto f = Empty_Stream();
    ASSERT_EQ(Write_VURParam_Data(f.get(), data), 1);
    const std::string file = Contents(f.get());
    EXPECT_EQ(file, "3 5 3\n 0 2147483647 -2147483648\n"
                    " 1.500000e+00 -1.234567e-03 0.000000e+00 1.000000e-300 6.022141e+23\n" +
                        Quoted(Cp850("Verkehrslast Kategorie A")) + "\n" + Quoted("") + "\n" +
                        Quoted(std::string(99, 'z')) + "\n");
    VURParamData back;
    ASSERT_EQ(Read_VURParam_Data(f.get(), 0, 0, 0, back, VURPARAM_SIZE_FROM_FILE), 1);
    // Doubles keep six digits behind the point. The value -0.001234567 needs no more than that,
    // while 6.02214076e23 comes back rounded as 6.022141e+23.
    EXPECT_EQ(back.doubles[1], -1.234567e-03);
    EXPECT_EQ(back.doubles[4], 6.022141e+23);
    // The byte-for-byte promise holds for the file, not for the first struct. Digits are lost and
    // the absent string becomes empty in the first pass, but writing the result again changes
    // nothing further.
    auto g = Empty_Stream();
    ASSERT_EQ(Write_VURParam_Data(g.get(), back), 1);
    EXPECT_EQ(Contents(g.get()), file);
}

TEST(ParamData, LongStringsAndQuoteBytesAreWrittenSoTheyReadBack) {
    VURParamData data;
    // The literal is split because b is a hexadecimal digit and would otherwise be taken into the
    // escape. The first string has 99 characters, the longest length accepted.
    data.strings = {std::string(99, 's'), std::string("a\xAF" "b")};
    auto f = Empty_Stream();
    ASSERT_EQ(Write_VURParam_Data(f.get(), data), 1);
    // An empty part is appended so that the read further down can prove that the first part was
    // consumed exactly to its end.
    std::fputs("0 0 0\n", f.get());
    std::rewind(f.get());
    VURParamData back;
    ASSERT_EQ(Read_VURParam_Data(f.get(), 0, 0, 0, back, VURPARAM_SIZE_FROM_FILE), 1);
    EXPECT_EQ(back.strings[0], std::string(99, 's'));
    EXPECT_EQ(back.strings[1], "a\"b");
    VURParamData next;  // the following block still reads
    EXPECT_EQ(Read_VURParam_Data(f.get(), 0, 0, 0, next, VURPARAM_SIZE_FROM_FILE), 1);

    // A text longer than a quoted string holds is neither written nor read
    // cut: refused, naming the limit.
    const std::string expected = "Text eines Parameterblocks l\x84nger als 99 Zeichen: " + std::string(30, 's') + "...";
    VURParamData longer;
    // One character over the limit is enough for a refusal.
    longer.strings = {std::string(100, 's')};
    Clear_Write_Refusal();
    auto w = Empty_Stream();
    EXPECT_EQ(Write_VURParam_Data(w.get(), longer), 0);
    EXPECT_EQ(Write_Refusal(), expected);
    // Both lengths must give the message that the writer gave. It cites only the first 30
    // characters and three dots, so it does not depend on how long the text is.
    for (const std::size_t n : {std::size_t{100}, std::size_t{5000}}) {
        Clear_Read_Refusal();
        auto r = Stream_With("0 0 1\n\xAE" + std::string(n, 's') + "\xAF\n");
        EXPECT_EQ(Read_VURParam_Data(r.get(), 0, 0, 0, back, VURPARAM_SIZE_FROM_FILE), 0) << n;
        EXPECT_EQ(Read_Refusal(), expected) << n;
    }

    // A text whose closing quote is missing at the end of the data cannot be
    // known whole: refused, short or long, never taken cut (the writer would
    // then refuse what the reader made).
    const struct {
        std::string bytes;
        // Only the beginning of the message is compared, which lets the last row stop in the
        // middle of the sentence.
        const char* refusal;
    } unclosed[] = {
        {"0 0 1\n\xAE" + std::string(150, 's'), "Text eines Parameterblocks l\x84nger als 99 Zeichen: "},
        {"0 0 1\n\xAE" + std::string(99, 's'),
         "Text eines Parameterblocks ohne schlie\xE1" "endes Anf\x81hrungszeichen am Ende der Daten"},
        {"0 0 2\n\xAE" "a\xAF\n\xAE" "b", "Text eines Parameterblocks ohne schlie\xE1" "endes"},
    };
    // The limit is noticed before the end of the data: 150 characters are reported as too long
    // although the quote is absent too, while 99 characters fit and are refused for the quote. In
    // the last row the first string is complete and the second one causes the refusal.
    for (const auto& c : unclosed) {
        // The byte count identifies the row in a failure report: 157, 106 and 12.
        SCOPED_TRACE(c.bytes.size());
        Clear_Read_Refusal();
        auto r = Stream_With(c.bytes);
        EXPECT_EQ(Read_VURParam_Data(r.get(), 0, 0, 0, back, VURPARAM_SIZE_FROM_FILE), 0);
        EXPECT_EQ(Read_Refusal().rfind(c.refusal, 0), 0u) << Read_Refusal();
    }

    // More values than a reader takes: nothing is written.
    VURParamData huge;
    Resize_VURParam_Data(huge, VURPARAM_MAX_COUNT + 1, 0, 0);
    auto g = Empty_Stream();
    // The resize accepts a count above the bound, so the writer has to check it, and before the
    // first byte goes out: a count line without its values would spoil the stream.
    EXPECT_EQ(Write_VURParam_Data(g.get(), huge), 0);
    EXPECT_EQ(Contents(g.get()), "");
}

TEST(ParamData, ExtraValuesOfTheFileAreReadAndDropped) {
    auto f = Stream_With("5 0 0\n 1 2 3 4 5\n1 0 0\n 9\n");
    VURParamData data;
    // With 0 as the last argument the caller's counts decide, here 3 ints. The values 4 and 5
    // still have to be consumed, otherwise the next read would take them for the counts of the
    // following part.
    ASSERT_EQ(Read_VURParam_Data(f.get(), 3, 0, 0, data, 0), 1);
    EXPECT_EQ(data.ints, (std::vector<int>{1, 2, 3}));
    VURParamData next;
    ASSERT_EQ(Read_VURParam_Data(f.get(), 0, 0, 0, next, VURPARAM_SIZE_FROM_FILE), 1);
    EXPECT_EQ(next.ints, std::vector<int>{9});
}

TEST(ParamData, CountsTheFileDoesNotHold) {
    // Old files: only an int count. The arrays are sized by the arguments.
    auto f = Stream_With("2\n 4 5\n");
    VURParamData data;
    // A negative count argument says that the first line of the file has no number for that part,
    // so nothing is looked for there and the part stays empty.
    ASSERT_EQ(Read_VURParam_Data(f.get(), 0, -1, -1, data, VURPARAM_SIZE_FROM_FILE), 1);
    EXPECT_EQ(data.ints, (std::vector<int>{4, 5}));
    auto g = Stream_With("1\n 4\n");
    // The struct still holds 4 and 5 from the read above. The result 4, 0, 0 shows that entries
    // which the file does not fill are zero and not left over. Negative counts other than -1 act
    // the same way.
    ASSERT_EQ(Read_VURParam_Data(g.get(), 3, -2, -4, data, 0), 1);
    EXPECT_EQ(data.ints, (std::vector<int>{4, 0, 0}));
    EXPECT_TRUE(data.doubles.empty());
    EXPECT_TRUE(data.strings.empty());
}

TEST(ParamData, DamagedInputIsAReadError) {
    // Counts in the file must be numbers from 0 up to the bound; a negative one is an error here,
    // although it has a meaning as an argument. Ints and doubles must be complete and
    // representable, so 1.0e+999 fails as out of range.
    const std::string cases[] = {
        "",
        "2 0",
        "x 0 0\n",
        "-1 0 0\n",
        "100001 0 0\n",                 // count beyond the bound: refused before allocating
        "0 0 2147483647\n",
        "0 0 99999999999999\n",
        "3 0 0\n 1 2\n",                // an int missing
        "2 0 0\n 1 x\n",
        "0 2 0\n 1.0e+00\n",            // a double missing
        "0 1 0\n 1.0e+999\n",
        "0 1 0\n abc\n",
    };
    for (const auto& file : cases) {
        auto f = Stream_With(file);
        VURParamData data;
        EXPECT_EQ(Read_VURParam_Data(f.get(), 0, 0, 0, data, VURPARAM_SIZE_FROM_FILE), 0) << file;
    }
    VURParamData data;
    auto f = Stream_With("1 0 0\n 1\n");
    // The bound applies to the caller's counts as well, even when the file itself is in order.
    EXPECT_EQ(Read_VURParam_Data(f.get(), VURPARAM_MAX_COUNT + 1, 0, 0, data, 0), 0);
    EXPECT_EQ(Read_VURParam_Data(nullptr, 0, 0, 0, data, 1), 0);

    // Missing strings read as empty ones, as the format always allowed.
    auto g = Stream_With("0 0 2\n" + Quoted("a") + "\n");
    // The stream ends where the second string would open, which is accepted. A string that has
    // opened and does not close is refused instead.
    ASSERT_EQ(Read_VURParam_Data(g.get(), 0, 0, 0, data, VURPARAM_SIZE_FROM_FILE), 1);
    EXPECT_EQ(data.strings[0], "a");
    EXPECT_EQ(data.strings[1], "");
}

TEST(ParamData, ResizeClearCopyAndHasValues) {
    VURParamData data;
    ASSERT_EQ(Resize_VURParam_Data(data, 2, 1, 2), 1);
    EXPECT_EQ(VURParam_Data_Has_Values(data), 0);
    data.strings[1] = "s";
    EXPECT_EQ(VURParam_Data_Has_Values(data), 1);
    data.strings[1].reset();
    // Negative zero compares equal to zero and so does not count as a value, although its sign bit
    // is set.
    data.doubles[0] = -0.0;
    EXPECT_EQ(VURParam_Data_Has_Values(data), 0);
    data.ints[1] = 4;
    data.doubles[0] = 2.5;
    data.strings[0] = "x";

    ASSERT_EQ(Resize_VURParam_Data(data, 4, -3, 1), 1);  // grown parts zero, negative counts 0
    EXPECT_EQ(data.ints, (std::vector<int>{0, 4, 0, 0}));
    EXPECT_TRUE(data.doubles.empty());
    EXPECT_EQ(data.strings.size(), 1u);

    VURParamData copy;
    ASSERT_EQ(Copy_VURParam_Data(copy, data), 1);
    EXPECT_EQ(copy.ints, data.ints);
    EXPECT_EQ(copy.strings, data.strings);
    // Clearing keeps the sizes and resets the entries, ints to 0 and strings to absent. Freeing,
    // further down, also drops the arrays themselves.
    Clear_VURParam_Data(copy);
    EXPECT_EQ(copy.ints, (std::vector<int>(4, 0)));
    EXPECT_EQ(copy.strings[0], std::nullopt);
    Free_VURParam_Data(copy);
    EXPECT_TRUE(copy.ints.empty() && copy.doubles.empty() && copy.strings.empty());
}

TEST(ParamData, AccessorsOutsideTheCounts) {
    VURParamData data;
    data.ints = {3};
    data.doubles = {1.25};
    data.strings = {std::nullopt, std::string("b")};
    EXPECT_EQ(Get_VURParam_Int(data, 0), 3);
    EXPECT_EQ(Get_VURParam_Int(data, 1), 0);
    EXPECT_EQ(Get_VURParam_Int(data, -1), 0);
    EXPECT_EQ(Get_VURParam_Double(data, 0), 1.25);
    EXPECT_EQ(Get_VURParam_Double(data, 5), 0.0);
    // The address is compared, not the text. An index outside the block yields the shared empty
    // string, while an entry that exists but is absent yields null, so a caller must allow for
    // null even with a valid index.
    EXPECT_EQ(Get_VURParam_String(data, -1), &Empty_Param_String);
    EXPECT_EQ(Get_VURParam_String(data, 2), &Empty_Param_String);
    EXPECT_EQ(Get_VURParam_String(data, 0), nullptr);
    EXPECT_EQ(*Get_VURParam_String(data, 1), "b");
}

TEST(ParamData, GetValuesFillsFromDefaults) {
    VURParamData data;
    data.ints = {1, 2};
    data.doubles = {0.5};
    data.strings = {std::string("s0")};
    // The output arrays start uninitialised, so the checks below also show that the call fills
    // each entry, up to the length of the output and not of the block.
    int ints[4];
    const int int_defaults[4] = {10, 11, 12, 13};
    double doubles[2];
    const std::string* strings[3];
    const std::string d2 = "default 2";
    const std::string* string_defaults[3] = {nullptr, nullptr, &d2};
    // Each kind passes its output array followed by its defaults. Defaults are taken by the same
    // index: the block has two ints, so entries 2 and 3 become 12 and 13. Without defaults the
    // second double becomes 0.0.
    ASSERT_EQ(Get_VURParam_Values(data, ints, int_defaults, doubles, {}, strings, string_defaults), 1);
    EXPECT_EQ(std::vector<int>(ints, ints + 4), (std::vector<int>{1, 2, 12, 13}));
    EXPECT_EQ(doubles[0], 0.5);
    EXPECT_EQ(doubles[1], 0.0);
    EXPECT_EQ(strings[0], &*data.strings[0]);  // the block's own text, not a copy
    // A null in the given defaults is passed on as null. Only when no defaults are given at all
    // does the shared empty string take its place, as checked at the end.
    EXPECT_EQ(strings[1], nullptr);
    EXPECT_EQ(strings[2], &d2);
    const std::string* no_defaults[2];
    Get_VURParam_Values(data, {}, {}, {}, {}, no_defaults, {});
    EXPECT_EQ(no_defaults[1], &Empty_Param_String);
}

TEST(ParamData, SetValuesThroughIndexMaps) {
    VURParamData data;
    data.ints = {1, 2};
    const int source[3] = {40, 50, 20};
    // Value i goes to entry dest_map[i], and a negative entry drops the value. So 40 lands at 4,
    // 50 is skipped and 20 lands at 2; the array grows from two entries to five and the untouched
    // entry 3 is zero.
    const int dest_map[3] = {4, -1, 2};
    ASSERT_EQ(Set_VURParam_Values(data, source, {}, 3, dest_map, {}, {}, 0, {}, {}, {}, 0, {}), 1);
    EXPECT_EQ(data.ints, (std::vector<int>{1, 2, 20, 0, 40}));

    // Source maps pick the values; a negative source index skips ints and
    // doubles but empties a string entry. Arrays never shrink.
    const double dsource[2] = {1.5, 2.5};
    // Here entry i takes the value at dsource_map[i]: entry 0 gets 2.5, entry 1 keeps its 9.0, and
    // entry 2 lies beyond the count of 2.
    const int dsource_map[2] = {1, -1};
    const std::string a = "a", b = "b";
    const std::string* ssource[2] = {&a, &b};
    const int ssource_map[3] = {1, -1, 0};
    data.doubles = {9.0, 9.0, 9.0};
    data.strings = {std::string("old0"), std::string("old1"), std::string("old2")};
    // The arguments come in groups of four for ints, doubles and strings: source, source map,
    // count, destination map. An empty map leaves the index unchanged.
    ASSERT_EQ(Set_VURParam_Values(data, {}, {}, 0, {}, dsource, dsource_map, 2, {}, ssource, ssource_map, 3, {}), 1);
    EXPECT_EQ(data.doubles, (std::vector<double>{2.5, 9.0, 9.0}));
    EXPECT_EQ(data.strings[0], "b");
    EXPECT_EQ(data.strings[1], std::nullopt);
    EXPECT_EQ(data.strings[2], "a");
    EXPECT_EQ(data.ints.size(), 5u);

    // Without a source only the sizes grow.
    ASSERT_EQ(Set_VURParam_Values(data, {}, {}, 7, {}, {}, {}, 0, {}, {}, {}, 0, {}), 1);
    EXPECT_EQ(data.ints.size(), 7u);
}
