// What the calculation tells the solver about each bar: the section over its
// span (by variant), the support and the hinge at its start, the springs of the
// fasteners by which lateral reinforcements hang on the main beam, and for
// built-up sections the effective bending stiffness by the gamma method of DIN
// EN 1995-1-1 Annex B.

#include "calc/bar_input.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "connections/conn_joint_values.h"
#include "connections/conn_spacings.h"
#include "materials/clt.h"
#include "materials/fastener_catalogue.h"
#include "materials/material_accessors.h"
#include "model/bar_section_kind.h"
#include "model/norm.h"
#include "model/section_size.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "sheetdata/fastener_geometry.h"
#include "sheetdata/section_values.h"
#include "platform/codepage.h"

namespace {

std::vector<BarDerivedValues>& Bar_Values() {
    static std::vector<BarDerivedValues> v;
    return v;
}

bool Has_Vertical_Support(const BeamBar* bar) {
    return bar && bar->element && bar->element->fixity[0] != FIXITY_NONE;
}
// The support acts on the main beam's deflection.
bool Acts_On_Main(const BeamBar* bar) { return bar && bar->element && bar->element->translation_on[0] != 0; }

// Moduli (N/mm2) of a part's material as the section values keep them.
void Part_Moduli(const ComponentSettings& s, int part, double& E, double& G) {
    E = s.part[static_cast<std::size_t>(part)].e0_mean / 1000.0;
    G = s.part[static_cast<std::size_t>(part)].g_mean / 1000.0;
}

// Main material moduli (kN/m2).
void Main_Moduli(const ComponentSettings& s, double& E, double& G) {
    E = s.part[0].e0_mean;
    G = s.part[0].g_mean;
}

double Kdef(int part) { return Derived_Material_Values().part_kdef[static_cast<std::size_t>(part)]; }

bool Has_Side(const BeamBar* bar, int side) {
    if (!bar || !bar->element) return false;
    const ReinforcementSide& r = side == 0 ? bar->element->left : bar->element->right;
    return r.kind != REINF_NONE;
}

// Second moment (m4) of a b x h rectangle in cm, b h^3 / 12, formed as the
// area (m2) times h^2 / 12: the global section's own value, bit for bit,
// where h is its height.
double Rectangle_Second_Moment(double b_cm, double h_cm) { return b_cm * h_cm / 1e4 * h_cm * h_cm / 120000.0; }

}  // namespace

const CltProduct* Floor_Clt_Product(CltProduct& scratch) {
    const ComponentSettings& s = Component_Settings();
    if (s.Component_Variant != VARIANT_FLOOR || s.floor_kind != 0) return nullptr;
    if (s.user_clt_material) {
        scratch = s.clt;
    } else {
        const CltProduct* p = Get_Clt_Product(static_cast<unsigned>(s.floor_ints[0]), s.floor_ints[1]);
        if (!p) return nullptr;
        scratch = *p;
    }
    if (scratch.layer_count <= 0) return nullptr;
    Calc_Clt_Layer_Positions(&scratch, s.top_layer_direction);
    return &scratch;
}

const char* Get_Part_Name(int part) {
    static const std::string left = Cp850("Verstärkung links"), main = Cp850("Hauptträger"),
                             right = Cp850("Verstärkung rechts"), top = "Gurt oben", bottom = "Gurt unten";
    switch (Component_Settings().Component_Variant) {
    case VARIANT_REINFORCED_BEAM:
        return part == 0 ? left.c_str() : part == 1 ? main.c_str() : part == 2 ? right.c_str() : nullptr;
    case VARIANT_BUILT_UP:
        return part == 1 ? top.c_str() : bottom.c_str();
    default:
        return nullptr;
    }
}

double Rectangle_Torsion_Constant(double b_cm, double h_cm) {
    const double a = std::max(b_cm, h_cm) / 100.0, c = std::min(b_cm, h_cm) / 100.0;
    if (!(c > 0)) return 0.0;
    return Saint_Venant_Coefficient(a / c) * a * c * c * c;
}

int Section_Kind_Part_Count(int kind) {
    switch (kind) {
    case 0: return 1;
    case 1: case 3: case 4: return 2;
    case 2: case 5: case 6: case 7: case 8: return 3;
    default: return 1;
    }
}

GammaResult Gamma_Method(int kind, const std::array<GammaPart, 3>& p, double l_mm) {
    GammaResult r;
    const int n = Section_Kind_Part_Count(kind);
    if (n == 1) {
        r.gamma[0] = 1;
        r.EI_ef = p[0].E * p[0].I;
        return r;
    }
    r.gamma[0] = 1;
    for (int i = 1; i < n; ++i) {
        if (p[i].connection == -1) r.gamma[i] = 1;
        else if (p[i].connection == -2 || !(p[i].K > 0) || !(l_mm > 0)) r.gamma[i] = 0;
        else
            r.gamma[i] = 1.0 / (1.0 + std::numbers::pi * std::numbers::pi * p[i].E * p[i].A * p[i].s_ef * 100.0 /
                                          (p[i].K * l_mm * l_mm));
    }
    double num = r.gamma[1] * p[1].E * p[1].A * (p[0].h + p[1].h);
    double den = p[0].E * p[0].A + r.gamma[1] * p[1].E * p[1].A;
    if (n == 3) {
        num -= r.gamma[2] * p[2].E * p[2].A * (p[0].h + p[2].h);
        den += r.gamma[2] * p[2].E * p[2].A;
    }
    r.a[0] = den > 0 ? -num / (2.0 * den) : 0.0;
    const bool inside = kind == 4 || kind == 6 || kind == 8;
    r.a[1] = (inside ? -(p[0].h - p[1].h) / 2.0 : -(p[0].h + p[1].h) / 2.0) - r.a[0];
    if (n == 3) r.a[2] = (inside ? (p[0].h - p[2].h) / 2.0 : (p[0].h + p[2].h) / 2.0) - r.a[0];
    for (int i = 0; i < n; ++i) r.EI_ef += p[i].E * p[i].I + r.gamma[i] * p[i].E * p[i].A * r.a[i] * r.a[i];
    return r;
}

namespace {

// The beam goes on as a span over the support at the start of bar `at`: a
// support lies beyond it in `step`'s direction, and no full hinge at it cuts
// the beam there.
bool Continues_Over_Support(int at, int step) {
    const BeamBar* support = Bar_At_Index(at);
    if (!support || !support->element) return false;
    if (support->element->hinge && support->element->hinge_degree >= 100.0) return false;
    const int from = step < 0 ? at - 1 : at + 1;
    for (int i = from; i >= 0 && i < Count_Bars(); i += step)
        if (Has_Vertical_Support(Bar_At_Index(i))) return true;
    return false;
}

bool Full_Hinge(const BeamBar* bar) {
    return bar && bar->element && bar->element->hinge && bar->element->hinge_degree >= 100.0;
}

// A full hinge inside a span, at no support.
bool Hinge_In_Span(int at) {
    const BeamBar* bar = Bar_At_Index(at);
    return Full_Hinge(bar) && !Has_Vertical_Support(bar);
}

// The first node from `from` on in `step`'s direction that bounds a part of
// the beam for the gamma method, a support or a full hinge; -1 at the end.
int Next_Bound(int from, int step) {
    for (int i = from; i >= 0 && i < Count_Bars(); i += step) {
        const BeamBar* bar = Bar_At_Index(i);
        if (Has_Vertical_Support(bar) || Full_Hinge(bar)) return i;
    }
    return -1;
}

double Node_X(int at, int fallback) {
    const BeamBar* bar = Bar_At_Index(at >= 0 ? at : fallback);
    return bar ? bar->start_x : 0.0;
}

// The length for the gamma method of a part between a support and a hinge
// inside the span (`hinge` on the side `toward` of `support`), `l` (m)
// long: a cantilever where the part carries the hinge; else it hangs on the
// hinge, a single span where its support ends the beam, the end span of a
// continuous beam where the beam goes on over its support.
GammaLength Part_At_Hinge(int support, int hinge, int toward, double l) {
    if (support < 0) return {2000.0 * l, GammaLengthRule::Cantilever};  // a free end beyond the hinge
    // A support the beam does not go on over holds no moment: the part hangs
    // on the hinge as a single span.
    if (!Continues_Over_Support(support, -toward)) return {1000.0 * l, GammaLengthRule::HungSingle};
    const int other = Next_Bound(hinge + toward, toward);
    bool carries = other < 0 || Hinge_In_Span(other) || !Continues_Over_Support(other, toward);
    // Both parts could carry the hinge: the shorter, stiffer one does.
    if (!carries) carries = l <= std::fabs(Node_X(other, other) - Node_X(hinge, hinge));
    if (carries) return {2000.0 * l, GammaLengthRule::CarriesHinge};
    // Hung on the hinge and going on over its support: the end span of the
    // continuous beam beyond (DIN EN 1995-1-1, Annex B: 0.8 of the span).
    return {800.0 * l, GammaLengthRule::HungEndSpan};
}

}  // namespace

GammaLength Effective_Length(const BeamBar* bar) {
    const int index = Index_Of_Bar(bar);
    const int count = Count_Bars();
    if (index < 0 || index >= count - 1) return {};
    const int left = Next_Bound(index, -1);
    const int right = Next_Bound(index + 1, +1);
    const double x_left = Node_X(left, 0), x_right = Node_X(right, count - 1);
    const double l = x_right - x_left;
    const bool hinge_left = left >= 0 && Hinge_In_Span(left), hinge_right = right >= 0 && Hinge_In_Span(right);
    if (hinge_left && hinge_right) return {1000.0 * l, GammaLengthRule::HungSingle};  // hung in between two hinges
    if (hinge_left) return Part_At_Hinge(right, left, -1, l);
    if (hinge_right) return Part_At_Hinge(left, right, +1, l);
    const BeamBar* last = Bar_At_Index(count - 1);
    const BeamBar* left_bar = left >= 0 ? Bar_At_Index(left) : nullptr;
    const BeamBar* right_bar = right >= 0 ? Bar_At_Index(right) : nullptr;
    const bool elastic_right = right_bar && right_bar->element->fixity[0] == FIXITY_SPRING && !Acts_On_Main(right_bar);
    const bool elastic_left = left_bar && left_bar->element->fixity[0] == FIXITY_SPRING && !Acts_On_Main(left_bar);
    if (!right_bar || elastic_right || !left_bar || (right_bar == last && elastic_left))
        return {2000.0 * l, GammaLengthRule::Cantilever};  // twice its length
    // A span of a continuous beam: 0.8 of the span (DIN EN 1995-1-1, Annex
    // B; DIN 1052 takes the same 4/5 of the span).
    if (Continues_Over_Support(left, -1) || Continues_Over_Support(right, +1))
        return {800.0 * l, GammaLengthRule::Continuous};
    return {1000.0 * l, GammaLengthRule::SingleSpan};
}

double Built_Up_Web_Shear_Area_Cm2(int kind, const std::array<double, 3>& width, const std::array<double, 3>& height) {
    double h_w = 0;
    switch (kind) {
    case 3: case 5: case 7: h_w = height[0]; break;             // flanges on the web's edges
    case 4: h_w = height[0] - height[1]; break;                 // flanges beside the web
    case 6: case 8: h_w = height[0] - height[1] - height[2]; break;
    default: return 0.0;                                        // rectangles
    }
    const double webs = kind == 7 || kind == 8 ? 2.0 : 1.0;
    return h_w > 0 && width[0] > 0 ? webs * width[0] * h_w : 0.0;
}

double Glue_Line_Factor(double web_width_cm, double glue_height_cm) {
    if (!(web_width_cm > 0) || !(glue_height_cm > 4.0 * web_width_cm)) return 1.0;
    return std::pow(4.0 * web_width_cm / glue_height_cm, 0.8);
}

double Column_Rotational_Stiffness(int n, double spacing, double K_col) {
    if (n < 2 || !(K_col > 0)) return 0.0;
    double sum = 0;
    if (n % 2 == 0) {
        for (int j = 0; j < n / 2; ++j) {
            const double z = (j + 0.5) * spacing;
            sum += 2.0 * z * z * K_col / n;
        }
    } else {
        for (int j = 1; j <= (n - 1) / 2; ++j) {
            const double z = j * spacing;
            sum += 2.0 * z * z * K_col / n;
        }
    }
    return sum / 1e6;
}

namespace {

// Fastener count of a column: the element's rows, at least one.
int Column_Count(const TimberElement& e) { return std::max(1, e.rows); }

double Fastener_Diameter_Mm(const TimberElement& e) {
    if (e.d > 0) return e.d;
    return Get_Fastener_Diameter(e.fastener_kind, e.size_index);
}

// The creep factor of a joint's slip between parts of creep factors
// kdef_a and kdef_b. DIN EN 1995-1-1, 2.3.2.2 (3): k_def doubled for
// connections, 2 sqrt(kdef_a kdef_b) between members of different creep.
// DIN 1052 combines the two parts' k_def by their mean; whether it also
// doubles it for the joints could not be confirmed from a source here, and
// the doubled value, kdef_a + kdef_b, gives the larger deflection: it is
// taken.
double Joint_Slip_Creep(bool annex, double kdef_a, double kdef_b) {
    return annex ? 2 * std::sqrt(kdef_a * kdef_b) : kdef_a + kdef_b;
}

// Slip modulus K_ser (N/mm) of one fastener between two materials.
double Slip_Modulus(const TimberElement& e, int type1, int grade1, int type2, int grade2) {
    const double d = Fastener_Diameter_Mm(e);
    if (!(d > 0)) return 0.0;
    const double k =
        Calc_Slip_Modulus(e.fastener_kind, Fastener_Predrilled(e), d, type1, grade1, 0, type2, grade2, 0, nullptr);
    return std::isfinite(k) && k > 0 ? k : 0.0;
}

void Derive_Built_Up(const BeamBar* bar, BarDerivedValues& out) {
    const ComponentSettings& s = Component_Settings();
    const TimberElement& e = *bar->element;
    BuiltUpValues& v = out.built_up;
    const SectionPartDimensions dims = Get_Section_Part_Dimensions(s);
    // A bar without its doubling is the web alone, without joints.
    const int kind = Bar_Section_Kind(s, &e);
    const int n = Section_Kind_Part_Count(kind);
    // The net section after the fastener holes, of the part values just
    // derived; the element keeps the one its editors formed.
    Calc_Fastener_Geometry(&e, v.net, e.d / 10.0, e.l / 10.0, e.a2 / 10.0, e.rows, e.layout_int);
    const GammaLength length = Effective_Length(bar);
    v.l_mm = length.mm;
    v.l_rule = length.rule;
    const bool annex = Design_Code_Is_EC5();
    const double psi = annex ? Creep_Psi2() : 1.0;
    std::array<double, 3> E{}, G{}, Efin{}, kdef{};
    for (int i = 0; i < n; ++i) {
        Part_Moduli(s, i, E[i], G[i]);
        kdef[i] = Kdef(i);
        Efin[i] = kind == 0 ? E[i] / (1 + kdef[i]) : E[i] / (1 + psi * kdef[i]);
    }
    // Connections: slip moduli and effective spacing.
    std::array<double, 3> s_ef{};
    const int count = Column_Count(e);
    double base = (n == 3 ? 2000.0 : 1000.0) * e.distances[0] / count;
    const bool nail_like = e.fastener_kind == kFastenerNail || e.fastener_kind == kFastenerStaple ||
                           (e.fastener_kind >= kFastenerScrewFirst && e.fastener_kind <= kFastenerScrewLast);
    auto two_part_rules = [&](double x) {
        if (e.fastener_kind == kFastenerStaple) x /= 2;
        if (e.doubling == 2) x /= 2;
        return x;
    };
    double sef = base;
    if (n == 3 && e.doubling) {
        if (nail_like) sef = two_part_rules(base / 2);
        else if (e.doubling == 2) sef = base / 2;
    } else {
        sef = two_part_rules(base);
    }
    for (int i = 1; i < n; ++i) {
        s_ef[i] = sef;
        const int c = i - 1;
        v.K_ser[c] = Slip_Modulus(e, s.material_type[0], s.grade[0], s.material_type[i], s.grade[i]);
        v.K_u[c] = 2.0 / 3.0 * v.K_ser[c];
        v.K_fin[c] = v.K_u[c] / (1 + psi * Joint_Slip_Creep(annex, kdef[0], kdef[i]));
    }
    v.s_ef = s_ef;
    const int connection = e.fastener_kind == kFastenerGlued ? -1 : e.fastener_kind == kFastenerNone ? -2 : 0;
    v.glue_factor = {1.0, 1.0, 1.0};
    if (connection == -1)
        for (int i = 1; i < n; ++i) v.glue_factor[i] = Glue_Line_Factor(dims.width[0], dims.height[i]);
    for (int st = 0; st < 3; ++st) {
        std::array<GammaPart, 3> parts{};
        for (int i = 0; i < n; ++i) {
            GammaPart& p = parts[i];
            p.E = st == 2 ? Efin[i] : E[i];
            p.A = s.part_area[i];
            p.I = s.part_inertia[i];
            p.h = dims.height[i];
            if (i > 0) {
                p.K = st == 0 ? v.K_ser[i - 1] : st == 1 ? v.K_u[i - 1] : v.K_fin[i - 1];
                p.s_ef = s_ef[i];
                p.connection = connection;
            }
        }
        v.state[st] = Gamma_Method(kind, parts, v.l_mm);
    }
    {
        std::array<GammaPart, 3> parts{};
        for (int i = 0; i < n; ++i) {
            GammaPart& p = parts[i];
            p.E = E[i] / (1 + kdef[i]);
            p.A = s.part_area[i];
            p.I = s.part_inertia[i];
            p.h = dims.height[i];
            if (i > 0) {
                p.K = v.K_ser[i - 1] / (1 + Joint_Slip_Creep(annex, kdef[0], kdef[i]));
                p.s_ef = s_ef[i];
                p.connection = connection;
            }
        }
        v.ser_fin = Gamma_Method(kind, parts, v.l_mm);
    }
    double sum_EI = 0, sum_I = 0, sum_GA = 0, sum_A = 0, total_h = 0;
    for (int i = 0; i < n; ++i) {
        sum_EI += E[i] * s.part_inertia[i];
        sum_I += s.part_inertia[i];
        sum_GA += G[i] * s.part_area[i];
        sum_A += s.part_area[i];
        total_h += dims.height[i];
    }
    v.E_ref = sum_I > 0 ? sum_EI / sum_I : E[0];
    v.G_ref = sum_A > 0 ? sum_GA / sum_A : G[0];
    if (kind == 0) {
        v.E_ref = E[0];
        v.G_ref = G[0];
    }
    // The webs' shear: G of the web's material on the webs' shear area.
    v.GA_web = G[0] * Built_Up_Web_Shear_Area_Cm2(kind, dims.width, dims.height);
    v.kdef_web = kdef[0];
    v.width = dims.width[0];
    v.total_height = (kind == 0 || kind == 4 || kind == 6 || kind == 8) ? dims.height[0] : total_h;
    v.I_ef = v.E_ref > 0 ? v.state[0].EI_ef / v.E_ref / 1e4 : 0.0;
}

void Derive_Reinforced(const BeamBar* bar, BarDerivedValues& out) {
    const BeamBar* prev = Previous_Bar(bar);
    const BeamBar* next = Next_Bar(bar);
    for (int side = 0; side < 2; ++side) {
        out.begins[side] = Has_Side(bar, side) && !Has_Side(prev, side);
        out.ends[side] = Has_Side(bar, side) && !(next && Next_Bar(next) && Has_Side(next, side));
    }
}

}  // namespace

void Reset_Bar_Values() { Bar_Values().clear(); }

void Refresh_Built_Up_Values() {
    if (Component_Settings().Component_Variant != VARIANT_BUILT_UP) return;
    auto& values = Bar_Values();
    for (int i = 0; i + 1 < Count_Bars() && i < static_cast<int>(values.size()); ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        BarDerivedValues& v = values[static_cast<std::size_t>(i)];
        if (bar && bar->element && v.valid) Derive_Built_Up(bar, v);
    }
}

CreepPsi2& Creep_Psi2_State() {
    static CreepPsi2 state;
    return state;
}

void Reset_Creep_Psi2_State() { Creep_Psi2_State() = CreepPsi2{}; }

double Derived_Creep_Psi2(const ComponentSettings&) {
    const CreepPsi2& d = Creep_Psi2_State();
    // Without an action to derive it from, the default, which is what the
    // input file holds for a derived psi2: a value entered before the box
    // was cleared is neither computed with nor saved.
    if (d.source == CreepPsi2Source::NotDerived || d.source == CreepPsi2Source::NoLoad) return CREEP_PSI2_DEFAULT;
    return d.value;
}

double Creep_Psi2() {
    const ComponentSettings& s = Component_Settings();
    return s.psi2_entered ? s.psi2 : Derived_Creep_Psi2(s);
}

std::string Creep_Psi2_Origin() {
    return Component_Settings().psi2_entered ? "eingegeben" : Creep_Psi2_Derivation();
}

std::string Creep_Psi2_Derivation() {
    const CreepPsi2& d = Creep_Psi2_State();
    // The name is the user's text: no quote or font code byte of it reaches
    // a sheet or a print file.
    std::string name = d.action_name;
    for (char& ch : name) {
        if (ch == '\xCE') ch = '+';
        if (ch == '\xAE' || ch == '\xAF') ch = '"';
    }
    const std::string action = "Einwirkung " + std::to_string(d.action_number) + " \"" + name + "\"";
    switch (d.source) {
        case CreepPsi2Source::Permanent:
            return Cp850("ständige ") + action + Cp850(" mit der größten Spannung/Festigkeit");
        case CreepPsi2Source::Variable:
            return action + Cp850(" mit der größten Spannung/Festigkeit");
        case CreepPsi2Source::NoLoad:
            return "keine Einwirkung mit Biegemoment, Vorgabewert";
        case CreepPsi2Source::NotDerived:
            break;
    }
    return Cp850("wird bei der Berechnung aus den Einwirkungen ermittelt");
}

void Derive_Bar_Values() {
    auto& values = Bar_Values();
    values.assign(static_cast<std::size_t>(std::max(0, Count_Bars())), BarDerivedValues{});
    const int variant = Component_Settings().Component_Variant;
    for (int i = 0; i + 1 < Count_Bars(); ++i) {
        const BeamBar* bar = Bar_At_Index(i);
        if (!bar || !bar->element) continue;
        BarDerivedValues& v = values[static_cast<std::size_t>(i)];
        if (variant == VARIANT_BUILT_UP) Derive_Built_Up(bar, v);
        else if (variant == VARIANT_REINFORCED_BEAM) Derive_Reinforced(bar, v);
        v.valid = 1;
    }
}

const BarDerivedValues* Get_Bar_Derived_Values(const BeamBar* bar) {
    const int i = Index_Of_Bar(bar);
    auto& values = Bar_Values();
    if (i < 0 || i >= static_cast<int>(values.size()) || !values[static_cast<std::size_t>(i)].valid) return nullptr;
    return &values[static_cast<std::size_t>(i)];
}

void Define_Bar_Section_Input(const BeamBar& bar, StdSectionInput& in) {
    const ComponentSettings& s = Component_Settings();
    const double gm = Stiffness_Partial_Factor();
    in.v[SI_XA] = bar.start_x;
    in.v[SI_XE] = bar.start_x + bar.length;
    double E = 0, G = 0, b = s.section_width, h = 0, Iy = 0, kappa = -1;
    double parts_area = -1;  // cm²; a built-up section is not its web's width times its height
    double web_shear_area = -1;  // m²; the webs of a built-up section (G_ref A_s = G_w A_w)
    switch (s.Component_Variant) {
    case VARIANT_BUILT_UP: {
        const BarDerivedValues* d = Get_Bar_Derived_Values(&bar);
        if (d) {
            E = d->built_up.E_ref * 1000.0 / gm;
            G = d->built_up.G_ref * 1000.0 / gm;
            b = d->built_up.width;
            h = d->built_up.total_height;
            Iy = d->built_up.I_ef / 1e4;
            // The area of the parts: a self weight given as a weight density
            // acts on it (sum over the parts of A_i γ).
            parts_area = 0;
            for (int i = 0; i < Section_Kind_Part_Count(Bar_Section_Kind(s, bar.element.get())) && i < 3; ++i)
                parts_area += s.part_area[static_cast<std::size_t>(i)];
            // The webs carry the shear force: their shear deformation enters
            // the deflections with G_w A_w, which the solver takes as G_ref
            // times a shear area.
            if (d->built_up.GA_web > 0 && d->built_up.G_ref > 0)
                web_shear_area = d->built_up.GA_web / d->built_up.G_ref / 1e4;
        }
        break;
    }
    case VARIANT_FLOOR:
        if (s.floor_kind == 0) {
            // A CLT product: the bending stiffness of the layers running
            // along the span as E_mean * I_y, the product's mean moduli and
            // its shear correction factor of that direction.
            CltProduct scratch;
            if (const CltProduct* p = Floor_Clt_Product(scratch)) {
                const int d = s.top_layer_direction;
                const double e_mean = Calc_Clt_Mean_Modulus(p, d);
                E = e_mean / gm;
                G = Calc_Clt_Mean_Shear_Modulus_Full(p, d) / gm;
                h = p->total_thickness / 10.0;
                Iy = e_mean > 0 ? b / 100.0 * Calc_Clt_Bending_Stiffness(p, d) / e_mean : 0.0;
                kappa = Calc_Clt_Shear_Correction(p, d);
            }
            break;
        }
        Main_Moduli(s, E, G);
        E /= gm;
        G /= gm;
        h = s.section_height;
        Iy = Rectangle_Second_Moment(b, h);
        if (s.shear_deformation) kappa = 5.0 / 6.0;
        break;
    default:
        Main_Moduli(s, E, G);
        E /= gm;
        G /= gm;
        // The main beam's rectangle over the bar, b x h with the global
        // height or, where the bar is weakened, its own: b h^3 / 12.
        h = Get_Segment_Section_Height(&bar);
        Iy = Rectangle_Second_Moment(b, h);
        break;
    }
    if (!(h > 0)) {
        h = 0;
        Iy = 0;
    }
    const double A = parts_area >= 0 && h > 0 ? parts_area / 1e4 : b * h / 1e4;
    in.v[SI_E] = E;
    in.v[SI_G] = G;
    in.v[SI_ALPHA_T] = s.alpha_t_timber;
    in.v[SI_H_START] = in.v[SI_H_END] = h / 100.0;
    in.v[SI_A_START] = in.v[SI_A_END] = A;
    in.v[SI_IY_START] = in.v[SI_IY_END] = Iy;
    in.v[SI_IT_START] = in.v[SI_IT_END] = Rectangle_Torsion_Constant(b, h);
    in.v[SI_SHEAR_AREA_START] = in.v[SI_SHEAR_AREA_END] = kappa > 0 ? kappa * A : web_shear_area;
    if (s.Component_Variant != VARIANT_REINFORCED_BEAM || !bar.element) return;
    for (int side = 0; side < 2; ++side) {
        const ReinforcementSide& r = side == 0 ? bar.element->left : bar.element->right;
        const int at = side == 0 ? SI_LEFT : SI_RIGHT;
        if (r.kind == REINF_NONE) continue;
        double Er = 0, at_coef = s.alpha_t_steel, hr = 0, Ar = 0, Ir = 0;
        if (r.kind == REINF_TIMBER || r.kind == REINF_PLATE) {
            hr = r.h / 100.0;
            Ar = r.b * r.h / 1e4;
            Ir = r.b * std::pow(r.h, 3) / 12.0 / 1e8;
        } else {
            // The profile record: height (cm), then at [4] the second
            // moment (cm^4) and at [7] the area (cm^2).
            hr = r.profile.values[0] / 100.0;
            Ar = r.profile.values[7] / 1e4;
            Ir = r.profile.values[4] / 1e8;
        }
        if (r.kind == REINF_TIMBER) {
            double e = 0;
            const int grade = (side == 0 ? bar.element->steel_grade_left : bar.element->steel_grade_right) & 0xFFFF;
            Get_Material_Stiffness(r.material_type, grade, 5, 0, &e, nullptr, nullptr, nullptr);
            Er = e / gm;
            at_coef = s.alpha_t_timber;
        } else {
            const double es = Nchw_Get_Norm_Factor(NORM_FACTOR_STEEL_MODULUS);
            Er = (es > 0 ? es : 2.1e8) / gm;
        }
        in.v[at + SR_E] = Er;
        in.v[at + SR_ALPHA_T] = at_coef;
        in.v[at + SR_H_START] = in.v[at + SR_H_END] = hr;
        in.v[at + SR_A_START] = in.v[at + SR_A_END] = Ar;
        in.v[at + SR_I_START] = in.v[at + SR_I_END] = Ir;
    }
}

int Define_Bar_Support_Input(const BeamBar& bar, std::array<double, RC_COUNT>& v) {
    v.fill(0.0);
    if (!bar.element) return 0;
    const TimberElement& e = *bar.element;
    if (e.fixity[0] == FIXITY_NONE && e.fixity[1] == FIXITY_NONE && e.fixity[2] == FIXITY_NONE) return 0;
    // The springs stand on the basis of the bar stiffnesses, the design
    // values E/gamma_M (Define_Bar_Section_Input): a support of c kN/m acts as
    // c/gamma_M, so that the results, scaled back by gamma_M, are those of
    // the mean stiffnesses with the spring c.
    const double gm = Stiffness_Partial_Factor();
    auto value = [gm](int fixity, double spring) {
        return fixity == FIXITY_RIGID ? -1.0 : fixity == FIXITY_SPRING ? spring / gm : 0.0;
    };
    // Flags in the element: main beam, right, left.
    const std::array<int, 3> w{RC_DEFLECTION, RC_RIGHT_W, RC_LEFT_W};
    const std::array<int, 3> rot{RC_ROTATION_Y, RC_RIGHT_ROTATION, RC_LEFT_ROTATION};
    for (int i = 0; i < 3; ++i) {
        if (e.translation_on[i]) v[w[i]] = value(e.fixity[0], e.springs[0]);
        if (e.rotation_on[i]) v[rot[i]] = value(e.fixity[1], e.springs[1]);
    }
    return 1;
}

BuiltUpMinSpacings Built_Up_Min_Spacings(const TimberElement& e) {
    BuiltUpMinSpacings m;
    const ComponentSettings& s = Component_Settings();
    const int kind = Bar_Section_Kind(s, &e);  // a bar without its doubling has no joint
    if (s.Component_Variant != VARIANT_BUILT_UP || kind == 0 || e.fastener_kind < 0) return m;
    const double d = Fastener_Diameter_Mm(e);
    if (!(d > 0)) return m;
    const int parts = Section_Kind_Part_Count(kind);
    // Part 0 and the parts connected to it: the largest requirement counts.
    for (int i = 0; i < parts; ++i) {
        double rho = 0;
        Get_Material_Density(s.material_type[i], s.grade[i], 0, &rho, nullptr);
        double r1 = 0, r2 = 0, r4 = 0;
        // Loaded along the grain: a1 along, a2 across the grain, a4c to an
        // unloaded edge; no table of the kind, no requirement.
        if (Calc_Min_Spacings(e.fastener_kind, Fastener_Predrilled(e), 0, 0, 0, s.material_type[i], rho, d, d, 0.0,
                              0.0, 0.0, 0.0, &r1, &r2, nullptr, nullptr, nullptr, &r4) == 0)
            continue;
        m.known = true;
        m.a1 = std::max(m.a1, r1);
        m.a2 = std::max(m.a2, r2);
        m.a4c = std::max(m.a4c, r4);
    }
    return m;
}

double Built_Up_Row_Spacing(const TimberElement& e, bool* minimal) {
    if (minimal) *minimal = false;
    if (e.rows < 2) return e.a2;
    const BuiltUpMinSpacings m = Built_Up_Min_Spacings(e);
    if (!m.known) return e.a2;
    if (e.a2 > 0) {
        // A spacing not typed in is the one the fastener page put in: the
        // least spacing of the fastener as it was then. It is the least only
        // while it still equals the least of the fastener as it is now.
        if (minimal) *minimal = !e.a2_minimal && std::fabs(e.a2 - m.a2) < 0.05;
        return e.a2;
    }
    if (minimal) *minimal = true;
    return m.a2;
}

void Check_Built_Up_Connection_Geometry(const BeamBar& bar) {
    const ComponentSettings& s = Component_Settings();
    if (s.Component_Variant != VARIANT_BUILT_UP || !bar.element) return;
    const TimberElement& e = *bar.element;
    const int kind = Bar_Section_Kind(s, &e);
    const BuiltUpMinSpacings m = Built_Up_Min_Spacings(e);
    if (!m.known) return;
    const int n = Column_Count(e);
    const double along = 1000.0 * e.distances[0];
    // Rows without a spacing entered lie the least spacing apart.
    const double within = Built_Up_Row_Spacing(e, nullptr);
    if (along < m.a1 - 0.01) Find_Or_Add_Key_Entry(CONN_A1_TOO_SMALL, bar.number, 1, 1);
    if (kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 7) {
        const double web_mm = Get_Section_Part_Dimensions(s).width[0] * 10.0;
        // A web without a width is not too narrow: it is not entered yet, and
        // the checks say that they cannot be made.
        if (web_mm > 0 && web_mm < 2 * m.a4c + (n - 1) * within)
            Find_Or_Add_Key_Entry(CONN_WEB_TOO_NARROW, bar.number, 1, 1);
    }
    if (n > 1 && within < m.a2) Find_Or_Add_Key_Entry(CONN_A2_TOO_SMALL, bar.number, 1, 1);
}

void Define_Bar_Hinges_And_Springs(const BeamBar& bar) {
    if (!bar.element || !Next_Bar(&bar)) return;
    const TimberElement& e = *bar.element;
    const ComponentSettings& s = Component_Settings();
    if (e.hinge) {
        std::array<double, RC_COUNT> release{};
        release[RC_ROTATION_Y] = e.hinge_degree / 100.0;
        ClcBort_DefineGeleCond(bar.start_x, release);
    }
    Check_Built_Up_Connection_Geometry(bar);
    if (s.Component_Variant != VARIANT_REINFORCED_BEAM) return;
    if (e.fastener_kind == kFastenerNone) return;
    const double gm = Stiffness_Partial_Factor();
    const int n = Column_Count(e);
    const bool halve = (e.fastener_kind == kFastenerNail ||
                        (e.fastener_kind >= kFastenerScrewFirst && e.fastener_kind <= kFastenerScrewLast)) &&
                       !e.doubling;
    const BarDerivedValues* derived = Get_Bar_Derived_Values(&bar);
    for (double offset : e.positions) {
        const double x = bar.start_x + offset;
        for (int side = 0; side < 2; ++side) {
            const ReinforcementSide& r = side == 0 ? e.left : e.right;
            if (r.kind == REINF_NONE) continue;
            const int rtype = r.kind == REINF_TIMBER ? r.material_type : STEEL_MATERIAL_TYPE;
            const int rgrade = (side == 0 ? e.steel_grade_left : e.steel_grade_right) & 0xFFFF;
            double K = n * Slip_Modulus(e, s.material_type[0], s.grade[0], rtype, rgrade);
            if (halve) K /= 2;
            const double rotation = Column_Rotational_Stiffness(n, e.a2, K);
            if (derived) {
                auto* d = const_cast<BarDerivedValues*>(derived);
                d->column_K[side] = K;
                d->column_rotation[side] = rotation;
            }
            const int w = side == 0 ? RC_LEFT_W : RC_RIGHT_W;
            const int rot = side == 0 ? RC_LEFT_ROTATION : RC_RIGHT_ROTATION;
            // K_ser: the serviceability state, in which the load cases'
            // deformations are taken; the driver solves again with
            // K_u = 2/3 K_ser for the forces (DIN EN 1995-1-1, 2.2.2, 7.1).
            Std_DefineSpringCond(x, RC_DEFLECTION, w, K / gm);
            Std_DefineSpringCond(x, RC_ROTATION_Y, rot, rotation / gm);
        }
    }
}
