// brth: design of timber continuous beams. Started with one argument, the
// component identification (a path prefix to which every component file name
// is formed by appending a suffix).

#include <new>

#include "shell/startup.h"

int main(int argc, char** argv) {
    try {
        return App_Main(argc, argv);
    } catch (const std::bad_alloc&) {
        // Whatever was being built is given back on the way here; saves are
        // written through temporary files, so the input file is as it was.
        return Report_Out_Of_Memory();
    }
}
