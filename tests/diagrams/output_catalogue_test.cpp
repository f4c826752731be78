/*
 * Checks how PSL control files become a catalogue and the print and screen lists, and how those
 * lists tell whether an output object is selected. The first tests feed short texts straight to
 * the readers through a temporary stream; the later ones put whole files into a fresh folder, or
 * use the shipped data, and load them with Psl_Load_Control_Files. The loaded lists are shared
 * state behind Psl_Lists, so the loading tests reset them at their end. Psl_Reset_Output_Lists
 * runs after a load and before the sub entries, which hold one state per entry and object, are
 * looked at.
 */
#include "diagrams/output_catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <vector>

#include "diagrams/output_catalogue_test.h"
#include "diagrams/selection_files.h"
#include "diagrams/selection_query.h"

namespace {

// Hands a text to the readers, which take a FILE pointer. The temporary file belongs to this
// object and goes away with it, so f must not be used after the object's lifetime.
struct MemFile {
    explicit MemFile(const std::string& text) {
        f = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), f);
        // Besides going back to the first byte, this is what allows reading on a stream that has
        // just been written.
        std::rewind(f);
    }
    ~MemFile() { std::fclose(f); }
    std::FILE* f;
};

// The reads run in sequence on one stream, so each expectation depends on where the call before it
// stopped.
TEST(PslReaders, IntegersQuotedFieldsAndLineInts) {
    MemFile m(" 12 0x1F -7 010 " + Q(std::string(250, 'a')) + " " + Q("kurz   ") + "\n 5 0x10\n");
    int v = 0;
    ASSERT_TRUE(Psl_Read_Int(m.f, v));
    EXPECT_EQ(v, 12);
    ASSERT_TRUE(Psl_Read_Int(m.f, v));
    EXPECT_EQ(v, 31);
    ASSERT_TRUE(Psl_Read_Int(m.f, v));
    EXPECT_EQ(v, -7);
    ASSERT_TRUE(Psl_Read_Int(m.f, v));
    EXPECT_EQ(v, 10);  // leading zeros are decimal
    std::string s;
    ASSERT_TRUE(Psl_Read_Quoted_Field(m.f, s, 300));
    // The text has 250 characters and the call allows 300, yet the field ends at 200.
    EXPECT_EQ(s.size(), 200u);
    ASSERT_TRUE(Psl_Read_Quoted_Field(m.f, s, 3));
    // A size of 3 yields two characters of the text.
    EXPECT_EQ(s, "ku");
    int line[3] = {9, 9, 9};
    // Only the line end is left after the quoted field. The call still succeeds and overwrites the
    // 9s with zeros; numbers a line lacks read as 0, as line[2] shows below.
    ASSERT_TRUE(Psl_Read_Line_Ints(m.f, line, 3));  // the rest of the first line: nothing
    EXPECT_EQ(line[0], 0);
    ASSERT_TRUE(Psl_Read_Line_Ints(m.f, line, 3));
    EXPECT_EQ(line[0], 5);
    EXPECT_EQ(line[1], 16);
    EXPECT_EQ(line[2], 0);
    EXPECT_FALSE(Psl_Read_Line_Ints(m.f, line, 1));  // end of file
    // One text has no opening byte 0xAE, the other opens a field and ends without 0xAF; both must
    // be refused.
    MemFile open(" kein Feld"), unclosed(" \xAEoffen");
    EXPECT_FALSE(Psl_Read_Quoted_Field(open.f, s, 10));
    EXPECT_FALSE(Psl_Read_Quoted_Field(unclosed.f, s, 10));
}

TEST(PslCatalogue, ClassItemsTakeTheirStates) {
    // The third number of an item is its state, the fourth its class key. A state of -1 leaves the
    // choice to the class: class 5 gives 0, while 77 names no class in this catalogue.
    MemFile m(Catalog_Text({0}, " 3\n 1 10 -1 5 1 " + Q("a") + "\n 2 11 -1 77 2 " + Q("b") + "\n 3 12 0 5 3 " +
                                    Q("c") + "\n"));
    auto c = Psl_Read_Catalog(m.f);
    ASSERT_TRUE(c);
    // Continues on the same stream behind the descriptors, so the catalogue has to be read first.
    ASSERT_TRUE(Psl_Read_Class_Items(m.f, *c));
    ASSERT_EQ(c->items.size(), 3u);
    EXPECT_EQ(c->items[0]->initial_state, 0);  // the class's default state
    EXPECT_EQ(c->items[1]->object_class, nullptr);
    EXPECT_EQ(c->items[1]->initial_state, 1);  // no class: on
    EXPECT_EQ(c->items[2]->initial_state, 0);
    EXPECT_TRUE(Psl_Select_Descriptor(*c, 0));
    EXPECT_EQ(c->name, "Variante 0");
}

TEST(PslEntries, OrdersKeysAndNodes) {
    PslOutputList list;
    auto g = std::make_unique<PslGroup>();
    g->key = 2;
    list.groups.push_back(std::move(g));
    // Two nodes? one node (key -999, order 4) with one child; then four
    // leaves: -999, -999, 7, -999 in group 2 and one of an unknown group.
    const std::string text = " 5 1\n" + std::string(" 1 -999 -3 2 4 ") + Q("Knoten") + " 0 0\n" + " 1 0\n" +
                             " 1 -999 -1 2 -999 " + Q("Kind") + " 0 0\n" + " 1 -999 -1 2 -999 " + Q("A") + " 0 0\n" +
                             " 1 -999 1 2 -999 " + Q("B") + " 0 0\n" + " 1 -999 1 2 7 " + Q("C") + " 0x10 3\n" +
                             " 1 -999 1 2 -999 " + Q("D") + " 0 0\n" + " 1 55 1 99 1 " + Q("Fremd") + " 0 0\n";
    MemFile m(text);
    ASSERT_TRUE(Psl_Read_Top_Entries(m.f, list));
    // Entries are kept in one flat list in file order, nodes first: the node, its child, then the
    // five leaves announced by the leading 5. The tree exists only through the parent pointers.
    ASSERT_EQ(list.entries.size(), 7u);
    const PslEntry& node = *list.entries[0];
    // A key of -999 is filled from the order: the node gets 4 plus the node bit, and leaf A, whose
    // order becomes 6, gets the plain key 6.
    EXPECT_EQ(node.key, 4 | PSL_KEY_NODE);
    EXPECT_EQ(node.initial_state, 0);
    EXPECT_EQ(list.entries[1]->parent, &node);
    EXPECT_EQ(list.entries[1]->order, 5);  // after the node's order 4
    EXPECT_EQ(list.entries[2]->order, 6);
    EXPECT_EQ(list.entries[2]->key, 6);
    EXPECT_EQ(list.entries[2]->initial_state, 1);
    // C brings its own order 7, and D, numbered automatically, follows with 8.
    EXPECT_EQ(list.entries[4]->order, 7);
    EXPECT_EQ(list.entries[4]->mask, 0x10);
    EXPECT_EQ(list.entries[4]->value, 3);
    EXPECT_EQ(list.entries[5]->order, 8);
    // Group 99 is not in the list; the entry is kept all the same, without a group.
    EXPECT_EQ(list.entries[6]->group, nullptr);
    // A mask of 0 in the file turns into 0xFFFF, whereas C's 0x10 above stays as written.
    EXPECT_EQ(list.entries[1]->mask, 0xFFFF);
}

TEST(PslEntries, ThreeLeavesOfAnEmptyGroupCountFromOne) {
    PslOutputList list;
    auto g = std::make_unique<PslGroup>();
    g->key = 3;
    list.groups.push_back(std::move(g));
    MemFile m(" 3 0\n 1 -999 1 3 -999 " + Q("a") + " 0 0\n 1 -999 1 3 -999 " + Q("b") + " 0 0\n 1 -999 1 3 -999 " +
              Q("c") + " 0 0\n");
    ASSERT_TRUE(Psl_Read_Top_Entries(m.f, list));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.entries[static_cast<std::size_t>(i)]->order, i + 1);
}

TEST(PslEntries, NestingIsCapped) {
    PslOutputList list;
    std::string text;
    // Each round announces no leaves and one node, then gives that node. The next round's counts
    // are read as the node's children, so every round goes one level deeper.
    for (int i = 0; i < PSL_MAX_ENTRY_DEPTH + 5; ++i) text += " 0 1\n 1 1 1 0 1 " + Q("n") + " 0 0\n";
    MemFile m(text);
    EXPECT_FALSE(Psl_Read_Top_Entries(m.f, list));
}

class PslLoad : public ::testing::Test {
protected:
    PslFolder dir;
    // Writes a catalogue with the given descriptors and the two list files it names. SP.PSL and
    // SS.PSL are named there too but not written, and the load still returns 1. Tests replace
    // single files afterwards.
    void ship(std::initializer_list<int> keys = {0}) {
        dir.write("OBJS0171.PSL", Catalog_Text(keys));
        dir.write("LP.PSL", Print_Control(" 2 0\n 1 -999 1 2 -999 " + Q("LF 1") + " 0 0\n 2 -999 1 2 -999 " +
                                          Q("LF 2") + " 0 0\n"));
        dir.write("LS.PSL", Print_Control(" 0 0\n"));
    }
};

TEST_F(PslLoad, LoadsCatalogueAndLists) {
    ship();
    EXPECT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
    const PslLists& l = Psl_Lists();
    ASSERT_TRUE(l.Psl_Catalog && l.Psl_Print_List && l.Psl_Screen_List);
    EXPECT_EQ(l.Psl_Catalog->name, "Variante 0");
    const PslOutputList& p = *l.Psl_Print_List;
    // The group entry of the component-specific group first, then the two
    // load cases.
    ASSERT_EQ(p.entries.size(), 3u);
    EXPECT_EQ(p.entries[0]->key, 7 | PSL_KEY_GROUP_ENTRY);
    EXPECT_EQ(p.entries[0]->order, -1);
    EXPECT_EQ(p.entries[0]->name, "Eigene Gruppe");
    EXPECT_EQ(p.entries[2]->order, 2);
    const PslGroup& g = *p.groups[0];
    // The table's line ends in 0 and gives the full mask; the graphic's 3 is taken over.
    EXPECT_EQ(g.objects[1].mask, 0xFFFF);
    EXPECT_EQ(g.objects[2].mask, 3);
    Psl_Reset_Output_Lists();
    // One sub entry for each object of group 2: switch 900, table 901 and graphic 902, in that
    // order.
    EXPECT_EQ(p.entries[1]->sub_entries.size(), 3u);
    EXPECT_EQ(p.entries[1]->sub_entries[0].state, -1);
}

TEST_F(PslLoad, MissingDescriptorAndMissingFilesKeepWhatWasHeld) {
    // The only descriptor has key 3, and without a component object file none is found for the
    // load, which fails.
    ship({3});
    EXPECT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 0);
    EXPECT_TRUE(dir.logged("Fehler beim Lesen\nder Eingabedaten (Ausgabesteuerung)."));
    EXPECT_FALSE(Psl_Lists().Psl_Catalog);
    ship();
    ASSERT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
    const PslOutputList* held = Psl_Lists().Psl_Print_List.get();
    // logged() searches all entries, so the log is emptied to make sure the message comes from the
    // next load.
    Platform_Log_Clear();
    EXPECT_EQ(Psl_Load_Control_Files("OBJS9999.PSL"), 1);
    EXPECT_TRUE(dir.logged("Steuerdatei (Ausgabe)\nnicht vorhanden !!!"));
    // A damaged print control file leaves the lists held before.
    dir.write("LP.PSL", Q("Druckliste") + " " + Q("Druck") + "\n 1\n 1 2");
    Platform_Log_Clear();
    EXPECT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
    EXPECT_TRUE(dir.logged("Fehler beim Lesen\nder Eingabedaten (Druckausgabe)."));
    // Comparing the pointers shows that the old list itself was kept, not an equal one read again.
    EXPECT_EQ(Psl_Lists().Psl_Print_List.get(), held);
    EXPECT_EQ(Psl_Lists().Psl_Print_List->entries.size(), 3u);
}

TEST_F(PslLoad, ComponentFilesComeFirst) {
    ship();
    // The component object file chooses descriptor 1001 and adds an item.
    dir.write("OBJS0171.PSL", Catalog_Text({0, 1001}, " 1\n 9 9 1 5 1 " + Q("Steuer") + "\n"));
    dir.write("beamOBJ.PSL", " 1001 4\n 1\n 1 8 1 5 1 " + Q("Eigen") + "\n");
    dir.write("beamL000.PSL", " 1 0\n 1 -999 1 7 -999 " + Q("Mein Ergebnis") + " 0 0\n");
    ASSERT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
    const PslCatalog& c = *Psl_Lists().Psl_Catalog;
    EXPECT_EQ(c.descriptor_key, 1001);
    ASSERT_EQ(c.items.size(), 2u);
    EXPECT_EQ(c.items[0]->name, "Eigen");
    const PslOutputList& p = *Psl_Lists().Psl_Print_List;
    // The group entry of group 7, the component's own entry, then LF 1 and LF 2.
    ASSERT_EQ(p.entries.size(), 4u);
    EXPECT_EQ(p.entries[1]->name, "Mein Ergebnis");
    EXPECT_EQ(p.entries[1]->order, 1);
}

TEST_F(PslLoad, NumberedPrintEntriesAreCopiedToScreenGroups) {
    ship({1001});
    // The catalogue holds descriptor 1001 alone, so this file has to name it for the load to
    // succeed.
    dir.write("beamOBJ.PSL", " 1001 0\n 0\n");
    // Screen list with groups 10 and 12 (no 11, 13).
    dir.write("LS.PSL", Q("Bild") + " " + Q("B") + "\n 2\n 1 10 1 0 0 " + Q("a") + " " + Q("a") + "\n 1 12 1 0 0 " +
                            Q("b") + " " + Q("b") + "\n 0\n 0 0\n");
    dir.write("LP.PSL", Print_Control(" 3 0\n 1 -1 1 2 0 " + Q("Null") + " 0 0\n 1 5 1 2 1 " + Q("Eins") +
                                      " 0 0\n 1 6 1 2 2 " + Q("Zwei") + " 0 0\n"));
    ASSERT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
    const PslOutputList& s = *Psl_Lists().Psl_Screen_List;
    // Eins and Zwei go to both groups, 2 x 2 = 4, entry by entry and within that group by group.
    // Null, with order 0, is not copied.
    ASSERT_EQ(s.entries.size(), 4u);
    EXPECT_EQ(s.entries[0]->name, "Eins");
    EXPECT_EQ(s.entries[0]->group->key, 10);
    EXPECT_EQ(s.entries[1]->group->key, 12);
    EXPECT_EQ(s.entries[2]->name, "Zwei");
    EXPECT_EQ(s.entries[0]->state, -1);
}

// ------------------------------------------------------------------ query

TEST_F(PslLoad, IsSelectedAnswersAndSwitches) {
    EXPECT_EQ(Psl_Is_Selected(0, 901), 0);  // no print list
    ship();
    dir.write("LP.PSL", Print_Control(""
                                      " 2 0\n 1 -999 1 2 -999 " +
                                      Q("LF 1") + " 0 0\n 2 -999 1 2 -999 " + Q("LF 2") + " 0 0\n"));
    ASSERT_EQ(Psl_Load_Control_Files("OBJS0171.PSL"), 1);
    Psl_Reset_Output_Lists();
    PslOutputList& p = *Psl_Lists().Psl_Print_List;
    // An unknown key counts as selected, so an answer of 1 does not prove that the key is in the
    // list.
    EXPECT_EQ(Psl_Is_Selected(0, 12345), 1);  // unknown key
    // The first entry holding the key decides: entry 1 (LF 1).
    auto& first = p.entries[1]->sub_entries;
    // In both entries index 0 is switch 900 and index 1 is table 901.
    auto& second = p.entries[2]->sub_entries;
    first[0].state = 0;  // switch off, with a level: gates the table
    first[1].state = 1;
    second[1].state = 0;
    EXPECT_EQ(Psl_Is_Selected(0, 901), 0);
    first[0].state = 1;
    EXPECT_EQ(Psl_Is_Selected(0, 901), 1);
    second[1].state = 1;
    first[1].state = 0;
    EXPECT_EQ(Psl_Is_Selected(0, 901), 0);  // the later entry does not decide
    // A switch without level bits does not gate.
    const_cast<PslOutputObject*>(first[0].object)->mask = 0xFFFF;
    // The same states gave 0 at the start; with the level bits gone from the mask, the table's own
    // state decides.
    first[0].state = 0;
    first[1].state = 1;
    EXPECT_EQ(Psl_Is_Selected(0, 901), 1);
    // Returns the very sub entry the query decides by, the one in the first entry holding the key.
    EXPECT_EQ(Psl_Set_Selected(0, 901, 0), &first[1]);
    EXPECT_EQ(Psl_Is_Selected(0, 901), 0);
    // Screen list of no entries: everything selected.
    EXPECT_EQ(Psl_Is_Selected(1, 901), 1);
}

}  // namespace

// ------------------------------------------------------------ shipped files

namespace {

struct ShippedCase {
    const char* control;
    int application;
    std::vector<int> keys;  // asked by the writers and menus, selected by default
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShippedCase. Failures then show the control file's name.
void PrintTo(const ShippedCase& c, std::ostream* os) { *os << c.control; }

class ShippedPsl : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedPsl, LoadsAndSelectsWhatTheWritersAsk) {
    const ShippedCase& c = GetParam();
    // A fresh folder holds no component or selection files, so only the shipped data counts.
    TestFolder component;
    ::setenv("VUR_PROGRAM_PATH", BRTH_SOURCE_DIR "/data", 1);
    ::setenv("VUR_APPLICATION", std::to_string(c.application).c_str(), 1);
    Reset_CurOb();
    Set_Component_Identification((component / "beam").c_str());
    Reset_Psl_Lists();
    // Emptied here so that the check for an empty log below covers just this load and the reading
    // of the selection.
    Platform_Log_Clear();
    ASSERT_EQ(Psl_Load_Control_Files(c.control), 1);
    ASSERT_TRUE(Psl_Lists().Psl_Screen_List);
    Psl_Reset_Output_Lists();
    EXPECT_EQ(Psl_Read_Selection_Files(0), 1);
    EXPECT_TRUE(Platform_Log_Entries().empty());
    // Needed next to Psl_Is_Selected, which also answers 1 for a key that no entry holds.
    auto listed = [](const PslOutputList& l, int key) {
        for (const auto& e : l.entries)
            for (const PslSubEntry& s : e->sub_entries)
                if (s.object->key == key) return true;
        return false;
    };
    for (int key : c.keys) {
        EXPECT_TRUE(listed(*Psl_Lists().Psl_Print_List, key)) << key;
        EXPECT_EQ(Psl_Is_Selected(0, key), 1) << key;
    }
    for (int key : {2701, 2230, 2231, 2401, 6701, 6230, 15230, 15709, 15791}) EXPECT_TRUE(listed(*Psl_Lists().Psl_Print_List, key)) << key;
    for (int key : {2000, 2701, 6701, 5201, 15702}) EXPECT_TRUE(listed(*Psl_Lists().Psl_Screen_List, key)) << key;
    for (int key : {2701, 6701, 15702, 19001}) EXPECT_EQ(Psl_Is_Selected(1, key), 1) << key;
    // Every object is on by default, and written back the selection reads
    // the same.
    for (const auto& e : Psl_Lists().Psl_Print_List->entries)
        for (const PslSubEntry& s : e->sub_entries) EXPECT_EQ(s.state, 1) << s.object->key;
    // No PslFolder is used here, so the test itself undoes the environment and the shared state.
    Reset_Psl_Lists();
    Reset_Component_Files();
    ::unsetenv("VUR_PROGRAM_PATH");
    ::unsetenv("VUR_APPLICATION");
    Reset_CurOb();
}

const std::vector<int> Input_Keys = {1001, 1003, 1005, 1007, 1009, 1101, 1102, 1204, 1209, 1210, 5999};

// Test names may hold only letters, digits and underscores and must differ, so the extension is
// cut off: OBJS0171.PSL becomes OBJS0171.
INSTANTIATE_TEST_SUITE_P(
    Variants, ShippedPsl,
    ::testing::Values(ShippedCase{"OBJS0171.PSL", 171, Input_Keys}, ShippedCase{"OBJS0271.PSL", 171, Input_Keys},
                      ShippedCase{"OBJS1171.PSL", 172, Input_Keys}, ShippedCase{"OBJS1271.PSL", 172, Input_Keys},
                      ShippedCase{"OBJS2271.PSL", 173, Input_Keys}),
    [](const ::testing::TestParamInfo<ShippedCase>& i) { return std::string(i.param.control).substr(0, 8); });

}  // namespace

TEST(PslEntries, NewEntriesAndRoomForEntries) {
    const std::unique_ptr<PslEntry> e = Psl_New_Entry();
    EXPECT_EQ(e->state, -1);
    EXPECT_EQ(e->mask, 0xFFFF);
    EXPECT_EQ(e->value, 0);
    EXPECT_TRUE(Psl_New_Group()->objects.empty());
    PslOutputList list;
    // Room grows in larger steps than asked: a request for 10 gives 60, so the later request for
    // 60 changes nothing. A null list or a negative count returns 0.
    EXPECT_EQ(Psl_Reserve_Entries(&list, 10), 1);
    EXPECT_EQ(list.entries.capacity(), 60u);
    EXPECT_EQ(Psl_Reserve_Entries(&list, 60), 1);  // room enough: unchanged
    EXPECT_EQ(list.entries.capacity(), 60u);
    EXPECT_EQ(Psl_Reserve_Entries(nullptr, 1), 0);
    EXPECT_EQ(Psl_Reserve_Entries(&list, -1), 0);
}
