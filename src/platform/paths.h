#pragma once
// The one place where paths are joined and split. The program's own texts use
// the backslash forms of the environment ("%s\\%s"); here both separators are
// accepted and '/' is written.

#include <optional>
#include <string>
#include <string_view>

// folder + '/' + name; an empty folder gives the name alone. Backslashes in
// either part become '/'.
std::string Join_Path(std::string_view folder, std::string_view name);

// Turns every backslash into '/'.
std::string Normalize_Separators(std::string_view path);

// The folder part (without the trailing separator) and the file part.
std::string Path_Folder(std::string_view path);
std::string Path_File(std::string_view path);

// Finds `name` in `folder`, ignoring the case of letters (data files of the
// program folder and the private data path are named in any case). Returns
// the joined path of the existing file, or nullopt.
std::optional<std::string> Find_File_No_Case(std::string_view folder, std::string_view name);

// Joined path of an existing file found without regard to case, else the
// plain joined path (for files about to be created).
std::string Data_File_Path(std::string_view folder, std::string_view name);

bool File_Exists(const std::string& path);
