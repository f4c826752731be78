#pragma once
// The reference components under examples/ that the round-trip tests run
// on, the input file as the program writes it now, and the lines in which
// two input files differ.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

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

// A line in which two texts differ: its number (from 1) and the line of
// each, "<missing>" where that text has no such line.
struct ChangedLine {
    int number;
    std::string before, after;
    // "number: before -> after", for messages.
    std::string text() const { return std::to_string(number) + ": " + before + " -> " + after; }
};

// The lines in which `after` differs from `before`.
inline std::vector<ChangedLine> Changed_Lines(const std::string& before, const std::string& after) {
    std::istringstream a(before), b(after);
    std::vector<ChangedLine> changed;
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool more_a = static_cast<bool>(std::getline(a, x)), more_b = static_cast<bool>(std::getline(b, y));
        if (!more_a && !more_b) break;
        if (!more_a) x = "<missing>";
        if (!more_b) y = "<missing>";
        if (x != y) changed.push_back({line, x, y});
    }
    return changed;
}

}  // namespace reference_components
