// Rules of the cross-section that the global settings sheet, the material
// values and the print share: the number of parts of a built-up section kind,
// the thickness of a part as a panel sees it, the admissible dimensions of LVL
// and beech products, and k_m.

#include "sheetdata/section_rules.h"

#include <cmath>
#include <cstdio>

#include "connections/conn_predicates.h"
#include "materials/ijoist.h"
#include "materials/material_keys.h"
#include "model/norm.h"

namespace {

// The buffer limits a text to 95 characters; snprintf cuts off anything longer.
std::string Format(const char* format, double a) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a);
    return buffer;
}

std::string Format(const char* format, double a, double b) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

}  // namespace

// Section_Part_Name uses this count as its bound, so for an unknown kind every part counts as
// absent.
int Count_Section_Parts(int section_kind) {
    switch (section_kind) {
        case 0: return 1;
        case 1:
        case 3:
        case 4: return 2;
        case 2:
        case 5:
        case 6:
        case 7:
        case 8: return 3;
        default: return 0;
    }
}

// Starts from thickness 0, flatwise and an empty label, and each case overwrites what it knows.
// The outputs are written once at the end, so they are set even for an unknown variant or part.
double Part_Thickness(const ComponentSettings& s, double mm_per_unit, int part, bool is_panel, int* flatwise,
                      std::string* label, double* other) {
    double thickness = 0, across = 0;
    int flat = 1;
    std::string text;
    switch (s.Component_Variant) {
        case VARIANT_BUILT_UP: {
            // Leaves the defaults standing and keeps the index within the three-element arrays.
            if (part < 0 || part > 2) break;
            const std::size_t i = static_cast<std::size_t>(part);
            const double width = s.part_width[i] * mm_per_unit, height = s.part_height[i] * mm_per_unit;
            switch (s.section_kind) {
                case 0: case 1: case 2: case 3: case 5: case 7:
                    thickness = height;
                    across = width;
                    break;
                case 4: case 6: case 8:
                    thickness = width;
                    across = height;
                    break;
                default: break;
            }
            // Only the label and the flag change for an upright panel, not the result. Kind 0 with
            // 4 cm width and 20 cm height at factor 10 gives "d = 40.0 mm (hochkant)" and flatwise
            // 0, yet 200 is returned. Equal dimensions count as flatwise.
            if (is_panel && across < thickness) {
                text = Format("d = %.1lf mm (hochkant)", across);
                flat = 0;
            } else if (is_panel) {
                text = Format("d = %.1lf mm (liegend)", thickness);
            } else {
                text = Format("d = %.1lf mm", thickness);
            }
            break;
        }
        case VARIANT_REINFORCED_BEAM:
            thickness = s.section_height;
            break;
        case VARIANT_FLOOR:
            across = s.section_width;
            if (s.floor_kind == -1 || s.floor_kind == 2)
                thickness = s.section_height;
            else if (s.floor_kind == 0 && &s == &Component_Settings())
                thickness = Get_Component_Height();
            else if (s.floor_kind == 0)
                thickness = s.section_height;  // the sheet keeps the product's thickness there
            break;
        default: break;
    }
    if (flatwise) *flatwise = flat;
    if (label) *label = text;
    if (other) *other = across;
    return thickness;
}

// Holds plain pointers without owning them, so the settings must outlive their entry here; whoever
// sets them has to clear them before the working copy goes away.
SheetCopyView& Sheet_Copy_View() {
    static SheetCopyView view;
    return view;
}

double Get_Part_Thickness(int from_sheet, int part, int* flatwise, std::string* label, double* other) {
    const SheetCopyView& view = Sheet_Copy_View();
    // Without a registered working copy the call falls through to the component's settings, which
    // are in cm and therefore scaled by 10 below.
    if (from_sheet == 1 && view.settings) {
        // A missing hook yields -1, which lies outside 4 to 10, so the part is treated as no
        // panel.
        const int position = view.list_position ? view.list_position(part) : -1;
        return Part_Thickness(*view.settings, 1, part, position >= 4 && position <= 10, flatwise, label, other);
    }
    const ComponentSettings& s = Component_Settings();
    const int type = part >= 0 && part <= 2 ? s.material_type[static_cast<std::size_t>(part)] : -1;
    return Part_Thickness(s, 10, part, Is_Panel_Material(type) != 0, flatwise, label, other);
}

namespace {

// A range check on one dimension: "ACHTUNG! <name> = %.0lf mm > %.0lf mm".
bool In_Range(char name, double value, double low, double high, std::string& text) {
    // The prefix becomes part of the format string, so the name must not be a percent sign. Both
    // limits are admissible values, and the text stays untouched when the value fits.
    const std::string prefix = std::string("ACHTUNG! ") + name;
    if (value > high) {
        text = Format((prefix + " = %.0lf mm > %.0lf mm").c_str(), value, high);
        return false;
    }
    if (value < low) {
        text = Format((prefix + " = %.0lf mm < %.0lf mm").c_str(), value, low);
        return false;
    }
    return true;
}

}  // namespace

// The height is both input and output: for the joist and wall products it is replaced by the
// product's height, so callers must expect their variable to change. A refusal leaves the warning
// in the text, otherwise the text reports the final height.
int Check_Section_Dimensions(int type, int grade, int loading_mode, double b, double& h, std::string& text) {
    bool ok = true;
    const bool flat = loading_mode == 4, edge = loading_mode == 5;
    text.clear();
    if (flat || edge) {
        // Flatwise the thickness is the height, edgewise it is the width; the letter in the
        // warning follows that choice.
        const char name = flat ? 'd' : 'b';
        const double value = flat ? h : b;
        switch (type) {
            case MT_KERTO_S:
                ok = In_Range(name, value, 21, 75, text);
                break;
            case MT_KERTO_Q: {
                // An unlisted grade gets the range 0 to 0, so any positive size is refused: 27 mm
                // with grade 2 reports 27 mm > 0 mm.
                const double low = grade == 0 ? 21 : grade == 1 ? 27 : 0;
                const double high = grade == 0 ? 24 : grade == 1 ? 69 : 0;
                ok = In_Range(name, value, low, high, text);
                break;
            }
            case MT_STEICO_LVL: {
                const double low = grade == 0 ? 39 : grade == 1 ? 10 : grade == 2 ? 27 : 0;
                const double high = grade == 0 ? 75 : grade == 1 ? 24 : grade == 2 ? 57 : 0;
                ok = In_Range(name, value, low, high, text);
                break;
            }
            case MT_STEICO_LVL_PART:
                // Both modes check the height here, not the width; only the letter and the upper
                // limit differ. A height of 290 mm is refused flatwise and accepted edgewise.
                ok = flat ? In_Range('d', h, 39, 280, text) : In_Range('h', h, 39, 300, text);
                break;
            case MT_BAUBUCHE_PLATE: {
                const double required = grade == 1 ? 60 : 40;
                // The tiny addition absorbs floating-point error, so that a deviation of exactly
                // 0.1 mm, such as 40.1 for 40, still passes.
                if (std::fabs(value - required) > 0.1 + 1e-9) {
                    text = Format((std::string("ACHTUNG! ") + name + " muss %.0lf mm betragen").c_str(), required);
                    ok = false;
                } else if (edge && grade != 1) {
                    // The panels are made up to 1000 mm wide; an edgewise
                    // panel is no higher than that.
                    ok = h <= 1000;
                    if (!ok) text = Format("ACHTUNG! h = %.0lf mm > %.0lf mm", h, 1000.0);
                }
                break;
            }
            case MT_STEICO_JOIST:
            case MT_STEICO_WALL:
                // An unknown key leaves the height as it was passed in.
                if (const I_Joist_Product* product = Find_I_Joist_Key(type, grade)) h = product->h;
                break;
            default: break;
        }
    } else if (type == MT_STEICO_JOIST || type == MT_STEICO_WALL) {
        // The product's height applies in the remaining loading modes too, where no range is
        // checked.
        if (const I_Joist_Product* product = Find_I_Joist_Key(type, grade)) h = product->h;
    }
    // Comes after the product lookup so that the text shows the replaced height.
    if (ok) text = Format("h = %.0lf mm", h);
    return ok ? 1 : 0;
}

// Overwrites only entries that follow from another input; kinds 0, 3 and 5 pass through unchanged.
// For kind 7, widths 8, 40, 30 become 8, 40, 40, and both flanges get the effective width 40 while
// that of part 0 is kept.
void Complete_Part_Dimensions(int section_kind, std::array<double, 3>& w, std::array<double, 3>& ef) {
    switch (section_kind) {
        case 1:
            w[1] = w[0];
            ef[0] = ef[1] = w[0];
            break;
        case 2:
            w[1] = w[2] = w[0];
            ef = {w[0], w[0], w[0]};
            break;
        case 4: ef[1] = w[1]; break;
        // Both flanges keep their own widths here, so each effective width comes from its own
        // part.
        case 6:
            ef[2] = w[2];
            ef[1] = w[1];
            break;
        case 7:
        case 8:
            w[2] = w[1];
            ef[2] = ef[1] = w[1];
            break;
        default: break;
    }
}

std::string Section_Part_Name(int section_kind, int part) {
    // Rejecting absent parts first lets the lines below tell the parts apart by few comparisons.
    if (part < 0 || part >= Count_Section_Parts(section_kind)) return "Teil " + std::to_string(part);
    if (section_kind == 0) return "Querschnitt";
    if (section_kind <= 2) {
        if (part == 1) return "Querschnitt oben";
        // Part 0 is the middle only in kind 2; in kind 1 it is the lower part, as part 2 is in
        // kind 2.
        return part == 0 && section_kind == 2 ? "Querschnitt Mitte" : "Querschnitt unten";
    }
    return part == 0 ? "Steg" : part == 1 ? "Gurt oben" : "Gurt unten";
}

// The comparison is strict: 60 by 240 is exactly 1 to 4 and gives 0.7, 60 by 250 gives 1.0.
// Swapping width and height does not change the result.
double Km_Auto(double b, double h) { return (h > 4 * b || b > 4 * h) ? 1.0 : 0.7; }
