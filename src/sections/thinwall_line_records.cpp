// Compact records of the wall lines for the plastic check of the outline mode:
// per line its wall's centroid and direction, the resultants of the unit shear
// and warping flows, its share of the torsion, area and thickness values and
// its mean warping ordinate; a curved line also gets equal pieces described by
// records of the same layout.

#include "sections/thinwall_line_records.h"

#include "sections/thinwall_integrals.h"
#include "sections/thinwall_line_values.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Rounds to the nearest whole number of pieces that each open by about pi/8: a half circle has phi
// = pi/2 and gives 8. Below pi/32 the result is 0 and up to 3 pi/32 it is 1; the filler treats
// both as no pieces. The sign of phi does not matter.
int Dwqb_Arc_Piece_Count(double phi) {
    return static_cast<int>(std::fabs(phi) * 16 / std::numbers::pi + 0.5);
}

// Writes a field only when its guard holds, so the caller must pass a zeroed record. The result is
// 1 even without a line, which is why Dwqb_Make_Line_Record tests the line itself.
int Dwqb_Fill_Line_Record(int index, DwqbLineRecord* out) {
    if (!out) return 1;
    const DwqbPartNode* R = Dwqb_Line_Record(index);
    const DwqbLine* line = Dwqb_Record_Line(R);
    if (!line) return 1;
    DwqbLineRecord& r = *out;
    const DwqbLineGeometry& g = line->geometry;
    const DwqbPartNode* root = Dwqb_Part_Tree_Root();
    r.number = line->number;
    r.line_class = line->line_class;
    DwqbSectionValues V;
    Dwqb_Calc_Section_Values(nullptr, R->raw(), &V);
    r.yc = V.yc;
    r.zc = V.zc;
    r.direction = g.direction;
    r.flows = {R->v[dwqb_flow::R1], R->v[dwqb_flow::R2], R->v[dwqb_flow::R3],
               R->v[dwqb_flow::R4], R->samples.extra[dwqb_flow::QW_Y], R->samples.extra[dwqb_flow::QW_Z]};
    if (root) {
        const double It = Dwqb_Section_Torsion_Constant();
        if (It > 0) r.torsion_share = R->v[dwqb_v::ZONE_TORSION] / It;
    }
    const double L = g.length;
    const double qt = R->samples.q_t[0];
    r.torque_y = std::cos(r.direction) * L * qt;
    r.torque_z = std::sin(r.direction) * L * qt;
    const double A = R->v[dwqb_v::A];
    r.A = A;
    r.L = L;
    if (L > 0) r.A_per_L = A / L;
    if (A > 0) {
        r.inv_A = r.inv_A_2 = 1 / A;
        const double tm = (line->t1 + line->t2) / 2;
        if (tm > 0) {
            // For a strip of area A, A / tm is its length, so d is the shorter side. With tm = 10
            // and A = 1000, d = 10, q = (2000 - 100) * 10 / 4 = 4750 and the factor is 1 / 4750.
            // As d * d never exceeds A, q stays positive.
            const double d = std::min(tm, A / tm);
            const double q = (2 * A - d * d) * d / 4;
            if (q > 0) r.shear_factor = 1 / q;
        }
        const double A2 = R->v[dwqb_v::A2], A2r = root ? root->v[dwqb_v::A2] : 0;
        if (root && A2 > 0 && A2r > 0) {
            const DwqbShearCentreRecord* S = Dwqb_Shear_Centre_Values();
            const double ym = S ? (*S)[0] : 0, zm = S ? (*S)[1] : 0;
            const double yl = R->v[dwqb_v::Y2] / A2, zl = R->v[dwqb_v::Z2] / A2;
            const double yr = root->v[dwqb_v::Y2] / A2r, zr = root->v[dwqb_v::Z2] / A2r;
            // Moves the mean ordinate to the shear centre as pole, using the line's centroid
            // relative to that of the whole section. Without shear-centre values ym and zm are 0
            // and only W / A2 remains.
            r.omega_mean = R->v[dwqb_v::W] / A2 + zm * (yl - yr) + ym * (zr - zl);
        }
    }

    // Equal pieces of a curved line.
    if (g.n_arc <= 1) return 1;
    const int n = Dwqb_Arc_Piece_Count(g.phi);
    if (n <= 1) return 1;
    r.pieces.assign(static_cast<std::size_t>(n), DwqbLineRecord{});
    for (int k = 0; k < n; ++k) {
        DwqbLineRecord& p = r.pieces[static_cast<std::size_t>(k)];
        // The line runs over -1 ... 1. For n = 4 the first piece goes from -1 to -0.5 with its
        // middle at -0.75.
        const double s0 = -1 + 2.0 * k / n, s1 = -1 + 2.0 * (k + 1) / n, sm = -1 + (2.0 * k + 1) / n;
        p.number = r.number;
        p.line_class = r.line_class;
        // The tangent turns by 2 phi over the line, from direction + phi at the start to direction
        // - phi at the end.
        p.direction = r.direction - g.phi * sm;
        double a0 = 0, y0 = 0, z0 = 0, a1 = 0, y1 = 0, z1 = 0;
        Dwqb_Line_Centre_Integrals(line, &a0, &y0, s0, &z0, nullptr, nullptr, nullptr);
        // Both integrals start at the line's beginning, so their differences belong to the piece
        // alone.
        Dwqb_Line_Centre_Integrals(line, &a1, &y1, s1, &z1, nullptr, nullptr, nullptr);
        if (a1 - a0 > 0) {
            p.yc = (y1 - y0) / (a1 - a0);
            p.zc = (z1 - z0) / (a1 - a0);
        }
        double w[5] = {0, 0, 0, 0, 0};
        // Pole system 2 with a zero offset puts the pole at the shear centre; the mid-point
        // ordinate stands for the piece's mean.
        Dwqb_Line_Warp_Values_At(R, 2, w, sm, 0, 0, false);
        p.omega_mean = w[0];
        for (std::size_t i = 0; i < p.flows.size(); ++i) p.flows[i] = r.flows[i] / n;
        p.A = r.A / n;
        p.L = r.L / n;
        p.torque_y = std::cos(p.direction) * p.L * qt;
        p.torque_z = std::sin(p.direction) * p.L * qt;
        // Reciprocals grow by n because the piece has 1 / n of the area; A_per_L is a ratio and
        // stays the same.
        p.inv_A = r.inv_A * n;
        p.inv_A_2 = r.inv_A_2 * n;
        p.shear_factor = r.shear_factor * n;
        p.A_per_L = r.A_per_L;
    }
    return 1;
}

int Dwqb_Make_Line_Record(int line, DwqbLineRecord* record) {
    if (record) *record = DwqbLineRecord{};
    if (!Dwqb_Record_Line(Dwqb_Line_Record(line))) return 0;
    return Dwqb_Fill_Line_Record(line, record);
}

int Dwqb_Add_Line_Record(DwqbShearSlot* member, void* user) {
    auto* table = static_cast<DwqbLineRecordList*>(user);
    if (!member || !table) return 1;
    if (!table->records || table->count >= table->capacity) return 0;
    DwqbLineRecord& r = table->records[table->count];
    // Clears what an earlier use left in the slot, including its pieces. The slots must already be
    // constructed records, since this assigns to them.
    r = DwqbLineRecord{};
    if (!Dwqb_Fill_Line_Record(member->line, &r)) return 0;
    ++table->count;
    return 1;
}
