// Small reading helpers of the load and check-set text forms, on top of the
// base text-file conventions.

#include "loads/scan.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/textfile.h"

// Turns text into numbers for the record readers: several ints from one line, one single-precision
// value, or an int looked at ahead of time. Failure shows in the return value, and an oversized
// float also leaves a refusal text.
int Read_Line_Ints(std::FILE* f, std::span<int> out) {
    for (int& v : out) v = 0;
    std::optional<std::string> line = Read_Line_Stripped(201, f);
    if (!line) return -1;
    int converted = 0;
    const char* p = line->c_str();
    for (int& v : out) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(p, &end, 10);
        // The first word that is no int, or is out of range, ends the conversion: "7 x 3" gives 7,
        // 0, 0 and returns 1.
        if (end == p || errno != 0 || value < INT_MIN || value > INT_MAX) break;
        v = static_cast<int>(value);
        p = end;
        ++converted;
    }
    return converted;
}

bool Scan_Float(std::FILE* f, double& value) {
    double d = 0.0;
    if (!Scan_Double(f, d)) return false;
    // A number beyond single precision would become infinite.
    if (std::fabs(d) > FLT_MAX) {
        char text[64];
        std::snprintf(text, sizeof text, "Zahl zu gro\xE1: %g", d);
        Note_Read_Refusal(text);
        return false;
    }
    value = static_cast<double>(static_cast<float>(d));
    return true;
}

bool Peek_Decimal_Int(std::FILE* f, int& value) {
    if (!f) return false;
    const long pos = std::ftell(f);
    const bool ok = Scan_Decimal_Int(f, value);
    // The look ahead may have run into the end of the file.
    std::clearerr(f);
    std::fseek(f, pos, SEEK_SET);
    return ok;
}
