#include "shell/data_set_store.h"

#include <cstring>

#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"

DataSetStore& Data_Set_Store() {
    static DataSetStore store;
    return store;
}

std::function<std::time_t()>& Data_Set_Clock() {
    static std::function<std::time_t()> clock;
    return clock;
}

std::string Data_Set_Path() {
    const char* ruda = VURGetEnv("RUDA");
    const char* program = CurOb_Programstring();
    if (!ruda || !program || !*program) return {};
    return Join_Path(ruda, std::string(program) + ".PSC");
}

std::string Data_Set_Display_Text(unsigned long saved) {
    static const char* const days[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    const std::time_t t = static_cast<std::time_t>(saved);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "gespeichert am %s, %d. %d. %d %d:%02d Uhr", days[local.tm_wday % 7],
                  local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min);
    return buffer;
}

namespace {

constexpr const char* KIND_PREFIX = "##### ";
constexpr const char* LABEL_PREFIX = "~~~~~ ";

bool starts(const std::string& line, const char* prefix) { return line.compare(0, 6, prefix) == 0; }

// One line of at most 499 characters without its line end; false at the end.
bool read_line(std::FILE* f, std::string& line) {
    auto l = Read_Line_Stripped(500, f);
    if (!l) return false;
    line = *l;
    return true;
}

std::string cut(std::string s) {
    if (s.size() > DATA_SET_NAME_MAX) s.resize(DATA_SET_NAME_MAX);
    return s;
}

bool write_header(std::FILE* f, const std::string& kind, const std::string& label, unsigned long saved) {
    return std::fprintf(f, "%s%s\n%s%s\n%s%lu\n", KIND_PREFIX, kind.c_str(), LABEL_PREFIX, label.c_str(), LABEL_PREFIX,
                        saved) >= 0;
}

// Copies the bytes [from, to) of the old file (to < 0: to its end).
bool copy_range(std::FILE* in, std::FILE* out, long from, long to) {
    if (std::fseek(in, from, SEEK_SET) != 0) return false;
    char buffer[4096];
    long left = to < 0 ? -1 : to - from;
    while (left != 0) {
        const std::size_t want = left < 0 ? sizeof buffer : std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(left));
        const std::size_t n = std::fread(buffer, 1, want, in);
        if (n == 0) break;
        if (std::fwrite(buffer, 1, n, out) != n) return false;
        if (left > 0) left -= static_cast<long>(n);
    }
    return !std::ferror(in);
}

// Skips the three header lines at the current position; the offset after them.
long skip_header(std::FILE* in) {
    std::string line;
    for (int k = 0; k < 3; ++k)
        if (!read_line(in, line)) break;
    return std::ftell(in);
}

}  // namespace

void Build_Data_Set_Index(const std::string& kind) {
    DataSetStore& s = Data_Set_Store();
    s.entries.clear();
    s.changed = false;
    const std::string path = Data_Set_Path();
    if (path.empty()) return;
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) return;
    std::string line;
    long at = std::ftell(f.get());
    while (read_line(f.get(), line)) {
        if (!starts(line, KIND_PREFIX)) {
            at = std::ftell(f.get());
            continue;
        }
        DataSetRecord r;
        r.position = at;
        r.kind = cut(line.substr(6));
        std::string label, time;
        const long after_kind = std::ftell(f.get());
        if (read_line(f.get(), label) && starts(label, LABEL_PREFIX) && read_line(f.get(), time) &&
            starts(time, LABEL_PREFIX)) {
            r.label = cut(label.substr(6));
            r.saved = std::strtoul(time.c_str() + 6, nullptr, 10);
            r.display = Data_Set_Display_Text(r.saved);
            r.state = r.kind == kind ? DATA_SET_SAME_KIND : DATA_SET_OTHER_KIND;
            s.entries.push_back(r);
            at = std::ftell(f.get());
        } else {
            // Scanning goes on with the line after the kind line.
            std::fseek(f.get(), after_kind, SEEK_SET);
            at = after_kind;
        }
    }
}

int Rewrite_Data_Set_File(const std::string& kind, const std::string* label, const DataSetWriter& write) {
    DataSetStore& s = Data_Set_Store();
    const std::string path = Data_Set_Path();
    if (path.empty()) return 0;
    FilePtr in(std::fopen(path.c_str(), "rb"));
    AtomicFileWriter out(path);
    if (!out.stream()) return 0;
    std::FILE* o = out.stream();
    bool ok = true;
    if (in) {
        // What stands before the first data set is kept too.
        const long first = s.entries.empty() ? -1 : s.entries.front().position;
        if (first != 0) ok = copy_range(in.get(), o, 0, first);
        for (std::size_t k = 0; ok && k < s.entries.size(); ++k) {
            const DataSetRecord& r = s.entries[k];
            const long next = k + 1 < s.entries.size() ? s.entries[k + 1].position : -1;
            if (r.state == DATA_SET_DELETED) continue;
            long from = r.position;
            if (r.state == DATA_SET_RENAMED) {
                ok = write_header(o, r.kind, r.label, r.saved);
                if (std::fseek(in.get(), r.position, SEEK_SET) != 0) ok = false;
                from = skip_header(in.get());
            }
            ok = ok && copy_range(in.get(), o, from, next);
        }
    }
    if (ok && label) {
        const std::time_t now = Data_Set_Clock() ? Data_Set_Clock()() : std::time(nullptr);
        ok = write_header(o, kind, Trim_To_Buffer(*label), static_cast<unsigned long>(now)) && (!write || write(o)) &&
             std::fputc('\n', o) != EOF;
    }
    if (!ok) return 0;  // the old store stays as it was
    in.reset();
    if (!out.Commit()) return 0;
    s.changed = false;
    return 1;
}

int Save_Data_Set(const std::string& kind, const std::string& label, const DataSetWriter& write) {
    const std::string trimmed = Trim_To_Buffer(label);
    if (trimmed.empty()) {
        Init_Message();
        Fill_Message("Bitte geben Sie einen lesbaren Namen");
        Fill_Message(Cp850("für das zu speichernde Lastschema ein."));
        Draw_Message();
        return 0;
    }
    for (DataSetRecord& r : Data_Set_Store().entries) {
        if (r.state <= 0 || r.label != trimmed) continue;
        Init_Message();
        Fill_Message("Der Datensatz mit der Bezeichnung");
        Fill_Message(trimmed);
        Fill_Message("existiert bereits!");
        Fill_Message(Cp850("Soll der Datensatz überschrieben werden?"));
        if (!Answer_is_Yes(1)) return 0;
        r.state = DATA_SET_DELETED;
    }
    return Rewrite_Data_Set_File(kind, &trimmed, write);
}

int Load_Data_Set(int index, const DataSetReader& read) {
    const auto& entries = Data_Set_Store().entries;
    if (index < 0 || index >= static_cast<int>(entries.size())) return 0;
    FilePtr f(std::fopen(Data_Set_Path().c_str(), "rb"));
    if (!f || std::fseek(f.get(), entries[static_cast<std::size_t>(index)].position, SEEK_SET) != 0) return 0;
    skip_header(f.get());
    if (read) read(f.get());
    return 1;
}

void Delete_Data_Set(int index) {
    auto& entries = Data_Set_Store().entries;
    if (index < 0 || index >= static_cast<int>(entries.size())) return;
    entries[static_cast<std::size_t>(index)].state = DATA_SET_DELETED;
    Data_Set_Store().changed = true;
}

void Rename_Data_Set(int index, const std::string& label) {
    auto& entries = Data_Set_Store().entries;
    const std::string trimmed = Trim_To_Buffer(label);
    if (index < 0 || index >= static_cast<int>(entries.size()) || trimmed.empty()) return;
    entries[static_cast<std::size_t>(index)].label = cut(trimmed);
    entries[static_cast<std::size_t>(index)].state = DATA_SET_RENAMED;
    Data_Set_Store().changed = true;
}
