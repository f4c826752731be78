// Start-up wiring of the input sheets: the shell's sheet of the display
// scale factors and the beam model's fastener layout hooks.

#include "sheets/sheet_hooks.h"

#include "sheetdata/fastener_positions.h"
#include "sheets/print_sheets.h"

void Install_Sheet_Hooks(int (*edit_scale_factors)(ScaleSettings& record)) {
    Install_Fastener_Layout_Hooks();
    Print_Sheet_Hooks().edit_scale_factors = edit_scale_factors;
}
