// Default load-duration classes, the reactions to pane changes, the category
// texts and the feed of the combination selection lists.

#include "xeinw_fixture.h"

#include "actions/xeinw_classify.h"
#include "actions/xeinw_describe.h"

namespace {

// Rows of DIN EN 1995-1-1/NA:2013-08, Table NA.1 ("Zuordnung der Einwirkungen
// nach DIN EN 1991 zu den Klassen der Lasteinwirkungsdauer"), as far as an
// action category and ψ type of the editor stand for them. Recalled from the
// standard, not checked against a copy here (see data/SOURCES.md).
struct Na1Row {
    const char* line;  // the table's line
    int category, psi, snow_above_1000m;
    int expected;      // class of the table
};

const Na1Row na1_rows[] = {
    {"Eigenlasten nach DIN EN 1991-1-1: ständig", 1, 1, 0, DURATION_PERMANENT},
    {"Nutzlasten Kategorie A, B (Wohn-, Büroräume): mittel", 2, 1, 0, DURATION_MEDIUM},
    {"Nutzlasten Kategorie C, D (Versammlungs-, Verkaufsräume): mittel", 2, 2, 0, DURATION_MEDIUM},
    {"Nutzlasten Kategorie E (Lagerflächen): lang", 2, 3, 0, DURATION_LONG},
    {"Nutzlasten Kategorie H (Dächer): kurz", 2, 6, 0, DURATION_SHORT},
    {"Schnee, Standort bis NN + 1000 m: kurz", 2, 7, 0, DURATION_SHORT},
    {"Schnee, Standort über NN + 1000 m: mittel", 2, 7, 1, DURATION_MEDIUM},
    // A site not yet stated (−1) is read on the safe side, above 1000 m.
    {"Schnee, Standort nicht angegeben: mittel", 2, 7, -1, DURATION_MEDIUM},
    {"Windlasten: kurz", 2, 8, 0, DURATION_SHORT},
    {"Außergewöhnliche Einwirkungen (Anprall): sehr kurz", 6, 1, 0, DURATION_INSTANTANEOUS},
};

class Na1Test : public XEinwTest, public ::testing::WithParamInterface<Na1Row> {};

TEST_P(Na1Test, DefaultClassFollowsTableNA1) {
    const Na1Row& r = GetParam();
    Comb_List_State().Snow_Above_1000m = r.snow_above_1000m;
    EXPECT_EQ(Default_Duration_Class(r.category, r.psi), r.expected) << r.line;
}

INSTANTIATE_TEST_SUITE_P(TableNA1, Na1Test, ::testing::ValuesIn(na1_rows), [](const auto& info) {
    return "Row" + std::to_string(info.index + 1);
});

TEST_F(XEinwTest, ClassesOutsideTheTableFollowTheEditorsRule) {
    // Not a line of Table NA.1: the editor's own assignments of liquid
    // pressure, prestress, restraint, settlement, earthquake and unclassified.
    struct {
        int c, p, expected;
    } rows[] = {{3, 1, 0}, {5, 1, 0}, {4, 10, 0}, {4, 9, 2}, {2, 10, 0}, {2, 11, 2},
                {2, 4, 2}, {7, 1, 4}, {0, 1, 2}, {8, 1, 2}};
    for (const auto& r : rows) EXPECT_EQ(Default_Duration_Class(r.c, r.p), r.expected) << r.c << "/" << r.p;
}

TEST_F(XEinwTest, AutomaticClassesFollowAndManualOnesStay) {
    XEinw* snow = Add_Action(1, 1, "Schnee", 2, 7);
    XEinw* manual = Add_Action(2, 2, "Schnee fest", 2, 7);
    manual->auto_duration = 0;
    manual->duration = DURATION_LONG;
    Update_Auto_Duration_Classes();
    EXPECT_EQ(snow->duration, DURATION_SHORT);
    Comb_List_State().Snow_Above_1000m = 1;
    Update_Auto_Duration_Classes();
    EXPECT_EQ(snow->duration, DURATION_MEDIUM);
    EXPECT_EQ(manual->duration, DURATION_LONG);
}

// Actions as the assistant makes them (the creator's class: permanent for
// the first, medium-term for the others) with the automatic class: the class
// the pane shows and the one fed to the combination, whose k_mod the
// calculation takes, are one, the class of Table NA.1, before anything
// brought the records up to date. A manual class is fed as chosen.
TEST_F(XEinwTest, ClassShownIsTheClassTheCalculationTakes) {
    Comb_List_State().Snow_Above_1000m = -1;
    struct {
        const char* name;
        int category, psi, expected;
    } rows[] = {{"Eigengewicht", 1, 1, DURATION_PERMANENT},
                {"Schnee", 2, 7, DURATION_MEDIUM},  // site not yet stated: above NN + 1000 m
                {"Wind", 2, 8, DURATION_SHORT},
                {"Nutzlast Wohnraum", 2, 1, DURATION_MEDIUM},
                {"Nutzlast Lager", 2, 3, DURATION_LONG}};
    int id = 0;
    for (const auto& r : rows) {
        ++id;
        Add_Action(id, id, r.name, r.category, r.psi);
    }
    XEinw* manual = Add_Action(id + 1, id + 1, "Schnee fest", 2, 7);
    manual->auto_duration = 0;
    manual->duration = DURATION_INSTANTANEOUS;
    Fill_Comb_Lists_From_XEinw(0);
    const CombListState& s = Comb_List_State();
    ASSERT_EQ(s.Comb_Einw_List.count(), 6);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(Effective_Duration_Class(*XEinw_Actions.at(static_cast<int>(k))), rows[k].expected) << rows[k].name;
        EXPECT_EQ(s.Comb_Einw_List.entries[k].duration_class, rows[k].expected) << rows[k].name;
    }
    EXPECT_EQ(Effective_Duration_Class(*manual), DURATION_INSTANTANEOUS);
    EXPECT_EQ(s.Comb_Einw_List.entries[5].duration_class, DURATION_INSTANTANEOUS);
}

TEST_F(XEinwTest, PaneChangesOfTheCurrentAction) {
    EXPECT_EQ(Change_XEinw_Category(2), 0);  // no current action
    XEinw* e = Add_Action(1, 1, "e", 1, 1);
    XEinw_Actions.current = e;
    EXPECT_EQ(Change_XEinw_Category(1), 0);  // unchanged
    XEinw_View_Norm = 3;
    EXPECT_EQ(Change_XEinw_Category(6), 1);
    EXPECT_FALSE(Log_Contains("Sonderlasten sind der Untersuchung"));
    EXPECT_EQ(e->duration, DURATION_INSTANTANEOUS);
    XEinw_View_Norm = 0;
    EXPECT_EQ(Change_XEinw_Category(7), 1);
    EXPECT_TRUE(Log_Contains("Erdbebenlasten sind der Untersuchung"));
    EXPECT_EQ(Change_XEinw_Category(2), 1);
    EXPECT_EQ(Change_XEinw_Psi_Type(8), 1);
    EXPECT_EQ(e->duration, DURATION_SHORT);
    EXPECT_EQ(XEinw_Last_Psi_Type, 8);
    EXPECT_EQ(Change_XEinw_Auto_Duration(0), 1);
    EXPECT_EQ(Change_XEinw_Duration(DURATION_LONG), 1);
    EXPECT_EQ(Change_XEinw_Psi_Type(3), 1);
    EXPECT_EQ(e->duration, DURATION_LONG);  // manual class stays
}

TEST_F(XEinwTest, CategoryTextsUnderEveryNorm) {
    struct {
        int norm, c, p;
        const char* utf8;
    } rows[] = {
        {0, 1, 1, "ständige Lasten"},
        {0, 2, 5, "veränderliche Verkehrslasten - Fahrzeuge bis 160 kN"},
        {0, 4, 10, "Zwang aus Baugrundsetzungen"},
        {0, 4, 3, "????????"},
        {0, 7, 1, "Erdbebenlast"},
        {1, 3, 7, "veränderliche Schneelasten"},
        {1, 2, 9, "sonstige veränderliche Einwirkungen"},
        {1, 7, 1, "????????"},
        {2, 5, 1, "veränderliche Lasten"},
        {2, 6, 1, "Sonderlast für außergewöhnliche Bemessungssituation"},
        {3, 4, 1, "Zwangslasten"},
        {3, 6, 1, "veränderliche Lasten"},
        {4, 6, 1, "veränderliche Lasten"},
        {4, 7, 1, "????????"},
        {5, 1, 1, "ständige Lasten"},
        {5, 6, 11, "Sonderlast für außergewöhnliche Bemessungssituation"},
        {5, 4, 9, "????????"},
        {9, 1, 1, "????????"},
        {-1, 2, 1, "????????"},
    };
    for (const auto& r : rows) {
        XEinw_View_Norm = r.norm;
        EXPECT_EQ(Describe_XEinw_Category(r.c, r.p), Cp850(r.utf8)) << r.norm << "/" << r.c << "/" << r.p;
    }
    XEinw_View_Norm = 0;
    EXPECT_EQ(Describe_XEinw_Category(3, 1), Cp850("Flüssigkeitsdruck/Maschinenlasten (") + "\xC0=1.35)");
}

TEST_F(XEinwTest, CombinationFeedGivesCategoryCodesAndGroupings) {
    XEinw* quake = Add_Action(1, 1, "Erdbeben", 7, 1);
    Add_Action(2, 2, "Sonderlast", 6, 1);
    XEinw* pre = Add_Action(3, 3, "Vorspannung", 5, 1);
    pre->vibrations = 0;
    Add_Folder("a", quake);
    Add_Folder("b", quake);
    XEinwOrdner* third = Add_Folder("c", pre, nullptr, 1);
    Add_Lf(1, 10, "im Ordner", pre, third);
    Add_Lf(2, 11, "alternativ B", pre, nullptr, 2, 2);
    Add_Lf(3, 12, "additiv", pre);
    Add_Lf(4, 13, "ohne", nullptr);
    Add_Lf(5, 14, "Gruppe 20", pre, nullptr, 2, 20);
    XEinwImperf* im = Create_XEinwImperf();
    im->number = 1;
    im->name = "imp";
    Fill_Comb_Lists_From_XEinw(0);
    const CombListState& s = Comb_List_State();
    ASSERT_EQ(s.Comb_Einw_List.count(), 3);
    EXPECT_EQ(s.Comb_Einw_List.entries[0].category, 100);
    EXPECT_EQ(s.Comb_Einw_List.entries[1].category, 99);
    EXPECT_EQ(s.Comb_Einw_List.entries[2].category, 5);
    EXPECT_EQ(s.Comb_Einw_List.entries[2].psi_type, 0);
    EXPECT_EQ(s.Comb_Einw_List.entries[2].fatigue, 0);
    EXPECT_EQ(s.Comb_LfOrdner_List.count(), 3);
    ASSERT_EQ(s.Comb_Lf_List.count(), 4);  // no entry for the load case without action
    EXPECT_EQ(Find_Comb_Lf(10)->folder, 2);  // grouping −3: the folder of running number 3
    EXPECT_EQ(Find_Comb_Lf(11)->group, 2);
    EXPECT_EQ(Find_Comb_Lf(12)->group, 0);
    EXPECT_EQ(Find_Comb_Lf(13), nullptr);
    // A group beyond J does not join the groups of the alternative folders.
    EXPECT_EQ(Find_Comb_Lf(14)->group, 10);
    EXPECT_EQ(Find_Comb_Lf(10)->group, 11);
    EXPECT_EQ(s.Comb_Imperf_List.count(), 1);
}

TEST_F(XEinwTest, LookupsByIdentifierNumberAndPosition) {
    XEinw* e = Add_Action(4, 1, "Schnee", 2, 7);
    XEinwOrdner* o = Add_Folder("Br", e, nullptr, 2);
    o->bridge_type = 14;
    Add_Lf(7, 3, "eins", e);
    Add_Lf(8, 3, "zwei", e, o);
    Add_Lf(9, 5, "ohne", nullptr);
    EXPECT_EQ(Get_XEinw_Index_By_Id(1, 8), 1);
    EXPECT_EQ(Get_XEinw_Index_By_Id(3, 8), -1);
    EXPECT_EQ(Get_XEinw_Id_By_Index(1, 2), 9);
    EXPECT_EQ(Get_XEinw_Id_By_Index(1, 3), -1);
    EXPECT_EQ(Get_XEinw_Id_By_Number(1, 3), 7);  // the first of two
    EXPECT_EQ(Get_XEinw_Id_By_Number(1, 99), 0);
    EXPECT_EQ(Get_XEinw_Number_By_Id(1, 9), 5);
    EXPECT_EQ(Get_XEinwLf_Einw_Id(7), 4);
    EXPECT_EQ(Get_XEinwLf_Einw_Id(9), 0);
    std::string text;
    int number = 0, kind = 0, group = 0;
    ASSERT_EQ(Get_XEinwLf_Info(8, &text, &number, &kind, &group), 1);
    EXPECT_EQ(text, "3: zwei");
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(group, 14);
    XEinwLfDescription d;
    ASSERT_EQ(Describe_XEinwLf(9, &d), 1);
    EXPECT_EQ(d.einw_name, "keine Zuordnung");
    ASSERT_EQ(Describe_XEinwLf(8, &d), 1);
    EXPECT_EQ(d.kind, 3);
    EXPECT_EQ(d.group, 99);
    EXPECT_EQ(d.category_text, Cp850("veränderliche Schneelasten"));
    EXPECT_EQ(Describe_XEinwLf(99, &d), 0);
    EXPECT_EQ(Count_XEinwOrdner_Of_Kind(115), 1);
    EXPECT_EQ(Count_Lf_In_Folder_Kind(115), 1);
    ASSERT_EQ(Get_XEinwImperf_Info(1, &text, &number, &kind), 0);
    EXPECT_EQ(text, " ??? ");
    const int id = Add_XEinwLf_For_Host(0, "vom Wirt", 2);
    EXPECT_EQ(id, 10);
    EXPECT_EQ(Find_XEinwLf_By_Id(id)->number, 6);
    EXPECT_EQ(Find_XEinwLf_By_Id(id)->mark, 1);
    Unmark_Or_Delete_XEinwLf(id, 1);
    EXPECT_EQ(Find_XEinwLf_By_Id(id)->mark, 0);
    Unmark_Or_Delete_XEinwLf(id, 0);
    EXPECT_EQ(Find_XEinwLf_By_Id(id), nullptr);
    Free_XEinw_All();
    EXPECT_EQ(XEinw_Load_Cases.count() + XEinw_Actions.count() + XEinw_Folders.count(), 0);
    EXPECT_EQ(XEinw_Load_Cases.last_id, 0);
}

}  // namespace
