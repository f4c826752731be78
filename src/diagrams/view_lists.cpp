// View selection lists: a titled list of named choices (rows), one of which is
// the current one.

#include "diagrams/view_lists.h"

#include <algorithm>
#include <cstring>

#include "geometry/geo_group.h"
#include "geometry/geometric.h"
#include "objects/errors.h"
#include "diagrams/view_menus.h"
#include "platform/codepage.h"

namespace {

// Keeps titled lists of choices, finds and moves the current choice, and builds lists from
// geometric objects and from a fixed table of result quantities. Rows are shared by pointer, so a
// state set through one list shows in every list that holds the row. Adding a row also widens the
// list's name maxima, from which the column widths are clamped. Lookups go through rowAt, which
// answers null outside the used slots, and a state of 0 takes a row out of the shown positions
// while it keeps its index and key.
constexpr std::int32_t List_Grow_Step = 20;

// The object framework's error facility is held while the program runs.
struct ToolErrHold {
    // Runs during static initialization and is paired with the release at program end, so the
    // facility stays held in between.
    ToolErrHold() { toolErrAcquire(); }
    ~ToolErrHold() { toolErrRelease(); }
};
const ToolErrHold Tool_Err_Hold;

}  // namespace

// Separators are recognised by this address, so a row must be given this pointer; another literal
// with the same characters may lie elsewhere and would count as an ordinary name.
const char* const Selection_Separator_Text = "-----";

// Takes its own hold because a report may come from another file's static initialization, before
// Tool_Err_Hold is constructed, or after it is destroyed.
void Report_Null_Argument(const char* operation) {
    toolErrAcquire();  // the facility is registered for the report whatever else happened
    errReport(TOOLERR_NULL, 1, operation);
    toolErrRelease();
}

// Same acquire, report, release bracket as Report_Null_Argument; each acquire needs its release.
void Report_Refused(const char* operation, const char* reason) {
    toolErrAcquire();
    errReport(TOOLERR_GENFCT, 1, operation, reason);
    toolErrRelease();
}

// ---- rows ------------------------------------------------------------------

ViewSelectionListRow::ViewSelectionListRow(const char* shortName_, const char* longName_, std::int32_t id_,
                                           std::int32_t state_, SelectionPrepareFn prepare_, void* data_,
                                           std::int32_t key_)
    : shortName(shortName_), longName(longName_), state(state_), id(id_), key(key_), prepare(prepare_),
      data(data_) {}

ViewSelectionListRow::ViewSelectionListRow(ViewSelectionList& list, const char* shortName_, const char* longName_,
                                           std::int32_t id_, std::int32_t state_, SelectionPrepareFn prepare_,
                                           void* data_, std::int32_t key_)
    : ViewSelectionListRow(shortName_, longName_, id_, state_, prepare_, data_, key_) {
    // The delegated constructor has already set the names, which addRow measures for the column
    // widths. The list keeps a bare pointer, so the row must outlive it.
    list.addRow(this);
}

ViewSelectionList* ViewSelectionListRow::subList() const {
    // The id decides how data is read: with -2 it must point to a ViewSelectionList, since the
    // cast cannot check it. Any other id leaves data as the user's datum and answers null.
    return id == SELECTION_SUBLIST_ID ? static_cast<ViewSelectionList*>(data) : nullptr;
}

void ViewSelectionListRow::ownNames(const char* shortText, const char* longText) {
    // The strings sit in a heap array and the row can be neither copied nor moved, so the pointers
    // set below stay valid for the row's life. Earlier copies are released here, before the new
    // texts are read, so the arguments must not point into them.
    ownedNames_ = std::make_unique<std::array<std::string, 2>>();
    (*ownedNames_)[0] = shortText ? shortText : "";
    (*ownedNames_)[1] = longText ? longText : "";
    // A null text stays a null name although its slot holds an empty string, so "no name" and
    // "empty name" remain distinct.
    shortName = shortText ? (*ownedNames_)[0].c_str() : nullptr;
    longName = longText ? (*ownedNames_)[1].c_str() : nullptr;
}

// One row shared by the whole program and created on the first call; a change to its state or key
// is seen by everyone who uses it.
ViewSelectionListRow& No_Selection_Row() {
    static ViewSelectionListRow row("<kein>", "<keine Darstellung>", -1, 1, nullptr, nullptr, -1);
    return row;
}

// ---- lists -----------------------------------------------------------------

std::int32_t Clamped_Visible_Lines(std::int32_t visibleLines) { return std::clamp(visibleLines, 5, 20); }
// The lower bound of 1 keeps a column even for a list without short names, while the long-name
// column may vanish. A longest short name of 27 gives 20.
std::int32_t Short_Name_Width(const ViewSelectionList& list) { return std::clamp(list.shortNameMax, 1, 20); }
std::int32_t Long_Name_Width(const ViewSelectionList& list) { return std::clamp(list.longNameMax, 0, 50); }

ViewSelectionList::ViewSelectionList(const char* title_, std::int32_t helpContext_, std::int32_t visibleLines_,
                                     std::int32_t x_, std::int32_t y_)
    : title(title_), helpContext(helpContext_), visibleLines(visibleLines_), x(x_), y(y_) {}

ViewSelectionList::ViewSelectionList(const char* title_, std::int32_t helpContext_, std::int32_t visibleLines_,
                                     std::int32_t x_, std::int32_t y_, ViewSelectionListRow* const* rowArray,
                                     std::int32_t n)
    : ViewSelectionList(title_, helpContext_, visibleLines_, x_, y_) {
    if (rowArray && n > 0) {
        rows.resize(n);
        addRows(rowArray, n);
    }
}

ViewSelectionList::ViewSelectionList(const char* title_, std::int32_t helpContext_, std::int32_t visibleLines_,
                                     std::int32_t x_, std::int32_t y_, const ViewSelectionList& other)
    : ViewSelectionList(title_, helpContext_, visibleLines_, x_, y_) {
    addList(other);
}

// Written out because the owned rows cannot be copied. Pointers taken from a list that owns its
// rows dangle once that list is destroyed, so the copy must not outlive it.
ViewSelectionList::ViewSelectionList(const ViewSelectionList& other)
    : title(other.title), helpContext(other.helpContext), shortNameMax(other.shortNameMax),
      longNameMax(other.longNameMax), visibleLines(other.visibleLines), current(other.current), x(other.x),
      y(other.y), rows(other.rows), count(other.count) {
    // The copy references the same rows and owns none of them.
}

ViewSelectionListRow* ViewSelectionList::rowAt(std::int32_t index) const {
    if (index < 0 || index >= count || index >= rows.count()) return nullptr;
    return rows[index];
}

// The maxima only grow and are taken when a row is added. A name given to the row later is not
// measured, so names must be set first.
void ViewSelectionList::noteNames(const ViewSelectionListRow* row) {
    if (!row) return;
    shortNameMax = std::max(shortNameMax, Row_Text_Length(row->shortName));
    longNameMax = std::max(longNameMax, Row_Text_Length(row->longName));
}

// A null row is stored and counted too, which is why the loops over the rows test each pointer.
// Capacity grows by 20: with 20 rows in 20 slots, the next row raises it to 40.
void ViewSelectionList::addRow(ViewSelectionListRow* row) {
    if (count >= rows.count()) rows.resize(rows.count() + List_Grow_Step);
    if (count >= rows.count()) return;  // no memory: reported by the array
    rows[count++] = row;
    noteNames(row);
}

void ViewSelectionList::addRows(ViewSelectionListRow* const* rowArray, std::int32_t n) {
    if (!rowArray || n <= 0) return;
    // One resize to the exact size needed spares the stepwise growth in addRow.
    if (count + n > rows.count()) rows.resize(count + n);
    for (std::int32_t i = 0; i < n; ++i) addRow(rowArray[i]);
}

void ViewSelectionList::addList(const ViewSelectionList& other) {
    if (other.count > 0) {
        if (count + other.count > rows.count()) rows.resize(count + other.count);
        for (std::int32_t i = 0; i < other.count; ++i) addRow(other.rowAt(i));
    }
    // The rows have already raised the maxima through addRow; this also carries over wider maxima
    // the other list has gathered, even when it has no rows.
    shortNameMax = std::max(shortNameMax, other.shortNameMax);
    longNameMax = std::max(longNameMax, other.longNameMax);
}

// Null is skipped so that a factory's "no row" answer can be passed straight in. The pointer goes
// into the shared row array and the ownership into ownedRows_, so the row lives as long as this
// list.
void ViewSelectionList::adoptRow(std::unique_ptr<ViewSelectionListRow> row) {
    if (!row) return;
    addRow(row.get());
    ownedRows_.push_back(std::move(row));
}

// Clamps the index, then walks forward with wrap-around to the first row that is not hidden;
// greyed rows count as selectable. With states 1, 0, 0, 1 a request for 1 passes 2 and stops at 3.
// Answers the previous index.
std::int32_t ViewSelectionList::setCurrent(std::int32_t index) {
    const std::int32_t old = current;
    if (index < 0)
        index = 0;
    else if (index >= count)
        index = count - 1;
    // Must come before the search, whose modulo would divide by zero. On an empty list a request
    // for 0 or more stores -1 and a negative one stores 0; rowAt answers null for both.
    if (count <= 0) {
        current = index;
        return old;
    }
    const std::int32_t start = index;
    for (std::int32_t steps = 0; steps < count; ++steps) {
        const ViewSelectionListRow* row = rowAt(index);
        if (row && row->state != 0) break;
        index = (index + 1) % count;
    }
    const ViewSelectionListRow* row = rowAt(index);
    // After a full round with every row hidden, the clamped start index is kept.
    current = (row && row->state != 0) ? index : start;
    return old;
}

std::int32_t ViewSelectionList::currentId() const {
    const ViewSelectionListRow* row = rowAt(current);
    // The answer -1 is ambiguous: there is no current row, or the row has no id.
    return row ? row->id : -1;
}

// The explicit key wins, then the id, then a number counted over the earlier rows that have
// neither. Two rows without key and id get 1000000000 and 1000000001. Hidden rows are counted, so
// changing states leaves the keys alone, but inserting an unnumbered row ahead shifts the later
// ones.
std::int32_t ViewSelectionList::keyAt(std::int32_t index) const {
    if (index < 0 || index >= count) return -1;
    std::int32_t numbered = 0;
    for (std::int32_t i = 0; i < index; ++i) {
        const ViewSelectionListRow* row = rowAt(i);
        if (row && row->key == -1 && row->id == -1) ++numbered;
    }
    const ViewSelectionListRow* row = rowAt(index);
    if (!row) return -1;
    if (row->key != -1) return row->key;
    if (row->id != -1) return row->id;
    return SELECTION_NUMBERED_KEY + numbered;
}

std::int32_t ViewSelectionList::rowKey(const ViewSelectionListRow* row) const {
    if (!row) return -1;
    for (std::int32_t i = 0; i < count; ++i)
        if (rowAt(i) == row) return keyAt(i);
    return -1;
}

std::int32_t ViewSelectionList::currentKey() const { return keyAt(current); }

// The inverse of keyAt; both must number the rows by the same rule, or a stored key would select
// another row. The first match wins: where two rows share id 0x8005, the earlier one is chosen.
// Key -1 or an unknown key leaves row 0 current, even if that row is hidden.
void ViewSelectionList::selectKey(std::int32_t key) {
    current = 0;
    if (key == -1) return;
    std::int32_t numbered = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const ViewSelectionListRow* row = rowAt(i);
        if (!row) continue;
        std::int32_t k;
        if (row->key != -1)
            k = row->key;
        else if (row->id != -1)
            k = row->id;
        else
            k = SELECTION_NUMBERED_KEY + numbered++;
        if (k == key) {
            current = i;
            return;
        }
    }
}

ViewSelectionListRow* ViewSelectionList::currentRow() const {
    const ViewSelectionList* level = this;
    // A chain of sub-lists that leads back to a list on it would never end;
    // the number of levels is bounded.
    for (int depth = 0; depth < 1000; ++depth) {
        ViewSelectionListRow* row = level->rowAt(level->current);
        if (!row) return nullptr;
        // A sub-list row without a sub-list ends the descent and is itself the answer.
        if (row->id != SELECTION_SUBLIST_ID || !row->data) return row;
        level = static_cast<const ViewSelectionList*>(row->data);
    }
    return nullptr;
}

std::int32_t ViewSelectionList::setRowState(std::int32_t index, std::int32_t state) {
    ViewSelectionListRow* row = rowAt(index);
    // The 0 for a missing row equals the answer for a hidden one, so the result does not tell them
    // apart.
    if (!row) return 0;
    const std::int32_t old = row->state;
    row->state = state;
    // Hiding a row may have hit the current one, so the choice is placed again. If the current row
    // is still shown, setCurrent stops at once and nothing moves.
    if (old != 0 && state == 0) setCurrent(current);
    return old;
}

// Changes every row with the id, not just the first. The current index is left as it is, unlike in
// setRowState.
void ViewSelectionList::setIdState(std::int32_t id, std::int32_t state) {
    for (std::int32_t i = 0; i < count; ++i)
        if (ViewSelectionListRow* row = rowAt(i); row && row->id == id) row->state = state;
}

void ViewSelectionList::setIdsState(const std::int32_t* ids, std::int32_t n, std::int32_t state) {
    if (!ids || n <= 0) return;
    for (std::int32_t i = 0; i < count; ++i) {
        ViewSelectionListRow* row = rowAt(i);
        // Each row is looked up in the ids, so repeated or unknown ids have no effect of their
        // own.
        if (row && std::find(ids, ids + n, row->id) != ids + n) row->state = state;
    }
}

void ViewSelectionList::showId(std::int32_t id) { setIdState(id, 1); }
void ViewSelectionList::greyId(std::int32_t id) { setIdState(id, -1); }
void ViewSelectionList::showIds(const std::int32_t* ids, std::int32_t n) { setIdsState(ids, n, 1); }
void ViewSelectionList::greyIds(const std::int32_t* ids, std::int32_t n) { setIdsState(ids, n, -1); }

void ViewSelectionList::showAll() {
    for (std::int32_t i = 0; i < count; ++i)
        if (ViewSelectionListRow* row = rowAt(i)) row->state = 1;
}

void ViewSelectionList::greyAll() {
    for (std::int32_t i = 0; i < count; ++i)
        if (ViewSelectionListRow* row = rowAt(i)) row->state = -1;
}

// Asks the function for every row without stopping at the first change, because each answer is
// stored as the new state. True tells the caller that at least one state differs from before.
bool ViewSelectionList::updateStates(RowStateFn function, void* value) {
    if (!function) return false;
    bool changed = false;
    for (std::int32_t i = 0; i < count; ++i) {
        ViewSelectionListRow* row = rowAt(i);
        if (!row) continue;
        const std::int32_t state = function(row, value);
        if (state != row->state) changed = true;
        row->state = state;
    }
    return changed;
}

// Greyed rows match as well, since only state 0 is passed over; of several rows with the id, the
// first shown one is taken.
bool ViewSelectionList::selectShownId(std::int32_t id) {
    for (std::int32_t i = 0; i < count; ++i) {
        const ViewSelectionListRow* row = rowAt(i);
        if (row && row->id == id && row->state != 0) {
            current = i;
            return true;
        }
    }
    // One past the last row means "nothing selected": rowAt answers null there, so currentId and
    // currentKey give -1.
    current = count;
    return false;
}

std::int32_t ViewSelectionList::visibleCount() const {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < count; ++i)
        if (const ViewSelectionListRow* row = rowAt(i); row && row->state != 0) ++n;
    return n;
}

// Turns a position among the shown rows into a row index. With states 1, 0, 1 position 1 gives
// index 2. A position beyond the shown rows gives 0, the same answer as for a first row that is
// shown.
std::int32_t ViewSelectionList::visibleToIndex(std::int32_t n) const {
    std::int32_t seen = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const ViewSelectionListRow* row = rowAt(i);
        if (row && row->state != 0) {
            if (seen == n) return i;
            ++seen;
        }
    }
    return 0;
}

// Counts the shown rows up to and including index, less one. With states 1, 0, 1 index 2 gives 1,
// and the hidden index 1 gives 0, the shown row before it. The floor of 0 covers a list with
// nothing shown up to there.
std::int32_t ViewSelectionList::indexToVisible(std::int32_t index) const {
    index = std::min(index, count - 1);
    std::int32_t shown = 0;
    for (std::int32_t i = 0; i <= index; ++i)
        if (const ViewSelectionListRow* row = rowAt(i); row && row->state != 0) ++shown;
    return std::max(shown - 1, 0);
}

std::int32_t ViewSelectionList::lineWidth(std::int32_t flags) const {
    const std::int32_t s = Short_Name_Width(*this);
    const std::int32_t l = Long_Name_Width(*this);
    const bool shortNames = (flags & SHOW_SHORT_NAMES) != 0;
    const bool longNames = (flags & SHOW_LONG_NAMES) != 0;
    // The 3 extra characters are the gap between the columns: widths 4 and 12 give 19. Without
    // either flag the short width is used.
    if (shortNames && longNames) return s + l + 3;
    if (longNames) return l;
    return s;
}

// ---- lists of objects --------------------------------------------------------

std::unique_ptr<ViewSelectionListRow> Make_Object_Row(Geometric* object, const ClassDesc* cls) {
    if (!object) return nullptr;
    // Without a class the test is against Geometric itself; an object of another kind gives no
    // row.
    if (!object->isKindOf(cls ? *cls : Geometric::Class_Desc())) return nullptr;
    std::array<char, 40> label{};
    std::array<char, 40> name{};
    const char* labelText = object->getLabel(label);
    const char* nameText = object->getName(name);
    // Without id and key, such rows are keyed by their position among the unnumbered rows.
    auto row = std::make_unique<ViewSelectionListRow>(nullptr, nullptr, -1, 1, nullptr, object, -1);
    // Copied while the two local buffers still exist, as the texts may lie in them.
    row->ownNames(labelText, nameText);
    return row;
}

std::unique_ptr<ViewSelectionList> Make_Object_List(const char* title, std::int32_t helpContext,
                                                    std::int32_t visibleLines, std::int32_t x, std::int32_t y,
                                                    Geometric* const* objects, std::int32_t n) {
    if (!objects || n <= 0) return nullptr;
    auto list = std::make_unique<ViewSelectionList>(title, helpContext, visibleLines, x, y);
    // Objects that give no row are skipped, so a row index need not equal the index in objects;
    // the row's data leads back to the object.
    for (std::int32_t i = 0; i < n; ++i) list->adoptRow(Make_Object_Row(objects[i], nullptr));
    return list;
}

namespace {
// Bundles what Add_Part_Row needs, since the group's visitor passes a single untyped pointer.
struct PartListBuild {
    ViewSelectionList* list;
    ViewPartRowFn function;
    void* value;
};
bool Add_Part_Row(Geometric* member, void* data) {
    auto* build = static_cast<PartListBuild*>(data);
    // A null answer from the function adds nothing, and the visitor still returns true.
    build->list->adoptRow(build->function(member, build->value));
    return true;
}
}  // namespace

std::unique_ptr<ViewSelectionList> Make_View_Part_List(const char* title, std::int32_t helpContext,
                                                       std::int32_t visibleLines, std::int32_t x, std::int32_t y,
                                                       const GeoGroup* group, ViewPartRowFn function, void* value) {
    if (!function) return nullptr;
    auto list = std::make_unique<ViewSelectionList>(title, helpContext, visibleLines, x, y);
    if (group) {
        // Lives on the stack, so it is valid just for the duration of the visit below. Without a
        // group the list is returned empty.
        PartListBuild build{list.get(), function, value};
        group->forEachMember(Add_Part_Row, &build);
    }
    return list;
}

// Destroys the list together with its owned rows and their names. Pointers to those rows held by
// other lists are invalid afterwards.
void Free_Object_List(std::unique_ptr<ViewSelectionList> list) { list.reset(); }

// ---- the selection lists of result quantities -----------------------------------

namespace {

struct RowSpec {
    const char* shortName;  // UTF-8, null none
    const char* longName;   // UTF-8
    std::int32_t id;
};

struct ListSpec {
    std::vector<RowSpec> rows;
};

// The order of the entries is the public numbering: entry 0 is list 1. Adding or removing one must
// go with RESULT_SELECTION_LIST_COUNT, and inserting one shifts all later numbers. The empty entry
// holds place 17.
const std::vector<ListSpec>& Result_List_Specs() {
    static const std::vector<ListSpec> specs = {
        {{{"w", "Durchbiegung", -1}, {"M,Q,...", "Schnittgrößen", -1}}},
        {{{nullptr, "Durchbiegung", 0x8000},
          {nullptr, "Schnittgrößen", 0x8001},
          {nullptr, "Schnittgrößen", 0x8002},
          {nullptr, "Schnittgrößen", 0x8003},
          {nullptr, "Schnittgrößen", 0x8004}}},
        {{{nullptr, "Lagerkräfte", 0x10000},
          {nullptr, "Lagerkräfte", 0x10001},
          {nullptr, "Lagerkräfte", 0x10002},
          {nullptr, "Lagerkräfte", 0x10003}}},
        {{{nullptr, "Dübelkräfte", 0x20000}, {nullptr, "Dübelkräfte", 0x20001}, {nullptr, "Dübelkräfte", 0x20002}}},
        {{{"w", "Durchbiegung", -1},
          {"w", "Durchbiegung", -1},
          {"M,Q,...", "Schnittgrößen", -1},
          {"M,Q,...", "Schnittgrößen", -1}}},
        {{{nullptr, "Durchbiegung", 0x8005},
          {nullptr, "Durchbiegung", 0x8005},
          {nullptr, "Schnittgrößen", 0x8006},
          {nullptr, "Schnittgrößen", 0x8007},
          {nullptr, "Schnittgrößen", 0x8008},
          {nullptr, "Schnittgrößen", 0x8009}}},
        {{{nullptr, "Lagerkräfte", 0x10004},
          {nullptr, "Lagerkräfte", 0x10005},
          {nullptr, "Lagerkräfte", 0x10006},
          {nullptr, "Lagerkräfte", 0x10007}}},
        {{{nullptr, "Dübelkräfte", 0x20003}, {nullptr, "Dübelkräfte", 0x20004}, {nullptr, "Dübelkräfte", 0x20005}}},
        {{{"kmod,...", "Nachweisergebnisse", -1}}},
        {{{nullptr, "Nachweis H", 0x800A},
          {nullptr, "Nachweis HL", 0x800B},
          {nullptr, "Nachweis HR", 0x800C},
          {nullptr, "Nachweis SL", 0x800D},
          {nullptr, "Nachweis SR", 0x800E},
          {nullptr, "Ausnutzung", 0x800F}}},
        {{{nullptr, "Nachweis Dübel LR", 0x20006},
          {nullptr, "Nachweis Dübel L", 0x20007},
          {nullptr, "Nachweis Dübel R", 0x20008}}},
        {{{"wA,...", "Nachweisergebnisse", -1}}},
        {{{nullptr, "Nachweis", 0x8010}, {nullptr, "Ausnutzung", 0x8011}}},
        {{{"wQ,...", "Nachweisergebnisse", -1}}},
        {{{nullptr, "Nachweis", 0x8012}, {nullptr, "Ausnutzung", 0x8013}}},
        {{{"M,Q,...", "Schnittgrößen", -1}, {"kmod,...", "Nachweisergebnisse", -1}}},
        {{}},
        {{{"wA,...", "Nachweisergebnisse", -1}}},
        {{{nullptr, "Nachweis", 0x8015}, {nullptr, "Ausnutzung", 0x8016}}},
        {{{"U", "Ausnutzung", -1}}},
        {{{nullptr, "Ausnutzung", 0x8014}}},
        {{{nullptr, "Dübelausnutzung", 0x20009}}},
    };
    return specs;
}

struct ResultLists {
    // Declared before rows and lists, so it is destroyed last and no pointer outlives its text.
    std::vector<std::string> names;  // code page 850; reserved up front, never moved
    std::vector<std::unique_ptr<ViewSelectionListRow>> rows;
    std::vector<std::unique_ptr<ViewSelectionList>> lists;

    ResultLists() { build(); }

    const char* text(const char* utf8) {
        // Null stays null and takes no slot in names.
        if (!utf8) return nullptr;
        names.push_back(Cp850(utf8));
        return names.back().c_str();
    }

    void build() {
        const auto& specs = Result_List_Specs();
        // One slot for the title and two per row, the most that text can use. Without the reserve
        // a growing vector would move the strings, and the pointers already handed to rows could
        // dangle.
        std::size_t total = 1;
        for (const auto& spec : specs) total += 2 * spec.rows.size();
        names.reserve(total);
        const char* title = text("BORTH");
        for (const auto& spec : specs) {
            auto list = std::make_unique<ViewSelectionList>(title, 0, 20, 100, 50);
            for (const auto& r : spec.rows) {
                rows.push_back(std::make_unique<ViewSelectionListRow>(text(r.shortName), text(r.longName), r.id, 1,
                                                                      nullptr, nullptr, -1));
                // The list gets a bare pointer while rows keeps the ownership, so these lists own
                // nothing themselves.
                list->addRow(rows.back().get());
            }
            lists.push_back(std::move(list));
        }
    }

    // Restores what users of the lists change: position, current row, states, attached data, keys
    // and prepare functions. Names, ids and the rows themselves stay.
    void reset() {
        for (auto& list : lists) {
            list->current = 0;
            list->x = 100;
            list->y = 50;
            for (std::int32_t i = 0; i < list->count; ++i)
                if (ViewSelectionListRow* row = list->rowAt(i)) {
                    row->state = 1;
                    row->data = nullptr;
                    row->key = -1;
                    row->prepare = nullptr;
                }
        }
    }
};

ResultLists& Result_Lists() {
    // Built on the first call, so the conversion of the names does not run during static
    // initialization unless a caller asks for a list then.
    static ResultLists lists;
    return lists;
}

}  // namespace

ViewSelectionList* Result_Selection_List(std::int32_t number) {
    if (number < 1 || number > RESULT_SELECTION_LIST_COUNT) return nullptr;
    // Number 1 maps to slot 0. The list stays owned here, so the caller must not delete it, and
    // all callers share one current row per list.
    return Result_Lists().lists[static_cast<std::size_t>(number - 1)].get();
}

// Builds the lists first if nobody has asked for one yet.
void Reset_Result_Selection_Lists() { Result_Lists().reset(); }
