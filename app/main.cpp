// brth: design of timber continuous beams. Started with one argument, the
// component identification (a path prefix to which every component file name
// is formed by appending a suffix).

#include <cstdio>

#include "platform/environment.h"
#include "platform/process.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: %s Bauteilkennung\n", argc > 0 ? argv[0] : "brth");
        Process_Exit(0);
    }
    Set_CurOb_Component(argv[1]);
    std::printf("brth: component %s: the calculation run is not available in this build yet\n",
                CurOb_Identification());
    Process_Exit(0);
}
