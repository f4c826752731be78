#pragma once
// The sheets' texts measured against their boxes.

#include <string>
#include <vector>

// The texts of the open sheet that do not fit: a caption or a free text
// past the sheet's frame, running into a control it is not the caption of
// or into another text, and a button's or tab's text wider than its face;
// one line each, empty when all fit.
std::vector<std::string> Sheet_Text_Faults();

// The controls of the open sheet a person could not reach: the sheet past
// the screen, a shown control or area past the sheet's frame, a control
// over a button, or two buttons with a text side by side that touch; one line each,
// empty when all stand well.
std::vector<std::string> Sheet_Layout_Faults();

// With VUR_TEXT_FAULTS naming a file, the faults of both kinds of the open
// sheet appended to it, each once a run.
void Note_Sheet_Faults();

// The title of the current sheet (code page 850); empty when none is open.
std::string Prop_Sheet_Title();

// Forgets the free texts, lines and areas drawn on the current sheet that
// lie inside the rectangle: the sheet's later redraws no longer draw them
// (a pane that clears its place for another one's content).
void Forget_Prop_Sheet_Statics(int x1, int y1, int x2, int y2);
