#pragma once
// Range checks of values read from a file the user can hand over. A value
// outside its range is refused: the refusal (Note_Read_Refusal, the read
// error's second line) names it as it was read, the shortest text that reads
// back as the value and never rounded into the range, with the range:
// "<what> = <value> <unit> (erlaubt: ...)". `what` and `unit` are UTF-8; the
// note is code page 850.

#include <initializer_list>
#include <string>
#include <string_view>

// True when the value lies within [min, max] ((min, max] with min_exclusive).
bool Check_Read_Range(std::string_view what, double value, double min, bool min_exclusive, double max,
                      std::string_view unit);
// The same for a value that is saved with `decimals` decimals: the value as
// it will be saved is held to the range, so that the file can be read again;
// the refusal names the value as written and as it would be saved:
// "<what> = 1e-07 (gespeichert mit 3 Nachkommastellen: 0; erlaubt: ...)".
bool Check_Saved_Range(std::string_view what, double value, int decimals, double min, bool min_exclusive, double max,
                       std::string_view unit);
bool Check_Read_Int(std::string_view what, int value, int min, int max);
// A code word that takes one of a few values.
bool Check_Read_Code(std::string_view what, int value, std::initializer_list<int> allowed);
// A switch: 0 or 1.
inline bool Check_Read_Switch(std::string_view what, int value) { return Check_Read_Int(what, value, 0, 1); }
// A switch saved as a decimal number ("0.000000", "1.000000"): exactly 0 or
// 1; any other value (2, 0.5, 0.999999) is refused, named as it was read.
bool Check_Read_Number_Switch(std::string_view what, double value);
// A count of records that follow: from 0 to max. A negative count is refused
// where it stands, naming itself, before anything after it is misread.
inline bool Check_Read_Count(std::string_view what, int value, int max) { return Check_Read_Int(what, value, 0, max); }
// The shortest C-locale text that reads back as the value.
std::string Value_As_Read(double value);
