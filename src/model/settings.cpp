#include "model/settings.h"

namespace {
ComponentSettings& settings() {
    static ComponentSettings s;
    return s;
}
}  // namespace

ComponentSettings& Component_Settings() { return settings(); }
void Reset_Component_Settings() { settings() = ComponentSettings{}; }
int& Globale_Format_Version() { return settings().Globale_Format_Version; }
