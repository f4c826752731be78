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

// The screen and print fonts show code page 850 bytes, except a few upper-half
// bytes that are symbols (0xC0 γ, 0xD2 and 0xB8 ψ, 0xBA α, 0xAF and 0xBB β,
// 0xCB ρ, 0xF2 ≥, 0xF3 ≤, 0xF7 ≈, 0xEC ∞, 0x88 pointer arrow, 0x8C diameter,
// 0x89 ‰, 0xA3 Δ, 0xDA φ, 0xD5 κ, 0xD6 τ, 0xCC σ, 0xC7 ν, 0xD1 ζ). The
// character a byte is drawn as:
char32_t Display_Font_Char(unsigned char byte);
// A whole text as the font shows it, in UTF-8 (inline codes are not
// interpreted here).
std::string Display_Font_To_Utf8(std::string_view bytes);
