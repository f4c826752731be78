// Feeds arbitrary bytes to the NAD file reader, the old-list readers and the
// EC1 block reader: every input must end in a result, never in a crash, and
// whatever set is read must be written again.

#include <cstdint>
#include <cstdio>
#include <string>

#include "nad/nad_legacy.h"
#include "nad/nad_set.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FilePtr in(std::tmpfile());
    if (!in) return 0;
    std::fwrite(data, 1, size, in.get());
    std::rewind(in.get());
    NadSet set;
    if (Nad_Read_Set(in.get(), &set)) {
        FilePtr out(std::tmpfile());
        Nad_Write_Set(out.get(), &set);
    }
    std::rewind(in.get());
    NadEC2Params ec2;
    NadEC3Params ec3;
    NadEC5Params ec5;
    NadEC0Params ec0;
    Nad_Read_EC2_Block(in.get(), &ec2);
    Nad_Read_EC3_Block(in.get(), &ec3, 0);
    Nad_Read_EC5_Block(in.get(), &ec5, 0);
    Nad_Read_EC0_Block(in.get(), &ec0, 0);
    NadLegacyFactors factors;
    Nad_Read_Legacy_Factors(in.get(), &factors);
    std::rewind(in.get());
    NadEC1Tables tables;
    tables.tables[0].emplace();
    tables.tables[0]->rows = 3;
    tables.tables[0]->columns = 2;
    Nad_Read_EC1_Block(in.get(), &tables);
    return 0;
}
