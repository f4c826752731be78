/*
 * Writes three fixed samples, one each of text, table and graphic, by calling the print-list
 * writers with constant input. Each function puts its part on the stream it is given and can run
 * alone. The writers keep fonts, symbols, footnotes, messages and plot settings between calls, so
 * the order of calls is part of each sample. The golden tests compare the result byte for byte, so
 * a changed number, string or order of calls here no longer matches the stored file.
 */
#include "golden_samples.h"

#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_table.h"
#include "printlist/kav_text.h"
#include "printlist/kav_writer.h"

void Write_Sample_Text(KavStream* out) {
    KAV_setFlags(out, 896);
    KAV_setLayout(out, 4115);
    Kav_Init_Headings(3, 2, 0);
    Kav_Heading(out, 1, "Eingabedaten");
    Kav_Heading(out, 2, "System");
    // A paragraph with space before, a font change, tab stops and space after.
    KavText_Set_Font(7);
    KavText_Add_Space(0.2);
    // No newline yet: the next call continues this line, and its \n ends it.
    KavText_Printf(out, "Durchlauftr\x84ger mit %d Feldern", 3);
    KavText_Printf(out, ", Holz GL24h\n");
    KavText_Set_Font(3);
    const double stops[] = {2.0, 6.0};
    // Two stops serve three columns: each row below holds two \xCEt escapes, one before its second
    // and one before its third entry.
    KavText_Set_Tabs(1, {}, stops);
    KavText_Printf(out, "Feld\xCEtL\xCEtq\nFeld 1\xCEt5.00 m\xCEt2.5 kN/m\n");
    KavText_Add_Space(0.1);
    KavText_End_Paragraph(out);
    Kav_Heading(out, 2, "Nachweise");
    // The literal is split after \xCE because b is a hex digit and would be read as part of the
    // escape. The same holds for \x81 before "berschritten" and "fen". The value 12.3456 prints as
    // 12.35.
    Kav_Text(out, "Biegung: \xCE" "b\xCC\xCE\\m,d\xCEr = %.2f N/mm\xFD", 12.3456);
    // 1.3 <= 1.25 does not hold, which suits the text "nicht erfüllt".
    Kav_Print_Check_Line(out, "\xCE\\\xC0\xCEr", 1.3, "<=", 1.25, 2, "Teilsicherheitsbeiwert", "", "nicht erf\x81llt");
    Kav_Heading(out, 1, "Ergebnisse");
    // The symbol list outlives a call, so it is emptied before this sample's two symbols go in.
    Kav_Clear_Symbols();
    Kav_Add_Symbol("\xCC\xCE\\m,d", "Biegespannung");
    // The inner call runs first, and the number it returns fills the %d, tying the symbol to its
    // literature entry.
    Kav_Add_Symbol("f\xCE\\m,d", "Biegefestigkeit [%d]", Kav_Add_Literature("DIN EN 1995-1-1:2010-12"));
    Kav_Print_Symbol_Runin(out);
    Kav_Print_Symbol_Table(out);
    Kav_Print_Literature(out);
    Kav_Open_Message_List(1);
    Kav_Add_Message(1, "Auflager %d: Pressung \x81" "berschritten", 2);
    Kav_Add_Message(1, "+Querdruck pr\x81" "fen");
    Kav_Add_Message(1, " ");
    Kav_Add_Message(1, "Durchbiegung eingehalten");
    Kav_Print_Framed_Message_Normal(out, 1, -1);
    Kav_Close_Bookmarks(out);
    KAV_setFlags(out, 704);
    KAV_setFlags(out, 640);
}

// The row count 6 passed to KavTabelle fits the six entries in each column's values, in
// footnote_keys and in rules; adding a row means extending them all.
void Write_Sample_Table(KavStream* out) {
    std::vector<KavColumn> cols;
    Kav_Alloc_Columns(4, cols);
    cols[0].heading = "x";
    cols[0].unit = "m";
    cols[0].width = 5;
    cols[0].decimals = 2;
    cols[0].values = {0, 1, 2, 3, 4, 5};
    cols[1].group_heading = "Schnittgr\x94\xE1" "en";
    cols[1].heading = "M";
    cols[1].unit = "kNm";
    cols[1].width = 7;
    cols[1].decimals = 2;
    cols[1].values = {0, 8.5, 12.25, 9.0, -3.5, 0};
    cols[1].extreme_mode_1 = 1;
    cols[1].extreme_mode_2 = -1;
    // Key 7 marks the third row, the column's largest value 12.25, and must equal the key given to
    // Kav_Add_Footnote below.
    cols[1].footnote_keys = {0, 0, 7, 0, 0, 0};
    cols[2].group_heading = "=";
    cols[2].heading = "V";
    cols[2].unit = "kN";
    cols[2].width = 7;
    cols[2].decimals = 2;
    cols[2].values = {10, 7, 0.5, -4, -9, -2e100};
    cols[3].heading = "+Last";
    cols[3].unit = "kN";
    cols[3].width = 6;
    cols[3].decimals = 1;
    cols[3].values = {1, 2, 3, 4, 5, 6};
    cols[3].sum = 1;
    Kav_Clear_Footnotes();
    Kav_Add_Footnote(7, "1)", "maximales Feldmoment");
    const int counts[] = {0, 1, 1};
    const std::string headers[] = {"Schnittgr\x94\xE1" "en", "Bemessungswerte"};
    const int rules[] = {0, 1, 0, 0, 0, 0};
    const std::string notes[] = {"Vorzeichen nach Statik-Konvention"};
    KavTabelle(out, 4, 6, cols, {}, rules, 4, 0x10 | 0x40, counts, headers, notes, {}, -1);
}

// Only Plot_Begin_Graphic is given the stream; the plot calls after it rely on that, so it has to
// come first.
void Write_Sample_Graphic(KavStream* out) {
    KavPlotTitles titles;
    titles.lines[0] = "System";
    Plot_Begin_Graphic(out, -1, -1, 11, 5, 1.2, 1.0, 0, &titles);
    Plot_Record(" 4 %d\n", 2);
    Plot_Record(" 6 %lf\n", 0.02);
    Plot_Line(0, 0, 10, 0);
    Plot_Line_Offset(0, 0, 1, 0, 0, 0.2);
    const double px[] = {0, 1, 2}, py[] = {1, 2, 1};
    Plot_Polyline(3, px, py);
    Plot_Rectangle_Outline(2, 1, 3, 2);
    Plot_Centred_Rectangle_Outline(5, 1, 1, 0.5);
    Plot_Arrow_Line(6, 1, 6, 3, 0.3, 0.2);
    Plot_Arc(8, 1, 1, 0, 90);
    Plot_Arc_Offset(8, 1, 0.5, 90, 90);
    Plot_Slot_Outline(1, 4, 1, 0.4);
    Plot_Thick_Line(3, 4, 5, 4, 0.2, 1);
    Plot_Set_Pen(12);
    double tx[] = {6, 7, 6.5}, ty[] = {3.5, 3.5, 4.5};
    Plot_Triangle(tx, ty);
    double qx[] = {7, 8, 8, 7}, qy[] = {3.5, 3.5, 4, 4};
    Plot_Quadrilateral(qx, qy);
    Plot_Area_If_Enabled(3, tx, ty);
    Plot_Filled_Rectangle(9, 3, 10, 4);
    Plot_Centred_Filled_Rectangle(9.5, 2, 0.5, 0.5);
    // The hole lies 0.25 inside the outer rectangle on all four sides.
    Plot_Filled_Rectangle_With_Hole(0, 2.5, 1, 3.5, 0.25, 2.75, 0.75, 3.25);
    Plot_Sector(2, 3, 1, 0, 90);
    Plot_Filled_Slot(4, 3, 0.4, 1);
    Plot_Filled_Circle(5, 3, 0.3);
    Plot_Filled_Round_Circle(5.5, 3, 0.3);
    Plot_Filled_Ring(6, 2, 0.6, 0.3);
    double hx[] = {3, 4, 4, 3}, hy[] = {0.2, 0.2, 0.8, 0.8};
    // One hole with three corners, read from hhx and hhy; it and the point (3.7, 0.5) lie within
    // the outer rectangle.
    const int hole_counts[] = {3};
    double hhx[] = {3.2, 3.4, 3.3}, hhy[] = {0.3, 0.3, 0.5};
    const double cx[] = {3.7}, cy[] = {0.5}, ca[] = {0.01};
    Plot_Polygon_With_Holes(4, hx, hy, hole_counts, hhx, hhy, cx, cy, ca);
    Plot_Set_Line_Type(1);
    Plot_Set_Fill_RGB(200, 30, 30);
    Plot_Set_Fill_Shading(30);
    Plot_Set_Line_RGB(0, 0, 160);
    Plot_Set_Colour_Index_Or_Pen(3, 5);
    Plot_Set_Line_Type(0);
    Plot_Record(" 13 %lf\n", 0.3);
    Plot_Text(0, -0.5, "Feld 1");
    Plot_Text_Centred(5, -0.5, "Mitte");
    Plot_Text_Right_Middle(10, -0.5, "rechts");
    Plot_Text_Centre_Top(2, 5, "oben");
    Plot_Text_Centre_Bottom(2, 4.6, "unten");
    Plot_Text_Vertical_Centred(-0.5, 2, "H\x94he");
    // The rotated texts below take no angle of their own, so it has to be set before them.
    Plot_Set_Text_Angle(0.5);
    Plot_Text_Rotated(7, 0.5, "schr\x84g");
    Plot_Text_Rotated_Centred(8, 0.5, "zentriert");
    Plot_Text_Rotated_Aligned(9, 0.5, 0, 1, "%s", "rechts");
    Plot_Text_Aligned(9, 1.5, 2, 3, "%d kN", 12);
    Plot_Framed_Label_Pen2(1, 2, 0.25, 1.0, "A");
    Plot_Framed_Number(3, 2, 0.25, 12);
    Plot_Circled_Number(4, 2, 0.25, 1.0, 3);
    Plot_Dimension_Metres(0, 0, 4.375, 0, 0.1);
    const double dx[] = {0, 2.5, 4.375, 10}, dy[] = {0, 0, 0, 0};
    // Four points give three distances, 2.5, 1.875 and 5.625, which add up to the full 10.
    Plot_Dimension_Chain(dx, dy, 0, -0.8, 10, -0.8, 0.1);
    Plot_Dimension_Decimal(0, 4.8, 10.5, 4.8, 0.1, 0);
    Plot_Record(" -1\n");
}
