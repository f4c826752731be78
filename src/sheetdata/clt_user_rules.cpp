// The user-defined CLT product ("Freies Material") of a floor: the working copy
// its sheet edits, what OK stores into the product, and the materials and
// section values the settings page recomputes from the layers.

#include "sheetdata/clt_user_rules.h"

#include <algorithm>

#include "materials/material_accessors.h"

// Carries a user-defined CLT product through one edit: its inputs go into a detached working copy
// and its layers into table rows, and both are then written back to the product. On the way back
// the layers come from the rows alone, while the copy gives the name, flags and four strengths.
// Storing neither checks the first layer's direction nor updates derived values, so the direction
// check belongs before it and the recomputation after it.
CltProduct User_Clt_Working_Copy(const CltProduct& product) {
    CltProduct copy;
    copy.name = product.name.size() >= 2 ? product.name : std::string(USER_CLT_NEW_NAME);
    copy.layer_count = std::clamp(product.layer_count, 0, CLT_MAX_LAYERS);
    copy.narrow_faces_glued = product.narrow_faces_glued;
    copy.adhesive_temperature_resistant = product.adhesive_temperature_resistant;
    copy.fv_k = product.fv_k;
    copy.fr_k = product.fr_k;
    copy.ftor_k = product.ftor_k;
    copy.charring_rate = product.charring_rate;
    for (int i = 0; i < copy.layer_count; ++i) {
        const CltLayer& from = product.layers[static_cast<std::size_t>(i)];
        CltLayer& to = copy.layers[static_cast<std::size_t>(i)];
        to.material_type = from.material_type;
        to.grade = from.grade;
        to.direction = from.direction;
        to.thickness = from.thickness;
    }
    return copy;
}

// The count is bounded by the array and then by the table, so a negative count gives no rows and
// 20 layers give at most 18.
std::vector<UserCltLayerRow> User_Clt_Rows(const CltProduct& copy) {
    std::vector<UserCltLayerRow> rows;
    const int n = std::min(std::clamp(copy.layer_count, 0, CLT_MAX_LAYERS), USER_CLT_MAX_ROWS);
    for (int i = 0; i < n; ++i) {
        const CltLayer& l = copy.layers[static_cast<std::size_t>(i)];
        rows.push_back({l.material_type, l.grade, l.direction, l.thickness});
    }
    return rows;
}

// Only the first row is looked at. An empty table passes, and testing for it first keeps front()
// from being called on an empty vector.
bool User_Clt_Cover_Layer_In_X(const std::vector<UserCltLayerRow>& rows) {
    return rows.empty() || rows.front().direction == 0;
}

void Store_User_Clt_Working_Copy(const CltProduct& copy, const std::vector<UserCltLayerRow>& rows,
                                 CltProduct& product) {
    product.name = copy.name;
    product.narrow_faces_glued = copy.narrow_faces_glued;
    product.adhesive_temperature_resistant = copy.adhesive_temperature_resistant;
    for (auto [from, to] : {std::pair{copy.fv_k, &product.fv_k}, std::pair{copy.fr_k, &product.fr_k},
                            std::pair{copy.ftor_k, &product.ftor_k}, std::pair{copy.charring_rate, &product.charring_rate}}) {
        *to = from;
        // Limits the stored value through the pointer, so it must follow the assignment; the copy
        // keeps the number as entered.
        Limit_Clt_Strength_Input(to);
    }
    const int n = std::min(static_cast<int>(rows.size()), USER_CLT_MAX_ROWS);
    // A shorter table only lowers this count: going from 5 layers to 3 leaves old data in
    // layers[3] and layers[4], so loops must stop at layer_count.
    product.layer_count = n;
    for (int i = 0; i < n; ++i) {
        const UserCltLayerRow& r = rows[static_cast<std::size_t>(i)];
        CltLayer& l = product.layers[static_cast<std::size_t>(i)];
        l.material_type = r.material_type;
        l.grade = r.grade;
        l.direction = r.direction;
        l.thickness = r.thickness;
    }
}

void Recompute_User_Clt_Product(CltProduct& product, int service_class) {
    // The layer moduli and every section value; the total is summed afresh.
    product.total_thickness = 0;
    Refresh_Clt_Layers(&product);
    const int n = std::clamp(product.layer_count, 0, CLT_MAX_LAYERS);
    for (int i = 0; i < n; ++i) {
        CltLayer& l = product.layers[static_cast<std::size_t>(i)];
        // Strengths are kept per layer, so layers of different grades each get their own; the
        // layer's thickness serves as both size arguments.
        Get_Material_Strength(l.material_type, l.grade, service_class, 6, l.thickness, l.thickness, &l.fm_k, &l.ft_k,
                              &l.fc_k, &l.fv_k, &l.fc90_k, nullptr);
    }
}
