#pragma once
// Rules of the reinforcement page of the segment sheet, applied to the
// working copy at every drawing: the main beam's state and height, and per
// side the material type, grade and strength increases the kind allows.

#include "model/timber_element.h"
#include "sheetdata/segment_values.h"

// Timber types a timber reinforcement may have: softwood, hardwood, both
// glulams, Kerto-S and Kerto-Q.
bool Is_Reinforcement_Timber_Type(int type);

// The grade index held in a side's grade word (the bits above it mark steel
// parts designed to DIN EN 1995), and its replacement keeping those bits.
int Side_Grade(int word);
void Set_Side_Grade(int& word, int grade);

// "ausgefallen" is offered only while a reinforcement exists.
bool Missing_Main_Beam_Allowed(const TimberElement& e);

// Main beam: a state 2 without reinforcements becomes 0; the height (mm)
// then follows the state: 0 with state 2, the component's section height
// with state 0, at least 0 always.
void Apply_Main_Beam_Rules(SegmentSheetValues& w, double section_height_cm);
// The height typed in state 1 is at least 10 mm.
double Clamp_Height_Input(double mm);

// One side: a timber side outside the timber types becomes softwood; under
// DIN EN 1995 (`ec5`) a glulam or solid-timber side takes k_h from its
// height h1 (mm) while raised, else 1, and keeps the NCI increase only for
// glulam while the annex applies its NCI rules (`nci_apply`); a U or L side
// takes steel grade 5 unless it holds 5 or 7; steel sides have type 12.
void Apply_Side_Rules(ReinforcementSide& side, int& grade_word, double h1_mm, bool ec5, bool nci_apply);
