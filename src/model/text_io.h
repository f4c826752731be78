#pragma once
// Reading and writing the model's text sections: free-format scanning where
// white space, line ends included, separates values, and checked formatted
// writing.

#include <cstdio>
#include <string>
#include <string_view>

// Scans values one after the other; the first value that cannot be read marks
// the whole read as failed and every later call does nothing.
struct TextScanner {
    std::FILE* f = nullptr;
    bool ok = true;
    void i(int& v);
    void d(double& v);
    // A word of non-blank bytes; a longer word than `max` bytes fails, the
    // refusal naming the field `what` (UTF-8) and its limit.
    void word(std::string& v, std::size_t max, std::string_view what);
    void skip_line();
    // The record read since the last end stands on one line of `fields`
    // fields (-1: of the fields read), whole numbers from field `whole_from`
    // on (base/record_lines.h); nothing is noted once the scan has failed.
    void end(int fields = -1, int whole_from = -1);
};

// fprintf that tells whether the stream took the text.
bool Print_Line(std::FILE* f, const char* format, ...) __attribute__((format(printf, 2, 3)));
