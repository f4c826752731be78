#pragma once
// Print tables of the load collectives of one check of the checks editor:
// a grid with one line per collective and one column per load case (and
// imperfection), or one paragraph per collective when the grid would be too
// wide. Timber load-bearing checks also show each collective's design
// situation, kmod (in the component's service class) and gamma_M.

#include "checkset/nchw_model.h"
#include "printlist/kav_stream.h"

// Always 1.
int Print_Lkom_Table(const Nchw& check, const NchwLkomGenRule* rule, KavStream& f);
// The collectives of the check that owns the current collective, line by line.
void Print_Lkom_Rows_Table(KavStream& f);
