#pragma once
// The user-defined CLT product ("Freies Material") of a floor: the working
// copy its sheet edits, what OK stores into the product, and the materials
// and section values the settings page recomputes from the layers.

#include <string>
#include <vector>

#include "materials/clt.h"

// The layer table of the sheet holds at most this many rows.
inline constexpr int USER_CLT_MAX_ROWS = 18;
// The name a product without one (fewer than 2 characters) is shown with.
inline constexpr const char* USER_CLT_NEW_NAME = "Neues Material     ";

// One row of the layer table; a new row is softwood of the sixth grade
// (C24) in x, 20 mm thick.
struct UserCltLayerRow {
    int material_type = 0;
    int grade = 5;
    int direction = 0;  // 0 "x-Richtung", 1 "z-Richtung"
    double thickness = 20.0;
};

// The working copy of the sheet from the product: name (or the new name),
// flags, product strengths, charring rate and the layers.
CltProduct User_Clt_Working_Copy(const CltProduct& product);
// The rows of the layer table from the copy's layers, at most 18.
std::vector<UserCltLayerRow> User_Clt_Rows(const CltProduct& copy);
// OK is refused while the first row does not run in x.
bool User_Clt_Cover_Layer_In_X(const std::vector<UserCltLayerRow>& rows);
// OK: the product takes the copy's name and flags, its four strengths of at
// least 0.01 and the rows as its layers in table order. Derived values are
// left to Recompute_User_Clt_Product.
void Store_User_Clt_Working_Copy(const CltProduct& copy, const std::vector<UserCltLayerRow>& rows, CltProduct& product);

// Recomputes the product from its layers: per layer E0,mean and Gmean of its
// type, grade and thickness, and its strengths for the service class; then
// the layer positions, the static moments in both directions, the shear
// stiffness sum, the thicknesses per direction and in total and both shear
// correction factors.
void Recompute_User_Clt_Product(CltProduct& product, int service_class);
