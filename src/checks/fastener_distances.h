#pragma once
// The distance check of the fasteners at the condition points of a beam
// with lateral reinforcements: a condition point closer to the start or end
// of a bar where the connection begins or ends than the minimum end distance
// a3,t, or closer to the bar's previous condition point than the minimum
// spacing a1, registers a connection message for the bar.

struct BeamBar;

// Condition point `index` of the active design code's result buffer on
// `bar` (of length bar_length [m] and number bar_number). Per component
// (0 main beam, 1 left, 2 right reinforcement): message 110 at location −1
// (start) or 0 (end), message 22 at location index-on-the-bar + 1; each
// entry once. Variant 0 only.
void Record_Check_Point_Results(BeamBar* bar, int index, double bar_length, int bar_number);
