// The stream a print file is written into.

#include "printlist/kav_stream.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/number_format.h"
#include "printlist/kav_plot.h"

// Collects formatted print text in memory and passes it to the atomic file writer only when a
// stream is saved. Stream writes, whether by member call or through the function table, end in
// VPrintf, which appends with the same formatter the string helpers use.
std::string Kav_VFormat(const char* format, std::va_list args) {
    std::string out;
    Num_Vappend(out, format, args);
    return out;
}

std::string Kav_Format_String(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string s = Kav_VFormat(format, args);
    va_end(args);
    return s;
}

// Passes this object's own address, so the end of a copy names the copy, not its source.
KavStream::~KavStream() { Plot_Forget_Stream(this); }

// A negative formatter result becomes 0, which keeps -1 for a failing stream.
int KavStream::VPrintf(const char* format, std::va_list args) {
    if (failing_) return -1;
    return std::max(Num_Vappend(text_, format, args), 0);
}

int KavStream::Printf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    int r = VPrintf(format, args);
    va_end(args);
    return r;
}

int KavStream::Write(std::string_view bytes) {
    if (failing_) return -1;
    text_.append(bytes);
    return static_cast<int>(bytes.size());
}

namespace {

// Tests for null before the member call, so writers without a stream get -1.
int stdio_vfprintf(KavStream* stream, const char* format, std::va_list args) {
    return stream ? stream->VPrintf(format, args) : -1;
}

int stdio_fprintf(KavStream* stream, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const int r = stdio_vfprintf(stream, format, args);
    va_end(args);
    return r;
}

}  // namespace

const VurStdioFct VUR_STDIO_FCT{stdio_fprintf, stdio_vfprintf};

// A default-constructed stream has an empty path and returns false here.
bool KavStream::Save(const std::string& path) const {
    if (path.empty()) return false;
    return Kav_Save_File_Atomic(path, text_);
}

bool Kav_Save_File_Atomic(const std::string& path, std::string_view bytes) {
    return Write_File_Atomically(path, bytes);
}
