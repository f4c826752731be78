// Fuzz target: the answer files of the environment's tools, "Quabrint.res"
// (multi-cut and single-set answers) and "Wornival.tmp".

#include <cstdint>
#include <cstdio>

#include "shell/env_tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "rb");
    if (!f) return 0;
    switch (data[0] % 3) {
        case 0: Read_Multi_Cut_Answer(f, 1 + data[0] / 3 % 10); break;
        case 1: Read_Single_Cut_Answer(f); break;
        default: Read_Selected_Component(f);
    }
    std::fclose(f);
    Clear_Cut_Results();
    return 0;
}
