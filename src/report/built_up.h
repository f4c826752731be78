#pragma once
// Built-up sections of flanges and web: the system part (bar sections, the
// stiffness values of the jointed section in three states, the net section
// values, the fastener rows, then supports, actions and check options) and
// the check results at a detail point.

#include <string>
#include <vector>

class KavStream;
struct TimberElement;
struct UtilisationRow;

int Dru_Print_System_Built_Up_Section(KavStream* file);
// Whether the top and bottom joints of a built-up bar were designed
// differently (kind, joined members, shear planes or resistance).
bool Built_Up_Joints_Differ(const TimberElement& e);
void Dru_Print_Built_Up_Point_Check(KavStream* stream, const UtilisationRow& row);
// The fastener check of the largest utilisation of the calculation (not in
// fire): its point, stiffness state, the force on one fastener and the
// design resistance it was checked against. Nothing when no fastener was
// checked.
void Dru_Print_Built_Up_Fastener_Check(KavStream* stream);
// The rules the load-bearing check of a glued built-up section took for its
// parts, one line each (UTF-8), for the verdict: the flanges (and a web of a
// wood-based panel) by the rules of glued thin-webbed and thin-flanged beams,
// a web of solid timber or glulam as a member. Empty without a glued bar.
std::vector<std::string> Built_Up_Check_Rule_Lines();

// Web buckling of a built-up section (DIN EN 1995-1-1 9.1.1 (7), DIN 1052
// 10.5.1): the clear web height h_w (cm) of the kind and the limit of the
// shear force (kN) with fv0d in kN/cm².
double Web_Clear_Height(int section_kind, double h0, double h1, double h2);
double Web_Buckling_Shear_Limit(int section_kind, double b_w, double h_w, double h_f, double fv0d);
