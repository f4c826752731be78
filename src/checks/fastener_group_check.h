#pragma once
// The check of the fastener group that joins a lateral reinforcement to the
// main beam: at every condition point of the solver (the springs of the
// joint) the most loaded fastener row of the side is checked against the
// characteristic capacity of the connection at the row's force-to-grain
// angle. The shear force of the joint loads every row alike, its moment
// loads the rows by their distance from the centre of the group.

#include <cstddef>

struct BeamBar;
struct ConditionPointRecord;
struct PointCheckParams;

// Capacity of the reinforcement joint of one side at one angle.
struct ConnectionCapacity {
    int flags = 0;
    int reserved = 0;
    double factor_1 = 1.0, factor_2 = 1.0;
    double Rk = 0.0;      // characteristic capacity of one fastener per shear plane [kN]
    double second = 0.0;  // always 0
    double reserved_1 = 0.0, reserved_2 = 0.0;
};
inline constexpr int CAPACITY_FLAG_BASE = 0x2000000, CAPACITY_FLAG_FIRE = 0x800;

// Designs the bar's connections at `angle` [°] (both members) with the
// active design code and reads the side's capacity (side 0 left, 2 right).
// 0 when the side is another value, the bar has no element, the side's
// reinforcement is not available or absent. A joint whose design stopped
// with a message has capacity 0. The result may come from the memo of the
// run (below) instead of a new design; it is the same.
int Nchw1052_Get_Connection_Capacity(int side, int fire, BeamBar* bar, double angle, ConnectionCapacity* capacity);

// The check of one condition point (record side 0 left, 2 right) for the
// collective and load-duration class of `params`. Record results: kmod,
// utilisation of the last row, 0, largest utilisation of the point. A
// capacity or kmod that is not positive fails the point with 99. Returns 1
// when the point was checked, 0 when not (no bar, side not available). The
// bar's connections are left at their 90° state; the governing copies hold
// both sides at the state of the largest utilisation of the run.
int Nchw1052_Check_Fastener_Group(int kind, ConditionPointRecord* record, const PointCheckParams& params, int index);

// Memo of the capacities of one run by bar, side, angle and design code.
struct FastenerGroupMemoStats {
    std::size_t hits = 0, misses = 0, entries = 0;
};
void Reset_Fastener_Group_Memo();
void Enable_Fastener_Group_Memo(bool on);  // on by default
FastenerGroupMemoStats Fastener_Group_Memo_Stats();

// Row distances from the centre of a group of n rows at spacing a [mm]:
// odd n i·a (i = 1 … (n − 1)/2), even n (i + 0.5)·a (i = 0 … n/2 − 1).
// Writes at most `capacity` values; returns the number of rows on one side.
int Fastener_Row_Distances(int n, double a, double* r, int capacity);

// Plugs the check into the point-check tables of both design codes.
void Install_Fastener_Group_Check();
