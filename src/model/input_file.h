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

// The view settings of the main sheet stored in "Einstellungen".
struct ViewSettings {
    int Graphics_Area_Size = 180;
    int Auto_Calc = 1;
    int Tree_Width = 0;
    int Selected_Result_View = 0;
    int Graphics_Scroll = 30000;
    int Result_Scroll = 0;
};

struct InputFileState {
    // Numbers read from "Versionsnummer": data version, checks version.
    int data_version_read = 0;
    int checks_version_read = 0;
    // Numbers to write; -1 writes back the number read.
    int data_version_write = 1;
    int checks_version_write = 1;
    int Nchw_Edit_Options = 9;
    ViewSettings view;
    // The check-settings file of the chosen design code in the private data
    // path: old files (checks version 0 or less, bit 1 set) take their checks
    // from it. Set by the application set-up.
    std::string Nchw_Ini_Filename;
};
InputFileState& Input_File_State();
void Reset_Input_File_State();
int& Nchw_Edit_Options();
ViewSettings& View_Settings();

// Message boxes of failed sections: "Lesefehler [%s] !!!" (or "Lesefehler
// !!!" for null), returning 101; "Schreibfehler [%s] !!!", returning 102.
int Read_Error_Message(const char* section);
int Write_Error_Message(const char* section);
int Show_Read_Error();
int Show_Write_Error();

// The whole file: 0 on success; 101 / 102 after the message naming the
// failing section. The reader leaves the sections read so far in place.
int Read_Input_File(std::FILE* f);
int Write_Input_File(std::FILE* f);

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

// Deletes every bar and frees the load model; 0.
int Clear_Model();
