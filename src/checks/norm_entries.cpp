// The entries of the model's design-code dispatch that the design checks answer
// for both codes: the bar-connection step and the lengths of the bars at a
// support point of the code's result buffer.

#include "checks/norm_entries.h"

#include "checks/bar_connections.h"
#include "checks/check_runs.h"
#include "model/bars.h"
#include "model/norm.h"

namespace {

bool Lengths_In(const ResultBuffer& b, int point, double& length, double& linked) {
    if (point < 0 || point >= b.n_s || static_cast<std::size_t>(point) >= b.bar_support.size()) return false;
    const BeamBar* bar = b.bar_support[static_cast<std::size_t>(point)];
    if (!bar) return false;
    length = bar->length;
    const BeamBar* before = Previous_Bar(bar);
    linked = before ? before->length : -1.0;
    return true;
}

}  // namespace

bool EC5_Result_Element_Lengths(int point, double& length, double& linked) {
    return Lengths_In(Check_Run_State().EC5_Results, point, length, linked);
}

bool Din1052_Result_Element_Lengths(int point, double& length, double& linked) {
    return Lengths_In(Check_Run_State().Din1052_Results, point, length, linked);
}

void Install_Norm_Dispatch_Entries() {
    Install_Bar_Connection_Dispatch();
    NormDispatch& d = Norm_Dispatch();
    d.ec5.result_element_lengths = EC5_Result_Element_Lengths;
    d.din1052.result_element_lengths = Din1052_Result_Element_Lengths;
}
