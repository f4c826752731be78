// Rules of the reinforcement page of the segment sheet, applied to the working
// copy at every drawing: the main beam's state and height, and per side the
// material type, grade and strength increases the kind allows.

#include "sheetdata/reinforcement_rules.h"

#include <algorithm>

#include "connections/conn_factors.h"
#include "connections/conn_predicates.h"

bool Is_Reinforcement_Timber_Type(int type) {
    return (type >= 0 && type <= 3) || type == 10 || type == 11;
}

int Side_Grade(int word) { return word & 0xFFFF; }

// Clears the low 16 bits and inserts the new grade there: 0x10003 with grade 5 becomes 0x10005.
void Set_Side_Grade(int& word, int grade) { word = (word & ~0xFFFF) | (grade & 0xFFFF); }

bool Missing_Main_Beam_Allowed(const TimberElement& e) {
    return e.left.kind != REINF_NONE || e.right.kind != REINF_NONE;
}

// The state is corrected before the height is derived from it. A missing beam without
// reinforcements and a section height of 24 cm thus becomes intact and gets 240 mm in the same
// call. The weakened state keeps its typed height, raised to 0 if negative.
void Apply_Main_Beam_Rules(SegmentSheetValues& w, double section_height_cm) {
    TimberElement& e = w.element;
    if (!Missing_Main_Beam_Allowed(e) && e.main_beam_state == MAIN_BEAM_MISSING) e.main_beam_state = MAIN_BEAM_INTACT;
    if (e.main_beam_state == MAIN_BEAM_MISSING) w.main_height = 0;
    if (e.main_beam_state == MAIN_BEAM_INTACT) w.main_height = section_height_cm * 10;
    if (w.main_height < 0) w.main_height = 0;
}

double Clamp_Height_Input(double mm) { return std::max(mm, 10.0); }

void Apply_Side_Rules(ReinforcementSide& side, int& grade_word, double h1_mm, bool ec5, bool nci_apply) {
    switch (side.kind) {
        case REINF_TIMBER: {
            // Replaced before the type is read below, so the depth factor is looked up for the
            // corrected type.
            if (!Is_Reinforcement_Timber_Type(side.material_type)) side.material_type = 0;
            const int type = side.material_type;
            if (ec5 && (Is_Glulam(type) || Is_Solid_Timber(type))) {
                // Derived anew on each call, so a changed height or a switched-off increase takes
                // effect at once. Other timber types, and sides outside DIN EN 1995, keep the
                // factor they hold.
                side.kh = side.kh_increase ? Get_Material_Depth_Factor(type, Side_Grade(grade_word), h1_mm) : 1.0;
                if (!(nci_apply && Is_Glulam(type))) side.nci_increase = 0;
            }
            break;
        }
        case REINF_U:
        case REINF_L: {
            const int g = Side_Grade(grade_word);
            // Goes through the setter so that the flag bits above the grade survive. A plate keeps
            // its grade.
            if (g != 5 && g != 7) Set_Side_Grade(grade_word, 5);
            side.material_type = STEEL_MATERIAL_TYPE;
            break;
        }
        case REINF_PLATE: side.material_type = STEEL_MATERIAL_TYPE; break;
        default: break;
    }
}
