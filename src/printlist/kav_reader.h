#pragma once
// Reader of print files for the viewer: turns the keyword blocks of a print
// file into a document of paragraphs, tables, graphics and layout marks.
// It takes whatever it is given: a block it cannot read ends at the next
// keyword line and the rest of the file is read on; counts and sizes are
// bounded; an include that is missing is left out.

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The largest print file (and included file) the reader takes; a larger one
// is not read.
inline constexpr std::size_t KAV_MAX_FILE_BYTES = std::size_t{64} << 20;

// Text styles of a run (inline codes).
struct KavRunStyle {
    bool bold = false;
    bool underline = false;
    bool subscript = false;
    bool superscript = false;
    bool emphasis = false;  // heading emphasis
    bool strike = false;
    int red = -1, green = -1, blue = -1;  // colour of a "C" group, -1 none
    bool operator==(const KavRunStyle&) const = default;
};

// A piece of text in one style; `tab` marks a jump to the next tab stop
// before the text.
struct KavRun {
    std::string text;  // UTF-8
    KavRunStyle style;
    bool tab = false;
};

// Rules and fills of a table row ("L" and "R" brace groups).
struct KavCellCode {
    char kind = 'L';  // 'L' line, 'R' filled rectangle
    int pattern = 0;
    std::array<double, 4> v{};
};

struct KavTextLine {
    std::vector<KavRun> runs;
    std::vector<KavCellCode> codes;
    std::string raw;  // code page 850 bytes, as in the file
};

// Decodes a print text into runs (code page 850, symbol bytes of the print
// font shown as their glyphs).
KavTextLine Kav_Parse_Text_Line(std::string_view bytes);
// One byte of a print text as UTF-8 (the print font's symbols included).
std::string Kav_Glyph(unsigned char byte);

struct KavBlock;

// The numbers of a graphic record: up to six (a line's four, a text's five)
// held in the record itself, more (a polygon's points) in a heap block. A
// print file's curves are thousands of line records: the numbers take 64
// bytes, and only as many as there are are formed, copied or moved.
class KavValues {
public:
    static constexpr size_t kInline = 6;
    KavValues() = default;
    KavValues(std::initializer_list<double> values) { assign(values.begin(), values.end()); }
    KavValues(const KavValues& o) { assign(o.begin(), o.end()); }
    KavValues(KavValues&& o) noexcept { take(o); }
    KavValues& operator=(const KavValues& o) {
        if (this != &o) assign(o.begin(), o.end());
        return *this;
    }
    KavValues& operator=(KavValues&& o) noexcept {
        if (this != &o) take(o);
        return *this;
    }
    ~KavValues() = default;
    void assign(const double* first, const double* last) {
        const size_t n = static_cast<size_t>(last - first);
        if (n > kInline) {
            // The new block is filled before the old one goes: the numbers
            // given may lie in it.
            auto block = std::make_unique_for_overwrite<double[]>(n);
            std::copy(first, last, block.get());
            heap_ = std::move(block);
        } else {
            std::copy(first, last, inline_);
            heap_.reset();
        }
        size_ = n;
    }
    void assign(const std::vector<double>& values) { assign(values.data(), values.data() + values.size()); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const double* data() const { return size_ <= kInline ? inline_ : heap_.get(); }
    const double* begin() const { return data(); }
    const double* end() const { return data() + size_; }
    // Unchecked as a vector's: callers check the size first.
    double operator[](size_t i) const { return data()[i]; }
    bool operator==(const KavValues& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

private:
    void take(KavValues& o) noexcept {
        size_ = o.size_;
        heap_ = std::move(o.heap_);
        if (size_ <= kInline) std::copy(o.inline_, o.inline_ + size_, inline_);
        o.size_ = 0;
    }
    size_t size_ = 0;
    double inline_[kInline];  // the first size_ of them, when size_ <= kInline
    std::unique_ptr<double[]> heap_;
};

struct KavGraphicRecord {
    int number = 0;
    KavValues values;
    std::string text;  // UTF-8, the quoted text or the name of a symbol, macro or picture
    std::string raw_text;  // code page 850 bytes
    // A picture (record 27) read from its file: a graphic block whose window
    // is the picture's size on paper in cm; null when the file is missing.
    std::shared_ptr<const KavBlock> picture;
};

struct KavBlock {
    enum Kind {
        Paragraph, Table, Graphic, Text, Message, Contents, NewPage, Bookmark,
        Flags, YPos, Margins, Layout, Reserve, StorePos, RestorePos, Conversion, Note, PushMargins, PopMargins
    } kind = Paragraph;
    // Paragraph: lines with the attributes in force for each.
    struct ParaLine {
        KavTextLine line;
        int font = 4;
        double left_indent = 0, right_indent = 0, space_before = 0;
        std::vector<double> tabs;  // positions in cm
        double regular_tab = 0;    // spacing in cm, 0 none
    };
    std::vector<ParaLine> para;
    double space_after = 0;
    // Table.
    std::vector<KavTextLine> header_highlight, header_titles, header_small;
    std::vector<double> boundaries;  // character positions
    std::vector<KavTextLine> headings, units, rows;
    // Graphic.
    std::array<double, 4> extent{0, 10, 0, 5};
    std::vector<KavTextLine> titles, footers;
    std::vector<KavGraphicRecord> records;
    // Text, message, contents, bookmark, notes.
    std::vector<KavTextLine> lines;
    int code = 0;
    std::array<double, 3> numbers{};
};

struct KavDocument {
    std::vector<KavBlock> blocks;
    std::vector<std::string> missing_includes;
};

struct KavReadOptions {
    std::string project_folder;  // replaces %PROJ%
    std::string exec_folder;     // replaces %EXEC%
    std::string font_folder;     // replaces %FONT%
    int max_include_depth = 8;
    bool load_pictures = true;   // pictures (record 27) are read from their files
    bool operator==(const KavReadOptions&) const = default;
};

// The files a document was read from: the print file and every include
// looked for, with the bytes read (none for an include left out).
struct KavSourceFile {
    std::string path;
    bool include = false;
    bool found = false;
    std::string bytes;
};
struct KavReadSources {
    std::vector<KavSourceFile> files;
};

// A window of finite, positive size of at most 1 m each way (pictures).
bool Kav_Graphic_Extent_Valid(const KavBlock& block);

// Reads a print file (its includes: only files of the print file's own
// folder, no links, others are listed as missing; and the pictures it
// places); false when the file cannot be read.
bool Kav_Read_Document(const std::string& path, const KavReadOptions& options, KavDocument& document,
                       KavReadSources* sources = nullptr);
// True when every file of `sources` would be read as it was: the same bytes,
// and an include left out is still left out. Pictures are not among them.
bool Kav_Sources_Unchanged(const KavReadSources& sources, const KavReadOptions& options);
// The pictures of the document's graphic blocks read anew from their files.
void Kav_Read_Pictures(const KavReadOptions& options, KavDocument& document);
void Kav_Read_Document_Text(std::string_view text, const KavReadOptions& options, KavDocument& document);
