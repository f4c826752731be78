// Characteristic capacity of the joints of a built-up section, shared by the
// built-up point checks of both design codes, and the partial factor that
// belongs to a joint's capacity, shared with the fastener-group check of
// lateral reinforcements.

#include "checks/builtup_joint_capacity.h"

#include <algorithm>

#include "connections/conn_bar_slots.h"
#include "model/timber_element.h"

namespace {

const ConnectionSlot* Joint_Slot(const TimberElement& e, int joint) {
    if (joint != 1 && joint != 2) return nullptr;
    return joint == 1 ? &e.connections.joint_1 : &e.connections.joint_2;
}

}  // namespace

double Built_Up_Joint_Capacity_kN(const TimberElement& e, int joint) {
    const ConnectionSlot* slot = Joint_Slot(e, joint);
    if (!slot || slot->code != 0) return 0.0;
    const int planes = slot->input.shear_planes == 2 ? 2 : 1;
    const double rk = slot->result.Rk_sum;
    if (!(rk > 0.0)) return 0.0;
    // The step designs built-up joints with results in N.
    return planes * (slot->input.result_in_kN ? rk : rk / 1000.0);
}

double Joint_Capacity_GammaM(const ConnectionSlot& slot) {
    const ConnectionResult& r = slot.result;
    if (!(r.Rk_sum > 0.0)) return 0.0;
    double over_gamma = 0.0;
    if (r.Rk > 0.0) {
        if (!(r.gamma_M > 0.0)) return 0.0;
        over_gamma += r.Rk / r.gamma_M;
    }
    if (r.Rk_connector > 0.0) {
        if (!(r.gamma_M_connector > 0.0)) return 0.0;
        over_gamma += r.Rk_connector / r.gamma_M_connector;
    }
    return over_gamma > 0.0 ? r.Rk_sum / over_gamma : 0.0;
}

double Joint_GammaM_In_Collective(double joint_gamma_m, double collective_gamma_m) {
    if (!(joint_gamma_m > 0.0)) return collective_gamma_m;
    if (!(collective_gamma_m > 0.0)) return joint_gamma_m;
    return std::min(joint_gamma_m, collective_gamma_m);
}

double Built_Up_Joint_GammaM(const TimberElement& e, int joint) {
    const ConnectionSlot* slot = Joint_Slot(e, joint);
    return slot && slot->code == 0 ? Joint_Capacity_GammaM(*slot) : 0.0;
}
