#pragma once
// Set-up of the program by its variant (application number 171 beam with
// lateral reinforcements, 172 built-up section, 173 floor; any other number
// as 171): file names, load targets, line-load categories, help files,
// check files and the defaults of the component settings.

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "loads/loadmodel.h"

struct ApplicationSetup {
    int application = 171;
    std::string Input_Template_Name;       // "BRTH%4.4d.INP"
    std::string Nchw_Din_Def, Nchw_Din_Inp, Nchw_Din_Ini;  // "NACH%4.4d.*"
    std::string Nchw_Ec_Def, Nchw_Ec_Inp, Nchw_Ec_Ini;     // "NACH1%3.3d.*"
    // Current check files of the chosen design code.
    std::string Nchw_Input_Filename, Nchw_Settings_Filename, Nchw_Def_Filename;
    std::vector<int> Load_Target_Codes;
    std::vector<std::string> Load_Target_Names;  // code page 850
    // Line-load categories offered by the load sheets; empty: the sheets' own.
    std::vector<int> Line_Load_Categories;
    int Default_Load_Target = 1;
    std::string Help_File;
    int Nchw_Editor_Norm_Code = 9;
    int Nchw_Editor_Limit = 4000;
    double Solver_Length_Tolerance = 0.01;
    int Din1052_Checks_Enabled = 1;
    int Section_Drawing_Switches = 1;
    // Palette indices of the greys of the sheets' plots, nearest to
    // (200, 200, 200), (160, 160, 160) and (120, 120, 120).
    std::array<int, 3> Plot_Grey_Indices{};
};
ApplicationSetup& Application_Setup();
void Reset_Application_Setup();

// Runs once at start-up, before the input file is read; 0.
int Init_Application();
// The check files of the current design code (and the program's option bits
// that follow it).
void Select_Nchw_Files();
// The checks manager's button for the detail check points: opens their sheet.
int Edit_Detail_Points_Hook();
// Copies the variant's default mask file from the program folder to the
// component's ".MSK"; nothing for other variants or without a program path.
void Copy_Default_Mask_File();
int Load_Target_Index(int code);
int Load_Target_Code(int index);

// ---- the component's check-record types (registered by Init_Application)
// The data type of check lists of a data kind other than 100: every such
// list becomes one of kind 100 carrying the general check settings.
const TypeOps* Check_List_Data_Type();
// The data type of each check: the library's settings table.
const TypeOps* Check_Data_Type();
// Create: a list of another kind is switched to kind 100 first.
PayloadPtr Create_Check_List_Data(LibRecord& list);
void Free_Check_List_Data(PayloadPtr data, const TypeOps& type);
// Read: kind 100 reads its general settings. A list of another kind is
// switched and gets the defaults; stored data of the old kind are skipped
// (a general-settings record is read and dropped), never left for the next
// reader. 0 when such data are there but cannot be read.
int Read_Check_List_Data(std::FILE* f, LibRecord& list, const LoadModel* model, PayloadPtr& out);
int Write_Check_List_Data(std::FILE* f, const LibRecord& list, const TypePayload* data, const TypeOps& type);
// A check's default table; type 124 starts with its first value set to 1.
PayloadPtr Create_Check_Data(LibRecord& check);
void Free_Check_Data(PayloadPtr data, const TypeOps& type);
// Reads the stored table when the data start with 10, else the defaults
// (an older file without check data: nothing is consumed).
int Read_Check_Data(std::FILE* f, LibRecord& check, const LoadModel* model, PayloadPtr& out);
int Write_Check_Data(std::FILE* f, const LibRecord& check, const TypePayload* data, const TypeOps& type);

// Fills the result-view list's hook with the check views the design checks
// published in their last run.
void Install_Check_View_Hook();

// ---- the object tree's hooks of this program (the data side; the tree
// installs them)
// The two colour tables of the tree's images, palette indices ended by -1,
// made once each: A nearest to (255, 255, 0), (192, 160, 64), (224, 192, 64),
// (224, 224, 64), (235, 245, 225); B to (0, 0, 0), (255, 255, 255) and then
// the colours of A.
const std::vector<int>& Ensure_Tree_Colours_A();
const std::vector<int>& Ensure_Tree_Colours_B();
