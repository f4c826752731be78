// brth: design of timber continuous beams. Started with one argument, the
// component identification (a path prefix to which every component file name
// is formed by appending a suffix).


#include "shell/startup.h"

int main(int argc, char** argv) { return App_Main(argc, argv); }
