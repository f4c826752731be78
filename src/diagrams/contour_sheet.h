#pragma once
// The contour sheet "Konturflächen": edits one contour property set (range
// shown, equidistant or user levels, automatic or user reference and
// difference, rounding, clipping of peaks, where the reference lies among the
// levels) and stores or loads named settings in the desk key file.

#include <cstdint>

#include "diagrams/contours.h"

constexpr int CONTOUR_KEY_CLASS = 1001;

// The remembered centre of the sheet (0 until the first opening).
extern int Contour_Sheet_Centre_X;
extern int Contour_Sheet_Centre_Y;
extern ContourPropsRecord Contour_Transfer_Record;

// True when the user confirmed; a cancel restores the set exactly.
bool Contour_Props_Sheet(ContourProps& set);

// The desk-wide key file the sheet stores in (the one the save/load sheet
// opens, named after the program in the RUDA folder); negative when there is
// none. Tests hand in a file of their own.
using DeskKeyFileOpener = int (*)();
extern DeskKeyFileOpener Contour_Desk_Key_File;

// Tests: centre, transfer record and opener (the desk key file) back to start.
void Reset_Contour_Sheet();
