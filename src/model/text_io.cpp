// Reading and writing the model's text sections: free-format scanning where
// white space, line ends included, separates values, and checked formatted
// writing.

#include "model/text_io.h"

#include <cctype>
#include <cstdarg>

#include "base/record_lines.h"
#include "base/textfile.h"
#include "platform/number_format.h"

// Each scan step reads from the one shared stream and records failure in `ok`, so a caller can
// chain many reads and test once before using the values.
void TextScanner::i(int& v) {
    if (ok && !Scan_Decimal_Int(f, v)) ok = false;
}

void TextScanner::d(double& v) {
    if (ok && !Scan_Double(f, v)) ok = false;
}

void TextScanner::word(std::string& v, std::size_t max, std::string_view what) {
    if (!ok) return;
    int c = Read_Char(f);
    while (c != EOF && std::isspace(c)) c = Read_Char(f);
    std::string w;
    for (; c != EOF && !std::isspace(c); c = Read_Char(f)) {
        // Tested before the append: with `max` 3, "abc" passes and the fourth byte of "abcd" is
        // refused, leaving `v` unchanged.
        if (w.size() >= max) {
            Note_Read_Refusal(Too_Long_Text(what, max, w));
            ok = false;
            return;
        }
        w.push_back(static_cast<char>(c));
    }
    // The blank may be the line end, which a following skip_line or end must still find.
    if (c != EOF) std::ungetc(c, f);
    if (w.empty()) {
        ok = false;
        return;
    }
    v = w;
}

void TextScanner::skip_line() {
    if (ok) Skip_Line(f);
}

void TextScanner::end(int fields, int whole_from) {
    if (ok) Record_End(f, fields, whole_from);
}

bool Print_Line(std::FILE* f, const char* format, ...) {
    if (!f) return false;
    va_list args;
    va_start(args, format);
    const int n = Num_Vfprintf(f, format, args);
    va_end(args);
    // The stream's error flag persists, so an earlier failed write also gives false here.
    return n >= 0 && !std::ferror(f);
}
