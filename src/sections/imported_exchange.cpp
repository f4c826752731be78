// The exchange with the environment's cross-section program: its presence test
// and start, the exchange file it answers in (the component identification
// followed by "XPRT.TMP"), the component's conversion file that keeps the
// imported sections between sessions (identification, an optional number,
// ".GRQ"), and records built from a caller's section description.

#include "sections/imported_exchange.h"

#include "base/component_files.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/tools.h"
#include "sections/thinwall_model.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

// Moves cross-section data as text between records in memory and two files. A program start or a
// caller's description puts text into the exchange file, and Read_Exchange_File brings the answer
// back through Read_Exchange_Text into a record. Save_Imported_Sections and Load_Imported_Sections
// do the like for the whole Imported_Section_List; Format_Conversion_File and
// Parse_Conversion_File are a matching pair, so their block layout has to change together. Both
// readers work through ByteCursor and demand names of exactly the length Quoted_Name writes. The
// file names sit in this one shared object, so they have to be set before a path is asked for.
ImportedExchangeSettings Imported_Exchange_Settings;

namespace {

constexpr char kExchangeQuoteOpen = '\xAE';
constexpr char kExchangeQuoteClose = '\xAF';
// Written as the first line of a conversion file; the parser goes straight to the numbered @SYNC
// lines and does not compare this text.
constexpr std::string_view kConversionHeader = "MELPO-QUER-ConversionFile V.1";
// Exchange and conversion files are read whole; larger ones are refused.
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// The text must not be null, since a std::string is built from it at once; the three setters test
// for that first.
std::string Bounded_Setting(const char* text) { return std::string(text).substr(0, 100); }

// Reads bytes the way the stream readers do: blanks and line ends skipped
// before numbers and quoted strings, decimal integers only.
class ByteCursor {
public:
    // The cursor keeps a view, so the bytes must outlive it. Its methods leave pos at or below the
    // size, and Take relies on that when it subtracts.
    explicit ByteCursor(std::string_view bytes) : b_(bytes) {}
    std::size_t pos = 0;

    bool At_End() const { return pos >= b_.size(); }
    void Skip_White() {
        while (pos < b_.size() && (b_[pos] == ' ' || b_[pos] == '\t' || b_[pos] == '\n' || b_[pos] == '\r' ||
                                   b_[pos] == '\v' || b_[pos] == '\f'))
            ++pos;
    }
    // A line beginning with the prefix, from the current position (a line
    // begins at the start of the bytes or after "\n"); the cursor then stands
    // at the start of the following line.
    bool Find_Line(std::string_view prefix) {
        // A cursor in the middle of a line first moves on to the next line, so a prefix that
        // merely follows other characters is not taken for a line start.
        std::size_t line = pos;
        if (line > 0 && b_[line - 1] != '\n') {
            const std::size_t nl = b_.find('\n', line);
            if (nl == std::string_view::npos) return false;
            line = nl + 1;
        }
        while (line < b_.size()) {
            const std::size_t nl = b_.find('\n', line);
            // Only the beginning of the line is compared. The closing "@" of a marker therefore
            // matters: "@SYNC1@" does not match the line "@SYNC10@", while "@SYNC1" would.
            if (b_.compare(line, prefix.size(), prefix) == 0) {
                pos = nl == std::string_view::npos ? b_.size() : nl + 1;
                return true;
            }
            if (nl == std::string_view::npos) break;
            line = nl + 1;
        }
        // After a search through to the last line the cursor stands at the end, so a following
        // read fails instead of picking up bytes from before the search.
        pos = b_.size();
        return false;
    }
    bool Int(int* out) {
        Skip_White();
        std::size_t p = pos;
        bool negative = false;
        // The sign is taken here because std::from_chars accepts "-" but not "+". The digit test
        // after it turns away "+-5", whose second sign from_chars would otherwise accept.
        if (p < b_.size() && (b_[p] == '+' || b_[p] == '-')) negative = b_[p++] == '-';
        if (p >= b_.size() || b_[p] < '0' || b_[p] > '9') return false;
        int v = 0;
        const auto r = std::from_chars(b_.data() + p, b_.data() + b_.size(), v);
        // A number too large for an int fails and leaves the cursor on its sign or first digit. As
        // the digits are read without their sign, -2147483648 is refused too; the smallest value
        // read is -2147483647.
        if (r.ec != std::errc()) return false;
        pos = static_cast<std::size_t>(r.ptr - b_.data());
        *out = negative ? -v : v;
        return true;
    }
    // A quoted string between 0xAE and 0xAF (closed, at most 99 bytes).
    bool Quoted(std::string* out) {
        Skip_White();
        if (pos >= b_.size() || b_[pos] != kExchangeQuoteOpen) return false;
        const std::size_t close = b_.find(kExchangeQuoteClose, pos + 1);
        // The closing byte is searched for in all the remaining bytes, line ends included; the
        // limit of 99 keeps a lost closing quote from swallowing the text up to some later one.
        if (close == std::string_view::npos || close - pos - 1 > 99) return false;
        *out = std::string(b_.substr(pos + 1, close - pos - 1));
        pos = close + 1;
        return true;
    }
    std::string_view Take(std::size_t n) {
        // A request beyond the end is cut to the bytes left, so a wrong length in a file gives a
        // shorter piece and not an access outside the view.
        n = std::min(n, b_.size() - pos);
        const std::string_view piece = b_.substr(pos, n);
        pos += n;
        return piece;
    }

private:
    std::string_view b_;
};

// Cuts or pads the name with blanks to the fixed length, because both readers refuse a name of
// another length. With 24 characters, "IPE" becomes these three letters and 21 blanks between the
// quote bytes.
std::string Quoted_Name(std::string_view name) {
    std::string n(name.substr(0, kImportedNameLength));
    n.resize(kImportedNameLength, ' ');
    // A closing quote byte would end the name early (names read from files
    // cannot hold one).
    std::replace(n.begin(), n.end(), kExchangeQuoteClose, '"');
    return std::string(1, kExchangeQuoteOpen) + n + kExchangeQuoteClose;
}

void Show_Lines(std::initializer_list<std::string> lines) {
    Init_Message();
    for (const auto& l : lines) Fill_Message(l);
    Draw_Message();
}

std::optional<std::string> Program_File(const char* file) {
    const char* exec = VURGetEnv("EXEC");
    // An EXEC that is unset or empty gives no path at all; joined with an empty folder the name
    // could point somewhere unintended.
    if (!exec || !*exec) return std::nullopt;
    return Join_Path(Join_Path(exec, "5M-ZENT"), file);
}

// printf into a string.
template <class... A>
std::string Format_Exchange_Text(const char* format, A... args) {
    char buf[512];
    // snprintf returns the length the full text would have had, so the result is capped at the 511
    // characters the buffer can hold; a negative return gives an empty string.
    const int n = std::snprintf(buf, sizeof buf, format, args...);
    return n < 0 ? std::string() : std::string(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
}

}  // namespace

// Besides restoring the names this switches the exchange flag off and sets modeller_present back
// to -1, so the next query with the flag on tests the folder again.
void Reset_Imported_Exchange() { Imported_Exchange_Settings = ImportedExchangeSettings{}; }

void Set_Exchange_File_Name(const char* name) {
    if (name) Imported_Exchange_Settings.exchange_file = Bounded_Setting(name);
}
void Set_Conversion_Suffix(const char* suffix) {
    if (suffix) Imported_Exchange_Settings.conversion_suffix = Bounded_Setting(suffix);
}
void Set_Import_Program_Name(const char* name) {
    if (name) Imported_Exchange_Settings.program_name = Bounded_Setting(name);
}

void Enable_Section_Import() {
    Imported_Exchange_Settings.exchange_flag = 1;
    Dwqb_Force_Triangulation = 1;
}

std::optional<std::string> Exchange_File_Path() {
    return Component_Filename(Imported_Exchange_Settings.exchange_file);
}

std::optional<std::string> Conversion_File_Path(int n) {
    // With the standard suffix, n = 3 gives "3.GRQ" and n = -1 gives ".GRQ", so number 0 has a
    // file of its own beside the one without a number.
    std::string suffix = n >= 0 ? std::to_string(n) : std::string();
    suffix += Imported_Exchange_Settings.conversion_suffix;
    return Component_Filename(suffix);
}

// ---------------------------------------------------------------- the program

int Test_Cross_Section_Program() {
    const auto program = Program_File("Q.EXE");
    const auto modeller = Program_File("GESTALRIX.exe");
    return program && modeller && File_Exists(*program) && File_Exists(*modeller) ? 1 : 0;
}

int Query_Modeller_Available() {
    auto& s = Imported_Exchange_Settings;
    // The flag is tested before the cache: while it is off nothing is looked up and
    // modeller_present stays as it was. Once tested, the answer holds until
    // Reset_Imported_Exchange, even if the programs are installed or removed meanwhile.
    if (!s.exchange_flag) return 0;
    if (s.modeller_present < 0) s.modeller_present = Test_Cross_Section_Program();
    return s.modeller_present;
}

int Read_Exchange_Text(ImportedSection* record, std::string_view bytes) {
    if (!record) return 0;
    ByteCursor c(bytes);
    int kind = 0, second = 0, third = 0;
    std::string name;
    // The second and third number must be present but are not kept. The record's kind and name are
    // set only after the whole head has been read, so a bad head cannot leave a mixture of old and
    // new values.
    if (!c.Find_Line("OBJECT") || !c.Int(&kind) || !c.Int(&second) || !c.Int(&third) || !c.Quoted(&name) ||
        name.size() != kImportedNameLength) {
        Clear_Imported_Section(record);
        return 0;
    }
    record->kind = kind;
    record->name = name;
    Set_Imported_Section_Text(record, std::string(bytes));
    return 1;
}

int Read_Exchange_File(ImportedSection* record) {
    if (!record) return 0;
    Set_Imported_Section_Text(record, std::nullopt);
    const auto path = Exchange_File_Path();
    std::string bytes;
    if (!path || Read_File_Bounded(*path, kMaxFileBytes, bytes) != BoundedRead::Ok) {
        Clear_Imported_Section(record);
        return 0;
    }
    return Read_Exchange_Text(record, bytes);
}

ImportedSectionRef Run_Cross_Section_Program(int mode, const ImportedSectionRef& record) {
    const auto program = Program_File("Q.EXE");
    if (!program || !File_Exists(*program)) {
        // The 21 bytes 0xDF underline the title, which has 21 characters; in code page 850 they
        // show as upper half blocks.
        Show_Lines({"INSTALLATIONSFEHLER ?", std::string(21, '\xDF'), "Das Programm 5M-ZENT",
                    Cp850("ist nicht verfügbar.")});
        return nullptr;
    }
    const auto exchange = Exchange_File_Path();
    if (!exchange) return record;
    std::error_code ec;
    // An old exchange file goes first, since its presence after the run is what tells that the
    // program answered. The error code keeps remove from throwing.
    std::filesystem::remove(*exchange, ec);
    // The mode works as a bit mask on the record's kind. Mode 2 with a record of kind 1 gives 0,
    // so no text is handed over and the program starts without an exchange file; with kind 2 the
    // record's text is written.
    if (record && (mode & record->kind) != 0 && record->has_text) {
        if (!Write_File_Atomically(*exchange, record->text)) return record;
    }
    const std::string mode_text = std::to_string(mode);
    const char* modeller = Query_Modeller_Available() ? "1" : "0";
    // The array holds bare pointers into program, mode_text, exchange and the settings, so these
    // strings have to stay alive and unchanged until VURSpawnv returns. The null entry ends the
    // list.
    const char* argv[] = {program->c_str(), mode_text.c_str(), exchange->c_str(),
                          Imported_Exchange_Settings.program_name.c_str(), modeller, nullptr};
    Init_Message();
    Fill_Message("    Warte auf");
    Fill_Message("    5M-ZENT");
    Fill_Message(" ");
    Set_Message_Symbol(4, 1, 10, 10);
    Show_Message();
    const int started = VURSpawnv(0, program->c_str(), argv);
    // The waiting message is closed before the result is looked at, so the returns below do not
    // leave it on the screen.
    Quit_Message();
    // A program that could not be started answered nothing: an exchange file
    // still there is the one written above, not an answer.
    if (started < 0 || !File_Exists(*exchange)) return record;
    // The answer goes into the given object itself, so other holders of the same record see the
    // new content. An answer that cannot be read leaves the target cleared, and it is still
    // returned.
    ImportedSectionRef target = record ? record : New_Imported_Section();
    Read_Exchange_File(target.get());
    return target;
}

// ---------------------------------------------------------------- the conversion file

std::string Format_Conversion_File(const std::vector<ImportedSectionRef>& list) {
    std::string out(kConversionHeader);
    out += '\n';
    int k = 0;
    for (const auto& r : list) {
        // Empty entries are passed over without using up a number. The markers must run 1, 2, 3
        // without a gap, because the parser stops at the first number it does not find.
        if (!r) continue;
        out += "\n@SYNC" + std::to_string(++k) + "@\n";
        // The parser reads one byte less than the length announced here: 11 stands for a text of
        // 10 bytes, 1 for an empty text and 0 for none.
        out += std::to_string(r->kind) + " " + std::to_string(Get_Imported_Text_Length(r.get())) + " ";
        out += Quoted_Name(r->name);
        // The text starts directly after the closing quote byte, where the parser begins to count;
        // a separator here would shift the text by its length.
        if (r->has_text) out += r->text;
        out += '\n';
    }
    return out;
}

std::vector<ImportedSectionRef> Parse_Conversion_File(std::string_view bytes) {
    std::vector<ImportedSectionRef> list;
    ByteCursor c(bytes);
    for (int k = 1;; ++k) {
        int kind = 0, length = 0;
        std::string name;
        // The search goes on from behind the previous record's text, which was skipped by its
        // length, so a line such as "@SYNC2@" inside that text is not mistaken for a marker.
        if (!c.Find_Line("@SYNC" + std::to_string(k) + "@") || !c.Int(&kind) || !c.Int(&length) ||
            !c.Quoted(&name) || name.size() != kImportedNameLength)
            break;
        auto r = std::make_shared<ImportedSection>();
        r->kind = kind;
        r->name = name;
        // A length of 0 or below leaves the record without a text, and the test also keeps length
        // - 1 from becoming a huge unsigned number.
        if (length >= 1) {
            // The announced length is taken only as far as the file holds
            // bytes: nothing is allocated for bytes that are not there.
            const std::string_view text = c.Take(static_cast<std::size_t>(length - 1));
            Set_Imported_Section_Text(r.get(), std::string(text));
        }
        list.push_back(std::move(r));
    }
    return list;
}

int Save_Imported_Sections(int n) {
    const auto path = Conversion_File_Path(n);
    if (Imported_Section_List.empty()) {
        // With nothing to keep, an absent path or a failed removal is not reported; the answer is
        // 1 in these cases as well.
        if (path) {
            std::error_code ec;
            std::filesystem::remove(*path, ec);
        }
        return 1;
    }
    if (!path || !Write_File_Atomically(*path, Format_Conversion_File(Imported_Section_List))) {
        Show_Lines({Cp1252("Dateieröffnungsfehler:"), "Die aus 5M-ZENT importierten", Cp1252("Querschnitte können nicht"),
                    "gesichert werden!"});
        return 0;
    }
    return 1;
}

int Load_Imported_Sections(int n) {
    const auto path = Conversion_File_Path(n);
    std::string bytes;
    std::vector<ImportedSectionRef> fresh;
    if (path && Read_File_Bounded(*path, kMaxFileBytes, bytes) == BoundedRead::Ok)
        fresh = Parse_Conversion_File(bytes);
    // Records held by section records keep their identity and take the
    // content read at their position.
    auto& old = Imported_Section_List;
    for (std::size_t i = 0; i < old.size(); ++i) {
        // A count above 1 means that somebody besides the list holds the record. This first pass
        // changes nothing, so a refusal leaves the list whole: with three old records, the third
        // one held, and two sections read, the load ends here.
        if (old[i].use_count() <= 1) continue;
        if (i >= fresh.size()) return IMPORTED_LOAD_IN_USE;
    }
    for (std::size_t i = 0; i < old.size() && i < fresh.size(); ++i) {
        if (old[i].use_count() <= 1) continue;
        *old[i] = std::move(*fresh[i]);
        // The content was moved into the old object, and that object now takes the place in the
        // new list. Holders keep a valid pointer and the list shares the same record with them.
        fresh[i] = old[i];
    }
    // Old records that nobody else held are released by this assignment.
    old = std::move(fresh);
    return static_cast<int>(old.size());
}

// ---------------------------------------------------------------- records from descriptions

namespace {

std::string Description_Name(const std::optional<std::string>& name) {
    if (name) return *name;
    if (const char* basic = CurOb_Basicname()) return basic;
    return "QImport";
}

// The exchange text of a description; nullopt when a callback fails.
std::optional<std::string> Description_Text(const SectionDescription& d, bool full) {
    if (d.node_count <= 0 || d.line_count <= 0 || !d.node || !d.line) return std::nullopt;
    const int number = d.number < 1 ? 1001 : d.number;
    // The first number is the kind that Read_Exchange_Text takes back, here 1. A description
    // without a number gives "1 1000 1001".
    std::string out = Format_Exchange_Text("\nOBJECT\n%d %d %d\n", 1, number - 1, number);
    out += Quoted_Name(Format_Exchange_Text("%-24.24s", Description_Name(d.name).c_str()));
    out += "\n";
    out += Format_Exchange_Text("\nNODES %d\n", d.node_count);
    for (int i = 0; i < d.node_count; ++i) {
        ImportedNodeInput p;
        if (!d.node(i, &p)) return std::nullopt;
        out += Format_Exchange_Text("%d %.6g %.6g\n", p.number, p.y, p.z);
    }
    // The lines are kept because the NEWLINES block writes them a second time; the callback is
    // thus asked once per line.
    std::vector<ImportedLineInput> lines(static_cast<std::size_t>(d.line_count));
    out += Format_Exchange_Text("\nLINES %d\n", d.line_count);
    for (int i = 0; i < d.line_count; ++i) {
        ImportedLineInput& l = lines[static_cast<std::size_t>(i)];
        if (!d.line(i, &l)) return std::nullopt;
        // This block has room for one thickness, so the mean is written: 0.8 and 1.2 give 1.
        out += Format_Exchange_Text("%d %d %d %.6g\n", l.number, l.node_a, l.node_e, (l.t1 + l.t2) / 2);
    }
    if (!full) return out;
    out += "\nNEWLINES\n";
    // Unlike NODES and LINES this block announces no count; a line with -1 follows the last wall
    // line. The integer k stands between the third and the fourth real, so the order of the
    // arguments must stay in step with the format.
    for (const auto& l : lines)
        out += Format_Exchange_Text("%d %d %d 0 0 %.6g %.6g %.6g %d %.6g %.6g %.6g %.6g 1 %.6g %.6g 0\n", l.number, l.node_a,
                      l.node_e, l.d[0], l.d[1], l.d[2], l.k, l.d[3], l.d[4], l.d[5], l.d[6], l.a1, l.a2);
    out += " -1\n";
    if (d.fem_values) {
        int count = 0;
        std::array<double, 10> v{};
        // A false answer merely leaves the finite-element line out, whereas a failing node or line
        // callback gives up the whole text.
        if (d.fem_values(&count, &v)) {
            out += Format_Exchange_Text("%d", count);
            for (int i = 0; i < std::min(count, 10); ++i) out += Format_Exchange_Text(" %.6g", v[static_cast<std::size_t>(i)]);
            out += "\n";
        }
    }
    return out;
}

ImportedSectionRef Import_Description(const SectionDescription& d, bool full) {
    const auto text = Description_Text(d, full);
    const auto path = Exchange_File_Path();
    // Text, path and write are settled before a record is made, so a failure at one of these steps
    // adds nothing to the list. Reading the file back sets kind, name and text by the same route
    // as an answer of the program.
    if (!text || !path || !Write_File_Atomically(*path, *text)) return nullptr;
    ImportedSectionRef r = New_Imported_Section();
    Read_Exchange_File(r.get());
    return r;
}

}  // namespace

ImportedSectionRef Import_Section_Description(const SectionDescription& description) {
    return Import_Description(description, true);
}

ImportedSectionRef Import_Line_Section(const SectionDescription& description) {
    return Import_Description(description, false);
}

ImportedSectionRef Import_Section_Data(const ImportedSectionData& data) {
    SectionDescription d;
    d.name = data.name;
    d.number = data.number;
    d.node_count = static_cast<int>(data.nodes.size());
    d.line_count = static_cast<int>(data.lines.size());
    // The callbacks refer to the caller's data instead of copying it. That holds because the
    // import below finishes with them before this function returns.
    d.node = [&data](int i, ImportedNodeInput* out) {
        if (i < 0 || i >= static_cast<int>(data.nodes.size())) return false;
        *out = data.nodes[static_cast<std::size_t>(i)];
        return true;
    };
    d.line = [&data](int i, ImportedLineInput* out) {
        if (i < 0 || i >= static_cast<int>(data.lines.size())) return false;
        *out = data.lines[static_cast<std::size_t>(i)];
        return true;
    };
    // Without values the callback stays unset, and Description_Text then writes no finite-element
    // line.
    if (!data.fem_values.empty())
        d.fem_values = [&data](int* count, std::array<double, 10>* v) {
            *count = static_cast<int>(data.fem_values.size());
            for (std::size_t i = 0; i < v->size() && i < data.fem_values.size(); ++i) (*v)[i] = data.fem_values[i];
            return true;
        };
    return Import_Section_Description(d);
}
