// Fills the hook tables of the print-list driver and the input part with the
// chapter writers of this library; the application calls it once at start-up.

#include "report/install.h"

#include "report/bearing_print.h"
#include "report/built_up.h"
#include "report/clt_point.h"
#include "report/fastener_description.h"
#include "report/floor.h"
#include "report/input_data.h"
#include "report/print_list.h"
#include "report/load_lines.h"
#include "report/materials.h"
#include "report/reinforced_beam.h"
#include "report/result_part.h"
#include "report/system_graphic.h"
#include "report/vibration.h"
#include "model/norm.h"

void Install_Report_Hooks() {
    Print_List_Hooks().built_up_point = Dru_Print_Built_Up_Point_Check;
    Install_Result_Part_Hooks();
}
