#pragma once
// Where a result diagram finds its data: the result view chosen in the
// result-view list (kind and index), the solver's result sets of that view,
// and for the check views the check run's record in the result buffer of the
// design code. Also the plain availability callbacks (100 pixels when their
// condition holds, else 0) and the shared value range of a group of diagrams.

#include <span>
#include <vector>

struct ResultBuffer;
struct ResultBlock;

// The buffer of application number 71: the same head as the others, two run
// records and a deflection section; no check run writes it, so its counts
// stay 0 and every diagram that reads it is empty or hidden.
struct App71Buffer {
    int n_b = 0, n_s = 0, n_c = 0;
    std::vector<double> x_beam, x_support, x_condition;
};
App71Buffer& HHZ_Results();

// A run record chosen for a check view: the buffer, the block (null for
// none) and the code the menu belongs to.
struct CheckRun {
    const ResultBuffer* buffer = nullptr;
    const ResultBlock* block = nullptr;
    // Block of a deflection run (force slots 0 to 53 only).
    bool deflection = false;
    bool fire = false;
};

enum RUN_SET { RUNS_ALL = 0, RUNS_CAPACITY = 1 };

// The run of the current check view for a menu of the code (1 DIN EN 1995,
// 2 DIN 1052); empty unless the view kind is 4 and the index names a run.
// RUNS_CAPACITY accepts only the load-bearing and fire runs.
CheckRun Current_Check_Run(int code, int runs = RUNS_ALL);
// The buffer of a code (1 DIN EN 1995, 2 DIN 1052).
const ResultBuffer& Code_Buffer(int code);
// The buffer of the utilisation menu: DIN EN 1995 while its annex
// parameters are active, else DIN 1052; null when the design checks are off.
const ResultBuffer* Utilisation_Buffer();

// A run's array (slot) as a pointer to its first value, null when absent or
// shorter than `points`.
const double* Check_Run_Slot(const CheckRun& run, int slot, int points);
const double* Block_Array(const ResultBlock* block, int array, int points);

// The plain availability callbacks.
int Available_Kind(int kind);           // 100 when Is_Result_Available(kind)
int Available_Any_Reinforcement();      // kind 1 or kind 2
int Available_Never();

// A value range that starts at -0.01 ... +0.01 and grows by member ranges.
struct GroupRange {
    double lo = -0.01, hi = 0.01;
    void Unite(double a, double b) {
        if (a < lo) lo = a;
        if (b > hi) hi = b;
    }
};

// A text given in UTF-8 as code page 850 bytes, kept for the whole run.
const char* Cp850_Text(const char* utf8);
