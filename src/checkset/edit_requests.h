#pragma once
// Editing the component's actions in the actions editor, in this process:
// the load model goes through the exchange file into the editor's model,
// the editor's main sheet runs, a confirmed edit is read back into the load
// model and the check set follows the changed actions. Also the checks
// manager opened on one calculation-side record, and the print of checks
// and actions through the editors' models.

#include <cstdio>
#include <vector>

struct Einwirkung;
struct Lastfall;
struct CalcLkom;
struct CalcExtr;
struct CalcLkomGen;
class KavStream;

inline constexpr int EINW_EDIT_SEPARATE_PROGRAM = 0x1000;

struct EinwEditRequest {
    int flags = 0;      // 0x20 code families from the sub-option word, 0x40 / 0x800 the request's lists
    int suboption = 0;  // sub-option word
    Einwirkung* action = nullptr;
    Lastfall* load_case = nullptr;
    std::vector<int> first_list, second_list;
};

struct EinwEditState {
    int Einw_Edit_Flags = 0x28;
    int Einw_Edit_Suboption = 0x11;
    int Einw_View_Norm = 0;
    std::vector<int> first_list{1, 999, 2};
    std::vector<int> second_list{0, 999, 1};
};
EinwEditState& Einw_Edit_State();

// The editor's arguments record for a request: flags | 0x9e0, the running
// numbers of the action and load case (−1 when absent) selected and
// protected, the code families, the two value lists.
struct XEinwArgs;
XEinwArgs Einw_Edit_Args(const EinwEditRequest& request);

// 1 when the editor confirmed and its actions were read back (the check set
// then follows them; the request holds the load case and action selected
// last, or the first action with load cases); 0 when it was cancelled,
// failed before, or the read-back failed (the user is told; the load model
// stays as it was).
int Edit_Einw_Request(EinwEditRequest* request);
int Edit_Einw();
int Edit_Einw_Of(Einwirkung* action);
int Edit_Einw_Lf(Lastfall* load_case);
// The run of a sheet's "Einwirkungen und Lastfälle bearbeiten" button: the
// editor with the sheet's action and load case current; afterwards they are
// the ones chosen there (see `Edit_Einw_Request`).
int Edit_Einw_For_Sheet(Einwirkung*& action, Lastfall*& load_case);

// The checks manager opened on a record and its owning check.
int Edit_Nchw_CalcLkom(CalcLkom* rule);
int Edit_Nchw_CalcExtr(CalcExtr* collective);
int Edit_Nchw_LkomGen(CalcLkomGen* rule);

// The print of the checks through the editor model into the stream: 1
// when written without error.
int Print_Nchw_Via_Editor(KavStream& f);
// The actions editor's print of the load structure: 1 when the actions
// reached the editor.
int Print_Einw_Via_Editor(std::FILE* f);
