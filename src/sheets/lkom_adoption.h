#pragma once
// Taking over the result of a generation run: the sheet "Übernahmemodus"
// shows the number of collectives and offers to adopt them into the check
// now ("Generierung jetzt durchführen") or to store the settings as a
// generation rule that the calculation runs later
// ("Generierungsvorschrift speichern"), within the limits of the generator.

#include <functional>

#include "checkset/nchw_model.h"

struct LkomAdoptionState {
    // 1: the check's collectives are kept; 0: deleted before the take-over.
    int keep_existing = 0;
    // The checks editor offers no generation rules.
    int No_Gen_Rules = 0;
    int centre_x = -1, centre_y = -1;  // remembered centre (-1: screen centre)
    // The overview of the generated collectives (the collectives dialog).
    std::function<void(const Nchw& generated)> overview;
};
LkomAdoptionState& Lkom_Adoption_State();
void Reset_Lkom_Adoption();

// The choices the limits leave for n collectives.
struct AdoptionChoices {
    bool adopt_offered = true;     // entry 0 in the list
    bool adopt_red = false;        // shown in red (too many)
    bool store_offered = false;    // entry 1 in the list
    bool store_red = false;
    int initial = 0;               // 0 adopt, 1 store, 2 none possible (only cancel)
};
AdoptionChoices Lkom_Adoption_Choices(int n, bool rule_edited);

// -1 when cancelled, else the choice 0 or 1; keep_existing is set either way.
int Lkom_Adoption_Sheet(Nchw* check, NchwLkomGenRule* rule, int n, bool has_collectives);
void Adopt_Generated_Lkoms(Nchw* check, NchwLkomGenRule* rule);
NchwLkomGenRule* Store_Generation_Result(Nchw* check, NchwLkomGenRule* rule);
