// Text format and listing of massive sections.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "massive_support.h"
#include "steel/massive_text.h"

namespace massive_text_tests {

using namespace massive_test;

std::unique_ptr<MassiveSection> sample() {
    auto s = Create_Massive_Section(9, 0);
    StressStrainLaw* c = add_catalogue_law(s.get(), "C30/37");
    LawValues v;
    Define_Bilinear_Steel_Law(210000, 355, 20, 1000, &v);
    auto own = Create_Stress_Strain_Law(77, 2, "S 355", &v);
    Set_Stress_Strain_Law_Reference(own.get(), c, 0.5);
    StressStrainLaw* steel = own.get();
    Add_Section_Law(s.get(), std::move(own));
    add_rectangle(s.get(), c, 0, 0, 0.3, 0.5);
    add_bars(s.get(), steel, {{0.05, 0.05}, {0.25, 0.05}}, 3.14e-4);
    add_circle(s.get(), c, 0.15, 0.25, 0.05);
    add_line(s.get(), steel, 0, 0.6, 0.3, 0.6, 0.012);
    return s;
}

std::string text_of(const MassiveSection* s) {
    std::string out;
    EXPECT_EQ(Write_Massive_Section(out, s), 1);
    return out;
}

std::unique_ptr<MassiveSection> read(const std::string& text) {
    SectionTextReader in{text};
    return Read_Massive_Section(in);
}

TEST(MassiveText, RoundTripKeepsNumbersAndRebuildsReferences) {
    auto s = sample();
    std::string text = text_of(s.get());
    auto back = read(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(text_of(back.get()), text);
    EXPECT_EQ(back->largest_number, s->largest_number);
    ASSERT_EQ(Count_Section_Groups(back.get()), 4);
    for (int i = 0; i < Count_Section_Nodes(s.get()); ++i) {
        EXPECT_EQ(Get_Section_Node(back.get(), i)->header.number, Get_Section_Node(s.get(), i)->header.number);
        EXPECT_EQ(Get_Section_Node(back.get(), i)->header.references, Get_Section_Node(s.get(), i)->header.references);
    }
    StressStrainLaw* c = Get_Section_Law(back.get(), 0);
    EXPECT_EQ(c->values, Find_Catalogue_Law("C30/37")->values);   // by name from the catalogue
    EXPECT_EQ(c->header.references, Get_Section_Law(s.get(), 0)->header.references);
    EXPECT_EQ(Get_Section_Law(back.get(), 1)->reference, c);
    EXPECT_EQ(*Get_Section_Law(back.get(), 1)->name, "S 355");
    // The catalogue law is written by its name alone.
    EXPECT_NE(text.find("\xAE" "C30/37\xAF\n"), std::string::npos);
    // The section integrates as before.
    PolarStrainPlane p{0.4, -1.0, 3.0, 0};
    MassiveSectionForces a, b;
    Calc_Section_Forces(s.get(), &p, 1.0, &a);
    Calc_Section_Forces(back.get(), &p, 1.0, &b);
    EXPECT_NEAR(a.N, b.N, 1e-6 * std::fabs(a.N));
}

TEST(MassiveText, LawLinesAndFailures) {
    // Without the count bit ten values are read; values 11 to 14 are 0.
    std::string law = "M 3 4\n2 \xAEx\xAF 1 2 3 4 5 6 7 8 9 10\n";
    SectionTextReader in{law};
    auto l = Read_Unattached_Law(in);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->values[9], 10);
    EXPECT_EQ(l->values[10], 0);
    EXPECT_EQ(l->header.number, 4);
    // A law announcing 14 values that holds three: the others are 0, and the
    // section goes on with the next law.
    auto short_law = read("Q 1 1\n0\n0\n2\nM 1 1\n4194306 \xAE" "a\xAF 14 1.5 2 3\nM 2 2\n4194306 \xAE" "b\xAF 1 7\n0\n");
    ASSERT_NE(short_law, nullptr);
    ASSERT_EQ(Count_Section_Laws(short_law.get()), 2);
    const LawValues shortened{1.5, 2, 3};
    EXPECT_EQ(Get_Section_Law(short_law.get(), 0)->values, shortened);
    EXPECT_EQ(Get_Section_Law(short_law.get(), 1)->values[0], 7);
    EXPECT_EQ(*Get_Section_Law(short_law.get(), 1)->name, "b");
    const std::string good = text_of(sample().get());
    // An unknown catalogue name, a reference to a missing edge, a wrong tag,
    // a law name of 100 bytes: the whole read fails.
    std::string bad = good;
    bad.replace(bad.find("C30/37"), 6, "C31/37");
    EXPECT_EQ(read(bad), nullptr);
    std::string missing = good;
    std::size_t g = missing.find("G 0 ");
    ASSERT_NE(g, std::string::npos);
    std::size_t area = missing.find("\n4\n", g);   // the area's four edges
    ASSERT_NE(area, std::string::npos);
    std::size_t first = area + 3;
    missing.replace(first, missing.find('\n', first) - first, "999");
    EXPECT_EQ(read(missing), nullptr);
    EXPECT_EQ(read("X 1 1\n0\n0\n0\n0\n"), nullptr);
    EXPECT_NE(read("Q 1 1\n0\n0\n0\n0\n"), nullptr);
    std::string longname = "Q 1 1\n0\n0\n1\nM 1 0\n4194306 \xAE" + std::string(100, 'a') + "\xAF 0\n0\n";
    EXPECT_EQ(read(longname), nullptr);
    std::string okname = "Q 1 1\n0\n0\n1\nM 1 0\n4194306 \xAE" + std::string(99, 'a') + "\xAF 0\n0\n";
    EXPECT_NE(read(okname), nullptr);
    // A name holding a quote byte is not written.
    auto s = Create_Massive_Section(1, 0);
    LawValues v{};
    Add_Section_Law(s.get(), Create_Stress_Strain_Law(1, 1, "a\xAF" "b", &v));
    std::string out;
    EXPECT_EQ(Write_Massive_Section(out, s.get()), 0);
}

TEST(MassiveText, FlagWordsInDecimalOctalAndHexadecimal) {
    // 0x400002 is the count bit with law type 2; the same word in three
    // notations, a word with the top function byte, and a catalogue law.
    struct Case {
        const char* flags;
        const char* name;
        int typ, function;
        double first;
    };
    const Case cases[] = {
        {"4194306", "a", 2, 0, 5},         {"0x400002", "a", 2, 0, 5},      {"0X400002", "a", 2, 0, 5},
        {"020000002", "a", 2, 0, 5},        {"0xFF400002", "a", 2, 255, 5},  {"-12582910", "a", 2, 255, 5},
        {"0x408001", "C30/37", 1, 0, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        std::string text = std::string("M 1 1\n") + c.flags + " \xAE" + c.name + "\xAF 2 5 6\n";
        SectionTextReader in{text};
        auto law = Read_Unattached_Law(in);
        ASSERT_NE(law, nullptr);
        EXPECT_EQ(Law_Typ(*law), c.typ);
        EXPECT_EQ(Law_Function(*law), c.function);
        EXPECT_EQ(law->values[LAW_BETA_D], c.first);
    }
}

TEST(MassiveText, Listing) {
    auto s = sample();
    std::string out;
    ASSERT_EQ(Print_Massive_Section(out, s.get()), 1);
    EXPECT_EQ(out.rfind(" Querschnitt 9 (0, R0)\n Groesste interne Elementnummer: ", 0), 0u);
    EXPECT_NE(out.find(" *** 4 Querschnittsgruppen ***\n"), std::string::npos);
    EXPECT_NE(out.find("     typ = 1, fkt = 0 (extern)\n     name = C30/37\n     betaD = 30000 (Druckfestigkeit in kN/m2)\n"),
              std::string::npos);
    EXPECT_NE(out.find(" Querschnittskreis mit Radius 0.05 und  Querschnittsknoten 0 ("), std::string::npos);
    EXPECT_NE(out.find(" Dicke 0.012 bei  Querschnittskante 0 ("), std::string::npos);
}

}  // namespace massive_text_tests
