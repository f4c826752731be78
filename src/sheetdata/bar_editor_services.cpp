// Small services of the bar editor's pages: the selection lists of the U and L
// profile names, the corrections of number inputs, and the letter names of
// items.

#include "sheetdata/bar_editor_services.h"

#include <algorithm>

#include "model/timber_element.h"
#include "sheetdata/steel_profiles.h"

namespace {

template <std::size_t N>
std::vector<ProfileChoiceItem> Build_List(const std::array<std::string_view, N>& names) {
    // The names are literals of the tables: their data end in a terminator.
    std::vector<ProfileChoiceItem> list(N);
    for (std::size_t i = 0; i < N; ++i) list[i].text = names[i].data();
    return list;
}

double* Clamp_Min(double* value, double minimum) {
    if (value && !(*value >= minimum)) *value = minimum;
    return value;
}

}  // namespace

const std::vector<ProfileChoiceItem>* Get_Steel_Profile_List(int kind, int* visible_rows, int* count,
                                                               const void* owner) {
    static std::vector<ProfileChoiceItem> u_list = Build_List(U_Profile_Names);
    static std::vector<ProfileChoiceItem> l_list = Build_List(L_Profile_Names);
    std::vector<ProfileChoiceItem>* list = kind == REINF_U ? &u_list : kind == REINF_L ? &l_list : nullptr;
    if (!list) return nullptr;
    for (ProfileChoiceItem& item : *list) item.owner = owner;
    if (visible_rows) *visible_rows = 10;
    if (count) *count = static_cast<int>(list->size());
    return list;
}

double* Clamp_Min_10(double* value) { return Clamp_Min(value, 10); }
double* Clamp_Min_0_001(double* value) { return Clamp_Min(value, 0.001); }
double* Clamp_Min_360(double* value) { return Clamp_Min(value, 360); }
double* Clamp_Min_0_03(double* value) { return Clamp_Min(value, 0.03); }
double* Clamp_Min_0_1(double* value) { return Clamp_Min(value, 0.1); }

double* Clamp_0_To_90(double* value) {
    if (value) *value = std::clamp(*value, 0.0, 90.0);
    return value;
}

std::string Format_Letter(char c) { return std::string(1, c); }
