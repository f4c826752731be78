#pragma once
// The national-annex chapters of the print list: the load factors (EC0) and
// the selected parameters of the timber part (EC5) of the active set, and the
// row flags that decide which groups of rows they show for the running
// program.

#include <array>
#include <string>

class KavStream;

// Groups of rows of the EC5 chapter and sheet, in this order.
enum NadEC5Row {
    EC5_ROW_SLENDERNESS = 0,
    EC5_ROW_SAFETY_FACTORS,
    EC5_ROW_KMOD,
    EC5_ROW_KDEF,
    EC5_ROW_DEFLECTION_LIMITS,
    EC5_ROW_CRACK_FACTOR,
    EC5_ROW_NET_DEFLECTION,
    EC5_ROW_CLAUSES,
    EC5_ROW_TORSION,
    EC5_ROW_COUNT
};
extern std::array<int, EC5_ROW_COUNT> Nad_EC5_Rows;

// Sets the EC5 row flags from the display filter and the application.
void Nad_EC5_Row_Flags();

// "Ausgewählte Nachweisparameter des nationalen Anhangs": nothing without an
// EC5 block.
void Nad_Print_EC5_Params(KavStream* print);
// "Lastfaktoren (Hochbau)" and "Lastfaktoren (Brückenbau)" as the display
// filter lets them through; nothing without an EC0 block.
void Nad_Print_EC0_Params(KavStream* print);

// Groups of rows of the masonry chapter and sheet, in the order of the
// display filter: the factors at all, the accidental and seismic rows.
enum NadEC6Row { EC6_ROW_MASONRY_FACTORS = 0, EC6_ROW_EXTRA_SITUATIONS, EC6_ROW_COUNT };
extern std::array<int, EC6_ROW_COUNT> Nad_EC6_Rows;
// Groups of rows of the aluminium chapter and sheet, in the order of the
// display filter: the factors of sections and members (with the joints'
// flag also the joints), the tension rupture factor, the joints.
enum NadEC9Row { EC9_ROW_SECTION_FACTORS = 0, EC9_ROW_TENSION_RUPTURE, EC9_ROW_JOINTS, EC9_ROW_COUNT };
extern std::array<int, EC9_ROW_COUNT> Nad_EC9_Rows;
void Nad_EC6_Row_Flags();
void Nad_EC9_Row_Flags();
// The masonry and aluminium tables; nothing without their block.
void Nad_Print_EC6_Params(KavStream* print);
void Nad_Print_EC9_Params(KavStream* print);

// Groups of rows of the steel chapter, in the order of the display filter.
enum NadEC3Row {
    EC3_ROW_STEEL_FACTORS = 0,
    EC3_ROW_TENSION_RUPTURE,
    EC3_ROW_BOLT_BEARING_NOTE,
    EC3_ROW_JOINTS,
    EC3_ROW_ACCIDENTAL,
    EC3_ROW_LATERAL_TORSIONAL,
    EC3_ROW_PLATE_BUCKLING,
    EC3_ROW_FATIGUE,
    EC3_ROW_CRANE_RUNWAYS,
    EC3_ROW_FIRE,
    EC3_ROW_IMPERFECTIONS,
    EC3_ROW_COUNT
};
extern std::array<int, EC3_ROW_COUNT> Nad_EC3_Rows;
void Nad_EC3_Row_Flags();
// "Ausgewählte Bemessungsparameter des nationalen Anhangs" of the steel
// parts, and its tables; nothing without an EC3 block.
void Nad_Print_EC3_Params(KavStream* print);
void Nad_Print_EC3_1_Part(KavStream* print);
void Nad_Print_EC3_Joints(KavStream* print);
void Nad_Print_EC3_Plate_Buckling(KavStream* print);
void Nad_Print_EC3_Fatigue(KavStream* print);
void Nad_Print_EC3_Crane_Runways(KavStream* print);

// The concrete parameters: 33 row groups, and the chapter with its tables
// for buildings, fire and bridges; nothing without an EC2 block.
extern std::array<int, 33> Nad_EC2_Rows;
void Nad_EC2_Row_Flags();
void Nad_Print_EC2_Params(KavStream* print);
void Nad_Print_EC2_Building(KavStream* print);
void Nad_Print_EC2_Fire(KavStream* print);
void Nad_Print_EC2_Bridges(KavStream* print);

// A print text: UTF-8 turned into code page 850, with the print format's
// inline codes written as "@_" (subscript), "@^" (superscript), "@r"
// (normal), "@H" (heading), the symbols "@g" (gamma) and "@p" (psi), and any
// byte as "@" and two upper-case hex digits ("@C5" for the font's lambda).
std::string Nad_Print_Text(const char* utf8);
// printf of a print text (see Nad_Print_Text) to the print file.
void Nad_Print_Put(KavStream* print, const char* utf8, ...);
