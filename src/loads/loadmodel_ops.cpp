// Walking and reshaping the load-case library: iterators, deletion, the
// permanent sum, superposition kinds, expansion of split load cases, purge.

#include <array>

#include "loads/loadmodel.h"
#include "platform/codepage.h"

namespace {

// Runs the callback protocol over one owned list. Returns the last result;
// `called` tells whether the callback ran at all, `stopped` whether it
// answered 0.
template <class T, class Fn>
int Walk(OwnedList<T>& list, Fn&& visit, int& last, bool& stopped) {
    // The size is read again at each step because a removal shrinks the list while it is being
    // walked. Null entries are passed over without a call, and when nothing is visited `last`
    // keeps the value the caller put in.
    for (std::size_t i = 0; i < list.size();) {
        if (!list[i]) {
            ++i;
            continue;
        }
        const int r = visit(*list[i], static_cast<int>(i));
        last = r;
        if (r == 0) {
            stopped = true;
            return 0;
        }
        // After a removal the index stays put, as the next item has moved into this place. With
        // items A, B, C and -1 for B at index 1, C is visited next and is also reported at index
        // 1.
        if (r == -1)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return last;
}

}  // namespace

int ForEach_Einw(LoadModel* model, const LoadCallback<Einwirkung>& cb) {
    if (!model || !cb) return 0;
    int last = 0;
    bool stopped = false;
    // The position array is a temporary that ends with the call, so a callback must not keep the
    // span.
    Walk(model->actions, [&](Einwirkung& a, int i) { return cb(a, std::array<int, 1>{i}); }, last, stopped);
    // The result is 0 after a stop but also when there was nothing to visit; -1 means that the
    // last visited item was removed.
    return stopped ? 0 : last;
}

namespace {
// Walks one list of every action with the callback protocol.
template <class T>
int ForEach_In_Actions(LoadModel* model, OwnedList<T> Einwirkung::*list, const LoadCallback<T>& cb) {
    // The member pointer selects folders or load cases. Removals shrink that inner list and leave
    // the action list alone, so the action index in the position stays valid throughout the walk.
    if (!model || !cb) return 0;
    int last = 0;
    bool stopped = false;
    for (std::size_t a = 0; a < model->actions.size() && !stopped; ++a) {
        if (!model->actions[a]) continue;
        Walk((*model->actions[a]).*list,
             [&](T& item, int i) { return cb(item, std::array<int, 2>{static_cast<int>(a), i}); }, last, stopped);
    }
    return stopped ? 0 : last;
}
}  // namespace

int ForEach_LfOrdner(LoadModel* model, const LoadCallback<Lastfallordner>& cb) {
    return ForEach_In_Actions(model, &Einwirkung::folders, cb);
}

int ForEach_Lf(LoadModel* model, const LoadCallback<Lastfall>& cb) {
    return ForEach_In_Actions(model, &Einwirkung::load_cases, cb);
}

int ForEach_Lastbild(LoadModel* model, const LoadCallback<Lastbild>& cb, int flags) {
    if (!model || !cb) return 0;
    int last = 0;
    bool stopped = false;
    bool skip_permanent = false;
    const int n = static_cast<int>(model->actions.size());
    // Index -1 stands for the permanent sum, which is therefore visited before the actions of the
    // list.
    for (int p = -1; p < n && !stopped; ++p) {
        Einwirkung* action = nullptr;
        if (p < 0) {
            if (!(flags & PICT_PERMANENT_SUM) || !model->permanent_sum) continue;
            action = model->permanent_sum.get();
            // The sum already holds copies of the permanent loads. Once it is visited, actions
            // with type word 0 are skipped so that those loads do not count twice, unless
            // PICT_ALL_ACTIONS asks for both.
            skip_permanent = !(flags & PICT_ALL_ACTIONS);
        } else {
            // `n` was taken before the first callback ran, so the current size is checked again in
            // case a callback has shortened the action list.
            if (p >= static_cast<int>(model->actions.size())) break;
            action = model->actions[static_cast<std::size_t>(p)].get();
            if (!action || (skip_permanent && action->head.type_word == 0)) continue;
        }
        for (std::size_t j = 0; j < action->load_cases.size() && !stopped; ++j) {
            Lastfall* lf = action->load_cases[j].get();
            if (!lf) continue;
            const int lj = static_cast<int>(j);
            const bool helper = (flags & PICT_HELPER) && lf->helper;
            if (helper) {
                auto& subs = lf->helper->load_cases;
                for (std::size_t h = 0; h < subs.size() && !stopped; ++h) {
                    if (!subs[h]) continue;
                    const int lh = static_cast<int>(h);
                    Walk(subs[h]->pictures,
                         [&](Lastbild& b, int k) { return cb(b, std::array<int, 5>{p, lj, -1, lh, k}); }, last,
                         stopped);
                }
            }
            if (stopped) break;
            // A visited helper stands in for the load case's own pictures; PICT_OWN_WITH_HELPER
            // adds them after the helper's. Without PICT_HELPER the own pictures are visited even
            // if a helper exists.
            if (!helper || (flags & PICT_OWN_WITH_HELPER))
                Walk(lf->pictures, [&](Lastbild& b, int k) { return cb(b, std::array<int, 5>{p, lj, k, -1, -1}); },
                     last, stopped);
        }
    }
    return stopped ? 0 : last;
}

// ---------------------------------------------------------------- deletion


int Delete_Einw(LoadModel* model, const Einwirkung* action) {
    return model && action && Delete_List_Item(model->actions, action) ? 1 : 0;
}

int Delete_LfOrdner(LoadModel* model, const Lastfallordner* folder) {
    if (!model || !folder) return 0;
    for (auto& a : model->actions) {
        if (!a || Index_Of_LfOrdner(a.get(), folder) < 0) continue;
        // Nothing may keep pointing at the folder once it is gone.
        for (auto& lf : a->load_cases)
            if (lf && lf->folder == folder) lf->folder = nullptr;
        // Child folders are not deleted and do not move to the grandparent: they become top-level
        // folders. The load cases released above take their superposition kind from their own type
        // word from now on.
        for (auto& o : a->folders)
            if (o && o->parent == folder) o->parent = nullptr;
        return Delete_List_Item(a->folders, folder) ? 1 : 0;
    }
    return 0;
}

int Delete_Lf(LoadModel* model, const Lastfall* load_case) {
    if (!model || !load_case) return 0;
    for (auto& a : model->actions)
        if (a && Delete_List_Item(a->load_cases, load_case)) return 1;
    return 0;
}

// The list is found through the picture's owner, so that reference must be right. The picture is
// destroyed here; inside an iteration, return -1 for the current picture instead, so that the walk
// keeps its place.
void Remove_Lastbild(const Lastbild* picture) {
    if (picture && picture->owner) Delete_List_Item(picture->owner->pictures, picture);
}

// The result is that of the last visited picture, not a count: -1 if it was removed, 1 if it
// belongs elsewhere, 0 if none was visited. With PICT_HELPER alone, the own pictures of a load
// case that has a helper are not reached and stay.
int Delete_Lf_Pictures(LoadModel* model, const Lastfall* load_case, int flags) {
    return ForEach_Lastbild(
        model, [load_case](Lastbild& b, std::span<const int>) { return b.owner == load_case ? -1 : 1; }, flags);
}
int Delete_Einw_Pictures(LoadModel* model, const Einwirkung* action, int flags) {
    return ForEach_Lastbild(
        model,
        [action](Lastbild& b, std::span<const int>) { return b.owner && b.owner->action == action ? -1 : 1; },
        flags);
}
int Delete_All_Pictures(LoadModel* model, int flags) {
    return ForEach_Lastbild(model, [](Lastbild&, std::span<const int>) { return -1; }, flags);
}

// ---------------------------------------------------------------- permanent sum

void Drop_Permanent_Sum(LoadModel* model) {
    if (model) model->permanent_sum.reset();
}

int Build_Permanent_Sum(LoadModel* model) {
    if (!model) return 0;
    // The old sum goes first and the new one is stored at the very end, so a failure on the way
    // leaves the model without a sum rather than with an outdated or partial one.
    Drop_Permanent_Sum(model);
    if (Count_All_Lf(model) == 0) return 0;
    auto sum = Create_Einw(0, 1, 1, 0, 0, Cp850("Summe ständige Lasten"), 0, nullptr);
    if (!sum->type || !sum->type->copy_picture) return 0;
    const auto copy = sum->type->copy_picture;
    // Load case S collects the loads that act together. If no load case is permanent it stays
    // empty and the build still succeeds.
    Lastfall* s = Add_Lf_To_Einw(sum.get(), LF_PERMANENT_SUM, 0, 0, "S", 0, nullptr, nullptr);
    if (!s) return 0;
    for (auto& a : model->actions) {
        if (!a) continue;
        for (auto& lf : a->load_cases) {
            if (!lf || !lf->action || lf->action->head.type_word != 0) continue;
            const int kind = lf->head.type_word;
            const bool alt_folder = lf->folder && lf->folder->head.type_word == FOLDER_ALTERNATIVE;
            // Alternatives must not be added up, so they get a target of their own. Type word 31
            // without a folder keeps kind 31, a load case in an alternative folder becomes 56, and
            // one in a split folder goes into S whatever its own type word.
            const bool alternative =
                alt_folder || (!lf->folder && kind >= LF_GROUP_FIRST && kind <= LF_IN_ALTERNATIVE_FOLDER);
            Lastfall* target = s;
            if (alternative) {
                target = Add_Lf_To_Einw(sum.get(), alt_folder ? LF_IN_ALTERNATIVE_FOLDER : kind, lf->head.id,
                                        lf->head.value, lf->head.name, lf->type ? lf->type->type_id : 0, nullptr,
                                        nullptr);
                if (!target) return 0;
            }
            for (auto& p : lf->pictures)
                if (p && !copy(*p, *target)) return 0;
        }
    }
    model->permanent_sum = std::move(sum);
    return 1;
}

// ---------------------------------------------------------------- superposition kinds

namespace {
// Translates a folder's kind into that of its members: 0 stays 0, 30 becomes 56, anything else
// counts as additive (1).
int Member_Kind(int folder_kind) {
    return folder_kind == FOLDER_SPLIT ? LF_SPLIT : folder_kind == FOLDER_ALTERNATIVE ? LF_IN_ALTERNATIVE_FOLDER : 1;
}
}  // namespace

int Get_Lf_Superpos_Kind(const Lastfall* lf) {
    if (!lf) return 1;
    // The folder overrides the load case's own type word: 31 inside an alternative folder gives
    // 56, without a folder it stays 31.
    if (lf->folder) return Member_Kind(lf->folder->head.type_word);
    return lf->head.type_word;
}

int Get_LfOrdner_Superpos_Kind(const Lastfallordner* folder) {
    // A folder's superposition kind comes from its parent, so a top-level folder is additive
    // whatever its own kind.
    if (!folder || !folder->parent) return 1;
    if (SuperposKindHook hook = Get_Superpos_Kind_Hook()) return Member_Kind(hook(folder->parent, nullptr));
    return folder->parent->head.type_word == FOLDER_ALTERNATIVE ? LF_IN_ALTERNATIVE_FOLDER : 1;
}

int Get_Lf_Superpos_Kind_Ex(const Lastfall* lf, const void* context) {
    SuperposKindHook hook = Get_Superpos_Kind_Hook();
    if (!hook || !lf || !lf->folder) return Get_Lf_Superpos_Kind(lf);
    // With a hook the answer is either 56 or 1; a split folder is not reported as 0 here, unlike
    // in the fallback above.
    return hook(lf->folder, context) == FOLDER_ALTERNATIVE ? LF_IN_ALTERNATIVE_FOLDER : 1;
}

// This answers with the folder's own kind, not its parent's, and as a folder kind: an alternative
// folder gives 30, not 56. A hook's value is passed on unchanged.
int Get_LfOrdner_Superpos_Kind_Ex(const Lastfallordner* folder, const void* context) {
    if (!folder) return 1;
    if (SuperposKindHook hook = Get_Superpos_Kind_Hook()) return hook(folder, context);
    return folder->head.type_word == FOLDER_ALTERNATIVE ? FOLDER_ALTERNATIVE : 1;
}

// ---------------------------------------------------------------- expansion

int Expand_Lf(Lastfall& lf) {
    // The old helper is dropped even if no new one follows, so a load case that is no longer split
    // does not keep an outdated expansion.
    lf.helper.reset();
    const int kind = lf.folder ? lf.folder->head.type_word : lf.head.type_word;
    if (kind == LF_SPLIT && lf.type && lf.type->expand) return lf.type->expand(lf);
    return 1;
}

// ---------------------------------------------------------------- purge

int Purge_Lf_Pictures(Lastfall* lf) {
    if (!lf) return -1;
    std::erase_if(lf->pictures, [](const std::unique_ptr<Lastbild>& p) { return !p || !p->data; });
    // Deletion by owner and Remove_Lastbild rely on this reference, so it is set again for the
    // pictures that remain.
    for (auto& p : lf->pictures) p->owner = lf;
    return static_cast<int>(lf->pictures.size());
}

int Purge_Einw_Lf(Einwirkung* action, int flags) {
    if (!action) return -1;
    // The predicate also does work: it purges the pictures and restores the action reference
    // before it decides whether the load case goes.
    std::erase_if(action->load_cases, [&](const std::unique_ptr<Lastfall>& lf) {
        if (!lf) return true;
        const int left = Purge_Lf_Pictures(lf.get());
        lf->action = action;
        return (flags & 0x4) && left == 0;
    });
    // Sorting can move load cases, so indexes taken before the purge no longer hold.
    Sort_Lf_By_Id(action);
    return static_cast<int>(action->load_cases.size());
}

int Purge_LoadModel(LoadModel* model, int flags) {
    if (!model) return -1;
    std::erase_if(model->actions, [&](const std::unique_ptr<Einwirkung>& a) {
        if (!a) return true;
        // The load cases are purged first, so removals carry upwards: with flags 0x6, an action
        // whose load cases all lose their pictures goes too. With 0x2 alone the empty load cases
        // remain and keep their action.
        const int left = Purge_Einw_Lf(a.get(), flags);
        return (flags & 0x2) && left == 0;
    });
    Sort_Einw_By_Id(model);
    return static_cast<int>(model->actions.size());
}
