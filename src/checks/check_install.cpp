// Hands the design checks to the layers below them at start-up: the calculation
// driver's design-check hooks (runs, detail points, rows).

#include "checks/check_install.h"

#include <cmath>
#include <limits>
#include <span>

#include "calc/calc_driver.h"
#include "checks/bearing_check.h"
#include "checks/norm_entries.h"
#include "checks/check_notes.h"
#include "checks/check_runs.h"
#include "checks/check_values.h"
#include "checks/din_builtup_check.h"
#include "checks/fastener_group_check.h"
#include "checks/detail_points.h"
#include "checks/steel_reinforcement_check.h"
#include "checks/utilisation_rows.h"
#include "model/input_file.h"
#include "model/settings.h"

namespace {

// The result diagrams and tables keep check values as single-precision
// numbers: a value beyond their range would stand there as infinite.
bool printable(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }

bool finite_values(std::span<const double> values) {
    for (double v : values)
        if (!printable(v)) return false;
    return true;
}

// Every utilisation and value the checks of the last run wrote: the result
// buffer of the code, the floor vibration and the summary rows.
bool check_results_finite() {
    const CheckRunState& runs = Check_Run_State();
    for (const ResultBuffer* b : {&runs.EC5_Results, &runs.Din1052_Results})
        if (!finite_values(b->block) || !finite_values(b->vibration)) return false;
    const RowArray<UtilisationRow>& rows = Utilisation_Rows();
    for (int i = 0; i < rows.count && i < rows.Capacity(); ++i)
        if (!printable(rows[i].utilisation)) return false;
    const RowArray<CltUtilisationRow>& clt = Clt_Utilisation_Rows();
    for (int i = 0; i < clt.count && i < clt.Capacity(); ++i)
        if (!printable(clt[i].utilisation)) return false;
    return true;
}

}  // namespace

void Install_Design_Check_Hooks() {
    DesignCheckHooks& h = Design_Check_Hooks();
    h.reset_check_runs = [] {
        Check_Run_State().Check_Result_Flags = 0;
        Reset_Support_Pressure_Max();
        Reset_Built_Up_Component_Maxima();
        Reset_Check_Notes();
        Reset_Checked_Factors();
    };
    h.clear_check_points = [] { Prepare_Utilisation_Rows(Component_Settings().Component_Variant); };
    h.add_detail_points = [] { Add_Detail_Points_To_Solver(); };
    h.reset_utilisation_rows = [] { Prepare_Utilisation_Rows(Component_Settings().Component_Variant); };
    h.run_ec5 = [] { NchwEC5_Run_Checks(); };
    h.run_din1052 = [] { Nchw1052_Run_Checks(); };
    h.results_finite = check_results_finite;
    Install_Steel_Part_Checks();
    Install_Norm_Dispatch_Entries();
    Install_Bearing_Dispatch();
    Install_Fastener_Group_Check();

    // After "globale Daten" were read: the utilisation-row arrays of the
    // variant (the summary rows of built-up sections and of floors).
    Global_Data_Hooks().setup_utilisation_rows = [](int variant) {
        Prepare_Utilisation_Rows(variant);
        if (variant == VARIANT_FLOOR) Create_Clt_Utilisation_Rows();
    };

    Checks_Body_Hooks().read_special_points = Read_SpecialPoints_Section;
    Checks_Body_Hooks().write_special_points = Write_SpecialPoints_Section;
}
