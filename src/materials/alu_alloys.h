#pragma once
// Wrought aluminium alloys: the built-in table of 97 alloys (sheet, strip
// and plate; extrusions and drawn tubes; forgings) with their characteristic
// values in N/mm2 and mm, and a list of user-defined alloys.
//
// An alloy code is an unsigned int of which the low 16 bits count: bit
// 0x8000 set is a user alloy with id = code & 0x7FFF, otherwise a table row;
// a row above 96 is unknown and answers the default alloy.

#include <string>
#include <vector>

struct AluAlloy {
    int code = 0;
    std::string name;      // code page 850; the byte 0xF3 stands for "<="
    std::string alloy;
    std::string temper;
    double t_min = 0;
    double t_max = 0;
    double e_modulus = 70000;
    double g_modulus = 27000;
    double poisson_ratio = 0.3;
    double thermal_expansion = 2.3e-5;
    double f0 = 0;
    double fu = 0;
    double elongation = 0;
    double f0_haz = 0;
    double fu_haz = 0;
    double rho_0_haz = 0;
    double rho_u_haz = 0;
    std::string buckling_class;
    double n_p = 0;
    // False for a table row whose characteristic values are not shipped:
    // its strengths read 0 so that no design can rest on them.
    bool available = true;
};

inline constexpr int ALU_ALLOY_COUNT = 97;
inline constexpr unsigned ALU_USER_FLAG = 0x8000;

const AluAlloy* Get_Alu_Alloy(unsigned code);
double Get_Alu_Proof_Strength(unsigned code);
double Get_Alu_Ultimate_Strength(unsigned code);
double Get_Alu_Moduli(unsigned code, double* g_modulus);
const char* Get_Alu_Alloy_Name(unsigned code);
const char* Get_Alu_Alloy_Number(unsigned code);
const char* Get_Alu_Temper(unsigned code);
double Get_Alu_Thickness_Min(unsigned code);
double Get_Alu_Thickness_Max(unsigned code);
int Is_Alu_Buckling_Class_B(unsigned code);

int Set_User_Alu_Alloy(const AluAlloy* record);
int Remove_User_Alu_Alloy(unsigned code);
void Clear_User_Alu_Alloys();
int Count_User_Alu_Alloys();
const AluAlloy* Get_User_Alu_Alloy(int position);
const AluAlloy* Get_Default_Alu_Alloy();

// The built-in table in row order (tests and the catalogue).
const std::vector<AluAlloy>& Alu_Alloy_Table();
