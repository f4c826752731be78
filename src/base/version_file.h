#pragma once
// The version text of a program: the first line of the file VERSION in the
// program's folder under the folder named by EXEC, as the national-annex
// services hand it to the print list's version line.

#include <optional>
#include <string>

// The first line of EXEC/<program>/VERSION, its last two characters
// replaced by the two behind each "<" of the later lines (the last one
// wins); nullopt without EXEC or the file, or with a first line too short to
// patch.
std::optional<std::string> Read_Program_Version_Text(const std::string& program);
