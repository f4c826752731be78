#pragma once
// Symbolic links at the name of a file that a save replaces.

#include <string>

// The file a save of `path` replaces so that a symbolic link at that name
// goes on pointing at what it points at: the file the link finally points
// to (links of its folders resolved too), whose folder then takes the
// temporary file. `path` itself when it is no symbolic link, or when its
// target cannot be found.
std::string Save_Target_Through_Link(const std::string& path);
