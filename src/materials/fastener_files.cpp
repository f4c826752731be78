// Readers of the fastener data files in the private data path
// (CurOb_Privat_Datapath).

#include "materials/fastener_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "materials/fastener_catalogue.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace {

// A line holds at most this many characters before its line end.
constexpr std::size_t kMaxLineLength = 498;

// unique_ptr calls this for a non-null pointer only, so a failed fopen leaves nothing to close,
// and an opened file is closed on whichever return ends the reading.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads the data lines of a file, skipping comment lines. Accepts LF and
// CR LF line ends.
class DataLineReader {
public:
    // Borrows the file; the owner must keep it open as long as this reader is used.
    explicit DataLineReader(std::FILE* file) : file_(file) {}

    // A last line without a line end still counts as line; end means that not a single character
    // was left.
    enum class Result { line, end, too_long };

    // A comment needs '#' as its very first character. Blank lines are not skipped: they reach the
    // caller as data lines without words. The length is judged before the '#', so an overlong
    // comment gives too_long as well.
    Result next(std::string& line) {
        for (;;) {
            Result r = raw_line(line);
            if (r != Result::line) return r;
            if (!line.empty() && line.front() == '#') continue;
            return Result::line;
        }
    }

    // Counts physical lines from 1, comments included, so a message names the line an editor
    // shows.
    int line_number() const { return line_number_; }

private:
    // Reads one physical line. Even an overlong line is consumed up to its line end, so the next
    // call starts on a fresh line.
    Result raw_line(std::string& line) {
        line.clear();
        bool too_long = false;
        int c = std::fgetc(file_);
        // Tested before counting, so the end of the file after the last line end does not add a
        // line.
        if (c == EOF) return Result::end;
        ++line_number_;
        while (c != EOF && c != '\n') {
            // Stores up to 499 characters, one above the limit, to leave room for the CR of a CR
            // LF line end. A line of 498 characters plus CR is accepted once the CR is removed.
            if (line.size() <= kMaxLineLength) line.push_back(static_cast<char>(c));
            else too_long = true;
            c = std::fgetc(file_);
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Catches the line of exactly 499 characters without a CR, which filled the spare place
        // with real text.
        if (line.size() > kMaxLineLength) too_long = true;
        return too_long ? Result::too_long : Result::line;
    }

    std::FILE* file_;
    int line_number_ = 0;
};

// The words are views into text and copy nothing, so the string behind them must stay unchanged
// while they are used. A text of blanks gives an empty list.
std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// A word that begins with a finite number (what follows the number is
// ignored, as a scan of "%lf" would).
bool parse_double(std::string_view word, double& value) {
    // from_chars does not accept a leading plus sign, so one is removed first.
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    if (word.empty() || word.front() == '+') return false;
    double v = 0.0;
    // from_chars ignores the locale, so the decimal sign is the point on every system. It also
    // accepts words such as "inf" and "nan", which the isfinite test then refuses. The word
    // "6.5mm" gives 6.5.
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc{} || ptr == word.data() || !std::isfinite(v)) return false;
    // Written on success only; after a failure the caller's variable keeps its old content.
    value = v;
    return true;
}

// A text that begins with a decimal integer after leading blanks.
bool parse_int(std::string_view text, int& value) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    text.remove_prefix(i);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    int v = 0;
    // Stops at the first character that is not a digit, so "12 x" gives 12 and "3.7" gives 3. A
    // number too large for int is refused. A minus sign passes, which is why the entry count is
    // tested for being negative by its reader.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || ptr == text.data()) return false;
    value = v;
    return true;
}

// Column layouts of the dowel-type files.
enum class DowelLayout {
    nail,         // d dk | lengths
    staple,       // d dk | lengths; next line: effective lengths
    screw,        // d d1 dk k fak_lef | lengths, lef = fak_lef * l
    assy,         // as screw (version 1), lengths then lef (version 2), none (else)
    spax_vg,      // d d1 dk k xLE100 xLE200 xGT200 | lengths, lef by length band
    spax_tg,      // d d1 ds dk k | pairs
    nail_pairs,   // d dk | pairs
    simpson_csa,  // d d1 ds dk | pairs
};

// Shared state of one reading of one file.
template <class Record>
class TableReader {
public:
    // Keeps a reference to the table and the bare pointer to the name, so both must outlive the
    // reader.
    TableReader(CatalogueTable<Record>& table, const char* file_name)
        : table_(table), file_name_(file_name) {}

    // Opens the file and reads version and count. False when reading ends
    // here (missing file, malformed header, or nothing left to read).
    bool open_and_read_header(int& result) {
        // False does not have to mean failure: result is 1 when the file ended before its version
        // or count, and 0 otherwise. The caller hands result on as its own return value.
        result = 0;
        // A new attempt starts from an empty table.
        const bool reported = table_.reported;
        // Clears version, count, entries and problem, but carries the reported flag over, so a
        // file that fails again at a later attempt is not logged a second time.
        table_ = CatalogueTable<Record>{};
        table_.reported = reported;

        const char* folder = CurOb_Privat_Datapath();
        // Without a folder no file is opened; path_ then holds the bare name just for the message
        // below.
        path_ = folder ? Data_File_Path(folder, file_name_) : std::string(file_name_);
        // Binary mode hands CR LF through untouched, and raw_line removes the CR itself.
        if (folder) file_.reset(std::fopen(path_.c_str(), "rb"));
        if (!file_) {
            report("Verbindungsmitteldatei [" + path_ + "] nicht gefunden");
            return false;
        }
        reader_ = std::make_unique<DataLineReader>(file_.get());

        std::string line;
        auto r = reader_->next(line);
        // A file without data lines counts as read completely: version 0, no entries, no problem.
        if (r == DataLineReader::Result::end) return finish_complete(result);
        // Parsed straight into the table, because version() later decides the columns of the ASSY
        // and B1 files.
        if (r == DataLineReader::Result::too_long || !parse_int(line, table_.version))
            return malformed();

        r = reader_->next(line);
        // A version line alone is complete as well; the version is kept and count stays 0.
        if (r == DataLineReader::Result::end) return finish_complete(result);
        int count = 0;
        if (r == DataLineReader::Result::too_long || !parse_int(line, count) || count < 0)
            return malformed();
        // Too many entries do not end the reading. With 35 declared, the first 30 are read and the
        // reading can still end with result 1, while problem keeps the report.
        if (count > kFastenerMaxEntries) {
            report("Verbindungsmitteldatei [" + path_ + "]: " + std::to_string(count) +
                   " Einträge angegeben, nur die ersten " + std::to_string(kFastenerMaxEntries) +
                   " werden gelesen");
            count = kFastenerMaxEntries;
        }
        // Holds the capped number, so an index below it fits the entries array.
        declared_ = count;
        return true;
    }

    int declared() const { return declared_; }
    int version() const { return table_.version; }

    // Next data line of an entry; false (with the table reported) when the
    // file ends or the line is too long.
    bool entry_line(std::string& line, int entry) {
        // The index entry equals the number of entries finished before it. If the file ends when
        // entry 4 of 12 is wanted, the message says 4 of 12, and entries 0 to 3 stay available.
        auto r = reader_->next(line);
        if (r == DataLineReader::Result::too_long) return malformed();
        if (r == DataLineReader::Result::end) {
            report("Verbindungsmitteldatei [" + path_ + "] endet nach " + std::to_string(entry) +
                   " von " + std::to_string(declared_) + " Einträgen");
            return false;
        }
        return true;
    }

    // Gives the record inside the table for filling in place, without a bounds check; e must be
    // below declared(). The accessors do not see the entry until accept raises count over it.
    Record& entry(int e) { return table_.entries[static_cast<std::size_t>(e)]; }

    // The entry e has been read completely.
    void accept(int e) { table_.count = e + 1; }

    // Ends the reading at a fault; the entries read so far stay.
    bool malformed() {
        // The entry being read is not kept half filled.
        if (table_.count < kFastenerMaxEntries)
            table_.entries[static_cast<std::size_t>(table_.count)] = Record{};
        report("Lesefehler [" + path_ + "] !!! Zeile " +
               std::to_string(reader_ ? reader_->line_number() : 0));
        // Returning false lets callers write "return malformed();". In the int functions it turns
        // into 0, the failure result. As loaded stays false, a later call reads the file again.
        return false;
    }

    // A report only: the caller goes on with the capped list and still accepts the entry.
    void lengths_cut(int given) {
        report("Verbindungsmitteldatei [" + path_ + "], Zeile " +
               std::to_string(reader_->line_number()) + ": " + std::to_string(given) +
               " Längen angegeben, nur die ersten " + std::to_string(kFastenerMaxLengths) +
               " werden gelesen");
    }

    // False tells open_and_read_header's caller to stop; the success itself is in result. After
    // the entry loop the return value is not needed.
    bool finish_complete(int& result) {
        table_.loaded = true;
        result = 1;
        return false;
    }

private:
    void report(const std::string& utf8) {
        // The first message of a reading is kept and later ones do not replace it. If a cut count
        // is followed by a bad line, problem still tells of the cut count.
        if (table_.problem.empty()) table_.problem = Cp850(utf8);
        if (!table_.reported) {
            Platform_Log(utf8);
            table_.reported = true;
        }
    }

    CatalogueTable<Record>& table_;
    const char* file_name_;
    std::string path_;
    FilePtr file_;
    // Declared after file_ and therefore destroyed before it, so the reader does not outlive the
    // file it borrows.
    std::unique_ptr<DataLineReader> reader_;
    int declared_ = 0;
};

// Reads the words [first, first + n) as doubles into out.
bool read_values(const std::vector<std::string_view>& words, std::size_t first, int n,
                 double* out, std::size_t out_size) {
    // Stops at the first word that is missing or not a number; values before it have already been
    // written to out. With n = 0 it succeeds and writes nothing.
    for (int i = 0; i < n; ++i) {
        std::size_t w = first + static_cast<std::size_t>(i);
        if (w >= words.size() || static_cast<std::size_t>(i) >= out_size) return false;
        if (!parse_double(words[w], out[i])) return false;
    }
    return true;
}

// Reads a file into its table and returns 1 when it was read to its end, 0 otherwise. A loaded
// table is left alone, while a failed one is read again from the start. Each entry goes through
// the same steps: fixed columns, list of lengths, effective lengths, accept.
int read_dowel_file(FastenerTable& table, const char* file_name, DowelLayout layout) {
    if (table.loaded) return 1;
    TableReader<FastenerRecord> reader(table, file_name);
    int result = 0;
    if (!reader.open_and_read_header(result)) return result;

    // Number of leading words before the list of lengths. The largest value, 7, is also the size
    // of the array fixed below, so a longer layout needs both changed.
    int fixed_count = 0;
    switch (layout) {
        case DowelLayout::nail:
        case DowelLayout::staple:
        case DowelLayout::nail_pairs: fixed_count = 2; break;
        case DowelLayout::simpson_csa: fixed_count = 4; break;
        case DowelLayout::screw:
        case DowelLayout::assy:
        case DowelLayout::spax_tg: fixed_count = 5; break;
        case DowelLayout::spax_vg: fixed_count = 7; break;
    }

    std::string line;
    for (int e = 0; e < reader.declared(); ++e) {
        if (!reader.entry_line(line, e)) return 0;
        // Filled in place. The header step emptied the table, so columns this layout lacks stay 0.
        FastenerRecord& r = reader.entry(e);
        const auto words = split_words(line);
        std::array<double, 7> fixed{};
        // Too few words make the line malformed: a screw line needs at least five, even without
        // lengths.
        if (words.size() < static_cast<std::size_t>(fixed_count) ||
            !read_values(words, 0, fixed_count, fixed.data(), fixed.size()))
            return reader.malformed();

        switch (layout) {
            case DowelLayout::nail:
            case DowelLayout::staple:
            case DowelLayout::nail_pairs:
                r.d = fixed[0]; r.dk = fixed[1];
                break;
            case DowelLayout::simpson_csa:
                r.d = fixed[0]; r.d1 = fixed[1]; r.ds = fixed[2]; r.dk = fixed[3];
                break;
            case DowelLayout::screw:
            case DowelLayout::assy:
                r.d = fixed[0]; r.d1 = fixed[1]; r.dk = fixed[2]; r.k = fixed[3]; r.fak_lef = fixed[4];
                break;
            case DowelLayout::spax_tg:
                // Here ds stands third and dk fourth, whereas the screw columns have dk third.
                r.d = fixed[0]; r.d1 = fixed[1]; r.ds = fixed[2]; r.dk = fixed[3]; r.k = fixed[4];
                break;
            case DowelLayout::spax_vg:
                r.d = fixed[0]; r.d1 = fixed[1]; r.dk = fixed[2]; r.k = fixed[3];
                r.xLE100 = fixed[4]; r.xLE200 = fixed[5]; r.xGT200 = fixed[6];
                break;
        }
        // A product without a diameter cannot be designed with.
        if (!(r.d > 0.0)) return reader.malformed();

        // Cannot be negative, since the line was found to have at least fixed_count words.
        const int list_words = static_cast<int>(words.size()) - fixed_count;
        const std::size_t first = static_cast<std::size_t>(fixed_count);
        bool pairs = layout == DowelLayout::spax_tg || layout == DowelLayout::nail_pairs ||
                     layout == DowelLayout::simpson_csa;
        bool split_lef = false;  // all lengths first, then all effective lengths
        bool no_lengths = false;
        // Version 1 takes the rest of the line as lengths, version 2 as lengths followed by
        // effective lengths. For other versions the entry gets no lengths and further words are
        // ignored.
        if (layout == DowelLayout::assy) {
            if (reader.version() == 2) split_lef = true;
            else if (reader.version() != 1) no_lengths = true;
        }

        int given = 0;
        // Halving drops an odd last word: seven list words give three lengths with three effective
        // lengths, and the seventh is not read.
        if (no_lengths) given = 0;
        else if (pairs || split_lef) given = list_words / 2;
        else given = list_words;
        // given stays uncapped, because the version 2 branch below needs it to find the second
        // half of the list.
        const int n = std::min(given, kFastenerMaxLengths);
        if (given > kFastenerMaxLengths) reader.lengths_cut(given);
        // Set before the lengths are parsed. That is harmless, since malformed() resets the whole
        // record if one of them fails.
        r.n_l = n;

        if (pairs) {
            for (int i = 0; i < n; ++i) {
                // A length and its effective length stand side by side. With five fixed columns,
                // pair 0 is words 5 and 6, pair 1 is words 7 and 8.
                const std::size_t w = first + 2 * static_cast<std::size_t>(i);
                if (!parse_double(words[w], r.l[static_cast<std::size_t>(i)]) ||
                    !parse_double(words[w + 1], r.lef[static_cast<std::size_t>(i)]))
                    return reader.malformed();
            }
        } else if (split_lef) {
            // The effective lengths start after the given lengths, not after the n that are kept.
            // With 64 list words, given is 32 and n is 30; starting at n would take lengths 31 and
            // 32 for the first two effective lengths.
            if (!read_values(words, first, n, r.l.data(), r.l.size()) ||
                !read_values(words, first + static_cast<std::size_t>(given), n, r.lef.data(), r.lef.size()))
                return reader.malformed();
        } else if (n > 0) {
            if (!read_values(words, first, n, r.l.data(), r.l.size())) return reader.malformed();
            for (int i = 0; i < n; ++i) {
                const std::size_t k = static_cast<std::size_t>(i);
                const double len = r.l[k];
                // Plain nails keep lef at 0 here, and staples get theirs from their second line.
                switch (layout) {
                    case DowelLayout::screw:
                    // With fak_lef 0.8 a length of 100 gives 80.
                    case DowelLayout::assy: r.lef[k] = r.fak_lef * len; break;
                    case DowelLayout::spax_vg:
                        // The limits belong to the upper band: exactly 100 uses xLE200 and exactly
                        // 200 uses xGT200. With deductions 5, 10 and 15, lengths 80, 100 and 200
                        // give 75, 90 and 185.
                        r.lef[k] = len - (len < 100.0 ? r.xLE100 : len < 200.0 ? r.xLE200 : r.xGT200);
                        break;
                    default: break;
                }
            }
        }

        if (layout == DowelLayout::staple) {
            // The second line of a staple entry holds the effective lengths.
            if (!reader.entry_line(line, e)) return 0;
            // The second line has overwritten the buffer that words points into, so words must not
            // be used from here on.
            const auto lef_words = split_words(line);
            // The line must hold at least one word even when the entry has no lengths. Words
            // beyond the first n are ignored.
            if (lef_words.empty() || lef_words.size() < static_cast<std::size_t>(n) ||
                !read_values(lef_words, 0, n, r.lef.data(), r.lef.size()))
                return reader.malformed();
        }
        // Comes last on purpose: an entry that left the loop earlier stays outside count and so
        // out of reach of the accessors.
        reader.accept(e);
    }
    // Reached when the declared entries have been read, also when there were none.
    reader.finish_complete(result);
    return result;
}

// One column of a connector file: a double or an int field.
struct ConnectorColumn {
    // One of the two pointers is set and the other is null. The reader tests real first and takes
    // integer otherwise.
    double ConnectorRecord::*real = nullptr;
    int ConnectorRecord::*integer = nullptr;
};
constexpr ConnectorColumn R(double ConnectorRecord::*m) { return {m, nullptr}; }
constexpr ConnectorColumn I(int ConnectorRecord::*m) { return {nullptr, m}; }

using CR = ConnectorRecord;

// The position in the list is the word position in the file, so reordering it would put values
// into the wrong fields. The list is built at the first call and lives on, so returning a
// reference is sound.
const std::vector<ConnectorColumn>& a1_columns() {
    static const std::vector<ConnectorColumn> c = {R(&CR::dc), R(&CR::hc), R(&CR::he), R(&CR::t),
                                                   R(&CR::r), R(&CR::db_min), R(&CR::db_max), R(&CR::F)};
    return c;
}
// Shared by the C1 and C5 files. The column for ival2 comes before the one for ival1.
const std::vector<ConnectorColumn>& c1_c5_columns() {
    static const std::vector<ConnectorColumn> c = {
        R(&CR::dc), R(&CR::hc), R(&CR::he), R(&CR::t), R(&CR::d1), I(&CR::ival2),
        I(&CR::ival1), R(&CR::h2), R(&CR::db_min), R(&CR::db_max), R(&CR::F)};
    return c;
}
const std::vector<ConnectorColumn>& c10_columns() {
    static const std::vector<ConnectorColumn> c = {
        R(&CR::dc), R(&CR::hc), R(&CR::he), R(&CR::t), R(&CR::d1), R(&CR::d2), R(&CR::d3),
        R(&CR::d4), I(&CR::ival2), R(&CR::db_min), R(&CR::db_max), R(&CR::F)};
    return c;
}
// In the B1 file he comes before hc, the reverse of the other connector files.
const std::vector<ConnectorColumn>& b1_short_columns() {
    static const std::vector<ConnectorColumn> c = {
        R(&CR::dc), R(&CR::he), R(&CR::hc), R(&CR::t), R(&CR::t1), R(&CR::d1), R(&CR::d2),
        R(&CR::db_min), R(&CR::db_max), R(&CR::F)};
    return c;
}
// Agrees with the short list up to d2, then inserts six columns before db_min. A long line read
// with the short list would take d3 for db_min.
const std::vector<ConnectorColumn>& b1_long_columns() {
    static const std::vector<ConnectorColumn> c = {
        R(&CR::dc), R(&CR::he), R(&CR::hc), R(&CR::t), R(&CR::t1), R(&CR::d1), R(&CR::d2),
        R(&CR::d3), R(&CR::d4), R(&CR::r), R(&CR::h1), R(&CR::a1), R(&CR::a2),
        R(&CR::db_min), R(&CR::db_max), R(&CR::F)};
    return c;
}
const std::vector<ConnectorColumn>& c2_columns() {
    static const std::vector<ConnectorColumn> c = {
        R(&CR::dc), R(&CR::hc), R(&CR::he), R(&CR::t), R(&CR::d2), R(&CR::h3), I(&CR::ival2),
        I(&CR::ival1), R(&CR::db_min), R(&CR::db_max), R(&CR::F)};
    return c;
}
// Extends the C10 columns by d5, r and h1, placed before the int column.
const std::vector<ConnectorColumn>& c11_columns() {
    static const std::vector<ConnectorColumn> c = {
        R(&CR::dc), R(&CR::hc), R(&CR::he), R(&CR::t), R(&CR::d1), R(&CR::d2), R(&CR::d3),
        R(&CR::d4), R(&CR::d5), R(&CR::r), R(&CR::h1), I(&CR::ival2), R(&CR::db_min),
        R(&CR::db_max), R(&CR::F)};
    return c;
}

// The B1 file picks its columns by version: the short line up to version 1,
// the long one after.
enum class ConnectorLayout { fixed, b1 };

// Works like read_dowel_file, but the columns come from a list instead of a switch. With the b1
// layout fixed_columns is not looked at.
int read_connector_file(ConnectorTable& table, const char* file_name,
                        const std::vector<ConnectorColumn>& fixed_columns, ConnectorLayout layout) {
    if (table.loaded) return 1;
    TableReader<ConnectorRecord> reader(table, file_name);
    int result = 0;
    if (!reader.open_and_read_header(result)) return result;
    // Has to follow the header step, which supplies the version. Versions up to 1 need 10 words a
    // line, later ones 16.
    const auto& columns = layout == ConnectorLayout::b1
                              ? (reader.version() <= 1 ? b1_short_columns() : b1_long_columns())
                              : fixed_columns;

    std::string line;
    for (int e = 0; e < reader.declared(); ++e) {
        if (!reader.entry_line(line, e)) return 0;
        ConnectorRecord& r = reader.entry(e);
        const auto words = split_words(line);
        // Surplus words at the end of a line are ignored; a missing one ends the reading.
        if (words.size() < columns.size()) return reader.malformed();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].real) {
                if (!parse_double(words[c], r.*columns[c].real)) return reader.malformed();
            } else if (!parse_int(words[c], r.*columns[c].integer)) {
                return reader.malformed();
            }
        }
        // A connector without a diameter cannot be designed with.
        if (!(r.dc > 0.0)) return reader.malformed();
        reader.accept(e);
    }
    reader.finish_complete(result);
    return result;
}

}  // namespace

int Read_Nail_File() {
    return read_dowel_file(Fastener_Tables.nail, "ec5_nagel.dat", DowelLayout::nail);
}
int Read_Staple_File() {
    return read_dowel_file(Fastener_Tables.staple, "ec5_klammer.dat", DowelLayout::staple);
}
int Read_Screw_File() {
    return read_dowel_file(Fastener_Tables.screw, "ec5_schraube.dat", DowelLayout::screw);
}
int Read_Assy_Z_File() {
    return read_dowel_file(Fastener_Tables.assy_z, "ec5_assy_plus_vg_z.dat", DowelLayout::assy);
}
int Read_Assy_S_File() {
    return read_dowel_file(Fastener_Tables.assy_s, "ec5_assy_plus_vg_s.dat", DowelLayout::assy);
}
int Read_Spax_S_Vg_File() {
    return read_dowel_file(Fastener_Tables.spax_s_vg, "ec5_spax_s_vg.dat", DowelLayout::spax_vg);
}
int Read_Spax_S_Tg_File() {
    return read_dowel_file(Fastener_Tables.spax_s_tg, "ec5_spax_s_tg.dat", DowelLayout::spax_tg);
}
int Read_Spax_T_Tg_File() {
    return read_dowel_file(Fastener_Tables.spax_t_tg, "ec5_spax_t_tg.dat", DowelLayout::spax_tg);
}
int Read_Special_Nail_File() {
    return read_dowel_file(Fastener_Tables.special_nail, "ec5_sondernagel.dat", DowelLayout::nail_pairs);
}
int Read_Simpson_Cna_File() {
    return read_dowel_file(Fastener_Tables.simpson_cna, "ec5_simpson_cna.dat", DowelLayout::nail_pairs);
}
int Read_Simpson_Csa_File() {
    return read_dowel_file(Fastener_Tables.simpson_csa, "ec5_simpson_csa.dat", DowelLayout::simpson_csa);
}
int Read_Ring_Connector_File() {
    return read_connector_file(Fastener_Tables.a1, "ec5_ringduebel_a1.dat", a1_columns(), ConnectorLayout::fixed);
}
int Read_Disc_C1_File() {
    return read_connector_file(Fastener_Tables.c1, "ec5_schduebel_c1.dat", c1_c5_columns(), ConnectorLayout::fixed);
}
int Read_Disc_C5_File() {
    return read_connector_file(Fastener_Tables.c5, "ec5_schduebel_c5.dat", c1_c5_columns(), ConnectorLayout::fixed);
}
int Read_Disc_C10_File() {
    return read_connector_file(Fastener_Tables.c10, "ec5_schduebel_c10.dat", c10_columns(), ConnectorLayout::fixed);
}
int Read_Disc_B1_File() {
    // The short list only fills the parameter here; the b1 layout picks its list by the file's
    // version.
    return read_connector_file(Fastener_Tables.b1, "ec5_schduebel_B1.dat", b1_short_columns(), ConnectorLayout::b1);
}
int Read_Disc_C2_File() {
    return read_connector_file(Fastener_Tables.c2, "ec5_schduebel_c2.dat", c2_columns(), ConnectorLayout::fixed);
}
int Read_Disc_C11_File() {
    return read_connector_file(Fastener_Tables.c11, "ec5_schduebel_c11.dat", c11_columns(), ConnectorLayout::fixed);
}

// Each call fills its own table, so the order is free. The results are not evaluated: a missing
// file does not stop the others, and its report stays in its table for
// Get_Fastener_Catalogue_Problem. A second call reads again just the tables that are not loaded.
// The built-in dowel and bolt lists are filled here too, although they need no file.
void Read_Fastener_Files() {
    Read_Nail_File();
    Read_Staple_File();
    Read_Screw_File();
    Read_Assy_Z_File();
    Read_Assy_S_File();
    Read_Spax_S_Vg_File();
    Read_Spax_S_Tg_File();
    Read_Spax_T_Tg_File();
    Read_Special_Nail_File();
    Init_Dowel_Bolt_Diameters();
    Read_Ring_Connector_File();
    Read_Disc_C1_File();
    Read_Disc_C5_File();
    Read_Disc_C10_File();
    Read_Disc_B1_File();
    Read_Disc_C2_File();
    Read_Disc_C11_File();
}
