#pragma once
// View selection lists: a titled list of named choices (rows), one of which
// is the current one. The result part of the print list names its tables and
// plots by rows of such lists; the table, contour and XY-plot property sets
// keep a list and read its current row to know which result quantity they
// show. A row may stand for a whole sub-list (id -2, the sub-list in `data`).
//
// A list does not own its rows: the same row objects may be referenced by
// several lists. Only the lists made by Make_Object_List and
// Make_View_Part_List own their rows and the rows' names.
//
// Names are code page 850 bytes. Operations that take an index or an id never
// fail: out-of-range indexes answer -1, 0 or null as documented.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/grids.h"  // GArray

class Geometric;
class GeoGroup;
struct ClassDesc;
class ViewTree;
class ViewSelectionList;
struct ViewSelectionListRow;

// Flags of the show operations.
constexpr std::int32_t SHOW_SHORT_NAMES = 0x1000;
constexpr std::int32_t SHOW_LONG_NAMES = 0x2000;
constexpr std::int32_t CHOOSE_AT_MOUSE = 0x0001;

// Row id of a row that holds a sub-list.
constexpr std::int32_t SELECTION_SUBLIST_ID = -2;
// First numbered selection key of rows without key and id.
constexpr std::int32_t SELECTION_NUMBERED_KEY = 1000000000;

// The shared separator text "-----": a row whose short name is this very
// pointer (compared by identity, not by content) is a separator line.
extern const char* const Selection_Separator_Text;

using ViewSelectionListRowPtr = ViewSelectionListRow*;
// Called before the sub-list of a -2 row is shown.
using SelectionPrepareFn = void (*)(ViewSelectionListRow* row, ViewSelectionList* subList);

struct ViewSelectionListRow {
    const char* shortName = nullptr;  // not owned (owned copies for object rows); may be null
    const char* longName = nullptr;   // not owned; may be null
    std::int32_t state = 0;           // 0 hidden, 1 shown, any other greyed (-1)
    std::int32_t id = 0;              // the user's number; -2 a row holding a sub-list
    std::int32_t key = -1;            // explicit selection key, -1 none
    SelectionPrepareFn prepare = nullptr;
    void* data = nullptr;             // sub-list for id -2, else the user's datum

    ViewSelectionListRow() = default;
    ViewSelectionListRow(const char* shortName, const char* longName, std::int32_t id, std::int32_t state,
                         SelectionPrepareFn prepare, void* data, std::int32_t key = -1);
    // Also appends the new row to the list.
    ViewSelectionListRow(ViewSelectionList& list, const char* shortName, const char* longName, std::int32_t id,
                         std::int32_t state, SelectionPrepareFn prepare, void* data, std::int32_t key = -1);
    ViewSelectionListRow(const ViewSelectionListRow&) = delete;
    ViewSelectionListRow& operator=(const ViewSelectionListRow&) = delete;

    bool isSeparator() const { return shortName == Selection_Separator_Text; }
    // The sub-list of a -2 row, else null.
    ViewSelectionList* subList() const;

    // Names copied into the row (rows made from objects); replaces both names.
    void ownNames(const char* shortText, const char* longText);

private:
    std::unique_ptr<std::array<std::string, 2>> ownedNames_;
};

// "<kein>" / "<keine Darstellung>", state 1, id -1, key -1.
ViewSelectionListRow& No_Selection_Row();

class ViewSelectionList {
public:
    using RowStateFn = std::int32_t (*)(ViewSelectionListRow* row, void* value);

    const char* title = nullptr;  // not owned
    std::int32_t helpContext = 0;
    std::int32_t shortNameMax = 0;
    std::int32_t longNameMax = 0;
    std::int32_t visibleLines = 0;  // used clamped to 5-20
    std::int32_t current = 0;
    std::int32_t x = 0, y = 0;      // remembered screen position of the choice sheet
    GArray<ViewSelectionListRowPtr> rows{"GArray(ViewSelectionListRowPtr)"};  // capacity = rows.count()
    std::int32_t count = 0;

    ViewSelectionList(const char* title, std::int32_t helpContext, std::int32_t visibleLines, std::int32_t x,
                      std::int32_t y);
    // With n rows appended (capacity exactly n).
    ViewSelectionList(const char* title, std::int32_t helpContext, std::int32_t visibleLines, std::int32_t x,
                      std::int32_t y, ViewSelectionListRow* const* rowArray, std::int32_t n);
    // With the other list's rows (the pointers) and maxima taken over.
    ViewSelectionList(const char* title, std::int32_t helpContext, std::int32_t visibleLines, std::int32_t x,
                      std::int32_t y, const ViewSelectionList& other);
    ViewSelectionList(const ViewSelectionList& other);
    ViewSelectionList& operator=(const ViewSelectionList&) = delete;

    std::int32_t capacity() const { return rows.count(); }
    // The row at index, null outside 0..count-1.
    ViewSelectionListRow* rowAt(std::int32_t index) const;

    void addRow(ViewSelectionListRow* row);
    void addRows(ViewSelectionListRow* const* rowArray, std::int32_t n);
    void addList(const ViewSelectionList& other);

    std::int32_t setCurrent(std::int32_t index);
    std::int32_t currentIndex() const { return current; }
    std::int32_t currentId() const;
    std::int32_t currentKey() const;
    void selectKey(std::int32_t key);
    // The current row, descending into sub-lists; null when an index on the
    // way is out of range.
    ViewSelectionListRow* currentRow() const;

    // Selection key of the row (by identity), -1 when it is not in the list.
    std::int32_t rowKey(const ViewSelectionListRow* row) const;
    // Selection key of the row at index, -1 outside.
    std::int32_t keyAt(std::int32_t index) const;

    std::int32_t setRowState(std::int32_t index, std::int32_t state);
    void showId(std::int32_t id);
    void greyId(std::int32_t id);
    void showIds(const std::int32_t* ids, std::int32_t n);
    void greyIds(const std::int32_t* ids, std::int32_t n);
    void showAll();
    void greyAll();
    bool updateStates(RowStateFn function, void* value);
    bool selectShownId(std::int32_t id);

    std::int32_t visibleCount() const;
    std::int32_t visibleToIndex(std::int32_t n) const;
    std::int32_t indexToVisible(std::int32_t index) const;
    std::int32_t lineWidth(std::int32_t flags) const;

    // Choosing (defined with the choice sheets).
    // Fills a string list of the current sheet with the shown rows; answers
    // the line buffer (empty when nothing is shown) and the position of the
    // current row among the shown rows.
    std::vector<char> fillStringList(int stringList, std::int32_t* positionOut, std::int32_t flags) const;
    std::unique_ptr<ViewTree> buildTree(std::int32_t flags) const;
    bool choose(std::int32_t flags);

    // Rows owned by the list (object lists).
    void adoptRow(std::unique_ptr<ViewSelectionListRow> row);

private:
    void noteNames(const ViewSelectionListRow* row);
    void setIdState(std::int32_t id, std::int32_t state);
    void setIdsState(const std::int32_t* ids, std::int32_t n, std::int32_t state);

    std::vector<std::unique_ptr<ViewSelectionListRow>> ownedRows_;
};

// The visible-lines value as the choice sheets use it (5-20).
std::int32_t Clamped_Visible_Lines(std::int32_t visibleLines);
// The short- and long-name column widths (1-20, 0-50).
std::int32_t Short_Name_Width(const ViewSelectionList& list);
std::int32_t Long_Name_Width(const ViewSelectionList& list);

// A row for a geometric object of the class (Geometric when null), null for
// other objects: label and name copied, state 1, id -1, key -1, data = object.
std::unique_ptr<ViewSelectionListRow> Make_Object_Row(Geometric* object, const ClassDesc* cls = nullptr);
// Null for a null array or n <= 0; else one row per object for which a row
// is made. The list owns its rows.
std::unique_ptr<ViewSelectionList> Make_Object_List(const char* title, std::int32_t helpContext,
                                                    std::int32_t visibleLines, std::int32_t x, std::int32_t y,
                                                    Geometric* const* objects, std::int32_t n);
using ViewPartRowFn = std::unique_ptr<ViewSelectionListRow> (*)(Geometric* member, void* value);
// Null without function (or group); else one row per member for which the
// function answers a row. The list owns its rows.
std::unique_ptr<ViewSelectionList> Make_View_Part_List(const char* title, std::int32_t helpContext,
                                                       std::int32_t visibleLines, std::int32_t x, std::int32_t y,
                                                       const GeoGroup* group, ViewPartRowFn function, void* value);
void Free_Object_List(std::unique_ptr<ViewSelectionList> list);

// Reports a refused operation under the object framework's facility
// without ending the program: TOOLERR NULL with the operation's name, or
// GENFCT with the operation and a reason.
void Report_Null_Argument(const char* operation);
void Report_Refused(const char* operation, const char* reason);

// The 22 selection lists of result quantities that name the print list's
// tables and plots, built on first use and kept until the process ends
// (number 1-22; null for another number). Each is titled "BORTH", help
// context 0, 20 visible lines, position (100, 50); the rows are state 1,
// key -1, data null until the result tables attach their descriptors.
ViewSelectionList* Result_Selection_List(std::int32_t number);
constexpr std::int32_t RESULT_SELECTION_LIST_COUNT = 22;
// Tests: the lists' current rows, states, positions and row data back to
// their start-up values.
void Reset_Result_Selection_Lists();
