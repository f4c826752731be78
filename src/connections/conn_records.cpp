// The two records every operation of the connection design exchanges:
// `ConnectionInput` describes one joint (the fastener, the two members it
// joins, the angles of the forces, the method and the options) and
// `ConnectionResult` receives its capacities, governing rules and the
// intermediate values the sheets, the checks and the print list show.

#include "connections/conn_records.h"

void Init_Fastener_Record(ConnectionInput& in) {
    in = ConnectionInput{};
    in.fastener_kind = 30;
    in.catalogue_entry = 3;
    in.washer_d = 32.0;
    in.d = 2.8;
    in.dk = 6.0;
    in.length = 65.0;
    in.l_ef = 60.0;
    in.d_bolt = -1.0;
    in.t1 = 80.0;
    in.t2 = 160.0;
    in.grade_1 = 5;
    in.grade_2 = 5;
    in.crown_angle_1 = 90.0;
    in.crown_angle_2 = 90.0;
    in.screw_angle = 90.0;
    in.gamma_M_1 = 1.3;
    in.gamma_M_2 = 1.3;
    in.gamma_M_steel = 1.1;
    in.steel_grade = 23;
    in.method = 1;
    in.shear_planes = 1;
    in.load_duration_class = 2;
    in.nail_spacing_option = 1;
    in.kmod_from_materials = 1;
    in.kmod_given = -1.0;
    in.moisture_content = 20.0;
}
