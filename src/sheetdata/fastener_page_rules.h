#pragma once
// Rules of the segment sheet's fastener page, applied to the working copy
// at every build: which fastener families the page offers and whether it
// applies at all, the catalogue values of the chosen entry, the corrections
// of typed values, the predrilling, species, steel grade and washer rules of
// each kind, and the pictures of the fastener and its counterpart.
//
// Fields of the working copy's element used by the page (beyond the ones
// named alike): `type_index` the catalogue entry ("Durchmesser"; the
// element's `size_index` follows it), `min_thickness_int` the length index
// ("Länge"), `bolt_diameter_index` the connector bolt ("Bolzendurchmesser"),
// `detail_int` "freie Parameter", `further_length` the core diameter d1,
// `a2_minimal` set while the row spacing a2 is entered (else the minimum of
// the last spacing check is taken), `flag_v17` "vorgebohrt" (for special
// nails "vorgebohrt mit d > d Kern"), `predrilled` "vorgebohrt mit d ≤ d
// Kern", `capacity_classes[2]` "geharzt", `min_thickness_rule` the minimum
// thickness option, `rope_effect` the resistance increase, `washer_auto` the
// washer, `detail_auto` its diameter (mm), `washer_3d` its automatic
// diameter, `installation` the washer type of kind 15 (1 pressed, 2 turned),
// `fastener_steel` stainless steel, `calc_method` the verification method.

#include "model/settings.h"
#include "sheetdata/segment_values.h"

// Whether the page applies and the mask of the family list, by the variant,
// the component's section kind and the kinds of both reinforcements.
struct FastenerPageActivity {
    bool active = false;
    int mask = 11;
};
FastenerPageActivity Fastener_Page_Activity(int variant, int section_kind, int left_kind, int right_kind);

// The fastener pictures of the page: the current kind and its single-sided
// counterpart, by the reinforcements; -3 for no picture. A second picture
// is given only where it differs from the first.
struct FastenerPictures {
    int first = -3, second = -3;
};
FastenerPictures Fastener_Page_Pictures(int variant, int left_kind, int right_kind, int kind);

// Options of the national-annex block that the page reads.
struct FastenerPageCode {
    bool ec5 = false;
    bool special_nail_predrilling = false;  // offers the predrilling choices of special nails
    bool threaded_rods = false;             // offers threaded rods for bolts
    bool simplified_method = false;         // offers "Vereinfachter Nachweis nach NAD"
};
FastenerPageCode Fastener_Page_Code();

// The rules of one build for the fastener kind `kind`: rows 1 to 8, a2 at
// most the section height, catalogue values unless free, l_ef = l but for
// free special nails, f_u,k at least 360 N/mm², the staple angle within 0 to
// 90°, entries beyond the catalogue back to the first, screws above 8 mm
// predrilled, the species options of screw systems, the steel grades of
// dowels (29 to 31, else 29) and bolts and connectors (22 to 27, else 23),
// threaded rods only where offered, and washer diameters at least three
// fastener (or connector bolt) diameters.
void Apply_Fastener_Page_Rules(SegmentSheetValues& w, const ComponentSettings& c, int kind,
                               const FastenerPageCode& code);

// The catalogue entry and length index that hold the element's own
// fastener: the calculation takes its d and l (for screws also d1, and dk
// where the catalogue has one), and a file may carry an entry that is not
// that fastener. The element's entry is kept when it holds them, else the
// entry of those values is taken; where none does and the kind has free
// values, "freie Parameter" is set, so that the page shows and keeps the
// element's own values instead of another catalogue fastener's. An element
// without a diameter yet, or with free values, is left as it is.
void Match_Fastener_Catalogue_Entry(TimberElement& e, int kind);

// Whether the kind shows the washer on the page.
bool Fastener_Shows_Washer(int kind, int variant, const TimberElement& e);

// Whether rows are given no spacing: more than one row, a2 to be entered
// and an a2 of 0 mm or less (or no number).
bool Row_Spacing_Unentered(const TimberElement& e);
// Whether the row spacing a2 the user entered leaves rows on one line. A
// spacing taken from the minimum is never marked, nor a built-up section's
// 0, which stands for the least spacing the code allows.
bool Row_Spacing_Missing(const TimberElement& e, int variant);
