#pragma once
// View menus: menus of named entries with optional submenus, shown and run by
// the platform's menu manager. A menu keeps two parallel arrays: the
// program's rows (an id and their own activity) and the platform's entry
// records, whose activity the program switches by id before the menu is
// shown. Entry i always belongs to row i. Rows are not owned by the menu.

#include <cstdint>

#include "geometry/grids.h"  // GArray
#include "platform/sheets.h"  // MEN_TEXT_t, MenuHeader

class ViewMenu;

// The length of a row's text (a menu entry's, a list row's names), 0 for
// none: the widths of menus and lists are measured by it.
std::int32_t Row_Text_Length(const char* text);

struct ViewMenuRow {
    // The first six fields are copied into the row's entry.
    const char* text = "";
    std::int32_t activity = 0;  // the row's own activity: 1 active, 0 inactive
    const MenuHeader* submenuHeader = nullptr;
    const char* secondText = "";
    std::int32_t userValue = 0;
    MenuHandlerFct handler = nullptr;
    std::int32_t id = 0;
    ViewMenu* submenu = nullptr;

    ViewMenuRow() = default;
    ViewMenuRow(const char* text, const char* secondText, std::int32_t id, ViewMenu* submenu,
                MenuHandlerFct handler, std::int32_t activity, std::int32_t userValue);
    // Also appends the row to the menu.
    ViewMenuRow(ViewMenu& menu, const char* text, const char* secondText, std::int32_t id, ViewMenu* submenu,
                MenuHandlerFct handler, std::int32_t activity, std::int32_t userValue);

    MEN_TEXT_t entry() const;
};

using ViewMenuRowPtr = ViewMenuRow*;

class ViewMenu {
public:
    MenuHeader header;  // what the menu manager receives
    GArray<ViewMenuRowPtr> rows{"GArray(ViewMenuRowPtr)"};
    GArray<MEN_TEXT_t> texts{"GArray(MEN_TEXT_t)"};
    std::int32_t count = 0;

    ViewMenu() = default;
    ViewMenu(ViewMenuRow* const* rowArray, std::int32_t n, std::int32_t value);
    ViewMenu(const ViewMenu&) = delete;
    ViewMenu& operator=(const ViewMenu&) = delete;

    // The menu header's words.
    std::int32_t entryCount() const { return header.entry_count; }
    std::int32_t longestText() const { return header.longest_text; }
    std::int32_t isSubmenu() const { return header.is_submenu; }
    std::int32_t hasSubmenus() const { return header.has_submenus; }
    std::int32_t value() const { return header.value; }
    const MEN_TEXT_t* entries() const { return header.entries; }

    std::int32_t capacity() const { return rows.count(); }
    ViewMenuRow* rowAt(std::int32_t index) const;
    const MEN_TEXT_t* entryAt(std::int32_t index) const;

    void addRow(ViewMenuRow* row);
    void addRows(ViewMenuRow* const* rowArray, std::int32_t n);
    int show() const;

    void activateId(std::int32_t id, bool recursive);
    void deactivateId(std::int32_t id, bool recursive);
    void restoreId(std::int32_t id, bool recursive);
    void activateIds(const std::int32_t* ids, std::int32_t n, bool recursive);
    void deactivateIds(const std::int32_t* ids, std::int32_t n, bool recursive);
    void restoreIds(const std::int32_t* ids, std::int32_t n, bool recursive);
    void activateAll(bool recursive);
    void deactivateAll(bool recursive);
    void restoreAll(bool recursive);
    // Activity of the first matching entry (inside a submenu before the
    // submenu's own row), -1 when none matches and always for id 0.
    std::int32_t activity(std::int32_t id, bool recursive) const;
    ViewMenuRow* findRow(std::int32_t id) const;

private:
    // Activity to give a row's entry: 1, 0, or -1 for the row's own.
    template <class Match>
    void setActivity(const Match& match, std::int32_t activity, bool recursive, int depth);
    void resize(std::int32_t capacity);
};
