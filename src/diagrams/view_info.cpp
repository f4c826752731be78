// Info rows: framed text boxes at fixed places of a sheet or diagram.

#include "diagrams/view_info.h"

#include "checkset/nchw_objects.h"

namespace {
// Draws text into fixed framed boxes and keeps such boxes in growable collections. A row orders
// its corners once when built, then hands its stored look and the caller's text to the drawing
// routine, so it keeps no text. A collection holds bare pointers in an array whose size is the
// capacity, with a separate count for the slots in use.
constexpr std::int32_t Info_Grow_Step = 10;
constexpr int Info_Text_Mode = 209;
}  // namespace

FlaggedBox::FlaggedBox(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
    : box(x0, y0, x1, y1, 0) {
    box.normalize();
}

ViewInfoRow::ViewInfoRow(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int32_t font_,
                         std::int32_t frameStyle_, std::int32_t textColour_, std::int32_t fillColour_)
    : box(x0, y0, x1, y1, 0), frameStyle(frameStyle_), fillColour(fillColour_), textColour(textColour_),
      font(font_) {
    box.normalize();
}

ViewInfoRow::ViewInfoRow(ViewInfo& info, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1,
                         std::int32_t font_, std::int32_t frameStyle_, std::int32_t textColour_,
                         std::int32_t fillColour_)
    : ViewInfoRow(x0, y0, x1, y1, font_, frameStyle_, textColour_, fillColour_) {
    // The delegated constructor has finished here, so the info stores a complete row. The row must
    // outlive the info's use of it.
    info.addRow(this);
}

void ViewInfoRow::draw(const char* text) const {
    Draw_Framed_Text_Box(box.x0, box.y0, box.x1, box.y1, text, Info_Text_Mode, frameStyle, font, textColour,
                         fillColour);
}

void ViewInfo::addRow(ViewInfoRow* row) {
    if (count >= rows.count()) rows.resize(rows.count() + Info_Grow_Step);
    // An array that is still full means the resize did not succeed, and the row is dropped.
    if (count >= rows.count()) return;
    rows[count++] = row;
}

void ViewInfo::addRows(ViewInfoRow* const* rowArray, std::int32_t n) {
    if (!rowArray || n <= 0) return;
    if (count + n > rows.count()) rows.resize(count + n);
    for (std::int32_t i = 0; i < n; ++i) addRow(rowArray[i]);
}

ViewInfoRow* ViewInfo::rowAt(std::int32_t index) const {
    // Slots from count up to the capacity are spare, so count is the bound.
    if (index < 0 || index >= count) return nullptr;
    return rows[index];
}

void Draw_Info_Box(int x0, int y0, int x1, int y1, const char* text, int mode, int frameStyle, int font,
                   int textColour, int fillColour) {
    Draw_Framed_Text_Box(x0, y0, x1, y1, text, mode, frameStyle, font, textColour, fillColour);
}
