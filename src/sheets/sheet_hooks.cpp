// Start-up wiring of the input sheets: the beam model's fastener layout
// hooks.

#include "sheets/sheet_hooks.h"

#include "sheetdata/fastener_positions.h"

void Install_Sheet_Hooks() { Install_Fastener_Layout_Hooks(); }
