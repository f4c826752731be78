#include "sections/steel_section_records.h"

SteelSectionHooks Steel_Section_Hooks;

int Call_Steel_Section_Values(const SteelSectionDescription& description, const SteelSectionName& name,
                              const SteelSectionRequest& request, int mode, std::FILE* exchange, std::FILE* report) {
    if (!Steel_Section_Hooks.calc) return 1;
    return Steel_Section_Hooks.calc(description, name, request, mode, exchange, report);
}
