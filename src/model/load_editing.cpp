// Creating, editing, duplicating and deleting line and point loads, actions,
// load cases and check items.

#include "model/load_editing.h"

#include "combination/checkset.h"
#include "model/app_hooks.h"
#include "model/picking.h"

namespace {

// Function-local static, so the one hook table is built on first use. Each call through it in this
// file tests the pointer first, which makes an operation do nothing, or report no change, while
// its hook is unfilled.
ModelEditHooks& edit_hooks() {
    static ModelEditHooks h;
    return h;
}

// Both bits go out in one call, 0x1 | 0x2 = 3, so results and system graphics become stale
// together.
void mark_stale() {
    if (edit_hooks().mark_stale) edit_hooks().mark_stale(RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS);
}
void redraw_all() {
    if (edit_hooks().request_redraw) edit_hooks().request_redraw(-1);
}
void tree_rebuild() {
    if (edit_hooks().set_tree_state) edit_hooks().set_tree_state(TREE_STATE_REBUILD);
}

// Borrowed pointer, fetched anew for each call; the action list keeps ownership.
LoadModel* load_model() { return Einw_Action_List().get(); }

// A display copy of a load record: the model's stored and screen fields with
// graphics and selection of its own, pointing back at the model.
template <class Load>
Load display_copy(Load* source) {
    // Reads through source, so it must not be null; Alloc_Line_Load filters that case before
    // calling. The assignment also copies the pointers to selection and pick data, which are
    // cleared next so that the copy does not share them with the original.
    Load copy = *source;
    copy.selection = nullptr;
    copy.body_area = copy.label_area = 0;
    copy.body_pick = copy.label_pick = nullptr;
    copy.model = source;
    return copy;
}

// Follows one link only: a model record has a null model and resolves to itself, a display copy
// resolves to its source, and null stays null. A copy made from another copy would stop at that
// first copy, so copies must be taken from model records.
template <class Load>
Load* load_model_of(Load* load) {
    return load && load->model ? load->model : load;
}

// Creation of a load: the sheet on a new counted record, then a picture in
// the chosen load case. 0 when a load was created, 1 otherwise.
template <class Data>
int create_load(int type_id, int (*sheet)(decltype(Data::load)*, int), int mode) {
    // The record lives in its own data object while the sheet is open. Leaving early on answer 0
    // or -1 destroys it without the load model having been touched.
    auto data = std::make_unique<Data>();
    const int answer = sheet(&data->load, mode);
    if (answer == 0 || answer == -1) return 1;  // nothing is left behind
    Lastfall* lc = data->load.load_case;  // the load case chosen in the sheet
    int result = 1;
    if (lc) {
        // Taken before data is moved into the picture, because the unique_ptr is empty afterwards
        // while the links below still have to be written into the record.
        auto* raw = &data->load;
        auto picture = Create_Lastbild(type_id, std::move(data), lc);
        Lastbild* p = picture.get();
        if (picture && Append_Lastbild(lc, std::move(picture))) {
            // The back links are set only once the load case has accepted the picture. The action
            // is taken from the load case, so both always agree.
            p->owner = lc;
            raw->picture = p;
            raw->load_case = lc;
            raw->action = lc->action;
            result = 0;
        }
    }
    // Also reached when no load case was chosen or the append failed; result then is still 1.
    Normalize_Line_Loads();
    mark_stale();
    redraw_all();
    return result;
}

// The sheet's answer on an existing load: -1 removes it, 1 may move it to
// another load case, 0 changes nothing.
template <class Load>
int after_sheet(Load* load, int answer) {
    if (answer == 0) return 0;
    if (answer == -1) {
        // The load is not read again after this call, so the removal may take the record with it.
        if (load->picture) Remove_Lastbild(load->picture);
    } else if (load->picture) {
        // The sheet has already overwritten load_case with its choice, so the previous load case
        // can only be learned from the picture's owner. Equal pointers mean the load stays where
        // it is.
        Lastfall* target = load->load_case;  // the load case chosen in the sheet
        Lastfall* old = load->picture->owner;
        if (target && old && target != old) {
            // The position is remembered so that a refused move can put the picture back in its
            // old place; a negative index means the old load case does not list it, and nothing is
            // moved.
            const int index = Index_Of_Lastbild(old, load->picture);
            if (index >= 0) {
                std::unique_ptr<Lastbild> moved = Remove_Lastbild_At(old, index);
                Lastbild* p = moved.get();
                if (Append_Lastbild(target, std::move(moved))) {
                    p->owner = target;
                    load->action = target->action;
                } else {
                    Insert_Lastbild_At(old, index, Remove_Lastbild_At(target, Count_Lastbild(target) - 1));
                    load->load_case = old;
                }
            }
        }
    }
    mark_stale();
    redraw_all();
    return answer;
}

}  // namespace

ModelEditHooks& Model_Edit_Hooks() { return edit_hooks(); }

// ---------------------------------------------------------------- line loads

LineLoad Alloc_Line_Load(const LineLoad* source) {
    // Null yields a default load without a model link. The const_cast is needed because the copy
    // stores a writable pointer to its source; the source itself is not changed here.
    if (!source) return LineLoad{};
    return display_copy(const_cast<LineLoad*>(source));
}

LineLoad Copy_Line_Load_For_Display(LineLoad* source) { return Alloc_Line_Load(source); }

int Duplicate_Line_Load(const LineLoad* source) {
    // Resolves a display copy first, so the duplicate is made from the stored load. Without a load
    // case there is nowhere to put it, and 0 is returned.
    source = load_model_of(const_cast<LineLoad*>(source));
    if (!source || !source->load_case) return 0;
    auto data = std::make_unique<LineLoadData>();
    LineLoad& copy = data->load;
    copy = *source;
    copy.selection = nullptr;
    copy.body_area = copy.label_area = 0;
    copy.body_pick = copy.label_pick = nullptr;
    // The duplicate is a model record of its own. A link left here would make load_model_of
    // redirect later edits to another load.
    copy.model = nullptr;
    Lastbild* p = Add_Lastbild_To_Lf(source->load_case, LINE_LOAD_TYPE_ID, std::move(data));
    if (!p) return 0;
    // The assignment above copied the source's picture pointer; it must be replaced, or moving or
    // deleting the duplicate would act on the source's picture.
    Line_Load_Of(p)->picture = p;
    Normalize_Line_Loads();
    mark_stale();
    redraw_all();
    return 1;
}

// Returns 0 on success, the opposite of Duplicate_Line_Load, which returns 1.
int Create_Line_Load(int mode) { return create_load<LineLoadData>(LINE_LOAD_TYPE_ID, Run_Line_Load_Sheet, mode); }

// Passes on the sheet's answer: -1 removed, 0 unchanged, 1 changed. The group edits depend on
// telling these apart.
int Edit_Line_Load(LineLoad* load, int mode) {
    load = load_model_of(load);
    if (!load) return 0;
    return after_sheet(load, Run_Line_Load_Sheet(load, mode));
}

namespace {

// Edits the first matching load in the sheet and copies its values to the others. With qa of 2, 3
// and 4 selected and the first set to 5, all three end at 5.
int edit_selected_lines(bool imperfections) {
    if (!edit_hooks().selected_line_loads) return 0;
    std::vector<LineLoad*> selected;
    for (LineLoad* l : edit_hooks().selected_line_loads()) {
        l = load_model_of(l);
        if (l && Is_Imperfection_Load_Case(l->load_case) == imperfections) selected.push_back(l);
    }
    if (selected.empty()) return 0;
    LineLoad* leader = selected.front();
    // Anything but 1 ends the group edit. After -1 the leader has been removed and must not be
    // read, and the other loads stay as they were.
    if (Edit_Line_Load(leader, -1) != 1) return 0;
    // The load case is not among the copied fields: if the sheet moved the leader to another one,
    // the others stay in theirs.
    for (LineLoad* l : selected) {
        if (l == leader) continue;
        l->kind = leader->kind;
        l->load_target = leader->load_target;
        l->load_target_2 = leader->load_target_2;
        l->qa = leader->qa;
        l->qe = leader->qe;
        l->dist_a = leader->dist_a;
        l->dist_e = leader->dist_e;
        // Has to follow the assignments, since it works on the load as they leave it.
        Compute_Line_Load_Extent(*l);
    }
    Normalize_Line_Loads();
    redraw_all();
    return 1;
}

}  // namespace

int Edit_Selected_Line_Loads() { return edit_selected_lines(false); }
int Edit_Selected_Imperfection_Line_Loads() { return edit_selected_lines(true); }

// ---------------------------------------------------------------- point loads

PointLoad Copy_Point_Load_For_Display(PointLoad* source) { return display_copy(source); }

int Create_Point_Load(int mode) { return create_load<PointLoadData>(POINT_LOAD_TYPE_ID, Run_Point_Load_Sheet, mode); }

int Edit_Point_Load(PointLoad* load, int mode) {
    load = load_model_of(load);
    if (!load) return 0;
    return after_sheet(load, Run_Point_Load_Sheet(load, mode));
}

// Same scheme as for line loads, but without the split by imperfection load case and without an
// extent to recompute.
int Edit_Selected_Point_Loads() {
    if (!edit_hooks().selected_point_loads) return 0;
    std::vector<PointLoad*> selected;
    for (PointLoad* p : edit_hooks().selected_point_loads())
        if ((p = load_model_of(p))) selected.push_back(p);
    if (selected.empty()) return 0;
    PointLoad* leader = selected.front();
    if (Edit_Point_Load(leader, -1) != 1) return 0;
    for (PointLoad* p : selected) {
        if (p == leader) continue;
        p->kind = leader->kind;
        p->load_target = leader->load_target;
        p->load_target_2 = leader->load_target_2;
        p->value_1 = leader->value_1;
        p->value_2 = leader->value_2;
    }
    Normalize_Line_Loads();
    redraw_all();
    return 1;
}

// ---------------------------------------------------------------- actions and load cases

int Delete_Action_Graphic(ActionGraphic* record) {
    if (!record) return 0;
    Einwirkung* action = record->action;
    const int index = Index_Of_Einw(load_model(), action);
    if (!action || index < 0) return 0;  // the record goes with its action only
    // References held by the checks are removed while the action still exists; after Free_Einw
    // they would point to a freed object.
    if (Nchw_Check_Set()) Remove_Lf_Refs_From_CalcNchw(Nchw_Check_Set().get(), action);
    Free_Einw(Remove_Einw_At(load_model(), index));
    return 1;
}

int Delete_Load_Case_Graphic(LoadCaseGraphic* record) {
    if (!record || !record->load_case) return 0;
    Lastfall* lc = record->load_case;
    // Read before the load case is freed, because the removal below needs its action.
    Einwirkung* action = lc->action;
    const int index = Index_Of_Lf_In_Einw(action, lc);
    if (index < 0) return 0;
    // As with actions, the checks must let go of the load case before it is freed.
    if (Nchw_Check_Set()) Remove_Lf_Refs_From_CalcNchw(Nchw_Check_Set().get(), lc);
    Free_Lf(Remove_Lf_At(action, index));
    return 1;
}

int Edit_Action(ActionGraphic* record) {
    // A null record is passed on as a null action, leaving its meaning to the editor.
    const int changed = edit_hooks().edit_action ? edit_hooks().edit_action(record ? record->action : nullptr) : 0;
    if (changed) tree_rebuild();
    return changed;
}

int Edit_Load_Case(LoadCaseGraphic* record) {
    const int changed = edit_hooks().edit_load_case ? edit_hooks().edit_load_case(record ? record->load_case : nullptr) : 0;
    if (changed) tree_rebuild();
    return changed;
}

int Edit_Actions() {
    const int changed = edit_hooks().edit_actions ? edit_hooks().edit_actions() : 0;
    if (changed) tree_rebuild();
    return changed;
}

// Adds staleness to Edit_Action, which has already requested the tree rebuild; Edit_Picked_Action
// adds the redraw on top. Any non-zero answer becomes 1.
int Edit_Action_Marking_Stale(ActionGraphic* record) {
    if (!Edit_Action(record)) return 0;
    mark_stale();
    return 1;
}

int Edit_Load_Case_Marking_Stale(LoadCaseGraphic* record) {
    if (!Edit_Load_Case(record)) return 0;
    mark_stale();
    return 1;
}

int Edit_Picked_Action(ActionGraphic* record) {
    if (!Edit_Action_Marking_Stale(record)) return 0;
    redraw_all();
    return 1;
}

ActionGraphic* New_Action() {
    if (!edit_hooks().new_action) return nullptr;
    // Identifier and number continue from the highest in use: with 7 and 4 as maxima, the new
    // action gets 8 and 5.
    auto action = Create_Einw(1, 0, 0, Max_Einw_Id(load_model()) + 1, Max_Einw_Number(load_model()) + 1, "", 0,
                              nullptr);
    // The editor fills the action before the model owns it, so a refusal simply destroys it.
    if (!action || !edit_hooks().new_action(*action)) return nullptr;
    mark_stale();
    Einwirkung* raw = action.get();
    if (!Append_Einw(load_model(), std::move(action))) return nullptr;
    // An action is kept only together with a first load case. If that is refused or fails, the
    // action just appended is taken out again and freed.
    if (!New_Load_Case_Of_Action(raw)) {
        Free_Einw(Remove_Einw_At(load_model(), Index_Of_Einw(load_model(), raw)));
        return nullptr;
    }
    return Get_Action_Graphic(raw);
}

LoadCaseGraphic* New_Load_Case_Of_Action(Einwirkung* action) {
    if (!action || !edit_hooks().new_load_case) return nullptr;
    // The identifier counts across the whole model, the number only within this action: with a
    // highest identifier of 12 and three load cases numbered 1 to 3 here, the new one gets 13 and
    // 4.
    auto lc = Create_Lf(1, Max_Lf_Id(load_model()) + 1, Max_Lf_Number_In_Einw(action) + 1, "", 0, nullptr, action,
                        nullptr);
    if (!lc || !edit_hooks().new_load_case(*lc)) return nullptr;
    Lastfall* raw = lc.get();
    if (!Append_Lf(action, std::move(lc))) return nullptr;
    raw->action = action;
    LoadCaseGraphic* record = Get_Load_Case_Graphic(raw);
    Purge_LoadModel(load_model(), 0);
    return record;
}

int Edit_Check_Item(int kind, void* item) {
    // The range test relies on the item kinds being consecutive, 11 to 17; a new kind has to stay
    // inside these bounds or move them.
    if (!item || kind < ITEM_CHECK_SET || kind > ITEM_COLLECTIVE_ENTRY) return 0;
    const int changed = edit_hooks().edit_check_item ? edit_hooks().edit_check_item(kind, item) : 0;
    if (changed) tree_rebuild();
    return changed;
}

int Delete_Check_Item(int kind, void* item) {
    if (!item) return 0;
    // The kind alone decides how the untyped pointer is cast, so it must match the object's real
    // type. An item without an owner is left alone, yet the tree is rebuilt and 1 returned.
    switch (kind) {
        case ITEM_EXTREMISATION: {
            auto* lkom = static_cast<CalcLkom*>(item);
            if (lkom->owner_check) Delete_CalcNchw_Lkom(lkom->owner_check, lkom);
            break;
        }
        case ITEM_LOAD_COLLECTIVE: {
            auto* extr = static_cast<CalcExtr*>(item);
            if (extr->owner_check) Delete_CalcNchw_Extr_By_Id(extr->owner_check, extr);
            break;
        }
        case ITEM_GENERATION_RULE: {
            auto* rule = static_cast<CalcLkomGen*>(item);
            if (rule->owner_check) Delete_CalcNchw_LkomGen(rule->owner_check, rule);
            break;
        }
        case ITEM_EXTREMISATION_ENTRY: {
            auto* entry = static_cast<CalcLkomEntry*>(item);
            if (entry->owner) Delete_CalcLkom_Entry(entry->owner, entry);
            break;
        }
        case ITEM_COLLECTIVE_ENTRY: {
            auto* entry = static_cast<CalcExtrEntry*>(item);
            if (entry->owner) Delete_CalcExtr_Entry(entry->owner, entry);
            break;
        }
        // Check sets (11) and checks (12) end here with 0: they can be edited through
        // Edit_Check_Item but not deleted by this function.
        default: return 0;
    }
    tree_rebuild();
    return 1;
}
