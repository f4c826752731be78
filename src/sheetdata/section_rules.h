#pragma once
// Rules of the cross-section that the global settings sheet, the material
// values and the print share: the number of parts of a built-up section
// kind, the thickness of a part as a panel sees it, the admissible
// dimensions of LVL and beech products, and k_m.

#include <array>
#include <string>

#include "model/settings.h"

// Number of parts of a built-up section kind: 0 → 1; 1, 3, 4 → 2;
// 2, 5, 6, 7, 8 → 3; any other → 0.
int Count_Section_Parts(int section_kind);

// The name of part `part` of a built-up section kind (UTF-8), as the
// material groups name it: kind 0 "Querschnitt"; kinds 1 and 2 "Querschnitt
// oben" (1), "Querschnitt unten" (0; kind 2: "Querschnitt Mitte") and
// "Querschnitt unten" (2); kinds 3 to 8 "Gurt oben" (1), "Steg" (0), "Gurt
// unten" (2); a part the kind does not have "Teil <part>".
std::string Section_Part_Name(int section_kind, int part);

// Thickness of part `part` of `settings`. Built-up sections (variant 1):
// kinds 0, 1, 2, 3, 5, 7 the part's height (other: its width), kinds 4, 6, 8
// its width (other: its height), in mm when the dimensions are in cm
// (mm_per_unit 10) or as they are (mm_per_unit 1, the sheet's working copy).
// A panel part (`is_panel`) thinner across than along is labelled
// "d = %.1lf mm (hochkant)" with the other dimension and flatwise 0, else
// "d = %.1lf mm (liegend)"; a part that is no panel "d = %.1lf mm", flatwise
// 1. Variant 0: section_height, no label. Variant 2: kinds −1 and 2
// section_height (other section_width), CLT the product's thickness. Any of
// the outputs may be null.
double Part_Thickness(const ComponentSettings& settings, double mm_per_unit, int part, bool is_panel, int* flatwise,
                      std::string* label, double* other);

// The same from Component_Settings (from_sheet 0, panel by the part's
// material type) or from the working copy of the global settings sheet
// (from_sheet 1, through its hook; panel by its list position 4 to 10).
double Get_Part_Thickness(int from_sheet, int part, int* flatwise, std::string* label, double* other);

// Working copy of the global settings sheet as Get_Part_Thickness(1, …) reads
// it: the settings in mm and the material list position of a part. Set by
// the sheet while it is open; unset, from_sheet 1 reads Component_Settings.
struct SheetCopyView {
    const ComponentSettings* settings = nullptr;
    int (*list_position)(int part) = nullptr;
};
SheetCopyView& Sheet_Copy_View();

// Admissible dimensions of LVL and beech products: 1 admissible ("h = %.0lf
// mm" into text), 0 not (the warning into text). Loading mode 4 flatwise
// (checks d = h), 5 edgewise (checks b); other modes are admissible. For
// Steico Joist and Wall h becomes the product's height.
int Check_Section_Dimensions(int type, int grade, int loading_mode, double b, double& h, std::string& text);

// The part dimensions the dimension page sets after its inputs, by section
// kind: kinds 1 and 2 take every width and effective width from part 0;
// kind 4 the effective width of part 1 from its width; kind 6 those of parts
// 1 and 2; kinds 7 and 8 part 2's width and both flanges' effective widths
// from part 1. The widths of the dimension inputs are kept.
void Complete_Part_Dimensions(int section_kind, std::array<double, 3>& width, std::array<double, 3>& effective_width);

// k_m: 1.0 for a slender section (h > 4 b or b > 4 h), else 0.7.
double Km_Auto(double b, double h);
