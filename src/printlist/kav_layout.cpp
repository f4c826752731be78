// Layout services of the print list: the calls through which the print writers
// lay out the open print file (flags, layout, margins, vertical position,
// reserved space, stored positions, bookmarks, conversion), the printed length
// of a print text and the number formatter of the tables.

#include "printlist/kav_layout.h"

#include <cmath>
#include <cstdio>

#include "base/textfile.h"

void KAV_setLayout(KavStream* stream, int layout) {
    if (stream) stream->Printf("#SETLAYOUT\n%d\n", layout);
}

void KAV_setFlags(KavStream* stream, int flags) {
    if (stream) stream->Printf("#SETFLAGS\n %d\n", flags);
}

void KAV_setMarginsCM(KavStream* stream, int mode, double left, double right) {
    if (stream) stream->Printf("#SETMARGINS\n%d %f %f\n", mode, left, right);
}

void KAV_setYPositionCM(KavStream* stream, int mode, double dy) {
    if (stream) stream->Printf("#SETYPOS\n%d %f\n", mode, dy);
}

void KAV_reserveSpaceCM(KavStream* stream, double height) {
    if (stream) stream->Printf("#RESERVESPACE\n%f\n", height);
}

void KAV_storeYPosition(KavStream* stream, int slot) {
    if (stream) stream->Printf("#STOREYPOS\n%d\n", slot);
}

void KAV_restoreYPosition(KavStream* stream, int slot) {
    if (stream) stream->Printf("#RESTOREYPOS\n%d\n", slot);
}

void KAV_setBookmark(KavStream* stream, int code, const char* text) {
    if (!stream) return;
    stream->Printf("#BOOKMARK\n%d\n", code);
    std::string line = text ? Quotable_Text(text, -1) : std::string();
    // One text line; a line end inside the text would start a new block.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    stream->Printf(" %s\n", line.c_str());
}

void KAV_setConvertionFlags(KavStream* stream, int on) {
    if (stream) stream->Printf("#SETCONVERSION\n%d\n", on);
}

void KAV_pushMargins(KavStream* stream) {
    if (stream) stream->Printf("#PUSHMARGINS\n");
}

void KAV_popMargins(KavStream* stream, int flags) {
    if (stream) stream->Printf("#POPMARGINS\n%d\n", flags);
}

void KAV_resetMaxMargin(KavStream* stream) {
    if (stream) stream->Printf("#RESETMAXMARGIN\n");
}

int MT_String_Length(std::string_view text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == KAV_ESCAPE) {
            if (i + 1 >= text.size()) break;
            if (text[i + 1] == '{') {
                size_t end = text.find('}', i + 2);
                if (end == std::string_view::npos) break;
                i = end;
            } else {
                ++i;
            }
            continue;
        }
        if (c == '\n' || c == '\r') continue;
        ++n;
    }
    return n;
}

std::string Kav_Plain_Text(std::string_view text) {
    std::string s = Quotable_Text(text, -1);
    for (char& c : s)
        if (c == KAV_ESCAPE) c = '+';
    return s;
}
