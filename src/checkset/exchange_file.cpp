// The exchange file of one round trip with the actions or checks editor, and
// the report of a failed round trip.

#include "checkset/exchange_file.h"

#include <unistd.h>

#include "checkset/nchw_block.h"
#include "platform/signals.h"

ExchangeFile::~ExchangeFile() {
    remove();
    let_go();
}

std::FILE* ExchangeFile::open(const char* mode) {
    close();
    if (name_.empty() || !mode) return nullptr;
    if (mode[0] == 'w') {
        writer_ = std::make_unique<AtomicFileWriter>(name_, "w+b");
        f_ = writer_->stream();
        if (!f_) {
            writer_.reset();
        } else {
            created_ = true;
            hold_written();
        }
        return f_;
    }
    f_ = std::fopen(name_.c_str(), mode);
    return f_;
}

bool ExchangeFile::close() {
    if (!f_) return true;
    const bool ok = !std::ferror(f_);
    bool closed = false;
    if (writer_) {
        closed = writer_->Commit();
        writer_.reset();
    } else {
        closed = std::fclose(f_) == 0;
    }
    f_ = nullptr;
    return ok && closed;
}

bool ExchangeFile::remove() {
    close();
    if (!created_) return true;
    created_ = false;
    const bool removed = std::remove(name_.c_str()) == 0;
    let_go();
    return removed;
}

void ExchangeFile::hold_written() {
    // Registered before the new file takes the name: until then the name is
    // another file, and a signal leaves that to its own registration.
    const SignalsHeld held_signals;
    const int fd = ::dup(::fileno(f_));
    if (fd < 0) return;
    held_fds_.push_back(fd);
    Remove_At_Signal(name_, fd);
}

void ExchangeFile::let_go() {
    for (const int fd : held_fds_) {
        Forget_Signal_Removal(name_);
        ::close(fd);
    }
    held_fds_.clear();
}

void Report_Nchw_Edit_Failed(int code) {
    if (const auto hook = Nchw_Exchange_State().Nchw_Edit_Failed_Hook) hook(code);
}
