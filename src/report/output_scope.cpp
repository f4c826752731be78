// The output-scope settings of the print list carried in the input file's
// section "globale Daten": 33 integers (room for 50) and 50 triples.

#include "report/output_scope.h"

#include <charconv>
#include <initializer_list>
#include <string>

#include "base/textfile.h"

OutputScope& Output_Scope() {
    static OutputScope scope;
    return scope;
}

void Reset_Output_Scope() { Output_Scope().s.fill(0); }

void Clear_Output_Scope_All() { Output_Scope() = OutputScope{}; }

namespace {

// Values per line of the 13 lines of the scalar part (s0 to s32).
constexpr std::initializer_list<int> LINE_SIZES = {3, 3, 3, 3, 2, 3, 3, 1, 2, 2, 1, 1, 6};

bool write_ints(std::FILE* f, const int* v, int n) {
    std::string line;
    char number[16];
    for (int k = 0; k < n; ++k) {
        line += ' ';
        line.append(number, std::to_chars(number, number + sizeof number, v[k]).ptr);
    }
    line += '\n';
    return std::fwrite(line.data(), 1, line.size(), f) == line.size();
}

}  // namespace

int Read_Output_Scope(std::FILE* f, int version) {
    OutputScope& o = Output_Scope();
    if (!f) return 1;
    if (version <= 7) {
        for (int k = 0; k < 25; ++k)
            if (!Scan_Decimal_Int(f, o.s[static_cast<std::size_t>(k)])) return 1;
        return 0;
    }
    for (int k = 0; k < 33; ++k)
        if (!Scan_Decimal_Int(f, o.s[static_cast<std::size_t>(k)])) return 1;
    if (version == 8) return 0;
    for (auto& t : o.triples)
        for (int& v : t)
            if (!Scan_Decimal_Int(f, v)) return 1;
    return 0;
}

int Write_Output_Scope(std::FILE* f) {
    if (!f) return 1;
    const OutputScope& o = Output_Scope();
    int at = 0;
    for (int n : LINE_SIZES) {
        if (!write_ints(f, &o.s[static_cast<std::size_t>(at)], n)) return 1;
        at += n;
    }
    for (const auto& t : o.triples)
        if (!write_ints(f, t.data(), 3)) return 1;
    return std::ferror(f) ? 1 : 0;
}
