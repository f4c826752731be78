// Fuzzes the layer-definition reader: the input is a definition file in a
// folder that holds a single-layer and a multi-layer result file; the layers
// found are counted and loaded.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include "objects/errors.h"
#include "objects/streams.h"
#include "platform/process.h"
#include "support/fuzz_files.h"
#include "views/view_layers.h"
#include "views/view_startup.h"

namespace {

// The first call registers the view classes, sets up exit interception, installs an error handler
// that drops reports and writes two fixed result files. Each call then replaces defs.def with the
// input and parses it into a fresh list, so definitions that name a.erg or m.erg can find layers.
// The first layer, if there is one, is loaded into a target that discards its numbers and is then
// made current. A ProcessExitCalled exception ends only the current input.
constexpr char kSingle[] = "ERG 110\n\xAE" "1\xAF \xAE" "a\xAF\n1 2\n";
constexpr char kMulti[] = "ERG 110\n\xAE" "2\xAF \xAE" "b\xAF\n3 4\nERG 110\n\xAE" "3\xAF \xAE" "c\xAF\n5 6\n";

class Sink : public FEViewLayerTarget {
public:
    void readLayerData(std::istream& is, const FEViewLayerContext&) override {
        double x = 0;
        is >> x;
    }
    void storeLayerCache(std::streambuf& cache) override { binWriteFloat(cache, 1); }
    void readLayerCache(std::streambuf& cache, const FEViewLayerContext&) override {
        float x = 0;
        binReadFloat(cache, x);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Register_View_Classes();
        Intercept_Process_Exit();
        errSetHandler([](ErrReportRecord*) { return 0; });
        // The size minus 1 keeps the literal's closing zero byte out of the file.
        Fuzz_Write(Fuzz_Folder() + "/a.erg", reinterpret_cast<const std::uint8_t*>(kSingle), sizeof kSingle - 1);
        Fuzz_Write(Fuzz_Folder() + "/m.erg", reinterpret_cast<const std::uint8_t*>(kMulti), sizeof kMulti - 1);
        return true;
    }();
    (void)ready;
    Fuzz_Write(Fuzz_Folder() + "/defs.def", data, size);
    Reset_Bin_IO_Ok();
    try {
        const std::string folder = Fuzz_Folder() + "/";
        // The version bounds 200 and 0 admit the 110 in both result files.
        FEViewLayerList list(1, "L", "N", folder.c_str(), "ERG", 200, 0, nullptr, nullptr);
        list.loadDefinitions("defs.def");
        list.layerCount();
        if (FEViewLayer* layer = list.firstLayer()) {
            Sink sink;
            layer->load(sink);
            list.setCurrentLayer(layer);
        }
    } catch (const ProcessExitCalled&) {
    }
    return 0;
}
