#pragma once
// The shape of the records of the input file: how many fields each line
// holds and which of them are whole numbers. The readers take a section's
// numbers as one stream, across line ends; a line with a field more or less
// than its record, or a decimal number where a whole number stands ("4.5"
// read as 4, then ".5" as the next field), moves every later value into
// another field without a read failing. Written again from what was read,
// such a file gives lines of another shape: the writer's lines are the
// records as they must stand.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The first line of `read` whose fields do not fit the same line of
// `written`: another count of fields, or a decimal number (or a word) where
// `written` has a whole number. Lines are counted from 1 and compared up to
// the last line of `written`; a quoted text (between the bytes 0xAE and 0xAF,
// line ends included) is one field. With `whole_text` the lines of `read`
// after the last line of `written` must hold no field.
struct RecordShapeMismatch {
    int line = 0;
    // "Zeile 12: 3 Werte statt 4" (code page 850).
    std::string detail;
};
std::optional<RecordShapeMismatch> Compare_Record_Shapes(std::string_view read, std::string_view written,
                                                         bool whole_text);

// What `write` (1 on success) puts into a stream; none when it fails.
std::optional<std::string> Text_Written_By(int (*write)(std::FILE*));
