/*
 * Checks texts stored as a four-byte length, lowest byte first, followed by their bytes, using
 * in-memory stream buffers. Reading and writing share the flag Bin_IO_Ok: a length that the stream
 * cannot back clears it, and from then on reads give empty results and writes put out nothing. The
 * fixture therefore resets the flag around each test.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "base/binary_io.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

class CountedStrings : public ::testing::Test {
protected:
    void SetUp() override { Reset_Bin_IO_Ok(); }
    void TearDown() override { Reset_Bin_IO_Ok(); }
};

TEST_F(CountedStrings, LengthThenBytes) {
    std::stringbuf sb;
    EXPECT_EQ(Write_Counted_String(sb, "Holz"), 4);
    EXPECT_EQ(Write_Counted_String(sb, nullptr), 0);
    EXPECT_EQ(Write_Counted_String(sb, std::string()), 0);
    EXPECT_EQ(sb.str(), Bytes({4, 0, 0, 0, 'H', 'o', 'l', 'z', 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Read_Counted_String(sb), "Holz");
    EXPECT_EQ(Read_Counted_String_Or_Null(sb), std::nullopt);
    EXPECT_EQ(Read_Counted_String(sb), "");
    EXPECT_EQ(Bin_IO_Ok, 1);
    // A negative length is an empty text and reads no bytes.
    std::stringbuf negative(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'a'}));
    EXPECT_EQ(Read_Counted_String_Or_Null(negative), std::nullopt);
    EXPECT_EQ(Bin_IO_Ok, 1);
}

TEST_F(CountedStrings, ALengthTheStreamCannotBackFailsTheStream) {
    // The length reads as 0x7FFFFFFF, over two thousand million, with a single byte behind it.
    std::stringbuf lying(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'}));
    EXPECT_EQ(Read_Counted_String(lying), "");
    EXPECT_EQ(Bin_IO_Ok, 0);
    // Once failed, nothing more is read or written.
    std::stringbuf good(Bytes({1, 0, 0, 0, 'x'}));
    EXPECT_EQ(Read_Counted_String_Or_Null(good), std::nullopt);
    std::stringbuf out;
    EXPECT_EQ(Write_Counted_String(out, "Holz"), 0);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
