// Records shared by the section records of steel parts and the steel section
// computation and checks: the section head, the request record, and the hook
// table through which this library reaches the steel section computation of the
// steel library (installed by Install_Steel_Section_Hooks there).

#include "sections/steel_section_records.h"

#include "base/text_tools.h"

SteelSectionHooks Steel_Section_Hooks;

int Call_Steel_Section_Values(const SteelSectionDescription& description, const SteelSectionName& name,
                              const SteelSectionRequest& request, int mode, std::FILE* exchange, std::FILE* report) {
    if (!Steel_Section_Hooks.calc) return 1;
    return Steel_Section_Hooks.calc(description, name, request, mode, exchange, report);
}

std::string Section_Profile_Name(const SteelSectionName& name) {
    std::string s = name.size() > 4 ? name.substr(4) : std::string{};
    Trim_Trailing_Blanks(s);
    return s;
}
