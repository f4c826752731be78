#pragma once
// The paragraph stream: the lowest writer of print text. It keeps the
// attributes of the current paragraph, writes "#SHOWPARA" paragraphs with
// their attribute records only when something changed, splits text into text
// lines, closes paragraphs, opens and closes graphic blocks and embeds
// pictures. One paragraph state per process, shared by every stream.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "printlist/kav_stream.h"

// Writes extra lines of an attribute record or a graphic header; nonzero on
// success.
using KavRecordWriter = int (*)(KavStream* stream, void* user_data);

enum KAV_FONT { KAV_FONT_SMALL = 3, KAV_FONT_HEADING = 4, KAV_FONT_HIGHLIGHT = 5, KAV_FONT_NORMAL = 7 };
// Set by the writer of a paragraph; its record writers (none in this program) add lines that only that writer knows.
struct KavParagraphAttrs {
    unsigned flags = 0;
    KavRecordWriter writer_1 = nullptr;
    KavRecordWriter writer_2 = nullptr;
    int font = 4;
    double pending_space = 0.0;
    double extra_length = 0.0;
    int pending_space_unit = 2;
    int extra_length_unit = 2;
    double left_indent = 0.0;
    double right_indent = 0.0;
    int left_indent_unit = 2;
    int right_indent_unit = 2;
    double line_factor = 1.0;
    int int_pair[2] = {0, 0};
    KavRecordWriter tab_writer = nullptr;
    void* user_data = nullptr;

    bool operator==(const KavParagraphAttrs&) const = default;
};

// The short record of a change or a close.
struct KavShortRecord {
    unsigned flags = 0;
    double space_after = 0.0;
};

inline constexpr int KAV_MAX_TABS = 100;

// Module state of the paragraph stream.
struct KavTextState {
    int paragraph_state = 0;  // 0 uninitialised, 1 closed, 2 open at line start, 3 open mid-line
    KavParagraphAttrs current_attrs;
    KavParagraphAttrs written_attrs;
    int change_counter = 0;
    int written_counter = 0;
    int tab_count = 0;  // -1: regular tab
    std::array<double, KAV_MAX_TABS> tab_positions{};
    std::array<int, KAV_MAX_TABS> tab_units{};
};
KavTextState& Kav_Text_State();
// Tests: back to the state at program start.
void KavText_Reset_State();
// Filled by the writer of a graphic block; its title and footer writers (none in this program) add lines only it knows.
struct KavGraphicHeader {
    int flags = 0;
    KavRecordWriter title_writer = nullptr;
    KavRecordWriter footer_writer = nullptr;
    int mode = 1;
    double extent[4] = {0, 10, 0, 5};
    double mode_value = 50;
    double second_box[4] = {0, 0, 0, 0};
    void* user_data = nullptr;
};

struct KavPictureOptions {
    int flags = 0;
    int value = 300;
    double pair_1[2] = {1.0, 1.0};
    double pair_2[2] = {10.0, 10.0};
};

struct KavPictureInfo {
    std::string format_name = "???";  // at most 20 characters
    int width = 0;
    int height = 0;
    int resolution = 300;
    double size_x = 0.0;
    double size_y = 0.0;
};

// Attributes.
KavParagraphAttrs KavText_Reset_Paragraph();
void KavText_Set_Font(int font);
int KavText_Get_Font();
void KavText_Add_Space(double cm);
void KavText_Set_Left_Indent(double x);
double KavText_Get_Left_Indent();
void KavText_Set_Right_Indent(double x);
void KavText_Set_Extra_Length(double x);
void KavText_Set_Line_Factor(double x);
void KavText_Set_Flags(unsigned bits);
void KavText_Set_Paragraph_Flag();
// Stops at the positions; `units` per stop (empty: the common unit bits for
// all). At most 100 stops are kept; no positions clears the list.
void KavText_Set_Tabs(int common_unit, std::span<const int> units, std::span<const double> positions);
void KavText_Set_Regular_Tab(int unit, double spacing);
void KavText_Clear_Tabs();

// Writing: 0 on success, -1 on a null stream or a failed write.
int KavText_Printf(KavStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The text as it is (no format applied).
int KavText_Write(KavStream* stream, std::string_view text);
int KavText_End_Paragraph(KavStream* stream);
int KavText_Write_Paragraph_Attrs(KavStream* stream, const KavParagraphAttrs* attrs, bool open);
int KavText_Open_Paragraph_Record(KavStream* stream, const KavParagraphAttrs* attrs);
int KavText_Write_Attr_Change(KavStream* stream, KavShortRecord record, bool closing);
int KavText_Write_Change(KavStream* stream, KavShortRecord record, const KavParagraphAttrs* attrs);
int KavText_Write_Close_Record(KavStream* stream, KavShortRecord record);
int KavText_Write_End_Group(KavStream* stream);
int KavText_Write_End_Of_Text(KavStream* stream);
// 1 on success, 0 on failure.
int KavText_Write_Tab_List(KavStream* stream, int common_unit, std::span<const int> units,
                           std::span<const double> positions);
int KavText_Write_Regular_Tab(KavStream* stream, int unit, double spacing);
int KavText_Tab_Writer(KavStream* stream, void* user_data);

int KavText_Begin_Graphic(KavStream* stream, const KavGraphicHeader* header);
int KavText_End_Graphic(KavStream* stream);
int KavText_Embed_Picture(KavStream* stream, double width, double height, const char* path,
                          const KavPictureOptions* options);

int KavText_Write_Picture_Info(KavStream* stream, const KavPictureInfo* info);
// Reads the block from a file; 1 on success, 0 otherwise (the defaults stay).
int KavText_Read_Picture_Info(const std::string& path, KavPictureInfo* info);
int KavText_Read_Picture_Info_Text(std::string_view text, KavPictureInfo* info);
int KavText_Get_Picture_Info(const char* picture, KavPictureInfo* info);

// Show a one-table print file, a text file, or a text in memory (rendered
// like the print viewer does).
void KavText_Show_Table_File(const std::string& path, const char* title);
void KavText_Show_File(const std::string& path, const char* title);
void KavText_Show_Text(std::string_view text, const char* title);

// Utilities.
const char* KavText_Relation_Sign_Le(double a, double b);
const char* KavText_Relation_Sign_Ge(double a, double b);
// Formats into a module buffer of 100 characters; an overlong result is empty.
const char* KavText_Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
void KavText_Strip_Codes(std::string& text, bool strip, bool convert);

// Unit code of a "%d %.6g" pair from the caller's unit bits.
int KavText_Unit_Code(int unit_bits);
