#pragma once
// Pictures of profiles: a wall model (or a profile database record) drawn
// filled and outlined into a screen rectangle with an optional ruler, the
// same picture as plot commands of the print file, the outline polygon set
// as plot commands, and the outline polygon set as an extruded solid.

#include "sections/profile_outlines.h"

#include <cstdio>

inline constexpr int kProfileDefaultColour = 0x40000000;

struct ProfileDrawSettings {
    int fill = kProfileDefaultColour;   // palette indices, or the default marker
    int edge = kProfileDefaultColour;
    bool ruler = true;
    int ruler_1 = kProfileDefaultColour, ruler_2 = kProfileDefaultColour;
};
struct ProfilePlotSettings {
    int fill_r = 79, fill_g = 133, fill_b = 162;
    int edge_r = 0, edge_g = 0, edge_b = 0;
    int pen = 2, line = 0;
};
// The screen transform of the last drawing (single precision).
struct ProfileScreenTransform {
    float left = 0, top = 0, scale = 1, max_x = 0, min_y = 0;
};
extern ProfileDrawSettings Profile_Draw_Settings;
extern ProfilePlotSettings Profile_Plot_Settings;
extern ProfileScreenTransform Profile_Screen_Transform;
void Reset_Profile_Drawing();

// A colour of kProfileDefaultColour selects that colour's default.
void Profile_Draw_Set_Colours(int fill, int edge, int ruler_on, int ruler_colour_1, int ruler_colour_2);
// The palette indices in use (defaults resolved).
int Profile_Draw_Fill_Colour();
int Profile_Draw_Edge_Colour();
int Profile_Draw_Ruler_Colour(int which);

void Profile_Model_Draw(ProfileModel* model, int left, int top, int right, int bottom);
void Profile_Model_Draw_Checked(ProfileModel* model, int left, int top, int right, int bottom);
void Profile_Db_Draw(const char* name, int left, int top, int right, int bottom);

void Profile_Plot_Set_Attributes(int fill_r, int fill_g, int fill_b, int edge_r, int edge_g, int edge_b, int pen,
                                 int line);
void Profile_Model_Plot(std::FILE* file, ProfileModel* model, double left, double top, double right, double bottom);
void Profile_Db_Plot(std::FILE* file, const char* name, double left, double top, double right, double bottom);
void Profile_Outline_Plot(std::FILE* file, double left, double top, double right, double bottom);
// frame: the axis A (0-2), U (3-5) and V (6-8); a section point (x, y) lies
// at p + 0.01 (x U + y V) for p = p0 or p1.
void Profile_Outline_Write_3D(ProfileModel* model, std::FILE* file, int colour, int mode, const double* p0,
                              const double* p1, const double* frame);

// The ruler's transforms of the last drawing.
int Lineal_X_To_Pixel(double x);
int Lineal_Y_To_Pixel(double y);
double Lineal_Pixel_To_X(int px);
double Lineal_Pixel_To_Y(int py);
