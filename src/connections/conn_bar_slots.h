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

// What the joint check of a built-up section found at the bar's last
// point checked; index 2·j + k for joint j (0 flange 1, 1 flange 2) and
// stiffness state k (0 ultimate, 1 final).
struct BuiltUpJointValues {
    std::array<double, 4> fastener_force{};  // kN per fastener
    std::array<double, 4> glue_shear{};      // N/mm², magnitude
    std::array<double, 2> glue_strength{};   // N/mm², design value per joint
    double fv0_d = 0;                        // N/mm², web shear strength of the buckling check
};

struct BarConnectionSlots {
    ConnectionSlot left, right;        // reinforcement to main beam
    ConnectionSlot joint_1, joint_2;   // parts of a built-up section
    ConnectionSlot governing_left, governing_right;  // input and result only
    BuiltUpJointValues built_up;
};
