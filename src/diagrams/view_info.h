#pragma once
// Info rows: framed text boxes at fixed places of a sheet or diagram. A row
// keeps its rectangle, frame style, fill colour, text colour and font and
// draws a text into the rectangle on demand; a ViewInfo collects rows (it
// does not own them).

#include <cstdint>

#include "geometry/boxes.h"
#include "geometry/grids.h"  // GArray

// A rectangle in screen pixels, ordered at construction, and a flag byte.
struct FlaggedBox {
    ShortBox2D box;
    std::uint8_t flag = 0;

    FlaggedBox(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
};

constexpr std::int32_t INFO_NO_COLOUR = -10000;

class ViewInfo;

class ViewInfoRow {
public:
    ShortBox2D box;
    std::uint8_t flag = 0;
    std::int32_t frameStyle = 0;  // 0 or less none, 1-2 thin, 3 and more double
    std::int32_t fillColour = INFO_NO_COLOUR;
    std::int32_t textColour = INFO_NO_COLOUR;
    std::int32_t font = -1;       // negative: the current font

    ViewInfoRow(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1, std::int32_t font,
                std::int32_t frameStyle, std::int32_t textColour, std::int32_t fillColour);
    // Also appends the row to the info.
    ViewInfoRow(ViewInfo& info, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1,
                std::int32_t font, std::int32_t frameStyle, std::int32_t textColour, std::int32_t fillColour);

    void draw(const char* text) const;
};

using ViewInfoRowPtr = ViewInfoRow*;

class ViewInfo {
public:
    GArray<ViewInfoRowPtr> rows{"GArray(ViewInfoRowPtr)"};  // capacity = rows.count()
    std::int32_t count = 0;

    void addRow(ViewInfoRow* row);
    void addRows(ViewInfoRow* const* rowArray, std::int32_t n);
    ViewInfoRow* rowAt(std::int32_t index) const;
};

// The framed text box with the same ten arguments.
void Draw_Info_Box(int x0, int y0, int x1, int y1, const char* text, int mode, int frameStyle, int font,
                   int textColour, int fillColour);
