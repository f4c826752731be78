#pragma once
// What a bar's fasteners must have, for the reader and the segment sheet.

struct TimberElement;

// Whether an element's fasteners need a diameter and a length above 0: rows
// of nails, staples or screws entered for the joints of a built-up section
// of more than one piece. Elsewhere d and l are 0 while no fastener is given
// (a reinforced beam's sheet keeps them so until its fasteners are chosen).
bool Fastener_Size_Required(const TimberElement& e, int variant, int section_kind);
