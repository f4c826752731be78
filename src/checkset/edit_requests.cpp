// Editing the component's actions in the actions editor, in this process: the
// load model goes through the exchange file into the editor's model, the
// editor's main sheet runs, a confirmed edit is read back into the load model
// and the check set follows the changed actions.

#include "checkset/edit_requests.h"

#include <cstdio>
#include <memory>
#include <string>

#include "actions/xeinw_block.h"
#include "actions/xeinw_print.h"
#include "actions/xeinw_query.h"
#include "actions/xeinw_sheet.h"
#include "checkset/editor_round_trips.h"
#include "checkset/einw_block.h"
#include "checkset/exchange_file.h"
#include "checkset/nchw_block.h"
#include "checkset/nchw_print.h"
#include "checkset/nchw_sync.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/tools.h"
#include "printlist/kav_stream.h"

namespace {

// The editor knows actions and load cases by their running numbers.
int Running_Number(const HeadRecord* r) { return r ? r->head.value : -1; }

Einwirkung* Find_Einw(int number) {
    if (!Einw_Action_List() || number < 0) return nullptr;
    for (auto& a : Einw_Action_List()->actions)
        if (a->head.value == number) return a.get();
    return nullptr;
}

// Every action numbers its load cases from 1: a load case is looked for in
// its action; only without an action anywhere.
Lastfall* Find_Lf(int einw_number, int number) {
    if (!Einw_Action_List() || number < 0) return nullptr;
    if (const Einwirkung* a = Find_Einw(einw_number)) {
        for (auto& l : a->load_cases)
            if (l->head.value == number) return l.get();
        return nullptr;
    }
    for (auto& a : Einw_Action_List()->actions)
        for (auto& l : a->load_cases)
            if (l->head.value == number) return l.get();
    return nullptr;
}

// After a read-back: the load case asked for, else the action's first load
// case, else the first action with load cases.
void Renew_Request(EinwEditRequest& r, int lf_id, int einw_id) {
    r.action = nullptr;
    r.load_case = nullptr;
    if (Lastfall* l = Find_Lf(einw_id, lf_id)) {
        r.load_case = l;
        r.action = l->action;
        return;
    }
    if (Einwirkung* a = Find_Einw(einw_id); a && !a->load_cases.empty()) {
        r.action = a;
        r.load_case = a->load_cases.front().get();
        return;
    }
    if (!Einw_Action_List()) return;
    for (auto& a : Einw_Action_List()->actions)
        if (!a->load_cases.empty()) {
            r.action = a.get();
            r.load_case = a->load_cases.front().get();
            return;
        }
}

NchwEditRequest Nchw_Request() {
    NchwEditRequest r;
    r.flags = Round_Trip_State().Nchw_Edit_Flags;
    r.filter = Round_Trip_State().Nchw_Filter_Hook;
    return r;
}

}  // namespace

EinwEditState& Einw_Edit_State() {
    static EinwEditState s;
    return s;
}

XEinwArgs Einw_Edit_Args(const EinwEditRequest& r) {
    XEinwArgs a;
    a.flags = r.flags | 0x9e0;
    a.select_einw = a.protect_einw = Running_Number(r.action);
    a.select_lf = a.protect_lf = Running_Number(r.load_case);
    a.select_imperf = a.protect_imperf = -1;
    if (r.flags & 0x20) {
        for (int bit = 0; bit < 6; ++bit)
            if (r.suboption & (1 << bit)) a.list_a.push_back(bit);
    } else {
        a.list_a = {r.suboption};
    }
    a.list_b = (r.flags & 0x40) ? r.first_list : std::vector<int>{1, 999, 2};
    a.list_c = (r.flags & 0x800) ? r.second_list : std::vector<int>{0, 999, 1, 2};
    return a;
}

int Edit_Einw_Request(EinwEditRequest* request) {
    const std::string name = Nchw_Exchange_Filename();
    if (name.empty()) {
        Report_Nchw_Edit_Failed(1);
        return 0;
    }
    if (request && (request->flags & EINW_EDIT_SEPARATE_PROGRAM)) {
        // The separate actions editor: started through the environment's tool
        // start; when it is not available nothing has changed.
        const char* argv[] = {"LUMAKORB.EXE", name.c_str(), nullptr};
        VURSpawnv(0, "LUMAKORB.EXE", argv);
        Report_Nchw_Edit_Failed(1);
        return 0;
    }
    ExchangeFile file(name);
    auto stop = [&] {
        file.remove();
        Free_XEinw_All();
        Report_Nchw_Edit_Failed(1);
        return 0;
    };
    std::FILE* f = file.open("w+");
    if (!f || !Write_Einw_Block(f)) return stop();
    std::rewind(f);
    if (Read_XEinw_Block(f) != XEINW_READ_COMPLETE || std::ferror(f)) return stop();
    XEinwArgs args;
    XEinwArgs* use = nullptr;
    if (request) {
        args = Einw_Edit_Args(*request);
        use = &args;
    }
    if (XEinw_Main_Sheet(use) == 0) return stop();
    f = file.open("w");
    if (!f) return stop();
    const bool written = Write_XEinw_Block(f) == 1;
    if (!file.close() || !written) return stop();
    f = file.open("r");
    const int read = f ? Read_Einw_Block(f) : 0;
    const bool ok = read == 1 && f && !std::ferror(f);
    if (ok && request) {
        const int lf_id = Running_Number(request->load_case) >= 0 ? Running_Number(request->load_case) : args.select_lf;
        const int einw_id = Running_Number(request->action) >= 0 ? Running_Number(request->action) : args.select_einw;
        Renew_Request(*request, lf_id, einw_id);
    }
    // The checks follow the actions, whether or not the read succeeded.
    if (Nchw_Check_Set()) Sync_Nchw_Models();
    file.remove();
    Free_XEinw_All();
    if (!ok) {
        // The load model stays as it was; the user must know the edits are lost.
        Init_Message();
        Fill_Message(Cp850("Die Änderungen an den Einwirkungen"));
        Fill_Message(Cp850("konnten nicht übernommen werden!"));
        Draw_Message();
        Report_Nchw_Edit_Failed(1);
        return 0;
    }
    return 1;
}

namespace {

// The request of the wrappers: the editor's remembered flags and lists.
EinwEditRequest Einw_Wrapper_Request() {
    const EinwEditState& s = Einw_Edit_State();
    EinwEditRequest r;
    r.flags = s.Einw_Edit_Flags | 0xa40;
    r.suboption = (s.Einw_Edit_Flags & 0x20) ? s.Einw_Edit_Suboption : s.Einw_View_Norm;
    r.first_list = s.first_list;
    r.second_list = s.second_list;
    return r;
}

}  // namespace

int Edit_Einw() {
    EinwEditRequest r = Einw_Wrapper_Request();
    return Edit_Einw_Request(&r);
}

int Edit_Einw_For_Sheet(Einwirkung*& action, Lastfall*& load_case) {
    EinwEditRequest r = Einw_Wrapper_Request();
    r.action = load_case && load_case->action ? load_case->action : action;
    r.load_case = load_case;
    const int result = Edit_Einw_Request(&r);
    if (result) {
        action = r.action;
        load_case = r.load_case;
    }
    return result;
}

int Edit_Einw_Of(Einwirkung* action) {
    EinwEditRequest r = Einw_Wrapper_Request();
    r.action = action;
    return Edit_Einw_Request(&r);
}

int Edit_Einw_Lf(Lastfall* load_case) {
    EinwEditRequest r = Einw_Wrapper_Request();
    r.load_case = load_case;
    r.action = load_case ? load_case->action : nullptr;
    return Edit_Einw_Request(&r);
}

int Edit_Nchw_CalcLkom(CalcLkom* rule) {
    NchwEditRequest r = Nchw_Request();
    r.lkom = rule;
    r.check = rule ? rule->owner_check : nullptr;
    return Edit_Nachweise_Request(&r);
}

int Edit_Nchw_CalcExtr(CalcExtr* collective) {
    NchwEditRequest r = Nchw_Request();
    r.extr = collective;
    r.check = collective ? collective->owner_check : nullptr;
    return Edit_Nachweise_Request(&r);
}

int Edit_Nchw_LkomGen(CalcLkomGen* rule) {
    NchwEditRequest r = Nchw_Request();
    r.gen = rule;
    r.check = rule ? rule->owner_check : nullptr;
    return Edit_Nachweise_Request(&r);
}

int Print_Nchw_Via_Editor(KavStream& f) {
    if (!Load_Nchw_Editor_Model()) return 0;
    Print_Nchw_List(f);
    return f.Write("") >= 0 ? 1 : 0;
}

int Print_Einw_Via_Editor(std::FILE* out) {
    ExchangeFile file(Nchw_Exchange_Filename());
    std::FILE* f = file.open("w+");
    if (!f || !Write_Einw_Block(f)) return 0;
    std::rewind(f);
    const bool read = Read_XEinw_Block(f) == XEINW_READ_COMPLETE && !std::ferror(f);
    file.remove();
    if (read && out) Print_XEinw(out);
    Free_XEinw_All();
    return 1;
}
