// Fuzzes the readers of the fastener catalogue files of the private data
// path: the first byte chooses the file, the rest is its content. Whatever a
// reader takes must stay within its table's limits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "materials/fastener_catalogue.h"
#include "materials/fastener_files.h"
#include "support/fuzz_files.h"

namespace {

struct FastenerFile {
    const char* name;
    int (*read)();
};

const std::array<FastenerFile, 18> Files = {{
    {"ec5_nagel.dat", Read_Nail_File},
    {"ec5_klammer.dat", Read_Staple_File},
    {"ec5_schraube.dat", Read_Screw_File},
    {"ec5_assy_plus_vg_z.dat", Read_Assy_Z_File},
    {"ec5_assy_plus_vg_s.dat", Read_Assy_S_File},
    {"ec5_spax_s_vg.dat", Read_Spax_S_Vg_File},
    {"ec5_spax_s_tg.dat", Read_Spax_S_Tg_File},
    {"ec5_spax_t_tg.dat", Read_Spax_T_Tg_File},
    {"ec5_sondernagel.dat", Read_Special_Nail_File},
    {"ec5_simpson_cna.dat", Read_Simpson_Cna_File},
    {"ec5_simpson_csa.dat", Read_Simpson_Csa_File},
    {"ec5_ringduebel_a1.dat", Read_Ring_Connector_File},
    {"ec5_schduebel_c1.dat", Read_Disc_C1_File},
    {"ec5_schduebel_c5.dat", Read_Disc_C5_File},
    {"ec5_schduebel_c10.dat", Read_Disc_C10_File},
    {"ec5_schduebel_B1.dat", Read_Disc_B1_File},
    {"ec5_schduebel_c2.dat", Read_Disc_C2_File},
    {"ec5_schduebel_c11.dat", Read_Disc_C11_File},
}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const FastenerFile& file = Files[data[0] % Files.size()];
    const std::string folder = Fuzz_Folder() + "/private";
    Fuzz_Write(folder + "/" + file.name, data + 1, size - 1);
    ::setenv("VUR_PRIVATE_DATA", folder.c_str(), 1);
    Reset_Fastener_Tables();
    file.read();
    Reset_Fastener_Tables();
    return 0;
}
