#pragma once
// A fast deflate compressor for the streams of the report's PDF: one block
// with its own Huffman codes, matches found through one probe of a hash of
// the next four bytes (as zlib's fastest level does, in about a third of
// its time), long runs of bytes without a match looked up ever more
// sparsely. The result is a zlib stream (header, deflate data, Adler-32)
// as /FlateDecode reads it.

#include <string>
#include <string_view>

std::string Pdf_Deflate(std::string_view data);
