#pragma once
// How far the design checks are used up: utilisation curves along the beam
// (the largest utilisation of all checks, and that of the main beam and each
// reinforcement), the modification factor kmod of the governing load
// collective, and utilisation and kmod bars at the fasteners and supports,
// on the fixed scale of 65 pixels per unit of utilisation.

enum UTILISATION_CURVE {
    UC_MAX,
    UC_MAIN,
    UC_TIMBER_LEFT,
    UC_TIMBER_RIGHT,
    UC_STEEL_LEFT,
    UC_STEEL_RIGHT,
    UC_KMOD_MAIN,
    UC_KMOD_LEFT,
    UC_KMOD_RIGHT,
    UTILISATION_CURVE_COUNT
};
enum UTILISATION_BARS {
    UB_MAX_FASTENER,
    UB_FASTENER_LEFT,
    UB_FASTENER_RIGHT,
    UB_SUPPORT,
    UB_KMOD_LEFT,
    UB_KMOD_RIGHT,
    UTILISATION_BARS_COUNT
};

inline constexpr double UTILISATION_BAR_SCALE = 65.0;

const char* Utilisation_Curve_Title(int member);
int Utilisation_Curve_Condition(int member);  // availability kind; 0 always, -1 kind 1 or 2
// code 0: the utilisation menu (buffer of the code in force, no view test);
// 1 DIN EN 1995, 2 DIN 1052: the check views.
void Draw_Utilisation_Curve(int code, int member, int x0, int y0, int x1, int y1);
// A utilisation curve of the buffer that no check run fills (application
// number 71): its empty frame from 0 to 1 with the title.
void Draw_Empty_Utilisation_Curve(const char* title, int x0, int y0, int x1, int y1);
// The extra range of a utilisation curve: from min(0, data) to max(1, data).
void Utilisation_Range(int points, const double* values, double* lo, double* hi);

const char* Utilisation_Bars_Title(int member);
struct BarDiagram;
BarDiagram& Utilisation_Bar_Record(int member);
int Layout_Utilisation_Bars(int code, int member);
void Draw_Utilisation_Bars(int member, int x0, int y0, int x1, int y1);
