// The PDF writer read back by the poppler tools: text with the print
// font's Greek letters, pages, bookmarks and the embedded font subsets;
// the advances of the layout as the fonts' hmtx tables give them.

#include "printlist/pdf_writer.h"

#include <gtest/gtest.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// The streams of a written file with their dictionaries, in the order of
// the file: each its /Length bytes after "stream\n".
struct Stream {
    std::string dict, data;
};
std::vector<Stream> streams_of(const std::string& pdf) {
    std::vector<Stream> out;
    for (std::size_t at = 0; (at = pdf.find(">>\nstream\n", at)) != std::string::npos;) {
        const std::size_t open = pdf.rfind("obj\n<<", at);
        Stream s;
        s.dict = pdf.substr(open + 4, at + 2 - open - 4);
        const std::size_t length = std::stoul(s.dict.substr(s.dict.find("/Length ") + 8));
        at += 10;
        s.data = pdf.substr(at, length);
        EXPECT_EQ(pdf.compare(at + length, 10, "\nendstream"), 0) << s.dict;
        out.push_back(s);
        at += length;
    }
    return out;
}

// A zlib stream inflated by zlib; "(bad)" when zlib refuses it (its
// checksum included).
std::string inflated(const std::string& packed) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return "(bad)";
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    char buffer[1 << 15];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return status == Z_STREAM_END && z.avail_in == 0 ? out : "(bad)";
}

struct FreeTypeFont {
    std::string bytes;  // read by the face
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit FreeTypeFont(std::string font) : bytes(std::move(font)) {
        if (FT_Init_FreeType(&library) == 0)
            FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                               static_cast<FT_Long>(bytes.size()), 0, &face);
    }
    ~FreeTypeFont() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    // Contours and points of a glyph's outline, unscaled; -1 when it
    // cannot be loaded.
    std::pair<int, int> outline(unsigned glyph) const {
        if (!face || FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return {-1, -1};
        return {face->glyph->outline.n_contours, face->glyph->outline.n_points};
    }
};

// Every stream of the file inflates to what was written: the pages'
// contents (one of them some hundred kilobytes of lines), the font
// subsets, the character maps. A subset holds the used glyphs (the parts of
// a composite and .notdef added) with the outlines of the font, under their
// own numbers; the others are empty.
TEST(PdfWriter, StreamsInflateToWhatWasWritten) {
    TestFolder folder;
    const std::string path = folder / "streams.pdf";
    PdfDocument pdf(595.276, 841.89);
    std::vector<std::string> contents;
    // "Ä" is a composite of "A" and the dieresis; U+4E00 has no glyph.
    pdf.ShowText(PdfFace::Sans, 9, 56.7, 80, "AÄx \xe4\xb8\x80");
    pdf.Rectangle(50, 50, 100, 100);  // ends the text object
    pdf.Fill();
    contents.push_back(pdf.PageContent());
    pdf.ShowPage();
    std::uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245u + 12345u;
        pdf.MoveTo((x >> 8) % 59500 / 100.0, (x >> 4) % 84100 / 100.0);
        pdf.LineTo(i % 595, (i * 7) % 841);
        pdf.Stroke();
    }
    ASSERT_GT(pdf.PageContent().size(), 300000u);
    contents.push_back(pdf.PageContent());
    pdf.ShowPage();
    ASSERT_TRUE(write(pdf, path));

    const std::vector<Stream> streams = streams_of(Read_All(path));
    ASSERT_EQ(streams.size(), 4u);  // two pages, the font file, its map
    for (std::size_t p = 0; p < 2; ++p) EXPECT_TRUE(inflated(streams[p].data) == contents[p]) << p;
    const std::string subset = inflated(streams[2].data);
    EXPECT_NE(streams[2].dict.find("/Length1 " + std::to_string(subset.size()) + " "), std::string::npos)
        << streams[2].dict;
    EXPECT_EQ(inflated(streams[3].data).rfind("/CIDInit /ProcSet findresource begin\n", 0), 0u);

    const PdfFont* font = Pdf_Font(PdfFace::Sans);
    ASSERT_NE(font, nullptr);
    const FreeTypeFont whole(Read_All("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")), part(subset);
    ASSERT_TRUE(whole.face && part.face);
    const unsigned a = font->Glyph(U'A'), a_dieresis = font->Glyph(U'\u00C4'), small_x = font->Glyph(U'x');
    ASSERT_EQ(a, FT_Get_Char_Index(whole.face, 'A'));
    ASSERT_EQ(a_dieresis, FT_Get_Char_Index(whole.face, 0xC4));
    // The parts of the composite.
    std::vector<unsigned> parts;
    ASSERT_EQ(FT_Load_Glyph(whole.face, a_dieresis, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE), 0);
    for (FT_UInt i = 0; i < whole.face->glyph->num_subglyphs; ++i) {
        FT_Int index = 0, arg1 = 0, arg2 = 0;
        FT_UInt flags = 0;
        FT_Matrix m{};
        ASSERT_EQ(FT_Get_SubGlyph_Info(whole.face->glyph, i, &index, &flags, &arg1, &arg2, &m), 0);
        parts.push_back(static_cast<unsigned>(index));
    }
    ASSERT_EQ(parts.size(), 2u);
    std::vector<unsigned> kept = {0, a, a_dieresis, small_x};
    kept.insert(kept.end(), parts.begin(), parts.end());
    for (unsigned g : kept) {
        EXPECT_GT(part.outline(g).second, 0) << g;
        EXPECT_EQ(part.outline(g), whole.outline(g)) << g;
    }
    EXPECT_EQ(part.face->num_glyphs, static_cast<FT_Long>(*std::max_element(kept.begin(), kept.end()) + 1));
    for (unsigned g : {a + 1, small_x - 1, unsigned{font->Glyph(U'B')}}) {
        if (std::find(kept.begin(), kept.end(), g) == kept.end()) {
            EXPECT_EQ(part.outline(g).second, 0) << g;
        }
    }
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
