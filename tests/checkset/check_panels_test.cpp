// The panels of the checks manager: type information, option activity,
// scope lists, collective-table modes, generation counts and numbers.

#include "checkset/check_panels.h"
#include "ck_fixture.h"

namespace {

using Panels = CheckLib;

// Checks the layout and calculation functions behind the panels by comparing their returned rows,
// positions, activities and numbers with fixed values, without drawing anything. Most tests run a
// table of cases through one function; the option test also carries its activity vector from step
// to step, so the order of its steps counts. Panel texts are in code page 850, so Find converts
// the UTF-8 text it is given before comparing, and returns the first match or null.
const NchwPanelText* Find(const std::vector<NchwPanelText>& rows, const std::string& utf8) {
    for (const auto& r : rows)
        if (r.text == Cp850(utf8)) return &r;
    return nullptr;
}

TEST_F(Panels, TypeInformationOfADeactivatedCheckIsTwentyPixelsLower) {
    NchwType t;
    t.checkKind = 2;
    t.combination = 0;  // outside the table
    t.extrMask = 1;
    t.lkomMask = 0;
    t.rule = 2;
    t.calcMode = 1;
    Nchw c;
    c.type = &t;
    struct Case {
        int active;
        int offset;
    };
    for (const Case k : {Case{1, 0}, Case{0, 20}}) {
        c.active = k.active;
        const auto rows = Nchw_Type_Info_Rows(c);
        const NchwPanelText* off = Find(rows, "Der Nachweis ist deaktiviert!");
        EXPECT_EQ(off != nullptr, k.active == 0);
        // An active check has no such row, so its details are looked at only when the row was
        // found.
        if (off) {
            EXPECT_EQ(off->colour, 2);
            EXPECT_EQ(off->y, 20);
            EXPECT_EQ(off->font, 69632);
        }
        // The find is asserted first because the next line dereferences its result. The offset
        // applies to the whole list: the rule row at 138 stands at 158 once the check is
        // deactivated.
        ASSERT_NE(Find(rows, "NACHWEISTYP:"), nullptr);
        EXPECT_EQ(Find(rows, "NACHWEISTYP:")->y, 20 + k.offset);
        // check kind 2: the combination row, and the rest starts from 76
        ASSERT_NE(Find(rows, "für frei wählbare Kombinationen"), nullptr);
        EXPECT_EQ(Find(rows, "für frei wählbare Kombinationen")->y, 76 + k.offset);
        EXPECT_EQ(Find(rows, "LASTKOMBINATIONEN:")->y, 96 + k.offset);
        EXPECT_EQ(Find(rows, "Extremierungen erforderlich")->y, 110 + k.offset);
        EXPECT_EQ(Find(rows, "Lastkollektive nicht möglich")->y, 124 + k.offset);
        EXPECT_EQ(Find(rows, "Kombinationsregel: Eurocode")->y, 138 + k.offset);
        EXPECT_EQ(Find(rows, "lineare Schnittgrößenberechnung")->y, 172 + k.offset);
        EXPECT_EQ(Find(rows, "nicht vorhanden")->y, 206 + k.offset);
    }
    // Building the rows is not a pure read: the value 0 set above has been replaced by 7 in the
    // type itself.
    EXPECT_EQ(t.combination, 7);
}

TEST_F(Panels, CombinationKindTexts) {
    struct Case {
        int e, l;
        const char* extr;
        const char* lkom;
    };
    // Each text depends on both masks. With extrMask 1 the extremisations read "erlaubt" beside
    // lkomMask 1, but "erforderlich" beside lkomMask 0, because no other way is left. The value 2
    // does not count as possible for either.
    const Case cases[] = {{1, 1, "Extremierungen erlaubt", "Lastkollektive erlaubt"},
                          {1, 0, "Extremierungen erforderlich", "Lastkollektive nicht möglich"},
                          {0, 1, "Extremierungen nicht möglich", "Lastkollektive erforderlich"},
                          {2, 2, "Extremierungen nicht möglich", "Lastkollektive nicht möglich"}};
    for (const Case& c : cases) {
        NchwType t;
        t.extrMask = c.e;
        t.lkomMask = c.l;
        const auto s = Nchw_Combination_Kind_Texts(t);
        EXPECT_EQ(s[0], Cp850(c.extr));
        EXPECT_EQ(s[1], Cp850(c.lkom));
    }
    EXPECT_EQ(Nchw_Extr_Subscripts(4), (std::array<std::string, 2>{"NK", "HK"}));
    EXPECT_EQ(Nchw_Extr_Subscripts(8), (std::array<std::string, 2>{}));
    EXPECT_EQ(Nchw_Auto_Extr_Text(4), Cp850("automatisch, Norddeutsche Tiefebene"));
    // 3 is no single rule class but classes 1 and 2 together, and gives an empty text.
    EXPECT_EQ(Nchw_Auto_Extr_Text(3), "");
}

// Three levels: A controls B, B controls C; D is a caption.
NchwType Three_Levels() {
    NchwType t;
    t.optionCount = 4;
    t.option[0] = {.pos = 1, .kind = NCHW_OPTION_LOGICAL, .label = "A"};
    // ctrlPos names the controlling option by its pos, not by its array index: 1 means A, which is
    // stored at index 0.
    t.option[1] = {.pos = 2, .kind = NCHW_OPTION_LOGICAL, .ctrlPos = 1, .x = 10, .label = "B"};
    t.option[2] = {.pos = 3, .kind = NCHW_OPTION_LOGICAL, .ctrlPos = 2, .x = 20, .gap = 19, .label = "C"};
    t.option[3] = {.pos = 0, .kind = NCHW_OPTION_TEXT, .label = "Hinweis"};
    return t;
}

TEST_F(Panels, OptionCascadeOverThreeLevels) {
    const NchwType t = Three_Levels();
    EXPECT_EQ(Nchw_Option_Activity(t, {1, 1, 1, 0}), (std::vector<int>{1, 1, 1, 1}));
    // B is switched off but can still be operated; only C, which it controls, becomes inactive.
    // States and activities are therefore kept in separate vectors.
    EXPECT_EQ(Nchw_Option_Activity(t, {1, 0, 1, 0}), (std::vector<int>{1, 1, 0, 1}));
    struct Step {
        std::vector<int> states;
        int operated;
        std::vector<int> activity;
    };
    const Step steps[] = {
        {{0, 1, 1, 0}, 0, {1, 0, 0, 1}},  // A off: B and, through it, C inactive
        {{1, 1, 1, 0}, 0, {1, 1, 1, 1}},  // A on again with B on: both back
        {{1, 0, 1, 0}, 1, {1, 1, 0, 1}},  // B off: only C
        {{0, 0, 1, 0}, 0, {1, 0, 0, 1}},
        {{1, 0, 1, 0}, 0, {1, 1, 0, 1}},  // A on with B off: C stays inactive
    };
    std::vector<int> act{1, 1, 1, 1};
    // The activities carry over, so each step starts from the result of the one before. The
    // operated option is given by array index, 0 for A and 1 for B.
    for (const Step& s : steps) {
        Nchw_Option_Cascade(t, s.states, act, s.operated);
        EXPECT_EQ(act, s.activity);
    }
    // Drawn in the type information: inactive options in the background colour.
    Nchw c;
    c.type = &t;
    c.active = 1;
    c.optionValue[0] = 1;
    c.optionValue[1] = 0;
    c.optionValue[2] = 1;
    const auto rows = Nchw_Type_Info_Rows(c);
    const NchwPanelText* cl = Find(rows, "C");
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->colour, 3);
    // The labels start 31 pixels to the right of the option's own x.
    EXPECT_EQ(cl->x, 20 + 31);
    const NchwPanelText* bl = Find(rows, "B");
    EXPECT_EQ(bl->colour, 0);
    EXPECT_EQ(cl->y, bl->y + 15 + 15);  // gap 19 → 15 pixels
}

TEST_F(Panels, ScopeListsByObjectKindCount) {
    struct Case {
        int kinds, flags, caption, bottom;
        std::array<int, 3> rows;
    };
    // The lists are aligned to the bottom: a single kind uses row 2, two kinds use rows 1 and 2,
    // and -1 stands for no list. Each list fewer moves the caption down by 26 pixels (330, 356,
    // 382), and the information area ends 20 pixels above it. With flag 0x80 or without kinds
    // there is no caption and the area reaches down to 410.
    const Case cases[] = {{3, 0, 330, 310, {0, 1, 2}},
                          {1, 0, 382, 362, {2, -1, -1}},
                          {2, 0, 356, 336, {1, 2, -1}},
                          {3, 0x80, -1, 410, {-1, -1, -1}},
                          {0, 0, -1, 410, {-1, -1, -1}}};
    for (const Case& c : cases) {
        const NchwScopeLayout l = Nchw_Scope_Layout(c.kinds, c.flags);
        EXPECT_EQ(l.captionY, c.caption) << c.kinds;
        EXPECT_EQ(l.infoBottom, c.bottom) << c.kinds;
        EXPECT_EQ(l.listRow, c.rows) << c.kinds;
    }
    EXPECT_EQ(Nchw_Scope_List_Y(2), 390);
    EXPECT_EQ(Nchw_Scope_Entries(Cp850("Stäbe"))[2], Cp850("für ausgewählte Stäbe"));
}

TEST_F(Panels, CollectiveTableModes) {
    struct Case {
        int mode;
        NchwLkomRow in, out;
    };
    // The rows hold number, refKind, ψ, γ and factor. Mode 1 computes the factor as ψ · γ, mode 2
    // computes ψ as factor / γ, so 0.9 / 1.5 = 0.6, and mode 3 computes γ as factor / ψ. A zero
    // divisor is replaced by 1 and written back into the row. Mode 0 changes nothing, even where
    // the factor 5.0 does not fit 0.3 · 0.4.
    const Case cases[] = {
        {1, {1, 0, 0.7, 1.5, 0}, {1, 0, 0.7, 1.5, 0.7 * 1.5}},
        {2, {1, 0, 0.5, 0.0, 1.2}, {1, 0, 1.2, 1.0, 1.2}},  // γ 0 becomes 1, ψ the factor
        {2, {1, 0, 0.5, 1.5, 0.9}, {1, 0, 0.9 / 1.5, 1.5, 0.9}},
        {3, {1, 0, 0.0, 1.35, 0.9}, {1, 0, 1.0, 0.9, 0.9}},  // ψ 0 becomes 1
        {0, {1, 0, 0.3, 0.4, 5.0}, {1, 0, 0.3, 0.4, 5.0}},
    };
    for (const Case& c : cases) {
        NchwLkomRow r = c.in;
        Apply_Lkom_Table_Mode(r, c.mode);
        EXPECT_DOUBLE_EQ(r.psi, c.out.psi) << c.mode;
        EXPECT_DOUBLE_EQ(r.gamma, c.out.gamma) << c.mode;
        EXPECT_DOUBLE_EQ(r.factor, c.out.factor) << c.mode;
    }
    // Activities and the computed column written invisible.
    const LkomColumnState m0 = Lkom_Column_State(0), m1 = Lkom_Column_State(1), m2 = Lkom_Column_State(2),
                          m3 = Lkom_Column_State(3);
    EXPECT_EQ(m0.activity, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(m1.activity, (std::array<int, 4>{1, 1, 1, -1}));
    EXPECT_EQ(m2.activity, (std::array<int, 4>{1, -1, -1, 1}));
    EXPECT_EQ(m3.activity, (std::array<int, 4>{1, -1, -1, 1}));
    // The invisible column is the one its mode computes: the factor in mode 1, ψ in mode 2, γ in
    // mode 3.
    EXPECT_EQ(m1.invisible, (std::array<int, 4>{0, 0, 0, 1}));
    EXPECT_EQ(m2.invisible, (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_EQ(m3.invisible, (std::array<int, 4>{0, 0, 1, 0}));
    // The button of the mode in force is the inactive one, here index 2.
    EXPECT_EQ(m2.modeButton, (std::array<int, 4>{1, 1, -1, 1}));
}

TEST_F(Panels, RowsRebuiltFromTheTableKeepTheirSecondIntegerByRow) {
    const std::vector<NchwLkomRow> previous{{1, 4, 1, 1, 1}};
    // The columns are numbers, ψ, γ and factors, followed by the mode. Numbers are cut to
    // integers, so 3.9 gives 3. The second integer is taken from the previous row at the same
    // position, although that row had number 1; the second row has no predecessor and gets 1.
    const auto rows = Lkom_Rows_From_Table(previous, {3.9, -1.0}, {0.5, 0.0}, {0.0, 1.35}, {1.2, 0.9}, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].number, 3);
    EXPECT_EQ(rows[0].refKind, 4);
    EXPECT_EQ(rows[1].number, -1);
    EXPECT_EQ(rows[1].refKind, 1);
    EXPECT_DOUBLE_EQ(rows[0].gamma, 1.0);
    EXPECT_DOUBLE_EQ(rows[0].psi, 1.2);
    EXPECT_DOUBLE_EQ(rows[1].psi, 0.9 / 1.35);
    // The table alone decides the number of rows, so empty columns give none even though a
    // previous row exists.
    EXPECT_TRUE(Lkom_Rows_From_Table(previous, {}, {}, {}, {}, 1).empty());
}

TEST_F(Panels, GenerationCountTexts) {
    bool many = false;
    // A negative count means "more than" its magnitude. 250 is within the limit of 1000 and is
    // named; 1001 below exceeds it, so the text gives no number and the flag is set. The flag
    // pointer may be left out.
    EXPECT_EQ(Lkom_Gen_Count_Text(-250, 1000, &many), Cp850("über 250 Lastkollektive"));
    EXPECT_FALSE(many);
    EXPECT_EQ(Lkom_Gen_Count_Text(40, 1000), "40 Lastkollektive");
    EXPECT_EQ(Lkom_Gen_Count_Text(-1001, 1000, &many), "zu viele Lastkollektive");
    EXPECT_TRUE(many);
    EXPECT_EQ(Lkom_Gen_Count_Text(0, 1000), "0 Lastkollektive");
}

TEST_F(Panels, NumbersAreProposedAndRefused) {
    EXPECT_EQ(Next_Free_Number({}), 1);
    // The proposal is the highest number plus one, not the first gap: 1 is free here, yet 13 is
    // proposed.
    EXPECT_EQ(Next_Free_Number({7, 12, 3}), 13);
    EXPECT_NE(Number_Refusal(0, {}), "");
    EXPECT_NE(Number_Refusal(-4, {}), "");
    // The input is cut to an integer before the comparison, so 7.5 collides with 7, while 3.9
    // becomes the free number 3. An empty text means the number is accepted.
    EXPECT_NE(Number_Refusal(7.5, {7, 12}), "");  // 7 is taken
    EXPECT_EQ(Number_Refusal(3.9, {7, 12}), "");
    // The 16 characters of the name are filled up with 14 blanks to a width of 30.
    EXPECT_EQ(Lkom_Duplicate_Name(13), "Lastkollektiv 13" + std::string(14, ' '));
}

}  // namespace
