#pragma once
// Small helpers used in many places: the pick test of a point against a
// segment, a sign function, blank/question-mark swaps, the check of a file
// name, component file streams, numbers read from input streams, the
// extraction of files from an archive with the environment's 7za, the
// rubber band, the reset of a sheet button, the break-off key check and the
// string copies of the class hierarchies. The text width in the current
// font is the platform's Text_Width (platform/screen.h); in a given font it
// is Text_Width_In_Font (base/text_tools.h). Length-prefixed strings on
// binary streams are in base/binary_io.h.

#include <fstream>
#include <optional>
#include <istream>
#include <span>
#include <string>
#include <string_view>

// Module state: the pick tolerance in pixels.
struct SmallHelpersState {
    int pick_tolerance = 3;
};
extern SmallHelpersState Small_Helpers;
void Reset_Small_Helpers();

void Set_Pick_Tolerance(int tolerance);
int Get_Pick_Tolerance();
// 1 when (px, py) lies within the pick tolerance of the segment: inside its
// bounding box widened by the tolerance and within the tolerance of the line
// through its ends; a segment of length 0 gives 0.
int Point_Near_Segment(double x1, double y1, double x2, double y2, double px, double py);
// 1 for x ≥ 0, else −1.
int Sign(double x);
int Blanks_To_Question_Marks(std::string& text);
int Question_Marks_To_Blanks(std::string& text);

// 1 when the name may be a file name; 0 for "." and ".." and for a name with
// one of \ / : * ? " < > |, shown in a message box when `message` is set.
int Is_Valid_File_Name(std::string_view name, int message);
// Opens the stream on the component file; a failed open sets its fail bit,
// an over-long name leaves it untouched.
std::fstream& Open_Component_Stream(std::fstream& stream, std::string_view suffix, std::ios::openmode mode);

// One line (at most 199 characters) and up to values.size() numbers from it;
// 0 with all values 0 when the stream failed, else 1.
int Read_Doubles_From_Stream_Line(std::istream& in, std::span<double> values);
int Read_Ints_From_Stream_Line(std::istream& in, std::span<int> values);
// Up to values.size() values with the extraction operator; from the first
// failure on the values are 0; returns how many were read.
int Read_Stream_Doubles(std::istream& in, std::span<double> values);
int Read_Stream_Ints(std::istream& in, std::span<int> values);

// Extracts files (names separated by blanks; a name in double quotes may hold
// blanks) from the archive into the folder with EXEC's 7za, whose output goes
// to "7zprot.txt" in TEMP. 0 success, 1 archive not readable, 2 folder not
// writable, 3 EXEC not set, 4 TEMP not set, 5 the program failed.
int Extract_From_Archive(const std::string& archive, std::string_view names, const std::string& folder);

// ---- screen and sheet helpers -------------------------------------------

// Draws a rectangle between the anchor and the mouse (exclusive or, colour
// 2) while the left button is held; *x, *y take the last mouse position.
void Drag_Rubber_Band(int anchor_x, int anchor_y, int* x, int* y);
// Gives a sheet button its plain frame and action state back; with `snap`
// its coloured layout is snapped, with a text it gets that tooltip.
void Set_Button_State(int button, int snap, const char* tooltip);
// Takes every key waiting in the keyboard queue; each time `key` comes the
// question is asked (default no). -1 when the key did not come, else the
// last answer (1 yes, 0 no).
int Check_Abort_Key(std::string_view question, int key);

// ---- string copies of the class hierarchies ------------------------------

// The one shared empty text; it is never released.
extern const std::string Empty_String;
// A copy; no text for null.
std::optional<std::string> Dup_String(const char* text);
// A copy; the empty text for null.
std::string Dup_String_Or_Empty(const char* text);
// Releases the text (nothing for no text).
void Delete_String(std::optional<std::string>& text);
// Releases the text unless it is empty.
void Delete_String_Or_Empty(std::string& text);
