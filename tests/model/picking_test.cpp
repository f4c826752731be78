#include <string>
#include <vector>

#include "model_fixture.h"

namespace {

// Clears the pick tree (which points at the test's objects) before the
// objects go: declared right after them, it is destroyed first.
struct PickResetGuard {
    PickResetGuard() = default;
    PickResetGuard(const PickResetGuard&) = delete;
    PickResetGuard& operator=(const PickResetGuard&) = delete;
    ~PickResetGuard() { Reset_Picking(); }
};

// A pickable object: its pick pointer and the log of hits it received.
struct Obj {
    PickRect* pick = nullptr;
    int id = 0;
};

std::vector<std::pair<int, int>> hits;  // (class, object id)
int decline_class = 0;

PickRect** slot(void* o) { return &static_cast<Obj*>(o)->pick; }

template <int Class>
int hit(void* o, int, int) {
    hits.emplace_back(Class, static_cast<Obj*>(o)->id);
    return Class == decline_class ? 0 : 1;
}

// A rectangle pick callback that acts on each object once.
int hit_once(void* o, int, int) {
    if (Was_Picked_Object(o)) return 0;
    Remember_Picked_Object(o);
    hits.emplace_back(9, static_cast<Obj*>(o)->id);
    return 1;
}

class PickingTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        hits.clear();
        decline_class = 0;
        Set_Pick_Margin(0);
        Init_Pick_Tree(0, 0, 999, 499);
    }
};

TEST_F(PickingTest, PointPickGoesByClassOrderThenListOrder) {
    const int a = Register_Pick_Class(hit<1>, slot);
    const int b = Register_Pick_Class(hit<2>, slot);
    Obj o1{nullptr, 1}, o2{nullptr, 2}, o3{nullptr, 3};
    const PickResetGuard reset_before_objects_go;
    Add_Pick_Rect(b, &o1, 10, 10, 50, 50, 0);
    Add_Pick_Rect(a, &o3, 20, 10, 60, 50, 0);
    Add_Pick_Rect(a, &o2, 15, 5, 60, 50, 0);
    EXPECT_NE(o1.pick, nullptr);
    Pick_At_Point(30, 30, 0);
    // Class 1 first; of its two rectangles the first in the root's order
    // (the root splits along x, so its list runs by y0).
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(Pick_State().Tree_State & TREE_STATE_REMARK, TREE_STATE_REMARK);

    // A declining class passes the click on.
    hits.clear();
    decline_class = 1;
    Pick_At_Point(30, 30, 0);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 1}}));

    // Another key, an ignored class, a point outside: nothing or less.
    hits.clear();
    Pick_At_Point(30, 30, 1);
    Set_Ignore_Pickstate(a, 1);
    Pick_At_Point(30, 30, 0);
    Pick_At_Point(5000, 30, 0);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(PickingTest, FullLeafSplitsAndStraddlingRectanglesStayFindable) {
    const int c = Register_Pick_Class(hit<1>, slot);
    std::vector<Obj> objs(21);
    const PickResetGuard reset_before_objects_go;
    // Twenty small rectangles along the top, then one across the middle.
    for (int i = 0; i < 20; ++i) {
        objs[static_cast<std::size_t>(i)].id = i;
        Add_Pick_Rect(c, &objs[static_cast<std::size_t>(i)], i * 50, 10, i * 50 + 30, 40, 0);
    }
    PickNode* root = Pick_State().Pick_Tree_Root.get();
    EXPECT_EQ(root->axis, -2);  // wider than high: will split along x at 499
    EXPECT_EQ(root->count(), 20);
    objs[20].id = 20;
    Add_Pick_Rect(c, &objs[20], 480, 200, 520, 240, 0);  // straddles x = 499
    EXPECT_EQ(root->axis, 2);
    EXPECT_EQ(root->split, 499);
    ASSERT_EQ(root->count(), 1);
    EXPECT_EQ(root->list[0].get(), objs[20].pick);
    EXPECT_EQ(root->left->count() + root->right->count(), 20);
    for (int x : {485, 515}) {
        hits.clear();
        Pick_At_Point(x, 220, 0);
        EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{1, 20}})) << x;
    }
    hits.clear();
    Pick_At_Point(12 * 50 + 5, 20, 0);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{1, 12}}));
}

TEST_F(PickingTest, ALeafOnePixelWideNeverSplitsForever) {
    Init_Pick_Tree(0, 0, 0, 0);
    const int c = Register_Pick_Class(hit<1>, slot);
    std::vector<Obj> objs(50);
    const PickResetGuard reset_before_objects_go;
    for (std::size_t i = 0; i < objs.size(); ++i) {
        objs[i].id = static_cast<int>(i);
        ASSERT_NE(Add_Pick_Rect(c, &objs[i], 0, 0, 0, 0, 0), nullptr);
    }
    EXPECT_EQ(Pick_State().Pick_Tree_Root->count(), 50);
    Pick_At_Point(0, 0, 0);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(PickingTest, RectanglePickOffersEveryContainedRectangleAndEachObjectOnce) {
    const int c = Register_Pick_Class(hit_once, slot);
    const int ignored = Register_Pick_Class(hit<2>, slot);
    Obj load{nullptr, 1}, other{nullptr, 2}, outside{nullptr, 3}, skip{nullptr, 4};
    const PickResetGuard reset_before_objects_go;
    // One load drawn twice (two display copies resolving to one record).
    Add_Pick_Rect(c, &load, 10, 10, 20, 20, 0);
    PickRect* second = Add_Pick_Rect(c, &load, 30, 10, 40, 20, 0);
    Add_Pick_Rect(c, &other, 50, 10, 60, 20, 0);
    Add_Pick_Rect(c, &outside, 90, 10, 200, 20, 0);  // only partly inside
    Add_Pick_Rect(ignored, &skip, 12, 12, 18, 18, 0);
    Set_Ignore_Pickstate(ignored, 1);
    Pick_In_Rect(100, 0, 0, 100, 0);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{9, 1}, {9, 2}}));
    EXPECT_EQ(Pick_State().Picked_Count, -1);
    EXPECT_EQ(Was_Picked_Object(&load), 0);  // outside a rectangle pick

    // The overlap variants offer partly covered rectangles of every class.
    hits.clear();
    Pick_Overlapping_Rect(85, 0, 100, 100, 0);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{9, 3}}));
    hits.clear();
    Pick_Overlapping_Entry(second, 0);  // the entry itself is excluded
    EXPECT_TRUE(hits.empty());
    hits.clear();
    Pick_Overlapping_Rect(0, 0, 25, 25, 0);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{9, 1}, {2, 4}}));
}

TEST_F(PickingTest, ObjectPointersFollowTheirRectangles) {
    const int c = Register_Pick_Class(hit<1>, slot);
    ASSERT_EQ(Pick_State().Pick_Classes.back().pick_offset, slot);
    Obj o{nullptr, 1};
    const PickResetGuard reset_before_objects_go;
    PickRect* keep = reinterpret_cast<PickRect*>(&o);  // any non-null marker
    o.pick = keep;
    EXPECT_EQ(Add_Pick_Rect(c, &o, 2000, 10, 2100, 20, 0), nullptr);  // outside the area
    EXPECT_EQ(o.pick, keep);
    PickRect* r = Add_Pick_Rect(c, &o, 10, 10, 20, 20, 0);
    EXPECT_EQ(o.pick, r);
    Remove_Pick_Rect(r);
    EXPECT_EQ(o.pick, nullptr);
    Remove_Pick_Rect(nullptr);
    Add_Pick_Rect(c, &o, 10, 10, 20, 20, 0);
    Reset_Pick_Tree();
    EXPECT_EQ(o.pick, nullptr);
    // An unregistered class is kept in the tree but touches no object.
    Add_Pick_Rect(77, &o, 10, 10, 20, 20, 0);
    EXPECT_EQ(o.pick, nullptr);
    EXPECT_EQ(Pick_State().Pick_Tree_Root->count(), 1);
}

TEST_F(PickingTest, MarginEnlargesRectangles) {
    Set_Pick_Margin(4);
    const int c = Register_Pick_Class(hit<1>, slot);
    Obj o{nullptr, 1};
    const PickResetGuard reset_before_objects_go;
    Add_Pick_Rect(c, &o, 20, 10, 10, 20, 0);  // corners in any order
    EXPECT_EQ(o.pick->x0, 6);
    EXPECT_EQ(o.pick->y1, 24);
    Pick_At_Point(23, 23, 0);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(PickingTest, UnknownClassIdIsReported) {
    testing::internal::CaptureStdout();
    Set_Ignore_Pickstate(42, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Set_Ignore_Pickstate: unknown typ: 42\n");
}

}  // namespace
