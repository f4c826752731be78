// Fuzz target: the user's text blocks read into the print list. The written
// text must keep every user line inside its block: no escape or quote byte of
// the user's survives, and the block ends with its own end line.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "../support/fuzz_files.h"
#include "base/component_files.h"
#include "printlist/kav_stream.h"
#include "report/input_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const std::string id = Fuzz_Folder() + "/POS";
    Set_Component_Identification(id.c_str());
    const int block = data[0] % 5;
    Fuzz_Write(id + "_TX" + std::to_string(block) + ".LST", data + 1, size - 1);
    KavStream out;
    Dru_Print_Text_Block(&out, block);
    const std::string& t = out.Text();
    if (t.find('\xCE') != std::string::npos || t.find('\xAE') != std::string::npos ||
        t.find('\xAF') != std::string::npos)
        std::abort();
    if (block >= 1 && block <= 3 && t.size() >= 13 && t.compare(t.size() - 13, 13, "#END_OF_TEXT\n") != 0)
        std::abort();
    return 0;
}
