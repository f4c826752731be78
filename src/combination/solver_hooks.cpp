// Plugs the check set into the solver's combination solve and the superposition
// kernels into its factored envelopes: an extremisation (`CalcExtr`) gives its
// terms, a load case (`Lastfall`) its action.

#include "combination/solver_hooks.h"

#include "combination/checkset.h"
#include "combination/kernels.h"
#include "solver/envelopes.h"
#include "solver/solver.h"

namespace {

// The solver knows load cases and actions by the addresses of the records.
const void* Solver_Object(const CalcExtrEntry& e) {
    if (e.kind == TERM_LOAD_CASE) return static_cast<const void*>(dynamic_cast<const Lastfall*>(e.object));
    if (e.kind == TERM_ACTION) return static_cast<const void*>(dynamic_cast<const Einwirkung*>(e.object));
    return nullptr;
}

}  // namespace

void Install_Solver_Combination_Hooks() {
    SolverCombinationHooks h;
    h.terms = [](const void* combination, std::vector<SolverCombinationTerm>& terms) {
        const auto* extr = static_cast<const CalcExtr*>(combination);
        if (!extr) return false;
        for (int i = 0; i < Count_CalcExtr_Entries(extr); ++i) {
            const CalcExtrEntry* e = Get_CalcExtr_Entry(extr, i);
            if (!e) continue;
            const int kind = e->kind == TERM_ACTION ? SOLVER_TERM_ACTION : SOLVER_TERM_LOAD_CASE;
            terms.push_back(SolverCombinationTerm{kind, Solver_Object(*e), e->f1, e->f2});
        }
        return true;
    };
    h.action_of_load_case = [](SolverLoadCaseRef lc) -> const void* {
        const auto* lf = static_cast<const Lastfall*>(lc);
        return lf ? lf->action : nullptr;
    };
    Set_Solver_Combination_Hooks(h);

    EnvelopeKernels k;
    k.from_envelope = [](EnvelopeKernelOp op, const SolverEnvelopeBlock& src, SolverEnvelopeBlock& dst, double f1,
                         double f2) {
        switch (op) {
        case EnvelopeKernelOp::Set: Set_Env_From_Envelope(src, 0, src.count, dst, 0, 0, f1, f2); break;
        case EnvelopeKernelOp::Add: Add_Env_From_Envelope(src, 0, src.count, dst, 0, 0, f1, f2); break;
        case EnvelopeKernelOp::Extremise: Extremise_Env_From_Envelope(src, 0, src.count, dst, 0, 0, f1, f2); break;
        }
    };
    k.add_result = [](const SolverResultBlock& src, SolverEnvelopeBlock& dst, double f1, double f2) {
        Add_Env_From_Result(src, 0, src.count, dst, 0, 0, f1, f2);
    };
    Set_Envelope_Kernels(k);
}
