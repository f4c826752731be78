// The list of imported sections: records, use counts through the section
// records' references, unification, renaming in the text, and the text
// scanner with the section values.
#include "imported_fixture.h"

#include "sections/section_record.h"

namespace imported_sections_tests {

using namespace imported_test;

using ImportedList = ImportedComponent;

TEST_F(ImportedList, PositionsCopiesAndUseCounts) {
    auto a = Add(Angle_Text());
    auto b = Add(Rectangle_Text());
    EXPECT_EQ(Count_Imported_Sections(), 2);
    EXPECT_EQ(Get_Imported_Section_Position(b.get()), 2);
    EXPECT_EQ(Get_Imported_Section_At(0), nullptr);
    EXPECT_EQ(Get_Imported_Section_At(3), nullptr);
    EXPECT_EQ(Get_Imported_Section_Kind(a.get()), 1);
    EXPECT_STREQ(Get_Imported_Section_Name(b.get()), "Vollquerschnitt 10/20   ");
    EXPECT_EQ(Get_Imported_Text_Length(b.get()), static_cast<int>(Rectangle_Text().size()) + 1);

    // A section record's reference is one use; the list's own is not counted.
    SectionRecord r;
    Section_Record_Set_Imported(&r, 5, 110, a);
    a.reset();
    b.reset();
    EXPECT_EQ(Get_Imported_Section_Use(Imported_Section_List[0].get()), 1);
    EXPECT_EQ(Get_Imported_Section_Use(Imported_Section_List[1].get()), 0);

    Mark_Imported_Section(Get_Imported_Section_At(1).get());
    auto c = Copy_Imported_Section(Get_Imported_Section_At(1).get());
    EXPECT_EQ(Compare_Imported_Sections(c.get(), Get_Imported_Section_At(1).get()), 0);
    EXPECT_EQ(c->print_mark, 0);
    EXPECT_EQ(Get_Imported_Section_Position(c.get()), 3);
    c.reset();

    // Unifying the copy hands out the first equal record; the copy leaves.
    ImportedSectionRef copy = Get_Imported_Section_At(3);
    ImportedSectionRef kept = Unify_Imported_Section(copy);
    EXPECT_EQ(kept.get(), r.imported.get());
    EXPECT_EQ(Get_Imported_Section_Position(copy.get()), 0);
    EXPECT_EQ(Unify_Imported_Section(Get_Imported_Section_At(2)), Get_Imported_Section_At(2));

    // Purging keeps what a record holds.
    copy.reset();
    kept.reset();
    EXPECT_EQ(Purge_Unused_Imported_Sections(), 1);
    EXPECT_EQ(Count_Imported_Sections(), 1);
    EXPECT_EQ(Get_Imported_Section_At(1), r.imported);
    Clear_Imported_Section_Marks();
    EXPECT_EQ(r.imported->print_mark, 0);
}

TEST_F(ImportedList, ComparisonLooksAtEveryField) {
    auto a = Add(Angle_Text());
    auto b = Copy_Imported_Section(a.get());
    b->text.back() = 'X';
    EXPECT_EQ(Compare_Imported_Sections(a.get(), b.get()), 1);
    b = Copy_Imported_Section(a.get());
    b->kind = 2;
    EXPECT_EQ(Compare_Imported_Sections(a.get(), b.get()), 1);
    b = Copy_Imported_Section(a.get());
    b->name[0] = 'w';
    EXPECT_EQ(Compare_Imported_Sections(a.get(), b.get()), 1);
}

TEST_F(ImportedList, RenameRewritesTheQuotedNameInPlace) {
    auto a = Add(Angle_Text());
    const std::size_t length = a->text.size();
    EXPECT_EQ(Rename_Imported_Section(a.get(), "L 200"), 1);
    EXPECT_EQ(a->name, "L 200                   ");
    EXPECT_EQ(a->text.size(), length);
    EXPECT_NE(a->text.find(Q("L 200                   ")), std::string::npos);
    // A longer name keeps its first 24 characters, in the text as well.
    EXPECT_EQ(Rename_Imported_Section(a.get(), "Ein sehr langer Name fuer den Winkel"), 1);
    EXPECT_EQ(a->name, "Ein sehr langer Name fue");
    EXPECT_NE(a->text.find(Q("Ein sehr langer Name fue")), std::string::npos);
    // Quote bytes of a name cannot end the quoted string early.
    EXPECT_EQ(Rename_Imported_Section(a.get(), "a\xAF" "b\xAE"), 1);
    EXPECT_NE(a->text.find(Q("a\"b\"                    ")), std::string::npos);
    EXPECT_EQ(a->text.size(), length);

    // No OBJECT line, an empty quoted string, one that runs into a line end.
    for (const std::string& text : {std::string("\nNODES 0\n"), "\nOBJECT\n1 0 1\n" + Q("") + "\n",
                                   std::string("\nOBJECT\n1 0 1\n\xAE" "abc\ndef\xAF\n")}) {
        ImportedSection s;
        Set_Imported_Section_Text(&s, text);
        EXPECT_EQ(Rename_Imported_Section(&s, "Neu"), 0) << text;
        EXPECT_EQ(s.text, text);
        EXPECT_EQ(s.name, "Neu                     ");
    }
}

TEST_F(ImportedList, BlocksLinesAndValues) {
    auto a = Add(Angle_Text());
    int n = -7;
    ASSERT_EQ(Find_Imported_Section_Block(a.get(), "NODES", &n), 1);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(Next_Imported_Section_Line(), "1 0 0");
    EXPECT_EQ(Next_Imported_Section_Line(), "2 0 20");
    EXPECT_EQ(Find_Imported_Section_Block(a.get(), "POLYS", &n), 0);
    EXPECT_EQ(Next_Imported_Section_Line(), std::nullopt);
    // The cursor holds its own text: deleting the record leaves it valid.
    ASSERT_EQ(Find_Imported_Section_Block(a.get(), "FEMVALUES", nullptr), 1);
    Delete_Imported_Section(a.get());
    a.reset();
    EXPECT_EQ(Next_Imported_Section_Line(), "11 1.5 2.5 3 4 5 6 7 8 9 10");

    auto b = Add(Angle_Text());
    double v = 0;
    const struct {
        const char* key;
        int found;
        double value;
    } cases[] = {{".A__", 1, 28}, {".EZ_", 1, 13.75}, {".I11", 1, 1200.5}, {".W1-", 1, -80.25},
                 {".CM_", 0, 0},  {".A_", 0, 0},      {"NODE", 0, 0}};
    for (const auto& c : cases) {
        v = 0;
        EXPECT_EQ(Get_Imported_Section_Value(b.get(), c.key, &v), c.found) << c.key;
        EXPECT_DOUBLE_EQ(v, c.value) << c.key;
    }
    // Without a VALUES line there are no values, whatever the lines say.
    ImportedSection s;
    Set_Imported_Section_Text(&s, std::string("\n.A__ 5\n"));
    EXPECT_EQ(Get_Imported_Section_Value(&s, ".A__", &v), 0);
    EXPECT_EQ(Get_Imported_Section_Value(nullptr, ".A__", &v), 0);
}

TEST(ImportedLineFields, ReadsLikeScanfWithoutOverflow) {
    ImportedLineFields f(" 12\t-3 4.5e1 99999999999 x");
    int a = 0, b = 0;
    double c = 0;
    EXPECT_TRUE(f.Int(&a));
    EXPECT_TRUE(f.Int(&b));
    EXPECT_TRUE(f.Real(&c));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -3);
    EXPECT_DOUBLE_EQ(c, 45);
    EXPECT_FALSE(f.Int(&a));   // does not fit an int
    ImportedLineFields g("010 --1");
    EXPECT_TRUE(g.Int(&a));
    EXPECT_EQ(a, 10);          // decimal
    EXPECT_FALSE(g.Int(&a));
    ImportedLineFields h("nan inf");
    EXPECT_FALSE(h.Real(&c));
}

}  // namespace imported_sections_tests
