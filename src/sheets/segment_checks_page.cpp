// Page 5 of the segment sheet: the lateral-torsional or flange buckling
// factors of the bar and the deflection options, and the rules of that
// page on the working copy.
#include "sheets/segment_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "model/settings.h"
#include "model/timber_element.h"
#include "checks/lateral_buckling.h"
#include "nad/nad_ec5.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/segment_checks.h"
#include "sheetdata/segment_values.h"
#include "sheets/segment_sheet_internal.h"
#include "sheets/sheet_common.h"

namespace segment_sheet {

namespace {

// One block of the lateral-torsional check: the automatic switch, l_ef or
// the typed factor, and the factor computed on the (residual) section.
void Kcrit_Block(int x, int y, bool ec5, const char* title, int* automatic, double* lef, double* kcrit, bool fire,
                 int& lef_item, int& kcrit_item) {
    // Each call adds just one of the two inputs, so only lef_item or kcrit_item is written. The
    // other reference keeps the value the caller gave it and must therefore be initialised before
    // the call.
    const ComponentSettings& c = Component_Settings();
    const SegmentSheetValues& w = Segment_Sheet_Values();
    const std::string sub = ec5 ? "crit" : "m";
    Header_Box(x, y, 540, title);
    const std::string box = ec5 ? "k\xCE\\crit\xCEr nach DIN EN 1995-1-1 Gl(6.30,6.34)"
                                : "k\xCE\\m\xCEr nach DIN 1052:2008-12 Gl(68,70)";
    const int item = Add_Logical_Button_to_PS(x + 5, y + 28, 1, CODE_KCRIT_AUTO, automatic, 0, 0, SYMBOLIC_YES_RASTER,
                                              SYMBOLIC_NO_RASTER);
    Add_Connected_Text_to_Button_of_PS(item, box.c_str());
    // With the switch off nothing is computed: the input edits *kcrit itself, and the early return
    // keeps the typed factor from being overwritten. After switching from automatic, the last
    // computed factor is still there as the starting value.
    if (!*automatic) {
        Draw_Funny_Text_to_PS(x + 10, y + 70, ("k\xCE\\" + sub + "\xCEr =").c_str(), 0x1000, 0);
        kcrit_item = Add_Float_to_PS(x + 70, y + 55, 7, "%7.5f", 1, CODE_KCRIT, kcrit);
        return;
    }
    // Automatic mode edits l_ef instead, and the factor becomes a result, recomputed at every
    // build and shown as plain text.
    Draw_Funny_Text_to_PS(x + 10, y + 70, "l\xCE\\ef\xCEr =", 0x1000, 0);
    lef_item = Add_Float_to_PS(x + 70, y + 55, 5, "%5.2f", 1, CODE_LEF, lef);
    Sheet_Text(x + 130, y + 70, "m");
    *kcrit = Segment_Kcrit(c, w.main_height / 10, *lef, fire);
    char text[64];
    std::snprintf(text, sizeof text, "\x88 k\xCE\\%s\xCEr = %.5f", sub.c_str(), *kcrit);
    Draw_Funny_Text_to_PS(x + 200, y + 70, text, 0x1000, 0);
    Draw_Funny_Line_to_PS(x + 200, y + 74, x + 330, y + 74, 1);
}

}  // namespace

// The checks page: lateral-torsional or flange buckling factors, then the
// deflection options. Computed factors are stored into the working copy.
void Checks_Page(int px, int py, int variant, int& lef_item, int& kcrit_item, int& ref_length_item) {
    const ComponentSettings& c = Component_Settings();
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const bool ec5 = Design_Code_Is_EC5();
    // y is the running top edge of the next block. A reinforced beam puts its blocks at py + 10
    // and py + 105 and the deflection header at py + 200. A built-up section has that header at py
    // + 125, and a variant without a factor block at py + 10.
    int y = py + 10;
    if (variant == VARIANT_REINFORCED_BEAM ||
        (variant == VARIANT_FLOOR && (c.floor_kind == 2 || c.floor_kind == -1))) {
        Kcrit_Block(px + 10, y, ec5, "Kippsicherheitsnachweis im Tragfähigkeitsnachweis", &e.kcrit_formula, &e.lef,
                    &e.kcrit, false, lef_item, kcrit_item);
        y += 95;
        // The item numbers of the fire block go into locals and are dropped. The caller's lef_item
        // and kcrit_item thus keep naming the inputs of the first block.
        int fire_lef = 0, fire_kcrit = 0;
        // The fire check has its own switch, length and factor (check_int, lef_2, k_2), so either
        // block can be automatic while the other is typed.
        Kcrit_Block(px + 10, y, ec5, "Kippsicherheitsnachweis im Brandschutznachweis", &e.check_int, &e.lef_2, &e.k_2,
                    true, fire_lef, fire_kcrit);
        y += 95;
    } else if (variant == VARIANT_BUILT_UP) {
        const int kind = e.doubling;
        if (kind == 0) {
            // Without a flange choice the index is 0, matching the slot kc[0] that receives the
            // factor below.
            e.compression_flange = 0;
            Kcrit_Block(px + 10, y, ec5, "Kippsicherheitsnachweis im Tragfähigkeitsnachweis", &e.kcrit_formula, &e.lef,
                        &e.kcrit, false, lef_item, kcrit_item);
            // Copied only after the block has run, because in automatic mode the block has just
            // replaced e.kcrit.
            e.kc[0] = e.kcrit;
        } else {
            Header_Box(px + 10, y, 540, "Knicksicherheitsnachweis des Druckgurtes");
            const std::string box = ec5 ? "k\xCE\\c\xCEr nach DIN EN 1995-1-1 Gl.(6.25)"
                                        : "k\xCE\\c\xCEr nach DIN 1052:2008-12 Gl.(64)";
            const int item = Add_Logical_Button_to_PS(px + 15, y + 28, 1, CODE_KCRIT_AUTO, &e.kcrit_formula, 0, 0,
                                                      SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
            Add_Connected_Text_to_Button_of_PS(item, box.c_str());
            e.kc[1] = e.kc[2] = 1.0;
            // Kinds 2 and 5 to 8 let the user choose the compression flange: kind 6 shows both
            // buttons, kind 4 none.
            const bool two_flanges = kind == 2 || (kind >= 5 && kind <= 8);
            if (two_flanges) {
                // Both buttons write to the same field within group 12, storing 1 for the top and
                // 2 for the bottom flange. These values also serve as indexes into kc.
                const int top = Add_Alternativ_Button_to_PS(px + 300, y + 28, 1, CODE_FLANGE, &e.compression_flange, 1,
                                                            12, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(top, "Druckgurt oben");
                const int bottom = Add_Alternativ_Button_to_PS(px + 300, y + 48, 1, CODE_FLANGE,
                                                               &e.compression_flange, 2, 12, RADIO_BUTTON_LAYOUT);
                Add_Connected_Text_to_Button_of_PS(bottom, "Druckgurt unten");
            }
            // Brings the flange into 1..2 before it is used as an index. A 0 left over from kind 0
            // becomes 1, and so does a 2 when the kind offers no choice.
            if (e.compression_flange < 1 || e.compression_flange > 2 || !two_flanges) e.compression_flange = 1;
            const std::size_t f = static_cast<std::size_t>(e.compression_flange);
            const std::string sub = two_flanges ? "\xCE\\c\xCEr" : "";
            if (!e.kcrit_formula) {
                Draw_Funny_Text_to_PS(px + 20, y + 90, ("k" + sub + " =").c_str(), 0x1000, 0);
                // The input is bound to the slot of the flange chosen at this build. After a
                // change of flange the page has to be built again for the input to edit the other
                // slot.
                kcrit_item = Add_Float_to_PS(px + 80, y + 75, 7, "%7.5f", 1, CODE_KCRIT, &e.kc[f]);
            } else {
                Draw_Funny_Text_to_PS(px + 20, y + 90, "l\xCE\\ef\xCEr =", 0x1000, 0);
                lef_item = Add_Float_to_PS(px + 80, y + 75, 5, "%5.2f", 1, CODE_LEF, &e.lef);
                Sheet_Text(px + 140, y + 90, "m");
                // Only the chosen flange gets a computed factor; the other slot stays at 1.0,
                // which means no reduction. With kind 6 and flange 2, kc[1] is 1.0 and kc[2] holds
                // the result.
                e.kc[f] = Segment_Flange_Kc(c, kind, e.compression_flange, e.lef);
                char text[64];
                std::snprintf(text, sizeof text, "\x88 k\xCE\\c\xCEr = %.5f", e.kc[f]);
                Draw_Funny_Text_to_PS(px + 210, y + 90, text, 0x1000, 0);
                Draw_Funny_Line_to_PS(px + 210, y + 94, px + 340, y + 94, 1);
            }
        }
        // Shared by both built-up branches, so the deflection block stands at the same height with
        // or without flanges.
        y += 115;
    }
    Header_Box(px + 10, y, 540, "Verformungsnachweis");
    Sheet_Text(px + 15, y + 45, "für Verformungen:");
    const int length_auto = Add_Logical_Button_to_PS(px + 150, y + 30, 1, CODE_LENGTH_AUTO, &e.ref_length_auto, 0, 0,
                                                     SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    Add_Connected_Text_to_Button_of_PS(length_auto, T("Vergleichslänge automatisch").c_str());
    // The comparison length is typed only while it is not automatic; its
    // texts are grey with the input.
    const int length_activity = e.ref_length_auto ? -1 : 1;
    Label(px + 15, y + 75, T("Vergleichslänge des Stabes:  l") + "\xCE\\v\xCEr", length_activity);
    ref_length_item =
        Add_Float_to_PS(px + 250, y + 60, 5, "%5.2f", length_activity, CODE_REF_LENGTH, &e.ref_length);
    Sheet_Text(px + 310, y + 75, "m   autom.", Label_Colour(length_activity));
    // Checks_Page_Rules does not read this switch, so setting it changes none of the factors
    // derived there.
    const int cantilever =
        Add_Logical_Button_to_PS(px + 15, y + 90, 1, 0, &e.cantilever, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    Add_Connected_Text_to_Button_of_PS(cantilever, "Kragarm");
}

// The rules of the checks page on the working copy: the factors computed
// from l_ef while they are automatic.
void Checks_Page_Rules(int variant) {
    const ComponentSettings& c = Component_Settings();
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    // These conditions mirror the branches of Checks_Page and must change together with them;
    // otherwise the page would show a factor that the rules do not keep up to date.
    if (variant == VARIANT_REINFORCED_BEAM ||
        (variant == VARIANT_FLOOR && (c.floor_kind == 2 || c.floor_kind == -1))) {
        // Each factor is recomputed only under its own switch, so a typed one survives. The last
        // argument selects the fire case, which takes lef_2 rather than lef.
        if (e.kcrit_formula) e.kcrit = Segment_Kcrit(c, w.main_height / 10, e.lef, false);
        if (e.check_int) e.k_2 = Segment_Kcrit(c, w.main_height / 10, e.lef_2, true);
    } else if (variant == VARIANT_BUILT_UP) {
        const int kind = e.doubling;
        if (kind == 0) {
            e.compression_flange = 0;
            if (e.kcrit_formula) e.kcrit = Segment_Kcrit(c, w.main_height / 10, e.lef, false);
            // Done for typed factors too, so that kc[0] equals e.kcrit in either mode.
            e.kc[0] = e.kcrit;
        } else {
            e.kc[1] = e.kc[2] = 1.0;
            const bool two_flanges = kind == 2 || (kind >= 5 && kind <= 8);
            // Repeated here because the rules index kc themselves and cannot rely on the page
            // having corrected the flange first.
            if (e.compression_flange < 1 || e.compression_flange > 2 || !two_flanges) e.compression_flange = 1;
            const std::size_t f = static_cast<std::size_t>(e.compression_flange);
            if (e.kcrit_formula) e.kc[f] = Segment_Flange_Kc(c, kind, e.compression_flange, e.lef);
        }
    }
}

}  // namespace segment_sheet
