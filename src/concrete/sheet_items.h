#pragma once
// Input items of the sheet toolkit: number inputs bound to doubles or ints
// with a display format, a display factor, limits and limit notes; text
// inputs, options, check boxes and list choices. Each adds one view-area item
// to the target of the sheet text style, records its rectangle in
// Last_Sheet_Item and answers the width it takes.
//
// Activity: 1 editable; -1 shown, not editable (lightened over a light box);
// anything else not editable, in the inactive grey.

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct GradeChoiceList;

inline constexpr int Sheet_Value_Capacity = 99;
inline constexpr int Sheet_Level_Capacity = 5;

struct SheetIntShadow {
    int* variable = nullptr;
    double shown = 0;
    int level = 0;
};
struct SheetValueFactor {
    double* variable = nullptr;
    double factor = 1;
    int level = 0;
};
struct SheetValueRange {
    double* variable = nullptr;
    double minimum = 0, maximum = 0;
    int level = 0;
};
// What an input item showed when its sheet level opened, so that a cancelled
// sheet gives every bound variable its value back.
struct SheetSnapshot {
    double* number = nullptr;
    int* integer = nullptr;
    char* text = nullptr;
    double number_value = 0;
    int integer_value = 0;
    std::string text_value;
    int level = 0;
};
// The entry arrays of a list choice (texts and colours), kept as long as the
// item that reads them: until its view area is built again.
struct SheetChoiceStore;
struct SheetValueTables {
    std::vector<SheetIntShadow> Sheet_Int_Shadows;
    std::vector<SheetValueFactor> Sheet_Value_Factors;
    std::vector<SheetValueRange> Sheet_Value_Ranges;
    std::vector<SheetSnapshot> snapshots;
    int level = 1;   // the sheet nesting level items register in
    std::deque<std::unique_ptr<SheetChoiceStore>> choices;
};
extern SheetValueTables Sheet_Values;
void Reset_Sheet_Values();
// Writes the shown values of a level back: factors divided out, int shadows
// rounded into their ints; drops the level's entries (shadows stay when
// `keep_shadows`).
void Write_Back_Sheet_Level(int level, bool keep_shadows);
// A cancelled level: every variable an item of the level was bound to gets
// the value it had when the item was first added; the level's entries go.
void Restore_Sheet_Level(int level);
void Drop_Sheet_Snapshots(int level);
void Snapshot_Sheet_Number(double* variable);
void Snapshot_Sheet_Int(int* variable);
void Snapshot_Sheet_Text(char* buffer);
// Entry arrays of list choices of a view area are forgotten when the area is
// built again.
void Forget_Sheet_Choices(int view_area);

extern int Sheet_Active_Flag;
extern int Sheet_Inactive_Flag;

int Add_Sheet_Double_Input(int x, int y, double* value, int c, int d, const int* activity);
int Add_Sheet_Double_Input_Coloured(int x, int y, double* value, int c, int d, int colour, const int* activity);
int Add_Sheet_Scaled_Input(int x, int y, double* value, double factor, int c, int d, const int* activity);
int Add_Sheet_Checked_Input(int x, int y, double* value, double factor, int c, int d, double minimum, double maximum,
                            const char* name, const int* activity);
int Add_Sheet_Int_Input(int x, int y, int* value, int c, const int* activity);
int Add_Sheet_Int_Input_Limited(int x, int y, int* value, int c, int minimum, int maximum, const int* activity);
int Add_Density_Input(int x, int y, double* value, int* activity);
int Add_Sheet_Labelled_Input(int x, int y, const char* label, double* value, int c, int d, const char* unit,
                             const int* activity);
int Add_Sheet_Symbol_Input(int x, int y, const char* symbol, const char* index, double* value, double factor, int c,
                           int d, const char* unit, const int* activity);
// The buffer must hold at least 256 bytes; texts are kept to 255 characters.
int Add_Sheet_Text_Input(int x, int y, char* buffer, const int* activity);
int Add_Sheet_Text_Input_Padded(int x, int y, char* buffer, int buffer_size, int n, const int* activity);
int Add_Sheet_Text_Input_Limited(int x, int y, char* buffer, int buffer_size, int length, int n, const int* activity);
int Add_Sheet_Option(int x, int y, const char* text, int value, int* variable, const int* activity);
int Add_Sheet_Check_Box(int x, int y, const char* text, int* variable, const int* activity);
int Add_Sheet_List_Choice(int x, int y, const std::vector<std::string>& texts, const std::vector<int>* colours,
                          int step, int count, int* index, const int* activity);
int Sheet_List_Choice_Width(const std::vector<std::string>& texts, int step, int count, int flags);
int Add_Sheet_Grade_Choice(int x, int y, const GradeChoiceList& list, int* index, const int* activity);
double* Int_Shadow(int* variable);
void Set_Int_Shadow(int* variable, double value);
int Get_Int_Shadow_Value(const int* variable);
void Clamp_To_Range(double* variable);
