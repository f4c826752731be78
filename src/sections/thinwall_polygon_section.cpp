// The thin-walled section as a polygonal multi-material section for the plastic
// checks: every wall line becomes a polygon group bounded by its real outline,
// with its own steel law and a prestrain plane that carries the line's warping
// ordinates as a plane fitted by least squares.

#include "sections/thinwall_polygon_section.h"

#include "sections/thinwall_parts.h"

#include <cmath>
#include <utility>
#include <vector>

// Function table through which this code reaches the polygon sections; it has to be filled before
// a build.
DwqbMassiveHooks Dwqb_Massive_Hooks;

// Lists the entries a build calls without testing them. steel_grade and validate are left out
// because they are tested where they are used.
bool Dwqb_Massive_Hooks_Installed() {
    const DwqbMassiveHooks& h = Dwqb_Massive_Hooks;
    return h.create_section && h.release_section && h.get_mode && h.set_mode && h.define_bilinear_law && h.add_law &&
           h.add_group && h.add_node && h.add_edge && h.set_group_prestrain && h.get_group_prestrain && h.group_count &&
           h.group_at;
}

// Sections come from the create_section hook, so the owning pointers give them back through
// release_section instead of deleting them.
void DwqbMassiveRelease::operator()(MassiveSection* s) const {
    if (s && Dwqb_Massive_Hooks.release_section) Dwqb_Massive_Hooks.release_section(s);
}

// ------------------------------------------------------------------ fitted planes

DwqbFittedPlane Dwqb_Fit_Warping_Plane(const DwqbPlaneFitInput& in, double ym, double zm) {
    // The first set describes the outline area that carries the plane, the second set and the
    // warping integrals the centre line on which the ordinates are known. R0, Ry and Rz are
    // therefore centre-line integrals of f, f y and f z, while the matrix of the fit uses the
    // outline. At the point (py, pz) the terms added to w cancel and f = w.
    const auto& [A, Sy, Sz, Iyy, Iyz, Izz] = in.first;
    const auto& [A2, Sy2, Sz2, Iyy2, Iyz2, Izz2] = in.second;
    const auto& [Sw, Swy, Swz, Sww] = in.warping;
    // the warping field about the pole: f = w + c + zm y - ym z
    const double c = in.pz * ym - in.py * zm;
    const double R0 = c * A2 - ym * Sz2 + zm * Sy2 + Sw;
    const double Ry = c * Sy2 - ym * Iyz2 + zm * Iyy2 + Swy;
    const double Rz = c * Sz2 - ym * Izz2 + zm * Iyz2 + Swz;
    // normal equations of the least-squares plane over the line's area
    const double a = A * Iyy - Sy * Sy, b = A * Iyz - Sy * Sz, d = A * Izz - Sz * Sz;
    // eps0 has been eliminated, which leaves a ky + b kz = u and b ky + d kz = v. For an area
    // centred on the origin with Iyz = 0 this reduces to ky = Ry / Iyy and kz = Rz / Izz.
    const double D = d * a - b * b;
    const double u = A * Ry - Sy * R0, v = A * Rz - Sz * R0;
    DwqbFittedPlane out;
    // An area without extent in some direction gives no unique plane; the result then stays
    // unsolved and the caller must check that flag.
    if (D == 0 || A == 0) return out;
    out.solved = true;
    out.ky = (d * u - b * v) / D;
    out.kz = (a * v - b * u) / D;
    out.eps0 = (R0 - Sy * out.ky - Sz * out.kz) / A;
    const double e = out.eps0, ky = out.ky, kz = out.kz;
    // sums[0] is the integral of f squared on the centre line and sums[1] that of the plane
    // squared on the outline. sums[2] to sums[4] are the integrals of the plane, plane times y and
    // plane times z. Dwqb_Finish_Tsg_Planes needs them totalled over all fitted lines.
    out.sums[0] = Sww + c * c * A2 + zm * zm * Iyy2 + ym * ym * Izz2 +
                  2 * (c * Sw + zm * Swy - ym * Swz + c * zm * Sy2 - c * ym * Sz2 - zm * ym * Iyz2);
    out.sums[1] = A * e * e + Iyy * ky * ky + Izz * kz * kz + 2 * (e * (Sy * ky + Sz * kz) + ky * kz * Iyz);
    out.sums[2] = A * e + Sy * ky + Sz * kz;
    out.sums[3] = Sy * e + Iyy * ky + Iyz * kz;
    out.sums[4] = Sz * e + Iyz * ky + Izz * kz;
    return out;
}

// Only collects values already stored in the line record, so the outline and warping integrals
// must be formed before a build.
DwqbPlaneFitInput Dwqb_Plane_Fit_Input(const DwqbPartNode& r) {
    namespace v = dwqb_v;
    DwqbPlaneFitInput in;
    in.first = {r.v[v::A], r.v[v::Y], r.v[v::Z], r.v[v::YY], r.v[v::YZ], r.v[v::ZZ]};
    in.second = {r.v[v::A2], r.v[v::Y2], r.v[v::Z2], r.v[v::YY2], r.v[v::YZ2], r.v[v::ZZ2]};
    in.warping = {r.v[v::W], r.v[v::WY], r.v[v::WZ], r.v[v::WW]};
    in.py = r.samples.pole_u;
    in.pz = r.samples.pole_v;
    return in;
}

// ------------------------------------------------------------------ conversion

namespace {

using PolygonPoint = std::pair<double, double>;

// Same test as Dwqb_Segment_Used; the two have to stay in step.
bool In_Use(const DwqbOutlineSegment& s) { return (s.flags & SEG_DEFINED) && !(s.flags & SEG_UNSET); }

// The outline of a line as a closed polygon: every piece in use, arcs in
// 2n chords; coincident points and points inside a straight run dropped,
// so that a straight wall is its four corners.
std::vector<PolygonPoint> Line_Polygon(const DwqbLine& L) {
    std::vector<PolygonPoint> raw;
    for (const DwqbOutlineSegment& s : L.outline) {
        if (!In_Use(s)) continue;
        const int m = std::max(1, 2 * s.n);
        PolygonPoint p;
        // Only the first piece adds its start point. Each later piece is taken to begin where the
        // previous one ended.
        if (raw.empty()) {
            Dwqb_Segment_Point(-1, &s, &p.first, &p.second);
            raw.push_back(p);
        }
        for (int i = 1; i <= m; ++i) {
            // The last parameter is set to exactly 1 so that rounding cannot move the end of the
            // piece. With n = 4 there are 8 chords and t runs -0.75, -0.5 and so on up to 1.
            const double t = i == m ? 1.0 : -1.0 + 2.0 * i / m;
            Dwqb_Segment_Point(t, &s, &p.first, &p.second);
            raw.push_back(p);
        }
    }
    double scale = 0;
    for (const PolygonPoint& p : raw) scale = std::max(scale, std::fabs(p.first) + std::fabs(p.second));
    // The tolerance follows the size of the coordinates: a largest |y| + |z| of 50 gives 5e-8.
    const double eps = 1e-9 * std::max(scale, 1e-30);
    auto same = [&](const PolygonPoint& a, const PolygonPoint& b) {
        return std::fabs(a.first - b.first) <= eps && std::fabs(a.second - b.second) <= eps;
    };
    // b lies inside the straight run a - c
    auto inside = [&](const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c) {
        const double uy = b.first - a.first, uz = b.second - a.second;
        const double vy = c.first - b.first, vz = c.second - b.second;
        const double cross = uy * vz - uz * vy;
        const double lu = std::hypot(uy, uz), lv = std::hypot(vy, vz);
        // The cross product bounds the sine of the turn at b, and the positive dot product demands
        // that the run goes on forwards, so a point where the outline doubles back is kept.
        return std::fabs(cross) <= 1e-9 * lu * lv && uy * vy + uz * vz > 0;
    };
    std::vector<PolygonPoint> out;
    for (const PolygonPoint& p : raw) {
        if (!out.empty() && same(out.back(), p)) continue;
        if (out.size() >= 2 && inside(out[out.size() - 2], out.back(), p)) out.back() = p;
        else out.push_back(p);
    }
    while (out.size() >= 2 && same(out.front(), out.back())) out.pop_back();
    // the run through the closing point
    for (bool changed = true; changed && out.size() >= 3;) {
        changed = false;
        // The outline may begin in the middle of a straight face. Dropping a point gives its
        // neighbours a new partner, hence the repeat until nothing changes. The first point is not
        // repeated at the end; the caller adds the closing edge.
        if (inside(out[out.size() - 2], out.back(), out.front())) {
            out.pop_back();
            changed = true;
        } else if (inside(out.back(), out.front(), out[1])) {
            out.erase(out.begin());
            changed = true;
        }
    }
    return out;
}

}  // namespace

// Member step of the walk: returns 1 to go on, also for a slot without a valid line, and 0 to stop
// the build when the law, the group or the closing edge cannot be made.
int Dwqb_Line_To_Polygon_Group(DwqbShearSlot* member, void* context) {
    auto* ctx = static_cast<DwqbTsgContext*>(context);
    const DwqbMassiveHooks& h = Dwqb_Massive_Hooks;
    DwqbModel& m = Dwqb_Model();
    if (!member || !ctx || !ctx->section || member->line < 0 || member->line >= static_cast<int>(m.lines.size()))
        return 1;
    const DwqbLine& L = m.lines[static_cast<std::size_t>(member->line)];
    ++ctx->lines;
    StressStrainLaw* law = h.add_law(ctx->section, L.number, 2, "DWQB", &ctx->law);
    if (!law) return 0;
    SectionGroup* group = h.add_group(ctx->section, L.number, law);
    if (!group) return 0;
    ctx->group = group;
    const DwqbPartNode* record = Dwqb_Line_Record(member->line);
    // An auxiliary line keeps its law and an empty group but gets no polygon and no plane, and
    // adds nothing to the sums.
    if (record && record->kind == DWQB_NODE_AUX_LINE) return 1;

    ctx->first = ctx->previous = nullptr;
    for (const PolygonPoint& p : Line_Polygon(L)) {
        SectionNode* node = h.add_node(ctx->section, ctx->last_node + 1, p.first * 0.01, p.second * 0.01);
        // The node and edge counters run on across all lines and advance only on success. After a
        // refused node or edge, previous stays where it was, so the next edge spans the gap.
        if (!node) continue;
        ++ctx->last_node;
        if (!ctx->first) {
            ctx->first = ctx->previous = node;
            continue;
        }
        if (!h.add_edge(ctx->section, group, ctx->last_edge + 1, ctx->previous, node, 0)) continue;
        ++ctx->last_edge;
        ctx->previous = node;
    }
    if (ctx->first && ctx->previous && ctx->first != ctx->previous) {
        if (!h.add_edge(ctx->section, group, ctx->last_edge + 1, ctx->previous, ctx->first, 0)) return 0;
        ++ctx->last_edge;
    }

    DwqbPrestrain plane;
    if (record) {
        const DwqbFittedPlane fit = Dwqb_Fit_Warping_Plane(Dwqb_Plane_Fit_Input(*record), ctx->ym, ctx->zm);
        if (fit.solved) {
            for (std::size_t k = 0; k < 5; ++k) ctx->sums[k] += fit.sums[k];
            // The factors match the coordinates scaled by 0.01: with ky = 3 and y = 20 the product
            // 60 * 0.0001 = 0.006 equals (3 * 0.01) * (20 * 0.01).
            plane = {fit.eps0 * 0.0001, fit.ky * 0.01, fit.kz * 0.01, DWQB_PRESTRAIN_ACTIVE};
        }
    }
    h.set_group_prestrain(group, &plane);
    return 1;
}

int Dwqb_New_Tsg_Part(DwqbPartNode*, void* context) {
    auto* ctx = static_cast<DwqbTsgContext*>(context);
    if (!ctx || !Dwqb_Massive_Hooks.create_section) return 0;
    MassiveSection* s = Dwqb_Massive_Hooks.create_section(ctx->section_counter + 1);
    if (!s) return 0;
    ++ctx->section_counter;
    // owned holds the section, and resetting it releases one left from before; section is only a
    // plain pointer to the same object for the steps that follow.
    ctx->owned.reset(s);
    ctx->section = s;
    return 1;
}

int Dwqb_Finish_Tsg_Planes(const DwqbPartNode* root, DwqbTsgContext* ctx) {
    const DwqbMassiveHooks& h = Dwqb_Massive_Hooks;
    if (!ctx || !ctx->section) return 1;
    // The hooks hand out and take back a copy of the prestrain, so each change is a read, a step
    // and a write.
    auto for_each_group = [&](auto step) {
        const int n = h.group_count(ctx->section);
        for (int i = 0; i < n; ++i) {
            SectionGroup* g = h.group_at(ctx->section, i);
            if (!g) continue;
            DwqbPrestrain p;
            h.get_group_prestrain(g, &p);
            step(p);
            h.set_group_prestrain(g, &p);
        }
    };
    auto& S = ctx->sums;
    if (root) {
        namespace v = dwqb_v;
        const double A = root->v[v::A], Sy = root->v[v::Y], Sz = root->v[v::Z];
        const double Iyy = root->v[v::YY], Iyz = root->v[v::YZ], Izz = root->v[v::ZZ];
        // Finds one plane which, added to every group, makes the integrals of the planes and their
        // moments in y and z vanish over the whole section. A zero determinant skips this shift.
        const double det = A * (Iyy * Izz - Iyz * Iyz) - Sy * (Sy * Izz - Iyz * Sz) + Sz * (Sy * Iyz - Iyy * Sz);
        if (det != 0) {
            // Cramer's rule for M x = -(int plane, int plane y, int plane z)
            const double b0 = -S[2], b1 = -S[3], b2 = -S[4];
            const double d0 = b0 * (Iyy * Izz - Iyz * Iyz) - Sy * (b1 * Izz - Iyz * b2) + Sz * (b1 * Iyz - Iyy * b2);
            const double d1 = A * (b1 * Izz - Iyz * b2) - b0 * (Sy * Izz - Iyz * Sz) + Sz * (Sy * b2 - b1 * Sz);
            const double d2 = A * (Iyy * b2 - b1 * Iyz) - Sy * (Sy * b2 - b1 * Sz) + b0 * (Sy * Iyz - Iyy * Sz);
            const double de = d0 / det, dky = d1 / det, dkz = d2 / det;
            for_each_group([&](DwqbPrestrain& p) {
                p.eps0 += de * 0.0001;
                p.ky += dky * 0.01;
                p.kz += dkz * 0.01;
            });
            // Adding a plane q to p changes the squared integral by 2 int p q + int q^2. As q
            // solves M x = -S, int q^2 is minus int p q, so a single product with the old S[2] to
            // S[4] remains.
            S[1] += de * S[2] + dky * S[3] + dkz * S[4];
        }
    }
    // Scales all planes alike so that their squared integral equals that of the warping field;
    // S[0] = 4 and S[1] = 1 give f = 2. It must follow the shift, which changes S[1], and it keeps
    // the vanished resultants at zero. Nearly equal sums need no scaling, and an S[1] negligible
    // beside S[0] would give a huge factor.
    if (std::fabs(S[1] - S[0]) > 1e-8 * (std::fabs(S[0]) + std::fabs(S[1])) && std::fabs(S[1]) > 1e-8 * std::fabs(S[0])) {
        const double f = std::sqrt(std::fabs(S[0] / S[1]));
        for_each_group([&](DwqbPrestrain& p) {
            p.eps0 *= f;
            p.ky *= f;
            p.kz *= f;
        });
    }
    return 1;
}

// ------------------------------------------------------------------ build

DwqbTsgState& Dwqb_Tsg_State() {
    // never destroyed: its sections are released through the steel
    // library, which may be gone when statics are torn down at exit
    static DwqbTsgState* state = new DwqbTsgState;
    return *state;
}

// Slot 0 holds the model with the default law, slot 1 the one with a given law. The state keeps
// ownership, and the next build of the same slot releases the section.
MassiveSection* Dwqb_Tsg_Model(int slot) {
    if (slot < 0 || slot > 1) return nullptr;
    return Dwqb_Tsg_State().models[static_cast<std::size_t>(slot)].get();
}

int Dwqb_Tsg_Error(int slot) {
    if (slot < 0 || slot > 1) return 1;
    return Dwqb_Tsg_State().errors[static_cast<std::size_t>(slot)];
}

namespace {

// The default steel law of the section: grade 5 at the section's thickest
// wall, its design strength fy / 1.1 and a slight hardening.
bool Default_Law(DwqbLawRecord* out) {
    const DwqbMassiveHooks& h = Dwqb_Massive_Hooks;
    double t_max = Dwqb_Section_Values.t_max;
    // The outline mode's whole-section value takes precedence over the general record when it has
    // been formed.
    if (const DwqbSectionValues* w = Dwqb_Whole_Values()) t_max = w->t_max;
    double E = 0, fy = 0;
    if (!h.steel_grade || !h.steel_grade(5, t_max, &E, &fy)) return false;
    // fy = 235 gives fd = 213.6, and the last argument below is then fd / 150 = 1.42.
    const double fd = 0.9090909090909091 * fy;
    return h.define_bilinear_law(E, fd, 150, fd * 0.006666666666666667, out) != 0;
}

// Sets bit 0x10000 of the library mode for its lifetime and restores the old mode on every return
// path. It calls the hooks unchecked, so it may only be created after the installed test.
class ModeGuard {
public:
    ModeGuard() : mode_(Dwqb_Massive_Hooks.get_mode()) { Dwqb_Massive_Hooks.set_mode(mode_ | 0x10000); }
    ~ModeGuard() { Dwqb_Massive_Hooks.set_mode(mode_); }
    ModeGuard(const ModeGuard&) = delete;
    ModeGuard& operator=(const ModeGuard&) = delete;

private:
    int mode_;
};

}  // namespace

int Dwqb_Build_Tsg_Section(const DwqbLawRecord* law) {
    const std::size_t slot = law ? 1 : 0;
    DwqbTsgState& state = Dwqb_Tsg_State();
    // The old model goes first, so a failed build leaves the slot empty with its error set to 1.
    state.models[slot].reset();
    state.errors[slot] = 0;
    auto fail = [&]() {
        state.context.owned.reset();
        state.context.section = nullptr;
        state.errors[slot] = 1;
        return 0;
    };
    if (!Dwqb_Massive_Hooks_Installed()) return fail();
    ModeGuard mode;
    DwqbTsgContext& ctx = state.context;
    // A fresh context restarts the counters and sums and drops any section still owned from an
    // earlier run.
    ctx = DwqbTsgContext{};
    if (law) ctx.law = *law;
    else if (!Default_Law(&ctx.law)) return fail();
    DwqbPartNode* root = Dwqb_Part_Tree_Root();
    if (!root) return fail();
    if (!Dwqb_New_Tsg_Part(root, &ctx)) return fail();
    if (const DwqbShearCentreRecord* sc = Dwqb_Shear_Centre_Values()) {
        ctx.ym = (*sc)[0];
        ctx.zm = (*sc)[1];
    }
    DwqbPartVisitor visitor;
    visitor.root_pre = &Dwqb_New_Tsg_Part;
    visitor.root_post = [](DwqbPartNode* r, void* c) {
        return Dwqb_Finish_Tsg_Planes(r, static_cast<DwqbTsgContext*>(c));
    };
    visitor.member = &Dwqb_Line_To_Polygon_Group;
    visitor.user1 = visitor.user4 = &ctx;
    // Visit_Section_Part_Tree runs only the group-level steps of one part, so the section is
    // created before this loop and the planes are finished once after it, when the sums cover all
    // parts.
    for (DwqbPartNode* part : root->children) {
        if (!part) continue;
        if (!Visit_Section_Part_Tree(part, visitor)) return fail();
    }
    Dwqb_Finish_Tsg_Planes(root, &ctx);
    if (Dwqb_Massive_Hooks.validate) Dwqb_Massive_Hooks.validate(ctx.section);
    state.models[slot] = std::move(ctx.owned);
    // The context outlives the build; clearing the pointer keeps it from referring to a section
    // now owned by the slot.
    ctx.section = nullptr;
    return 1;
}
