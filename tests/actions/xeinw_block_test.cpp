// The editor records and the exchange blocks "EINWIRK-2003", "EINWIRK-STATE"
// and "EINWIRK-ARGS".

#include "xeinw_fixture.h"

#include <vector>

namespace {

// Feeds hand-written block texts to the readers, then checks the editor's global lists and the
// bytes the writers produce from them. Reading an exchange block replaces the lists and reports
// complete, partial or missing. The state and argument blocks go through records of their own
// instead; Save_XEinw_State and Restore_XEinw_State carry settings between such a record and the
// globals. Several tests compare bytes, so blanks, line ends and padding in the literals count.
std::string Pad(const std::string& s, int n) { return XEinw_Padded(s, n); }

// A version-7 block as the writer writes it: two actions, a folder with a
// sub-folder, load cases in and outside folders and one without action, an
// eigenmode imperfection with rows, two group names and comments on all
// four kinds of object.
std::string Block_V7() {
    std::string b = "\nEINWIRK-2003 7\n";
    // Pairs of count and last issued id for actions (2, 5), load cases (4, 9) and imperfections
    // (1, 3), then the folder count 2 and the view norm 0.
    b += " 2 5 4 9 1 3 2 0\n";
    b += " 1 1 1 1 1 0 1 2 " + Q(Pad("Eigengewicht", 24)) + "\n";
    // The fields are id, number, category, psi type, fatigue, duration class, automatic class,
    // tree state and name. Id 5 at list position 1 shows that ids may have gaps.
    b += " 5 2 2 7 0 3 1 0 " + Q(Pad("Schnee", 24)) + "\n";
    b += " -1\n";
    b += " 1 0 0 0 0 1 2 " + Q(Pad("Schneefelder", 31)) + "\n";
    // Kind 2 and bridge type 14 come first. The fifth field is the parent as a one-based folder
    // position, 0 for none; the sixth is the action as a zero-based position.
    b += " 2 14 0 0 1 1 0 " + Q(Pad("Unterordner", 31)) + "\n";
    b += " -1\n";
    b += " 1 1 1 1 0 0 " + Q(Pad("Eigengewicht", 24)) + "\n";
    b += " 7 2 2 3 1 0 " + Q(Pad("Schnee links", 24)) + "\n";
    // After id, number, kind and group come the zero-based action and the one-based folder: "1 2"
    // means the second action and the second folder. An action of -1, as in the next line, stands
    // for none.
    b += " 8 3 1 1 1 2 " + Q(Pad("Schnee im Ordner", 24)) + "\n";
    b += " 9 4 1 1 -1 0 " + Q(Pad("ohne Einwirkung", 24)) + "\n";
    b += " -1\n";
    // The fourth field announces the number of rows that follow, here 2, and the last number
    // before the name is the creep value.
    b += " 3 1 2 2 1 4 0.015000 2.500000 " + Q(Pad("Imperfektion", 24)) + "\n";
    b += "     1 1.000000\n";
    b += "     2 0.500000\n";
    b += " -1\n";
    b += " 0 " + Q("Dachlast-Stellungen") + "\n";
    // Group names carry a zero-based index, and unset ones are left out: index 1 is absent here.
    b += " 2 " + Q("Windrichtungen") + "\n";
    b += " -1\n";
    // A comment names the kind of object (1 action, 2 folder, 3 load case, 4 imperfection), its
    // zero-based position and the byte length of the text. The line break is stored as byte 1, so
    // the length is 5 + 1 + 12 = 18.
    b += " 1 1 TXB18\n" + Q("erste\x01zweite Zeile") + "\n";
    b += " 2 0 TXB4\n" + Q("Ordn") + "\n";
    b += " 3 3 TXB5\n" + Q("keine") + "\n";
    b += " 4 0 TXB3\n" + Q("imp") + "\n";
    b += " -1\n";
    return b;
}

// The class depends on whether an action already exists; fatigue and the automatic class start at
// 1. A position past the end yields null.
TEST_F(XEinwTest, CreatorsGiveTheFirstActionClassZeroAndEveryLaterOneTwo) {
    XEinw* a = Create_XEinw();
    XEinw* b = Create_XEinw();
    EXPECT_EQ(a->duration, DURATION_PERMANENT);
    EXPECT_EQ(b->duration, DURATION_MEDIUM);
    EXPECT_EQ(a->vibrations, 1);
    EXPECT_EQ(a->auto_duration, 1);
    EXPECT_EQ(XEinw_Actions.count(), 2);
    EXPECT_EQ(Get_XEinw_At(1), b);
    EXPECT_EQ(Get_XEinw_At(2), nullptr);
}

// Valid indexes run from 0 to 9; outside them the getter gives an empty string and the setter
// returns 0.
TEST_F(XEinwTest, GroupNamesKeepTheirPrefixAndAreCutTo41) {
    EXPECT_EQ(Get_XEinw_Group_Name(10), "");
    EXPECT_EQ(Set_XEinw_Group_Name(10, "x"), 0);
    EXPECT_EQ(Set_XEinw_Group_Name(-1, "x"), 0);
    EXPECT_EQ(Set_XEinw_Group_Name(2, std::string(50, 'w')), 1);
    EXPECT_EQ(Get_XEinw_Group_Name(2), std::string(41, 'w'));
    // The stored text has a letter prefix that the getter drops, so the 41 characters count the
    // name alone.
    EXPECT_EQ(XEinw_Group_Names[2].substr(0, 3), "C: ");
    EXPECT_EQ(Get_XEinw_Group_Name(0), "");
}

// Both lists are filled out of order, since new entries keep the order of insertion until they are
// sorted.
TEST_F(XEinwTest, SortingByNumberOrdersActionsAndLoadCases) {
    for (int n : {3, 1, 2}) Add_Action(n, n, "a");
    for (int n : {5, 4, 6, 1}) Add_Lf(n, n, "l", nullptr);
    Sort_XEinw_By_Number();
    Sort_XEinwLf_By_Number();
    std::vector<int> a, l;
    for (auto& e : XEinw_Actions.items) a.push_back(e->number);
    for (auto& e : XEinw_Load_Cases.items) l.push_back(e->number);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l, (std::vector<int>{1, 4, 5, 6}));
}

// The limit is inclusive: two load cases pass a limit of 2 and draw the warning only at 1.
TEST_F(XEinwTest, LoadCaseLimitWarnsOnlyWhenExceeded) {
    Add_Lf(1, 1, "a", nullptr);
    Add_Lf(2, 2, "b", nullptr);
    EXPECT_EQ(Warn_Lf_Limit(), 0);  // no limit
    Set_XEinw_Load_Case_Limit(2, "BRTH");
    EXPECT_EQ(Warn_Lf_Limit(), 0);
    Set_XEinw_Load_Case_Limit(1, "BRTH");
    EXPECT_EQ(Warn_Lf_Limit(), 1);
    EXPECT_TRUE(Log_Contains("Lastfälle auf maximal 1. Es sind aktuell 2 Lastfälle definiert."));
}

// The seven zeros are the counts and last ids, and the 2 is the view norm. The six terminators
// close actions, folders, load cases, imperfections, group names and comments, and are written
// even for empty lists.
TEST_F(XEinwTest, EmptyEditorWritesZeroCountsAndSixClosedLists) {
    XEinw_View_Norm = 2;
    EXPECT_EQ(Written_By([](std::FILE* f) { Write_XEinw_Block(f); }),
              "\nEINWIRK-2003 7\n 0 0 0 0 0 0 0 2\n -1\n -1\n -1\n -1\n -1\n -1\n");
}

// The checks between reading and writing show that positions became pointers, which equal bytes
// alone would not prove.
TEST_F(XEinwTest, Version7RoundTripsByteForByte) {
    const std::string block = Block_V7();
    auto in = Stream_Of(block);
    ASSERT_EQ(Read_XEinw_Block(in.get()), XEINW_READ_COMPLETE);
    ASSERT_EQ(XEinw_Actions.count(), 2);
    ASSERT_EQ(XEinw_Folders.count(), 2);
    ASSERT_EQ(XEinw_Load_Cases.count(), 4);
    EXPECT_EQ(XEinw_Folders.at(1)->parent, XEinw_Folders.at(0));
    EXPECT_EQ(XEinw_Folders.at(1)->kind, 2);
    EXPECT_EQ(XEinw_Folders.at(1)->bridge_type, 14);
    EXPECT_EQ(XEinw_Load_Cases.at(2)->folder, XEinw_Folders.at(1));
    EXPECT_EQ(XEinw_Load_Cases.at(3)->action, nullptr);
    EXPECT_EQ(XEinw_Imperfections.at(0)->row_count(), 2);
    // Byte 1 of the block has become a real line break in memory; the writer turns it back.
    EXPECT_EQ(*XEinw_Actions.at(1)->comment, "erste\nzweite Zeile");
    EXPECT_EQ(Get_XEinw_Group_Name(2), "Windrichtungen");
    EXPECT_EQ(Written_By([](std::FILE* f) { Write_XEinw_Block(f); }), block);
}

// One fixture per older version: the counts line, the action lines and
// (from version 2 on) the folder list as that version wrote them.
struct VersionCase {
    const char* label;
    std::string block;
    int norm;
    // Expected values of the first action, while duration1 belongs to the second. They differ
    // where the file has no class: 0 for the first action, 2 for the later one.
    int fatigue0, duration0, auto0;
    int duration1;
    bool has_folder;
};

// Builds the same content for versions 1 to 6, adding a field only from the version that
// introduced it. Version 1 also has its keyword without a version number.
std::string Old_Block(const char* keyword, int version) {
    const bool v1 = version == 1;
    std::string b = std::string("\n") + keyword + (v1 ? "" : " " + std::to_string(version)) + "\n";
    // Version 2 adds the folder count and version 3 the view norm, here 3.
    const std::string counts = v1 ? " 2 2 1 1 0 0\n" : version == 2 ? " 2 2 1 1 0 0 1\n" : " 2 2 1 1 0 0 1 3\n";
    b += counts;
    auto action = [&](int id, const char* name) {
        std::string l = " " + std::to_string(id) + " " + std::to_string(id) + " 2 7";
        if (version >= 4) l += " 1";                       // fatigue
        // Class 4 differs from every default, so a test can tell a value taken from the file from
        // one filled in by the reader.
        if (version >= 5) l += " 4";                       // duration class
        if (version >= 6) l += " 1";                       // automatic class
        return l + " 2 " + Q(name) + "\n";
    };
    b += action(1, "erste");
    b += action(2, "zweite");
    b += " -1\n";
    // Version 1 has no folder list at all, not even its terminator.
    if (!v1) b += " 0 0 0 0 0 0 2 " + Q("Ordner") + "\n -1\n";
    b += std::string(" 1 1 1 1 0") + (v1 ? "" : " 1") + " " + Q("Lastfall") + "\n -1\n";
    // Closes the imperfections and the group names; these versions have no comment list, and its
    // absence still counts as a complete read.
    b += " -1\n -1\n";
    return b;
}

class XEinwVersionTest : public XEinwTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(XEinwVersionTest, OlderVersionsReadWithTheirDefaults) {
    const VersionCase& c = GetParam();
    // Preset to a value no case expects, so that versions without a norm must actively set it to
    // 0.
    XEinw_View_Norm = 4;
    auto in = Stream_Of(c.block);
    ASSERT_EQ(Read_XEinw_Block(in.get()), XEINW_READ_COMPLETE);
    ASSERT_EQ(XEinw_Actions.count(), 2);
    ASSERT_EQ(XEinw_Load_Cases.count(), 1);
    EXPECT_EQ(XEinw_View_Norm, c.norm);
    EXPECT_EQ(XEinw_Actions.at(0)->vibrations, c.fatigue0);
    EXPECT_EQ(XEinw_Actions.at(0)->duration, c.duration0);
    EXPECT_EQ(XEinw_Actions.at(0)->auto_duration, c.auto0);
    // In version 6 the automatic class overrides the stored 4 with 3, while version 5, without
    // that flag, keeps the 4.
    EXPECT_EQ(XEinw_Actions.at(1)->duration, c.duration1);
    EXPECT_EQ(XEinw_Actions.at(1)->tree_state, 2);
    EXPECT_EQ(XEinw_Load_Cases.at(0)->folder != nullptr, c.has_folder);
    EXPECT_EQ(XEinw_Load_Cases.at(0)->action, XEinw_Actions.at(0));
}

// Snow (ψ 7) of a variable action gets class 3 when the class is automatic.
INSTANTIATE_TEST_SUITE_P(Versions, XEinwVersionTest,
                         ::testing::Values(VersionCase{"V2001", Old_Block("EINWIRK-2001", 1), 0, 0, 0, 0, 2, false},
                                           VersionCase{"V2", Old_Block("EINWIRK-2003", 2), 0, 0, 0, 0, 2, true},
                                           VersionCase{"V3", Old_Block("EINWIRK-2003", 3), 3, 0, 0, 0, 2, true},
                                           VersionCase{"V4", Old_Block("EINWIRK-2003", 4), 3, 1, 0, 0, 2, true},
                                           VersionCase{"V5", Old_Block("EINWIRK-2003", 5), 3, 1, 4, 0, 4, true},
                                           VersionCase{"V6", Old_Block("EINWIRK-2003", 6), 3, 1, 3, 1, 3, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Only the version number is raised. The content still has the version 7 layout, and the reader
// warns but reads it as complete.
TEST_F(XEinwTest, YoungerVersionReadsAfterTheWarning) {
    std::string block = Block_V7();
    block.replace(block.find("2003 7"), 6, "2003 9");
    auto in = Stream_Of(block);
    EXPECT_EQ(Read_XEinw_Block(in.get()), XEINW_READ_COMPLETE);
    EXPECT_TRUE(Log_Contains("einer jüngeren Version des Eingabemoduls erzeugt."));
    EXPECT_EQ(XEinw_Load_Cases.count(), 4);
}

// The names are assigned directly to get lengths that do not fit the fields. One pass through
// writer and reader brings them to 24 characters for actions and load cases and 31 for folders.
TEST_F(XEinwTest, NamesComeBackCutOrPadded) {
    Add_Action(1, 1, "x");
    XEinw_Actions.at(0)->name = "Eine sehr lange Einwirkungsbezeichnung";
    Add_Folder("f", XEinw_Actions.at(0));
    XEinw_Folders.at(0)->name = "Ein Ordner mit einem sehr langen Namen";
    Add_Lf(1, 1, "kurz", XEinw_Actions.at(0));
    XEinw_Load_Cases.at(0)->name = "kurz";
    const std::string block = Written_By([](std::FILE* f) { Write_XEinw_Block(f); });
    auto in = Stream_Of(block);
    ASSERT_EQ(Read_XEinw_Block(in.get()), XEINW_READ_COMPLETE);
    EXPECT_EQ(XEinw_Actions.at(0)->name, "Eine sehr lange Einwirku");
    EXPECT_EQ(XEinw_Folders.at(0)->name, "Ein Ordner mit einem sehr lange");
    EXPECT_EQ(XEinw_Load_Cases.at(0)->name, Pad("kurz", 24));
}

// Covers blocks whose header is found but whose content is broken, out of range or too long; these
// must be told apart from both complete and missing ones.
TEST_F(XEinwTest, PartlyReadBlocksSaySo) {
    struct Case {
        const char* what;
        std::string block;
    } cases[] = {
        {"cut after the actions", Block_V7().substr(0, Block_V7().find(" -1\n") + 4)},
        {"counts line short", "\nEINWIRK-2003 7\n 1 1\n"},
        {"group index 10", "\nEINWIRK-2003 7\n 0 0 0 0 0 0 0 0\n -1\n -1\n -1\n -1\n 10 " + Q("x") + "\n -1\n"},
        {"rows missing", "\nEINWIRK-2003 7\n 0 0 0 0 1 1 0 0\n -1\n -1\n -1\n 1 1 2 3 1 1 0.0 2.5 " + Q("i") +
                             "\n     4 1.0\n     ?\n -1\n -1\n -1\n"},
        {"comment of a missing object", "\nEINWIRK-2003 7\n 0 0 0 0 0 0 0 0\n -1\n -1\n -1\n -1\n -1\n 1 0 TXB1\n" +
                                            Q("x") + "\n -1\n"},
        // What the block cannot carry whole is refused, never kept cut or dropped.
        {"action name of 256 bytes", "\nEINWIRK-2003 7\n 1 1 0 0 0 0 0 0\n 1 1 1 1 1 0 1 2 " + Q(std::string(256, 'n')) +
                                         "\n -1\n -1\n -1\n -1\n -1\n -1\n"},
        {"action name unclosed at the end", "\nEINWIRK-2003 7\n 1 1 0 0 0 0 0 0\n 1 1 1 1 1 0 1 2 \xAE" "Eigen"},
        {"comment longer than a text block", "\nEINWIRK-2003 7\n 1 1 0 0 0 0 0 0\n 1 1 1 1 1 0 1 2 " + Q("G") +
                                                 "\n -1\n -1\n -1\n -1\n -1\n 1 0 TXB100000001\n" + Q("x") +
                                                 "\n -1\n"},
    };
    // The cases run one after another without a reset, as a read does not build on the lists of
    // the one before.
    for (const Case& c : cases) {
        auto in = Stream_Of(c.block);
        EXPECT_EQ(Read_XEinw_Block(in.get()), XEINW_READ_PARTIAL) << c.what;
    }
    // The same action with a name of 255 bytes reads whole (the editor's
    // field then shows its first 24).
    auto whole = Stream_Of("\nEINWIRK-2003 7\n 1 1 0 0 0 0 0 0\n 1 1 1 1 1 0 1 2 " + Q(std::string(255, 'n')) +
                           "\n -1\n -1\n -1\n -1\n -1\n -1\n");
    // Together with the 256-byte case above this fixes the boundary: 255 bytes are the longest
    // name that still reads as complete.
    EXPECT_EQ(Read_XEinw_Block(whole.get()), XEINW_READ_COMPLETE);
    // The imperfection announcing 3 rows with one readable keeps that row.
    auto in = Stream_Of(cases[3].block);
    Read_XEinw_Block(in.get());
    ASSERT_EQ(XEinw_Imperfections.count(), 1);
    // row_count gives the rows really read, not the 3 announced.
    EXPECT_EQ(XEinw_Imperfections.at(0)->row_count(), 1);
}

// Another keyword in the stream counts as missing, and the action added beforehand is gone: the
// old content is cleared even when nothing replaces it.
TEST_F(XEinwTest, MissingBlockLeavesTheEditorEmpty) {
    Add_Action(1, 1, "alt");
    auto in = Stream_Of("\nNACHWEISE-2003 1\n");
    EXPECT_EQ(Read_XEinw_Block(in.get()), XEINW_READ_MISSING);
    EXPECT_EQ(XEinw_Actions.count(), 0);
}

// The counts line gives 0 as last id for both lists although ids 4 and 6 follow. The reader raises
// the counters to these, so that newly issued ids cannot collide with them.
TEST_F(XEinwTest, IssuedIdentifiersStayAboveEveryIdentifierRead) {
    auto in = Stream_Of("\nEINWIRK-2003 7\n 1 0 1 0 0 0 0 0\n 4 1 1 1 1 0 1 2 " + Q("a") + "\n -1\n -1\n 6 1 1 1 0 0 " +
                        Q("l") + "\n -1\n -1\n -1\n -1\n");
    EXPECT_EQ(Read_XEinw_Block(in.get()), XEINW_READ_COMPLETE);
    EXPECT_EQ(XEinw_Actions.last_id, 4);
    EXPECT_EQ(XEinw_Load_Cases.last_id, 6);
}

// The one-based parents 2 and 1 make the two folders point at each other. The reader must break
// the loop, or a walk up the parents would never end; the test leaves open which folder loses its
// parent.
TEST_F(XEinwTest, FolderThatWouldBeItsOwnAncestorLosesItsParent) {
    auto in = Stream_Of("\nEINWIRK-2003 7\n 1 1 0 0 0 0 2 0\n 1 1 1 1 1 0 1 2 " + Q("a") + "\n -1\n 0 0 0 0 2 0 2 " +
                        Q("o1") + "\n 0 0 0 0 1 0 2 " + Q("o2") + "\n -1\n -1\n -1\n -1\n -1\n");
    EXPECT_EQ(Read_XEinw_Block(in.get()), XEINW_READ_PARTIAL);
    int without_parent = 0;
    for (auto& o : XEinw_Folders.items) without_parent += o->parent == nullptr;
    EXPECT_GE(without_parent, 1);
}

// In library mode the keyword line is neither written nor expected.
TEST_F(XEinwTest, LibraryModeWritesAndReadsTheBodyAlone) {
    auto in = Stream_Of(Block_V7());
    ASSERT_EQ(Read_XEinw_Block(in.get()), XEINW_READ_COMPLETE);
    XEinw_Library_Mode = 1;
    const std::string body = Written_By([](std::FILE* f) { Write_XEinw_Block(f); });
    EXPECT_EQ(body, Block_V7().substr(std::string("\nEINWIRK-2003 7\n").size()));
    auto lib = Stream_Of(body);
    // Without a header the reader cannot learn the version from the stream, so it has to be set
    // before the call.
    XEinw_Library_Version = 7;
    EXPECT_EQ(Read_XEinw_Block(lib.get()), XEINW_READ_COMPLETE);
    // The mode is global and is switched off again so that later reads and writes expect the
    // header.
    XEinw_Library_Mode = 0;
    EXPECT_EQ(XEinw_Load_Cases.count(), 4);
}

TEST_F(XEinwTest, StateBlockRoundTrips) {
    XEinwState s;
    s.view_norm = 5;
    s.view_flags = 3;
    s.selected_scheme = 9;
    s.scheme_count = 10;
    s.schemes = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    s.comments = {1, 0, 1, 0};
    s.fatigue_option = 1;
    s.duration_option = 1;
    s.help_key = "XEINW_GLOBAL";
    s.lf_limit = 40;
    s.program = "BRTH";
    const std::string text = Written_By([&](std::FILE* f) { Write_XEinw_State(f, &s); });
    EXPECT_EQ(text, "\nEINWIRK-STATE 0\n5 3\n9 10\n1\n0\n1\n0\n0\n0\n0\n0\n0\n0\n1 0 1 0\n1\n1\n" + Q("XEINW_GLOBAL") +
                        "\n40\n" + Q("BRTH") + "\n");
    XEinwState r;
    // The foreign header in front shows that the reader looks for its own keyword instead of
    // expecting it at the start.
    auto in = Stream_Of("\nEINWIRK-2003 7\n" + text);
    ASSERT_EQ(Read_XEinw_State(in.get(), &r), 1);
    EXPECT_EQ(Written_By([&](std::FILE* f) { Write_XEinw_State(f, &r); }), text);
    // A record cut short at its end is refused as a whole with 0, unlike an exchange block, which
    // can be partial.
    auto cut = Stream_Of(text.substr(0, text.size() - 10));
    EXPECT_EQ(Read_XEinw_State(cut.get(), &r), 0);
    EXPECT_EQ(Read_XEinw_State(nullptr, &r), 0);
}

// The selection is held as a position among the enabled schemes but saved as a slot number. With
// slots 0 and 2 enabled, the running position is 0 for slots 0 and 1 and 1 for slots 2 to 9, so
// position 1 is saved as 9 and restored as 1.
TEST_F(XEinwTest, StateRecordCarriesTheEditorsSettings) {
    Wizard_Schemes[0].enabled = 1;
    Wizard_Schemes[2].enabled = 1;
    Wizard_Selected_Scheme = 1;
    XEinw_View_Norm = 2;
    Set_XEinw_Load_Case_Limit(12, "PROG");
    XEinwState s;
    ASSERT_EQ(Save_XEinw_State(&s), 1);
    EXPECT_EQ(s.scheme_count, 10);
    EXPECT_EQ(s.selected_scheme, 9);  // the last slot at the chosen position
    // Clears the globals and the assistant first, so that the values checked afterwards can only
    // come from the record.
    Reset_XEinw_Globals();
    Reset_Wizard();
    ASSERT_EQ(Restore_XEinw_State(&s), 1);
    EXPECT_EQ(XEinw_View_Norm, 2);
    EXPECT_EQ(Wizard_Selected_Scheme, 1);
    EXPECT_EQ(Wizard_Schemes[2].enabled, 1);
    EXPECT_EQ(XEinw_Lf_Limit.limit, 12);
    EXPECT_EQ(Save_XEinw_State(nullptr), 0);
}

TEST_F(XEinwTest, ArgsBlockRoundTrips) {
    XEinwArgs a;
    a.flags = XEINW_ARG_PROTECTED | XEINW_ARG_LIST_B;
    a.select_einw = 3;
    a.protect_lf = 7;
    a.list_b = {1, 2, 999};
    a.list_c = {0};
    const std::string text = Written_By([&](std::FILE* f) { Write_XEinw_Args(f, &a); });
    // The line "0 3 1" gives the lengths of the three lists, and 576 is the two flags combined.
    // Unset selections are -1, and the list entries follow one per line.
    EXPECT_EQ(text, "\nEINWIRK-ARGS 7\n0 3 1\n576\n3 -1 -1\n-1 7 -1\n1\n2\n999\n0\n");
    auto in = Stream_Of(text);
    auto r = Read_XEinw_Args(in.get());
    ASSERT_TRUE(r);
    EXPECT_EQ(Written_By([&](std::FILE* f) { Write_XEinw_Args(f, r.get()); }), text);
    // A null record is written like an empty one: no flags, no lists and all six selections at -1.
    EXPECT_EQ(Written_By([](std::FILE* f) { Write_XEinw_Args(f, nullptr); }),
              "\nEINWIRK-ARGS 7\n0 0 0\n0\n-1 -1 -1\n-1 -1 -1\n");
    // Dropping 4 bytes leaves 99 of the 999 and nothing for list_c, whose announced length is 1.
    auto cut = Stream_Of(text.substr(0, text.size() - 4));
    EXPECT_FALSE(Read_XEinw_Args(cut.get()));
    // A huge announced length with no entries behind it must lead to a null result.
    auto huge = Stream_Of("\nEINWIRK-ARGS 7\n999999999 0 0\n0\n");
    EXPECT_FALSE(Read_XEinw_Args(huge.get()));
}

}  // namespace
