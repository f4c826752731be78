// Messages of the print view: facility 6 ("PVWERR: ") of the coded errors, its
// counted registration, and two handlers a caller may install with
// errSetHandler: one shows the message in a message box, one writes it into the
// print output.

#include "diagrams/view_messages.h"

#include "printlist/kav_stream.h"

int Pvw_Max_Status = 0;
std::string Pvw_Message_Text;
bool Pvw_Abandon = false;
KavStream* Pvw_Report_Stream = nullptr;

int Pvw_Err_Acquire() {
    pvwErrAcquire();
    return PVWERR_Counter;
}

void Pvw_Err_Release() {
    if (PVWERR_Counter > 0) pvwErrRelease();
}

void Reset_Pvw_Messages() {
    Pvw_Max_Status = 0;
    Pvw_Message_Text.clear();
    Pvw_Abandon = false;
    Pvw_Report_Stream = nullptr;
}
