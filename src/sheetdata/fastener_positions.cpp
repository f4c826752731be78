// Positions of a bar's fasteners along the bar (m from the bar's start):
// distributed at the spacing a1 from one end, grouped from both ends towards
// the middle, or given freely as a first distance and spacings.

#include "sheetdata/fastener_positions.h"

#include <algorithm>

#include "model/settings.h"
#include "sheetdata/fastener_geometry.h"

// The output is cleared before the early return, so an unsupported arrangement yields a positive
// return value with no positions. Callers must go by the size of the vector when copying.
int Distribute_Fastener_Positions(int arrangement, int from_start, int count, double first, double last, double a1,
                                  double length, std::vector<double>& positions) {
    positions.clear();
    if (count <= 0 || (arrangement != FASTENERS_EQUIDISTANT && arrangement != FASTENERS_GROUPED)) return count;
    count = std::min(count, MAX_GENERATED_POSITIONS);
    // This limit also ends the loops when a1 is 0, where the position would never reach the end of
    // the bar.
    auto room = [&] { return static_cast<int>(positions.size()) < count; };
    if (arrangement == FASTENERS_EQUIDISTANT) {
        if (from_start) {
            for (int i = 0; room(); ++i) {
                // Each position is computed from its index, so rounding does not add up along the
                // bar. With first 0.1, a1 0.5 and length 2 the result is 0.1, 0.6, 1.1 and 1.6.
                const double p = first + i * a1;
                if (!(p < length)) break;
                positions.push_back(p);
            }
        } else {
            for (int i = 0; room(); ++i) {
                const double p = (length - last) - i * a1;
                if (!(p > 0)) break;
                positions.push_back(p);
            }
        }
        return static_cast<int>(positions.size());
    }
    // For count 5, length 4, both end distances 0.2 and a1 0.5, n is 2 and the positions are 0.2,
    // 0.7, 2.0, 3.3 and 3.8.
    const int n = count / 2;
    const double middle = length / 2;
    for (int i = 0; i < n && room(); ++i) {
        const double p = first + i * a1;
        // Both groups stay strictly clear of the middle, so they cannot overlap or double the
        // middle fastener.
        if (!(p < middle)) break;
        positions.push_back(p);
    }
    if (count % 2 != 0 && room()) positions.push_back(middle);
    const double start = (length - last) - (n - 1) * a1;
    for (int i = 0; i < n && room(); ++i) {
        const double p = start + i * a1;
        // Positions at or below the middle are skipped without ending the loop, since later ones
        // may still lie above it.
        if (p > middle) positions.push_back(p);
    }
    return static_cast<int>(positions.size());
}

int Regenerate_Fastener_Positions(double length, TimberElement& e) {
    if (Component_Settings().Component_Variant == VARIANT_BUILT_UP) return 0;
    if (e.left.kind == REINF_NONE && e.right.kind == REINF_NONE) return 0;
    if (e.position_count <= 0 || e.arrangement == FASTENERS_FREE) return 0;
    std::vector<double> positions;
    // The element's distances are passed on unscaled as metres, whereas the working copy holds
    // them in mm.
    const int written = Distribute_Fastener_Positions(e.arrangement, e.auto_end_distances, e.position_count,
                                                      e.distances[3], e.distances[4], e.distances[0], length,
                                                      positions);
    e.positions = std::move(positions);
    // The count drops to what fitted, and a later call for a longer bar starts from that smaller
    // number.
    e.position_count = written;
    return 0;
}

// Rows of 100, 300 and 200 give positions 0.1, 0.4 and 0.6 with a1 = 100. The first row, though an
// end distance, takes part in the minimum.
FreeSpacingResult Free_Spacings_To_Positions(const std::vector<double>& rows_mm) {
    FreeSpacingResult r;
    double at = 0;
    for (double row : rows_mm) {
        r.a1 = std::min(r.a1, row);
        at += row / 1000;
        r.positions.push_back(at);
    }
    return r;
}

void Read_Free_Spacing_Table(SegmentSheetValues& w, std::vector<double>& rows_mm) {
    if (rows_mm.size() > FREE_SPACING_ROWS_MAX) rows_mm.resize(FREE_SPACING_ROWS_MAX);
    const FreeSpacingResult free = Free_Spacings_To_Positions(rows_mm);
    const std::size_t n = std::min(free.positions.size(), w.free_positions.size());
    std::copy_n(free.positions.begin(), n, w.free_positions.begin());
    w.count = static_cast<double>(n);
    // Without this test an empty table would write the starting value 9999 into a1.
    if (n > 0) w.distances[0] = free.a1;
}

// Reverses Free_Spacings_To_Positions: 0.1, 0.4 and 0.6 m become 100, 300 and 200 mm again. A
// negative count gives no rows.
std::vector<double> Free_Spacing_Rows(const SegmentSheetValues& w, int count) {
    std::vector<double> rows;
    double previous = 0;
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), w.free_positions.size());
    for (std::size_t k = 0; k < n; ++k) {
        rows.push_back((w.free_positions[k] - previous) * 1000);
        previous = w.free_positions[k];
    }
    return rows;
}

int Distribute_Working_Positions(SegmentSheetValues& w, double length, bool one_bar) {
    const TimberElement& e = w.element;
    std::vector<double> positions;
    const double capacity = static_cast<double>(w.free_positions.size());
    // The count is a double and is clamped before the cast, so a huge entry cannot overflow the
    // int.
    const int wanted = static_cast<int>(std::clamp(w.count, 0.0, capacity));
    const int n = Distribute_Fastener_Positions(e.arrangement, e.auto_end_distances, wanted, w.distances[3] / 1000,
                                                w.distances[4] / 1000, w.distances[0] / 1000, length, positions);
    const std::size_t kept = std::min(positions.size(), w.free_positions.size());
    std::copy_n(positions.begin(), kept, w.free_positions.begin());
    if (one_bar && n >= 0) w.count = static_cast<double>(std::min<std::size_t>(kept, static_cast<std::size_t>(n)));
    return static_cast<int>(kept);
}

namespace {

void Calc_Geometry_Hook(TimberElement& e, double d, double l, double a2, int rows, int side) {
    // Passing the element makes the calculation use its own fastener values instead of the working
    // copy's, with its own jointed section as the target.
    Calc_Fastener_Geometry(&e, e.jointed, d, l, a2, rows, side);
}

void Regenerate_Hook(TimberElement& e, double length) { Regenerate_Fastener_Positions(length, e); }

}  // namespace

void Install_Fastener_Layout_Hooks() {
    Fastener_Layout_Hooks().calc_geometry = Calc_Geometry_Hook;
    Fastener_Layout_Hooks().regenerate_positions = Regenerate_Hook;
}
