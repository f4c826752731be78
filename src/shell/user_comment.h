#pragma once
// A user comment: a free multi-line text attached to an action or a check,
// printed word-wrapped by pixel width into the print list, with or without
// the comment symbol.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class KavStream;

// Pixel width to which printed comments are wrapped (600 with the symbol,
// 675 without).
int& Print_Wrap_Width();

// The lines of the text wrapped to `width` pixels as measured by `measure`:
// paragraphs end at a newline, an empty one is a single blank; a line breaks
// after its last blank that fits (the blank stays at its end), a word longer
// than the width is cut.
std::vector<std::string> Wrap_Comment_Lines(const std::string& text, int width,
                                            const std::function<int(const std::string&)>& measure);
// Pixel width of a text in the current font.
int Comment_Text_Width(const std::string& text);

// The lines into the current paragraph of the print file, wrapped to
// Print_Wrap_Width in the current font.
void Print_Wrapped_Text(KavStream& stream, const std::string& text);
// The text as wrapped lines of text items of a view area at (x, y), wrapped
// like a printed comment to `width` pixels in `font`; y grows by `step` per
// line, also for an empty line, which adds no item.
void Wrap_Text_Into_View_Area(int slot, int x, int width, int& y, const std::string& text, int font, int colour,
                              int step);
// Nothing for a null text, an empty one, a single blank or a single newline.
void Print_User_Comment(KavStream& stream, const char* text);
void Print_User_Comment_Plain(KavStream& stream, const char* text);

// The comment editing dialog. On confirm the text becomes the edited copy
// and 1 is returned; on cancel or when the window is closed the text stays
// untouched and 0 is returned.
int Edit_User_Comment(std::optional<std::string>& text, const char* title);
// The sheet's width for a screen size (its height is always 400).
int User_Comment_Sheet_Width(int screen_width, int screen_height);
// Tests: the remembered centre and colours forgotten.
void Reset_User_Comment_Dialog();
