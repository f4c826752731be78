#include "sections/thinwall_line_values.h"

#include "sections/thinwall_geometry.h"

int Dwqb_Line_Pieces(int n_arc) {
    if (n_arc < 1) return 1;
    return n_arc > 4 ? 4 : n_arc;
}

double Dwqb_Interpolate_Line_Value(const double d[4], double a, double b, double xi) {
    const double x2 = xi * xi;
    const double linear = ((1 - xi) * a + (1 + xi) * b) / 2;
    if (!d) return linear;
    // Lagrange basis of the interior points, with the end factor (1 - xi^2)
    // taken out: 1 / 0.12288 and 1 / 0.24576.
    const double inner = (0.36 - x2) * 8.138020833333336 * ((0.2 - xi) * d[1] + (0.2 + xi) * d[2]);
    const double outer = (0.04 - x2) * 4.069010416666667 * ((0.6 - xi) * d[0] + (0.6 + xi) * d[3]);
    return linear + (1 - x2) * (inner - outer);
}

void Dwqb_Geometry_Point_At(const DwqbLineGeometry* g, double* y, double* z, double xi) {
    Dwqb_Geometry_Point(xi, 0, g, y, z);
}

double Dwqb_Line_Thickness_At(const DwqbLine* line, double xi) {
    if (!line) return 0;
    return (line->t1 * (1 - xi) + line->t2 * (1 + xi)) / 2;
}
