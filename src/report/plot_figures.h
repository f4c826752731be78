#pragma once
// Figures of the plot writer for drawings of members and diagrams: the
// ordinate diagram of a quantity along a straight member, an XY diagram
// frame with its ticks, value profiles and point-list dimension chains. They
// write into the graphic block the caller has opened with
// Plot_Begin_Graphic; coordinates are drawing units.

#include <string>
#include <vector>

// The diagram of a quantity along a member.
struct MemberDiagram {
    std::string name;  // at most 11 characters
    int pen = 11;      // fill pen of the area; negative: none
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int draw_fibre = 1;  // the dashed line beside the member
    int mode = 2;
    int count = 0;
    std::vector<double> positions;  // from the member start, drawing units
    std::vector<double> values;
    double value_scale = 1.0;   // drawing units per unit of value
    double label_offset = 0.3;  // cm on paper beyond the ordinate's end
    int decimals = 2;
    int negative_side = 1;  // positive values to the right of the member
};
void Init_Member_Diagram(MemberDiagram& d, int n);
void Copy_Member_Diagram(MemberDiagram& target, const MemberDiagram& source);
void Free_Member_Diagram(MemberDiagram& d);
void Plot_Member_Diagram(const MemberDiagram& d);
// Indices of the turning points of a row of values (where the slope
// changes between falling and not falling).
std::vector<int> Member_Diagram_Turning_Points(const std::vector<double>& values);
