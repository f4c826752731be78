#pragma once
// The sheet "Generierung benutzerdefinierter Extremierungsvorschriften": the
// engineer chooses the superposition rule, the basis (actions or load
// cases), the kind of check, the combination type or the γG variant and
// marks the actions or load cases taking part; the generate button stores
// the settings in the extremisation rule and replaces its rows by the
// user-defined rows of those settings. Cancel changes nothing of the rule.
//
// The rule's fields: `rule` the rule code 2^i, `basis` 0 actions / 1 load
// cases, `checkKind` 1 or 2, `combination` 1, 2 or 4, `extra[0]` the γG
// variant; `std…` their standard values.

#include "checkset/nchw_model.h"

struct UserExtrChoice {
    int rule = 1;   // 0 DIN 1055-100, 1 Eurocode, 2 DIN 18800, 3 alte Norm, 4 DIN 1072, 5 Brückenbau
    int basis = 0;  // 0 Einwirkungen, 1 Lastfälle
    int kind = 0;   // 0 Tragfähigkeit, 1 Gebrauchstauglichkeit
    int comb = 0;   // 0 selten, 1 häufig, 2 quasiständig
    int gamma = 0;
};
// List activities: 1 active, −2 fixed, −3 switched off.
struct UserExtrActivity {
    int rule = 1, basis = 1, kind = 1, comb = -3, gamma = -3;
};
UserExtrActivity User_Extr_Activity(const NchwType* type, const UserExtrChoice& c);
UserExtrChoice User_Extr_Open_Choice(const NchwExtr& rule);
// Whether the type allows entry i of the rule (0), kind (1) or combination (2) list.
bool User_Extr_Allowed(const NchwType* type, int list, int index);
// The marks of the selection lists from the rule's rows (imperfections keep theirs).
void User_Extr_Marks_From_Rows(const NchwExtr& rule);
// Every action below category 99 marked (the standard button).
void User_Extr_Standard_Marks();
// Stores the choices and rebuilds the rows from the marks as they stand.
void User_Extr_Store(const Nchw* check, NchwExtr& rule, const UserExtrChoice& c);

// Always 0.
int Edit_User_Extr_Rule_Sheet(Nchw* check, NchwExtr* rule);

struct UserExtrSheetState {
    int centre_x = -1, centre_y = -1;
};
UserExtrSheetState& User_Extr_Sheet_State();
void Reset_User_Extr_Sheet();
