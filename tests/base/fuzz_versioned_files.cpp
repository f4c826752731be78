// Feeds arbitrary bytes to the versioned data-file reader and to the
// line-number readers: every input must end in a result, never in a crash.
// The message sink is silenced: the reader's notices (shown in any mode)
// would otherwise be logged for every input and slow the run down.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "base/component_files.h"
#include "base/message_sink.h"
#include "base/versioned_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Disable_Messages();
        return true;
    }();
    (void)quiet;
    Set_Message_Mode(3);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) bytes.push_back(' ');
    FilePtr in(fmemopen(bytes.data(), bytes.size(), "rb"));
    if (!in) return 0;
    if (Begin_Read_Data(in.get(), 2.0) == 0) {
        for (int record = 0; record < 50; ++record) {
            if (Read_Data_Version(2.0) != 0) break;
            char c;
            int i;
            double d;
            std::string s;
            std::optional<std::string> t;
            if (Read_Data_Field(c, 'c', 1.0, 0) || Read_Data_Field(d, 'd', 1.0, 0) ||
                Read_Data_Field(s, 't', 1.5, 0) || Read_Data_Field(i, 'i', 2.0, 1) ||
                Read_Data_Counted_Text(t, 1.0, nullptr) || Skip_Data_Field('s'))
                break;
            Pop_Data_Version();
        }
    }
    std::rewind(in.get());
    int ints[8];
    double doubles[8];
    while (Read_Ints_From_Line(in.get(), ints) && Read_Doubles_From_Line(in.get(), doubles)) {
    }
    Reset_Data_Files();
    return 0;
}
