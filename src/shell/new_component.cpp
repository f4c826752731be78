// The model of a new component of the current variant: one span of 5.0 m on two
// rigid supports, no actions, the variant's default check set (from its check-
// settings file when present), default view and scales.

#include "shell/new_component.h"

#include "base/memory_file.h"
#include "base/textfile.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/scale_settings.h"
#include "model/settings.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "shell/save.h"
#include "shell/setup.h"

namespace {

void rigid_support(BeamBar* bar) {
    TimberElement& e = *bar->element;
    e.fixity = {FIXITY_RIGID, FIXITY_NONE, FIXITY_NONE};
    e.translation_on = {1, 0, 0};
    e.rotation_on = {0, 0, 0};
}

// The variant's default checks: the body of its check-settings file (one
// integer, then the body) when the file is there; else no checks.
void default_checks() {
    Nchw_Check_Set() = Create_NchwCheckSet();
    const char* folder = CurOb_Privat_Datapath();
    const std::string& ini = Input_File_State().Nchw_Ini_Filename;
    if (!folder || ini.empty()) return;
    FilePtr f(std::fopen(Data_File_Path(folder, ini).c_str(), "rb"));
    int word = 0;
    if (f && Scan_Decimal_Int(f.get(), word)) Read_Checks_Body(f.get());
}

}  // namespace

void Make_New_Component_Model() {
    Clear_Model();
    Einw_Action_List() = Create_LoadModel();
    BeamBar* first = Insert_Bar(nullptr);
    first->length = NEW_COMPONENT_SPAN;
    BeamBar* end = Insert_Bar(first);
    end->length = 0;
    rigid_support(first);
    rigid_support(end);
    Renumber_Bars();
    Component_Settings().Input_Assistant_Pending = 1;
    if (Component_Settings().Component_Variant == VARIANT_FLOOR) {
        Component_Settings().room_width = NEW_FLOOR_ROOM_WIDTH;
        // Every side's charring depth automatic: d_ef by DIN EN 1995-1-2,
        // 4.2.2 for the fire duration until the user enters one.
        Component_Settings().fire_exposure[3].fill(1);
    }
    View_Settings() = ViewSettings{};
    Reset_Scale_Settings();
    Input_File_Versions().checks = 1;
    Input_File_State().checks_version_write = 1;
    default_checks();
}

namespace {

std::string written_bytes() { return Written_To_Memory(Write_Input_File).value_or(std::string()); }

}  // namespace

int Write_New_Component_Template(const std::string& path) {
    Make_New_Component_Model();
    return Write_Settled_Component(path);
}

int Write_Settled_Component(const std::string& path) {
    // The file is what the component read from it saves unchanged: read
    // back as at start-up, calculated as the first save does (which derives
    // the material values of the design code), and written again until the
    // bytes stay.
    std::string bytes = written_bytes();
    for (int pass = 0; pass < 3 && !bytes.empty(); ++pass) {
        std::FILE* f = std::tmpfile();
        if (!f) return 1;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::rewind(f);
        const int read = Read_Input_File(f);
        std::fclose(f);
        if (read != 0) return 1;
        Start_Calculation();
        const std::string again = written_bytes();
        const bool stable = again == bytes;
        bytes = again;
        if (stable) break;
    }
    if (bytes.empty()) return 1;
    return Write_File_Atomically(path, bytes) ? 0 : 1;
}
