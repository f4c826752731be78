// The texts beside the steel check: material and section heading, method
// lines of a check record, the material line with a diameter and the opening
// line of the elastic check, byte for byte with the streams set; nothing
// without the section-text hook or the stream.
#include "steel/steel_check_texts.h"

#include "combination/nchw_payloads.h"
#include "sections/simple_shapes.h"
#include "steel/steel_section_check.h"
#include "steel/steel_section_values.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Key 7: a flat bar 20 x 1 cm of S235 with the elastic checks of both codes
// and in-plane buckling over 2.5 m.
int Flat_Bar(int key, void* d, void* q, void* n) {
    if (key != 7) return 0;
    auto& desc = *static_cast<SteelSectionDescription*>(d);
    auto& req = *static_cast<SteelSectionRequest*>(q);
    desc = SteelSectionDescription{};
    desc.kind = SECTION_KIND_FLAT;
    desc.grade = 5;
    req = SteelSectionRequest{};
    req.values[20] = 20;
    req.values[21] = 1;
    req.values[8] = static_cast<float>(0x00070007);
    req.values[9] = static_cast<float>(0x01000000);
    req.values[10] = 1;
    req.values[11] = 2.5f;
    *static_cast<SteelSectionName*>(n) = "";
    return 1;
}

class SteelTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Steel_Check_Settings();
        Invalidate_Steel_Section_Cache();
        Section_Text_Hook = &Flat_Bar;
        Section_Report_Stream = section.get();
        Steel_Check_Report_Stream = check.get();
    }
    void TearDown() override {
        Reset_Section_Hooks();
        Section_Report_Stream = nullptr;
        Steel_Check_Report_Stream = nullptr;
        Invalidate_Steel_Section_Cache();
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> section{std::tmpfile(), &std::fclose};
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> check{std::tmpfile(), &std::fclose};
};

const std::string kMN = "MN/m\xCE/2\xCEr";

TEST_F(SteelTexts, HeaderOfAFlatBar) {
    const SteelCheckNorm din{0, 0};
    Write_Steel_Check_Header(&din, 7, 0);
    EXPECT_EQ(Read_All(section.get()),
              "   Material (DIN 18800):  Stahl S235 (St37),  t\xCE\\max\xCEr = 10 mm,  f\xCE\\y,k\xCEr = 240 " + kMN + "\n"
              "  Querschnitts-Typ 11:  Flacheisen\n"
              "   Querschnittsgeometrie:  h = 20.0 cm,  b = 1.0 cm\n"
              "   Querschnittswerte:  A = 20.0 cm\xCE/2\xCEr,  I\xCE\\m\xCEr = 666.7 cm\xCE/4\xCEr\n"
              "   Querschnittswerte (Torsion):  I\xCE\\T\xCEr = 6.46 cm\xCE/4\xCEr,  I\xCE\\w\xCEr = 0.00 cm\xCE/6\xCEr\n");
    // It = h t^3/3 (1 - 0.63 t/h) = 6.457 cm4 of the thin rectangle.
    // No hook answer for another key, no stream: nothing.
    const std::size_t size = Read_All(section.get()).size();
    Write_Steel_Check_Header(&din, 8, 0);
    Section_Report_Stream = nullptr;
    Write_Steel_Check_Header(&din, 7, 0);
    EXPECT_EQ(Read_All(section.get()).size(), size);
}

TEST_F(SteelTexts, MethodLinesOfBothCodes) {
    NchwItemTable en;
    en.owner_kind = 211;
    en.doubles = {1.1};
    Write_Steel_Check_Method_Text(7, &en, 0);
    EXPECT_EQ(Read_All(section.get()),
              "   Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  \xC0\xCE\\M\xCEr = 1.10,  Ausnutzung aus \xCC, \xD6, "
              "\xCC\xCE\\v\xCEr\n"
              "   keine Grenzwerte grenz (c/t)\n"
              "   Knicken in der Ebene:  L\xCE\\cr\xCEr = \xBB * L = 1.00 * 250 cm = 250 cm\n");
    // DIN 18800: the element, no buckling; a fire check of kind 214 takes its
    // third value.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> other(std::tmpfile(), &std::fclose);
    Section_Report_Stream = other.get();
    NchwItemTable din;
    din.owner_kind = 0;
    din.doubles = {1.1};
    Write_Steel_Check_Method_Text(7, &din, 0);
    EXPECT_EQ(Read_All(other.get()),
              "   Elastischer Nachweis (El. 747):  \xC0\xCE\\M\xCEr = 1.10,  Ausnutzung aus \xCC, \xD6, \xCC\xCE\\v\xCEr\n"
              "   keine Grenzwerte grenz (b/t)\n");
    NchwItemTable fire;
    fire.owner_kind = 214;
    fire.doubles = {1.1, 0, 1.0};
    Write_Elastic_Check_Line(7, &fire);
    EXPECT_EQ(Read_All(check.get()), "   Elastischer Nachweis (EN 1993-1-1 6.2.1(5)):  \xC0\xCE\\M\xCEr = 1.00\n");
}

TEST_F(SteelTexts, GradeLineWithADiameter) {
    const SteelCheckNorm en{1, 0};
    Write_Steel_Grade_Line(&en, 7);
    Write_Steel_Grade_Line(nullptr, 7);
    EXPECT_EQ(Read_All(section.get()),
              "   Material (EN 1993):  Stahl S235,  d = 200.0 mm,  f\xCE\\y,k\xCEr = 215 " + kMN + "\n"
              "   Material (EN 1993):  Stahl ?????,  d = 200.0 mm,  f\xCE\\y,k\xCEr = 235 " + kMN + "\n");
}

}  // namespace
