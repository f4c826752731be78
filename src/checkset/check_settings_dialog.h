#pragma once
// The dialog "Allgemeine Nachweiseinstellungen": the general check settings
// edited on a working copy that reaches the settings only on OK.

#include <array>
#include <cstdint>

#include "checkset/nchw_settings.h"

struct NchwSettingsWork {
    NchwGlobalSettings s;
    int snowAbove = 0;         // 1 above NN + 1000 m, 0 up to it
    int concreteStandard = 0;  // not stored
    int rulePersistent = 0, ruleAccidental = 0, ruleLowlands = 0, ruleEarthquake = 0;
};

// The working copy of the current settings: the snow value −1 is shown as 0,
// a service class outside 0–2 as 0, a DIN 18800 combination other than 4 as
// 1 ("gemäß DIN 1055-100"); with the Eurocode section offered and no check
// yet the automatic rules 1, 2 and 8.
NchwSettingsWork Nchw_Settings_Work();
// Overwrites the values of every "standard" box that is on: γM 1.3/1.3/1.0;
// kmod 0.6 … 1.1 (classes 1, 2) or 0.5 … 0.9 (class 3), kdef 0.6/0.8/2.0;
// deflection limits 300, 150, 200, 100, 200, 100; concrete γc/γs.
void Apply_Nchw_Standard_Values(NchwSettingsWork& w);
// Writes the working copy back (OK).
void Store_Nchw_Settings_Work(const NchwSettingsWork& w);
// Whether each section of the dialog is expanded, kept while the program
// runs: Eurocode, snow and service class start open; DIN 18800, DIN 1045-1,
// DIN 1052:2008 and DIN 1055-100 start closed.
struct NchwSettingsDialogState {
    std::array<int, 7> expanded{1, 1, 1, 0, 0, 0, 0};
    // While the dialog runs: 1 + the section whose header was clicked, and
    // whether the inputs under each "standard" box can be edited.
    std::intptr_t clicked = 0;
    int concrete_editable = 1, gamma_m_editable = 1, kmod_editable = 1, limits_editable = 1;
};
NchwSettingsDialogState& Nchw_Settings_Dialog_State();
// Fills a view area with the offered sections of the working copy: a header
// each (a blue bar, the title, a plus or minus box that opens or closes it)
// and the rows of the open ones; the inputs under a "standard" box that is on
// are shown inactive.
void Build_Nchw_Settings_Area(int area, NchwSettingsWork& w);
// Runs the dialog: the offered sections in a scrollable area, each under a
// header that opens and closes it. Nothing when the section mask is 0. Before
// anything is shown a snow value −1 becomes 0 and, with the Eurocode section
// offered and no check yet, the automatic rules become 1, 2 and 8; both stay
// when the dialog is cancelled. 1 on OK.
int Nchw_Global_Settings_Sheet();
