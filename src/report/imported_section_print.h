#pragma once
// Print chapters of sections imported from the cross-section program: a
// thin-walled section drawn from its nodes and lines with their tables, or
// from its wall model with the section values; a solid (polygon) section as
// a table of its values. The chapters read the section's exchange text
// (NODES, LINES, NEWLINES and the VALUES keys) and write into a print-file
// stream.

#include "sections/imported_sections.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class KavStream;

// Flags of the chapter writers.
inline constexpr int IMPORTED_PRINT_WALL_MODEL = 1;     // thin walls with new lines from the wall model
inline constexpr int IMPORTED_PRINT_SHEAR_CENTRE = 2;   // shear centre and warping values
inline constexpr int IMPORTED_PRINT_NO_HEADING = 4;     // no heading lines
inline constexpr int IMPORTED_PRINT_MM = 8;             // dimensions in mm instead of cm

// The factor of the graphic-size value of the thin-walled chapter (1710).
void Set_Imported_Picture_Scale(int scale);
int Get_Imported_Picture_Scale();

// The chapter of a thin-walled section from its nodes and lines: the
// drawing of its wall strips with line and node numbers and, when the
// centroid is known, its axes; then the tables of nodes and lines. Nothing
// is written when a line names a node that is not there or a block cannot
// be read.
void Write_Line_Chapter(KavStream* stream, const ImportedSection* section, int flags);
// The chapter from the wall model (new lines of k = 0) with the outline
// drawing and the section values; without NEWLINES or NODES, or when no wall
// model can be built, the line chapter.
void Write_Wall_Model_Chapter(KavStream* stream, const ImportedSection* section, int flags);
// The values of a solid section (no picture).
void Write_Polygon_Chapter(KavStream* stream, const ImportedSection* section);
// Flag IMPORTED_PRINT_WALL_MODEL chooses the wall-model chapter.
void Write_Imported_Section_Chapter(KavStream* stream, const ImportedSection* section, int flags);
void Write_Imported_Section_Chapter_Plain(KavStream* stream, const ImportedSection* section);
// Every marked section in list order: thin-walled ones with their chapter
// (by the flags), others with the polygon chapter.
void Print_Marked_Imported_Sections(KavStream* stream, int flags);
void Print_Marked_Imported_Sections_Plain(KavStream* stream);

// An arrow from (y0, z0) towards (y1, z1) whose shaft is half the smallest
// distance from the start to the extents long (coordinates times the factor),
// with its head and the label 0.3 and 0.6 times the size beyond the shaft.
void Write_Axis_Arrow(KavStream* stream, double y0, double z0, double y1, double z1, const char* label, double ymin,
                      double ymax, double zmin, double zmax, double factor, double size);

// ---------------------------------------------------------------- the wall model

// One wall of the wall model: its nodes and the program's shape values in
// the order the profile wall model takes them (d3, d1, d2, a1, a2, d4, d6,
// d5, d7; angles in degrees).
struct ImportedWallInput {
    int node_a = 0, node_e = 0;
    std::array<double, 9> values{};
};
struct ImportedWallModelInput {
    std::vector<std::array<double, 3>> nodes;   // number, y, z relative to the centroid
    std::vector<ImportedWallInput> walls;
};
// The profile drawing's share of the wall-model chapter: `build` makes the
// wall model of the nodes and walls with its outlines and answers the
// outline box (y min, y max, z min, z max); `draw` then writes the outline
// drawing's records for a window of width × height cm. By default the
// profile wall model and its outline polygons (profile_wall_models.h,
// profile_outlines.h, profile_drawing.h). Unset, or a failed build: no wall
// model (the line chapter is written).
struct ImportedWallModelDrawer {
    std::function<bool(const ImportedWallModelInput& model, std::array<double, 4>* box)> build;
    std::function<void(KavStream* stream, double width, double height)> draw;
};
extern ImportedWallModelDrawer Imported_Wall_Model_Drawer;
void Reset_Imported_Section_Print();
