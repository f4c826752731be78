#pragma once
// Fills the hook tables of the print-list driver and the input part with the
// chapter writers of this library; the application calls it once at start-up.
void Install_Report_Hooks();
