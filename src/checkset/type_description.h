#pragma once
// The description block of a check type that the new-check dialog shows
// beside its list: name, description, internal number, material, the kinds
// of combination it takes, the kind of check (and combination), the
// combination rule, whether it has options and the computing mode.

#include <string>
#include <vector>

struct NchwType;

struct NchwDescriptionRow {
    int x = 0, y = 0;  // from the block's top left corner; y the base line
    std::string text;  // code page 850
    int font = 4096;
};
// The rows of the block; codes outside their tables show the last row of
// the table (the type's material then becomes 63, its check kind 0, its
// combination 7).
std::vector<NchwDescriptionRow> Nchw_Type_Description_Rows(NchwType& type);
// The type at `position` among the types the manager's filter accepts
// (the first type when the list ends first; null without types).
const NchwType* Nchw_Type_At_Position(int position);
// Draws the block of the type at `position` into the rectangle.
void Draw_Nchw_Type_Description(int x1, int y1, int x2, int y2, int position);
