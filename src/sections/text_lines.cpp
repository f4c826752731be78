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
