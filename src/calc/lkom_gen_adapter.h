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

struct CalcLkomGen;
struct LkomGenRuleData;

// Generates the rule (and, with all, every other rule of kind 100 that is
// not current). 0 on success; a negative value when the rule or its check
// is not in the check set.
int Generate_LkomGen_Rules(CalcLkomGen* rule, LkomGenRuleData* data, int all);

// Clears the current bit of every generated group when the loads or the
// checks changed since the groups were made. Returns 1 when it did.
int Invalidate_Generated_Lkoms_If_Changed();

// Fills the checks library's generation hook and the editor's refresh hook
// of generation rules; the bridge factors into the combination library.
void Install_Lkom_Generation_Hooks();

struct LkomAdapterState {
    unsigned long long fingerprint = 0;
    bool have_fingerprint = false;
    int generations = 0;  // rules generated (tests)
};
LkomAdapterState& Lkom_Adapter_State();
void Reset_Lkom_Adapter();
