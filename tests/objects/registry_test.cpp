/*
 * Tests the registry of class descriptors, through which stored ids and names are turned back into
 * classes. Descriptors form a linked list, and two indexes find them by id and by name; a lookup
 * must give the same descriptor either way. The first tests compare the registry with a
 * written-out table and check which classes have a prototype. Others use the descriptors for kind
 * tests and casts between classes, register and remove a class at run time, and check the printed
 * list.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "objects/hash.h"
#include "objects/parr.h"
#include "objects/tree.h"
#include "objects_fixture.h"
#include "test_classes.h"

namespace {

using RegistryTest = ObjectsTest;

// The table is written out here on purpose: ids and names appear in stored data, so changing one
// would make existing data unreadable.
TEST_F(RegistryTest, AllClassesFoundByIdAndName) {
    // The 76 classes of the class table, as the binary and text tags.
    const std::pair<int, const char*> classes[] = {
        {1, "Thing"}, {2, "RefDesc"}, {10, "CltnBase"}, {11, "OrdCltnBase"}, {12, "SeqCltnBase"},
        {13, "SortCltnBase"}, {14, "UnordCltnBase"}, {15, "PArrBase"}, {17, "TreeBase"}, {18, "HashBase"},
        {33, "ObjIDThingHash"}, {34, "ThingObjIDHash"}, {53, "ObjIDRefHash"}, {54, "RefObjIDHash"},
        {110, "Geometric"}, {111, "Point"}, {112, "Point3D"}, {113, "Point2D"}, {116, "PointOnArea"},
        {120, "Curve"}, {121, "CurveSegment"}, {123, "Line3D"}, {124, "Line2D"}, {125, "Line1D"},
        {126, "LineSegment"}, {129, "TrimmedCurve"}, {133, "Area"}, {134, "Plane3D"}, {135, "Plane2D"},
        {140, "AreaSection"}, {144, "Triangle3D"}, {145, "Triangle2D"}, {150, "Quadrilateral3D"},
        {151, "Quadrilateral2D"}, {200, "GeoGroup"}, {221, "CurveSegmentInstance"}, {321, "CurveSegmentLink"},
        {550, "FEViewVertex2D"}, {551, "FEViewVertex3D"}, {553, "FEViewEdge"}, {554, "FEViewTri2D"},
        {555, "FEViewTri3D"}, {556, "FEViewQuad2D"}, {557, "FEViewQuad3D"}, {558, "FEViewVertexNode2D"},
        {559, "FEViewVertexNode3D"}, {560, "FEViewPart"}, {561, "FEViewLayer"}, {562, "FEViewLayerType"},
        {563, "FEViewLayerList"}, {564, "FEViewWorld"}, {565, "FEViewPosition"}, {566, "FEViewLineCut"},
        {567, "FEViewLineCutAreaSegment"}, {568, "FEViewLayerPart"}, {569, "FEViewNode2D"},
        {570, "FEViewLineVertex2D"}, {571, "FEViewLineEdge"}, {572, "FEViewAreaVertex2D"}, {573, "FEViewAreaEdge"},
        {574, "FEViewLine"}, {580, "FEViewNode3D"}, {581, "FEViewLineVertex3D"}, {582, "FEViewAreaVertex3D"},
        {583, "FEViewAreaTri3D"}, {584, "FEViewAreaQuad3D"}, {585, "FEViewPlaneLineCut"}, {601, "BORT3DView"},
        {602, "BORT3DBeam"}, {603, "BORT3DBeamEdge"}, {604, "BORT3DBeamVertex"}, {605, "BORT3DNode"},
        {606, "BORT3DConstraintNode"}, {607, "BORT3DBeamGroup"}, {608, "BORT3DBeamFreeGroup"},
        {609, "BORT3DSpringNode"},
    };
    ASSERT_EQ(std::size(classes), 76u);
    // Id and name must lead to the very same descriptor, so addresses are compared and not just
    // the contents.
    for (const auto& [id, name] : classes) {
        const ClassDesc* byId = findClassDescById(id);
        ASSERT_NE(byId, nullptr) << id;
        EXPECT_STREQ(byId->name, name);
        EXPECT_EQ(findClassDescByName(name), byId) << name;
        EXPECT_EQ(&Registered_Class_Desc(id), byId);
    }
    // The list holds exactly these, newest first.
    std::set<int> ids;
    // Nodes and distinct ids are counted separately. If both are 76, no id is in the list twice,
    // and as each id of the table was found above, there is no room for another.
    std::size_t n = 0;
    for (const ClassDesc* d = Class_Desc_List; d; d = d->next, ++n) ids.insert(d->id);
    EXPECT_EQ(n, 76u);
    EXPECT_EQ(ids.size(), 76u);
    // Ids 0 and 16 belong to no class and answer null. Names must match exactly: a different case
    // or a trailing space is a miss.
    EXPECT_EQ(findClassDescById(0), nullptr);
    EXPECT_EQ(findClassDescById(16), nullptr);
    EXPECT_EQ(findClassDescByName("geogroup"), nullptr);
    EXPECT_EQ(findClassDescByName("GeoGroup "), nullptr);
}

TEST_F(RegistryTest, ListOrderAndPrototypes) {
    // New descriptors go to the front, so the class registered first is at the end of the list.
    const ClassDesc* last = Class_Desc_List;
    while (last->next) last = last->next;
    EXPECT_STREQ(last->name, "UnordCltnBase");
    // Abstract classes have no prototype; every concrete class of the
    // framework has one of its own class.
    for (int id : {1, 2, 10, 11, 12, 13, 14, 110, 111, 120, 121, 133, 140, 568})
        EXPECT_EQ(findClassDescById(id)->prototype, nullptr) << id;
    // Asking the prototype for its class must lead back to the descriptor that holds it. A
    // concrete class without its own descriptor would answer that of its base and fail here.
    for (int id : {15, 17, 18, 33, 34, 53, 54}) {
        const ClassDesc* d = findClassDescById(id);
        ASSERT_NE(d->prototype, nullptr) << id;
        EXPECT_EQ(&d->prototype->classDesc(), d) << id;
    }
}

TEST_F(RegistryTest, KindAndCasts) {
    PArrBase array;
    HashBase table;
    // Casts start from the common base, so the result depends on the class of the object and not
    // on the type of the variable.
    Thing& t = array;
    EXPECT_EQ(t.castdown(PArrBase::Class_Desc()), &array);
    EXPECT_EQ(t.castdown(SeqCltnBase::Class_Desc()), static_cast<Thing*>(&array));
    EXPECT_TRUE(t.isKindOf(CltnBase::Class_Desc()));
    EXPECT_TRUE(t.isKindOf(Thing::Class_Desc()));
    EXPECT_FALSE(t.isKindOf(HashBase::Class_Desc()));
    // A sibling branch: the array is an ordered and sequenced collection, but not a sorted one.
    EXPECT_FALSE(t.isKindOf(SortCltnBase::Class_Desc()));
    EXPECT_EQ(t.castdown(HashBase::Class_Desc()), nullptr);
    // A cast that does not fit answers null here, while checkedCastdown, tested below, ends the
    // process.
    EXPECT_EQ(thing_cast<HashBase>(&t), nullptr);
    // Unregistered classes answer their base's descriptor.
    StrMap map;
    ClassNoList index;
    EXPECT_EQ(&map.classDesc(), &TreeBase::Class_Desc());
    EXPECT_EQ(&index.classDesc(), &HashBase::Class_Desc());

    EXPECT_EQ(t.compare(&t), 0);
    // Objects without an order of their own compare by address, so the expected sign has to be
    // worked out at run time.
    EXPECT_EQ(t.compare(&table), W(&array) < W(&table) ? -1 : 1);
    // The qualified calls reach the base version of hash even where a collection has its own. It
    // must tell two separate objects apart.
    EXPECT_NE(array.Thing::hash(), table.Thing::hash());
    // A collection answers itself. The point further down is no collection and answers null.
    EXPECT_EQ(array.attach(), &array);
    Register_Test_Classes();
    TestPoint p;
    EXPECT_EQ(p.attach(), nullptr);
    // The point's class is looked up by name as a kind of Geometric, which shows that classes
    // registered later join the same hierarchy.
    EXPECT_TRUE(p.isKindOf(*findClassDescByName("Geometric")));
    EXPECT_FALSE(p.isKindOf(CltnBase::Class_Desc()));
}

TEST_F(RegistryTest, CheckedCastReportsKindofAndEnds) {
    PArrBase array;
    // The array is a CltnBase, so this cast returns it and reports nothing.
    EXPECT_EQ(array.checkedCastdown(CltnBase::Class_Desc()), &array);
    ::testing::internal::CaptureStderr();
    int code = -1;
    try {
        // Does not return: the report goes to stderr, and the exit that follows arrives here as an
        // exception because of the fixture.
        array.checkedCastdown(HashBase::Class_Desc());
    } catch (const ProcessExitCalled& e) {
        code = e.code;
    }
    // The message names the requested class first and the object's own class second.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "TOOLERR: [KINDOF] HashBase ist keine Subklasse von PArrBase.\n");
    EXPECT_EQ(code, 3);
}

TEST_F(RegistryTest, LateAndForeignRegistrations) {
    // Another subsystem's class outside the table is found after it registers,
    // also after the indexes were filled; an id taken by another name is refused.
    ASSERT_NE(findClassDescById(200), nullptr);
    EXPECT_EQ(registerClass(200, "NotGeoGroup"), nullptr);
    // Id 0 is refused for any class, since stored data uses it for "no object".
    EXPECT_EQ(registerClass(0, "Zero"), nullptr);
    ClassDesc* d = registerClass(9001, "TestOnlyClass");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(findClassDescById(9001), d);
    EXPECT_EQ(findClassDescByName("TestOnlyClass"), d);
    // Registering the same id and name again is no conflict and answers the existing descriptor.
    EXPECT_EQ(registerClass(9001, "TestOnlyClass"), d);
    // Taken off again: the registry holds the table's classes only, as the
    // other tests expect it; a class of the table stays.
    EXPECT_TRUE(unregisterClass(9001));
    EXPECT_EQ(findClassDescById(9001), nullptr);
    EXPECT_EQ(findClassDescByName("TestOnlyClass"), nullptr);
    // A second removal finds nothing and answers false. Class 200 answers false as well, though it
    // exists, and can still be found.
    EXPECT_FALSE(unregisterClass(9001));
    EXPECT_FALSE(unregisterClass(200));
    EXPECT_NE(findClassDescById(200), nullptr);
}

TEST_F(RegistryTest, DumpListsEveryClass) {
    std::ostringstream os;
    dumpClassDescList(os);
    const std::string text = os.str();
    // Searching backward from position 0 can match at the very start only, so this tests the
    // prefix.
    EXPECT_EQ(text.rfind("dumpClassDescList: size=", 0), 0u);
    const std::string size = std::to_string(Class_Name_List().size());
    // The prefix is 24 characters long; the number runs from there to the end of the line.
    EXPECT_EQ(text.substr(24, text.find('\n') - 24), size);
    // The name is set flush right in 20 columns: 12 spaces and the 8 letters of GeoGroup.
    EXPECT_NE(text.find("            GeoGroup\t200\t"), std::string::npos);
    // One line for each class plus the heading. The number comes from the index and is not fixed
    // at 76, so the test still fits when further classes are registered.
    EXPECT_EQ(static_cast<int>(std::count(text.begin(), text.end(), '\n')), Class_Name_List().size() + 1);
}

}  // namespace
