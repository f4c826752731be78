#pragma once
// What the in-process tests of the reference components read back from the
// program: the input file as it would write it, and the solver's support
// reactions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/memory_file.h"
#include "model/input_file.h"
#include "solver/solver.h"

// The input file as the program would write it now.
inline std::string Written_Bytes() { return Written_To_Memory(Write_Input_File).value_or(std::string()); }

// The reaction of the support at x in the load case's slot.
inline double Support_Reaction(int slot, double x) {
    auto& r = const_cast<SolverResultSet&>(Get_Support_Results());
    for (int j = 0; j < r.count; ++j)
        if (std::fabs(r.x[j] - x) < 1e-9) return -r.at(slot, j, Get_Result_Component_Offset(RC_DEFLECTION, 1));
    ADD_FAILURE() << "no support point at x = " << x;
    return NAN;
}
