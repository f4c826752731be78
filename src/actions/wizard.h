#pragma once
// The load-structuring assistant ("Assistent zur Laststrukturierung"): a
// table of ten scheme slots (eight registered), each with a name, an input
// pane and a generator that builds a ready load structure in the actions
// editor. Which slots are offered is set by the host program.

#include <array>
#include <string>

using WizardPaneFct = void (*)(int area, int build);
using WizardGeneratorFct = void (*)();
// Filled by the assistant's scheme registration (wizard_sheet.cpp), one pane and generator per load scheme it offers.
struct WizardScheme {
    int enabled = 0;
    std::string name;  // code page 850, at most 51 characters
    WizardPaneFct pane = nullptr;
    WizardGeneratorFct generator = nullptr;
};

inline constexpr int WIZARD_SLOTS = 10;

// Slots of the registered load schemes.
enum WIZARD_SCHEME : int {
    WIZARD_BUILDING = 0,
    WIZARD_ROAD_BRIDGE_EC = 1,
    WIZARD_STEEL = 2,
    WIZARD_RAIL_BRIDGE_EC = 3,
    WIZARD_ROAD_BRIDGE_DIN = 4,
    WIZARD_FOOTBRIDGE_DIN = 5,
    WIZARD_FOOTBRIDGE_EC = 6,
    WIZARD_RAIL_BRIDGE_DIN = 7,
};

extern std::array<WizardScheme, WIZARD_SLOTS> Wizard_Schemes;
// Position of the chosen scheme among the offered slots.
extern int Wizard_Selected_Scheme;

struct WizardCentre {
    int x = -1;
    int y = -1;
};
extern WizardCentre Wizard_Sheet_Centre;

// Sets the enabled flags of slots 0 … min(n, 10) − 1; see the source.
int Set_Wizard_Schemes(const int* flags, int selected_slot, int n);
void Get_Wizard_Schemes(int* flags, int* selected_slot, int* count, int n);

void Register_Building_Scheme();
void Register_Road_Bridge_EC_Scheme();
void Register_Steel_Scheme();
void Register_Rail_Bridge_EC_Scheme();
void Register_Road_Bridge_DIN_Scheme();
void Register_Footbridge_DIN_Scheme();
void Register_Footbridge_EC_Scheme();
void Register_Rail_Bridge_DIN_Scheme();
void Register_All_Wizard_Schemes();

// A slot is offered when it is enabled and has a pane.
bool Wizard_Slot_Offered(int slot);
// The slot at a position among the offered slots, −1 when none.
int Wizard_Offered_Slot_At(int position);

// Fresh-process state of the table, the selection, the centre and every
// scheme's inputs (tests).
void Reset_Wizard();
