// Feeds arbitrary bytes to the readers of the model's text sections: the
// element block of "Abschnitte" at several format versions, "globale Daten",
// and the load payload lines. Every input must end in a result, never in a
// crash.
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/bars.h"
#include "model/loads.h"
#include "model/settings.h"
#include "combination/factors.h"
#include "nad/nad_set.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The national-annex hooks of the program are in place, so that the set
    // named in the settings section is looked up and applied as at start-up.
    static const bool hooks = [] {
        Register_Combination_Nad_Hooks();
        Nad_Fill_Builtin_Defaults();
        return true;
    }();
    (void)hooks;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) bytes.push_back(' ');
    Reset_Bar_List();
    BeamBar* bar = Insert_Bar(nullptr);
    for (int version : {5, 29, 61, 67}) {
        FilePtr in(fmemopen(bytes.data(), bytes.size(), "rb"));
        if (!in) return 0;
        Globale_Format_Version() = version;
        Read_Timber_Element(in.get(), bar);
    }
    {
        FilePtr in(fmemopen(bytes.data(), bytes.size(), "rb"));
        if (!in) return 0;
        static std::FILE* quiet = std::freopen("/dev/null", "w", stdout);  // the reader prints its header
        (void)quiet;
        Reset_Component_Settings();
        Read_Component_Settings(in.get());
    }
    {
        FilePtr in(fmemopen(bytes.data(), bytes.size(), "rb"));
        if (!in) return 0;
        LineLoad l;
        PointLoad p;
        while (Read_Line_Load_Line(in.get(), l) && Read_Point_Load_Line(in.get(), p)) {
        }
    }
    return 0;
}
