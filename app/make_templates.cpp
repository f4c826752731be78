// Writes the template input file of a new component of one variant with the
// program's own writer:
//   brth_template <application number> <output file>
// The environment (DATA, EXEC, TEMP, VUR_PROGRAM_PATH, VUR_PRIVATE_DATA) is
// that of a run of the program.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/environment.h"
#include "shell/new_component.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <application number> <output file>\n", argv[0]);
        return 2;
    }
    setenv("VUR_APPLICATION", argv[1], 1);
    Reset_CurOb();
    Init_App_State();
    return Write_New_Component_Template(argv[2]) == 0 ? 0 : 1;
}
