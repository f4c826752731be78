#pragma once
// The print of the load structure for the component's print list: a table
// of the names of the alternative groups and a strip graphic of the actions
// with their folders and load cases, the load cases without action and the
// imperfections. Written in code page 850 into an open print file.

#include <cstdio>
#include <string>
#include <vector>

#include "actions/xeinw.h"

// How the objects in a container are superposed: "additiv" for the top
// level of an action (null), else by the folder's kind.
std::string Get_Superposition_Text(const XEinwOrdner* folder);

// Writes the group table and the structure graphic; 1 when every write
// succeeded, 0 otherwise.
int Print_XEinw(std::FILE* f);

// One folder with its whole content at the indentation x. `open_lines`
// holds the x positions of the vertical tree lines that are still open.
int Print_XEinwOrdner_Strip(std::FILE* f, const XEinwOrdner* folder, int x, bool last, std::vector<int>& open_lines);
