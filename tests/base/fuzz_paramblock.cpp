// Fuzzes the readers of parameter-block heads, data parts and text blocks.
// Besides not crashing, whatever a reader accepts must be written so that it
// reads back to the same bytes when written again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/paramblock.h"
#include "base/textfile.h"

namespace {

FilePtr Read_Stream(const std::string& bytes) {
    if (bytes.empty()) return FilePtr(std::tmpfile());
    return FilePtr(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r"));
}

template <class Write>
std::string Written(Write write) {
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buf, &size);
    if (!f) std::abort();
    write(f);
    std::fclose(f);
    std::string s(buf, size);
    std::free(buf);
    return s;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

void Head_Round_Trip(const VURParamHead& head) {
    const std::string first = Written([&](std::FILE* f) { Check(Write_VURParam_Head(f, head) == 1); });
    VURParamHead back;
    auto in = Read_Stream(first);
    Check(Read_VURParam_Head(in.get(), back) == 1);
    const std::string second = Written([&](std::FILE* f) { Check(Write_VURParam_Head(f, back) == 1); });
    Check(first == second);
}

void Data_Round_Trip(const VURParamData& data) {
    const std::string first = Written([&](std::FILE* f) { Check(Write_VURParam_Data(f, data) == 1); });
    VURParamData back;
    auto in = Read_Stream(first);
    Check(Read_VURParam_Data(in.get(), 0, 0, 0, back, VURPARAM_SIZE_FROM_FILE) == 1);
    const std::string second = Written([&](std::FILE* f) { Check(Write_VURParam_Data(f, back) == 1); });
    Check(first == second);
}

void Text_Round_Trip(const std::string& text) {
    const std::string first = Written([&](std::FILE* f) { Check(Write_Text_Block(f, text) == 0); });
    auto in = Read_Stream(first);
    auto back = Read_Text_Block(in.get());
    Check(back.has_value() && back->size() == text.size());
    const std::string second = Written([&](std::FILE* f) { Check(Write_Text_Block(f, *back) == 0); });
    Check(first == second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);

    // A file of blocks as the load-case library stores them: head, data, head, data …
    {
        auto f = Read_Stream(input);
        for (int i = 0; i < 4; ++i) {
            VURParamHead head;
            if (Read_VURParam_Head(f.get(), head) == 1) Head_Round_Trip(head);
            VURParamData data;
            if (Read_VURParam_Data(f.get(), 0, 0, 0, data, VURPARAM_SIZE_FROM_FILE) == 1) Data_Round_Trip(data);
        }
    }
    // A data part read into fixed sizes, as the one caller with counts does.
    {
        auto f = Read_Stream(input);
        VURParamData data;
        if (Read_VURParam_Data(f.get(), 3, -1, 2, data, 0) == 1)
            Check(data.ints.size() == 3 && data.doubles.empty() && data.strings.size() == 2);
    }
    // Text blocks and quoted strings alone.
    {
        auto f = Read_Stream(input);
        for (int i = 0; i < 4; ++i) {
            auto text = Read_Text_Block(f.get());
            if (text && !text->empty()) Text_Round_Trip(*text);
            std::string s;
            Check(Read_Quoted_String(f.get(), s) <= QUOTED_STRING_MAX);
        }
        Find_Keyword_Line(f.get(), "#EOC", true);
    }
    return 0;
}
