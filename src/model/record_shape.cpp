// The shape of the records of the input file.

#include "model/record_shape.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/memory_file.h"
#include "base/textfile.h"

namespace {

using Fields = std::vector<std::string_view>;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The fields of each line; a quoted text belongs to the line it starts on,
// and the line ends inside it still count as lines.
std::vector<Fields> split_lines(std::string_view text) {
    std::vector<Fields> lines(1);
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        if (is_blank(c)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        std::size_t line_ends = 0;
        if (c == QUOTE_OPEN) {
            ++i;
            while (i < text.size() && text[i] != QUOTE_CLOSE) line_ends += text[i++] == '\n' ? 1 : 0;
            if (i < text.size()) ++i;
        } else {
            while (i < text.size() && !is_blank(text[i]) && text[i] != '\n') ++i;
        }
        lines.back().push_back(text.substr(start, i - start));
        for (; line_ends > 0; --line_ends) lines.emplace_back();
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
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

std::string count_text(std::size_t n) { return std::to_string(n) + (n == 1 ? " Wert" : " Werte"); }

}  // namespace

std::optional<RecordShapeMismatch> Compare_Record_Shapes(std::string_view read, std::string_view written,
                                                         bool whole_text) {
    const std::vector<Fields> r = split_lines(read);
    const std::vector<Fields> w = split_lines(written);
    const Fields none;
    for (std::size_t k = 0; k < w.size() || (whole_text && k < r.size()); ++k) {
        const Fields& got = k < r.size() ? r[k] : none;
        const Fields& want = k < w.size() ? w[k] : none;
        const std::string line = "Zeile " + std::to_string(k + 1);
        if (got.size() != want.size())
            return RecordShapeMismatch{static_cast<int>(k + 1),
                                       line + ": " + count_text(got.size()) + " statt " + std::to_string(want.size())};
        for (std::size_t j = 0; j < want.size(); ++j) {
            if (is_whole_number(want[j]) && !is_whole_number(got[j]))
                return RecordShapeMismatch{static_cast<int>(k + 1), line + ", Wert " + std::to_string(j + 1) + ": " +
                                                                        shown(got[j]) + " statt einer ganzen Zahl"};
        }
    }
    return std::nullopt;
}

std::optional<std::string> Text_Written_By(int (*write)(std::FILE*)) {
    // The section writers answer 1 for a section written.
    return Written_To_Memory([write](std::FILE* f) { return write(f) == 1 ? 0 : 1; });
}
