#include "report/plot_figures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/point_array.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"

void Init_Member_Diagram(MemberDiagram& d, int n) {
    d = MemberDiagram{};
    d.count = n;
    if (n >= 1) {
        d.positions.assign(static_cast<std::size_t>(n), 0.0);
        d.values.assign(static_cast<std::size_t>(n), 0.0);
    }
}

void Copy_Member_Diagram(MemberDiagram& target, const MemberDiagram& source) {
    target = source;
    if (target.name.size() > 11) target.name.resize(11);
    if (source.count < 1) {
        target.positions.clear();
        target.values.clear();
    }
}

void Free_Member_Diagram(MemberDiagram& d) {
    d.positions.clear();
    d.values.clear();
}

std::vector<int> Member_Diagram_Turning_Points(const std::vector<double>& v) {
    std::vector<int> out;
    const int n = static_cast<int>(v.size());
    double previous = 0;
    for (int i = 0; i < n; ++i) {
        double slope = 0;
        if (i + 1 < n) slope = v[static_cast<std::size_t>(i + 1)] - v[static_cast<std::size_t>(i)];
        else if (i > 0) slope = v[static_cast<std::size_t>(i)] - v[static_cast<std::size_t>(i - 1)];
        const bool last = i == n - 1;
        if (!last && ((previous >= 0 && slope < 0) || (previous < 0 && slope >= 0))) out.push_back(i);
        previous = slope;
    }
    return out;
}

void Plot_Member_Diagram(const MemberDiagram& d) {
    const KavPlotState& ps = Kav_Plot_State();
    const double L = std::hypot(d.x2 - d.x1, d.y2 - d.y1);
    const int n = std::min({d.count, static_cast<int>(d.positions.size()), static_cast<int>(d.values.size())});
    if (L * ps.scale_y < 0.1 || n <= 0) return;
    const auto N = static_cast<std::size_t>(n);
    std::vector<double> px(N + 2), py(N + 2), bx(N), by(N), lx(N), ly(N);
    const double a = Line_Angle(d.x1, d.y1, d.x2, d.y2);
    px[N] = d.x2;
    py[N] = d.y2;
    px[N + 1] = d.x1;
    py[N + 1] = d.y1;
    {
        std::vector<double> ex{px[N], px[N + 1]}, ey{py[N], py[N + 1]};
        Transform_Points_To_Local(ex, ey, 0, 0, a, 1);
        px[N] = ex[0];
        py[N] = ey[0];
        px[N + 1] = ex[1];
        py[N + 1] = ey[1];
    }
    const double u1 = px[N + 1], w = py[N + 1];
    const double s = d.negative_side ? -1.0 : 1.0;
    const double off = d.label_offset / ps.scale_y;
    for (std::size_t i = 0; i < N; ++i) {
        const double u = u1 + std::min(d.positions[i], L);
        bx[i] = u;
        by[i] = w;
        px[i] = u;
        py[i] = w + s * d.value_scale * d.values[i];
        lx[i] = u;
        ly[i] = py[i] + (d.values[i] > 0 ? s * off : -s * off);
    }
    Transform_Points_To_Global(px, py, 0, 0, a, 1);
    Transform_Points_To_Global(bx, by, 0, 0, a, 1);
    Transform_Points_To_Global(lx, ly, 0, 0, a, 1);
    Plot_Set_Line_Type(0);
    Plot_Record(" 4 %d\n", 1);
    if (d.pen >= 0) Plot_Set_Pen(d.pen);
    const int points = n + 2;
    if (ps.fill_pen_switch) Plot_Polygon(points, px, py);
    Plot_Polyline(points, px, py);
    const std::vector<int> turning = Member_Diagram_Turning_Points(std::vector<double>(d.values.begin(), d.values.begin() + n));
    const std::string format = "%." + std::to_string(d.decimals) + "f";
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Plot_Line(bx[k], by[k], px[k], py[k]);
        const bool turn = std::find(turning.begin(), turning.end(), i) != turning.end();
        if (i == 0 || i == n - 1 || turn) Plot_Text_Aligned(lx[k], ly[k], 4, 4, format.c_str(), d.values[k]);
        if (turn) {
            const double mx = (bx[k] + px[k]) / 2, my = (by[k] + py[k]) / 2;
            Plot_Record(" 20  %d\n", 0);
            Plot_Filled_Circle(mx, my, 0.25 / ps.scale_y);
            Plot_Record(" 4 %d\n", 1);
            Plot_Arc(mx, my, 0.25 / ps.scale_y, 0, 360);
            Plot_Text_Aligned(mx, my, 4, 4, "%c", d.values[k] >= 0 ? '+' : '-');
        }
    }
    Plot_Set_Line_Type(0);
    Plot_Record(" 4 %d\n", 3);
    Plot_Line(d.x1, d.y1, d.x2, d.y2);
    if (d.draw_fibre) {
        Plot_Record(" 4 %d\n", 1);
        Plot_Set_Line_Type(1);
        const double dd = 0.1 / ps.scale_y;
        // To the right seen from the start: the local -y side.
        const double nx = std::sin(a) * dd, ny = -std::cos(a) * dd;
        Plot_Line(d.x1 + nx, d.y1 + ny, d.x2 + nx, d.y2 + ny);
    }
}
