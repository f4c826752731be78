// The choice between fasteners driven alternately ("wechselseitig") and from
// both sides ("beidseitig") on the fastener page, with the fit test of
// fasteners driven from both outer members.

#include "sheetdata/fastener_side.h"

#include <algorithm>

#include "connections/conn_thickness.h"
#include "model/settings.h"

namespace {

double Side_Thickness(const ReinforcementSide& side, double width_mm) {
    if (side.kind == REINF_U || side.kind == REINF_L) return side.profile.values[2] * 10;
    if (side.kind == REINF_TIMBER || side.kind == REINF_PLATE) return width_mm;
    return 0;
}

}  // namespace

int Settle_Fastener_Side(SegmentSheetValues& w) {
    const ComponentSettings& c = Component_Settings();
    TimberElement& e = w.element;
    int offer = SIDE_ACTIVE;
    double t1 = 0, t2 = 0, t3 = 0;
    if (c.Component_Variant == VARIANT_BUILT_UP) {
        const auto b = c.part_width, h = c.part_height;
        switch (c.section_kind) {
            case 1:
            case 3: return SIDE_ABOVE_OR_BELOW;
            case 6:
                t1 = t3 = std::min(b[1], b[2]) * 10;
                t2 = b[0] * 10;
                break;
            case 8:
                t1 = t3 = b[0] * 10;
                t2 = b[1] * 10;
                break;
            case 4:
                t1 = t3 = b[1] * 10;
                t2 = b[0] * 10;
                break;
            case 2:
            case 5:
            case 7:
                t1 = h[1] * 10;
                t2 = h[0] * 10;
                t3 = h[2] * 10;
                break;
            default:
                // One part alone: no joint across which to choose.
                offer = SIDE_NOT_SHOWN;
                break;
        }
    } else {
        // A bar without any reinforcement has nothing fastened: the page is
        // inactive and the mode the bar holds is kept as it stands.
        if (e.left.kind == REINF_NONE && e.right.kind == REINF_NONE) return SIDE_NOT_SHOWN;
        if (e.left.kind == REINF_NONE || e.right.kind == REINF_NONE) {
            e.layout_int = 1;
            return SIDE_NOT_SHOWN;
        }
        t1 = Side_Thickness(e.left, w.left_b);
        t2 = c.section_width * 10;
        t3 = Side_Thickness(e.right, w.right_b);
    }
    // The fit test takes the page's "vorgebohrt", not the special nails'
    // predrilling within the core.
    if (offer != SIDE_NOT_SHOWN && !Check_Fastener_Fits(t1, t2, t3, e.flag_v17, e.l, e.d)) {
        offer = SIDE_INACTIVE;
        e.layout_int = 0;
    }
    if (e.layout_int == 0 && e.rows <= 1) e.rows = 2;
    return offer;
}
