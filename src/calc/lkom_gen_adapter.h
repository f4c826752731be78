#pragma once
// The generation adapter: the collectives of a generation rule of kind 100
// are made on demand by the checks editor's generator. The current actions
// and checks go to the editors through the exchange blocks (in an anonymous
// temporary stream: no exchange file is left in the component folder), the
// generator runs on the editor's rule, and its collectives come back as the
// rule's collective group.
//
// The generated groups belong to one state of the loads and checks: a
// fingerprint of both (without the generated counts) is kept, and every
// change of loads or checks makes the groups not current again.

#include <vector>

#include "calc/lkom_gen.h"

struct CalcLkomGen;
struct LkomGenRuleData;

// The generator's standard factors: the combination library's factor rows
// (action number, dom, sub, sup, inf) of the actions whose selection mark
// is set (the generator marks those of the design situation), by
// superposition rule code 1/2/4/8, kind code 1 ultimate / 2 serviceability
// and variant code 1/2/4, with the partial factors of the national annex in
// force, and no design-situation message.
std::vector<CombFactorRow> Standard_Lkom_Factors(const Nchw* check, int rule, int kind, int variant);
// Whether a check type combines imperfections: 2 for a type of non-linear
// calculation, else 1.
int Lkom_Imperfection_Mode(const NchwType* type);
// The current actions and checks to the actions and checks editors (the
// selection lists filled, the automatic rules brought up to date), through
// anonymous temporary streams. 0 when a stream could not be made.
int Load_Generation_Lists();

// Generates the rule (and, with all, every other rule of kind 100 that is
// not current). 0 on success; a negative value when the rule or its check
// is not in the check set.
int Generate_LkomGen_Rules(CalcLkomGen* rule, LkomGenRuleData* data, int all);

// Clears the current bit of every generated group when the loads or the
// checks changed since the groups were made. Returns 1 when it did.
int Invalidate_Generated_Lkoms_If_Changed();

// Fills the checks library's generation hook, the editor's refresh hook of
// generation rules, the generator's standard factors and imperfection mode;
// the bridge factors into the combination library.
void Install_Lkom_Generation_Hooks();

struct LkomAdapterState {
    unsigned long long fingerprint = 0;
    bool have_fingerprint = false;
    int generations = 0;  // rules generated (tests)
};
LkomAdapterState& Lkom_Adapter_State();
void Reset_Lkom_Adapter();
