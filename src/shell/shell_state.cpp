// State of the application shell: staleness and redraw bits, relayout request,
// window limits, the environment's folders.

#include "shell/shell_state.h"

#include "shell/save.h"

AppState& App_State() {
    static AppState state;
    return state;
}

void Reset_App_State() {
    App_State() = AppState{};
    // No calculation has failed yet.
    Forget_Failed_Calculation();
}
