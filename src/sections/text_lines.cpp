// The line helpers of the check protocols: a printf line formed in the C
// locale and cut to 511 bytes as a protocol line is, and its bytes written
// to a protocol stream that may be unset.

#include "sections/text_lines.h"

#include "platform/number_format.h"

#include <cstdarg>

std::string Text_Format(const char* format, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, format);
    Num_Vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    return buf;
}

void Text_Put(std::FILE* f, const std::string& bytes) {
    if (f) std::fwrite(bytes.data(), 1, bytes.size(), f);
}
