#pragma once
// The sheet "Programmgestütze Erzeugung von Lastkollektiv-Tabellen": the
// engineer picks a superposition rule, the leading action (or main versus
// secondary combination), the check and combination kind or the γ(G)
// variant and the load cases taking part; the generate button stores the
// settings in the collective and replaces its rows by the factor rows of
// those settings. Cancel leaves the collective as it was.
//
// The collective's fields: `rule` the rule bit, `basis` the leading action's
// index in the action list (or 0 main / 1 secondary combination),
// `checkKind` and `combination` their bits, `extra[0]` the γ(G) variant.

#include <vector>

#include "checkset/nchw_model.h"

// The choices of the sheet as list indexes.
struct LkomTableChoice {
    int rule = 0;   // 0 DIN 1055-100, 1 Eurocode, 2 DIN 18800, 3 charakteristisch, 4 DIN 1072, 5 Brückenbau
    int lead = -1;  // entry of the leading-action list (−1 none)
    int main = 0;   // 0 Hauptkombination, 1 Nebenkombination
    int kind = 0;   // 0 Tragfähigkeit, 1 Gebrauchstauglichkeit
    int comb = 0;   // 0 selten, 1 häufig, 2 quasiständig
    int gamma = 0;  // γ(G) variant 0..2
};

// Activity of the six lists (1 in use, 0 switched off): rule, leading
// action, check kind, combination kind, γ(G), main/secondary.
struct LkomTableActivity {
    int rule = 1, lead = 0, kind = 0, comb = 0, gamma = 0, main = 0;
};
LkomTableActivity Lkom_Table_Activity(int rule, int kind);

// Indexes into the action list of the actions that may lead (category above 1).
std::vector<int> Lkom_Table_Lead_Actions();
// The choices a collective opens with.
LkomTableChoice Lkom_Table_Open_Choice(const NchwLkom& lkom);
// Marks of the selection lists from the collective's rows (load cases
// unmarked and unfavourable first; imperfections only when they take part).
void Lkom_Table_Marks_From_Rows(const NchwLkom& lkom, bool imperfections);
// Whether the type allows entry i of the rule (0), check-kind (1) or
// combination-kind (2) list.
bool Lkom_Table_Allowed(const NchwType* type, int list, int index);
// Stores the choices in the collective and rebuilds its rows.
void Lkom_Table_Store(const NchwType* type, NchwLkom& lkom, const LkomTableChoice& choice);

// The modal sheet.
void Lkom_Table_Dialog(const NchwType* type, NchwLkom* lkom);

struct LkomTableDialogState {
    int centre_x = -1, centre_y = -1;
};
LkomTableDialogState& Lkom_Table_Dialog_State();
void Reset_Lkom_Table_Dialog();
