#pragma once
// EC3 block of a national-annex set: the steel parameters of DIN EN 1993 in
// two parts, "EC3-1" (members, fire) and "EC3-8" (joints, plate buckling,
// fatigue, crane runways).
//
// The beam design reads γM0 and γM1 of the persistent and transient
// situation through `Design_EC3_Nad_Params`: non-null while DIN EN 1995-1-1
// is the design code, null under DIN 1052.

#include <array>
#include <cstdio>

struct NadEC3_1Params {
    int version = 5;
    std::array<double, 3> gamma_M_persistent = {1.00, 1.00, 1.25};   // γM0, γM1, γM2
    std::array<double, 3> gamma_M_accidental = {1.00, 1.00, 1.25};
    int chi_LT_modified = 0;
    double gamma_M_fi = 1.00;
    double lambda_LT_0 = 0.40;
    double beta_LT = 0.75;
    int f_given = 0;
    double f_factor = 1.00;
    int kc_from_table = 1;
    double kc_value = 1.00;
    // Denominators n of e0/L = 1/n, buckling curves a0, a, b, c, d.
    std::array<double, 5> bow_elastic = {350, 300, 250, 200, 150};
    std::array<double, 5> bow_plastic = {300, 250, 200, 150, 100};
};

struct NadEC3_8Params {
    int version = 4;
    double gamma_M3 = 1.25;
    double gamma_M4 = 1.00;
    double gamma_M5 = 1.00;
    double gamma_M6_ser = 1.00;
    double gamma_M7 = 1.10;
    double gamma_M3_ser = 1.10;
    int shear_lag_note = 3;
    double eta = 1.20;
    std::array<double, 4> gamma_Mf = {1.00, 1.15, 1.15, 1.35};
    double gamma_M_ser_crane = 1.00;
};

struct NadEC3Params {
    int code = 0;
    NadEC3_1Params part1;
    NadEC3_8Params part8;
};

inline constexpr int NAD_EC3_1_VERSION = 5;
inline constexpr int NAD_EC3_8_VERSION = 4;

void Nad_Init_EC3_Block(NadEC3Params* block);
void Nad_Init_EC3_Block_Code1(NadEC3Params* block);
void Nad_Init_EC3_1_Part(NadEC3_1Params* part);
void Nad_Init_EC3_1_Part_Code1(NadEC3_1Params* part);
void Nad_Init_EC3_8_Part(NadEC3_8Params* part);
void Nad_Init_EC3_8_Part_Code1(NadEC3_8Params* part);
void Nad_Set_EC3_Code(NadEC3Params* block, int code);

// Text form; the code is not written. false for a null argument or a failed
// write.
bool Nad_Write_EC3_Block(std::FILE* f, const NadEC3Params* block);
bool Nad_Write_EC3_1_Part(std::FILE* f, const NadEC3_1Params* part);
bool Nad_Write_EC3_8_Part(std::FILE* f, const NadEC3_8Params* part);
// Reads the block from the current position: new_format 1 a NAD file, 0
// the old list form. 0 when both parts were read, 1 when a part failed, the
// seek result when a heading is missing; with a null argument new_format and
// nothing touched. The block is always left complete.
int Nad_Read_EC3_Block(std::FILE* f, NadEC3Params* block, int new_format);
// 0 read, 1 failed.
int Nad_Read_EC3_1_Part(std::FILE* f, NadEC3_1Params* part);
int Nad_Read_EC3_8_Part(std::FILE* f, NadEC3_8Params* part);

void Nad_Copy_EC3_Block(NadEC3Params* destination, const NadEC3Params* source);
int Nad_EC3_Differs(const NadEC3Params* a, const NadEC3Params* b);
int Nad_EC3_1_Differs(const NadEC3_1Params* a, const NadEC3_1Params* b);
int Nad_EC3_8_Differs(const NadEC3_8Params* a, const NadEC3_8Params* b);

// The EC3 block of the active set while DIN EN 1995-1-1 is the design code,
// null under DIN 1052.
extern NadEC3Params* Design_EC3_Nad_Params;
