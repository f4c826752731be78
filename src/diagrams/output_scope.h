#pragma once
// The output scope of the screen: after every check run and after the screen
// selection was edited, the items of the result menus are switched on or off
// by the screen output list and by the results that are available.

#include <cstdint>
#include <span>
#include <vector>

struct ResultMenu;

// One entry of a menu's scope table: the item's selection key, a reserved
// value (-1), a value whose -1 switches the item off for good, and the result
// availability flags the item needs.
struct OutputScopeEntry {
    int key = -1;
    int reserved = -1;
    int mode = 0;
    int required = 0;
};

// For the first min(item count, table length) items: state 0 when the entry
// is switched off, needs results that are not all available, or has a
// negative key; otherwise whether the screen output list selects the key.
// Items beyond the table keep their states.
void Apply_Scope_Table(ResultMenu* menu, std::span<const OutputScopeEntry> table, int available);

// The scope table of a menu: its items' keys with the availability flags
// each needs, as long as the list of flags the menu's place gives (shorter
// when the menu has fewer items).
std::vector<OutputScopeEntry> Output_Scope_Table(const ResultMenu& menu, std::span<const int> required);

// The result availability flags of the last scope applied.
extern int Availability_Mask;
void Refresh_Availability_Mask();
// True when `bits` is 0 or all its bits are in Availability_Mask.
bool Is_Available(int bits);

// Refreshes Availability_Mask and applies the scope to the load-case, action
// and utilisation menus and to the menus of the check views present.
void Apply_Result_View_Scope();
// The main sheet's name for it.
inline void Apply_Output_Scope() { Apply_Result_View_Scope(); }

// Runs Apply_Output_Scope after every check run.
void Install_Output_Scope();
