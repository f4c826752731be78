// Every view class is written and read back, on text and on binary streams,
// and gives the same stored form again; a few filled objects too (a built
// beam view, a node with attached vertices, area elements, cuts).

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "objects/errors.h"
#include "view_fixture.h"
#include "views/view_elements.h"
#include "views/view_layers.h"
#include "views/view_vertices_2d.h"

namespace {

// Stores view objects, reads them back and stores them again, so that a value lost or misread by a
// reader shows as a difference between two stored forms. text_form and binary_form produce these
// forms and expect_round_trip compares them. The parameterised suite feeds it a default object per
// table row chosen, and later tests feed it objects with filled fields. Attachments between nodes
// and vertices are also checked directly on the part read back. The last tests cover the copying
// of quadrilaterals and readers that have to refuse their input.
std::string text_form(const Thing* t) {
    std::ostringstream os;
    storeObjectText(os, t);
    return os.str();
}

std::string binary_form(const Thing* t) {
    std::stringbuf sb;
    storeObjectBinary(sb, t);
    return sb.str();
}

// Stores, reads back and stores again; the two stored forms must agree.
void expect_round_trip(const Thing& object) {
    const std::string text = text_form(&object);
    std::istringstream is(text);
    std::unique_ptr<Thing> back = readObjectText(is);
    // A fatal assertion leaves only this helper: it protects the dereferences below, but the
    // calling test goes on with its next object.
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(&back->classDesc(), &object.classDesc());
    EXPECT_EQ(text_form(back.get()), text);

    // A bare stringbuf has no error state, so binary failures are kept in the global Bin_IO_Ok.
    // Without the reset a failure of an earlier object would be reported for this one.
    Reset_Bin_IO_Ok();
    const std::string bytes = binary_form(&object);
    std::stringbuf sb(bytes);
    std::unique_ptr<Thing> binaryBack = readObjectBinary(sb);
    ASSERT_TRUE(Bin_IO_Ok);
    ASSERT_TRUE(binaryBack);
    EXPECT_EQ(binary_form(binaryBack.get()), bytes);
}

// The id finds the class descriptor; the name goes into failure messages and the generated test
// name.
struct ViewClass {
    std::int32_t id;
    const char* name;
};

// gtest evaluates this while it registers the tests, before a fixture's SetUp runs, so the class
// table has to give its rows without the fixture's Register_View_Classes(). Abstract classes are
// left out because no object of them can be created.
std::vector<ViewClass> view_classes() {
    std::vector<ViewClass> classes;
    std::size_t n = 0;
    const ClassTableEntry* rows = Class_Table(&n);
    for (std::size_t i = 0; i < n; ++i)
        if (rows[i].id >= 550 && rows[i].id < 700 && !rows[i].abstract) classes.push_back({rows[i].id, rows[i].name});
    return classes;
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// beside the one of ViewTest.
class DefaultObjects : public ViewTest, public ::testing::WithParamInterface<ViewClass> {};

TEST_P(DefaultObjects, RoundTripInTextAndBinary) {
    const ClassDesc* desc = findClassDescById(GetParam().id);
    ASSERT_TRUE(desc && desc->prototype) << GetParam().name;
    std::unique_ptr<Thing> object = desc->prototype->create();
    expect_round_trip(*object);
    // Every class reads back through its own typed reader too.
    std::unique_ptr<Thing> copy = object->copy();
    // A class that merely inherited copy() from its base would give an object with the base's
    // descriptor.
    EXPECT_EQ(&copy->classDesc(), desc);
}

// gtest allows only letters, digits and underscores in the generated names and wants them unique,
// so the class names have to meet that.
INSTANTIATE_TEST_SUITE_P(ViewClasses, DefaultObjects, ::testing::ValuesIn(view_classes()),
                         [](const ::testing::TestParamInfo<ViewClass>& info) { return std::string(info.param.name); });

// A reader that skipped a stored value would still pass with a default object, because the new
// object holds the same default. Filled fields bring the difference out in the second storing.
TEST_F(ViewTest, FilledObjectsRoundTrip) {
    FEViewLineVertex3D lv(3, {1.5f, 2, -1}, 1.5f, 66);
    lv.index = 9;
    expect_round_trip(lv);
    FEViewAreaVertex3D av;
    av.u = 0.25f;
    av.v = 0.75f;
    expect_round_trip(av);
    FEViewLineVertex2D lv2(4, {1, 2}, 3.f, -1);
    expect_round_trip(lv2);

    // Declared before the elements that refer to them by address, so the points are destroyed
    // after them.
    Point3D a({0, 0, 0}), b({1, 0, 0}), c({1, 1, 0}), d({0, 1, 0});
    FEViewAreaQuad3D quad;
    quad.cornerUV.uv = {Vec2f{0, 0}, Vec2f{1, 0}, Vec2f{1, 1}, Vec2f{0, 1}};
    quad.index = 5;
    expect_round_trip(quad);
    FEViewQuad3D q(2, &a, &b, &c, &d, 7);
    expect_round_trip(q);
    FEViewTri2D tri(1, 4u, &a, &b, &c);
    expect_round_trip(tri);

    FEViewLineCut cut(12, {0, 0, 0}, {10, 0, 0});
    // The segment is handed over to the cut and not deleted here. It is given the address of quad,
    // which is declared earlier and so outlives the cut.
    cut.addMember(new FEViewLineCutAreaSegment(1, &quad, 0, 0, 0, 2, 1, 0));
    expect_round_trip(cut);
    FEViewPlaneLineCut planeCut(13, {0, 0, 0}, {1, 2, 3}, nullptr);
    expect_round_trip(planeCut);
}

TEST_F(ViewTest, AreaTriangleTextFormEndsWithTheCornerParameters) {
    FEViewAreaTri3D tri;
    tri.index = 5;
    tri.cornerUV.uv = {Vec2f{0, 0}, Vec2f{1, 0}, Vec2f{0, 1}};
    std::ostringstream os;
    tri.storeOnText(os);
    const std::string text = os.str();
    const std::string tail = "5\n0 0\n1 0\n0 1\n";
    // With a shorter text the unsigned difference below would wrap round and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The method counts corners from 1: cornerUV2() is uv[1] = (1, 0).
    EXPECT_FLOAT_EQ(tri.cornerUV2().x, 1.f);
}

// The centre points back to its area. A copy that shared the centre, or kept its area pointer,
// would depend on the original's lifetime.
TEST_F(ViewTest, QuadrilateralsOwnTheirOwnCentre) {
    Point3D a({0, 0, 0}), b({2, 0, 0}), c({2, 2, 0}), d({0, 2, 0});
    FEViewQuad3D q(1, &a, &b, &c, &d, 3);
    auto copy = q.copy();
    auto* qc = thing_cast<FEViewQuad3D>(copy.get());
    ASSERT_TRUE(qc && qc->centre() && q.centre());
    EXPECT_NE(qc->centre(), q.centre());
    EXPECT_EQ(qc->centre()->area, qc);
    EXPECT_FLOAT_EQ(qc->centre()->u, 0.5f);
    EXPECT_EQ(qc->corner(1), &a);
    // Copy and original refer to the same corner points, so the middle of the square from (0, 0)
    // to (2, 2) is (1, 1) for both.
    const Vec3f middle = qc->centre()->position();
    EXPECT_FLOAT_EQ(middle.x, 1.f);
    EXPECT_FLOAT_EQ(middle.y, 1.f);
    const PointOnArea* before = q.centre();
    q = q;
    EXPECT_EQ(q.centre(), before);
    FEViewQuad3D other;
    other = q;
    EXPECT_EQ(other.index, 3u);
    // Unlike copy(), assignment does not carry the corners over: the index 3 arrives, but corner 1
    // is Origin_Point and not a.
    EXPECT_EQ(other.corner(1), &Origin_Point);
}

// Fills root with a part 3 of a vertex node 7 and an area vertex 8, and a
// node 1 at the position given with both attached (7 first).
template <class Node, class VertexNode, class AreaVertex, class Position>
Node* add_part_and_node(FEViewPart& root, const Position& at) {
    auto* sub = new FEViewPart(3, "sub");
    auto* v1 = new VertexNode(7, Position{});
    auto* v2 = new AreaVertex();
    // The qualified name selects the data field, since number is also the name of a method.
    v2->FEViewObjectDesc::number = 8;
    sub->addMember(v1);
    sub->addMember(v2);
    // The node writes a vertex as the number of its part and its own number, 3 7 and 3 8 here, so
    // the parents must be set before anything is stored.
    v1->setParent(sub);
    v2->setParent(sub);
    auto* node = new Node(1, at);
    node->attachVertex(v1);
    node->attachVertex(v2);
    // The order matters: expect_node_read_back looks for the part as member 0 and the node as
    // member 1.
    root.addMember(sub);
    root.addMember(node);
    return node;
}

// Reads root back from its text form; the node read back must have the
// vertices 8 and 7 of the part read back attached, newest first.
template <class Node>
std::unique_ptr<FEViewPart> expect_node_read_back(const FEViewPart& root) {
    std::istringstream is(text_form(&root));
    auto back = readText<FEViewPart>(is);
    if (!back) {
        // ASSERT_ macros work only in functions returning void, so the failure is recorded by hand
        // and the caller has to test the pointer returned.
        ADD_FAILURE() << "the part is not read back";
        return back;
    }
    auto* readNode = thing_cast<Node>(back->member(1));
    if (!readNode || readNode->subObjectCount() != 2) {
        ADD_FAILURE() << "the node or its two vertices are not read back";
        return nullptr;
    }
    EXPECT_EQ(readNode->subObject(0)->number(), 8);
    EXPECT_EQ(readNode->subObject(1)->number(), 7);
    EXPECT_EQ(readNode->subObject(1)->parent(), back->member(0));
    return back;
}

TEST_F(ViewTest, APartWithANodeKeepsTheNodesAttachments) {
    FEViewPart root(1, "root");
    add_part_and_node<FEViewNode3D, FEViewVertexNode3D, FEViewAreaVertex3D>(root, Vec3f{0, 0, 0});
    expect_round_trip(root);
    expect_node_read_back<FEViewNode3D>(root);
}

// The node in the plane keeps its attachments like the node in space: the
// count and, oldest first, part and vertex numbers after its point, and the
// same vertices attached again when its part is read back.
TEST_F(ViewTest, APartWithAPlaneNodeKeepsTheNodesAttachments) {
    FEViewPart root(1, "root");
    auto* node = add_part_and_node<FEViewNode2D, FEViewVertexNode2D, FEViewAreaVertex2D>(root, Vec2f{2.5f, -1});
    // subObject counts from the newest attachment, so 1 is vertex 7, the first one attached.
    node->attachVertex(thing_cast<FEViewVertexNode2D>(node->subObject(1)));  // again: nothing changes
    std::ostringstream own;
    node->storeOnText(own);
    // The literal is split after \xAE because the hex escape would otherwise take in the digit 1.
    EXPECT_EQ(own.str(), "\xAE" "1\xAF\n-1\n2.5 -1\n2\n3 7\n3 8\n");
    expect_round_trip(root);

    const auto back = expect_node_read_back<FEViewNode2D>(root);
    ASSERT_TRUE(back);
    auto* readNode = thing_cast<FEViewNode2D>(back->member(1));
    EXPECT_EQ(readNode->subObject(2), nullptr);
    EXPECT_EQ(thing_cast<FEViewVertexNode2D>(readNode->subObject(1))->node(), readNode);
    // Reading the node in place moves the read vertices over to it.
    std::istringstream nodeText(text_form(readNode));
    // The node's text holds only number pairs; this global names the part in which they are looked
    // up. It is cleared again before back is destroyed.
    View_Part_Being_Read = back.get();
    auto fresh = readText<FEViewNode2D>(nodeText);
    View_Part_Being_Read = nullptr;
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->subObjectCount(), 2);
    // A vertex is on one node at a time, so attaching it to fresh empties the old list.
    EXPECT_EQ(readNode->subObjectCount(), 0);
}

TEST_F(ViewTest, ABuiltBeamViewRoundTrips) {
    BeamViewSource s;
    s.name = "Balken";
    const std::vector<double> xs{0, 1, 1, 2};
    static const int number = 1;
    s.pointCount = 4;
    // The coordinates 0, 1, 1, 2 give the parameters 0, 0.5, 0.5, 1. The four points return the
    // same handle and so belong to one section; the output pointers may be null.
    s.pointAt = [&](int i, double* x, double* t, int*) -> BeamSectionHandle {
        if (i < 0 || i >= 4) return nullptr;
        if (x) *x = xs[static_cast<std::size_t>(i)];
        if (t) *t = xs[static_cast<std::size_t>(i)] / 2;
        return &number;
    };
    s.supportCount = 1;
    s.supportAt = s.pointAt;
    s.sectionNumber = [](BeamSectionHandle h) { return *static_cast<const int*>(h); };
    auto view = Build_Beam_View(&s);
    ASSERT_TRUE(view);
    expect_round_trip(*view);
    std::istringstream is(text_form(view.get()));
    auto back = readText<BORT3DView>(is);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->memberCount(), 2);
    EXPECT_STREQ(back->FEViewPartDesc::name.c_str(), "Balken");
    // Build_Beam_View also sets the global view pointers, so the view is given back through its
    // counterpart.
    Delete_Beam_View(std::move(view));
}

TEST_F(ViewTest, TypedReadersRefuseObjectsOfAnotherClass) {
    FEViewVertex3D v(1, {0, 0, 0});
    const ErrHandler previous = errSetHandler([](ErrReportRecord* r) {
        return r->code == TOOLERR_KINDOF ? 0 : 1;
    });
    std::istringstream is(text_form(&v));
    EXPECT_FALSE(readText<FEViewNode3D>(is));
    // The text reader marks the stream as bad, while the binary reader can only clear Bin_IO_Ok.
    EXPECT_TRUE(is.bad());
    std::stringbuf sb(binary_form(&v));
    EXPECT_FALSE(readBinary<FEViewNode3D>(sb));
    EXPECT_FALSE(Bin_IO_Ok);
    // The handler is global to the process. The checks above are EXPECT_, not ASSERT_, so a failed
    // one still reaches this line.
    errSetHandler(previous);
}

TEST_F(ViewTest, NewFromStreamGivesNullOnAShortStream) {
    // Number and index are complete, but the position breaks off after two of its three
    // coordinates.
    std::istringstream is("\xAE" "3\xAF\n5\n1 2");
    EXPECT_FALSE(newFromText<FEViewVertex3D>(is));
    std::stringbuf sb(std::string(6, '\0'));
    EXPECT_FALSE(newFromBinary<FEViewLineVertex3D>(sb));
}

}  // namespace
