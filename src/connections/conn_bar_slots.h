#pragma once
// The connections a bar carries with it: for a beam with lateral
// reinforcements the joint of each reinforcement to the main beam, for a
// built-up section the one or two joints between its parts, and the copies
// of both reinforcement joints at the state that governed the fastener-group
// check. Each slot keeps the input the bar's connection step formed, the
// result of the connection design and its message code.

#include <array>

#include "connections/conn_messages.h"
#include "connections/conn_records.h"

// Indices of the hole values a bar's connection step adds to a result's
// caller values: hole diameter [mm] and hole area [mm²] in the main member
// and in the side member. Values the step does not write stay 0.
inline constexpr int HOLE_D_MAIN = 0, HOLE_AREA_MAIN = 1, HOLE_D_SIDE = 2, HOLE_AREA_SIDE = 3;

struct ConnectionSlot {
    ConnectionInput input = New_Fastener_Record();
    ConnectionResult result;
    ConnMessageCode code = 0;

    static ConnectionInput New_Fastener_Record() {
        ConnectionInput in;
        Init_Fastener_Record(in);
        return in;
    }
};

struct BarConnectionSlots {
    ConnectionSlot left, right;        // reinforcement to main beam
    ConnectionSlot joint_1, joint_2;   // parts of a built-up section
    ConnectionSlot governing_left, governing_right;  // input and result only
};
