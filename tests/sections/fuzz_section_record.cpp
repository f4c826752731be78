// Fuzz target: the text form of section records and the profile table search
// on arbitrary bytes.
#include "sections/profile_table.h"
#include "sections/section_record.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::tmpfile();
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::rewind(f);
    SectionRecord r;
    Section_Record_Read(f, &r);
    const int count = Profil_Count_Records(f);
    ProfileValues v{};
    std::string tag;
    if (count > 0) Profil_Search_File("IPE300", f, count, &v, &tag);
    Profil_Search_File("HEA300", f, static_cast<int>(size / kProfileRecordSize), &v, &tag);
    std::fclose(f);
    return 0;
}
