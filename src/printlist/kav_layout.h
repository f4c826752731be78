#pragma once
// Layout services of the print list: the calls through which the print
// writers lay out the open print file (flags, layout, margins, vertical
// position, reserved space, stored positions, bookmarks, conversion), the
// printed length of a print text and the number formatter of the tables.
//
// Every call writes one keyword block into the stream; README.md beside
// this file lists them. A null stream writes nothing.

#include <string>
#include <string_view>

#include "printlist/kav_stream.h"

#include "base/numeric.h"
#include "base/textfile.h"

// The escape byte of the inline format codes. Texts in graphic records stand
// between the quote bytes QUOTE_OPEN and QUOTE_CLOSE of the text files.
inline constexpr char KAV_ESCAPE = '\xCE';

void KAV_setLayout(KavStream* stream, int layout);
void KAV_setFlags(KavStream* stream, int flags);
void KAV_setMarginsCM(KavStream* stream, int mode, double left, double right);
void KAV_setYPositionCM(KavStream* stream, int mode, double dy);
void KAV_reserveSpaceCM(KavStream* stream, double height);
void KAV_storeYPosition(KavStream* stream, int slot);
void KAV_restoreYPosition(KavStream* stream, int slot);
// `text` may be null (code 17 closes the latest group).
void KAV_setBookmark(KavStream* stream, int code, const char* text);
void KAV_setConvertionFlags(KavStream* stream, int on);
// Saves the margins, restores the saved ones (the flag word is written as
// passed), and resets the widest margin reached.
void KAV_pushMargins(KavStream* stream);
void KAV_popMargins(KavStream* stream, int flags);
void KAV_resetMaxMargin(KavStream* stream);

// Printed characters of a print text: inline codes (the escape byte with
// its letter, or a brace group) and line ends count nothing.
int MT_String_Length(std::string_view text);


// Text that came from the user (names, remarks) made safe for a print file:
// the quote bytes 0xAE/0xAF become '"' (as in every quoted string of the text
// files) and the escape byte 0xCE becomes '+', so that no user text can open
// a code or end a quoted text.
std::string Kav_Plain_Text(std::string_view text);
