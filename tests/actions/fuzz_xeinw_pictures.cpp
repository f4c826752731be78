// Fuzzes the 24-bit bitmap reader of the actions editor's pictures through
// its real entry: the bytes become "Einwtree.bmp" of the program folder, and
// the ten tree images are built from it. Each image is either empty or has
// one 12 x 12 layer per colour, with a colour index per layer.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "actions/xeinw_sheet.h"
#include "platform/tree_view.h"
#include "support/test_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        const std::string path = Test_Temp_Path("program").string();
        std::filesystem::create_directories(path);
        // Only this folder holds pictures: the shipped ones are not found.
        for (const char* name : {"VUR_PROGRAM_PATH", "VUR_PRIVATE_DATA", "DATA"}) setenv(name, path.c_str(), 1);
        return path;
    }();
    {
        std::ofstream out(folder + "/Einwtree.bmp", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Reset_XEinw_Tree_Images();
    if (!Get_XEinw_Tree_Images_Main() || !Get_XEinw_Tree_Images_Folder()) std::abort();
    for (int i = 0; i < 10; ++i) {
        const TreeImage* image = Get_XEinw_Tree_Image(i);
        if (!image || image->colours.size() != image->layers.size()) std::abort();
        for (const TreeImageLayer& layer : image->layers)
            if (layer.width != 12 || layer.height != 12 || layer.bits.size() != 24) std::abort();
    }
    if (Get_XEinw_Tree_Image(10)) std::abort();
    Reset_XEinw_Tree_Images();
    return 0;
}
