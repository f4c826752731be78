#pragma once
// Display copies of the system graphic. The drawings of the graphics area
// and of the result area's load views never draw the model's records: they
// draw copies that carry their own screen fields, rows, pick rectangles and
// mouse-layout areas, and point back at the model record they show. The
// copies are built in stages (0 nothing, 1 lists cleared, 2 built) so that a
// change of the model only has to take the stage down; the next drawing
// builds it up again.
//
// Loads are copied in three passes over the load model, each giving its
// copies a display tag:
//   5  every load case's own pictures (the system graphic),
//   8  the sum of the permanent loads, the permanent actions skipped
//      (the action views),
//   2  the same, with the per-span pieces of span-wise load cases in place
//      of their own pictures (the load-case views).
// A drawing selects copies by a mask over the tag.

#include <memory>
#include <vector>

struct BeamBar;
struct LineLoad;
struct PointLoad;

inline constexpr int DISPLAY_PANELS = 1;

enum DISPLAY_TAG { TAG_PIECES = 2, TAG_SYSTEM = 5, TAG_PERMANENT = 8 };
enum DISPLAY_MASK { MASK_SYSTEM = 5, MASK_LOAD_CASE_VIEW = 7, MASK_ACTION_VIEW = 13 };

// The load copies of one panel, in the order they were made.
struct LoadDisplayList {
    std::vector<std::unique_ptr<LineLoad>> lines;
    std::vector<std::unique_ptr<PointLoad>> points;
};

struct SystemDisplayState {
    int Bar_Stage = 0;
    int Load_Stage = 0;
    // Whether a panel's load lists exist (made at stage 2).
    bool Load_Lists_Made[DISPLAY_PANELS] = {};
    LoadDisplayList Load_Lists[DISPLAY_PANELS];
    // Rows drawn upside down, their letters and symbols below the axis: the
    // system row, and the load rows of the listed load targets. The program
    // draws every row upright and sets neither; tests turn rows to see the
    // layout of a turned row.
    bool Mirrored_System_Row = false;
    std::vector<int> Mirrored_Load_Targets;
};
SystemDisplayState& System_Display_State();
// Forgets every copy without touching pick rectangles (start state of tests).
void Reset_System_Display();

// Staged builders: each moves one step at a time to the requested stage.
void Build_Load_Graphics(int stage);
// Whether every panel's copies show the load model's pictures as they are
// now, and the load builder brought to stage 2 with copies made anew when
// they do not (a change that did not take the stage down is caught here).
bool Load_Copies_Current();
void Update_Load_Graphics();
void Build_System_Display_Bars(int stage);
// Whether every panel's display chain shows the model chain as it is now.
bool Display_Bars_Current();
// Frees a panel's load copies (their pick rectangles removed, their areas
// queued) and its lists.
void Free_Load_Display_Lists(int panel);
// Both builders down to stage 1; the pick rectangles and areas of every load
// copy and of the actions' and load cases' headings are released. The next
// drawing builds everything again.
void Rebuild_System_Graphics();

// The display copies of the bars of a panel in chain order (the display
// chain of the bar list), and the copy of one model bar (null when none).
std::vector<BeamBar*> Display_Bars(int panel);
BeamBar* Display_Copy_Of_Bar(const BeamBar* model, int panel);

// Model records are those whose model pointer is null or themselves.
int Is_Model_Line_Load(const LineLoad* load);
int Is_Model_Point_Load(const PointLoad* load);
// A line load of an imperfection load case.
int Is_Imperfection_Line_Load(const LineLoad* load);

// The copies of a model record whose tag shares a bit with `mask`.
std::vector<LineLoad*> Line_Load_Copies(const LineLoad* model, int mask);
std::vector<PointLoad*> Point_Load_Copies(const PointLoad* model, int mask);

// A model record goes: its copies lose their pick rectangles, areas, tag
// and model link, so that nothing reaches the freed record through them.
void Drop_Display_Copies_Of(const void* model, int type_id);

// Fills the main sheet's builder hooks and the model's hook for freed loads.
void Install_System_Display();
