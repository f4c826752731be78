#pragma once
// Writers of the small keyword blocks of a print file: include, contents
// entry, page break, macro and mask libraries, text block, message block and
// the short forms of the flag, position and margin blocks. Texts that come
// from the user are made safe with Kav_Plain_Text before they are written.

#include <string_view>

#include "printlist/kav_stream.h"

// "\n#INCLUDE\n%PROJ%<file>\n": another print file of the component folder,
// named without a folder (a folder in `file` is dropped).
void Kav_Write_Include(KavStream* stream, std::string_view file);
// "#CONTENTS\n <entry>\n" (with an empty line before it when `blank_before`).
void Kav_Write_Contents(KavStream* stream, std::string_view entry, bool blank_before);
void Kav_Write_New_Page(KavStream* stream);
// "\n#LIBMACRO\n%EXEC%\<program>\DATA\BORT_KAV.MAC\n".
void Kav_Write_Lib_Macro(KavStream* stream, std::string_view program);
// "\n#LIBMASK\n%FONT%\MASKEN.KAV\n".
void Kav_Write_Lib_Mask(KavStream* stream);
// "#SHOWTEXT\n", one text line per line of `text`, "#END_OF_TEXT\n\n".
void Kav_Write_Text_Block(KavStream* stream, std::string_view text);
// "\n#TX\n REVADEDEV:\n <text>\n", or for a number without text
// "\n#TX\n REVADEDEV-Fehler %u.\n".
void Kav_Write_Message_Block(KavStream* stream, std::string_view text, unsigned number);
// The short forms: "#SETFLAGS\n %d\n\n", "#SETYPOS\n%d %s\n" with the value
// as given ("1", "1.0", "-0.25", "0"), "#SETMARGINS\n%d %f 0\n" or
// "#SETMARGINS\n%d 0 0\n" for the reset.
void Kav_Write_Set_Flags(KavStream* stream, int flags);
void Kav_Write_Set_Y_Position(KavStream* stream, int mode, std::string_view value);
void Kav_Write_Set_Margins(KavStream* stream, int mode, double left);
void Kav_Write_Reset_Margins(KavStream* stream, int mode);
