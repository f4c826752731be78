// Where a result diagram finds its data: the result view chosen in the result-
// view list (kind and index), the solver's result sets of that view, and for
// the check views the check run's record in the result buffer of the design
// code.

#include "diagrams/diagram_sources.h"

#include <map>
#include <string>

#include "calc/result_views.h"
#include "checks/check_runs.h"
#include "checks/result_buffers.h"
#include "diagrams/result_menus.h"
#include "model/norm.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"

// Turns the chosen result view into pointers that a diagram can read, with null or an empty record
// where there is nothing to show. Current_Check_Run translates the view index into a check type,
// takes the buffer from Code_Buffer and looks up the block in it; Check_Run_Slot and Block_Array
// then reduce one slot of that block to a raw pointer. The pointers are borrowed from the buffers,
// so a caller must not hold them across a new check run.
App71Buffer& HHZ_Results() {
    static App71Buffer b;
    return b;
}

const ResultBuffer& Code_Buffer(int code) {
    const CheckRunState& s = Check_Run_State();
    return code == CHECK_CODE_EC5 ? s.EC5_Results : s.Din1052_Results;
}

const ResultBuffer* Utilisation_Buffer() {
    if (Design_Checks_Off()) return nullptr;
    return Design_Code_Is_EC5() ? &Check_Run_State().EC5_Results : &Check_Run_State().Din1052_Results;
}

CheckRun Current_Check_Run(int code, int runs) {
    CheckRun run;
    if (Get_Current_View_Kind() != VIEW_CHECK) return run;
    const int index = Get_Current_View_Index();
    int type = 0;
    if (code == CHECK_CODE_EC5) {
        switch (index) {
        case 1: type = CHECK_TYPE_EC5_ULS; break;
        case 2: type = CHECK_TYPE_EC5_DEFLECTION; run.deflection = true; break;
        case 3: type = CHECK_TYPE_EC5_FIRE; run.fire = true; break;
        default: return run;
        }
    } else if (code == CHECK_CODE_DIN1052) {
        switch (index) {
        case 1: type = CHECK_TYPE_DIN_ULS; break;
        case 2: type = CHECK_TYPE_DIN_RARE; run.deflection = true; break;
        case 3: type = CHECK_TYPE_DIN_QUASI; run.deflection = true; break;
        case 4: type = CHECK_TYPE_DIN_FIRE; run.fire = true; break;
        default: return run;
        }
    } else {
        return run;
    }
    // The flags are already set here, so a fresh record is returned instead of run; the caller
    // then sees no deflection flag without a block.
    if (runs == RUNS_CAPACITY && run.deflection) return CheckRun{};
    const ResultBuffer& b = Code_Buffer(code);
    run.buffer = &b;
    run.block = b.Block(type);
    if (!run.block) return CheckRun{};
    return run;
}

const double* Block_Array(const ResultBlock* block, int array, int points) {
    if (!block || array < 0 || array >= block->Count()) return nullptr;
    const auto a = (*block)[array];
    // The test for an empty array matters when points is 0: the size check alone would let it
    // through.
    if (points < 0 || a.size() < static_cast<std::size_t>(points) || a.empty()) return nullptr;
    return a.data();
}

const double* Check_Run_Slot(const CheckRun& run, int slot, int points) {
    if (!run.block) return nullptr;
    // A deflection run holds the force slots only.
    if (run.deflection && slot >= ENVELOPE_ARRAYS) return nullptr;
    return Block_Array(run.block, slot, points);
}

int Available_Kind(int kind) { return Is_Result_Available(kind) ? 100 : 0; }
int Available_Any_Reinforcement() { return (Is_Result_Available(1) || Is_Result_Available(2)) ? 100 : 0; }
int Available_Never() { return 0; }

const char* Cp850_Text(const char* utf8) {
    static std::map<std::string, std::string> texts;
    // The key is the text, not its address, and map nodes never move, so a returned pointer stays
    // valid while further texts are added.
    auto it = texts.find(utf8);
    if (it == texts.end()) it = texts.emplace(utf8, Cp850(utf8)).first;
    return it->second.c_str();
}
