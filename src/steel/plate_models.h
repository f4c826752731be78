#pragma once
// Plate models of steel sections for the partial internal forces method: a
// rolled profile or a shape code turned into a top flange, a web and a
// bottom flange (or a round model, or a rectangle), written into the
// extension area of the section request with its shape word, and the
// plastic shape factors of the model.

#include "sections/steel_section_records.h"

inline constexpr int TSV_BUILD_BOX_AND_TURNED = 0x1;
inline constexpr int TSV_BUILD_EQUIVALENT_PLATES = 0x2;

// 3 when the model and the shape word are filled, 2 when the method does not
// apply (shape word 0).
int Build_Tsv_Plate_Model(int option, const SteelSectionDescription* description, SteelSectionRequest* request,
                          const SteelSectionName* name, int bits);
int Prepare_Tsv_Plate_Model(int option, const SteelSectionDescription* description, SteelSectionRequest* request,
                            const SteelSectionName* name);
int Is_Tsv_Applicable(const SteelSectionDescription* description, int flag, const SteelSectionName* name, int bits);
int Is_Tsv_Plain_Kind(const SteelSectionDescription* description, int flag, const SteelSectionName* name);
