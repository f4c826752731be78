#pragma once
// The environment's tool programs: the internal-force selection tool, the
// component selection tool, the plan editor and the picture viewer; their
// starts, the wait while their window is open, and the answer files they
// leave in the TEMP folder ("Quabrint.res", "Wornival.tmp").

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/export_format.h"

inline constexpr int MAX_CUTS = 10;

struct CutResult {
    int number = 0;
    float value = 0;
    std::vector<float> values;
    std::array<std::optional<std::string>, 7> texts;  // text 1 to text 7
};

struct SelectedComponent {
    int first = 0, second = 0;
    int archived = 0;
    std::string name, text2, text3, path, text5, text6, archive_path;
};

struct CutImportState {
    std::vector<CutResult> results;
    int values_per_record = 0;
    std::vector<std::unique_ptr<VURExportObject>> cut_objects;
    std::vector<int> cut_counts;
    int complete = 0;
    std::optional<SelectedComponent> selected;
    int viewer_handle = -1;
};
CutImportState& Cut_Import_State();
void Clear_Cut_Results();
void Free_Cut_Results();

// The answer files as the tools write them; the record count, or 0 with
// nothing kept.
int Read_Multi_Cut_Answer(std::FILE* f, int n);
int Read_Single_Cut_Answer(std::FILE* f);
// The component selection tool's answer; nullopt when it cannot be read.
std::optional<SelectedComponent> Read_Selected_Component(std::FILE* f);

int Run_Cut_Selection_Tool(const std::string& file, int a, int b, int c, int d, int count,
                           const std::vector<std::string>& extra);
int Import_BeamCutMultiResults0(const SelectedComponent* component, int a, int b, int c, int d, int n,
                                const std::vector<std::string>& extra);
int Import_Cut_Results_Multi(int a, int b, int c, int d, int n, const std::vector<std::string>& extra);
int Import_Cut_Results_Single(const SelectedComponent* component, int a, int b, int c, int d);
int Import_Cut_Results(int a, int b, int c, int d);

int Get_Cut_Result_Values(int i, float* values);
int Get_Cut_Result_Number(int i);
double Get_Cut_Result_Value(int i);
// Text k (1 to 7) of record i, or null.
const char* Get_Cut_Result_Text(int i, int k);
const char* Get_Cut_Result_Text1(int i);
const char* Get_Cut_Result_Text2(int i);
const char* Get_Cut_Result_Text3(int i);
const char* Get_Cut_Result_Text4(int i);
const char* Get_Cut_Result_Text5(int i);
const char* Get_Cut_Result_Text6(int i);
const char* Get_Cut_Result_Text7(int i);
const VURExportObject* Get_Cut_Object(int i);
int Get_Cut_Result_Count(int i);
const char* Selected_Component_Path();

// The wait box shown while a started tool's window is open: a framed white
// box with the wait text (at cx - 130 for the plan editor, else cx - 110) and
// ten squares, one of them filled in turn. It polls up to 30 times for the
// window to appear, runs while it exists, and gives the screen back as it was.
void Tool_Wait_Box(const std::string& wait_text, bool plan_editor, const std::function<bool()>& window_exists);

int Cut_Selection_Tool_Available();
int Cross_Section_Program_Present();
const SelectedComponent* Select_Component(int mode);
int Run_Plan_Editor(const char* first, const char* second);
int Run_Plan_Editor_Simple(const char* first);
void Show_Picture_Viewer(const char* argument);
