// Editing the component's checks and actions in this process: the calculation
// side's models go through the exchange file into the editors' models, the
// checks manager or the actions editor runs, and a confirmed edit is read back.

#include "checkset/editor_round_trips.h"

#include <cstdio>
#include <memory>

#include "checkset/checks_manager.h"
#include "checkset/exchange_file.h"
#include "checkset/nchw_block.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_sync.h"
#include "checkset/xnchw_block.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/input_file.h"
#include "nad/nad_link.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/tools.h"

namespace {

void Register_Extra_Buttons() {
    RoundTripState& s = Round_Trip_State();
    if (s.Nchw_Manager_Buttons_Added) return;
    // The component's option bits: the design code and the input file set them.
    const int o = Nchw_Edit_Options();
    if (o & 0x10)
        Add_Nchw_Extra_Button("NAD\\Nad-EC2-Button.bmp", "Parameter der nationalen\nAnwendungsdokumente (EC2)",
                              Nad_Run_Selection);
    if ((o & 0x20) && s.Nad_Button_Enabled)
        Add_Nchw_Extra_Button("NAD\\Nad-EC2-Button.bmp", "Parameter der nationalen\nAnwendungsdokumente",
                              Run_Nad_Selection_Button);
    if (o & 0x08)
        Add_Nchw_Extra_Button("dtlnchwb.bmp",
                              (o & 0x40) ? "Kontrollpunkte\nbearbeiten" : "Detailnachweispunkte\nbearbeiten",
                              Run_Detail_Points_Hook);
    s.Nchw_Manager_Buttons_Added = 1;
}

int Id(const HeadRecord* r) { return r ? r->head.id : -1; }

}  // namespace

RoundTripState& Round_Trip_State() {
    static RoundTripState s;
    return s;
}
void Reset_Round_Trip_State() { Round_Trip_State() = RoundTripState{}; }

int Run_Nad_Selection_Button() {
    RoundTripState& s = Round_Trip_State();
    if (!s.Nad_Button_Enabled) return 0;
    if (s.Nad_Prepare_Hook) s.Nad_Prepare_Hook();
    return Nad_Run_Selection();
}

int Run_Detail_Points_Hook() {
    const auto hook = Round_Trip_State().Detail_Points_Hook;
    return hook ? hook() : 0;
}

int Edit_Nachweise_Request(NchwEditRequest* request) {
    if (request && (request->flags & NCHW_EDIT_SEPARATE_PROGRAM)) {
        // The separate checks editor: started through the environment's tool
        // start; when it is not available nothing has changed.
        const std::string name = Nchw_Exchange_Filename();
        const char* argv[] = {"LUMAPREX.EXE", name.c_str(), nullptr};
        if (!name.empty()) VURSpawnv(0, "LUMAPREX.EXE", argv);
        Report_Nchw_Edit_Failed(2);
        return 0;
    }
    // The calculation side into the editor model (the exchange file is gone
    // again afterwards).
    if (!Load_Nchw_Editor_Model()) {
        Report_Nchw_Edit_Failed(2);
        return 0;
    }
    Register_Extra_Buttons();
    NchwEditArgs args;
    NchwEditArgs* use = nullptr;
    if (request) {
        args.flags = request->flags | 0x80;
        args.open = {Id(request->check), Id(request->lkom), Id(request->extr), Id(request->gen)};
        args.filter = request->filter;
        use = &args;
    }
    if (Nchw_Main_Sheet(use) != 1) return 0;
    int read = 0;
    {
        // A new file replaces whatever has the name (a link is not followed);
        // it goes again at the end of the block, or at a signal.
        ExchangeFile file(Nchw_Exchange_Filename());
        std::FILE* f = file.open("w");
        const bool whole = f && Write_XNchw_Block(f);
        if (f && file.close() && whole && (f = file.open("r"))) {
            std::unique_ptr<NchwCheckSet> fresh = Read_Nchw_Block_New(f, Einw_Action_List().get());
            if (fresh) {
                // Names longer than the editor's fields stay whole where
                // they were not changed.
                Keep_Whole_Names(*fresh, Nchw_Check_Set().get());
                Nchw_Check_Set() = std::move(fresh);
                read = 1;
            }
        }
    }
    if (read != 1) {
        // The set stays as it was; the user must know his edits are lost.
        Init_Message();
        Fill_Message(Cp850("Die Änderungen an den Nachweisen"));
        Fill_Message(Cp850("konnten nicht übernommen werden!"));
        Draw_Message();
        Report_Nchw_Edit_Failed(2);
        return 0;
    }
    if (request && Nchw_Check_Set()) {
        request->check = nullptr;
        for (auto& c : Nchw_Check_Set()->checks)
            if (c && c->head.id == args.open[0]) {
                request->check = c.get();
                break;
            }
    }
    return 1;
}

int Edit_Nachweise_All() {
    NchwEditRequest r;
    r.flags = Round_Trip_State().Nchw_Edit_Flags;
    r.filter = Round_Trip_State().Nchw_Filter_Hook;
    return Edit_Nachweise_Request(&r);
}

int Edit_Nachweise(CalcNchw* check) {
    NchwEditRequest r;
    r.flags = Round_Trip_State().Nchw_Edit_Flags;
    r.filter = Round_Trip_State().Nchw_Filter_Hook;
    r.check = check;
    return Edit_Nachweise_Request(&r);
}
