#pragma once
// The list of sections imported from the cross-section program. Each record
// keeps the program's whole exchange text (blocks OBJECT, NODES, LINES,
// NEWLINES, FEMVALUES, POLYS, VALUES, PICTURE) with its kind and its
// 24-character name. Section records hold a shared reference to the record
// they use, so a record's use count is the number of references besides the
// list's own; the list position (from 1) names a section in the records' text
// form and in the cross-section input file.
//
// The text scanner finds a block's keyword line in a record's text and hands
// out the lines after it one by one; it keeps its own copy of the text, so a
// record edited or deleted meanwhile never leaves it pointing nowhere.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int IMPORTED_KIND_THIN_WALLED = 1;
inline constexpr int IMPORTED_KIND_POLYGONS = 2;
inline constexpr std::size_t kImportedNameLength = 24;

struct ImportedSection {
    int kind = 0;             // 1 thin-walled (NODES, LINES ...), 2 polygons (POLYS)
    bool has_text = false;    // false: no exchange text at all
    std::string text;         // the exchange text, bytes as the program wrote them
    int print_mark = 0;       // printed by the marked-sections chapters when set
    std::string name;         // 24 characters when set, empty for a cleared record
};
using ImportedSectionRef = std::shared_ptr<ImportedSection>;

extern std::vector<ImportedSectionRef> Imported_Section_List;

// Characters of the text plus one; 0 without text (the stored length).
int Get_Imported_Text_Length(const ImportedSection* section);
// The text bytes, or null without text.
void Set_Imported_Section_Text(ImportedSection* section, std::optional<std::string> text);
// Kind 0, empty name, no text.
void Clear_Imported_Section(ImportedSection* section);

// ---------------------------------------------------------------- the list

// Appends an empty record (kind 0, no name, no text).
ImportedSectionRef New_Imported_Section();
// Takes the record out of the list; references held elsewhere keep it alive
// but it has no position any more. Null is ignored.
void Delete_Imported_Section(const ImportedSection* section);
// Appends a copy (kind, name, text) without print mark; null for null.
ImportedSectionRef Copy_Imported_Section(const ImportedSection* section);
// Removes the sections that no record uses; returns how many went.
int Purge_Unused_Imported_Sections();
// References held besides the list's own (every shared reference alive at
// the call counts); 0 when not in the list.
long Get_Imported_Section_Use(const ImportedSection* section);
// 0 when kind, text length, name and every text byte are equal, else 1.
int Compare_Imported_Sections(const ImportedSection* a, const ImportedSection* b);
// When another record of the list equals this one, this one leaves the list
// and the other is returned: the caller replaces its reference by it (its
// use moves over). Otherwise the record itself; null for null.
ImportedSectionRef Unify_Imported_Section(const ImportedSectionRef& section);
int Get_Imported_Section_Kind(const ImportedSection* section);
// The name as one line of another file: control bytes (line ends, tabs)
// become blanks, so that the name cannot break the line it stands in.
std::string Imported_Section_Line_Name(const ImportedSection* section);
// The name, or null for null.
const char* Get_Imported_Section_Name(const ImportedSection* section);
// Position from 1, 0 when the section is not in the list (or null).
int Get_Imported_Section_Position(const ImportedSection* section);
// The section at a position from 1, or null.
ImportedSectionRef Get_Imported_Section_At(int position);
int Count_Imported_Sections();
void Clear_Imported_Section_Marks();
void Mark_Imported_Section(ImportedSection* section);
// The name becomes the new one padded with blanks to 24 characters (a longer
// one keeps its first 24). Then the first quoted string after the line
// "OBJECT" of the text is overwritten in place by the name, cut to the quoted
// string's length and padded with blanks; 1 when that happened, 0 when the
// text has no "OBJECT" line or the quoted string is empty, unclosed or runs
// into a line end.
int Rename_Imported_Section(ImportedSection* section, std::string_view name);
void Reset_Imported_Sections();

// ---------------------------------------------------------------- text scanning

// Reads a record's text line by line. A line begins at the text's start or
// after a "\n"; lines are handed out without their "\n".
class ImportedTextScanner {
public:
    ImportedTextScanner() = default;
    explicit ImportedTextScanner(const ImportedSection* section);
    // 1 when a line beginning with the keyword exists; the decimal integer
    // directly after the keyword (after blanks) goes to `value` when given
    // and present. The cursor then stands at the following line (at the end
    // when there is none). 0 without text or such a line.
    int Find_Block(std::string_view keyword, int* value = nullptr);
    // The line at the cursor, advancing to the next; nullopt at the end.
    std::optional<std::string> Next_Line();
    bool At_End() const { return !text_ || pos_ >= text_->size(); }

private:
    std::shared_ptr<const std::string> text_;
    std::size_t pos_ = 0;
};

// The module's one cursor (the callers of the block functions share it).
int Find_Imported_Section_Block(const ImportedSection* section, std::string_view keyword, int* value);
std::optional<std::string> Next_Imported_Section_Line();

// 1 when a line "VALUES" exists and a later line begins with the
// four-character key directly followed by a real number, which goes to
// `value`; else 0. Keys: ".A__", ".ALF", ".I11", ".I22", ".W1+", ".W1-",
// ".W2+", ".W2-", ".IT_", ".CM_", ".iM_", ".r1_", ".r2_", ".rom", ".EY_",
// ".EZ_", ".YMN", ".YMX", ".ZMN", ".ZMX", ".YM_", ".ZM_".
int Get_Imported_Section_Value(const ImportedSection* section, std::string_view key, double* value);

// Reads numbers one after the other from one line, the way "%d" and "%lf"
// do (blanks skipped), but never beyond the line and without overflow: an
// integer that does not fit fails. Each call answers whether it read.
class ImportedLineFields {
public:
    explicit ImportedLineFields(std::string_view line) : line_(line) {}
    bool Int(int* out);
    bool Real(double* out);
    bool Skip_Int() { int dummy = 0; return Int(&dummy); }
    std::size_t Position() const { return pos_; }

private:
    void Skip_Blanks();
    std::string_view line_;
    std::size_t pos_ = 0;
};
