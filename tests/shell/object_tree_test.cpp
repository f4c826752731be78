// The object tree: labels as bytes, the items of a component, check marks and
// selection in both directions, states across rebuilds, double clicks, the
// deletion of checked objects, and the icons.

#include <cstring>

#include "checkset/checks_manager.h"
#include "combination/checkset.h"
#include "model/action_graphics.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/timber_element.h"
#include "platform/script.h"
#include "report/check_options.h"
#include "report/load_lines.h"
#include "shell/tree_images.h"
#include "shell/window_fixture.h"

namespace object_tree_tests {
namespace {

// ---- labels ------------------------------------------------------------------

const std::string SUB_A = "\xCE\\a\xCEr", SUB_E = "\xCE\\e\xCEr";

std::unique_ptr<Lastbild> picture_of(const LineLoad& load) {
    auto data = std::make_unique<LineLoadData>();
    data->load = load;
    auto p = std::make_unique<Lastbild>();
    p->data = std::move(data);
    return p;
}
std::unique_ptr<Lastbild> picture_of(const PointLoad& load) {
    auto data = std::make_unique<PointLoadData>();
    data->load = load;
    auto p = std::make_unique<Lastbild>();
    p->data = std::move(data);
    return p;
}

LineLoad line(int category, int shape, double qa, double qe, double x, double length, double da = 0, double de = 0) {
    LineLoad l;
    l.kind = category * 256 + shape;
    l.qa = qa;
    l.qe = qe;
    l.x_start = x;
    l.length = length;
    l.dist_a = da;
    l.dist_e = de;
    return l;
}
PointLoad point(int kind, double v1, double v2, double x, int anchor = 0) {
    PointLoad p;
    p.kind = kind * 256;
    p.value_1 = v1;
    p.value_2 = v2;
    p.x = x;
    p.anchor = anchor;
    return p;
}

struct LabelCase {
    const char* name;
    std::function<std::unique_ptr<Lastbild>()> make;
    std::string text;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LoadLabels : public testing::TestWithParam<LabelCase> {};

TEST_P(LoadLabels, AreTheseBytes) {
    auto p = GetParam().make();
    EXPECT_EQ(Describe_Load_Picture(p.get()), GetParam().text);
}

const std::string M2 = "kN/m\xCE/2\xCEr";
INSTANTIATE_TEST_SUITE_P(
    Table, LoadLabels,
    testing::Values(
        LabelCase{"UniformLine", [] { return picture_of(line(0, 0, 2.5, 2.5, 0, 6)); },
                  "Gleichlast:  q = 2.50 kN/m  von  x" + SUB_A + " = 0.00 m  bis  x" + SUB_E + " = 6.00 m"},
        // Equal ordinates read as uniform whatever the shape.
        LabelCase{"TrapezoidWithEqualOrdinates", [] { return picture_of(line(0, 6, 1, 1, 1, 2)); },
                  "Gleichlast:  q = 1.00 kN/m  von  x" + SUB_A + " = 1.00 m  bis  x" + SUB_E + " = 3.00 m"},
        LabelCase{"Triangle", [] { return picture_of(line(0, 2, 0, 3, 0, 4)); },
                  "Dreieckslast:  q" + SUB_A + " = 0.00 kN/m  bei  x" + SUB_A + " = 0.00 m,  q" + SUB_E +
                      " = 3.00 kN/m  bei  x" + SUB_E + " = 4.00 m"},
        LabelCase{"Ramps", [] { return picture_of(line(0, 4, 5, 5, 1, 8, 0.5, 1.5)); },
                  "Trapezlast (spez.):  x" + SUB_A + " = 1.00 m,  q = 5.00 kN/m  von  x\xCE\\1\xCEr = 1.50 m  bis  "
                  "x\xCE\\2\xCEr = 7.50 m,  x" + SUB_E + " = 9.00 m"},
        // Area loads are per square metre: both units carry a superscript 2.
        LabelCase{"AreaTrapezoid", [] { return picture_of(line(5, 1, 1, 2, 0, 5)); },
                  "Trapezfl\x84" "chenlast:  q" + SUB_A + " = 1.00 " + M2 + "  bei  x" + SUB_A + " = 0.00 m,  q" +
                      SUB_E + " = 2.00 " + M2 + "  bei  x" + SUB_E + " = 5.00 m"},
        LabelCase{"AreaUniform", [] { return picture_of(line(5, 0, 1.5, 1.5, 0, 5)); },
                  "Gleichfl\x84" "chenlast:  q = 1.50 " + M2 + "  von  x" + SUB_A + " = 0.00 m  bis  x" + SUB_E +
                      " = 5.00 m"},
        LabelCase{"SelfWeight", [] { return picture_of(line(1, 0, 4.2, 4.2, 0, 12)); },
                  "Eigengewicht:  \xC0 = 4.20 kN/m3  von  x" + SUB_A + " = 0.00 m  bis  x" + SUB_E + " = 12.00 m"},
        LabelCase{"Temperature", [] { return picture_of(line(2, 0, 20, 10, 0, 6)); },
                  "Temperatur:  To/Tu = 20.00/10.00 \xF8K  von  x" + SUB_A + " = 0.00 m  bis  x" + SUB_E + " = 6.00 m"},
        LabelCase{"AutomaticSelfWeight", [] { return picture_of(line(6, 0, 0, 0, 0, 6)); },
                  "Eigengewicht (automatisch):  von  x" + SUB_A + " = 0.00 m  bis  x" + SUB_E + " = 6.00 m"},
        LabelCase{"LongitudinalIsUnknown", [] { return picture_of(line(3, 0, 1, 1, 0, 6)); }, "unbekanntes Lastbild"},
        LabelCase{"Force", [] { return picture_of(point(0, 5, 0, 3)); }, "Einzellast:  F = 5.00 kN  bei  x = 3.00 m"},
        LabelCase{"Moment", [] { return picture_of(point(0, 0, -2, 3)); },
                  "Einzelmoment:  M = -2.00 kNm  bei  x = 3.00 m"},
        LabelCase{"ForceAndMoment", [] { return picture_of(point(0, 5, 2, 1.25)); },
                  "Einzellast/moment:  F = 5.00 kN,  M = 2.00 kNm  bei  x = 1.25 m"},
        LabelCase{"TransverseLine", [] { return picture_of(point(6, 1, 0, 2)); },
                  "Linienlast (quer):  F = 1.00 kN/m  bei  x = 2.00 m"},
        LabelCase{"Settlement", [] { return picture_of(point(1, 10, 0, 6, 1)); },
                  "Lagerzwangsverschiebung:  \xA3w = 10.00 mm  bei  Punkt B, x = 6.00 m"},
        LabelCase{"Rotation", [] { return picture_of(point(1, 0, 1.5, 0, 0)); },
                  "Lagerzwangsverdrehung:  \xA3\xDA = 1.50 \x89  bei  Punkt A, x = 0.00 m"},
        // Past Z the node is named by its number, as the anchor lists show it.
        LabelCase{"SettlementPastZ", [] { return picture_of(point(1, 1, 2, 30, 27)); },
                  "Lagerzwangsverformungen:  \xA3w = 1.00 mm,  \xA3\xDA = 2.00 \x89  bei  Punkt 28, x = 30.00 m"},
        LabelCase{"Normal", [] { return picture_of(point(2, 3, 0.05, 1)); },
                  "Einzellast:  N = 3.00 kN,  e = 0.050 m  bei  x = 1.00 m"},
        LabelCase{"UnknownPointKind", [] { return picture_of(point(3, 1, 1, 1)); }, "unbekanntes Lastbild"}),
    [](const testing::TestParamInfo<LabelCase>& p) { return std::string(p.param.name); });

TEST(TreeLabels, HeadingsOfActionsFoldersAndLoadCases) {
    Reset_Loads_State();
    auto action = Create_Einw(0, 1, 0, 1, 3, "Eigenlasten", 0, nullptr);
    std::string out;
    ASSERT_TRUE(Format_Einw_Label_Numbered(action.get(), out, 200));
    EXPECT_EQ(out, "3: St\x84ndige Einwirkung: Eigenlasten");
    action->head.type_word = 1;
    action->head.value = 0;
    Format_Einw_Label_Numbered(action.get(), out, 200);
    EXPECT_EQ(out, "Ver\x84nderliche Einwirkung: Eigenlasten");
    action->head.type_word = 7;
    Format_Einw_Label(action.get(), out, 200);
    EXPECT_EQ(out, "Einwirkung: Eigenlasten");
    action->flags |= EINW_IMPERFECTIONS;
    Format_Einw_Label(action.get(), out, 200);
    EXPECT_EQ(out, "Eigenlasten");
    // Cut to the buffer.
    EXPECT_TRUE(Format_Einw_Label(action.get(), out, 5));
    EXPECT_EQ(out, "Eige");

    // Folders: a top folder and one inside an alternative folder.
    auto top = Create_LfOrdner(FOLDER_ALTERNATIVE, 0, 1, 1, "Nutzung", 0, nullptr, action.get(), nullptr);
    Format_LfOrdner_Label(top.get(), out, 200);
    EXPECT_EQ(out, "Additive Lastfallgruppe: Nutzung");
    auto inner = Create_LfOrdner(1, 0, 2, 2, "Felder", 0, nullptr, action.get(), top.get());
    Format_LfOrdner_Label(inner.get(), out, 200);
    EXPECT_EQ(out, "Alternative Lastfallgruppe: Felder");

    struct LfCase {
        int kind;
        const char* text;
    };
    for (const LfCase& c : {LfCase{0, "Additiver Lastfall (abschnittsweise aufzuteilen): Schnee"},
                            LfCase{1, "Additiver Lastfall: Schnee"}, LfCase{30, "Alternativer Lastfall (Gruppe A): Schnee"},
                            LfCase{55, "Alternativer Lastfall (Gruppe Z): Schnee"},
                            LfCase{56, "Alternativer Lastfall: Schnee"}, LfCase{98, "Lastfall: Schnee"}}) {
        auto lc = Create_Lf(c.kind, 4, 2, "Schnee", 0, nullptr, nullptr, nullptr);
        Format_Lf_Label(lc.get(), out, 200);
        EXPECT_EQ(out, c.text) << c.kind;
    }
    auto lc = Create_Lf(1, 50003, 2, "Schief", 0, nullptr, nullptr, nullptr);
    Format_Lf_Label_Numbered(lc.get(), out, 200);
    EXPECT_EQ(out, "2: Additiver Lastfall: Schief");
    Format_Imperfection_Label(lc.get(), out, 200);
    EXPECT_EQ(out, "3: Schief");
    EXPECT_STREQ(Tree_Subscript_Label(0), "a");
    EXPECT_STREQ(Tree_Subscript_Label(1), "e");
    EXPECT_STREQ(Tree_Subscript_Label(2), "?");
}

// An entry of a load collective: its target with the trimmed name and the
// factors that differ from 1 (psi and gamma_F in the print font's symbols);
// the print list takes it, and the actions' and load cases' texts of the
// tree, with the name's quote and code bytes made harmless.
TEST(TreeLabels, EntriesOfLoadCollectivesAndThePrintListsTexts) {
    Reset_Loads_State();
    auto action = Create_Einw(1, 1, 0, 1, 3, "  Schnee ", 0, nullptr);
    auto lc = Create_Lf(1, 4, 2, "Nutzlast", 0, nullptr, nullptr, nullptr);
    auto imperfection = Create_Lf(1, 50005, 7, "Schief", 0, nullptr, nullptr, nullptr);
    auto unnamed = Create_Lf(1, 6, 9, "   ", 0, nullptr, nullptr, nullptr);
    struct Case {
        int kind;
        HeadRecord* object;
        double f1, f2;
        const char* text;
    };
    for (const Case& c : {Case{TERM_ACTION, action.get(), 1.0, 1.0, "2: Einwirkung 3: Schnee"},
                          Case{TERM_LOAD_CASE, lc.get(), 1.5, 1.0, "2: Lastfall 2: Nutzlast: \xC0" "F = 1.50"},
                          Case{TERM_LOAD_CASE, lc.get(), 1.0, 0.7, "2: Lastfall 2: Nutzlast: \xD2 = 0.70"},
                          Case{TERM_LOAD_CASE, imperfection.get(), 1.35, 0.6,
                               "2: Imperfektion 5: Schief: \xD2 = 0.60, \xC0" "F = 1.35"},
                          Case{TERM_LOAD_CASE, unnamed.get(), 1.0, 1.0, "2: Lastfall 9"}}) {
        CalcExtrEntry e;
        e.kind = c.kind;
        e.object = c.object;
        e.f1 = c.f1;
        e.f2 = c.f2;
        std::string out;
        ASSERT_TRUE(Format_Lkom_Entry_Label(2, &e, out, 200));
        EXPECT_EQ(out, c.text);
    }

    Install_Object_Tree();
    std::string out;
    action->head.name = "Wind \xAEOst\xAF \xCE" "b";
    ASSERT_TRUE(Format_Action_Print_Text(*action, out));
    EXPECT_EQ(out, "Ver\x84nderliche Einwirkung: Wind \"Ost\" +b");
    ASSERT_TRUE(Format_Load_Case_Print_Text(*lc, out));
    EXPECT_EQ(out, "Additiver Lastfall: Nutzlast");
    CalcExtrEntry e;
    e.kind = TERM_ACTION;
    e.object = action.get();
    e.f1 = e.f2 = 1.0;
    ASSERT_TRUE(Check_Option_Hooks().entry_text);
    EXPECT_EQ(Check_Option_Hooks().entry_text(1, e), "1: Einwirkung 3: Wind \xAEOst\xAF \xCE" "b");
    Reset_Load_Text_Hooks();
    Reset_Check_Option_Hooks();
}

// An entry of an extremisation: psi dominant and subordinate when they
// differ, gamma_F sup and inf of a permanent action when they differ, of a
// variable action whenever gamma_F,inf is not 0, else gamma_F,sup alone.
TEST(TreeLabels, EntriesOfExtremisations) {
    Reset_Loads_State();
    auto permanent = Create_Einw(0, 1, 0, 1, 1, "Eigengewicht", 0, nullptr);
    auto variable = Create_Einw(1, 1, 0, 2, 2, "Schnee", 0, nullptr);
    auto lc = Create_Lf(1, 4, 4, "Nutzlast", 0, nullptr, nullptr, nullptr);
    struct Case {
        int kind;
        HeadRecord* object;
        double g_inf, g_sup, psi_sub, psi_dom;
        const char* text;
    };
    const Case cases[] = {
        {TERM_ACTION, permanent.get(), 1.0, 1.35, 1.0, 1.0,
         "3: Einwirkung 1: Eigengewicht: \xC0" "Fsup = 1.35, \xC0" "Finf = 1.00"},
        {TERM_ACTION, permanent.get(), 1.35, 1.35, 1.0, 1.0, "3: Einwirkung 1: Eigengewicht: \xC0" "F = 1.35"},
        {TERM_ACTION, permanent.get(), 1.0, 1.0, 1.0, 1.0, "3: Einwirkung 1: Eigengewicht"},
        {TERM_ACTION, variable.get(), 0.0, 1.5, 0.5, 1.0, "3: Einwirkung 2: Schnee: \xD2 = 0.50, \xC0" "F = 1.50"},
        {TERM_ACTION, variable.get(), 1.0, 1.5, 0.6, 0.9,
         "3: Einwirkung 2: Schnee: \xD2" "dom = 0.90, \xD2" "sub = 0.60, \xC0" "Fsup = 1.50, \xC0" "Finf = 1.00"},
        {TERM_LOAD_CASE, lc.get(), 1.0, 1.0, 0.7, 0.7, "3: Lastfall 4: Nutzlast: \xD2 = 0.70"},
        {TERM_LOAD_CASE, lc.get(), 0.0, 1.5, 1.0, 1.0, "3: Lastfall 4: Nutzlast: \xC0" "F = 1.50"},
    };
    for (const Case& c : cases) {
        CalcLkomEntry e;
        e.kind = c.kind;
        e.object = c.object;
        e.f1 = c.g_inf;
        e.f2 = c.g_sup;
        e.f3 = c.psi_sub;
        e.f4 = c.psi_dom;
        std::string out;
        ASSERT_TRUE(Format_Extr_Entry_Label(3, &e, out, 200));
        EXPECT_EQ(out, c.text);
    }
    std::string out;
    EXPECT_FALSE(Format_Extr_Entry_Label(1, nullptr, out, 200));
}

// The checks' subtree: only checks with check data of an accepted type, a
// check switched off marked, its extremisations, collectives (with entries)
// and rules below it, each opening with a spacer.
TEST(TreeLabels, ChecksSubtree) {
    Reset_Loads_State();
    auto action = Create_Einw(0, 1, 0, 1, 1, "Eigengewicht", 0, nullptr);
    auto data = [](int type_id) {
        auto p = std::make_unique<TypePayload>();
        p->type_id = type_id;
        return p;
    };
    auto saved = std::move(Nchw_Check_Set());
    Nchw_Check_Set() = Create_NchwCheckSet();
    NchwCheckSet* set = Nchw_Check_Set().get();
    CalcNchw* shown = Add_New_CalcNchw(set, 0, 1, 1, "Tragf\x84higkeit", 7, data(7));
    Add_New_CalcNchw(set, 0, 2, 2, "ohne Daten", 7, nullptr);
    Add_New_CalcNchw(set, 0, 3, 3, "gefiltert", 9, data(9));
    Add_New_CalcNchw(set, NCHW_OFF, 4, 4, "aus", 7, data(7));
    CalcLkom* extremisation = Add_New_CalcLkom(shown, 0, 11, 5, "Grundkombination");
    Add_CalcLkom_Entry(extremisation, TERM_ACTION, action.get(), 1.0, 1.35, 1.0, 1.0);
    CalcExtr* collective = Add_New_CalcExtr(shown, 0, 12, 6, "LK");
    Add_CalcExtr_Entry(collective, TERM_ACTION, action.get(), 1.35, 1.0);
    Add_New_CalcLkomGen(shown, 0, 13, 7, "Regel", 0, nullptr);
    Nchw_Manager_State().filter = [](int type_id) { return type_id == 7 ? 1 : 0; };

    TreeView* tree = newTreeView();
    TreeElement* root = addTreeViewItem(tree, nullptr, New_Tree_Item("Objekte", 0x8002, TI_ROOT, nullptr));
    ASSERT_EQ(Add_Nchw_Subtree(tree, root), 1);
    std::vector<TreeElement*> all;
    applyToTreeViewElements(
        tree, -1, nullptr,
        [](TreeElement* e, void* d, int) {
            static_cast<std::vector<TreeElement*>*>(d)->push_back(e);
            return 1;
        },
        &all);
    std::vector<std::string> lines;  // kind, state and text of each item below the root
    for (TreeElement* e : all)
        if (Tree_Item_Kind(e->item) != TI_ROOT)
            lines.push_back(std::to_string(Tree_Item_Kind(e->item)) + " " + std::to_string(e->item.state & ~TREE_PARTIAL) +
                            " " + e->item.text);
    const std::vector<std::string> expected = {
        "11 32770 Nachweise",
        "12 32770 Nachweis 1: Tragf\x84higkeit",
        "32768 32792 ",
        "13 32768 Extremierung 5: Grundkombination",
        "32768 32792 ",
        "16 32784 1: Einwirkung 1: Eigengewicht: \xC0" "Fsup = 1.35, \xC0" "Finf = 1.00",
        "14 32768 Lastkollektiv 6: LK",
        "32768 32792 ",
        "17 32784 1: Einwirkung 1: Eigengewicht: \xC0" "F = 1.35",
        "15 32768 Lastkollektiv-Generierung 7 (0 Lk): Regel",
        "32768 32792 ",
        "12 32800 Nachweis 4: aus",
        "32768 32792 ",
    };
    EXPECT_EQ(lines, expected);
    deleteTreeView(tree);
    Nchw_Check_Set() = std::move(saved);
    Reset_Nchw_Manager();
}

// ---- the tree of a component ----------------------------------------------------

class ObjectTreeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open_example();
        install();
        ASSERT_EQ(Rebuild_Object_Tree(), 1);
    }
    static std::string text(const TreeElement* e) { return e->item.text; }
};

TEST_F(ObjectTreeTest, SectionsAndSupportsOfTwoSpans) {
    const auto sections = items(TI_SECTION);
    const auto supports = items(TI_SUPPORT);
    ASSERT_EQ(sections.size(), 2u);
    ASSERT_EQ(supports.size(), 3u);
    EXPECT_EQ(text(sections[0]), "1: von x" + SUB_A + " = 0.00 m bis x" + SUB_E + " = 6.00 m");
    EXPECT_EQ(text(sections[1]), "2: von x" + SUB_A + " = 6.00 m bis x" + SUB_E + " = 12.00 m");
    EXPECT_EQ(text(supports[0]), "A: bei x = 0.00 m");
    EXPECT_EQ(text(supports[2]), "C: bei x = 12.00 m");
    // The last support belongs to the end node's record.
    EXPECT_EQ(Tree_Item_Object(supports[2]->item), Bar_At_Index(2));
    EXPECT_EQ(sections[0]->item.state, 0x8010);
    EXPECT_EQ(items(TI_ROOT).at(0)->item.state & ~TREE_PARTIAL, 0x8002);
    // Every action item and load case opens with a spacer.
    for (int kind : {TI_ACTION, TI_LOAD_CASE})
        for (TreeElement* e : items(kind)) {
            ASSERT_FALSE(e->children().empty());
            EXPECT_EQ(Tree_Item_Kind(e->children().front()->item), TI_SPACER);
            EXPECT_EQ(e->children().front()->item.state, 0x8018);
        }
    // The loads carry their model records and their descriptions.
    const auto loads = items(TI_LINE_LOAD);
    ASSERT_FALSE(loads.empty());
    auto* l = static_cast<LineLoad*>(Tree_Item_Object(loads[0]->item));
    EXPECT_EQ(text(loads[0]), Describe_Load_Picture(l->picture));
}

// A support item shows the support's icon; a free point (no support, no
// rotational fixity) its own, also after the tree is built again.
TEST_F(ObjectTreeTest, FreePointsShowNoSupportIcon) {
    auto kinds = [] {
        std::vector<int> out;
        for (TreeElement* e : items(TI_SUPPORT)) out.push_back(e->item.image_kind);
        return out;
    };
    EXPECT_EQ(kinds(), (std::vector<int>{TI_SUPPORT, TI_SUPPORT, TI_SUPPORT}));
    TimberElement& b = *Bar_At_Index(1)->element;
    b.fixity = {FIXITY_NONE, FIXITY_NONE, FIXITY_NONE};
    b.translation_on = {0, 0, 0};
    b.rotation_on = {0, 0, 0};
    ASSERT_EQ(Rebuild_Object_Tree(), 1);
    EXPECT_EQ(kinds(), (std::vector<int>{TI_SUPPORT, TREE_IMAGE_KIND_FREE_POINT, TI_SUPPORT}));
    // The icon is one of the set's own.
    Build_Tree_Images();
    EXPECT_NE(Tree_Image_Set().Tree_Kind_Images[TREE_IMAGE_KIND_FREE_POINT][0], -1);
}

TEST_F(ObjectTreeTest, ImperfectionsShareOneHeadingBesideTheActions) {
    LoadModel* model = Einw_Action_List().get();
    Einwirkung* a = Add_Einw_To_List(model, 1, 0, 0, 90, 0, "Schiefstellung", 0, nullptr);
    a->flags |= EINW_IMPERFECTIONS;
    Einwirkung* b = Add_Einw_To_List(model, 1, 0, 0, 91, 0, "Vorkr\x81mmung", 0, nullptr);
    b->flags |= EINW_IMPERFECTIONS;
    Add_Lf_To_Einw(b, 1, 50002, 1, "Bogen", 0, nullptr, nullptr);
    ASSERT_EQ(Rebuild_Object_Tree(), 1);
    int headings = 0;
    for (TreeElement* e : items(TI_ACTION)) {
        if (text(e) != "Imperfektionen") continue;
        ++headings;
        EXPECT_EQ(Tree_Item_Kind(e->parent()->item), TI_ROOT);
    }
    EXPECT_EQ(headings, 1);
    for (TreeElement* e : items(TI_ACTION))
        EXPECT_EQ(text(e).find("Schiefstellung"), std::string::npos);
    ASSERT_EQ(items(TI_IMPERFECTION_LOAD_CASE).size(), 1u);
    EXPECT_EQ(text(items(TI_IMPERFECTION_LOAD_CASE)[0]), "2: Bogen");
}

TEST_F(ObjectTreeTest, CheckMarksSelectAndTheSelectionMarks) {
    auto sections = items(TI_SECTION);
    auto loads = items(TI_LINE_LOAD);
    sections[1]->item.state |= TREE_CHECKED;
    loads[0]->item.state |= TREE_CHECKED;
    EXPECT_EQ(Sync_Selection_From_Tree(tree()), 2);
    EXPECT_EQ(Selection_Counts()[SEL_SECTIONS], 1);
    EXPECT_EQ(Selection_Counts()[SEL_LINE_LOADS], 1);
    EXPECT_TRUE(Bar_At_Index(1)->span_selection);
    EXPECT_FALSE(Bar_At_Index(1)->support_selection);
    EXPECT_EQ(Sync_Selection_From_Tree(tree()), 0);
    // And back: the selection changed elsewhere marks the items.
    Deselect_All_Objects();
    Select_Bar_Support(Bar_At_Index(2), true);
    Mark_Tree_From_Selection(tree());
    for (TreeElement* e : items(TI_SECTION)) EXPECT_FALSE(e->item.state & TREE_CHECKED);
    const auto supports = items(TI_SUPPORT);
    EXPECT_FALSE(supports[1]->item.state & TREE_CHECKED);
    EXPECT_TRUE(supports[2]->item.state & TREE_CHECKED);
    EXPECT_TRUE(items(TI_SUPPORTS)[0]->item.state & TREE_PARTIAL);
    EXPECT_FALSE(loads[0]->item.state & TREE_CHECKED);
}

TEST_F(ObjectTreeTest, StatesSurviveRebuilds) {
    TreeElement* actions = items(TI_ACTIONS).at(0);
    actions->item.state &= ~TREE_EXPANDED;  // closed by the user
    items(TI_SUPPORT)[1]->item.state |= TREE_CHECKED;
    TreeView* before = tree();
    ASSERT_EQ(Rebuild_Object_Tree(), 1);
    EXPECT_NE(tree(), before);
    EXPECT_FALSE(items(TI_ACTIONS).at(0)->item.state & TREE_EXPANDED);
    EXPECT_TRUE(items(TI_SECTIONS).at(0)->item.state & TREE_EXPANDED);
    EXPECT_TRUE(items(TI_SUPPORT)[1]->item.state & TREE_CHECKED);
}

TEST_F(ObjectTreeTest, SupportLettersPastZFollowTheLetterList) {
    BeamBar* last = Bar_At_Index(Count_Bars() - 2);
    for (int i = 0; i < 27; ++i) {
        BeamBar* nb = Insert_Bar(last);
        nb->length = 1.0;
        last = nb;
    }
    Renumber_Bars();
    ASSERT_EQ(Rebuild_Object_Tree(), 1);
    const auto supports = items(TI_SUPPORT);
    ASSERT_EQ(supports.size(), 30u);
    EXPECT_EQ(text(supports[25]).substr(0, 3), "Z: ");
    EXPECT_EQ(text(supports[26]).substr(0, 4), "27: ");
    EXPECT_EQ(items(TI_SECTION).size(), 29u);
    EXPECT_EQ(text(items(TI_SECTION)[28]).substr(0, 4), "29: ");
}

TEST_F(ObjectTreeTest, DeletingCheckedSupportsAndSections) {
    // The inner support: the two sections become one of their summed length,
    // the loads keep their absolute places.
    auto* l = static_cast<LineLoad*>(Tree_Item_Object(items(TI_LINE_LOAD)[0]->item));
    const double x0 = l->x_start, len = l->length;
    items(TI_SUPPORT)[1]->item.state |= TREE_CHECKED;
    Delete_Checked_Objects(tree());
    ASSERT_EQ(Count_Bars(), 2);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 12.0);
    EXPECT_DOUBLE_EQ(l->x_start, x0);
    EXPECT_DOUBLE_EQ(l->length, len);
    EXPECT_TRUE(Main_Sheet().Tree_State & TREE_REBUILD_MODEL);
    // The only section stays; an end support is only cleared.
    ASSERT_EQ(Rebuild_Object_Tree(), 1);
    items(TI_SECTION)[0]->item.state |= TREE_CHECKED;
    items(TI_SUPPORT)[0]->item.state |= TREE_CHECKED;
    Delete_Checked_Objects(tree());
    EXPECT_EQ(Count_Bars(), 2);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 12.0);
}

TEST_F(ObjectTreeTest, DeletingACheckedSectionWithItsSupport) {
    // The section goes first; its support item has lost the bar by then.
    items(TI_SECTION)[1]->item.state |= TREE_CHECKED;
    items(TI_SUPPORT)[1]->item.state |= TREE_CHECKED;
    Delete_Checked_Objects(tree());
    ASSERT_EQ(Count_Bars(), 2);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 6.0);
}

TEST_F(ObjectTreeTest, DeletingACheckedLoadDropsItsSelection) {
    TreeElement* e = items(TI_LINE_LOAD)[0];
    e->item.state |= TREE_CHECKED;
    Sync_Selection_From_Tree(tree());
    ASSERT_EQ(Selection_Counts()[SEL_LINE_LOADS], 1);
    const int before = Load_Counts().Line_Load_Count;
    Delete_Checked_Objects(tree());
    EXPECT_EQ(Load_Counts().Line_Load_Count, before - 1);
    EXPECT_EQ(Selection_Counts()[SEL_LINE_LOADS], 0);
    EXPECT_EQ(Selected_Object_Count(), 0);
}

TEST_F(ObjectTreeTest, DoubleClickOpensTheEditorAndAnOrphanDoesNothing) {
    static int opened;
    opened = 0;
    Model_Edit_Hooks().edit_action = [](Einwirkung*) {
        ++opened;
        return 1;
    };
    TreeElement* action = items(TI_ACTION).at(0);
    EXPECT_EQ(Object_Tree_Event(tree(), action, TREE_EVENT_ACTIVATE, 0), 0);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Main_Sheet().Tree_State & TREE_REBUILD_MODEL);
    // The model changed: the old items keep no objects until the rebuild.
    EXPECT_EQ(Tree_Item_Object(action->item), nullptr);
    EXPECT_EQ(Object_Tree_Event(tree(), action, TREE_EVENT_ACTIVATE, 0), 0);
    EXPECT_EQ(opened, 1);
    Model_Edit_Hooks().edit_action = nullptr;
    // A plain click goes to the tree's own handling: the check mark.
    ASSERT_EQ(Rebuild_Object_Tree(), 1);
    TreeElement* s = items(TI_SECTION)[0];
    Object_Tree_Event(tree(), s, TREE_EVENT_CHECK, 0);
    EXPECT_TRUE(s->item.state & TREE_CHECKED);
}

TEST_F(ObjectTreeTest, DetachedLoadItemLosesItsObjectAndMark) {
    TreeElement* e = items(TI_LINE_LOAD)[0];
    void* object = Tree_Item_Object(e->item);
    e->item.state |= TREE_CHECKED;
    EXPECT_EQ(Detach_Tree_Item(object), 1);
    EXPECT_EQ(Tree_Item_Object(e->item), nullptr);
    EXPECT_FALSE(e->item.state & TREE_CHECKED);
    EXPECT_EQ(Sync_Selection_From_Tree(tree()), 0);
}

// ---- icons ---------------------------------------------------------------------

TEST(TreeImages, SizesLayersAndKinds) {
    Reset_Tree_Image_Set();
    Build_Tree_Images();
    const int layers[18] = {6, 8, 5, 4, 7, 7, 5, 6, 6, 7, 7, 8, 9, 5, 10, 4, 3, 4};
    for (int i = 0; i < 18; ++i) {
        const TreeImage* img = Own_Tree_Image(i);
        ASSERT_TRUE(img);
        EXPECT_EQ(static_cast<int>(img->layers.size()), layers[i]) << i;
        EXPECT_EQ(img->colours.size(), img->layers.size()) << i;
        EXPECT_EQ(img->layers[0].width, 22);
        EXPECT_EQ(img->layers[0].height, 19);
        EXPECT_EQ(img->layers[0].bytes_per_row, 3);
    }
    // The application's timber icons replace 13 and 14.
    EXPECT_EQ(Tree_Image_Set().Tree_Images[13], Timber_Tree_Image(13));
    EXPECT_EQ(Timber_Tree_Image(13)->layers.size(), 6u);
    EXPECT_EQ(Timber_Tree_Image(14)->layers.size(), 9u);
    EXPECT_EQ(Timber_Tree_Image(14)->layers[0].width, 21);
    EXPECT_EQ(Timber_Tree_Image(14)->layers[0].height, 18);
    EXPECT_EQ(Tree_Image_Of_Kind(TI_SUPPORT), Own_Tree_Image(10));
    EXPECT_EQ(Tree_Image_Of_Kind(TI_LINE_LOAD), Own_Tree_Image(15));
    EXPECT_EQ(Tree_Image_Of_Kind(-1), nullptr);
    EXPECT_EQ(Tree_Image_Of_Kind(TI_SPACER), nullptr);
    EXPECT_EQ(Tree_Image_Of_Kind(TI_SECTION + 100), nullptr);
    // Out of range changes nothing.
    const auto before = Tree_Image_Set().Tree_Images;
    Set_Tree_Image(200, Own_Tree_Image(0));
    Set_Tree_Image(-1, Own_Tree_Image(0));
    EXPECT_EQ(Tree_Image_Set().Tree_Images, before);
    const int four[4] = {3, 200, -1, 199};
    Set_Tree_Kind_Images(20, four);
    EXPECT_EQ(Tree_Image_Set().Tree_Kind_Images[20], (std::array<int, 4>{3, -1, -1, 199}));
    // The main layout got the set once, with its flags and the callback.
    EXPECT_EQ(Main_Tree_Layout().words[0], 0x66C60);
    EXPECT_EQ(Main_Tree_Layout().check_event, Object_Tree_Event);
    Reset_Tree_Image_Set();
}

// ---- in the main sheet -------------------------------------------------------------

TEST_F(ObjectTreeTest, TreePanelShowsTheTreeAndAClickChecksASection) {
    View_Settings().Tree_Width = 360;
    build();
    ASSERT_TRUE(Main_Sheet().tree_active);
    shot("main_tree.png");
    // The tree's rows: root, "Abschnitte", section 1 - its check box.
    const TreeLayout& layout = Main_Tree_Layout();
    ASSERT_EQ(layout.words[9], 1000);
    const int code = layout.words[9] + 3 * 2 + 1;
    EXPECT_TRUE(Dispatch_Main_Event(code));
    EXPECT_TRUE(Bar_At_Index(0)->span_selection);
    EXPECT_EQ(Main_Sheet().edit_selected_activity, 1);
    // Pixels in the panel differ from the sheet's grey: the tree is drawn.
    const Rect& p = Main_Sheet().Tree_Panel_Rect;
    int non_grey = 0;
    for (int y = p.y1 + 5; y < p.y1 + 120; ++y)
        for (int x = p.x1 + 5; x < p.x2 - 5; ++x)
            if (Screen_Pixel(x, y) != Screen_Pixel(p.x1 + 1, p.y2 - 2)) ++non_grey;
    EXPECT_GT(non_grey, 500);
    shot("main_tree_checked.png");
}

}  // namespace

namespace {

// A deleted bar and a freed load take their selection entries and their tree
// items' objects with them, whoever deletes them.
TEST_F(ObjectTreeTest, DeletedBarAndFreedLoadLeaveNoSelectionEntries) {
    BeamBar* second = Bar_At_Index(1);
    Select_Bar_Span(second, true);
    Select_Bar_Support(second, true);
    auto* l = static_cast<LineLoad*>(Tree_Item_Object(items(TI_LINE_LOAD)[0]->item));
    Select_Line_Load(l, true);
    ASSERT_EQ(Selected_Object_Count(), 3);
    Delete_Bar(second);
    EXPECT_EQ(Selection_Counts()[SEL_SECTIONS], 0);
    EXPECT_EQ(Selection_Counts()[SEL_SUPPORTS], 0);
    EXPECT_EQ(Selected_Object_Count(), 1);
    for (TreeElement* e : items(TI_SECTION)) EXPECT_NE(Tree_Item_Object(e->item), second);
    TreeElement* load_item = items(TI_LINE_LOAD)[0];
    Delete_Line_Load(l);
    EXPECT_EQ(Selection_Counts()[SEL_LINE_LOADS], 0);
    EXPECT_EQ(Selected_Object_Count(), 0);
    EXPECT_EQ(Tree_Item_Object(load_item->item), nullptr);
}

}  // namespace

namespace {

// The dialog "Objekte bearbeiten": a support checked in its tree and deleted
// through its delete button (asked first), then closed.
TEST_F(ObjectTreeTest, DialogDeletesACheckedSupport) {
    build();
    // Rows of the dialog's tree: root, "Abschnitte", 1, 2, "Auflager", A, B.
    const int check_b = 11 + 3 * 6 + 1;
    const char* dir = std::getenv("BRTH_SHOT_DIR");
    const std::string shot_line = dir ? "screenshot " + std::string(dir) + "/objects_dialog.png\n" : std::string();
    Set_Script_Text("press " + std::to_string(check_b) + "\n" + shot_line + "press 3\nanswer yes\npress 6");
    Edit_Objects_Dialog();
    EXPECT_EQ(Count_Bars(), 2);
    EXPECT_DOUBLE_EQ(Bar_At_Index(0)->length, 12.0);
    EXPECT_TRUE(App_State().Recalc_State & RECALC_RESULTS);
    EXPECT_TRUE(Main_Sheet().Tree_State & TREE_REFRESH);
    EXPECT_EQ(Prop_Sheet_Depth(), 1);
    // Without anything checked its edit and delete buttons refuse.
    Platform_Log_Clear();
    Set_Script_Text("press 3\npress 6");
    Edit_Objects_Dialog();
    EXPECT_TRUE(logged("control with code 3 is not active"));
}

}  // namespace

namespace {

// A run of the main window on the two-span example by script: a span checked
// in the tree, a double click on the roofing load opens "LINIENBELASTUNG",
// its value changed, the start button, then saving. The saved "-.INP"
// differs from the example only in that value; a picture per step.
TEST_F(ObjectTreeTest, ScriptedRunChangesOnlyTheEditedValue) {
    const std::string original = file("-.INP");
    ASSERT_FALSE(original.empty());
    // The example stores a closed tree panel; the run opens it (and puts
    // the stored width back before saving).
    const int stored_width = View_Settings().Tree_Width;
    View_Settings().Tree_Width = 360;
    build();
    // Rows: root, "Abschnitte", 1, 2, "Auflager", A, B, C, "Einwirkungen",
    // action 1, spacer, load case g, spacer, self weight, roofing (row 14).
    const int first = Main_Tree_Layout().words[9];
    auto pass = [&](const std::string& script, const char* picture) {
        Set_Script_Text(script);
        ASSERT_TRUE(Main_Sheet_Pass());
        shot(picture);
    };
    pass("press " + std::to_string(first + 3 * 3 + 1), "run_1_checked.png");
    EXPECT_TRUE(Bar_At_Index(1)->span_selection);
    TreeElement* roofing = items(TI_LINE_LOAD).at(1);
    ASSERT_NE(roofing->item.text.find("q = 2.00"), std::string::npos);
    pass("press " + std::to_string(first + 3 * 14 + 2) + "\nset 11 2.5\npress 32", "run_2_edited.png");
    // The next pass calculates by itself (automatic calculation is on) and
    // leaves the start button inactive.
    pass("press 14", "run_3_calculated.png");
    EXPECT_FALSE(App_State().Recalc_State & RECALC_RESULTS);
    EXPECT_EQ(Activity_of_PS_Item(Main_Sheet().start_button), -1);
    View_Settings().Tree_Width = stored_width;
    pass("press 16", "run_4_saved.png");
    const std::string saved = file("-.INP");
    // Line by line: one line differs, the roofing load's ordinates.
    std::vector<std::string> a, b;
    for (auto* v : {&a, &b}) v->clear();
    auto split = [](const std::string& s, std::vector<std::string>& out) {
        std::size_t start = 0;
        while (start < s.size()) {
            const std::size_t end = std::min(s.find('\n', start), s.size());
            out.push_back(s.substr(start, end - start));
            start = end + 1;
        }
    };
    split(original, a);
    split(saved, b);
    ASSERT_EQ(a.size(), b.size());
    std::vector<std::size_t> differ;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k]) differ.push_back(k);
    ASSERT_EQ(differ.size(), 1u);
    EXPECT_EQ(a[differ[0]], "0 0 2 0.000000 0.000000 2.000000 2.000000 0.000000 12.000000 1");
    EXPECT_EQ(b[differ[0]], "0 0 2 0.000000 0.000000 2.500000 2.500000 0.000000 12.000000 1");
}

}  // namespace
}  // namespace object_tree_tests
