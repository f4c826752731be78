#pragma once
// Profile wall models: a section as walls along centre lines, for drawing,
// outlining and handing rolled profiles to the steel section computation.
// x runs to the right, y upwards, in the units of the dimensions given
// (millimetres for database records). Each wall line carries its thickness
// at both ends, its end angles (degrees), four fillet radii and an optional
// arc rise (negative: the hollow sections' arcs bulge outwards).

#include "sections/profile_database.h"

#include <memory>
#include <vector>

struct ProfileModelNode {
    int use_count = 0;   // line ends attached; a node without any is ignored
    double x = 0, y = 0;
};

struct ProfileModelLine {
    int start = 0, end = 0;
    int reserved = 0;
    double t1 = 0, t2 = 0;
    double angle_start = 0, angle_end = 0;   // degrees
    // left and right seen from the start node towards the end node
    double r_start_left = 0, r_end_left = 0, r_start_right = 0, r_end_right = 0;
    double rise = 0;
    // the line's closed outline (filled by Profile_Model_Outline)
    std::vector<double> outline_x, outline_y;
};

struct ProfileModel {
    double min_x = 0, max_x = 0, min_y = 0, max_y = 0;   // of the outline
    std::vector<ProfileModelNode> nodes;
    std::vector<ProfileModelLine> lines;
    int node_count() const { return static_cast<int>(nodes.size()); }
    int line_count() const { return static_cast<int>(lines.size()); }
};
using ProfileModelPtr = std::unique_ptr<ProfileModel>;

ProfileModelPtr Profile_Model_Create(int node_count, int line_count);
int Profile_Model_Set_Node(ProfileModel* model, int index, double x, double y);
// Stores the line and counts its ends at both nodes; 0 without effect for a
// null model or an index out of range.
int Profile_Model_Set_Line(ProfileModel* model, int index, int start, int end, double rise, double t1, double t2,
                           double angle_start, double angle_end, double r_start_left, double r_end_left,
                           double r_start_right, double r_end_right);

// The wall model of a database record; null for a null record and for a
// family without one (round bars "O" and unknown letters).
ProfileModelPtr Profile_Model_From_Db(const ProfilDbRecord* record);

ProfileModelPtr Profile_Model_Flat(double a, double b);
ProfileModelPtr Profile_Model_Angle(double a, double b, double c, double d);
ProfileModelPtr Profile_Model_Channel(double a, double b, double c, double d);
ProfileModelPtr Profile_Model_T(double a, double b, double c, double d);
ProfileModelPtr Profile_Model_Z(double a, double b, double c, double d);
ProfileModelPtr Profile_Model_Rect_Hollow(double a, double b, double c, double d);
ProfileModelPtr Profile_Model_Tube(double a, double b, double c);
ProfileModelPtr Profile_Model_I_Unequal(double a, double b, double c, double d, double e, double f);
ProfileModelPtr Profile_Model_Box_Overhang(double a, double b, double c, double d, double e);
ProfileModelPtr Profile_Model_Box_Plates(double a, double b, double c, double d, double e, double f, double g);
ProfileModelPtr Profile_Model_Trough(double a, double b, double c, double d, double e, double f, double g, double h);

// The point (x, y) where the top arc (through (0, A)) and the side arc
// (through (B, 0)) of the four-arc approximation of the ellipse with
// semi-axes B along x and A along y meet tangentially; dx = B - x,
// dy = A - y. Secant iteration, ended by a tolerance or a step limit.
void Four_Arc_Ellipse(double A, double B, double* x, double* y, double* dx, double* dy);
