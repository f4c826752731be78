/*
 * Checks the load model, a tree of actions, folders, load cases and pictures that hold the loads.
 * The fixture's helpers build such trees in the model held by Einw_Action_List, and tests write
 * them to a stream, read them back, or follow them through bar changes, span-wise splitting, the
 * permanent sum and emptying. The counters for loads and graphics cover all models alive at once,
 * so they show both a missing record and one that was not freed. For the line checks, a watch on
 * the stream reports the first line whose fields do not fit its record.
 */
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../base/stream_helpers.h"
#include "base/record_lines.h"
#include "model/action_graphics.h"
#include "model/load_types.h"
#include "model_fixture.h"
#include "platform/screen.h"

namespace {

class LoadModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Reset_Loads_State();
        Install_Beam_Load_Types();
        Einw_Action_List() = Create_LoadModel();
    }
    void TearDown() override {
        Reset_Loads_State();
        ModelTest::TearDown();
    }
    // The list keeps ownership; the pointer holds only until the model is replaced or reset.
    static LoadModel* model() { return Einw_Action_List().get(); }

    // Each call makes a new action for its load case. Its id and number lie one above the highest
    // in use, so repeated calls do not collide. The given number serves as both id and number of
    // the load case.
    static Lastfall* add_load_case(int action_kind, int lc_kind, int number) {
        Einwirkung* a = Add_Einw_To_List(model(), action_kind, 0, 0, Max_Einw_Id(model()) + 1,
                                         Max_Einw_Number(model()) + 1, "E", 0, nullptr);
        return Add_Lf_To_Einw(a, lc_kind, number, number, "L", 0, nullptr, nullptr);
    }
    // The position is computed last, since x_start and length derive from the shape, the anchors
    // and the distances set before.
    static LineLoad* add_line_load(Lastfall* lc, int kind, int a, int e, double da, double de, double qa, double qe) {
        Lastbild* p = Add_Lastbild_To_Lf(lc, LINE_LOAD_TYPE_ID, nullptr);
        LineLoad* l = Line_Load_Of(p);
        l->kind = kind;
        l->anchor_a = a;
        l->anchor_e = e;
        l->dist_a = da;
        l->dist_e = de;
        l->qa = qa;
        l->qe = qe;
        l->load_target = 2;
        Update_Line_Load_Position(*l);
        return l;
    }
    static PointLoad* add_point_load(Lastfall* lc, int anchor, double offset, double f) {
        PointLoad* p = Point_Load_Of(Add_Lastbild_To_Lf(lc, POINT_LOAD_TYPE_ID, nullptr));
        p->anchor = anchor;
        p->offset = offset;
        p->value_1 = f;
        Update_Point_Load_Position(*p);
        return p;
    }
    static std::string write_model(const LoadModel* m) {
        FilePtr f = Empty_Stream();
        EXPECT_EQ(Write_LoadModel(f.get(), m), 1);
        return Contents(f.get());
    }
    // An action with every kind of line the section has: a commented head,
    // two folders (one inside the other), a load case in a folder with a line
    // and a point load, and load cases with the extra kinds 1 and 2.
    static std::string every_kind_of_line() {
        Make_Beam({4.0, 6.0});
        Einwirkung* a = Add_Einw_To_List(model(), 1, 2, 7, 1, 1, "Schnee", 0, nullptr);
        // The line break makes the comment span two lines of the file. \x94 is "ö" in code page
        // 850, and the escape ends there because "h" is no hex digit.
        Set_VURParam_Text(std::string("Ort\nH\x94he 300 m"), a->head);
        Lastfallordner* outer = Add_LfOrdner_To_Einw(a, 1, 0, 1, 1, "Feld", 0, nullptr, nullptr);
        // The last argument is the parent folder: null puts an entry directly under the action,
        // outer puts this folder inside the first one.
        Lastfallordner* inner = Add_LfOrdner_To_Einw(a, 1, 5, 2, 2, "Feld 1", 0, nullptr, outer);
        Lastfall* in_folder = Add_Lf_To_Einw(a, LF_ADDITIVE, 1, 1, "s", 0, nullptr, inner);
        add_line_load(in_folder, SHAPE_PARTIAL_TRAPEZOID, 0, 2, 1.0, 2.0, -1.5, 3.25);
        add_point_load(in_folder, 1, 2.5, 12.0);
        Lastfall* kind_1 = Add_Lf_To_Einw(a, LF_ADDITIVE, 2, 2, "s1", 0, nullptr, nullptr);
        // Kind 1 is set without a block, whereas kind 2 below brings integers, decimals and a
        // string, so that lines of each value type appear in the text.
        EXPECT_EQ(Set_Lf_Param_Block(*kind_1, 1, nullptr), 1);
        Lastfall* kind_2 = Add_Lf_To_Einw(a, LF_ADDITIVE, 3, 3, "s2", 0, nullptr, nullptr);
        VURParamData block;
        block.ints = {3, 4};
        block.doubles = {1.5};
        block.strings = {std::string("x")};
        EXPECT_EQ(Set_Lf_Param_Block(*kind_2, 2, &block), 1);
        return write_model(model());
    }
    // The first line of `text` that does not stand as its record, read as the
    // section "Einwirkungen" is.
    static std::optional<RecordMisfit> misfit_reading(const std::string& text) {
        FilePtr in = Stream_With(text);
        // The watch has to be on the stream before reading starts, and it must know the section,
        // which it reports along with the line. The model read is dropped at once; only the
        // verdict counts. An empty result means that every line fitted.
        RecordLineWatch watch(in.get(), text);
        watch.section(3);
        Read_LoadModel(in.get());
        return watch.misfit();
    }
};

std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Undoes text_lines: each line gets its line break back, so a text that ends in one comes out
// unchanged.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST_F(LoadModelTest, LoadsTravelInTheLoadSectionAndGraphicRecordsAddNothing) {
    Make_Beam({4.0, 6.0});
    Lastfall* lc = add_load_case(1, LF_ADDITIVE, 1);
    LineLoad* line = add_line_load(lc, SHAPE_PARTIAL_TRAPEZOID, 0, 2, 1.0, 2.0, -1.5, 3.25);
    PointLoad* point = add_point_load(lc, 1, 2.5, 12.0);
    EXPECT_EQ(line->picture->owner, lc);
    EXPECT_EQ(line->load_case, lc);
    EXPECT_EQ(point->action, lc->action);
    EXPECT_EQ(Load_Counts().Line_Load_Count, 1);
    EXPECT_EQ(Load_Counts().Point_Load_Count, 1);
    EXPECT_EQ(Graphic_Counts().Action_Graphic_Count, 1);
    EXPECT_EQ(Graphic_Counts().Load_Case_Graphic_Count, 1);
    EXPECT_EQ(Get_Action_Graphic(lc->action)->action, lc->action);
    EXPECT_EQ(Get_Load_Case_Graphic(lc)->slot, -1);

    const std::string text = write_model(model());
    // Kind 6, nodes 0 to 2, the two distances and the two values, then the derived extent and the
    // target. The load starts at 0 + 1 = 1 m and is 10 - 1 - 2 = 7 m long.
    EXPECT_NE(text.find("6 0 2 1.000000 2.000000 -1.500000 3.250000 1.000000 7.000000 2\n"), std::string::npos)
        << text;
    // Node 1 lies at 4 m, so the offset of 2.5 gives the written position of 6.5 m.
    EXPECT_NE(text.find("1 2.500000 12.000000 0.000000 6.500000 0 0\n"), std::string::npos) << text;

    FilePtr in = Stream_With(text);
    std::unique_ptr<LoadModel> read = Read_LoadModel(in.get());
    ASSERT_TRUE(read);
    // Both models are alive now, so each count doubles. Were graphics also created from records of
    // their own, there would be more than one per action and load case.
    EXPECT_EQ(Graphic_Counts().Action_Graphic_Count, 2);
    EXPECT_EQ(Graphic_Counts().Load_Case_Graphic_Count, 2);
    EXPECT_EQ(Load_Counts().Line_Load_Count, 2);
    Lastfall* read_lc = Get_Lf_At_Index(Get_Einw_At(read.get(), 0), 0);
    const LineLoad* read_line = Line_Load_Of(Get_Lastbild_At(read_lc, 0));
    ASSERT_NE(read_line, nullptr);
    EXPECT_EQ(read_line->load_case, read_lc);
    EXPECT_EQ(read_line->action, read_lc->action);
    // Writing what was read must give the same text byte for byte, which covers fields not
    // compared one by one.
    EXPECT_EQ(write_model(read.get()), text);
    // Releasing the read model frees its own records only; those of the first model remain.
    read.reset();
    EXPECT_EQ(Load_Counts().Line_Load_Count, 1);
    EXPECT_EQ(Graphic_Counts().Action_Graphic_Count, 1);
}

TEST_F(LoadModelTest, AFieldAppendedToAnyLineOfTheSectionIsNamed) {
    const std::string text = every_kind_of_line();
    // The unchanged text has to pass first, or a misfit found below could stem from something
    // other than the added field.
    ASSERT_FALSE(misfit_reading(text)) << misfit_reading(text)->detail << "\n" << text;
    const std::vector<std::string> lines = text_lines(text);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::vector<std::string> changed = lines;
        // One line at a time gets an extra value. The misfit must carry that line's own number,
        // not that of a later line where reading would go astray.
        changed[k] += " 7";
        const auto misfit = misfit_reading(joined(changed));
        ASSERT_TRUE(misfit) << "line " << k + 1 << " \"" << lines[k] << "\" not named in\n" << text;
        EXPECT_EQ(misfit->line, static_cast<int>(k) + 1) << misfit->detail << "\n" << text;
        EXPECT_EQ(misfit->section, 3);
    }
}

TEST_F(LoadModelTest, ALineShortOfAFieldOrADecimalForAWholeNumberIsNamed) {
    const std::string text = every_kind_of_line();
    // The line (from 1) of the text that begins with `start`.
    const auto line_beginning = [&](const std::string& start) {
        const std::vector<std::string> lines = text_lines(text);
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (lines[k].rfind(start, 0) == 0) return static_cast<int>(k) + 1;
        return 0;
    };
    struct Case {
        std::string line_start;  // the line changed begins so
        std::string from, to;    // within that line
        std::string detail;      // after "Zeile <n>"
    };
    // The line break in a search text pins it to the last field: in the line "6 0 2 1.000000 ...
    // 2", a plain " 2" would already match the end node. The value numbers in the messages count
    // from 1, so in "0 2 7 1.5 0" the 1.5 is value 4.
    const std::vector<Case> cases = {
        {"0 2 7 ", "0 2 7 1 0", "0 2 7 1.5 0", ", Wert 4: 1.5 statt einer ganzen Zahl"},
        {"0 2 7 ", "0 2 7 1 0", "0 2 7 1", ": 4 Werte statt 5"},
        {"0 5", "0 5", "0", ": 1 Wert statt 2"},
        {"0 1", "0 1", "0 1.0", ", Wert 2: 1.0 statt einer ganzen Zahl"},
        {"6 0 2 ", " 2\n", " 2.5\n", ", Wert 10: 2.5 statt einer ganzen Zahl"},
        {"6 0 2 ", " 2\n", "\n", ": 9 Werte statt 10"},
        {"1 2.5", " 0 0\n", " 0.5 0\n", ", Wert 6: 0.5 statt einer ganzen Zahl"},
        {"1 2.5", " 0 0\n", " 0\n", ": 6 Werte statt 7"},
    };
    for (const Case& c : cases) {
        const int line = line_beginning(c.line_start);
        ASSERT_GT(line, 0) << c.line_start << " in\n" << text;
        // The search begins at the line itself, so an equal text further up is not hit. For a line
        // at the very start of the text, the inner find gives npos, and npos + 1 wraps to 0, which
        // is again its start.
        const std::size_t at = text.find(c.from, text.find("\n" + c.line_start) + 1);
        ASSERT_NE(at, std::string::npos) << c.from;
        std::string changed = text;
        changed.replace(at, c.from.size(), c.to);
        const auto misfit = misfit_reading(changed);
        ASSERT_TRUE(misfit) << c.to << " in\n" << changed;
        EXPECT_EQ(misfit->detail, "Zeile " + std::to_string(line) + c.detail) << changed;
    }
}

TEST_F(LoadModelTest, FixUpsVisitEveryLoadAndDropLoadsWithoutSpans) {
    // Nodes at 0, 4, 10 and 12 m. The second bar, from 4 to 10 m, is removed below and leaves a
    // beam of 6 m.
    Make_Beam({4.0, 6.0, 2.0});
    Lastfall* lc = add_load_case(1, LF_ADDITIVE, 1);
    add_line_load(lc, SHAPE_UNIFORM, 1, 2, 0, 0, 1, 1);  // only on the second span
    LineLoad* long_load = add_line_load(lc, SHAPE_UNIFORM, 0, 3, 0, 0, 1, 1);
    PointLoad* point = add_point_load(lc, 2, 1.0, 5.0);  // x = 11
    BeamBar* gone = Bar_At_Index(1);
    // The fix-ups run while the bar is still in the list, because they need its place there to
    // shift the anchors. Positions are computed only after the deletion and the renumbering, from
    // the new lengths.
    Fix_Line_Loads_Bar_Deleted(gone);
    Fix_Point_Loads_Bar_Deleted(gone);
    Delete_Bar(gone);
    Renumber_Bars();
    Update_Point_Load_Positions();
    Update_Line_Load_Positions();
    // The long load and the point load remain; the load with no span left went together with its
    // picture.
    EXPECT_EQ(Count_Lastbild(lc), 2);
    EXPECT_EQ(Load_Counts().Line_Load_Count, 1);
    EXPECT_EQ(long_load->anchor_e, 2);
    EXPECT_DOUBLE_EQ(long_load->length, 6.0);
    // Re-anchored at node 0 with its old position, then pulled onto the shorter beam.
    EXPECT_EQ(point->anchor, 0);
    EXPECT_DOUBLE_EQ(point->x, 6.0);

    // A bar of 1 m behind the first gives 4 + 1 + 2 = 7 m. Unlike a deletion, an insertion is
    // fixed up after the bar is in the list, and the end node of the long load moves from 2 to 3.
    BeamBar* added = Insert_Bar(Bar_At_Index(0));
    added->length = 1.0;
    Fix_Line_Loads_Bar_Inserted(added);
    Fix_Point_Loads_Bar_Inserted(added);
    Renumber_Bars();
    Update_Line_Load_Positions();
    EXPECT_EQ(long_load->anchor_e, 3);
    EXPECT_DOUBLE_EQ(long_load->length, 7.0);

    Delete_Line_Load(long_load);
    EXPECT_EQ(Load_Counts().Line_Load_Count, 0);
    EXPECT_EQ(Count_Lastbild(lc), 1);
}

TEST_F(LoadModelTest, SpanWiseLoadCaseSplitsIntoOneLoadCasePerSpan) {
    // Nodes at 0, 3, 7 and 10 m, so the point load at 4 m falls into the span with index 1.
    Make_Beam({3.0, 4.0, 3.0});
    Lastfall* lc = add_load_case(1, LF_SPLIT, 7);
    add_line_load(lc, SHAPE_RAMPS, 0, 3, 2.0, 1.5, 4, 6);
    add_point_load(lc, 1, 1.0, 10.0);  // x = 4
    Lastfall* additive = add_load_case(1, LF_ADDITIVE, 8);
    add_point_load(additive, 0, 1.0, 1.0);
    // This builds the helper action of the span-wise load case, with one load case per span.
    Reset_All_Load_Cases();
    EXPECT_FALSE(additive->helper);  // only span-wise load cases are split
    ASSERT_TRUE(lc->helper);
    ASSERT_EQ(Count_Lf(lc->helper.get()), 3);
    double r = 0, m = 0;
    int points_in_span_2 = 0;
    for (int i = 0; i < 3; ++i) {
        Lastfall* span = Get_Lf_At_Index(lc->helper.get(), i);
        EXPECT_EQ(span->head.name, "#" + std::to_string(i + 1));
        EXPECT_EQ(span->head.type_word, LF_SUB_LOAD_CASE);
        // All parts carry the id of the load case they come from; only the name tells the spans
        // apart.
        EXPECT_EQ(span->head.id, lc->head.id);
        EXPECT_EQ(span->action, lc->action);
        for (const auto& picture : span->pictures) {
            if (const LineLoad* l = Line_Load_Of(picture.get())) {
                EXPECT_EQ(l->action, lc->action);
                // Each piece is a trapezoid with resultant (qa + qe) / 2 * l, and its moment is
                // taken about x = 0. The first ramp, 0 to 4 over 2 m, gives 4 kN and 2 * 2 * (0 +
                // 2 * 4) / 6 = 5.33 kNm. Over all pieces the forces are 4 + 32.5 + 4.5 = 41 kN,
                // whatever the cuts at the nodes.
                r += (l->qa + l->qe) / 2 * l->length;
                m += l->x_start * (l->qa + l->qe) / 2 * l->length + l->length * l->length * (l->qa + 2 * l->qe) / 6;
            }
            if (Point_Load_Of(picture.get()) && i == 1) ++points_in_span_2;
        }
    }
    // Ramp load by hand: R = 41 kN, M about x = 0 = 223.5 kNm.
    EXPECT_NEAR(r, 41.0, 1e-9);
    EXPECT_NEAR(m, 223.5, 1e-9);
    EXPECT_EQ(points_in_span_2, 1);
    EXPECT_EQ(Count_Lastbild(lc), 2);  // the load case keeps its own loads
}

TEST_F(LoadModelTest, PermanentSumCopiesTheStoredFields) {
    Make_Beam({4.0, 6.0});
    // Action kind 0 is the permanent one; the type flag checked at the end confirms it.
    Lastfall* lc = add_load_case(0, LF_ADDITIVE, 1);
    LineLoad* line = add_line_load(lc, SHAPE_TRAPEZOID, 0, 2, 0, 0, 2, 5);
    // A value other than 0, so that a copied screen field would show.
    line->scr_flags = 3;
    ASSERT_EQ(Build_Permanent_Sum(model()), 1);
    // The sum is an action of its own, held by the model, and its load case owns copies, not the
    // original loads.
    Lastfall* sum = Get_Lf_At_Index(model()->permanent_sum.get(), 0);
    ASSERT_EQ(Count_Lastbild(sum), 1);
    const LineLoad* copy = Line_Load_Of(Get_Lastbild_At(sum, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->qe, 5.0);
    EXPECT_EQ(copy->length, 10.0);
    EXPECT_EQ(copy->load_target, 2);
    EXPECT_EQ(copy->scr_flags, 0);  // screen fields are not copied
    EXPECT_EQ(copy->load_case, sum);
    EXPECT_EQ(Action_Type_Flag(lc->action), 1);
    EXPECT_EQ(Action_Type_Flag(nullptr), 0);
}

TEST_F(LoadModelTest, LoadCaseLabels) {
    Make_Beam({4.0});
    struct Case {
        int kind, number;
        const char* label;
    };
    // The kind selects the letter before the number, and kind 98 shows no number. In the last case
    // the number decides: 50003 marks an imperfection and is shown as "I" with the remainder 3.
    const Case cases[] = {{LF_SPLIT, 3, "#3"}, {LF_ADDITIVE, 4, "4"},  {30, 5, "A5"},    {55, 6, "Z6"},
                          {56, 7, "A7"},       {57, 8, "?8"},          {99, 9, "9"},     {98, 2, "L"},
                          {LF_ADDITIVE, 50003, "I3"}};
    for (const Case& c : cases) {
        Lastfall* lc = add_load_case(1, c.kind, c.number);
        Lastbild* picture = Add_Lastbild_To_Lf(lc, POINT_LOAD_TYPE_ID, nullptr);
        EXPECT_EQ(Format_Load_Case_Label(picture), c.label) << c.kind;
    }
    // Without a picture there is no load case to name, and a question mark stands in.
    EXPECT_EQ(Format_Load_Case_Label(nullptr), "?");
}

TEST_F(LoadModelTest, EmptyingTheLoadModelFreesEverything) {
    Make_Beam({4.0});
    Lastfall* lc = add_load_case(1, LF_ADDITIVE, 1);
    add_line_load(lc, SHAPE_UNIFORM, 0, 1, 0, 0, 1, 1);
    add_point_load(add_load_case(1, LF_ADDITIVE, 2), 0, 1.0, 1.0);
    Empty_Load_Model(model());
    // A null model is accepted and changes nothing.
    Empty_Load_Model(nullptr);
    // The model object itself survives the emptying and can still be asked for its count.
    EXPECT_EQ(Count_Einw(model()), 0);
    EXPECT_EQ(Load_Counts().Line_Load_Count, 0);
    EXPECT_EQ(Load_Counts().Point_Load_Count, 0);
    EXPECT_EQ(Graphic_Counts().Action_Graphic_Count, 0);
    EXPECT_EQ(Graphic_Counts().Load_Case_Graphic_Count, 0);
}

TEST_F(LoadModelTest, LabelBoxIsTheTextWidenedOrThePoint) {
    Make_Beam({4.0});
    Lastfall* lc = add_load_case(1, LF_ADDITIVE, 12);
    Lastbild* picture = Add_Lastbild_To_Lf(lc, POINT_LOAD_TYPE_ID, nullptr);
    int l = 0, r = 0, t = 0, b = 0;
    // Without a picture there is no text, and the box shrinks to the given point.
    Load_Case_Label_Box(100, 50, nullptr, 0, &l, &r, &t, &b);
    EXPECT_EQ(l, 100);
    EXPECT_EQ(r, 100);
    EXPECT_EQ(t, 50);
    EXPECT_EQ(b, 50);
    // The text is measured in the small font between the two font calls; the sizes below agree
    // only if the label box uses the same font.
    Pop_RFont(FONT_SMALL2);
    TextBox text;
    pxQTxX("12", 2, &text);
    Push_RFont();
    Load_Case_Label_Box(100, 50, picture, 0, &l, &r, &t, &b);
    // The 8 pixels are a margin of 4 on each side, so even an empty text would put the left edge
    // at 100 - 4 = 96 or before.
    EXPECT_EQ(r - l, text.right - text.left + 8);
    EXPECT_EQ(b - t, text.bottom - text.top + 8);
    EXPECT_LE(l, 96);
    // Turned by 90 degrees, the width of the text becomes the height of the box.
    Load_Case_Label_Box(100, 50, picture, 90, &l, &r, &t, &b);
    EXPECT_EQ(b - t, text.right - text.left + 8);
}

}  // namespace
