#pragma once
// A small table of binary files addressed by slot number (0 to 19). Every
// operation but the opens answers -1 for a slot number outside the table or
// an empty slot, and while no file was ever opened.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

struct BinFileTable {
    static constexpr int Slots = 20;
    struct Closer {
        void operator()(std::FILE* f) const {
            if (f) std::fclose(f);
        }
    };
    std::unique_ptr<std::FILE, Closer> files[Slots];
    bool ready = false;
};

BinFileTable& Bin_File_Table();
// Closes every file and marks the table not ready. For tests.
void Reset_Bin_File_Table();

int binFileCreate(const std::string& path);
// Mode 0 "rb", 1 "wb", 2 "r+b".
int binFileOpen(const std::string& path, int mode);
int binFileClose(int slot);
long binFileRead(int slot, char* buffer, long n);
long binFileWrite(int slot, const char* buffer, long n);
// In pieces of at most 16384 bytes; stops at the first short piece.
long binFileReadAll(int slot, char* buffer, long n);
long binFileWriteAll(int slot, const char* buffer, long n);
// Origin 0, 1, 2 as SEEK_SET, SEEK_CUR, SEEK_END; the new position or -1.
long binFileSeek(int slot, long offset, int origin);
// Full buffering with the caller's buffer (which must outlive the file), or
// none for a null buffer or a size of 0 or less.
int binFileSetBuffer(int slot, char* buffer, long size);
int binFileFlush(int slot);
