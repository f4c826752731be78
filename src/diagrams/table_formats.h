#pragma once
// Table formats: the named frames of the result tables and XY plots of the
// print list, read once per run from "BORTTAB.DEF" in the program folder.
//
// A format holds header lines (three groups), column head lines (two
// groups), footer lines (two groups), tab stops, seven layout numbers for
// the print-list viewer and the row templates. Every line may carry a
// template with printf-style conversions; the templates come from a data
// file, so they are never handed to printf: they are parsed when the file is
// read (a block with a conversion we do not take is refused) and formatted
// by our own formatter, which checks every conversion against the kind of
// the argument it gets (integer, number, text).
//
// The output of a format is the "#SHOWTABLE" block of the print file:
//   "\n#SHOWTABLE\n" (unless a table block is continued)
//   " h0 h1 h2\n" and the printed header lines
//   " c0 c1\n n1 n2 tabs n3 n4 n5 n6 n7 f0 f1 trailing\n"
//   the tab stops, the printed column head lines,
//   the rows (written by the caller from the row templates),
//   the printed footer lines and "#END_OF_TEXT\n" when number 1 < 0.
// A line is printed when its current text begins with a blank; it counts as
// one output line plus one per newline inside it.
//
// Only the main thread uses the formats.

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

class KavStream;

// Where a format writes: a print stream or an open C stream (the result part
// of the print list is written through a C stream). A null one fails.
class TableOutput {
public:
    TableOutput(std::nullptr_t) {}
    TableOutput(KavStream* stream) : kav_(stream) {}
    TableOutput(std::FILE* file) : file_(file) {}
    explicit operator bool() const { return kav_ || file_; }
    // False when the write failed (or there is nowhere to write).
    bool write(std::string_view bytes) const;

private:
    KavStream* kav_ = nullptr;
    std::FILE* file_ = nullptr;
};

// One argument of a template: an integer, a number or a text.
using FormatArg = std::variant<long long, double, std::string>;

namespace table_format_detail {
inline FormatArg toArg(const std::string& s) { return s; }
inline FormatArg toArg(std::string_view s) { return std::string(s); }
inline FormatArg toArg(const char* s) { return std::string(s ? s : ""); }
inline FormatArg toArg(double v) { return v; }
inline FormatArg toArg(float v) { return static_cast<double>(v); }
template <class T>
    requires std::is_integral_v<T>
FormatArg toArg(T v) {
    return static_cast<long long>(v);
}
}  // namespace table_format_detail

template <class... Args>
std::vector<FormatArg> Format_Args(const Args&... args) {
    return std::vector<FormatArg>{table_format_detail::toArg(args)...};
}

// One conversion of a template: 'i' integer (d i u x X o c), 'f' number
// (f F e E g G), 's' text.
struct FormatConversion {
    std::size_t start = 0;   // offset of the '%' in the template
    std::size_t length = 0;  // length of the whole conversion
    std::string spec;        // printf spec without length modifiers, e.g. "%8.3f"
    char kind = 'i';
};

// A parsed template; `ok` is false when it holds a conversion we do not
// take ("%n", "%p", "*" widths, unknown letters, widths above 200).
struct FormatTemplate {
    std::string text;
    std::vector<FormatConversion> conversions;
    bool ok = true;

    static FormatTemplate parse(std::string_view text);
    // The kinds of the conversions in order ("ffs" …).
    std::string kinds() const;
    // True when the arguments of these kinds fill every conversion: an
    // integer conversion takes an integer, a number conversion an integer or
    // a number, a text conversion a text; extra arguments are ignored.
    bool accepts(std::string_view argumentKinds) const;
    // Formats with the arguments; false (out unchanged) when the template is
    // bad, an argument is missing or of the wrong kind, or the text would
    // exceed `maxLength` bytes.
    bool format(const std::vector<FormatArg>& args, std::string& out, std::size_t maxLength = 999) const;
};

// The kind letter of an argument ('i', 'f', 's').
char Format_Arg_Kind(const FormatArg& arg);
std::string Format_Arg_Kinds(const std::vector<FormatArg>& args);

// One line of a format: display text, template and further segments; the
// segments are separated in the file by the two bytes 0x03 0x03.
struct TableFormatLine {
    std::string text;                   // current text: what is printed
    std::string firstSegment;           // the line's own first segment
    bool hasTemplate = false;
    FormatTemplate templ;               // the second segment
    std::vector<std::string> further;   // further segments, kept in order
    int firstLength = 0;                // length of the first segment

    static TableFormatLine parse(std::string_view raw);
    bool printed() const { return !text.empty() && text[0] == ' '; }
    // Output lines: 0 when not printed, else 1 + newlines inside.
    int outputLines() const;
};

class TableFormat {
public:
    TableFormat() = default;

    std::array<std::vector<TableFormatLine>, 3> header;
    std::array<std::vector<TableFormatLine>, 2> columnHead;
    std::array<std::vector<TableFormatLine>, 2> footer;
    // Format numbers 1 to 7 at index 0 to 6; number 3 is 1 when nothing was read.
    std::array<int, 7> numbers{0, 0, 1, 0, 0, 0, 0};
    std::vector<float> tabStops;
    std::vector<TableFormatLine> rows;
    long options = 0;   // 0x1000 no path cell, 0x2000 no part-name cell, 0x4000 no part heading rows
    long trailing = 0;
    std::array<int, 4> cellCodes{0, 0, 0, 0};

    // ---- The map of formats ----
    // Reads every block of the file; false when it cannot be opened or holds
    // no format. A bad or duplicate block is reported and skipped (the run
    // is noted as failed); the blocks before and after it stay.
    static bool readTableFormatFile(const std::string& path);
    // Reads one block (or skips one empty line) from the stream.
    static bool addTableFormatFromFILE(std::FILE* stream);
    // The same from a text with a read position (tests, the file reader).
    static bool addTableFormatFromText(std::string_view text, std::size_t& pos);
    // The format of that name, null when none was read; a name asked for
    // and not found is kept among the missing ones.
    static TableFormat* find(std::string_view name);
    static TableFormat* findNumbered(std::string_view name, int number);
    // All stored names, sorted.
    static std::vector<std::string> names();
    // The names asked for since the last forgetMissing() that no format read
    // has, sorted: each stands for a table or a diagram title left out.
    static std::vector<std::string> missingNames();
    static void forgetMissing();
    // Tests: forget every stored format (and the missing names).
    static void clearAll();

    // Empties the format and reads a block body (steps after the block
    // start) from the text at pos; false on any error (format left empty).
    static bool readFromText(TableFormat* format, std::string_view text, std::size_t& pos);
    static bool readFromFILE(TableFormat* format, std::FILE* stream);

    // ---- Output ----
    static bool writeHeader(TableFormat* format, TableOutput stream, bool continued);
    static bool writeHeaderGroups(TableFormat* format, TableOutput stream);
    static bool writeFooter(TableFormat* format, TableOutput stream);
    // Row template `index` formatted with the values, then "\n".
    static bool printRow(TableFormat* format, int index, TableOutput stream, const std::vector<FormatArg>& values);
    template <class... Args>
    static bool printRowArgs(TableFormat* format, int index, TableOutput stream, const Args&... args) {
        return printRow(format, index, stream, Format_Args(args...));
    }
    static bool printFirstRow(TableFormat* format, TableOutput stream, const std::vector<FormatArg>& values) {
        return printRow(format, 0, stream, values);
    }
    static std::string rowTemplate(const TableFormat* format, int index);

    // Format a line's template with the values and make it the current text.
    static bool printHeaderLine(TableFormat* format, int group, int line, const std::vector<FormatArg>& values);
    static bool printColumnHeadLine(TableFormat* format, int group, int line, const std::vector<FormatArg>& values);
    static bool printFooterLine(TableFormat* format, int group, int line, const std::vector<FormatArg>& values);
    static bool printRowTemplate(TableFormat* format, int index, const std::vector<FormatArg>& values);

    // Replace the current text (null empties it).
    static bool setHeaderLine(TableFormat* format, int group, int line, const char* text);
    static bool setColumnHeadLine(TableFormat* format, int group, int line, const char* text);
    static bool setFooterLine(TableFormat* format, int group, int line, const char* text);
    static bool clearHeaderLine(TableFormat* format, int group, int line);
    // Parse a new line with segments in place of the old.
    static bool parseHeaderLine(TableFormat* format, int group, int line, std::string_view text);
    static bool parseColumnHeadLine(TableFormat* format, int group, int line, std::string_view text);
    static bool parseFooterLine(TableFormat* format, int group, int line, std::string_view text);

    // The header line of fillable cell 0..3; a cell code 0 keeps the caller's
    // group and line.
    static bool findCell(const TableFormat* format, int cell, int& group, int& line);
    static int headerOutputLineCount(const TableFormat* format, int group);
    // The n-th printed output line of a header group, " " when none.
    static std::string headerOutputLine(const TableFormat* format, int group, int n);
    static int setHeaderLineCount(TableFormat* format, int group, int count);

    // Every template of the format (header, column head, footer and row)
    // parsed without fault.
    bool templatesOk() const;

private:
    static TableFormatLine* lineAt(TableFormat* format, int kind, int group, int line);
};

// Writes a blank and the text.
bool Write_Blank_And_Text(TableOutput stream, std::string_view text);

// Tests: forget every stored format.
inline void Reset_Table_Formats() { TableFormat::clearAll(); }
