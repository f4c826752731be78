// The shear check of a beam notched at a support (DIN EN 1995-1-1, 6.5.2;
// DIN 1052:2008-12, notched beam ends).

#include "checks/notch_check.h"

#include <algorithm>
#include <cmath>

#include "checks/check_notes.h"
#include "connections/conn_predicates.h"
#include "connections/conn_timber_factors.h"
#include "materials/material_keys.h"
#include "model/bars.h"
#include "model/section_size.h"
#include "model/timber_element.h"

namespace {

// A point lies on a node when it is this close to it (m).
constexpr double AT_NODE = 1e-4;

// The node at the start of `node` carries the main beam vertically.
bool Supports_Main_Beam(const BeamBar* node) {
    return node && node->element && node->element->fixity[0] != FIXITY_NONE &&
           node->element->translation_on[0] != 0;
}

}  // namespace

NotchGeometry Notch_At_Point(const BeamBar* bar, double x) {
    NotchGeometry g;
    if (!bar || !bar->element || bar->element->main_beam_state != MAIN_BEAM_WEAKENED || !(bar->length > 0)) return g;
    const bool at_start = std::fabs(x - bar->start_x) < AT_NODE;
    const bool at_end = !at_start && std::fabs(x - (bar->start_x + bar->length)) < AT_NODE;
    if (!at_start && !at_end) return g;
    const BeamBar* support = at_start ? bar : Next_Bar(bar);
    if (!Supports_Main_Beam(support)) return g;
    const double h_ef = Get_Segment_Section_Height(bar);
    if (!(h_ef > 0)) return g;
    // Away from the support over the bars of the same depth to the corner,
    // where a deeper main beam begins; a support before it makes the bars a
    // span of their own section, not a notch.
    double length = 0;
    const BeamBar* b = bar;
    for (;;) {
        length += b->length;
        const BeamBar* node = at_start ? Next_Bar(b) : b;  // the node at b's far end
        const BeamBar* beyond = at_start ? node : Previous_Bar(b);
        if (!node || Supports_Main_Beam(node) || !beyond || !(beyond->length > 0)) return g;
        const double h = Get_Segment_Section_Height(beyond);
        if (std::fabs(h - h_ef) < 1e-9) {
            b = beyond;
            continue;
        }
        if (!(h > h_ef)) return g;
        g.present = true;
        g.h = 10 * h;
        g.h_ef = 10 * h_ef;
        g.x = 1000 * length;
        g.support_bar = support->number;
        return g;
    }
}

double Notch_Kn(int material_type) {
    if (material_type == MT_SOFTWOOD || material_type == MT_HARDWOOD) return 5.0;
    if (Is_Glulam(material_type)) return 6.5;
    // Laminated veneer lumber; beech glulam of veneer laminations takes the
    // LVL value too, the smallest of the three.
    if (material_type == MT_LVL_SOFTWOOD || material_type == MT_KERTO_S || material_type == MT_KERTO_Q ||
        material_type == MT_STEICO_LVL || material_type == MT_BAUBUCHE_GL75)
        return 4.5;
    return 0.0;
}

double Notch_Shear_Factor(double k_n, const NotchGeometry& g) {
    if (!g.supported_side) return 1.0;
    if (!(k_n > 0) || !(g.h > 0) || !(g.h_ef > 0)) return 1.0;
    return Calc_Notch_Shear_Factor(k_n, g.i, g.h, g.h_ef / g.h, g.x);
}

void Apply_Notch_Check(PointCheckRecord& p, const NotchGeometry& g, double k_n, double f_v_d) {
    if (!g.present || !(k_n > 0) || !(f_v_d > 0)) return;
    NotchCheckValues& n = p.notch;
    n.checked = true;
    n.support_bar = g.support_bar;
    n.h = g.h;
    n.h_ef = g.h_ef;
    n.alpha = g.h_ef / g.h;
    n.x = g.x;
    n.k_n = k_n;
    n.k_v = Notch_Shear_Factor(k_n, g);
    n.tau = p.r[RV_TAU];
    n.kv_fvd = n.k_v * f_v_d;
    n.u = n.tau / n.kv_fvd;
    p.r[RV_ETA_SHEAR] = std::max(p.r[RV_ETA_SHEAR], n.u);
    p.r[RV_ETA_TOTAL] = std::max(p.r[RV_ETA_TOTAL], n.u);
}

void Check_Point_Notch(PointCheckRecord& p, int material_type, double k_mod, double f_v_k, double gamma_M) {
    if (p.side != SIDE_MAIN) return;
    const NotchGeometry g = Notch_At_Point(p.bar, p.x);
    if (!g.present) return;
    const double k_n = Notch_Kn(material_type);
    if (!(k_n > 0)) {
        Note_Point_Check(false, CheckNoteKind::Undetermined,
                         "für die Ausklinkung am Lager " + Support_Label(g.support_bar) +
                             " gibt die Norm dem Material keinen Beiwert k_n");
        return;
    }
    const double f_v_d = (gamma_M > 0 ? k_mod / gamma_M : k_mod) * f_v_k;
    Apply_Notch_Check(p, g, k_n, f_v_d);
}
