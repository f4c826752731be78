// The record-line watch: a record's line is compared with what its reader
// read, in the same pass: a field more or less, a decimal where a whole
// number stands, quoted texts over line ends, lines read whole, a reader
// that looks ahead and goes back, and a reader that fails on its own.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "base/component_files.h"
#include "base/record_lines.h"
#include "base/textfile.h"

namespace {

// The value and the outcome of the scan are dropped by the readers below: the cases look at how
// many fields were taken and from which line, not at the numbers.
int read_int(std::FILE* f) {
    int v = 0;
    return Scan_Decimal_Int(f, v) ? 1 : 0;
}
int read_double(std::FILE* f) {
    double v = 0;
    return Scan_Double(f, v) ? 1 : 0;
}

struct Case {
    const char* name;
    std::string text;
    std::function<void(std::FILE*)> reader;
    // The misfit's detail; empty: none.
    std::string misfit;
};

TEST(RecordLinesTest, EachRecordsLineAgainstWhatWasRead) {
    // The texts hold the two quote bytes of the format as hex codes. The German details name the
    // line counted from 1 and, for a wrong kind of number, the field counted from 1.
    const Case cases[] = {
        {"records as written", "1 2 3\n4 5\n",
         [](std::FILE* f) {
             for (int k = 0; k < 3; ++k) read_int(f);
             Record_End(f, 3);
             read_int(f), read_int(f);
             Record_End(f);
         },
         ""},
        {"a field too many", "1 2 3 9\n4 5\n",
         [](std::FILE* f) {
             for (int k = 0; k < 3; ++k) read_int(f);
             Record_End(f, 3);
         },
         "Zeile 1: 4 Werte statt 3"},
        {"a field too few: the next line's first is taken", "7\n1 2\n4 5\n",
         [](std::FILE* f) {
             read_int(f);
             Record_End(f, 1);
             for (int k = 0; k < 3; ++k) read_int(f);
             Record_End(f, 3);
         },
         "Zeile 2: 2 Werte statt 3"},
        {"the count of fields read, across lines", "1\n2 3\n",
         [](std::FILE* f) {
             for (int k = 0; k < 3; ++k) read_int(f);
             Record_End(f);
         },
         "Zeile 1: 1 Wert statt 3"},
        {"a decimal where a whole number is read", "1 4.5 3\n",
         [](std::FILE* f) {
             // The second read_int gets no further than the 4 of "4.5" and read_double takes the
             // ".5", so four reads cover three fields. The decimal is reported, not the count.
             read_int(f), read_int(f), read_double(f), read_int(f);
             Record_End(f);
         },
         "Zeile 1, Wert 2: 4.5 statt einer ganzen Zahl"},
        {"whole numbers from a field on", "1 2.0 3\n",
         [](std::FILE* f) {
             // read_double takes 2.0 without complaint; the third argument makes Record_End demand
             // whole numbers. It judges the text, since 2.0 is reported although its value is
             // whole.
             read_int(f), read_double(f), read_double(f);
             Record_End(f, 3, 1);
         },
         "Zeile 1, Wert 2: 2.0 statt einer ganzen Zahl"},
        {"a quoted text over a line end is one field", "\xAE" "a\nb\xAF 2\n3 x\n",
         [](std::FILE* f) {
             std::string s;
             Read_Quoted_String(f, s);
             read_int(f);
             Record_End(f, 2);
             read_int(f);
             Record_End(f, 1);
         },
         "Zeile 3: 2 Werte statt 1"},
        {"a line read whole", "1 2 9\n3\n",
         [](std::FILE* f) {
             std::array<int, 2> v{};
             // The whole line is consumed, the 9 included, though the array takes only two values;
             // the third one must still be noticed.
             Read_Ints_From_Line(f, v);
             Record_End(f, 2);
         },
         "Zeile 1: 3 Werte statt 2"},
        {"a look ahead that goes back", "0x1 2\n",
         [](std::FILE* f) {
             read_int(f);  // "0" of "0x1"
             std::fseek(f, 0, SEEK_SET);
             // The seek alone would not tell the watch that the "0" was given back, so the record
             // is started anew before the line is read again.
             Record_Restart(f);
             char word[8];
             int n = 0;
             if (std::fscanf(f, "%7s %d", word, &n) == 2) Record_End(f, 2);
         },
         ""},
        {"a reader that fails at the decimal keeps its own error", "1 4.5\n",
         [](std::FILE* f) { read_int(f), read_int(f), read_int(f); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // fmemopen wants a writable buffer and the case is const, hence the copy. It is declared
        // before the stream and the watch, so it outlives both.
        std::string text = c.text;
        FilePtr f(fmemopen(text.data(), text.size(), "r"));
        ASSERT_TRUE(f);
        RecordLineWatch watch(f.get(), text);
        watch.section(3);
        c.reader(f.get());
        const auto& misfit = watch.misfit();
        EXPECT_EQ(misfit ? misfit->detail : "", c.misfit);
        if (misfit) {
            EXPECT_EQ(misfit->section, 3);
        }
    }
}

// Without a watch on its stream, or in a section not watched, a record's end
// notes nothing.
TEST(RecordLinesTest, NothingNotedOutsideAWatch) {
    std::string text = "1 2 3\n";
    FilePtr f(fmemopen(text.data(), text.size(), "r"));
    ASSERT_TRUE(f);
    {
        std::string other = "x\n";
        FilePtr g(fmemopen(other.data(), other.size(), "r"));
        RecordLineWatch watch(g.get(), other);
        watch.section(1);
        read_int(f.get());
        // One field of three is claimed, which would be a misfit if the watch were on this stream
        // and not on the other.
        Record_End(f.get(), 1);
        EXPECT_FALSE(watch.misfit());
    }
    std::rewind(f.get());
    RecordLineWatch watch(f.get(), text);
    watch.section(-1);
    read_int(f.get());
    Record_End(f.get(), 1);
    EXPECT_FALSE(watch.misfit());
    EXPECT_EQ(watch.line_of(static_cast<long>(text.size())), 2);
}

}  // namespace
