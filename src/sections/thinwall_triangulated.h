#pragma once
// Services of the thin-walled analysis around its triangulated section: the
// cache of the polygonal section built with a bilinear steel law, access to
// it, the installable operations of an outside service, and the table of
// compact line records that the plastic check reads.
//
// Everything answers null or 0 unless the outline mode is on (option bit
// DWQB_OPT_OUTLINE of the description, or Dwqb_Force_Triangulation).

#include "sections/thinwall_line_records.h"
#include "sections/thinwall_polygon_section.h"

#include <array>
#include <memory>
#include <vector>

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

// Operations of an outside service; none is installed by the program (the service does not exist here).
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

// ------------------------------------------------------------------ line-record table

// The records of all wall lines for the plastic check, with the sums of
// their shear-flow resultants about the shear centre (ym, zm):
// S1 = sum int q_y dy, S2 = int q_z dy, S3 = int q_w dy, S4 = torque_y,
// S5 = int q_y dz, S6 = int q_z dz, S7 = int q_w dz, S8 = torque_z,
// S9..S11 the moments of the unit forces Vy, Vz and of the warping flow,
// S12..S15 kept 0, S16 the torsion (cell torque moment plus torsion share).
struct DwqbLineRecordTable {
    std::vector<DwqbLineRecord> records;   // `capacity` records, `count` in use
    int count = 0, capacity = 0;
    int cells = 0;
    double ym = 0, zm = 0;
    std::array<double, 16> sums{};
};
// Builds (or refills) the table: a table with room for the lines and the
// minimum count is kept, else made anew. The resultants of the unit shear
// forces are made exactly 1 (0 across) by spreading the remainder over the
// walls by area. 1, or 0 without outline mode, part tree, or when filling
// fails.
int Dwqb_Build_Line_Record_Table(std::unique_ptr<DwqbLineRecordTable>& table, int minimum);
// Sorts the records by line number; the count (0 without a table).
int Dwqb_Sort_Line_Record_Table(DwqbLineRecordTable* table);
void Dwqb_Free_Line_Record_Table(std::unique_ptr<DwqbLineRecordTable>& table);
void Dwqb_Free_Line_Record_Pieces(DwqbLineRecord* record);

// Releases the cached sections and forgets the key and the outside handle
// (part of the model's reset).
void Dwqb_Reset_Tsg_State();
