// Small versioned data files: a text file with a data version, records with
// structure versions and blank-separated typed fields (c char, d double, i int,
// s word, t text).

#include "base/versioned_files.h"

#include <cmath>
#include <climits>
#include <cstdarg>

#include "base/component_files.h"
#include "base/message_sink.h"
#include "base/numeric.h"
#include "base/number_text.h"
#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/paths.h"

// The readers and writers work on two separate streams in this shared state. Begin_Read_Data comes
// first and stores the file's version at the bottom of a stack; Read_Data_Version pushes a
// structure's version and Pop_Data_Version takes it off. Field readers compare their `since` with
// the top entry and supply a default, without touching the stream, when the data is older than the
// field. The backup half needs Set_Backup_Files for its callbacks and names, and finds changes by
// writing the current data set to a compare file and matching bytes.
DataFileState Data_Files;

void Reset_Data_Files() { Data_Files = DataFileState{}; }

namespace {

constexpr char Blank_Code = '\x8C';
constexpr std::string_view Empty_Text_Marker = "!\xA7$%&/()=?";
constexpr std::size_t Max_Text_Field = 254;
// Words longer than this are not ours: the file is unreadable.
constexpr std::size_t Max_Word = 4096;

void refuse_newer() { Output_Message_In_Mode(0, "%s", "Alte Programmversion -> kann Daten nicht lesen!"); }

// Skips bytes up to 0x20 and comments ('#' to the end of its line).
void skip_blanks_and_comments(std::FILE* in) {
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        if (static_cast<unsigned char>(c) <= 0x20) continue;
        if (c == '#') {
            while (c != EOF && c != '\n') c = std::fgetc(in);
            continue;
        }
        // The first byte of the next field goes back, because a 'c' field or a number scan still
        // has to see it.
        std::ungetc(c, in);
        return;
    }
}

// Ends at the first byte of 0x20 or below and puts it back, so the stream stands right behind the
// word. Bytes from 0x80 belong to the word, which is why Blank_Code can stand for a blank inside a
// text. False means no word at all or one longer than Max_Word.
bool read_word(std::FILE* in, std::string& word) {
    word.clear();
    int c;
    while ((c = std::fgetc(in)) != EOF && static_cast<unsigned char>(c) > 0x20) {
        if (word.size() >= Max_Word) return false;
        word.push_back(static_cast<char>(c));
    }
    if (c != EOF) std::ungetc(c, in);
    return !word.empty();
}

double top_version() { return Data_Files.Data_Version_Stack[static_cast<std::size_t>(Data_Files.top)]; }

// With version 2.0 on top of the stack, a field since 2.1 is absent, while one since 2.0 is
// present.
bool absent(double since) { return since > top_version(); }

int rounded(double fallback) {
    const double r = std::round(fallback);   // half away from zero
    // The cast is undefined outside the range of int, so 1e10 becomes INT_MAX and -1e10 INT_MIN.
    // The negated test also catches NaN, which gives INT_MAX.
    if (!(r >= INT_MIN && r <= INT_MAX)) return r < 0 ? INT_MIN : INT_MAX;
    return static_cast<int>(r);
}

// Reads one present field of any type into the matching out value.
int read_present(char type, char* c, int* i, double* d, std::string* s) {
    std::FILE* in = Data_Files.read_stream;
    if (!in) return 1;
    skip_blanks_and_comments(in);
    switch (type) {
        case 'c': {
            const int ch = std::fgetc(in);
            if (ch == EOF || !c) return 1;
            *c = static_cast<char>(ch);
            return 0;
        }
        case 'd': return d && Scan_Double(in, *d) ? 0 : 1;
        case 'i': return i && Scan_Decimal_Int(in, *i) ? 0 : 1;
        case 's':
        case 't': {
            if (!s || !read_word(in, *s)) return 1;
            if (type == 't') {
                // Two spellings of an empty text are understood: the marker that Write_Data_Field
                // writes, and a lone Blank_Code, which Decode_Data_Text turns into a blank and
                // then clears.
                if (*s == Empty_Text_Marker) s->clear();
                Decode_Data_Text(*s);
            }
            return 0;
        }
        default: return 1;
    }
}

bool text_type(char type) { return type == 's' || type == 't'; }

}  // namespace

// Clears the version stack before anything can fail, so a null stream or an unreadable number
// leaves version 0.0 in force. Returns 0 when the data can be read, 1 on failure, -1 for a stored
// version of -1, and 2 after telling the user that the file is newer than program_version.
int Begin_Read_Data(std::FILE* stream, double program_version) {
    auto& s = Data_Files;
    s.read_stream = stream;
    s.top = 0;
    s.Data_Version_Stack.fill(0.0);
    if (!stream) return 1;
    skip_blanks_and_comments(stream);
    double version = 0;
    if (!Scan_Double(stream, version)) return 1;
    s.Data_Version_Stack[0] = version;
    if (version == -1.0) return -1;
    if (version > program_version) {
        refuse_newer();
        return 2;
    }
    return 0;
}

int Read_Data_Version(double program_structure_version) {
    auto& s = Data_Files;
    if (s.top + 1 >= static_cast<int>(s.Data_Version_Stack.size())) return 1;
    // The level is pushed before the version is read, so the results 0 and 2 and a failed scan
    // leave a level to pop; only a full stack returns without one.
    ++s.top;
    double version = 0;
    if (!s.read_stream) return 1;
    skip_blanks_and_comments(s.read_stream);
    if (!Scan_Double(s.read_stream, version)) return 1;
    s.Data_Version_Stack[static_cast<std::size_t>(s.top)] = version;
    if (version > program_structure_version) {
        refuse_newer();
        return 2;
    }
    return 0;
}

void Pop_Data_Version() {
    // Level 0, the version of the file itself, survives a surplus pop.
    if (Data_Files.top > 0) --Data_Files.top;
}

int Read_Data_Field(char& value, char type, double since, double) {
    if (type != 'c') return 1;
    if (absent(since)) {
        // The numeric fallback has no use for a character; an absent one becomes '\0'.
        value = '\0';
        return 0;
    }
    return read_present(type, &value, nullptr, nullptr, nullptr);
}

int Read_Data_Field(int& value, char type, double since, double fallback) {
    if (type != 'i') return 1;
    if (absent(since)) {
        // An absent int takes the fallback rounded, so 2.5 gives 3 and -2.5 gives -3.
        value = rounded(fallback);
        return 0;
    }
    return read_present(type, nullptr, &value, nullptr, nullptr);
}

int Read_Data_Field(double& value, char type, double since, double fallback) {
    if (type != 'd') return 1;
    if (absent(since)) {
        value = fallback;
        return 0;
    }
    return read_present(type, nullptr, nullptr, &value, nullptr);
}

int Read_Data_Field(std::string& value, char type, double since, double) {
    if (!text_type(type)) return 1;
    if (absent(since)) {
        // An absent text is emptied; Read_Data_Word_Since is the reader that takes a default text.
        value.clear();
        return 0;
    }
    return read_present(type, nullptr, nullptr, nullptr, &value);
}

int Skip_Data_Field_Since(char type, double since) {
    // An absent field takes no bytes from the stream, but an unknown type is still refused.
    if (absent(since)) return type == 'c' || type == 'd' || type == 'i' || text_type(type) ? 0 : 1;
    char c;
    int i;
    double d;
    std::string s;
    return read_present(type, &c, &i, &d, &s);
}

// A field since the current version counts as present, so this consumes one field from the stream.
int Skip_Data_Field(char type) { return Skip_Data_Field_Since(type, top_version()); }

int Read_Data_Int() {
    int value = 0;
    return read_present('i', nullptr, &value, nullptr, nullptr) == 0 ? value : 1;
}

int Read_Data_Int_Since(double since, double fallback) {
    return absent(since) ? rounded(fallback) : Read_Data_Int();
}

namespace {
// Unlike absent(), this compares after rounding the difference to two decimals, so a tiny
// floating-point error between two equal versions does not make the field absent. A difference of
// -0.01 still does.
bool present_rounded(double since) { return Round_To_Decimals(top_version() - since, 2) >= 0; }
}  // namespace

int Read_Data_Word_Since(std::string& value, double since, const char* fallback) {
    if (present_rounded(since)) return read_present('t', nullptr, nullptr, nullptr, &value);
    value = fallback ? fallback : "";
    return 0;
}

// Reads a length and then exactly that many raw bytes, so the text may hold blanks and needs no
// decoding. " 5 ab cd" gives "ab cd". A length below 1 succeeds with no text, as does an absent
// field without a fallback; a failure also leaves `text` empty.
int Read_Data_Counted_Text(std::optional<std::string>& text, double since, const char* fallback) {
    text.reset();
    std::FILE* in = Data_Files.read_stream;
    if (!in) return 1;
    if (!present_rounded(since)) {
        if (fallback) text = fallback;
        return 0;
    }
    int n = 0;
    if (read_present('i', nullptr, &n, nullptr, nullptr) != 0) return 1;
    if (n < 1) return 0;
    if (n > Max_Counted_Text) return 1;
    // Exactly one byte is dropped here; skipping blanks in general would eat leading blanks of the
    // text and shift the count.
    std::fgetc(in);   // the blank behind the length
    std::string value(static_cast<std::size_t>(n), '\0');
    if (std::fread(value.data(), 1, value.size(), in) != value.size()) return 1;
    text = std::move(value);
    return 0;
}

double Current_Data_Version() { return top_version(); }
void Set_Current_Data_Version(double version) {
    // Overwrites the top entry in place and pushes nothing, so it calls for no extra pop.
    Data_Files.Data_Version_Stack[static_cast<std::size_t>(Data_Files.top)] = version;
}

int Decode_Data_Text(std::string& text) {
    for (char& c : text)
        if (c == Blank_Code) c = ' ';
    // Counterpart of Encode_Data_Text, which stores an empty text as one coded blank. A text that
    // really was a single blank therefore comes back empty too.
    if (text == " ") text.clear();
    return static_cast<int>(text.size());
}

int Encode_Data_Text(std::string& text) {
    // An empty text would leave no word in the file, and the reader would take the next field in
    // its place.
    if (text.empty()) text = " ";
    for (char& c : text)
        if (c == ' ') c = Blank_Code;
    return static_cast<int>(text.size());
}

long Tell_Data_File() { return Data_Files.read_stream ? std::ftell(Data_Files.read_stream) : -1L; }
// Moves only the stream. The version stack stays as it is, so a caller that jumps across a
// structure version has to bring the stack in line itself.
int Seek_Data_File(long offset) {
    return Data_Files.read_stream ? std::fseek(Data_Files.read_stream, offset, SEEK_SET) : -1;
}
std::FILE* Data_Read_File() { return Data_Files.read_stream; }
std::FILE* Data_Write_File() { return Data_Files.write_stream; }

namespace {
// Common end of the writers: 1 without a write stream or when vfprintf reports an error, otherwise
// 0. The attribute lets the compiler check the arguments against the format.
__attribute__((format(printf, 1, 2))) int write(const char* format, ...) {
    std::FILE* out = Data_Files.write_stream;
    if (!out) return 1;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(out, format, args);
    va_end(args);
    return n < 0 ? 1 : 0;
}
}  // namespace

int Begin_Write_Data(std::FILE* stream, double data_version) {
    Data_Files.write_stream = stream;
    // Version 2.5 is written as " 2.500000  # Datenversionsnummer"; the reader scans the number
    // and later skips the rest as a comment.
    return write(" %lf  # Datenversionsnummer\n", data_version);
}

int Write_Data_Comment(std::string_view name) {
    // The name has to stay on one line, because the reader ends a comment at the newline.
    return write("# %.*s\n", static_cast<int>(name.size()), name.data());
}

int Write_Structure_Version(double version) { return write(" %lf # Strukturversionsnummer\n", version); }

int Write_Data_Field(char value, char type) { return type == 'c' ? write(" %c ", value) : 1; }
int Write_Data_Field(int value, char type) { return type == 'i' ? write(" %d ", value) : 1; }
// %e keeps six digits behind the point: 1234.5 is written as 1.234500e+03.
int Write_Data_Field(double value, char type) { return type == 'd' ? write(" %e ", value) : 1; }

int Write_Data_Field(std::string_view value, char type) {
    // An 's' word is written as it is, so it must hold no blanks; the reader would end it at the
    // first one.
    if (type == 's') return write(" %.*s ", static_cast<int>(value.size()), value.data());
    if (type != 't') return 1;
    // Cut to 254 bytes before encoding; the encoding swaps byte for byte, so the length stays the
    // same.
    std::string text(value.substr(0, Max_Text_Field));
    if (text.empty())
        text = Empty_Text_Marker;
    else
        Encode_Data_Text(text);
    return write(" %s ", text.c_str());
}

// Fills the place of a field with a value of the right type, so that the fields behind it are
// still read in their proper order.
int Write_Placeholder_Field(char type) {
    switch (type) {
        case 'c': return Write_Data_Field('*', 'c');
        case 'd': return Write_Data_Field(-1.0, 'd');
        case 'i': return Write_Data_Field(0, 'i');
        case 's': return Write_Data_Field(std::string_view("***"), 's');
        case 't': return Write_Data_Field(std::string_view("***"), 't');
        default: return 1;
    }
}

int Write_Data_Counted_Text(const char* text) {
    const std::string_view t = text ? text : "";
    if (t.empty()) return write(" 0 \n");
    // The same limit that Read_Data_Counted_Text enforces, so a longer text is refused before
    // anything is written.
    if (t.size() > static_cast<std::size_t>(Max_Counted_Text)) return 1;
    return write(" %d %.*s\n", static_cast<int>(t.size()), static_cast<int>(t.size()), t.data());
}

int Write_Data_Newline() { return write("\n"); }
void End_Data_Record() {}

// ---- backups of a data set ----

int Set_Backup_Files(DataSetCallback reader, DataSetCallback writer, std::string_view folder, std::string_view base,
                     const char* regular_file, const char* watched_file) {
    auto& s = Data_Files;
    if (!s.backup_enabled) return 1;
    s.read_callback = std::move(reader);
    s.write_callback = std::move(writer);
    // No separator is added, so the folder has to bring its own: "work/" and "p1" give
    // "work/p1.bak", "work/p1.clcbak" and "work/p1.cmp".
    const std::string stem = std::string(folder) + std::string(base);
    s.backup_name = stem + ".bak";
    s.calc_backup_name = stem + ".clcbak";
    s.compare_name = stem + ".cmp";
    // A null name keeps the setting of an earlier call.
    if (regular_file) s.regular_file = regular_file;
    if (watched_file) s.watched_file = watched_file;
    return 0;
}

int Set_Backup_Files_In_Folder(DataSetCallback reader, DataSetCallback writer, std::string_view folder,
                               std::string_view base, const char* regular_name, const char* watched_name) {
    // A null name is passed on as null below, so the bare folder is not taken for a file name.
    const std::string regular = regular_name ? std::string(folder) + regular_name : std::string();
    const std::string watched = watched_name ? std::string(folder) + watched_name : std::string();
    return Set_Backup_Files(std::move(reader), std::move(writer), folder, base,
                            regular_name ? regular.c_str() : nullptr, watched_name ? watched.c_str() : nullptr);
}

void Disable_Backup_Files() { Data_Files.backup_enabled = false; }

int Backup_Exists() {
    return !Data_Files.backup_name.empty() && File_Exists(Data_Files.backup_name) ? 1 : 0;
}

namespace {
// Runs the write callback on an AtomicFileWriter for the path. The result is 1 without a callback,
// path or stream or when Commit fails, otherwise whatever the callback returned.
int write_set(const std::string& path) {
    auto& s = Data_Files;
    if (!s.write_callback || path.empty()) return 1;
    AtomicFileWriter out(path);
    if (!out.stream()) return 1;
    const int result = s.write_callback(out.stream());
    if (!out.Commit()) return 1;
    return result;
}
}  // namespace

int Write_Data_Set_To(const std::string& path) { return Data_Files.backup_enabled ? write_set(path) : 1; }
int Write_Temporary_Backup() { return Write_Data_Set_To(Data_Files.backup_name); }
int Write_Calculation_Backup() { return Write_Data_Set_To(Data_Files.calc_backup_name); }

FilePtr Open_Temporary_Backup() {
    if (!Data_Files.backup_enabled || !Backup_Exists()) return nullptr;
    return FilePtr(std::fopen(Data_Files.backup_name.c_str(), "rb"));
}

// Takes its reader from the caller and not from the shared state, so a data set can be read
// without replacing the registered callback.
int Read_Data_Set_From(const DataSetCallback& reader, const std::string& path) {
    if (!reader || path.empty() || !File_Exists(path)) return 1;
    FilePtr in(std::fopen(path.c_str(), "rb"));
    if (!in) return 1;
    return reader(in.get());
}

int Read_Temporary_Backup(const DataSetCallback& reader) { return Read_Data_Set_From(reader, Data_Files.backup_name); }
int Read_Calculation_Backup(const DataSetCallback& reader) {
    return Read_Data_Set_From(reader, Data_Files.calc_backup_name);
}

// Returns 0 only for two readable files with the same bytes; a file that cannot be opened counts
// as different.
int Files_Differ(const std::string& path, const std::string& other) {
    FilePtr a(std::fopen(path.c_str(), "rb"));
    FilePtr b(std::fopen(other.c_str(), "rb"));
    if (!a || !b) return 1;
    for (;;) {
        const int x = std::fgetc(a.get());
        const int y = std::fgetc(b.get());
        if (x != y) return 1;
        // Both ended together. fgetc gives EOF for read errors as well, so ferror decides whether
        // this was the true end.
        if (x == EOF) return std::ferror(a.get()) || std::ferror(b.get()) ? 1 : 0;
    }
}

// Writes the current data set to the compare file and matches it with `path`. The result 1 also
// covers disabled backups and a failed write, so only 0 tells that nothing has changed.
int Data_Set_Differs_From(const std::string& path) {
    if (!Data_Files.backup_enabled) return 1;
    if (write_set(Data_Files.compare_name) != 0) return 1;
    return Files_Differ(path, Data_Files.compare_name);
}

int Data_Set_Differs_From_Backup() { return Data_Set_Differs_From(Data_Files.backup_name); }

int Data_Set_Differs_From_Regular() {
    if (!Data_Files.regular_file) return 1;
    return Data_Set_Differs_From(*Data_Files.regular_file);
}

int Calculation_Backup_Differs() {
    if (!Data_Files.backup_enabled) return 1;
    // A watched file that was named but is gone makes the backup count as different, before any
    // compare file is written.
    if (Data_Files.watched_file && !File_Exists(*Data_Files.watched_file)) return 1;
    return Data_Set_Differs_From(Data_Files.calc_backup_name);
}

namespace {
void remove_if_named(const std::string& name) {
    // With backups disabled nothing is deleted, even if names are still set from before.
    if (Data_Files.backup_enabled && !name.empty()) std::remove(name.c_str());
}
}  // namespace

int Remove_Temporary_Backup() {
    remove_if_named(Data_Files.backup_name);
    return 0;
}
int Remove_Calculation_Backup() {
    remove_if_named(Data_Files.calc_backup_name);
    return 0;
}
int Remove_Backup_Files() {
    remove_if_named(Data_Files.backup_name);
    remove_if_named(Data_Files.calc_backup_name);
    remove_if_named(Data_Files.compare_name);
    return 0;
}

// Without a temporary backup there is nothing to ask. Otherwise the user is asked only if the
// backup differs from the current data or the comparison fails. The result is 1 when the user
// accepts but the backup cannot be loaded; declining gives 0.
int Offer_Backup_Recovery() {
    auto& s = Data_Files;
    if (!Backup_Exists()) return 0;
    int result = 0;
    // The order matters: the compare file has to be written successfully before Files_Differ may
    // look at it.
    const bool unchanged = s.backup_enabled && write_set(s.compare_name) == 0 &&
                           Files_Differ(s.backup_name, s.compare_name) == 0;
    if (!unchanged) {
        Init_Message();
        Fill_Message(Cp850("Es existiert noch eine temporäre Sicherung, die während"));
        Fill_Message(Cp850("der letzten Bearbeitung der Position angelegt wurde."));
        Fill_Message(Cp850("Dies läßt auf einen irregulären Abbruch schließen."));
        Fill_Message("");
        Fill_Message(Cp850("Soll die temporäre Sicherung anstelle der"));
        Fill_Message(Cp850("älteren regulären Sicherung geladen werden?"));
        Set_Message_Symbol(3, 1, 0, 0);
        if (Answer_is_Yes(1)) {
            FilePtr in = Open_Temporary_Backup();
            if (!in || !s.read_callback || s.read_callback(in.get()) != 0) {
                Report_Error("%s", Cp850("Datensatz der temporären Sicherung nicht lesbar!").c_str());
                result = 1;
            }
        }
    }
    Remove_Backup_Files();
    return result;
}

int Data_File_Exists(const std::string& path) { return File_Exists(path) ? 1 : 0; }

int Copy_Data_File(const std::string& target, const std::string& source) {
    // VURCopyFile takes the source first and its nonzero result is turned into 0 here, while this
    // function takes the target first.
    return VURCopyFile(source.c_str(), target.c_str(), 0) != 0 ? 0 : 1;
}

int Copy_Component_Data_File(std::string_view target_suffix, std::string_view source_suffix) {
    const auto target = Component_Filename(target_suffix);
    const auto source = Component_Filename(source_suffix);
    // Both names must resolve before the shared copy_target and copy_source change, so a failure
    // here leaves the previous pair in place.
    if (!target || !source) return 1;
    Data_Files.copy_target = *target;
    Data_Files.copy_source = *source;
    return Copy_Data_File(*target, *source);
}
