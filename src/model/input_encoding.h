#pragma once
// The encoding of the component input file as an editor may have left it.
// The file is code page 850 with LF or CR LF line ends; a file saved in
// another encoding is told apart before it is read (the read error says
// which encoding was found and which is expected), and names written in
// another code page are pointed out after reading (their bytes are still
// read and kept as code page 850).

#include <string>
#include <string_view>
#include <vector>

// The read error's line (code page 850) for a file in an encoding the
// readers do not take: UTF-8 with a byte-order mark, or without one where
// its quotes « » are UTF-8, UTF-16 or UTF-32 (with or without one), line
// ends of CR alone. Empty for a file they take.
std::string Input_Encoding_Fault(std::string_view bytes);

// A line whose texts look written in another code page.
struct ForeignCodePageLine {
    int line = 0;  // counted from 1
    bool utf8 = false;  // UTF-8; else ISO 8859-1 / Windows-1252
};

// The lines of `bytes` whose texts (the bytes between and around the quote
// bytes 0xAE, 0xAF) are valid UTF-8 with letters of two bytes (in code page
// 850 box-drawing characters followed by a letter, no plausible name), or
// hold umlauts of ISO 8859-1 beside letters (in code page 850 "õ ÷ ³ ─ Í ▄
// ▀"). Genuine code page 850 umlauts never count.
std::vector<ForeignCodePageLine> Foreign_Code_Page_Lines(std::string_view bytes);

// When Foreign_Code_Page_Lines finds any: a message names the lines and the
// code page found, and says that the bytes are read as code page 850. True
// then.
bool Report_Foreign_Code_Page(std::string_view bytes);
