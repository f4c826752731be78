// The group sweep of the outline mode: the whole section's values, then per
// part its values referred to the whole centroid, the first moments of the open
// wall carried along its lines in chain order, and the part's unit shear flows;
// finally the cell torsion flows scaled to a unit torque and the warping
// integrals of the lines and parts.

#include "sections/thinwall_group_sweep.h"

#include "sections/thinwall_integrals.h"
#include "sections/thinwall_line_values.h"
#include "sections/thinwall_unit_flows.h"

#include <cmath>

namespace {

DwqbSweepBuffer& Buffer() {
    static DwqbSweepBuffer buffer;
    return buffer;
}

DwqbNode* Sweep_Node_At(int index) {
    DwqbModel& m = Dwqb_Model();
    if (index < 0 || static_cast<std::size_t>(index) >= m.nodes.size()) return nullptr;
    return &m.nodes[static_cast<std::size_t>(index)];
}

constexpr int kReached = 0x1000;

}  // namespace

double Dwqb_Line_Sector_Increment(const DwqbLineGeometry& g) {
    if (g.n_arc == 0) return g.y1 * g.z2 - g.z1 * g.y2;
    // Chord from p1 to p2 round the centre C, then the sector itself.
    return g.My * (g.z2 - g.z1) - g.Mz * (g.y2 - g.y1) - 2 * g.phi * g.R * g.R;
}

int Dwqb_Sweep_Root(DwqbPartNode* root, void* user) {
    auto* buffer = static_cast<DwqbSweepBuffer*>(user);
    if (!root || !buffer) return 1;
    Dwqb_Calc_Section_Values(nullptr, root->raw(), &buffer->whole);
    for (DwqbNode& n : Dwqb_Model().nodes) {
        n.counter = n.use_count;
        n.flags = 0;
        n.S[0] = n.S[1] = 0;
    }
    return 1;
}

int Dwqb_Sweep_Group_Values(DwqbPartNode* group, void* user) {
    auto* buffer = static_cast<DwqbSweepBuffer*>(user);
    if (!group || !buffer) return 1;
    DwqbSectionValues& V = buffer->group;
    Dwqb_Calc_Section_Values(nullptr, group->raw(), &V);
    // Centroid and principal axes of the part's wall (second integral set).
    const auto& v = group->v;
    const double second[6] = {v[dwqb_v::A2], v[dwqb_v::Y2], v[dwqb_v::Z2], v[dwqb_v::YY2], v[dwqb_v::YZ2], v[dwqb_v::ZZ2]};
    DwqbPrincipalRecord p{};
    Dwqb_Calc_Principal_Record(second, &p);
    V.yc = p[1];
    V.zc = p[2];
    V.alpha = p[11];
    V.I_eta = p[12];
    V.I_zeta = p[13];
    // The part's second moments about the centroid of the whole section.
    const double yc = buffer->whole.yc, zc = buffer->whole.zc;
    const double A = v[dwqb_v::A], Sy = v[dwqb_v::Y], Sz = v[dwqb_v::Z];
    V.Iz = A * yc * yc + v[dwqb_v::YY] - 2 * yc * Sy;
    V.Iyz = A * yc * zc + v[dwqb_v::YZ] - (zc * Sy + yc * Sz);
    V.Iy = A * zc * zc + v[dwqb_v::ZZ] - 2 * zc * Sz;
    return 1;
}

int Dwqb_Sweep_Member_Moments(DwqbShearSlot* member, void* user) {
    auto* buffer = static_cast<DwqbSweepBuffer*>(user);
    if (!member || !buffer) return 1;
    DwqbPartNode* R = Dwqb_Line_Record(member->line);
    const DwqbLine* line = Dwqb_Record_Line(R);
    if (!line) return 1;
    DwqbLineSamples& s = R->samples;
    s.q_yz = {};
    s.q_t = {};
    s.q_w = {};
    s.extra = {};
    s.cell_term = 0;
    const DwqbSectionValues& G = buffer->group;
    const double yg = G.yc, zg = G.zc;
    const double ca = std::cos(G.alpha), sa = std::sin(G.alpha);
    const double Qy = R->v[dwqb_v::Y2] - yg * R->v[dwqb_v::A2];
    const double Qz = R->v[dwqb_v::Z2] - zg * R->v[dwqb_v::A2];
    const double total_eta = ca * Qy + sa * Qz, total_zeta = ca * Qz - sa * Qy;

    const double sector = Dwqb_Line_Sector_Increment(line->geometry);
    s.extra[dwqb_flow::SECTOR] = sector;
    s.warp_start = 0;
    s.warp_end = sector;

    for (std::size_t i = 0; i < kDwqbSamplePoints.size(); ++i) {
        const double x = kDwqbSamplePoints[i];
        double a = 0, qy = 0, qz = 0;
        Dwqb_Line_Centre_Integrals(line, &a, &qy, x, &qz, nullptr, nullptr, nullptr);
        const double py = qy - yg * a - (1 + x) * Qy / 2;
        const double pz = qz - zg * a - (1 + x) * Qz / 2;
        s.q_yz[2 + i] = {ca * py + sa * pz, ca * pz - sa * py};
    }

    DwqbNode* start = Sweep_Node_At(line->start);
    DwqbNode* end = Sweep_Node_At(line->end);
    const bool fresh = (member->flags & DWQB_CHAIN_JUNCTION) != 0;
    if (!(member->flags & DWQB_CHAIN_BACKWARD)) {
        double in_eta = 0, in_zeta = 0;
        if (!fresh && start) {
            in_eta = start->S[0];
            in_zeta = start->S[1];
        }
        s.q_yz[0] = {in_eta, in_zeta};
        s.q_yz[1] = {in_eta + total_eta, in_zeta + total_zeta};
        if (end) {
            end->S[0] += s.q_yz[1][0];
            end->S[1] += s.q_yz[1][1];
        }
    } else {
        double in_eta = 0, in_zeta = 0;
        if (!fresh && end) {
            in_eta = end->S[0];
            in_zeta = end->S[1];
        }
        const double out_eta = in_eta + total_eta, out_zeta = in_zeta + total_zeta;
        s.q_yz[0] = {-out_eta, -out_zeta};
        s.q_yz[1] = {-in_eta, -in_zeta};
        if (start) {
            start->S[0] += out_eta;
            start->S[1] += out_zeta;
        }
    }
    if (start) start->flags |= kReached;
    if (end) end->flags |= kReached;
    return 1;
}

int Dwqb_Sweep_Groups() {
    DwqbSweepBuffer& B = Buffer();
    B = DwqbSweepBuffer{};
    DwqbPartNode* root = Dwqb_Part_Tree_Root();
    const bool group = root && root->is_group();
    if (group) {
        Dwqb_Sweep_Root(root, &B);
        DwqbPartVisitor visitor;
        visitor.group_pre = Dwqb_Sweep_Group_Values;
        visitor.member = Dwqb_Sweep_Member_Moments;
        visitor.group_post = Dwqb_Part_Shear_Flows_Visit;
        visitor.user2 = &B;
        visitor.user4 = &B;
        for (DwqbPartNode* child : root->children)
            if (child && !Visit_Section_Part_Tree(child, visitor)) break;

        auto& v = root->v;
        v[dwqb_flow::R1] = B.sums[0];
        v[dwqb_flow::R2] = B.sums[1];
        v[dwqb_flow::R3] = B.sums[2];
        v[dwqb_flow::R4] = B.sums[3];
        v[dwqb_flow::K_YY] = B.sums[4] * v[dwqb_v::A2];
        v[dwqb_flow::K_YZ] = B.sums[5] * v[dwqb_v::A2];
        v[dwqb_flow::K_ZZ] = B.sums[6] * v[dwqb_v::A2];
        v[dwqb_flow::TORQUE] = B.sums[7];
        root->cells = B.cells;

        // The cell flows were formed for a unit rate of twist (G = 1); a unit
        // torque twists the section by 1 / It, It being the open walls' term
        // and the cells' torque together. The start value becomes the flow
        // of a unit torque; the end value stays that of a unit twist, which
        // the warping ordinates along the line go with.
        const double It = v[dwqb_v::ZONE_TORSION] + B.sums[7];
        const double f = It != 0 ? 1 / It : 0;
        for (DwqbPartNode* part : root->children) {
            if (!part || !part->is_group()) continue;
            for (const DwqbShearSlot& m : part->members)
                if (DwqbPartNode* R = Dwqb_Line_Record(m.line)) R->samples.q_t[0] *= f;
        }
    }
    Dwqb_Calc_Warping_Integrals();
    return 1;
}
