// View menus: menus of named entries with optional submenus, shown and run by
// the platform's menu manager.

#include "diagrams/view_menus.h"

#include <algorithm>
#include <cstring>

namespace {
// Builds menus from rows supplied by the program and switches which of their entries are active
// before the menu is shown. addRow copies each row into a platform record at the same index, the
// header points at those records, and show hands the header to the menu manager. The activate,
// deactivate and restore methods all run through setActivity, which changes the copied records and
// leaves the rows alone, so a row's own activity is still there to restore. Searches by id walk
// the same rows and look into a submenu before its own row.
constexpr std::int32_t Menu_Grow_Step = 10;
// Submenus nest as the program builds them; a menu that is its own submenu
// would never end.
constexpr int Menu_Depth_Limit = 64;
}  // namespace

std::int32_t Row_Text_Length(const char* text) { return text ? static_cast<std::int32_t>(std::strlen(text)) : 0; }

// The text pointers and the address of the submenu's header are stored as they are, so the strings
// and the submenu must outlive the row.
ViewMenuRow::ViewMenuRow(const char* text_, const char* secondText_, std::int32_t id_, ViewMenu* submenu_,
                         MenuHandlerFct handler_, std::int32_t activity_, std::int32_t userValue_)
    : text(text_ ? text_ : ""), activity(activity_), submenuHeader(submenu_ ? &submenu_->header : nullptr),
      secondText(secondText_ ? secondText_ : ""), userValue(userValue_), handler(handler_), id(id_),
      submenu(submenu_) {
    if (submenu) submenu->header.is_submenu = 1;
}

ViewMenuRow::ViewMenuRow(ViewMenu& menu, const char* text_, const char* secondText_, std::int32_t id_,
                         ViewMenu* submenu_, MenuHandlerFct handler_, std::int32_t activity_,
                         std::int32_t userValue_)
    : ViewMenuRow(text_, secondText_, id_, submenu_, handler_, activity_, userValue_) {
    // The delegated constructor has filled the fields by now, so the copy that addRow makes is
    // complete.
    menu.addRow(this);
}

MEN_TEXT_t ViewMenuRow::entry() const {
    MEN_TEXT_t e;
    e.text = text;
    e.activity = activity;
    e.submenu = submenuHeader;
    e.text2 = secondText;
    e.value = userValue;
    e.handler = handler;
    return e;
}

// Null rows in the array are skipped, so count can end up below n while the capacity is n.
ViewMenu::ViewMenu(ViewMenuRow* const* rowArray, std::int32_t n, std::int32_t value) {
    header.value = value;
    if (n > 0) resize(n);
    addRows(rowArray, n);
}

void ViewMenu::resize(std::int32_t capacity) {
    rows.resize(capacity);
    texts.resize(capacity);
    // A resize may move the records, so the header's pointer has to be taken again.
    header.entries = texts.count() > 0 ? &texts[0] : nullptr;
}

ViewMenuRow* ViewMenu::rowAt(std::int32_t index) const {
    if (index < 0 || index >= count || index >= rows.count()) return nullptr;
    return rows[index];
}

const MEN_TEXT_t* ViewMenu::entryAt(std::int32_t index) const {
    if (index < 0 || index >= count || index >= texts.count()) return nullptr;
    return &texts[index];
}

void ViewMenu::addRow(ViewMenuRow* row) {
    if (!row) return;
    // From an empty menu the first row makes room for 10 and the eleventh for 20. Both arrays are
    // checked, since either may have failed to grow.
    if (count >= rows.count() || count >= texts.count()) resize(count + Menu_Grow_Step);
    if (count >= rows.count() || count >= texts.count()) return;  // no memory: reported by the array
    rows[count] = row;
    // This is a copy: a field changed in the row afterwards does not reach the entry.
    texts[count] = row->entry();
    header.longest_text = std::max(header.longest_text, Row_Text_Length(row->text));
    ++header.entry_count;
    ++count;
    if (row->submenu) {
        header.has_submenus = 1;
        // Repeated from the row's constructor, because a default-built row can have its submenu
        // assigned later.
        row->submenu->header.is_submenu = 1;
    }
    header.entries = &texts[0];
}

void ViewMenu::addRows(ViewMenuRow* const* rowArray, std::int32_t n) {
    if (!rowArray || n <= 0) return;
    // Grows once for the whole batch: with 4 rows in a capacity of 10, adding 9 resizes to 13.
    if (count + n > rows.count()) resize(count + n);
    for (std::int32_t i = 0; i < n; ++i) addRow(rowArray[i]);
}

int ViewMenu::show() const { return Menue_Manager(&header); }

// Every row whose id matches is switched, duplicates included. A row built with activity 0 has its
// entry set to 1 by activateId, and restoreId brings it back to 0.
template <class Match>
void ViewMenu::setActivity(const Match& match, std::int32_t activity, bool recursive, int depth) {
    if (depth > Menu_Depth_Limit) return;
    for (std::int32_t i = 0; i < count; ++i) {
        ViewMenuRow* row = rowAt(i);
        if (!row) continue;
        if (recursive && row->submenu) row->submenu->setActivity(match, activity, recursive, depth + 1);
        if (match(row->id)) texts[i].activity = activity < 0 ? row->activity : activity;
    }
}

void ViewMenu::activateId(std::int32_t id, bool recursive) {
    setActivity([id](std::int32_t r) { return r == id; }, 1, recursive, 0);
}
void ViewMenu::deactivateId(std::int32_t id, bool recursive) {
    setActivity([id](std::int32_t r) { return r == id; }, 0, recursive, 0);
}
void ViewMenu::restoreId(std::int32_t id, bool recursive) {
    setActivity([id](std::int32_t r) { return r == id; }, -1, recursive, 0);
}

namespace {
// The lambda keeps the pointer, not a copy of the ids, so it must not outlive the caller's array.
auto In_Ids(const std::int32_t* ids, std::int32_t n) {
    return [ids, n](std::int32_t r) { return std::find(ids, ids + n, r) != ids + n; };
}
}  // namespace

void ViewMenu::activateIds(const std::int32_t* ids, std::int32_t n, bool recursive) {
    if (ids && n > 0) setActivity(In_Ids(ids, n), 1, recursive, 0);
}
void ViewMenu::deactivateIds(const std::int32_t* ids, std::int32_t n, bool recursive) {
    if (ids && n > 0) setActivity(In_Ids(ids, n), 0, recursive, 0);
}
void ViewMenu::restoreIds(const std::int32_t* ids, std::int32_t n, bool recursive) {
    if (ids && n > 0) setActivity(In_Ids(ids, n), -1, recursive, 0);
}
void ViewMenu::activateAll(bool recursive) {
    setActivity([](std::int32_t) { return true; }, 1, recursive, 0);
}
void ViewMenu::deactivateAll(bool recursive) {
    setActivity([](std::int32_t) { return true; }, 0, recursive, 0);
}
void ViewMenu::restoreAll(bool recursive) {
    setActivity([](std::int32_t) { return true; }, -1, recursive, 0);
}

namespace {
// Returns the entry and not the row, because the switched activity exists only in the entry. The
// pointer holds until the menu is next resized.
const MEN_TEXT_t* Find_Entry(const ViewMenu& menu, std::int32_t id, bool recursive, int depth) {
    if (depth > Menu_Depth_Limit) return nullptr;
    for (std::int32_t i = 0; i < menu.count; ++i) {
        const ViewMenuRow* row = menu.rowAt(i);
        if (!row) continue;
        if (recursive && row->submenu)
            if (const MEN_TEXT_t* e = Find_Entry(*row->submenu, id, recursive, depth + 1)) return e;
        if (row->id == id) return menu.entryAt(i);
    }
    return nullptr;
}

// Unlike activity, this search goes into submenus in every case and accepts id 0, giving the first
// row that carries it.
ViewMenuRow* Find_Row(const ViewMenu& menu, std::int32_t id, int depth) {
    if (depth > Menu_Depth_Limit) return nullptr;
    for (std::int32_t i = 0; i < menu.count; ++i) {
        ViewMenuRow* row = menu.rowAt(i);
        if (!row) continue;
        if (row->submenu)
            if (ViewMenuRow* r = Find_Row(*row->submenu, id, depth + 1)) return r;
        if (row->id == id) return row;
    }
    return nullptr;
}
}  // namespace

std::int32_t ViewMenu::activity(std::int32_t id, bool recursive) const {
    if (id == 0) return -1;
    const MEN_TEXT_t* e = Find_Entry(*this, id, recursive, 0);
    return e ? e->activity : -1;
}

ViewMenuRow* ViewMenu::findRow(std::int32_t id) const { return Find_Row(*this, id, 0); }
