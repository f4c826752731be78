#pragma once
// The input-data part that opens the print list: the contents line from the
// user's first text block, the graphic of the static system, and by variant
// the cross-section, the material values and the system tables (each written
// by its variant's chapter writer).

class KavStream;

// The scale 1:q of a section drawing of 9 cm: the first q of the scale
// table whose 1/q does not exceed the fitted scale. A section for which no
// entry fits gets the whole number q that fits it, with `fitted` false.
struct SectionScale {
    double fitted = 0;  // the fitted scale s'
    double q = 1;
    bool from_table = true;
};
SectionScale Section_Drawing_Scale(double width, double height, int rows_below, int rows_above);

// Writes the input-data part; full 0 writes only the layout, the heading
// set-up and the contents line. Returns the result of the variant's system
// print (0 when there is none).
int Dru_Print_Input_Data(KavStream* file, double graphic_width, double graphic_height, double text_height,
                         int full);
// One user text block: 0 the contents line, 1 to 3 a table of its lines.
int Dru_Print_Text_Block(KavStream* file, int block);
