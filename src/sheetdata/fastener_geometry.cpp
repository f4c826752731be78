// Fastener rows in the joints of a built-up section and the bar's net section
// values: each row is placed across the width or over the height, driven from
// one face or both, its holes are deducted from the parts' areas (and, for rows
// across the width, from their second moments), and the moduli and centroid
// depths follow.

#include "sheetdata/fastener_geometry.h"

#include <algorithm>

#include "connections/conn_factors.h"
#include "connections/conn_joint_values.h"
#include "connections/conn_predicates.h"
#include "model/settings.h"
#include "sheetdata/segment_values.h"

namespace {

// Places the fastener rows of a jointed section and derives its net areas, second moments, moduli
// and centroid depth. The inputs come from an element or from the shared sheet values, the part
// sizes from the component settings. The gross values are laid down first, then each row entry is
// recorded in one of four lists together with its hole deductions, and the moduli are formed last
// from what remains. Lengths are in cm and are turned into mm only for the hole calculation.
struct Inputs {
    int kind = 0, entry = 0, bolt = 0, predrilled = 0, fitted = 0, section_kind = 0;
};

// An element's values are also written into the shared sheet values, and a null element reads them
// back. A call with an element therefore decides what later calls without one compute.
Inputs Take_Inputs(const TimberElement* element) {
    SegmentSheetValues& w = Segment_Sheet_Values();
    Inputs in;
    if (element) {
        in = {element->fastener_kind, element->size_index, element->bolt_diameter_index, element->predrilled,
              element->fitted_bolt, element->doubling};
        w.current_kind = in.kind;
        w.element.fastener_kind = in.kind;
        w.element.size_index = in.entry;
        w.element.bolt_diameter_index = in.bolt;
        w.element.predrilled = in.predrilled;
        w.element.fitted_bolt = in.fitted;
        w.element.doubling = in.section_kind;
    } else {
        in = {w.current_kind, w.element.size_index, w.element.bolt_diameter_index, w.element.predrilled,
              w.element.fitted_bolt, w.element.doubling};
    }
    return in;
}

// The running net values of the parts while holes are deducted.
class NetSection {
public:
    // Starts from the gross values in the component settings; the centroid offsets and moments
    // start at zero. The inputs and the result are held by reference and must outlive this object.
    NetSection(JointedSection& r, const Inputs& in, double d) : r_(r), in_(in), d_(d) {
        const ComponentSettings& c = Component_Settings();
        for (std::size_t i = 0; i < 3; ++i) {
            inertia_[i] = c.part_inertia[i];
            area_[i] = c.part_area[i];
        }
    }
    // Hole area (cm²) of one fastener through a timber thickness t (cm).
    double Hole(double t) const {
        // A fastener that ends before a part yields a zero or negative thickness, which must count
        // as no hole. Otherwise cm go in as mm and mm² come back as cm²: 960 mm² gives 9.6.
        if (!(t > 0)) return 0;
        return Calc_Fastener_Hole_Area(in_.kind, 10 * d_, in_.entry, in_.bolt, in_.predrilled, in_.fitted, 10 * t) /
               100;
    }
    // One row entry into list `list` with holes through parts p and q; a
    // horizontal entry also leaves the parts' second moments at depths zp, zq.
    void Add(int list, const FastenerRow& row, int p, double tp, double zp, int q, double tq, double zq) {
        const std::size_t k = static_cast<std::size_t>(list);
        // A full list drops the entry together with its deductions, so the net values match the
        // rows listed.
        if (r_.row_count[k] >= static_cast<int>(FASTENER_ROW_LIST_CAPACITY)) return;
        r_.rows[k][static_cast<std::size_t>(r_.row_count[k]++)] = row;
        Deduct(p, Hole(tp), zp, row.orientation == 1);
        Deduct(q, Hole(tq), zq, row.orientation == 1);
    }
    void Finish(int parts) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(parts); ++i) {
            r_.inertia[i] = inertia_[i];
            // W = I / (h/2) with the gross height, the same for both edges: a 10 x 20 cm part
            // without holes has I = 6666.7 cm4 and W = 666.7 cm3. A part without height gets 0
            // instead of a division by zero.
            const double w = r_.height[i] > 0 ? 2 * inertia_[i] / r_.height[i] : 0;
            r_.modulus[i] = r_.modulus_2[i] = w;
        }
    }

private:
    void Deduct(int part, double hole, double z, bool from_inertia) {
        const std::size_t i = static_cast<std::size_t>(part);
        // The net area shrinks for either orientation. The second moment follows only for
        // horizontal rows, where the hole enters as a strip with both ends at the same depth z and
        // the running values carry over from hole to hole.
        r_.net_area[i] -= hole;
        if (from_inertia && hole != 0)
            Accumulate_Strip_Section(&inertia_[i], &centroid_[i], &moment_[i], &area_[i], z, z, hole, 0);
    }
    JointedSection& r_;
    const Inputs& in_;
    double d_;
    std::array<double, 3> inertia_{}, area_{}, centroid_{}, moment_{};
};

}  // namespace

void Calc_Fastener_Geometry(const TimberElement* element, JointedSection& r, double d, double l, double a, int n,
                            int side) {
    const Inputs in = Take_Inputs(element);
    const ComponentSettings& c = Component_Settings();
    r.row_count = {0, 0, 0, 0};
    // Row offsets centred on zero: n = 4 and a = 6 give -9, -3, 3 and 9.
    auto u = [&](int i) { return i * a - (n - 1) * a / 2; };
    const bool through = in.kind == 29 || in.kind == 30 || Is_Ring_Or_Disc_Connector(in.kind);
    // These kinds pass through the whole joint, so the requested side is dropped and the length is
    // replaced by the full thickness in each case below.
    if (through) side = 0;

    const double b0 = c.part_width[0], b1 = c.part_width[1], b2 = c.part_width[2];
    const double h0 = c.part_height[0], h1 = c.part_height[1], h2 = c.part_height[2];
    auto part = [&](std::size_t i) {
        r.width[i] = c.part_width[i];
        r.height[i] = c.part_height[i];
        r.inertia[i] = c.part_inertia[i];
        r.gross_area[i] = r.net_area[i] = c.part_area[i];
    };
    part(0);
    part(1);
    r.second_width[1] = c.part_effective_width[1];
    const int kind = in.section_kind;
    if (kind < 0 || kind > 8) return;

    NetSection net(r, in, d);
    // Without rows the cases still run to the end, so depths and moduli come out for the gross
    // section.
    const bool rows = in.kind >= 0 && n >= 1;
    // Gross areas, so the centroid depth does not move with the holes.
    const std::array<double, 3> A{c.part_area[0], c.part_area[1], c.part_area[2]};
    auto centroid = [&](int parts) {
        double sum = 0, moment = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(parts); ++i) {
            sum += A[i];
            moment += r.part_depth[i] * A[i];
        }
        r.centroid_depth = sum != 0 ? moment / sum : 0;
    };
    // Which sides get row i: first side (odd rows or all), second side (even rows or all).
    auto first_side = [&](int i) { return side == 1 || i % 2 == 1; };
    // With side 1 each row is driven from both sides. Otherwise the rows alternate: of five rows,
    // 1 and 3 go to the first side and 0, 2 and 4 to the second.
    auto second_side = [&](int i) { return side == 1 || i % 2 == 0; };
    // Caps the loops only; the offsets are still centred on the full n.
    const int count = std::min(n, 1000);

    switch (kind) {
        case 0:
            // No rows are placed here, so the lists stay empty and both parts keep their gross
            // values.
            r.second_width[0] = c.part_effective_width[0];
            r.part_depth[0] = r.centroid_depth = h0 / 2;
            // A bar without doubling in a built-up component: the flange's
            // values stand beside the web's (taken whole above), its section
            // modulus with them.
            net.Finish(2);
            return;
        case 1:
        case 3: {
            r.part_depth[1] = h1 / 2;
            r.part_depth[0] = h1 + h0 / 2;
            centroid(2);
            if (through) l = h0 + h1;
            for (int i = 0; rows && i < count; ++i) {
                // Part 1 lies on part 0, and z runs downward from the centre of the part the
                // fastener enters. From part 1 with h1 = 4, h0 = 16 and l = 12, the hole takes 4
                // cm of part 1 and min(16, 8) = 8 cm of part 0.
                if (side == 0)
                    net.Add(0, {0, 1, u(i), u(i), -h1 / 2, l - h1 / 2}, 1, h1, 0, 0, std::min(h0, l - h1), 0);
                else
                    net.Add(2, {0, 1, u(i), u(i), h0 / 2, h0 / 2 - l}, 0, h0, 0, 1, std::min(h1, l - h0), 0);
            }
            net.Finish(2);
            return;
        }
        case 2:
        case 5:
        case 7: {
            // Must come before the first row, because it sets the net area of part 2 back to
            // gross.
            part(2);
            r.second_width[2] = c.part_effective_width[2];
            if (kind == 7) r.width[0] = 2 * b0;
            r.part_depth[1] = h1 / 2;
            r.part_depth[0] = h1 + h0 / 2;
            r.part_depth[2] = h1 + h0 + h2 / 2;
            centroid(3);
            if (through) l = h0 + h1 + h2;
            // 2 when the fastener is longer than the part it enters and the middle part together,
            // so that it reaches the third part; otherwise 1.
            const int j_top = h0 + h1 < l ? 2 : 1, j_bottom = h0 + h2 < l ? 2 : 1;
            for (int i = 0; rows && i < count; ++i) {
                if (first_side(i)) {
                    const double t0 = std::min(h0, l - h1);
                    if (kind == 7) {
                        // Kind 7 has two webs of width b0 flush with the flange edges, so each row
                        // gives two entries: b1 = 20 and b0 = 4 put them at -8 and +8. Both deduct
                        // from part 0, which stands for the pair.
                        net.Add(0, {0, j_top, u(i) + (b0 - b1) / 2, u(i) + (b0 - b1) / 2, -h1 / 2, l - h1 / 2}, 1, h1,
                                0, 0, t0, 0);
                        net.Add(1, {0, j_top, u(i) + (b1 - b0) / 2, u(i) + (b1 - b0) / 2, -h1 / 2, l - h1 / 2}, 1, h1,
                                0, 0, t0, 0);
                    } else {
                        net.Add(0, {0, j_top, u(i), u(i), -h1 / 2, l - h1 / 2}, 1, h1, 0, 0, t0, 0);
                    }
                }
                if (second_side(i)) {
                    const double t0 = std::min(h0, l - h2);
                    if (kind == 7) {
                        net.Add(2, {0, j_bottom, u(i) + (b0 - b2) / 2, u(i) + (b0 - b2) / 2, h2 / 2, h2 / 2 - l}, 2,
                                h2, 0, 0, t0, 0);
                        net.Add(3, {0, j_bottom, u(i) + (b2 - b0) / 2, u(i) + (b2 - b0) / 2, h2 / 2, h2 / 2 - l}, 2,
                                h2, 0, 0, t0, 0);
                    } else {
                        net.Add(2, {0, j_bottom, u(i), u(i), h2 / 2, h2 / 2 - l}, 2, h2, 0, 0, t0, 0);
                    }
                }
            }
            net.Finish(3);
            return;
        }
        case 4: {
            r.part_depth[0] = h0 / 2;
            r.part_depth[1] = h1 / 2;
            centroid(2);
            if (through) l = 2 * b1 + b0;
            const int j = b0 + b1 < l ? 2 : 1;
            for (int i = 0; rows && i < count; ++i) {
                // The parts are flush at the top, so the offset from part 1's centre is converted
                // to part 0's, positive upward here: h0 = 24, h1 = 10 and u = 2 lie 7 cm deep, 5
                // cm above the centre at 12.
                const double z0 = (h0 - h1) / 2 - u(i);
                if (first_side(i)) net.Add(0, {1, j, -b1 / 2, -b1 / 2 + l, u(i), u(i)}, 1, l - b0, u(i), 0, b0, z0);
                if (second_side(i)) net.Add(1, {1, j, b1 / 2, b1 / 2 - l, u(i), u(i)}, 1, l - b0, u(i), 0, b0, z0);
            }
            net.Finish(2);
            return;
        }
        case 6:
        case 8: {
            part(2);
            r.second_width[2] = c.part_effective_width[2];
            if (kind == 8) r.width[0] = 2 * b0;
            r.part_depth[0] = h0 / 2;
            r.part_depth[1] = h1 / 2;
            r.part_depth[2] = h0 - h2 / 2;
            centroid(3);
            double l1 = l, l2 = l;
            if (through) {
                // Kind 6 has part 0 in the middle with a piece on either side; kind 8 has it as
                // two boards around the inner part.
                l1 = kind == 6 ? 2 * b1 + b0 : b1 + 2 * b0;
                l2 = kind == 6 ? 2 * b2 + b0 : b2 + 2 * b0;
            }
            const int j1 = b0 + b1 < l1 ? 2 : 1, j2 = b0 + b2 < l2 ? 2 : 1;
            // y of the entry faces: kind 8 measures from the inner part's
            // centre, shifted outward by the board.
            const double y1 = kind == 8 ? b1 / 2 + b0 : b1 / 2;
            const double y2 = kind == 8 ? b2 / 2 + b0 : b2 / 2;
            for (int i = 0; rows && i < count; ++i) {
                // The lower rows mirror the upper ones: with n = 4 and a = 6, row 0 sits at -9
                // above and +9 below, nearest the outer edge in both.
                const double up = u(i), wp = -u(i);
                const double z0_top = (h0 - h1) / 2 - up, z0_bottom = (h2 - h0) / 2 + wp;
                auto upper = [&](int list, double y, double length) {
                    net.Add(list, {1, j1, y, y + length, up, up}, 1, l1 - b0, up, 0, b0, z0_top);
                };
                auto lower = [&](int list, double y, double length) {
                    net.Add(list, {1, j2, y, y + length, wp, wp}, 2, l2 - b0, wp, 0, b0, z0_bottom);
                };
                // Lists 0 and 1 hold the upper rows from the two sides, lists 2 and 3 the lower
                // ones; the negative length of the second side drives the fastener back towards
                // the first.
                if (first_side(i)) {
                    upper(0, -y1, l1);
                    lower(2, -y2, l2);
                }
                if (second_side(i)) {
                    upper(1, y1, -l1);
                    lower(3, y2, -l2);
                }
            }
            net.Finish(3);
            return;
        }
        default: return;
    }
}
