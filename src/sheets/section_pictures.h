#pragma once
// Pictures of the segment sheet: the primitives (hatched timber, fastener
// shanks, connector bodies), the cross-section of a reinforced beam, of a
// floor and of a built-up section with its fastener rows, and the elevation
// of a bar with its fasteners for the spacing page. Every picture draws
// into a pixel box and records what it drew (for the tests and the page).

#include <vector>

// ---- primitives (pixels; d and l in cm, scale pixels per cm) -------------

// The quadrilateral filled, hatched and outlined in black.
void Draw_Hatched_Quad(const int xs[4], const int ys[4], int fill_colour, int hatch_colour);
// A shank from (x, y) downward (or to the right) of diameter d and length l;
// a staple as two legs b (the working copy's back width) apart.
void Draw_Shank_Vertical(int colour, int x, int y, double d, double l, double scale);
void Draw_Shank_Horizontal(int colour, int x, int y, double d, double l, double scale);
// A connector body cut at a joint through (x, y): black and white quadrants
// of half the diameter d and the embedment l (both mm).
void Draw_Connector_At_Horizontal_Joint(int x, int y, double d, double l, double scale);
void Draw_Connector_At_Vertical_Joint(int x, int y, double d, double l, double scale);
// One side of that body: the part right of x (direction ≥ 0) or left of it.
void Connector_Half_At_Vertical_Joint(int x, int y, double d, double l, double scale, int direction);

// Palette indexes of the editors' colours, looked up once per run.
struct EditorColours {
    int black = 0, light_grey = 0, red = 0, white = 0;
};
const EditorColours& Init_Editor_Colours_A();
const EditorColours& Init_Editor_Colours_B();

// ---- what a picture drew -------------------------------------------------

struct PictureRect {
    int x1, y1, x2, y2;
};
struct PictureSummary {
    std::vector<PictureRect> parts;        // timber, steel and layer shapes (bounding boxes)
    std::vector<PictureRect> fasteners;    // shanks (bounding boxes)
    int red_fasteners = 0;                 // fasteners too near an edge
    int connector_bodies = 0;
    double scale = 0;                      // pixels per cm
};
const PictureSummary& Last_Picture_Summary();

// ---- the section pictures ------------------------------------------------

// The cross-section of the bar in the segment sheet's working copy, by the
// component's variant: the main beam with its reinforcements and fasteners,
// the floor, or the built-up section with its rows. The box is cleared white.
void Draw_Segment_Section_Picture(int x1, int y1, int x2, int y2);
void Draw_Bar_Section_Picture(int x1, int y1, int x2, int y2);
void Draw_Floor_Section_Picture(int x1, int y1, int x2, int y2);
void Draw_Jointed_Section_Picture(int x1, int y1, int x2, int y2);

// The section of the dimension page: the rectangle of a beam or floor, or
// the parts of the built-up section of `settings` (cm).
struct ComponentSettings;
void Draw_Section_Preview(int x1, int y1, int x2, int y2, const ComponentSettings& settings);
// Where Draw_Section_Preview puts a built-up section in its box: pixels per
// cm, the box centre and the overall size (cm); the point X cm right of the
// section's axis and Y cm below its top edge is drawn at (x(X), y(Y)).
// Scale 0 when the section has no size.
struct SectionPreviewFrame {
    double scale = 0, width = 0, height = 0;
    int cx = 0, cy = 0;
    int x(double X) const;
    int y(double Y) const;
};
SectionPreviewFrame Section_Preview_Frame(int x1, int y1, int x2, int y2, const ComponentSettings& settings);

// The elevation of the bar for one reinforced side (1 left, 0 right): the
// main beam, the reinforcement band and the fasteners at the positions of
// the working copy's free-position buffer over `length` m.
void Draw_Fastener_Layout(int x1, int y1, int x2, int y2, int side, double length);
