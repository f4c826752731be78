#include "checks/builtup_joint_capacity.h"

#include "model/timber_element.h"

double Built_Up_Joint_Capacity_kN(const TimberElement& e, int joint) {
    if (joint != 1 && joint != 2) return 0.0;
    const ConnectionSlot& slot = joint == 1 ? e.connections.joint_1 : e.connections.joint_2;
    if (slot.code != 0) return 0.0;
    const int planes = slot.input.shear_planes == 2 ? 2 : 1;
    const double rk = slot.result.Rk_sum;
    if (!(rk > 0.0)) return 0.0;
    // The step designs built-up joints with results in N.
    return planes * (slot.input.result_in_kN ? rk : rk / 1000.0);
}
