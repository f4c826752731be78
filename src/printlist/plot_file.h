#pragma once
// The plot and CAD exchange file: the setters of the plot state (pen,
// filling, line type, font, layer) with their limits, and the frame of the
// file around the entity records of the plot writer: header, tables of
// colours, pens, line types, fonts, fillings, coordinate system and layers,
// the switch to the entities and the end mark.

#include <string_view>

#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"

void Set_Plot_Pen(int pen);
int Set_Plot_Filling(int filling);
void Set_Plot_Linetype(int type);
void Set_Plot_Font(int font);
void Set_Plot_Layer(int layer);

// Writes the header and the tables (everything before "*ENTITIES").
using PlotHeaderWriter = void (*)(KavStream* stream, std::string_view title, double x0, double y0, double width,
                                  double height);
void Write_Plot_Header_Colour(KavStream* stream, std::string_view title, double x0, double y0, double width,
                              double height);
void Write_Plot_Header_Grey(KavStream* stream, std::string_view title, double x0, double y0, double width,
                            double height);

// Stores stream and scale; with a stream, frames the drawing rectangle
// rotated by the angle (radians), writes the header and opens the entity
// section on layer 0. 0 always.
int Open_Plot_File(KavStream* stream, double x1, double y1, double x2, double y2, double scale, double angle,
                   std::string_view title, PlotHeaderWriter header);
// The title formatted into at most 255 characters; with a null stream the
// length of the title.
int Open_Plot_File_Colour(KavStream* stream, double x1, double y1, double x2, double y2, double scale, double angle,
                          const char* format, ...) __attribute__((format(printf, 8, 9)));
int Open_Plot_File_Grey(KavStream* stream, double x1, double y1, double x2, double y2, double scale, double angle,
                        const char* format, ...) __attribute__((format(printf, 8, 9)));
// Ends the entities, saves the stream to its path and forgets it: 0 on
// success or when no file is open, -1 when the file could not be written.
int Close_Plot_File();
