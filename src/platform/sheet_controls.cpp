// The controls added to a sheet: buttons, registers, fields, lists,
// tables, escape and scrollable areas, the short editors and menus.

#include "platform/sheets.h"

#include "platform/sheet_model_internal.h"

// The functions below name the sheet model (sheet_impl) by a using-directive
// of their own: one at file scope would reach every file compiled after this
// one in the same unity batch.

// ---- buttons ----

int Add_Single_Button_to_PS(int x, int y, int activity, int code, const char* text, const Raster* picture, int) {
    using namespace sheet_impl;
    // Handles start out from this answer: 0 stands for "no item", given when no sheet is current,
    // and callers must be ready to get it back.
    if (!current()) return 0;
    int w = 0, h = 24;
    const std::string t = text ? text : "";
    // Picture and text add up in width, while the height follows the picture alone. A picture 20
    // wide and 30 high gives w = 28 and h = 34; a text measured at 50 pixels then makes w = 28 +
    // 66 = 94. With neither, the button is 24 by 24.
    if (picture) {
        w = picture->width + 8;
        h = std::max(h, picture->height + 4);
    }
    if (!t.empty()) {
        // The font calls must stay paired around the measurement, as in Add_Help_to_PS; a return
        // between them would leave the font state changed for the code that follows.
        Pop_RFont(FONT_NORMAL);
        w += Text_Width(t) + 16;
        Push_RFont();
    }
    w = std::max(w, 24);
    // Corners are inclusive, hence the - 1: a button 24 wide at x = 10 covers 10 to 33.
    Item& i = add(Kind::Button, x, y, x + w - 1, y + h - 1, activity, code);
    i.text = t;
    i.picture = picture;
    redraw(i.handle);
    return i.handle;
}

// With a null text the symbol alone decides the size. The flag ends in an unnamed parameter of
// Add_Single_Button_to_PS and has no effect.
int Add_Copy_Button_to_PS(int x, int y, int activity, int code, int flag) {
    return Add_Single_Button_to_PS(x, y, activity, code, nullptr, SYMBOLIC_COPY_RASTER, flag);
}

// The box is 15 by 15 pixels whatever size the two pictures have. The item is bound to the
// caller's variable by address, so var has to outlive the item; the two unnamed numbers are
// ignored.
int Add_Logical_Button_to_PS(int x, int y, int activity, int code, int* var, int, int, const Raster* yes, const Raster* no) {
    using namespace sheet_impl;
    if (!current()) return 0;
    Item& i = add(Kind::Logical, x, y, x + 14, y + 14, activity, code);
    i.ivar = var;
    i.picture = yes;
    i.picture_no = no;
    redraw(i.handle);
    return i.handle;
}

// An option button; a layout picture of its own (not one of the built-in
// symbols) is the button's face, the chosen one pressed in.
int Add_Alternativ_Button_to_PS(int x, int y, int activity, int code, int* var, int value, int group, const Raster* layout) {
    using namespace sheet_impl;
    if (!current()) return 0;
    // A picture of its own makes the button the picture's size.
    const bool pictured = layout && layout->symbol == 0 && layout->width > 0;
    // The inclusive right edge leaves a picture 6 pixels of room in both directions: a layout 20
    // wide at x = 100 ends at 125, thus 26 pixels. Without a picture of its own the button is 15
    // by 15, and the layout is still stored below, since a built-in symbol arrives the same way.
    Item& i = add(Kind::Alternativ, x, y, pictured ? x + layout->width + 5 : x + 14,
                  pictured ? y + layout->height + 5 : y + 14, activity, code);
    i.ivar = var;
    i.value = value;
    i.group = group;
    i.picture = layout;
    redraw(i.handle);
    return i.handle;
}

// A null text empties the label, and a handle that is not found is passed over without a message.
// The trailing number is ignored.
void Add_Connected_Text_to_Button_of_PS(int button, const char* text, int) {
    using namespace sheet_impl;
    if (Item* i = find_item(button)) {
        i->label = text ? text : "";
        redraw(button);
    }
}

void Add_Aligned_Connected_Text_to_Button_of_PS(int button, const char* text, int font, int colour, int) {
    using namespace sheet_impl;
    if (Item* i = find_item(button)) {
        i->label = text ? text : "";
        // Two flag bits are stripped so that the bare font number is stored: 0x20003 and 0x60003
        // both become 3. Add_Funny_Text_to_Button_of_PS does the same, and the two must stay
        // alike.
        i->label_font = font & ~0x20000 & ~0x40000;
        i->label_colour = colour;
        redraw(button);
    }
}

void Add_Funny_Text_to_Button_of_PS(int button, int x, int y, const char* text, int font, int) {
    using namespace sheet_impl;
    if (Item* i = find_item(button)) {
        i->label = text ? text : "";
        // This flag marks the label as having a position given by the caller; without it label_x
        // and label_y would be mere leftovers. The other two label functions do not touch it, so a
        // position once set stays with the button when its label is replaced through them.
        i->label_at = true;
        i->label_x = x;
        i->label_y = y;
        i->label_font = font & ~0x20000 & ~0x40000;
        redraw(button);
    }
}

// Just the flag changes, with no redraw, so a button that is already drawn keeps its look until
// something else draws it.
void Reset_Button_Frame(int button) {
    using namespace sheet_impl;
    if (Item* i = find_item(button)) i->framed = false;
}

// This call and the next one are accepted and do nothing, so callers can make them without a
// visible result.
void Change_Action_State_PS(int, int) {}
void Snap_Colored_Layout_of_Single_Button(int) {}

// The answer is 1 for the activity value 1 alone; other values, such as the -1 of a count column,
// give 0, as does an unknown handle. Activity_of_PS_Item hands out the raw value instead.
int ActivState_of_Button_PS(int item) {
    using namespace sheet_impl;
    const Item* i = find_item(item);
    return (i && i->activity == 1) ? 1 : 0;
}

void Set_Comment_to_Button_PS(int button, const char* text) {
    using namespace sheet_impl;
    if (Item* i = find_item(button)) i->comment = text ? text : "";
}

// Of the style, just the two colours are taken over; the three unnamed numbers are dropped.
void Set_TextStyle_of_Button_PS(int button, int, int, int text_colour, int background_colour) {
    using namespace sheet_impl;
    if (Item* i = find_item(button)) {
        i->fg = text_colour;
        i->bg = background_colour;
        redraw(button);
    }
}

// The target is the middle of the item in whole pixels: edges 10 and 33 give 21. Neither the kind
// nor the activity of the item is looked at.
void Move_Mouse_Cursor_to_Button_of_PS(int button) {
    using namespace sheet_impl;
    if (const Item* i = find_item(button)) msStCu((i->x1 + i->x2) / 2, (i->y1 + i->y2) / 2);
}

int Add_Help_to_PS(int x, int y, int activity, int code, const char* label, const char* key) {
    using namespace sheet_impl;
    if (!current()) return 0;
    // A null and an empty label both turn into a question mark, so the button still has something
    // to show. The help key is kept apart from the label and may be empty.
    const std::string t = (label && *label) ? label : "?";
    Pop_RFont(FONT_NORMAL);
    const int w = std::max(24, Text_Width(t) + 16);
    Push_RFont();
    Item& i = add(Kind::Help, x, y, x + w - 1, y + 23, activity, code);
    i.text = t;
    i.help_key = key ? key : "";
    redraw(i.handle);
    return i.handle;
}

int Add_Register_to_PS(int x1, int y1, int x2, int y2, int activity) {
    using namespace sheet_impl;
    if (!current()) return 0;
    // The register itself carries code 0; the codes belong to its members, which are items of
    // their own and point back to it through reg.
    Item& i = add(Kind::Register, x1, y1, x2, y2, activity, 0);
    i.page = 0;
    redraw(i.handle);
    return i.handle;
}

int Add_Member_to_Register(int reg, int x1, int y1, int x2, int y2, int activity, int code, const char* text) {
    using namespace sheet_impl;
    Item* r = find_item(reg);
    // The handle must belong to a register, otherwise the member would refer to an item that
    // cannot select it. The answer is then 0 and nothing is added.
    if (!r || r->kind != Kind::Register || !current()) return 0;
    Item& m = add(Kind::Member, x1, y1, x2, y2, activity, code);
    m.page = 0;
    m.reg = reg;
    m.text = text ? text : "";
    redraw(m.handle);
    return m.handle;
}

void Set_Selected_Register_Member(int reg, int member) {
    using namespace sheet_impl;
    // The sheet is needed along with the item, because the members are looked up among the items
    // of the sheet that holds the register.
    const Found f = find(reg);
    if (!f.item || f.item->kind != Kind::Register) return;
    int place = 0;
    for (auto& m : f.sheet->items) {
        if (m->kind != Kind::Member || m->reg != reg) continue;
        // The caller may name the member by handle, by code or by its place counted from 0. The
        // three tests are made member by member, so the first member that fits in any way wins:
        // with the codes 5 and 0, the value 0 picks the first member by its place before the
        // second is reached by its code.
        if (m->handle == member || m->code == member || place == member) {
            select_member(*f.sheet, *f.item, m->handle);
            return;
        }
        // Members of other registers and other kinds of items were skipped above, so the place
        // counts within this register alone.
        ++place;
    }
}

int Add_Slide_Control_to_PS(int x1, int y1, int x2, int y2, double* var, double min, double max, int code) {
    using namespace sheet_impl;
    if (!current()) return 0;
    // A slide control takes no activity from its caller and starts with 1. Its value lives in the
    // caller's double, which therefore has to outlive the item.
    Item& i = add(Kind::Slide, x1, y1, x2, y2, 1, code);
    i.dvar = var;
    i.dmin = min;
    i.dmax = max;
    redraw(i.handle);
    return i.handle;
}

void Change_Activity_PS(int item, int activity) {
    using namespace sheet_impl;
    const Found f = find(item);
    // An unchanged activity ends the call here, which spares a needless drawing when callers set
    // the same state again and again.
    if (!f.item || f.item->activity == activity) return;
    // Visibility must be asked before the new activity is stored; comparing it with the answer
    // afterwards is how the change from shown to hidden is noticed.
    const bool was_shown = shown(*f.sheet, *f.item);
    f.item->activity = activity;
    if (was_shown && !shown(*f.sheet, *f.item)) {
        if (f.sheet->active) {
            // Hidden: the sheet is drawn anew without it.
            restore_under(*f.sheet);
            // The background is put back first, saved again, and only then is the sheet drawn.
            // Saving after the drawing would keep the sheet's own pixels as its background.
            save_under(*f.sheet);
            draw_sheet(*f.sheet);
        }
        return;
    }
    // Members have an activity of their own, so the register's new value is copied to those that
    // point to it; otherwise they would keep the old state.
    if (f.item->kind == Kind::Register)
        for (auto& m : f.sheet->items)
            if (m->kind == Kind::Member && m->reg == item) m->activity = activity;
    draw_item(*f.sheet, *f.item);
}

// The answer 0 can be a real activity as well as an unknown handle; a caller who must tell them
// apart needs another check.
int Activity_of_PS_Item(int item) {
    using namespace sheet_impl;
    const Item* i = find_item(item);
    return i ? i->activity : 0;
}

// ---- inputs and lists ----

int Add_Text_to_PS(int x, int y, int length, int activity, int code, char* buffer) {
    using namespace sheet_impl;
    if (!current()) return 0;
    length = std::clamp(length, 1, 4096);
    // The box shows at most 60 characters while the item keeps the full length: for 200 the box is
    // 60 characters wide and i.length stays 200. A length of 0 or less was raised to 1 above.
    const int w = std::min(length, 60) * kCharWidth + 8;
    Item& i = add(Kind::Text, x, y, x + w - 1, y + 19, activity, code);
    i.buffer = buffer;
    i.length = length;
    redraw(i.handle);
    return i.handle;
}

int Add_Float_to_PS(int x, int y, int width, const char* format, int activity, int code, double* var) {
    using namespace sheet_impl;
    if (!current()) return 0;
    width = std::clamp(width, 1, 60);
    const int w = width * kCharWidth + 8;
    Item& i = add(Kind::Float, x, y, x + w - 1, y + 19, activity, code);
    i.dvar = var;
    // What is stored is the result of Safe_Number_Format, which can differ from the string the
    // caller passed.
    i.format = Safe_Number_Format(format);
    redraw(i.handle);
    return i.handle;
}

void Add_SingleStep_to_Float(int field, double minimum, double step, double maximum) {
    using namespace sheet_impl;
    Item* i = find_item(field);
    if (!i || i->kind != Kind::Float) return;
    // The field grows for the step buttons on the first call alone. A later call replaces the
    // limits and the step but must not widen the field again.
    if (!i->stepped) i->x2 += kStepWidth;
    i->stepped = true;
    i->smin = minimum;
    i->sstep = step;
    i->smax = maximum;
    redraw(field);
}

int Add_Stringlist_to_PS(int x, int y, int activity, int code, int width, int visible, int capacity, int* index) {
    using namespace sheet_impl;
    if (!current()) return 0;
    width = std::clamp(width, 1, 80);
    const int w = width * kCharWidth + 8 + 16;
    // The height is that of one line however many entries are to be visible; that number is kept
    // separately, within 1 to 40, and does not enter the rectangle.
    Item& i = add(Kind::List, x, y, x + w - 1, y + 19, activity, code);
    i.ivar = index;
    i.visible = std::clamp(visible, 1, 40);
    i.capacity = std::max(capacity, 0);
    redraw(i.handle);
    return i.handle;
}

void Fill_Stringlist_of_PS(int list, int colour, const char* text) {
    using namespace sheet_impl;
    Item* i = find_item(list);
    if (!i || i->kind != Kind::List) return;
    // A list stops growing at 100000 entries and further ones are dropped without a message. A
    // null text still adds an empty entry, so the places of later entries match the caller's
    // count.
    if (i->entries.size() >= 100000) return;
    i->entries.emplace_back(colour, text ? text : "");
    redraw(list);
}

void Truncate_Stringlist_of_PS(int list, int from, int visible) {
    using namespace sheet_impl;
    Item* i = find_item(list);
    if (!i || i->kind != Kind::List) return;
    // The list can only get shorter here: with 10 entries, from = 3 keeps 0 to 2 and from = 0
    // empties it. A value of 10 or more is left out because resize would append blank entries.
    if (from >= 0 && from < static_cast<int>(i->entries.size())) i->entries.resize(static_cast<std::size_t>(from));
    // Zero or a negative number means "keep the visible count"; larger numbers are cut to the 40
    // that Add_Stringlist_to_PS also allows.
    if (visible > 0) i->visible = std::min(visible, 40);
    redraw(list);
}

// This sets the stored capacity and leaves the entries alone, so a smaller count does not remove
// texts; Truncate_Stringlist_of_PS does that.
void Resize_Stringlist_of_PS(int list, int count) {
    using namespace sheet_impl;
    if (Item* i = find_item(list)) i->capacity = std::max(count, 0);
}

void Add_SingleStep_to_Stringlist(int list) {
    using namespace sheet_impl;
    Item* i = find_item(list);
    // The stepped test makes a second call harmless: without it the list would widen by two more
    // buttons each time.
    if (!i || i->kind != Kind::List || i->stepped) return;
    i->stepped = true;
    i->x2 += 2 * kStepWidth;
    redraw(list);
}

void Set_Stringlist_Font_of_PS(int list, int font) {
    using namespace sheet_impl;
    // Font 0 is taken as "no choice" and becomes the fixed font.
    if (Item* i = find_item(list)) i->font = font == 0 ? FONT_FIXED : font;
}

int Stringlist_Count(int list) {
    using namespace sheet_impl;
    const Item* i = find_item(list);
    return i ? static_cast<int>(i->entries.size()) : 0;
}

// ---- tables ----

int Add_Tabel_to_PS(int, int rows, int) {
    using namespace sheet_impl;
    if (!current()) return 0;
    // The table gets an empty rectangle (right edge -1, left edge 0), so it covers no pixel
    // itself. What is seen are its columns, which are items with rectangles of their own; the
    // table ties them together and holds the row count and the scroll position.
    Item& t = add(Kind::Table, 0, 0, -1, -1, 1, 0);
    t.rows = std::clamp(rows, 1, 200);
    return t.handle;
}

namespace {
// Common part of the three column functions: it checks the table, sizes the column and enters it
// in the table. The result is null when the handle is no table or no sheet is current. The callers
// set the column's own fields and redraw afterwards, so that it is not drawn half set up.
sheet_impl::Item* add_column(int x, int y, int activity, int table, int width) {
    using namespace sheet_impl;
    Item* t = find_item(table);
    if (!t || t->kind != Kind::Table || !current()) return nullptr;
    width = std::clamp(width, 1, 80);
    // The height comes from the table's row count, so columns of one table are equally high. The
    // code starts as 0 and is given later through Set_Tabel_Column_ReturnCode.
    Item& c = add(Kind::Column, x, y, x + width * kCharWidth + 7, y + t->rows * kRowHeight - 1, activity, 0);
    c.table = table;
    t->columns.push_back(c.handle);
    return &c;
}
}  // namespace

int Add_Count_Column_to_Tabel(int x, int y, int width, int table) {
    using namespace sheet_impl;
    Item* c = add_column(x, y, 1, table, width);
    if (!c) return 0;
    c->count_column = true;
    // The column is made with activity 1 and changed before the first redraw, so it is not drawn
    // in its passing state.
    c->activity = -1;
    redraw(c->handle);
    return c->handle;
}

int Add_Doub_Column_to_Tabel(int x, int y, int activity, int table, int width, const char* format, double default_value) {
    using namespace sheet_impl;
    Item* c = add_column(x, y, activity, table, width);
    if (!c) return 0;
    c->format = Safe_Number_Format(format);
    c->default_value = default_value;
    redraw(c->handle);
    return c->handle;
}

int Add_Text_Column_to_Tabel(int x, int y, int activity, int table, int width) {
    using namespace sheet_impl;
    Item* c = add_column(x, y, activity, table, width);
    if (!c) return 0;
    c->text_column = true;
    redraw(c->handle);
    return c->handle;
}

void Fill_Doub_Column_of_Tabel(int column, double value) {
    using namespace sheet_impl;
    Item* c = find_item(column);
    // Values are appended: the first call fills row 0, the next row 1. Text columns are refused,
    // because their cells live in tcells and the length of the table is read from there.
    if (!c || c->kind != Kind::Column || c->text_column || c->dcells.size() >= 100000) return;
    c->dcells.push_back(value);
    redraw(column);
}

void Fill_Text_Column_of_Tabel(int column, const char* text) {
    using namespace sheet_impl;
    Item* c = find_item(column);
    if (!c || c->kind != Kind::Column || !c->text_column || c->tcells.size() >= 100000) return;
    c->tcells.emplace_back(text ? text : "");
    redraw(column);
}

double Get_Doub_Column_of_Tabel(int column, int row) {
    using namespace sheet_impl;
    const Item* c = find_item(column);
    // A negative row or an unknown column gives 0.0, but a row past the filled ones gives the
    // column's default value. Reading does not create the row.
    if (!c || row < 0) return 0.0;
    if (row < static_cast<int>(c->dcells.size())) return c->dcells[static_cast<std::size_t>(row)];
    return c->default_value;
}

// The pointer leads into the column's own storage. Filling the column further may move that
// storage, so a caller who needs the text for longer has to copy it first.
const char* Get_Text_Column_of_Tabel(int column, int row) {
    using namespace sheet_impl;
    const Item* c = find_item(column);
    if (!c || row < 0 || row >= static_cast<int>(c->tcells.size())) return "";
    return c->tcells[static_cast<std::size_t>(row)].c_str();
}

void ReSet_Doub_Column_of_Tabel(int column, int row, double value) {
    using namespace sheet_impl;
    Item* c = find_item(column);
    if (!c || row < 0 || row > 100000) return;
    // Writing past the end fills the gap with the default value: with 2 cells, setting row 5 makes
    // rows 2 to 4 defaults and the column 6 long, which Inquire_Tabel_Length then reports.
    if (c->dcells.size() <= static_cast<std::size_t>(row)) c->dcells.resize(static_cast<std::size_t>(row) + 1, c->default_value);
    c->dcells[static_cast<std::size_t>(row)] = value;
    redraw(column);
}

int Inquire_Tabel_Length(int table) {
    using namespace sheet_impl;
    const Item* t = find_item(table);
    if (!t) return 0;
    std::size_t n = 0;
    // Columns may be filled to different depths, so the longest one decides. Each is measured by
    // the cells its type uses, text or number.
    for (int h : t->columns)
        if (const Item* c = find_item(h)) n = std::max(n, c->text_column ? c->tcells.size() : c->dcells.size());
    return static_cast<int>(n);
}

int Inquire_Tabel_Scroll(int table) {
    using namespace sheet_impl;
    const Item* t = find_item(table);
    return t ? t->scroll : 0;
}

void Set_Tabel_Column_ReturnCode(int column, int code) {
    using namespace sheet_impl;
    if (Item* c = find_item(column)) c->code = code;
}

void Set_Column_Deactiv_Color(int column, int colour) {
    using namespace sheet_impl;
    if (Item* c = find_item(column)) c->deact_colour = colour;
}

int Connect_SelectMenue_to_TabelColumn(int column, const std::vector<std::string>& texts) {
    using namespace sheet_impl;
    Item* c = find_item(column);
    if (!c) return 0;
    c->menu = texts;
    St().select_menus.push_back(texts);
    // The number is counted from 1 after the menu was appended, which leaves 0 free for failure.
    // Connecting the same column again gives a new number, and the old one still finds its old
    // texts.
    return static_cast<int>(St().select_menus.size());
}

int SelectMenue_Text_Index(int menu, const char* text) {
    using namespace sheet_impl;
    // Menu numbers count from 1 as Connect_SelectMenue_to_TabelColumn gives them out, while the
    // answer is a place counted from 0. The comparison is exact, case included, and the first of
    // equal texts wins.
    if (menu < 1 || menu > static_cast<int>(St().select_menus.size()) || !text) return -1;
    const auto& m = St().select_menus[static_cast<std::size_t>(menu - 1)];
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i] == text) return static_cast<int>(i);
    return -1;
}

// ---- escape areas ----

int Add_Escape_Area_to_PS(int x1, int y1, int x2, int y2, int activity, int code) {
    using namespace sheet_impl;
    if (!current()) return 0;
    // Corners may come in either order; they are sorted here so that x1 <= x2 and y1 <= y2 hold
    // for the stored rectangle. The resize function below keeps the same rule with min and max.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    return add(Kind::Escape, x1, y1, x2, y2, activity, code).handle;
}

void Set_Escape_Area_to_MouseMoveEvent(int area, int on) {
    using namespace sheet_impl;
    if (Item* i = find_item(area)) i->mouse_move = on != 0;
}

void Resize_Escape_Area_of_PS(int area, int x1, int y1, int x2, int y2) {
    using namespace sheet_impl;
    if (Item* i = find_item(area)) {
        i->x1 = std::min(x1, x2); i->x2 = std::max(x1, x2);
        i->y1 = std::min(y1, y2); i->y2 = std::max(y1, y2);
    }
}

// ---- scrollable areas ----

int Add_Scrollable_Area_to_PS(int x1, int y1, int x2, int y2, int activity, int, int content_w, int content_h,
                              ScrollPaintFct paint, void* datum, int) {
    using namespace sheet_impl;
    if (!current()) return 0;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    Item& a = add(Kind::Scroll, x1, y1, x2, y2, activity, 0);
    // Negative content sizes count as 0, so the later clamping of the origin does not start from a
    // negative size.
    a.content_w = std::max(content_w, 0);
    a.content_h = std::max(content_h, 0);
    a.paint = paint;
    a.datum = datum;
    redraw(a.handle);  // on a sheet already shown, the area paints at once
    return a.handle;
}

void Inquire_Scrollable_Area_PS(int area, int* x, int* y) {
    using namespace sheet_impl;
    Item* a = find_item(area);
    // Asking for the origin also corrects it, so the caller gets a position that fits the present
    // size. Either pointer may be null, and an unknown area answers 0, 0.
    if (a) clamp_origin(*a);
    if (x) *x = a ? a->ox : 0;
    if (y) *y = a ? a->oy : 0;
}

void Set_Scrollable_Area_PS(int area, int x, int y) {
    using namespace sheet_impl;
    const Found f = find(area);
    if (!f.item || f.item->kind != Kind::Scroll) return;
    f.item->ox = x;
    f.item->oy = y;
    // The wish is stored as given and corrected afterwards, so callers may ask for a position
    // beyond the end without working out the limit themselves.
    clamp_origin(*f.item);
    // The last argument is 1 here, where the origin moved, and 0 in the functions that resize,
    // reshape or refresh the area.
    draw_scroll(*f.sheet, *f.item, 1);
}

void Resize_Origin_of_Scrollable_Area_PS(int area, int content_w, int content_h) {
    using namespace sheet_impl;
    const Found f = find(area);
    if (!f.item || f.item->kind != Kind::Scroll) return;
    f.item->content_w = std::max(content_w, 0);
    f.item->content_h = std::max(content_h, 0);
    // Smaller content can leave the old origin outside the permitted range, so it has to be
    // corrected before the drawing uses it.
    clamp_origin(*f.item);
    draw_scroll(*f.sheet, *f.item, 0);
}

void Reshape_Scrollable_Area_PS(int area, int x1, int y1, int x2, int y2, int, int, int, int) {
    using namespace sheet_impl;
    const Found f = find(area);
    if (!f.item || f.item->kind != Kind::Scroll) return;
    Item& a = *f.item;
    a.x1 = std::min(x1, x2); a.x2 = std::max(x1, x2);
    a.y1 = std::min(y1, y2); a.y2 = std::max(y1, y2);
    // Sliders are items with rectangles of their own and would stay behind if the area moved
    // alone. The vertical one takes the rightmost kSliderWidth columns, the horizontal one the
    // lowest rows, and when both exist each is shortened by kSliderWidth so that they do not
    // overlap in the corner.
    if (Item* v = find_item(a.vslider)) { v->x1 = a.x2 - kSliderWidth + 1; v->x2 = a.x2; v->y1 = a.y1; v->y2 = a.y2 - (a.hslider ? kSliderWidth : 0); }
    if (Item* h = find_item(a.hslider)) { h->x1 = a.x1; h->x2 = a.x2 - (a.vslider ? kSliderWidth : 0); h->y1 = a.y2 - kSliderWidth + 1; h->y2 = a.y2; }
    clamp_origin(a);
    draw_scroll(*f.sheet, a, 0);
}

void Refresh_Scrollable_Area_PS(int area) {
    using namespace sheet_impl;
    const Found f = find(area);
    if (f.item && f.item->kind == Kind::Scroll) draw_scroll(*f.sheet, *f.item, 0);
}

void Set_Scrollable_Area_PS_Frameflag(int area, int flag) {
    using namespace sheet_impl;
    if (Item* a = find_item(area)) a->framed = flag != 0;
}

namespace {
int add_slider(int area, int activity, bool vertical) {
    using namespace sheet_impl;
    Item* a = find_item(area);
    if (!a || a->kind != Kind::Scroll || !current()) return 0;
    int& slot = vertical ? a->vslider : a->hslider;
    // An area has at most one slider in each direction; a second request gets the handle of the
    // first.
    if (slot) return slot;
    // The values are copied, and the owner is looked up again after add(), so nothing here relies
    // on the old pointer once the item list has grown.
    const int ax1 = a->x1, ay1 = a->y1, ax2 = a->x2, ay2 = a->y2, handle = a->handle;
    Item& s = vertical ? add(Kind::VSlider, ax2 - kSliderWidth + 1, ay1, ax2, ay2, activity, 0)
                       : add(Kind::HSlider, ax1, ay2 - kSliderWidth + 1, ax2, ay2, activity, 0);
    s.owner = handle;
    Item* owner = find_item(handle);
    (vertical ? owner->vslider : owner->hslider) = s.handle;
    // The first slider spans the whole side; adding the other one shortens both, whichever came
    // first. The lengths must follow the same rule as in Reshape_Scrollable_Area_PS.
    if (Item* v = find_item(owner->vslider)) v->y2 = owner->y2 - (owner->hslider ? kSliderWidth : 0);
    if (Item* h = find_item(owner->hslider)) h->x2 = owner->x2 - (owner->vslider ? kSliderWidth : 0);
    clamp_origin(*owner);
    return s.handle;
}
}  // namespace

int Add_VSlider_to_Scrollable_Area(int area, int, int, int activity, int) { return add_slider(area, activity, true); }
int Add_HSlider_to_Scrollable_Area(int area, int, int, int activity, int) { return add_slider(area, activity, false); }

// The speed belongs to the area, not to the slider: the handle just leads to its owner. Since
// Set_HSlider_Speed ends here too, the last call for either slider sets the speed of both.
void Set_VSlider_Speed(int slider, double speed, double) {
    using namespace sheet_impl;
    if (Item* s = find_item(slider))
        if (Item* a = find_item(s->owner)) a->speed = speed;
}

void Set_HSlider_Speed(int slider, double speed, double extra) { Set_VSlider_Speed(slider, speed, extra); }

// ---- in-place editors ----

namespace {

// In a real window a short editor opens a white box at (x, y), at least
// `width` pixels wide, with the old text `shown` in it, marked until the
// first key: typed characters (code page 850) replace the text, backspace
// takes one back, Return takes it, Tab takes it (or keeps the old one when
// nothing was typed) and asks for the next input (result 1), the cursor keys
// up and down take it and end the edit with that key, Escape keeps the old
// value; a click elsewhere takes what was typed and is then handled as
// itself. `take` gets the typed text and says whether it is a value.
int edit_short(int x, int y, int width, const std::string& shown,
               const std::function<bool(const std::string&)>& take) {
    using namespace sheet_impl;
    const int x2 = x + std::max(width, 40), y2 = y + kRowHeight;
    std::string text;
    std::string old = shown;
    // For a text of blanks alone the search finds nothing, and min turns that into the full
    // length, so the text becomes empty. In the next line "not found" plus 1 wraps to 0, which
    // clears an empty text as well. "  3.5 " becomes "3.5".
    old.erase(0, std::min(old.find_first_not_of(' '), old.size()));
    old.erase(old.find_last_not_of(' ') + 1);
    // Shift+Tab is no key of a short editor: typing goes on.
    const Typed end = type_into({x, y, x2, y2, true, old}, text, false, take, true);
    // An empty text is not taken, so a click without typing leaves the old value in place.
    if (end == Typed::Click && !text.empty()) take(text);
    // The ending key is left for Short_Edit_Last_Key, because the return value tells just Tab from
    // the rest. Endings not named here, a click among them, are recorded as 0.
    St().short_edit_key = end == Typed::Return ? 13
                          : end == Typed::Tab  ? kTab
                          : end == Typed::Up   ? kKeyUp
                          : end == Typed::Down ? kKeyDown
                                               : 0;
    pxFlsh();
    return end == Typed::Tab ? 1 : 0;
}

// How a scripted edit ends: a "key Up" or "key Down" right after the typed
// value (or in place of one) ends it with that key, the value kept as typed,
// and asks for no next field; a typed value alone ends it as Return does and
// asks for the next field.
int scripted_edit_end(bool typed) {
    using namespace sheet_impl;
    // The script is looked at without taking: an entry that is not one of the two keys stays there
    // for the next blocking call.
    const ScriptEntry* e = Script_Peek();
    if (e && e->kind == ScriptKind::Key && (e->code == kKeyUp || e->code == kKeyDown)) {
        St().short_edit_key = Script_Take()->code;
        return 0;
    }
    St().short_edit_key = typed ? 13 : 0;
    return typed ? 1 : 0;
}

// Screenshots are also stored as Type entries, but Script_Peek carries them out before it returns,
// so they are not mistaken for typed text here.
bool is_typed_value(const ScriptEntry* e) {
    return e && (e->kind == ScriptKind::Type || e->kind == ScriptKind::Set);
}

}  // namespace

int Short_Edit_Float(int x, int y, const char* format, double* value) {
    using namespace sheet_impl;
    // The key is cleared before the early returns, so an edit that ends without one does not
    // report the key of an earlier edit.
    St().short_edit_key = 0;
    if (value && Window_Backend_Active()) {
        const std::string shown = Format_Number(format ? format : "%g", *value);
        const int width = Text_Width(shown) + 16;
        return edit_short(x, y, width, shown, [&](const std::string& t) {
            const auto v = parse_number(t);
            // The caller's number changes only when the text parses; the returned bool tells the
            // editor whether to accept it.
            if (v) *value = *v;
            return v.has_value();
        });
    }
    if (!value) return 0;
    const bool typed = is_typed_value(Script_Peek());
    if (typed) {
        const ScriptEntry taken = *Script_Take();
        const auto v = parse_number(taken.text);
        // A text that is no number is used up and noted with its script line; the value stays, the
        // last key remains 0 and no next field is asked for.
        if (!v) {
            script_note(taken.line, "not a number: " + decode(taken.text));
            return 0;
        }
        *value = *v;
    }
    return scripted_edit_end(typed);
}

int Short_Edit_Text(int x, int y, char* buffer, int length, int) {
    using namespace sheet_impl;
    St().short_edit_key = 0;
    // The limit counts bytes without the closing zero, so the buffer must hold limit + 1: 512
    // bytes by default, up to 4096 after Set_Short_Edit_Text_Scrollmode. The length parameter sets
    // just the width of the box in a window.
    const int limit = St().short_edit_limit > 0 ? St().short_edit_limit : 511;
    // The text cut to the buffer's length.
    auto store = [&](const std::string& t) {
        const std::size_t n = std::min(t.size(), static_cast<std::size_t>(limit));
        std::memcpy(buffer, t.data(), n);
        buffer[n] = '\0';
        return true;
    };
    if (buffer && Window_Backend_Active()) {
        // The special limit is meant for one edit. Clearing it here does not affect store, which
        // works with the local copy taken above.
        St().short_edit_limit = 0;
        const int width = Text_Width(std::string(std::max(length, 4), 'x')) + 16;
        return edit_short(x, y, width, std::string(buffer), store);
    }
    if (!buffer) return 0;
    const bool typed = is_typed_value(Script_Peek());
    if (typed) {
        const ScriptEntry taken = *Script_Take();
        St().short_edit_limit = 0;
        store(taken.text);
    }
    return scripted_edit_end(typed);
}

int Short_Edit_Last_Key() {
    using namespace sheet_impl;
    return St().short_edit_key;
}

void Clear_Short_Edit_Last_Key() {
    using namespace sheet_impl;
    St().short_edit_key = 0;
}

void Set_Short_Edit_Text_Scrollmode(int max_length) {
    using namespace sheet_impl;
    // A value of 0 brings back the default of 511 bytes. With 80, the next edit stores at most 80
    // bytes and a closing zero.
    St().short_edit_limit = std::clamp(max_length, 0, 4095);
}

// ---- menus ----

int Menue_Manager(const MenuHeader* menu) {
    using namespace sheet_impl;
    if (!menu || !menu->entries || menu->entry_count <= 0) return -1;
    const int count = std::min(menu->entry_count, 1000);
    std::string listing = "[menu]";
    for (int k = 0; k < count; ++k) listing += std::string(k ? " | " : " ") + decode(menu->entries[k].text ? menu->entries[k].text : "");
    const ScriptEntry* e = Script_Peek();
    // An entry of another kind is not consumed: the menu counts as left without a choice, and the
    // entry serves the next call that reads the script.
    if (!e || e->kind != ScriptKind::Menu) {
        Platform_Log(listing + " -> none");
        return -1;
    }
    const ScriptEntry taken = *Script_Take();
    // The script counts menu entries from 1. A number outside the menu is used up all the same and
    // answers -1.
    if (taken.code < 1 || taken.code > count) {
        Platform_Log(listing + " -> none");
        return -1;
    }
    const MEN_TEXT_t& entry = menu->entries[taken.code - 1];
    Platform_Log(listing + " -> " + decode(entry.text ? entry.text : ""));
    if (entry.activity == 0) return -1;
    // A submenu asks the script again, so choosing in one takes two lines, such as "menu 2" and
    // then "menu 1". The submenu goes before the handler, which is not called for such an entry.
    if (entry.submenu) return Menue_Manager(entry.submenu);
    // The handler's result is passed on as it is, so a handler that returns -1 cannot be told from
    // a menu left without a choice.
    return entry.handler ? entry.handler(entry.value) : entry.value;
}

void Connect_Menue_to_Property_Sheet(const MenuHeader* menu) {
    using namespace sheet_impl;
    if (Sheet* s = current()) s->menu = menu;
}

void Set_Menue_Colours(int menu, int shadow, int sun, int line, int black, int button) {
    using namespace sheet_impl;
    // The menu setters from here on just record values, which are read back through Menue_Look;
    // none of them draws.
    MenuLook& look = St().menu_look;
    look.menu = menu;
    look.shadow = shadow;
    look.sun = sun;
    look.line = line;
    look.black = black;
    look.button = button;
}

void Set_Menue_Shadow(int dx, int dy, int colour, int pattern) {
    using namespace sheet_impl;
    MenuLook& look = St().menu_look;
    look.shadow_dx = dx;
    look.shadow_dy = dy;
    look.shadow_colour = colour;
    look.shadow_pattern = pattern;
}

void Set_Menue_Spaces(int a, int b, int c, int d, int spacing) {
    using namespace sheet_impl;
    MenuLook& look = St().menu_look;
    look.spaces[0] = a;
    look.spaces[1] = b;
    look.spaces[2] = c;
    look.spaces[3] = d;
    look.spacing = spacing;
}

void Set_Menue_Font(int font) {
    using namespace sheet_impl;
    St().menu_look.font = font;
}

// The reference leads to the live state, so settings made later show through it too.
const MenuLook& Menue_Look() {
    using namespace sheet_impl;
    return St().menu_look;
}

int Get_UserSelected_SpecialCharacter() {
    const ScriptEntry* e = Script_Peek();
    if (!e) return -1;
    if (e->kind == ScriptKind::Type && !e->text.empty()) {
        // One byte is used, but the whole Type entry is consumed. The cast keeps codes from 128 up
        // positive; as a signed char, 0xFF would come out as -1, the answer for "nothing chosen".
        const int c = static_cast<unsigned char>(Script_Take()->text[0]);
        return c;
    }
    // Codes from 256 up are extended keys, such as F1 with 315, and 27 is Escape; neither is a
    // character, so they stay in the script and the answer is -1.
    if (e->kind == ScriptKind::Key && e->code > 0 && e->code < 256 && e->code != 27) return Script_Take()->code;
    return -1;
}

int Create_SpecMouseLayout_Area_PS(int, int, int, int, int, int) {
    using namespace sheet_impl;
    // Just a running number is given out: 1, 2 and so on, starting again at 1 after the areas are
    // freed. The coordinates are not kept.
    return ++St().mouse_areas;
}
void Free_All_SpecMouseLayout_Area_PS() {
    using namespace sheet_impl;
    St().mouse_areas = 0;
}
// Storing the function does not switch it on; that is a separate flag, so either may be set first.
void Define_Call_Allways_Function(void (*fct)()) {
    using namespace sheet_impl;
    St().always = fct;
}
void Activate_Call_Allways_Function(int on) {
    using namespace sheet_impl;
    St().always_on = on != 0;
}

void Reset_Prop_Sheets() {
    using namespace sheet_impl;
    // The stack is emptied before the rest of the state is replaced. Afterwards menu numbers, the
    // menu look, a pending text limit and the stored callback are gone too, so callers must set
    // them up anew.
    St().stack.clear();
    St() = SheetsState{};
}
