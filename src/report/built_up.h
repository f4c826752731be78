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

