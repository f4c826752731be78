#pragma once
// Superposition and extremisation of checks: turns the collectives,
// extremisations and explicit collective groups of a check into a min/max
// envelope with concurrent values, recording on request the governing
// sources of every extreme.
//
// - a collective is the sum of its additive terms plus, for every
//   alternative group, the most extreme of the group's load cases;
// - the load cases of a folder are combined with its sub-folders: added in
//   an additive folder, extremised in an alternative folder;
// - a collective is evaluated once for every variable action that can lead
//   (where leading and accompanying combination factors differ), and the
//   most extreme variant wins;
// - a collective with sub-collectives is the most extreme of them;
// - an extremisation is one fixed linear combination;
// - an explicit collective group is the most extreme of its collectives.

#include <functional>
#include <memory>
#include <vector>

#include "combination/checkset.h"
#include "combination/extrinfo.h"
#include "combination/kernels.h"

// Fills the block with the results of the load case; non-zero when it did.
using LfResultCallback = std::function<int(const Lastfall& load_case, ResultBlock& block)>;
// Fills the block with an envelope that stands for the whole action.
using ActionResultCallback = std::function<int(const Einwirkung& action, EnvelopeBlock& block)>;
// Fills the block with the single state of a whole extremisation.
using ExtrResultCallback = std::function<int(const CalcExtr& extr, ResultBlock& block)>;
// Filled by the caller of each superposition (the envelope requests, a check's extremisations): it knows the results.
struct SuperposRequest {
    int initialised = 0;
    LfResultCallback lf_result;
    ActionResultCallback action_result;
    // The caller sets envelope.rows and envelope.count; the storage is made
    // on first use.
    EnvelopeBlock envelope;
    std::vector<double> storage;
    ExtrInfoTable* table = nullptr;
};
// Filled by the caller of an extremisation, as SuperposRequest.
struct ExtrRequest {
    int initialised = 0;
    LfResultCallback lf_result;
    ExtrResultCallback extr_result;  // used only without load-case callback
    RowsBlock rows;                  // the caller sets rows.rows and rows.count
    std::vector<double> storage;
    ExtrInfoTable* table = nullptr;  // sources go to extra cell 0 of each row
};
// Filled by the caller of a group's superposition, as SuperposRequest.
struct GroupRequest {
    int initialised = 0;
    int flags = 0;  // bit 0: keep every item's vector
    LfResultCallback lf_result;
    ExtrResultCallback extr_result;
    RowsBlock items;
    std::vector<double> item_storage;
    EnvelopeBlock envelope;
    std::vector<double> storage;
    ExtrInfoTable* table = nullptr;
};

// Mask bits of Extremise_Nchw.
inline constexpr int NCHW_MASK_LKOM = 1;
inline constexpr int NCHW_MASK_EXTR = 2;
inline constexpr int NCHW_MASK_GEN = 4;

int Extremise_Nchw(const CalcNchw* check, SuperposRequest* request, int mask);
int Superpose_Lkom_Checked(const CalcLkom* lkom, SuperposRequest* request);
int Superpose_Lkom(const CalcLkom& lkom, SuperposRequest& request);
int Superpose_Lkom_Alternatives(const CalcLkom& lkom, SuperposRequest& request);
int Superpose_Lkom_Part(const CalcLkom& lkom, SuperposRequest& request, const Einwirkung* leading,
                        const Lastfallordner* folder);
int Superpose_Lkom_Part_Checked(const CalcLkom* lkom, SuperposRequest* request, const Einwirkung* leading,
                                const Lastfallordner* folder);
int Superpose_Lkom_Entries(const CalcLkom& lkom, SuperposRequest& request, const Einwirkung* leading,
                           const Lastfallordner* folder);
// Group kind −1: additive pass; 30…56: pass of one alternative group.
int Superpose_Lkom_Entry(const CalcLkomEntry* entry, SuperposRequest* request, const Einwirkung* leading,
                         int group_kind, const Lastfallordner* folder);
int Superpose_Extr_Entry(const CalcExtrEntry* entry, ExtrRequest* request);
int Superpose_Extr_Entries(const CalcExtr* extr, ExtrRequest* request);
int Extremise_Extr(const CalcLkomGen* rule, GroupRequest* request);
