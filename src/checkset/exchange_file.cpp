// The exchange file of one round trip with the actions or checks editor, and
// the report of a failed round trip.

#include "checkset/exchange_file.h"

#include "checkset/nchw_block.h"

ExchangeFile::~ExchangeFile() { remove(); }

std::FILE* ExchangeFile::open(const char* mode) {
    close();
    if (name_.empty() || !mode) return nullptr;
    if (mode[0] == 'w') {
        writer_ = std::make_unique<AtomicFileWriter>(name_, "w+b");
        f_ = writer_->stream();
        if (!f_) writer_.reset();
        else created_ = true;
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
    return std::remove(name_.c_str()) == 0;
}

void Report_Nchw_Edit_Failed(int code) {
    if (const auto hook = Nchw_Exchange_State().Nchw_Edit_Failed_Hook) hook(code);
}
