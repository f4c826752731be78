// Start-up wiring of the input sheets: the beam model's fastener layout
// hooks and the question before a change of the design code.

#include "sheets/sheet_hooks.h"

#include "model/settings.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "sheetdata/fastener_positions.h"

int Ask_Design_Code_Change() {
    Init_Message();
    Fill_Message(Cp850("       Beim Wechsel der Norm müssen folgende Anpassungen durchgeführt werden:"));
    Fill_Message(Cp850("       Nicht zur Norm gehörige Nachweise werden gelöscht."));
    Fill_Message("       Die Nachweisoptionen werden angepasst.");
    Fill_Message("       ");
    Fill_Message(Cp850("       Soll die Norm geändert werden ?"));
    Set_Message_Symbol(2, 1, 2, 3);
    return Answer_is_Yes(1);
}

void Install_Sheet_Hooks() {
    Install_Fastener_Layout_Hooks();
    Global_Data_Hooks().confirm_norm_change = Ask_Design_Code_Change;
}
