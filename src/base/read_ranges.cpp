// Range checks of values read from a file the user can hand over.

#include "base/read_ranges.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "base/numeric.h"
#include "base/textfile.h"
#include "platform/codepage.h"

std::string Value_As_Read(double value) {
    char text[64];
    // Without a format or precision to_chars picks the shortest digits that read back as the same
    // double, so 0.1 stays "0.1". It writes no terminating zero, hence the string built from the
    // range.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return "?";
    return std::string(text, end);
}

namespace {

// At most six significant digits, enough for round limits: 0.5 gives "0.5", 1000000 gives "1e+06".
std::string Bound_Text(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Named_Value(std::string_view what, std::string_view value, std::string_view unit) {
    std::string s(what);
    s += " = ";
    s += value;
    if (!unit.empty()) {
        s += ' ';
        s += unit;
    }
    return s;
}

}  // namespace

namespace {

// Whether `checked` lies in the range; otherwise notes the refusal naming
// `value` as written, with `note` (UTF-8) before the range.
bool Range_Holds(std::string_view what, double value, double checked, std::string_view note, double min,
                 bool min_exclusive, double max, std::string_view unit) {
    // A NaN fails either comparison and is therefore refused, whatever the bounds.
    const bool above_min = min_exclusive ? checked > min : checked >= min;
    if (above_min && checked <= max) return true;
    // Names the value as written even when its rounded form was checked. 12 m against an exclusive
    // 0 and a max of 10 gives "<what> = 12 m (erlaubt: über 0 bis 10 m)".
    std::string text = Named_Value(what, Value_As_Read(value), unit) + " (" + std::string(note) + "erlaubt: " +
                       (min_exclusive ? "über " : "ab ") + Bound_Text(min) + " bis " + Bound_Text(max);
    if (!unit.empty()) text += " " + std::string(unit);
    Note_Read_Refusal(Cp850(text + ")"));
    return false;
}

}  // namespace

bool Check_Read_Range(std::string_view what, double value, double min, bool min_exclusive, double max,
                      std::string_view unit) {
    return Range_Holds(what, value, value, "", min, min_exclusive, max, unit);
}

bool Check_Saved_Range(std::string_view what, double value, int decimals, double min, bool min_exclusive, double max,
                       std::string_view unit) {
    // Rounding comes before the check and can change the outcome either way: with 3 decimals,
    // 1e-07 becomes 0 and fails an exclusive minimum of 0, while 10.0004 becomes 10 and passes a
    // maximum of 10.
    const double saved = Round_To_Decimals(value, decimals);
    const std::string note = "gespeichert mit " + std::to_string(decimals) + " Nachkommastellen: " +
                             Value_As_Read(saved) + "; ";
    return Range_Holds(what, value, saved, note, min, min_exclusive, max, unit);
}

bool Check_Read_Int(std::string_view what, int value, int min, int max) {
    // Both ends belong to the range; the switch and count checks of the header rely on this for 0
    // and their maximum.
    if (value >= min && value <= max) return true;
    Note_Read_Refusal(Cp850(Named_Value(what, std::to_string(value), "") + " (erlaubt: " + std::to_string(min) +
                            " bis " + std::to_string(max) + ")"));
    return false;
}

bool Check_Read_Number_Switch(std::string_view what, double value) {
    // Compared exactly, without a tolerance, so 0.999999 is refused; -0.0 equals 0.0 and passes.
    if (value == 0.0 || value == 1.0) return true;
    Note_Read_Refusal(Cp850(Named_Value(what, Value_As_Read(value), "") + " (erlaubt: 0 oder 1)"));
    return false;
}

bool Check_Read_Code(std::string_view what, int value, std::initializer_list<int> allowed) {
    for (int a : allowed)
        if (a == value) return true;
    // The list is built only for a refusal: 1, 2 and 4 give "1, 2, 4". With no allowed values
    // every code is refused.
    std::string list;
    for (int a : allowed) list += (list.empty() ? "" : ", ") + std::to_string(a);
    Note_Read_Refusal(Cp850(Named_Value(what, std::to_string(value), "") + " (erlaubt: " + list + ")"));
    return false;
}
