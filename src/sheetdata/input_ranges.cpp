// The ranges a component file holds for the lengths and dimensions that the
// sheets edit.

#include "sheetdata/input_ranges.h"

#include <cstdio>

#include "model/input_file.h"
#include "model/settings.h"
#include "model/fastener_rules.h"
#include "sheetdata/section_rules.h"

namespace {

constexpr double SIZE_MAX_MM = SECTION_SIZE_MAX * 10;    // 1000 cm
constexpr double SPACING_MAX_MM = BAR_LENGTH_MAX * 1000;  // 1000 m

}  // namespace

std::string First_Value_Out_Of_Range(const std::vector<InputRange>& values) {
    for (const InputRange& r : values) {
        const bool above_min = r.min_exclusive ? r.value > r.min : r.value >= r.min;
        if (above_min && r.value <= r.max) continue;
        char text[240];
        std::snprintf(text, sizeof text, "%s = %g %s (erlaubt: %s %g bis %g %s)", r.what.c_str(), r.value, r.unit,
                      r.min_exclusive ? "über" : "ab", r.min, r.max, r.unit);
        return text;
    }
    return {};
}

std::string Segment_Input_Out_Of_Range(const SegmentSheetValues& w, int variant,
                                       const std::vector<double>& free_positions_m, double length_m) {
    const TimberElement& e = w.element;
    std::vector<InputRange> ranges;
    if (variant == VARIANT_REINFORCED_BEAM) {
        if (e.main_beam_state == MAIN_BEAM_WEAKENED)
            ranges.push_back({"Höhe des Hauptträgers", w.main_height, 0, true, SIZE_MAX_MM, "mm"});
        // A timber board or a steel plate has the dimensions typed for it;
        // a profile takes its own from the table.
        const struct {
            const ReinforcementSide& side;
            const char* name;
            double h, b;
        } sides[2] = {{e.left, "links", w.left_h, w.left_b}, {e.right, "rechts", w.right_h, w.right_b}};
        for (const auto& s : sides) {
            if (s.side.kind != REINF_TIMBER && s.side.kind != REINF_PLATE) continue;
            ranges.push_back({std::string("Verstärkung ") + s.name + ": Höhe h1", s.h, 0, true, SIZE_MAX_MM, "mm"});
            ranges.push_back({std::string("Verstärkung ") + s.name + ": Dicke b1", s.b, 0, true, SIZE_MAX_MM, "mm"});
        }
    }
    ranges.push_back({"Abstand a2", e.a2, 0, false, SIZE_MAX_MM, "mm"});
    // Fasteners a joint has are of some size.
    const bool sized = Fastener_Size_Required(e, variant, Component_Settings().section_kind);
    ranges.push_back({"Durchmesser d", e.d, 0, sized, SIZE_MAX_MM, "mm"});
    ranges.push_back({"Länge l", e.l, 0, sized, SIZE_MAX_MM, "mm"});
    // a1, the two further spacings of the grouped arrangement, the distances
    // from the bar's start to the first and from its end to the last.
    static const char* const spacing_names[5] = {"Abstand a1", "Abstand der Gruppe", "Abstand der Gruppe",
                                                 "Abstand zum ersten Dübel", "Abstand zum letzten Dübel"};
    // With free positions a1 is the smallest row of the table: the rows
    // below name what was typed.
    const bool free = variant != VARIANT_BUILT_UP && e.arrangement == FASTENERS_FREE;
    for (std::size_t i = free ? 1 : 0; i < w.distances.size(); ++i)
        ranges.push_back({spacing_names[i], w.distances[i], 0, false, SPACING_MAX_MM, "mm"});
    if (free) {
        // The positions run from the bar's start: each row of the table is
        // a spacing that is not negative, the last position lies in the bar.
        double previous = 0;
        for (double p : free_positions_m) {
            ranges.push_back({"Abstand a1,i", (p - previous) * 1000, 0, false, SPACING_MAX_MM, "mm"});
            ranges.push_back({"Lage eines Dübels", p, 0, false, length_m + 1e-9, "m"});
            previous = p;
        }
    }
    return First_Value_Out_Of_Range(ranges);
}

std::string Settings_Input_Out_Of_Range(const ComponentSettings& s) {
    std::vector<InputRange> ranges;
    if (s.Component_Variant == VARIANT_BUILT_UP) {
        // Every part the section kind has needs its width and height, a
        // flange its effective width too (b_ef = 0 would drop it from the
        // section); a part the kind does not have may hold 0.
        const int parts = Count_Section_Parts(s.section_kind);
        for (std::size_t i = 0; i < 3; ++i) {
            const bool present = static_cast<int>(i) < parts;
            const std::string part = " (" + Section_Part_Name(s.section_kind, static_cast<int>(i)) + ")";
            ranges.push_back({"Breite b" + part, s.part_width[i], 0, present, SIZE_MAX_MM, "mm"});
            ranges.push_back({"Höhe h" + part, s.part_height[i], 0, present, SIZE_MAX_MM, "mm"});
            ranges.push_back({"Breite bef" + part, s.part_effective_width[i], 0, present && i > 0, SIZE_MAX_MM, "mm"});
        }
    } else {
        ranges.push_back({"Breite b", s.section_width, 0, true, SIZE_MAX_MM, "mm"});
        // A CLT floor takes its thickness from its product.
        if (!(s.Component_Variant == VARIANT_FLOOR && s.floor_kind == 0))
            ranges.push_back({"Höhe h", s.section_height, 0, true, SIZE_MAX_MM, "mm"});
    }
    return First_Value_Out_Of_Range(ranges);
}

std::string Support_Input_Out_Of_Range(const TimberElement& e) {
    constexpr double unbounded = 1e300;
    return First_Value_Out_Of_Range(
        {{"Cf", e.springs[0], 0, false, unbounded, "kN/m"}, {"Cm", e.springs[1], 0, false, unbounded, "kNm"}});
}

std::string Split_Pieces_Out_Of_Range(const std::vector<double>& cuts, double length_m) {
    std::vector<InputRange> ranges;
    double offset = 0;
    for (double p : cuts) {
        if (!(p > offset + 1e-9) || !(p < length_m - 1e-9)) continue;
        ranges.push_back({"Abschnittslänge", p - offset, BAR_LENGTH_MIN, true, BAR_LENGTH_MAX, "m"});
        offset = p;
    }
    if (offset > 0) ranges.push_back({"Abschnittslänge", length_m - offset, BAR_LENGTH_MIN, true, BAR_LENGTH_MAX, "m"});
    return First_Value_Out_Of_Range(ranges);
}
