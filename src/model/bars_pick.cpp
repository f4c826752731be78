// Picking a bar in the beam view: a click on a span or on a support toggles
// the bar's selection through the actions the window installs.

#include "model/bars.h"
#include "model/action_graphics.h"
#include "model/picking.h"

namespace {

// Built on the first call, so the table already exists when start-up code fills it, and every
// later pick reads that same instance.
BeamPickActions& actions() {
    static BeamPickActions a;
    return a;
}

// Display copies resolve to their model record, so a click on either chain acts on the same bar;
// null stays null.
BeamBar* bar_model_of(void* object) {
    auto* bar = static_cast<BeamBar*>(object);
    return bar && !Is_Model_Bar(bar) ? bar->model : bar;
}

PickRect** span_slot(void* object) { return &static_cast<BeamBar*>(object)->span_pick; }
PickRect** support_slot(void* object) { return &static_cast<BeamBar*>(object)->support_pick; }

// Span and support hits both remember the model bar, so while it is remembered a further hit on
// either part returns 0 and cannot toggle the selection back.
int pick_bar(void* object, void (*toggle)(BeamBar*)) {
    BeamBar* bar = bar_model_of(object);
    if (!bar || Was_Picked_Object(bar)) return 0;
    Remember_Picked_Object(bar);
    if (toggle) toggle(bar);
    return 1;
}

}  // namespace

BeamPickActions& Beam_Pick_Actions() { return actions(); }

int Pick_Bar_Span(void* bar, int, int) { return pick_bar(bar, actions().toggle_span); }
int Pick_Bar_Support(void* bar, int, int) { return pick_bar(bar, actions().toggle_support); }

int Pick_Action(void* action_graphic, int, int) {
    if (actions().action_hit) actions().action_hit(action_graphic);
    return 1;
}





void Init_Beam_Model_Classes() {
    auto& s = Bar_List_State();
    if (s.Classes_Registered) return;
    s.Classes_Registered = true;
    Set_Pick_Margin(0);
    s.Pick_Class_Section = Register_Pick_Class(Pick_Bar_Span, span_slot);
    s.Pick_Class_Support = Register_Pick_Class(Pick_Bar_Support, support_slot);
    s.Pick_Class_Action = Register_Pick_Class(Pick_Action, Action_Graphic_Pick_Slot);
    // The registration hooks must be filled before the first call: the flag set above makes later
    // calls return early, so hooks installed afterwards would not run.
    if (actions().register_point_load_classes) actions().register_point_load_classes();
    if (actions().register_line_load_classes) actions().register_line_load_classes();
}
