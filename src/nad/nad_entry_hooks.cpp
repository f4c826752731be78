// Entry points through which host programs reach the national-annex functions:
// the link of a component to its set in the input file, and the print of the
// national-annex chapters of the Eurocode parts the component's checks use.

#include "nad/nad_entry_hooks.h"

#include <string>

#include "base/textfile.h"
#include "nad/nad_legacy.h"
#include "nad/nad_prints.h"
#include "nad/nad_set.h"
#include "nad/nad_set_checks.h"

int Nad_Write_Link(std::FILE* f) {
    // The name the component is linked to; on first use this activates
    // "Deutschland".
    const std::string active = Nad_Get_Active_Name();
    // A set the component names that does not exist here stays named, and
    // so does a set named by another of its names.
    const NadSetChecks& checks = Nad_Set_Checks();
    const std::string name = checks.missing_linked_name.value_or(checks.linked_name_as_written.value_or(active));
    if (!f) return 0;
    std::fputs("\n\nACTIV_NADNAME\n", f);
    const int quoted = Write_Quoted_String(f, name);
    std::fputc('\n', f);
    return quoted == 0 && !std::ferror(f) ? 1 : 0;
}

int Nad_Write_Link_Hook(std::FILE* f) { return Nad_Write_Link(f); }

void Nad_Print_Factors_If_Used(KavStream* print) {
    const int used = Nad_Count_EC2_Checks() + Nad_Count_EC3_Checks() + Nad_Count_EC5_Checks() +
                     Nad_Count_EC6_Checks() + Nad_Count_EC9_Checks();
    if (used > 0) Nad_Print_EC0_Params(print);
}

void Nad_Print_Factors_Hook(KavStream* print) { Nad_Print_Factors_If_Used(print); }

void Nad_Print_Used_Parts(KavStream* print) {
    if (Nad_Count_EC2_Checks()) Nad_Print_EC2_Params(print);
    if (Nad_Count_EC3_Checks()) Nad_Print_EC3_Params(print);
    if (Nad_Count_EC5_Checks()) Nad_Print_EC5_Params(print);
    if (Nad_Count_EC6_Checks()) Nad_Print_EC6_Params(print);
    if (Nad_Count_EC9_Checks()) Nad_Print_EC9_Params(print);
}
