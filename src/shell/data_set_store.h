#pragma once
// The named data-set store: labelled copies of one record of the caller in a
// per-program file of the user's folder (RUDA), several kinds in one file.
// The store does not know the record: the caller hands over functions that
// write it to a stream and read it back.
//
// A data set in the file: "##### <kind>", "~~~~~ <label>", "~~~~~ <save time
// in seconds>", the caller's lines, one empty line.

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

inline constexpr std::size_t DATA_SET_NAME_MAX = 48;

enum DATA_SET_STATE { DATA_SET_OTHER_KIND = 0, DATA_SET_SAME_KIND = 1, DATA_SET_DELETED = -1, DATA_SET_RENAMED = 2 };

struct DataSetRecord {
    long position = 0;  // byte offset of the "##### " line
    std::string kind;
    std::string label;
    std::string display;  // "gespeichert am <weekday>, d. m. yyyy h:mm Uhr"
    unsigned long saved = 0;
    int state = DATA_SET_OTHER_KIND;
};

using DataSetWriter = std::function<int(std::FILE*)>;
using DataSetReader = std::function<int(std::FILE*)>;

struct DataSetStore {
    std::vector<DataSetRecord> entries;  // in file order
    bool changed = false;
};
DataSetStore& Data_Set_Store();

// "<RUDA>/<program string>.PSC"; empty when either is unknown (the store
// then reads and writes nothing).
std::string Data_Set_Path();
// The display text of a save time (local time).
std::string Data_Set_Display_Text(unsigned long saved);
// Builds the index of the store file for the caller's kind.
void Build_Data_Set_Index(const std::string& kind);
// Writes the store anew through a temporary file renamed over it: the kept
// data sets copied byte for byte by their offsets (renamed ones with a new
// header), then with a label a new data set from the writer. 1 on success.
int Rewrite_Data_Set_File(const std::string& kind, const std::string* label, const DataSetWriter& write);
// Saves under the label (trimmed): empty labels and refused overwrites give
// 0 after their message.
int Save_Data_Set(const std::string& kind, const std::string& label, const DataSetWriter& write);
// Reads the entry into the caller's record; 1 on success.
int Load_Data_Set(int index, const DataSetReader& read);
void Delete_Data_Set(int index);
void Rename_Data_Set(int index, const std::string& label);
// The clock of the save times (tests set a fixed one).
std::function<std::time_t()>& Data_Set_Clock();

// The store's dialog: save the caller's record under a label, load a saved
// one into it (read is called on the stream standing at its first body
// line), rename or delete saved ones of the caller's kind. 1 when a data set
// was loaded, else 0. The title names the record ("Brettsperrholz").
int Edit_Data_Sets(const std::string& kind, const std::string& title, const DataSetReader& read,
                   const DataSetWriter& write);
// The symbol of the list's rows: a closed folder in black, white and the
// three folder browns, made on first use.
struct TreeImage;
const TreeImage* Init_Data_Set_Icon();
// Fills the dialog's list (view area slot) for the current mode.
void Draw_Data_Set_List(int slot);
// The dialog's mode, remembered between openings: 1 save, 2 load, 3 edit.
int& Data_Set_Mode();
// Tests: mode, remembered centres and selection forgotten.
void Reset_Data_Set_Dialog();
