// The PDF writer read back by the poppler tools: text with the print
// font's Greek letters, pages, bookmarks and the embedded font subsets;
// the advances of the layout as the fonts' hmtx tables give them.

#include "printlist/pdf_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "printlist/pdf_deflate.h"
#include "support/test_folder.h"

namespace {

std::string command_output(const std::string& command) {
    std::string out;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> p(popen(command.c_str(), "r"), pclose);
    if (!p) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p.get())) > 0;) out.append(buffer, n);
    return out;
}

bool write(PdfDocument& pdf, const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    return f && pdf.Write(f.get());
}

// Advances in font units per em of 2048, read from the fonts' hmtx and
// cmap tables with a separate reader.
TEST(PdfWriter, AdvancesAreTheFontsOwn) {
    struct Case {
        PdfFace face;
        const char* text;
        int units;
    } cases[] = {
        {PdfFace::Sans, "A", 1401},       {PdfFace::Sans, " ", 651},          {PdfFace::Sans, "λ", 1212},
        {PdfFace::Sans, "≥", 1716},       {PdfFace::SansBold, "A", 1585},     {PdfFace::SansBold, "λ", 1296},
        {PdfFace::Mono, "A", 1233},       {PdfFace::MonoBold, "Δ", 1233},     {PdfFace::Sans, "AAλ", 2 * 1401 + 1212},
        // No glyph for the character: the font's .notdef, as cairo drew it.
        {PdfFace::Sans, "\xe4\xb8\x80", 1229},
        // A byte that starts no UTF-8 character is read as U+FFFD.
        {PdfFace::Sans, "\xff", 2100},
    };
    PdfDocument pdf(595.0, 842.0);
    for (const Case& c : cases)
        EXPECT_NEAR(pdf.TextAdvance(c.face, 9.0, c.text), 9.0 * c.units / 2048, 1e-12) << c.text;
}

// The streams deflated as zlib inflates them: nothing, single bytes, runs
// longer than a match, repeats from the far end of the window, bytes of
// every value, and text that repeats with changes.
TEST(PdfWriter, DeflatedStreamsInflateToTheirBytes) {
    std::string random(70000, '\0');
    std::uint32_t x = 12345;
    for (char& c : random) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 23);
    std::string text;
    for (int i = 0; i < 3000; ++i) text += std::to_string(56.7 + i * 0.125) + " " + std::to_string(i % 97) + " l\n";
    const std::string far = random.substr(0, 33000) + random.substr(1000, 5000) + random.substr(2, 300);
    // A megabyte of bytes that do not repeat (looked up ever more sparsely,
    // to the last byte), and such bytes ended by a repeat too short to find.
    std::string megabyte(1 << 20, '\0');
    for (char& c : megabyte) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 23);
    const std::string cases[] = {"",
                                 "a",
                                 "ab",
                                 "abcdabcd",
                                 std::string(100000, 'x'),
                                 std::string(3 * 258 + 1, 'y'),
                                 random,
                                 far,
                                 text,
                                 text + random,
                                 random + text + random.substr(0, 777),
                                 megabyte,
                                 megabyte.substr(0, 5552 * 3 + 17) + "xyz"};
    for (const std::string& data : cases) {
        const std::string packed = Pdf_Deflate(data);
        std::string back(data.size() + 1, '\0');
        uLongf size = static_cast<uLongf>(back.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(back.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                             static_cast<uLong>(packed.size())),
                  Z_OK)
            << data.size();
        back.resize(size);
        EXPECT_TRUE(back == data) << data.size();
    }
    // Text compresses as zlib's fastest level does, within a tenth.
    uLongf bound = compressBound(static_cast<uLong>(text.size()));
    std::string z(bound, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(z.data()), &bound, reinterpret_cast<const Bytef*>(text.data()),
                        static_cast<uLong>(text.size()), 1),
              Z_OK);
    EXPECT_LT(Pdf_Deflate(text).size(), bound * 11 / 10);
    // Text after bytes that do not repeat is looked up place by place
    // again: it still shrinks to less than half (to a quarter alone; the
    // block's codes are those of both).
    EXPECT_LT(Pdf_Deflate(random + text).size(), Pdf_Deflate(random).size() + text.size() / 2);
    // A megabyte that does not repeat grows by less than a hundredth.
    EXPECT_LT(Pdf_Deflate(megabyte).size(), megabyte.size() * 101 / 100);
}

// The document's numbers as fixed decimals with the trailing zeros left
// out, rounded as printf rounds the exact value: a bookmark's place to a
// thousandth of a point, the page size to six decimals.
TEST(PdfWriter, NumbersWrittenExactly) {
    auto written = [](PdfDocument& pdf) {
        char* bytes = nullptr;
        std::size_t size = 0;
        std::FILE* f = open_memstream(&bytes, &size);
        pdf.Write(f);
        std::fclose(f);
        std::string text(bytes, size);
        std::free(bytes);
        return text;
    };
    struct Case {
        double v;
        const char* text;
    };
    const Case places[] = {
        {0, "0"}, {-0.0004, "0"}, {1.5, "1.5"}, {-250.5, "-250.5"}, {1000.01, "1000.01"},
        // Exact halves to the even neighbour; 0.0005 lies above its half.
        {0.0625, "0.062"}, {0.1875, "0.188"}, {0.0005, "0.001"},
        {999999999999.0, "999999999999"}, {1e13, "0"}, {std::nan(""), "0"},
    };
    for (const Case& c : places) {
        PdfDocument pdf(595.276, 841.89);
        pdf.AddOutline(0, "x", c.v, 0);
        pdf.ShowPage();
        const std::string text = written(pdf);
        EXPECT_NE(text.find(std::string("/XYZ ") + c.text + " 841.89 null]"), std::string::npos) << c.v;
    }
    const Case sizes[] = {
        {841.889764, "841.889764"}, {56.69140625, "56.691406"}, {10.000001, "10.000001"}, {7, "7"},
        {123456789012.25, "123456789012.25"}, {0.0000005, "0"}, {-0.000001, "-0.000001"},
    };
    for (const Case& c : sizes) {
        PdfDocument pdf(c.v, 100);
        pdf.ShowPage();
        const std::string text = written(pdf);
        EXPECT_NE(text.find(std::string("/MediaBox [0 0 ") + c.text + " 100]"), std::string::npos) << c.v;
    }
}

TEST(PdfWriter, ReadBackByThePopplerTools) {
    TestFolder folder;
    const std::string path = folder / "doc.pdf";
    PdfDocument pdf(595.276, 841.89);
    pdf.ShowText(PdfFace::SansBold, 11, 56.7, 60, "1. Träger");
    const int chapter = pdf.AddOutline(0, "1. Träger", 56.7, 50);
    pdf.ShowText(PdfFace::Sans, 9, 56.7, 80, "λ μ χ η α θ ε γ ψ β ν ρ Δ ≥");
    pdf.AddOutline(chapter, "Schlankheit", 56.7, 70);
    pdf.SetLineWidth(0.8);
    pdf.MoveTo(56.7, 90);
    pdf.LineTo(300, 90);
    pdf.Stroke();
    pdf.ShowPage();
    pdf.ShowText(PdfFace::Mono, 7.5, 56.7, 60, "Pkt x M");
    pdf.ShowText(PdfFace::MonoBold, 7.5, 56.7, 70, "max 14.000 0.94");
    pdf.AddOutline(0, "2. Nachweise", 56.7, 50);
    pdf.ShowPage();
    ASSERT_TRUE(write(pdf, path));

    const std::string info = command_output("pdfinfo '" + path + "' 2>&1");
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_EQ(info.find("rror"), std::string::npos) << info;

    // The texts in their order, pages apart (the reader's spacing of words
    // aside: it joins single letters and splits columns of a table).
    std::string text;
    for (char c : command_output("pdftotext '" + path + "' - 2>&1"))
        if (c != ' ' && c != '\n') text.push_back(c);
    EXPECT_EQ(text, "1.TrägerλμχηαθεγψβνρΔ≥\fPktxMmax14.0000.94\f");

    // Each face a subset embedded as a CID TrueType font.
    const std::string fonts = command_output("pdffonts '" + path + "' 2>&1");
    for (const char* face : {"+DejaVuSans-Bold ", "+DejaVuSans ", "+DejaVuSansMono ", "+DejaVuSansMono-Bold "}) {
        const auto at = fonts.find(face);
        ASSERT_NE(at, std::string::npos) << face << " in\n" << fonts;
        const std::string line = fonts.substr(at, fonts.find('\n', at) - at);
        EXPECT_NE(line.find("CID TrueType      Identity-H       yes yes yes"), std::string::npos) << line;
    }

    // The bookmarks with their pages, the second level under the first.
    const std::string xml = command_output("pdftohtml -xml -i -stdout '" + path + "' 2>&1");
    EXPECT_NE(xml.find("<outline>\n<item page=\"1\">1. Träger</item>\n<outline>\n<item page=\"1\">Schlankheit</item>\n"
                       "</outline>\n<item page=\"2\">2. Nachweise</item>\n</outline>"),
              std::string::npos)
        << xml;

    // The glyphs render from the subsets: ink on the first page's line of
    // Greek letters, and no complaint of the renderer.
    const std::string render = command_output("pdftoppm -r 72 -f 1 -l 1 -gray -x 50 -y 70 -W 250 -H 14 '" + path +
                                              "' 2>&1 >'" + (folder / "greek.pgm") + "'");
    EXPECT_EQ(render, "");
    const std::string pgm = Read_All(folder / "greek.pgm");
    ASSERT_GT(pgm.size(), 250u * 14u);
    int dark = 0;
    for (std::size_t i = pgm.size() - 250 * 14; i < pgm.size(); ++i)
        if (static_cast<unsigned char>(pgm[i]) < 128) ++dark;
    EXPECT_GT(dark, 100);
}

}  // namespace
