/*
 * Checks the stream layer from single numbers up to whole objects, in binary and in text. Binary
 * transfers share the global flag Bin_IO_Ok: a failed one sets it to 0, and later ones on any
 * buffer then do nothing until it is reset, so tests that go on after a failure reset it first.
 * Text reading reports errors through the stream's bad state instead. On top of these come quoted
 * strings and references, the table of open binary files and the reading functions of a persistent
 * class.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "objects/parr.h"
#include "objects_fixture.h"
#include "test_classes.h"

namespace {

using StreamsTest = ObjectsTest;

TEST_F(StreamsTest, PrimitivesAreLittleEndianWithFixedWidths) {
    std::stringbuf sb;
    binWriteChar(sb, 'A');
    binWriteShort(sb, 0x0102);
    binWriteInt(sb, 0x01020304);
    // A long takes four bytes whatever the platform's own long is: -2 becomes FE FF FF FF. With
    // the array, which is written without a count, the buffer holds 1 + 2 + 4 + 4 + 4 + 8 + 8 = 31
    // bytes.
    binWriteLong(sb, -2);
    binWriteFloat(sb, 1.0f);
    binWriteDouble(sb, -2.0);
    const std::int32_t ints[2] = {5, 6};
    binWriteIntArray(sb, ints, 2);
    EXPECT_EQ(sb.str(), Bytes({'A', 0x02, 0x01, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F,
                               0, 0, 0, 0, 0, 0, 0, 0xC0, 5, 0, 0, 0, 6, 0, 0, 0}));
    char c = 0;
    std::int16_t s = 0;
    std::int32_t i = 0, l = 0;
    float f = 0;
    double d = 0;
    std::int32_t back[2] = {};
    // Nothing in the buffer marks the types, so the reads have to follow the order of the writes.
    EXPECT_TRUE(binReadChar(sb, c) && binReadShort(sb, s) && binReadInt(sb, i) && binReadLong(sb, l) &&
                binReadFloat(sb, f) && binReadDouble(sb, d) && binReadIntArray(sb, back, 2));
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(s, 0x0102);
    EXPECT_EQ(i, 0x01020304);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, -2.0);
    EXPECT_EQ(back[1], 6);
    EXPECT_EQ(Bin_IO_Ok, 1);
}

TEST_F(StreamsTest, ShortTransferStopsEveryLaterTransfer) {
    std::stringbuf sb(Bytes({1, 2, 3}));
    std::int32_t v = 77;
    EXPECT_FALSE(binReadInt(sb, v));
    EXPECT_EQ(Bin_IO_Ok, 0);
    // This buffer has enough bytes for an int, so its untouched state shows that the flag, not the
    // data, stops the read.
    std::stringbuf other(Bytes({0x0F, 0, 0, 0}));
    EXPECT_EQ(readObjectBinary(other), nullptr);
    EXPECT_EQ(other.in_avail(), 4);  // nothing read
    std::stringbuf out;
    binWriteInt(out, 5);
    EXPECT_EQ(out.str(), "");
}

TEST_F(StreamsTest, NewArraysFollowTheBytesNotTheCount) {
    std::stringbuf sb(Bytes({1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(binReadIntNew(sb, 2), (std::vector<std::int32_t>{1, 2}));
    // A count the stream cannot back: empty, flag cleared, no huge allocation.
    std::stringbuf lying(Bytes({1, 0, 0, 0}));
    // 2^40 doubles would need 8 TiB, while the four bytes here do not even make up one.
    EXPECT_TRUE(binReadDoubleNew(lying, std::size_t{1} << 40).empty());
    EXPECT_EQ(Bin_IO_Ok, 0);
}

TEST_F(StreamsTest, TaggedTextObjects) {
    Register_Test_Classes();
    std::ostringstream os;
    TestPoint p(1.5f, -2.0f);
    storeObjectText(os, &p);
    storeObjectText(os, nullptr);
    EXPECT_EQ(os.str(), "Point2D\n1.5 -2\n*NULL*\n");
    std::istringstream is(os.str());
    std::unique_ptr<Thing> back = readObjectText(is);
    auto* q = thing_cast<TestPoint>(back.get());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->x, 1.5f);
    EXPECT_EQ(q->y, -2.0f);
    EXPECT_EQ(readObjectText(is), nullptr);
    // The good stream is what tells a stored null from a read error, since both return a null
    // pointer.
    EXPECT_TRUE(is.good());
}

TEST_F(StreamsTest, TextTagsThatCannotBeRead) {
    // Used below as a tag that is too long. The last text of the list fails in its second number:
    // the extraction alone would set only the fail state, so the bad state shows that the reader
    // turned it into a read error and dropped the half-read point.
    const std::string long_name(85, 'X');
    // Each of these is a read error: null and the stream bad.
    for (const std::string& text : std::vector<std::string>{"*null*\n", "*NULL\n", "**\n", "Point9D\n1 2\n", "Thing\n", "Geometric\n",
                                   long_name + "\n", "", "Point2D\n1 x\n"}) {
        Register_Test_Classes();
        std::istringstream is(text);
        EXPECT_EQ(readObjectText(is), nullptr) << text;
        EXPECT_TRUE(is.bad()) << text;
    }
}

TEST_F(StreamsTest, TaggedBinaryObjects) {
    Register_Test_Classes();
    std::stringbuf sb;
    TestPoint p(3.0f, 4.0f);
    storeObjectBinary(sb, &p);
    storeObjectBinary(sb, nullptr);
    EXPECT_EQ(sb.str().substr(0, 4), Bytes({113, 0, 0, 0}));
    // The point takes 4 bytes of class id and 8 of floats, which leaves 4 for the null.
    EXPECT_EQ(sb.str().size(), 16u);
    auto back = readObjectBinary(sb);
    ASSERT_NE(thing_cast<TestPoint>(back.get()), nullptr);
    EXPECT_EQ(thing_cast<TestPoint>(back.get())->y, 4.0f);
    EXPECT_EQ(readObjectBinary(sb), nullptr);
    EXPECT_EQ(Bin_IO_Ok, 1);
    // Unknown or abstract class ids are read errors.
    for (int id : {16, 110, 9999}) {
        // Without the reset, the flag left at 0 by the round before would make this read fail
        // whatever the id.
        Reset_Bin_IO_Ok();
        std::stringbuf bad(Bytes({id & 0xFF, (id >> 8) & 0xFF, 0, 0, 1, 2, 3, 4}));
        EXPECT_EQ(readObjectBinary(bad), nullptr) << id;
        EXPECT_EQ(Bin_IO_Ok, 0) << id;
    }
    // An object whose fields end early is not handed out.
    Reset_Bin_IO_Ok();
    // The id is complete, but only two of the first float's four bytes follow.
    std::stringbuf cut(Bytes({113, 0, 0, 0, 0, 0}));
    EXPECT_EQ(readObjectBinary(cut), nullptr);
    EXPECT_EQ(Bin_IO_Ok, 0);
}

TEST_F(StreamsTest, QuotedStrings) {
    const char open = Quote_Open, close = Quote_Close;
    // The length counts one place for the end of the string: 5 keeps at most four characters, so
    // abcdefgh becomes abcd. Blanks around the text are dropped before that limit matters, so \"ab
    // c\" fits whole. A missing quote on either side empties the value, while length 0 fails and
    // leaves it as it was.
    struct Case {
        std::string text;
        int length;
        bool ok;
        std::string value;
    };
    const Case cases[] = {
        {std::string{open} + " ab c  " + close + "rest", 5, true, "ab c"},
        {std::string{open} + "abcdefgh" + close + "rest", 5, true, "abcd"},
        {std::string{open} + close, 5, true, ""},
        {"  " + std::string{open} + "Stütze" + close, 50, true, "Stütze"},
        {"x" + std::string{open} + "a" + close, 5, false, ""},
        {std::string{open} + "never closed", 50, false, ""},
        {std::string{open} + "a" + close, 0, false, "keep"},
    };
    for (const Case& c : cases) {
        std::istringstream is(c.text);
        std::string out = "keep";
        EXPECT_EQ(readQuotedString(is, out, c.length), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
        // The next word must be what follows the closing quote, even where the value was cut: the
        // surplus characters are consumed, not left in the stream.
        if (c.ok && c.text.find("rest") != std::string::npos) {
            std::string rest;
            is >> rest;
            EXPECT_EQ(rest, "rest");
        }
    }
    std::ostringstream os;
    EXPECT_TRUE(writeQuotedString(os, nullptr));
    EXPECT_TRUE(writeQuotedString(os, "Träger"));
    EXPECT_EQ(os.str(), std::string{open} + close + open + "Träger" + close);
}

TEST_F(StreamsTest, QuotedObjectReferences) {
    Register_Test_Classes();
    const char open = Quote_Open, close = Quote_Close;
    std::istringstream is(std::string{open} + " Point2D  " + close + " 7 8\n");
    std::unique_ptr<Thing> t = readQuotedObjectRef(is);
    ASSERT_NE(thing_cast<TestPoint>(t.get()), nullptr);
    EXPECT_EQ(thing_cast<TestPoint>(t.get())->x, 7.0f);

    for (const std::string& text : {std::string("Point2D 1 2"), std::string{open} + "Nothing" + close + " 1 2",
                                   std::string{open} + "Point2D"}) {
        std::istringstream bad(text);
        EXPECT_EQ(readQuotedObjectRef(bad), nullptr) << text;
        EXPECT_TRUE(bad.bad()) << text;
    }
    // An object that is no Geometric is a class error.
    std::istringstream other(std::string{open} + "PArrBase" + close + " 0 0\n");
    ::testing::internal::CaptureStderr();
    // Stays -1 if no exit is requested. In the tests the exit arrives as an exception that carries
    // the code, so the run goes on and can compare it.
    int code = -1;
    try {
        readQuotedObjectRef(other);
    } catch (const ProcessExitCalled& e) {
        code = e.code;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "TOOLERR: [KINDOF] Geometric ist keine Subklasse von PArrBase.\n");
    EXPECT_EQ(code, 3);
}

}  // namespace

#include <filesystem>
#include <unistd.h>

#include "objects/binfile.h"

namespace {

TEST_F(StreamsTest, BinaryFileTable) {
    Reset_Bin_File_Table();
    EXPECT_EQ(binFileClose(0), -1);  // not ready yet
    const std::string path =
        (std::filesystem::temp_directory_path() / ("brth_binfile_" + std::to_string(::getpid()))).string();
    const int w = binFileCreate(path);
    EXPECT_EQ(w, 0);
    std::string data(40000, 'x');
    data[39999] = 'y';
    EXPECT_EQ(binFileWriteAll(w, data.data(), static_cast<long>(data.size())), 40000);
    EXPECT_EQ(binFileClose(w), 0);
    EXPECT_EQ(binFileClose(w), -1);
    EXPECT_EQ(binFileOpen(path, 3), -1);
    const int r = binFileOpen(path, 0);
    EXPECT_EQ(r, 0);
    // Origin 2 counts from the end and 0 from the start: 40000 - 1 = 39999.
    EXPECT_EQ(binFileSeek(r, -1, 2), 39999);
    std::string back(50000, '\0');
    EXPECT_EQ(binFileSeek(r, 0, 0), 0);
    EXPECT_EQ(binFileReadAll(r, back.data(), 50000), 40000);  // ends with the short piece
    EXPECT_EQ(back[39999], 'y');
    EXPECT_EQ(binFileRead(20, back.data(), 1), -1);
    EXPECT_EQ(binFileFlush(r), 0);
    Reset_Bin_File_Table();
    std::filesystem::remove(path);
    // The table was just reset with r still open, yet all 20 slots are free again. They are
    // numbered 0 to 19, which is why handle 20 was refused above.
    int slots = 0;
    while (binFileOpen("/dev/null", 0) >= 0) ++slots;
    EXPECT_EQ(slots, 20);
    Reset_Bin_File_Table();
}

}  // namespace

namespace {

TEST_F(StreamsTest, PersistentClassPattern) {
    Register_Test_Classes();
    TestPoint p(2, 3);
    std::unique_ptr<Thing> copy = p.copy();
    EXPECT_EQ(thing_cast<TestPoint>(copy.get())->y, 3.0f);
    EXPECT_EQ(&p.create()->classDesc(), &TestPoint::Class_Desc());
    // Re-reading in place keeps the object's address.
    std::istringstream is("5 6\n");
    Thing* before = copy.get();
    copy->readFromText(is);
    EXPECT_EQ(copy.get(), before);
    EXPECT_EQ(thing_cast<TestPoint>(copy.get())->x, 5.0f);

    std::istringstream cut("7");
    // newFromText expects the bare fields, without the class tag that readText needs. Here y is
    // missing, so no half-filled point comes back.
    EXPECT_EQ(newFromText<TestPoint>(cut), nullptr);
    std::stringbuf shortBuf(Bytes({0, 0}));
    EXPECT_EQ(newFromBinary<TestPoint>(shortBuf), nullptr);
    // The short binary read above cleared the flag.
    Reset_Bin_IO_Ok();
    std::istringstream tagged("Point2D\n1 2\n");
    EXPECT_NE(readText<TestPoint>(tagged), nullptr);
    std::istringstream wrong("PArrBase\n0 0\n");
    ::testing::internal::CaptureStderr();
    int code = -1;
    try {
        readText<TestPoint>(wrong);
    } catch (const ProcessExitCalled& e) {
        code = e.code;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "TOOLERR: [KINDOF] Point2D ist keine Subklasse von PArrBase.\n");
    EXPECT_EQ(code, 3);
}

}  // namespace
