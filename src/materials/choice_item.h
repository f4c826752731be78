#pragma once
// Entries of the selection lists that the sheets offer: a colour index of
// the platform palette and the text (code page 850). The texts belong to the
// list's owner and stay valid while the list does.

#include "materials/fastener_names.h"  // ChoiceItem

// An entry of the panel-type lists, with its material type.
struct CodedChoiceItem {
    int colour = 0;
    const char* text = nullptr;
    int code = 0;
};
