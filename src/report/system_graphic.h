#pragma once
// The calculation options and the static system of the beam: a short block of
// texts (design code, service class, thermal expansion), one graphic per
// structural part (left reinforcement, main beam, right reinforcement) drawn
// with the macro library's symbols, then the loads of every action as small
// graphics of the beam axis, one per load picture.

#include <string>

class KavStream;
struct Lastbild;

// Drawing quantities of the system graphic and the load blocks (beam lengths
// in cm; paper in cm).
struct SystemGraphicScale {
    double t = 0;    // text size
    double s = 0;    // beam cm per paper cm
    double Wp = 0;   // paper width
    double Hp = 0;   // paper height
    double S = 0;    // symbol size
    double x0 = 0;   // first node
    double y_main = 0, y_reinforcement = 0, y_dimension = 0;
};
// From the bar list (element count, total length) and the caller's sizes.
SystemGraphicScale System_Graphic_Scale(int list_elements, double total_length_m, double graphic_width,
                                        double text_height);
// The bytes of a 300-dpi one-bit picture of a paper window w × h cm.
int Picture_Size_Value(double paper_width, double paper_height);

// Keys of the print selection: 1101 the system graphics, 1102 the loads.
bool Dru_Is_Print_Object_Selected(KavStream* file, int key);
void Dru_Print_System_Graphic(KavStream* file, double graphic_width, double graphic_height, double text_height);
// The load part in blocks per load picture.
void Dru_Print_Load_Blocks(KavStream* file);
// The load part as graphics per load case (per_load_case 1) or per action
// (0), drawn from the mask library; the form of floors. 0 always.
int Dru_Print_Load_Graphics(KavStream* file, int per_load_case);
// The two vertical scales of those graphics: k for line-load ordinates and
// 10 k / length for point forces, so that the larger drawn extent is 2.5 cm.
double Load_Graphics_Scale(double line_extent, double point_extent, double length);
// The label of a load picture at (x, y).
void Dru_Print_Load_Label(KavStream* file, const Lastbild* picture, double x, double y);
