// Pictures of profiles: a wall model (or a profile database record) drawn
// filled and outlined into a screen rectangle with an optional ruler, the same
// picture as plot commands of the print file, the outline polygon set as plot
// commands, and the outline polygon set as an extruded solid.

#include "sections/profile_drawing.h"

#include "platform/plots.h"
#include "platform/screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Turns profile shapes into screen drawings, plot commands and a three-dimensional solid. Wall
// models and round bars are first reduced to a Picture of closed pieces with a bounding box, which
// Draw_Picture or Plot_Picture then scales into the target rectangle. The outline functions work
// instead on the polygon set held by the outline module, which must have been built beforehand
// unless a model is passed to Profile_Outline_Write_3D. Colours and pens come from the two
// settings globals, while the transform global is rewritten by each screen picture and read by the
// Lineal conversion functions.
ProfileDrawSettings Profile_Draw_Settings;
ProfilePlotSettings Profile_Plot_Settings;
ProfileScreenTransform Profile_Screen_Transform;

void Reset_Profile_Drawing() {
    Profile_Draw_Settings = ProfileDrawSettings{};
    Profile_Plot_Settings = ProfilePlotSettings{};
    Profile_Screen_Transform = ProfileScreenTransform{};
}

namespace {

// The default marker is turned into the nearest available colour at each call, so the settings
// keep the marker and not a fixed index.
int Resolve(int colour, int r, int g, int b) { return colour == kProfileDefaultColour ? Nearest_Color_Index(r, g, b) : colour; }

struct Pt {
    double x, y;
};

// The box of a picture: outline points per piece, and which edges are seams.
struct Picture {
    std::vector<std::vector<Pt>> pieces;
    // Runs parallel to pieces: 1 draws the edge and 0 leaves it out as a seam. The last entry
    // belongs to the edge that closes the piece back to point 0.
    std::vector<std::vector<char>> stroke;   // per edge j -> j + 1
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
};

// The model's per-line outlines; an edge touching a node where lines join is
// a seam and is not stroked.
bool Model_Picture(ProfileModel* model, Picture& pic) {
    // Has to run first, since the box and the line outlines are read from the model afterwards.
    Profile_Model_Outline(model);
    pic.min_x = model->min_x;
    pic.max_x = model->max_x;
    pic.min_y = model->min_y;
    pic.max_y = model->max_y;
    // A box without width or height would lead to a division by zero in the scale. The negated
    // form also rejects values that are not numbers.
    if (!(pic.max_x - pic.min_x > 0) || !(pic.max_y - pic.min_y > 0)) return false;
    for (const ProfileModelLine& L : model->lines) {
        const std::size_t n = L.outline_x.size();
        // Skipped lines add neither points nor stroke flags, which keeps the two lists in step.
        if (n < 2) continue;
        std::vector<Pt> pts;
        for (std::size_t j = 0; j < n; ++j) pts.push_back({L.outline_x[j], L.outline_y[j]});
        // The comparison is exact, so an outline point counts as a seam only if it has the very
        // coordinates of the node. Nodes used by a single line are free ends and keep their edges.
        auto seam = [&](const Pt& p) {
            for (int node : {L.start, L.end}) {
                const ProfileModelNode& N = model->nodes[static_cast<std::size_t>(node)];
                if (N.use_count >= 2 && p.x == N.x && p.y == N.y) return true;
            }
            return false;
        };
        std::vector<char> stroke(n);
        // One seam point removes both edges that meet in it: if point 2 lies on a shared node,
        // edges 1 to 2 and 2 to 3 are not drawn.
        for (std::size_t j = 0; j < n; ++j) stroke[j] = !(seam(pts[j]) || seam(pts[(j + 1) % n]));
        pic.pieces.push_back(std::move(pts));
        pic.stroke.push_back(std::move(stroke));
    }
    return true;
}

// A round bar: 60 points every 6 degrees about its centre.
void Circle_Picture(double d, Picture& pic) {
    // A diameter of 0 or less gives a box without positive extent, which the drawing functions
    // then refuse.
    const double r = d / 2;
    std::vector<Pt> pts;
    for (int i = 0; i < 60; ++i) {
        const double a = 2 * std::numbers::pi * i / 60;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    pic.pieces.push_back(std::move(pts));
    pic.stroke.push_back(std::vector<char>(60, 1));
    pic.min_x = pic.min_y = -r;
    pic.max_x = pic.max_y = r;
}

// Fills the rectangle from its left top corner with the largest scale that fits both ways, without
// centring. The transform it leaves behind stays in force for the Lineal functions until the next
// picture.
void Draw_Picture(const Picture& pic, int left, int top, int right, int bottom) {
    const double w = pic.max_x - pic.min_x, h = pic.max_y - pic.min_y;
    if (!(w > 0) || !(h > 0)) return;
    // Taking the smaller factor keeps the proportions: a 10 by 20 profile in 200 by 200 pixels
    // gets min(20, 10) = 10 and covers 100 by 200 pixels.
    const double s = std::min((right - left) / w, (bottom - top) / h);
    // Must be set before the ruler and the pieces, because both convert their coordinates through
    // this global.
    ProfileScreenTransform& T = Profile_Screen_Transform;
    T.left = static_cast<float>(left);
    T.top = static_cast<float>(top);
    T.scale = static_cast<float>(s);
    T.max_x = static_cast<float>(pic.max_x);
    T.min_y = static_cast<float>(pic.min_y);
    const ProfileDrawSettings& D = Profile_Draw_Settings;
    if (D.ruler) {
        Set_Lineal_Type(15);
        Set_Lineal_Color(Profile_Draw_Ruler_Colour(1), Profile_Draw_Ruler_Colour(2), 4);
        // The ruler area extends 20 pixels beyond the scaled picture on each side, not beyond the
        // given rectangle.
        Set_Lineal_Viewport(17, left - 20, top - 20, static_cast<int>(left + s * w + 20), static_cast<int>(top + s * h + 20));
        Set_Lineal_Transform(Lineal_X_To_Pixel, Lineal_Y_To_Pixel, Lineal_Pixel_To_X, Lineal_Pixel_To_Y);
        Draw_Lineal();
    }
    for (std::size_t i = 0; i < pic.pieces.size(); ++i) {
        const std::vector<Pt>& pts = pic.pieces[i];
        std::vector<int> xs, ys;
        for (const Pt& p : pts) {
            xs.push_back(Lineal_X_To_Pixel(p.x));
            ys.push_back(Lineal_Y_To_Pixel(p.y));
        }
        // Filling comes before the edges of the same piece, otherwise the fill would cover them.
        // Seam edges stay undrawn so that joined pieces look like one body.
        pxFgc(Profile_Draw_Fill_Colour());
        pxFill(static_cast<int>(xs.size()), xs.data(), ys.data());
        pxFgc(Profile_Draw_Edge_Colour());
        const std::size_t n = xs.size();
        for (std::size_t j = 0; j < n; ++j)
            if (pic.stroke[i][j]) pxLine(xs[j], ys[j], xs[(j + 1) % n], ys[(j + 1) % n]);
    }
}

// Writes the same picture as text commands. With literal set, fixed numbers replace
// Profile_Plot_Settings, so round bars do not follow the attributes while models do.
void Plot_Picture(std::FILE* f, const Picture& pic, double left, double top, double right, double bottom, bool literal) {
    const double w = pic.max_x - pic.min_x, h = pic.max_y - pic.min_y;
    if (!(w > 0) || !(h > 0)) return;
    const double s = std::min((right - left) / w, (bottom - top) / h);
    // Both directions are reversed against the model: max_x lands on left and max_y on top. For
    // left = 10, s = 2 and max_x = 5, x = 3 is written as 14.
    auto X = [&](double x) { return left + s * (pic.max_x - x); };
    auto Y = [&](double y) { return top + s * (pic.max_y - y); };
    const ProfilePlotSettings& P = Profile_Plot_Settings;
    if (literal) {
        std::fprintf(f, " 4 2\n");
    } else {
        std::fprintf(f, "  4 %d\n", P.pen);
        std::fprintf(f, " 20 %d\n", P.line);
    }
    for (std::size_t i = 0; i < pic.pieces.size(); ++i) {
        const std::vector<Pt>& pts = pic.pieces[i];
        std::fprintf(f, " 61\n");
        if (literal) std::fprintf(f, " 50 79 133 162\n");
        else std::fprintf(f, " 50 %d %d %d\n", P.fill_r, P.fill_g, P.fill_b);
        std::fprintf(f, " 59\n 20 33\n 60\n");
        // The count must equal the number of coordinate lines that follow it.
        std::fprintf(f, " 18 %d\n", static_cast<int>(pts.size()));
        for (const Pt& p : pts) std::fprintf(f, " %f %f\n", X(p.x), Y(p.y));
        // The edge colour replaces the fill colour after the polygon, so the next piece has to set
        // its fill colour again.
        std::fprintf(f, " 61\n");
        if (literal) std::fprintf(f, " 50 0 0 0\n");
        else std::fprintf(f, " 50 %d %d %d\n", P.edge_r, P.edge_g, P.edge_b);
        std::fprintf(f, " 60\n");
        const std::size_t n = pts.size();
        for (std::size_t j = 0; j < n; ++j) {
            // Edges are written singly and not as a closed outline because seams have to be left
            // out.
            if (!pic.stroke[i][j]) continue;
            const Pt& a = pts[j];
            const Pt& b = pts[(j + 1) % n];
            std::fprintf(f, "1 %f %f %f %f\n", X(a.x), Y(a.y), X(b.x), Y(b.y));
        }
    }
}

}  // namespace

// ------------------------------------------------------------------ settings

void Profile_Draw_Set_Colours(int fill, int edge, int ruler_on, int ruler_colour_1, int ruler_colour_2) {
    ProfileDrawSettings& D = Profile_Draw_Settings;
    // Values are stored as given, including the default marker, which is resolved when a colour is
    // asked for.
    D.fill = fill;
    D.edge = edge;
    D.ruler = ruler_on != 0;
    D.ruler_1 = ruler_colour_1;
    D.ruler_2 = ruler_colour_2;
}

int Profile_Draw_Fill_Colour() { return Resolve(Profile_Draw_Settings.fill, 129, 157, 186); }
int Profile_Draw_Edge_Colour() { return Resolve(Profile_Draw_Settings.edge, 0, 0, 0); }
int Profile_Draw_Ruler_Colour(int which) {
    // Any number other than 1 selects the second ruler colour.
    return which == 1 ? Resolve(Profile_Draw_Settings.ruler_1, 237, 228, 203)
                      : Resolve(Profile_Draw_Settings.ruler_2, 168, 137, 57);
}

void Profile_Plot_Set_Attributes(int fill_r, int fill_g, int fill_b, int edge_r, int edge_g, int edge_b, int pen,
                                 int line) {
    // The values are assigned by position, so their order has to match the members of
    // ProfilePlotSettings.
    Profile_Plot_Settings = ProfilePlotSettings{fill_r, fill_g, fill_b, edge_r, edge_g, edge_b, pen, line};
}

// ------------------------------------------------------------------ transform

int Lineal_X_To_Pixel(double x) {
    const ProfileScreenTransform& T = Profile_Screen_Transform;
    // The x axis runs to the left on the screen: with left = 100, scale = 10 and max_x = 5, x = 5
    // gives pixel 100 and x = 2.5 gives 125. The fraction is cut off, not rounded.
    return static_cast<int>(T.left + T.scale * (T.max_x - static_cast<float>(x)));
}

int Lineal_Y_To_Pixel(double y) {
    const ProfileScreenTransform& T = Profile_Screen_Transform;
    // The y axis runs downwards from min_y at the top: with top = 50, scale = 10 and min_y = -5, y
    // = 0 gives pixel 100.
    return static_cast<int>(T.top + T.scale * (static_cast<float>(y) - T.min_y));
}

double Lineal_Pixel_To_X(int px) {
    const ProfileScreenTransform& T = Profile_Screen_Transform;
    // Inverse of Lineal_X_To_Pixel: pixel 125 in the example there gives 5 - 25 / 10 = 2.5.
    // Because pixels are whole numbers, a round trip can be off by less than one pixel's width. A
    // scale of 0 gives max_x instead of a division by zero.
    return T.scale != 0 ? T.max_x - (static_cast<float>(px) - T.left) / T.scale : T.max_x;
}

double Lineal_Pixel_To_Y(int py) {
    const ProfileScreenTransform& T = Profile_Screen_Transform;
    return T.scale != 0 ? T.min_y + (static_cast<float>(py) - T.top) / T.scale : T.min_y;
}

// ------------------------------------------------------------------ screen

void Profile_Model_Draw(ProfileModel* model, int left, int top, int right, int bottom) {
    if (!model) return;
    Picture pic;
    // Nothing is drawn, and the transform keeps its earlier values, if the model has no usable
    // box.
    if (!Model_Picture(model, pic)) return;
    Draw_Picture(pic, left, top, right, bottom);
}

void Profile_Model_Draw_Checked(ProfileModel* model, int left, int top, int right, int bottom) {
    if (model) Profile_Model_Draw(model, left, top, right, bottom);
}

void Profile_Db_Draw(const char* name, int left, int top, int right, int bottom) {
    // The record belongs to the list of found records and must not be freed here.
    const ProfilDbRecord* r = Profil_Db_Find(name);
    if (!r) return;
    // The temporary model is released when this branch ends; drawing takes all it needs before
    // that.
    if (ProfileModelPtr m = Profile_Model_From_Db(r)) {
        Profile_Model_Draw(m.get(), left, top, right, bottom);
        return;
    }
    // Without a wall model only family 'O' can still be drawn, as a circle with value 0 as its
    // diameter. Other families leave the screen unchanged.
    if (r->family != 'O') return;
    Picture pic;
    Circle_Picture(r->values[0], pic);
    Draw_Picture(pic, left, top, right, bottom);
}

// ------------------------------------------------------------------ plot commands

void Profile_Model_Plot(std::FILE* f, ProfileModel* model, double left, double top, double right, double bottom) {
    if (!f || !model) return;
    Picture pic;
    // The outline is computed again for each plot, so the picture follows changes made to the
    // model since it was last drawn.
    if (!Model_Picture(model, pic)) return;
    Plot_Picture(f, pic, left, top, right, bottom, false);
}

void Profile_Db_Plot(std::FILE* f, const char* name, double left, double top, double right, double bottom) {
    if (!f) return;
    const ProfilDbRecord* r = Profil_Db_Find(name);
    if (!r) return;
    // Same choice as in Profile_Db_Draw: a wall model if one can be made, else a circle for family
    // 'O'.
    if (ProfileModelPtr m = Profile_Model_From_Db(r)) {
        Profile_Model_Plot(f, m.get(), left, top, right, bottom);
        return;
    }
    if (r->family != 'O') return;
    Picture pic;
    Circle_Picture(r->values[0], pic);
    Plot_Picture(f, pic, left, top, right, bottom, true);
}

void Profile_Outline_Plot(std::FILE* f, double left, double top, double right, double bottom) {
    // Works on the polygon set as it stands and does not build it; an empty set writes nothing.
    if (!f || Profile_Outline_Polygon_Count() == 0) return;
    double x0, x1, y0, y1;
    if (!Profile_Outline_Bounds(&x0, &x1, &y0, &y1)) return;
    if (!(x1 - x0 > 0) || !(y1 - y0 > 0)) return;
    const double s = std::min((right - left) / (x1 - x0), (bottom - top) / (y1 - y0));
    auto X = [&](double x) { return left + s * (x1 - x); };
    auto Y = [&](double y) { return top + s * (y1 - y); };
    std::fprintf(f, " 4 2\n");
    for (int a = 0; a < Profile_Outline_Polygon_Count(); ++a) {
        std::fprintf(f, " 61\n 50 104 156 104\n 59\n 20 33\n");
        // Ring 0 is the outer boundary and the rings from 1 on are its holes, so the range
        // includes the hole count itself.
        for (int n = 0; n <= Profile_Outline_Hole_Count(a); ++n) {
            // A hole is painted white over the filled outer ring, which is why the outer ring must
            // come first. The colour is set for each hole because the edges of the ring before it
            // switched to black.
            if (n > 0) std::fprintf(f, " 61\n 50 255 255 255\n 59\n 20  0\n");
            const int size = Profile_Outline_Ring_Size(a, n);
            std::vector<Pt> pts;
            for (int k = 0; k < size; ++k) {
                Pt p{};
                Profile_Outline_Point(a, n, k, &p.x, &p.y, nullptr);
                pts.push_back(p);
            }
            std::fprintf(f, " 60\n 18 %d\n", size);
            for (const Pt& p : pts) std::fprintf(f, " %f %f\n", X(p.x), Y(p.y));
            std::fprintf(f, " 61\n 50 0 0 0\n 60\n");
            // The index wraps at the end, so the last edge joins the last point to the first.
            for (std::size_t k = 0; k < pts.size(); ++k) {
                const Pt& p = pts[k];
                const Pt& q = pts[(k + 1) % pts.size()];
                std::fprintf(f, "1 %f %f %f %f\n", X(p.x), Y(p.y), X(q.x), Y(q.y));
            }
        }
    }
}

// ------------------------------------------------------------------ solid

void Profile_Outline_Write_3D(ProfileModel* model, std::FILE* f, int colour, int mode, const double* p0,
                              const double* p1, const double* frame) {
    // frame holds nine numbers: the axis direction A, then the directions U and V of the section's
    // x and y axes.
    if (!f || !p0 || !p1 || !frame) return;
    // With a null model the solid is written from the polygon set already built. The counts
    // further down must be taken after this call.
    if (model) Profile_Outline_Build(model, mode);
    const double* A = frame;
    const double* U = frame + 3;
    const double* V = frame + 6;
    auto space = [&](const double* p, double x, double y, double out[3]) {
        // Only the section coordinates are scaled by 0.01; the end point p is used as given. With
        // U = (1, 0, 0), x = 20 moves the point by 0.2 along the first axis.
        for (int i = 0; i < 3; ++i) out[i] = p[i] + 0.01 * (x * U[i] + y * V[i]);
    };
    auto vertex = [&](int code, const double c[3], const double n[3]) {
        std::fprintf(f, " %d %.5f %.5f %.5f %.5f %.5f %.5f\n", code, c[0], c[1], c[2], n[0], n[1], n[2]);
    };
    const double zero[3] = {0, 0, 0};
    auto ring_points = [](int a, int n) {
        std::vector<Pt> pts;
        const int size = Profile_Outline_Ring_Size(a, n);
        for (int k = 0; k < size; ++k) {
            Pt p{};
            Profile_Outline_Point(a, n, k, &p.x, &p.y, nullptr);
            pts.push_back(p);
        }
        return pts;
    };
    // unit direction of the edge from point k to the next
    auto direction = [](const std::vector<Pt>& pts, std::size_t k, double* dx, double* dy) {
        const Pt& a = pts[k];
        const Pt& b = pts[(k + 1) % pts.size()];
        // Two coinciding points have length 0 and give the direction (0, 0) instead of a division
        // by zero.
        const double l = std::hypot(b.x - a.x, b.y - a.y);
        *dx = l > 0 ? (b.x - a.x) / l : 0;
        *dy = l > 0 ? (b.y - a.y) / l : 0;
    };
    const int polygons = Profile_Outline_Polygon_Count();
    // side faces
    for (int a = 0; a < polygons; ++a)
        for (int n = 0; n <= Profile_Outline_Hole_Count(a); ++n) {
            const std::vector<Pt> pts = ring_points(a, n);
            for (std::size_t k = 0; k < pts.size(); ++k) {
                double dx, dy;
                direction(pts, k, &dx, &dy);
                const Pt& P = pts[k];
                const Pt& Q = pts[(k + 1) % pts.size()];
                // Each edge becomes one face with four corners between the two ends; its normal
                // follows before the corners.
                std::fprintf(f, "4 %d 1\n", colour);
                // The normal points to the right of the edge's direction: an edge along +x gives
                // -V. It faces out of the material when outer rings run counterclockwise and holes
                // clockwise.
                std::fprintf(f, "%.5f %.5f %.5f\n", 0.01 * (dy * U[0] - dx * V[0]), 0.01 * (dy * U[1] - dx * V[1]),
                             0.01 * (dy * U[2] - dx * V[2]));
                // The corners go round the face, P and Q at the first end, then Q and P at the
                // second. Another order would make the face cross itself.
                double c[3];
                space(p0, P.x, P.y, c);
                vertex(0, c, zero);
                space(p0, Q.x, Q.y, c);
                vertex(0, c, zero);
                space(p1, Q.x, Q.y, c);
                vertex(0, c, zero);
                space(p1, P.x, P.y, c);
                vertex(0, c, zero);
            }
        }
    // caps
    const double c_n = 1 / std::sqrt(2.0);
    for (int a = 0; a < polygons; ++a) {
        const int holes = Profile_Outline_Hole_Count(a);
        for (int cap = 0; cap < 2; ++cap) {
            // The cap at p0 faces against A and the cap at p1 along it, so both face outwards when
            // A points from p0 to p1.
            const double sign = cap == 0 ? -1 : 1;
            const double* p = cap == 0 ? p0 : p1;
            int count = Profile_Outline_Ring_Size(a, 0);
            if (holes > 0) {
                count = 0;
                for (int n = 0; n <= holes; ++n) count += Profile_Outline_Ring_Size(a, n);
                // Each hole adds two repeated points, its own first point and the outer first
                // point, and the outer ring is closed once. An outer ring and one hole of 4 points
                // each give 8 + 3 = 11 vertices.
                count += 2 * holes + 1;
            }
            std::fprintf(f, "%d %d 0\n", count, colour);
            std::fprintf(f, "%.5f %.5f %.5f\n", sign * 0.01 * A[0], sign * 0.01 * A[1], sign * 0.01 * A[2]);
            auto ring_vertices = [&](int n, bool first_999) {
                const std::vector<Pt> pts = ring_points(a, n);
                for (std::size_t k = 0; k < pts.size(); ++k) {
                    double dx, dy;
                    direction(pts, k, &dx, &dy);
                    // outward normal of the edge to the next point: its right side
                    double nrm[3], c[3];
                    // Adds cap normal and edge normal in equal parts, so the vertex normal leans
                    // outwards by 45 degrees. With perpendicular unit vectors in frame its length
                    // stays 0.01.
                    for (int i = 0; i < 3; ++i) nrm[i] = 0.01 * (sign * c_n * A[i] + c_n * (dy * U[i] - dx * V[i]));
                    space(p, pts[k].x, pts[k].y, c);
                    // The code 999 goes to a hole's first vertex, where the path jumps over from
                    // the outer ring.
                    vertex(first_999 && k == 0 ? 999 : 1, c, nrm);
                }
            };
            ring_vertices(0, false);
            if (holes > 0) {
                // With holes the cap is a single vertex path that leaves from the first outer
                // point and returns to it after each hole. The vertices written here have to agree
                // with the count in the face's header.
                double first[3];
                const std::vector<Pt> outer = ring_points(a, 0);
                space(p, outer.empty() ? 0 : outer[0].x, outer.empty() ? 0 : outer[0].y, first);
                vertex(0, first, zero);
                for (int n = 1; n <= holes; ++n) {
                    ring_vertices(n, true);
                    const std::vector<Pt> hole = ring_points(a, n);
                    double h0[3];
                    space(p, hole.empty() ? 0 : hole[0].x, hole.empty() ? 0 : hole[0].y, h0);
                    // Repeats the hole's first point to close its ring before the path goes back.
                    vertex(0, h0, zero);
                    // The way back to the outer ring is a jump as well and carries the same code
                    // 999.
                    vertex(999, first, zero);
                }
            }
        }
    }
}
