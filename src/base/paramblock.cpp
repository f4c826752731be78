// Typed parameter blocks of the environment's data exchange: a head that
// identifies a thing (type word, id, value, name, optional comment text) and a
// data part of ints, doubles and strings, with their text forms.

#include "base/paramblock.h"

#include "base/record_lines.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "base/component_files.h"
#include "platform/number_format.h"
#include "base/textfile.h"

const std::string Empty_Param_String;

namespace {

// The field a text of a parameter block is named by when it is too long.
constexpr std::string_view PARAM_TEXT_FIELD = "Text eines Parameterblocks";

// The type word: "0x" and hexadecimal as the writer puts it (the full
// 32 bits, so negative words come back), or decimal.
bool Scan_Type_Word(std::FILE* f, int& value) {
    constexpr std::size_t max_token = 20;
    std::string token;
    int c;
    do c = std::getc(f);
    while (c != EOF && std::isspace(c));
    while (c != EOF && (std::isxdigit(c) || c == 'x' || c == 'X' || c == '+' || c == '-')) {
        if (token.size() <= max_token) token.push_back(static_cast<char>(c));
        c = std::getc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    if (token.empty() || token.size() > max_token) return false;
    std::string_view t = token;
    bool negative = false;
    if (t.front() == '+' || t.front() == '-') {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    std::uint64_t v = 0;
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        t.remove_prefix(2);
        base = 16;
    }
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v, base);
    if (ec != std::errc() || ptr != t.data() + t.size()) return false;
    if (base == 16) {
        if (v > 0xFFFFFFFFu) return false;
        auto word = static_cast<std::uint32_t>(negative ? 0u - v : v);
        value = static_cast<int>(word);
        return true;
    }
    if (v > (negative ? 2147483648u : 2147483647u)) return false;
    value = negative ? static_cast<int>(-static_cast<std::int64_t>(v)) : static_cast<int>(v);
    return true;
}

bool Write_String(std::FILE* f, std::string_view s) {
    return s.empty() || std::fwrite(s.data(), 1, s.size(), f) == s.size();
}

template <class T>
bool Resize_Array(std::vector<T>& v, int n) {
    try {
        v.resize(static_cast<std::size_t>(std::max(n, 0)));
        // Shrinking to nothing gives the memory back, as a released array.
        if (v.empty()) v.shrink_to_fit();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

int Map_Entry(std::span<const int> map, int i) {
    if (map.empty()) return i;
    return static_cast<std::size_t>(i) < map.size() ? map[static_cast<std::size_t>(i)] : -1;
}

// One more than the largest destination index (n without a map).
int Needed_Size(std::span<const int> dest_map, int n) {
    if (dest_map.empty()) return std::max(n, 0);
    long long needed = 0;
    for (int i = 0; i < n; ++i) needed = std::max(needed, Map_Entry(dest_map, i) + 1LL);
    return static_cast<int>(std::min<long long>(needed, INT_MAX));
}

template <class T>
void Store_Mapped(std::vector<T>& dest, std::span<const T> source, std::span<const int> source_map, int n,
                  std::span<const int> dest_map) {
    if (source.empty()) return;
    for (int i = 0; i < n; ++i) {
        int d = Map_Entry(dest_map, i);
        int s = Map_Entry(source_map, i);
        if (d < 0 || s < 0 || static_cast<std::size_t>(s) >= source.size()) continue;
        dest[static_cast<std::size_t>(d)] = source[static_cast<std::size_t>(s)];
    }
}

}  // namespace

// ---------------------------------------------------------------- heads

int Init_VURParam_Head(VURParamHead& head) {
    head = VURParamHead{};
    return 1;
}

int Set_VURParam_Head(int type_word, int id, int value, std::string_view name, VURParamHead& head) {
    head.type_word = type_word;
    head.id = id;
    head.value = value;
    head.name.assign(name);
    return 1;
}

int Set_VURParam_Text(std::optional<std::string> text, VURParamHead& head) {
    head.text = std::move(text);
    return 1;
}

void Free_VURParam_Head(VURParamHead& head) {
    head.name.clear();
    head.name.shrink_to_fit();
    Free_Text(head.text);
}

int Write_VURParam_Head(std::FILE* f, const VURParamHead& head) {
    if (!f) return 0;
    // A name longer than the reader takes is not written cut (the rest would
    // be lost without a word, and the reader refuses it): the write fails
    // and says why.
    const std::string name = Quotable_Text(head.name, -1);
    if (name.size() > static_cast<std::size_t>(VURPARAM_NAME_MAX)) {
        Note_Write_Refusal(Too_Long_Text("Name", VURPARAM_NAME_MAX, name));
        return 0;
    }
    if (head.text && head.text->size() > static_cast<std::size_t>(TEXT_BLOCK_MAX_LENGTH)) {
        Note_Write_Refusal(Too_Long_Text("Kommentar", TEXT_BLOCK_MAX_LENGTH, {}));
        return 0;
    }
    bool ok = Num_Fprintf(f, "0x%x %d %c", static_cast<unsigned>(head.type_word), head.id,
                            static_cast<unsigned char>(QUOTE_OPEN)) > 0 &&
              Write_String(f, name) &&
              Num_Fprintf(f, "%c %d %d\n", static_cast<unsigned char>(QUOTE_CLOSE), head.value,
                            head.text ? 1 : 0) > 0;
    if (ok && head.text) ok = Write_Text_Block(f, *head.text) == 0 && std::fputs("#EOC\n", f) != EOF;
    return ok ? 1 : 0;
}

int Read_VURParam_Head(std::FILE* f, VURParamHead& head) {
    head = VURParamHead{};
    if (!f) return 0;
    if (!Scan_Type_Word(f, head.type_word) || !Scan_Decimal_Int(f, head.id)) return 0;
    // One byte more than a name may hold tells a longer name: refused, not
    // cut (a save would drop the rest without a word).
    if (Read_Delimited_String(f, head.name, VURPARAM_NAME_MAX + 2, QUOTE_OPEN, QUOTE_CLOSE) < 0) return 0;
    if (head.name.size() > static_cast<std::size_t>(VURPARAM_NAME_MAX)) {
        Note_Read_Refusal(Too_Long_Text("Name", VURPARAM_NAME_MAX, head.name));
        head.name.clear();
        return 0;
    }
    int value_and_flags[2] = {0, 0};
    if (auto rest = Read_Line_Stripped(200, f)) Parse_Ints_From_Line(*rest, value_and_flags);
    // Type word, id, name, value and the comment flag, the last two whole.
    Record_End(f, 5, 3);
    head.value = value_and_flags[0];
    if (value_and_flags[1] & 1) {
        // A comment longer than a text block holds is refused, not dropped.
        bool too_long = false;
        head.text = Read_Text_Block(f, &too_long);
        if (too_long) return 0;
        // A block whose chunks are missing gives an empty text: no comment.
        if (head.text && head.text->empty()) head.text.reset();
        Find_Keyword_Line(f, "#EOC", false);
        Record_End(f, 1);
    }
    return 1;
}

// ---------------------------------------------------------------- data parts

int Init_VURParam_Data(VURParamData& data) {
    data = VURParamData{};
    return 1;
}

int Resize_VURParam_Data(VURParamData& data, int n_ints, int n_doubles, int n_strings) {
    return Resize_Array(data.ints, n_ints) && Resize_Array(data.doubles, n_doubles) &&
                   Resize_Array(data.strings, n_strings)
               ? 1
               : 0;
}

void Clear_VURParam_Data(VURParamData& data) {
    std::fill(data.ints.begin(), data.ints.end(), 0);
    std::fill(data.doubles.begin(), data.doubles.end(), 0.0);
    for (auto& s : data.strings) s.reset();
}

void Free_VURParam_Data(VURParamData& data) { data = VURParamData{}; }

int Copy_VURParam_Data(VURParamData& dest, const VURParamData& source) {
    if (&dest == &source) return 1;
    try {
        dest = source;
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int VURParam_Data_Has_Values(const VURParamData& data) {
    bool any = std::any_of(data.ints.begin(), data.ints.end(), [](int v) { return v != 0; }) ||
               std::any_of(data.doubles.begin(), data.doubles.end(), [](double v) { return v != 0.0; }) ||
               std::any_of(data.strings.begin(), data.strings.end(), [](const auto& s) { return s.has_value(); });
    return any ? 1 : 0;
}

int Write_VURParam_Data(std::FILE* f, const VURParamData& data) {
    if (!f) return 0;
    // A count the reader refuses is not written at all.
    for (std::size_t n : {data.ints.size(), data.doubles.size(), data.strings.size()})
        if (n > static_cast<std::size_t>(VURPARAM_MAX_COUNT)) return 0;
    bool ok = Num_Fprintf(f, "%d %d %d\n", static_cast<int>(data.ints.size()), static_cast<int>(data.doubles.size()),
                            static_cast<int>(data.strings.size())) > 0;
    if (ok && !data.ints.empty()) {
        for (int v : data.ints) ok = ok && Num_Fprintf(f, " %d", v) > 0;
        ok = ok && std::fputc('\n', f) != EOF;
    }
    if (ok && !data.doubles.empty()) {
        for (double v : data.doubles) {
            // " %.6e" in the C locale whatever the process locale is.
            char buf[64] = " ";
            auto [ptr, ec] = std::to_chars(buf + 1, buf + sizeof buf, v, std::chars_format::scientific, 6);
            ok = ok && ec == std::errc() && Write_String(f, std::string_view(buf, static_cast<std::size_t>(ptr - buf)));
        }
        ok = ok && std::fputc('\n', f) != EOF;
    }
    for (const auto& s : data.strings) {
        if (!ok) break;
        // A text longer than the reader takes is refused, not written cut.
        if (const std::string quotable = s ? Quotable_Text(*s, -1) : std::string();
            quotable.size() > static_cast<std::size_t>(QUOTED_STRING_MAX)) {
            Note_Write_Refusal(Too_Long_Text(PARAM_TEXT_FIELD, QUOTED_STRING_MAX, quotable));
            return 0;
        }
        ok = Write_Quoted_String(f, s ? std::string_view(*s) : std::string_view{}) == 0 && std::fputc('\n', f) != EOF;
    }
    return ok ? 1 : 0;
}

int Read_VURParam_Data(std::FILE* f, int n_ints, int n_doubles, int n_strings, VURParamData& data, int flags) {
    data = VURParamData{};
    if (!f) return 0;
    const int args[3] = {n_ints, n_doubles, n_strings};
    int in_file[3] = {0, 0, 0};
    int sizes[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        if (args[k] >= 0 && !Scan_Decimal_Int(f, in_file[k])) return 0;
        if (in_file[k] < 0 || in_file[k] > VURPARAM_MAX_COUNT) return 0;
        sizes[k] = (flags & VURPARAM_SIZE_FROM_FILE) ? in_file[k] : std::max(args[k], 0);
        if (sizes[k] > VURPARAM_MAX_COUNT) return 0;
    }
    // The counts' line, then a line of the ints and one of the doubles (each
    // only when there are any) and a line per string.
    Record_End(f);
    if (!Resize_VURParam_Data(data, sizes[0], sizes[1], sizes[2])) return 0;
    for (int i = 0; i < in_file[0]; ++i) {
        int v = 0;
        if (!Scan_Decimal_Int(f, v)) return 0;
        if (i < sizes[0]) data.ints[static_cast<std::size_t>(i)] = v;
    }
    if (in_file[0] > 0) Record_End(f, in_file[0]);
    for (int i = 0; i < in_file[1]; ++i) {
        double v = 0;
        if (!Scan_Double(f, v)) return 0;
        if (i < sizes[1]) data.doubles[static_cast<std::size_t>(i)] = v;
    }
    if (in_file[1] > 0) Record_End(f, in_file[1]);
    std::string s;
    for (int i = 0; i < in_file[2]; ++i) {
        // A text longer than a quoted string holds, or one whose closing
        // quote is missing at the end of the data, is refused, not kept cut.
        if (const QuotedField r = Read_Quoted_Field(f, s, QUOTED_STRING_MAX, PARAM_TEXT_FIELD);
            r == QuotedField::TooLong || r == QuotedField::Unclosed)
            return 0;
        Record_End(f, 1);
        if (i < sizes[2]) data.strings[static_cast<std::size_t>(i)] = s;
    }
    return 1;
}

int Get_VURParam_Int(const VURParamData& data, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < data.ints.size() ? data.ints[static_cast<std::size_t>(index)]
                                                                             : 0;
}

double Get_VURParam_Double(const VURParamData& data, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < data.doubles.size()
               ? data.doubles[static_cast<std::size_t>(index)]
               : 0.0;
}

const std::string* Get_VURParam_String(const VURParamData& data, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= data.strings.size()) return &Empty_Param_String;
    const auto& entry = data.strings[static_cast<std::size_t>(index)];
    return entry ? &*entry : nullptr;
}

int Get_VURParam_Values(const VURParamData& data,
                        std::span<int> ints, std::span<const int> int_defaults,
                        std::span<double> doubles, std::span<const double> double_defaults,
                        std::span<const std::string*> strings, std::span<const std::string* const> string_defaults) {
    for (std::size_t i = 0; i < ints.size(); ++i)
        ints[i] = i < data.ints.size() ? data.ints[i] : i < int_defaults.size() ? int_defaults[i] : 0;
    for (std::size_t i = 0; i < doubles.size(); ++i)
        doubles[i] = i < data.doubles.size() ? data.doubles[i] : i < double_defaults.size() ? double_defaults[i] : 0.0;
    for (std::size_t i = 0; i < strings.size(); ++i) {
        if (i < data.strings.size())
            strings[i] = data.strings[i] ? &*data.strings[i] : nullptr;
        else
            strings[i] = i < string_defaults.size() ? string_defaults[i] : &Empty_Param_String;
    }
    return 1;
}

int Set_VURParam_Values(VURParamData& data,
                        std::span<const int> int_source, std::span<const int> int_source_map, int n_ints,
                        std::span<const int> int_dest_map,
                        std::span<const double> double_source, std::span<const int> double_source_map, int n_doubles,
                        std::span<const int> double_dest_map,
                        std::span<const std::string* const> string_source, std::span<const int> string_source_map,
                        int n_strings, std::span<const int> string_dest_map) {
    const int need_ints = std::max(static_cast<int>(data.ints.size()), Needed_Size(int_dest_map, n_ints));
    const int need_doubles = std::max(static_cast<int>(data.doubles.size()), Needed_Size(double_dest_map, n_doubles));
    const int need_strings =
        std::max(static_cast<int>(data.strings.size()), Needed_Size(string_dest_map, n_strings));
    if (!Resize_VURParam_Data(data, need_ints, need_doubles, need_strings)) return 0;
    Store_Mapped(data.ints, int_source, int_source_map, n_ints, int_dest_map);
    Store_Mapped(data.doubles, double_source, double_source_map, n_doubles, double_dest_map);
    if (string_source.empty()) return 1;
    try {
        for (int i = 0; i < n_strings; ++i) {
            int d = Map_Entry(string_dest_map, i);
            if (d < 0) continue;
            auto& entry = data.strings[static_cast<std::size_t>(d)];
            entry.reset();
            int s = Map_Entry(string_source_map, i);
            if (s >= 0 && static_cast<std::size_t>(s) < string_source.size() && string_source[static_cast<std::size_t>(s)])
                entry = *string_source[static_cast<std::size_t>(s)];
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}
