// The check-definition loader: the shipped files and malformed entries.

#include <filesystem>

#include "checkset/checkset_state.h"
#include "ck_fixture.h"
#include "combination/factors.h"
#include "model/input_file.h"
#include "nad/nad_apply_ec0.h"
#include "nad/nad_common.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "platform/files.h"
#include "platform/screen.h"

// These tests feed check definitions to the loader and examine what it leaves in the shared state
// behind Nchw_Type_State: the list of types, their option sheets and the structure tree. Shipped
// files are read under their own names. The other cases assemble a short text, mostly with Entry,
// and pass it to load_def of the CheckLib fixture. Since that state is global and a successful
// load is not repeated, the reset function puts the tables, flags and file state back to their
// start, so that one test does not see what another loaded.
void Reset_Checkset_For_Tests() {
    Reset_Checkset_State();
    Reset_Combination_State();
    Reset_Comb_List_State();
    Reset_Nachweis_Val_Tables();
    Reset_Comb_Rule_Flags();
    Reset_Loads_State();
    Reset_Input_File_State();
    Nad_Reset_Set_State();
    Nad_Reset_Common_State();
    Nad_Reset_EC0_Hooks();
    Design_EC5_Nad_Params = nullptr;
    // The built-in values go in after the resets above, so a test starts from them and not from
    // what an earlier test had set.
    Nad_Fill_Builtin_Defaults();
    // The log is emptied after the steps above, so a test that searches its entries finds nothing
    // that they may have put there.
    Platform_Log_Clear();
    Clear_Answers();
}

namespace {

// One type entry with the given options (text between colour and object
// kinds) and tail.
std::string Entry(int id, const std::string& options, const std::string& tail = "0\n1.0\n") {
    // The order of the parts is the order of reading: id and ten numbers, three quoted texts,
    // three numbers, the options closed by -1, then the tail. The default tail is a count of 0
    // object kinds and the factor 1.0. With empty options a blank line stands before the -1, which
    // the loader skips.
    return std::to_string(id) + " 4 1 1 1 1 0 0 2 2 1\n«Typ " + std::to_string(id) + "» «Beschreibung» «XK»\n0 0 0\n" +
           options + "\n-1\n" + tail;
}

// One shipped file and the ids it must yield. The ids have to be in ascending order, because the
// tree's ids are sorted before they are compared with this list.
struct ShippedCase {
    std::string file;
    std::vector<int> ids;
};

class ShippedDefs : public CheckLib, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedDefs, ReadWithTheirTypesAndTree) {
    use_folder(BRTH_DATA_DIR);
    Set_Nchw_Def_Filename(GetParam().file.c_str());
    ASSERT_EQ(Load_Nchw_Definitions(), 1);
    const auto types = Nchw_Type_List();
    std::vector<int> ids;
    for (const NchwType* t : types) ids.push_back(t->id);
    // Vectors are compared as a whole, so a missing, additional or reordered type fails here.
    EXPECT_EQ(ids, GetParam().ids);
    for (const NchwType* t : types) {
        SCOPED_TRACE(t->id);
        // The hundreds of the id tell the rule: 121 expects rule 1, 221 expects rule 2.
        const bool din = t->id < 200;
        EXPECT_EQ(t->rule, din ? 1 : 2);
        EXPECT_EQ(t->stdRule, t->rule);
        EXPECT_EQ(t->extrMask & 1, 1);
        EXPECT_EQ(t->lkomMask & 1, 1);
        EXPECT_EQ(t->calcMode, 1);
        EXPECT_EQ(t->charFactor, 1.0);
        EXPECT_EQ(t->objectKindCount, 0);
        // Names are held at a fixed width of 50, filled with blanks; Name221 below is built to the
        // same width.
        EXPECT_EQ(t->name.size(), 50u);
        // The last two digits give the check regardless of the rule: 122 and 222 both give 22 and
        // so expect check kind 2, while 121 gives 21 and expects kind 1.
        const int sub = t->id % 100;
        const bool sls = sub == 22 || sub == 23 || sub == 26;
        EXPECT_EQ(t->checkKind, sls ? 2 : 1);
        EXPECT_EQ(t->stdCheckKind, t->checkKind);
        if (sub == 22) {
            EXPECT_EQ(t->stdCombination, 1);
        }
        if (sub == 23) {
            EXPECT_EQ(t->stdCombination, 4);
        }
    }
    const NchwTypeState& s = Nchw_Type_State();
    EXPECT_EQ(s.Nchw_Has_Type_Structure, 1);
    ASSERT_TRUE(s.root);
    ASSERT_EQ(s.root->children.size(), 2u);
    // The ids below both groups are gathered and sorted, since the order in the tree may differ
    // from that of the list. Equality with the expected ids then shows that each type hangs in the
    // tree exactly once.
    std::vector<int> in_tree;
    for (const auto& group : s.root->children) {
        EXPECT_EQ(group->typeId, 0);
        for (const auto& node : group->children) {
            in_tree.push_back(node->typeId);
            EXPECT_EQ(node->label, Find_Nchw_Type(node->typeId)->name);
        }
    }
    std::sort(in_tree.begin(), in_tree.end());
    EXPECT_EQ(in_tree, GetParam().ids);
}

// The test name is the file name cut to 8 characters, NACH0171 from NACH0171.DEF, because a dot is
// not allowed in a GoogleTest parameter name.
INSTANTIATE_TEST_SUITE_P(Data, ShippedDefs,
                         ::testing::Values(ShippedCase{"NACH0171.DEF", {121, 122, 123, 124}},
                                           ShippedCase{"NACH0172.DEF", {121, 122, 123, 124}},
                                           ShippedCase{"NACH0173.DEF", {121, 122, 123, 124}},
                                           ShippedCase{"NACH1171.DEF", {221, 222, 224}},
                                           ShippedCase{"NACH1172.DEF", {221, 222, 224}},
                                           ShippedCase{"NACH1173.DEF", {221, 222, 224, 226}}),
                         [](const auto& info) { return info.param.file.substr(0, 8); });

TEST_F(CheckLib, FlagsAreDecimalOrHexadecimalAndTheIdDecimal) {
    // A leading zero does not mean octal: 0121 is the id 121 and 020 is 20, not 16. The prefix 0x
    // does count in the flags, so 0x10 gives 16.
    ASSERT_EQ(load_def("«»\n0121 4 0x10 020 1 1 0 0 2 2 0x1\n«A» «B» «C»\n0 0 0\n-1\n0\n1.0\n"), 1);
    const NchwType* t = Find_Nchw_Type(121);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->extrMask, 16);
    EXPECT_EQ(t->lkomMask, 20);
    EXPECT_EQ(t->calcMode, 1);
}

// A type has 20 option slots. Further options are still read, but each lands in the last slot:
// number 21 replaces number 20 with its label and its position, and slots 0 to 18 stay as they
// were.
TEST_F(CheckLib, TwentyOneOptionsKeepTheLastInTheTwentiethSlot) {
    std::string options;
    for (int i = 1; i <= 21; ++i)
        options += std::to_string(i) + " L 0 # 10 «Option " + std::to_string(i) + "»\n";
    testing::internal::CaptureStdout();
    ASSERT_EQ(load_def("«»\n" + Entry(221, options)), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string line = "maximale Anzahl von <IndivNachweisPropsButtons> erreicht!!\n";
    // With 21 options the message is expected twice, so it is not limited to one per type.
    EXPECT_EQ(out, line + line);
    const NchwType* t = Find_Nchw_Type(221);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->optionCount, 20);
    EXPECT_EQ(t->option[18].label, "Option 19");
    EXPECT_EQ(t->option[19].label, "Option 21");
    EXPECT_EQ(t->option[19].pos, 21);
}

TEST_F(CheckLib, GapEntriesBelongToTheFollowingButton) {
    const std::string options =
        "1 L 1 # 10 «erste»\n0 Y 12\n2 A 0 5 1 (1 0) 10 «zweite»\n3 A 0 5 2 # 10 «dritte»\n4 T 3 0 10 «Text»\n"
        "0 Y 40";
    ASSERT_EQ(load_def("«»\n" + Entry(221, options)), 1);
    const NchwType* t = Find_Nchw_Type(221);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->optionCount, 4);
    EXPECT_EQ(t->option[0].gap, 0);
    // The gap of 12 is used up by this button; the next one has 0 again.
    EXPECT_EQ(t->option[1].gap, 12);
    EXPECT_EQ(t->option[1].kind, NCHW_OPTION_ALTERNATIVE);
    EXPECT_EQ(t->option[1].group, 5);
    EXPECT_EQ(t->option[1].ctrlPos, 1);
    EXPECT_EQ(t->option[2].gap, 0);
    EXPECT_EQ(t->option[3].kind, NCHW_OPTION_TEXT);
    // A text line brings its own gap, the first number after the T, without an entry of kind Y.
    EXPECT_EQ(t->option[3].gap, 3);
    EXPECT_EQ(t->option[4].kind, 0);  // the trailing gap is no option
    // Sheet height: 90, four rows of 19, the gaps 12 and 3.
    EXPECT_EQ(t->optionsHeight, 90 + 4 * 19 + 12 + 3);
}

TEST_F(CheckLib, ATypeWithoutOptionsKeepsAnEmptySheet) {
    ASSERT_EQ(load_def("«»\n" + Entry(221, "")), 1);
    const NchwType* t = Find_Nchw_Type(221);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->optionCount, 0);
    // The base height of 90 is counted only once a sheet has options; without them the height is
    // 0, not 90.
    EXPECT_EQ(t->optionsHeight, 0);
    EXPECT_EQ(t->optionsWidth, 0);
}

// The load still returns 1, as the types before the broken entry are usable. Entry 224 is well
// formed, yet it is not found: after the error the loader has no sure place to go on from.
TEST_F(CheckLib, ABrokenEntryIsInvisibleAndEndsTheList) {
    // The second entry lacks the quotes of its name.
    ASSERT_EQ(load_def("«»\n" + Entry(221, "") + "222 4 1 1 1 1 0 0 2 2 1\nName ohne Anfuehrung\n" + Entry(224, "")),
              1);
    EXPECT_NE(Find_Nchw_Type(221), nullptr);
    EXPECT_EQ(Find_Nchw_Type(222), nullptr);
    EXPECT_EQ(Find_Nchw_Type(224), nullptr);
    // The broken entry stays in the list of types but is not counted as complete. Code that walks
    // the list directly must therefore stop at completeCount, or use Nchw_Type_List, which leaves
    // such an entry out.
    EXPECT_EQ(Nchw_Type_State().completeCount, 1);
    EXPECT_EQ(Nchw_Type_State().types.size(), 2u);
}

// The tail holds the count of object kinds but not the factor, so the text ends in the middle of
// entry 222. Reaching the end of the file does not make an entry complete.
TEST_F(CheckLib, AnEntryWithoutItsFactorAtTheEndIsInvisible) {
    ASSERT_EQ(load_def("«»\n" + Entry(221, "") + Entry(222, "", "0\n")), 1);
    EXPECT_NE(Find_Nchw_Type(221), nullptr);
    EXPECT_EQ(Find_Nchw_Type(222), nullptr);
    EXPECT_EQ(Nchw_Type_List().size(), 1u);
}

TEST_F(CheckLib, ObjectKindsAreReadUpToAMissingLabel) {
    ASSERT_EQ(load_def("«»\n" + Entry(221, "", "2\n5 0 «Stäbe»\n6 1 «»\n1.0\n")), 1);
    const NchwType* t = Find_Nchw_Type(221);
    ASSERT_NE(t, nullptr);
    // Two kinds are announced, but the second has an empty label, so the count becomes 1. The
    // entry itself stays valid and can be found.
    EXPECT_EQ(t->objectKindCount, 1);
    EXPECT_EQ(t->objectKind[0], 5);
    EXPECT_EQ(t->objectLabel[0], Cp850("Stäbe"));
}

struct StructureCase {
    const char* name;
    const char* structure;
    // Expected Nchw_Has_Type_Structure: 1 when the section was read up to its closing #, 0 after a
    // format error.
    int result;
    int first_type;          // id of the first type node below the first group, 0 none
    const char* first_label;  // its label
    const char* message;     // stdout
};

class Structure : public CheckLib, public ::testing::WithParamInterface<StructureCase> {};

TEST_P(Structure, IsReadAsFarAsItGoes) {
    const StructureCase& c = GetParam();
    testing::internal::CaptureStdout();
    // A broken structure does not fail the load. The result stays 1, and the error shows in the
    // flag and in the message on stdout, which is why the capture starts before this call.
    ASSERT_EQ(load_def("«»\n" + Entry(221, "") + "#COLORS\n0 0 0 0\n5 255 0 0\n-1\n#STRUCTURE\n" + c.structure),
              1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
    const NchwTypeState& s = Nchw_Type_State();
    EXPECT_EQ(s.Nchw_Has_Type_Structure, c.result);
    // The root exists after an error too, with the nodes read up to that point below it. In the
    // case BadToken the type 221 is still there although the flag is 0.
    ASSERT_TRUE(s.root);
    EXPECT_EQ(s.root->label, "ROOT");
    // A 0 skips this part, for the cases that break off before a type node is made.
    if (c.first_type) {
        ASSERT_FALSE(s.root->children.empty());
        ASSERT_FALSE(s.root->children[0]->children.empty());
        const NchwStructNode& n = *s.root->children[0]->children[0];
        EXPECT_EQ(n.typeId, c.first_type);
        EXPECT_EQ(n.label, c.first_label);
    }
    EXPECT_NE(Find_Nchw_Type(221), nullptr);
}

// 7 characters and 43 blanks make the name width of 50. The cases below keep the pointer from
// c_str(), so this string must outlive them and must not be changed.
const std::string Name221 = "Typ 221" + std::string(43, ' ');

// The cases cover a full tree, an id without a type, which keeps its node with a label of question
// marks, and three breaks. A text that ends without # gives the same message as an unknown token.
INSTANTIATE_TEST_SUITE_P(
    Cases, Structure,
    ::testing::Values(
        StructureCase{"Complete", "* «G» (1 0 0 1 0)\n{\n+ 221 (0 5 0 1 0)\n}\n#\n", 1, 221, Name221.c_str(), ""},
        StructureCase{"UnknownType", "* «G» (1 0 0 1 0)\n{\n+ 999 (0 0 0 1 0)\n}\n#\n", 1, 999, "????????", ""},
        StructureCase{"BadToken", "* «G» (1 0 0 1 0)\n{\n+ 221 (0 0 0 1 0)\n?\n", 0, 221, Name221.c_str(),
                      "Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n"},
        StructureCase{"TypeWithoutId", "* «G» (1 0 0 1 0)\n{\n+ x\n", 0, 0, "",
                      "Formatfehler in Nachweis.def (Kap. STRUCTURE); Nachweis-Id?\n"},
        StructureCase{"NoEnd", "* «G»\n", 0, 0, "",
                      "Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckLib, StructureColoursComeFromTheTableOrTheirDefaults) {
    ASSERT_EQ(load_def("«»\n" + Entry(221, "") +
                       "#COLORS\n0 0 0 0\n5 255 0 0\n-1\n#STRUCTURE\n* «G» (1 5 7 40 5)\n{\n+ 221 (0 0 0 1 0)\n}\n#\n"),
              1);
    const NchwStructNode& g = *Nchw_Type_State().root->children[0];
    // 69632 is 4096 + 65536: the first attribute 1 adds 65536, and the type below with 0 there has
    // 4096 alone. The next three attributes are the indexes for text, symbol and background.
    EXPECT_EQ(g.textStyle, 69632);
    EXPECT_EQ(g.textColour, Nearest_RGB_Color(255, 0, 0));
    EXPECT_EQ(g.symbolColour, 0);  // index 7 not set by "#COLORS"
    EXPECT_EQ(g.background, WHITE_CI);  // 40 is outside the table
    EXPECT_EQ(g.children[0]->textStyle, 4096);
}

// The tree links walk the nodes in the file's order: two groups below the
// root, the first holding two types, the second empty.
TEST_F(CheckLib, StructureLinksFollowTheFileOrder) {
    ASSERT_EQ(load_def("«»\n" + Entry(221, "") + Entry(222, "") +
                       "#COLORS\n-1\n#STRUCTURE\n* «A» (0 0 0 0 0)\n{\n+ 221 (0 0 0 0 0)\n+ 222 (0 0 0 0 0)\n}\n"
                       "* «B» (0 0 0 0 0)\n#\n"),
              1);
    const NchwStructNode* root = Nchw_Type_State().root.get();
    ASSERT_NE(root, nullptr);
    // The root has no parent and hence no sibling; a walk over the tree ends here.
    EXPECT_EQ(root->nextSibling(), nullptr);
    const NchwStructNode* a = root->firstChild();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->label, "A");
    ASSERT_NE(a->firstChild(), nullptr);
    EXPECT_EQ(a->firstChild()->typeId, 221);
    ASSERT_NE(a->firstChild()->nextSibling(), nullptr);
    EXPECT_EQ(a->firstChild()->nextSibling()->typeId, 222);
    // The last type of a group does not lead on to the next group. To get from 222 to B a walk
    // must go up to the parent first.
    EXPECT_EQ(a->firstChild()->nextSibling()->nextSibling(), nullptr);
    const NchwStructNode* b = a->nextSibling();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->label, "B");
    EXPECT_EQ(b->firstChild(), nullptr);
    EXPECT_EQ(b->nextSibling(), nullptr);
    EXPECT_EQ(b->parent, root);
}

// One node read on its own after its token: group or type, with or without
// its attributes; a missing label or id gives no node and the message.
TEST_F(CheckLib, AStructureNodeIsReadAfterItsToken) {
    // The types must be loaded before a node is read, because the node takes its label from them:
    // 221 gets its name, 77 gets question marks. As this text has no colours, index 0 yields 0.
    ASSERT_EQ(load_def("«»\n" + Entry(221, "")), 1);
    struct Case {
        // 1 reads a group, 2 a type, standing for the tokens * and + that the caller has already
        // consumed.
        int mode;
        const char* text;
        bool made;
        int type_id;
        std::string label;
        int style;
        int background;  // colour 0 of the table (not set: 0), or the default without attributes
        const char* message;
    } cases[] = {
        {1, " «Gruppe» (1 0 0 0 0)", true, 0, "Gruppe", 69632, 0, ""},
        {2, " 221 (0 0 0 40 0)", true, 221, Name221, 4096, WHITE_CI, ""},
        {2, " 77", true, 77, "????????", 0, WHITE_CI, ""},
        {1, " Gruppe", false, 0, "", 0, 0, "Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n"},
        {2, " 0 (0 0 0 0 0)", false, 0, "", 0, 0, "Formatfehler in Nachweis.def (Kap. STRUCTURE); Nachweis-Id?\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FilePtr f(std::tmpfile());
        // The bytes are written in code page 850, the encoding of the definition files, in which
        // the quotes « and » are one byte each.
        const std::string bytes = Cp850(c.text);
        std::fwrite(bytes.data(), 1, bytes.size(), f.get());
        // Writing left the position at the end; C also requires a reposition between writing to
        // and reading from the same stream.
        std::rewind(f.get());
        testing::internal::CaptureStdout();
        std::unique_ptr<NchwStructNode> n = Read_Nchw_Structure_Node(f.get(), c.mode);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.message);
        // Stops the test on a mismatch, so that the lines below do not use a null node. The cases
        // that expect none end at the continue.
        ASSERT_EQ(n != nullptr, c.made);
        if (!n) continue;
        EXPECT_EQ(n->typeId, c.type_id);
        EXPECT_EQ(n->label, c.label);
        EXPECT_EQ(n->textStyle, c.style);
        EXPECT_EQ(n->background, c.background);
        EXPECT_EQ(n->firstChild(), nullptr);
    }
}

TEST_F(CheckLib, AMissingFileReportsAndLoadsLater) {
    Set_Nchw_Def_Filename("fehlt.def");
    EXPECT_EQ(Load_Nchw_Definitions(), 0);
    // A failed load must leave this false, or the later call would return at once without reading
    // the file that has arrived by then.
    EXPECT_FALSE(Nchw_Type_State().loaded);
    bool reported = false;
    for (const auto& e : Platform_Log_Entries())
        if (e.find("Dateieröffungsfehler:") != std::string::npos) reported = true;
    EXPECT_TRUE(reported);
    put("fehlt.def", "«»\n" + Entry(221, ""));
    EXPECT_EQ(Load_Nchw_Definitions(), 1);
    // With the file gone, the next call can return 1 only from what is already in memory.
    std::filesystem::remove(folder / "fehlt.def");
    EXPECT_EQ(Load_Nchw_Definitions(), 1);  // loaded once, not read again
    EXPECT_NE(Find_Nchw_Type(221), nullptr);
}

// The factor file the definitions name is read from the private data path
// each time the definitions are loaded.
TEST_F(CheckLib, LoadingTheDefinitionsReadsTheirFactorFile) {
    put("eigene.val", "DIN1045_psi_X: 7 7 7 7 7 7 7 7 7 7 7\n");
    // The name must be set before the load, since the factor file is read as part of it.
    Set_Nchw_Val_Filename("eigene.val");
    ASSERT_EQ(load_def("«»\n" + Entry(221, "")), 1);
    EXPECT_EQ(Nachweis_Val_Tables().DIN1045_psi_X[0], 7.0);
    // A null pointer brings the default name back.
    Set_Nchw_Val_Filename(nullptr);
    EXPECT_EQ(Nchw_Type_State().Nchw_Lib_Val_Filename, "nachweis.val");
    // The factors are global, so the sevens would otherwise remain for the tests that follow.
    Reset_Nachweis_Val_Tables();
}

TEST_F(CheckLib, LongFileNamesAreCutToTheirBuffer) {
    Set_Nchw_Def_Filename(std::string(80, 'a').c_str());
    // Of the 80 characters 32 are kept; the rest is dropped without an error.
    EXPECT_EQ(Nchw_Type_State().Nchw_Lib_Def_Filename.size(), 32u);
    Set_Nchw_Def_Filename(nullptr);
    EXPECT_EQ(Nchw_Type_State().Nchw_Lib_Def_Filename, "nachweis.def");
}

TEST_F(CheckLib, OptionValuesMapToKernelPositionsAndBack) {
    // Options in type order: logical at 3, radio group at 1 (two buttons),
    // a text line, a logical at 2.
    const std::string options =
        "3 L 1 # 10 «a»\n1 A 0 7 1 # 10 «b1»\n1 A 0 7 2 # 10 «b2»\n9 T 0 0 10 «t»\n2 L 0 # 10 «c»";
    ASSERT_EQ(load_def("«»\n" + Entry(221, options)), 1);
    // One value per option in type order, the text line included: 1 for position 3, 2 and 0 for
    // the two radio buttons, 0 for the text, 1 for position 2.
    const int values[5] = {1, 2, 0, 0, 1};
    // The nines show that the call writes all four places: no option has position 4, so pos[3]
    // must turn from 9 to 0.
    int pos[4] = {9, 9, 9, 9};
    Option_Values_To_Positions(221, values, 5, pos, 4);
    EXPECT_EQ(pos[0], 2);  // the group's value from its first button
    EXPECT_EQ(pos[1], 1);
    EXPECT_EQ(pos[2], 1);
    EXPECT_EQ(pos[3], 0);
    int back[20];
    // The result counts the options of the type, not the positions: five, with both radio buttons
    // and the text line.
    EXPECT_EQ(Positions_To_Option_Values(221, pos, 4, back, 20), 5);
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[1], 2);
    EXPECT_EQ(back[2], 0);  // second radio button
    EXPECT_EQ(back[4], 1);
    // An unknown type has no options, so the count is 0.
    EXPECT_EQ(Positions_To_Option_Values(999, pos, 4, back, 20), 0);
}

}  // namespace
