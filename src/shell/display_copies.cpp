// Display copies of the system graphic.

#include "shell/display_copies.h"

#include <algorithm>

#include "loads/loadmodel.h"
#include "model/action_graphics.h"
#include "model/app_hooks.h"
#include "model/bars.h"
#include "model/load_editing.h"
#include "model/load_types.h"
#include "model/loads.h"
#include "model/picking.h"
#include "shell/load_layout.h"
#include "shell/load_drawing.h"
#include "shell/main_sheet.h"

namespace {

// The copies hold pick rectangles that write into them when the pick tree
// is emptied: at the process end they give them up before they go, and the
// pick state, made first, goes after them.
struct DisplayHolder {
    SystemDisplayState state;
    ~DisplayHolder() {
        for (auto& list : state.Load_Lists) {
            for (auto& l : list.lines) {
                Remove_Pick_Rect(l->body_pick);
                Remove_Pick_Rect(l->label_pick);
            }
            for (auto& p : list.points) {
                Remove_Pick_Rect(p->body_pick);
                Remove_Pick_Rect(p->label_pick);
            }
        }
    }
};

SystemDisplayState& display_state() {
    // The comma expression runs Pick_State() before holder is constructed. Function statics are
    // destroyed in reverse order of construction, so ~DisplayHolder can still call
    // Remove_Pick_Rect on a living pick state. Swapping the two statics would break this.
    static const bool pick_state_first = (Pick_State(), true);
    (void)pick_state_first;
    static DisplayHolder holder;
    return holder.state;
}

// Pictures of a pass: every load case's own pictures of every action; the
// permanent sum with the permanent actions skipped; the same with the
// per-span pieces in place of the span-wise load cases' own pictures.
constexpr int PASS_OWN = PICT_OWN_WITH_HELPER | PICT_ALL_ACTIONS;  // 5
constexpr int PASS_PERMANENT = PICT_PERMANENT_SUM;                  // 8
// These are flags for ForEach_Lastbild, not display tags. The two differ for this pass: it walks
// with 10, but its copies carry TAG_PIECES, which is 2.
constexpr int PASS_PIECES = PICT_PERMANENT_SUM | PICT_HELPER;       // 10

// A hook that keeps asking for one more copy gets no more than this many
// copies of one picture.
constexpr int MAX_COPIES_PER_PICTURE = 64;

template <class Load>
void release_copy_graphics(Load& copy) {
    // Both calls go by the copy itself, so they have to run while the copy still exists.
    Release_Load_Pick_Areas(copy);
    Forget_Drawn_Load(&copy);
}

template <class Load>
void free_copies(std::vector<std::unique_ptr<Load>>& copies) {
    // The hook is told first, while the copy still has its graphics. Then the graphics go, and
    // clear() destroys the records last.
    for (auto& copy : copies) {
        Load_Display_Copy_Deleting(copy.get());
        release_copy_graphics(*copy);
    }
    copies.clear();
}

// Offers copies of one load to the application's hook until it is content:
// 0 drops the copy, a positive answer keeps it and ends, a negative one
// keeps it and asks for one more.
template <class Load, class Copy>
void offer(Load* model, int row, int tag, std::vector<std::unique_ptr<Load>>& into, Copy copy_of) {
    // Answers of -1, -1, 1 leave three copies with the same row and tag; -1 followed by 0 leaves
    // one. Copies of one load therefore stand next to each other in the list, which shown_models
    // relies on.
    for (int count = 0; count < MAX_COPIES_PER_PICTURE; ++count) {
        auto copy = std::make_unique<Load>(copy_of(model));
        copy->row = row;
        copy->display_tag = tag;
        // The hook sees the copy with row and tag already set, but not yet in the list. The later
        // move into the list moves only the unique_ptr, so the copy's address stays the same.
        const int answer = Load_Display_Copy_Enters_Panel(copy.get());
        if (answer == 0) return;
        into.push_back(std::move(copy));
        if (answer > 0) return;
    }
}

void fill_panel(LoadDisplayList& list) {
    // Without a load model the lists stay as they are. The function only appends, so the caller
    // has to empty the lists first.
    LoadModel* model = Einw_Action_List().get();
    if (!model) return;
    for (const auto& pass : {std::pair{PASS_OWN, int(TAG_SYSTEM)}, std::pair{PASS_PERMANENT, int(TAG_PERMANENT)},
                             std::pair{PASS_PIECES, int(TAG_PIECES)}}) {
        const auto flags = pass.first;
        const int tag = pass.second;
        // Rows start again in each pass and count every picture visited, including those that give
        // no copy. A line load, a picture of another type and a point load give copies with rows 1
        // and 3.
        int row = 0;
        ForEach_Lastbild(
            model,
            [&](Lastbild& picture, std::span<const int>) {
                ++row;
                // A picture without a type gets 0, which matches neither test and is passed over.
                const int type = picture.type ? picture.type->type_id : 0;
                if (type & LINE_LOAD_TYPE_ID) {
                    if (LineLoad* l = Line_Load_Of(&picture)) offer(l, row, tag, list.lines, Copy_Line_Load_For_Display);
                } else if (type & POINT_LOAD_TYPE_ID) {
                    if (PointLoad* p = Point_Load_Of(&picture))
                        offer(p, row, tag, list.points, Copy_Point_Load_For_Display);
                }
                return 1;
            },
            flags);
    }
}

// The model records a panel's copies of one tag show, in order, each once
// however many copies the hook asked for.
template <class Load>
std::vector<const void*> shown_models(const std::vector<std::unique_ptr<Load>>& copies, int tag) {
    // Only neighbours are merged: copies of A, A, B give A, B. Copies released by drop_copies_of
    // have tag 0 and are left out here.
    std::vector<const void*> out;
    for (const auto& copy : copies)
        if (copy->display_tag == tag && (out.empty() || out.back() != copy->model)) out.push_back(copy->model);
    return out;
}

template <class Load>
std::vector<Load*> copies_of(const Load* model, int mask, std::vector<std::unique_ptr<Load>> LoadDisplayList::*member) {
    // The mask needs one common bit only. Mask 7 takes tags 2 and 5 but not 8; mask 13 takes 5 and
    // 8 but not 2; mask 5 takes 5 alone. The returned pointers belong to the lists and end with
    // them.
    std::vector<Load*> out;
    if (!model) return out;
    for (auto& list : display_state().Load_Lists)
        for (auto& copy : list.*member)
            if (copy->model == model && (copy->display_tag & mask)) out.push_back(copy.get());
    return out;
}

template <class Load>
void drop_copies_of(const void* model, std::vector<std::unique_ptr<Load>>& copies) {
    // The entries stay in the list as empty shells, so the other copies keep their places. Tag 0
    // keeps them out of every mask selection.
    for (auto& copy : copies)
        if (copy->model == model) {
            release_copy_graphics(*copy);
            copy->model = nullptr;
            copy->display_tag = 0;
            copy->picture = nullptr;
            copy->load_case = nullptr;
            copy->action = nullptr;
            copy->selection = nullptr;
        }
}

}  // namespace

SystemDisplayState& System_Display_State() { return display_state(); }

void Reset_System_Display() {
    // Both stages return to 0 and the mirrored rows are forgotten too. The deleting hook is not
    // called, and the bar copies, which live in Bar_List_State(), are not touched.
    SystemDisplayState& s = display_state();
    for (auto& list : s.Load_Lists) {
        list.lines.clear();
        list.points.clear();
    }
    s = SystemDisplayState{};
}

void Free_Load_Display_Lists(int panel) {
    // An index outside the panels is ignored. Load_Stage does not change here, but the cleared
    // made flag makes Load_Copies_Current() answer false, so the next Update_Load_Graphics()
    // builds the lists again.
    if (panel < 0 || panel >= DISPLAY_PANELS) return;
    SystemDisplayState& s = display_state();
    LoadDisplayList& list = s.Load_Lists[panel];
    free_copies(list.lines);
    free_copies(list.points);
    s.Load_Lists_Made[panel] = false;
}

void Build_Load_Graphics(int stage) {
    SystemDisplayState& s = display_state();
    // Values outside 0 to 2 are pulled to the nearer end, and a request for the stage already
    // reached does nothing. Going from 0 to 2 runs the clearing step and then the building step.
    stage = std::clamp(stage, 0, 2);
    while (s.Load_Stage < stage) {
        if (s.Load_Stage == 0) {
            for (bool& made : s.Load_Lists_Made) made = false;
        } else {
            for (int panel = 0; panel < DISPLAY_PANELS; ++panel) {
                // After a step from 2 down to 1 the old copies are still in the lists. Without
                // this call fill_panel would append a second set behind them.
                Free_Load_Display_Lists(panel);
                LoadDisplayList& list = s.Load_Lists[panel];
                list.lines.reserve(50);
                list.points.reserve(50);
                s.Load_Lists_Made[panel] = true;
                fill_panel(list);
            }
        }
        ++s.Load_Stage;
        // The layout runs once, after all panels are filled and with the stage already at 2.
        if (s.Load_Stage == 2) Layout_Load_Graphics();
    }
    while (s.Load_Stage > stage) {
        // Down to 1 the copies stay (their rectangles are released by the
        // rebuild); down to 0 they go.
        if (s.Load_Stage == 1)
            for (int panel = 0; panel < DISPLAY_PANELS; ++panel) Free_Load_Display_Lists(panel);
        --s.Load_Stage;
    }
}

// Compares record addresses and their order, not contents. A changed value inside a load is not
// noticed here, so such a change has to take the stage down itself. The walk mirrors fill_panel:
// passes, flags and type tests must stay the same in both.
bool Load_Copies_Current() {
    const SystemDisplayState& s = display_state();
    LoadModel* model = Einw_Action_List().get();
    for (int panel = 0; panel < DISPLAY_PANELS; ++panel) {
        if (!s.Load_Lists_Made[panel]) return false;
        const LoadDisplayList& list = s.Load_Lists[panel];
        for (const auto& pass : {std::pair{PASS_OWN, int(TAG_SYSTEM)}, std::pair{PASS_PERMANENT, int(TAG_PERMANENT)},
                                 std::pair{PASS_PIECES, int(TAG_PIECES)}}) {
            const auto flags = pass.first;
            const int tag = pass.second;
            std::vector<const void*> lines, points;
            // Without a load model the expected lists are empty, so only empty copy lists count as
            // current.
            if (model)
                ForEach_Lastbild(
                    model,
                    [&](Lastbild& picture, std::span<const int>) {
                        const int type = picture.type ? picture.type->type_id : 0;
                        if (type & LINE_LOAD_TYPE_ID) {
                            if (const LineLoad* l = Line_Load_Of(&picture)) lines.push_back(l);
                        } else if (type & POINT_LOAD_TYPE_ID) {
                            if (const PointLoad* p = Point_Load_Of(&picture)) points.push_back(p);
                        }
                        return 1;
                    },
                    flags);
            if (lines != shown_models(list.lines, tag) || points != shown_models(list.points, tag)) return false;
        }
    }
    return true;
}

void Update_Load_Graphics() {
    // Build_Load_Graphics(2) does nothing at stage 2, so outdated copies are first taken to 1 to
    // force the building step. Below stage 2 no comparison is needed.
    if (display_state().Load_Stage == 2 && !Load_Copies_Current()) Build_Load_Graphics(1);
    Build_Load_Graphics(2);
}

int Is_Model_Line_Load(const LineLoad* load) { return load && (!load->model || load->model == load) ? 1 : 0; }
int Is_Model_Point_Load(const PointLoad* load) { return load && (!load->model || load->model == load) ? 1 : 0; }

int Is_Imperfection_Line_Load(const LineLoad* load) {
    if (!load) return 0;
    // The load case is read from the model record, even when a copy is asked about.
    const LineLoad* model = Is_Model_Line_Load(load) ? load : load->model;
    return model && Is_Imperfection_Load_Case(model->load_case) ? 1 : 0;
}

std::vector<LineLoad*> Line_Load_Copies(const LineLoad* model, int mask) {
    return copies_of(model, mask, &LoadDisplayList::lines);
}
std::vector<PointLoad*> Point_Load_Copies(const PointLoad* model, int mask) {
    return copies_of(model, mask, &LoadDisplayList::points);
}

void Drop_Display_Copies_Of(const void* model, int type_id) {
    for (auto& list : display_state().Load_Lists) {
        // The type must equal the constant here, whereas fill_panel tests a bit of it. With
        // another type nothing is dropped.
        if (type_id == LINE_LOAD_TYPE_ID) drop_copies_of(model, list.lines);
        else if (type_id == POINT_LOAD_TYPE_ID) drop_copies_of(model, list.points);
    }
}

std::vector<BeamBar*> Display_Bars(int panel) {
    // The result is a separate list of pointers, so a caller may delete the bars while walking
    // through it.
    std::vector<BeamBar*> out;
    for (const auto& copy : Bar_List_State().Display_Bar_List)
        if (copy->panel == panel) out.push_back(copy.get());
    return out;
}

BeamBar* Display_Copy_Of_Bar(const BeamBar* model, int panel) {
    if (!model) return nullptr;
    for (const auto& copy : Bar_List_State().Display_Bar_List)
        if (copy->model == model && copy->panel == panel) return copy.get();
    return nullptr;
}

namespace {

void delete_display_chain(int panel) {
    // Display_Bars gives a snapshot, so Delete_Bar can change the bar list during the loop. The
    // hook gets each copy before it is deleted.
    for (BeamBar* copy : Display_Bars(panel)) {
        Bar_Display_Copy_Deleting(copy);
        Delete_Bar(copy);
    }
}

}  // namespace

void Build_System_Display_Bars(int stage) {
    SystemDisplayState& s = display_state();
    stage = std::clamp(stage, 0, 2);
    while (s.Bar_Stage < stage) {
        // The step from 0 to 1 only raises the counter; the copies are made from 1 to 2. Any chain
        // left from an earlier stage 2 is deleted first.
        if (s.Bar_Stage == 1) {
            for (int panel = 0; panel < DISPLAY_PANELS; ++panel) {
                delete_display_chain(panel);
                // Each new copy becomes the predecessor of the next, so the display chain takes
                // the order of the model chain that Display_Bars_Current() checks.
                BeamBar* previous = nullptr;
                for (const auto& bar : Bar_List_State().Beam_Bar_List) {
                    // Found behind the last copy of this panel.
                    previous = Insert_Bar_Record(previous, bar.get(), panel);
                    Bar_Display_Copy_Made(previous);
                }
            }
        }
        ++s.Bar_Stage;
    }
    while (s.Bar_Stage > stage) {
        // From 2 to 1 the copies lose only their graphics and can still be found by
        // Display_Copy_Of_Bar. They are deleted on the step from 1 to 0.
        if (s.Bar_Stage == 2) {
            for (int panel = 0; panel < DISPLAY_PANELS; ++panel)
                for (BeamBar* copy : Display_Bars(panel)) Release_Bar_Graphics(copy);
        } else {
            for (int panel = 0; panel < DISPLAY_PANELS; ++panel) delete_display_chain(panel);
        }
        --s.Bar_Stage;
    }
}

bool Display_Bars_Current() {
    const auto& models = Bar_List_State().Beam_Bar_List;
    for (int panel = 0; panel < DISPLAY_PANELS; ++panel) {
        const std::vector<BeamBar*> copies = Display_Bars(panel);
        // Equal sizes are required before the loop, which indexes both lists with the same k. The
        // bar stage is not looked at, so a chain kept at stage 1 can also count as current.
        if (copies.size() != models.size()) return false;
        for (std::size_t k = 0; k < copies.size(); ++k)
            if (copies[k]->model != models[k].get()) return false;
    }
    return true;
}

void Rebuild_System_Graphics() {
    // The minimum keeps a builder from being raised: stage 2 becomes 1, while 0 stays 0.
    Build_System_Display_Bars(std::min(display_state().Bar_Stage, 1));
    Build_Load_Graphics(std::min(display_state().Load_Stage, 1));
    // Taking the load builder from 2 to 1 keeps the copies with their pick areas, so these are
    // released explicitly.
    Release_All_Line_Load_Pick_Areas();
    Release_All_Point_Load_Pick_Areas();
    Release_Action_Graphics();
}

void Install_System_Display() {
    // This connects the freeing of a model load with Drop_Display_Copies_Of. It has to be
    // installed before loads that have copies are freed, or the copies would keep pointing at
    // them.
    Model_Record_Hooks().load_copies_dropping = [](void* load, int type_id) { Drop_Display_Copies_Of(load, type_id); };
}
