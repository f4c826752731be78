// Generation rules of kind 100 made from bit words, entries and factor rows.

#include <array>
#include <cstdio>
#include <string>

#include "checkset/lkomgen_data.h"
#include "ck_fixture.h"
#include "combination/checkset.h"
#include "model/norm.h"
#include "support/fuzz_streams.h"
#include "../base/watched_read.h"

namespace {

std::string Text_Of(const LkomGenRuleData* d) {
    return Written([d](std::FILE* f) { Write_LkomGen_Rule_Data(f, d); });
}

class LkomGenRule : public CheckLib {
protected:
    void SetUp() override {
        CheckLib::SetUp();
        Install_Check_Data_Types();
        Install_LkomGen_Type();
    }
};

TEST_F(LkomGenRule, SettingsFollowFromTheBitWords) {
    // Hand table: 1 lowest set bit of bits 0..5 of the situation bits (0
    // when none); 2 bit word A has bit 1 and not bit 0; 3 bit word B: 0 → 1,
    // bit 0 → 0, bit 2 without bit 1 → 2, else 1; 4, 5, 6 option bits 0, 1,
    // 3; 7 option bit 2 clear; 8 option bit 4 clear.
    struct Case {
        int option, situation, a, b;
        std::array<int, 8> settings;
    } cases[] = {
        {0, -1, -1, -1, {0, 0, 0, 0, 0, 0, 1, 1}},   // the default source
        {31, 8, 2, 4, {3, 1, 2, 1, 1, 1, 0, 0}},
        {10, 2, 1, 2, {1, 0, 1, 0, 1, 1, 1, 1}},
        {4, 0, 0, 0, {0, 0, 1, 0, 0, 0, 0, 1}},
        {16, 48, 3, 6, {4, 0, 1, 0, 0, 0, 1, 0}},
        {1, 64, 2, 5, {0, 1, 0, 1, 0, 0, 1, 1}},     // bit 6 alone is no rule
    };
    for (const Case& c : cases) {
        LkomGenRuleSource s;
        s.option_bits = c.option;
        s.situation_bits = c.situation;
        s.bit_word_a = c.a;
        s.bit_word_b = c.b;
        EXPECT_EQ(LkomGen_Settings_Of_Source(s), c.settings)
            << c.option << " " << c.situation << " " << c.a << " " << c.b;
        auto rule = Make_LkomGen_Rule(0, 1, 1, "Regel", &s);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(Get_LkomGen_Rule_Data(rule.get())->settings, c.settings);
    }
}

TEST_F(LkomGenRule, MadeFromEntriesAndRowsInTheirGroups) {
    LkomGenRuleSource s = LkomGen_Rule_Source_Default;
    s.option_bits = 8;
    s.situation_bits = 2;
    s.bit_word_a = 1;
    s.bit_word_b = 1;
    s.setting9 = 2;
    s.setting10 = 0;
    s.entries = {{1, 1, 1, 0}, {2, 101, 3, 2}};
    s.rows_a = {{101, 1, {1.0, 0.7, 1.5, 0.0}}};
    s.rows_b = {{1, 1, {1.0, 1.0, 1.35, 1.0}}, {2, 0, {0, 0, 0, 0}}};
    auto c = Create_CalcNchw(0, 5, 1, "Nachweis", 221, nullptr);
    CalcLkomGen* rule = Add_LkomGen_Rule(c.get(), 0, 7, 3, "Generierung", &s);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->kind, 100);
    EXPECT_EQ(rule->owner_check, c.get());
    EXPECT_EQ(Index_Of_CalcNchw_LkomGen(c.get(), rule), 0);
    const LkomGenRuleData* d = Get_LkomGen_Rule_Data(rule);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->state & 1, 0);  // not generated yet
    // Version 4, nothing generated, two entries, the settings of the bits;
    // then the groups a, b, c in that order.
    EXPECT_EQ(Text_Of(d),
              "4 0 2 1 0 0 0 0 1 1 1\n"
              "1 1 1 0\n"
              "2 101 3 2\n"
              "1 2 2 0 0\n"
              "101 1 1.0000 0.7000 1.5000 0.0000\n"
              "1 1 1.0000 1.0000 1.3500 1.0000\n"
              "2 0 0.0000 0.0000 0.0000 0.0000\n");

    // Without a source: the default, no entries, no rows.
    auto plain = Make_LkomGen_Rule(0, 8, 4, "", nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Text_Of(Get_LkomGen_Rule_Data(plain.get())), "4 0 0 0 0 0 0 0 0 1 1\n0 0 1 1 0\n");
    EXPECT_EQ(Add_LkomGen_Rule(nullptr, 0, 8, 4, "", nullptr), nullptr);
}

// Read as the input file is read, every line of the rule data is held to
// its record: the data as written fit, and a field appended to any one line
// (settings, entries, group sizes, rows) is noted on that line.
TEST_F(LkomGenRule, EveryLineOfTheDataIsHeldToItsRecord) {
    const std::string data =
        "4 0 2 1 0 0 0 0 1 1 1\n"
        "1 1 1 0\n"
        "2 101 3 2\n"
        "1 2 2 0 0\n"
        "101 1 1.0000 0.7000 1.5000 0.0000\n"
        "1 1 1.0000 1.0000 1.3500 1.0000\n"
        "2 0 0.0000 0.0000 0.0000 0.0000\n";
    const auto reader = [](std::FILE* f) { return Read_LkomGen_Rule_Data(f) != nullptr; };
    Expect_Every_Line_Held(data, reader);
}

TEST_F(LkomGenRule, NoRuleWithoutTheDataTypeOfKind100) {
    Component_Check_Types().rule_data = nullptr;
    EXPECT_EQ(Make_LkomGen_Rule(0, 1, 1, "", nullptr), nullptr);
    auto c = Create_CalcNchw(0, 5, 1, "Nachweis", 221, nullptr);
    EXPECT_EQ(Add_LkomGen_Rule(c.get(), 0, 1, 1, "", nullptr), nullptr);
    EXPECT_TRUE(c->gens.empty());
    Install_LkomGen_Type();
}

}  // namespace
