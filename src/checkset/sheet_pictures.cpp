// A picture of the program folder drawn with the current sheet, over its
// buttons: the buttons beneath keep their places and events while the picture
// shows their glyphs.

#include "checkset/sheet_pictures.h"

#include <memory>
#include <string>

#include "platform/screen.h"
#include "platform/sheets_internal.h"

int Add_Sheet_Picture(const char* file, int x1, int y1, int x2, int y2, int r, int g, int b,
                      std::function<bool()> visible) {
    if (!file) return 0;
    struct Place {
        std::string file;
        int x1, y1, x2, y2, r, g, b;
    };
    auto place = std::make_shared<Place>(Place{file, x1, y1, x2, y2, r, g, b});
    SheetCustomArea area;
    area.x1 = x1;
    area.y1 = y1;
    area.x2 = x2 < 0 ? x1 : x2;
    area.y2 = y2 < 0 ? y1 : y2;
    area.draw = [place, visible] {
        if (visible && !visible()) return;
        pxDrawTransparentDIB(place->file.c_str(), place->x1, place->y1, place->x2, place->y2, 0, 0, place->r, place->g,
                             place->b);
    };
    area.moved = [place](int dx, int dy) {
        place->x1 += dx;
        place->y1 += dy;
        if (place->x2 >= 0) place->x2 += dx;
        if (place->y2 >= 0) place->y2 += dy;
    };
    return Sheet_Add_Custom_Area(std::move(area));
}
