#pragma once
// The beam model's payloads of actions and load cases in the load model: small
// graphic records that tie an action or a load case to its pickable heading in
// the system graphic.

#include "model/bars.h"

struct PickRect;

struct ActionGraphicFields {
    int user_word = 0;
    AreaHandle area = 0;
    PickRect* pick = nullptr;
};

PickRect** Action_Graphic_Pick_Slot(void* record);
