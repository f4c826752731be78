// The check of the fastener group that joins a lateral reinforcement to the
// main beam: at every condition point of the solver (the springs of the joint)
// the most loaded fastener row of the side is checked against the
// characteristic capacity of the connection at the row's force-to-grain angle.

#include "checks/fastener_group_check.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <tuple>

#include "checks/bar_connections.h"
#include "checks/builtup_joint_capacity.h"
#include "checks/check_notes.h"
#include "checks/check_runs.h"
#include "checks/fastener_distances.h"
#include "checks/point_records.h"
#include "checks/reinforcement_fire.h"
#include "connections/conn_predicates.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "sheetdata/joint_stiffness.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// gamma_M,fi of a joint in fire (DIN EN 1995-1-2, 2.3 (1), as the timber's
// check in fire takes it).
constexpr double kGammaMFire = 1.0;

// Characteristic capacity of a side's joint and the partial factor that
// belongs to it (that of the joint's design method).
struct SideCapacity {
    double Rk = 0.0;       // kN
    double gamma_M = 0.0;  // 0: none, the collective's counts
};

struct Memo {
    bool enabled = true;
    // (element, side, angle bits, EN 1995) -> capacity
    std::map<std::tuple<const TimberElement*, int, std::uint64_t, bool>, SideCapacity> values;
    std::size_t hits = 0, misses = 0;
};

Memo& The_Memo() {
    static Memo m;
    return m;
}

bool Side_Available(int side) { return Is_Result_Available(side == SIDE_LEFT ? 1 : 2) != 0; }

const ReinforcementSide& Side_Of(const TimberElement& e, int side) { return side == SIDE_LEFT ? e.left : e.right; }

const ConnectionSlot& Slot_Of(const TimberElement& e, int side) {
    return side == SIDE_LEFT ? e.connections.left : e.connections.right;
}

SideCapacity Capacity_Of_Slot(const ConnectionSlot& slot) {
    if (slot.code != 0) return {};  // the design stopped: its result is not a capacity
    return {slot.input.result_in_kN ? slot.result.Rk_sum : slot.result.Rk_sum / 1000.0, Joint_Capacity_GammaM(slot)};
}

// Designs the bar's connections at `angle` (the element then holds that
// state) and returns the side's capacity.
SideCapacity Design_At(TimberElement& e, int side, double angle) {
    Calc_Bar_Connections(e, angle, &e.connection_results[0], &e.connection_results[1]);
    return Capacity_Of_Slot(Slot_Of(e, side));
}

void Copy_Governing(TimberElement& e) {
    BarConnectionSlots& c = e.connections;
    c.governing_left.input = c.left.input;
    c.governing_left.result = c.left.result;
    c.governing_right.input = c.right.input;
    c.governing_right.result = c.right.result;
}

// The governing copies: both sides designed at `angle` (the side's joint
// given when designed already); the bar's own connections stay at 90°.
void Copy_Governing_At(TimberElement& e, int side, double angle, std::optional<ConnectionSlot>& side_slot) {
    if (angle == 90.0) {
        Copy_Governing(e);
        return;
    }
    BarConnectionSlots& c = e.connections;
    const ConnectionSlot left_90 = c.left, right_90 = c.right;
    ConnectionSlot& own = side == SIDE_LEFT ? c.left : c.right;
    if (side_slot)
        own = std::move(*side_slot);
    else
        Design_Bar_Reinforcement_Joint(e, side, angle, own);
    Design_Bar_Reinforcement_Joint(e, side == SIDE_LEFT ? SIDE_RIGHT : SIDE_LEFT, angle,
                                   side == SIDE_LEFT ? c.right : c.left);
    Copy_Governing(e);
    c.left = left_90;
    c.right = right_90;
}

}  // namespace

void Reset_Fastener_Group_Memo() {
    Memo& m = The_Memo();
    m.values.clear();
    m.hits = m.misses = 0;
}

void Enable_Fastener_Group_Memo(bool on) {
    The_Memo().enabled = on;
    Reset_Fastener_Group_Memo();
}

FastenerGroupMemoStats Fastener_Group_Memo_Stats() {
    const Memo& m = The_Memo();
    return {m.hits, m.misses, m.values.size()};
}

namespace {

// A joint of the bar without a positive capacity (no fastener size, a
// fastener too short to carry) leaves the check of the fasteners unmade.
void Note_No_Capacity(int bar_number) {
    Add_Check_Note(CheckGroup::Fasteners, CheckNoteKind::Undetermined,
                   "die Verbindungsmittel an Stab " + std::to_string(bar_number) +
                       " haben keine Tragfähigkeit (Art, Größe und Länge prüfen)");
}

// Rk of the side at `angle`, from the memo or from a design of the side's
// joint alone into `designed` (the element keeps its state).
SideCapacity Capacity_At(const TimberElement& e, int side, double angle, std::optional<ConnectionSlot>& designed) {
    designed.reset();
    Memo& m = The_Memo();
    const bool ec5 = Design_Code_Is_EC5();
    const auto key = std::make_tuple(&e, side, std::bit_cast<std::uint64_t>(angle), ec5);
    if (m.enabled) {
        if (const auto it = m.values.find(key); it != m.values.end()) {
            ++m.hits;
            return it->second;
        }
    }
    ConnectionSlot& slot = designed.emplace(Slot_Of(e, side));
    Design_Bar_Reinforcement_Joint(e, side, angle, slot);
    const SideCapacity rk = Capacity_Of_Slot(slot);
    if (m.enabled) {
        ++m.misses;
        m.values.emplace(key, rk);
    }
    return rk;
}

// Rk at 90° with the element left at its 90° state.
SideCapacity Capacity_At_90(TimberElement& e, int side) {
    Memo& m = The_Memo();
    const bool ec5 = Design_Code_Is_EC5();
    const auto key = std::make_tuple(static_cast<const TimberElement*>(&e), side, std::bit_cast<std::uint64_t>(90.0), ec5);
    if (m.enabled && Slot_Of(e, side).input.alpha_1 == 90.0) {
        if (const auto it = m.values.find(key); it != m.values.end()) {
            ++m.hits;
            return it->second;
        }
    }
    const SideCapacity rk = Design_At(e, side, 90.0);
    if (m.enabled) {
        ++m.misses;
        m.values.insert_or_assign(key, rk);
    }
    return rk;
}

// A joint whose fastener Table 6.3 of DIN EN 1995-1-2 gives no k for
// (staples; bolts and dowels below 12 mm) has no capacity in fire to check.
void Note_No_Fire_Factor(int bar_number) {
    Add_Check_Note(CheckGroup::Fire, CheckNoteKind::Undetermined,
                   "für die Verbindungsmittel an Stab " + std::to_string(bar_number) +
                       " gibt DIN EN 1995-1-2, Tabelle 6.3 keinen Wert k (Stabdübel und Bolzen ab d = 12 mm)");
}

// The side's joint in fire: the governing row of the pass is kept for the
// fire chapter.
void Keep_Joint_Fire(const TimberElement& e, int side, int bar_number, const ConnectionFireFactors& f, double u,
                     double F, double alpha, const SideCapacity& c, double gamma_M) {
    JointFireCheck& k = Reinforcement_Fire_Checks().joint[side == SIDE_LEFT ? 0 : 1];
    if (k.checked && !(u > k.u)) return;
    k = {true, bar_number, u, F, alpha, c.Rk, gamma_M, e.fastener_kind, Side_Of(e, side).kind != REINF_TIMBER, f};
}

bool Usable_Side(BeamBar* bar, int side) {
    if (side != SIDE_LEFT && side != SIDE_RIGHT) return false;
    if (!bar || !bar->element) return false;
    if (!Side_Available(side)) return false;
    return Side_Of(*bar->element, side).kind != REINF_NONE;
}

}  // namespace

int Nchw1052_Get_Connection_Capacity(int side, int fire, BeamBar* bar, double angle, ConnectionCapacity* capacity) {
    if (!Usable_Side(bar, side)) return 0;
    ConnectionCapacity c;
    c.flags = CAPACITY_FLAG_BASE | (fire ? CAPACITY_FLAG_FIRE : 0);
    TimberElement& e = *bar->element;
    c.Rk = (angle == 90.0 ? Capacity_At_90(e, side) : Design_At(e, side, angle)).Rk;
    if (capacity) *capacity = c;
    return 1;
}

int Fastener_Row_Distances(int n, double a, double* r, int capacity) {
    if (n < 2) return 0;
    int count = 0;
    if (n % 2 == 1) {
        for (int i = 1; i <= (n - 1) / 2; ++i)
            if (count < capacity) r[count++] = i * a;
    } else {
        for (int i = 0; i <= n / 2 - 1; ++i)
            if (count < capacity) r[count++] = (i + 0.5) * a;
    }
    return count;
}

int Nchw1052_Check_Fastener_Group(int kind, ConditionPointRecord* record, const PointCheckParams& params, int index) {
    if (!record || !record->bar) return 0;
    BeamBar* bar = record->bar;
    const int side = record->side;

    // The bar's connections stay at their 90° state: the first check of the
    // bar's side in a run (every check without the memo) designs them at
    // 90°; a check that moves them for its governing copies puts them back.
    ConnectionCapacity capacity_90;
    if (!Nchw1052_Get_Connection_Capacity(side, kind == 0x800, bar, 90.0, &capacity_90)) return 0;
    TimberElement& e = *bar->element;
    // The side's joint now holds its 90° design, whose partial factor goes
    // with the capacity.
    const SideCapacity c90{capacity_90.Rk, Capacity_Of_Slot(Slot_Of(e, side)).gamma_M};
    const double rk90 = c90.Rk;

    record->r = {params.kmod, 0.0, 0.0, 0.0};
    // In fire the joint's R_k at 20 °C is reduced by the reduced load
    // method (DIN EN 1995-1-2, 6.2.2.1 and 2.3): R_d,fi = eta k_fi R_k /
    // gamma_M,fi, eta = e^(-k t_f).
    const bool fire = kind == CHECK_KIND_DIN_FIRE || kind == CHECK_KIND_EC5_FIRE;
    const ConnectionFireFactors fire_factors =
        fire ? Joint_Fire_Factors(e.fastener_kind, Side_Of(e, side), Slot_Of(e, side).input.d,
                                  Component_Settings().fire_duration)
             : ConnectionFireFactors{};
    if (fire && !fire_factors.known) {
        Copy_Governing(e);
        record->r[1] = record->r[3] = FAILED_UTILISATION;
        Note_No_Fire_Factor(bar->number);
        Keep_Joint_Fire(e, side, bar->number, fire_factors, FAILED_UTILISATION, 0, 90, c90, kGammaMFire);
        return 1;
    }
    // F gamma_M / (kmod Rk) with the partial factor of the joint's design
    // method (the one printed with its capacity), as the collective allows;
    // in fire F gamma_M,fi / (eta k_fi Rk).
    auto gamma = [&](const SideCapacity& c) {
        return fire ? kGammaMFire : Joint_GammaM_In_Collective(c.gamma_M, params.gamma_m);
    };
    auto factor = [&](const SideCapacity& c) {
        if (fire) return gamma(c) / (fire_factors.eta * fire_factors.k_fi);
        return params.kmod > 0.0 ? gamma(c) / params.kmod : 0.0;
    };
    const double f = factor(c90);
    if (!(f > 0.0) || !std::isfinite(f) || !(rk90 > 0.0)) {
        // kmod or gamma_M not positive, or no capacity: the point fails
        // and the check cannot be made.
        Copy_Governing(e);
        record->r[1] = record->r[3] = FAILED_UTILISATION;
        Note_No_Capacity(bar->number);
        return 1;
    }

    const double V0 = std::max(std::abs(record->envelope[0]), std::abs(record->envelope[1]));
    const double M0 = std::max(std::abs(record->envelope[2]), std::abs(record->envelope[3]));
    const bool doubled = Is_Nail_Or_Screw(e.fastener_kind) && e.layout_int == 0;
    const double V = doubled ? 2 * V0 : V0;
    const double M = doubled ? 2 * M0 : M0;

    Record_Check_Point_Results(bar, index, bar->length, bar->number);

    const int n = e.rows;
    if (n == 1) {
        Copy_Governing(e);
        const double u = V * f / rk90;
        record->r[1] = u;
        record->r[3] = std::max(record->r[3], u);
        if (fire)
            Keep_Joint_Fire(e, side, bar->number, fire_factors, u, V, 90, c90, gamma(c90));
        return 1;
    }
    if (n < 2) return 1;

    // Moment share of a row at r: r M / sum(2 r_j^2), M in kNm and r in mm
    // give kN (the rows' slip stiffness cancels).
    const double a = e.a2;
    const double sum_2r2 = Calc_Rotational_Stiffness(1.0, n, a);
    double r[8] = {};
    const int rows = Fastener_Row_Distances(n, a, r, 8);
    // The governing row: its angle and, when it was designed here, its
    // side's joint at that angle.
    double governing_angle = 90.0;
    bool governed = false;
    std::optional<ConnectionSlot> designed, governing_slot;
    for (int i = 0; i < rows; ++i) {
        const double J = sum_2r2 > 0.0 ? r[i] * M * 1000.0 / sum_2r2 : 0.0;
        const double F = V / n;
        const double alpha = std::atan2(F, J) * 180.0 / kPi;
        const SideCapacity c = Capacity_At(e, side, alpha, designed);
        const double rk = c.Rk;
        const double u = rk > 0.0 ? std::sqrt(J * J + F * F) * factor(c) / rk : FAILED_UTILISATION;
        if (!(rk > 0.0)) Note_No_Capacity(bar->number);
        record->r[1] = u;
        if (u > record->r[3]) {
            record->r[3] = u;
            governing_angle = alpha;
            governing_slot = std::move(designed);
            governed = true;
        }
        if (fire && rk > 0.0)
            Keep_Joint_Fire(e, side, bar->number, fire_factors, u, std::sqrt(J * J + F * F), alpha, c, gamma(c));
    }
    if (governed) Copy_Governing_At(e, side, governing_angle, governing_slot);
    return 1;
}

void Install_Fastener_Group_Check() {
    auto check = [](int kind, ConditionPointRecord& record, PointCheckParams& params, int index) {
        return Nchw1052_Check_Fastener_Group(kind, &record, params, index);
    };
    EC5_Point_Checks().fastener_group = check;
    Din1052_Point_Checks().fastener_group = check;
}
