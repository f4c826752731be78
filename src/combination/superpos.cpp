// Superposition and extremisation of checks.

#include "combination/superpos.h"

#include <algorithm>
#include <array>

namespace {

// The group kinds form one unbroken range, which lets Superpose_Lkom_Entries use them as array
// positions and loop over them.
bool In_Group_Range(int kind) { return kind >= LF_GROUP_FIRST && kind <= LF_IN_ALTERNATIVE_FOLDER; }

// Lays out each row as count * count minima followed by as many maxima. For count = 3 the area is
// 9, the maxima start at 9 and the next row at 18; five rows take 90 values.
void Allocate_Envelope(EnvelopeBlock& env, std::vector<double>& storage) {
    const std::size_t c = static_cast<std::size_t>(std::max(0, env.count));
    const std::size_t area = c * c;
    // At least one value is allocated even without rows or columns, because empty data is the sign
    // for "not allocated yet" in Ensure_Envelope.
    storage.assign(std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0, env.rows)) * 2 * area), 0.0);
    env.data = storage;
    env.stride = static_cast<int>(2 * area);
    env.min_offset = 0;
    env.max_offset = static_cast<int>(area);
}

// Memory that is already there is kept together with its state. Fresh memory holds no result, so
// the state and the sources are reset with it.
void Ensure_Envelope(SuperposRequest& r) {
    if (!r.envelope.data.empty()) return;
    Allocate_Envelope(r.envelope, r.storage);
    r.initialised = 0;
    Reset_ExtrInfo_Table(r.table);
}

// The counterpart for extremisations, which have one value per column instead of a minimum and a
// maximum: rows lie directly behind each other with stride = count.
void Ensure_Rows(ExtrRequest& r) {
    if (!r.rows.data.empty()) return;
    r.storage.assign(std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0, r.rows.rows)) *
                                                  static_cast<std::size_t>(std::max(0, r.rows.count))),
                     0.0);
    r.rows.data = r.storage;
    r.rows.stride = r.rows.count;
    r.initialised = 0;
    Reset_ExtrInfo_Table(r.table);
}

// Leaves the old numbers in the envelope. They do no harm as long as each writer checks
// `initialised` and uses a Set kernel for the first contribution.
void Start(SuperposRequest& r) {
    r.initialised = 0;
    Reset_ExtrInfo_Table(r.table);
}

// A second request sharing the caller's callbacks and layout, with its own
// envelope and, when the caller records sources, its own table.
struct Temporary {
    // Its envelope gets the dimensions but no memory; Ensure_Envelope allocates that when a
    // contribution first needs it. The request points to the table owned here, so it must not
    // outlive this object.
    SuperposRequest request;
    std::unique_ptr<ExtrInfoTable> table;
    explicit Temporary(const SuperposRequest& caller) {
        request.lf_result = caller.lf_result;
        request.action_result = caller.action_result;
        request.envelope.rows = caller.envelope.rows;
        request.envelope.count = caller.envelope.count;
        if (caller.table) {
            table = Create_ExtrInfo_Table(caller.envelope.rows, caller.table->value_columns, 0);
            request.table = table.get();
        }
    }
};

enum class Merge { Add, Extremise };

// The temporary already contains its load factors, therefore both factors are 1. Sources are
// carried over just when both sides have a table.
void Merge_Into(SuperposRequest& caller, SuperposRequest& temp, Merge merge) {
    const int count = std::min(caller.envelope.count, temp.envelope.count);
    const bool src = caller.table && temp.table;
    if (merge == Merge::Add) {
        if (src)
            Add_Env_From_Envelope_Src(temp.envelope, 0, count, caller.envelope, 0, 0, 1.0, 1.0, temp.table,
                                      caller.table);
        else
            Add_Env_From_Envelope(temp.envelope, 0, count, caller.envelope, 0, 0, 1.0, 1.0);
    } else {
        if (src)
            Extremise_Env_From_Envelope_Src(temp.envelope, 0, count, caller.envelope, 0, 0, 1.0, 1.0, temp.table,
                                            caller.table);
        else
            Extremise_Env_From_Envelope(temp.envelope, 0, count, caller.envelope, 0, 0, 1.0, 1.0);
    }
}

// Accumulate-and-merge over a sequence of contributions: the first that
// produces data lands in the caller's request (unless that already holds
// data), every later one in the temporary, which is merged into the caller.
class Accumulator {
public:
    // The caller may hold data at this point: Superpose_Lkom_Entries sums the ungrouped load cases
    // into it before it builds the accumulator.
    Accumulator(SuperposRequest& caller, Merge merge) : caller_(caller), temp_(caller), merge_(merge) {
        target_ = caller.initialised ? &temp_.request : &caller;
    }
    // Runs one contribution; false when it failed. `produced` tells whether
    // it gave data.
    template <class Fn>
    bool Add(Fn&& contribute, bool* produced = nullptr) {
        // Makes the contribution begin with a Set. Without this the temporary would still count as
        // filled, and the previous contribution would be merged a second time.
        target_->initialised = 0;
        if (!contribute(*target_)) return false;
        const bool data = target_->initialised != 0;
        if (produced) *produced = data;
        // A contribution without data leaves the target as it is, so the caller's request stays
        // the target until something fills it. The temporary is thus merged into a filled envelope
        // only.
        if (!data) return true;
        if (target_ == &caller_)
            target_ = &temp_.request;
        else
            Merge_Into(caller_, temp_.request, merge_);
        return true;
    }

private:
    SuperposRequest& caller_;
    Temporary temp_;
    Merge merge_;
    SuperposRequest* target_;
};

// Leads from a term to its action, whether the term names the action itself or one of its load
// cases.
const Einwirkung* Term_Action(const CalcLkomEntry& e) {
    if (!e.object) return nullptr;
    if (e.kind == TERM_ACTION) return dynamic_cast<const Einwirkung*>(e.object);
    if (e.kind == TERM_LOAD_CASE) {
        auto* lf = dynamic_cast<const Lastfall*>(e.object);
        return lf ? lf->action : nullptr;
    }
    return nullptr;
}

// Without a leading action, or without the flag LKOM_LEADING_ONLY, each entry with an object takes
// part. With both, just the leading action and actions of type word 0 remain.
bool Takes_Part(const CalcLkom& lkom, const CalcLkomEntry& e, const Einwirkung* leading) {
    if (!e.object) return false;
    if (!leading || !(lkom.head.type_word & LKOM_LEADING_ONLY)) return true;
    const Einwirkung* a = Term_Action(e);
    return a && (a->head.type_word == 0 || a == leading);
}

// One state per point (an extremisation or an explicit collective) enters
// an envelope as a whole: set first, then extremised; with a table its
// sources are the context's.
void Rows_Into_Envelope(const RowsBlock& rows, EnvelopeBlock& env, int& initialised, int kind,
                        const SourceContext& context, ExtrInfoTable* table) {
    // The rows already contain their factors, so they enter with 1. Both sides get the same
    // source, since a single state can supply the minimum as well as the maximum.
    const ResultBlock src = As_Result(rows);
    const int count = std::min(rows.count, env.count);
    if (table) {
        const SourceDesc d{kind, 1.0f, 1.0f, nullptr, nullptr, &context};
        if (!initialised)
            Set_Env_From_Result_Src(src, 0, count, env, 0, 0, 1.0, 1.0, &d, &d, table);
        else
            Extremise_Env_From_Result_Src(src, 0, count, env, 0, 0, 1.0, 1.0, &d, &d, table);
    } else if (!initialised) {
        Set_Env_From_Result(src, 0, count, env, 0, 0, 1.0, 1.0);
    } else {
        Extremise_Env_From_Result(src, 0, count, env, 0, 0, 1.0, 1.0);
    }
    initialised = 1;
}

}  // namespace

// ---------------------------------------------------------------- collective terms

int Superpose_Lkom_Entry(const CalcLkomEntry* entry, SuperposRequest* request, const Einwirkung* leading,
                         int group_kind, const Lastfallordner* folder) {
    // Adds one term to the request. 0 means that an argument is missing; a term that does not
    // apply to this group or folder, or has no result, returns 1 and leaves `initialised`
    // unchanged.
    if (!entry || !entry->object || !request) return 0;
    SuperposRequest& r = *request;
    Ensure_Envelope(r);
    if (entry->kind == TERM_ACTION) {
        auto* action = dynamic_cast<const Einwirkung*>(entry->object);
        if (!action) return 1;
        // With this callback the action comes as a finished envelope, and its load cases, groups
        // and folders are not looked at. Without it the action is broken up into load cases below.
        if (r.action_result) {
            EnvelopeBlock block;
            if (!r.action_result(*action, block)) return 1;
            const double psi = action == leading ? entry->f4 : entry->f3;
            const int count = std::min(r.envelope.count, block.count);
            if (!r.initialised) {
                Set_Env_From_Envelope(block, 0, count, r.envelope, 0, 0, psi * entry->f2, psi * entry->f1);
                r.initialised = 1;
            } else {
                Add_Env_From_Envelope(block, 0, count, r.envelope, 0, 0, psi * entry->f2, psi * entry->f1);
            }
            return 1;
        }
        if (!r.lf_result) return 1;
        for (auto& lf : action->load_cases) {
            if (!lf) continue;
            // The copy keeps the factors and exchanges the object, so each load case is treated as
            // if it had been listed itself.
            CalcLkomEntry term = *entry;
            term.kind = TERM_LOAD_CASE;
            term.object = lf.get();
            if (!Superpose_Lkom_Entry(&term, request, leading, group_kind, folder)) return 0;
        }
        return 1;
    }
    if (entry->kind != TERM_LOAD_CASE) return 1;
    auto* lf = dynamic_cast<const Lastfall*>(entry->object);
    // Just load cases directly in this folder count; a null folder means those outside any folder.
    // Superpose_Lkom_Part visits the other folders in turn.
    if (!lf || lf->folder != folder) return 1;
    const int sk = Get_Lf_Superpos_Kind_Ex(lf, entry);
    // A negative group_kind selects the load cases without a group, any other value exactly that
    // group. A load case is therefore taken in one pass and skipped in the rest.
    if (!(sk == group_kind || (!In_Group_Range(sk) && group_kind < 0))) return 1;
    if (sk == LF_SPLIT && lf->helper) {
        // The sub-load-cases of a split load case are superposed one by one.
        CalcLkomEntry term = *entry;
        term.kind = TERM_ACTION;
        term.object = lf->helper.get();
        // The helper is passed on as an action. The action callback is set aside meanwhile, so
        // that the helper is broken up into its load cases, and it is put back before returning,
        // also after a failure.
        ActionResultCallback saved = std::move(r.action_result);
        r.action_result = nullptr;
        const int ok = Superpose_Lkom_Entry(&term, request, leading, group_kind, folder);
        r.action_result = std::move(saved);
        return ok;
    }
    if (!r.lf_result) return 1;
    ResultBlock block;
    if (!r.lf_result(*lf, block)) return 1;
    const bool lead = leading && lf->action == leading;
    const double psi = lead ? entry->f4 : entry->f3;
    // The leading action uses f4 and the others f3. With f1 = 1.35, f2 = 1.0, f3 = 0.7 and f4 =
    // 1.0, an accompanying load case gets a = 0.7 and b = 0.945, a leading one 1.0 and 1.35.
    const double a = psi * entry->f2, b = psi * entry->f1;
    const int count = std::min(r.envelope.count, block.count);
    // Load cases of one group exclude each other, so after the first they are extremised, while
    // ungrouped ones are added.
    const bool extremise = r.initialised && In_Group_Range(sk);
    if (!r.table) {
        if (!r.initialised)
            Set_Env_From_Result(block, 0, count, r.envelope, 0, 0, a, b);
        else if (extremise)
            Extremise_Env_From_Result(block, 0, count, r.envelope, 0, 0, a, b);
        else
            Add_Env_From_Result(block, 0, count, r.envelope, 0, 0, a, b);
    } else {
        // The sources keep the two factors apart, whereas the values above are scaled by their
        // product. The mark for the leading action is in the first descriptor.
        const SourceDesc da{lead ? 0x2003 : 0x2001, static_cast<float>(entry->f2), static_cast<float>(psi), lf};
        const SourceDesc db{SRC_LOAD_CASE, static_cast<float>(entry->f1), static_cast<float>(psi), lf};
        if (!r.initialised)
            Set_Env_From_Result_Src(block, 0, count, r.envelope, 0, 0, a, b, &da, &db, r.table);
        else if (extremise)
            Extremise_Env_From_Result_Src(block, 0, count, r.envelope, 0, 0, a, b, &da, &db, r.table);
        else
            Add_Env_From_Result_Src(block, 0, count, r.envelope, 0, 0, a, b, &da, &db, r.table);
    }
    r.initialised = 1;
    return 1;
}

// Works in two passes for one folder: first the ungrouped load cases are summed and the groups
// that occur are noted, then each group is extremised by itself and its envelope added. With
// factors 1, an ungrouped sum of 100 and groups {10, 30} and {5, 8}, the maximum is 100 + 30 + 8 =
// 138.
int Superpose_Lkom_Entries(const CalcLkom& lkom, SuperposRequest& r, const Einwirkung* leading,
                           const Lastfallordner* folder) {
    Start(r);
    std::array<int, LF_IN_ALTERNATIVE_FOLDER + 1> groups{};
    bool any_group = false;
    auto count_group = [&](const Lastfall* lf, const CalcLkomEntry& e) {
        const int sk = Get_Lf_Superpos_Kind_Ex(lf, &e);
        if (In_Group_Range(sk)) {
            ++groups[static_cast<std::size_t>(sk)];
            any_group = true;
        }
    };
    for (auto& e : lkom.entries) {
        if (!e || !Takes_Part(lkom, *e, leading)) continue;
        if (!Superpose_Lkom_Entry(e.get(), &r, leading, -1, folder)) return 0;
        // Follows the choice made in Superpose_Lkom_Entry: an action has groups to count just when
        // it is broken up into load cases. The folder is not tested here, so a group from another
        // folder may be noted; its pass then gives no data and the accumulator skips it.
        if (e->kind == TERM_ACTION && !r.action_result && r.lf_result) {
            if (auto* a = dynamic_cast<const Einwirkung*>(e->object))
                for (auto& lf : a->load_cases)
                    if (lf) count_group(lf.get(), *e);
        } else if (e->kind == TERM_LOAD_CASE && r.lf_result) {
            count_group(dynamic_cast<const Lastfall*>(e->object), *e);
        }
    }
    if (!any_group) return 1;
    Accumulator acc(r, Merge::Add);
    for (int k = LF_GROUP_FIRST; k <= LF_IN_ALTERNATIVE_FOLDER; ++k) {
        if (!groups[static_cast<std::size_t>(k)]) continue;
        const bool ok = acc.Add([&](SuperposRequest& target) {
            // The accumulator resets `initialised` but not the sources, so each group clears the
            // table of its target before it begins.
            Reset_ExtrInfo_Table(target.table);
            for (auto& e : lkom.entries)
                if (e && Takes_Part(lkom, *e, leading) && !Superpose_Lkom_Entry(e.get(), &target, leading, k, folder))
                    return false;
            return true;
        });
        if (!ok) return 0;
    }
    return 1;
}

// Superposes one folder with everything below it: its own load cases form one contribution and
// each subfolder, through recursion, another. In an alternative folder they compete, otherwise
// they add up. A null folder is the top level.
int Superpose_Lkom_Part(const CalcLkom& lkom, SuperposRequest& r, const Einwirkung* leading,
                        const Lastfallordner* folder) {
    Start(r);
    if (lkom.entries.empty()) return 1;
    const int fk = Get_LfOrdner_Superpos_Kind_Ex(folder, lkom.owner_check);
    Accumulator acc(r, fk == FOLDER_ALTERNATIVE ? Merge::Extremise : Merge::Add);
    // Looks for load cases lying directly in this folder; without one, the pass over the entries
    // is left out.
    bool direct = false;
    for (auto& e : lkom.entries) {
        const Einwirkung* a = e ? Term_Action(*e) : nullptr;
        if (!a) continue;
        for (auto& lf : a->load_cases)
            if (lf && lf->folder == folder) direct = true;
    }
    if (direct && !acc.Add([&](SuperposRequest& t) { return Superpose_Lkom_Entries(lkom, t, leading, folder) != 0; }))
        return 0;
    // Several entries can lead to the same action, for instance two of its load cases. The
    // recursion goes through all entries of the collective again, so visiting an action's folders
    // twice would count them twice.
    std::vector<const Einwirkung*> seen;
    for (auto& e : lkom.entries) {
        const Einwirkung* a = e ? Term_Action(*e) : nullptr;
        if (!a || std::find(seen.begin(), seen.end(), a) != seen.end()) continue;
        seen.push_back(a);
        for (auto& o : a->folders) {
            // Just direct children are taken here; deeper folders are reached by the call for
            // their parent.
            if (!o || o->parent != folder) continue;
            if (!acc.Add([&](SuperposRequest& t) { return Superpose_Lkom_Part(lkom, t, leading, o.get()) != 0; }))
                return 0;
        }
    }
    return 1;
}

int Superpose_Lkom_Part_Checked(const CalcLkom* lkom, SuperposRequest* r, const Einwirkung* leading,
                                const Lastfallordner* folder) {
    return lkom && r ? Superpose_Lkom_Part(*lkom, *r, leading, folder) : 0;
}

// Lets each action whose factors differ lead once and extremises over the results. With loads 10
// (type word 0, factor 1), 20 and 30, f3 = 0.7 and f4 = 1.0, the sums are 10 + 20 + 21 = 51 and 10
// + 14 + 30 = 54, so the maximum is 54.
int Superpose_Lkom_Alternatives(const CalcLkom& lkom, SuperposRequest& r) {
    Start(r);
    if (lkom.entries.empty()) return 1;
    // c above 0 asks for an additional pass without a leading action. The flag needs it because a
    // led pass leaves out the other actions with a type word, while Takes_Part admits them when
    // nothing leads.
    int c = (lkom.head.type_word & LKOM_LEADING_ONLY) ? 1 : 0;
    int m = 0;
    Accumulator acc(r, Merge::Extremise);
    std::vector<const Einwirkung*> candidates;
    for (auto& e : lkom.entries) {
        const Einwirkung* a = e ? Term_Action(*e) : nullptr;
        if (!a || a->head.type_word == 0) continue;
        // With equal factors it makes no difference whether this action leads, so it is covered by
        // the pass without a leading action.
        if (e->f3 == e->f4) {
            ++c;
            continue;
        }
        if (std::find(candidates.begin(), candidates.end(), a) != candidates.end()) continue;
        candidates.push_back(a);
        bool produced = false;
        if (!acc.Add([&](SuperposRequest& t) { return Superpose_Lkom_Part(lkom, t, a, nullptr) != 0; }, &produced))
            return 0;
        if (produced) ++m;
    }
    // This pass also runs when no leading action gave data, for example when the collective has
    // nothing but actions of type word 0.
    if (m == 0 || c > 0) {
        if (!acc.Add([&](SuperposRequest& t) { return Superpose_Lkom_Part(lkom, t, nullptr, nullptr) != 0; }))
            return 0;
    }
    return 1;
}

// A collective with parts is the extremum over these parts, and its own entries are then not used.
// Each part is evaluated through its entries.
int Superpose_Lkom(const CalcLkom& lkom, SuperposRequest& r) {
    if (lkom.parts.empty()) return Superpose_Lkom_Alternatives(lkom, r);
    Start(r);
    Accumulator acc(r, Merge::Extremise);
    for (auto& part : lkom.parts) {
        if (!part) continue;
        if (!acc.Add([&](SuperposRequest& t) { return Superpose_Lkom_Alternatives(*part, t) != 0; })) return 0;
    }
    return 1;
}

int Superpose_Lkom_Checked(const CalcLkom* lkom, SuperposRequest* r) { return lkom && r ? Superpose_Lkom(*lkom, *r) : 0; }

// ---------------------------------------------------------------- extremisations

int Superpose_Extr_Entry(const CalcExtrEntry* entry, ExtrRequest* request) {
    // Adds one term to a single state. Nothing is chosen here: groups and folders play no role,
    // and the load cases of an action are all summed.
    if (!entry || !request) return 0;
    ExtrRequest& r = *request;
    Ensure_Rows(r);
    if (!entry->object || !r.lf_result) return 1;
    if (entry->kind == TERM_ACTION) {
        auto* a = dynamic_cast<const Einwirkung*>(entry->object);
        if (!a) return 1;
        for (auto& lf : a->load_cases) {
            if (!lf) continue;
            CalcExtrEntry term = *entry;
            term.kind = TERM_LOAD_CASE;
            term.object = lf.get();
            if (!Superpose_Extr_Entry(&term, request)) return 0;
        }
        return 1;
    }
    if (entry->kind != TERM_LOAD_CASE) return 1;
    auto* lf = dynamic_cast<const Lastfall*>(entry->object);
    if (!lf) return 1;
    // No action callback has to be set aside as in Superpose_Lkom_Entry, since actions are broken
    // up into load cases here in any case.
    if (Get_Lf_Superpos_Kind(lf) == LF_SPLIT && lf->helper) {
        CalcExtrEntry term = *entry;
        term.kind = TERM_ACTION;
        term.object = lf->helper.get();
        return Superpose_Extr_Entry(&term, request);
    }
    ResultBlock block;
    if (!r.lf_result(*lf, block)) return 1;
    // One factor serves the whole state, for example f1 = 1.5 and f2 = 0.7 give 1.05.
    const double g = entry->f1 * entry->f2;
    const int count = std::min(r.rows.count, block.count);
    if (r.table) {
        const SourceDesc d{SRC_LOAD_CASE, static_cast<float>(entry->f1), static_cast<float>(entry->f2), lf};
        if (!r.initialised)
            Set_Rows_Scaled_Src(block, 0, count, r.rows, 0, 0, g, &d, r.table);
        else
            Add_Rows_Scaled_Src(block, 0, count, r.rows, 0, 0, g, &d, r.table);
    } else if (!r.initialised) {
        Set_Rows_Scaled(block, 0, count, r.rows, 0, 0, g);
    } else {
        Add_Rows_Scaled(block, 0, count, r.rows, 0, 0, g);
    }
    r.initialised = 1;
    return 1;
}

// The load-case callback has priority, and the state is then summed from the terms. A finished
// result from extr_result is asked for just when that callback is missing.
int Superpose_Extr_Entries(const CalcExtr* extr, ExtrRequest* request) {
    if (!extr || !request) return 0;
    ExtrRequest& r = *request;
    r.initialised = 0;
    Reset_ExtrInfo_Table(r.table);
    if (r.lf_result) {
        for (auto& e : extr->entries)
            if (e && e->object && !Superpose_Extr_Entry(e.get(), request)) return 0;
        return 1;
    }
    if (!r.extr_result) return 1;
    Ensure_Rows(r);
    ResultBlock block;
    if (!r.extr_result(*extr, block)) return 1;
    const int count = std::min(r.rows.count, block.count);
    if (r.table) {
        // A finished result has no single load cases to name, so the extremisation as a whole is
        // recorded as its source.
        SourceContext context = ExtrInfo_Empty_Context;
        context.collective = extr;
        const SourceDesc d{0x68000000, 1.0f, 1.0f, nullptr, nullptr, &context};
        Set_Rows_Scaled_Src(block, 0, count, r.rows, 0, 0, 1.0, &d, r.table);
    } else {
        Set_Rows_Scaled(block, 0, count, r.rows, 0, 0, 1.0);
    }
    r.initialised = 1;
    return 1;
}

// Forms each item the rule yields as a state of its own and collects the states in an envelope. An
// item without a result is passed over, and `initialised` stays 0 if none has one.
int Extremise_Extr(const CalcLkomGen* rule, GroupRequest* request) {
    if (!rule || !request) return 0;
    GroupRequest& g = *request;
    const int n = Run_NchwCheckSet_Type_Hook(rule);
    g.initialised = 0;
    Reset_ExtrInfo_Table(g.table);
    // This request has no source table, because the envelope records which item governs and not
    // its load cases. It is reused for all items; Superpose_Extr_Entries marks it empty at each
    // start.
    ExtrRequest t;
    t.lf_result = g.lf_result;
    t.extr_result = g.extr_result;
    t.rows.rows = g.envelope.rows;
    t.rows.count = g.envelope.count;
    const int count = g.envelope.count;
    for (int i = 0; i < n; ++i) {
        const CalcExtr* item = Call_NchwCheckSet_Type_Item(rule, i);
        if (!item) continue;
        if (!Superpose_Extr_Entries(item, &t)) return 0;
        if (!t.initialised) continue;
        // Bit 1 of the flags also keeps the state of each item, side by side in one row. With n =
        // 4 and count = 3 the stride is 12 and item 2 starts at column 6. Memory already present
        // is used as it is and has to fit this layout.
        if (g.flags & 1) {
            if (g.items.data.empty()) {
                g.items.rows = g.envelope.rows;
                g.items.count = count;
                g.items.stride = n * count;
                g.item_storage.assign(
                    std::max<std::size_t>(1, static_cast<std::size_t>(g.items.rows) * static_cast<std::size_t>(n) *
                                                 static_cast<std::size_t>(count)),
                    0.0);
                g.items.data = g.item_storage;
            }
            Set_Rows_Scaled(As_Result(t.rows), 0, count, g.items, 0, i * count, 1.0);
        }
        // Allocated at the first item with data, so a rule without results leaves an empty
        // envelope empty.
        if (g.envelope.data.empty()) {
            Allocate_Envelope(g.envelope, g.storage);
            Reset_ExtrInfo_Table(g.table);
        }
        SourceContext context = ExtrInfo_Empty_Context;
        context.a = i;
        context.collective = item;
        // The rule is named in the source just when the item states are kept.
        context.rule = (g.flags & 1) ? rule : nullptr;
        Rows_Into_Envelope(t.rows, g.envelope, g.initialised, 0x68000000, context, g.table);
    }
    return 1;
}

// ---------------------------------------------------------------- a whole check

int Extremise_Nchw(const CalcNchw* check, SuperposRequest* request, int mask) {
    // Extremises the parts of a check chosen by the mask into one envelope. After a return of 0
    // this envelope may hold part of the result.
    if (!check || !request) return 0;
    SuperposRequest& r = *request;
    Start(r);
    const int count = r.envelope.count;
    if (mask & NCHW_MASK_LKOM) {
        Accumulator acc(r, Merge::Extremise);
        for (auto& l : check->lkoms) {
            if (!l) continue;
            if (!acc.Add([&](SuperposRequest& t) { return Superpose_Lkom(*l, t) != 0; })) return 0;
        }
    }
    if (mask & NCHW_MASK_EXTR) {
        // One request serves the explicit extremisations in turn. It has the load-case callback
        // but no source table, and the envelope names the governing extremisation as the source.
        ExtrRequest e;
        e.lf_result = r.lf_result;
        e.rows.rows = r.envelope.rows;
        e.rows.count = count;
        for (auto& x : check->extrs) {
            if (!x) continue;
            if (!Superpose_Extr_Entries(x.get(), &e)) return 0;
            if (!e.initialised) continue;
            Ensure_Envelope(r);
            SourceContext context = ExtrInfo_Empty_Context;
            context.collective = x.get();
            Rows_Into_Envelope(e.rows, r.envelope, r.initialised, 0x60000000, context, r.table);
        }
    }
    if (mask & NCHW_MASK_GEN) {
        // The rules work in an envelope of their own because Extremise_Extr resets its request at
        // the start; given the caller's, it would discard what the earlier parts and rules
        // produced. The table is separate for the same reason.
        GroupRequest g;
        g.lf_result = r.lf_result;
        g.envelope.rows = r.envelope.rows;
        g.envelope.count = count;
        std::unique_ptr<ExtrInfoTable> table;
        if (r.table) {
            table = Create_ExtrInfo_Table(r.envelope.rows, r.table->value_columns, 0);
            g.table = table.get();
        }
        for (auto& rule : check->gens) {
            if (!rule) continue;
            if (!Extremise_Extr(rule.get(), &g)) return 0;
            if (!g.initialised) continue;
            Ensure_Envelope(r);
            const bool src = r.table && g.table;
            // The earlier parts may have been switched off or without data, so the first rule with
            // a result has to set the envelope. Extremising against unfilled values would bring
            // their zeros into the result.
            if (!r.initialised) {
                if (src)
                    Set_Env_From_Envelope_Src(g.envelope, 0, count, r.envelope, 0, 0, 1.0, 1.0, g.table, r.table);
                else
                    Set_Env_From_Envelope(g.envelope, 0, count, r.envelope, 0, 0, 1.0, 1.0);
                r.initialised = 1;
            } else if (src) {
                Extremise_Env_From_Envelope_Src(g.envelope, 0, count, r.envelope, 0, 0, 1.0, 1.0, g.table, r.table);
            } else {
                Extremise_Env_From_Envelope(g.envelope, 0, count, r.envelope, 0, 0, 1.0, 1.0);
            }
        }
    }
    return 1;
}
