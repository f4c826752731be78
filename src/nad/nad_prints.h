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

// Puts the chapter writers into Nad_Chapter_Prints.
void Nad_Install_Chapter_Prints();

// A print text: UTF-8 turned into code page 850, with the print format's
// inline codes written as "@_" (subscript), "@^" (superscript), "@r"
// (normal), "@H" (heading) and the symbols "@g" (gamma) and "@p" (psi).
std::string Nad_Print_Text(const char* utf8);
// printf of a print text (see Nad_Print_Text) to the print file.
void Nad_Print_Put(KavStream* print, const char* utf8, ...);
