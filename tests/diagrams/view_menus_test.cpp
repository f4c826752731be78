/*
 * Checks menus made of rows whose entries can be switched on and off by id, with or without going
 * down into submenus. A row keeps the activity it was made with, while the entry in the menu holds
 * the present one, so restoring can undo a switch. Searches run in row order and enter a submenu
 * before they test the row that holds it.
 */
#include "diagrams/view_menus.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(ViewMenu, SwitchesEntriesByIdWithAndWithoutSubmenus) {
    ViewMenu sub;
    ViewMenuRow s1(sub, "tief", nullptr, 7, nullptr, nullptr, 1, 0);
    ViewMenuRow s9(sub, "innen", nullptr, 9, nullptr, nullptr, 1, 0);
    ViewMenu menu;
    ViewMenuRow a(menu, "a", nullptr, 7, nullptr, nullptr, 1, 0);
    ViewMenuRow b(menu, "bb", nullptr, 7, nullptr, nullptr, 1, 0);
    ViewMenuRow c(menu, "mehr", nullptr, 9, &sub, nullptr, 0, 0);
    EXPECT_EQ(sub.isSubmenu(), 1);
    EXPECT_EQ(menu.hasSubmenus(), 1);
    EXPECT_EQ(menu.entryCount(), 3);
    EXPECT_EQ(menu.longestText(), 4);
    EXPECT_EQ(menu.entryAt(2)->submenu, &sub.header);

    // Two entries share id 7 and both are switched; false keeps the call out of the submenu, whose
    // entry with the same id stays active.
    menu.deactivateId(7, false);
    EXPECT_EQ(menu.entryAt(0)->activity, 0);
    EXPECT_EQ(menu.entryAt(1)->activity, 0);
    EXPECT_EQ(sub.entryAt(0)->activity, 1);
    menu.deactivateId(7, true);
    EXPECT_EQ(sub.entryAt(0)->activity, 0);

    menu.activateAll(false);
    // The row was made with activity 0, so this 1 comes from activateAll alone.
    EXPECT_EQ(menu.activity(9, false), 1);
    menu.restoreAll(false);
    EXPECT_EQ(menu.activity(9, false), 0);  // the row's own activity
    EXPECT_EQ(menu.activity(9, true), 1);   // found inside the submenu first
    EXPECT_EQ(menu.activity(7, true), 1);   // the first row comes before the submenu
    const std::int32_t ids[] = {7};
    menu.activateIds(ids, 1, true);
    EXPECT_EQ(sub.entryAt(0)->activity, 1);
    menu.deactivateIds(nullptr, 1, true);   // nothing
    EXPECT_EQ(sub.entryAt(0)->activity, 1);

    EXPECT_EQ(menu.findRow(7), &a);
    EXPECT_EQ(menu.findRow(9), &s9);        // inside the submenu before the row
    EXPECT_EQ(menu.findRow(5), nullptr);
}

TEST(ViewMenu, IdZeroHasNoActivity) {
    ViewMenu menu;
    ViewMenuRow zero(menu, "null", nullptr, 0, nullptr, nullptr, 1, 0);
    // Id 0 is answered like an unknown id, although a row carries it.
    EXPECT_EQ(menu.activity(0, true), -1);
    EXPECT_EQ(menu.activity(3, true), -1);
}

TEST(ViewMenu, ArraysGrowTogetherAndEntriesFollow) {
    std::vector<std::unique_ptr<ViewMenuRow>> rows;
    std::vector<ViewMenuRow*> pointers;
    for (int i = 0; i < 11; ++i) {
        rows.push_back(std::make_unique<ViewMenuRow>("x", nullptr, i + 1, nullptr, nullptr, 1, i));
        pointers.push_back(rows.back().get());
    }
    ViewMenu menu(pointers.data(), 10, 42);
    EXPECT_EQ(menu.value(), 42);
    EXPECT_EQ(menu.capacity(), 10);
    EXPECT_EQ(menu.texts.count(), 10);
    // The eleventh row goes beyond the ten places, and both arrays must grow together or texts and
    // entries would no longer match by index.
    menu.addRow(pointers[10]);
    EXPECT_EQ(menu.capacity(), 20);
    EXPECT_EQ(menu.texts.count(), 20);
    // Read after growing: the entries lie in one block, and a pointer taken earlier could be out
    // of date.
    EXPECT_EQ(menu.entries(), menu.entryAt(0));
    EXPECT_EQ(menu.entries()[10].value, 10);
    EXPECT_EQ(menu.count, 11);
}

}  // namespace
