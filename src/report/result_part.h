#pragma once
// Wires this library's writers into the result part of the print list
// ("_ERG.KAV": the chapters of load-case, action and design-check results):
// the print selection and the floor-vibration part written into the result
// part's file.
void Install_Result_Part_Hooks();
