#include "model/action_graphics.h"

PickRect** Action_Graphic_Pick_Slot(void* record) {
    return record ? &static_cast<ActionGraphicFields*>(record)->pick : nullptr;
}
