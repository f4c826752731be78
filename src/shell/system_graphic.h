#pragma once
// The system graphic of the graphics area, as far as it is built: the beam
// axis with node letters, span lengths and the dimension chain, the support
// and hinge symbols, and one block per action with its line and point
// loads. Offered to the graphics area as a result menu of one diagram.

#include <string>
#include <vector>

#include "model/app_hooks.h"
#include "model/bars.h"
#include "shell/load_layout.h"
#include "shell/main_sheet.h"

struct ResultMenu;
struct Lastfall;
struct Einwirkung;
struct SupportSummary;
struct BeamBar;
struct LineLoad;
struct PointLoad;

int Measure_System_Graphic();
void Draw_System_Graphic(int x1, int y1, int x2, int y2);
// The menu of the graphics area (one item: the system graphic).
ResultMenu* System_Graphic_Menu();

// The frame of the drawing between the columns x1 and x2: the axis starts
// 36 pixels in and runs over the width less 72 pixels.
void Setup_System_Graphic_Layout(int x1, int x2);
// The left margin of the beam line and of the diagrams: 30 pixels, and 8
// more when the headings or row titles are written upwards at the left
// edge, 16 more when they are written as lines.
inline constexpr int BASE_LEFT_MARGIN = 30;
inline constexpr int ROTATED_LABEL_MARGIN = 8;
inline constexpr int LINE_LABEL_MARGIN = 16;
int Left_Margin_For_Labels();
// Screen y of the system row's axis in the last drawing of the graphics
// area; -1 before any.
int System_Axis_Y();

// The load case or action of the selected result view (null when another
// kind of view is selected or its object left the model).
const Lastfall* Current_View_Load_Case();
const Einwirkung* Current_View_Action();
// The loads of the load case (or of every load case of the action) of the
// selected result view: a heading, then one row per load target with the
// beam axis and those loads. Drawn in the result area; its loads register no
// pick rectangles. An empty view measures 8 pixels.
int Measure_Load_Case_Graphic();
void Draw_Load_Case_Graphic(int x1, int y1, int x2, int y2);
int Measure_Action_Graphic();
void Draw_Action_Graphic(int x1, int y1, int x2, int y2);
// The headings of the two views (code page 850).
std::string Load_Case_Graphic_Heading(const Lastfall* load_case);
std::string Action_Graphic_Heading(const Einwirkung* action);

// What Draw_Beam_Axis draws: `AXIS_FLAGS` in shell/load_layout.h.
// The system row: the span highlights draw its axis; node letters, span
// lengths and the dimension chain below it.
inline constexpr int SYSTEM_AXIS_FLAGS = AXIS_NODES | AXIS_SPAN_LENGTHS | AXIS_DIMENSIONS_BELOW;
// The beam axis at y over the spans of the model; letters below it when
// mirrored. The dimension chain's abscissae read downwards beside their
// lines.
void Draw_Beam_Axis(int y, int mirror, int flags);
// How far Draw_Beam_Axis draws above and below the axis.
void Beam_Axis_Extent(int mirror, int flags, int* above, int* below);

// The label placement of the main sheet's layout: headings ("SYSTEM", the
// single views') written upwards at the left edge, else as a title line;
// row titles written upwards at the left of their row, else above it.
bool Headings_Vertical();
bool Row_Titles_Vertical();
// The records a drawing starts from: the system row of a panel (12 above,
// 15 below, SYSTEM_AXIS_FLAGS) and the row of a load target (AXIS_ROW_FLAGS;
// the target's name as title when the variant has more than one), each
// mirrored when the system display says so (the rows' records:
// `Load_Row_Record` in shell/load_layout.h).
GraphicRecord System_Heading_Record(int panel);
// A number in a white box with a green frame centred on (x, y); a text
// drawn character by character 6 pixels apart.
void Draw_Number_Badge(int x, int y, int number);
void Draw_Text_Spaced(int x, int y, const char* text);
// Called by the splitter drag of the main sheet when the result area becomes
// hidden; the system graphic has nothing to do then (the graphics area,
// which it draws, keeps its size).
void Hook_Splitter_Dragged();

// The support symbols are masks in "bortlager.bmp": 25 x 25 cells with the
// node at the centre, one column per symbol, one row per colour (white for
// the halo, green, red when selected, cyan while being edited).
inline constexpr const char* SUPPORT_MASK_FILE = "bortlager.bmp";
inline constexpr int SUPPORT_MASK_CELL = 25;
enum SUPPORT_MASK_ROW { SUPPORT_MASK_WHITE = 0, SUPPORT_MASK_GREEN = 1, SUPPORT_MASK_RED = 2, SUPPORT_MASK_CYAN = 3 };
enum SUPPORT_SYMBOL {
    SYMBOL_FIXED = 0,
    SYMBOL_ROLLER = 1,
    SYMBOL_CLAMPED_START = 2,
    SYMBOL_CLAMPED_END = 3,
    SYMBOL_ROTATION_SPRING = 4,
    SYMBOL_VERTICAL_SPRING = 5,
    SYMBOL_HINGE = 6,
    SYMBOL_FREE_END = 7,
};
// The symbols of a node's support summary, in drawing order: a clamping
// (rigid in displacement and rotation; its wall on the outer side at the end
// node), else the vertical fixity or spring and a rotational spring; a hinge;
// the free-end mark when nothing else applies. Rigid is negative, a spring
// positive, free 0.
std::vector<int> Support_Symbols(const SupportSummary& summary, bool end_node);

// The support and hinge symbols of the node at a display copy's start, at
// its place on the axis (its start pixel, axis y and mirror flag) or at
// another point: green, red while the support is selected, cyan while its
// double click is handled.
void Draw_Support_Symbol(const BeamBar* copy);
void Draw_Support_Symbol_At(const BeamBar* copy, int x, int y);

// A span along the axis at y: light grey lines 2 pixels beside it, the
// centre line, lines 1 pixel beside it and end ticks of 3 pixels; the
// centre light grey and the rest black, for a selected span white and red,
// while a double click on it is handled white and cyan.
void Draw_Span_Highlight(const BeamBar* bar, int y);
// Draw a span (with the supports at its ends), a support, or a load (every
// display copy of a model record) again at once where the last drawing of
// the graphics area put it, in the colours of its selection now; false
// when it was not drawn there.
bool Redraw_Bar_Span(BeamBar* bar);
bool Redraw_Bar_Support(BeamBar* bar);
bool Redraw_Line_Load(LineLoad* load);
bool Redraw_Point_Load(PointLoad* load);

// A heading as it fits into `width` pixels in the current font: whole, or
// shortened from the end and closed with "...", or empty when not even
// that fits.
std::string Fit_Heading(const std::string& text, int width);
