#pragma once
// Small versioned data files: a text file with a data version, records with
// structure versions and blank-separated typed fields (c char, d double,
// i int, s word, t text). A newer program reads an older file and puts the
// caller's default in place of every field the file does not have yet:
//
//      1.270000  # Datenversionsnummer
//   # Bewehrung
//      1.000000 # Strukturversionsnummer
//    1.500000e+00  12  Stab\x8C 1
//
// Also the backup files of a data set (".bak", ".clcbak", ".cmp"), by which
// a caller finds out whether its data set changed and offers the temporary
// backup after an abnormal end.

#include <array>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

// Module state of the data files; the backup reader and writer are handed in by the caller of Set_Backup_Files.
struct DataFileState {
    std::FILE* read_stream = nullptr;    // not owned
    std::FILE* write_stream = nullptr;   // not owned
    std::array<double, 20> Data_Version_Stack{};
    int top = 0;
    // The backup set.
    std::function<int(std::FILE*)> read_callback;
    std::function<int(std::FILE*)> write_callback;
    std::string backup_name;         // "%s%s.bak"
    std::string calc_backup_name;    // "%s%s.clcbak"
    std::string compare_name;        // "%s%s.cmp"
    std::optional<std::string> regular_file;
    std::optional<std::string> watched_file;
    bool backup_enabled = true;
    std::string copy_target, copy_source;   // names of Copy_Component_Data_File
};
extern DataFileState Data_Files;
void Reset_Data_Files();

// Reading: 0 success, 1 error unless said otherwise.
// 1 unreadable version, -1 a version of exactly -1, 2 a file newer than the
// program (with "Alte Programmversion -> kann Daten nicht lesen!"), else 0.
int Begin_Read_Data(std::FILE* stream, double program_version);
int Read_Data_Version(double program_structure_version);
void Pop_Data_Version();
// One field of the type; absent when `since` is above the current version
// (then c, s and t are empty, d takes the default, i the default rounded).
// A type that does not fit the destination gives 1.
int Read_Data_Field(char& value, char type, double since, double fallback);
int Read_Data_Field(int& value, char type, double since, double fallback);
int Read_Data_Field(double& value, char type, double since, double fallback);
int Read_Data_Field(std::string& value, char type, double since, double fallback);
int Skip_Data_Field_Since(char type, double since);
int Skip_Data_Field(char type);
// The int read, or 1 when none could be read.
int Read_Data_Int();
int Read_Data_Int_Since(double since, double fallback);
// Present when the current version minus since, rounded to 2 decimals, is
// not negative; read as a text field, else the default (or empty).
int Read_Data_Word_Since(std::string& value, double since, const char* fallback);
// A length-prefixed text; null for a length below 1.
int Read_Data_Counted_Text(std::optional<std::string>& text, double since, const char* fallback);
double Current_Data_Version();
void Set_Current_Data_Version(double version);
int Decode_Data_Text(std::string& text);
int Encode_Data_Text(std::string& text);
long Tell_Data_File();
int Seek_Data_File(long offset);
std::FILE* Data_Read_File();
std::FILE* Data_Write_File();

// The longest length-prefixed text a reader takes.
inline constexpr int Max_Counted_Text = 1 << 20;

// Writing: 0 success, 1 when the write failed.
int Begin_Write_Data(std::FILE* stream, double data_version);
int Write_Data_Comment(std::string_view name);
int Write_Structure_Version(double version);
int Write_Data_Field(char value, char type);
int Write_Data_Field(int value, char type);
int Write_Data_Field(double value, char type);
int Write_Data_Field(std::string_view value, char type);
int Write_Placeholder_Field(char type);
int Write_Data_Counted_Text(const char* text);
int Write_Data_Newline();
void End_Data_Record();

// Backups of a data set.
using DataSetCallback = std::function<int(std::FILE*)>;
int Set_Backup_Files(DataSetCallback reader, DataSetCallback writer, std::string_view folder, std::string_view base,
                     const char* regular_file, const char* watched_file);
int Set_Backup_Files_In_Folder(DataSetCallback reader, DataSetCallback writer, std::string_view folder,
                               std::string_view base, const char* regular_name, const char* watched_name);
void Disable_Backup_Files();
int Backup_Exists();
int Write_Data_Set_To(const std::string& path);
int Write_Temporary_Backup();
// The ".bak" file opened for reading, or null.
FilePtr Open_Temporary_Backup();
int Write_Calculation_Backup();
// Reading a set: the stream is open while the reader runs and closed after.
int Read_Data_Set_From(const DataSetCallback& reader, const std::string& path);
int Read_Temporary_Backup(const DataSetCallback& reader);
int Read_Calculation_Backup(const DataSetCallback& reader);
int Files_Differ(const std::string& path, const std::string& other);
int Data_Set_Differs_From(const std::string& path);
int Data_Set_Differs_From_Backup();
int Data_Set_Differs_From_Regular();
int Calculation_Backup_Differs();
int Remove_Temporary_Backup();
int Remove_Calculation_Backup();
int Remove_Backup_Files();
int Offer_Backup_Recovery();
int Data_File_Exists(const std::string& path);
int Copy_Data_File(const std::string& target, const std::string& source);
int Copy_Component_Data_File(std::string_view target_suffix, std::string_view source_suffix);
