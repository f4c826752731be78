#pragma once
// The exchange file of one round trip with the actions or checks editor,
// and the report of a failed round trip.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

// Removes the file it created when the round trip ends, whichever way.
class ExchangeFile {
public:
    explicit ExchangeFile(std::string name) : name_(std::move(name)) {}
    ~ExchangeFile();
    ExchangeFile(const ExchangeFile&) = delete;
    ExchangeFile& operator=(const ExchangeFile&) = delete;
    // Null for an empty name or when the file cannot be opened. A file
    // opened for writing is a new temporary file that replaces the name when
    // it is closed (a link at the name is not followed).
    std::FILE* open(const char* mode);
    // False when the stream showed an error, the close failed or the
    // written file could not take the name.
    bool close();
    // Closes and removes the file when it was created here.
    bool remove();

private:
    // Each file written here is registered under the exchange file's name
    // until the name is removed: a run ended by a signal leaves none behind,
    // whichever of them holds the name.
    void hold_written();
    void let_go();

    std::string name_;
    std::unique_ptr<AtomicFileWriter> writer_;
    std::vector<int> held_fds_;
    std::FILE* f_ = nullptr;
    bool created_ = false;
};

// Tells the failure hook of the exchange (code 1 actions editor, 2 checks
// editor, 3 synchronisation of the checks).
void Report_Nchw_Edit_Failed(int code);
