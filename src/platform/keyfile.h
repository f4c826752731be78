#pragma once
// Key files: the environment's stores of named entries. An entry is
// addressed by a key (int) and a name (bytes) and holds bytes, often the
// content of a whole file. Handles are small ints; a negative handle means
// "not open". Changes are kept in memory and written by VURKeyFileFlush and
// VURKeyFileClose (through a temporary file renamed over the old one).
//
// Our file format: the line "BRTH-KEYFILE 1", then per entry the line
// "ENTRY <key> <name length> <data length>", the name, a line end, the data
// and a line end. A file that does not read as such does not open.

#include <cstddef>
#include <string>
#include <vector>

// An entry found or created: reads and writes go on from its position.
struct VURKeyEntry {
    int handle = -1;
    int key = 0;
    std::string name;
    std::size_t pos = 0;
};

// Opens (or, when the file does not exist yet, starts) a key file.
int VURKeyFileOpen(const char* path);
void VURKeyFileClose(int handle);
// 0 when the file's content was stored as entry (key, name), replacing one
// of that name.
int VURKeyFileArchive(int handle, int key, const char* name, const char* file);
// 0 when the entry was written to the file.
int VURKeyFileExtract(int handle, int key, const char* name, const char* file);
// 0 when found; the entry then designates it from its start.
int VURKeyFileSearch(int handle, int key, const char* name, VURKeyEntry* entry);
// 0 when a new empty entry was created (non-zero when one of that name exists).
int VURKeyFileNew(int handle, int key, const char* name, VURKeyEntry* entry);
// 0 on success (non-zero when the old one is missing or the new name is taken).
int VURKeyFileRename(int handle, int key, const char* old_name, const char* new_name);
// Bytes read (0 at the end), negative on failure.
int VURKeyFileRead(VURKeyEntry* entry, void* buffer, int size);
// Bytes written at the entry's position, negative on failure.
int VURKeyFileWrite(VURKeyEntry* entry, const void* data, int size);
int VURKeyFileDelete(int handle, int key, const char* name);
// 0 when the changes are in the file.
int VURKeyFileFlush(int handle);
// The names stored under a key, in the order stored.
std::vector<std::string> VURKeyFile_Names(int handle, int key);

// The store-or-fetch dialog over a key file (handle -1: none): the user picks
// an entry name of the key or types one; answers 1 to store under the name
// put into the buffer (name_size bytes), 2 to load the entry named there,
// anything else for nothing.
int Edit_CopyAction_of_PS(int handle, int key, char* name, const char* title, int name_size = 64);

// Tests: closes every key file without writing.
void Reset_Key_Files();
