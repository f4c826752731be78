#pragma once
// Design of one joint of dowel-type fasteners or connectors, its input check,
// and the steps of the calculation shared by every fastener kind.

#include "connections/conn_messages.h"
#include "connections/conn_records.h"

// Designs one joint. `in` is a copy the calculation may change; `out` is
// zeroed and filled. Returns 0 or the code of the first rule that stopped
// the calculation; a failing input check leaves `out` untouched.
ConnMessageCode Calc_Connection(ConnectionInput in, ConnectionResult& out);

// The rules of fastener, members and dimensions the design codes and the
// screw approvals do not cover: the code of the first that fails, 0 when all
// pass. Writes nothing.
ConnMessageCode Check_Connection_Input(const ConnectionInput& in);

// --- Steps shared with the stand-alone axial calculation ---------------------

// kmod_1 and kmod_2 of the result from the materials (or kmod_given).
void Conn_Set_Kmod(const ConnectionInput& in, ConnectionResult& out);
// fc,90 [N/mm2] handed to the withdrawal rules.
double Conn_Withdrawal_Fc90(const ConnectionInput& in);
// Penetration depth into the point-side member: Calc_Penetration_Case for
// the dowel-type kinds, t2 for the others.
double Conn_Penetration_Depth(const ConnectionInput& in, const ConnectionResult& out);
// Length and penetration rules of nails, staples and screws: runs the
// penetration case (writes penetration and shear_planes_used), then sets
// d_ef, dk, shortens length and l_ef. Returns 0, 6, 7 or 8, and -1 when
// the fastener has no diameter or length (no kernel runs).
int Conn_Apply_Length_Rules(ConnectionInput& in, ConnectionResult& out);
// Minimum spacings of both members into a_min_1, a_min_2 and the rules.
void Conn_Set_Spacings(const ConnectionInput& in, ConnectionResult& out);
// Bearing of an aluminium plate member (member 1 or 2) after a kernel.
void Conn_Check_Alu_Plate_Bearing(const ConnectionInput& in, int member, ConnectionResult& out);
