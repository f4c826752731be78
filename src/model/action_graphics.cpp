// The beam model's records of actions and load cases in the load model.

#include <string>

#include "model/action_graphics.h"
#include "model/load_types.h"
#include "model/picking.h"
#include "platform/screen.h"

namespace {

// A function-local static is built on first use, so the counts are ready even for a record created
// during static initialisation.
GraphicCounts& graphic_counts() {
    static GraphicCounts c;
    return c;
}

// Both references are zeroed after use. A destructor that runs after Release_Action_Graphics
// therefore finds area 0, which Queue_Pick_Area ignores, and no handle is queued twice. Without
// `queue` the handle is just forgotten.
void release(AreaHandle& area, PickRect*& pick, bool queue) {
    if (queue) Queue_Pick_Area(area);
    area = 0;
    Remove_Pick_Rect(pick);
    pick = nullptr;
}

// The cast gives null if the owner is not an Einwirkung; the record is created all the same.
PayloadPtr create_action_graphic(LibRecord& owner) {
    auto g = std::make_unique<ActionGraphic>();
    g->action = dynamic_cast<Einwirkung*>(&owner);
    return g;
}
PayloadPtr create_load_case_graphic(LibRecord& owner) {
    auto g = std::make_unique<LoadCaseGraphic>();
    g->load_case = dynamic_cast<Lastfall*>(&owner);
    return g;
}
// The pointer arrives by value, so the record dies here and its destructor queues the pick area.
void free_graphic(PayloadPtr data, const TypeOps&) { data.reset(); }
// Nothing of the records goes into the file; a read makes an empty record.
int read_action_graphic(std::FILE*, LibRecord& owner, const LoadModel*, PayloadPtr& out) {
    out = create_action_graphic(owner);
    return 1;
}
int read_load_case_graphic(std::FILE*, LibRecord& owner, const LoadModel*, PayloadPtr& out) {
    out = create_load_case_graphic(owner);
    return 1;
}
// Writes no bytes: the result only says whether there was both a file and a record.
int write_graphic(std::FILE* f, const LibRecord&, const TypePayload* data, const TypeOps&) {
    return f && data ? 1 : 0;
}
int copy_picture(const Lastbild& picture, Lastfall& load_case) { return Copy_Picture_To_Load_Case(picture, load_case); }

}  // namespace

ActionGraphic::ActionGraphic() { ++graphic_counts().Action_Graphic_Count; }
ActionGraphic::~ActionGraphic() {
    // Queues whatever Relayout_Flag says, unlike Release_Action_Graphics.
    release(area, pick, true);
    --graphic_counts().Action_Graphic_Count;
}
LoadCaseGraphic::LoadCaseGraphic() { ++graphic_counts().Load_Case_Graphic_Count; }
LoadCaseGraphic::~LoadCaseGraphic() {
    release(area, pick, true);
    --graphic_counts().Load_Case_Graphic_Count;
}

GraphicCounts& Graphic_Counts() { return graphic_counts(); }

// Filled by position, so the entries must keep the field order of TypeOps.
const TypeOps Action_Graphic_Type{0, create_action_graphic, free_graphic, read_action_graphic, write_graphic,
                                  copy_picture};
const TypeOps Load_Case_Graphic_Type{0,       create_load_case_graphic, free_graphic, read_load_case_graphic,
                                     write_graphic, nullptr, Split_Lf_By_Span};

// Only addresses are passed on; the two tables defined here have static storage, so these pointers
// stay valid for the whole run.
void Install_Beam_Load_Types() {
    Set_Beam_Load_Types(BeamLoadTypes{&Action_Graphic_Type, &Load_Case_Graphic_Type, &Point_Load_Type,
                                      &Line_Load_Type});
}

// The cast from void* is unchecked: `record` must be the address of an ActionGraphic, not of
// another payload.
PickRect** Action_Graphic_Pick_Slot(void* record) {
    return record ? &static_cast<ActionGraphic*>(record)->pick : nullptr;
}

// Null covers a missing action, an empty payload and a payload of another type, so callers need
// one test only.
ActionGraphic* Get_Action_Graphic(const Einwirkung* action) {
    return action ? dynamic_cast<ActionGraphic*>(action->data.get()) : nullptr;
}

LoadCaseGraphic* Get_Load_Case_Graphic(const Lastfall* load_case) {
    return load_case ? dynamic_cast<LoadCaseGraphic*>(load_case->data.get()) : nullptr;
}

// The type id is tested by bits, and the payload must be present as well. A picture without a type
// counts as id 0 and matches neither branch. The result is 1 even when nothing was copied.
int Copy_Picture_To_Load_Case(const Lastbild& picture, Lastfall& load_case) {
    const int type = picture.type ? picture.type->type_id : 0;
    if ((type & POINT_LOAD_TYPE_ID) && Point_Load_Of(&picture)) Copy_Point_Load_To_Lf(*Point_Load_Of(&picture), &load_case);
    else if ((type & LINE_LOAD_TYPE_ID) && Line_Load_Of(&picture))
        Copy_Line_Load_To_Lf(*Line_Load_Of(&picture), &load_case);
    return 1;
}

// Clears the headings but keeps the records. While Relayout_Flag is set, the handles are dropped
// without being queued, the same rule as in Release_Bar_Graphics.
void Release_Action_Graphics() {
    LoadModel* model = Einw_Action_List().get();
    if (!model) return;
    const bool queue = !Bar_List_State().Relayout_Flag;
    for (auto& action : model->actions) {
        if (ActionGraphic* g = Get_Action_Graphic(action.get())) release(g->area, g->pick, queue);
        for (auto& lc : action->load_cases)
            if (LoadCaseGraphic* g = Get_Load_Case_Graphic(lc.get())) release(g->area, g->pick, queue);
    }
}

void Empty_Load_Model(LoadModel* model) {
    if (!model) return;
    ForEach_Lastbild(model, Drop_Picture_Cb, 5);
    ForEach_Lf(model, [](Lastfall&, std::span<const int>) { return -1; });
    // The actions go last because they hold the load cases that the walks above pass through. The
    // model object itself stays.
    model->actions.clear();
}

void Reset_All_Load_Cases() {
    ForEach_Lf(Einw_Action_List().get(), [](Lastfall& lc, std::span<const int>) {
        Expand_Lf(lc);
        return 1;
    });
}

// Tells whether the action's type can copy pictures, as Action_Graphic_Type can; a missing action
// or type gives 0.
int Action_Type_Flag(const Einwirkung* action) {
    return action && action->type && action->type->copy_picture ? 1 : 0;
}

std::string Format_Load_Case_Label(const Lastbild* picture) {
    const Lastfall* lc = picture ? picture->owner : nullptr;
    if (!lc) return "?";
    const int number = lc->head.value;
    // Imperfection cases are numbered from a base: IMPERFECTION_ID_BASE + 2 is shown as "I2". This
    // test comes before the superposition kind is looked at.
    if (Is_Imperfection_Load_Case(lc)) return "I" + std::to_string(number - IMPERFECTION_ID_BASE);
    const int kind = Get_Lf_Superpos_Kind(lc);
    if (kind == 0) return "#" + std::to_string(number);
    if (kind == 1 || kind == 99) return std::to_string(number);
    // Kinds 30 to 55 map to the character codes 65 to 90, A to Z: kind 32 with number 7 gives 67,
    // so "C7".
    if (kind >= 30 && kind <= 55) return std::string(1, static_cast<char>(kind + 35)) + std::to_string(number);
    if (kind == 56) return "A" + std::to_string(number);
    if (kind == 98) return lc->head.name;
    return "?" + std::to_string(number);
}

int& Label_Paper_Colour() {
    static int colour = -1;  // -1: the screen's white
    return colour;
}

namespace {
// Measures in the font that Draw_Load_Case_Label draws with, so the box from Load_Case_Label_Box
// fits the drawn text.
TextBox label_extent(const std::string& text) {
    TextBox box;
    Pop_RFont(FONT_SMALL2);
    pxQTxX(text.c_str(), static_cast<int>(text.size()), &box);
    Push_RFont();
    return box;
}
}  // namespace

void Draw_Load_Case_Label(int x, int y, const Lastbild* picture, int alignment) {
    const std::string text = Format_Load_Case_Label(picture);
    pxRotate(&x, &y);
    Pop_RFont(FONT_SMALL2);
    TextBox box;
    pxQTxX(text.c_str(), static_cast<int>(text.size()), &box);
    const int w = box.right - box.left, h = box.bottom - box.top;
    // Without alignment bits the box is centred. For w = 40 and x = 100 it spans 80 to 120; bit 1
    // makes that 100 to 140, bit 4 makes it 60 to 100. Bits 8 and 32 do the same for y. The box
    // must follow the alignment passed to pxBTxt, or the paper would miss the text.
    int x0 = x - w / 2, y0 = y - h / 2;
    if (alignment & 1) x0 = x;
    if (alignment & 4) x0 = x - w;
    if (alignment & 8) y0 = y;
    if (alignment & 32) y0 = y - h;
    const int xs[4] = {x0, x0 + w, x0 + w, x0};
    const int ys[4] = {y0, y0, y0 + h, y0 + h};
    pxFgc(Label_Paper_Colour() >= 0 ? Label_Paper_Colour() : WHITE_CI);
    // The paper is filled before the text is written, otherwise it would cover the label.
    pxFill(4, xs, ys);
    pxFgc(BLACK_CI);
    pxBTxt(x, y, x, y, text.c_str(), static_cast<int>(text.size()), alignment);
    Push_RFont();
}

void Load_Case_Label_Box(int x, int y, const Lastbild* picture, int rotation, int* left, int* right, int* top,
                         int* bottom) {
    int l = x, r = x, t = y, b = y;
    if (picture && picture->owner) {
        const TextBox box = label_extent(Format_Load_Case_Label(picture));
        int w = box.right - box.left, h = box.bottom - box.top;
        // Any angle that is not a multiple of 180 swaps width and height, so the box is exact for
        // quarter turns.
        if (rotation % 180 != 0) std::swap(w, h);
        l = x - w / 2 - 4;
        // Derived from the left edge, so an odd width loses no pixel to the halving: w = 31 at x =
        // 100 gives 81 to 120, which is 31 + 8 wide.
        r = l + w + 8;
        t = y - h / 2 - 4;
        b = t + h + 8;
    }
    if (left) *left = l;
    if (right) *right = r;
    if (top) *top = t;
    if (bottom) *bottom = b;
}
