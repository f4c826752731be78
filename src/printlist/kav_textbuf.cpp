// The print-list text buffers on top of the writer's message lists, and the
// printing of the message sink's current slot.
#include "printlist/kav_textbuf.h"

#include <cstdarg>
#include <string>
#include <string_view>

#include "base/message_sink.h"
#include "printlist/kav_writer.h"

namespace {

constexpr int Slot_Print_Buffer = 4;

bool valid_buffer(int buffer) { return buffer >= 0 && buffer < Print_Text_Buffer_Total; }

std::string_view without_newline(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    return line;
}

}  // namespace

void Begin_Print_Text(int buffer) {
    if (valid_buffer(buffer)) Kav_Open_Message_List(buffer);
}

void Add_Print_Text_Line(int buffer, const char* format, ...) {
    if (!valid_buffer(buffer) || !format) return;
    std::va_list args;
    va_start(args, format);
    const std::string line = Kav_VFormat(format, args);
    va_end(args);
    // The list cuts the line to its slot size and ignores it past 100 lines
    // or while the buffer is not in use.
    Kav_Add_Message(buffer, "%s", line.c_str());
}

void Write_Print_Text(KavStream* stream, int buffer, double width_cm) {
    if (valid_buffer(buffer)) Kav_Print_Framed_Message_Normal(stream, buffer, width_cm);
}

void Print_Current_Slot(KavStream* stream) {
    if (!Message_Sink.enabled) return;
    Begin_Print_Text(Slot_Print_Buffer);
    if (const MessageSlot* slot = Current_Message_Slot()) {
        // The leading style codes of the message window ("^b" …) mean
        // nothing in a print file; every line is printed bold instead.
        for (const std::string& line : slot->lines) {
            const std::string text(Skip_Style_Codes(without_newline(line)));
            Add_Print_Text_Line(Slot_Print_Buffer, "\xCE" "b%s", text.c_str());
        }
    }
    Write_Print_Text(stream, Slot_Print_Buffer, -1.0);
}
