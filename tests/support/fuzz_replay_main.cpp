// Replays the seeds and regression inputs of one fuzz target through its
// entry point, in the normal test build: every file of the folders (and every
// file) named on the command line is handed to LLVMFuzzerTestOneInput once.
// A crash, a sanitizer finding or an abort of the target fails the test; a
// folder named that holds no input fails too. A target whose seed folder
// does not exist yet gets the empty input alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            for (const auto& e : fs::recursive_directory_iterator(argv[i], ec))
                if (e.is_regular_file()) inputs.push_back(e.path());
        } else if (fs::is_regular_file(argv[i], ec)) {
            inputs.emplace_back(argv[i]);
        } else {
            std::fprintf(stderr, "no such seed folder or file: %s\n", argv[i]);
            return 1;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty() && argc > 1) {
        std::fprintf(stderr, "no seeds to replay\n");
        return 1;
    }
    if (inputs.empty()) {
        // A target without seeds yet: at least the empty input runs.
        std::printf("no seeds: the empty input replayed\n");
        LLVMFuzzerTestOneInput(nullptr, 0);
        return 0;
    }
    for (const fs::path& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "replay %s (%zu bytes)\n", p.c_str(), bytes.size());
        std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());  // exactly the input's bytes, as the fuzzer hands them
        LLVMFuzzerTestOneInput(copy.data(), copy.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
