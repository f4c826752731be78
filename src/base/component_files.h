#pragma once
// The files of the component being edited. The component identification (the
// program's only argument) is a path prefix; every component file name is
// that prefix followed directly by a suffix ("-.INP", ".HIS", "CMSG.KAV" …).
// Names longer than 260 characters are refused. Also: temporary files in the
// TEMP folder, rows of numbers read from text lines and the history file.

#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

inline constexpr std::size_t Max_Component_Name = 260;
// The longest suffix of a file the program writes beside the component
// ("VIEW.html"): an identification longer than Max_Component_Name less this
// cannot name all its files and is refused at the start.
inline constexpr std::size_t Longest_Component_Suffix = 9;
inline constexpr std::size_t Max_Component_Identification = Max_Component_Name - Longest_Component_Suffix;
// The longest name of one file (without its folder) the file systems take.
inline constexpr std::size_t Max_File_Name_Bytes = 255;
// A file is written as a temporary file beside it first, named "." + the
// file's name + "." + six characters, and renamed over it.
inline constexpr std::size_t Temporary_Name_Extra = 8;
// The longest base name (the identification's last part): its longest file
// and that file's temporary name must fit into one file name.
inline constexpr std::size_t Max_Component_Base_Name =
    Max_File_Name_Bytes - Longest_Component_Suffix - Temporary_Name_Extra;

struct Temp_File_Slot {
    FilePtr stream;     // null while the slot is free
    std::string name;   // full path of the file in the TEMP folder
};

// Module state of the component files.
struct ComponentFiles {
    std::string Component_Identification;   // at most 260 characters
    std::string Component_Folder;           // at most 260 characters
    std::array<Temp_File_Slot, 5> Temp_Files;
};
extern ComponentFiles Component_Files;
// Tests: forget the identification and close every temporary file.
void Reset_Component_Files();

// Stores the first 260 characters (null stores the empty text) and derives
// the component folder; returns the stored identification.
const std::string& Set_Component_Identification(const char* identification);
const std::string& Get_Component_Identification();
const std::string& Get_Component_Folder();
inline std::size_t Component_Identification_Length() {
    return Component_Files.Component_Identification.size();
}

// Identification + suffix into dest, at most dest.size() bytes with the
// terminator. Returns dest.data() when the whole name fits, else null with
// the first dest.size() − 1 characters kept (null also for an empty dest).
char* Make_Component_Filename(std::span<char> dest, std::string_view suffix);
// Identification + suffix; nullopt when the name exceeds 260 characters.
std::optional<std::string> Component_Filename(std::string_view suffix);
// fopen of the component file; null for an over-long name, a failed open or
// anything but a regular file.
FilePtr Open_Component_File(std::string_view suffix, const char* mode);
int Component_File_Exists(std::string_view suffix);
// 0 when removed, 1 when not.
int Remove_Component_File(std::string_view suffix);
// 1 when the environment's copy reported success, else 0.
int Copy_Component_File(std::string_view source_suffix, std::string_view target_suffix, int flag);
// 1 on success, else 0.
int Rename_Component_File(std::string_view old_suffix, std::string_view new_suffix);
// Removes every file matching identification + pattern ('*', '?'); returns
// how many were handled, −1 for an over-long pattern.
int Remove_Component_Files(std::string_view pattern);

// A new file with a unique name in the TEMP folder, created empty so that no
// other process can take the name; its path, or nullopt.
std::optional<std::string> Make_Temp_Filename();
// Takes the first free of the five slots and opens a new temporary file in
// it; null when all slots are in use or no file could be made. The slot owns
// the stream until Close_Temp_File.
std::FILE* Open_Temp_File(const char* mode);
// Closes a stream of the table, frees its slot and deletes its file; 1 when
// the close succeeded, 0 when it failed or the stream is not in the table.
int Close_Temp_File(std::FILE* stream);

// One line (up to 199 characters; the rest stays in the stream) and up to
// values.size() numbers from it; values not read are 0. 1 when a line was
// read, else 0 with all values 0.
int Read_Ints_From_Line(std::FILE* in, std::span<int> values);
int Read_Doubles_From_Line(std::FILE* in, std::span<double> values);
// The same on a line already read.
void Parse_Ints_From_Line(std::string_view line, std::span<int> values);
void Parse_Doubles_From_Line(std::string_view line, std::span<double> values);
// Up to values.size() numbers across lines; the rest 0; returns how many.
int Read_Ints(std::FILE* in, std::span<int> values);
int Read_Doubles(std::FILE* in, std::span<double> values);

// Appends one line per line of the message to the ".HIS" file, each with the
// prefix "Mo 07.12.2026 (14:05) - ". Failures are silent.
void Append_History_Line(const char* message);

// The clock of the history lines (tests set a fixed one); unset: the
// system's time.
std::function<std::time_t()>& History_Clock();

inline constexpr std::array<const char*, 7> History_Weekdays = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
// The history prefix of a moment (local time already broken down).
std::string History_Prefix(const std::tm& when);
