// Numbers of a print file beyond what their field can hold: a block whose
// count, flag word, code or size is out of range is a format error of that
// block alone; numbers the renderers convert (cell boundaries, tab stops,
// pens, colours, text codes) are held in range. The rest of the file is
// still shown, as HTML and as PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include "printlist/kav_numbers.h"
#include "printlist/kav_reader.h"
#include "printlist/kav_render.h"

namespace fs = std::filesystem;

namespace {

struct BadBlock {
    const char* what;
    std::string bytes;
    bool shown;  // the block itself is still read (its numbers are held in range)
};

const std::string kAfter = "#SHOWTEXT\n after the block\n#END_OF_TEXT\n";

}  // namespace

TEST(KavNumbers, NumbersAreReadAsTheFullConversionReadsThem) {
    // The numbers of a graphic's records, in every form the writers use and
    // some they do not: each is read as strtod reads it.
    std::vector<std::string> texts = {"0", "-0", "-0.0", "1.", ".5", "-.25", "007.100", "123456789012345",
                                      "1234567890123456", "0.000000000000001", "9.999999999999999", "1e5", "-2.5E-3",
                                      "0x1F", "0.1", "0.3", "2.675", "-1234.5678"};
    std::mt19937_64 random(48);
    std::uniform_int_distribution<std::int64_t> whole(0, 999999999999999);
    std::uniform_int_distribution<int> decimals(0, 15);
    for (int i = 0; i < 2000; ++i) {
        std::string digits = std::to_string(whole(random));
        const int d = std::min<int>(decimals(random), static_cast<int>(digits.size()));
        digits.insert(digits.size() - static_cast<size_t>(d), ".");
        texts.push_back((i % 2 ? "-" : "") + digits);
    }
    std::string file = "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 10 0 10\n";
    for (const std::string& t : texts) file += " 1 " + t + " " + t + " " + t + " " + t + "\n";
    KavDocument doc;
    Kav_Read_Document_Text(file + "-1\n", {}, doc);
    ASSERT_EQ(doc.blocks.size(), 1u);
    ASSERT_EQ(doc.blocks[0].records.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const double expected = texts[i].rfind("0x", 0) == 0 ? 31.0 : std::strtod(texts[i].c_str(), nullptr);
        ASSERT_EQ(doc.blocks[0].records[i].values.size(), 4u) << texts[i];
        const double got = doc.blocks[0].records[i].values[0];
        EXPECT_TRUE(got == expected && std::signbit(got) == std::signbit(expected)) << texts[i] << ": " << got;
    }
}

TEST(KavNumbers, AWordTheFullConversionCannotReadEndsTheNumbers) {
    // Words of digits, signs and points that are no number end the numbers
    // of their line, as they end the full conversion; other forms are read
    // as it reads them.
    const struct {
        const char* word;
        bool read;
        double value;
    } words[] = {{"-", false, 0},       {".", false, 0},      {"-.", false, 0},     {"1.2.3", false, 0},
                 {"--1", false, 0},     {"1-2", false, 0},    {"+1", false, 0},     {"1e", false, 0},
                 {"0x", false, 0},      {"1..2", false, 0},   {"12a", false, 0},    {"1e2", true, 100},
                 {"-0.5", true, -0.5},  {"5.", true, 5},      {"0X1f", true, 31},   {"1234567890123456.5", true, 1234567890123456.5}};
    for (const auto& w : words) {
        KavDocument doc;
        Kav_Read_Document_Text(std::string("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 10 0 10\n 1 7 ") + w.word + " 8 9\n-1\n", {}, doc);
        ASSERT_EQ(doc.blocks.size(), 1u) << w.word;
        ASSERT_EQ(doc.blocks[0].records.size(), 1u) << w.word;
        const std::vector<double> expected = w.read ? std::vector<double>{7, w.value, 8, 9} : std::vector<double>{7};
        const KavValues& got = doc.blocks[0].records[0].values;
        EXPECT_EQ(std::vector<double>(got.begin(), got.end()), expected) << w.word;
    }
}

TEST(KavNumbers, RecordValuesKeepTheirNumbersThroughCopiesMovesAndReassignment) {
    // Up to six numbers are held in the record, more in a block of their
    // own: every change between the two forms keeps exactly the numbers given.
    const std::vector<double> counts[] = {{}, {1, 2, 3, 4}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}};
    auto as_vector = [](const KavValues& v) { return std::vector<double>(v.begin(), v.end()); };
    for (const auto& first : counts)
        for (const auto& second : counts) {
            KavValues a;
            a.assign(first);
            KavValues copy(a);
            EXPECT_EQ(as_vector(copy), first);
            KavValues moved(std::move(copy));
            EXPECT_EQ(as_vector(moved), first);
            EXPECT_TRUE(copy.empty());
            moved.assign(second);
            EXPECT_EQ(as_vector(moved), second);
            a = moved;
            EXPECT_EQ(as_vector(a), second);
            a = std::move(moved);
            EXPECT_EQ(as_vector(a), second);
            // Numbers taken from the values themselves, and a self-assignment.
            a.assign(a.begin() + (a.size() > 1 ? 1 : 0), a.end());
            const std::vector<double> tail(second.begin() + (second.size() > 1 ? 1 : 0), second.end());
            EXPECT_EQ(as_vector(a), tail);
            const KavValues& same = a;
            a = same;
            EXPECT_EQ(as_vector(a), tail);
        }
}

TEST(KavNumbers, ConversionsAreRangeChecked) {
    int i = 7;
    EXPECT_FALSE(Kav_To_Int(1e11, i));
    EXPECT_FALSE(Kav_To_Int(-1e11, i));
    EXPECT_FALSE(Kav_To_Int(std::nan(""), i));
    EXPECT_FALSE(Kav_To_Int(-1, i, 0));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(Kav_To_Int(-2147483648.0, i));
    EXPECT_EQ(i, INT_MIN);
    EXPECT_TRUE(Kav_To_Int(12.9, i));
    EXPECT_EQ(i, 12);
    EXPECT_EQ(Kav_Clamp_Int(1e300, 0, 255), 255);
    EXPECT_EQ(Kav_Clamp_Int(-1e300, 0, 255), 0);
    EXPECT_EQ(Kav_Clamp_Int(std::nan(""), 1, 128), 1);
    EXPECT_EQ(Kav_Clamp_Size(1e24, SIZE_MAX), SIZE_MAX);
    EXPECT_EQ(Kav_Clamp_Size(-3, 10), 0u);
    EXPECT_EQ(Kav_Clamp_Size(7.5, 10), 7u);
}

TEST(KavNumbers, BlockOutOfRangeIsAFormatErrorAndTheRestIsShown) {
    const BadBlock blocks[] = {
        {"paragraph flags -1", "#SHOWPARA\n-1\n", false},
        {"paragraph flags 1E11", "#SHOWPARA\n1E11\n", false},
        {"paragraph font 1E11", "#SHOWPARA\n0\n1E11\n-1\n x\n#END_OF_TEXT\n0\n-1\n", false},
        {"paragraph tab unit 1E11", "#SHOWPARA\n64\n7\n1 1\n1E11 2\n-1\n x\n#END_OF_TEXT\n0\n-1\n", false},
        {"paragraph end flags 1E11", "#SHOWPARA\n0\n7\n-1\n x\n#END_OF_TEXT\n1E11\n", true},
        {"table heading count 1E11", "#SHOWTABLE\n 0 0 0\n 1E11 0 1 1\n", false},
        {"table boundary count 1E300", "#SHOWTABLE\n 0 0 0\n 0 0 1 1 1E300\n", false},
        {"graphic mode 1E11", "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n1E11\n0 1 0 1\n", false},
        {"graphic flags 1E11", "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-999 1E11 0\n0 1 0 1\n", false},
        {"bookmark level 1E11", "#BOOKMARK\n1E11\n entry\n", false},
        {"flags 1E11", "#SETFLAGS\n1E11\n", false},
        {"layout -1E11", "#SETLAYOUT\n-1E11\n", false},
        {"stored position 1E11", "#STOREYPOS\n1E11\n", false},
        {"y position mode 1E300", "#SETYPOS\n1E300 1\n", false},
        {"margins mode -1E20", "#SETMARGINS\n-1E20 1 0\n", false},
        {"pop margins 1E11", "#POPMARGINS\n1E11\n", false},
        // Shown, with their numbers held in range by the renderers.
        {"table cell width 1E24", "#SHOWTABLE\n 0 0 0\n 0 0 1 1 1\n 1E24\n abc\n#END_OF_TEXT\n", true},
        {"tab stop 1E300 (run length)", "#SHOWPARA\n64\n7\n1 1\n1 1E300\n-1\n a\xCEtb\n#END_OF_TEXT\n0\n-1\n", true},
        {"colour 1E300 and cell code 1E11", "#SHOWTEXT\n \xCE{C 1 1E300 -1E300 0}x \xCE{\xCEL1E11 0 0 1}\n#END_OF_TEXT\n",
         true},
        {"graphic records 1E300",
         "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n0\n0 1 0 1\n 9 0 0 0 0 1E300 \xAEx\xAF\n 20 1E300\n 4 -1E300\n 7 1E300\n"
         " 38 1E300 1\n 19 0 0 1 0 1E300\n 50 1E300 0 -1E300\n 51 1E300 0 0\n 1 0 0 1 1\n-1\n",
         true},
    };
    const fs::path dir = fs::temp_directory_path() / ("kav_numbers_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const BadBlock& b : blocks) {
        SCOPED_TRACE(b.what);
        KavDocument doc;
        Kav_Read_Document_Text(b.bytes + kAfter, KavReadOptions{}, doc);
        ASSERT_FALSE(doc.blocks.empty());
        // The block after the damaged one is read and shown.
        EXPECT_EQ(doc.blocks.back().kind, KavBlock::Text);
        EXPECT_EQ(doc.blocks.size(), b.shown ? 2u : 1u);
        const std::string html = Kav_Html_Of(doc, "x");
        EXPECT_NE(html.find("after the block"), std::string::npos);
        EXPECT_TRUE(Kav_Pdf_Of(doc, (dir / "out.pdf").string()));
    }
    // The cell width far beyond the row keeps the row in one cell (the
    // second column's cell stays empty).
    KavDocument doc;
    Kav_Read_Document_Text("#SHOWTABLE\n 0 0 0\n 0 0 1 1 1\n 1E24\n abc\n#END_OF_TEXT\n", KavReadOptions{}, doc);
    EXPECT_NE(Kav_Html_Of(doc, "x").find("abc</span></td><td></td></tr>"), std::string::npos);
    fs::remove_all(dir);
}

// An XY plot's curve lines hold the values at both ends of each segment of
// the division list; the curve is drawn over the segments' stations, not over
// its own values.
TEST(KavXyPlot, CurvesRunOverTheStationsOfTheSegments) {
    const std::string plot =
        "#SHOWXYPLOT\n0 0 0\n0 0.00 0.00 3.00\n2 0 6\n65 0 0 3\n0 3 67 6\n"
        "0x0 1\n0 0 0\n0x38 1\n0 4\n 1 0 2\n w [mm]\n min = 0\n max = 4\n0x3\n6.5e-16 4\n4 1\n";
    KavDocument doc;
    Kav_Read_Document_Text(plot, KavReadOptions{}, doc);
    ASSERT_EQ(doc.blocks.size(), 1u);
    const KavBlock& b = doc.blocks[0];
    // The axis labels: stations 0 and 6, values 0 (round-off shown as 0) and 4.
    std::vector<std::string> labels;
    for (const KavGraphicRecord& r : b.records)
        if (r.number == 9) labels.push_back(r.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "6", "0", "4"}));
    // Frame (4 lines) and the curve: (0, 0)–(3, 4) and (3, 4)–(6, 1), in the
    // 12 by 5 cm box at (1.5, 0.5); the step of no length between the two
    // segments at station 3 (4 to 4) is no line.
    std::vector<std::vector<double>> lines;
    for (const KavGraphicRecord& r : b.records)
        if (r.number == 1) lines.emplace_back(r.values.begin(), r.values.end());
    ASSERT_EQ(lines.size(), 6u);
    const std::vector<double>& first = lines[4];
    const std::vector<double>& last = lines.back();
    EXPECT_EQ(std::vector<double>(last.begin(), last.begin() + 2), std::vector<double>(first.begin() + 2, first.end()));
    EXPECT_NEAR(first[0], 1.5, 1e-9);
    EXPECT_NEAR(first[1], 0.5, 1e-9);
    EXPECT_NEAR(first[2], 7.5, 1e-9);
    EXPECT_NEAR(first[3], 5.5, 1e-9);
    EXPECT_NEAR(last[2], 13.5, 1e-9);
    EXPECT_NEAR(last[3], 0.5 + 5.0 / 4.0, 1e-9);
}
