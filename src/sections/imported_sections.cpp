// The list of sections imported from the cross-section program.

#include "sections/imported_sections.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

// Holds the imported section records in one shared vector and reads their exchange text by
// matching the start of lines. The list functions look a record up by its address, and erasing one
// moves every later record down a position, so a stored position goes stale. For reading, a
// scanner finds a block and hands out lines, and ImportedLineFields takes the numbers from one
// line. Find_Imported_Section_Block has to run before Next_Imported_Section_Line, since both work
// on g_cursor; Get_Imported_Section_Value uses a scanner of its own and leaves that cursor where
// it was.
std::vector<ImportedSectionRef> Imported_Section_List;

namespace {

constexpr char kQuoteOpen = '\xAE';
constexpr char kQuoteClose = '\xAF';

// The module's one scanner of the block functions.
ImportedTextScanner g_cursor;

// Compares addresses, not contents, so two equal records stay distinct. A miss gives end(), which
// callers must test before using the iterator.
std::vector<ImportedSectionRef>::iterator Find_In_List(const ImportedSection* section) {
    return std::find_if(Imported_Section_List.begin(), Imported_Section_List.end(),
                        [section](const ImportedSectionRef& r) { return r.get() == section; });
}

// The name cut or padded to `size` bytes; quote bytes become '"' and line
// ends blanks, so that the name can stand in a quoted string on its line.
std::string Padded_Name(std::string_view name, std::size_t size = kImportedNameLength) {
    std::string n(name.substr(0, size));
    n.resize(size, ' ');
    for (char& c : n) {
        if (c == kQuoteOpen || c == kQuoteClose) c = '"';
        if (c == '\n' || c == '\r') c = ' ';
    }
    return n;
}

}  // namespace

int Get_Imported_Text_Length(const ImportedSection* section) {
    if (!section || !section->has_text) return 0;
    // A present but empty text counts 1 and a missing one 0, so the two stay distinguishable. The
    // cap keeps the cast within int.
    return static_cast<int>(std::min<std::size_t>(section->text.size() + 1, 0x7fffffff));
}

void Set_Imported_Section_Text(ImportedSection* section, std::optional<std::string> text) {
    if (!section) return;
    section->has_text = text.has_value();
    // Without a text the string is emptied too, so text never holds leftovers while has_text is
    // false.
    section->text = text ? std::move(*text) : std::string();
}

void Clear_Imported_Section(ImportedSection* section) {
    if (!section) return;
    section->kind = 0;
    section->name.clear();
    Set_Imported_Section_Text(section, std::nullopt);
}

// ---------------------------------------------------------------- the list

ImportedSectionRef New_Imported_Section() {
    Imported_Section_List.push_back(std::make_shared<ImportedSection>());
    return Imported_Section_List.back();
}

void Delete_Imported_Section(const ImportedSection* section) {
    if (!section) return;
    const auto it = Find_In_List(section);
    if (it != Imported_Section_List.end()) Imported_Section_List.erase(it);
}

ImportedSectionRef Copy_Imported_Section(const ImportedSection* section) {
    if (!section) return nullptr;
    auto copy = std::make_shared<ImportedSection>(*section);
    copy->print_mark = 0;
    Imported_Section_List.push_back(copy);
    return copy;
}

int Purge_Unused_Imported_Sections() {
    const auto before = Imported_Section_List.size();
    // A count of 1 is the list's own reference. A reference held only in a caller's local variable
    // also keeps its record here.
    std::erase_if(Imported_Section_List, [](const ImportedSectionRef& s) { return s.use_count() <= 1; });
    return static_cast<int>(before - Imported_Section_List.size());
}

long Get_Imported_Section_Use(const ImportedSection* section) {
    const auto it = Find_In_List(section);
    if (!section || it == Imported_Section_List.end()) return 0;
    return it->use_count() - 1;
}

int Compare_Imported_Sections(const ImportedSection* a, const ImportedSection* b) {
    if (!a || !b) return a == b ? 0 : 1;
    // The length comparison also separates a record without text (0) from one with an empty text
    // (1); comparing the strings alone would call them equal. The print mark takes no part.
    const bool same = a->kind == b->kind && Get_Imported_Text_Length(a) == Get_Imported_Text_Length(b) &&
                      a->name == b->name && a->text == b->text;
    return same ? 0 : 1;
}

ImportedSectionRef Unify_Imported_Section(const ImportedSectionRef& section) {
    if (!section) return nullptr;
    for (const auto& other : Imported_Section_List) {
        if (other == section || Compare_Imported_Sections(other.get(), section.get()) != 0) continue;
        // The reference is copied before the deletion, because erasing shifts the vector's
        // elements and `other` could then name a different record or none. The loop must not
        // continue after the erase either, as its iterators are invalid.
        ImportedSectionRef found = other;
        Delete_Imported_Section(section.get());
        return found;
    }
    return section;
}

int Get_Imported_Section_Kind(const ImportedSection* section) { return section ? section->kind : 0; }

std::string Imported_Section_Line_Name(const ImportedSection* section) {
    if (!section) return std::string();
    std::string name = section->name;
    // The cast to unsigned char keeps bytes from 0x80 up; as signed values they would be negative
    // and turn into blanks.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = ' ';
    return name;
}

const char* Get_Imported_Section_Name(const ImportedSection* section) {
    return section ? section->name.c_str() : nullptr;
}

int Get_Imported_Section_Position(const ImportedSection* section) {
    if (!section) return 0;
    const auto it = Find_In_List(section);
    return it == Imported_Section_List.end() ? 0 : static_cast<int>(it - Imported_Section_List.begin() + 1);
}

ImportedSectionRef Get_Imported_Section_At(int position) {
    if (position < 1 || position > static_cast<int>(Imported_Section_List.size())) return nullptr;
    return Imported_Section_List[static_cast<std::size_t>(position - 1)];
}

int Count_Imported_Sections() { return static_cast<int>(Imported_Section_List.size()); }

void Clear_Imported_Section_Marks() {
    for (auto& s : Imported_Section_List) s->print_mark = 0;
}

void Mark_Imported_Section(ImportedSection* section) {
    if (section) section->print_mark = 1;
}

int Rename_Imported_Section(ImportedSection* section, std::string_view name) {
    if (!section) return 0;
    // The record's name changes before the text is examined, so it is the new one even when the
    // result is 0.
    section->name = Padded_Name(name);
    if (!section->has_text) return 0;
    std::string& t = section->text;
    // The line "OBJECT", then the first quoted string after it.
    std::size_t line = 0;
    // After a final line end `line` equals the text's size, which compare still accepts; the next
    // find then fails and ends the search.
    for (;;) {
        if (t.compare(line, 6, "OBJECT") == 0) break;
        const std::size_t nl = t.find('\n', line);
        if (nl == std::string::npos) return 0;
        line = nl + 1;
    }
    const std::size_t after = t.find('\n', line);
    if (after == std::string::npos) return 0;
    // The search starts on the line after "OBJECT", so a quote on that line itself is passed over.
    const std::size_t open = t.find(kQuoteOpen, after + 1);
    if (open == std::string::npos) return 0;
    std::size_t close = open + 1;
    while (close < t.size() && t[close] != kQuoteClose) {
        if (t[close] == '\n' || t[close] == '\r') return 0;
        ++close;
    }
    if (close >= t.size() || close == open + 1) return 0;
    // The replacement has exactly the old length, so the text's size and all later offsets stay
    // the same. With the quotes at 10 and 15 the room is 4, and "Beam12" is written as "Beam".
    const std::size_t room = close - open - 1;
    t.replace(open + 1, room, Padded_Name(name, room));
    return 1;
}

void Reset_Imported_Sections() {
    Imported_Section_List.clear();
    g_cursor = ImportedTextScanner();
}

// ---------------------------------------------------------------- text scanning

ImportedTextScanner::ImportedTextScanner(const ImportedSection* section) {
    if (section && section->has_text) text_ = std::make_shared<const std::string>(section->text);
}

int ImportedTextScanner::Find_Block(std::string_view keyword, int* value) {
    if (!text_ || keyword.empty()) return 0;
    const std::string& t = *text_;
    std::size_t line = 0;
    while (line <= t.size()) {
        const std::size_t nl = t.find('\n', line);
        const std::size_t end = nl == std::string::npos ? t.size() : nl;
        // The size check keeps a match from running past the line's end. Only line beginnings
        // count, so "LINES" does not match "NEWLINES", but a longer word beginning with the
        // keyword does match.
        if (end - line >= keyword.size() && t.compare(line, keyword.size(), keyword) == 0) {
            if (value) {
                int v = 0;
                ImportedLineFields rest(std::string_view(t).substr(line + keyword.size(), end - line - keyword.size()));
                if (rest.Int(&v)) *value = v;
            }
            pos_ = nl == std::string::npos ? t.size() : nl + 1;
            return 1;
        }
        if (nl == std::string::npos) break;
        line = nl + 1;
    }
    // A failed search leaves the cursor where it was. Each search begins at the text's start,
    // wherever the cursor stands.
    return 0;
}

// The text "a\n\nb\n" yields "a", an empty line and "b", with no further empty line after the last
// "\n". A "\r" before the "\n" stays in the line; ImportedLineFields skips it as a blank.
std::optional<std::string> ImportedTextScanner::Next_Line() {
    if (At_End()) return std::nullopt;
    const std::string& t = *text_;
    const std::size_t nl = t.find('\n', pos_);
    const std::size_t end = nl == std::string::npos ? t.size() : nl;
    std::string line = t.substr(pos_, end - pos_);
    pos_ = nl == std::string::npos ? t.size() : nl + 1;
    return line;
}

int Find_Imported_Section_Block(const ImportedSection* section, std::string_view keyword, int* value) {
    g_cursor = ImportedTextScanner(section);
    const int found = g_cursor.Find_Block(keyword, value);
    // Without this the new scanner would stand at the text's start, and Next_Imported_Section_Line
    // would hand out lines of no requested block.
    if (!found) g_cursor = ImportedTextScanner();
    return found;
}

std::optional<std::string> Next_Imported_Section_Line() { return g_cursor.Next_Line(); }

int Get_Imported_Section_Value(const ImportedSection* section, std::string_view key, double* value) {
    ImportedTextScanner scan(section);
    if (key.size() != 4 || !scan.Find_Block("VALUES")) return 0;
    // Runs on to the end of the text, not just of the block. A line with the key but no readable
    // number is passed over, and a later one can still answer.
    while (auto line = scan.Next_Line()) {
        if (line->size() < 4 || line->compare(0, 4, key) != 0) continue;
        double v = 0;
        ImportedLineFields f(std::string_view(*line).substr(4));
        if (!f.Real(&v)) continue;
        if (value) *value = v;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- numbers of a line

void ImportedLineFields::Skip_Blanks() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t' || line_[pos_] == '\r' ||
                                   line_[pos_] == '\n' || line_[pos_] == '\v' || line_[pos_] == '\f'))
        ++pos_;
}

bool ImportedLineFields::Int(int* out) {
    Skip_Blanks();
    std::size_t p = pos_;
    bool negative = false;
    // from_chars accepts no leading '+', so the sign is taken here and applied at the end. The
    // digits must therefore fit as a positive int: -2147483647 is read, -2147483648 fails.
    if (p < line_.size() && (line_[p] == '+' || line_[p] == '-')) negative = line_[p++] == '-';
    int v = 0;
    const auto r = std::from_chars(line_.data() + p, line_.data() + line_.size(), v);
    if (r.ec != std::errc() || r.ptr == line_.data() + p) return false;
    // from_chars takes a '-' itself, so "+-5" would otherwise pass as -5.
    if (line_[p] == '-' || line_[p] == '+') return false;   // no second sign
    pos_ = static_cast<std::size_t>(r.ptr - line_.data());
    if (out) *out = negative ? -v : v;
    return true;
}

bool ImportedLineFields::Real(double* out) {
    Skip_Blanks();
    // strtod needs a terminated text: copy the number's candidate bytes.
    std::size_t e = pos_;
    while (e < line_.size() && e - pos_ < 64 &&
           (std::isdigit(static_cast<unsigned char>(line_[e])) || line_[e] == '+' || line_[e] == '-' ||
            line_[e] == '.' || line_[e] == 'e' || line_[e] == 'E'))
        ++e;
    const std::string piece(line_.substr(pos_, e - pos_));
    if (piece.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(piece.c_str(), &end);
    // Rejects overflow such as "1e999", which strtod turns into infinity.
    if (end == piece.c_str() || !std::isfinite(v)) return false;
    // Advances only by what strtod used, not by the whole piece: "1.5-2" gives 1.5 and the next
    // call reads -2.
    pos_ += static_cast<std::size_t>(end - piece.c_str());
    if (out) *out = v;
    return true;
}
