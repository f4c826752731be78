#pragma once
// The actions exchange block "EINWIRK-2003" on the calculation side: the
// load model `Einw_Action_List` written as the block (version 7) and merged
// back from it. The merge keeps the identity of every action and load case
// that the block confirms (the check set's references to them stay valid),
// takes content, order and existence from the block and frees what the block
// no longer holds, removing the check set's references to it first.
//
// The block is parsed completely before anything changes: a malformed block
// leaves the load model as it was.

#include <cstdio>
#include <memory>
#include <string_view>

#include "loads/loadmodel.h"

inline constexpr int IMPERFECTION_ACTION_ID = 9999999;

struct EinwExchangeState {
    int Einw_View_Norm = 0;
    int Einw_Purge_Flag = 0;
    // Creators used instead of the library's constructors (all optional).
    std::unique_ptr<Einwirkung> (*Einw_Create_Hook)(int kind, int category, int psi_type, int id, int number,
                                                    std::string_view name) = nullptr;
    std::unique_ptr<Lastfallordner> (*LfOrdner_Create_Hook)(int kind, int data_word, int id, int number,
                                                            std::string_view name, Einwirkung* action) = nullptr;
    std::unique_ptr<Lastfall> (*Lf_Create_Hook)(int kind, int id, int number, std::string_view name) = nullptr;
    // Called with each load picture of a load case that moved to another action.
    void (*Lastbild_Move_Hook)(Lastbild* picture) = nullptr;
};
EinwExchangeState& Einw_Exchange_State();
void Reset_Einw_Exchange_State();

int Write_Einw_Block(std::FILE* f);
// The same for a given load model (numbers that were 0 or negative are given
// anew in it).
int Write_Einw_Block_Of(std::FILE* f, LoadModel* model);
int Read_Einw_Block(std::FILE* f);
int Read_Einw_Block_Checked(std::FILE* f);

std::unique_ptr<Einwirkung> New_Einw_Via_Hook(int kind, int category, int psi_type, int id, int number,
                                              std::string_view name);
std::unique_ptr<Lastfallordner> New_LfOrdner_Via_Hook(int kind, int data_word, int id, int number,
                                                      std::string_view name, Einwirkung* action);
std::unique_ptr<Lastfall> New_Lf_Via_Hook(int kind, int id, int number, std::string_view name);
void Call_Lastbild_Hook(Lastbild* picture);

// The folder code of a load case: 101 + data word for a bridge folder, the
// data word for another folder, −1 without load case or folder.
int Get_Lf_Category_Code(int ignored, const Lastfall* load_case);

// Imperfection parameter blocks: ints {rows, option 1, option 2, 5, 2, rows…},
// doubles {value 1, value 2, rows…}.
int Init_Imperfection_Param_Block(VURParamData& block);
int Init_Imperfection_Param_Block_N(VURParamData& block, int n);
void Free_Imperfection_Param_Block(VURParamData& block);
int Set_Imperfection_Param_Block(Lastfall& load_case, const VURParamData& block);
