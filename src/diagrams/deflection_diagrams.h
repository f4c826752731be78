#pragma once
// The deflection checks' results along the beam in the deflection views:
// per check case the minimum and maximum deflection over its load
// collectives, and the governing deflection, in millimetres; members of one
// case share one value range. DIN EN 1995: inst, fin and net,fin of
// "Verformungen"; DIN 1052: Fall A and Fall B of "Verf. selten" and the case
// of "Verf. quasiständig".

enum DEFLECTION_MEMBER {
    DEF_EC5_INST_PAIR, DEF_EC5_INST_GOV,
    DEF_EC5_FIN_PAIR, DEF_EC5_FIN_GOV,
    DEF_EC5_NET_PAIR, DEF_EC5_NET_GOV,
    DEF_EC5_CAMBER,
    DEF_DIN_A_PAIR, DEF_DIN_A_GOV,
    DEF_DIN_B_PAIR, DEF_DIN_B_GOV,
    DEF_DIN_QUASI_PAIR, DEF_DIN_QUASI_GOV,
    DEF_DIN_CAMBER,
    DEFLECTION_MEMBER_COUNT
};

const char* Deflection_Title(int member);
// The availability kind (16, 17, 18; 19 for the camber, never shown).
int Deflection_Condition(int member);
void Draw_Deflection_Check(int member, int x0, int y0, int x1, int y1);
// The shared range of the member's case (from -0.01 ... 0.01).
void Deflection_Group_Range(int member, double* lo, double* hi);
// "Extr. DURCHBIEGUNG (Hauptträger)": the main beam's deflection envelope
// (run slots 16 and 17, metres) of the current check view's run, for a menu
// of the code (1 DIN EN 1995, 2 DIN 1052), drawn in millimetres.
void Draw_Main_Beam_Deflection(int code, int x0, int y0, int x1, int y1);
