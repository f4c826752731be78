#pragma once
// Reading a text as the input file is read, with its record lines watched:
// whether the reader took it and the first line that does not fit its
// record; and the text with a field appended to one of its lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "base/record_lines.h"
#include "base/textfile.h"

struct WatchedRead {
    bool read = false;
    std::optional<RecordMisfit> misfit;
};

// Reads `text` with `reader` (true when it took the text) from a memory
// stream watched as the checks section.
template <class Reader>
WatchedRead Read_Watched(std::string text, Reader reader) {
    constexpr int CHECKS_SECTION = 4;
    WatchedRead result;
    FilePtr f(fmemopen(text.data(), text.size(), "rb"));
    if (!f) return result;
    RecordLineWatch watch(f.get(), text);
    watch.section(CHECKS_SECTION);
    result.read = reader(f.get());
    result.misfit = watch.misfit();
    return result;
}

// The number of lines of the text (the last one ends with its line end).
inline std::size_t Line_Count(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) n += c == '\n' ? 1 : 0;
    return n;
}

// The text with the field " 7" appended to its line `k` (from 0).
inline std::string With_Field_Appended(std::string text, std::size_t k) {
    std::size_t end = 0;
    for (std::size_t line = 0; line <= k; ++line) {
        end = text.find('\n', line == 0 ? 0 : end + 1);
        if (end == std::string::npos) return text + " 7";
    }
    return text.insert(end, " 7");
}

// The text as written fits its records, and a field appended to any one of
// its lines is noted on that line.
template <class Reader>
void Expect_Every_Line_Held(const std::string& text, Reader reader) {
    const WatchedRead as_written = Read_Watched(text, reader);
    ASSERT_TRUE(as_written.read);
    ASSERT_FALSE(as_written.misfit) << as_written.misfit->detail;
    for (std::size_t k = 0; k < Line_Count(text); ++k) {
        const WatchedRead changed = Read_Watched(With_Field_Appended(text, k), reader);
        ASSERT_TRUE(changed.misfit) << "line " << k + 1 << " read without misfit";
        EXPECT_EQ(changed.misfit->line, static_cast<int>(k) + 1) << changed.misfit->detail;
    }
}
