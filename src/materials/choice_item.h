#pragma once
// Entries of the selection lists that the sheets offer (colour index of the
// platform palette and the text, code page 850).

#include <string>

struct ChoiceItem {
    int colour = 0;
    std::string text;
};

// An entry of the panel-type lists, with its material type.
struct CodedChoiceItem {
    int colour = 0;
    std::string text;
    int code = 0;
};
