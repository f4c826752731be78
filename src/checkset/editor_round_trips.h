#pragma once
// Editing the component's checks and actions in this process: the
// calculation side's models go through the exchange file into the editors'
// models, the checks manager or the actions editor runs, and a confirmed
// edit is read back. Separate editor programs are started only on request
// (flag 0x1000) through the environment's tool start.

struct CalcNchw;
struct CalcLkom;
struct CalcExtr;
struct CalcLkomGen;

inline constexpr int NCHW_EDIT_SEPARATE_PROGRAM = 0x1000;

struct NchwEditRequest {
    int flags = 0;
    CalcNchw* check = nullptr;
    CalcLkom* lkom = nullptr;
    CalcExtr* extr = nullptr;
    CalcLkomGen* gen = nullptr;
    int (*filter)(int) = nullptr;
};

struct RoundTripState {
    int Nchw_Edit_Flags = 4000;
    int (*Nchw_Filter_Hook)(int) = nullptr;
    int Nad_Button_Enabled = 0;
    int Nchw_Manager_Buttons_Added = 0;
    int (*Detail_Points_Hook)() = nullptr;
    int (*Nad_Prepare_Hook)() = nullptr;
};
RoundTripState& Round_Trip_State();
void Reset_Round_Trip_State();

// 1 when the manager confirmed and its checks were read back; 0 when it was
// cancelled, failed before, or the read-back failed (the user is told; the
// check set stays as it was). On success the request's check is the new
// record of the check selected last.
int Edit_Nachweise_Request(NchwEditRequest* request);
int Edit_Nachweise_All();
int Edit_Nachweise(CalcNchw* check);

// Button callbacks of the manager.
int Run_Nad_Selection_Button();
int Run_Detail_Points_Hook();
