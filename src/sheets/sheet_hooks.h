#pragma once
// Start-up wiring of the input sheets: the beam model's fastener layout
// hooks. Called once by the application after its own hooks are set.

void Install_Sheet_Hooks();
