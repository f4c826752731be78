// The generic result view model: descriptors and numbers, parts and the
// world, result sets, positions and cuts, edges, vertices and nodes.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "geometry/area_sections.h"
#include "geometry/planes.h"
#include "objects/shared.h"
#include "platform/environment.h"
#include "view_fixture.h"
#include "views/view_edges.h"
#include "views/view_positions.h"
#include "views/view_vertices.h"

namespace {

// Builds objects of the result view model by hand and compares their values, texts and attachments
// with results worked out beforehand. ValuedPoint supplies a fixed value and status wherever a
// position, an edge or an area has to evaluate its points; quoted() and text_of() give the
// expected and the actual stored texts. Some tests change process-wide state: the fixture puts
// back the binary flag, the view globals and the table hooks, while a component name or a store or
// read context is reset by the test that sets it.
const std::string Q_open = "\xAE", Q_close = "\xAF";
std::string quoted(const std::string& s) { return Q_open + s + Q_close; }

// A point with a fixed value and status, as a member or corner.
class ValuedPoint : public Point3D {
public:
    ValuedPoint(float v, VALUE_STATUS s, Vec3f at = {}) : Point3D(at), v_(v), s_(s) {}
    // Returns the value whatever the status says, even with Value_Missing. A caller that ignored
    // the status would therefore take a wrong number into its sum or range, and the test would see
    // it.
    float pointValue(VALUE_STATUS* status, std::int32_t, std::int32_t) const override {
        ++asked;
        if (status) *status = s_;
        return v_;
    }
    mutable int asked = 0;

private:
    float v_;
    VALUE_STATUS s_;
};

// Calls the object's own storeOnText, so the text begins directly with the quoted number.
std::string text_of(const Thing& t) {
    std::ostringstream os;
    t.storeOnText(os);
    return os.str();
}

}  // namespace

// ---- numbers and labels -----------------------------------------------------------

TEST_F(ViewTest, ViewNumbersReadFromQuotedAndPlainText) {
    struct Case {
        std::string text;
        int number;
        bool ok;
    };
    // The last word between the quotes is the number. Trailing blanks do no harm, "12a" is refused
    // as a whole, and empty quotes give 0 without an error.
    const std::vector<Case> cases{
        {quoted("Knoten 12"), 12, true}, {quoted("-1"), -1, true},  {quoted("12a"), -1, false},
        {quoted(""), 0, true},           {"7", 7, true},              {quoted("12  "), 12, true},
        {"x", -1, false},                {quoted("Knoten -3"), -3, true},
    };
    for (const Case& c : cases) {
        std::istringstream is(c.text);
        EXPECT_EQ(readViewNumber(is), c.number) << c.text;
        // The result -1 is also a valid stored number, as the second case shows, so only the
        // stream state tells an error from it.
        EXPECT_EQ(!is.fail(), c.ok) << c.text;
    }
}

TEST_F(ViewTest, LabelsAreCutToTheBuffer) {
    FEViewObjectDesc d(12);
    char b20[20], b8[8], b1[1];
    EXPECT_STREQ(d.getLabel(b20, "Knoten"), "Knoten 12");
    // Eight bytes leave room for the seven characters "Knoten ", but the label comes back without
    // the trailing blank.
    EXPECT_STREQ(d.getLabel(b8, "Knoten"), "Knoten");
    EXPECT_EQ(d.getLabel(std::span<char>(), "Knoten"), nullptr);
    FEViewPart part;
    EXPECT_STREQ(part.getLabel(b20), "-1");
    // One byte holds just the terminator and gives an empty label; a span with no bytes at all
    // gives null instead.
    EXPECT_STREQ(part.getLabel(b1), "");
    EXPECT_EQ(part.getLabel(std::span<char>()), nullptr);
    FEViewLineCut cut(12, {0, 0, 0}, {1, 0, 0});
    char b9[9], b5[5];
    EXPECT_STREQ(cut.getLabel(b20), "Schnitt 12");
    EXPECT_STREQ(cut.getLabel(b9), "Schnitt");
    EXPECT_STREQ(cut.getLabel(b5), "Schn");
}

// ---- parts and the world --------------------------------------------------------------

TEST_F(ViewTest, ANewWorldCarriesTheComponentNamesAndOneEmptyResultSet) {
    // Has to come before the world is created, because its constructor takes over the names.
    Set_CurOb_Basicname("beam");
    FEViewWorld world;
    EXPECT_STREQ(world.label(), "beam");
    // The suffix may be null, and EXPECT_STREQ does not treat null and "" as equal.
    EXPECT_STREQ(world.name(), CurOb_Suffixname() ? CurOb_Suffixname() : "");
    EXPECT_EQ(world.number(), -1);
    EXPECT_EQ(world.resultSetCount(), 1);
    VALUE_STATUS st = 0;
    EXPECT_FLOAT_EQ(world.value(0, 0, 0, &st), 0.f);
    EXPECT_EQ(st, Value_Empty);
    EXPECT_EQ(world.rowCount(0), 0);
    // Index 1 lies outside the single result set and answers 0 rows, like an empty set.
    EXPECT_EQ(world.rowCount(1), 0);
    // A negative count is taken as 0.
    world.setResultSetCount(-3);
    EXPECT_EQ(world.resultSetCount(), 0);
    // The fixture's TearDown does not reset the component name.
    Reset_CurOb();
}

TEST_F(ViewTest, FindByPathSearchesInsideTheFirstMatchingGroup) {
    FEViewPart root;
    auto* first = new FEViewPart(2, "a");
    auto* second = new FEViewPart(2, "b");
    auto* target = new FEViewVertex3D(7, {1, 2, 3});
    root.addMember(first);
    root.addMember(second);
    second->addMember(target);
    // Both groups have the number 2, but only the second holds a vertex 7. The search therefore
    // has to go on to the next group when a matching one does not contain the rest of the path.
    const std::int32_t path[2] = {2, 7};
    EXPECT_EQ(root.findByPath(path, 2, nullptr, nullptr), target);
    // The callback decides whether a match is accepted; one that refuses everything leaves no
    // result.
    EXPECT_EQ(root.findByPath(path, 2, [](Geometric*, void*) { return false; }, nullptr), nullptr);
    // With a path of length 1 the group itself is the target, and the first one with the number 2
    // wins.
    EXPECT_EQ(root.findByPath(path, 1, nullptr, nullptr), first);
    EXPECT_EQ(root.findByPath(nullptr, 2, nullptr, nullptr), nullptr);
}

TEST_F(ViewTest, APartCopyRefersToTheMembersWithoutOwningThem) {
    auto part = std::make_unique<FEViewPart>(3, "p");
    auto* v = new FEViewVertex3D(1, {0, 0, 0});
    part->addMember(v);
    std::unique_ptr<Thing> copy = part->copy();
    auto* c = thing_cast<FEViewPart>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->member(0), v);
    EXPECT_FALSE(c->ownsMembers());
    EXPECT_STREQ(c->name(), "p");
    copy.reset();  // must not delete v
    // Reads v after the copy is gone. With an owning copy, part would also delete v a second time
    // when it ends.
    EXPECT_EQ(part->member(0)->number(), 1);
}

TEST_F(ViewTest, PathNamesWithoutLayerLists) {
    char buffer[300];
    FEViewVertex3D v(5, {0, 0, 0});
    // The result is the length without the terminator: 12 letters, a blank and a digit make 14.
    // The number 0 below gives an empty name.
    EXPECT_EQ(feViewPathName(&v, buffer, 0), 14);
    EXPECT_STREQ(buffer, "Ergebnissatz 5");
    FEViewVertex3D zero(0, {0, 0, 0});
    EXPECT_EQ(feViewPathName(&zero, buffer, 0), 0);
    EXPECT_STREQ(buffer, "");
    char small[6];
    // For a cut name the characters actually written are counted, not the 14 of the full name.
    EXPECT_EQ(feViewPathName(&v, small, 0), 5);
    EXPECT_STREQ(small, "Ergeb");
    EXPECT_EQ(feViewPathName(nullptr, buffer, 0), 0);
}

// ---- result sets -----------------------------------------------------------------------

TEST_F(ViewTest, ResultSetsReadRowsWithExtraColumns) {
    FEViewWorld world(1, "w");
    std::istringstream is("1 2 3\n4 5 6\n");
    // Two rows with three columns each are read from the stream; the 1 after them adds a column
    // that the stream does not supply and that starts at 0.
    world.getValues(0, is, 2, 3, 1, 0, 0);
    ASSERT_FALSE(is.bad());
    std::int32_t columns = 0;
    const float* r = world.row(0, 1, &columns);
    ASSERT_TRUE(r);
    EXPECT_EQ(columns, 4);
    EXPECT_EQ(std::vector<float>(r, r + 4), (std::vector<float>{4, 5, 6, 0}));
    VALUE_STATUS st = 0;
    EXPECT_FLOAT_EQ(world.value(0, 0, 2, &st), 3.f);
    EXPECT_EQ(st, Value_Present);
    // Row 2 is one past the end: the status says so, and no error is raised.
    world.value(0, 2, 0, &st);
    EXPECT_EQ(st, Value_Empty);
    // Stored text leaves the extra column out; read back the same.
    std::ostringstream os;
    world.storeResultSetsText(os);
    EXPECT_EQ(os.str(), "1 2 3\n4 5 6\n");
}

TEST_F(ViewTest, ResultSetsWithRowCountsNumbersAndLineValues) {
    FEViewResultSet set;
    // With the flags 5 a row begins with the count of its values and a row number, here 2 values
    // for row 1. The column not supplied is set to 0.
    std::istringstream counted("2 1 4.5 5.5\n");
    set.getValues(counted, 1, 3, 0, 5, 0);
    ASSERT_FALSE(counted.bad());
    VALUE_STATUS st = 0;
    EXPECT_FLOAT_EQ(set.value(0, 0, &st), 4.5f);
    EXPECT_FLOAT_EQ(set.value(0, 1, &st), 5.5f);
    EXPECT_FLOAT_EQ(set.value(0, 2, &st), 0.f);

    // The two refused readings print their messages to stdout, which is captured so that the
    // wording can be compared.
    testing::internal::CaptureStdout();
    // The second number is 2, but the first row must carry the number 1.
    std::istringstream wrongRow("2 2 4.5 5.5\n");
    set.getValues(wrongRow, 1, 3, 0, 5, 0);
    EXPECT_TRUE(wrongRow.bad());
    // Four values are announced for a row of three columns, which is refused before they can run
    // past the row.
    std::istringstream tooMany("4 1 1 2 3 4\n");
    set.getValues(tooMany, 1, 3, 0, 5, 0);
    EXPECT_TRUE(tooMany.bad());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Fehler beim Lesen: getValues(..., 1, 3, 0, 0x5): Knoten 0\n"
              "Fehler beim Lesen: getValues(..., 1, 3, 0, 0x5): Knoten 0\n");

    // Two of three columns from the rest of the line; missing ones are 0.
    std::istringstream line("1 2 3\n4 5\n");
    // The second line ends after 5. The missing column must not be fetched from a later line, so
    // it becomes 0.
    set.getValues(line, 2, 3, 0, 0, 2);
    ASSERT_FALSE(line.bad());
    std::int32_t columns = 0;
    const float* r = set.row(1, &columns);
    ASSERT_TRUE(r);
    EXPECT_EQ(std::vector<float>(r, r + 3), (std::vector<float>{4, 5, 0}));

    // With the flag 2 a node number stands on a line of its own before the values of its row; it
    // is kept apart from them and written back in the same layout.
    std::istringstream nodes("11\n1 2\n12\n3 4\n");
    set.getValues(nodes, 2, 2, 0, 2, 0);
    EXPECT_EQ(set.nodeNumber(1, &st), 12);
    EXPECT_EQ(st, Value_Present);
    std::ostringstream os;
    set.storeText(os);
    EXPECT_EQ(os.str(), "11\n1 2\n12\n3 4\n");
    FEViewResultSet empty;
    std::ostringstream none;
    empty.storeText(none);
    EXPECT_EQ(none.str(), "");
}

TEST_F(ViewTest, ResultSetsAreBoundedByTheStream) {
    FEViewResultSet set;
    testing::internal::CaptureStdout();
    std::istringstream shortText("1 2 3\n");
    // The row count is only a claim: 2^28 rows of 4 floats would need 4 GiB. Storage has to grow
    // with the rows really read, which the small capacity below confirms.
    set.getValues(shortText, 1 << 28, 4, 0, 1, 0);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(shortText.bad());
    EXPECT_LE(set.capacity(), 8);
    EXPECT_EQ(set.rows, 0);  // the rows the stream held completely

    // Eight bytes are two floats, less than one row of four, so no row is complete.
    std::string bytes(8, '\0');
    std::stringbuf sb(bytes);
    set.readBinary(sb, 1 << 28, 4, 0, 0);
    EXPECT_FALSE(Bin_IO_Ok);
    EXPECT_LE(set.capacity(), 8);
    EXPECT_EQ(set.rows, 0);
}

TEST_F(ViewTest, ResultSetsRoundTripInBinary) {
    FEViewResultSet set;
    std::istringstream is("7\n1 2\n8\n3 4\n");
    set.getValues(is, 2, 2, 1, 2, 0);
    std::stringbuf sb;
    set.storeBinary(sb);
    FEViewResultSet back;
    // The stream does not supply the table's shape: rows, columns, extra columns and flags are
    // passed in again as they were for the first reading.
    back.readBinary(sb, 2, 2, 1, 2);
    ASSERT_TRUE(Bin_IO_Ok);
    // Two stored columns and one extra column per row: the zeros are the extra ones.
    EXPECT_EQ(back.values, (std::vector<float>{1, 2, 0, 3, 4, 0}));
    EXPECT_EQ(back.nodeNumbers, (std::vector<std::int32_t>{7, 8}));
}

TEST_F(ViewTest, RemapColumnsMovesOnlyTheMaskedRows) {
    FEViewResultSet set;
    std::istringstream is("1 2 3\n4 5 6\n7 8 9\n");
    set.getValues(is, 3, 3, 0, 0, 0);
    // The pairs say which old column goes to which new one. Row 1 2 3 becomes 2 1 0: columns 0 and
    // 1 are swapped, source 9 does not exist and gives 0, and target 7 does not exist and is
    // skipped. The swap works only if the sources are taken from the unchanged row.
    const std::int32_t src[] = {1, 0, 9, 0}, dst[] = {0, 1, 2, 7};
    // The middle row has the mask 0 and keeps 4 5 6.
    const std::int32_t mask[] = {1, 0, 1};
    set.remapColumns(src, dst, 4, mask, 3);
    EXPECT_EQ(set.values, (std::vector<float>{2, 1, 0, 4, 5, 6, 8, 7, 0}));
    FEViewWorld world(1, "w");
    world.remapColumns(5, src, dst, 4, nullptr, 0);  // a bad index does nothing
}

// ---- positions and cuts ----------------------------------------------------------------

TEST_F(ViewTest, PositionsSumAndBoundTheirMembers) {
    FEViewPosition empty;
    // Starts at -1 so that a status left unwritten is not mistaken for the 0 expected below.
    VALUE_STATUS st = -1;
    // No member: sum 0 and no status bit at all.
    EXPECT_FLOAT_EQ(empty.value(&st, 1, 0), 0.f);
    EXPECT_EQ(st, 0);
    // The same empty position answers key 7 with Value_Empty, so the bare 0 is particular to key
    // 1.
    empty.value(&st, 7, 0);
    EXPECT_EQ(st, Value_Empty);

    FEViewPosition p;
    p.addMember(new ValuedPoint(2, Value_Present));
    p.addMember(new ValuedPoint(3, Value_Present));
    p.addMember(new ValuedPoint(9, Value_Missing));
    // The sum takes the members with a value; the status is the OR of all: 1 | 4.
    EXPECT_FLOAT_EQ(p.value(&st, 1, 0), 5.f);
    EXPECT_EQ(st, 5);
    FEViewPosition all;
    all.addMember(new ValuedPoint(2, Value_Present));
    all.addMember(new ValuedPoint(3, Value_Present));
    EXPECT_FLOAT_EQ(all.value(&st, 1, 0), 5.f);
    EXPECT_EQ(st, Value_Present);
    // A member position that answers 1 | 4 is no value of the outer sum; one
    // that answers 1 is. An error bit travels up.
    FEViewPosition outer;
    auto* partial = new FEViewPosition;
    partial->addMember(new ValuedPoint(2, Value_Present));
    partial->addMember(new ValuedPoint(9, Value_Missing));
    auto* full = new FEViewPosition;
    full->addMember(new ValuedPoint(5, Value_Present));
    outer.addMember(partial);
    outer.addMember(full);
    outer.addMember(new ValuedPoint(1, Value_Error));
    // partial has the sum 2 but the status 1 | 4 and is left out, and so is the 1 of the point
    // with the error bit. Only the 5 of full remains.
    EXPECT_FLOAT_EQ(outer.value(&st, 1, 0), 5.f);
    EXPECT_EQ(st, Value_Present | Value_Missing | Value_Error);
    // The key combines the kind of evaluation with the value asked for. Unlike the sum, the
    // minimum reports a plain Value_Present even though one member is missing.
    EXPECT_FLOAT_EQ(p.value(&st, FEViewPosition::Key_Minimum | 1, 0), 2.f);
    EXPECT_EQ(st, Value_Present);
    EXPECT_FLOAT_EQ(p.value(&st, FEViewPosition::Key_Maximum | 1, 0), 3.f);
}

TEST_F(ViewTest, TrimToSegmentsMovesTheEndsToTheCoveredExtent) {
    struct Case {
        std::vector<std::pair<float, float>> segments;
        Vec3f start, end;
        std::vector<std::pair<float, float>> after;
    };
    // The cut runs along x from 0 to 10, so a parameter equals the x coordinate. In the first case
    // the segments cover 2 to 8: the ends move there, and the parameters drop by 2, so that 3 to 8
    // becomes 1 to 6. A segment over the full length changes nothing.
    const std::vector<Case> cases{
        {{{2, 4}, {3, 8}}, {2, 0, 0}, {8, 0, 0}, {{0, 2}, {1, 6}}},
        {{{0, 10}}, {0, 0, 0}, {10, 0, 0}, {{0, 10}}},
        {{{-1, 5}}, {0, 0, 0}, {5, 0, 0}, {{0, 6}}},
    };
    for (const Case& c : cases) {
        FEViewLineCut cut(1, {0, 0, 0}, {10, 0, 0});
        std::vector<FEViewLineCutAreaSegment*> segs;
        for (auto [a, b] : c.segments) {
            auto* s = new FEViewLineCutAreaSegment(0, &Default_Plane2D, a, 0, 0, b, 1, 0);
            segs.push_back(s);
            cut.addMember(s);
        }
        cut.trimToSegments();
        EXPECT_FLOAT_EQ(cut.start.x, c.start.x);
        EXPECT_FLOAT_EQ(cut.end.x, c.end.x);
        for (std::size_t i = 0; i < segs.size(); ++i) {
            EXPECT_FLOAT_EQ(segs[i]->startParam, c.after[i].first);
            EXPECT_FLOAT_EQ(segs[i]->endParam, c.after[i].second);
        }
    }
}

// ---- edges -------------------------------------------------------------------------------

TEST_F(ViewTest, LineEdgesKeepTheirParametersAndTextForm) {
    FEViewLineEdge plain;
    EXPECT_EQ(plain.number(), -1);
    EXPECT_FLOAT_EQ(plain.startParameter().x, 0.f);
    EXPECT_FLOAT_EQ(plain.endParameter().x, 0.f);
    char buffer[8];
    EXPECT_STREQ(plain.getLabel(buffer), "-1");

    FEViewVertex3D a(1, {0, 0, 0}), b(2, {2.5f, 0, 0});
    FEViewLineEdge edge(4, &a, &b, 0.f, 2.5f);
    const std::string text = text_of(edge);
    // Only the ends of the text are compared: four bytes for the quoted number with its line feed,
    // and six for the two parameters. How the end vertices are written in between is left open.
    EXPECT_EQ(text.substr(0, 4), quoted("4") + "\n");
    EXPECT_EQ(text.substr(text.size() - 6), "0\n2.5\n");
}

TEST_F(ViewTest, AreaSegmentsTakeTheirRangeFromTheArea) {
    // The segment runs along the side from c1 to c2, so its range is 2 to 5. The 0 at c3 would
    // show up as the lower bound if the whole triangle were taken.
    ValuedPoint c1(5, Value_Present, {0, 0, 0}), c2(2, Value_Present, {1, 0, 0}), c3(0, Value_Present, {0, 1, 0});
    Triangle3D tri(&c1, &c2, &c3);
    FEViewLineCutAreaSegment s(1, &tri, 0, 0, 0, 1, 1, 0);
    VALUE_STATUS st = 0;
    const Box1D r = s.valueRange(&st, 1, 0);
    EXPECT_EQ(st, Value_Present);
    EXPECT_FALSE(r.empty);
    EXPECT_FLOAT_EQ(r.lo, 2.f);
    EXPECT_FLOAT_EQ(r.hi, 5.f);
    // A copy uses its own area points, not those of the original.
    auto copy = s.copy();
    auto* cs = thing_cast<FEViewLineCutAreaSegment>(copy.get());
    ASSERT_TRUE(cs);
    // start and end point into the segment itself. A memberwise copy would leave them pointing
    // into the original.
    EXPECT_EQ(cs->start, &cs->first);
    EXPECT_EQ(cs->end, &cs->second);

    // The segment starts at this corner, so one missing corner value is enough to leave the range
    // empty.
    ValuedPoint none(0, Value_Missing);
    Triangle3D bad(&none, &c2, &c3);
    FEViewLineCutAreaSegment s2(1, &bad, 0, 0, 0, 1, 1, 0);
    const Box1D r2 = s2.valueRange(&st, 1, 0);
    EXPECT_NE(st, Value_Present);
    EXPECT_TRUE(r2.empty);
}

TEST_F(ViewTest, SegmentOrderingBySegmentParameters) {
    // The parameters are 1 to 2 for a, 0 to 3 for b and 0 to 1 for c. The smaller start comes
    // first, so a is after b; with equal starts the smaller end decides, so c is before b.
    FEViewLineCutAreaSegment a(1, &Default_Plane2D, 1, 0, 0, 2, 0, 0), b(2, &Default_Plane2D, 0, 0, 0, 3, 0, 0),
        c(3, &Default_Plane2D, 0, 0, 0, 1, 0, 0);
    FEViewPart other;
    EXPECT_EQ(compareViewSegments(&a, &b), 1);
    EXPECT_EQ(compareViewSegments(&b, &a), -1);
    EXPECT_EQ(compareViewSegments(&c, &b), -1);
    EXPECT_EQ(compareViewSegments(&a, &a), 0);
    // An object that is no segment is sorted behind the segments, whichever side it is passed on.
    EXPECT_EQ(compareViewSegments(&a, &other), -1);
    EXPECT_EQ(compareViewSegments(&other, &a), 1);
}

// ---- vertices and nodes ------------------------------------------------------------------------

TEST_F(ViewTest, VertexTextForms) {
    FEViewVertex3D v(7, {1, 2, 0});
    v.index = 3;
    // A vertex writes its number, its index and its coordinates, on a line each.
    EXPECT_EQ(text_of(v), quoted("7") + "\n3\n1 2 0\n");
    FEViewLineVertex3D lv(2, {1, 0, 0}, 1.5f, 66);
    // The line tag ends with a line feed like every other field.
    EXPECT_EQ(text_of(lv), quoted("2") + "\n-1\n1 0 0\n1.5\n66\n");
}

TEST_F(ViewTest, AttachingMovesOnlyTheVertexThatMoves) {
    FEViewNode3D m(1, {0, 0, 0}), n(2, {1, 0, 0});
    FEViewVertexNode3D a, b, c;
    m.attachVertex(&a);
    m.attachVertex(&b);
    m.attachVertex(&b);  // again: nothing changes
    EXPECT_EQ(m.subObjectCount(), 2);
    // New vertices go in at the head, so the newest has the index 0.
    EXPECT_EQ(m.subObject(0), &b);
    // a is the tail of m's list, behind b. Attaching it to n has to take it out there without
    // touching b.
    n.attachVertex(&a);
    EXPECT_EQ(a.node(), &n);
    EXPECT_EQ(b.node(), &m);
    EXPECT_EQ(m.subObjectCount(), 1);
    EXPECT_EQ(m.subObject(0), &b);
    n.attachVertex(&b);
    n.attachVertex(&c);
    EXPECT_EQ(n.subObject(0), &c);
    EXPECT_EQ(n.subObject(2), &a);
    // An index past either end gives null.
    EXPECT_EQ(n.subObject(3), nullptr);
    EXPECT_EQ(n.subObject(-1), nullptr);
    // Seen from the other side, a vertex has its node as its only sub-object.
    EXPECT_EQ(c.subObject(0), &n);
    EXPECT_EQ(c.subObjectCount(), 1);
    FEViewVertexIterator it(&n);
    EXPECT_EQ(it.count(), 3);
    // The iterator already stands on the first vertex; next() moves on before it returns, and
    // gives null after the last one.
    EXPECT_EQ(it.current(), &c);
    EXPECT_EQ(it.next(), &b);
    EXPECT_EQ(it.next(), &a);
    EXPECT_EQ(it.next(), nullptr);
    EXPECT_EQ(FEViewVertexIterator(nullptr).count(), 0);
    // Copies are on no node and have no vertices; the originals keep theirs.
    auto nodeCopy = n.copy();
    auto vertexCopy = c.copy();
    EXPECT_EQ(thing_cast<FEViewNode3D>(nodeCopy.get())->subObjectCount(), 0);
    EXPECT_EQ(thing_cast<FEViewVertexNode3D>(vertexCopy.get())->node(), nullptr);
    EXPECT_EQ(n.subObjectCount(), 3);
    // Reading a vertex in place takes it off its node.
    std::istringstream is(quoted("9") + "\n-1\n0 0 0\n");
    b.readFromText(is);
    EXPECT_EQ(b.node(), nullptr);
    EXPECT_EQ(b.number(), 9);
    EXPECT_EQ(n.subObjectCount(), 2);
    {
        // d ends with this block and has to take itself off n. Otherwise the count would be 3 and
        // the list would hold a pointer to a destroyed vertex.
        FEViewVertexNode3D d;
        n.attachVertex(&d);
    }
    EXPECT_EQ(n.subObjectCount(), 2);
}

TEST_F(ViewTest, VertexListAndNodeLinkRecords) {
    FEViewNode3D m(1, {0, 0, 0}), n(2, {1, 0, 0});
    FEViewVertexNode3D a, b, c;
    // Attaching works from the list as well as from the vertex's link record, with the same
    // result.
    m.vertices().attach(&a, &m);
    b.link().attach(&b, &m);
    c.link().attach(&c, &m);
    // A null vertex or a null node makes the call do nothing.
    m.vertices().attach(nullptr, &m);
    m.vertices().attach(&a, nullptr);
    c.link().attach(&c, &m);  // already there: stays at the head
    ASSERT_EQ(m.subObjectCount(), 3);
    // Three attachments in the order a, b, c give the chain c, b, a.
    EXPECT_EQ(m.vertices().head, &c);
    EXPECT_EQ(c.link().next, &b);
    EXPECT_EQ(b.link().next, &a);
    EXPECT_EQ(a.link().node, &m);

    // Out by its link record: the neighbours are joined.
    m.vertices().removeLink(&b.link());
    EXPECT_EQ(b.node(), nullptr);
    EXPECT_EQ(b.next(), nullptr);
    EXPECT_EQ(c.next(), &a);
    m.vertices().remove(&b);  // not on the list: nothing
    m.vertices().removeLink(nullptr);
    EXPECT_EQ(m.subObjectCount(), 2);

    // The link record can take its vertex off without being told the list, since it knows its
    // node.
    a.link().unlink(&a);
    EXPECT_EQ(a.node(), nullptr);
    EXPECT_EQ(m.subObjectCount(), 1);
    EXPECT_EQ(c.next(), nullptr);

    // Moving to another node's list takes it off the old one.
    n.vertices().attach(&a, &n);
    n.vertices().attach(&c, &n);
    EXPECT_EQ(m.subObjectCount(), 0);
    // The last vertex has left, so the head must be null and not point to c, which is now on n.
    EXPECT_EQ(m.vertices().head, nullptr);
    EXPECT_EQ(n.subObjectCount(), 2);

    // Clearing only detaches: the vertices are not deleted, and their links are emptied so that
    // they can be attached again.
    n.vertices().clear();
    EXPECT_EQ(n.subObjectCount(), 0);
    for (FEViewVertexNode3D* v : {&a, &c}) {
        EXPECT_EQ(v->node(), nullptr);
        EXPECT_EQ(v->next(), nullptr);
    }
}

TEST_F(ViewTest, NodeRangeOverItsVertices) {
    FEViewNode3D n;
    VALUE_STATUS st = 0;
    // A node without vertices gives an empty range and says so in the status.
    Box1D r = n.rangeOfVertexValues(&st, 1, 0);
    EXPECT_EQ(st, Value_Empty);
    EXPECT_TRUE(r.empty);
    // Beam vertices answer key 2 with their line tag + 0.5.
    struct Tagged : FEViewVertexNode3D {
        float t;
        VALUE_STATUS s;
        Tagged(float tt, VALUE_STATUS ss) : t(tt), s(ss) {}
        float pointValue(VALUE_STATUS* status, std::int32_t, std::int32_t) const override {
            *status = s;
            return t;
        }
    } a(3, Value_Present), b(-2, Value_Present), c(100, Value_Missing);
    n.attachVertex(&a);
    n.attachVertex(&b);
    n.attachVertex(&c);
    r = n.rangeOfVertexValues(&st, 1 | 0x80000, 0);
    EXPECT_EQ(st, Value_Present);
    // The 100 of c is marked as missing and must not become the upper bound. One vertex with a
    // value is enough for the range to be present.
    EXPECT_FLOAT_EQ(r.lo, -2.f);
    EXPECT_FLOAT_EQ(r.hi, 3.f);
    FEViewVertexNode3D lone;
    Tagged single(4, Value_Present);
    // A single vertex needs no node: its range has its value 4 as both bounds.
    r = single.singleValueRange(&st, 1, 0);
    EXPECT_FALSE(r.empty);
    EXPECT_FLOAT_EQ(r.lo, 4.f);
    EXPECT_FLOAT_EQ(r.hi, 4.f);
}

TEST_F(ViewTest, NodeInfoTableListsTheVerticesOldestFirst) {
    // The hooks below append to this one list, so it also shows the order in which they are
    // called.
    std::vector<std::string> log;
    // Answers only to one table name. The pointer returned serves merely as a handle that is not
    // null; the other hooks ignore it.
    View_Table_Format_Hooks.find = [](const char* name) -> const void* {
        return std::string(name) == "FEViewNode3DInfo" ? name : nullptr;
    };
    auto show = [](const std::vector<ViewTableArg>& args) {
        std::string s;
        for (const auto& a : args) {
            if (auto* i = std::get_if<long long>(&a)) s += " " + std::to_string(*i);
            // to_string writes six decimals; the first three characters turn 1.000000 into 1.0.
            if (auto* d = std::get_if<double>(&a)) s += " " + std::to_string(*d).substr(0, 3);
            if (auto* t = std::get_if<std::string>(&a)) s += " " + *t;
        }
        return s;
    };
    View_Table_Format_Hooks.printHeaderLine = [&](const void*, int g, int l, const std::vector<ViewTableArg>& args) {
        log.push_back("head " + std::to_string(g) + std::to_string(l) + show(args));
        return 1;
    };
    View_Table_Format_Hooks.writeHeader = [&](const void*, std::FILE*, bool continued) {
        log.push_back(continued ? "header continued" : "header");
        return 1;
    };
    View_Table_Format_Hooks.printRow = [&](const void*, int row, std::FILE*, const std::vector<ViewTableArg>& args) {
        log.push_back("row " + std::to_string(row) + show(args));
        return 1;
    };
    View_Table_Format_Hooks.writeFooter = [&](const void*, std::FILE*) {
        log.push_back("footer");
        return 1;
    };
    FEViewNode3D node(12, {1, 2, 3});
    InfoRequest request;
    request.file = stdout;
    ASSERT_TRUE(node.showInfo(1, &request));
    // A node without vertices has just the row with its position, and the section for vertices
    // does not appear.
    EXPECT_EQ(log, (std::vector<std::string>{"head 00 12", "header", "row 0 1.0 2.0 3.0", "footer"}));
    log.clear();
    FEViewPart p1(5, "x"), p2(6, "y");
    FEViewVertexNode3D a(1, {0, 0, 0}), b(2, {0, 0, 0}), orphan(3, {0, 0, 0});
    a.setParent(&p1);
    b.setParent(&p2);
    // The orphan, which has no parent part, is attached between the two others, so leaving it out
    // must not end the listing early.
    node.attachVertex(&a);
    node.attachVertex(&orphan);
    node.attachVertex(&b);
    node.showInfo(1, &request);
    // Row 1 comes once before the vertices, then row 2 for a vertex with its number and the number
    // of its part. The orphan is left out, and a comes before b although the node's own list has
    // the newest first.
    EXPECT_EQ(log, (std::vector<std::string>{"head 00 12", "header", "row 0 1.0 2.0 3.0", "row 1", "row 2 1 5",
                                             "row 2 2 6", "footer"}));
    // Without a request, or with one that has no file, nothing can be shown and the call returns
    // false.
    EXPECT_FALSE(node.showInfo(1, nullptr));
    request.file = nullptr;
    EXPECT_FALSE(node.showInfo(1, &request));
}

TEST_F(ViewTest, PositionIntegralOverItsEdges) {
    // Values 2 and 4 at the ends of a 4 m edge, 4 and 0 on the next 2 m: the
    // integral is 4·(2 + 4)/2 + 2·(4 + 0)/2 = 16.
    ValuedPoint a(2, Value_Present, {0, 0, 0}), b(4, Value_Present, {4, 0, 0}), c(0, Value_Present, {6, 0, 0});
    FEViewPosition p;
    // The two edges share the point b, and their parameters 0 to 4 and 4 to 6 match the x
    // coordinates.
    p.addMember(new FEViewLineEdge(1, &a, &b, 0, 4));
    p.addMember(new FEViewLineEdge(2, &b, &c, 4, 6));
    VALUE_STATUS st = 0;
    EXPECT_FLOAT_EQ(p.value(&st, FEViewPosition::Key_Integral | 7, 0), 16.f);
    EXPECT_EQ(st, Value_Present);
    // The edges are evaluated at their end points: the maximum 4 is at b, the minimum 0 at c.
    EXPECT_FLOAT_EQ(p.value(&st, FEViewPosition::Key_Maximum | 7, 0), 4.f);
    EXPECT_FLOAT_EQ(p.value(&st, FEViewPosition::Key_Minimum | 7, 0), 0.f);
}

TEST_F(ViewTest, APlaneCutIsLinkedAgainAfterReading) {
    BeamViewSource s;
    static const int number = 2;
    s.pointCount = 2;
    s.pointAt = [](int i, double* x, double* t, int*) -> BeamSectionHandle {
        if (i < 0 || i > 1) return nullptr;
        if (x) *x = i;
        if (t) *t = i;
        return &number;
    };
    s.sectionNumber = [](BeamSectionHandle h) { return *static_cast<const int*>(h); };
    auto view = Build_Beam_View(&s);
    // Building the view also sets Beam_View_First, through which the reader finds linked objects.
    ASSERT_TRUE(view && Beam_View_First == view.get());
    Geometric* section = Beam_View_Group->member(0);
    FEViewPlaneLineCut cut(4, {0, 0, 0}, {1, 0, 0}, section);
    const std::string text = text_of(cut);
    // The link is stored as class name and number, the 2 coming from sectionNumber, since an
    // address would mean nothing when read back.
    EXPECT_NE(text.find("BORT3DBeam 2\n"), std::string::npos);
    std::istringstream is(text);
    FEViewPlaneLineCut back(is);
    EXPECT_FALSE(is.fail());
    // While the view exists, name and number lead back to the very same section object.
    EXPECT_EQ(back.linkedObject, section);
    // Without a first view the token is still consumed: the stream stays usable.
    Delete_Beam_View(std::move(view));
    // The appended 7 shows where reading stopped: it is the next number only if the whole link has
    // been consumed.
    std::istringstream again(text + "7");
    FEViewPlaneLineCut unlinked(again);
    EXPECT_EQ(unlinked.linkedObject, nullptr);
    int next = 0;
    again >> next;
    EXPECT_EQ(next, 7);
}

TEST_F(ViewTest, VertexListAndNodeLinkAsSharedValuesOnAStream) {
    FEViewNode3D m(1, {0, 0, 0});
    FEViewVertexNode3D a(4, {1, 0, 0});
    m.attachVertex(&a);

    // Without a store context nothing is written; with one, the list writes
    // its head vertex and the link its node, each once, later as a back
    // reference.
    std::ostringstream none;
    m.vertices().storeText(none);
    EXPECT_EQ(none.str(), "");
    ObjStoreContext store;
    // The global points to a local context, so it is set to null again as soon as the texts are
    // written.
    Obj_Store_Context = &store;
    std::ostringstream os;
    // a is written first and gets the number 1, the node written by the link follows as 2, and the
    // third call writes only #1 because a is already in the stream.
    m.vertices().storeText(os);
    a.link().storeText(os);
    m.vertices().storeText(os);
    Obj_Store_Context = nullptr;
    const std::string text = os.str();
    EXPECT_EQ(text.rfind("&1\n", 0), 0u);
    EXPECT_NE(text.find("&2\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 3), "#1\n");

    // Reading needs a read context; the plain reading leaves both empty, the
    // owner's form attaches the read vertex to the node read through the
    // link, and the two are the same objects.
    ObjReadContext read;
    Obj_Read_Context = &read;
    // Holds the objects that the reading creates, so the raw pointers returned below stay valid
    // until the end of the test.
    ThingOwner owner;
    std::istringstream is(text);
    FEViewNode3D n(2, {0, 0, 0});
    FEViewVertexList list;
    // Called without an owning node, this returns the vertex but leaves the list empty.
    FEViewVertexNode3D* v = list.readText(is, owner);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(v->number(), 4);
    // Given the vertex and true, the link attaches v to the node it reads, which then lists v as
    // its first vertex.
    FEViewNode3D* node = v->link().readText(is, owner, v, true);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(v->node(), node);
    EXPECT_EQ(node->firstVertex(), v);
    // The back reference gives the same vertex; n's own list takes it.
    EXPECT_EQ(n.vertices().readText(is, owner, &n), v);
    EXPECT_EQ(v->node(), &n);
    EXPECT_EQ(node->subObjectCount(), 0);
    Obj_Read_Context = nullptr;

    // Without a read context reading empties the record and reads nothing.
    std::istringstream rest("&1\n");
    // The list is emptied before the context is looked at, so v loses its node even though nothing
    // is read.
    EXPECT_EQ(n.vertices().readText(rest, owner, &n), nullptr);
    EXPECT_EQ(n.subObjectCount(), 0);
    EXPECT_EQ(v->node(), nullptr);
    // Not even the & has been taken from the stream.
    EXPECT_EQ(rest.tellg(), 0);

    // Binary forms write nothing and read an empty record while the stream is good.
    std::stringbuf sb;
    list.storeBinary(sb);
    EXPECT_EQ(sb.str(), "");
    EXPECT_NE(FEViewVertexList::newFromBinary(sb), nullptr);
    // A cleared flag stands for an earlier failure, and no record is created then.
    Bin_IO_Ok = 0;
    EXPECT_EQ(FEViewNodeLink::newFromBinary(sb), nullptr);
    Reset_Bin_IO_Ok();
    for (auto& t : owner)  // the read node goes first: let go of its vertices
        if (auto* rn = thing_cast<FEViewNode3D>(t.get())) rn->detachVertices();
}
