#pragma once
// The stream a print file is written into. Print writers take a pointer to
// it; a null pointer is the "no stream" of the writers and makes every write
// a no-op that reports failure.
//
// The text is collected in memory and reaches its file only through Save(),
// which writes a temporary file in the same folder and renames it over the
// old one, so a print file is never left half written.

#include <cstdarg>
#include <string>
#include <string_view>

class KavStream {
public:
    KavStream() = default;
    explicit KavStream(std::string path) : path_(std::move(path)) {}
    // A stream that ends is no longer the target of the graphic writer: a
    // graphic begun on it would otherwise leave the writer pointing at it,
    // and the next print list's colour records would go to freed memory.
    ~KavStream();
    KavStream(const KavStream&) = default;
    KavStream(KavStream&&) = default;
    KavStream& operator=(const KavStream&) = default;
    KavStream& operator=(KavStream&&) = default;

    // printf-style write in the C locale; the number of bytes written, or -1
    // when the stream is marked as failing.
    int Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int VPrintf(const char* format, std::va_list args);
    // Writes the bytes as they are.
    int Write(std::string_view bytes);

    const std::string& Text() const { return text_; }
    const std::string& Path() const { return path_; }
    void Clear() { text_.clear(); }

    // Writes the text to the stream's path (or the given one) through a
    // temporary file in the same folder; false when that failed, the old file
    // then stays as it was.
    bool Save() const { return Save(path_); }
    bool Save(const std::string& path) const;

    // Tests: every write after this fails as a full disk would.
    void Set_Failing(bool failing) { failing_ = failing; }

private:
    std::string path_;
    std::string text_;
    bool failing_ = false;
};

// The platform's table of stdio functions on a print stream. The print
// writers put their lines through its formatted-print entry; a negative
// result is a failed write (a null or failing stream). One constant table, filled here.
struct VurStdioFct {
    int (*fprintf)(KavStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
    int (*vfprintf)(KavStream* stream, const char* format, std::va_list args);
};
extern const VurStdioFct VUR_STDIO_FCT;

// Formats like vsnprintf into a std::string of any length.
std::string Kav_VFormat(const char* format, std::va_list args);
std::string Kav_Format_String(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes `bytes` to `path` through a temporary file renamed over it.
bool Kav_Save_File_Atomic(const std::string& path, std::string_view bytes);
