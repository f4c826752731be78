// Copying one sub-entry's property record into the other sub-entries of its
// list, by mode and kind of entry.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "diagrams/output_catalogue.h"
#include "diagrams/property_records.h"

namespace {

// Records are ints; the static default is never written. A copy of −1 fails.
int Default_Int = 0;
void* Int_Default() { return &Default_Int; }
void* Int_Free(void* r) {
    if (r != &Default_Int) delete static_cast<int*>(r);
    return &Default_Int;
}
void* Int_Copy(void* destination, void* source) {
    int v = *static_cast<int*>(source);
    if (v == -1) return nullptr;
    if (!destination || destination == &Default_Int) return new int(v);
    *static_cast<int*>(destination) = v;
    return destination;
}
const PropRecordOps Int_Ops{Int_Default, Int_Free, nullptr, nullptr, Int_Copy, nullptr, nullptr};
const PropRecordOps Other_Ops{Int_Default, Int_Free, nullptr, nullptr, Int_Copy, nullptr, nullptr};

int Value(const PslSubEntry& s) { return *static_cast<int*>(s.record); }

// Group 7 component-specific with objects A, B (int records) and C (other
// operations); group 2 plain with the same objects. Entries: the group entry
// of 7, two entries of 7, one of 2. Every sub-entry starts at the default.
struct CopyFixture : ::testing::Test {
    PslOutputList list;
    PslGroup* component = nullptr;
    PslGroup* plain = nullptr;
    void SetUp() override {
        auto g7 = std::make_unique<PslGroup>();
        g7->kind = 1001;
        g7->key = 7;
        g7->objects.resize(3);
        component = g7.get();
        auto g2 = std::make_unique<PslGroup>();
        g2->key = 2;
        plain = g2.get();
        list.groups.push_back(std::move(g7));
        list.groups.push_back(std::move(g2));
        add_entry(component, PSL_KEY_GROUP_ENTRY | 7);
        add_entry(component, 1);
        add_entry(component, 2);
        add_entry(plain, 3);
    }
    void add_entry(const PslGroup* g, int key) {
        auto e = std::make_unique<PslEntry>();
        e->group = g;
        e->key = key;
        for (int i = 0; i < 3; ++i) {
            PslSubEntry s;
            s.object = &component->objects[i];
            s.ops = i == 2 ? &Other_Ops : &Int_Ops;
            s.record = &Default_Int;
            e->sub_entries.push_back(std::move(s));
        }
        list.entries.push_back(std::move(e));
    }
    PslEntry& entry(int i) { return *list.entries[i]; }
    // The given sub-entry gets its own record holding v.
    PslSubEntry& source(int e, int s, int v) {
        PslSubEntry& sub = entry(e).sub_entries[s];
        sub.replace_record(new int(v));
        return sub;
    }
    std::vector<int> values() {
        std::vector<int> out;
        for (const auto& e : list.entries)
            for (const PslSubEntry& s : e->sub_entries) out.push_back(Value(s));
        return out;
    }
};

TEST_F(CopyFixture, ModeThreeReachesEveryEntryOfTheSameOperations) {
    PslSubEntry& s = source(1, 0, 5);
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, &entry(1), &s, 3), 1);
    EXPECT_EQ(values(), (std::vector<int>{5, 5, 0, 5, 5, 0, 5, 5, 0, 5, 5, 0}));
    EXPECT_EQ(Default_Int, 0);
}

TEST_F(CopyFixture, GroupEntryModeOneTakesOnlyTheSameObjectInItsGroup) {
    PslSubEntry& s = source(0, 1, 8);
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, &entry(0), &s, 1), 1);
    EXPECT_EQ(values(), (std::vector<int>{0, 8, 0, 0, 8, 0, 0, 8, 0, 0, 0, 0}));
    // Any other mode: every sub-entry of the same operations in the group.
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, &entry(0), &s, 0), 1);
    EXPECT_EQ(values(), (std::vector<int>{8, 8, 0, 8, 8, 0, 8, 8, 0, 0, 0, 0}));
}

TEST_F(CopyFixture, PlainEntryCopiesOnlyInModeTwoAndOnlyItsOwn) {
    PslSubEntry& s = source(3, 0, 4);
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, &entry(3), &s, 1), 1);
    EXPECT_EQ(values(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0}));
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, &entry(3), &s, 2), 1);
    EXPECT_EQ(values(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 0}));
    // A group entry of a group that is not component-specific copies nothing.
    entry(3).key |= PSL_KEY_GROUP_ENTRY;
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, &entry(3), &s, 0), 1);
    EXPECT_EQ(values()[0], 0);
}

TEST_F(CopyFixture, MissingArgumentsAndFailedCopies) {
    PslSubEntry& s = source(1, 0, 6);
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, &entry(1), nullptr, 3), 0);
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(nullptr, &entry(1), &s, 3), 0);
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, nullptr, &s, 2), 0);
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, nullptr, &s, 1), 1);
    PslSubEntry bare;
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, &entry(1), &bare, 3), 1);
    EXPECT_EQ(values(), (std::vector<int>{0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A copy that fails ends the whole operation with 0.
    *static_cast<int*>(s.record) = -1;
    EXPECT_EQ(Psl_Copy_Sub_Entry_Record(&list, &entry(1), &s, 3), 0);
    EXPECT_EQ(Default_Int, 0);
}

}  // namespace
