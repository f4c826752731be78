#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>

#include "fixture.h"
#include "golden_samples.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_reader.h"
#include "printlist/kav_render.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;

namespace {


// Checks that every element is closed in the right order (void elements
// are written self-closed) and that the document has one root.
bool well_formed(const std::string& html, std::string* error) {
    std::vector<std::string> open;
    std::regex tag(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)([^>]*?)(/?)>)");
    std::string body = html.substr(html.find("<html"));
    for (auto it = std::sregex_iterator(body.begin(), body.end(), tag); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        std::string name = m[2];
        if (m[4] == "/") continue;
        if (m[1] == "/") {
            if (open.empty() || open.back() != name) {
                *error = "unexpected </" + name + "> with " + (open.empty() ? "nothing" : open.back()) + " open";
                return false;
            }
            open.pop_back();
        } else {
            open.push_back(name);
        }
    }
    if (!open.empty()) *error = "unclosed " + open.back();
    return open.empty();
}

size_t count_overlapping(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
}

class KavRenderTest : public PrintListTest {
protected:
    void SetUp() override {
        PrintListTest::SetUp();
        dir = fs::temp_directory_path() / ("kav_render_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// A print file with every keyword block the system writes.
std::string every_block(KavStream& s) {
    s.Printf("#NEWPAGE\n");
    Write_Sample_Text(&s);
    Write_Sample_Table(&s);
    s.Printf("\n#LIBMACRO\n%%EXEC%%\\%s\\DATA\\BORT_KAV.MAC\n", "BRTH");
    s.Printf("\n#LIBMASK\n%%FONT%%\\MASKEN.KAV\n");
    Write_Sample_Graphic(&s);
    s.Printf("#SHOWGRAFIC\n 0 0 0\n 0 0 1\n Lager und Gelenke\n -1\n 0.0000 10.0000 0.0000 3.0000\n");
    s.Printf(" 35 %.4f %.4f %.4f 0.0 GELENK\n", 2.0, 1.0, 0.3);
    s.Printf(" 35 %lf %lf %lf %lf PPFEIL\n", 4.0, 2.0, 0.5, 0.0);
    s.Printf("34 %f %f Okay_Box\n", 6.0, 1.0);
    s.Printf(" 19 %lf %lf %lf %lf %lf\n", 8.0, 1.0, 9.0, 2.0, 1.0);
    s.Printf(" 27 0 2.0 %%FONT%%\\LOADPIC.OCM\n");
    s.Printf("61\n52\n50 %d %d %d\n60\n", 0, 128, 0);
    s.Printf("61\n53\n60\n31\n");
    s.Printf(" -1\n");
    s.Printf("#SHOWXYPLOT\n0 0 0\n%d %.2f %.2f %.2f\n%d %.6g %.6g\n", 1, 8.0, 4.0, 0.0, 3, 0.0, 1.0);
    for (int i = 0; i < 3; ++i) s.Printf("%d %.6g %d %.6g\n", i, i * 0.5, 0, 0.0);
    s.Printf("0x%x %d\n0 0 0\n0x%x 1\n%.6g %.6g\n0 0 0\n0x%x\n", 0, 1, 0, 0.0, 1.0, 0);
    s.Printf("%.6g %.6g\n%.6g %.6g\n%.6g %.6g\n", 0.0, 0.0, 0.5, 2.0, 1.0, -1.0);
    s.Printf("#STRIPEGRAFIC\n1 0 4\n Lastfall\n a\n b\n c\n d\n0 0 0\n-2\n0 2200 0 85\n7 4\n0\n65 260\n1 0 0 10 10\n0\n");
    s.Printf("#SHOWTEXT\n Bemerkung:\n Holz trocken einbauen\n#END_OF_TEXT\n\n");
    s.Printf("\n#TX\n REVADEDEV:\n Datei nicht gefunden\n");
    s.Printf("#SETFLAGS\n 4295\n\n#SETYPOS\n%d 1\n#SETYPOS\n%d -0.25\n#SETMARGINS\n%d %f 0\n", 768, 256, 257, 1.5);
    s.Printf("#SETMARGINS\n%d 0 0\n", 257);
    KAV_pushMargins(&s);
    KAV_setMarginsCM(&s, 65537, 9.0, 0);
    KAV_popMargins(&s, 0x100000);
    KAV_resetMaxMargin(&s);
    KAV_setLayout(&s, 4114);
    KAV_setMarginsCM(&s, 2, 0, 9.6);
    KAV_storeYPosition(&s, 4);
    Kav_Text(&s, "Text neben der Grafik");
    KAV_restoreYPosition(&s, 4);
    KAV_setLayout(&s, 4115);
    KAV_reserveSpaceCM(&s, 4.0);
    s.Printf("\n#INCLUDE\n%%PROJ%%%s\n", "_ERG.KAV");
    s.Printf("\n#CONTENTS\n Fehlermeldungen und Warnungen der Berechnung\n");
    s.Printf("\n#INCLUDE\n%%PROJ%%%s\n", "CMSG.KAV");
    return s.Text();
}

TEST_F(KavRenderTest, EveryKeywordBlockToHtmlAndPdf) {
    KavStream result((dir / "_ERG.KAV").string());
    Kav_Text(&result, "Ergebnis aus der eingebundenen Datei");
    ASSERT_TRUE(result.Save());
    KavStream protocol((dir / "CMSG.KAV").string());
    Kav_Text(&protocol, "Protokoll der Berechnung");
    ASSERT_TRUE(protocol.Save());
    KavStream print((dir / "beam-.KAV").string());
    every_block(print);
    ASSERT_TRUE(print.Save());

    Quick_KAV_View("beam", print.Path().c_str());
    fs::path html_path = dir / "beam-.html";
    ASSERT_TRUE(fs::exists(html_path));
    ASSERT_FALSE(Platform_Log_Entries().empty());
    EXPECT_NE(Platform_Log_Entries().back().find(html_path.string()), std::string::npos);
    std::string html = Read_All(html_path);
    std::string error;
    EXPECT_TRUE(well_formed(html, &error)) << error;
    // Texts in UTF-8 with the print font's symbols.
    for (const char* text : {"Durchlaufträger mit 3 Feldern", "Eingabedaten", "Ergebnis aus der eingebundenen Datei",
                             "Literatur und Normen:", "Holz trocken einbauen", "Datei nicht gefunden",
                             "Text neben der Grafik", "Auflager 2: Pressung überschritten", "γ", "σ", "→"})
        EXPECT_NE(html.find(text), std::string::npos) << text;
    // Table cells, the sum row and its rules.
    EXPECT_NE(html.find("<td><span> 4.00 </span></td>"), std::string::npos);
    EXPECT_NE(html.find("<td><span>  21.0 </span></td>"), std::string::npos);
    EXPECT_NE(html.find("class=\"rule-top\""), std::string::npos);
    EXPECT_NE(html.find("<th>"), std::string::npos);
    // Graphics as SVG.
    EXPECT_EQ(count_overlapping(html, "<svg"), 6u);  // frame, sample, supports, plot, two stripes
    // Line segments of one style are one path each: far fewer elements than segments.
    EXPECT_EQ(count_overlapping(html, "<line"), 0u);
    EXPECT_GT(count_overlapping(html, " L"), 150u);
    EXPECT_LT(count_overlapping(html, "<path"), count_overlapping(html, " L") / 4);
    EXPECT_GT(count_overlapping(html, "<polygon"), 10u);
    EXPECT_NE(html.find(">Mitte</text>"), std::string::npos);
    EXPECT_NE(html.find(">LOADPIC.OCM</text>"), std::string::npos);
    // Contents and bookmarks.
    EXPECT_NE(html.find("<nav class=\"contents page\">"), std::string::npos);
    EXPECT_NE(html.find(">1. Eingabedaten</a>"), std::string::npos);
    EXPECT_NE(html.find(">Fehlermeldungen und Warnungen der Berechnung</a>"), std::string::npos);
    EXPECT_NE(html.find("class=\"newpage\""), std::string::npos);

    Quick_KAV_Print("beam", print.Path().c_str());
    fs::path pdf_path = dir / "beam-.pdf";
    ASSERT_TRUE(fs::exists(pdf_path));
    std::string pdf = Read_All(pdf_path);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_GE(count_overlapping(pdf, "/Type /Page\n") + count_overlapping(pdf, "/Type /Page "), 2u);
    if (const char* keep = std::getenv("BRTH_KEEP_RENDER")) {
        fs::copy_file(pdf_path, fs::path(keep) / "every_block.pdf", fs::copy_options::overwrite_existing);
        fs::copy_file(html_path, fs::path(keep) / "every_block.html", fs::copy_options::overwrite_existing);
    }
}

TEST_F(KavRenderTest, MissingIncludeIsLeftOut) {
    KavDocument doc;
    KavReadOptions o;
    o.project_folder = dir.string();
    // A missing file, a folder and a device are all left out, and what
    // follows them is still read.
    Kav_Read_Document_Text(
        "\n#INCLUDE\n%PROJ%NOPE.KAV\n#INCLUDE\n%PROJ%\n#INCLUDE\n/dev/zero\n#SHOWTEXT\n danach\n#END_OF_TEXT\n", o,
        doc);
    ASSERT_EQ(doc.missing_includes.size(), 3u);
    ASSERT_EQ(doc.blocks.size(), 1u);
    EXPECT_EQ(doc.blocks[0].lines[0].runs[0].text, "danach");
}

TEST_F(KavRenderTest, IncludeOnlyFromThePrintFilesOwnFolder) {
    // A file above, below and beside the folder, and a link in it to the one
    // above: only the file of the folder itself is read.
    fs::create_directories(dir / "own" / "sub");
    const auto text = [](const char* word) { return std::string("#SHOWTEXT\n ") + word + "\n#END_OF_TEXT\n"; };
    std::ofstream(dir / "ABOVE.KAV", std::ios::binary) << text("oben");
    std::ofstream(dir / "own" / "sub" / "BELOW.KAV", std::ios::binary) << text("unten");
    std::ofstream(dir / "own" / "OWN.KAV", std::ios::binary) << text("eigen");
    fs::create_symlink(dir / "ABOVE.KAV", dir / "own" / "LINK.KAV");
    KavDocument doc;
    KavReadOptions o;
    o.project_folder = (dir / "own").string();
    const std::string above = (dir / "ABOVE.KAV").string();
    Kav_Read_Document_Text("#INCLUDE\n" + above + "\n#INCLUDE\n%PROJ%../ABOVE.KAV\n#INCLUDE\n%PROJ%sub/BELOW.KAV\n"
                           "#INCLUDE\n%PROJ%LINK.KAV\n#INCLUDE\n%PROJ%sub/../OWN.KAV\n#INCLUDE\n%PROJ%OWN.KAV\n",
                           o, doc);
    EXPECT_EQ(doc.missing_includes.size(), 4u);
    ASSERT_EQ(doc.blocks.size(), 2u);
    for (const KavBlock& b : doc.blocks) EXPECT_EQ(b.lines.at(0).runs.at(0).text, "eigen");
}

TEST_F(KavRenderTest, IncludeOfItselfEnds) {
    fs::path self = dir / "SELF.KAV";
    std::ofstream(self, std::ios::binary) << "#SHOWTEXT\n x\n#END_OF_TEXT\n#INCLUDE\n%PROJ%SELF.KAV\n";
    KavDocument doc;
    KavReadOptions o;
    o.project_folder = dir.string();
    ASSERT_TRUE(Kav_Read_Document(self.string(), o, doc));
    EXPECT_EQ(doc.blocks.size(), 1u);
}

TEST_F(KavRenderTest, ReportsReadTheirPrintFileOnceButShowEveryChange) {
    // The view and the print of one print file share one reading of it; a
    // change of the file or of an include (same size, same folder) and an
    // include that appears are read anew.
    const fs::path main = dir / "LISTVIEW.KAV", part = dir / "LIST_ERG.KAV";
    const fs::path html = dir / "LISTVIEW.html", pdf = dir / "LISTVIEW.pdf";
    const auto text = [](const std::string& word) { return "#SHOWTEXT\n " + word + "\n#END_OF_TEXT\n"; };
    const auto write = [](const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
    const auto shown = [&](const char* word) {
        return Read_All(html).find(word) != std::string::npos;
    };
    write(main, text("Kopf") + "#INCLUDE\n%PROJ%LIST_ERG.KAV\n");
    ASSERT_TRUE(Kav_Render_Html(main.string(), html.string()));
    EXPECT_TRUE(shown("Kopf"));
    EXPECT_FALSE(shown("Wert"));
    write(part, text("Wert1"));
    ASSERT_TRUE(Kav_Render_Html(main.string(), html.string()));
    EXPECT_TRUE(shown("Wert1"));
    ASSERT_TRUE(Kav_Render_Pdf(main.string(), pdf.string()));
    write(part, text("Wert2"));
    ASSERT_TRUE(Kav_Render_Html(main.string(), html.string()));
    EXPECT_TRUE(shown("Wert2"));
    EXPECT_FALSE(shown("Wert1"));
    write(main, text("Kop2") + "#INCLUDE\n%PROJ%LIST_ERG.KAV\n");
    ASSERT_TRUE(Kav_Render_Html(main.string(), html.string()));
    EXPECT_TRUE(shown("Kop2"));
    EXPECT_FALSE(shown("Kopf"));
    fs::remove(part);
    ASSERT_TRUE(Kav_Render_Html(main.string(), html.string()));
    EXPECT_FALSE(shown("Wert2"));
    fs::remove(main);
    EXPECT_FALSE(Kav_Render_Pdf(main.string(), pdf.string()));
}

TEST_F(KavRenderTest, APictureIsShownAsItsFileIsAtEachReading) {
    // A picture whose file changed between two readings of the print file
    // is shown as it is now; one whose file came back as it was, too.
    const fs::path main = dir / "PICVIEW.KAV", picture = dir / "BILD.KAV", html = dir / "PICVIEW.html";
    const auto write = [](const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
    const auto picture_with = [](const std::string& word) {
        return "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 4 0 1\n 2 0.1 0.5 \xAE" + word + "\xAF\n-1\n";
    };
    write(main, "#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 10 0 5\n 27 1 1 %PROJ%BILD.KAV\n-1\n");
    for (const char* word : {"Bild1", "Bild2", "Bild1"}) {
        write(picture, picture_with(word));
        ASSERT_TRUE(Kav_Render_Html(main.string(), html.string()));
        const std::string shown = Read_All(html);
        EXPECT_NE(shown.find(word), std::string::npos) << word;
        EXPECT_EQ(shown.find(std::string(word) == "Bild1" ? "Bild2" : "Bild1"), std::string::npos) << word;
    }
}

TEST_F(KavRenderTest, InlineCodesBecomeStyledRuns) {
    KavTextLine l = Kav_Parse_Text_Line(K("a╬bb╬r c╬/2╬r ╬{C 1 255 0 0}r╬r╬td\x88 \xEC") + " " + K("╬{╬L 0 -1 -1 1 1 }"));
    ASSERT_GE(l.runs.size(), 6u);
    EXPECT_EQ(l.runs[0].text, "a");
    EXPECT_TRUE(l.runs[1].style.bold);
    EXPECT_TRUE(l.runs[3].style.superscript);
    EXPECT_EQ(l.runs[5].style.red, 255);
    EXPECT_TRUE(l.runs[6].tab);
    EXPECT_EQ(l.runs[6].text, "d→ ∞ ");
    ASSERT_EQ(l.codes.size(), 1u);
    EXPECT_EQ(l.codes[0].kind, 'L');
    EXPECT_EQ(l.codes[0].v[2], 1.0);
}

// The print font draws these code page 850 bytes as Greek letters and signs;
// the built-up section's buckling table heads its columns with λ (0xC5).
// A report whose included print files cannot all be read (one missing, one
// above the reader's 64 MiB) is written with what is there, but it is said,
// not announced as written, and the run fails.
TEST_F(KavRenderTest, AReportWithoutItsIncludesIsNoSuccess) {
    Reset_Write_Failures();
    {
        std::ofstream big(dir / "_ERG.KAV", std::ios::binary);
    }
    fs::resize_file(dir / "_ERG.KAV", (std::uintmax_t{64} << 20) + 1);
    KavStream print((dir / "beam-.KAV").string());
    Kav_Text(&print, "Eingabedaten");
    print.Printf("\n#INCLUDE\n%%PROJ%%%s\n", "_ERG.KAV");
    print.Printf("\n#INCLUDE\n%%PROJ%%%s\n", "CMSG.KAV");
    ASSERT_TRUE(print.Save());
    Quick_KAV_View("beam", print.Path().c_str());
    EXPECT_TRUE(fs::exists(dir / "beam-.html"));
    EXPECT_TRUE(Write_Failure_Noted());
    std::string log;
    for (const std::string& entry : Platform_Log_Entries()) log += entry + "\n";
    EXPECT_NE(log.find("unvollständig"), std::string::npos) << log;
    EXPECT_NE(log.find((dir / "_ERG.KAV").string()), std::string::npos) << log;
    EXPECT_NE(log.find((dir / "CMSG.KAV").string()), std::string::npos) << log;
    EXPECT_EQ(log.find("Druckliste: " + (dir / "beam-.html").string()), std::string::npos) << "announced: " << log;
    Reset_Write_Failures();
    // The same file whole: announced, no failure.
    fs::remove(dir / "_ERG.KAV");
    KavStream whole((dir / "beam-.KAV").string());
    Kav_Text(&whole, "Eingabedaten");
    ASSERT_TRUE(whole.Save());
    Platform_Log_Clear();
    Quick_KAV_View("beam", whole.Path().c_str());
    EXPECT_FALSE(Write_Failure_Noted());
    ASSERT_FALSE(Platform_Log_Entries().empty());
    EXPECT_EQ(Platform_Log_Entries().back().rfind("Druckliste: ", 0), 0u);
}

TEST_F(KavRenderTest, PrintFontSymbolsBecomeTheirLetters) {
    const struct {
        unsigned char byte;
        const char* shown;
    } symbols[] = {{0xC0, "γ"}, {0xB8, "ψ"}, {0xBB, "β"}, {0xBC, "χ"}, {0xC1, "η"}, {0xC5, "λ"}, {0xC6, "μ"},
                   {0xC7, "ν"}, {0xCB, "ρ"}, {0xE0, "α"}, {0xA3, "Δ"}, {0xB0, "θ"}, {0xBE, "ε"}, {0xF2, "≥"}};
    for (const auto& s : symbols) EXPECT_EQ(Kav_Glyph(s.byte), s.shown) << std::hex << int(s.byte);
    // Other bytes keep their code page 850 letters.
    EXPECT_EQ(Kav_Glyph(0x84), "ä");
    EXPECT_EQ(Kav_Glyph(0xE1), "ß");
}

// A row is cut into cells at the boundaries (characters, not bytes): a run
// that crosses one is a run in either cell, with its style and its tab.
TEST_F(KavRenderTest, TableRowsAreCutIntoCellsAtTheirBoundaries) {
    KavDocument doc;
    // "é" in code page 850 is one byte, and one character.
    Kav_Read_Document_Text(
        "#SHOWTABLE\n0 0 0\n0 0 1 1 1\n3 5\n" + K(" ab╬bcd") + "\x82" + K("fgh╬tij\n xy╬tzzzzw\n") + "#END_OF_TEXT\n", {}, doc);
    const std::string html = Kav_Html_Of(doc, "t");
    EXPECT_NE(html.find("<tr><td><span>ab</span><span class=\"b\">c</span></td><td><span class=\"b\">dé</span></td>"
                        "<td><span class=\"b\">fgh</span>&#160;&#160;<span class=\"b\">ij</span></td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<tr><td><span>xy</span>&#160;&#160;<span>z</span></td><td>&#160;&#160;<span>zz</span></td>"
                        "<td>&#160;&#160;<span>zw</span></td></tr>"),
              std::string::npos)
        << html;
}

// A short or empty row still has a cell under every column.
TEST_F(KavRenderTest, ShortRowsKeepACellUnderEveryColumn) {
    KavDocument doc;
    Kav_Read_Document_Text("#SHOWTABLE\n0 0 0\n0 0 1 1 1\n3 5\n" + K(" abcdefgh\n \n ab\n") + "#END_OF_TEXT\n", {}, doc);
    const std::string html = Kav_Html_Of(doc, "t");
    EXPECT_NE(html.find("<tr><td></td><td></td><td></td></tr>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td><span>ab</span></td><td></td><td></td></tr>"), std::string::npos) << html;
}

TEST_F(KavRenderTest, DamagedFilesNeverCrashTheReader) {
    KavStream s;
    std::string good = every_block(s);
    std::mt19937 random(4711);
    KavReadOptions o;
    o.project_folder = dir.string();
    for (int round = 0; round < 300; ++round) {
        std::string bad = good;
        int edits = 1 + static_cast<int>(random() % 20);
        for (int e = 0; e < edits; ++e) {
            size_t at = random() % bad.size();
            switch (random() % 4) {
                case 0: bad[at] = static_cast<char>(random() % 256); break;
                case 1: bad.erase(at, random() % 40); break;
                case 2: bad.insert(at, std::to_string(static_cast<long long>(random()) - 2000000000LL)); break;
                default: bad.resize(at); break;
            }
            if (bad.empty()) bad = "#";
        }
        KavDocument doc;
        Kav_Read_Document_Text(bad, o, doc);
        std::string html = Kav_Html_Of(doc, "x");
        std::string error;
        EXPECT_TRUE(well_formed(html, &error)) << error;
    }
    for (std::string edge : {"#SHOWTABLE\n 9999999 0 0\n", "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n-1\n0 1 0 1\n 18 999999999\n",
                             "#SHOWPARA\n0x40\n7\n0x0 100000\n", "#SHOWGRAFIC\n 1e308 0 0\n", "#SHOWTABLE\n 0 0 0\n 1 1 -1 -1 5\n",
                             "#SETYPOS\n1 nan\n#SETMARGINS\n1 inf 0\n", "#BOOKMARK\n17\n#BOOKMARK\n17\n"}) {
        KavDocument doc;
        Kav_Read_Document_Text(edge, o, doc);
        Kav_Html_Of(doc, "x");
        EXPECT_TRUE(Kav_Pdf_Of(doc, (dir / "edge.pdf").string()));
    }
}

// Every pair of output boxes on one page that cover each other (beyond a
// rounding tolerance), described for the failure message.
std::vector<std::string> overlaps(const std::vector<KavPlacedBox>& boxes) {
    constexpr double kTol = 1e-6;
    std::vector<std::string> found;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const KavPlacedBox &a = boxes[i], &b = boxes[j];
            if (a.page != b.page) continue;
            bool x = a.left < b.right - kTol && b.left < a.right - kTol;
            bool y = a.top < b.bottom - kTol && b.top < a.bottom - kTol;
            if (x && y)
                found.push_back("\"" + a.text + "\" [" + std::to_string(a.top) + ", " + std::to_string(a.bottom) +
                                "] over \"" + b.text + "\" [" + std::to_string(b.top) + ", " +
                                std::to_string(b.bottom) + "]");
        }
    return found;
}

const KavPlacedBox* box_with(const std::vector<KavPlacedBox>& boxes, std::string_view text) {
    for (const auto& b : boxes)
        if (b.text.find(text) != std::string::npos) return &b;
    return nullptr;
}

// A graphic block with a window of w by h cm and one line across it.
void graphic(KavStream& s, double w, double h) {
    s.Printf("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 %.1f 0 %.1f\n 1 0 0 %.1f %.1f\n -1\n", w, h, w, h);
}

// A text column beside a short picture column: what follows both starts
// below the longer column, the picture title and a move up do not reach
// over it, and a picture that is not shipped takes one small line.
TEST_F(KavRenderTest, ColumnBesidePictureEndsBelowTheLongerColumn) {
    KavStream& s = out;
    KAV_setYPositionCM(&s, 4, 0.0);
    KAV_setMarginsCM(&s, 1, 0.0, 0.0);
    KAV_reserveSpaceCM(&s, 4.0);
    KAV_storeYPosition(&s, 4);
    Kav_Heading(&s, 1, "Materialparameter");
    KAV_setMarginsCM(&s, 2, 0.0, 9.6);
    KAV_setLayout(&s, 4114);
    s.Printf("#SHOWTABLE\n0 0 0\n 0 0 -1 -1\n");
    for (int i = 1; i <= 9; ++i) s.Printf(" Zeile %d                    %d N/mm2\n", i, 10 * i);
    s.Printf("#END_OF_TEXT\n");
    KAV_restoreYPosition(&s, 4);
    KAV_setYPositionCM(&s, 1, 0.4);
    KAV_setMarginsCM(&s, 1, 10.0, 0.0);
    s.Printf("#SHOWTABLE\n0 0 1\n Schnittgroessendefinition:\n 0 0 -1 -1\n#END_OF_TEXT\n");
    KAV_setYPositionCM(&s, 1, -1.0);
    KAV_setMarginsCM(&s, 1, 10.0, 0.0);
    s.Printf("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 5.0 0 2.5\n27 0 2.5 %%FONT%%\\LOADDEF.OCM\n-1\n");
    KAV_setYPositionCM(&s, 4, 0.0);
    KAV_setMarginsCM(&s, 1, 0.0, 0.0);
    Kav_Heading(&s, 1, "Stababschnitte");

    KavDocument doc;
    Kav_Read_Document_Text(s.Text(), {}, doc);
    std::vector<KavPlacedBox> boxes;
    ASSERT_TRUE(Kav_Pdf_Layout(doc, (dir / "columns.pdf").string(), &boxes));
    for (const auto& o : overlaps(boxes)) ADD_FAILURE() << o;
    const KavPlacedBox* last_row = box_with(boxes, "Zeile 9");
    const KavPlacedBox* next = box_with(boxes, "Stababschnitte");
    const KavPlacedBox* note = box_with(boxes, "LOADDEF.OCM");
    const KavPlacedBox* title = box_with(boxes, "Schnittgroessendefinition");
    ASSERT_TRUE(last_row && next && note && title);
    EXPECT_GE(next->top, last_row->bottom);
    EXPECT_GE(note->top, title->bottom);
    // One line of the small font (7.5 pt at 1.3 line spacing), not the
    // 2.5 cm picture window.
    EXPECT_NEAR(note->bottom - note->top, 7.5 * 2.54 / 72 * 1.3, 1e-6);
    EXPECT_GE(note->left, 10.0);

    std::string html = Kav_Html_Of(doc, "t");
    EXPECT_EQ(count_overlapping(html, "Bild nicht vorhanden: LOADDEF.OCM"), 1u);
    EXPECT_EQ(count_overlapping(html, "stroke-dasharray"), 0u);
}

// Drawings side by side, each under its own title, in a row of 6 cm
// columns: a title wider than its column wraps inside it, and what follows
// the row starts below the deepest column, whichever column that is.
TEST_F(KavRenderTest, SideBySideColumnsKeepApart) {
    for (double first_height : {4.0, 1.0}) {
        SCOPED_TRACE(first_height);
        KavStream s;
        KAV_storeYPosition(&s, 2);
        KAV_setMarginsCM(&s, 1, 0.0, 0.0);
        Kav_Text(&s, "%s", K("╬bSchnitt Abschnitt 1, Massstab 1: 5 mit einem langen Titel╬r").c_str());
        graphic(s, 3.0, first_height);
        KAV_restoreYPosition(&s, 2);
        KAV_setMarginsCM(&s, 1, 6.0, 0.0);
        Kav_Text(&s, "%s", K("╬bSchnitt Abschnitt 2, Massstab 1: 5╬r").c_str());
        graphic(s, 3.0, 2.5);
        KAV_setMarginsCM(&s, 1, 0.0, 0.0);
        KAV_setYPositionCM(&s, 1, -0.3);
        Kav_Text(&s, "Danach");

        KavDocument doc;
        Kav_Read_Document_Text(s.Text(), {}, doc);
        std::vector<KavPlacedBox> boxes;
        ASSERT_TRUE(Kav_Pdf_Layout(doc, (dir / "side.pdf").string(), &boxes));
        for (const auto& o : overlaps(boxes)) ADD_FAILURE() << o;
        const KavPlacedBox* title = box_with(boxes, "Abschnitt 1");
        const KavPlacedBox* after = box_with(boxes, "Danach");
        ASSERT_TRUE(title && after);
        EXPECT_LE(title->right, 6.0);
        for (const auto& b : boxes) {
            if (&b != after) {
                EXPECT_GE(after->top, b.bottom) << b.text;
            }
        }
    }
}

}  // namespace
