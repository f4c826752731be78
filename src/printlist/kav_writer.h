#pragma once
// The print-list writer on top of the paragraph stream: numbered headings
// with bookmarks, text paragraphs in the normal, small and highlighted
// fonts, check lines, position slots and margins, the symbol legend, column
// lists, the literature list and the message lists.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "printlist/kav_stream.h"

inline constexpr double KAV_LINE = 0.38;        // a line of normal text, cm
inline constexpr double KAV_SMALL_LINE = 0.286; // a line of small text, cm

struct KavLegendEntry {
    std::string symbol;       // at most 25 characters
    std::string description;  // at most 200 characters
    std::string line;         // at most 235 characters
};

struct KavMessageList {
    std::vector<std::string> slots;  // at most 100 of 300 characters
    bool open = false;
    int kind = 1;  // 1 plain, 2 two columns, 3 three columns
    int messages = 0;
    int blanks = 0;
    int width = 0;
};

struct KavWriterState {
    std::array<int, 7> heading_counters{};  // 1..6 used
    int deepest_level = 3;
    std::array<int, 7> level_styles{1, 1, 1, 1, 1, 1, 1};
    std::array<double, 7> number_widths{0.28, 0.28, 0.28, 0.28, 0.28, 0.28, 0.28};
    bool numbering_off = false;
    bool no_indent = false;
    std::string last_number = "???";
    int bookmark_depth = 2;
    int bookmark_group_depth = 3;
    int last_group_level = -1;
    bool heading_layout_on = true;
    int text_font = 7;
    bool text_on = true;
    bool small_text_on = true;
    bool zero_trimming = false;
    double text_width = 17.0;
    float left_margin = 0.0f;
    float right_margin = 0.0f;
    std::array<bool, 10> slot_taken{};
    std::string picture_prefix;
    // Legend, literature, column lists.
    std::vector<KavLegendEntry> legend;
    int legend_mark = 0;
    std::vector<std::string> literature;
    bool legend_on = true;
    bool literature_on = true;
    int legend_font = 7;
    int columns = 0;
    int column_index = -1;
    bool list_open = false;
    bool close_pending = false;
    bool first_tab_skipped = false;
    std::vector<double> column_positions;  // of the open list
    // Message lists.
    std::array<KavMessageList, 11> message_lists;
    std::array<double, 3> message_columns{};
};
KavWriterState& Kav_Writer_State();
// Tests: back to the state at program start.
void Kav_Writer_Reset_State();

// Headings.
void Kav_Init_Headings(int deepest_level, int style, int options);
void Kav_Set_Level_Styles(std::span<const int> styles);
int Kav_Get_Heading_Counter(int level);
void Kav_Set_Heading_Counter(int level, int value);
void Kav_Increment_Heading_Counter(int level);
void Kav_Numbering_Off();
void Kav_Numbering_On();
const char* Kav_Last_Heading_Number();
void Kav_Set_Bookmark_Depth(int n);
void Kav_Set_Bookmark_Group_Depth(int n);
void Kav_Heading(KavStream* stream, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
void Kav_Heading_No_Bookmark(KavStream* stream, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void Kav_Heading_With_Bookmark(KavStream* stream, int level, int code, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void Kav_Heading_Count_Only(KavStream* stream, int level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void Kav_Close_Bookmarks(KavStream* stream);

// Text paragraphs.
void Kav_Set_Text_Font(int font);
int Kav_Get_Text_Font();
void Kav_Set_Zero_Trimming(bool on);
bool Kav_Get_Zero_Trimming();
void Kav_Set_Small_Text_On(bool on);
int Kav_Text(KavStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Kav_Text_Small(KavStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Kav_Text_Small_Always(KavStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Kav_Text_Highlight(KavStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
int Kav_Text_At_Tab(KavStream* stream, double position, std::string_view text);
int Kav_Text_At_Tab_Printf(KavStream* stream, double position, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void Kav_Text_Flag_Failed(KavStream* stream, std::string_view text, bool passed);
void Kav_Print_Version(KavStream* stream, const char* program);
// The text as Kav_Text prepares it (zero trimming, markers).
std::string Kav_Prepare_Text(std::string_view text);
std::string Kav_Trim_Zeros(std::string_view text);
std::string Kav_Convert_Markers(std::string_view text);

// Comparisons and check lines.
char Kav_Relation_Char(double a, double b, int decimals, double tolerance);
char Kav_Relation_Char_Exact(double a, double b, int decimals);
std::string Kav_Format_Comparison(double a, double b, int decimals, double tolerance, int type, const char* symbol,
                                  const char* unit);
std::string Kav_Format_Check_Value(const char* symbol, double value, const char* relation, double limit,
                                   int decimals);
bool Kav_Print_Check_Line(KavStream* stream, const char* symbol, double value, const char* relation, double limit,
                          int decimals, const char* text, const char* passed_text, const char* failed_text);

// Markers: whether an inline code (the escape byte and `code`) is open at a
// place of the text, that is its last occurrence before the place is not
// followed by a reset "r" before it.
bool Kav_Code_Open_At(std::string_view text, char code, size_t position);
bool Kav_Subscript_Open_At(std::string_view text, size_t position);
bool Kav_Superscript_Open_At(std::string_view text, size_t position);
bool Kav_Low_Line_Open_At(std::string_view text, size_t position);
bool Kav_Bold_Open_At(std::string_view text, size_t position);
bool Kav_Code_S_Open_At(std::string_view text, size_t position);
// Every marker byte replaced by `replacement` followed by the codes open at
// that place (so that a reset inside the replacement does not end them);
// the result is cut to size - 1 bytes.
std::string Kav_Replace_Marker(std::string_view text, char marker, std::string_view replacement, size_t size);
int Kav_Trimmed_Length(std::string_view text);
int Kav_Printed_Width(std::string_view text);

// Position slots, margins, moves.
int Kav_Store_Y_Position(KavStream* stream);
void Kav_Restore_Y_Position(KavStream* stream, int slot);
void Kav_Restore_Y_Position_Keep(KavStream* stream, int slot);
void Kav_Free_Y_Slot(int slot);
void Kav_Free_All_Y_Slots();
void Kav_Set_Left_Margin(KavStream* stream, double cm);
void Kav_Set_Right_Margin(KavStream* stream, double cm);
double Kav_Get_Left_Margin();
double Kav_Get_Right_Margin();
void Kav_Y_Lines(KavStream* stream, double n);
void Kav_Y_Move(KavStream* stream, double cm);
void Kav_Y_Reset(KavStream* stream);
void Kav_Reserve_Lines(KavStream* stream, double n);
void Kav_Reserve_Small_Lines(KavStream* stream, double n);
double Kav_Get_Text_Width();
void Kav_Set_Text_Width(double cm);
int Kav_Chars_Per_Line(int font);
int Kav_Chars_Per_Line_Text();
void Kav_Set_Picture_Prefix(std::string_view text);
void Kav_Print_Picture(KavStream* stream, double width, double height, std::string_view name);
void Kav_Print_Framed_Picture(KavStream* stream, double width, double height, std::string_view name);

// Symbol legend.
void Kav_Clear_Symbols();
int Kav_Add_Symbol(const char* symbol, const char* description_format, ...) __attribute__((format(printf, 2, 3)));
int Kav_Add_Symbol_Fmt(const char* symbol_format, const char* description, double value);
int Kav_Add_Symbol_With_Literature(const char* symbol_format, const char* description_format, const char* reference);
int Kav_Add_Symbol_With_Literature_Value(const char* symbol_format, const char* description_format, double value,
                                         const char* reference);
int Kav_Symbol_Count();
void Kav_Mark_Symbols();
void Kav_Reset_Symbols_To_Mark();
void Kav_Drop_Symbols(int n);
void Kav_Print_Symbol_Legend(KavStream* stream, int mode);
void Kav_Print_Symbol_Runin(KavStream* stream);
void Kav_Print_Symbol_Table(KavStream* stream);

// Column lists.
void Kav_Set_Legend_Font(int font);
int Kav_Get_Legend_Font();
void Kav_Begin_Columns(std::span<const double> positions);
void Kav_Begin_Columns2(double p1, double p2);
void Kav_Begin_Columns3(double p1, double p2, double p3);
void Kav_Column_Text(KavStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Kav_Column_Row3(KavStream* stream, const char* cell1, const char* cell2, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void Kav_Print_Value_Row(KavStream* stream, const char* cell1, const char* cell2, const char* value_format,
                         double value, char relation, const char* limit_format, double limit);
void Kav_Print_Value_Row_Verdict(KavStream* stream, const char* cell1, const char* cell2, const char* value_format,
                                 double value, char relation, const char* limit_format, double limit, bool passed,
                                 const char* remark);
void Kav_Space_Lines(double n);
void Kav_End_Columns(KavStream* stream);

// Literature list.
void Kav_Clear_Literature();
int Kav_Add_Literature(const char* text);
void Kav_Print_Literature(KavStream* stream);

// Message lists 0..10.
void Kav_Open_Message_List(int list);
void Kav_Open_Message_List_Columns2(int list, double p1, double p2);
void Kav_Open_Message_List_Columns3(int list, double p1, double p2, double p3);
int Kav_Message_List_Open(int list);
int Kav_Add_Message(int list, const char* format, ...) __attribute__((format(printf, 2, 3)));
const char* Kav_Message_Text(int list, int i);
int Kav_Message_Count(int list);
void Kav_Drop_Messages(int list, int n);
void Kav_Print_Message_Lines(int list, int form, KavStream* stream);
void Kav_Print_Framed_Message(KavStream* stream, int list, bool small, double width);
void Kav_Print_Framed_Message_Normal(KavStream* stream, int list, double width);
void Kav_Print_Framed_Message_Small(KavStream* stream, int list, double width);
