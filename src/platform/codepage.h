#pragma once
// Conversion between the code pages of the program's files (850 for message
// boxes, data files and catalogues; 1252 for sheets and the print list) and
// UTF-8, which is what source literals and the outside world use.
//
// Bytes without a mapping are kept as U+FFFD on the way to UTF-8, and
// characters without a byte in the code page become '?' on the way back.

#include <string>
#include <string_view>

enum class CodePage { CP850, CP1252 };

std::string To_Utf8(std::string_view bytes, CodePage cp);
std::string From_Utf8(std::string_view utf8, CodePage cp);

// Shorthands used all over the program.
inline std::string Cp850(std::string_view utf8) { return From_Utf8(utf8, CodePage::CP850); }
inline std::string Cp1252(std::string_view utf8) { return From_Utf8(utf8, CodePage::CP1252); }
