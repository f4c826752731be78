#pragma once
// The sheets' texts measured against their boxes.

#include <string>
#include <vector>

// The texts of the open sheet that do not fit: a caption or a free text
// past the sheet's frame, running into a control it is not the caption of
// or into another text, and a button's or tab's text wider than its face;
// one line each, empty when all fit.
std::vector<std::string> Sheet_Text_Faults();
