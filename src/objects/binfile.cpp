// A small table of binary files addressed by slot number (0 to 19).

#include "objects/binfile.h"

#include <algorithm>

// Maps small slot numbers to C file streams and turns the calls made on a slot into stdio calls.
// An open stores its stream in one table shared by the whole program, which owns it until the slot
// is closed or the table is reset. The other operations borrow the stream through fileAt, so they
// share its slot checks. The ReadAll and WriteAll calls loop over the single-piece calls.
BinFileTable& Bin_File_Table() {
    static BinFileTable table;
    return table;
}

void Reset_Bin_File_Table() {
    BinFileTable& t = Bin_File_Table();
    for (auto& f : t.files) f.reset();
    t.ready = false;
}

namespace {

constexpr long Piece = 16384;

std::FILE* fileAt(int slot) {
    BinFileTable& t = Bin_File_Table();
    if (!t.ready || slot < 0 || slot >= BinFileTable::Slots) return nullptr;
    return t.files[slot].get();
}

// Takes the lowest free slot: with 0 to 4 open and 2 closed again, the next file gets 2. A full
// table and a failed fopen both give -1.
int openIn(const std::string& path, const char* mode) {
    BinFileTable& t = Bin_File_Table();
    if (!t.ready) {
        for (auto& f : t.files) f.reset();
        t.ready = true;
    }
    for (int s = 0; s < BinFileTable::Slots; ++s) {
        if (t.files[s]) continue;
        // Opened only once a slot is known to be free, so with a full table the mode "wb" cannot
        // truncate an existing file.
        std::FILE* f = std::fopen(path.c_str(), mode);
        if (!f) return -1;
        t.files[s].reset(f);
        return s;
    }
    return -1;
}

}  // namespace

int binFileCreate(const std::string& path) { return openIn(path, "wb"); }

int binFileOpen(const std::string& path, int mode) {
    static const char* const modes[] = {"rb", "wb", "r+b"};
    if (mode < 0 || mode > 2) return -1;
    return openIn(path, modes[mode]);
}

int binFileClose(int slot) {
    std::FILE* f = fileAt(slot);
    if (!f) return -1;
    // Released before fclose so that Closer does not close the stream again; the slot is free even
    // when fclose fails.
    std::FILE* raw = Bin_File_Table().files[slot].release();
    return std::fclose(raw) == 0 ? 0 : -1;
}

long binFileRead(int slot, char* buffer, long n) {
    std::FILE* f = fileAt(slot);
    // An empty slot gives -1, but a null buffer or a count of 0 or less gives 0.
    if (!f || !buffer || n <= 0) return f ? 0 : -1;
    return static_cast<long>(std::fread(buffer, 1, static_cast<std::size_t>(n), f));
}

long binFileWrite(int slot, const char* buffer, long n) {
    std::FILE* f = fileAt(slot);
    if (!f || !buffer || n <= 0) return f ? 0 : -1;
    return static_cast<long>(std::fwrite(buffer, 1, static_cast<std::size_t>(n), f));
}

// For n = 40000 the pieces are 16384, 16384 and 7232 bytes.
long binFileReadAll(int slot, char* buffer, long n) {
    if (!fileAt(slot)) return -1;
    if (n <= 0) return 0;
    long done = 0;
    while (done < n) {
        const long want = std::min(Piece, n - done);
        const long got = binFileRead(slot, buffer + done, want);
        if (got > 0) done += got;
        if (got != want) break;
    }
    return done;
}

long binFileWriteAll(int slot, const char* buffer, long n) {
    if (!fileAt(slot)) return -1;
    if (n <= 0) return 0;
    long done = 0;
    while (done < n) {
        const long want = std::min(Piece, n - done);
        const long put = binFileWrite(slot, buffer + done, want);
        if (put > 0) done += put;
        if (put != want) break;
    }
    return done;
}

long binFileSeek(int slot, long offset, int origin) {
    std::FILE* f = fileAt(slot);
    if (!f || origin < 0 || origin > 2) return -1;
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (std::fseek(f, offset, origins[origin]) != 0) return -1;
    return std::ftell(f);
}

// setvbuf has to come before any other operation on the stream, so call this straight after the
// open.
int binFileSetBuffer(int slot, char* buffer, long size) {
    std::FILE* f = fileAt(slot);
    if (!f) return -1;
    const int r = (buffer && size > 0) ? std::setvbuf(f, buffer, _IOFBF, static_cast<std::size_t>(size))
                                       : std::setvbuf(f, nullptr, _IONBF, 0);
    return r == 0 ? 0 : -1;
}

int binFileFlush(int slot) {
    std::FILE* f = fileAt(slot);
    if (!f) return -1;
    return std::fflush(f) == 0 ? 0 : -1;
}
