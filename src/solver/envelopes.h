#pragma once
// Min/max envelopes with concurrent values of the solver's result sets:
// one per action ("Extremierung") over all its load cases, and one of a
// given load collective (or check) per result set.
//
// The rules of combination (additive and alternative load cases, folders,
// factors, favourable and unfavourable sides) belong to the load
// combination; this module prepares the requests, maps load cases to the
// solver's results and keeps the outcome. The combination library plugs
// in through Envelope_Combination (the solver does not depend on it).

#include <functional>
#include <span>
#include <vector>

#include "solver/solver.h"

// Results of one load case in one result set: value c of point j at
// data[j*stride + c].
struct SolverResultBlock {
    std::span<const double> data;
    int rows = 0;
    int count = 0;
    int stride = 0;
};

// An envelope: per point (stride apart) a min area at min_offset and a max
// area at max_offset, each of `count` vectors of `count` values; vector k of
// the max area is the state in which value k is largest.
struct SolverEnvelopeBlock {
    std::span<double> data;
    int rows = 0;
    int count = 0;
    int stride = 0;
    int min_offset = 0;
    int max_offset = 0;
};

// One superposition request handed to the combination kernels by the envelope builder, which knows the results.
struct EnvelopeRequest {
    // Fills the block of a load case; 0 when the load case adds nothing.
    std::function<int(SolverLoadCaseRef, SolverResultBlock&)> load_case_block;
    SolverEnvelopeBlock envelope;
    // Set by the kernels once they wrote data into the envelope.
    bool initialised = false;
};

// What the combination library supplies. Actions, collectives and checks
// are the library's records, seen here as opaque references.
// Filled by combination at start-up (`Install_Envelope_Combination`, from
// calc `Install_Calculation_Hooks`): solver cannot link combination.
struct EnvelopeCombination {
    // The action a load case belongs to (null: none).
    std::function<const void*(SolverLoadCaseRef)> action_of_load_case;
    // True for a permanent action.
    std::function<bool(const void* action)> is_permanent_action;
    // Superposes all load cases of one action as the single term of an
    // auxiliary collective with the factors (factor1, factor2): the pair
    // (1, 1) puts a permanent action on both sides, (1, 0) a variable one
    // only on the side its sign favours. Nonzero on success.
    std::function<int(const void* action, double factor1, double factor2, EnvelopeRequest&)> superpose_action;
    // Superposes a load collective (nonzero on success).
    std::function<int(const void* collective, EnvelopeRequest&)> superpose_collective;
    // Superposes a whole check: its collectives, extremisations and
    // generation rules (nonzero on success).
    std::function<int(const void* check, EnvelopeRequest&)> extremise_check;
};

enum class EnvelopeKernelOp { Set, Add, Extremise };
// The superposition kernels the factored envelopes are built with, supplied
// by the combination library. With the factor pair (f1, f2) each value of
// the source takes, on the max side, the factor that makes it largest and,
// on the min side, the one that makes it smallest, with its concurrent
// values; set overwrites the destination, add adds to it, extremise keeps
// the more extreme state.
// Filled by combination at start-up (`Install_Solver_Combination_Hooks`, from
// `Install_Envelope_Combination`): solver cannot link combination.
struct EnvelopeKernels {
    std::function<void(EnvelopeKernelOp, const SolverEnvelopeBlock& src, SolverEnvelopeBlock& dst, double f1,
                       double f2)>
        from_envelope;
    std::function<void(const SolverResultBlock& src, SolverEnvelopeBlock& dst, double f1, double f2)> add_result;
};

// Envelope state of one result set.
struct EnvelopeSetState {
    std::vector<double> x;
    int points = 0;
    int vpp = 0;
    int stride = 0;      // 2*vpp*vpp
    int block = 0;       // points*stride
    std::vector<double> per_action;   // extremisation e at e*block
    std::vector<double> combination;  // one block
};

struct EnvelopeModuleState {
    EnvelopeCombination Envelope_Combination;
    EnvelopeKernels Envelope_Kernels;
    std::vector<const void*> extremisations;  // actions in order of first appearance
    std::vector<int> slot_extremisation;      // per solver slot, -1 none
    std::vector<SolverLoadCaseRef> slots;
    EnvelopeSetState beam, support, condition;
};
extern EnvelopeModuleState Envelope_Module;
void Reset_Envelope_Module();
void Set_Envelope_Combination(const EnvelopeCombination& hooks);
void Set_Envelope_Kernels(const EnvelopeKernels& kernels);

// 1, or 0 when the solver has no slot table.
int Build_Envelope_Sets();
// 1 when at least one set got data, -1 when none did, 0 when a
// superposition failed.
int Calc_Combination_Envelopes(const void* collective);
int Calc_Check_Envelopes(const void* check);
// Combination envelopes of every set from the per-action envelopes by fixed
// factors: permanent actions with gamma1 (unfavourable) and gamma2
// (favourable), variable actions with gammaQ, each in turn leading and the
// others accompanying with psi (all leading together for psi = 1). 1, or 0
// without the kernels.
int Calc_Factored_Envelopes(double gamma1, double gamma2, double gammaQ, double psi);
void Free_Envelopes();
void Free_Extremisation_Envelopes();
void Free_Combination_Envelopes();

// View of a set's envelopes.
struct EnvelopeView {
    std::span<const double> x;
    std::span<const double> envelopes;
    int points = 0;
    int count = 0;   // extremisations (1 for a combination envelope)
    int stride = 0;  // per point
};
EnvelopeView Get_Beam_Envelopes();
EnvelopeView Get_Support_Envelopes();
EnvelopeView Get_Condition_Envelopes();
EnvelopeView Get_Beam_Combination_Envelope();
EnvelopeView Get_Support_Combination_Envelope();
EnvelopeView Get_Condition_Combination_Envelope();
int Get_Extremisation_Count();
const void* Get_Extremisation(int index);
const std::vector<const void*>& Get_Extremisation_List();
int Find_Extremisation(const void* action);
// The per-action envelope of an action (empty block without one).
int Get_Extremisation_Envelope_Block(const void* action, int set, SolverEnvelopeBlock& block);
