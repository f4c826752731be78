// Column tables of the print list: one "#SHOWTABLE" block with header groups, a
// format line, column boundaries, heading lines, one text line per printed row
// with fixed-width cells, an optional sum row, frame rules, footnotes and
// notes.

#include "printlist/kav_table.h"

#include <algorithm>
#include <cmath>

#include "base/message_sink.h"
#include "platform/numbers.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_writer.h"

namespace {

// Shared by the functions below: footnotes, combination texts, the on/off switch and the row limit
// for long tables. Footnotes stay listed from one table to the next until they are cleared or the
// state is reset.
KavTableState g_t;

// Bar records refer to this list by index, so its order is fixed: 18 and 22 stand at the end, and
// index 10 means 18. Sorting it would change the diameters printed.
constexpr int kBarDiameters[12] = {6, 8, 10, 12, 14, 16, 20, 25, 28, 32, 18, 22};
constexpr size_t kMaxHeadingLine = 256;

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// TXT and GEW are tested as prefixes because text to be shown may follow them in the unit, while
// CHAR and ZZ have to match in full.
bool is_txt(const KavColumn& c) { return starts_with(c.unit, "TXT"); }
bool is_gew(const KavColumn& c) { return starts_with(c.unit, "GEW"); }
bool is_char(const KavColumn& c) { return c.unit == "CHAR"; }
bool is_zz(const KavColumn& c) { return c.unit == "ZZ"; }

// A row without a stored value counts as 0.0, so a short `values` list is allowed and prints
// zeros.
double value_at(const KavColumn& c, int row) {
    if (row < 0 || static_cast<size_t>(row) >= c.values.size()) return 0.0;
    return c.values[static_cast<size_t>(row)];
}

// Special values stand for words or signs instead of numbers. Searches for extremes, sums and the
// width search must pass over them, or a mark such as 1e100 would win.
bool is_special(double v) { return Kav_Special_Value_Text(v) != nullptr; }

// Padding goes by the printed length, so inline codes in the string don't shift it. A string that
// is already too wide is returned uncut.
std::string right_align(std::string s, int width) {
    int printed = MT_String_Length(s);
    if (printed < width) s.insert(0, static_cast<size_t>(width - printed), ' ');
    return s;
}

// The unit text shown on the unit line.
std::string unit_text(const KavColumn& c) {
    if (is_char(c) || is_zz(c)) return {};
    // Skips the three-letter kind and one separator: "TXT cm" shows "cm", and a bare "TXT" shows
    // nothing.
    if (is_txt(c) || is_gew(c)) return c.unit.size() > 4 ? c.unit.substr(4) : std::string();
    return c.unit;
}

std::string heading_text(const KavColumn& c) {
    // A leading '-' or '+' asks for left or right alignment and isn't printed. Heading_Lines reads
    // it from the unchanged heading, so it is removed only in this copy.
    if (!c.heading.empty() && (c.heading[0] == '-' || c.heading[0] == '+')) return c.heading.substr(1);
    return c.heading;
}

// A line of fixed columns whose pieces may carry inline codes.
struct HeadingLine {
    std::string text;
    // Counts visible columns, whereas text.size() also counts the bytes of inline codes. Positions
    // have to be compared with this count.
    int printed = 0;
    void put(int position, const std::string& piece) {
        // A piece that would overlap the one before is moved right: asked for column 10 when 12
        // are taken, it starts at 12. Pieces must therefore be put from left to right.
        if (position < printed) position = printed;
        // A piece that would take the line past the limit is left out whole and not cut, so none
        // of its inline codes is split. The 2 is for the code added in front of it.
        if (text.size() + static_cast<size_t>(position - printed) + piece.size() + 2 > kMaxHeadingLine) return;
        text.append(static_cast<size_t>(position - printed), ' ');
        printed = position;
        text += "\xCE" "r";
        text += piece;
        printed += MT_String_Length(piece);
    }
};

int printed_width(std::string_view s) { return Kav_Printed_Width(s); }

// `which` is the pass, 0 or 1, and -1 means there is nothing to search in it. Column mode 3 is the
// one that uses both passes, for the largest and the smallest magnitude. Modes not listed search
// for the largest value.
int mode_of(int column_mode, int which) {
    // Column extreme mode to the search modes of Kav_Find_Extreme_Row.
    switch (column_mode) {
        case 0: return -1;
        case -1: return which == 0 ? 1 : -1;
        case 2: return which == 0 ? 2 : -1;
        case -2: return which == 0 ? 3 : -1;
        case 3: return which == 0 ? 2 : 3;
        default: return which == 0 ? 0 : -1;
    }
}

}  // namespace

KavTableState& Kav_Table_State() { return g_t; }
// Also drops the footnotes and combination texts, so pointers obtained from Kav_Combination_Text
// must not be used afterwards.
void Kav_Table_Reset_State() { g_t = KavTableState{}; }

// Returns null for an ordinary number, which is how callers tell the two apart. The test needs the
// stored value: once multiplied by a factor, a special value is no longer recognised.
const char* Kav_Special_Value_Text(double v) {
    struct Special {
        double value;
        const char* text;
    };
    static const Special kSpecial[] = {{-1e100, "-\xEC  "}, {1e100, " \xEC  "}, {2e100, "n.e. "},
                                       {3e100, "auto"},     {-3e100, "    "},   {-2e100, "---"}};
    for (const auto& s : kSpecial)
        if (Round_To_Decimals(v - s.value, 2) == 0.0) return s.text;
    return nullptr;
}

// Existing columns are discarded and replaced by default ones. A negative count gives an empty
// list.
void Kav_Alloc_Columns(int count, std::vector<KavColumn>& columns) {
    if (count < 0) count = 0;
    columns.assign(static_cast<size_t>(count), KavColumn{});
    g_t.Allocated_Columns = count;
}

void Kav_Set_Long_Table_Rows(int n) { g_t.Long_Table_Rows = n; }
void Kav_Set_Tables_On(bool on) { g_t.tables_on = on; }

int Kav_Column_Kind(const KavColumn& column) {
    return (is_txt(column) || is_char(column) || is_gew(column) || is_zz(column)) ? 0 : 1;
}

// Modes 0 and 1 look for the largest and smallest value, 2 and 3 for the largest and smallest
// magnitude. The result is -1 when no row qualifies. For {3, -5, 5} mode 0 gives row 2 but mode 2
// gives row 1, because the first of equal keys is kept.
int Kav_Find_Extreme_Row(int mode, int rows, std::span<const double> values, std::span<const int> mask) {
    int best = -1;
    double best_value = 0.0;
    for (int i = 0; i < rows && static_cast<size_t>(i) < values.size(); ++i) {
        // An empty mask admits all rows, while a mask that is too short shuts out the rows beyond
        // its end.
        if (static_cast<size_t>(i) < mask.size() && !mask[static_cast<size_t>(i)]) continue;
        if (static_cast<size_t>(i) >= mask.size() && !mask.empty()) continue;
        double v = values[static_cast<size_t>(i)];
        if (is_special(v)) continue;
        double key = (mode == 2 || mode == 3) ? std::fabs(v) : v;
        bool better = best < 0 || ((mode == 0 || mode == 2) ? key > best_value : key < best_value);
        if (better) {
            best = i;
            best_value = key;
        }
    }
    return best;
}

// Returns the new number of footnotes, 0 if an argument is null or the mark is already listed, and
// -1 if the key is listed under another mark. Marks are cut to 9 bytes before they are compared,
// so longer ones that differ only after that count as the same.
int Kav_Add_Footnote(int key, const char* mark, const char* text) {
    if (!mark || !text) return 0;
    std::string m = std::string(mark).substr(0, 9);
    bool key_listed = false;
    for (const auto& f : g_t.footnotes) {
        if (f.mark == m) return 0;
        // The key match is just remembered here, because a later entry may still carry the same
        // mark, and that result takes precedence.
        if (f.key == key) key_listed = true;
    }
    if (key_listed) return -1;
    g_t.footnotes.push_back({key, m, std::string(text).substr(0, 199), 0});
    return static_cast<int>(g_t.footnotes.size());
}

int Kav_Footnote_Count() { return static_cast<int>(g_t.footnotes.size()); }
void Kav_Clear_Footnotes() { g_t.footnotes.clear(); }

namespace {

int widest_mark() {
    int w = 0;
    for (const auto& f : g_t.footnotes) w = std::max(w, MT_String_Length(f.mark));
    return w;
}

// The footnote mark of a cell, padded to the widest mark; counts the use.
std::string footnote_mark(const KavColumn& c, int row, int mark_width, bool count_use) {
    // A column without footnote keys gets no room for marks at all, in line with Column_Widths,
    // which widens just the columns that have keys.
    if (c.footnote_keys.empty() || mark_width == 0) return {};
    std::string mark;
    if (row >= 0 && static_cast<size_t>(row) < c.footnote_keys.size()) {
        int key = c.footnote_keys[static_cast<size_t>(row)];
        for (auto& f : g_t.footnotes)
            if (f.key == key) {
                // Write_End prints the footnotes whose count is above zero, so this is what brings
                // a footnote under the table.
                if (count_use) f.uses += 1;
                mark = f.mark;
                break;
            }
    }
    int pad = mark_width - MT_String_Length(mark);
    // A cell without a mark gets blanks of the same width, otherwise the columns to its right
    // would shift.
    if (mark.empty()) return std::string(static_cast<size_t>(mark_width), ' ');
    return "\xCE/" + mark + "\xCE" "r" + std::string(static_cast<size_t>(std::max(pad, 0)), ' ');
}

std::string number_cell(const KavColumn& c, double v, int width) {
    // Has to come before the multiplication by the factor, which would turn a special value into a
    // huge ordinary number.
    if (const char* special = Kav_Special_Value_Text(v)) return right_align(special, width);
    // In columns with this area unit a value of practically zero shows a dash in the middle of the
    // cell, at index 3 for a width of 7. The minimum of one character keeps the index valid for
    // width 0, which Column_Widths passes.
    if (c.unit.find("cm\xCE/2") != std::string::npos && std::fabs(v) < 1e-8) {
        std::string s(static_cast<size_t>(std::max(width, 1)), ' ');
        s[static_cast<size_t>(std::max(width, 1) / 2)] = '-';
        return s;
    }
    return formatNumber(c.factor * v, c.decimals == 0 ? 16 : 0, width, 0, c.decimals);
}

}  // namespace

// Produces one cell, normally cell_width + 1 printed columns wide: a leading blank, the body and
// the room for the footnote mark, which is part of cell_width. The positions in Column_Widths rely
// on that extra blank. A call also counts the use of the cell's footnote, so it isn't a pure
// formatting function.
std::string Kav_Format_Cell(const KavColumn& c, int row, int cell_width, bool marked, bool bold, int footnote_width) {
    int width = cell_width - footnote_width;
    std::string mark = footnote_mark(c, row, footnote_width, true);
    if (is_txt(c)) {
        std::string text;
        if (row >= 0 && static_cast<size_t>(row) < c.texts.size()) text = c.texts[static_cast<size_t>(row)];
        if (text.size() > 999) text = "?????";
        int n = std::max(width - 1, 0);
        // Bytes taken by inline codes are added to the allowance so that they don't use up visible
        // room. With width 10, n is 9; a text of 12 bytes including 3 code bytes prints 9
        // characters and is kept whole.
        int code_bytes = static_cast<int>(text.size()) - MT_String_Length(text);
        int cut_to = n + code_bytes;
        if (static_cast<int>(text.size()) > cut_to) text.resize(static_cast<size_t>(cut_to));
        // Measured again because the cut may have changed the printed length.
        int pad = n - MT_String_Length(text);
        return "  " + text + std::string(static_cast<size_t>(std::max(pad, 0)), ' ') + mark;
    }
    std::string body;
    if (is_char(c)) {
        body.assign(static_cast<size_t>(std::max(width, 1)), ' ');
        // The character goes to the middle of the cell, index 2 for a width of 5. A missing entry
        // leaves the cell blank.
        if (row >= 0 && static_cast<size_t>(row) < c.chars.size())
            body[static_cast<size_t>(std::max(width, 1) / 2)] = c.chars[static_cast<size_t>(row)];
        return " " + body + mark;
    }
    if (is_gew(c)) {
        ReinforcingBarRecord bar;
        if (row >= 0 && static_cast<size_t>(row) < c.bars.size()) bar = c.bars[static_cast<size_t>(row)];
        // A count of zero prints an empty cell and a negative count prints dashes. Rows beyond the
        // list use a default record.
        if (bar.count == 0) body.clear();
        else if (bar.count < 0) body = "---  ";
        else {
            int d = kBarDiameters[std::clamp(bar.diameter_index, 0, 11)];
            body = Kav_Format_String(" \xCE" "b\xCE" "u%d \x8C %d", bar.count, d);
            // The bundle size is mentioned from two bars upwards, so 0 and 1 both print as single
            // bars.
            if (bar.bundle >= 2) body += Kav_Format_String(" %der Bnd.", bar.bundle);
            body += "\xCE" "r";
        }
        return " " + right_align(body, width) + mark;
    }
    if (is_zz(c)) {
        // A ZZ column numbers its rows, and its `decimals` field holds the starting number: 5
        // gives 5, 6, 7, while values below 1 start at 1. The row index is that of the full table,
        // so rows left out leave gaps in the numbering.
        int first = c.decimals < 1 ? 1 : c.decimals;
        body = right_align(std::to_string(first + row), width);
        return " " + body + mark;
    }
    body = number_cell(c, value_at(c, row), width);
    // Underlining takes precedence when a cell is both marked and bold.
    if (marked) return " \xCE" "u" + body + "\xCE" "r" + mark;
    if (bold) return " \xCE" "b" + body + "\xCE" "r" + mark;
    return " " + body + mark;
}

namespace {

// One table being written: its columns, the rows it prints, the marked
// cells, the column widths and positions, and the heading lines.
class KavTableWriter {
  public:
    // The columns are held as a span and not copied, so they must outlive the writer. Both counts
    // have to be positive and column_count must not exceed the columns given, which KavTabelle
    // checks beforehand.
    KavTableWriter(KavStream* stream_, int column_count_, int row_count_, std::span<const KavColumn> columns_,
                   int extreme_cell_, int flags_, int reference_column_)
        : stream(stream_), column_count(column_count_), row_count(row_count_), columns(columns_),
          nc(static_cast<size_t>(column_count_)), nr(static_cast<size_t>(row_count_)), extreme_cell(extreme_cell_),
          flags(flags_), reference_column(reference_column_) {}

    // Rows to print.
    void Rows_To_Print(std::span<const int> print_rows) {
        print.assign(nr, 1);
        // Either flag reduces the table to chosen rows, starting from none. 0x100 keeps the rows
        // with the largest or smallest value of a numeric column, and 0x10 adds the rows needed to
        // follow the course of the values.
        if (flags & (0x10 | 0x100)) {
            std::fill(print.begin(), print.end(), 0);
            std::vector<int> all(nr, 1);
            for (size_t c = 0; c < nc; ++c) {
                if (!numeric(c)) continue;
                for (int mode : {0, 1}) {
                    int r = Kav_Find_Extreme_Row(mode, row_count, columns[c].values, all);
                    if (r >= 0) print[static_cast<size_t>(r)] = 1;
                }
            }
            if (flags & 0x10) {
                // The first and last rows are kept so that the reduced table still covers the
                // whole range.
                print[0] = 1;
                print[nr - 1] = 1;
                for (size_t c = 0; c < nc; ++c) {
                    if (!numeric(c)) continue;
                    for (size_t r = 0; r + 1 < nr; ++r) {
                        // Comparing values rounded to the column's decimals keeps tiny numerical
                        // differences from bringing in extra rows.
                        double a = rounded(c, r), b = rounded(c, r + 1);
                        if (r + 2 < nr) {
                            double cc = rounded(c, r + 2);
                            double d1 = b - a, d2 = cc - b;
                            // A change of direction keeps the turning point: for 1, 3, 2 the
                            // differences are 2 and -1, so the middle row is printed.
                            if (d1 != 0 && d2 != 0 && (d1 > 0) != (d2 > 0)) print[r + 1] = 1;
                        }
                        // Where the sign changes, the rows on both sides are kept, so that the
                        // reader can see between which two the zero lies.
                        if (a != 0 && b != 0 && (a > 0) != (b > 0)) print[r] = print[r + 1] = 1;
                        // Two neighbouring rows with the same reference value but different
                        // results form a jump, such as 4 and 7 both at 2.50, and both are kept. A
                        // negative reference_column turns this test off.
                        if (reference_column >= 0 && static_cast<size_t>(reference_column) < nc &&
                            rounded(static_cast<size_t>(reference_column), r) ==
                                rounded(static_cast<size_t>(reference_column), r + 1) &&
                            a != b)
                            print[r] = print[r + 1] = 1;
                    }
                }
            }
        }
        // The caller's list is applied last and can just remove rows: a zero drops even an extreme
        // row, and a one doesn't bring back a row left out above. Rows beyond the end of the list
        // are unaffected.
        for (size_t r = 0; r < nr; ++r)
            if (r < print_rows.size() && print_rows[r] == 0) print[r] = 0;
    }

    // Marked cells.
    void Marked_Cells() {
        // Needs `print` from Rows_To_Print, because the searches use it as their mask. A mark then
        // falls on a row selected for printing and not on a larger value that is left out.
        underline.assign(nc, std::vector<char>(nr, 0));
        bold.assign(nc, std::vector<char>(nr, 0));
        for (size_t c = 0; c < nc; ++c) {
            if (!numeric(c)) continue;
            for (int which = 0; which < 2; ++which) {
                // The first mode of a column leads to underlining and the second to bold type. The
                // two passes let one mode mark two cells.
                int m1 = mode_of(columns[c].extreme_mode_1, which), m2 = mode_of(columns[c].extreme_mode_2, which);
                if (m1 >= 0) {
                    int r = Kav_Find_Extreme_Row(m1, row_count, columns[c].values, print);
                    if (r >= 0) underline[c][static_cast<size_t>(r)] = 1;
                }
                if (m2 >= 0) {
                    int r = Kav_Find_Extreme_Row(m2, row_count, columns[c].values, print);
                    if (r >= 0) bold[c][static_cast<size_t>(r)] = 1;
                }
            }
            for (size_t r = 0; r < nr && r < columns[c].row_bold.size(); ++r)
                if (columns[c].row_bold[r]) bold[c][r] = 1;
        }
        // With 5 columns, 3 marks the largest value of the third column and -3 its smallest, 6 the
        // largest of the whole table and -6 the smallest. Zero marks nothing.
        if (extreme_cell != 0) {
            auto mark_over_all = [&](int mode) {
                int best_c = -1, best_r = -1;
                double best = 0;
                for (size_t c = 0; c < nc; ++c) {
                    if (!numeric(c)) continue;
                    int r = Kav_Find_Extreme_Row(mode, row_count, columns[c].values, print);
                    if (r < 0) continue;
                    // Columns are compared by their stored values, before the factor is applied.
                    double v = value_at(columns[c], r);
                    if (best_c < 0 || (mode == 0 ? v > best : v < best)) {
                        best_c = static_cast<int>(c);
                        best_r = r;
                        best = v;
                    }
                }
                if (best_c >= 0) underline[static_cast<size_t>(best_c)][static_cast<size_t>(best_r)] = 1;
            };
            // Tested first, because these two numbers, which mark both the largest and the
            // smallest value, would otherwise be taken for "greater than the column count".
            if (extreme_cell == 9999 || extreme_cell == 999999) {
                mark_over_all(0);
                mark_over_all(1);
            } else if (extreme_cell > column_count) {
                mark_over_all(0);
            } else if (extreme_cell < -column_count) {
                mark_over_all(1);
            } else {
                // Column numbers in extreme_cell count from 1, so that the sign can choose between
                // largest and smallest.
                size_t c = static_cast<size_t>(std::abs(extreme_cell) - 1);
                int r = Kav_Find_Extreme_Row(extreme_cell > 0 ? 0 : 1, row_count, columns[c].values, print);
                if (r >= 0) underline[c][static_cast<size_t>(r)] = 1;
            }
        }
    }

    // Column widths.
    void Column_Widths() {
        // The counts start afresh for each table, so a footnote used in an earlier table isn't
        // printed again under this one. This must happen before Write_Rows counts the uses.
        for (auto& f : g_t.footnotes) f.uses = 0;
        int mark_width = widest_mark();
        widths.assign(nc, 0);
        marks.assign(nc, 0);
        for (size_t c = 0; c < nc; ++c) {
            const KavColumn& col = columns[c];
            int w = col.width;
            // Unless flag 0x80 is set, headings and units can widen a column. The heading of the
            // first column is left out of this, though its unit still counts.
            if (!(flags & 0x80)) {
                if (c > 0) w = std::max(w, printed_width(heading_text(col)) + 1);
                w = std::max(w, printed_width(unit_text(col)) + 1);
            }
            // With flag 0x20 the value of greatest magnitude in the full column, rows not printed
            // included, sets the width plus one spare character.
            if ((flags & 0x20) && numeric(c)) {
                double largest = 0;
                for (size_t r = 0; r < nr; ++r) {
                    double v = value_at(col, static_cast<int>(r));
                    if (!is_special(v) && std::fabs(col.factor * v) > std::fabs(largest)) largest = col.factor * v;
                }
                w = std::max(w, static_cast<int>(formatNumber(largest, col.decimals == 0 ? 16 : 0, 0, 0, col.decimals).size()) + 1);
            }
            if (numeric(c)) {
                // `width` is a minimum: a value wider than its cell would run
                // into the next column and the renderings would cut the number
                // at the column boundary, so the column takes the widest value
                // it prints.
                for (size_t r = 0; r < nr; ++r)
                    if (print[r]) w = std::max(w, static_cast<int>(number_cell(col, value_at(col, static_cast<int>(r)), 0).size()));
            }
            // Room for the marks is added after the body's width has been settled, and
            // Kav_Format_Cell takes it off again by way of marks[c].
            if (!col.footnote_keys.empty()) {
                marks[c] = mark_width;
                w += mark_width;
            }
            // The lower limit of 1 matters later, as Write_Sums indexes into a string of this
            // width.
            widths[c] = std::clamp(w, 1, 255);
        }
        start.assign(nc, 0);
        // The extra 1 is the leading blank of a cell. Widths 3, 8 and 6 start at 0, 4 and 13.
        for (size_t c = 1; c < nc; ++c) start[c] = start[c - 1] + widths[c - 1] + 1;
    }

    // Heading lines.
    void Heading_Lines() {
        // A group heading of '=' continues the group on its left. Without at least one such column
        // the group line is dropped, even if other columns carry group headings.
        has_group = false;
        for (size_t c = 1; c < nc; ++c)
            if (!columns[c].group_heading.empty() && columns[c].group_heading[0] == '=') has_group = true;
        if (has_group) {
            for (size_t c = 0; c < nc;) {
                size_t end = c + 1;
                while (end < nc && !columns[end].group_heading.empty() && columns[end].group_heading[0] == '=') ++end;
                const std::string& g = columns[c].group_heading;
                if (!g.empty() && g[0] != '=') {
                    // The title is centred over the full span of its columns. With starts 4 and 13
                    // and widths 8 and 6 the span is 13 + 6 - 4 = 15, and a title 7 wide begins at
                    // 4 + 4 = 8.
                    int span_width = start[end - 1] + widths[end - 1] - start[c];
                    int tw = printed_width(g);
                    group_line.put(start[c] + static_cast<int>(std::lround((span_width - tw) / 2.0)), g);
                }
                c = end;
            }
        }
        auto place = [&](HeadingLine& line, size_t c, const std::string& text, char align) {
            if (text.empty()) return;
            int tw = printed_width(text);
            int pos;
            if (align == '-') pos = start[c] + 1;
            else if (align == '+') pos = start[c] + widths[c] - tw;
            else {
                pos = start[c] + static_cast<int>(std::lround((widths[c] - tw) / 2.0));
                // Moves the heading of a decimal column towards the digits before the point. For
                // width 10, 2 decimals and a text 3 wide, centring gives 4 but this gives 10 - 2 -
                // 3 = 5, and the larger is used.
                if (columns[c].decimals > 0 && numeric(c)) pos = std::max(pos, start[c] + widths[c] - columns[c].decimals - tw);
            }
            line.put(pos, text);
        };
        for (size_t c = 0; c < nc; ++c) {
            char align = columns[c].heading.empty() ? ' ' : columns[c].heading[0];
            // Any other first character belongs to the heading itself and means centring. Units
            // are centred regardless of the heading's sign.
            place(heading_line, c, heading_text(columns[c]), align == '-' || align == '+' ? align : ' ');
            place(unit_line, c, unit_text(columns[c]), ' ');
        }
    }

    void Write_Heading(std::span<const int> header_counts, std::span<const std::string> header_lines) {
        if (!(flags & 0x4)) KAV_setYPositionCM(stream, 1, 0.1);
        int a = header_counts.size() > 0 ? header_counts[0] : 0, b = header_counts.size() > 1 ? header_counts[1] : 0,
            cgroup = header_counts.size() > 2 ? header_counts[2] : 0;
        size_t header_total = static_cast<size_t>(std::max(a, 0) + std::max(b, 0) + std::max(cgroup, 0));
        // The counts are written only if there are three of them and enough lines to match.
        // Otherwise three zeros go out, so the counts don't announce lines that fail to follow.
        if (header_counts.size() >= 3 && header_total <= header_lines.size()) {
            stream->Printf("#SHOWTABLE\n %d %d %d\n", a, b, cgroup);
            for (size_t i = 0; i < header_total; ++i) stream->Printf(" %s\n", header_lines[i].c_str());
        } else {
            stream->Printf("#SHOWTABLE\n 0 0 0\n");
        }
        int boundaries = 0;
        for (size_t c = 0; c + 1 < nc; ++c)
            if (columns[c].boundary) ++boundaries;
        // The first number is that of the heading lines and the last that of the boundaries. With
        // flag 0x1 the second number is 0, and this has to agree with the unit line being left out
        // at the end of this method.
        stream->Printf((flags & 0x1) ? " %d 0 -1 -1 %d" : " %d 1 -1 -1 %d", has_group ? 2 : 1, boundaries);
        if (flags & 0x8) stream->Printf(" 0 0 0 0 0 0 0 %d", 2);
        stream->Printf("\n");
        if (nc > 1) {
            int position = 0;
            for (size_t c = 0; c + 1 < nc; ++c) {
                // Widths add up over columns without a boundary too, so a boundary falls exactly
                // where the next column starts: widths 3 and 8 give 4 and 13.
                position += widths[c] + 1;
                if (columns[c].boundary) stream->Printf(" %f", static_cast<double>(position));
            }
            stream->Printf("\n");
        }
        if (has_group) stream->Printf(" %s\n", group_line.text.c_str());
        stream->Printf(" %s\n", heading_line.text.c_str());
        if (!(flags & 0x1)) stream->Printf(" %s\n", unit_line.text.c_str());
    }

    void Write_Rows(std::span<const int> rule_rows, std::span<const int> group_rules) {
        std::vector<size_t> order;
        for (size_t r = 0; r < nr; ++r)
            if (print[r]) order.push_back(r);
        // The order is reversed before the last row is determined, so "last" means lowest on the
        // page.
        if (flags & 0x200) std::reverse(order.begin(), order.end());
        size_t last_printed = order.empty() ? 0 : order.back();
        for (size_t r : order) {
            // Flag 0x2 skips rows whose numeric cells are all zero after rounding or hold special
            // values. Text alone doesn't keep a row.
            if (flags & 0x2) {
                bool any = false;
                for (size_t c = 0; c < nc; ++c)
                    if (numeric(c) && !is_special(value_at(columns[c], static_cast<int>(r))) && rounded(c, r) != 0) any = true;
                if (!any) continue;
            }
            std::string line;
            for (size_t c = 0; c < nc; ++c)
                line += Kav_Format_Cell(columns[c], static_cast<int>(r), widths[c], underline[c][r], bold[c][r] && !underline[c][r],
                                        marks[c]);
            // The line is passed as an argument and not as the format, because a percent sign in a
            // cell would otherwise be read as a format code.
            stream->Printf("%s", line.c_str());
            // Rules are looked up by the original row index, so they stay with their row when
            // others are left out or the order is reversed.
            if (r < group_rules.size() && group_rules[r]) stream->Printf("\n \xCE{\xCEL 0 -1 -1 %f %f }", 0.5, 0.5);
            if (r < rule_rows.size() && rule_rows[r] && r != last_printed)
                stream->Printf(" \xCE{\xCEL 0 -1 -1 %f %f }", 1.0, 1.0);
            stream->Printf("\n");
        }
    }

    // The sum line of the columns that sum.
    void Write_Sums() {
        bool any_sum = false;
        for (size_t c = 0; c < nc; ++c)
            if (columns[c].sum) any_sum = true;
        if (any_sum) {
            std::string line;
            bool first_blank = true;
            for (size_t c = 0; c < nc; ++c) {
                const KavColumn& col = columns[c];
                if (col.sum && numeric(c)) {
                    double total = 0;
                    bool not_existing = false;
                    // The sum runs over the full column, including rows that aren't printed, and
                    // applies the factor row by row.
                    for (size_t r = 0; r < nr; ++r) {
                        double v = value_at(col, static_cast<int>(r));
                        // One value of the "n.e." kind makes the whole sum "n.e.", while other
                        // special values are simply passed over.
                        if (Round_To_Decimals(v - 2e100, 2) == 0.0) not_existing = true;
                        if (!is_special(v)) total += col.factor * v;
                    }
                    KavColumn sum_col = col;
                    // The total already contains the factor, so number_cell must not multiply by
                    // it again.
                    sum_col.factor = 1.0;
                    sum_col.footnote_keys.clear();
                    std::string cell = not_existing ? right_align("n.e. ", widths[c]) : number_cell(sum_col, total, widths[c]);
                    line += " " + cell;
                } else {
                    std::string blanks(static_cast<size_t>(widths[c]), ' ');
                    if (first_blank) {
                        // The sum sign goes into the first column that isn't summed: at the right
                        // edge of a row-number column, otherwise at the second character, or the
                        // first if the column is one wide.
                        size_t at = is_zz(col) ? blanks.size() - 1 : std::min<size_t>(1, blanks.size() - 1);
                        blanks[at] = '\xB2';
                        first_blank = false;
                    }
                    line += " " + blanks;
                }
            }
            stream->Printf("%s \xCE{\xCEL 0 -1 -1 %f %f }\n", line.c_str(), 0.0, 0.0);
        }
    }

    // The end of the table, its footnotes and notes.
    void Write_End(std::span<const std::string> notes) {
        stream->Printf("#END_OF_TEXT\n");
        // Flag 0x4 suppresses this spacing together with the one before the table in
        // Write_Heading.
        if (!(flags & 0x4)) KAV_setYPositionCM(stream, 1, -0.4);

        if (!g_t.footnotes.empty()) {
            // Space is reserved for the whole footnote list, which is an upper limit, since the
            // loop below leaves out footnotes that no cell used.
            KAV_reserveSpaceCM(stream, static_cast<double>(g_t.footnotes.size()) * KAV_SMALL_LINE);
            KAV_setYPositionCM(stream, 1, -0.114);
            for (const auto& f : g_t.footnotes)
                if (f.uses > 0) Kav_Text_Small(stream, "\xCE/%s\xCE" "r %s", f.mark.c_str(), f.text.c_str());
            KAV_setYPositionCM(stream, 1, 0.228);
        }
        if (!notes.empty()) {
            KAV_reserveSpaceCM(stream, static_cast<double>(notes.size()) * KAV_SMALL_LINE);
            KAV_setYPositionCM(stream, 1, -0.19);
            for (const auto& n : notes) Kav_Text_Small(stream, "%s", n.c_str());
            KAV_setYPositionCM(stream, 1, 0.19);
        }
        // Counterpart of the 640 that KavTabelle sets for flag 0x40 before the table.
        if (flags & 0x40) KAV_setFlags(stream, 896);
    }

  private:
    KavStream* stream;
    const int column_count;
    const int row_count;
    std::span<const KavColumn> columns;
    const size_t nc;
    const size_t nr;
    const int extreme_cell;
    const int flags;
    const int reference_column;

    // Kept as int because it is passed directly as the mask to Kav_Find_Extreme_Row.
    std::vector<int> print;
    // Indexed by column first, then by row.
    std::vector<std::vector<char>> underline, bold;
    // `marks` is the share of `widths` reserved for footnote marks, not an addition to it.
    std::vector<int> widths, marks;
    std::vector<int> start;
    bool has_group = false;
    HeadingLine group_line, heading_line, unit_line;

    bool numeric(size_t c) const { return Kav_Column_Kind(columns[c]) != 0; }
    double rounded(size_t c, size_t r) const {
        return Round_To_Decimals(value_at(columns[c], static_cast<int>(r)), columns[c].decimals);
    }
};

}  // namespace


// Returns 1 when a table was written and 0 when nothing was. A missing stream, switched-off tables
// or empty dimensions end it silently, whereas too few columns also produce a message.
int KavTabelle(KavStream* stream, int column_count, int row_count, std::span<const KavColumn> columns,
               std::span<const int> print_rows, std::span<const int> rule_rows, int extreme_cell, int flags,
               std::span<const int> header_counts, std::span<const std::string> header_lines,
               std::span<const std::string> notes, std::span<const int> group_rules, int reference_column) {
    if (!stream || !g_t.tables_on || column_count <= 0 || row_count <= 0) return 0;
    if (static_cast<size_t>(column_count) > columns.size()) {
        // More columns asked for than described: the table cannot be written.
        Set_Message_Mode(0);
        Output_Message_Text("Fehler in Funktion 'KavTabelle': zu wenig Spalten allociert!");
        return 0;
    }
    if (column_count > g_t.Allocated_Columns) g_t.Allocated_Columns = column_count;

    // Flags at the start.
    if (flags & 0x400) KAV_setFlags(stream, 896);
    else if ((flags & 0x40) || row_count >= g_t.Long_Table_Rows) KAV_setFlags(stream, 640);

    KavTableWriter table(stream, column_count, row_count, columns, extreme_cell, flags, reference_column);
    // The order is fixed: marks need the rows to print, widths need those rows as well, heading
    // positions need the widths, and the footnotes at the end need the uses counted while the rows
    // are written.
    table.Rows_To_Print(print_rows);
    table.Marked_Cells();
    table.Column_Widths();
    table.Heading_Lines();
    table.Write_Heading(header_counts, header_lines);
    table.Write_Rows(rule_rows, group_rules);
    table.Write_Sums();
    table.Write_End(notes);
    return 1;
}

// The defaults print all rows without rules. A negative row count is treated as zero.
void Kav_Init_Table_Options(KavTableOptions& options, int rows) {
    options = KavTableOptions{};
    size_t n = static_cast<size_t>(std::max(rows, 0));
    options.print_rows.assign(n, 1);
    options.rule_rows.assign(n, 0);
    options.group_rules.assign(n, 0);
}

void Kav_Free_Table_Options(KavTableOptions& options) { options = KavTableOptions{}; }

// Short form without header lines or extreme marking. Rows come before columns here, while
// KavTabelle takes the columns first. Null options are replaced by local defaults that live until
// the call ends.
int Kav_Table(KavStream* stream, int rows, int column_count, std::span<const KavColumn> columns,
              const KavTableOptions* options) {
    KavTableOptions defaults;
    if (!options) {
        Kav_Init_Table_Options(defaults, rows);
        options = &defaults;
    }
    return KavTabelle(stream, column_count, rows, columns, options->print_rows, options->rule_rows, 0, options->flags,
                      {}, {}, options->notes, options->group_rules, options->reference_column);
}

// c and d are limited to the range 0 to 1 within the cell, whereas a and b are passed on as given.
void Kav_Cell_Frame_Line(KavStream* stream, double a, double b, double c, double d) {
    if (stream)
        stream->Printf(" \xCE{\xCEL 0 %f %f %f %f } ", a, b, std::clamp(c, 0.0, 1.0), std::clamp(d, 0.0, 1.0));
}

void Kav_Cell_Frame_Rule(KavStream* stream, double x) {
    x = std::clamp(x, 0.0, 1.0);
    if (stream) stream->Printf(" \xCE{\xCEL 0 -1 -1 %f %f }", x, x);
}

void Kav_Cell_Frame_Double_Rule(KavStream* stream, double x) {
    // The limit applies to the middle of the pair before the offsets are added, so 0.5 gives rules
    // at 0.4 and 0.6.
    x = std::clamp(x, 0.0, 1.0);
    if (!stream) return;
    stream->Printf(" \xCE{\xCEL 0 -1 -1 %f %f } ", x - 0.1, x - 0.1);
    stream->Printf(" \xCE{\xCEL 0 -1 -1 %f %f } ", x + 0.1, x + 0.1);
}

void Kav_Cell_Fill(KavStream* stream, bool dark, int pattern, double a, double b, double c, double d) {
    if (!stream) return;
    // The range check has to precede the addition for dark cells, which would otherwise push a
    // valid pattern over 64. A dark pattern 10 becomes 3850.
    if (pattern > 64) pattern = 0;
    if (dark) pattern += 3840;
    // c and d may come in either order and are sorted here.
    double lo = std::clamp(std::min(c, d), 0.0, 1.0), hi = std::clamp(std::max(c, d), 0.0, 1.0);
    stream->Printf(" \xCE{\xCER %d %f %f %f %f } ", pattern, a, b, lo, hi);
}

void Kav_Cell_Fill_Full(KavStream* stream, bool dark, int pattern) {
    if (!stream) return;
    if (pattern > 64) pattern = 0;
    if (dark) pattern += 3840;
    stream->Printf(" \xCE{\xCER %d -1 -1 -1 -1} ", pattern);
}

void Kav_Print_Value_Table(KavStream* stream, std::span<const KavValueRecord> records) {
    if (!stream || records.empty()) return;
    size_t name_width = 0, unit_width = 0, cells = 0;
    for (const auto& r : records) {
        // Names and units are cut before measuring, exactly as they are cut when printed below.
        // The padding there subtracts the same lengths from these maxima and so can't go below
        // zero.
        name_width = std::max(name_width, static_cast<size_t>(MT_String_Length(r.name.substr(0, 45))));
        unit_width = std::max(unit_width, static_cast<size_t>(MT_String_Length(r.unit.substr(0, 15))));
        cells = std::max(cells, r.cells.size());
    }
    // Widths are gathered over all records first, so that cells at the same position line up
    // although every record brings its own column settings.
    std::vector<int> cell_width(cells, 0);
    for (const auto& r : records)
        for (size_t i = 0; i < r.cells.size(); ++i) cell_width[i] = std::max(cell_width[i], r.cells[i].width);
    KAV_setYPositionCM(stream, 1, 0.1);
    // The table has no heading lines. The boundaries follow the name, the unit and each cell
    // except the last, so three cells give 2 + 2 = 4.
    stream->Printf("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1 %d\n", static_cast<int>(cells + 1));
    // The 1 is the blank in front of the name, and the 2 added below are the blanks between name
    // and unit.
    double position = static_cast<double>(name_width + 1);
    stream->Printf(" %f", position);
    position += static_cast<double>(unit_width + 2);
    stream->Printf(" %f", position);
    for (size_t i = 0; i + 1 < cells; ++i) {
        position += cell_width[i] + 1;
        stream->Printf(" %f", position);
    }
    stream->Printf("\n");
    for (size_t k = 0; k < records.size(); ++k) {
        const auto& r = records[k];
        // For bar cells the unit "GEW" is a kind and not a text to show, so its place is filled
        // with blanks.
        bool bar = r.unit == "GEW";
        std::string name = r.name.substr(0, 45);
        std::string n = bar ? "\xCE" "u\xCE" "b" + name + "\xCE" "r\xCE" "u" : "\xCE" "b" + name + "\xCE" "r";
        n += std::string(name_width - static_cast<size_t>(MT_String_Length(name)), ' ');
        std::string unit = r.unit.substr(0, 15);
        std::string u = bar ? std::string() : unit + "\xCE" "r";
        size_t printed = bar ? 0 : static_cast<size_t>(MT_String_Length(unit));
        u += std::string(unit_width - std::min(printed, unit_width), ' ');
        std::string line = " " + n + "  " + u;
        // Each cell is a column of its own whose first row holds the value, hence row 0.
        for (size_t i = 0; i < r.cells.size(); ++i) line += Kav_Format_Cell(r.cells[i], 0, cell_width[i], false, false, 0);
        stream->Printf("%s", line.c_str());
        if (k + 1 < records.size()) stream->Printf(" \xCE{\xCEL 0 -1 -1 %f %f }", 1.0, 1.0);
        stream->Printf("\n");
    }
    stream->Printf("#END_OF_TEXT\n");
    KAV_setYPositionCM(stream, 1, -0.4);
}

// The factors start at 1.0, so every load case enters every combination unchanged until the caller
// alters them. Load cases are numbered from 1.
void Kav_Init_Combination_Table(int load_cases, int combinations, KavCombinationTable& table) {
    table = KavCombinationTable{};
    table.load_cases = std::clamp(load_cases, 0, 100000);
    table.combinations = std::clamp(combinations, 0, 100000);
    size_t cells = static_cast<size_t>(table.load_cases) * static_cast<size_t>(table.combinations);
    table.factor_1.assign(cells, 1.0);
    table.factor_2.assign(cells, 1.0);
    for (int i = 0; i < table.load_cases; ++i) table.load_case_numbers.push_back(i + 1);
}

void Kav_Free_Combination_Table(KavCombinationTable& table) { table = KavCombinationTable{}; }

const char* Kav_Combination_Text(int i) {
    if (i < 0 || static_cast<size_t>(i) >= g_t.combination_texts.size()) return "???";
    return g_t.combination_texts[static_cast<size_t>(i)].c_str();
}

void Kav_Print_Combination_Table(KavStream* stream, const KavCombinationTable& t) {
    const size_t n = static_cast<size_t>(std::max(t.load_cases, 0)), m = static_cast<size_t>(std::max(t.combinations, 0));
    // Factors are stored combination by combination, at j * n + i. Tables with too few factors are
    // refused here, before the earlier texts are cleared.
    if (t.factor_1.size() < n * m || t.factor_2.size() < n * m) return;
    g_t.combination_texts.clear();
    auto case_name = [&](size_t i) {
        int number = i < t.load_case_numbers.size() ? t.load_case_numbers[i] : static_cast<int>(i + 1);
        return t.load_case_name ? t.load_case_name(number) : Kav_Format_String("Lf%d", number);
    };
    auto factor = [](double f) { return formatNumber(f, 0, 5, 0, 2) + "\xCE/.\xCEr"; };
    size_t longest = 1;
    for (size_t j = 0; j < m; ++j) {
        // Load cases grouped by their two factors, in the order of first appearance.
        std::vector<std::pair<std::pair<double, double>, std::vector<size_t>>> groups;
        for (size_t i = 0; i < n; ++i) {
            double a = t.factor_1[j * n + i], b = t.factor_2[j * n + i];
            // A zero in either factor takes the load case out of the combination.
            if (a == 0.0 || b == 0.0) continue;
            auto it = std::find_if(groups.begin(), groups.end(), [&](auto& g) { return g.first == std::make_pair(a, b); });
            if (it == groups.end()) groups.push_back({{a, b}, {i}});
            else it->second.push_back(i);
        }
        std::string text;
        for (const auto& [f, cases] : groups) {
            // Factors of exactly 1 aren't written. If Lf1 has factors 1 and 1 while Lf2 and Lf3
            // have 1.5 and 1, the text is Lf1, a plus sign, the factor 1.50 and then (Lf2+Lf3).
            std::string prefix = (f.first != 1.0 ? factor(f.first) : "") + (f.second != 1.0 ? factor(f.second) : "");
            std::string list;
            for (size_t i : cases) list += case_name(i) + "+";
            list.pop_back();
            if (prefix.empty()) text += list + "+";
            else if (cases.size() > 1) text += prefix + "(" + list + ")+";
            else text += prefix + list + "+";
        }
        // Removes the plus sign left after the last group. The text is empty when all load cases
        // dropped out.
        if (!text.empty()) text.pop_back();
        if (text.size() > 75) text.resize(75);
        longest = std::max(longest, static_cast<size_t>(MT_String_Length(text)));
        g_t.combination_texts.push_back(text);
    }
    bool named = !t.names.empty();
    std::vector<KavColumn> cols;
    KavColumn lk;
    lk.heading = "LK";
    lk.unit = "ZZ";
    lk.width = 3;
    cols.push_back(lk);
    auto text_column = [&](const char* heading, int width, const std::vector<std::string>& texts) {
        KavColumn c;
        c.heading = heading;
        c.unit = "TXT";
        c.width = width;
        c.decimals = width;
        c.texts = texts;
        cols.push_back(c);
    };
    if (named) text_column("Bezeichnung", 30, t.names);
    text_column("Bemessungssit.", 15, t.situations);
    // A text cell prints one character less than its width, so the longest text needs one more.
    text_column("Faktorisierung", static_cast<int>(std::min<size_t>(longest, 75)) + 1, g_t.combination_texts);
    KAV_setFlags(stream, 640);
    // Flag 0x1 leaves out the unit line, and the 9 used with names adds 0x8, which extends the
    // format line.
    KavTabelle(stream, static_cast<int>(cols.size()), static_cast<int>(m), cols, {}, {}, 0, named ? 9 : 1, {}, {}, {});
    KAV_setFlags(stream, 896);
}
