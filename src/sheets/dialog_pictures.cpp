// Buttons of the collective dialogs that lie over a picture: a button of the
// given size (a blank face the size of the picture's field) with its comment
// shown beside it.

#include "sheets/dialog_pictures.h"

#include <map>
#include <memory>
#include <utility>

#include "base/small_helpers.h"
#include "platform/codepage.h"
#include "platform/sheets.h"

namespace {

// A blank face per size; the platform adds 8 pixels in width and 4 in
// height around a picture.
const Raster* Blank_Face(int width, int height) {
    static std::map<std::pair<int, int>, std::unique_ptr<Raster>> faces;
    auto& r = faces[{width, height}];
    if (!r) {
        r = std::make_unique<Raster>();
        r->width = width > 8 ? width - 8 : 1;
        r->height = height > 4 ? height - 4 : 1;
        r->bits.assign(static_cast<std::size_t>((r->width + 7) / 8 * r->height), 0);
    }
    return r.get();
}

}  // namespace

int Picture_Button(int x, int y, int width, int height, int code, const char* comment, int activity) {
    const int b = Add_Single_Button_to_PS(x, y, activity, code, nullptr, Blank_Face(width, height), 0);
    Set_Button_State(b, 0, comment ? Cp850(comment).c_str() : nullptr);
    return b;
}
