#pragma once
// The checks exchange block "NACHWEISE-2003" on the calculation side: the
// check set `Nchw_Check_Set` written as the block and rebuilt from it.
//
// An extremisation rule of the block is a `CalcLkom` (four factors per
// entry), a load collective a `CalcExtr` (two factors), a generation rule a
// `CalcLkomGen` of kind 100. What the editor knows and the calculation side
// does not interpret travels in the check's settings table (`NchwItemTable`):
// the option values by kernel position, and per rule or collective an item
// with the integer fields of its block line and, for collectives, the second
// integer of each row.
//
// The reader is all or nothing: on any failure the previous set stays.

#include <cstdio>
#include <memory>

struct CalcNchw;
struct NchwCheckSet;
struct LoadModel;

// Module state of the exchange between the calculation side and the editors.
struct NchwExchangeState {
    // Bit 0 of the answer selects the first numbering counter for the check's
    // load collectives and generation rules.
    int (*Nchw_Number_Hook)(const CalcNchw* check) = nullptr;
    int (*Nchw_Filter_Hook)(int value) = nullptr;
    // Notified with 1 (actions editor), 2 (checks editor) or 3
    // (synchronisation) when a round trip failed.
    void (*Nchw_Edit_Failed_Hook)(int code) = nullptr;
};
NchwExchangeState& Nchw_Exchange_State();
void Reset_Nchw_Exchange_State();

int Write_Nchw_Block(std::FILE* f);
int Read_Nchw_Block(std::FILE* f);
// The same for a given set and load model: the reader's new set, or null.
int Write_Nchw_Block_Of(std::FILE* f, const NchwCheckSet* set);
std::unique_ptr<NchwCheckSet> Read_Nchw_Block_New(std::FILE* f, const LoadModel* model);
// The checks section body of the input file; 1 without a set.
int Write_Nachweise_Section(std::FILE* f);

int Call_Nchw_Filter_Hook(int value);
int Call_Nchw_Filter_Hook_For_Check(const CalcNchw* check);
