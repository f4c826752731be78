// The exchange with the cross-section program: file names, the exchange
// file, the conversion file (round trip, partial files, reloading while
// section records hold sections), the absent program and records built from
// descriptions.
#include "imported_fixture.h"

#include "sections/section_record.h"

#include <filesystem>

namespace imported_exchange_tests {

using namespace imported_test;

using ImportedExchange = ImportedComponent;

bool Logged(const std::string& piece) {
    for (const auto& e : Platform_Log_Entries())
        if (e.find(piece) != std::string::npos) return true;
    return false;
}

// Both files are named after the whole identification, like every
// component file.
TEST_F(ImportedExchange, FilesAreNamedAfterTheWholeIdentification) {
    Set_Component_Identification((folder_ / "TRAEGER7").c_str());
    EXPECT_EQ(Exchange_File_Path(), folder_ / "TRAEGER7XPRT.TMP");
    EXPECT_EQ(Conversion_File_Path(-1), folder_ / "TRAEGER7.GRQ");
    EXPECT_EQ(Conversion_File_Path(12), folder_ / "TRAEGER712.GRQ");
    Set_Exchange_File_Name("AUS.TMP");
    Set_Conversion_Suffix(nullptr);
    EXPECT_EQ(Exchange_File_Path(), folder_ / "TRAEGER7AUS.TMP");
    EXPECT_EQ(Conversion_File_Path(0), folder_ / "TRAEGER70.GRQ");
}

TEST_F(ImportedExchange, ExchangeFileIsReadWholeOrNotAtAll) {
    const std::string good = Angle_Text();
    struct Case {
        const char* what;
        std::string bytes;
        int ok;
    };
    const Case cases[] = {
        {"answer", good, 1},
        {"answer with CR LF", "\r\nOBJECT\r\n2 1 2\r\n" + Q("Vollquerschnitt 10/20   ") + "\r\n", 1},
        {"name of 23 characters", "\nOBJECT\n1 0 1\n" + Q("Winkel 200x100         ") + "\n\nNODES 1\n1 0 0\n", 0},
        {"name of 25 characters", "\nOBJECT\n1 0 1\n" + Q("Winkel 200x100           ") + "\n", 0},
        {"two numbers", "\nOBJECT\n1 0\n" + Q("Winkel 200x100          ") + "\n", 0},
        {"no OBJECT line", "\nNODES 1\n1 0 0\n", 0},
        {"unclosed name", "\nOBJECT\n1 0 1\n\xAEWinkel 200x100          \n", 0},
    };
    for (const auto& c : cases) {
        Write_All(*Exchange_File_Path(), c.bytes);
        ImportedSection r;
        r.kind = 7;
        r.name = "alt";
        Set_Imported_Section_Text(&r, std::string("alter Text"));
        EXPECT_EQ(Read_Exchange_File(&r), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(r.text, c.bytes) << c.what;
            EXPECT_EQ(Get_Imported_Text_Length(&r), static_cast<int>(c.bytes.size()) + 1);
            EXPECT_EQ(r.name.size(), 24u);
        } else {
            // The whole record is emptied.
            EXPECT_EQ(r.kind, 0) << c.what;
            EXPECT_EQ(r.name, "") << c.what;
            EXPECT_FALSE(r.has_text) << c.what;
            EXPECT_EQ(Get_Imported_Text_Length(&r), 0) << c.what;
        }
    }
    std::filesystem::remove(*Exchange_File_Path());
    ImportedSection r;
    r.kind = 1;
    EXPECT_EQ(Read_Exchange_File(&r), 0);
    EXPECT_EQ(r.kind, 0);
}

// The conversion file written by hand: header, then per section the block
// number, kind, text length, quoted name, the text's bytes unchanged.
TEST_F(ImportedExchange, ConversionFileRoundTripsByteForByte) {
    auto a = Add(Angle_Text());
    // A text with CR LF, a quote byte, a line that looks like a block
    // header and no final line end.
    auto b = New_Imported_Section();
    b->kind = 2;
    b->name = "Sonder \x84\x94\x81              ";
    Set_Imported_Section_Text(b.get(), std::string("\r\nOBJECT\r\n2 0 0\r\n@SYNC3@\n\xAE\xAF x"));
    New_Imported_Section()->name = "ohne Text               ";
    ASSERT_EQ(Save_Imported_Sections(-1), 1);
    const std::string expected = "MELPO-QUER-ConversionFile V.1\n"
                                 "\n@SYNC1@\n1 " + std::to_string(Angle_Text().size() + 1) + " " +
                                 Q("Winkel 200x100          ") + Angle_Text() + "\n" +
                                 "\n@SYNC2@\n2 30 " + Q(b->name) + b->text + "\n" +
                                 "\n@SYNC3@\n0 0 " + Q("ohne Text               ") + "\n";
    const std::string bytes = Read_All(folder_ / "POS1.GRQ");
    EXPECT_EQ(bytes, expected);

    Reset_Imported_Sections();
    EXPECT_EQ(Load_Imported_Sections(-1), 3);
    EXPECT_EQ(Imported_Section_List[1]->text, "\r\nOBJECT\r\n2 0 0\r\n@SYNC3@\n\xAE\xAF x");
    EXPECT_FALSE(Imported_Section_List[2]->has_text);
    std::filesystem::remove(folder_ / "POS1.GRQ");
    ASSERT_EQ(Save_Imported_Sections(-1), 1);
    EXPECT_EQ(Read_All(folder_ / "POS1.GRQ"), expected);

    // An empty list leaves no file.
    Reset_Imported_Sections();
    ASSERT_EQ(Save_Imported_Sections(-1), 1);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "POS1.GRQ"));
}

TEST_F(ImportedExchange, LoadingStopsAtTheFirstMissingOrBadBlock) {
    const std::string name = Q("Winkel 200x100          ");
    const std::string head = "MELPO-QUER-ConversionFile V.1\n";
    struct Case {
        const char* what;
        std::string file;
        std::size_t records;
    };
    const Case cases[] = {
        {"blocks 1, 2 and 4", head + "\n@SYNC1@\n1 4 " + name + "abc\n\n@SYNC2@\n1 1 " + name + "\n\n@SYNC4@\n1 1 " +
                                  name + "\n",
         2},
        {"one number", head + "\n@SYNC1@\n1 " + name + "\n", 0},
        {"short name", head + "\n@SYNC1@\n1 1 " + Q("kurz") + "\n", 0},
        {"no header", "\n@SYNC1@\n1 1 " + name + "\n", 1},
        {"length below 1", head + "\n@SYNC1@\n1 -5 " + name + "\n", 1},
    };
    for (const auto& c : cases) {
        Write_All(folder_ / "POS1.GRQ", c.file);
        Reset_Imported_Sections();
        EXPECT_EQ(Load_Imported_Sections(-1), static_cast<int>(c.records)) << c.what;
        EXPECT_EQ(Imported_Section_List.size(), c.records) << c.what;
    }
    // A missing file gives an empty list.
    std::filesystem::remove(folder_ / "POS1.GRQ");
    New_Imported_Section();
    EXPECT_EQ(Load_Imported_Sections(-1), 0);
    EXPECT_EQ(Count_Imported_Sections(), 0);
}

// Text lengths are taken only as far as the file holds bytes: an announced
// length of two thousand million allocates nothing of the kind.
TEST_F(ImportedExchange, TextLengthIsBoundedByTheFile) {
    const std::string name = Q("Winkel 200x100          ");
    Write_All(folder_ / "POS1.GRQ", "MELPO-QUER-ConversionFile V.1\n\n@SYNC1@\n1 2000000000 " + name + "\nNODES 1\n");
    ASSERT_EQ(Load_Imported_Sections(-1), 1);
    EXPECT_EQ(Imported_Section_List[0]->text, "\nNODES 1\n");
    Write_All(folder_ / "POS1.GRQ", "MELPO-QUER-ConversionFile V.1\n\n@SYNC1@\n1 99999999999 " + name + "x\n");
    EXPECT_EQ(Load_Imported_Sections(-1), 0);
}

// Reloading keeps the sections the section records hold: each takes the
// content read at its position. A held section beyond the file's sections
// refuses the reload.
TEST_F(ImportedExchange, ReloadRebindsHeldSectionsByPosition) {
    Add(Angle_Text());
    Add(Rectangle_Text());
    Add(Angle_Text());
    ASSERT_EQ(Save_Imported_Sections(5), 1);

    Reset_Imported_Sections();
    New_Imported_Section()->name = "alt 1";
    New_Imported_Section()->name = "alt 2";
    SectionRecord held;
    Section_Record_Set_Imported(&held, 5, 110, Imported_Section_List[1]);
    const ImportedSection* object = held.imported.get();
    ASSERT_EQ(Load_Imported_Sections(5), 3);
    EXPECT_EQ(held.imported.get(), object);
    EXPECT_EQ(Get_Imported_Section_Position(object), 2);
    EXPECT_EQ(held.imported->name, "Vollquerschnitt 10/20   ");
    EXPECT_EQ(held.imported->kind, 2);
    EXPECT_EQ(held.imported->text, Rectangle_Text());
    EXPECT_EQ(Get_Imported_Section_Use(object), 1);

    // Held at position 3 while the file has one section.
    Reset_Imported_Sections();
    Add(Rectangle_Text());
    ASSERT_EQ(Save_Imported_Sections(5), 1);
    for (int i = 0; i < 3; ++i) New_Imported_Section()->name = "alt";
    Section_Record_Set_Imported(&held, 5, 110, Imported_Section_List[3]);
    EXPECT_EQ(Load_Imported_Sections(5), IMPORTED_LOAD_IN_USE);
    EXPECT_EQ(Count_Imported_Sections(), 4);
    EXPECT_EQ(Get_Imported_Section_Position(held.imported.get()), 4);
}

// The file is replaced through a temporary file: when the new one cannot be
// put in place the old one stays and the message says so.
TEST_F(ImportedExchange, FailedSaveKeepsTheOldFile) {
    Add(Angle_Text());
    std::filesystem::create_directories(folder_ / "POS1.GRQ/alt");
    Write_All(folder_ / "POS1.GRQ/alt/inhalt", "bleibt");
    EXPECT_EQ(Save_Imported_Sections(-1), 0);
    EXPECT_EQ(Read_All(folder_ / "POS1.GRQ/alt/inhalt"), "bleibt");
    ASSERT_GE(Current_Message_Lines().size(), 4u);
    EXPECT_EQ(Current_Message_Lines()[0], "Dateier\xF6"
                                          "ffnungsfehler:");
    EXPECT_EQ(Current_Message_Lines()[2], "Querschnitte k\xF6nnen nicht");
    // Nothing else in the folder: the temporary file is gone.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 0);
}

TEST_F(ImportedExchange, AbsentProgramIsReportedAndChangesNothing) {
    auto a = Add(Angle_Text());
    const std::string text = a->text;
    EXPECT_EQ(Test_Cross_Section_Program(), 0);
    EXPECT_EQ(Run_Cross_Section_Program(1, a), nullptr);
    EXPECT_TRUE(Logged("INSTALLATIONSFEHLER ?"));
    EXPECT_TRUE(Logged("ist nicht verfügbar."));
    EXPECT_EQ(a->text, text);
    EXPECT_EQ(Count_Imported_Sections(), 1);

    // The switch: off in a normal run, and then nothing asks for the modeller.
    EXPECT_EQ(Query_Modeller_Available(), 0);
    EXPECT_EQ(Imported_Exchange_Settings.modeller_present, -1);
    Enable_Section_Import();
    EXPECT_EQ(Dwqb_Force_Triangulation, 1);
    EXPECT_EQ(Query_Modeller_Available(), 0);
    Install_Program(true);
    EXPECT_EQ(Query_Modeller_Available(), 0);   // tested once
    EXPECT_EQ(Test_Cross_Section_Program(), 1);
}

// With the program's files in place the start goes through VURSpawnv, which
// reports that the tool is not available here: no answer, nothing changed.
TEST_F(ImportedExchange, StartWithoutAnAnswerKeepsTheRecord) {
    Install_Program(false);
    EXPECT_EQ(Test_Cross_Section_Program(), 0);   // no modeller
    auto a = Add(Angle_Text());
    const std::string text = a->text;
    // Mode 2 does not hand a thin-walled section's text over.
    EXPECT_EQ(Run_Cross_Section_Program(2, a), a);
    EXPECT_FALSE(std::filesystem::exists(*Exchange_File_Path()));
    EXPECT_TRUE(Logged("not available here"));
    EXPECT_TRUE(Logged(*Exchange_File_Path() + ", 5M-KESO, 0"));
    // Mode 1 does; the text written is the record's.
    EXPECT_EQ(Run_Cross_Section_Program(1, a), a);
    EXPECT_EQ(Read_All(*Exchange_File_Path()), text);
    EXPECT_EQ(a->text, text);
    // No record given: none comes back, none is added.
    EXPECT_EQ(Run_Cross_Section_Program(1, nullptr), nullptr);
    EXPECT_EQ(Count_Imported_Sections(), 1);
}

// A description becomes the exchange text the program reads and a new record
// of it.
TEST_F(ImportedExchange, DescriptionBecomesAnExchangeText) {
    ImportedSectionData d;
    d.name = "Blech";
    d.number = 0;   // becomes 1001
    d.nodes = {{1, 0, 0}, {2, 0, 12.5}};
    ImportedLineInput l;
    l.number = 1;
    l.node_a = 1;
    l.node_e = 2;
    l.t1 = 1.0;
    l.t2 = 1.5;
    l.d = {1, 2, 3, 4, 5, 6, 7};
    l.k = 3;
    l.a1 = 90;
    l.a2 = 0.25;
    d.lines = {l};
    d.fem_values = {0.5, 1.0 / 3};
    const auto r = Import_Section_Data(d);
    ASSERT_NE(r, nullptr);
    const std::string expected = "\nOBJECT\n1 1000 1001\n" + Q("Blech                   ") +
                                 "\n"
                                 "\nNODES 2\n1 0 0\n2 0 12.5\n"
                                 "\nLINES 1\n1 1 2 1.25\n"
                                 "\nNEWLINES\n1 1 2 0 0 1 2 3 3 4 5 6 7 1 90 0.25 0\n -1\n"
                                 "2 0.5 0.333333\n";
    EXPECT_EQ(r->text, expected);
    EXPECT_EQ(r->kind, 1);
    EXPECT_EQ(r->name, "Blech                   ");
    EXPECT_EQ(Get_Imported_Section_Position(r.get()), 1);

    // The line form has no new lines; a missing node fails the whole record.
    SectionDescription s;
    s.name = "Ohne";
    s.number = 5;
    s.node_count = 1;
    s.line_count = 1;
    s.node = [](int, ImportedNodeInput* n) { *n = {7, 1, 2}; return true; };
    s.line = [](int, ImportedLineInput* x) { x->number = 1; x->node_a = x->node_e = 7; x->t1 = x->t2 = 2; return true; };
    const auto line_only = Import_Line_Section(s);
    ASSERT_NE(line_only, nullptr);
    EXPECT_EQ(line_only->text, "\nOBJECT\n1 4 5\n" + Q("Ohne                    ") + "\n\nNODES 1\n7 1 2\n\nLINES 1\n1 7 7 2\n");
    s.node = [](int, ImportedNodeInput*) { return false; };
    EXPECT_EQ(Import_Section_Description(s), nullptr);
    s.node = nullptr;
    EXPECT_EQ(Import_Section_Description(s), nullptr);
    EXPECT_EQ(Count_Imported_Sections(), 2);
}

}  // namespace imported_exchange_tests
