#pragma once
// Services of the thin-walled analysis around its triangulated section: the
// cache of the polygonal section built with a bilinear steel law, access to
// it, the installable operations of an outside service, and the table of
// compact line records that the plastic check reads.
//
// Everything answers null or 0 unless the outline mode is on (option bit
// DWQB_OPT_OUTLINE of the description, or Dwqb_Force_Triangulation).

#include "sections/thinwall_polygon_section.h"

#include <array>

bool Dwqb_Outline_Mode_On();

// Key of the cached section: yield strength fy and modulus E (kN/cm2; the
// law gets ten times these), limit strain in permille (not above 0: 150),
// hardening ratio, given limit of the section options.
using DwqbTsgKey = std::array<double, 5>;
inline constexpr DwqbTsgKey kDwqbTsgKeyInitial{0, 0, 150, 0.0001, 0};

// The polygonal section of the current thin-walled section with the
// bilinear law of the key (slot 1), rebuilt when a key value differs by more
// than 1e-8; a failed build answers null until the key changes.
MassiveSection* Dwqb_Get_Cached_Tsg_Section(const double key[5]);
MassiveSection* Dwqb_Get_Tsg_Section();
SectionGroup* Dwqb_Find_Tsg_Item(const MassiveSection* section, int number);
const DwqbTsgKey& Dwqb_Tsg_Cache_Key();
// How many polygonal sections were built since the last reset.
int Dwqb_Tsg_Build_Count();

// Operations of an outside service; none is installed by the program.
struct DwqbOutsideOps {
    void* (*create)(const double* key, void* user) = nullptr;
    int (*compute)(void* handle, void* a, void* b, void* c, void* d, void* e, void* user) = nullptr;
    void (*release)(void* handle, void* user) = nullptr;
    void* user = nullptr;
};
const DwqbOutsideOps* Dwqb_Set_Outside_Ops(const DwqbOutsideOps* ops);
const DwqbOutsideOps* Dwqb_Get_Outside_Ops();
void* Dwqb_Get_Outside_Handle(const double* key);
void* Dwqb_Peek_Outside_Handle();
int Dwqb_Outside_Compute(void* handle, void* a, void* b, void* c, void* d, void* e);

// Releases the cached sections and forgets the key and the outside handle
// (part of the model's reset).
void Dwqb_Reset_Tsg_State();
