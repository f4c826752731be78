// The shape of the records of the input file.

#include "model/record_shape.h"

#include <cctype>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/memory_file.h"
#include "base/textfile.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The lines of a text one after the other, each as its fields; a quoted text
// belongs to the line it starts on, and the line ends inside it still count
// as lines (the fields after it stand on a later line). No line is copied:
// the fields are views into the text, and the field list is reused.
class LineFields {
public:
    explicit LineFields(std::string_view text) : text_(text) {}
    // The fields of the next line (none once the text is used up).
    const std::vector<std::string_view>& next() {
        fields_.clear();
        if (pending_empty_ > 0) {
            --pending_empty_;
            return fields_;
        }
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                ++at_;
                return fields_;
            }
            if (is_blank(c)) {
                ++at_;
                continue;
            }
            const std::size_t start = at_;
            std::size_t line_ends = 0;
            if (c == QUOTE_OPEN) {
                ++at_;
                while (at_ < text_.size() && text_[at_] != QUOTE_CLOSE) line_ends += text_[at_++] == '\n' ? 1 : 0;
                if (at_ < text_.size()) ++at_;
            } else {
                while (at_ < text_.size() && !is_blank(text_[at_]) && text_[at_] != '\n') ++at_;
            }
            fields_.push_back(text_.substr(start, at_ - start));
            if (line_ends > 0) {
                // The line ends inside the text: this line is complete, the
                // lines within the text are empty, and what follows on the
                // text's last line is the next line.
                pending_empty_ = line_ends - 1;
                return fields_;
            }
        }
        return fields_;
    }
    // False when no field follows (only blanks and line ends are left).
    bool fields_left() const {
        for (std::size_t i = at_; i < text_.size(); ++i)
            if (!is_blank(text_[i]) && text_[i] != '\n') return true;
        return false;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t pending_empty_ = 0;
    std::vector<std::string_view> fields_;
};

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
    LineFields r(read), w(written);
    for (std::size_t k = 0;; ++k) {
        // Up to the last field of `written`; with `whole_text` on to the last
        // field of `read`.
        const bool more_written = w.fields_left();
        if (!more_written && !(whole_text && r.fields_left())) break;
        const std::vector<std::string_view>& got = r.next();
        const std::vector<std::string_view>& want = w.next();
        if (got.size() != want.size())
            return RecordShapeMismatch{static_cast<int>(k + 1), "Zeile " + std::to_string(k + 1) + ": " +
                                                                    count_text(got.size()) + " statt " +
                                                                    std::to_string(want.size())};
        for (std::size_t j = 0; j < want.size(); ++j) {
            if (is_whole_number(want[j]) && !is_whole_number(got[j]))
                return RecordShapeMismatch{static_cast<int>(k + 1), "Zeile " + std::to_string(k + 1) + ", Wert " +
                                                                        std::to_string(j + 1) + ": " + shown(got[j]) +
                                                                        " statt einer ganzen Zahl"};
        }
    }
    return std::nullopt;
}

std::optional<std::string> Text_Written_By(int (*write)(std::FILE*)) {
    // The section writers answer 1 for a section written.
    return Written_To_Memory([write](std::FILE* f) { return write(f) == 1 ? 0 : 1; });
}
