// The lines of the input file as its records stand, checked while the
// readers read them.

#include "base/record_lines.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "base/textfile.h"

namespace {

struct WatchState {
    const RecordLineWatch* owner = nullptr;
    std::FILE* stream = nullptr;
    std::string_view text;
    int section = -1;
    // Where the record being read begins (after the previous record's end).
    long record_start = 0;
    // A whole number that ran on into more than digits, by its first byte.
    long run_on = -1;
    std::optional<RecordMisfit> misfit;
};

WatchState& watch() {
    static WatchState w;
    return w;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A field of the text: [begin, end).
struct Field {
    std::size_t begin = 0, end = 0;
};

// From `at`, the next field before the line ends, or none (then `at` stands
// on the line end or the text's end). A quoted text is one field, its line
// ends included.
bool next_field(std::string_view text, std::size_t& at, Field& field) {
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at >= text.size() || text[at] == '\n') return false;
    field.begin = at;
    if (text[at] == QUOTE_OPEN) {
        ++at;
        while (at < text.size() && text[at] != QUOTE_CLOSE) ++at;
        if (at < text.size()) ++at;
    } else {
        while (at < text.size() && !is_blank(text[at]) && text[at] != '\n') ++at;
    }
    field.end = at;
    return true;
}

std::size_t line_start(std::string_view text, std::size_t at) {
    const std::size_t nl = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    return nl == std::string_view::npos ? 0 : nl + 1;
}

// The fields of the line that begins at `start`; `end` is where it ends (its
// line end or the text's end).
std::vector<Field> line_fields(std::string_view text, std::size_t start, std::size_t& end) {
    std::vector<Field> fields;
    std::size_t at = start;
    Field f;
    while (next_field(text, at, f)) fields.push_back(f);
    end = at;
    return fields;
}

bool is_whole_number(std::string_view field) {
    std::size_t i = field.empty() || (field[0] != '+' && field[0] != '-') ? 0 : 1;
    if (i == field.size()) return false;
    for (; i < field.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(field[i]))) return false;
    return true;
}

// The field as it can stand in a message line: at most 24 bytes, control
// and quote bytes replaced.
std::string shown(std::string_view field) {
    std::string out(field.substr(0, 24));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == QUOTE_OPEN || c == QUOTE_CLOSE) c = '?';
    if (field.size() > 24) out += "...";
    return out;
}

int line_number(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

void note(WatchState& w, std::size_t at, std::string detail_after_line) {
    const int line = line_number(w.text, at);
    w.misfit = RecordMisfit{w.section, line, "Zeile " + std::to_string(line) + detail_after_line};
}

std::string count_text(std::size_t n) { return std::to_string(n) + (n == 1 ? " Wert" : " Werte"); }

// The field that begins at `at` is not a whole number.
void note_not_whole(WatchState& w, std::size_t at) {
    const std::size_t start = line_start(w.text, at);
    std::size_t end = 0;
    const std::vector<Field> fields = line_fields(w.text, start, end);
    std::size_t index = 0, stop = at;
    for (const Field& f : fields) {
        if (f.begin <= at && at < f.end) {
            stop = f.end;
            break;
        }
        ++index;
    }
    if (index == fields.size()) return;
    note(w, at, ", Wert " + std::to_string(index + 1) + ": " +
                    shown(w.text.substr(fields[index].begin, stop - fields[index].begin)) +
                    " statt einer ganzen Zahl");
}

void check_record(WatchState& w, std::size_t end, int fields, int whole_from) {
    const std::string_view text = w.text;
    // The record's first field.
    std::size_t first = static_cast<std::size_t>(std::max(0L, w.record_start));
    while (first < text.size() && (is_blank(text[first]) || text[first] == '\n')) ++first;
    if (first >= end) return;  // nothing read since the last record
    if (w.run_on >= static_cast<long>(first) && w.run_on < static_cast<long>(end)) {
        note_not_whole(w, static_cast<std::size_t>(w.run_on));
        if (w.misfit) return;
    }
    const std::size_t start = line_start(text, first);
    std::size_t line_end = 0;
    const std::vector<Field> on_line = line_fields(text, start, line_end);
    std::size_t expected = 0;
    if (fields >= 0) {
        expected = static_cast<std::size_t>(fields);
    } else {
        // As many as were read since the record began, across lines.
        std::size_t at = first;
        Field f;
        while (at < end) {
            if (next_field(text, at, f)) {
                if (f.begin < end) ++expected;
            } else {
                ++at;  // a line end
            }
        }
    }
    if (on_line.size() != expected) {
        note(w, first, ": " + count_text(on_line.size()) + " statt " + std::to_string(expected));
        return;
    }
    // The record ends on its line: nothing but blanks after what was read.
    if (end > line_end) {
        const std::size_t at_start = line_start(text, end);
        std::size_t at_end = 0;
        const std::vector<Field> there = line_fields(text, at_start, at_end);
        const auto before = std::count_if(there.begin(), there.end(), [end](const Field& f) { return f.begin < end; });
        note(w, at_start, ": " + count_text(there.size()) + " statt " + std::to_string(before));
        return;
    }
    const auto read = std::count_if(on_line.begin(), on_line.end(), [end](const Field& f) { return f.begin < end; });
    if (static_cast<std::size_t>(read) != on_line.size()) {
        note(w, start, ": " + count_text(on_line.size()) + " statt " + std::to_string(read));
        return;
    }
    if (whole_from >= 0)
        for (std::size_t j = static_cast<std::size_t>(whole_from); j < on_line.size(); ++j) {
            const Field& f = on_line[j];
            if (!is_whole_number(text.substr(f.begin, f.end - f.begin))) {
                note_not_whole(w, f.begin);
                return;
            }
        }
}

}  // namespace

RecordLineWatch::RecordLineWatch(std::FILE* stream, std::string_view text) {
    WatchState& w = watch();
    w = WatchState{};
    w.owner = this;
    w.stream = stream;
    w.text = text;
}

RecordLineWatch::~RecordLineWatch() {
    if (watch().owner == this) watch() = WatchState{};
}

void RecordLineWatch::section(int k) {
    WatchState& w = watch();
    if (w.owner != this) return;
    w.section = k;
    w.run_on = -1;
    if (w.stream) w.record_start = std::ftell(w.stream);
}

const std::optional<RecordMisfit>& RecordLineWatch::misfit() const {
    static const std::optional<RecordMisfit> none;
    return watch().owner == this ? watch().misfit : none;
}

int RecordLineWatch::line_of(long offset) const {
    if (watch().owner != this || offset < 0) return 0;
    return line_number(watch().text, static_cast<std::size_t>(offset));
}

void Record_End(std::FILE* f, int fields, int whole_from) {
    WatchState& w = watch();
    if (!f || f != w.stream || !w.owner) return;
    const long at = std::ftell(f);
    if (at < 0) return;
    if (w.section >= 0 && !w.misfit) {
        // A line read as a whole leaves the stream after its line end: the
        // record ended with that line.
        std::size_t end = std::min(static_cast<std::size_t>(at), w.text.size());
        if (end > 0 && w.text[end - 1] == '\n') --end;
        check_record(w, end, fields, whole_from);
    }
    w.record_start = at;
    w.run_on = -1;
}

void Record_Restart(std::FILE* f) {
    WatchState& w = watch();
    if (!f || f != w.stream || !w.owner) return;
    w.record_start = std::ftell(f);
    w.run_on = -1;
}

void Note_Whole_Number_Read(std::FILE* f, long number_start) {
    WatchState& w = watch();
    if (!f || f != w.stream || !w.owner || w.section < 0 || w.misfit || w.run_on >= 0) return;
    w.run_on = number_start;
}

int Line_Of_Field(std::FILE* f, long at) {
    const long now = f ? std::ftell(f) : -1;
    if (!f || at < 0 || now < 0 || std::fseek(f, 0, SEEK_SET) != 0) return 0;
    int line = 1;
    int c = 0;
    for (long k = 0; k < at && (c = std::fgetc(f)) != EOF; ++k) line += c == '\n' ? 1 : 0;
    while ((c = std::fgetc(f)) != EOF && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) line += c == '\n' ? 1 : 0;
    std::clearerr(f);
    std::fseek(f, now, SEEK_SET);
    return line;
}
