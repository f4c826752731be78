#pragma once
// The exchange with the environment's cross-section program: its presence
// test and start, the exchange file it answers in (the component
// identification followed by "XPRT.TMP"), the component's conversion file
// that keeps the imported sections between sessions (identification, an
// optional number, ".GRQ"), and records built from a caller's section
// description.
//
// The program is not installed here: its presence test answers absent
// unless the EXEC folder holds it, and a start goes through the platform's
// VURSpawnv, which reports the tool as unavailable and changes nothing.

#include "sections/imported_sections.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// ---------------------------------------------------------------- settings

struct ImportedExchangeSettings {
    std::string exchange_file = "XPRT.TMP";   // each setting at most 100 characters
    std::string conversion_suffix = ".GRQ";
    std::string program_name = "5M-KESO";     // handed to the cross-section program
    int exchange_flag = 0;                    // switched on by Enable_Section_Import
    int modeller_present = -1;                // -1 not yet tested, else 0 or 1
};
extern ImportedExchangeSettings Imported_Exchange_Settings;
void Reset_Imported_Exchange();

// A null name is ignored; longer names keep their first 100 characters.
void Set_Exchange_File_Name(const char* name);
void Set_Conversion_Suffix(const char* suffix);
void Set_Import_Program_Name(const char* name);
// Switches the exchange flag and the thin-walled analysis's
// Dwqb_Force_Triangulation on; nothing in a normal run calls it.
void Enable_Section_Import();

// The exchange file: identification + exchange file name. The conversion
// file: identification, then n when n >= 0, then the suffix. nullopt when
// the name would be too long.
std::optional<std::string> Exchange_File_Path();
std::optional<std::string> Conversion_File_Path(int n);

// ---------------------------------------------------------------- the program

// 1 when "Q.EXE" and "GESTALRIX.exe" are both in the folder "5M-ZENT" of the
// EXEC folder; 0 when EXEC is unknown or either is missing.
int Test_Cross_Section_Program();
// 0 while the exchange flag is off; else the presence, tested once.
int Query_Modeller_Available();

// Starts the program on a record (mode 2 is the program's editing mode)
// and reads its answer. Without the program: the message "INSTALLATIONSFEHLER
// ?" … and null. When the start fails or the program leaves no exchange file,
// the given record is returned unchanged (null stays null); otherwise the
// answer is read into the given record, or into a new one appended to the
// list.
ImportedSectionRef Run_Cross_Section_Program(int mode, const ImportedSectionRef& record);

// Reads the exchange file into the record: its kind (the first number after
// "OBJECT"), its name (a quoted string of exactly 24 characters) and the
// whole file as its text. 1 on success; 0 with the record cleared otherwise.
int Read_Exchange_File(ImportedSection* record);
// The same on bytes already read (the file's content).
int Read_Exchange_Text(ImportedSection* record, std::string_view bytes);

// ---------------------------------------------------------------- the conversion file

// Writes the list (header "MELPO-QUER-ConversionFile V.1", then per record
// "\n@SYNC%d@\n", kind, text length, the quoted name, the text and "\n")
// through a temporary file renamed over the old one. An empty list removes
// the file. 1 on success; 0 after the message when the file cannot be
// written (the old one then stays as it was).
int Save_Imported_Sections(int n);
inline constexpr int IMPORTED_LOAD_IN_USE = -1;
// Reads the conversion file of number n into a new list (a missing file
// gives an empty one) and puts it in place of the old. Records that section
// records still hold are kept as objects and take the content read at their
// position, so the records stay bound by position. When a held record's
// position lies beyond the sections read, nothing changes and the answer is
// IMPORTED_LOAD_IN_USE. Otherwise the number of sections read.
int Load_Imported_Sections(int n);
// The reading step alone, on the file's bytes: the records in file order
// (stops at the first block that is missing or cannot be read).
std::vector<ImportedSectionRef> Parse_Conversion_File(std::string_view bytes);
// The bytes Save_Imported_Sections writes for a list.
std::string Format_Conversion_File(const std::vector<ImportedSectionRef>& list);

// ---------------------------------------------------------------- records from descriptions

// One wall line of a description: numbers, two thicknesses (their mean is
// the line's thickness), the seven reals and the integer k of the program's
// wall shapes, and two angles in degrees.
struct ImportedLineInput {
    int number = 0, node_a = 0, node_e = 0;
    double t1 = 0, t2 = 0;
    std::array<double, 7> d{};
    int k = 0;
    double a1 = 0, a2 = 0;
};
struct ImportedNodeInput {
    int number = 0;
    double y = 0, z = 0;
};
// Filled by the caller of an import: it hands over its own nodes, lines and values one by one.
struct SectionDescription {
    std::optional<std::string> name;   // none: the component's basic name, else "QImport"
    int number = 0;                    // below 1: 1001
    int node_count = 0;
    int line_count = 0;
    std::function<bool(int index, ImportedNodeInput* node)> node;
    std::function<bool(int index, ImportedLineInput* line)> line;
    // → count (at most 10 used) and values; none: no finite-element values.
    std::function<bool(int* count, std::array<double, 10>* values)> fem_values;
};

// Writes the description as an exchange file (OBJECT, name, NODES, LINES,
// NEWLINES and the finite-element values) and reads it into a new record
// appended to the list; null when the counts are not positive, a callback is
// missing or fails, or a write fails.
ImportedSectionRef Import_Section_Description(const SectionDescription& description);
// The same with OBJECT, name, NODES and LINES only.
ImportedSectionRef Import_Line_Section(const SectionDescription& description);

struct ImportedSectionData {
    std::optional<std::string> name;
    int number = 0;
    std::vector<ImportedNodeInput> nodes;
    std::vector<ImportedLineInput> lines;
    std::vector<double> fem_values;    // at most 10 used; empty: none
};
ImportedSectionRef Import_Section_Data(const ImportedSectionData& data);
