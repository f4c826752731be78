// I-joist products "Steico Wall" (material type -12) and "Steico Joist" (type
// -13): LVL flanges and a hardboard web, chosen by product index like a grade;
// the kmod tables of solid timber and I-joists; the LVL-panel predicate and the
// migration of material-type codes of old components.

#include "materials/ijoist.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "materials/material_accessors.h"
#include "materials/material_keys.h"

namespace {

// Builds the two I-joist product tables from fixed size lists and answers index-based queries on
// them. Each family's table sits in a function-local static, is filled by the first Ensure call
// and reused afterwards. Make_Product gives every product its name and geometry, and adds further
// values only when the name matches a row of Known_Rows. A product's index is its place in the
// size list, so the order of those lists is part of the material key. The kmod lookups, the LVL
// predicate and the type migration at the end do not touch the tables.
constexpr double FLANGE_DEPTH = 39.0;

// The name is the search key and must equal the prefix plus "b/h" exactly as Make_Product composes
// it, or the row is silently passed over. Make_Product reads values by position from values[2] on,
// so the order within a row is fixed.
struct Telling {
    std::string_view name;
    double values[13];  // 35..38, hf, hw, 41, iy, 43, 44, 45 follow b and h
    double pairs[6][2];
};

// Product rows of the maker's tables that are shipped in full.
constexpr std::array<Telling, 4> Known_Rows = {{
    {"SW LVL,HB 45/160", {45, 160, 3.37, 8.5, 148, 1.41, 39, 82, 61, 1357, 10884, 58, 2.6},
     {{8.1, 14}, {9.1, 16}, {11.3, 17.9}, {15.9, 20.8}, {17.9, 21.3}, {21.2, 25.2}}},
    {"SJ LVL,HB 45/200", {45, 200, 7.81, 13, 343, 2.55, 39, 122, 81, 2440, 14044, 74, 3.2},
     {{8.1, 14.6}, {9.1, 16.6}, {11.3, 18.5}, {15.9, 21.4}, {17.9, 21.9}, {21.2, 25.8}}},
    {"SJ LVL,HB 45/220", {45, 220, 8.79, 14.14, 433, 2.89, 39, 142, 91, 3110, 13935, 82, 3.4}, {}},
    {"SJ LVL,HB 90/400", {90, 400, 35.04, 21.35, 3447, 5.91, 39, 322, 181, 25186, 13687, 162, 7},
     {{11.1, 24.5}, {15.6, 27.1}, {16.5, 27}, {23.1, 40.4}, {27.1, 41.8}, {31.3, 46.1}}},
}};

constexpr std::array<std::array<int, 2>, 8> Wall_Sizes = {{{45, 160}, {45, 200}, {45, 240}, {45, 300},
                                                          {60, 160}, {60, 200}, {60, 240}, {60, 300}}};
// 45/160, 60/450 and 60/500 stand at the end (indices 20 to 22) rather than sorted by size;
// sorting them in would shift the index of every product behind them.
constexpr std::array<std::array<int, 2>, 23> Joist_Sizes = {{
    {45, 200}, {45, 220}, {45, 240}, {45, 300}, {45, 360}, {45, 400}, {60, 200}, {60, 220},
    {60, 240}, {60, 280}, {60, 300}, {60, 360}, {60, 400}, {90, 220}, {90, 240}, {90, 300},
    {90, 360}, {90, 400}, {90, 450}, {90, 500}, {45, 160}, {60, 450}, {60, 500},
}};

I_Joist_Product Make_Product(std::string_view prefix, int position, int b, int h, int scale) {
    I_Joist_Product p;
    p.name = std::string(prefix) + std::to_string(b) + "/" + std::to_string(h);
    p.position = position;
    p.b = b;
    p.h = h;
    p.hf = FLANGE_DEPTH;
    // Default geometry for products without a full row: for h = 240 the web is 240 - 2·39 = 162
    // mm. A matching row overwrites hf and hw below.
    p.hw = h - 2 * FLANGE_DEPTH;
    for (const Telling& row : Known_Rows) {
        if (row.name != p.name) continue;
        const double* v = row.values;
        p.value35 = v[2];
        p.value36 = v[3];
        p.value37 = v[4];
        p.value38 = v[5];
        p.hf = v[6];
        p.hw = v[7];
        p.value41 = v[8];
        p.iy = v[9];
        // The one product value that depends on the scale; with scale 1000 the 45/160 row gives
        // 10884·1000 = 10884000.
        p.value43 = v[10] * scale;
        p.value44 = v[11];
        p.value45 = v[12];
        for (int i = 0; i < 6; ++i) {
            p.pairs[i][0] = row.pairs[i][0];
            p.pairs[i][1] = row.pairs[i][1];
        }
        p.maker_values = true;
    }
    return p;
}

struct Family {
    I_Joist_Table table;
    bool built = false;
    std::vector<ChoiceItem> list;
};

Family& Wall() {
    static Family f;
    return f;
}
Family& Joist() {
    static Family f;
    return f;
}

void Fill_Web(I_Joist_Table& t, int scale) {
    t.unit_scale = scale;
    t.flange_density = 480;
    t.web_thickness = 6.0;
    t.web_value[0] = 31.0;
    t.web_value[1] = 20.0;
    t.web_value[2] = 21.0;
    t.web_value[3] = 14.0;
    // Only the two moduli follow the unit scale: N/mm2 times 1000 is kN/m2, so 5300 becomes
    // 5300000. The web_value entries stay as written.
    t.web_modulus_e = 5300.0 * scale;
    t.web_modulus_g = 2100.0 * scale;
    t.web_density = 900;
    t.web_value5 = 2.4;
}

// The result refers to the family's own list, so the next call for the same family clears and
// refills what an earlier caller still holds. Width and count may be null.
const std::vector<ChoiceItem>& List_Of(Family& f, const I_Joist_Table& table, int* width, int* count, int colour) {
    // The items point at the table's names; made again on every call so that
    // they always follow the table.
    f.list.clear();
    for (const I_Joist_Product& p : table.products) f.list.push_back({colour, p.name.c_str()});
    if (width) *width = 16;
    if (count) *count = table.count;
    return f.list;
}

const I_Joist_Product* Product(const I_Joist_Table& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.products.size()) return nullptr;
    return &table.products[static_cast<std::size_t>(index)];
}

}  // namespace

namespace {

// The sizes are a non-owning view, so they must outlive the build; the arrays passed here are
// namespace constants.
struct FamilyData {
    std::string_view name;
    std::string_view prefix;
    std::array<double, 4> flange_values;
    std::array<double, 2> flange_moduli;  // N/mm2
    std::span<const std::array<int, 2>> sizes;
};

void Build_Family(Family& family, const FamilyData& d, int unit_scale) {
    I_Joist_Table t;
    t.name = d.name;
    t.count = static_cast<int>(d.sizes.size());
    for (std::size_t i = 0; i < 4; ++i) t.flange_value[i] = d.flange_values[i];
    t.flange_modulus[0] = d.flange_moduli[0] * unit_scale;
    t.flange_modulus[1] = d.flange_moduli[1] * unit_scale;
    Fill_Web(t, unit_scale);
    for (int i = 0; i < t.count; ++i) {
        const auto& size = d.sizes[static_cast<std::size_t>(i)];
        t.products.push_back(Make_Product(d.prefix, i, size[0], size[1], unit_scale));
    }
    // The finished table replaces the old one as a whole. Product pointers and names taken before
    // a rebuild are dangling afterwards.
    family.table = std::move(t);
    family.built = true;
}

}  // namespace

// Rebuilds without regard to an existing table, unlike Ensure_I_Joist_Wall_Table.
void Build_I_Joist_Wall_Table(int unit_scale) {
    Build_Family(Wall(), {"Steico Wall", "SW LVL,HB ", {26.0, 16.0, 22.0, 2.5}, {11000.0, 10000.0}, Wall_Sizes}, unit_scale);
}

void Build_I_Joist_Joist_Table(int unit_scale) {
    Build_Family(Joist(), {"Steico Joist", "SJ LVL,HB ", {48.0, 36.0, 36.0, 2.5}, {13800.0, 11600.0}, Joist_Sizes}, unit_scale);
}

// The scale counts only on the call that builds the table. Later calls get it at the scale it was
// built with, which table.unit_scale tells.
const I_Joist_Table& Ensure_I_Joist_Wall_Table(int unit_scale) {
    if (!Wall().built) Build_I_Joist_Wall_Table(unit_scale);
    return Wall().table;
}

const I_Joist_Table& Ensure_I_Joist_Joist_Table(int unit_scale) {
    if (!Joist().built) Build_I_Joist_Joist_Table(unit_scale);
    return Joist().table;
}

const I_Joist_Table* I_Joist_Table_Of_Type(int type) {
    if (type == MT_STEICO_WALL) return &Ensure_I_Joist_Wall_Table(1000);
    if (type == MT_STEICO_JOIST) return &Ensure_I_Joist_Joist_Table(1000);
    return nullptr;
}

const I_Joist_Product* Find_I_Joist_Key(int type, int index) {
    const I_Joist_Table* table = I_Joist_Table_Of_Type(type);
    return table ? Product(*table, index) : nullptr;
}

const std::vector<ChoiceItem>& Get_I_Joist_Wall_List(int* width, int* count, int colour) {
    return List_Of(Wall(), Ensure_I_Joist_Wall_Table(1000), width, count, colour);
}

const std::vector<ChoiceItem>& Get_I_Joist_Joist_List(int* width, int* count, int colour) {
    return List_Of(Joist(), Ensure_I_Joist_Joist_Table(1000), width, count, colour);
}

// Each flange counts with b + 30 mm plus an overhang of at least 30 mm, the web with three times
// its thickness. For 45/160 with a = 20 and b = 50 the web part is 3·6·82 = 1476, so a1 = 78·105 +
// 1476 = 9666, a2 = 78·125 + 1476 = 11226 and a3 = 9666 mm2.
int Get_I_Joist_Bearing_Areas(const I_Joist_Table& table, int index, double a, double b, double* a1, double* a2,
                              double* a3) {
    const I_Joist_Product* p = Product(table, index);
    if (!p) return 0;
    const double web = 3.0 * table.web_thickness * p->hw;
    if (a1) *a1 = 2.0 * p->hf * (p->b + 30.0 + std::max(a, 30.0)) + web;
    if (a2) *a2 = 2.0 * p->hf * (p->b + 30.0 + std::max(b, 30.0)) + web;
    if (a3) *a3 = 2.0 * p->hf * (p->b + 60.0) + web;
    return 1;
}

double Get_I_Joist_Flange_Area(const I_Joist_Table& table, int index) {
    const I_Joist_Product* p = Product(table, index);
    return p ? 2.0 * p->hf * p->b : 0.0;
}

// The result is mm2 times kg/m3 and still has to be divided by 1e6 to give kg/m: 45/160 yields
// 3510·480 + 82·6·900 = 2127600, that is 2.13 kg/m.
double Get_I_Joist_Mass(const I_Joist_Table& table, int index) {
    const I_Joist_Product* p = Product(table, index);
    if (!p) return 0.0;
    return 2.0 * p->hf * p->b * table.flange_density + p->hw * table.web_thickness * table.web_density;
}

// The first pass wants depth and width within 1 mm, the second settles for the depth alone and
// takes the first such entry. In the joist table h = 280 with b = 45 therefore finds 60/280, index
// 9.
int Find_I_Joist_Product(const I_Joist_Table& table, double h, double b) {
    for (const I_Joist_Product& p : table.products)
        if (std::fabs(p.h - h) < 1 && std::fabs(p.b - b) < 1) return p.position;
    for (const I_Joist_Product& p : table.products)
        if (std::fabs(p.h - h) < 1) return p.position;
    return -1;
}

namespace {
constexpr std::array<double, 8> Kmod_Joist_Sc1 = {0.3, 0.45, 0.65, 0.85, 1.1, 0.975, 1.1, 1.1};
constexpr std::array<double, 8> Kmod_Joist_Sc2 = {0.2, 0.3, 0.45, 0.6, 0.9, 0.75, 1.1, 1.1};

double Class_Value(const std::array<double, 8>& row, int duration_class) {
    return (duration_class >= 0 && duration_class < 8) ? row[static_cast<std::size_t>(duration_class)] : 0.0;
}
}  // namespace

// The timber row of every solid timber (under DIN EN 1995 the annex set's,
// as the point checks take it); 0 in service class 3, for which the I-joist
// products have no values.
double Get_Kmod_Solid(int service_class, int duration_class) {
    double kmod = 0;
    if (service_class != 1 && service_class != 2) return 0.0;
    // Grade 0 can stand for all grades because the kmod row of softwood does not depend on the
    // grade.
    return Get_Material_Kmod(MT_SOFTWOOD, 0, service_class, duration_class, &kmod, nullptr) ? kmod : 0.0;
}

double Get_Kmod_I_Joist(int service_class, int duration_class) {
    if (service_class == 1) return Class_Value(Kmod_Joist_Sc1, duration_class);
    if (service_class == 2) return Class_Value(Kmod_Joist_Sc2, duration_class);
    return 0.0;
}

bool Is_Lvl_Panel_Material(int type) {
    return type == MT_STEICO_LVL_PART || type == MT_KERTO_S || type == MT_KERTO_Q || type == MT_BAUBUCHE_PLATE ||
           type == MT_STEICO_LVL;
}

// Codes above 1 move up by one (2 becomes 3), while 1, 0 and negative codes stay. The shift is not
// idempotent: a second run would turn that 3 into 4, so each stored code may pass through here
// only once.
int Migrate_Material_Type(int* type) {
    if (!type) return 0;
    if (*type > 1) *type += 1;
    return *type;
}
