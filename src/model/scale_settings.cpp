// Drawing scale factors of the graphics and result areas: section depths, point
// loads, line loads, forces and limit lines.

#include "model/scale_settings.h"

#include <algorithm>

#include "base/textfile.h"
#include "model/text_io.h"

// Holds the drawing factors in one shared record, hands them out by index and carries them to and
// from the input file as text. Reading clamps each factor before storing it; writing puts out the
// record as it stands.
ScaleSettings& Scale_Settings() {
    static ScaleSettings settings;
    return settings;
}

void Reset_Scale_Settings() { Scale_Settings() = ScaleSettings{}; }

double Get_Scale_Factor_Of(const ScaleSettings* record, int index) {
    if (!record || index < 0 || index >= SCALE_FACTOR_COUNT) return 1.0;
    return record->factors[static_cast<std::size_t>(index)];
}

double Get_Scale_Factor(int index) { return Get_Scale_Factor_Of(&Scale_Settings(), index); }

// For index 4 (0.5 to 1.5), 1.8 gives 1.5 and 0.1 gives 0.5; an index without a range leaves the
// value unchanged.
double Clamp_Scale_Factor(int index, double value) {
    if (index < 0 || index >= SCALE_FACTOR_COUNT) return value;
    const ScaleRange r = Scale_Ranges[static_cast<std::size_t>(index)];
    if (!(value >= r.low)) return r.low;  // a NaN takes the lower bound too
    return std::min(value, r.high);
}

int Write_Scale_Settings(std::FILE* f, const ScaleSettings& record) {
    if (!Print_Line(f, "%d %d\n", SCALE_FACTOR_COUNT, record.word)) return 0;
    for (double v : record.factors)
        if (!Print_Line(f, " %lf", v)) return 0;
    return Print_Line(f, "\n") ? 1 : 0;
}

int Read_Scale_Settings(std::FILE* f, ScaleSettings& record) {
    if (!f) return 0;
    int n = 0, word = 0;
    if (!Scan_Decimal_Int(f, n)) return 0;
    if (!Scan_Decimal_Int(f, word)) return 0;
    record.word = word;
    // Keeps k inside the array below; `word` is already replaced when this refuses. With a count
    // of 3, factors 3 and 4 keep what the record held before.
    if (n > SCALE_FACTOR_COUNT) return 0;
    for (int k = 0; k < n; ++k) {
        double v = 0;
        if (!Scan_Double(f, v)) return 0;
        record.factors[static_cast<std::size_t>(k)] = Clamp_Scale_Factor(k, v);
    }
    return 1;
}
