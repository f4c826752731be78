// Fuzzes the readers of the EC1 table files: the definitions "ZIDI-Tabs.def"
// of the data folder and the values of a set, from the shipped file
// "ZIDI-Tabs.val" and from the user's "ZIDI-NADs.def". The first byte
// chooses the file; whatever is read is written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/textfile.h"
#include "nad/nad_ec1.h"
#include "support/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string root = Fuzz_Folder();
    ::setenv("DATA", (root + "/data").c_str(), 1);
    ::setenv("RUDA", (root + "/ruda").c_str(), 1);
    NadEC1Tables block;
    switch (data[0] % 3) {
        case 0:
            Fuzz_Write(root + "/data/NAD/ZIDI-Tabs.def", data + 1, size - 1);
            Nad_Read_EC1_Definitions(&block);
            break;
        case 1:
            Fuzz_Write(root + "/data/NAD/ZIDI-Tabs.val", data + 1, size - 1);
            Nad_Init_EC1_Tables(&block);
            Nad_Read_EC1_Values(0, "Deutschland", &block);
            break;
        default:
            Fuzz_Write(root + "/ruda/ZIDI-NADs.def", data + 1, size - 1);
            Nad_Init_EC1_Tables(&block);
            Nad_Read_EC1_Values(1, "Deutschland", &block);
            break;
    }
    FilePtr out(std::tmpfile());
    if (out) Nad_Write_EC1_Block(out.get(), &block);
    Nad_Free_EC1_Tables(&block);
    return 0;
}
