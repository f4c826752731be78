#pragma once
// Start-up wiring of the input sheets: the beam model's fastener layout
// hooks and the model's question before a change of the design code. Called
// once by the application after its own hooks are set.

void Install_Sheet_Hooks();

// The question before the design code is changed from the settings sheet
// ("Soll die Norm geändert werden ?", yes preset); non-zero for yes.
int Ask_Design_Code_Change();
