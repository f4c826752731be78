#pragma once
// Start-up wiring of the input sheets: the shell's sheet of the display
// scale factors and the beam model's fastener layout hooks. Called once by the application after its own hooks are set.

#include "model/scale_settings.h"

// `edit_scale_factors` is the application's sheet of the display scale
// factors (it edits the record it is given); null leaves the button inert.
void Install_Sheet_Hooks(int (*edit_scale_factors)(ScaleSettings& record));
