// The body of the section "Nachweise" of the component input file: read, merged
// and written by the checks library, which fills these hooks at start-up (the
// beam model sits below it).

#include "model/checks_body.h"

#include "combination/checkset.h"
#include "loads/loadmodel.h"

ChecksBodyHooks& Checks_Body_Hooks() {
    static ChecksBodyHooks hooks;
    return hooks;
}


void Install_Checks_Hooks() {
    if (Checks_Body_Hooks().install) Checks_Body_Hooks().install();
}

int Read_Checks_Body(std::FILE* f) {
    Install_Checks_Hooks();
    if (Checks_Body_Hooks().read) return Checks_Body_Hooks().read(f);
    auto set = Read_NchwCheckSet(f, Einw_Action_List().get());
    if (!set) return 0;
    Nchw_Check_Set() = std::move(set);
    return 1;
}

int Merge_Checks_Body(std::FILE* f) {
    Install_Checks_Hooks();
    if (Checks_Body_Hooks().merge) return Checks_Body_Hooks().merge(f);
    return Read_NchwCheckSet_All(f, Einw_Action_List().get(), Nchw_Check_Set());
}

int Write_Checks_Body(std::FILE* f) {
    if (Checks_Body_Hooks().write) return Checks_Body_Hooks().write(f);
    if (Nchw_Check_Set()) return Write_NchwCheckSet(f, Nchw_Check_Set().get());
    // A component without a check set writes an empty one, so that its file
    // reads back.
    auto empty = Create_NchwCheckSet();
    return Write_NchwCheckSet(f, empty.get());
}
