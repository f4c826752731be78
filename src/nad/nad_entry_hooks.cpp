// Entry points through which host programs reach the national-annex functions:
// the link of a component to its set in the input file, and the print of the
// national-annex chapters of the Eurocode parts the component's checks use.

#include "nad/nad_entry_hooks.h"

#include <string>

#include "base/textfile.h"
#include "nad/nad_legacy.h"
#include "nad/nad_set.h"
#include "nad/nad_set_checks.h"

int Nad_Write_Link(std::FILE* f) {
    // The name the component is linked to; on first use this activates
    // "Deutschland".
    const std::string active = Nad_Get_Active_Name();
    // A set the component names that does not exist here stays named.
    const std::string name = Nad_Set_Checks().missing_linked_name.value_or(active);
    if (!f) return 0;
    std::fputs("\n\nACTIV_NADNAME\n", f);
    const int quoted = Write_Quoted_String(f, name);
    std::fputc('\n', f);
    return quoted == 0 && !std::ferror(f) ? 1 : 0;
}

int Nad_Write_Link_Hook(std::FILE* f) { return Nad_Write_Link(f); }

NadChapterPrints Nad_Chapter_Prints;

void Nad_Reset_Chapter_Prints() { Nad_Chapter_Prints = NadChapterPrints{}; }

namespace {
void Print_Chapter(void (*chapter)(KavStream*), KavStream* print) {
    if (chapter) chapter(print);
}
}  // namespace

void Nad_Print_Factors_If_Used(KavStream* print) {
    const int used = Nad_Count_EC2_Checks() + Nad_Count_EC3_Checks() + Nad_Count_EC5_Checks() +
                     Nad_Count_EC6_Checks() + Nad_Count_EC9_Checks();
    if (used > 0) Print_Chapter(Nad_Chapter_Prints.ec0, print);
}

void Nad_Print_Factors_Hook(KavStream* print) { Nad_Print_Factors_If_Used(print); }

void Nad_Print_Used_Parts(KavStream* print) {
    const NadChapterPrints& c = Nad_Chapter_Prints;
    if (Nad_Count_EC2_Checks()) Print_Chapter(c.ec2, print);
    if (Nad_Count_EC3_Checks()) Print_Chapter(c.ec3, print);
    if (Nad_Count_EC5_Checks()) Print_Chapter(c.ec5, print);
    if (Nad_Count_EC6_Checks()) Print_Chapter(c.ec6, print);
    if (Nad_Count_EC9_Checks()) Print_Chapter(c.ec9, print);
}
