#pragma once
// The component input file "-.INP": the frame of its six sections
// ("Versionsnummer", "globale Daten", "Abschnitte", "Einwirkungen",
// "Nachweise", "Einstellungen"), the lines the frame writes itself, the
// version numbers, the flags word of the checks section and the view
// settings. The section bodies belong to their owners; the checks body and
// the detail-point block are reached through hooks that the checks
// subsystems fill.

#include <cstdio>
#include <string>

#include "model/checks_body.h"

// Names of the sections in the error messages.
inline constexpr const char* SECTION_VERSION = "Versionsnummer";
inline constexpr const char* SECTION_GLOBAL = "globale Daten";
inline constexpr const char* SECTION_BARS = "Abschnitte";
inline constexpr const char* SECTION_ACTIONS = "Einwirkungen";
inline constexpr const char* SECTION_CHECKS = "Nachweise";
inline constexpr const char* SECTION_SETTINGS = "Einstellungen";

inline constexpr int INPUT_READ_ERROR = 101;
inline constexpr int INPUT_WRITE_ERROR = 102;

// Bits of the checks flags word (Nchw_Edit_Options) that the frame uses.
inline constexpr int NCHW_HAS_CHECKS = 0x01;
inline constexpr int NCHW_CHECKS_FROM_INI = 0x02;
inline constexpr int NCHW_SPECIAL_POINTS = 0x08;
// Bits that are settings of the program, never taken from a file.
inline constexpr int NCHW_PROGRAM_BITS = 0x08 | 0x10 | 0x40;

// The stored width of a tree panel the user shut by its splitter.
inline constexpr int TREE_SHUT_BY_USER = -1;

// The view settings of the main sheet stored in "Einstellungen".
struct ViewSettings {
    int Graphics_Area_Size = 180;
    int Auto_Calc = 1;
    // The tree panel's width; 0 shows no panel.
    int Tree_Width = 0;
    int Selected_Result_View = 0;
    int Graphics_Scroll = 30000;
    int Result_Scroll = 0;
    // While the tree panel is shown at a width the user did not choose (the
    // component stores it shut): the width the component stores, written
    // instead of Tree_Width; -1 otherwise.
    int Tree_Width_Stored = -1;
    // The user shut the tree panel by its splitter: stored as the width
    // TREE_SHUT_BY_USER, which readers take as no width, so that the window
    // keeps the panel shut when the component is opened again.
    bool Tree_Shut_By_User = false;
};

// The two numbers of "Versionsnummer" as read: the data version, which
// steers the reader of "globale Daten", and the checks version (1 or more:
// checks in the current format; 0 or less: an old file). Kept until the
// next file is read.
struct InputFileVersions {
    int data = 0;
    int checks = 0;
};

struct InputFileState {
    InputFileVersions versions_read;
    // Numbers to write; -1 writes back the number read.
    int data_version_write = 1;
    int checks_version_write = 1;
    int Nchw_Edit_Options = 9;
    ViewSettings view;
    // The check-settings file of the chosen design code in the private data
    // path: old files (checks version 0 or less, bit 1 set) take their checks
    // from it. Set by the application set-up.
    std::string Nchw_Ini_Filename;
    // What made the last section fail, when more than the section is known
    // (a value outside its range): the read error's second line (code page
    // 850). Cleared when the message is shown and when a file is read.
    std::string read_error_detail;
    // The line where the reading of the failed section stopped (from 1),
    // named by the read error; 0 when not known. Cleared with the detail.
    int read_error_line = 0;
    // The flags word of the checks section as the input file held it; -1
    // when the file had none (checks from the check-settings file, a body
    // without flags word, no checks).
    int checks_flags_read = -1;
    // The last read stopped before the end of its file: the text after it
    // was neither read nor would a save write it.
    bool text_after_end = false;
};
InputFileState& Input_File_State();
void Reset_Input_File_State();
// The numbers of the last file read (part of Input_File_State()).
InputFileVersions& Input_File_Versions();
int& Nchw_Edit_Options();
ViewSettings& View_Settings();

// Message boxes of failed sections: "Lesefehler [%s] !!!" (or "Lesefehler
// !!!" for null), returning 101; "Schreibfehler [%s] !!!", returning 102.
// A read error names the value that made it fail: the detail a range check
// left, or the number the scanner refused (not finite); and the line where
// the reading stopped, when the reader of the whole file knew it.
int Read_Error_Message(const char* section);
int Write_Error_Message(const char* section);
int Show_Read_Error();
int Show_Write_Error();

// The whole file: 0 on success; 101 / 102 after the message naming the
// failing section. The reader leaves the sections read so far in place.
// The file is read once, into memory; in a file of the current format each
// record must stand on its line as the writer puts it (base/record_lines.h):
// a line with more or fewer fields than its record, or a decimal number
// where a whole number stands, is a read error naming the line and its
// section.
int Read_Input_File(std::FILE* f);
int Write_Input_File(std::FILE* f);

// Physical ranges of the values a file may hold. A span ("Abschnitt") must
// be longer than the solver's node tolerance (0.01 m: closer positions are
// one node) and not longer than 1000 m; the closing record (the right end
// node) holds 0. Section dimensions are positive and at most 1000 cm; part
// dimensions of a built-up section are 0 (unused) or positive.
inline constexpr double BAR_LENGTH_MIN = 0.01;     // m, exclusive
inline constexpr double BAR_LENGTH_MAX = 1000.0;   // m
inline constexpr double SECTION_SIZE_MAX = 1000.0; // cm
// A range check of a value read: true when it is within [min, max] (or
// (min, max] with min_exclusive); otherwise the read error's detail names
// the value ("<what> = <value> <unit> ...") and false.
bool Check_Read_Value(const char* what, double value, double min, bool min_exclusive, double max,
                      const char* unit);

// Single steps: 0 on success, 1 on failure.
int Read_Version_Line(std::FILE* f);
int Write_Version_Line(std::FILE* f);
int Read_Bar_Section(std::FILE* f);
int Write_Bar_Section(std::FILE* f);
int Read_Actions_Section(std::FILE* f);
int Write_Actions_Section(std::FILE* f);
int Read_Checks_Section(std::FILE* f);
int Write_Checks_Section(std::FILE* f);
// Never fails.
int Read_View_Settings(std::FILE* f);
// 0 on success, 1 when the settings line or the scale settings could not
// be written.
int Write_View_Settings(std::FILE* f);

// After the last section: when anything but white space follows, a message
// says that this text is neither read nor saved; true then.
bool Report_Text_After_End(std::FILE* f);

// Deletes every bar and frees the load model; 0.
int Clear_Model();
