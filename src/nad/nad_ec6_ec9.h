#pragma once
// EC6 (masonry, EN 1996-1-1) and EC9 (aluminium, EN 1999-1-1) blocks of a
// national-annex set: partial factors, carried with every set.

#include <cstdio>

struct NadEC6Params {
    int code = 0;
    double gamma_M_persistent = 1.50;
    double gamma_M_accidental = 1.50;
    double gamma_M_seismic = 1.50;
    double gamma_M_serviceability = 1.00;
};

struct NadEC9Params {
    int code = 0;
    int version = 4;
    double gamma_M0 = 1.10;
    double gamma_M1 = 1.10;
    double gamma_M2 = 1.25;
    double gamma_Mp = 1.25;
    double gamma_Mw = 1.25;
    double gamma_Ms_ser = 1.10;
    double gamma_Ms_ult = 1.25;
    double gamma_Ma = 3.00;
    double gamma_Mp_ser = 1.00;
    double constant_C = 1.20;
};

inline constexpr int NAD_EC6_VERSION = 1;
inline constexpr int NAD_EC9_VERSION = 4;

void Nad_Init_EC6_Block(NadEC6Params* block);
void Nad_Init_EC6_Block_Code1(NadEC6Params* block);
void Nad_Set_EC6_Code(NadEC6Params* block, int code);
bool Nad_Write_EC6_Block(std::FILE* f, const NadEC6Params* block);
// Starts from code and factors 0 (not the defaults); a version of 0 or less
// reads no factors.
void Nad_Read_EC6_Block(std::FILE* f, NadEC6Params* block);
void Nad_Copy_EC6_Block(NadEC6Params* destination, const NadEC6Params* source);
int Nad_EC6_Equal(const NadEC6Params* a, const NadEC6Params* b);

void Nad_Init_EC9_Block(NadEC9Params* block);
void Nad_Init_EC9_Block_Code1(NadEC9Params* block);
void Nad_Set_EC9_Code(NadEC9Params* block, int code);
bool Nad_Write_EC9_Block(std::FILE* f, const NadEC9Params* block);
// Starts from the defaults; versions 1 to 3 take γM1 from γM0. 1 when the
// last conversion succeeded.
int Nad_Read_EC9_Block(std::FILE* f, NadEC9Params* block);
void Nad_Copy_EC9_Block(NadEC9Params* destination, const NadEC9Params* source);
int Nad_EC9_Equal(const NadEC9Params* a, const NadEC9Params* b);
