// The encoding checks of the input file: the shipped templates and examples,
// code page 850 throughout, are neither refused nor warned about; each line
// in another code page is found with its number.

#include <gtest/gtest.h>

#include <string>

#include "model/input_encoding.h"
#include "platform/codepage.h"
#include "support/test_folder.h"

namespace input_encoding_tests {
namespace {

TEST(InputEncoding, ShippedFilesAreCodePage850) {
    const std::string source = BRTH_SOURCE_DIR;
    for (const char* path :
         {"/data/BRTH0171.INP", "/data/BRTH0172.INP", "/data/BRTH0173.INP", "/examples/two-span/beam-.INP",
          "/examples/two-span-din1052/beam-.INP", "/examples/floor-joists/beam-.INP", "/examples/clt-floor/beam-.INP",
          "/examples/three-span-nailed/beam-.INP", "/examples/cantilever-plates/beam-.INP"}) {
        const std::string bytes = Read_All(source + path);
        ASSERT_FALSE(bytes.empty()) << path;
        EXPECT_EQ(Input_Encoding_Fault(bytes), "") << path;
        EXPECT_TRUE(Foreign_Code_Page_Lines(bytes).empty()) << path;
    }
}

// The shipped files saved as UTF-8 without a byte-order mark (as an editor
// writes them): refused naming UTF-8, before any quoted field is missed.
// A code page 850 file whose text holds the bytes of "«" in UTF-8 beside
// its own quote bytes is code page 850.
TEST(InputEncoding, Utf8WithoutAByteOrderMarkIsNamed) {
    const std::string source = BRTH_SOURCE_DIR;
    for (const char* path : {"/data/BRTH0171.INP", "/examples/two-span/beam-.INP", "/examples/clt-floor/beam-.INP"}) {
        const std::string utf8 = To_Utf8(Read_All(source + path), CodePage::CP850);
        EXPECT_EQ(Input_Encoding_Fault(utf8),
                  Cp850("Die Eingabedatei ist in UTF-8 gespeichert; erwartet wird Codepage 850 (DOS) ohne "
                        "Byte-Order-Mark."))
            << path;
    }
    EXPECT_EQ(Input_Encoding_Fault("1\n\xAE\xC2\xAB\xAF\n"), "");
    // Not UTF-8 throughout (a code page 850 "Ä" of one byte): not UTF-8.
    EXPECT_EQ(Input_Encoding_Fault("1\n\xC2\xAB" "a\x8E\xC2\xBB\n"), "");
}

TEST(InputEncoding, ForeignLinesAreFoundWithTheirNumbers) {
    // Line 1 code page 850 (ä, ö, ß, "m³" and box glyphs of a drawing), line
    // 2 UTF-8 ("ü" of two bytes), line 3 ISO 8859-1 ("Maß"), line 4 UTF-8
    // bytes without a letter (a code page 850 "┬╗" before "»": no name).
    const std::string bytes = "0x0 1 \xAE" "D\x84" "cher Gr\x94\xE1" "e 5 kN/m\xFC \xC9\xCD\xBB\xAF 1 0\n"
                              "0x1 1 \xAE" "Fl\xC3\xBC" "gel\xAF 1 0\n"
                              "0x1 2 \xAE" "Ma\xDF\xAF 2 0\n"
                              "0x1 3 \xAE\xC2\xBB\xAF 3 0\n";
    const auto lines = Foreign_Code_Page_Lines(bytes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line, 2);
    EXPECT_TRUE(lines[0].utf8);
    EXPECT_EQ(lines[1].line, 3);
    EXPECT_FALSE(lines[1].utf8);
}

}  // namespace
}  // namespace input_encoding_tests
