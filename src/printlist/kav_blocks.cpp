// Writers of the small keyword blocks of a print file: include, contents entry,
// page break, macro and mask libraries, text block, message block and the short
// forms of the flag, position and margin blocks.

#include "printlist/kav_blocks.h"

#include <string>

#include "platform/paths.h"
#include "printlist/kav_layout.h"

namespace {
// One text line: no line end inside, the user's bytes made safe.
std::string one_line(std::string_view text) {
    // Line ends are replaced after Kav_Plain_Text, so those in its result are caught too. Each
    // becomes one space, so a CR LF pair gives two. A line end left in would push the rest of the
    // text to the start of a new line, where the keywords stand.
    std::string s = Kav_Plain_Text(text);
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}
}  // namespace

void Kav_Write_Include(KavStream* stream, std::string_view file) {
    // Every writer here does nothing on a null stream.
    if (!stream) return;
    std::string name = one_line(Path_File(Normalize_Separators(file)));
    // The doubled percent signs print as single ones, so "a.kav" is written as %PROJ%a.kav.
    stream->Printf("\n#INCLUDE\n%%PROJ%%%s\n", name.c_str());
}

void Kav_Write_Contents(KavStream* stream, std::string_view entry, bool blank_before) {
    if (!stream) return;
    stream->Printf("%s#CONTENTS\n %s\n", blank_before ? "\n" : "", one_line(entry).c_str());
}

void Kav_Write_New_Page(KavStream* stream) {
    if (stream) stream->Printf("#NEWPAGE\n");
}

void Kav_Write_Lib_Macro(KavStream* stream, std::string_view program) {
    if (stream) stream->Printf("\n#LIBMACRO\n%%EXEC%%\\%s\\DATA\\BORT_KAV.MAC\n", one_line(program).c_str());
}

void Kav_Write_Lib_Mask(KavStream* stream) {
    // The path is passed as an argument because its percent signs would be read as conversions in
    // the format string.
    if (stream) stream->Printf("\n#LIBMASK\n%s\n", "%FONT%\\MASKEN.KAV");
}

void Kav_Write_Text_Block(KavStream* stream, std::string_view text) {
    if (!stream) return;
    stream->Printf("#SHOWTEXT\n");
    size_t pos = 0;
    // The <= lets an empty text through once, which writes one blank text line.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // A final line end opens no further line: "a\n" leaves an empty rest at pos 2 and stops
        // after " a", while "a\n\nb" keeps its blank middle line.
        if (nl == std::string_view::npos && line.empty() && pos > 0) break;
        stream->Printf(" %s\n", one_line(line).c_str());
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    stream->Printf("#END_OF_TEXT\n\n");
}

void Kav_Write_Message_Block(KavStream* stream, std::string_view text, unsigned number) {
    if (!stream) return;
    // The number is used only when the text is empty.
    if (text.empty()) stream->Printf("\n#TX\n REVADEDEV-Fehler %u.\n", number);
    else stream->Printf("\n#TX\n REVADEDEV:\n %s\n", one_line(text).c_str());
}

void Kav_Write_Set_Flags(KavStream* stream, int flags) {
    if (stream) stream->Printf("#SETFLAGS\n %d\n\n", flags);
}

void Kav_Write_Set_Y_Position(KavStream* stream, int mode, std::string_view value) {
    if (stream) stream->Printf("#SETYPOS\n%d %s\n", mode, one_line(value).c_str());
}

void Kav_Write_Set_Margins(KavStream* stream, int mode, double left) {
    // %f writes six decimals: mode 1 and left 2.5 give "1 2.500000 0".
    if (stream) stream->Printf("#SETMARGINS\n%d %f 0\n", mode, left);
}

void Kav_Write_Reset_Margins(KavStream* stream, int mode) {
    if (stream) stream->Printf("#SETMARGINS\n%d 0 0\n", mode);
}
