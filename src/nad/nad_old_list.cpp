// The old single list file "NADs-EC2.DEF" of the user's folder, which held
// every user set of earlier releases: entries begin at a line "#NAD", with the
// set number and the quoted name, followed by the blocks in their old forms.

#include "nad/nad_old_list.h"

#include <cstdlib>

#include "base/textfile.h"
#include "nad/nad_common.h"

std::optional<NadOldEntryHead> Nad_Next_Old_Entry(std::FILE* f) {
    if (!f) return std::nullopt;
    while (std::optional<std::string> line = Read_Line_Stripped(300, f)) {
        if (line->compare(0, 4, "#NAD") != 0) continue;
        NadOldEntryHead head;
        const std::string rest = line->substr(4);
        const char* start = rest.c_str();
        char* end = nullptr;
        const long number = std::strtol(start, &end, 10);
        if (end != start) {
            head.number = static_cast<int>(number);
            const std::size_t open = rest.find(QUOTE_OPEN);
            if (open != std::string::npos) {
                const std::size_t close = rest.find(QUOTE_CLOSE, open + 1);
                head.name = rest.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1)
                                .substr(0, QUOTED_STRING_MAX);
                return head;
            }
        } else {
            NadScanner s(f);
            s.Int(head.number);
        }
        Read_Quoted_String(f, head.name);
        return head;
    }
    return std::nullopt;
}
