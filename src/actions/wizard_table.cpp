// The load-structuring assistant's table of schemes: which schemes are offered,
// which one is selected, and the reset of the assistant.

#include <algorithm>

#include "actions/wizard.h"
#include "actions/wizard_schemes.h"

std::array<WizardScheme, WIZARD_SLOTS> Wizard_Schemes;
int Wizard_Selected_Scheme = 0;
WizardCentre Wizard_Sheet_Centre;

// Returns how many of the given slots are enabled. Slots beyond n keep their flags, and flags
// beyond WIZARD_SLOTS are ignored.
int Set_Wizard_Schemes(const int* flags, int selected_slot, int n) {
    if (n <= 0 || !flags) return 0;
    const int m = std::min(n, WIZARD_SLOTS);
    int c = 0;
    for (int k = 0; k < m; ++k) {
        Wizard_Schemes[static_cast<std::size_t>(k)].enabled = flags[k];
        if (flags[k]) ++c;
        // The selection is stored as a position among the enabled slots: flags 1, 0, 1 with slot 2
        // selected give c = 2 and thus position 1.
        if (k == selected_slot) Wizard_Selected_Scheme = c - 1;
    }
    return c;
}

void Get_Wizard_Schemes(int* flags, int* selected_slot, int* count, int n) {
    if (selected_slot) *selected_slot = 0;
    const int m = std::min(n, WIZARD_SLOTS);
    int c = 0;
    for (int k = 0; k < m; ++k) {
        const int enabled = Wizard_Schemes[static_cast<std::size_t>(k)].enabled;
        if (flags) flags[k] = enabled;
        if (enabled) ++c;
        if (c - 1 == Wizard_Selected_Scheme && selected_slot) *selected_slot = k;
    }
    // Reports the size of the table, whatever n was and however many slots are enabled.
    if (count) *count = WIZARD_SLOTS;
}

bool Wizard_Slot_Offered(int slot) {
    if (slot < 0 || slot >= WIZARD_SLOTS) return false;
    const WizardScheme& s = Wizard_Schemes[static_cast<std::size_t>(slot)];
    // The flag alone isn't enough: until Register has given the slot a pane, page 2 would have
    // nothing to call.
    return s.enabled && s.pane;
}

int Wizard_Offered_Slot_At(int position) {
    int c = 0;
    for (int k = 0; k < WIZARD_SLOTS; ++k) {
        if (!Wizard_Slot_Offered(k)) continue;
        if (c == position) return k;
        ++c;
    }
    // Also the answer for a negative position, so callers must test for it before indexing the
    // table.
    return -1;
}

void Reset_Wizard_Registration();

void Reset_Wizard() {
    Wizard_Schemes = {};
    Reset_Wizard_Registration();
    Wizard_Selected_Scheme = 0;
    Wizard_Sheet_Centre = WizardCentre{};
    Reset_Scheme_Inputs();
}
