// Floor vibration, numerical solution: the floor as a rectangular
// orthotropic plate simply supported on its end lines, with the joists (or
// the CLT strip) as beams along the span and the intermediate supports as
// lines across. One plate over the whole floor gives the natural
// frequencies; the largest deflection under a moving 1 kN load comes from
// the whole floor (with continuity) or from a single span of the longest
// length. Plate lengths in cm, moduli in kN/m², second moments in cm⁴.

#include <algorithm>
#include <cmath>

#include "checks/plate_model.h"
#include "checks/plate_search.h"
#include "checks/vibration_check.h"
#include "connections/conn_vibration.h"
#include "materials/clt.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"

namespace {

constexpr double kGravity = 9.81;
constexpr long kMaxUnknowns = 3000;

// Section values of one joist: E, G [kN/m²], A [cm²], I [cm⁴] and the
// stiffness D_x [kNm²] it gives.
struct JoistSection {
    double E = 0, G = 0, A = 0, I = 0, Dx = 0;
};

JoistSection Joist_Section(const FloorVibrationInput& in) {
    JoistSection j;
    if (in.material_type == -13 || in.material_type == -12) {
        const I_Joist_Product* p = Find_I_Joist_Key(in.material_type, in.grade);
        if (!p || !p->maker_values || !(p->iy > 0)) return j;
        j.I = p->iy;
        j.Dx = p->value37;
        j.E = j.Dx / (j.I * 1e-8);
        j.A = 2.0 * p->b * p->hf / 100.0;  // both flanges, mm² → cm²
        return j;
    }
    const int mode = Is_Lvl_Panel_Material(in.material_type) ? in.loading_mode : 6;
    Get_Material_Stiffness(in.material_type, in.grade, mode, in.h, &j.E, &j.G, nullptr, nullptr);
    j.I = in.b * in.h * in.h * in.h / 12.0;
    j.A = in.b * in.h;
    j.Dx = j.I * j.E / 1e8;
    return j;
}

// The effective stiffness takes its span in metres.
double Clt_Value(const FloorVibrationInput& in, int d, int with_shear, double span_m) {
    if (!in.has_clt) return 0.0;
    return with_shear ? Calc_Clt_Effective_Stiffness(&in.clt, d, span_m) : Calc_Clt_Bending_Stiffness(&in.clt, d);
}

PlateSolverControl Floor_Control(int nx, int ny) {
    PlateSolverControl c;
    c.kinds = 1;
    c.nx = nx;
    c.ny = ny;
    c.n_hyperbolic = 20;
    c.max_sweeps = 200;
    c.tol = 1e-8;
    c.n_eig = 10;
    c.solver = 0;
    return c;
}


// The floor as plate models: one over the whole floor for the frequencies
// (dyn) and one over the longest span for the deflection (stat), with their
// dimensions, mass, stiffnesses and beams, and the results found.
struct FloorPlateModel {
    explicit FloorPlateModel(FloorVibrationState& st_)
        : st(st_), in(st_.input), work(st_.work), r(st_.results) {}

    FloorVibrationState& st;
    const FloorVibrationInput& in;
    const FloorVibrationWork& work;
    FloorVibrationResults& r;

    PlateModel dyn, stat;
    double sc = 0, Bc = 0, dc = 0, Es = 0, Is = 0, Iss = 0;
    int nj = 1;
    double x0 = 0;
    FloorSpans spans;
    double Ltot_c = 0;
    int n_s = 0;
    double mu = 0, mu_p = 0;
    bool joists = false, clt = false;
    double Dx = 0, Dy = 0, width = 0;
    JoistSection js;
    double Iss_j = 0;
    double Em = 0, Dref = 0, h_clt = 0;
    int ny = 1;
    PlateSolverControl c_dyn, c_stat;
    double f1 = 0;

    void Dimensions_And_Mass(int with_quasi) {
        sc = 100.0 * in.spacing;
        Bc = in.room_width / 10.0;
        dc = in.screed_thickness / 10.0;
        Es = 1000.0 * in.screed_modulus;
        Is = dc * dc * dc / 12.0;
        Iss = sc * dc * dc * dc / 12.0;
        // joists across the room, at least one (bounded before the conversion)
        const double across = sc > 0 ? Bc / sc : 1.0;
        nj = across >= 1.0 ? static_cast<int>(std::min(across, 1e6)) : 1;
        x0 = (Bc - (nj - 1) * sc) / 2.0;
        spans = Floor_Spans();
        Ltot_c = 100.0 * spans.total;
        n_s = static_cast<int>(spans.spans.size());

        // mass: μ = M/L_tot,c is one hundred times the area load [kN/m²]; the
        // masses of the lines are in t per m, so μ' = μ/g
        double G = 0, Q = 0;
        Sum_Floor_Loads(&G, &Q, with_quasi);
        const double M = with_quasi ? G + Floor_Psi2() * Q : G;
        mu = Ltot_c > 0 ? M / Ltot_c : 0.0;
        mu_p = mu / kGravity;
    }

    // The floor's bending stiffnesses along (D_x) and across (D_y) the span.
    void Stiffness() {
        joists = in.floor_kind == -1 || in.floor_kind == 2;
        clt = in.floor_kind == 0;
        width = Bc;
        if (clt && in.has_clt) {
            const int d = in.direction, dq = 1 - in.direction;
            h_clt = in.clt.total_thickness / 10.0;
            Em = Calc_Clt_Mean_Modulus(&in.clt, d);
            Dref = Em * h_clt * h_clt * h_clt / 12.0 / 1e6;
            Dx = Clt_Value(in, d, in.shear_deformation, Ltot_c / 100.0);
            Dy = Clt_Value(in, dq, in.clt_transverse_shear, Bc / 100.0);
            if (in.screed_stiffness) {
                Dx += Es * Is / 1e6;
                if (work.plate_action) Dy += Es * Is / 1e6;
            }
        } else if (joists) {
            width = nj * sc;
            x0 = (width - (nj - 1) * sc) / 2.0;
            js = Joist_Section(in);
            Dx = js.Dx;
            Iss_j = js.E > 0 ? Es / js.E * Iss : 0.0;
            Dy = 0;
        }
    }

    void Plates() {
        for (PlateModel* p : {&dyn, &stat}) {
            p->a = p == &dyn ? Ltot_c : 100.0 * spans.longest;
            p->b = width;
            if (joists && in.screed_stiffness && work.plate_action) {
                // the screed as the plate: stiff across the joists only
                p->t = dc;
                p->E = Es;
                p->G = 0;
                p->nu = 0;
                p->fx = 0;
                p->fy = 1;
            }
        }
        if (joists && in.screed_stiffness && work.plate_action) Dy += Is * Es / 1e6;
    }

    void Beams_Along_Span() {
        // beams along the span
        if (joists && js.A > 0 && sc > 0) {
            const double rho = (mu_p * sc / 1e4) / (js.A / 1e4);
            for (PlateModel* p : {&dyn, &stat}) {
                Plate_Set_Line_Counts(*p, 0, nj);
                for (int k = 0; k < nj; ++k) {
                    PlateLine& l = *Plate_Get_Beam(*p, k);
                    const bool edge = k == 0 || k == nj - 1;
                    const double phi = nj == 1 ? 2.0 * x0 / sc : (edge ? (sc / 2.0 + x0) / sc : 1.0);
                    l.position = k * sc + x0;
                    l.E = js.E;
                    l.G = js.G;
                    l.A = js.A * phi;
                    l.I = (in.screed_stiffness ? js.I + Iss_j : js.I) * phi;
                    l.rho = rho;
                }
            }
        } else if (clt && in.has_clt && Dref > 0) {
            for (PlateModel* p : {&dyn, &stat}) {
                Plate_Set_Line_Counts(*p, 0, 1);
                PlateLine& l = *Plate_Get_Beam(*p, 0);
                l.position = Bc / 2.0;
                l.A = Bc * h_clt;
                l.I = Dx / Dref * h_clt * h_clt * h_clt * Bc / 12.0;
                l.E = Em;
                l.G = 0.06 * Em;
                l.rho = (mu_p / 1e4 * Bc) / (l.A / 1e4);
            }
        }
    }

    void Lines_Across() {
        // lines across at the intermediate supports (frequencies only)
        if (n_s > 1) {
            Plate_Set_Line_Counts(dyn, n_s - 1, static_cast<int>(dyn.beams.size()));
            for (int k = 1; k < n_s; ++k) {
                PlateLine& l = *Plate_Get_Cross_Line(dyn, k - 1);
                const FloorSpan& s = spans.spans[static_cast<std::size_t>(k)];
                l.position = 100.0 * s.start_x;
                l.cs = s.start_spring > 0 ? s.start_spring : 1e6;
                l.A = 1000;
                l.I = 100000;
                l.E = l.G = 1150000;
            }
        }
    }

    void Solver_Controls() {
        ny = clt ? 1 : nj;
        c_dyn = Floor_Control(std::max(40, 10 * n_s), ny);
        c_stat = Floor_Control(70, ny);
        // the solvers work on dense matrices of N² values: a floor beyond the
        // limit (a very wide room, a tiny spacing, very many spans) is refused
        st.plate_too_large = static_cast<long>(c_dyn.nx) * ny > kMaxUnknowns || static_cast<long>(c_stat.nx) * ny > kMaxUnknowns;
        if (st.plate_too_large) {
            dyn.beams.clear();
            stat.beams.clear();
        }
    }

    void Frequencies() {
        // frequencies
        PlateResults results;
        if (!dyn.beams.empty() && Plate_Vibration_Analysis(dyn, c_dyn, results)) {
            int below = 0;
            for (int i = 0; i < 10; ++i) {
                const double f = Plate_Get_Frequency(results, i);
                r.frequencies[static_cast<std::size_t>(i)] = f;
                if (f < 40.0) ++below;
            }
            f1 = r.frequencies[0];
            r.n40 = below;
        }
    }

    // The effective width and the largest deflection under a moving 1 kN load.
    void Deflection(double* w_out) {
        const double B = in.room_width / 1000.0;
        if (joists && in.screed_stiffness && work.plate_action) {
            const double Ej = js.E / 1000.0;
            const double s_eff = sc;
            const double EIs = in.screed_modulus * std::pow(in.screed_thickness / 1000.0, 3) / 12.0;
            const double t =
                EIs > 1e-10 && s_eff > 0
                    ? Calc_Stiffness_Ratio_Term(
                          B, spans.longest, (in.b / 100.0) * std::pow(in.h / 100.0, 3) / 12.0 / s_eff * 100.0 * Ej + EIs, EIs)
                    : 1.0;
            const double bef = t > 0 ? std::min(B, (B / 1.1) / t) : B;
            r.effective_width = bef;
            if (B < 0.6 * spans.shortest && s_eff > 0) {
                for (PlateModel* p : {&dyn, &stat}) {
                    for (PlateLine& l : p->beams) l.I *= bef / (s_eff / 100.0);
                    p->fy = 0;
                }
            }
        } else if (clt && in.has_clt) {
            const int dq = 1 - in.direction;
            double EIq = Clt_Value(in, dq, in.clt_transverse_shear, B) / 1000.0;
            if (work.plate_action) EIq += Es * Is / 1e6;
            const double root = (EIq > 1e-10 && Dx > 1e-10) ? std::pow(Dy / Dx, 0.25) : 1.0;
            const double bef = spans.longest / 1.1 * root;
            r.effective_width = bef;
            if (bef < B && B > 0)
                for (PlateModel* p : {&dyn, &stat})
                    for (PlateLine& l : p->beams) l.I *= bef / B;
        }

        // largest deflection under a moving 1 kN load
        PlateSearchParams params;
        params.n_it = 100;
        params.tol = 1e-5;
        PlateSearchResult best;
        bool found = false;
        if (!work.continuity) {
            if (!stat.beams.empty() && Plate_Prepare_Static(stat, c_stat)) {
                found = Plate_Find_Max_Deflection(1.0, stat.a / 2, stat.b / 2, stat.a / 2, stat.b / 2, &params, best);
            }
        } else if (!dyn.beams.empty() && Plate_Prepare_Static(dyn, c_dyn)) {
            for (const FloorSpan& s : spans.spans) {
                const double x = 100.0 * s.start_x + 50.0 * s.length;
                PlateSearchResult res;
                if (Plate_Find_Max_Deflection(1.0, x, dyn.b / 2, x, dyn.b / 2, &params, res) && (!found || res.w > best.w)) {
                    best = res;
                    found = true;
                }
            }
        }
        double w = 0, xw = 0, xl = 0;
        if (found && best.w > 0) {
            w = best.w;
            xw = best.x_w;
            xl = best.x_load;
        }
        *w_out = w;
        r.max_defl_x = xw;
        r.max_load_x = xl;
        r.max_deflection = w;
    }

    void Results(int with_quasi) {
        // Per metre of floor width, as the closed forms print it: D_x of a
        // joist floor is one joist's stiffness, spread over its spacing and
        // joined by the screed's where the screed counts as stiff.
        r.EIl = Dx / 1000.0;
        if (joists) {
            r.EIl = in.spacing > 0 ? r.EIl / in.spacing : 0.0;
            if (in.screed_stiffness) r.EIl += in.screed_modulus * std::pow(in.screed_thickness / 1000.0, 3) / 12.0;
        }
        r.EIq = Dy / 1000.0;
        r.screed_I = 1e6 * Is;
        r.mass = mu / 100.0 / 0.981;
        Calc_Vibration_Criteria(with_quasi, f1);
    }
};

}  // namespace

void Calc_Vibration_Plate_Model(double* f1_out, double* w_out, int with_quasi) {
    FloorPlateModel m(Floor_Vibration_State());
    m.Dimensions_And_Mass(with_quasi);
    m.Stiffness();
    m.Plates();
    m.Beams_Along_Span();
    m.Lines_Across();
    m.Solver_Controls();
    m.Frequencies();
    if (f1_out) *f1_out = m.f1;
    if (w_out) m.Deflection(w_out);
    m.Results(with_quasi);
}
