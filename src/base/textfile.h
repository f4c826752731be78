#pragma once
// Conventions shared by all text data files of the program and its
// environment: quoted strings between the bytes 0xAE and 0xAF (« and » in
// code page 850), multi-line texts stored as text blocks of quoted chunks,
// keyword lines that open sections, and the handling of blanks, lines and
// padding.
//
// Every reader works on a C stdio stream and accepts LF and CR LF line ends
// (a CR directly before an LF is dropped); every writer writes LF. Texts are
// byte strings in the code page of the file (850 for data files).

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

// ---------------------------------------------------------------- streams

// FilePtr, an open stream that closes itself, comes from the platform's file
// calls.

// std::fopen wrapped in a FilePtr (null when the open fails).
FilePtr Open_File(const std::string& path, const char* mode);

// ---------------------------------------------------------------- constants

inline constexpr char QUOTE_OPEN = '\xAE';
inline constexpr char QUOTE_CLOSE = '\xAF';
// A quoted string holds at most this many bytes between its quotes.
inline constexpr int QUOTED_STRING_MAX = 99;
// A quoted line (the chunks of a text block) holds at most this many.
inline constexpr int QUOTED_LINE_MAX = 255;
// Bytes of text per chunk line of a text block.
inline constexpr int TEXT_BLOCK_CHUNK = 100;
// A newline of a text is stored as this byte inside a chunk.
inline constexpr char TEXT_BLOCK_NEWLINE = '\x01';
// At most this many chunks are read for one text block, so a text is at most
// TEXT_BLOCK_MAX_CHUNKS * TEXT_BLOCK_CHUNK bytes long; a longer announced
// length is refused before anything is allocated.
inline constexpr int TEXT_BLOCK_MAX_CHUNKS = 100000;
inline constexpr long TEXT_BLOCK_MAX_LENGTH = static_cast<long>(TEXT_BLOCK_MAX_CHUNKS) * TEXT_BLOCK_CHUNK;
// Byte written in place of a quote byte found inside a text, so that no
// text can end its quoted string early.
inline constexpr char QUOTE_REPLACEMENT = '"';
// Size of the result buffers of the trim, pad and conversion helpers (511
// characters and the terminator in the original buffers).
inline constexpr int TEXT_BUFFER_SIZE = 512;

// ---------------------------------------------------------------- low-level reading

// One byte from the stream; a CR directly followed by an LF reads as the LF.
// EOF at the end of the file or for a null stream.
int Read_Char(std::FILE* f);

// Skips white space (isspace) and reads a decimal int with optional sign
// ("010" is ten). False when no digits follow or the number does not fit an
// int; the byte that ended the number stays in the stream.
bool Scan_Decimal_Int(std::FILE* f, int& value);

// Skips white space and reads a double written in the C locale ("%e", "%f",
// "%g"). False when nothing number-like follows, and for a number that is not
// finite ("nan", "inf") or beyond the range of a double: no value of the
// program's files is one, and none may reach a calculation. The refusal is
// noted for the read error's message (Read_Refusal).
bool Scan_Double(std::FILE* f, double& value);

// Why a reader refused a value it could scan (a number that is not finite,
// a name longer than its field): the last refusal as a line of the read
// error's message (code page 850), empty after Clear_Read_Refusal.
void Note_Read_Refusal(const std::string& reason);
const std::string& Read_Refusal();
void Clear_Read_Refusal();

// Why a writer refused to write a value (a name longer than the readers
// take, which would come back cut): the last refusal as a line of the write
// error's message (code page 850), empty after Clear_Write_Refusal.
void Note_Write_Refusal(const std::string& reason);
const std::string& Write_Refusal();
void Clear_Write_Refusal();

// A text field longer than the field holds (a name, a word, a comment): the
// line of the read or write error that names the field (`what`, UTF-8), its
// limit and the start of the text, "<what> länger als <limit> Zeichen:
// <first 30 bytes>..." (code page 850). A reader refuses such a text rather
// than keep it cut: a save would drop the rest without a word.
// Without a text the line ends after "Zeichen".
std::string Too_Long_Text(std::string_view what, std::size_t limit, std::string_view text);

// ---------------------------------------------------------------- quoted and delimited strings

// A text as it can stand between quote bytes and read back unchanged: CRs
// directly before a newline are dropped (readers drop them), both quote
// bytes are replaced, and the result is cut to `limit` bytes (no cut for a
// negative limit).
std::string Quotable_Text(std::string_view text, int limit);

// Writes opening quote, text, closing quote. The text is made
// Quotable_Text(text, QUOTED_STRING_MAX), so that Read_Quoted_String reads
// back exactly what was written. 0 on success, 1 for
// a null stream or a failed write.
int Write_Quoted_String(std::FILE* f, std::string_view text);

// Skips tabs, newlines and blanks; when the next byte is the opening quote,
// reads up to the closing quote (consumed, not stored) or the end of the
// file. Returns the length (0-99). When no opening quote follows, that byte
// is consumed and the result is empty with 0. After 99 bytes without closing
// quote the string is cut, one more byte is read and dropped, and the rest
// stays in the stream.
int Read_Quoted_String(std::FILE* f, std::string& out);

// The same with at most 255 bytes (nothing more is read when the limit is
// reached); −1 when no opening quote follows.
int Read_Quoted_Line(std::FILE* f, std::string& out);

// A quoted field of at most `limit` bytes: skips tabs, newlines and blanks,
// takes the opening quote and reads up to the closing quote (consumed). Ok
// with the text in `out`; Missing when no opening quote follows (that byte
// is consumed); TooLong for a text longer than `limit`, which is read to its
// closing quote and refused naming `what` (Too_Long_Text, noted with
// Note_Read_Refusal); Unclosed when the data end before the closing quote:
// the text cannot be known whole, and is refused naming `what` (and the
// limit, when it is already longer). `out` is empty unless Ok.
enum class QuotedField { Ok, Missing, TooLong, Unclosed };
QuotedField Read_Quoted_Field(std::FILE* f, std::string& out, std::size_t limit, std::string_view what);

// Writes open, text, close. A closing character inside the text is replaced
// (by '"', or by '\'' when '"' itself closes), CRs before a newline are
// dropped, and with the quote bytes as delimiters both quote bytes are
// replaced. 0 on success, 1 on failure or a null
// stream.
int Write_Delimited_String(std::FILE* f, std::string_view text, char open, char close);

// Skips white space (isspace); when the next character is `open`, keeps at
// most size − 1 characters up to `close` and reads on without keeping up to
// and including `close` (or the end of the file). Returns the number kept;
// 0 with an empty result when the opening character is missing; −1 for a
// size ≤ 0 or a null stream.
int Read_Delimited_String(std::FILE* f, std::string& out, int size, char open, char close);

// ---------------------------------------------------------------- blanks, lines, keywords

// Skips tabs, newlines and blanks; returns the first other byte (consumed)
// or EOF.
int Skip_Blanks(std::FILE* f);

// Skips the rest of the current line and its newline; returns the byte read
// last (the newline, or EOF).
int Skip_Line(std::FILE* f);

// Reads the rest of the current line and its newline; keeps at most
// size − 1 characters (without the newline) and drops the rest of the line.
// Returns the number kept plus one; −1 for size < 1; a null stream gives an
// empty result and 1.
int Read_Line(std::FILE* f, std::string& out, int size);

// Reads one line of at most size − 1 characters (a longer line is split, the
// rest being the next line) and removes its line end. nullopt at the end of
// the file, for a null stream or for size < 2.
std::optional<std::string> Read_Line_Stripped(int size, std::FILE* f);

// Looks for a line whose first characters equal the keyword (only its first
// 100 characters are compared), from the start of the stream when
// `from_start` is set, else from the current position. 1 when found (the
// stream then stands at the start of the next line); 0 when none up to the
// end of the file, for a null stream or an empty keyword.
int Find_Keyword_Line(std::FILE* f, std::string_view keyword, bool from_start);

// From the start of the stream, 1 when a line (read in pieces of at most 510
// characters) begins with the whole keyword; then, when `value` is given and
// a decimal int follows the keyword after optional blanks, it is stored.
// 0 when no such line exists.
int Find_Keyword_Value(std::string_view keyword, std::FILE* f, int* value = nullptr);

// ---------------------------------------------------------------- trimming and padding

inline constexpr int TRIM_START = 1;
inline constexpr int TRIM_END = 2;
inline constexpr int PAD_TO_SIZE = 4;

// Removes white space (isspace) at the start (TRIM_START) and/or the end
// (TRIM_END); returns the new length.
int Trim_Blanks(std::string& text, int flags);

// Copies at most size − 1 characters of the source into `dest`, trims as
// Trim_Blanks does and with PAD_TO_SIZE pads with blanks to exactly size − 1
// characters. Returns the length; 0 and `dest` unchanged for size ≤ 0.
int Copy_Trimmed(std::string_view source, std::string& dest, int size, int flags);

// The first 511 characters without leading and trailing blanks (the blank
// character only).
std::string Trim_To_Buffer(std::string_view text);

// The first `width` characters padded with blanks to exactly `width`
// characters; width is taken as 0 to 511.
std::string Pad_To_Buffer(std::string_view text, int width);

// Length without trailing blanks (the blank character only).
int Trimmed_Length(std::string_view text);

// ---------------------------------------------------------------- text blocks

// Writes "TXB<length>" and then one chunk line per 100 bytes (opening
// quote, up to 100 bytes with each newline as 0x01, closing quote). An empty
// or absent text is "TXB0" alone. Quote bytes inside the text are replaced
// (same length, so the announced length stays right). 0 on success, 1 for a
// null stream or a failed write.
int Write_Text_Block(std::FILE* f, std::optional<std::string_view> text);

// Reads a text block: nullopt when none stands next (the first byte after
// blanks and line ends is consumed), its length is ≤ 0 or larger than
// TEXT_BLOCK_MAX_LENGTH. Chunks are read until the announced length is
// reached, a chunk is missing or TEXT_BLOCK_MAX_CHUNKS were read; 0x01 reads
// as a newline; a chunk running past the announced length is cut there.
// With `too_long`, a length beyond TEXT_BLOCK_MAX_LENGTH (or beyond an int)
// sets it and is refused naming `what` (Too_Long_Text, Note_Read_Refusal).
std::optional<std::string> Read_Text_Block(std::FILE* f, bool* too_long = nullptr,
                                           std::string_view what = "Kommentar");

// A text of the first n characters (n ≥ 1) of `text`; an absent text gives a
// single newline.
std::string Dup_Text_N(std::optional<std::string_view> text, int n);

// Length plus one; 0 for an absent text.
int Text_Size(const std::optional<std::string>& text);

// Releases a stored text: it is absent afterwards, which is also the result
// (an absent text stays absent).
std::optional<std::string> Free_Text(std::optional<std::string>& text);

// ---------------------------------------------------------------- code-page helpers

// Code page 1252 umlauts and ß to code page 850 (at most 511 characters).
std::string Ansi_To_Oem_Umlauts(std::string_view text);
// The reverse mapping of the same seven letters.
std::string Oem_To_Ansi_Umlauts(std::string_view text);
// Code page 850 umlauts and ß as HTML entities; stops as soon as the result
// holds more than 503 characters.
std::string Oem_Umlauts_To_Html(std::string_view text);
// Each apostrophe becomes the byte 180 (at most 511 characters).
std::string Replace_Apostrophes(std::string_view text);
