#pragma once
// Drawing of graphic blocks: the records of a block interpreted once and
// drawn on a canvas, as SVG for the HTML view or as PDF page content.

#include <string>
#include <vector>

#include "printlist/kav_reader.h"

struct KavPaint {
    double line_width = 0.02;  // cm
    std::array<int, 3> line_rgb{0, 0, 0};
    std::vector<double> dashes;  // cm
    bool filled = false;
    std::array<int, 3> fill_rgb{255, 255, 255};
};

struct KavTextPaint {
    double height = 0.3;  // cm
    bool bold = false;
    double angle = 0.0;  // degrees, counter-clockwise on paper
    int horizontal = 0;  // 0 left, 1 centre, 2 right
    int vertical = 0;    // 0 baseline/bottom, 1 middle, 2 top
    std::array<int, 3> rgb{0, 0, 0};
};

// Canvas coordinates are centimetres with y growing downwards.
class KavCanvas {
public:
    virtual ~KavCanvas() = default;
    virtual void Line(double x1, double y1, double x2, double y2, const KavPaint& paint) = 0;
    virtual void Polygon(const std::vector<double>& xy, const KavPaint& paint) = 0;
    virtual void Text(double x, double y, const std::string& utf8, const KavTextPaint& paint) = 0;
    virtual void Group(bool open) = 0;
};

// Draws the records of a graphic block with its paper window placed at
// (0, 0) and scaled by `scale`.
void Kav_Draw_Graphic(const KavBlock& block, KavCanvas& canvas, double scale);
// Width and height of the block's window in cm.
double Kav_Graphic_Width(const KavBlock& block);
double Kav_Graphic_Height(const KavBlock& block);

// The file names of the pictures of a block that draws nothing but
// pictures whose files are missing; empty otherwise. Such a block is shown
// as a one-line note instead of an empty frame.
std::vector<std::string> Kav_Picture_Only_Names(const KavBlock& block);
// The note for those pictures.
std::string Kav_Missing_Picture_Note(const std::vector<std::string>& names);

// SVG of a graphic block (an <svg> element sized in cm).
std::string Kav_Graphic_Svg(const KavBlock& block, double scale);
// The same appended to `out`.
void Kav_Graphic_Svg_To(std::string& out, const KavBlock& block, double scale);
// The text escaped for HTML, appended to `out`.
void Kav_Html_Escape_To(std::string& out, std::string_view utf8);
