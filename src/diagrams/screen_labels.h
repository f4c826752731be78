#pragma once
// Small screen-drawing helpers over the world transform of the pixel
// graphics: dimension lines with their length texts, texts at world points,
// value bars, coloured and status texts, axis crosses, two small choice
// sheets of picture buttons, and the shading of a colour triple.
// (The shading of a palette colour, Px_Shade_Colour, is the platform's.)

#include <optional>
#include <string>
#include <utility>

// The two texts of a length dimension: below 1 the length in hundredths,
// from 1 on with two decimals; the second text "5" when the fraction of a
// hundredth lies in [0.25, 0.75) (0.75 or more rounds up). None below 0.01.
std::optional<std::pair<std::string, std::string>> Length_Dimension_Texts(double length);

// A dimension line between two world points with two texts along it.
void Px_Draw_Dimension(int mode, double x1, double y1, double x2, double y2, const char* text1, const char* text2,
                       double offset);
void Px_Draw_Length_Dimension(int mode, double x1, double y1, double x2, double y2, double offset);

// An axis cross at the origin: the points (0, 0) and (dx/s, dy/s) turned by
// the angle around the origin; arrows parallel to x and to y up to the second
// point, the second text at the y arrow's tip, the first at the x arrow's.
// The rotated form writes its texts with Px_Rotated_World_Text.
void Px_Draw_Axis_Cross(double x0, double y0, const char* text1, const char* text2, double dx, double dy,
                        double angle, double scale);
void Px_Draw_Axis_Cross_Rotated(double x0, double y0, const char* text1, const char* text2, double dx, double dy,
                                double angle, double scale);

void Px_World_Text(double x, double y, const char* text, int font, bool bold);
// The point turned by the transform's angle around its origin and scaled by
// its x and y scales, then the text written there.
void Px_Rotated_World_Text(double x, double y, const char* text, int font);
void Px_World_Text_Bold(double x, double y, const char* text, int font);
void Px_World_Text_Right(double x, double y, const char* text, int font);
// The box code of a framed text by frame and alignment.
int World_Box_Text_Code(int frame, int alignment);
void Px_World_Box_Text(double x, double y, const char* text, int font, int frame, int alignment);

void Px_Draw_Value_Bar(int x, int y, double value, int colour);
void Px_Draw_Value_Bar_Env(int x, int y, double value);
void Px_Draw_Text_Coloured(int x, int y, const char* text, int font, int colour);
// Colour -6 for state -1, -9 for another non-zero state, -1 for state 0.
int Status_Text_Colour(int state);
void Px_Draw_Status_Text(int x, int y, const char* text, int font, int state);

// The triple's lightness multiplied by (1 + p/100) in the HSL model, kept
// within 0 … 1; channels 0 … 255 in place.
void Shade_Rgb(int& red, int& green, int& blue, double percentage);

// A modal sheet with a bold title and n picture buttons (numbered 1 … n) in a
// row or a column, each with its comment; the picture (a bitmap file holding
// the n button faces side by side, or one above the other) is drawn with the
// transparent key colour 192, 192, 192. The mouse starts on the spot last
// used (the sheet's middle the first time). The chosen number, or -1 when
// the sheet is left by escape, a click outside or its close box.
int Choose_From_Button_Row(int x, int y, const char* title, int width, int height, int n,
                           const char* const* comments, const char* picture);
int Choose_From_Button_Column(int x, int y, const char* title, int width, int height, int n,
                              const char* const* comments, const char* picture);
// The button of a choice sheet's spot memory in sheet coordinates.
struct ChoiceSpot {
    int x = -1, y = -1;  // -1: not used yet
};
ChoiceSpot& Button_Choice_Spot();
// A picture button with the comment "optische Kontrolle" on the sheet being
// built; the item.
int Add_Visual_Check_Button(int x, int y, int number);
void Reset_Screen_Labels();
