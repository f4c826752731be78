// Plugs the superposition of the check set into the solver's envelopes: the
// solver's load-case references are the library's load cases (`Lastfall`), its
// actions, collectives and checks the records of the library and the check set.

#include "combination/envelope_hooks.h"

#include "combination/solver_hooks.h"
#include "combination/superpos.h"
#include "solver/envelopes.h"

namespace {

// A superposition request working on the solver's envelope and results.
SuperposRequest Request_From(EnvelopeRequest& req) {
    SuperposRequest r;
    r.lf_result = [&req](const Lastfall& lf, ResultBlock& block) {
        if (!req.load_case_block) return 0;
        return req.load_case_block(&lf, block);
    };
    r.envelope = req.envelope;
    return r;
}

int Finish(EnvelopeRequest& req, const SuperposRequest& r, int ok) {
    req.initialised = r.initialised != 0;
    return ok;
}

}  // namespace

void Install_Envelope_Combination() {
    EnvelopeCombination h;
    h.action_of_load_case = [](SolverLoadCaseRef lc) -> const void* {
        auto* lf = static_cast<const Lastfall*>(lc);
        return lf ? lf->action : nullptr;
    };
    h.is_permanent_action = [](const void* action) {
        auto* a = static_cast<const Einwirkung*>(action);
        return a && a->head.type_word == 0;
    };
    h.superpose_action = [](const void* action, double f1, double f2, EnvelopeRequest& req) {
        if (!action) return 0;
        // The action as the single term of an auxiliary collective. A term
        // (f1, f2) hands each of its load cases the pair (f2, f1), so the
        // per-load-case pair (1, c) is written as the term (c, 1). Where a
        // load case's value is exactly 0 its concurrent values then go to
        // the max vector, as in the collective envelopes the design checks
        // read.
        auto lkom = Create_CalcLkom(TERM_ACTION, 0, 0, "");
        Add_CalcLkom_Entry(lkom.get(), TERM_ACTION, const_cast<Einwirkung*>(static_cast<const Einwirkung*>(action)),
                           f2, f1, 1.0, 1.0);
        SuperposRequest r = Request_From(req);
        return Finish(req, r, Superpose_Lkom(*lkom, r));
    };
    h.superpose_collective = [](const void* collective, EnvelopeRequest& req) {
        SuperposRequest r = Request_From(req);
        return Finish(req, r, Superpose_Lkom_Checked(static_cast<const CalcLkom*>(collective), &r));
    };
    h.extremise_check = [](const void* check, EnvelopeRequest& req) {
        SuperposRequest r = Request_From(req);
        return Finish(req, r, Extremise_Nchw(static_cast<const CalcNchw*>(check), &r, 7));
    };
    Set_Envelope_Combination(h);
    Install_Solver_Combination_Hooks();
}
