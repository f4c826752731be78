/*
 * Compares the labels built for load cases, actions, checks, generation rules and load collectives
 * with exact strings. The records point to their owners, a load case to its action and a
 * collective to its check and rule, and the prefixes of a label come from following these
 * pointers. The flags of the long labels select the parts: 1 the number, 2 the name, 4 the owner
 * in front.
 */
#include <gtest/gtest.h>

#include "solver/result_labels.h"

namespace {

const LabelAction action3{3, "Schnee", false};
const LabelAction action1{1, "", false};
const LabelAction action2{2, "", false};
// The set flag alone decides the label: the number 9 appears in neither the short nor the long
// form.
const LabelAction imperfections{9, "", true};
const LabelCheck check4{4, "Biegung"};
const LabelAction action12{12, "", false};

std::string Short(const LabelLoadCase& lc, int len = 100) {
    std::string out;
    Format_Load_Case_Short_Label(out, len, &lc);
    return out;
}
std::string Long(const LabelLoadCase& lc, int flags) {
    std::string out;
    Format_Load_Case_Long_Label(out, 100, &lc, flags);
    return out;
}

TEST(ResultLabels, LoadCaseShortLabels) {
    EXPECT_EQ(Short({2, 1, "Schnee", &action3}), "E3/L2");
    EXPECT_EQ(Short({1, 98, "S", &action1}), "E1/S");
    // Numbers above 50000 denote imperfections and are shown less 50000, so 50004 becomes 4.
    EXPECT_EQ(Short({50004, 1, "", nullptr}), "I4");
    EXPECT_EQ(Short({50004, 98, "", nullptr}), "Imp/?????");
    EXPECT_EQ(Short({5, 99, "#1", &action2}), "E2/L5/#1");
    EXPECT_EQ(Short({2, 1, "", &action3}, 6), "E3/L2");
    // The full label E12/L10 has 7 characters; a length of 6 leaves 5, one place being kept back.
    EXPECT_EQ(Short({10, 1, "", &action12}, 6), "E12/L");
}

TEST(ResultLabels, LoadCaseLongLabels) {
    const LabelLoadCase snow{2, 1, "Schnee", &action3};
    EXPECT_EQ(Long(snow, 7), "Einwirkung 3: Lastfall 2: Schnee");
    EXPECT_EQ(Long(snow, 2), "Schnee");
    EXPECT_EQ(Long(snow, 0), "?????");
    // 8 puts the name in front of the number, and does so without flag 2 being set.
    EXPECT_EQ(Long(snow, 8 | 1), "Schnee: Lastfall 2");
    EXPECT_EQ(Long({5, 99, "#1", &action2}, 1), "Lastfall 5 [#1]");
    // Flag 4 alone selects no text for this load case, so the placeholder appears instead of an
    // empty label.
    EXPECT_EQ(Long({5, 99, "#1", &action2}, 4), "?????");
    EXPECT_EQ(Long({1, 98, "S", &action1}, 2), "Einwirkung 1 [S]");
    EXPECT_EQ(Long({50003, 1, "Vorkr.", nullptr}, 3), "Imperfektion 3: Vorkr.");
}

TEST(ResultLabels, OtherSources) {
    std::string out;
    EXPECT_EQ(Format_Action_Short_Label(out, 100, &action12), 1);
    EXPECT_EQ(out, "Einw. 12");
    Format_Action_Short_Label(out, 100, &imperfections);
    EXPECT_EQ(out, "Imperfektionen");
    Format_Action_Label(out, 100, &imperfections, 1);
    EXPECT_EQ(out, "Imperfektionen");
    Format_Action_Label(out, 100, &action3, 3);
    EXPECT_EQ(out, "Einwirkung 3: Schnee");
    Format_Nchw_Short_Label(out, 100, &check4);
    EXPECT_EQ(out, "Nachw. 4");
    const LabelRule rule{6, "Regel", &check4};
    const LabelLkom lk{11, "LK-Name", &check4, &rule};
    Format_Lkom_Short_Label(out, 100, &lk);
    EXPECT_EQ(out, "NW4/LG6/LK11");
    Format_Lkom_Label(out, 100, &lk, 7);
    EXPECT_EQ(out, "Nachweis 4: Generierungsvorschrift 6: Regel: Lastkollektiv 11");
    Format_Lkom_Label(out, 100, &lk, 2);
    EXPECT_EQ(out, "Regel: Lastkollektiv 11") << "a generated collective never shows its own name";
    // Without a rule the collective does show its own name under flag 2.
    const LabelLkom plain{11, "LK-Name", nullptr, nullptr};
    Format_Lkom_Label(out, 100, &plain, 3);
    EXPECT_EQ(out, "Lastkollektiv 11: LK-Name");
    Format_Extr_Short_Label(out, 100, &rule);
    EXPECT_EQ(out, "NW4/EX6");
    Format_Extr_Label(out, 100, &rule, 4 | 1);
    EXPECT_EQ(out, "Nachweis 4: Extremierung 6");
    Format_LkomGen_Label(out, 100, &rule, 3);
    EXPECT_EQ(out, "Generierungsvorschrift 6: Regel");
}

TEST(ResultLabels, NullRecordAndBadBuffer) {
    std::string out = "old";
    EXPECT_EQ(Format_Load_Case_Short_Label(out, 10, nullptr), 0);
    EXPECT_EQ(out, "?????");
    out = "old";
    // Both failures return 0, but a length of 0 leaves the old text standing, while a null record
    // writes the placeholder.
    EXPECT_EQ(Format_Action_Label(out, 0, &action3, 1), 0);
    EXPECT_EQ(out, "old");
}

}  // namespace
