// Page 3 of the segment sheet: the fastener's family, classes, catalogue
// entry and length, the block of its kind, its rows and spacing, the code's
// options of the kind, the verification method and the pictures.
#include "sheets/segment_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "connections/conn_messages.h"
#include "connections/conn_predicates.h"
#include "materials/fastener_catalogue.h"
#include "materials/fastener_names.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/fastener_page_rules.h"
#include "sheetdata/fastener_side.h"
#include "sheetdata/joint_stiffness.h"
#include "sheetdata/segment_values.h"
#include "sheetdata/spacing_check.h"
#include "sheets/segment_sheet_internal.h"
#include "sheets/sheet_common.h"
#include "steel/steel_grades.h"

namespace segment_sheet {

namespace {

// Check box of the fastener page with its text (code page 850 from UTF-8).
int Page_Check_Bytes(int x, int y, const std::string& text_cp850, int* value, int activity = 1) {
    const int item =
        Add_Logical_Button_to_PS(x, y, activity, CODE_FASTENER, value, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    Add_Connected_Text_to_Button_of_PS(item, text_cp850.c_str());
    return item;
}
int Page_Check(int x, int y, const char* text, int* value, int activity = 1) {
    return Page_Check_Bytes(x, y, T(text), value, activity);
}
// The sheets' font shows "≥" and "≤" at these bytes.
constexpr const char* AT_LEAST = "\xF2";
constexpr const char* AT_MOST = "\xF3";
int Page_Option(int x, int y, const std::string& text_cp850, int* value, int v, int group, int activity = 1) {
    const int item = Add_Alternativ_Button_to_PS(x, y, activity, CODE_FASTENER, value, v, group, RADIO_BUTTON_LAYOUT);
    Add_Connected_Text_to_Button_of_PS(item, text_cp850.c_str());
    return item;
}
// A number with its label (funny text) and unit, grey while it is inactive.
void Page_Number(int x, int y, const char* label, const char* format, double* value, int activity, const char* unit) {
    Label(x, y + 15, label, activity);
    Add_Float_to_PS(x + 25, y, 5, format, activity, CODE_FASTENER, value);
    if (unit) Label(x + 77, y + 15, unit, activity);
}
// The note text of a connection message, wrapped under its option to the
// page's right edge by the width the sheet font gives it.
constexpr int PAGE_RIGHT = 545;
int Page_Note(int x, int y, int code, int page_x, int colour = BLACK_CI) {
    const int left = x + 20;
    // Baselines 12 pixels below the row's top; the next row starts below the last line.
    return Draw_Wrapped_Sheet_Text(left, y + 12, 17, page_x + PAGE_RIGHT - left, 1 << 30, colour,
                                   Get_Connection_Note_Text(code)) - 12;
}

// What the steps of the fastener page share: the working copy, the kind
// shown with the page's activity and the design code's offers, the
// page's place and the row the left column's next item takes.
struct FastenerPageBuild {
    SegmentSheetValues& w;
    TimberElement& e;
    int variant;
    FastenerPageActivity page;
    FastenerPageCode code;
    int activity;
    int kind;
    int px, x, y;
    bool screw = false, special = false;
    int row = 0;
};

// The family list, the classes of screws and special nails, the catalogue
// entry (diameter) and the length or bolt diameter.
void Fastener_Lists(FastenerPageBuild& f, std::vector<FastenerFamily>& codes, int& index) {
    TimberElement& e = f.e;
    const FastenerPageActivity& page = f.page;
    const int activity = f.activity, kind = f.kind, x = f.x, y = f.y;
    int& row = f.row;
    Header_Box(x, y + 4, 232, "Verbindungsmittel", page.active);
    const std::span<const ChoiceItem> families = Get_Fastener_Family_List(page.mask, BLACK_CI, codes);
    const FastenerFamily family = Get_Fastener_List_Position(kind, nullptr, nullptr);
    const auto found = std::find(codes.begin(), codes.end(), family);
    index = found == codes.end() ? 0 : static_cast<int>(found - codes.begin());
    const int list = Add_Stringlist_to_PS(x + 7, y + 32, activity, CODE_FAMILY, 24, 25,
                                          std::max(static_cast<int>(families.size()), 1), &index);
    for (const ChoiceItem& item : families) Fill_Stringlist_of_PS(list, item.colour, item.text ? item.text : "");

    row = y + 58;
    const bool screw = kind >= 2 && kind <= 10, special = Is_Special_Nail(kind) != 0;
    f.screw = screw;
    f.special = special;
    if (screw || special) {
        Sheet_Text(x + 7, row + 15, "Tragfähigkeitsklasse", Label_Colour(activity));
        const int classes = Add_Stringlist_to_PS(x + 151, row, activity, CODE_FASTENER, 3, 1, 3, &Fastener_Sub_Choice(e, 0));
        for (const char* t : {"1 ", "2 ", "3 "}) Fill_Stringlist_of_PS(classes, BLACK_CI, t);
        const int letters = Add_Stringlist_to_PS(x + 199, row, screw && e.washer_auto ? -1 : activity, CODE_FASTENER, 3,
                                                 1, special ? 6 : 3, &Fastener_Sub_Choice(e, 1));
        for (const char* t : {"A ", "B ", "C ", "D ", "E ", "F "}) {
            if (!special && t[0] > 'C') break;
            Fill_Stringlist_of_PS(letters, BLACK_CI, t);
        }
        row += 25;
    }
    if (kind >= 0) {
        const std::span<const ChoiceItem> diameters = Get_Fastener_Diameter_List2(kind, BLACK_CI);
        if (!diameters.empty()) {
            Sheet_Text(x + 7, row + 15, "Durchmesser", Label_Colour(activity));
            const int d_list = Add_Stringlist_to_PS(x + 143, row, activity, CODE_FASTENER, 10, 8,
                                                    static_cast<int>(diameters.size()), &e.type_index);
            for (const ChoiceItem& item : diameters) Fill_Stringlist_of_PS(d_list, item.colour, item.text ? item.text : "");
            row += 25;
        }
        if (Is_Nail_Or_Screw(kind) || kind == kFastenerStaple) {
            const std::span<const ChoiceItem> lengths = Get_Fastener_Length_List(kind, e.type_index, BLACK_CI);
            if (!lengths.empty()) {
                Sheet_Text(x + 7, row + 15, "Länge", Label_Colour(activity));
                const int l_list = Add_Stringlist_to_PS(x + 143, row, activity, CODE_FASTENER, 10, 8,
                                                        static_cast<int>(lengths.size()), &e.min_thickness_int);
                for (const ChoiceItem& item : lengths) Fill_Stringlist_of_PS(l_list, item.colour, item.text ? item.text : "");
                row += 25;
            }
        } else if ((kind >= 25 && kind <= 28) || (kind >= 31 && kind <= 33)) {
            const std::span<const ChoiceItem> bolts = Get_Fastener_Diameter_List(kFastenerBolt, BLACK_CI);
            Sheet_Text(x + 7, row + 15, "Bolzendurchmesser", Label_Colour(activity));
            const int b_list = Add_Stringlist_to_PS(x + 143, row, activity, CODE_FASTENER, 10, 8,
                                                    std::max(static_cast<int>(bolts.size()), 1), &e.bolt_diameter_index);
            for (const ChoiceItem& item : bolts) Fill_Stringlist_of_PS(b_list, item.colour, item.text ? item.text : "");
            row += 25;
        }
    }
}

void Fastener_Kind_Block(FastenerPageBuild& f) {
    TimberElement& e = f.e;
    const int variant = f.variant, activity = f.activity, kind = f.kind, x = f.x;
    const bool screw = f.screw, special = f.special;
    int& row = f.row;
    // The block of the kind: free parameters and the geometry of dowel-type
    // fasteners, staple angle and strength.
    const bool dowel_type = (kind >= 0 && kind <= 10) || special;
    const int free_activity = e.detail_int ? activity : -1;
    if (kind == kFastenerStaple) {
        // The angle's symbol (0xBB, β in the sheet font) ends the label;
        // the degree byte is the unit after the input.
        const std::string label = T("Klammerrücken-Faserwinkel ") + "\xBB";
        Label(x + 7, row + 15, label, activity);
        const int input_x = std::max(x + 197, x + 7 + Prop_Sheet_Text_Width(label, 0x1000) + 6);
        Add_Float_to_PS(input_x, row, 2, "%2.0f", activity, CODE_FASTENER, &e.staple_angle);
        Label(input_x + Input_Width(2, false) + 6, row + 15, "\xF8", activity);
        row += 22;
    }
    if (kind == kFastenerStaple || screw || special) {
        Page_Number(x + 7, row, "f\xCE\\uk\xCEr", "%4.0f", &e.fu_k, activity, "N/mm\xFD");
        row += 22;
    }
    if (dowel_type) {
        Page_Check(x + 7, row, "freie Parameter", &e.detail_int, activity);
        row += 24;
        Page_Number(x + 7, row, "d", kind == kFastenerStaple ? "%5.2f" : "%5.1f", &e.d, free_activity, "mm");
        Page_Number(x + 127, row, kind == kFastenerStaple ? "br" : "d\xCE\\k\xCEr", "%5.1f", &e.dk,
                    e.detail_int || Get_Fastener_Value(kind, e.type_index, "dk") <= 0 ? activity : -1, "mm");
        row += 22;
        Page_Number(x + 7, row, "l", "%5.1f", &e.l, free_activity, "mm");
        Page_Number(x + 127, row, "l\xCE\\ef\xCEr", "%5.1f", &e.lef_fastener, special && e.detail_int ? activity : -1,
                    "mm");
        row += 22;
        if (screw) {
            Page_Number(x + 7, row, "d\xCE\\1\xCEr", "%5.1f", &e.further_length, free_activity, "mm");
            row += 22;
        }
    }
    if (kind >= 11 && kind <= 15) {
        Page_Option(x + 27, row, "Kohlenstoffstahl", &e.fastener_steel, 0, 30, activity);
        Page_Option(x + 147, row, "rostfreier Stahl", &e.fastener_steel, 1, 30, activity);
        row += 22;
    }
    if (Fastener_Shows_Washer(kind, variant, e) && !((kind >= 25 && kind <= 28) || (kind >= 31 && kind <= 33))) {
        Page_Check_Bytes(x + 27, row,
                         kind >= 11 && kind <= 15 ? std::string("Unterlegscheibe")
                                                  : "Unterlegscheibe (" + std::string(AT_LEAST) + " 3 d)",
                         &e.washer_auto, activity);
        if (kind == kFastenerAssyS) {
            Page_Option(x + 177, row, "gepresst", &e.installation, 1, 31, activity);
            Page_Option(x + 257, row, "gedreht", &e.installation, 2, 31, activity);
        }
        row += 22;
        const int diameter_activity = e.washer_auto && !e.washer_3d ? activity : -1;
        Label(x + 7, row + 15, "\x8C", diameter_activity);
        Add_Float_to_PS(x + 31, row, 5, "%5.1f", diameter_activity, CODE_FASTENER, &e.detail_auto);
        Sheet_Text(x + 83, row + 15, "mm", Label_Colour(diameter_activity));
        Page_Check(x + 147, row, "automatisch", &e.washer_3d, e.washer_auto ? activity : -1);
        row += 22;
    }
}

void Fastener_Rows(FastenerPageBuild& f) {
    SegmentSheetValues& w = f.w;
    TimberElement& e = f.e;
    const int variant = f.variant, activity = f.activity, kind = f.kind, x = f.x;
    int& row = f.row;
    // Rows and their spacing. The side from which nails, screws and staples
    // are driven is settled first: it may force alternate rows and with them
    // at least two rows.
    const bool side_choice = kind >= 0 && (Is_Nail_Or_Screw(kind) || kind == kFastenerStaple);
    const int side_offer = side_choice ? Settle_Fastener_Side(w) : SIDE_NOT_SHOWN;
    if (kind >= 0) {
        for (int k = 0; k < 8; ++k)
            Page_Option(x + 27 + 120 * (k / 4), row + 20 * (k % 4), std::to_string(k + 1) + "-Reihig", &e.rows, k + 1,
                        32, activity);
        row += 85;
        const int rows_activity = e.rows > 1 ? activity : -1;
        // Black only with more than one row.
        Label(x + 7, row + 15, "Abstand a\xCE\\2\xCEr", rows_activity);
        // The box stands between label and input: on the input's own place
        // the input would hide it.
        Page_Check(x + 90, row - 4, "", &e.a2_minimal, rows_activity);
        const int a2_field =
            Add_Float_to_PS(x + 109, row, 6, "%6.1f", e.a2_minimal && e.rows > 1 ? activity : -1, CODE_FASTENER, &e.a2);
        // Rows without a spacing between them lie on one line: the value is
        // shown in the error colour until a spacing is entered. Built-up
        // sections take the least spacing for a 0 ("minimal").
        if (Row_Spacing_Missing(e, variant)) Set_TextStyle_of_Button_PS(a2_field, 0, 0, Sheet_Error_Colour(), -1);
        Sheet_Text(x + 170, row + 15, "mm  minimal", Label_Colour(rows_activity));
        row += 25;
        if (side_offer == SIDE_ABOVE_OR_BELOW) {
            Page_Option(x + 27, row, "von oben ", &e.layout_int, 0, 33, activity);
            Page_Option(x + 147, row, "von unten", &e.layout_int, 1, 33, activity);
        } else if (side_offer == SIDE_ACTIVE || side_offer == SIDE_INACTIVE) {
            // Both sides only while the fasteners driven from both outer
            // members do not overlap in the middle one.
            const int side_activity = side_offer == SIDE_ACTIVE ? activity : -1;
            Page_Option(x + 27, row, "wechselseitig", &e.layout_int, 0, 33, side_activity);
            Page_Option(x + 147, row, "beidseitig   ", &e.layout_int, 1, 33, side_activity);
        }
    }

    // Built-up sections: the spacing a1 of the fasteners along the bar; the
    // count and end distances follow from it.
    if (variant == VARIANT_BUILT_UP && kind >= 0) {
        row += 25;
        // Entered while the box is set, else the governing a1,min.
        Label(x + 7, row + 15, "Abstand a\xCE\\1\xCEr", activity);
        Page_Check(x + 90, row - 4, "", &e.second_minimal, activity);
        Add_Float_to_PS(x + 109, row, 6, "%6.2f", e.second_minimal ? activity : -1, CODE_FASTENER, &w.distances[0]);
        Sheet_Text(x + 170, row + 15, "mm  minimal", Label_Colour(activity));
    }
}

// The right column: the options of the design code for the kind and the
// notes that go with them; answers the row below them.
int Fastener_Code_Options(FastenerPageBuild& f) {
    TimberElement& e = f.e;
    const FastenerPageCode& code = f.code;
    const int activity = f.activity, kind = f.kind, px = f.px, y = f.y;
    const bool screw = f.screw, special = f.special;
    const int rx = px + 280;
    int ry = y + 36;
    auto option = [&](const char* text, int* value, int note, int act = 1) {
        Page_Check(rx, ry, text, value, act * activity);
        ry += 20;
        // The note is black while its box can be set.
        if (note) ry = Page_Note(rx, ry, note, px, Label_Colour(act * activity)) + 4;
    };
    const char* min_thickness = code.ec5 ? "Mindestdicke t nach Gleichung (8.18)" : "Mindestdicke t nach Gleichung (219)";
    if (kind == kFastenerNail || kind == kFastenerStaple) {
        option(kind == kFastenerNail ? "vorgebohrt" : "geharzt",
               kind == kFastenerNail ? &e.flag_v17 : &e.capacity_classes[2], 0);
        if (code.ec5) {
            option("Bauholz mit Fasersätigung (8.3.2(8))", &e.fibre_saturation, 0);
            option(min_thickness, &e.min_thickness_rule, 1018);
            option("Fv,Rk gemäß 8.2.2(2) erhöhen", &e.rope_effect, 1001);
        } else {
            option(min_thickness, &e.min_thickness_rule, 1018);
        }
    } else if (screw) {
        option("vorgebohrt", &e.flag_v17, 0, e.d > 8 ? -1 : 1);
        option(min_thickness, &e.min_thickness_rule, 1018);
        if (code.ec5) option("Bauholz mit Fasersätigung (8.3.2(8))", &e.fibre_saturation, 0);
        option(code.ec5 ? "Fv,Rk gemäß 8.2.3 erhöhen" : "Rk gemäß 12.5.3 (9) erhöhen", &e.rope_effect, 1002);
    } else if (kind >= 11 && kind <= 15) {
        option("vorgebohrt", &e.flag_v17, 0);
        option("Fichte, Tanne, Kiefer", &e.species_spruce, 1020, e.flag_v17 ? -1 : 1);
        option("Douglasie", &e.species_douglas, 1021, e.flag_v17 ? -1 : 1);
        option(code.ec5 ? "Fv,Rk gemäß 8.2.3 erhöhen" : "Rk gemäß 12.5.3 (9) erhöhen", &e.rope_effect, 1002);
        option(min_thickness, &e.min_thickness_rule, 1018);
        if (code.ec5) option("Bauholz mit Fasersätigung (8.3.2(8))", &e.fibre_saturation, 0);
    } else if (special) {
        if (!code.ec5 || code.special_nail_predrilling) {
            option("vorgebohrt mit d > d Kern", &e.flag_v17, 0, e.predrilled ? -1 : 1);
            Page_Check_Bytes(rx, ry, "vorgebohrt mit d " + std::string(AT_MOST) + " d Kern", &e.predrilled, activity);
            ry = Page_Note(rx, ry + 20, 1012, px, Label_Colour(activity)) + 4;
        }
        if (code.ec5) {
            option("Bauholz mit Fasersätigung (8.3.2(8))", &e.fibre_saturation, 0);
            option(min_thickness, &e.min_thickness_rule, 1018);
            option("Fv,Rk gemäß 8.2 erhöhen", &e.rope_effect, 1001);
        } else {
            option(min_thickness, &e.min_thickness_rule, 1018);
        }
    } else if (kind == kFastenerDowel || kind == kFastenerBolt || (kind >= 25 && kind <= 28) ||
               (kind >= 31 && kind <= 33)) {
        Label(rx, ry + 12, "\xCE" "b" + T("Stahlgüte") + "\xCE" "b", activity);
        ry += 18;
        const int first = kind == kFastenerDowel ? 29 : 22, last = kind == kFastenerDowel ? 31 : 27;
        for (int g = first; g <= last; ++g) {
            Page_Option(rx, ry, Get_Steel_Grade_Name(g), &e.bolt_steel_grade, g, 34, activity);
            ry += 20;
        }
        if (kind == kFastenerBolt) {
            option("als Passbolzen", &e.fitted_bolt, 0);
            if (!code.ec5 || code.threaded_rods) {
                option(code.ec5 ? "als Gewindestange nach DIN 976" : "als Gewindestange nach DIN 976", &e.threaded_rod, 0);
                option("Fv,Rk gemäß 8.2.2(2) erhöhen", &e.rope_effect, 1001);
            }
        } else if (kind != kFastenerDowel && kind != 25) {
            option("als Gewindestange", &e.threaded_rod, 0);
            option("als Passbolzen", &e.fitted_bolt, 0);
            option(code.ec5 ? "Fv,Rk gemäß 8.2.2 erhöhen" : "Rk gemäß 12.3 (8) erhöhen", &e.rope_effect, 1003);
            Label(rx - 15, ry + 15, "\x8C - Unterlegscheibe (" + std::string(AT_LEAST) + " 3 d)", activity);
            ry += 22;
            const int diameter_activity = e.washer_3d ? -1 : activity;
            Sheet_Text(rx, ry + 15, "du", Label_Colour(diameter_activity));
            Add_Float_to_PS(rx + 34, ry, 5, "%5.1f", diameter_activity, CODE_FASTENER, &e.detail_auto);
            Sheet_Text(rx + 86, ry + 15, "mm", Label_Colour(diameter_activity));
            Page_Check(rx + 145, ry, "automatisch", &e.washer_3d, activity);
            ry += 24;
        }
    }
    return ry;
}

void Verification_Method(FastenerPageBuild& f, int ry) {
    TimberElement& e = f.e;
    const FastenerPageActivity& page = f.page;
    const FastenerPageCode& code = f.code;
    const int activity = f.activity, kind = f.kind, rx = f.px + 280;
    // Verification method.
    if (kind >= 0) {
        ry += 10;
        Header_Box(rx - 15, ry, 283, "Optionen", page.active);
        ry += 26;
        if (kind != 25) {
            std::vector<std::pair<int, const char*>> methods;
            if (code.ec5) {
                if (code.simplified_method) methods.push_back({0, "Vereinfachter Nachweis nach NAD"});
                methods.push_back({1, "Genauer Nachweis nach DIN EN 1995, 8.2.2"});
            } else {
                methods.push_back({0, "Vereinfachter Nachweis"});
                methods.push_back({1, "Genauer Nachweis nach DIN 1052, G.2"});
            }
            methods.push_back({2, "Bemessungswerte-Verfahren"});
            for (const auto& [value, text] : methods) {
                Page_Option(rx, ry, T(text), &e.calc_method, value, 35, activity);
                ry += 20;
            }
            Sheet_Text(rx + 20, ry + 12, "(mit fhd und Myd rechnen)", Label_Colour(activity));
        }
    }
}

void Fastener_Pictures(const FastenerPageBuild& f, int picture_x, int picture_y) {
    const TimberElement& e = f.e;
    const int variant = f.variant, activity = f.activity, kind = f.kind;
    // Pictures of the fastener and its counterpart.
    const FastenerPictures pictures = Fastener_Page_Pictures(variant, e.left.kind, e.right.kind, kind);
    int pxx = picture_x;
    for (int k : {pictures.first, pictures.second}) {
        if (k < -2) continue;
        Draw_Prop_Sheet_Box(pxx, picture_y, pxx + 153, picture_y + 100);
        const char* name = Get_Fastener_Kind_Name(k, 0);
        // The picture's name greys with the page like its other labels.
        Draw_Coloured_Text_to_PS(pxx + 6, picture_y + 54, name ? name : "", 0x1000, 0, Label_Colour(activity));
        pxx += 160;
    }
}

}  // namespace

// The fastener page: the family list, classes, catalogue entry and length,
// the block of the kind, rows and spacing, the code options of the kind and
// the verification method. The working copy is corrected by the page's
// rules at every build.
void Edit_Fastener_Sheet(int px, int py, int picture_x, int picture_y, std::vector<FastenerFamily>& codes, int& index) {
    const ComponentSettings& c = Component_Settings();
    SegmentSheetValues& w = Segment_Sheet_Values();
    TimberElement& e = w.element;
    const int variant = c.Component_Variant;
    const FastenerPageActivity page = Fastener_Page_Activity(variant, c.section_kind, e.left.kind, e.right.kind);
    const FastenerPageCode code = Fastener_Page_Code();
    const int activity = page.active ? 1 : -1;
    const int kind = Current_Fastener_Kind();
    Apply_Fastener_Page_Rules(w, c, kind, code);
    // Spacings left to the minimum take the last check's governing values.
    Apply_Minimum_Spacings(w, variant);

    FastenerPageBuild f{w, e, variant, page, code, activity, kind, px, px + 5, py};
    Fastener_Lists(f, codes, index);
    Fastener_Kind_Block(f);
    Fastener_Rows(f);
    const int ry = Fastener_Code_Options(f);
    Verification_Method(f, ry);
    Fastener_Pictures(f, picture_x, picture_y);
    Calc_Fastener_Page_Values();
}

}  // namespace segment_sheet
