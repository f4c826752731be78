#pragma once
// The checks section of the component input file and the synchronisation of
// the calculation-side check set with the checks editor's model.
//
// Every read of the checks section passes the set through the editor model:
// the actions and checks are written into the component's exchange file
// ("MLPO.TMP" behind the component identification), read by the editors, the
// automatic rules refreshed, written back and read into `Nchw_Check_Set`. The
// exchange file exists only during one round trip and is removed on every
// path.
//
// A missing or unreadable check-definition file never empties the checks:
// the synchronisation stops and keeps the set (the file is reported once).
// Checks of a type that the file lacks are kept aside during the round trip
// and come back unchanged, with one warning.

#include <cstdio>
#include <memory>
#include <string>

struct NchwCheckSet;
struct LoadModel;

int Read_Nachweise_Section(std::FILE* f);
int Merge_Nachweise_Section(std::FILE* f);
int Nchw_Ensure_Def_Filename();
int Sync_Nchw_Models();
// The checks editor holds names of checks at 50 characters and of their
// collectives, extremisations and generation rules at 30; a longer name comes
// back from it cut. Each record of `fresh` (made by the editor) whose name is
// the cut form of the name of the same record in `before` (same check
// number, same record number) takes the whole name back.
void Keep_Whole_Names(NchwCheckSet& fresh, const NchwCheckSet* before);
int Load_Nchw_Editor_Model();
// The given set passed through the editor model with the given actions: a
// new set, or null. The current set, actions and check-type hooks are as
// before afterwards; the given set is unchanged.
std::unique_ptr<NchwCheckSet> Normalize_NchwCheckSet(const NchwCheckSet* set, LoadModel* actions);

// Names of the check-definition and check-settings files of the design code
// (set up by the application; "NACH1171.DEF" / "NACH1171.INI" under
// DIN EN 1995, "NACH0171.DEF" / "NACH0171.INI" under DIN 1052).
struct NchwFileNames {
    std::string def = "NACH1171.DEF";
    std::string ini = "NACH1171.INI";
    int ensured = 0;
    // An int option of the check management set by the application (the
    // set-up passes 25); kept, read by nothing in this program.
    int option = 0;
};
NchwFileNames& Nchw_File_Names();
// Forms both names for the design code (1 DIN EN 1995, else DIN 1052) and the
// application number; names that would not fit 32 bytes are refused (0).
int Select_Nchw_File_Names(int design_code, int application);

void Set_Nchw_Option(int value);

// The exchange file's name for the current component; empty when it does not
// fit 260 characters.
std::string Nchw_Exchange_Filename();

void Reset_Nchw_Sync_State();
