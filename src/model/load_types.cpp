// The beam model's payload types in the load-case library: line loads (picture
// type 2), point loads (picture type 1), and the graphic records of actions and
// load cases; the load operations that walk the load model.

#include "model/load_types.h"

#include <cstdio>
#include <string>

#include "base/read_ranges.h"
#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "model/input_file.h"
#include "model/load_ranges.h"
#include "model/picking.h"

namespace {

// The arguments are references into the load record, so its handles are zeroed and its pick
// pointers nulled along with the release. A second call would find no old handle left to hand on.
void release_load_graphics(AreaHandle& body_area, PickRect*& body_pick, AreaHandle& label_area,
                           PickRect*& label_pick) {
    Queue_Pick_Area(body_area);
    Queue_Pick_Area(label_area);
    body_area = label_area = 0;
    Remove_Pick_Rect(body_pick);
    Remove_Pick_Rect(label_pick);
    body_pick = label_pick = nullptr;
}

// Derives all three back links from the picture, in the order picture, load case, action. A null
// picture, or one without an owner, clears the links after it, so no mix of old and new links
// remains.
template <class Load>
void attach(Load& load, Lastbild* picture) {
    load.picture = picture;
    load.load_case = picture ? picture->owner : nullptr;
    load.action = load.load_case ? load.load_case->action : nullptr;
}

// Visits the load cases' own pictures of every action: no auxiliary actions,
// no permanent sum.
constexpr int OWN_PICTURES = PICT_OWN_WITH_HELPER | PICT_ALL_ACTIONS;

// The return value of fn goes straight to the walk: 1 keeps the picture and goes on, -1 has it
// dropped. Pictures that hold no line load answer 1 and stay untouched.
template <class Fn>
void for_each_line_load(Fn fn) {
    ForEach_Lastbild(
        Einw_Action_List().get(),
        [&](Lastbild& picture, std::span<const int>) {
            LineLoad* load = Line_Load_Of(&picture);
            return load ? fn(*load) : 1;
        },
        OWN_PICTURES);
}

// The same walk for point loads; pictures of another type answer 1 and are passed over.
template <class Fn>
void for_each_point_load(Fn fn) {
    ForEach_Lastbild(
        Einw_Action_List().get(),
        [&](Lastbild& picture, std::span<const int>) {
            PointLoad* load = Point_Load_Of(&picture);
            return load ? fn(*load) : 1;
        },
        OWN_PICTURES);
}

// A counted copy of a load's stored fields as a new picture of the load case.
template <class Data, class Load>
int add_copy(Lastfall* load_case, int type_id, const Load& fields) {
    // Without a load case there is no owner for the copy, and 0 is returned before a record is
    // created and counted.
    if (!load_case) return 0;
    auto data = std::make_unique<Data>();
    // The address is taken before the move below, because `data` is empty afterwards while the
    // load must still be linked to its new picture.
    Data* raw = data.get();
    // This overwrites the whole load, links and graphics handles included. Callers therefore pass
    // fields that carry none of these, or two records would release the same pick areas.
    raw->load = fields;
    Lastbild* picture = Add_Lastbild_To_Lf(load_case, type_id, std::move(data));
    if (!picture) return 0;
    // The links can only be set here, since the picture exists only after the payload has been
    // handed over.
    attach(raw->load, picture);
    return 1;
}

// Builds a fresh load from the fields that the file line holds. Screen values, links, selection,
// pick areas and the `model` pointer keep their defaults, so the copy shares nothing with the
// drawn original. A new stored field has to be added here too, or copies lose it.
LineLoad stored_line_fields(const LineLoad& l) {
    LineLoad c;
    c.kind = l.kind;
    c.load_target = l.load_target;
    c.load_target_2 = l.load_target_2;
    c.anchor_a = l.anchor_a;
    c.anchor_e = l.anchor_e;
    c.dist_a = l.dist_a;
    c.dist_e = l.dist_e;
    c.qa = l.qa;
    c.qe = l.qe;
    c.x_start = l.x_start;
    c.length = l.length;
    return c;
}

// The counterpart for point loads, under the same rule: stored fields are taken over, links and
// graphics stay at their defaults.
PointLoad stored_point_fields(const PointLoad& p) {
    PointLoad c;
    c.kind = p.kind;
    c.load_target = p.load_target;
    c.load_target_2 = p.load_target_2;
    c.anchor = p.anchor;
    c.offset = p.offset;
    c.value_1 = p.value_1;
    c.value_2 = p.value_2;
    c.x = p.x;
    return c;
}

}  // namespace

// ---------------------------------------------------------------- payload records

LineLoadData::LineLoadData() {
    // The type id has to match the concrete class, because Line_Load_Of tests it before it casts.
    type_id = LINE_LOAD_TYPE_ID;
    // Counted on construction and taken back in the destructor. Copying the record is deleted in
    // the header, so no instance can slip past the count.
    ++Load_Counts().Line_Load_Count;
}
ModelRecordHooks& Model_Record_Hooks() {
    // Created on first use, so it can be filled from start-up code in whatever order that runs.
    // Until then the hooks are null, which is why the destructors test each one before calling it.
    static ModelRecordHooks hooks;
    return hooks;
}

// The hooks get the address of a load that is still complete, links and graphics included; the
// graphics go last. A hook must not keep the address, as the record is gone once the destructor
// ends.
LineLoadData::~LineLoadData() {
    --Load_Counts().Line_Load_Count;
    if (Model_Record_Hooks().load_freeing) Model_Record_Hooks().load_freeing(&load, LINE_LOAD_TYPE_ID);
    if (Model_Record_Hooks().load_copies_dropping) Model_Record_Hooks().load_copies_dropping(&load, LINE_LOAD_TYPE_ID);
    release_load_graphics(load.body_area, load.body_pick, load.label_area, load.label_pick);
}
PointLoadData::PointLoadData() {
    type_id = POINT_LOAD_TYPE_ID;
    ++Load_Counts().Point_Load_Count;
}
// Same order as for line loads: count, hooks while the load is intact, then the graphics. The type
// id tells the hook which struct the untyped pointer refers to.
PointLoadData::~PointLoadData() {
    --Load_Counts().Point_Load_Count;
    if (Model_Record_Hooks().load_freeing) Model_Record_Hooks().load_freeing(&load, POINT_LOAD_TYPE_ID);
    if (Model_Record_Hooks().load_copies_dropping) Model_Record_Hooks().load_copies_dropping(&load, POINT_LOAD_TYPE_ID);
    release_load_graphics(load.body_area, load.body_pick, load.label_area, load.label_pick);
}

// Null picture, missing payload and foreign type all give null, so callers can use the result as a
// type test. The picture is const, but the load returned is not: changes through it reach the
// model.
LineLoad* Line_Load_Of(const Lastbild* picture) {
    if (!picture || !picture->data || picture->data->type_id != LINE_LOAD_TYPE_ID) return nullptr;
    auto* data = dynamic_cast<LineLoadData*>(picture->data.get());
    return data ? &data->load : nullptr;
}

// Works as Line_Load_Of does, with id and class both checked. Split_Lf_By_Span relies on the null
// result to tell the two load types apart.
PointLoad* Point_Load_Of(const Lastbild* picture) {
    if (!picture || !picture->data || picture->data->type_id != POINT_LOAD_TYPE_ID) return nullptr;
    auto* data = dynamic_cast<PointLoadData*>(picture->data.get());
    return data ? &data->load : nullptr;
}

// ---------------------------------------------------------------- type operations

PayloadPtr Create_Line_Load_Data(LibRecord& owner) {
    // An owner that is not a Lastbild makes the cast null, and the new load then has no picture,
    // load case or action.
    auto data = std::make_unique<LineLoadData>();
    attach(data->load, dynamic_cast<Lastbild*>(&owner));
    return data;
}

// The payload arrives by value, so this call owns it; the reset runs the destructor and with it
// the hooks and the count.
void Free_Line_Load_Data(PayloadPtr data, const TypeOps&) { data.reset(); }

// `out` is set only after the whole line has been read. On a damaged line it stays as it was, and
// the half-filled record is destroyed here, which also takes its count back.
int Read_Line_Load_Data(std::FILE* f, LibRecord& owner, const LoadModel*, PayloadPtr& out) {
    auto data = std::make_unique<LineLoadData>();
    if (!Read_Line_Load_Line(f, data->load)) return 0;
    attach(data->load, dynamic_cast<Lastbild*>(&owner));
    out = std::move(data);
    return 1;
}

// A missing file, a payload of another class and a failed write all give 0.
int Write_Line_Load_Data(std::FILE* f, const LibRecord&, const TypePayload* data, const TypeOps&) {
    const auto* d = dynamic_cast<const LineLoadData*>(data);
    return f && d && Write_Line_Load_Line(f, d->load) ? 1 : 0;
}

PayloadPtr Create_Point_Load_Data(LibRecord& owner) {
    auto data = std::make_unique<PointLoadData>();
    attach(data->load, dynamic_cast<Lastbild*>(&owner));
    return data;
}

void Free_Point_Load_Data(PayloadPtr data, const TypeOps&) { data.reset(); }

// As for line loads, `out` changes only on success and a failed record is destroyed before the
// return.
int Read_Point_Load_Data(std::FILE* f, LibRecord& owner, const LoadModel*, PayloadPtr& out) {
    auto data = std::make_unique<PointLoadData>();
    if (!Read_Point_Load_Line(f, data->load)) return 0;
    attach(data->load, dynamic_cast<Lastbild*>(&owner));
    out = std::move(data);
    return 1;
}

int Write_Point_Load_Data(std::FILE* f, const LibRecord&, const TypePayload* data, const TypeOps&) {
    const auto* d = dynamic_cast<const PointLoadData*>(data);
    return f && d && Write_Point_Load_Line(f, d->load) ? 1 : 0;
}

// The library reaches line loads through this table, with the entries in the order id, create,
// free, read, write.
const TypeOps Line_Load_Type{LINE_LOAD_TYPE_ID, Create_Line_Load_Data, Free_Line_Load_Data, Read_Line_Load_Data,
                             Write_Line_Load_Data};
const TypeOps Point_Load_Type{POINT_LOAD_TYPE_ID, Create_Point_Load_Data, Free_Point_Load_Data,
                              Read_Point_Load_Data, Write_Point_Load_Data};

// ---------------------------------------------------------------- operations on the load model

void Delete_Line_Load(LineLoad* load) {
    // A display copy points to its model record through `model`. Its deletion is turned into that
    // of the original, whose picture is then removed.
    if (load && load->model) load = load->model;
    if (load && load->picture) Remove_Lastbild(load->picture);
}

// Display copies lead to their model record here too. A load that belongs to no picture is left
// alone.
void Delete_Point_Load(PointLoad* load) {
    if (load && load->model) load = load->model;
    if (load && load->picture) Remove_Lastbild(load->picture);
}

// The index is looked up in the bar list, so the new bar must already be in it; a negative index
// changes nothing. Only the anchors move here, the extents need Update_Line_Load_Positions
// afterwards.
void Fix_Line_Loads_Bar_Inserted(const BeamBar* bar) {
    const int index = Index_Of_Bar(bar);
    if (index < 0) return;
    for_each_line_load([&](LineLoad& l) {
        Line_Load_Bar_Inserted(l, index);
        return 1;
    });
}

void Fix_Line_Loads_Bar_Deleted(const BeamBar* bar) {
    const int index = Index_Of_Bar(bar);
    if (index < 0) return;
    // A load whose two anchors fall together has no span left; its -1 makes the walk drop the
    // picture.
    for_each_line_load([&](LineLoad& l) { return Line_Load_Bar_Deleted(l, index) ? 1 : -1; });
}

// Recomputes the derived start and length of the line loads from their anchors and distances, as
// needed once nodes have moved or bar lengths have changed.
void Update_Line_Load_Positions() {
    for_each_line_load([](LineLoad& l) {
        Update_Line_Load_Position(l);
        return 1;
    });
}

namespace {

void Warn_Zero_Length_Line_Load(const LineLoad& l) {
    // A load without a picture or owner is named by its position alone.
    const Lastfall* load_case = l.picture ? l.picture->owner : nullptr;
    char text[160];
    std::snprintf(text, sizeof text, "Linienlast bei x = %.3f m", l.x_start);
    std::string where = text;
    if (load_case) {
        where += " im Lastfall " + std::to_string(load_case->head.id);
        if (!load_case->head.name.empty()) where += " \"" + load_case->head.name + "\"";
    }
    Init_Message();
    // The message is built up line by line after Init_Message and shown by Draw_Message, so the
    // title and both lines have to be set in between.
    Set_Message_Title("Warnung");
    Fill_Message(where);
    Fill_Message(Cp850("hat die Länge 0 m und wirkt nicht."));
    Draw_Message();
}

}  // namespace

// Besides the positions, the load values lie within the ranges of
// model/load_ranges.h.
bool Load_Positions_On_The_Beam() {
    // A position within a micrometre of an end is that end (rounding).
    const double end = Bar_List_State().Beam_Total_Length + 1e-6;
    // Shared by both walks below. Once it is false, each `ok &&` skips its check, so the error
    // detail keeps naming the first value that failed.
    bool ok = true;
    // Loads anchor at nodes of the beam; their kinds and shapes are those the
    // program draws and calculates.
    const int last_node = static_cast<int>(Bar_List_State().Beam_Bar_List.size()) - 1;
    for_each_point_load([&](PointLoad& p) {
        ok = ok && Check_Read_Int("Knoten einer Einzellast", p.anchor, 0, last_node) &&
             Check_Read_Code("Art einer Einzellast", p.kind,
                             {POINT_SINGLE * 256, POINT_SUPPORT_DEFORMATION * 256, 2 * 256, 3 * 256,
                              POINT_TRANSVERSE_LINE * 256}) &&
             Check_Read_Value("Lage einer Einzellast x", p.x, 0.0, false, end, "m");
        // Both values are checked either way from zero, each in its own unit: a support
        // deformation may run from -1000 to 1000 mm in value 1 and from -1000 to 1000 o/oo in
        // value 2.
        for (int k = 1; k <= 2; ++k) {
            const LoadValueRange r = Point_Load_Value_Range(Load_Category(p.kind), k);
            const std::string what = "Wert " + std::to_string(k) + " einer Einzellast";
            ok = ok && Check_Read_Value(what.c_str(), k == 1 ? p.value_1 : p.value_2, -r.max, false, r.max, r.unit);
        }
        return 1;
    });
    // Start, length and end are checked separately, because the first two can pass alone: on a 10
    // m beam, start 6 m and length 7 m each fit, but the end at 13 m does not. The warning comes
    // during the walk, so it may appear even if a later load makes the result false.
    for_each_line_load([&](LineLoad& l) {
        ok = ok && Check_Read_Int("Art einer Linienlast", l.kind, 0, 0xFFFF) &&
             Check_Read_Int("Kategorie einer Linienlast", Load_Category(l.kind), LOAD_LINE, LOAD_SELF_WEIGHT_AUTO) &&
             Check_Read_Int("Form einer Linienlast", Load_Shape(l.kind), SHAPE_UNIFORM, SHAPE_PARTIAL_TRIANGLE_DOWN) &&
             Check_Read_Int("Knoten A einer Linienlast", l.anchor_a, 0, last_node) &&
             Check_Read_Int("Knoten E einer Linienlast", l.anchor_e, 0, last_node) &&
             Check_Read_Value("Abstand a einer Linienlast", l.dist_a, 0.0, false, end, "m") &&
             Check_Read_Value("Abstand e einer Linienlast", l.dist_e, 0.0, false, end, "m") &&
             Check_Read_Value("Anfang einer Linienlast", l.x_start, 0.0, false, end, "m") &&
             Check_Read_Value("Länge einer Linienlast", l.length, 0.0, false, end, "m") &&
             Check_Read_Value("Ende einer Linienlast", l.x_start + l.length, 0.0, false, end, "m");
        const LoadValueRange r = Line_Load_Value_Range(Load_Category(l.kind));
        ok = ok && Check_Read_Value("Lastwert qa einer Linienlast", l.qa, -r.max, false, r.max, r.unit) &&
             Check_Read_Value("Lastwert qe einer Linienlast", l.qe, -r.max, false, r.max, r.unit);
        // A line load without length carries nothing: taken, but the
        // engineer is told which one it is.
        if (ok && l.length <= 0.0) Warn_Zero_Length_Line_Load(l);
        return 1;
    });
    return ok;
}

void Fix_Point_Loads_Bar_Inserted(const BeamBar* bar) {
    const int index = Index_Of_Bar(bar);
    if (index < 0) return;
    // The point loads keep their old x until Update_Point_Load_Positions runs; this pass changes
    // the anchor index only.
    for_each_point_load([&](PointLoad& p) {
        Point_Load_Bar_Inserted(p, index);
        return 1;
    });
}

void Fix_Point_Loads_Bar_Deleted(const BeamBar* bar) {
    const int index = Index_Of_Bar(bar);
    if (index < 0) return;
    // The answer is 1 in each case: unlike a line load, a point load survives the loss of its node
    // and is anchored anew.
    for_each_point_load([&](PointLoad& p) {
        Point_Load_Bar_Deleted(p, index);
        return 1;
    });
}

// Takes x anew from anchor and offset for the point loads; to be run after the anchors have been
// shifted or bar lengths have changed.
void Update_Point_Load_Positions() {
    for_each_point_load([](PointLoad& p) {
        Update_Point_Load_Position(p);
        return 1;
    });
}

// Only the stored fields go over, so the copy gets its own links and no graphics. Returns 0 if
// there is no load case or the picture could not be added.
int Copy_Line_Load_To_Lf(const LineLoad& load, Lastfall* load_case) {
    return add_copy<LineLoadData>(load_case, LINE_LOAD_TYPE_ID, stored_line_fields(load));
}

int Copy_Point_Load_To_Lf(const PointLoad& load, Lastfall* load_case) {
    return add_copy<PointLoadData>(load_case, POINT_LOAD_TYPE_ID, stored_point_fields(load));
}

// The 0-based span index picks the load case of `auxiliary`, so its load cases must stand in span
// order, as Split_Lf_By_Span creates them. One load can put several pieces on the same span.
void Split_Line_Load_By_Span(const LineLoad& load, Einwirkung* auxiliary) {
    Split_Line_Load_Pieces(load, [&](int span, const LineLoad& piece) {
        Lastfall* lc = Get_Lf_At_Index(auxiliary, span);
        if (!lc) return;  // no load case for this span: the piece is skipped
        add_copy<LineLoadData>(lc, LINE_LOAD_TYPE_ID, piece);
    });
}

// A point load yields at most one piece, which goes to the load case of its span; without that
// load case nothing is added.
void Split_Point_Load_By_Span(const PointLoad& load, Einwirkung* auxiliary) {
    Split_Point_Load_Piece(load, [&](int span, const PointLoad& piece) {
        if (Lastfall* lc = Get_Lf_At_Index(auxiliary, span)) add_copy<PointLoadData>(lc, POINT_LOAD_TYPE_ID, piece);
    });
}

int Split_Lf_By_Span(Lastfall& load_case) {
    // The pieces of an earlier split go first, so a repeated call rebuilds the helper instead of
    // adding to it.
    load_case.helper.reset();
    const int kind = load_case.action ? load_case.action->head.type_word : 1;
    auto helper = Create_Einw(kind, 0, 0, kind == 0 ? 1 : 2, 1, "", 0, nullptr);
    if (!helper) return 0;
    Einwirkung* aux = helper.get();
    load_case.helper = std::move(helper);
    // The bar list holds one record more than there are spans: 4 records give 3 spans and the load
    // cases "#1" to "#3", at indexes 0 to 2.
    const int spans = Count_Bars() - 1;
    for (int n = 1; n <= spans; ++n) {
        const std::string name = "#" + std::to_string(n);
        Lastfall* lc = Add_Lf_To_Einw(aux, LF_SUB_LOAD_CASE, load_case.head.id, n, name, 0, nullptr, nullptr);
        if (!lc) return 0;
        lc->folder = load_case.folder;
        // The sub load case sits in the helper but points to the action of the original load case.
        // The pieces copied into it take over that link in attach.
        lc->action = load_case.action;
    }
    // The pieces go into the load cases of the helper, so the picture list walked here does not
    // change during the loop. Pictures that are neither point nor line loads give no piece.
    for (const auto& picture : load_case.pictures) {
        if (const PointLoad* p = Point_Load_Of(picture.get())) Split_Point_Load_By_Span(*p, aux);
        else if (const LineLoad* l = Line_Load_Of(picture.get())) Split_Line_Load_By_Span(*l, aux);
    }
    return 1;
}

void Normalize_Line_Loads() {
    // Written as a negation so that a length that is not a number ends here as well.
    if (!(Bar_List_State().Beam_Total_Length > 0)) return;
    ForEach_Lastbild(
        Einw_Action_List().get(),
        [](Lastbild& picture, std::span<const int>) {
            const int type = picture.type ? picture.type->type_id : 0;
            // A quick bit test on the type id; Line_Load_Of then decides by the exact id and class
            // of the payload.
            if (type & LINE_LOAD_TYPE_ID)
                if (LineLoad* l = Line_Load_Of(&picture)) Normalize_Line_Load(*l);
            return 1;
        },
        PICT_OWN_WITH_HELPER | PICT_HELPER | PICT_ALL_ACTIONS | PICT_PERMANENT_SUM);
}

// Answers -1 for the picture it is given, the same value with which Fix_Line_Loads_Bar_Deleted has
// a load dropped.
int Drop_Picture_Cb(Lastbild&, std::span<const int>) { return -1; }
