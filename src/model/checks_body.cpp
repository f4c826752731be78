#include "model/checks_body.h"

ChecksBodyHooks& Checks_Body_Hooks() {
    static ChecksBodyHooks hooks;
    return hooks;
}

void Install_Checks_Hooks() {
    if (Checks_Body_Hooks().install) Checks_Body_Hooks().install();
}
int Read_Checks_Body(std::FILE* f) { return Checks_Body_Hooks().read ? Checks_Body_Hooks().read(f) : 0; }
int Merge_Checks_Body(std::FILE* f) { return Checks_Body_Hooks().merge ? Checks_Body_Hooks().merge(f) : 0; }
int Write_Checks_Body(std::FILE* f) { return Checks_Body_Hooks().write ? Checks_Body_Hooks().write(f) : 0; }
