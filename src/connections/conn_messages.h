#pragma once
// Message codes of the connection design and their German texts (code page
// 850; the display fonts draw 0x8C as a diameter sign, 0xF2 >=, 0xF3 <=,
// 0xA3 Delta and 0xCB rho).
//
// 0 passed; 1..159 a failed rule, a warning or a hint; 1000..1022 notes on
// the rules applied. Every text is returned as an owned string.

#include <string>
#include <vector>

using ConnMessageCode = int;

// Short text of a code under the active design code. A code without a text
// of its own under that code shows its DIN 1052 text where there is one,
// otherwise "Meldung Nr. <code>"; code 0 gives an empty text.
std::string Get_Connection_Error_Text(ConnMessageCode code);
// Long text of a code; a code without a long text under the active design
// code shows its DIN 1052 long text where there is one, else an empty text.
std::string Get_Connection_Note_Text(ConnMessageCode code);
// The long text in code page 1252 with the symbols written as letters.
std::string Get_Connection_Note_Text_Alt(ConnMessageCode code);

// The two code lists of the connection module (at most 500 codes each).
struct ConnectionCodeLists {
    static constexpr std::size_t kCapacity = 500;
    std::vector<int> first;
    std::vector<int> second;
};
extern ConnectionCodeLists Connection_Code_Lists;
void Reset_Connection_Code_Lists();
void Add_Connection_Code(int list, int code);  // list 0 first, 1 second; full lists drop it
