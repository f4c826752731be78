#pragma once
// The lines of the input file as its records stand: each record of the
// component's file is one line of a fixed number of fields, some of them whole
// numbers. The readers take a section's numbers as one stream, across line
// ends; a line with a field more or less than its record, or a decimal number
// where a whole number stands ("4.5" read as 4, then ".5" as the next field),
// would move every later value into another field without a read failing.
//
// While a watch is set on the stream being read, each reader says where a
// record ends (Record_End); the watch compares the line the record stood on
// with what was read, once, while reading. The first line that does not fit
// is kept as the misfit: "Zeile 12: 3 Werte statt 4" or "Zeile 12, Wert 2:
// 4.5 statt einer ganzen Zahl" (code page 850; lines counted from 1 over the
// watched text). Without a watch on the stream Record_End does nothing.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

struct RecordMisfit {
    // The section being read when the line was met (RecordLineWatch::section).
    int section = 0;
    // The line, counted from 1.
    int line = 0;
    std::string detail;
};

// Watches `stream`, which reads `text` from its first byte (a memory stream
// over the file's bytes): stream offsets are offsets into `text`, which must
// outlive the watch. One watch is active at a time; a new one takes over, and
// the destructor ends the watch it set.
class RecordLineWatch {
public:
    RecordLineWatch(std::FILE* stream, std::string_view text);
    ~RecordLineWatch();
    RecordLineWatch(const RecordLineWatch&) = delete;
    RecordLineWatch& operator=(const RecordLineWatch&) = delete;

    // The section now read (a record's misfit is noted with it); its first
    // record begins at the stream's place. A negative section is not watched:
    // Record_End then only moves the start of the next record.
    void section(int k);
    // The first misfit noted, if any.
    const std::optional<RecordMisfit>& misfit() const;
    // The line (from 1) of the byte at `offset` in the text.
    int line_of(long offset) const;
};

// The reader has read the last field of a record. With `fields` >= 0 the
// line the record began on holds exactly that many fields; with -1, as many
// as were read since the record began. In both cases the record ends on that
// line: nothing but blanks follows what was read up to the line end. With
// `whole_from` >= 0 the fields of that line from index `whole_from` (counted
// from 0) on are whole numbers. A quoted text (between 0xAE and 0xAF, line
// ends included) is one field. The next record begins after what was read.
void Record_End(std::FILE* f, int fields = -1, int whole_from = -1);

// The reader went back (a look ahead, read again): the next record begins at
// the stream's place, and a whole number noted since is forgotten.
void Record_Restart(std::FILE* f);

// Called by the whole-number scanner when the number just read ran on into
// more than digits ("4.5", "3x"): at the record's end, that is a misfit of the
// field, unless the reader fails before (its own error then stands).
void Note_Whole_Number_Read(std::FILE* f, long number_start);

// The line (from 1) of the first field at or after the byte `at` of `f`,
// counted from the stream's first byte; the stream is left where it was. 0
// when the stream cannot be placed. For a read error that names the line of a
// record that was read whole.
int Line_Of_Field(std::FILE* f, long at);
