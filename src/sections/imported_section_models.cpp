// Imported sections as seen by outline consumers and by the screen: a model of
// wall strips (the NODES and LINES of a thin-walled section), a model of
// polygons (the POLYS of a solid section, arcs replaced by points), both
// relative to the centroid ".EY_", ".EZ_", and the small picture of the
// section's PICTURE block.

#include "sections/imported_section_models.h"

#include "platform/screen.h"

#include <algorithm>
#include <cmath>

// Turns the text blocks of an imported section into geometry for outline queries and into a
// drawing. Each builder empties its model, reads the blocks with an ImportedTextScanner, shifts
// the points to the centroid and puts the finished model in place at the end. The Get functions
// then answer from these two shared objects, so a model has to be built first and holds one
// section at a time. A query for another section than the model's owner answers 0.
// Draw_Imported_Section_Picture uses neither model and reads its own block directly from the text.
ImportedWallStripModel Imported_Wall_Strip_Model;
ImportedPolygonModel Imported_Polygon_Model;

namespace {

// One over the square root of 2: it brings the sum of two perpendicular unit vectors, such as (1,
// 0) and (0, 1), back to length 1.
constexpr double kDiagonal = 0.7071067811865475;
constexpr int kMaxPolygons = 100;
// Points of one polygon as read (before the arcs are replaced).
constexpr int kMaxPolygonPoints = 100000;

bool Owned_By(const std::weak_ptr<const ImportedSection>& owner, const ImportedSection* section) {
    // The owner is held weakly, so a model does not keep its section alive. Locking first means
    // that a new section which happens to lie at the address of a deleted one is not taken for the
    // owner.
    const auto locked = owner.lock();
    return section && locked && locked.get() == section;
}

const ImportedWallStripModel::Line* Strip_Line(const ImportedSection* section, int line) {
    const auto& m = Imported_Wall_Strip_Model;
    if (!Owned_By(m.owner, section) || line < 0 || line >= static_cast<int>(m.lines.size())) return nullptr;
    // The pointer leads into the shared model and holds until the next build or reset.
    return &m.lines[static_cast<std::size_t>(line)];
}

// dy, dz and length of a strip's line.
bool Strip_Axis(const ImportedWallStripModel::Line& l, double* dy, double* dz, double* length) {
    const auto& n = Imported_Wall_Strip_Model.nodes;
    *dy = n[static_cast<std::size_t>(l.e)].y - n[static_cast<std::size_t>(l.a)].y;
    *dz = n[static_cast<std::size_t>(l.e)].z - n[static_cast<std::size_t>(l.a)].z;
    *length = std::hypot(*dy, *dz);
    // A strip whose two nodes coincide has no direction; callers stop on false, which keeps
    // Side_Direction from dividing by zero. The node indices need no test here because the builder
    // refuses lines with unknown nodes.
    return *length > 0;
}

ImportedVector Side_Direction(int side, double dy, double dz, double length) {
    // Sides run round the strip: 1 points along the line, 3 against it, 0 and 2 across it, and 4
    // repeats 0. For dy = 3, dz = 4 and length 5, side 0 gives (0, 0.8, -0.6) and side 1 gives (0,
    // 0.6, 0.8).
    switch (side) {
    case 0: case 4: return {0, dz / length, -dy / length};
    case 1: return {0, dy / length, dz / length};
    case 2: return {0, -dz / length, dy / length};
    default: return {0, -dy / length, -dz / length};
    }
}

const std::vector<ImportedPolygonModel::Point>* Polygon_Of(const ImportedSection* section, int polygon) {
    const auto& m = Imported_Polygon_Model;
    if (!Owned_By(m.owner, section) || polygon < 0 || polygon >= static_cast<int>(m.polygons.size())) return nullptr;
    return &m.polygons[static_cast<std::size_t>(polygon)];
}

// The points of the arc from p to q of arc value s, without p and q.
void Arc_Points(const ImportedPolygonModel::Point& p, const ImportedPolygonModel::Point& q,
                std::vector<ImportedPolygonModel::Point>& out) {
    const double dy = q.y - p.y, dz = q.z - p.z;
    const double length = std::hypot(dy, dz);
    if (length <= 0) return;
    // The arc value is the rise over the chord as a fraction of the chord length; its sign chooses
    // the side, positive towards (-dz, dy).
    double h = p.arc * length;
    // A very flat arc is held to a least rise, keeping the sign, because the next line divides by
    // it. The centre thus stays within about 12500 chord lengths of the chord.
    if (std::fabs(h) < 0.00001 * length) h = h < 0 ? -0.00001 * length : 0.00001 * length;
    // Distance of the centre from the middle of the chord, measured towards (-dz, dy). A chord of
    // 2 with arc value 0.5 has h = 1 and d = 0.5 - 4 / 8 = 0, a half circle about the middle of
    // the chord.
    const double d = h / 2 - length * length / (8 * h);
    const double cy = (p.y + q.y) / 2 - d * dz / length;
    const double cz = (p.z + q.z) / 2 + d * dy / length;
    // Half the angle of the arc. atan2 keeps it right beyond a half circle too, where the centre
    // lies on the same side as the rise and the angle exceeds a quarter turn.
    const double alpha = h > 0 ? std::atan2(length, -2 * d) : std::atan2(length, 2 * d);
    // More points for a wider arc, at least 3. The half circle has alpha = 1.5708, so 15 points
    // and steps of 11.25 degrees. The step stays below 0.2 radians, which Get_Polygon_Vertex
    // counts on to treat these points as smooth.
    const int n = std::max(3, static_cast<int>(std::floor(10 * alpha)));
    const double step = (h > 0 ? -2 : 2) * alpha / (n + 1);
    const double ry = p.y - cy, rz = p.z - cz;
    // Turns the radius from the centre to p step by step. Step n + 1 would land on q, which the
    // caller adds itself as the next point read.
    for (int k = 1; k <= n; ++k) {
        const double c = std::cos(k * step), s = std::sin(k * step);
        out.push_back({cy + ry * c - rz * s, cz + rz * c + ry * s, 0});
    }
}

}  // namespace

void Reset_Imported_Section_Models() {
    Imported_Wall_Strip_Model = ImportedWallStripModel{};
    Imported_Polygon_Model = ImportedPolygonModel{};
}

void Imported_Section_Centroid(const ImportedSection* section, double* y, double* z) {
    double ey = 0, ez = 0;
    // A section without the value is taken as lying with its centroid at the origin, so its
    // coordinates stay as written.
    if (!Get_Imported_Section_Value(section, ".EY_", &ey)) ey = 0;
    if (!Get_Imported_Section_Value(section, ".EZ_", &ez)) ez = 0;
    *y = ey;
    *z = ez;
}

// ---------------------------------------------------------------- wall strips

int Build_Wall_Strip_Model(const ImportedSectionRef& section) {
    Imported_Wall_Strip_Model = ImportedWallStripModel{};
    if (!section) return 0;
    // Filled apart from the shared model, which was emptied above: a return halfway leaves no
    // model rather than half of one. The return value is 0 on success as well;
    // Get_Wall_Strip_Corners tells whether a line is there.
    ImportedWallStripModel m;
    double ey = 0, ez = 0;
    Imported_Section_Centroid(section.get(), &ey, &ez);
    ImportedTextScanner scan(section.get());
    int n = 0;
    if (!scan.Find_Block("NODES", &n)) return 0;
    for (int i = 0; i < n; ++i) {
        const auto line = scan.Next_Line();
        if (!line) return 0;
        ImportedLineFields f(*line);
        ImportedWallStripModel::Node node;
        if (!f.Int(&node.number) || !f.Real(&node.y) || !f.Real(&node.z)) return 0;
        node.y -= ey;
        node.z -= ez;
        m.nodes.push_back(node);
    }
    // A new scanner starts again from the beginning of the text, so the search for LINES does not
    // depend on where the NODES block ended.
    scan = ImportedTextScanner(section.get());
    int count = 0;
    if (!scan.Find_Block("LINES", &count)) return 0;
    // Lines name their nodes by number, while the model stores positions. With nodes numbered 10,
    // 20 and 30, number 20 gives 1; of two nodes with the same number the first is used.
    auto index_of = [&m](int number) {
        for (std::size_t i = 0; i < m.nodes.size(); ++i)
            if (m.nodes[i].number == number) return static_cast<int>(i);
        return -1;
    };
    for (int i = 0; i < count; ++i) {
        const auto line = scan.Next_Line();
        if (!line) return 0;
        ImportedLineFields f(*line);
        ImportedWallStripModel::Line l;
        int a = 0, e = 0;
        if (!f.Int(&l.number) || !f.Int(&a) || !f.Int(&e) || !f.Real(&l.t)) return 0;
        l.a = index_of(a);
        l.e = index_of(e);
        // A line to an unknown node discards the whole model. The indices stored in a finished
        // model are therefore valid without further tests.
        if (l.a < 0 || l.e < 0) return 0;
        m.lines.push_back(l);
    }
    m.owner = section;
    Imported_Wall_Strip_Model = std::move(m);
    return 0;
}

// A strip is a rectangle, hence 4. A line of zero length counts as well, although the side and
// corner queries answer 0 for it.
int Get_Wall_Strip_Corners(const ImportedSection* section, int line) { return Strip_Line(section, line) ? 4 : 0; }

int Get_Wall_Strip_Side(const ImportedSection* section, int line, int side, int, ImportedVector* direction) {
    const auto* l = Strip_Line(section, line);
    double dy = 0, dz = 0, length = 0;
    if (!l || side < 0 || side > 4 || !Strip_Axis(*l, &dy, &dz, &length)) return 0;
    if (direction) *direction = Side_Direction(side, dy, dz, length);
    return 1;
}

int Get_Wall_Strip_Corner(const ImportedSection* section, int line, int corner, int, int* flag,
                          ImportedVector* point, ImportedVector* direction) {
    const auto* l = Strip_Line(section, line);
    double dy = 0, dz = 0, length = 0;
    if (!l || corner < 0 || corner > 3 || !Strip_Axis(*l, &dy, &dz, &length)) return 0;
    const auto& nodes = Imported_Wall_Strip_Model.nodes;
    // Corners 0 and 3 lie at the start node, 1 and 2 at the end node.
    const auto& end = nodes[static_cast<std::size_t>(corner == 1 || corner == 2 ? l->e : l->a)];
    const ImportedVector right = Side_Direction(0, dy, dz, length);
    // Half the thickness towards side 0 for corners 0 and 1, away from it for 2 and 3. A strip
    // from (0, 0) to (10, 0) with thickness 2 has its corners at (0, -1), (10, -1), (10, 1) and
    // (0, 1).
    const double off = (corner < 2 ? 1 : -1) * l->t / 2;
    // A corner lies between the side of the number before it and the side of its own number; for
    // corner 0 these are 3 and 0. Half way between their directions is the diagonal out of the
    // strip, in the example (-0.7071, -0.7071) at (0, -1).
    const ImportedVector before = Side_Direction((corner + 3) % 4, dy, dz, length);
    const ImportedVector after = Side_Direction(corner, dy, dz, length);
    if (flag) *flag = 1;
    if (point) *point = {0, end.y + off * right[1], end.z + off * right[2]};
    if (direction) *direction = {0, (before[1] + after[1]) * kDiagonal, (before[2] + after[2]) * kDiagonal};
    return 1;
}

// ---------------------------------------------------------------- polygons

void Build_Polygon_Model(const ImportedSectionRef& section) {
    Imported_Polygon_Model = ImportedPolygonModel{};
    if (!section) return;
    double ey = 0, ez = 0;
    Imported_Section_Centroid(section.get(), &ey, &ez);
    ImportedTextScanner scan(section.get());
    int p = 0;
    if (!scan.Find_Block("POLYS", &p) || p < 0) return;
    // The number after POLYS is the index of the last polygon, not a count: 0 means one polygon.
    // Capped at 99, the loop reads at most 100.
    p = std::min(p, kMaxPolygons - 1);
    ImportedPolygonModel m;
    for (int j = 0; j <= p; ++j) {
        const auto head = scan.Next_Line();
        int count = 0;
        // A count of 0 is accepted and stored as an empty polygon, so the polygons after it keep
        // their numbers.
        if (!head || !ImportedLineFields(*head).Int(&count) || count < 0 || count > kMaxPolygonPoints) return;
        std::vector<ImportedPolygonModel::Point> read;
        for (int i = 0; i < count; ++i) {
            const auto line = scan.Next_Line();
            if (!line) return;
            ImportedLineFields f(*line);
            ImportedPolygonModel::Point pt;
            if (!f.Skip_Int() || !f.Real(&pt.y) || !f.Real(&pt.z) || !f.Real(&pt.arc)) return;
            pt.y -= ey;
            pt.z -= ez;
            read.push_back(pt);
        }
        std::vector<ImportedPolygonModel::Point> points;
        // Arcs are replaced only after all points are read, because the arc value belongs to the
        // edge to the next point and the last edge leads back to the first. The result is a
        // separate vector, so the references handed to Arc_Points stay valid while it grows.
        for (std::size_t i = 0; i < read.size(); ++i) {
            points.push_back(read[i]);
            if (read[i].arc != 0) Arc_Points(read[i], read[(i + 1) % read.size()], points);
        }
        m.polygons.push_back(std::move(points));
    }
    m.owner = section;
    Imported_Polygon_Model = std::move(m);
}

int Get_Polygon_Point_Count(const ImportedSection* section, int polygon) {
    const auto* pts = Polygon_Of(section, polygon);
    return pts ? static_cast<int>(pts->size()) : 0;
}

int Get_Polygon_Edge(const ImportedSection* section, int polygon, int point, int, ImportedVector* direction) {
    const auto* pts = Polygon_Of(section, polygon);
    if (!pts || point < 0 || point >= static_cast<int>(pts->size())) return 0;
    const auto& a = (*pts)[static_cast<std::size_t>(point)];
    // The edge after the last point closes the polygon. Its direction is turned from the edge as
    // side 0 of a wall strip is, and a repeated point, having no direction, answers 0.
    const auto& b = (*pts)[(static_cast<std::size_t>(point) + 1) % pts->size()];
    const double dy = b.y - a.y, dz = b.z - a.z, length = std::hypot(dy, dz);
    if (length <= 0) return 0;
    if (direction) *direction = {0, dz / length, -dy / length};
    return 1;
}

int Get_Polygon_Vertex(const ImportedSection* section, int polygon, int point, int, int* turn,
                       ImportedVector* point_out, ImportedVector* direction) {
    const auto* pts = Polygon_Of(section, polygon);
    if (!pts || point < 0 || point >= static_cast<int>(pts->size())) return 0;
    const std::size_t n = pts->size(), i = static_cast<std::size_t>(point);
    // Adding n before the subtraction keeps the unsigned index from wrapping at point 0, whose
    // predecessor is the last point.
    const auto& prev = (*pts)[(i + n - 1) % n];
    const auto& here = (*pts)[i];
    const auto& next = (*pts)[(i + 1) % n];
    if (point_out) *point_out = {0, here.y, here.z};
    // The point and a turn of 0 are set before the early returns, so an answer of 1 with turn 0
    // means a vertex without a corner; the direction is then left as the caller had it.
    if (turn) *turn = 0;
    const double iy = here.y - prev.y, iz = here.z - prev.z, il = std::hypot(iy, iz);
    const double oy = next.y - here.y, oz = next.z - here.z, ol = std::hypot(oy, oz);
    if (il <= 0 || ol <= 0) return 1;
    // Incoming minus outgoing unit vector, which points to the outside of the bend: coming along
    // (1, 0) and leaving along (0, 1) gives (1, -1).
    const double uy = iy / il - oy / ol, uz = iz / il - oz / ol;
    const double square = uy * uy + uz * uz;
    // Bends up to about 11.5 degrees count as smooth. The points Arc_Points inserts bend by less
    // than that: the 11.25 degrees of a half circle give a square of 0.038. Changing this limit or
    // the number of arc points alone would turn arcs into rows of corners.
    if (square <= 0.04) return 1;
    const double cross = (iy / il) * (oz / ol) - (iz / il) * (oy / ol);
    // In the example above the cross product is 1 and so is the turn; a bend the other way gives
    // -1. A full reversal has a cross product of 0 and counts as 1.
    if (turn) *turn = cross >= 0 ? 1 : -1;
    if (direction) *direction = {0, uy / std::sqrt(square), uz / std::sqrt(square)};
    return 1;
}

// ---------------------------------------------------------------- screen picture

void Draw_Imported_Section_Picture(const ImportedSection* section, int x1, int y1, int x2, int y2, int margin,
                                   int kind_filter) {
    int vx1 = 0, vy1 = 0, vx2 = 0, vy2 = 0;
    // The view in force is remembered here and set again at the end. The returns below lie before
    // the view is changed, and the loops leave by break, so the restoring line is reached.
    pxQVwp(&vx1, &vy1, &vx2, &vy2);
    const int background = Nearest_Color_Index(255, 251, 240);
    pxFgc(background);
    // The background is painted before the section is looked at, so one without a picture or of a
    // kind filtered out leaves an empty field and not the previous drawing. Filter 3 lets both
    // kinds pass.
    pxRect(x1, y1, x2, y2);
    if (!section || !section->has_text || (kind_filter != 3 && kind_filter != section->kind)) return;
    ImportedTextScanner scan(section);
    int n = 0;
    if (!scan.Find_Block("PICTURE", &n) || n < 0) return;
    const double width = x2 - x1 - 2.0 * margin, height = y2 - y1 - 2.0 * margin;
    // One scale for both directions keeps the proportions, and 0 falls on the centre. A field of
    // 100 by 60 with margin 5 has s = 50 and its centre at (50, 30), so the value 0.5 lands on x =
    // 75 and y = 55.
    const double s = std::min(width, height);
    const double cx = x1 + margin + width / 2, cy = y1 + margin + height / 2;
    // Pixels of values far outside the picture are held to a range an int
    // takes (the view clips them anyway).
    auto pixel = [](double p) { return static_cast<int>(std::clamp(std::isfinite(p) ? p : 0.0, -1e6, 1e6)); };
    auto X = [&](double v) { return pixel(cx + s * v); };
    auto Y = [&](double v) { return pixel(cy + s * v); };
    pxView(x1, y1, x2, y2);
    if (section->kind == IMPORTED_KIND_THIN_WALLED) {
        const int fill = Nearest_Color_Index(128, 192, 192), outline = Nearest_Color_Index(64, 96, 128);
        for (int i = 0; i < n; ++i) {
            const auto line = scan.Next_Line();
            if (!line) break;
            ImportedLineFields f(*line);
            double a = 0, b = 0, c = 0, d = 0, t = 0;
            if (!f.Real(&a) || !f.Real(&b) || !f.Real(&c) || !f.Real(&d) || !f.Real(&t)) break;
            const double dy = c - a, dz = d - b, length = std::hypot(dy, dz);
            if (length <= 0) continue;
            // Half the thickness, set off across the line. From (0, 0) to (0.4, 0) with thickness
            // 0.1 the offsets are 0 and 0.05; the corners are then listed round the strip, so that
            // the filled shape does not cross itself.
            const double oy = t / 2 * dz / length, oz = t / 2 * dy / length;
            const int xs[4] = {X(a - oy), X(a + oy), X(c + oy), X(c - oy)};
            const int ys[4] = {Y(b + oz), Y(b - oz), Y(d - oz), Y(d + oz)};
            pxFgc(fill);
            pxFill(4, xs, ys);
            pxFgc(outline);
            for (int k = 0; k < 4; ++k) pxLine(xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4]);
        }
    } else if (section->kind == IMPORTED_KIND_POLYGONS) {
        const int solid = Nearest_Color_Index(200, 200, 170);
        // As with POLYS, n is the index of the last polygon, so n + 1 are drawn, at most 100.
        for (int j = 0; j <= n && j < kMaxPolygons; ++j) {
            const auto head = scan.Next_Line();
            int count = 0;
            if (!head || !ImportedLineFields(*head).Int(&count) || count < 0 || count > kMaxPolygonPoints) break;
            std::vector<int> xs, ys;
            for (int i = 0; i < count; ++i) {
                const auto line = scan.Next_Line();
                if (!line) break;
                ImportedLineFields f(*line);
                double y = 0, z = 0;
                if (!f.Real(&y) || !f.Real(&z)) break;
                xs.push_back(X(y));
                ys.push_back(Y(z));
            }
            // If the text ends or a point cannot be read, the drawing stops here instead of
            // closing a polygon from part of its points.
            if (static_cast<int>(xs.size()) != count) break;
            // The first polygon is filled solid and the later ones in the background colour, so
            // they appear as openings; this works only because the first is drawn before them.
            pxFgc(j == 0 ? solid : background);
            pxFill(count, xs.data(), ys.data());
            pxFgc(BLACK_CI);
            for (std::size_t k = 0; k < xs.size(); ++k)
                pxLine(xs[k], ys[k], xs[(k + 1) % xs.size()], ys[(k + 1) % ys.size()]);
        }
    }
    pxView(vx1, vy1, vx2, vy2);
}
