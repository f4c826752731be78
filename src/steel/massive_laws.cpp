// Stress-strain laws of massive sections: the built-in catalogue of concrete
// and reinforcing-steel laws, bilinear steel laws, and the preparation of a
// law into at most ten curve segments.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "steel/massive_section.h"

SectionFactorRecord Section_Factor_Record;

namespace {

struct CatalogueRow {
    const char* name;
    int external, typ;
    double betaD, betaZ, epsD, epsZ, epsu, exponent;
};

// DIN 1045:1988 (B15 ... B55, BSt), DIN EN 1992-1-1 Table 3.1 (C12/15 ...
// C90/105), DIN 1045-1 Table 9 (C100/115), DIN 488 / DIN 1045-1 (BSt 500 SA, SB).
constexpr CatalogueRow kLawRows[25] = {
    {"B15", -15, 1, 10500, 0, -2.0, 0, -3.5, 2.0},
    {"B25", -25, 1, 17500, 0, -2.0, 0, -3.5, 2.0},
    {"B35", -35, 1, 23000, 0, -2.0, 0, -3.5, 2.0},
    {"B45", -45, 1, 27000, 0, -2.0, 0, -3.5, 2.0},
    {"B55", -55, 1, 30000, 0, -2.0, 0, -3.5, 2.0},
    {"BSt 220/340", -220, 2, 220000, 220000, -1.048, 1.048, 5.0, 1.0},
    {"BSt 420 S", -420, 2, 420000, 420000, -2.0, 2.0, 5.0, 1.0},
    {"BSt 500 S", -500, 2, 500000, 500000, -2.381, 2.381, 5.0, 1.0},
    {"C12/15", -1215, 1, 12000, 0, -2.0, 0, -3.5, 2.0},
    {"C16/20", -1620, 1, 16000, 0, -2.0, 0, -3.5, 2.0},
    {"C20/25", -2025, 1, 20000, 0, -2.0, 0, -3.5, 2.0},
    {"C25/30", -2530, 1, 25000, 0, -2.0, 0, -3.5, 2.0},
    {"C30/37", -3037, 1, 30000, 0, -2.0, 0, -3.5, 2.0},
    {"C35/45", -3545, 1, 35000, 0, -2.0, 0, -3.5, 2.0},
    {"C40/50", -4050, 1, 40000, 0, -2.0, 0, -3.5, 2.0},
    {"C45/55", -4555, 1, 45000, 0, -2.0, 0, -3.5, 2.0},
    {"C50/60", -5060, 1, 50000, 0, -2.0, 0, -3.5, 2.0},
    {"C55/67", -5567, 1, 55000, 0, -2.2, 0, -3.1, 1.75},
    {"C60/75", -6075, 1, 60000, 0, -2.3, 0, -2.9, 1.6},
    {"C70/85", -7085, 1, 70000, 0, -2.4, 0, -2.7, 1.45},
    {"C80/95", -8095, 1, 80000, 0, -2.5, 0, -2.6, 1.4},
    {"C90/105", -90105, 1, 90000, 0, -2.6, 0, -2.6, 1.4},
    {"C100/115", -100115, 1, 100000, 0, -2.6, 0, -2.6, 1.4},
    {"BSt 500 SA", -5001, 2, 500000, 500000, -2.5, 2.5, 25.0, 1.0},
    {"BSt 500 SB", -5002, 2, 500000, 500000, -2.5, 2.5, 25.0, 1.0},
};

std::array<StressStrainLaw, 25> make_catalogue() {
    std::array<StressStrainLaw, 25> out;
    for (std::size_t i = 0; i < 25; ++i) {
        const CatalogueRow& r = kLawRows[i];
        StressStrainLaw& law = out[i];
        Init_Element_Header(&law.header, ELEMENT_LAW, r.external);
        // The catalogue holds one reference itself, so balanced add and release calls by users do
        // not bring the count to zero.
        law.header.references = 1;
        law.flags = r.typ | LAW_CATALOGUE;
        law.name = r.name;
        law.values[LAW_BETA_D] = r.betaD;
        law.values[LAW_BETA_Z] = r.betaZ;
        law.values[LAW_EPS_D] = r.epsD;
        law.values[LAW_EPS_Z] = r.epsZ;
        law.values[LAW_EPS_U] = r.epsu;
        law.values[LAW_EXPONENT] = r.exponent;
    }
    return out;
}

// Leaves the global factors out, because the jumps computed during preparation belong to the bare
// law.
double seg_stress(const LawSegment& s, double eps) {
    if (s.k < 0) return 0;
    return s.s0 + s.s1 * Normalized_Stress(s.k, (eps - s.a) * s.c, s.n);
}
// Chain rule: slope of the shape function, times the inner derivative c, times s1. A constant
// segment (k = 0) has no tangent.
double seg_tangent(const LawSegment& s, double eps) {
    if (s.k <= 0) return 0;
    return s.s1 * s.c * Normalized_Stress_Slope(s.k, (eps - s.a) * s.c, s.n);
}

// Collects the segments of one preparation from the most negative strain up.
struct Builder {
    LawCurve& curve;
    bool use_slope = false;
    double slope = 0;
    int n = 0;

    // The lower end of a segment is the bound of the one before it, so calls must come in
    // ascending order of bound. Returns null once the array is full, which the setters below
    // accept.
    LawSegment* add(double origin, double bound) {
        if (n >= kMaxLawSegments) return nullptr;
        LawSegment& s = curve.seg[static_cast<std::size_t>(n++)];
        s = LawSegment{};
        s.a = origin;
        s.b = bound;
        return &s;
    }
    static void constant(LawSegment* s, double base) {
        if (!s) return;
        s->s0 = base;
        if (base != 0) s->k = 0;
    }
    static void linear(LawSegment* s, double base, double m) {
        if (!s) return;
        s->s0 = base;
        s->s1 = m;
        s->c = 1;
        s->n = 1;
        s->k = 1;
    }
    // For the outer branches beyond the limit strains. The segment's origin must be the limit
    // strain itself, since base is the stress at that point.
    void constant_or_slope(LawSegment* s, double base) {
        if (!s) return;
        if (use_slope) linear(s, base, slope);
        else constant(s, base);
    }
};

// The function number is tested before the exponent, so a rational law with n = 2 stays rational.
// An exponent such as 1.75 falls through to the power curve.
int curve_kind(int fkt, double n) {
    if (fkt == LAW_FKT_RATIONAL || fkt == LAW_FKT_RATIONAL_SOFTENING) return LAW_CURVE_RATIONAL;
    if (fkt == LAW_FKT_CUBIC_RATIONAL || fkt == LAW_FKT_CUBIC_FALLING) return LAW_CURVE_CUBIC_RATIONAL;
    if (n == 2) return LAW_CURVE_PARABOLA;
    if (n == 1) return LAW_CURVE_LINEAR;
    return LAW_CURVE_POWER;
}

// Builds functions 5 and 6 from compression to tension: outer branch, plateau, rounded transition,
// elastic line, then the mirrored pieces. Here eD, eZ and epsu are positive magnitudes, and sZ is
// the stress at the end of the elastic line. All ten segments can be needed, so a further piece
// would require a larger array.
void build_symmetric(Builder& b, const StressStrainLaw& law, int fkt) {
    const LawValues& v = law.values;
    double sD = v[LAW_BETA_D], sZ = v[LAW_BETA_Z], eD = v[LAW_EPS_D], eZ = v[LAW_EPS_Z], epsu = v[LAW_EPS_U];
    double n = v[LAW_EXPONENT], m = v[LAW_SLOPE];
    double ee = m > 0 ? sZ / m : 0;
    double eh, top, np = 2.01;
    if (sD <= sZ) {
        eh = ee;
        top = sZ;
    } else {
        top = sD;
        if (eD <= ee) {
            eh = ee;
        } else {
            eh = eD;
            // On the tension side this np lets the arc leave the elastic line with slope m, as its
            // tangent at ee is (sD - sZ) * np / (eD - ee). With ee = 2, eD = 4, m = 100, sZ = 200
            // and sD = 250, np is 200 / 50 = 4. The floor of 2.01 keeps np - 2 positive for the
            // root and the divisions below.
            np = std::max(2.01, (eD - ee) * m / (sD - sZ));
        }
    }
    double top_c = top, el_c = sZ, mod_c = m;
    // A negative exponent is no power here but a stress taken off the compression side only. With
    // n = -50, sZ = 200, top = 250 and ee = 2 that side gets el_c = 150, top_c = 200 and mod_c =
    // 75.
    if (n < 0) {
        if (top + n <= 0) {
            top_c = el_c = mod_c = 0;
        } else {
            el_c = std::max(n + sZ, 0.0);
            top_c = top + n;
            mod_c = ee > 0 ? el_c / ee : 0;
        }
    }
    double dh = (eh - ee) * (np - 1);
    double cc = dh != 0 ? std::sqrt(np * (np - 2)) / dh : 0;
    // (a) below -epsu
    b.constant_or_slope(b.add(-epsu, -epsu), fkt == 6 ? 0.0 : -top_c);
    // (b) -epsu .. -epsZ
    if (eZ < epsu) {
        LawSegment* s = b.add(-epsu, -eZ);
        // The line is zero at -epsu and reaches -top_c at -eZ: epsu = 10, eZ = 5 and top_c = 200
        // give a slope of -40.
        if (fkt == 6) Builder::linear(s, 0, -top_c / (epsu - eZ));
        else Builder::constant(s, -top_c);
    }
    // (c) plateau
    if (eh < eZ) Builder::constant(b.add(-eh, -eh), -top_c);
    // (d) rounded transition
    if (ee < eh) {
        LawSegment* s = b.add(-eh, -ee);
        if (s) {
            s->k = 6;
            s->s0 = -top_c;
            // At -ee the shape function yields (np - 2) / (np - 1), which this scale cancels, so
            // the arc meets the elastic line at exactly -el_c. For np = 4 and a difference of 50
            // the scale is 75, and 75 * 2 / 3 is 50 again.
            s->s1 = (top_c - el_c) * (np - 1) / (np - 2);
            s->c = cc;
            s->n = np;
        }
    }
    // (e) elastic
    if (ee > 0) {
        // Split at zero because the compression modulus may be reduced; with equal moduli the
        // later merge joins the two halves.
        Builder::linear(b.add(0, 0), 0, mod_c);
        Builder::linear(b.add(0, ee), 0, m);
    }
    // (f) .. (i) tension side
    if (ee < eh) {
        LawSegment* s = b.add(eh, eh);
        if (s) {
            s->k = 6;
            s->s0 = top;
            s->s1 = -(top - sZ) * (np - 1) / (np - 2);
            // Strains here lie below eh, so the negative factor keeps the normalised strain
            // positive.
            s->c = -cc;
            s->n = np;
        }
    }
    if (eh < eZ) Builder::constant(b.add(eh, eZ), top);
    if (eZ < epsu) {
        LawSegment* s = b.add(epsu, epsu);
        if (fkt == 6) Builder::linear(s, 0, top / (eZ - epsu));
        else Builder::constant(s, top);
    }
    b.constant_or_slope(b.add(epsu, kLawBig), fkt == 6 ? 0.0 : top);
}

// Builds all functions other than 5 and 6. Kind 1 has no tension limit, kind 2 is limited on both
// sides. On the tension side, from and current carry the strain and stress at which the next piece
// has to start.
void build_general(Builder& b, const StressStrainLaw& law, int fkt, int kind) {
    const LawValues& v = law.values;
    double sD = v[LAW_BETA_D], sZ = v[LAW_BETA_Z], eD = v[LAW_EPS_D], eZ = v[LAW_EPS_Z];
    double n = v[LAW_EXPONENT], m = v[LAW_SLOPE];
    double ec = -std::fabs(v[LAW_EPS_U]);
    double et = kind == 1 ? kLawBig : std::fabs(v[LAW_EPS_U]);

    // Compression side.
    if (ec > -kLawBig) b.constant_or_slope(b.add(ec, ec), fkt == 4 ? 0.0 : (ec - eD) * m - sD);
    if (ec < eD) {
        LawSegment* s = b.add(eD, eD);
        if (fkt == 4) {
            // Falls from -sD at eD to zero at ec: sD = 20000, eD = -2 and ec = -3.5 give a slope
            // of about -13333.
            if (n != 0) Builder::linear(s, -sD, sD / (ec - eD));
        } else if (fkt == 3) {
            if (n != 0 && s) {
                s->a = 0;
                s->k = 4;
                s->s0 = 0;
                s->s1 = -sD;
                s->c = 1 / eD;
                s->n = n;
            }
        } else if (m == 0) {
            Builder::constant(s, -sD);
        } else {
            Builder::linear(s, -sD, m);
        }
    }
    const LawSegment* rise = nullptr;
    if (eD < 0) {
        LawSegment* s = b.add(0, 0);
        if (n != 0 && s) {
            s->s1 = -sD;
            // Normalised strain runs from 1 at eD to 0 at zero strain. With sD = 20000, eD = -2
            // and a parabola, a strain of -1 gives x = 0.5, shape 0.75 and stress -15000.
            s->c = 1 / eD;
            s->n = n;
            s->k = curve_kind(fkt, n);
            rise = s;
        }
    }
    // Tension side.
    double current = 0;
    double from = eZ;
    if (eZ <= 0) {
        LawSegment* s = b.add(eZ, std::min(et, kLawBig));
        double base = kind == 1 ? 0.0 : (eZ < et ? sZ : 0.0);
        if (m != 0) Builder::linear(s, base, m);
        else Builder::constant(s, base);
    } else {
        LawSegment* s = b.add(0, eZ);
        if (kind == 1) {
            if (sZ != 0 && s) {
                if (fkt == 9) {
                    Builder::linear(s, 0, sZ / eZ);
                    current = sZ;
                } else if (fkt == 7 && rise) {
                    double e0 = seg_tangent(*rise, 0);
                    s->k = 3;
                    s->s1 = sZ;
                    s->c = 1 / eZ;
                    // The power curve starts with slope n * sZ / eZ, so this n gives tension the
                    // same initial tangent as compression. For e0 = 20000, eZ = 0.1 and sZ = 1000
                    // it is 2.
                    s->n = std::max(0.0, e0 * eZ / sZ);
                    current = sZ;
                } else {
                    Builder::linear(s, 0, sZ / eZ);
                    if (fkt == 8) {
                        // Past eZ the stress falls to a residual value. Factor 0.2, range 3, sZ =
                        // 1000 and eZ = 0.1 bring it down to 200 between strains 0.1 and 0.4. A
                        // range of zero leaves out the falling piece, so the stress jumps at eZ.
                        double residual = v[LAW_RESIDUAL_FACTOR] * sZ;
                        double range = v[LAW_RESIDUAL_RANGE] * eZ;
                        if (v[LAW_RESIDUAL_RANGE] > 0) {
                            LawSegment* t = b.add(eZ, eZ + range);
                            Builder::linear(t, sZ, (residual - sZ) / range);
                            from = eZ + range;
                        }
                        current = residual;
                    } else {
                        // The remaining functions restart from zero stress past eZ, which appears
                        // as a stress jump at that bound.
                        current = 0;
                    }
                }
            }
        } else {
            current = sZ;
            if (n != 0 && s) {
                s->s1 = sZ;
                s->c = 1 / eZ;
                s->n = n;
                s->k = curve_kind(fkt, n);
            }
        }
        if (from < et) {
            LawSegment* t = b.add(from, std::min(et, kLawBig));
            if (m != 0) Builder::linear(t, current, m);
            else Builder::constant(t, current);
        }
    }
    if (et < kLawBig) b.constant_or_slope(b.add(et, kLawBig), (et - eZ) * m + current);
}

}  // namespace

// Built on the first call and kept until the program ends, so pointers into it stay valid. The
// entries are const and have no prepared curve; duplicate one before preparing it.
const std::array<StressStrainLaw, 25>& Stress_Strain_Law_Catalogue() {
    static const std::array<StressStrainLaw, 25> catalogue = make_catalogue();
    return catalogue;
}

// The comparison is exact and case-sensitive: "B25" is found, "b25" gives null.
const StressStrainLaw* Find_Catalogue_Law(const char* name) {
    if (!name) return nullptr;
    for (const auto& law : Stress_Strain_Law_Catalogue())
        if (law.name && *law.name == name) return &law;
    return nullptr;
}

std::unique_ptr<StressStrainLaw> Create_Stress_Strain_Law(int external, int flags, const char* name, const LawValues* values) {
    if (!values) return nullptr;
    auto law = std::make_unique<StressStrainLaw>();
    Init_Element_Header(&law->header, ELEMENT_LAW, external);
    law->flags = flags;
    if (name) law->name = std::string(name);
    law->values = *values;
    return law;
}

// Takes ownership: the count held on the referenced law is given back, then the law is destroyed
// as the argument goes out of scope.
void Free_Stress_Strain_Law(std::unique_ptr<StressStrainLaw> law) {
    if (law && law->reference) Release_Element_Reference(&law->reference->header);
}

// The prepared curve is copied as it stands. The copy takes its own count on the referenced law,
// so both laws can be freed independently.
std::unique_ptr<StressStrainLaw> Duplicate_Stress_Strain_Law(const StressStrainLaw* law) {
    if (!law) return nullptr;
    auto copy = std::make_unique<StressStrainLaw>(*law);
    // A copy is a new element: not numbered and not yet referenced.
    copy->header.number = 0;
    copy->header.references = 0;
    if (copy->reference) Add_Element_Reference(&copy->reference->header);
    return copy;
}

// The target keeps its header, and with it its number and reference count. Its curve is not
// touched either, so the target must be prepared again afterwards.
int Copy_Stress_Strain_Law(StressStrainLaw* target, const StressStrainLaw* source) {
    if (!target || !source || target == source) return 0;
    target->flags = source->flags;
    target->name = source->name;
    target->values = source->values;
    // Counting up before releasing keeps the count from passing through zero when both laws refer
    // to the same one.
    if (source->reference) Add_Element_Reference(&source->reference->header);
    if (target->reference) Release_Element_Reference(&target->reference->header);
    target->reference = source->reference;
    target->reference_factor = source->reference_factor;
    target->reference_number = source->reference_number;
    return 1;
}

// A null referenced law just clears the link, though factor is still stored. The number kept here
// is a snapshot and does not follow a later renumbering.
int Set_Stress_Strain_Law_Reference(StressStrainLaw* law, StressStrainLaw* referenced, double factor) {
    if (!law) return 0;
    if (law->reference) Release_Element_Reference(&law->reference->header);
    law->reference = nullptr;
    law->reference_number = 0;
    law->reference_factor = factor;
    if (referenced) {
        law->reference = referenced;
        law->reference_number = referenced->header.number;
        Add_Element_Reference(&referenced->header);
    }
    return 1;
}

// Yield is where the elastic line meets a line of the given slope through (epsu, f), so with
// hardening fy is the stress at epsu, not at first yield. E = 200000, fy = 500, epsu = 25 and
// slope = 2000 give f = 500000, ey = 450000 / 198000 = 2.27 and a yield stress of about 454545.
int Define_Bilinear_Steel_Law(double E, double fy, double epsu, double slope, LawValues* out) {
    if (!out) return 0;
    out->fill(0);
    if (epsu <= 0) epsu = 150;
    double f = 1000 * fy;
    // An E too small to reach f within epsu is raised, which places yield exactly at epsu.
    if (E * epsu < f) E = f / epsu;
    // The cap below E keeps the divisor E - l from becoming zero.
    double l = std::max(0.0, std::min(slope, 0.9999 * E));
    double ey = (f - epsu * l) / (E - l);
    (*out)[LAW_BETA_D] = (*out)[LAW_BETA_Z] = E * ey;
    (*out)[LAW_EPS_D] = -ey;
    (*out)[LAW_EPS_Z] = ey;
    (*out)[LAW_EPS_U] = epsu;
    (*out)[LAW_EXPONENT] = 1.0;
    (*out)[LAW_SLOPE] = l;
    return 1;
}

// The typ decides the kind; the sign of epsu counts only for a typ other than 1 and 2. Either
// output pointer may be null.
int Get_Law_Limit_Strains(const StressStrainLaw* law, double* compression, double* tension) {
    if (!law) return 0;
    double epsu = law->values[LAW_EPS_U];
    int typ = Law_Typ(*law);
    int kind = typ == 1 ? 1 : typ == 2 ? 2 : (epsu < 0 ? 1 : 2);
    if (compression) *compression = -std::fabs(epsu);
    if (tension) *tension = kind == 1 ? kLawBig : std::fabs(epsu);
    return kind;
}

// Works in a fixed order: prestrain, segments, jumps at the bounds, merge. The merge reads the
// jumps, so they must be computed first. The law's values are not changed, so the call can be
// repeated with other options; null options mean the defaults.
int Prepare_Stress_Strain_Law(StressStrainLaw* law, const MassiveSectionOptions* options) {
    if (!law) return 0;
    MassiveSectionOptions opt = options ? *options : MassiveSectionOptions{};
    const LawValues& v = law->values;
    LawCurve& curve = law->curve;
    if (opt.flags & OPT_NO_LAW_PRESTRAIN) {
        curve.prestrain = PolarStrainPlane{};
    } else {
        curve.prestrain.theta = v[LAW_PRE_ANGLE];
        curve.prestrain.eps0 = v[LAW_EPS_V];
        curve.prestrain.kappa = v[LAW_PRE_CURVATURE];
    }
    int kind = Get_Law_Limit_Strains(law, nullptr, nullptr);
    int fkt = Law_Function(*law);
    double sD = v[LAW_BETA_D], sZ = v[LAW_BETA_Z];

    Builder b{curve};
    if ((opt.flags & OPT_CONTINUE) && opt.value > 0 &&
        !((opt.flags & OPT_NOT_COMPRESSION) && kind == 1) && !((opt.flags & OPT_NOT_TWO_SIDED) && kind == 2)) {
        // The slope beyond the limits is opt.value times the mean stiffness between both peaks.
        // Stresses of 500000, strains of 2.5 on either side and a value of 0.01 give 0.01 *
        // 1000000 / 5 = 2000.
        double d = std::fabs(v[LAW_EPS_Z]) + std::fabs(v[LAW_EPS_D]);
        if (d > 0) {
            b.use_slope = true;
            b.slope = opt.value * (std::fabs(sD) + std::fabs(sZ)) / d;
        }
    }

    // Such an exponent means a rigid law with constant stress on either side of zero strain. The
    // jump is set by hand because this path returns before the loop that computes jumps.
    if (v[LAW_EXPONENT] >= 10000) {
        LawSegment* s1 = b.add(0, 0);
        if (sD > 0) Builder::constant(s1, -sD);
        s1->stress_jump = sD + sZ;
        LawSegment* s2 = b.add(0, kLawBig);
        if (sZ > 0) Builder::constant(s2, sZ);
        curve.count = b.n;
        return 1;
    }
    if (fkt == 5 || fkt == 6) build_symmetric(b, *law, fkt);
    else build_general(b, *law, fkt, kind);

    // Jumps of stress and tangent at every upper bound.
    for (int i = 0; i < b.n; ++i) {
        LawSegment& s = curve.seg[static_cast<std::size_t>(i)];
        if (i + 1 < b.n) {
            const LawSegment& t = curve.seg[static_cast<std::size_t>(i + 1)];
            s.stress_jump = seg_stress(t, s.b) - seg_stress(s, s.b);
            s.tangent_jump = seg_tangent(t, s.b) - seg_tangent(s, s.b);
            // Rounding differences are cleared so that a continuous law reports no jump.
            if (std::fabs(s.stress_jump) <= (std::fabs(sD) + std::fabs(sZ)) * 1e-12) s.stress_jump = 0;
        } else {
            s.stress_jump = 0;
            s.tangent_jump = s.k == 1 ? -s.s1 * s.c : 0;
        }
    }
    // Merge neighbours of equal kind that continue each other.
    double tol = (std::fabs(sD) + std::fabs(sZ)) * 1e-10;
    // Multiplying by this strain turns tangent differences into stresses that can be compared with
    // tol.
    double L = std::fabs(v[LAW_EPS_Z]) + std::fabs(v[LAW_EPS_D]);
    int out = 0;
    for (int i = 0; i < b.n; ++i) {
        const LawSegment& s = curve.seg[static_cast<std::size_t>(i)];
        if (out > 0) {
            LawSegment& p = curve.seg[static_cast<std::size_t>(out - 1)];
            bool same = p.k == s.k && std::fabs(p.stress_jump) + std::fabs(p.tangent_jump) * L < tol &&
                        (p.k == 0 || (p.k == 1 && std::fabs(s.s1 * s.c - p.s1 * p.c) * L < tol));
            if (same) {
                // The later segment describes the same line and brings the right upper bound and
                // jumps. Writing in place works because out never passes i.
                p = s;
                continue;
            }
        }
        curve.seg[static_cast<std::size_t>(out++)] = s;
    }
    for (int i = out; i < kMaxLawSegments; ++i) curve.seg[static_cast<std::size_t>(i)] = LawSegment{};
    curve.count = out;
    return 1;
}

// A missing or failing law makes the result 0, but the others are still prepared. A prestrain
// angle without strain or curvature does not set the prestrain flag.
int Prepare_Section_Laws(MassiveSection* s) {
    if (!s) return 0;
    s->flags &= ~SECTION_LAW_PRESTRAIN;
    int ok = 1;
    for (auto& law : s->laws) {
        if (!law || !Prepare_Stress_Strain_Law(law.get(), &s->options)) {
            ok = 0;
            continue;
        }
        if (law->curve.prestrain.eps0 != 0 || law->curve.prestrain.kappa != 0) s->flags |= SECTION_LAW_PRESTRAIN;
    }
    s->flags |= SECTION_LAWS_VALID;
    return ok;
}

// Prepares afresh because an earlier call may have emptied segments; a later Prepare_Section_Laws
// brings them back. Side 1 empties segments bounded at or below zero, side 2 those bounded above
// zero, and other values leave the laws whole.
int Limit_Section_Laws(MassiveSection* s, int side) {
    if (!s) return 0;
    Prepare_Section_Laws(s);
    for (auto& law : s->laws) {
        if (!law) continue;
        LawCurve& c = law->curve;
        if (side == 1) {
            for (int i = 0; i < c.count && c.seg[static_cast<std::size_t>(i)].b <= 0; ++i) {
                double b = c.seg[static_cast<std::size_t>(i)].b;
                c.seg[static_cast<std::size_t>(i)] = LawSegment{};
                c.seg[static_cast<std::size_t>(i)].b = b;   // keeps the order of the search
            }
        } else if (side == 2) {
            for (int i = c.count - 1; i >= 0 && c.seg[static_cast<std::size_t>(i)].b > 0; --i) {
                double b = c.seg[static_cast<std::size_t>(i)].b;
                c.seg[static_cast<std::size_t>(i)] = LawSegment{};
                c.seg[static_cast<std::size_t>(i)].b = b;
            }
        }
    }
    s->flags |= SECTION_LAWS_VALID;
    return 1;
}

// The curved kinds run from 0 at x = 0 to 1 at x = 1. The cut at x >= 1 also keeps pow from a
// negative base. The parabola has no such cut, so its segment must end at the peak: x = 1.5 would
// give 0.75.
double Normalized_Stress(int k, double x, double n) {
    switch (k) {
    case -1:
    case 0: return 0;
    case 1: return x;
    case 2: return (2 - x) * x;
    case 4: return x >= 1 ? 1 : (n - x) * x / (1 + (n - 2) * x);
    case 5: return x >= 1 ? 1 : 3 * x / (x * x * x + 2);
    case 6: return x >= 1 ? 1 : 1 - std::sqrt(std::max(0.0, 1 - x * x));
    default: return x >= 1 ? 1 : 1 - std::pow(1 - x, n);
    }
}

// Analytic derivative of Normalized_Stress, so a change to a shape there needs the matching change
// here.
double Normalized_Stress_Slope(int k, double x, double n) {
    switch (k) {
    case -1:
    case 0: return 0;
    case 1: return 1;
    case 2: return 2 * (1 - x);
    case 4: {
        if (x >= 1) return 0;
        double d = 1 + (n - 2) * x;
        return (n - ((n - 2) * x + 2) * x) / (d * d);
    }
    case 5: {
        if (x >= 1) return 0;
        double d = x * x * x + 2;
        return 6 * (1 - x * x * x) / (d * d);
    }
    case 6: {
        if (x >= 1) return 0;
        double r = std::sqrt(std::max(0.0, 1 - x * x));
        // The arc turns vertical towards x = 1; a vanished root returns 0 instead of dividing by
        // zero.
        return r > 0 ? x / r : 0;
    }
    default: return x >= 1 ? 0 : n * std::pow(1 - x, n - 1);
    }
}

int Get_Section_Factor_Record(SectionFactorRecord* out) {
    if (!out) return 0;
    *out = Section_Factor_Record;
    return 1;
}
int Set_Section_Factor_Record(const SectionFactorRecord* record) {
    if (!record) return 0;
    Section_Factor_Record = *record;
    return 1;
}
// The threshold is compared with the unfactored strain, and a strain equal to it counts as lower.
// A side whose flag bit is not set keeps factors of 1.
double Get_Section_Factors(double eps, double* stress_factor, double* stiffness_factor) {
    double fe = 1, fs = 1, fk = 1;
    if (Section_Factor_Record.flags) {
        if (eps <= Section_Factor_Record.threshold && (Section_Factor_Record.flags & 1)) {
            fe = Section_Factor_Record.lower_strain;
            fs = Section_Factor_Record.lower_stress;
            fk = Section_Factor_Record.lower_stiffness;
        } else if (eps > Section_Factor_Record.threshold && (Section_Factor_Record.flags & 2)) {
            fe = Section_Factor_Record.upper_strain;
            fs = Section_Factor_Record.upper_stress;
            fk = Section_Factor_Record.upper_stiffness;
        }
    }
    if (stress_factor) *stress_factor = fs;
    if (stiffness_factor) *stiffness_factor = fk;
    return fe;
}

// Expects the raw strain, since the strain factor is applied here; passing a factored strain would
// apply it twice.
int Eval_Law_Segment(const LawSegment* seg, double weight, double eps, double* stress, double* tangent) {
    if (!seg) return 0;
    if (seg->k < 0) {
        if (stress) *stress = 0;
        if (tangent) *tangent = 0;
        return 1;
    }
    double fs = 1, fk = 1;
    double fe = Get_Section_Factors(eps, &fs, &fk);
    double u = (eps * fe - seg->a) * seg->c;
    if (stress) *stress = (seg->s0 + seg->s1 * Normalized_Stress(seg->k, u, seg->n)) * (weight * fs);
    if (tangent) *tangent = seg->k == 0 ? 0 : Normalized_Stress_Slope(seg->k, u, seg->n) * seg->c * seg->s1 * (weight * fk);
    return 1;
}

// Relies on ascending bounds. A strain exactly on a bound belongs to the lower segment, and one
// beyond the last bound gives null.
const LawSegment* Find_Law_Segment(const LawCurve& curve, double eps) {
    for (int i = 0; i < curve.count && i < kMaxLawSegments; ++i)
        if (eps <= curve.seg[static_cast<std::size_t>(i)].b) return &curve.seg[static_cast<std::size_t>(i)];
    return nullptr;
}

// The segment is chosen by the factored strain, but the raw one is passed on. If no segment fits,
// the call returns 1 and leaves both outputs as the caller set them.
int Eval_Law_Curve(const LawCurve* curve, double weight, double eps, double* stress, double* tangent) {
    if (!curve) return 0;
    double fe = Get_Section_Factors(eps, nullptr, nullptr);
    const LawSegment* seg = Find_Law_Segment(*curve, eps * fe);
    if (!seg) return 1;
    return Eval_Law_Segment(seg, weight, eps, stress, tangent);
}

void Reset_Law_Factor_Record() { Section_Factor_Record = SectionFactorRecord{}; }
