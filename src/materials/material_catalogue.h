#pragma once
// The material catalogue: names of material types and grades, full material
// names and the selection lists that the sheets offer. Texts are code page
// 850. The catalogue is built on first use; the softwood and hardwood lists
// of both design codes exist side by side, the code in force at the moment
// of a call picks one.

#include <optional>
#include <string>
#include <vector>

#include "materials/choice_item.h"
#include "materials/material_keys.h"

// Flag of a grade that asks `Get_Material_Full_Name` for the type prefix alone.
inline constexpr unsigned MATERIAL_PREFIX_ONLY = 0x80000000u;

// Palette index of the light grey (RGB 190, 190, 190) that marks the
// EN 14080 glulam entry in list -5.
inline constexpr int MATERIAL_LIST_GREY = 8;

int Init_Material_Catalogue();
void Build_Material_Catalogue();
// Drops the catalogue so that the next call builds it again (tests).
void Reset_Material_Catalogue();

std::string Get_Material_Grade_Name(int type, int grade);
std::string Get_Material_Full_Name(int type, int grade);
// Null when the key is a user material and no record is given.
std::optional<std::string> Get_User_Material_Full_Name(int type, int grade, const User_Material* user);

// The selection list of a type (or of the pseudo types -1..-5), null for
// types without one. Every call gives every list the colour `colour`.
const std::vector<ChoiceItem>* Get_Material_Grade_List(int type, int* width, int* count, int colour);
const std::vector<CodedChoiceItem>& Get_Sheathing_Material_List(int* width, int* count, int colour);
const std::vector<CodedChoiceItem>& Get_Panel_Material_List(int* width, int* count, int colour);

// Display name of a steel plate grade code (5 and 7), "?????" otherwise.
std::string Plate_Steel_Grade_Name(int code);
