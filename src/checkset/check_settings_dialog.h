#pragma once
// The dialog "Allgemeine Nachweiseinstellungen": the general check settings
// edited on a working copy that reaches the settings only on OK.

#include "checkset/nchw_settings.h"

struct NchwSettingsWork {
    NchwGlobalSettings s;
    int snowAbove = 0;         // 1 above NN + 1000 m, 0 up to it
    int concreteStandard = 0;  // not stored
    int rulePersistent = 0, ruleAccidental = 0, ruleLowlands = 0, ruleEarthquake = 0;
};

// The working copy of the current settings: the snow value −1 is shown as 0,
// a service class outside 0–2 as 0; with the Eurocode section offered and no
// check yet the automatic rules 1, 2 and 8 are proposed (taking effect only
// on OK).
NchwSettingsWork Nchw_Settings_Work();
// Overwrites the values of every "standard" box that is on: γM 1.3/1.3/1.0;
// kmod 0.6 … 1.1 (classes 1, 2) or 0.5 … 0.9 (class 3), kdef 0.6/0.8/2.0;
// deflection limits 300, 150, 200, 100, 200, 100; concrete γc/γs.
void Apply_Nchw_Standard_Values(NchwSettingsWork& w);
// Writes the working copy back (OK).
void Store_Nchw_Settings_Work(const NchwSettingsWork& w);
// Runs the dialog; nothing when the section mask is 0. 1 on OK.
int Nchw_Global_Settings_Sheet();
