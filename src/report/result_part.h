#pragma once
// Wires the result part of the print list ("_ERG.KAV": the chapters of
// load-case, action and design-check results) into the print-list driver:
// the driver's result-part hook, the print selection, headings and the
// floor-vibration part written into the result part's file.
void Install_Result_Part_Hooks();
