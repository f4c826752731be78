#pragma once
// The library of load schemes "Einwirk.def" in the folder named by RUDA,
// shared by all components of the desk. Each entry is a header line
//   #<number> <version> «<name padded to 28>»
// followed by the body of an "EINWIRK-2003" block of that version. Every
// change writes a new library beside the old one and replaces it only when
// the whole file was written.

#include <string>
#include <string_view>
#include <vector>

inline constexpr int XEINW_LIBRARY_INDEX_MAX = 33;
inline constexpr int XEINW_LIBRARY_NAME_FIELD = 28;

struct XEinwLibraryEntry {
    int number = 0;
    int version = 1;
    long position = 0;  // just behind the '#'
    std::string name;   // at most 31 characters
};

// The index of the first 33 entries of the library.
extern std::vector<XEinwLibraryEntry> XEinw_Library_Index;

// The library's path, empty without RUDA.
std::string XEinw_Library_Path();

// Rebuilds the index from the file; returns the number of entries.
int Read_XEinw_Library_Index();

// Appends the editor's definitions as a new entry named by the trimmed
// name. 1 when the library was replaced; 0 for an empty name (with its
// notice), without RUDA, or when the new library could not be written (the
// old one stays).
int Save_XEinw_Library_Entry(std::string_view name);

// Replaces the editor's definitions by the entry at the index position and
// drops the imperfections of types that the view flags do not offer. An
// entry that cannot be read whole leaves the editor as it was (with the read
// error). Returns the block reader's result; 0 when nothing was loaded.
int Load_XEinw_Library_Entry(int index);

// Gives the entry a new name (its number and version stay). 1 on success.
int Rename_XEinw_Library_Entry(int index, std::string_view name);

// Removes the entry: everything before its header and everything from the
// next header line in the file on is kept. 1 on success.
int Delete_XEinw_Library_Entry(int index);
