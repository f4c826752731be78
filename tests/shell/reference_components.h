#pragma once
// The reference components under examples/ that the round-trip tests run
// on, and the input file as the program writes it now.

#include <cstdio>
#include <string>

#include "model/input_file.h"

namespace reference_components {

struct Example {
    const char* folder;
    int application;
};

inline constexpr Example EXAMPLES[] = {{"two-span", 171},          {"two-span-din1052", 171}, {"cantilever-plates", 171},
                                       {"three-span-nailed", 172}, {"floor-joists", 173},     {"clt-floor", 173}};

// The input file as the program writes it now.
inline std::string Written_Input() {
    std::FILE* f = std::tmpfile();
    if (!f) return {};
    Write_Input_File(f);
    std::string out;
    std::rewind(f);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
    std::fclose(f);
    return out;
}

}  // namespace reference_components
