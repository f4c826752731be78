#pragma once
// The catalogue of the standards whose parameters the national-annex prints
// list: the short reference of a catalogue key (0 to 32) and the literature
// lines of the standard. Texts in code page 850.

#include <string>
#include <vector>

// The reference of the key, with its edition and/or in the short form;
// empty for keys without a reference and for unknown keys. The editions of
// keys 1, 2, 5, 6 and 7 follow Old_Norm_Editions.
std::string Nad_Standard_Text(int key, int with_edition, int short_form);

// Fills `lines` with the literature of the key (at most ten lines) and
// returns their number: the national-annex documents only while the active
// set is "Deutschland"; none for keys 6 and 7 (lines untouched); one empty
// line for an unknown key.
int Nad_Standard_Literature(int key, std::vector<std::string>& lines);
