#include "sheets/sheet_common.h"

#include <vector>

#include "model/load_editing.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

std::vector<SheetPlace*>& Places() {
    static std::vector<SheetPlace*> places;
    return places;
}

}  // namespace

SheetRect Place_Sheet(SheetPlace& place, int width, int height) {
    if (!place.placed) {
        place.placed = true;
        place.cx = NPIXEL_X / 2;
        place.cy = NPIXEL_Y / 2;
        Places().push_back(&place);
    }
    SheetRect r{place.cx - width / 2, place.cy - height / 2, 0, 0};
    r.x2 = r.x1 + width;
    r.y2 = r.y1 + height;
    Check_Prop_Sheet_Frames(&r.x1, &r.y1, &r.x2, &r.y2);
    return r;
}

void Remember_Sheet_Place(SheetPlace& place) {
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    place.cx += dx;
    place.cy += dy;
}

std::string T(std::string_view utf8) {
    // The inline code byte 0xCE of the sheet font (never the lead byte of a
    // UTF-8 character here: it is followed by '\\', 'r', 'b' …) passes as it is.
    if (utf8.find('\xCE') == std::string_view::npos) return Cp850(utf8);
    std::string out, run;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if (utf8[i] == '\xCE' && (next < 0x80 || next > 0xBF)) {
            out += Cp850(run);
            run.clear();
            out += '\xCE';
        } else {
            run += utf8[i];
        }
    }
    return out + Cp850(run);
}

void Sheet_Text(int x, int y, std::string_view utf8) {
    const std::string text = T(utf8);
    Draw_Funny_Text_to_PS(x, y, text.c_str(), 0x1000, 0);
}

void Mark_Changed(int bits) {
    const ModelEditHooks& h = Model_Edit_Hooks();
    if (h.mark_stale) h.mark_stale(bits);
    if (h.request_redraw) h.request_redraw(-1);
}

void Reset_Sheet_Places() {
    for (SheetPlace* p : Places()) *p = SheetPlace{};
    Places().clear();
}
