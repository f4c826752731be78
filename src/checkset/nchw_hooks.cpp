// Small operations of the checks library that other modules call: two
// predicates on action category codes, the accidental-and-seismic flag, and
// the extension data of the actions editor (none in this program).

#include "checkset/nchw_hooks.h"

#include <cstdlib>

#include "platform/environment.h"

namespace {
int accidental_seismic_flag = 0;
}

int Is_Own_Slot_Category(int code) {
    switch (code) {
    case 110: case 111: case 115: case 118: case 119: case 120: case 121: return 1;
    default: return 0;
    }
}

int Category_Situation_Code(int code) { return code == 119 ? 2 : code == 120 ? 1 : 0; }

void Set_Accidental_Seismic_Flag(int value) {
    const int app = CurOb_Application_Number();
    if (app == 114 || app == 115) accidental_seismic_flag = value;
}
int Accidental_Seismic_Flag() { return accidental_seismic_flag; }

void Reset_Accidental_Seismic_Flag() { accidental_seismic_flag = 0; }

void* New_Lf_User_Data() { return nullptr; }
void* New_Imp_User_Data() { return nullptr; }
void Free_Lf_User_Data(void* data) { std::free(data); }
void Free_Imp_User_Data(void* data) { std::free(data); }
