#pragma once
// I-joist products "Steico Wall" (material type -12) and "Steico Joist"
// (type -13): LVL flanges and a hardboard web, chosen by product index like
// a grade; the kmod tables of solid timber and I-joists; the LVL-panel
// predicate and the migration of material-type codes of old components.

#include <string>
#include <vector>

#include "materials/choice_item.h"

struct I_Joist_Product {
    std::string name;
    int position = 0;
    double b = 0;                 // flange width, mm
    double h = 0;                 // overall depth, mm
    double value35 = 0;           // My,k, kNm
    double value36 = 0;           // Vk, kN
    double value37 = 0;           // EI, kNm2
    double value38 = 0;           // GA, MN
    double hf = 0;                // flange depth, mm
    double hw = 0;                // web height h - 2 hf, mm
    double value41 = 0;
    double iy = 0;                // cm4
    double value43 = 0;           // x unit scale
    double value44 = 0;
    double value45 = 0;
    double pairs[6][2] = {};      // product values 46..57
    // False while the maker's values of the product (35..38, 41, iy, 43..57)
    // are not shipped: only name and geometry are known.
    bool maker_values = false;
};

struct I_Joist_Table {
    std::string name;
    int count = 0;
    int unit_scale = 1000;
    double flange_value[4] = {};
    double flange_modulus[2] = {};
    double flange_density = 0;
    double web_thickness = 0;
    double web_value[4] = {};
    double web_modulus_e = 0;
    double web_modulus_g = 0;
    double web_density = 0;
    double web_value5 = 0;
    std::vector<I_Joist_Product> products;
};


void Build_I_Joist_Wall_Table(int unit_scale);
void Build_I_Joist_Joist_Table(int unit_scale);
const I_Joist_Table& Ensure_I_Joist_Wall_Table(int unit_scale);
const I_Joist_Table& Ensure_I_Joist_Joist_Table(int unit_scale);
// The table of an I-joist material type (-12, -13), built on first use; null
// for any other type.
const I_Joist_Table* I_Joist_Table_Of_Type(int type);
// The product of an I-joist key, or null.
const I_Joist_Product* Find_I_Joist_Key(int type, int index);

const std::vector<ChoiceItem>& Get_I_Joist_Wall_List(int* width, int* count, int colour);
const std::vector<ChoiceItem>& Get_I_Joist_Joist_List(int* width, int* count, int colour);

// Returns 0 and writes nothing for an index outside the table.
int Get_I_Joist_Bearing_Areas(const I_Joist_Table& table, int index, double a, double b, double* a1, double* a2,
                              double* a3);
double Get_I_Joist_Flange_Area(const I_Joist_Table& table, int index);
double Get_I_Joist_Mass(const I_Joist_Table& table, int index);
int Find_I_Joist_Product(const I_Joist_Table& table, double h, double b);

double Get_Kmod_Solid(int service_class, int duration_class);
double Get_Kmod_I_Joist(int service_class, int duration_class);

bool Is_Lvl_Panel_Material(int type);
int Migrate_Material_Type(int* type);
