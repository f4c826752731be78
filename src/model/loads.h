#pragma once
// Line and point loads of the beam. Each load is the payload of a load
// picture of a load case; the beam model anchors it to nodes of the bar list
// (0-based record indexes) and recomputes its absolute extent whenever the
// bars change.

#include <cstdio>
#include <functional>

#include "model/bars.h"

struct PickRect;
struct SelectedObject;
struct Lastbild;
struct Lastfall;
struct Einwirkung;

// Line-load categories (high byte of the kind word).
enum LOAD_CATEGORY {
    LOAD_LINE = 0,
    LOAD_SELF_WEIGHT = 1,
    LOAD_TEMPERATURE = 2,
    LOAD_LONGITUDINAL = 3,
    LOAD_IMPERFECTION = 4,
    LOAD_AREA = 5,
    LOAD_SELF_WEIGHT_AUTO = 6
};
// Line-load shapes (low byte): 0-4 between the anchors, 5-8 partial; 4 ramps.
enum LINE_LOAD_SHAPE {
    SHAPE_UNIFORM = 0,
    SHAPE_TRAPEZOID = 1,
    SHAPE_TRIANGLE_UP = 2,
    SHAPE_TRIANGLE_DOWN = 3,
    SHAPE_RAMPS = 4,
    SHAPE_PARTIAL_UNIFORM = 5,
    SHAPE_PARTIAL_TRAPEZOID = 6,
    SHAPE_PARTIAL_TRIANGLE_UP = 7,
    SHAPE_PARTIAL_TRIANGLE_DOWN = 8
};
// Point-load kinds (high byte of the kind word).
enum POINT_LOAD_KIND { POINT_SINGLE = 0, POINT_SUPPORT_DEFORMATION = 1, POINT_TRANSVERSE_LINE = 6 };

inline int Load_Category(int kind) { return (kind >> 8) & 0xFF; }
inline int Load_Shape(int kind) { return kind & 0xFF; }
inline bool Is_Partial_Load(int kind) { return Load_Shape(kind) > 4; }
inline bool Is_Ramp_Load(int kind) { return Load_Shape(kind) == SHAPE_RAMPS; }

// Lengths below which a load or a ramp counts as none (m).
inline constexpr double LOAD_MIN_LENGTH = 0.002;

struct LineLoad {
    int kind = 0;
    int load_target = 0;
    int load_target_2 = 0;
    int anchor_a = 0, anchor_e = 0;
    double dist_a = 0, dist_e = 0;  // m
    double qa = 0, qe = 0;
    double x_start = 0, length = 0;  // m, derived
    int reserved = 0;
    int scr_x_start = 0, scr_x_end = 0, scr_x_ramp_a = 0, scr_x_ramp_e = 0;
    int scr_base = 0, scr_height_a = 0, scr_height_e = 0, scr_flags = 0;
    int reserved_2 = -1;
    int row = 0, display_tag = 0;
    Lastbild* picture = nullptr;    // owning load picture
    Lastfall* load_case = nullptr;  // its load case
    Einwirkung* action = nullptr;   // that load case's action
    SelectedObject* selection = nullptr;
    AreaHandle body_area = 0;
    PickRect* body_pick = nullptr;
    AreaHandle label_area = 0;
    PickRect* label_pick = nullptr;
    LineLoad* model = nullptr;  // display copies: the model record
};

struct PointLoad {
    int kind = 0;
    int load_target = 0;
    int load_target_2 = 0;
    int anchor = 0;
    double offset = 0;   // m from the anchor node
    double value_1 = 0;  // F kN, kN/m, or mm
    double value_2 = 0;  // M kNm, kN, or per mille
    double x = 0;        // m, derived
    int reserved = 0;
    int scr_x = 0, scr_size = 0, scr_from = 0, scr_to = 0, scr_flags = 0;
    int reserved_2 = -1;
    int row = 0, display_tag = 0;
    Lastbild* picture = nullptr;
    Lastfall* load_case = nullptr;
    Einwirkung* action = nullptr;
    SelectedObject* selection = nullptr;
    AreaHandle body_area = 0;
    PickRect* body_pick = nullptr;
    AreaHandle label_area = 0;
    PickRect* label_pick = nullptr;
    PointLoad* model = nullptr;
};

// What the application does when a model record goes: a load record freed
// (its type id: 1 point load, 2 line load) or a model bar deleted drops its
// selection entries and its tree item. Installed once by the application.
// Filled by shell at start-up: model cannot link shell.
struct ModelRecordHooks {
    void (*load_freeing)(void* load, int type_id) = nullptr;
    void (*bar_deleting)(BeamBar* bar) = nullptr;
    // The system graphic's copies of a freed load record let go of it.
    void (*load_copies_dropping)(void* load, int type_id) = nullptr;
};
ModelRecordHooks& Model_Record_Hooks();

// Counts of model records (display copies are not counted).
struct LoadCounts {
    int Line_Load_Count = 0;
    int Point_Load_Count = 0;
    int Load_Options = 0;
};
LoadCounts& Load_Counts();
void Reset_Load_Counts();

// ---- payload lines inside the pictures of section "Einwirkungen"
// Reading fills the load's stored fields; false on a line that is damaged.
bool Read_Line_Load_Line(std::FILE* f, LineLoad& load);
bool Write_Line_Load_Line(std::FILE* f, const LineLoad& load);
bool Read_Point_Load_Line(std::FILE* f, PointLoad& load);
bool Write_Point_Load_Line(std::FILE* f, const PointLoad& load);

// ---- extent and fix-ups after changes of the bars
void Compute_Line_Load_Extent(LineLoad& load);
// Clamps the anchors and recomputes the extent.
void Update_Line_Load_Position(LineLoad& load);
void Line_Load_Bar_Inserted(LineLoad& load, int index);
// false: the load lost its last span and is to be deleted.
bool Line_Load_Bar_Deleted(LineLoad& load, int index);
void Normalize_Line_Load(LineLoad& load);

void Update_Point_Load_Position(PointLoad& load);
void Point_Load_Bar_Inserted(PointLoad& load, int index);
void Point_Load_Bar_Deleted(PointLoad& load, int index);

// ---- split by span: the pieces a load puts on the per-span load cases
// (span index 0-based, piece).
using LineLoadSink = std::function<void(int span, const LineLoad& piece)>;
using PointLoadSink = std::function<void(int span, const PointLoad& piece)>;
void Split_Line_Load_Pieces(const LineLoad& load, const LineLoadSink& sink);
void Split_Point_Load_Piece(const PointLoad& load, const PointLoadSink& sink);
