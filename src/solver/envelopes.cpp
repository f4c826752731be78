// Min/max envelopes with concurrent values of the solver's result sets: one per
// action ("Extremierung") over all its load cases, and one of a given load
// collective (or check) per result set.

#include "solver/envelopes.h"

#include <algorithm>
#include <array>
#include <new>

// Superposes load case results into min/max envelopes for three result sets: beams, supports and
// conditions. Build_Envelope_Sets takes the dimensions from the solver's results, lists the
// actions of the load cases and fills one block per action. A set's combination envelope then
// comes either from a collective or check through the installed hooks, or from the per-action
// blocks with factors in Calc_Factored_Envelopes. Hooks and kernels must be installed beforehand,
// and Build_Envelope_Sets must run before the calculations, which allocate by the block sizes it
// sets. All of this state is shared in one module-wide object.
EnvelopeModuleState Envelope_Module;

namespace {

EnvelopeModuleState& V() { return Envelope_Module; }

// The order must match Results(), since both are walked with the same index; it also defines the
// set numbers 0 to 2 of Get_Extremisation_Envelope_Block.
std::array<EnvelopeSetState*, 3> Sets() { return {&V().beam, &V().support, &V().condition}; }
std::array<const SolverResultSet*, 3> Results() {
    return {&Get_Beam_Results(), &Get_Support_Results(), &Get_Condition_Results()};
}

// Zero-fills the vector to the given size. A count beyond the vector's maximum throws length_error
// rather than bad_alloc, so both lead to the same handler.
void Assign_Or_Exit(std::vector<double>& v, std::size_t count) {
    try {
        v.assign(count, 0.0);
    } catch (const std::bad_alloc&) {
        Solver_Out_Of_Memory();
    } catch (const std::length_error&) {
        Solver_Out_Of_Memory();
    }
}

// Result block of the load case in slot s of a set.
bool Slot_Block(const SolverResultSet& r, int s, SolverResultBlock& block) {
    // Cleared first, so that a caller which ignores a false result still holds an empty block.
    block = SolverResultBlock{};
    // After a combination solve the results belong to no single load case.
    if (s < 0 || s >= r.n || r.values.empty() || Get_Solver_Result_Combination()) return false;
    // The values lie slot after slot, each with count rows of vpp values: with 4 rows of 3 values
    // a slot takes 12, and slot 2 starts at 24.
    const std::size_t size = static_cast<std::size_t>(r.count) * r.vpp;
    block.data = std::span<const double>(r.values).subspan(static_cast<std::size_t>(s) * size, size);
    block.rows = r.count;
    block.count = r.vpp;
    block.stride = r.vpp;
    return true;
}

// Each row holds a vpp x vpp part for the minima followed by one for the maxima. With vpp = 3 the
// stride is 18, the minima take 0 to 8 and the maxima 9 to 17. The block refers to the caller's
// data, so writing through it changes the envelope.
SolverEnvelopeBlock Envelope_Block(std::span<double> data, const EnvelopeSetState& set) {
    SolverEnvelopeBlock b;
    b.data = data;
    b.rows = set.points;
    b.count = set.vpp;
    b.stride = set.stride;
    b.min_offset = 0;
    b.max_offset = set.vpp * set.vpp;
    return b;
}

// Searches the slots noted by Build_Envelope_Sets, whose positions slot_extremisation shares. The
// -1 for an unknown load case makes Slot_Block give an empty block.
int Slot_Of(SolverLoadCaseRef lc) {
    const auto& slots = V().slots;
    const auto it = std::find(slots.begin(), slots.end(), lc);
    return it == slots.end() ? -1 : static_cast<int>(it - slots.begin());
}

// Without data the count is 0, while points and stride keep the set's dimensions; callers must
// test the count before reading envelopes.
EnvelopeView View(const EnvelopeSetState& s, const std::vector<double>& data, int count) {
    EnvelopeView v;
    v.x = s.x;
    v.envelopes = data;
    v.points = s.points;
    v.count = data.empty() ? 0 : count;
    v.stride = s.stride;
    return v;
}

// Returns 1 if at least one set was initialised, -1 if none was, and 0 as soon as a superposition
// fails; the sets after the failing one are then not visited.
template <class Superpose>
int Calc_Envelopes(Superpose superpose) {
    int result = -1;
    const auto results = Results();
    const auto sets = Sets();
    for (int k = 0; k < 3; ++k) {
        EnvelopeSetState& set = *sets[k];
        // Cleared before the size test, so a set without points does not go on showing an earlier
        // envelope.
        set.combination.clear();
        if (set.block < 1) continue;
        Assign_Or_Exit(set.combination, static_cast<std::size_t>(set.block));
        const SolverResultSet& r = *results[k];
        EnvelopeRequest req;
        if (!r.values.empty())
            req.load_case_block = [&r](SolverLoadCaseRef lc, SolverResultBlock& block) {
                // Reports 0 for a load case without results, unlike the callback in
                // Build_Envelope_Sets, which returns 1 with an empty block.
                return Slot_Block(r, Find_Solver_Load_Case_Slot(lc), block) ? 1 : 0;
            };
        req.envelope = Envelope_Block(set.combination, set);
        if (!superpose(req)) return 0;
        if (req.initialised) result = 1;
    }
    return result;
}

}  // namespace

// Replaces the whole state, hooks and kernels included, so these must be installed again before
// the next calculation.
void Reset_Envelope_Module() { V() = EnvelopeModuleState{}; }

void Set_Envelope_Combination(const EnvelopeCombination& hooks) { V().Envelope_Combination = hooks; }
void Set_Envelope_Kernels(const EnvelopeKernels& kernels) { V().Envelope_Kernels = kernels; }

// The lists and the per-action blocks go together because they refer to each other by index. The
// dimensions and the combination envelopes stay.
void Free_Extremisation_Envelopes() {
    V().extremisations.clear();
    V().slot_extremisation.clear();
    V().slots.clear();
    for (EnvelopeSetState* s : Sets()) {
        s->per_action.clear();
        s->x.clear();
    }
}

void Free_Combination_Envelopes() {
    for (EnvelopeSetState* s : Sets()) s->combination.clear();
}

// Also releases the ClcBort problem, which the two narrower functions leave alone.
void Free_Envelopes() {
    Free_Extremisation_Envelopes();
    Free_Combination_Envelopes();
    ClcBort_FreeProblem();
}

int Build_Envelope_Sets() {
    auto& m = V();
    Free_Extremisation_Envelopes();
    const auto results = Results();
    const auto sets = Sets();
    for (int k = 0; k < 3; ++k) {
        EnvelopeSetState& s = *sets[k];
        const SolverResultSet& r = *results[k];
        // The dimensions are taken over before the element list is tested, so they are current
        // even when 0 is returned. For 10 points and vpp = 3 the stride is 18 and the block 180.
        s.x = r.x;
        s.points = r.count;
        s.vpp = r.vpp;
        s.stride = 2 * r.vpp * r.vpp;
        s.block = s.points * s.stride;
    }
    if (Solver_Module.Solver_Element_List.empty()) return 0;
    m.slots = Get_Solver_Load_Case_Slots();
    const auto& hooks = m.Envelope_Combination;
    // Every action with a solved load case gets its envelope: the list grows
    // with the actions, none is left out.
    for (SolverLoadCaseRef lc : m.slots) {
        // A null load case or an uninstalled hook counts as no action. The -1 entry is still
        // needed to keep slot_extremisation parallel to the slots.
        const void* action = (lc && hooks.action_of_load_case) ? hooks.action_of_load_case(lc) : nullptr;
        if (!action) {
            m.slot_extremisation.push_back(-1);
            continue;
        }
        // Load cases of one action share an entry: slots with the actions A, B, A give the list A,
        // B and the indexes 0, 1, 0.
        const auto it = std::find(m.extremisations.begin(), m.extremisations.end(), action);
        if (it != m.extremisations.end()) {
            m.slot_extremisation.push_back(static_cast<int>(it - m.extremisations.begin()));
        } else {
            m.extremisations.push_back(action);
            m.slot_extremisation.push_back(static_cast<int>(m.extremisations.size()) - 1);
        }
    }
    const int count = static_cast<int>(m.extremisations.size());
    for (int k = 0; k < 3; ++k) {
        EnvelopeSetState& s = *sets[k];
        const SolverResultSet& r = *results[k];
        // The product is formed in long long because block times count could overflow an int. Sets
        // without points, and a list without actions, get no storage.
        if (static_cast<long long>(s.block) * count <= 0) continue;
        Assign_Or_Exit(s.per_action, static_cast<std::size_t>(s.block) * count);
        if (!hooks.superpose_action) continue;
        for (int i = 0; i < count; ++i) {
            const void* action = m.extremisations[i];
            // The factor pair is (1, 1) for a permanent action and (1, 0) otherwise, the pattern
            // Combine_Extremisation_Envelopes repeats with its gammas.
            const double c = (hooks.is_permanent_action && hooks.is_permanent_action(action)) ? 1.0 : 0.0;
            EnvelopeRequest req;
            // Load cases of the action without a solver slot add an empty block.
            req.load_case_block = [&r](SolverLoadCaseRef lc, SolverResultBlock& block) {
                Slot_Block(r, Slot_Of(lc), block);
                return 1;
            };
            // Action i owns the i-th block of per_action: with a block of 180, action 2 starts at
            // 360.
            req.envelope = Envelope_Block(
                std::span<double>(s.per_action).subspan(static_cast<std::size_t>(i) * s.block, s.block), s);
            hooks.superpose_action(action, 1.0, c, req);
        }
    }
    return 1;
}

// An uninstalled hook gives 0 at the first set that has a block; if no set has one, the result is
// -1.
int Calc_Combination_Envelopes(const void* collective) {
    const auto& hooks = V().Envelope_Combination;
    return Calc_Envelopes([&](EnvelopeRequest& req) {
        return hooks.superpose_collective ? hooks.superpose_collective(collective, req) : 0;
    });
}

int Calc_Check_Envelopes(const void* check) {
    const auto& hooks = V().Envelope_Combination;
    return Calc_Envelopes([&](EnvelopeRequest& req) {
        return hooks.extremise_check ? hooks.extremise_check(check, req) : 0;
    });
}

namespace {

// Without the is_permanent_action hook every action counts as variable.
bool Is_Permanent_Extremisation(int i) {
    const auto& hooks = V().Envelope_Combination;
    const void* action = Get_Extremisation(i);
    return action && hooks.is_permanent_action && hooks.is_permanent_action(action);
}

// Fills the combination envelope of one set from its per-action envelopes.
void Combine_Extremisation_Envelopes(EnvelopeSetState& set, const SolverResultSet& results, double gamma1,
                                     double gamma2, double gammaQ, double psi) {
    const auto& m = V();
    const auto& k = m.Envelope_Kernels;
    const int count = Get_Extremisation_Count();
    // Starting from zero matters when there is no variable action: add_result below then adds to a
    // target that nothing has set.
    std::fill(set.combination.begin(), set.combination.end(), 0.0);
    SolverEnvelopeBlock target = Envelope_Block(set.combination, set);
    // Per-action blocks that were freed, or are too small for the current list, leave the target
    // at zero instead of being read past their end.
    if (set.per_action.size() < static_cast<std::size_t>(set.block) * count) return;
    auto extremisation = [&](int i) {
        return Envelope_Block(
            std::span<double>(set.per_action).subspan(static_cast<std::size_t>(i) * set.block, set.block), set);
    };
    std::vector<int> variable, permanent;
    for (int i = 0; i < count; ++i) (Is_Permanent_Extremisation(i) ? permanent : variable).push_back(i);
    bool written = false;
    // With gammaQ = 1.5, psi = 0.7 and actions A, B, C the variants are 1.5 A + 1.05 B + 1.05 C,
    // then B and then C leading.
    if (!variable.empty() && psi != 1.0) {
        // Each variable action leading in turn, the others accompanying.
        std::vector<double> variant_data;
        // One buffer serves all variants, because the first term of each is written with Set and
        // so replaces the previous variant.
        Assign_Or_Exit(variant_data, static_cast<std::size_t>(set.block));
        SolverEnvelopeBlock variant = Envelope_Block(variant_data, set);
        for (int leading : variable) {
            bool first = true;
            for (int l : variable) {
                const double f = l == leading ? gammaQ : gammaQ * psi;
                k.from_envelope(first ? EnvelopeKernelOp::Set : EnvelopeKernelOp::Add, extremisation(l), variant, f,
                                0.0);
                first = false;
            }
            // The variant already contains its factors, so it enters with 1 and 1. The first one
            // sets the target, and later ones are merged by extremes, not added.
            k.from_envelope(written ? EnvelopeKernelOp::Extremise : EnvelopeKernelOp::Set, variant, target, 1.0, 1.0);
            written = true;
        }
    } else if (!variable.empty()) {
        // With psi = 1 every choice of leading action gives the same sum, so a single pass over
        // the actions is enough.
        for (int l : variable) {
            k.from_envelope(written ? EnvelopeKernelOp::Add : EnvelopeKernelOp::Set, extremisation(l), target, gammaQ,
                            0.0);
            written = true;
        }
    }
    // The per-action envelope already sums up its load cases, so choosing a factor for each load
    // case needs the solver's own results.
    if (gamma1 != gamma2) {
        // Each permanent load case takes the factor its sign favours.
        for (std::size_t s = 0; s < m.slot_extremisation.size(); ++s) {
            const int i = m.slot_extremisation[s];
            SolverResultBlock block;
            // Skips slots without an action, those of variable actions, and those without a result
            // block.
            if (i < 0 || !Is_Permanent_Extremisation(i) || !Slot_Block(results, static_cast<int>(s), block)) continue;
            k.add_result(block, target, gamma1, gamma2);
        }
    } else {
        // With equal factors there is nothing to choose per load case, and the finished envelope
        // of the action is scaled as a whole. `written` decides between starting the target and
        // adding to the variable part.
        for (int i : permanent) {
            k.from_envelope(written ? EnvelopeKernelOp::Add : EnvelopeKernelOp::Set, extremisation(i), target, gamma1,
                            gamma2);
            written = true;
        }
    }
}

}  // namespace

// Old combination envelopes are dropped before the kernels are tested, so a return of 0 leaves
// none behind. The test here covers Combine_Extremisation_Envelopes, which calls both kernels
// unchecked.
int Calc_Factored_Envelopes(double gamma1, double gamma2, double gammaQ, double psi) {
    Free_Combination_Envelopes();
    const auto& k = V().Envelope_Kernels;
    if (!k.from_envelope || !k.add_result) return 0;
    const auto results = Results();
    const auto sets = Sets();
    for (int i = 0; i < 3; ++i) {
        EnvelopeSetState& set = *sets[i];
        if (set.block < 1) continue;
        Assign_Or_Exit(set.combination, static_cast<std::size_t>(set.block));
        Combine_Extremisation_Envelopes(set, *results[i], gamma1, gamma2, gammaQ, psi);
    }
    return 1;
}

// The view spans one block per action, in the order of Get_Extremisation_List; the combination
// views below hold a single block.
EnvelopeView Get_Beam_Envelopes() { return View(V().beam, V().beam.per_action, Get_Extremisation_Count()); }
EnvelopeView Get_Support_Envelopes() { return View(V().support, V().support.per_action, Get_Extremisation_Count()); }
EnvelopeView Get_Condition_Envelopes() {
    return View(V().condition, V().condition.per_action, Get_Extremisation_Count());
}
EnvelopeView Get_Beam_Combination_Envelope() { return View(V().beam, V().beam.combination, 1); }
EnvelopeView Get_Support_Combination_Envelope() { return View(V().support, V().support.combination, 1); }
EnvelopeView Get_Condition_Combination_Envelope() { return View(V().condition, V().condition.combination, 1); }

int Get_Extremisation_Count() { return static_cast<int>(V().extremisations.size()); }

// An index outside the list gives null, which Is_Permanent_Extremisation takes as not permanent.
const void* Get_Extremisation(int index) {
    return index >= 0 && index < Get_Extremisation_Count() ? V().extremisations[index] : nullptr;
}

const std::vector<const void*>& Get_Extremisation_List() { return V().extremisations; }

int Find_Extremisation(const void* action) {
    if (!action) return -1;
    const auto& l = V().extremisations;
    const auto it = std::find(l.begin(), l.end(), action);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

// Set 0 is beams, 1 supports, 2 conditions. The block points into per_action, so it must not be
// used after the next Build_Envelope_Sets or a call that frees the envelopes. On 0 it is empty.
int Get_Extremisation_Envelope_Block(const void* action, int set, SolverEnvelopeBlock& block) {
    block = SolverEnvelopeBlock{};
    const int i = Find_Extremisation(action);
    if (i < 0 || set < 0 || set > 2) return 0;
    EnvelopeSetState& s = *Sets()[set];
    if (s.per_action.empty()) return 0;
    block = Envelope_Block(std::span<double>(s.per_action).subspan(static_cast<std::size_t>(i) * s.block, s.block), s);
    return 1;
}
