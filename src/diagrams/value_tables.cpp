// Result value tables of one part of the result view, written as "#SHOWTABLE"
// blocks of the print file with the layout of a table format: a point table
// (one row per vertex in a clipping window), grid tables (one row per occupied
// grid point or grid cell) and an object table (one row per object with
// values).

#include "diagrams/value_tables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "diagrams/line_tables.h"
#include "diagrams/view_choice.h"
#include "geometry/geo_group.h"
#include "geometry/geometric.h"
#include "geometry/grids.h"
#include "geometry/points.h"
#include "base/component_files.h"
#include "platform/files.h"
#include "platform/frame.h"
#include "printlist/kav_render.h"
#include "geometry/plane_params.h"
#include "views/view_elements.h"
#include "views/view_vertices.h"
#include "views/view_vertices_2d.h"

namespace {

// Turns the result values of one part into table text. Each table writer fills the header cells,
// writes the header, passes over the part's objects or the grid built from them, and ends with a
// footer holding the value ranges. The footer call follows even when the header or a row failed,
// and the failure shows in the result. Visitor callbacks get their state through an untyped
// pointer, so a visit record must live until its pass ends. The show functions write the same
// tables to a temporary file, read that back for display and then remove it.
constexpr int Footer_Max_Values = 24;
constexpr char Filler_Section = static_cast<char>(0xA7);
// A hexadecimal escape in a string takes in all hexadecimal digits that follow it. The characters
// after each escape here are not such digits, so every escape stays a single byte.
constexpr const char* Mark_Open = "\xCE(\xCEu";
constexpr const char* Mark_Close = "\xCE)";

// Formats with one argument or none and writes the result. The text is built completely before it
// is written, so a failed format leaves nothing of this piece in the output. The argument list is
// shared by all calls, which therefore must not overlap.
bool Print_Parsed_Piece(TableOutput out, const FormatTemplate& t, const FormatArg* arg) {
    // One list of arguments for every cell of every table, its room kept.
    static std::vector<FormatArg> args;
    // Clearing keeps the list's memory but drops the argument of the previous cell, which would
    // otherwise come first in this one.
    args.clear();
    if (arg) args.push_back(*arg);
    std::string text;
    if (!t.format(args, text)) return false;
    return out.write(text);
}

// Parses the piece on every call. It serves the marked and filled cells, where a piece is cut
// after its conversion and the cut parts have no parsed form in the row plan.
bool Print_Piece(TableOutput out, std::string_view piece, const FormatArg* arg) {
    return Print_Parsed_Piece(out, FormatTemplate::parse(piece), arg);
}

// A row template cut into its pieces (0 up to the second conversion, k from
// the k-th conversion on), each parsed; kept by the template's text, as a
// table writes hundreds of rows from one template.
struct RowPlan {
    // The search key: a plan is found again by the full text of its template, so two formats with
    // equal row templates share one plan.
    std::string text;
    // False when the template could not be parsed; both lists below are then empty and no row may
    // be printed from the plan.
    bool ok = false;
    // The pieces joined in order give the template text again, so printing them one by one loses
    // none of the fixed text between columns.
    std::vector<std::string> pieces;
    // Holds the parsed form of pieces[k] at the same index k; both lists have the same length.
    std::vector<FormatTemplate> parsed;
};

// Looks the template up and builds its plan on the first use. The plans sit behind pointers, so a
// returned reference survives growth of the list. It ends when a later call with a new text
// empties the full list, so a caller must not keep it over another call.
const RowPlan& Row_Plan(const std::string& text) {
    static std::vector<std::unique_ptr<RowPlan>> plans;
    for (const auto& p : plans)
        if (p->text == text) return *p;
    // Bounds the list at 64 plans. All of them are dropped at once, and the templates still in use
    // are parsed again at their next row.
    if (plans.size() >= 64) plans.clear();
    auto plan = std::make_unique<RowPlan>();
    plan->text = text;
    const FormatTemplate whole = FormatTemplate::parse(text);
    // A template that does not parse is stored too, so later rows with it fail at the lookup
    // without another parse.
    plan->ok = whole.ok;
    if (whole.ok) {
        const auto& conv = whole.conversions;
        const std::string_view all(text);
        // With no conversion or just one there is nothing to cut, and the whole text is piece 0.
        if (conv.size() < 2) {
            plan->pieces.emplace_back(all);
        } else {
            // Text in front of the first conversion stays with piece 0. For example "%3d: %6.2f
            // %6.2f" has conversions at 0, 5 and 11 and gives "%3d: ", "%6.2f " and "%6.2f".
            plan->pieces.emplace_back(all.substr(0, conv[1].start));
            for (std::size_t k = 1; k < conv.size(); ++k) {
                // A piece ends where the next conversion starts; the last one runs to the end of
                // the template and keeps the closing text.
                const std::size_t end = k + 1 < conv.size() ? conv[k + 1].start : all.size();
                plan->pieces.emplace_back(all.substr(conv[k].start, end - conv[k].start));
            }
        }
        // Parsed only after the list of pieces is complete, so the two lists line up index by
        // index.
        for (const std::string& piece : plan->pieces) plan->parsed.push_back(FormatTemplate::parse(piece));
    }
    plans.push_back(std::move(plan));
    return *plans.back();
}

// Width of a printf conversion ("%-8.2f" gives 8; none gives 0).
int Spec_Width(std::string_view spec) {
    // Starts behind the percent sign and passes over the flags. A leading zero is not among them,
    // but it does no harm: "%08d" reads 0 and then 8, which gives 8.
    std::size_t i = 1;
    while (i < spec.size() && std::strchr(" #+-", spec[i])) ++i;
    // The loop stops once the width has reached 1000, so a long run of digits cannot overflow:
    // "%12345d" gives 1234. A width given as an asterisk has no digits and counts as 0.
    int w = 0;
    while (i < spec.size() && spec[i] >= '0' && spec[i] <= '9' && w < 1000) w = w * 10 + (spec[i++] - '0');
    return w;
}

std::string Filled_Field(int w, char filler) {
    int blanks, fillers;
    if (w < 1) {
        // Without a width there is no field to fill, and four fillers stand alone.
        blanks = 0;
        fillers = 4;
    } else if (w <= 2) {
        blanks = 0;
        fillers = w;
    } else if (w <= 4) {
        blanks = 1;
        fillers = w - 1;
    } else if (w <= 6) {
        blanks = 2;
        fillers = w - 2;
    } else if (w <= 8) {
        blanks = 3;
        fillers = w - 3;
    } else {
        // Wide fields get no more than six fillers; width 12 gives six blanks and six fillers. At
        // width 9 this gives three blanks, as many as at width 8.
        blanks = w - 6;
        fillers = 6;
    }
    return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(static_cast<std::size_t>(fillers), filler);
}

}  // namespace

// ---- rows ---------------------------------------------------------------------

bool Write_Table_Row(TableOutput out, const TableFormat* format, int templateIndex, const int* ints, int intCount,
                     const float* values, int valueCount, const std::int32_t* status) {
    // Prints the integers and then the values, each with the next piece of the row template, and
    // ends the line itself. An unknown template index, or a template that does not parse, fails
    // before anything is written.
    if (!format || templateIndex < 0 || templateIndex >= static_cast<int>(format->rows.size())) return false;
    const RowPlan& plan = Row_Plan(TableFormat::rowTemplate(format, templateIndex));
    if (!plan.ok) return false;
    const std::vector<std::string>& pieces = plan.pieces;
    // Runs on from the integers to the values, so the first value takes the piece behind the last
    // integer.
    std::size_t next = 0;
    // A null integer list prints nothing and uses up no piece, whatever count is given; the values
    // then start at piece 0.
    for (int i = 0; i < intCount && ints; ++i, ++next) {
        if (next >= pieces.size()) continue;  // a template with fewer columns prints what it has
        const FormatArg arg = static_cast<long long>(ints[i]);
        if (!Print_Parsed_Piece(out, plan.parsed[next], &arg)) return false;
    }
    // A row without values ends here. Pieces that no integer has used are not printed, not even
    // their fixed text.
    if (valueCount <= 0) return out.write("\n");
    if (!values) return false;
    for (int i = 0; i < valueCount; ++i, ++next) {
        if (next >= pieces.size()) continue;
        const std::string_view piece = pieces[next];
        // Without a status list every value counts as present and is printed plainly.
        const std::int32_t s = status ? status[i] : ROW_VALUE_PRESENT;
        const FormatArg arg = static_cast<double>(values[i]);
        // The common case uses the piece parsed in advance. Only marked or absent values go on to
        // the slower path below, which cuts the piece apart.
        if (!status || ((s & ROW_VALUE_PRESENT) && !(s & ROW_VALUE_MARKED))) {
            if (!Print_Parsed_Piece(out, plan.parsed[next], &arg)) return false;
            continue;
        }
        // The cut below counts from the start of the piece, so the conversion must stand there.
        // Pieces from the second on begin that way by construction. Piece 0 does so only when the
        // template has no text before its first conversion; otherwise a marked or absent value in
        // it fails the row.
        if (piece.empty() || piece[0] != '%') return false;
        const FormatTemplate p = FormatTemplate::parse(piece);
        if (!p.ok || p.conversions.empty() || p.conversions[0].start != 0) return false;
        const std::size_t specLength = p.conversions[0].length;
        // Separates the number from the fixed text behind it: "%8.2f |" splits into a conversion
        // of length 5 and the rest " |".
        const std::string_view rest = piece.substr(specLength);
        // The marks enclose only the formatted number. The text behind it is printed after the
        // closing mark and stays unmarked.
        if (s & ROW_VALUE_PRESENT) {
            if (!out.write(Mark_Open) || !Print_Piece(out, piece.substr(0, specLength), &arg) ||
                !out.write(Mark_Close) || !Print_Piece(out, rest, nullptr))
                return false;
        } else {
            // An absent value is never printed as a number; its status picks the filler. When
            // several fill bits are set, the section filler wins over the dash and the dash over
            // the blank. A status with none of them shows question marks.
            const char filler = (s & ROW_FILL_SECTION) ? Filler_Section
                                : (s & ROW_FILL_DASH)  ? '-'
                                : (s & ROW_FILL_BLANK) ? ' '
                                                       : '?';
            // Only the width of the conversion counts here, not its precision: a dash for "%8.2f"
            // becomes three blanks and five dashes.
            if (!out.write(Filled_Field(Spec_Width(p.conversions[0].spec), filler)) ||
                !Print_Piece(out, rest, nullptr))
                return false;
        }
    }
    // The line break is written here for every row with values, even when the template had fewer
    // pieces than there were values.
    return out.write("\n");
}

// Without integers and values the cell-by-cell writer would put out just a line break. Such a row
// is therefore handed to the format as a whole, so that its fixed text appears.
bool Write_Row_Or_Plain(TableOutput out, TableFormat* format, int templateIndex, const int* ints, int intCount,
                        const float* values, int valueCount, const std::int32_t* status) {
    if (intCount > 0 || valueCount > 0)
        return Write_Table_Row(out, format, templateIndex, ints, intCount, values, valueCount, status);
    return TableFormat::printRow(format, templateIndex, out, {});
}

// Calls the busy hook when one is set. The grid fills call it for each object as well, because a
// long time can pass there before the first row is written.
void Table_Row_Written() {
    if (IsBusyFct) IsBusyFct();
}

// ---- footers and cells -----------------------------------------------------------

void Format_Footer_Lines(TableFormat* format, int count, const float* minima, const float* maxima) {
    if (!format || count < 0 || count > Footer_Max_Values) return;
    std::vector<FormatArg> lows, highs;
    for (int i = 0; i < count; ++i) {
        lows.emplace_back(static_cast<double>(minima ? minima[i] : 0.0f));
        highs.emplace_back(static_cast<double>(maxima ? maxima[i] : 0.0f));
    }
    TableFormat::printFooterLine(format, 1, 0, lows);
    TableFormat::printFooterLine(format, 1, 1, highs);
}

// The header goes out before any row, when the ranges are not known yet. The footer lines are
// formatted with zeros first and again with the real ranges after the rows. The count must match
// that of the later call.
bool Write_Table_Header(TableOutput out, TableFormat* format, int footerValues) {
    Format_Footer_Lines(format, footerValues, nullptr, nullptr);
    return TableFormat::writeHeader(format, out, false);
}

// Puts the x and y extent in front of the n value columns. With n = 3 the minima are xmin, ymin
// and three lower bounds, five in all. An empty box or range prints as 0 rather than with its
// unset bounds. The two extra columns count towards the limit of 24, so n may be at most 22.
void Format_Window_Footer(TableFormat* format, int n, const Box3D& box, const RangeArray& ranges) {
    std::vector<float> minima{box.empty ? 0.0f : box.xmin, box.empty ? 0.0f : box.ymin};
    std::vector<float> maxima{box.empty ? 0.0f : box.xmax, box.empty ? 0.0f : box.ymax};
    for (int i = 0; i < n; ++i) {
        const Box1D& r = ranges.at(i);
        minima.push_back(r.empty ? 0.0f : r.lo);
        maxima.push_back(r.empty ? 0.0f : r.hi);
    }
    Format_Footer_Lines(format, n + 2, minima.data(), maxima.data());
}

void Fill_Part_Name_Cell(TableFormat* format, const Geometric* part) {
    int group = 1, line = 0;
    if (!TableFormat::findCell(format, 0, group, line)) return;
    // The returned text may lie in this buffer, so the buffer must live until the header line has
    // been printed.
    std::array<char, 80> label{};
    const char* text = part ? part->getLabel(label) : nullptr;
    // The cell is filled only for a part with a positive number and a label that is not empty, and
    // only when the format allows it. Otherwise it is cleared, so that a format used for several
    // parts does not keep the name of the one before.
    if (!(format->options & FORMAT_NO_PART_CELL) && part && part->number() > 0 && text && *text) {
        const char* name = part->name();
        TableFormat::printHeaderLine(format, group, line, Format_Args(text, name ? name : ""));
    } else {
        TableFormat::clearHeaderLine(format, group, line);
    }
}

// These tables have no path to print; clearing the cell removes what an earlier use of the format
// may have left in it.
void Fill_Path_Cell(TableFormat* format) {
    int group = 2, line = 0;
    if (TableFormat::findCell(format, 1, group, line)) TableFormat::clearHeaderLine(format, group, line);
}

// Uses cell 2, which the grid tables fill with their spacing and origin instead. One limit above
// zero is enough to print both; with neither the cell is cleared.
void Fill_Tolerance_Cell(TableFormat* format, float percent, float absolute) {
    int group = 2, line = 1;
    if (!TableFormat::findCell(format, 2, group, line)) return;
    if (percent > 0 || absolute > 0)
        TableFormat::printHeaderLine(format, group, line,
                                     Format_Args(static_cast<double>(percent), static_cast<double>(absolute)));
    else
        TableFormat::clearHeaderLine(format, group, line);
}

// ---- values -----------------------------------------------------------------------

ValueRead Read_Object_Values(const Geometric* object, std::span<const int> codes, float* values,
                             std::int32_t* status) {
    // Reads the codes in order and gives up at the first one that is neither present nor empty. A
    // status of exactly Value_Error stops the whole pass, any other skips just this object. The
    // lists may be partly filled by then, so callers use them only after Ok.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        VALUE_STATUS s = Value_Missing;
        const float v = object->value(&s, codes[i], 0);
        if (!(s & (Value_Present | Value_Empty))) return s == Value_Error ? ValueRead::Stop : ValueRead::Skip;
        values[i] = v;
        // The object's status word is passed on unchanged as the cell status of the row, so the
        // bits for present, marked and fill must mean the same in both sets.
        status[i] = s;
    }
    return ValueRead::Ok;
}

bool Accumulate_Max_Abs_Values(const Geometric* point, std::span<const int> codes, float* maxima,
                               std::int32_t* statusUnion) {
    // Raises the largest absolute value of each code; values -7 and 5 give 7. A code without a
    // usable value ends this point but answers true, so the pass goes on; only an error answers
    // false. Codes read before that point have already counted.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        VALUE_STATUS s = Value_Missing;
        const float v = point->value(&s, codes[i], 0);
        if (statusUnion) statusUnion[i] |= s;
        if (!(s & (Value_Present | Value_Empty))) return s != Value_Error;
        if (s & Value_Present) maxima[i] = std::max(maxima[i], std::fabs(v));
    }
    return true;
}

// ---- point table --------------------------------------------------------------------

namespace {

// The state shared by both passes of the point table. It is initialised by position, so the order
// of the fields must match the braces in Write_Point_Table.
struct PointVisit {
    TableOutput out;
    TableFormat* format;
    // Refers to the caller's list and owns nothing; that list must outlive the visit.
    std::span<const int> codes;
    int n;
    GeoGroup* part;
    PointFilterFn filter;
    Box2D window;
    // One limit per code. The starting value 0 lets every present value through, because an
    // absolute value is never below it.
    std::vector<float> thresholds;
    std::vector<float> maxima;
    std::vector<std::int32_t> statusUnion;
    // This list and the status list have two more entries than there are codes: x and y come
    // first, and code i is at i + 2.
    std::vector<float> values;
    std::vector<std::int32_t> status;
    RangeArray ranges;
    Box3D box;
    // Set by the visitors, because the writer does not use the result of the visit itself.
    bool failed = false;
};

// The vertex of an object mapped into the part's coordinates, null when the
// filter gives none or it lies outside the window.
Point* Window_Point(PointVisit& v, Geometric* object, Vec3f& mapped) {
    Point* point = v.filter(object);
    if (!point) return nullptr;
    const Vec3f position = point->position();
    // The position is mapped first, since the window is given in the part's own coordinates. The
    // mapped position is left with the caller, who prints it.
    geoMapPoint(&mapped, v.part, &position);
    if (!v.window.contains(mapped.x, mapped.y)) return nullptr;
    return point;
}

// First pass, run only for a percentage limit. Objects without a point in the window answer true,
// so that the visit goes on to the next one.
bool Max_Abs_Of_Point(Geometric* object, void* data) {
    auto& v = *static_cast<PointVisit*>(data);
    Vec3f mapped;
    Point* point = Window_Point(v, object, mapped);
    if (!point) return true;
    if (!Accumulate_Max_Abs_Values(point, v.codes, v.maxima.data(), v.statusUnion.data())) {
        v.failed = true;
        return false;
    }
    return true;
}

bool Write_Point_Row(Geometric* object, void* data) {
    auto& v = *static_cast<PointVisit*>(data);
    Vec3f mapped;
    Point* point = Window_Point(v, object, mapped);
    if (!point) return true;
    const int count = static_cast<int>(v.codes.size());
    // Reading starts behind the two places kept for x and y, which are filled only when the row is
    // printed.
    switch (Read_Object_Values(point, v.codes, v.values.data() + 2, v.status.data() + 2)) {
    case ValueRead::Stop:
        v.failed = true;
        return false;
    // A point that lacks one of the values gives no row and does not touch the footer ranges.
    case ValueRead::Skip:
        return true;
    case ValueRead::Ok:
        break;
    }
    // One value at or above its own limit is enough, and the row then shows all its columns,
    // including those below their limits.
    bool shown = false;
    for (int i = 0; i < count; ++i)
        if ((v.status[static_cast<std::size_t>(i + 2)] & Value_Present) &&
            std::fabs(v.values[static_cast<std::size_t>(i + 2)]) >= v.thresholds[static_cast<std::size_t>(i)])
            shown = true;
    // Extent and ranges grow before the row is tested against the limits, so the footer also
    // covers points whose rows are left out.
    v.box.extend(mapped);
    Widen_Column_Ranges(v.ranges, v.n, v.values.data() + 2, v.status.data() + 2, count);
    if (!shown) return true;
    v.values[0] = mapped.x;
    v.values[1] = mapped.y;
    // Coordinates carry the plain present status, so they are never marked or replaced by fillers.
    v.status[0] = v.status[1] = ROW_VALUE_PRESENT;
    const int number = point->number();
    if (!Write_Table_Row(v.out, v.format, 0, &number, 1, v.values.data(), count + 2, v.status.data())) {
        v.failed = true;
        return false;
    }
    Table_Row_Written();
    return true;
}

}  // namespace

bool Write_Point_Table(TableOutput out, TableFormat* format, std::span<const int> codes, int n, GeoGroup* part,
                       PointFilterFn pointFilter, const Box2D& window, float percent, float absolute) {
    if (!out || !format || !part || !pointFilter || n < 0) return false;
    const std::size_t count = codes.size();
    // Filled in the order of the fields: limits, maxima and status union have one entry per code,
    // values and status two more, and the ranges one per footer column.
    PointVisit v{out, format, codes, n, part, pointFilter, window, std::vector<float>(count, 0.0f),
                 std::vector<float>(count, 0.0f), std::vector<std::int32_t>(count, 0),
                 std::vector<float>(count + 2, 0.0f), std::vector<std::int32_t>(count + 2, 0), RangeArray(n), Box3D{}};
    Fill_Part_Name_Cell(format, part);
    Fill_Path_Cell(format);
    Fill_Tolerance_Cell(format, percent, absolute);
    bool ok = Write_Table_Header(out, format, n + 2);
    // The percentage needs the maxima first, hence a pass of its own before the rows. With 5
    // percent and a maximum of 200 the limit is 10. A column whose maximum is 0 gets 0.001, so its
    // zero values do not bring up a row.
    if (ok && percent > 0) {
        part->visit(Max_Abs_Of_Point, &v, true, false);
        for (std::size_t i = 0; i < count; ++i)
            v.thresholds[i] = v.maxima[i] > 0 ? static_cast<float>(percent * 0.01 * v.maxima[i]) : 0.001f;
    }
    // Applied after the percentage, so the stricter limit wins: 10 from the percentage and 12
    // absolute give 12.
    if (absolute > 0)
        for (float& t : v.thresholds) t = std::max(t, absolute);
    // An error in the first pass means the limits are incomplete, and no rows are written.
    if (ok && !v.failed) part->visit(Write_Point_Row, &v, true, false);
    Format_Window_Footer(format, n, v.box, v.ranges);
    // The footer call stands before the old result in the condition; the other way round a failed
    // header would suppress it.
    ok = TableFormat::writeFooter(format, out) && ok;
    return ok && !v.failed;
}

bool Write_Point_Table_Full(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                            PointFilterFn pointFilter, const Box2D& window, float percent, float absolute) {
    return Write_Point_Table(out, format, codes, static_cast<int>(codes.size()), part, pointFilter, window, percent,
                             absolute);
}

bool Write_Point_Table_Paired(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                              PointFilterFn pointFilter, const Box2D& window, float percent, float absolute) {
    // The codes form two halves that share their footer columns: six codes give three columns.
    return Write_Point_Table(out, format, codes, static_cast<int>(codes.size()) / 2, part, pointFilter, window,
                             percent, absolute);
}

// ---- object table ----------------------------------------------------------------------

namespace {

// The object table's counterpart to the point visit. Its rows have no coordinates, so value i
// belongs to code i without an offset.
struct ObjectVisit {
    TableOutput out;
    TableFormat* format;
    std::span<const int> codes;
    int n;
    MemberFilterFn filter;
    int flags;
    std::vector<float> values;
    std::vector<std::int32_t> status;
    RangeArray ranges;
    bool failed = false;
};

bool Write_Object_Row(Geometric* object, void* data) {
    auto& v = *static_cast<ObjectVisit*>(data);
    // A null filter accepts every object; a rejected one is passed over and the visit continues.
    if (v.filter && !v.filter(object, 0)) return true;
    switch (Read_Object_Values(object, v.codes, v.values.data(), v.status.data())) {
    case ValueRead::Stop:
        v.failed = true;
        return false;
    case ValueRead::Skip:
        return true;
    case ValueRead::Ok:
        break;
    }
    const int count = static_cast<int>(v.codes.size());
    // An object whose values are all empty gets no row, and it is dropped before it can affect the
    // ranges.
    if (std::none_of(v.status.begin(), v.status.end(), [](std::int32_t s) { return (s & Value_Present) != 0; }))
        return true;
    Widen_Column_Ranges(v.ranges, v.n, v.values.data(), v.status.data(), count);
    const int number = object->number();
    // Without the number the values start at the first piece of the template, so the format needs
    // a row template without a number column.
    const bool withNumber = !(v.flags & OBJECT_TABLE_NO_NUMBER);
    if (!Write_Table_Row(v.out, v.format, 0, withNumber ? &number : nullptr, withNumber ? 1 : 0, v.values.data(),
                         count, v.status.data())) {
        v.failed = true;
        return false;
    }
    Table_Row_Written();
    return true;
}

}  // namespace

bool Write_Object_Table(TableOutput out, TableFormat* format, std::span<const int> codes, int n, GeoGroup* part,
                        const Box2D&, MemberFilterFn objectFilter, int flags) {
    if (!out || !format || !part || n < 0) return false;
    ObjectVisit v{out, format, codes, n, objectFilter, flags, std::vector<float>(codes.size(), 0.0f),
                  std::vector<std::int32_t>(codes.size(), 0), RangeArray(n)};
    Fill_Part_Name_Cell(format, part);
    Fill_Path_Cell(format);
    bool ok = Write_Table_Header(out, format, n);
    if (ok) part->visit(Write_Object_Row, &v, true, true);
    // The footer has just the n value columns here, in step with the count given to the header;
    // the two extent columns of the point and grid tables are absent.
    std::vector<float> minima(static_cast<std::size_t>(n)), maxima(static_cast<std::size_t>(n));
    v.ranges.getMinMax(minima, maxima, 0);
    Format_Footer_Lines(format, n, minima.data(), maxima.data());
    ok = TableFormat::writeFooter(format, out) && ok;
    return ok && !v.failed;
}

bool Write_Object_Table_Full(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                             const Box2D& window, MemberFilterFn objectFilter, int flags) {
    return Write_Object_Table(out, format, codes, static_cast<int>(codes.size()), part, window, objectFilter, flags);
}

bool Write_Object_Table_Paired(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                               const Box2D& window, MemberFilterFn objectFilter, int flags) {
    return Write_Object_Table(out, format, codes, static_cast<int>(codes.size()) / 2, part, window, objectFilter,
                              flags);
}

// ---- grid tables ------------------------------------------------------------------------

namespace {

// Carries the callback through the grid's untyped data pointer. It lives in the table writer and
// must stay there while the grid is being filled.
struct PointGridBuild {
    PointInElementFn pointInElement;
};

// Takes ownership of what the callback returns, so the callback must give an object made with new,
// or null when the object does not cover the node.
std::unique_ptr<Geometric> Grid_Point_Factory(Geometric* object, const Float2& node, void* data) {
    auto* build = static_cast<PointGridBuild*>(data);
    return std::unique_ptr<Geometric>(build->pointInElement(object, node[0], node[1]));
}

bool Add_To_Point_Grid(Geometric* object, void* data) {
    static_cast<PointGrid2D*>(data)->addObject(object);
    Table_Row_Written();
    return true;
}

struct CellGridBuild {
    GridAdderFn adder;
};

// The adder receives this build record as its data argument. The cell range offered by the grid is
// not passed on; an adder that needs one asks the grid for it.
std::int32_t Grid_Cell_Adder(Geometric* object, BoxGrid2D* grid, const CellRange*, void* data) {
    return static_cast<CellGridBuild*>(data)->adder(object, grid, data, 0);
}

bool Add_To_Box_Grid(Geometric* object, void* data) {
    static_cast<BoxGrid2D*>(data)->addObject(object);
    Table_Row_Written();
    return true;
}

// Overwrites the same cell that holds the limits in a point table, so one format can serve both
// kinds in turn.
void Fill_Grid_Cell(TableFormat* format, const std::array<float, 2>& spacing, const std::array<float, 2>& origin) {
    int group = 2, line = 1;
    if (TableFormat::findCell(format, 2, group, line))
        TableFormat::printHeaderLine(format, group, line,
                                     Format_Args(static_cast<double>(spacing[0]), static_cast<double>(spacing[1]),
                                                 static_cast<double>(origin[0]), static_cast<double>(origin[1])));
}

// Only the x and y bounds and the empty flag are carried over, which is all the window footer
// reads.
Box3D Window_Box(const Box2D& window) {
    Box3D box;
    box.xmin = window.xmin;
    box.ymin = window.ymin;
    box.xmax = window.xmax;
    box.ymax = window.ymax;
    box.empty = window.empty;
    return box;
}

ValueKeyList Keys_Of(std::span<const int> codes) {
    ValueKeyList keys;
    keys.keys.assign(codes.begin(), codes.end());
    return keys;
}

}  // namespace

bool Write_Grid_Point_Table(TableOutput out, TableFormat* format, std::span<const int> codes, int n, GeoGroup* part,
                            const Box2D& window, const std::array<float, 2>& spacing,
                            const std::array<float, 2>& origin, PointInElementFn pointInElement,
                            Box2D (*elementWindow)(Geometric*)) {
    if (!out || !format || !part || !pointInElement || n < 0) return false;
    PointGridBuild build{pointInElement};
    PointGrid2D grid;
    // Sets the grid up without objects; the visit further down adds them. The grid keeps to the
    // spacing and origin given, and the build record supplies the function that makes a point at a
    // node.
    grid.init(window, Float2{origin[0], origin[1]}, Float2{spacing[0], spacing[1]}, Grid_Point_Factory, &build,
              elementWindow);
    VALUE_STATUS status = Value_Missing;
    // The footer ranges come from the whole part and not from the grid nodes, so they may go
    // beyond the values printed in the rows.
    const RangeArray partRanges = part->valueRanges(&status, Keys_Of(codes), 0);
    RangeArray ranges(n);
    // The test for n above 0 also protects the remainder below from a division by zero.
    for (int i = 0; i < static_cast<int>(codes.size()) && n > 0; ++i) {
        const Box1D& r = partRanges.at(i);
        if (r.empty) continue;
        // With one code per column its full range counts. With paired codes the first half gives
        // the lower bounds and the second half the upper ones. For six codes and n = 3, codes 1
        // and 4 both go to column 1: ranges -5 to 2 and 1 to 9 give -5 to 9.
        if (static_cast<int>(codes.size()) == n || i < n)
            ranges.uniteAt(i % n, static_cast<int>(codes.size()) == n ? r : Box1D{r.lo, r.lo, 0});
        else
            ranges.uniteAt(i % n, Box1D{r.hi, r.hi, 0});
    }
    Fill_Part_Name_Cell(format, part);
    Fill_Path_Cell(format);
    Fill_Grid_Cell(format, spacing, origin);
    bool ok = Write_Table_Header(out, format, n + 2);
    bool failed = false;
    if (ok) {
        part->visit(Add_To_Point_Grid, &grid, true, false);
        const std::size_t count = codes.size();
        std::vector<float> values(count + 2);
        std::vector<std::int32_t> st(count + 2);
        // Rows of the grid form the outer loop, so the table runs through all columns of one grid
        // row before the next. The inner break leaves just one row; the failure flag ends the
        // outer loop.
        for (std::int32_t j = grid.firstRow(); j < grid.firstRow() + grid.rows() && !failed; ++j) {
            for (std::int32_t i = grid.firstColumn(); i < grid.firstColumn() + grid.columns(); ++i) {
                Geometric* p = grid.at(i, j);
                if (!p) continue;
                // A node whose values cannot be read is passed over, also after an error status.
                // Only a failed write ends this table.
                if (Read_Object_Values(p, codes, values.data() + 2, st.data() + 2) != ValueRead::Ok) continue;
                if (std::none_of(st.begin() + 2, st.end(), [](std::int32_t s) { return (s & Value_Present) != 0; }))
                    continue;
                const Vec3f position = p->isKindOf(Point::Class_Desc()) ? static_cast<Point*>(p)->position()
                                                                         : Vec3f{};
                values[0] = position.x;
                values[1] = position.y;
                st[0] = st[1] = ROW_VALUE_PRESENT;
                // Column and row are numbered from 1 at the first line of the grid, wherever its
                // own indices start: with a first column of -2, index 0 prints as 3.
                const int ints[2] = {i - grid.firstColumn() + 1, j - grid.firstRow() + 1};
                if (!Write_Table_Row(out, format, 0, ints, 2, values.data(), static_cast<int>(count + 2), st.data())) {
                    failed = true;
                    break;
                }
                Table_Row_Written();
            }
        }
    }
    // The extent columns show the window that was asked for, not the extent of the nodes found in
    // it.
    Format_Window_Footer(format, n, Window_Box(window), ranges);
    ok = TableFormat::writeFooter(format, out) && ok;
    return ok && !failed;
}

bool Write_Grid_Cell_Table(TableOutput out, TableFormat* format, std::span<const int> codes, int n, GeoGroup* part,
                           const Box2D& window, const std::array<float, 2>& spacing,
                           const std::array<float, 2>& origin, GridAdderFn gridAdder,
                           Box2D (*elementWindow)(Geometric*)) {
    if (!out || !format || !part || !gridAdder || n < 0) return false;
    CellGridBuild build{gridAdder};
    BoxGrid2D grid;
    // The codes are given to the grid at the start, because each cell keeps one range per code and
    // fills them as objects are added.
    grid.init(window, Float2{origin[0], origin[1]}, Float2{spacing[0], spacing[1]}, Keys_Of(codes), Grid_Cell_Adder,
              &build, elementWindow);
    const int count = static_cast<int>(codes.size());
    RangeArray tableRanges(count);
    Fill_Part_Name_Cell(format, part);
    Fill_Path_Cell(format);
    Fill_Grid_Cell(format, spacing, origin);
    bool ok = Write_Table_Header(out, format, n + 2);
    if (ok) {
        part->visit(Add_To_Box_Grid, &grid, true, false);
        for (std::int32_t j = grid.firstRow(); j < grid.firstRow() + grid.rows() && ok; ++j) {
            for (std::int32_t i = grid.firstColumn(); i < grid.firstColumn() + grid.columns(); ++i) {
                const RangeArray* cell = grid.at(i, j);
                if (!cell) continue;
                tableRanges.copyFrom(*cell);
                // The order of the arguments must match the row template: column, row, the near
                // edges, n lower bounds, the far edges, n upper bounds. With n = 3 that makes
                // twelve.
                std::vector<FormatArg> args{static_cast<long long>(i - grid.firstColumn() + 1),
                                            static_cast<long long>(j - grid.firstRow() + 1),
                                            static_cast<double>(grid.columnX(i)), static_cast<double>(grid.rowY(j))};
                for (int k = 0; k < n; ++k) args.emplace_back(static_cast<double>(cell->at(k).lo));
                // The far edge of a cell is the near edge of the next, so the last column and row
                // ask for an index one past the grid.
                args.emplace_back(static_cast<double>(grid.columnX(i + 1)));
                args.emplace_back(static_cast<double>(grid.rowY(j + 1)));
                // Takes the last n codes. For paired codes these are the second half, 3 to 5 of
                // six; with one code per column they are the same codes that gave the lower
                // bounds.
                for (int k = count - n; k < count; ++k) args.emplace_back(static_cast<double>(cell->at(k).hi));
                if (!TableFormat::printRow(format, 0, out, args)) {
                    ok = false;
                    break;
                }
                Table_Row_Written();
            }
        }
    }
    RangeArray footer(n);
    for (int k = 0; k < n; ++k) {
        const Box1D& low = tableRanges.at(k);
        const Box1D& high = tableRanges.at(count - n + k);
        // A column gets a range only when both its lower and its upper code have values; otherwise
        // it stays empty and the footer prints 0.
        if (!low.empty && !high.empty) footer.uniteAt(k, Box1D{low.lo, high.hi, 0});
    }
    Format_Window_Footer(format, n, Window_Box(window), footer);
    ok = TableFormat::writeFooter(format, out) && ok;
    return ok;
}

// ---- show variants ----------------------------------------------------------------------

std::span<const int> Table_Sheet_Position() {
    // Entries counted from 1 as the window reads them; the placement is that
    // of the first call.
    static std::array<int, 13> position = [] {
        std::array<int, 13> p{};
        const ShortBox2D& area = Sheet_Placement_Area.box;
        p[0] = 512;
        p[1] = area.x0;
        p[2] = area.y0;
        p[3] = area.x1;
        p[4] = area.y1;
        // The middle of the area in whole units; the division drops a half, so 101 and 200 give
        // 150.
        p[5] = (area.x0 + area.x1) / 2;
        p[6] = (area.y0 + area.y1) / 2;
        p[9] = 1;
        return p;
    }();
    // Set back at every call, while the rest keeps the values of the first one. The returned view
    // points to this static list and stays valid, but all callers share it.
    position[10] = position[11] = position[12] = 0;
    return position;
}

int Show_Table_File(const std::string& path, const char* title, int titleArg, int sheetArg,
                    const KavTable** tableOut) {
    // A file that cannot be read as a table opens no sheet, but it is still removed below.
    if (std::unique_ptr<KavTable> table = readKAVTableFromFILE(path)) {
        // The caller can reach the table only while the sheet is open. The pointer is reset after
        // the table is deleted, so it does not outlive it.
        if (tableOut) *tableOut = table.get();
        KAVTablePropSheetEx(title, titleArg, table.get(), Table_Sheet_Position(), sheetArg);
        deleteKAVTable(table);
        if (tableOut) *tableOut = nullptr;
    }
    // The result tells only whether the file was removed: 0 when it was, 1 when it is still there.
    // It does not tell whether a table was shown.
    return std::remove(path.c_str()) == 0 ? 0 : 1;
}

namespace {

template <class Writer>
int Show_With(const char* title, int titleArg, int sheetArg, const KavTable** tableOut, Writer write) {
    // Runs the writer at once, before it returns, so the callers' functions may refer to their
    // arguments by reference. Failures up to the commit answer 0, the same as a table shown and
    // removed.
    const std::optional<std::string> path = Component_Filename("TAB.TMP");
    if (!path) return 0;
    // A new file replaces whatever has the name (a link is not followed).
    AtomicFileWriter file(*path);
    if (!file.stream()) return 0;
    const bool written = write(TableOutput(file.stream()));
    // The file must be committed before the next step, which opens it by its name. A table that
    // was not written completely is not committed.
    if (!written || !file.Commit()) return 0;
    return Show_Table_File(*path, title, titleArg, sheetArg, tableOut);
}

}  // namespace

int Show_Point_Table(TableFormat* format, std::span<const int> codes, GeoGroup* part, PointFilterFn pointFilter,
                     const Box2D& window, const char* title, int titleArg, int sheetArg,
                     const KavTable** tableOut) {
    // Tested here as well as in the writer, so that a missing argument does not even create the
    // temporary file.
    if (!format || !part || !pointFilter) return 0;
    return Show_With(title, titleArg, sheetArg, tableOut, [&](TableOutput out) {
        // Both limits are 0, so every point in the window with at least one present value gets a
        // row.
        return Write_Point_Table_Full(out, format, codes, part, pointFilter, window, 0, 0);
    });
}

bool Write_Grid_Point_Table_Full(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                                 const Box2D& window, const std::array<float, 2>& spacing,
                                 const std::array<float, 2>& origin, PointInElementFn pointInElement) {
    return Write_Grid_Point_Table(out, format, codes, static_cast<int>(codes.size()), part, window, spacing, origin,
                                  pointInElement, Element_Window);
}

bool Write_Grid_Point_Table_Paired(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                                   const Box2D& window, const std::array<float, 2>& spacing,
                                   const std::array<float, 2>& origin, PointInElementFn pointInElement) {
    // Halves the number of codes: the first half gives the footer's lower bounds, the second half
    // the upper ones.
    return Write_Grid_Point_Table(out, format, codes, static_cast<int>(codes.size()) / 2, part, window, spacing,
                                  origin, pointInElement, Element_Window);
}

bool Write_Grid_Cell_Table_Full(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                                const Box2D& window, const std::array<float, 2>& spacing,
                                const std::array<float, 2>& origin, GridAdderFn gridAdder) {
    return Write_Grid_Cell_Table(out, format, codes, static_cast<int>(codes.size()), part, window, spacing, origin,
                                 gridAdder, Element_Window);
}

bool Write_Grid_Cell_Table_Paired(TableOutput out, TableFormat* format, std::span<const int> codes, GeoGroup* part,
                                  const Box2D& window, const std::array<float, 2>& spacing,
                                  const std::array<float, 2>& origin, GridAdderFn gridAdder) {
    // With the half count a cell row prints the lower bounds of the first half and the upper
    // bounds of the second.
    return Write_Grid_Cell_Table(out, format, codes, static_cast<int>(codes.size()) / 2, part, window, spacing,
                                 origin, gridAdder, Element_Window);
}

int Show_Grid_Point_Table(TableFormat* format, std::span<const int> codes, GeoGroup* part, const Box2D& window,
                          const std::array<float, 2>& spacing, const std::array<float, 2>& origin,
                          PointInElementFn pointInElement, const char* title, int titleArg, int sheetArg,
                          const KavTable** tableOut) {
    if (!format || !part || !pointInElement) return 0;
    return Show_With(title, titleArg, sheetArg, tableOut, [&](TableOutput out) {
        return Write_Grid_Point_Table_Full(out, format, codes, part, window, spacing, origin, pointInElement);
    });
}

int Show_Grid_Cell_Table(TableFormat* format, std::span<const int> codes, GeoGroup* part, const Box2D& window,
                         const std::array<float, 2>& spacing, const std::array<float, 2>& origin,
                         GridAdderFn gridAdder, const char* title, int titleArg, int sheetArg,
                         const KavTable** tableOut) {
    if (!format || !part || !gridAdder) return 0;
    return Show_With(title, titleArg, sheetArg, tableOut, [&](TableOutput out) {
        return Write_Grid_Cell_Table_Full(out, format, codes, part, window, spacing, origin, gridAdder);
    });
}

// ---- adapters ------------------------------------------------------------------------

Point* As_Point(Geometric* object) {
    // A filter for the point table that accepts every kind of point; other objects give null and
    // are passed over.
    return object && object->isKindOf(Point::Class_Desc()) ? static_cast<Point*>(object) : nullptr;
}

// Accepts nothing, so a point table with this filter consists of its header and footer only.
Point* No_Line_Edge_Point(Geometric*) { return nullptr; }

// Narrower than As_Point: only vertices of areas pass, and other points of the part are left out.
Point* Area_Vertex_Point(Geometric* object) {
    if (!object) return nullptr;
    if (object->isKindOf(FEViewAreaVertex3D::Class_Desc()) || object->isKindOf(FEViewAreaVertex2D::Class_Desc()))
        return static_cast<Point*>(object);
    return nullptr;
}

namespace {
// Finds the parameters of p in an element with N corners, using x and y alone. A missing corner
// counts as not inside.
template <std::size_t N, class Element>
bool Corner_Params(const Element* e, const Vec2f& p, Vec2f* uv) {
    std::array<Vec2f, N> c{};
    for (std::size_t k = 0; k < N; ++k) {
        const Point* corner = e->corner(static_cast<std::int32_t>(k));
        if (!corner) return false;
        const Vec3f q = corner->position();
        // The corners are shifted so that p becomes the origin, which is the point the parameter
        // functions solve for. With p at (10, 5) the corner (12, 5) becomes (2, 0).
        c[k] = Vec2f{q.x - p.x, q.y - p.y};
    }
    if constexpr (N == 3)
        return triangleParamsOfPoint(c[0], c[1], c[2], uv);
    else
        return quadParamsOfPoint(c[0], c[1], c[2], c[3], uv);
}
}  // namespace

Point* Point_In_Element(Geometric* element, float x, float y) {
    if (!element) return nullptr;
    const Vec2f p{x, y};
    Vec2f uv;
    Area* area = nullptr;
    bool inside = false;
    // The flat elements have a parameter search of their own; the spatial ones go through their
    // corners. An element of another kind leaves the area null and gives no point.
    if (element->isKindOf(FEViewTri2D::Class_Desc())) {
        auto* t = static_cast<FEViewTri2D*>(element);
        inside = t->paramsOfPoint(p, &uv);
        area = t;
    } else if (element->isKindOf(FEViewQuad2D::Class_Desc())) {
        auto* q = static_cast<FEViewQuad2D*>(element);
        inside = q->paramsOfPoint(p, &uv);
        area = q;
    } else if (element->isKindOf(FEViewAreaTri3D::Class_Desc())) {
        auto* t = static_cast<FEViewAreaTri3D*>(element);
        inside = Corner_Params<3>(t, p, &uv);
        area = t;
    } else if (element->isKindOf(FEViewAreaQuad3D::Class_Desc())) {
        auto* q = static_cast<FEViewAreaQuad3D*>(element);
        inside = Corner_Params<4>(q, p, &uv);
        area = q;
    }
    if (!inside || !area) return nullptr;
    // The caller owns the new point. It refers to the element by its parameters, so the element
    // must live at least as long.
    return new PointOnArea(area, UV{uv.x, uv.y});
}

Box2D Element_Window(Geometric* element) {
    // Only the area elements of a view part span a window; a node, an edge or
    // a group answers an empty box, so that the grid writers pass over them.
    const bool isElement = element && (element->isKindOf(FEViewAreaTri3D::Class_Desc()) ||
                                       element->isKindOf(FEViewAreaQuad3D::Class_Desc()) ||
                                       element->isKindOf(FEViewTri2D::Class_Desc()) ||
                                       element->isKindOf(FEViewQuad2D::Class_Desc()));
    // The last entry is the empty flag; the four zeros before it are not bounds to be used.
    if (!isElement) return Box2D{0, 0, 0, 0, 1};
    const Box3D b = element->boundingBox();
    if (b.empty) return Box2D{0, 0, 0, 0, 1};
    return Box2D{b.xmin, b.ymin, b.xmax, b.ymax, 0};
}

// The same window in the form of a spatial box: an object that is no area element gives an empty
// one, and no bounds are set for z.
Box3D Element_Box3D(Geometric* element) {
    const Box2D w = Element_Window(element);
    Box3D b;
    b.xmin = w.xmin;
    b.ymin = w.ymin;
    b.xmax = w.xmax;
    b.ymax = w.ymax;
    b.empty = w.empty;
    return b;
}

Vec2f Area_Vertex_Plane_Point(const Point* object) {
    // Takes the plane coordinates stored in the vertex, not its position in space. An object of
    // another kind gives (0, 0).
    const auto* v = dynamic_cast<const FEViewAreaVertex3D*>(object);
    return v ? Vec2f{v->u, v->v} : Vec2f{0, 0};
}

Vec2f Tri_Param_Point(const Area* element, const UV& uv) {
    const auto* t = dynamic_cast<const FEViewAreaTri3D*>(element);
    if (!t) return Vec2f{0, 0};
    const Vec2f a = t->cornerUV1(), b = t->cornerUV2(), c = t->cornerUV3();
    const double u = uv[0], v = uv[1];
    // Starts at the first corner and goes u along the side to the second and v along the side to
    // the third. Corners (0, 0), (4, 0) and (0, 2) with u = 0.5 and v = 0.25 give (2, 0.5).
    return Vec2f{static_cast<float>(a.x + u * (b.x - a.x) + v * (c.x - a.x)),
                 static_cast<float>(a.y + u * (b.y - a.y) + v * (c.y - a.y))};
}

Vec2f Quad_Param_Point(const Area* element, const UV& uv) {
    const auto* q = dynamic_cast<const FEViewAreaQuad3D*>(element);
    if (!q) return Vec2f{0, 0};
    const double s = uv[0], t = uv[1];
    // The four weights add up to 1 and belong to the corners in their order round the element. At
    // s = 0.5 and t = 0 they are 0.5, 0.5, 0 and 0, the middle of the first side.
    const double w[4] = {(1 - s) * (1 - t), s * (1 - t), s * t, (1 - s) * t};
    const Vec2f c[4] = {q->cornerUV1(), q->cornerUV2(), q->cornerUV3(), q->cornerUV4()};
    double x = 0, y = 0;
    for (int i = 0; i < 4; ++i) {
        x += w[i] * c[i].x;
        y += w[i] * c[i].y;
    }
    return Vec2f{static_cast<float>(x), static_cast<float>(y)};
}

int Add_Area_Element_To_Grid(Geometric* object, void* gridPtr, void*, int) {
    auto* grid = static_cast<BoxGrid2D*>(gridPtr);
    // Sorts the object by its kind and hands it to the matching grid function. The flat kinds pass
    // no mapping; the spatial ones pass a function that gives their place in the plane of the
    // grid. Null and other kinds answer 0.
    if (!object || !grid) return 0;
    if (object->isKindOf(FEViewAreaVertex2D::Class_Desc()))
        return BoxGrid2D::addPointValues(static_cast<const Point*>(object), grid, 0, nullptr);
    if (object->isKindOf(FEViewAreaVertex3D::Class_Desc()))
        return BoxGrid2D::addPointValues(static_cast<const Point*>(object), grid, 0, Area_Vertex_Plane_Point);
    // Triangles over their corner parameters (0, 0), (1, 0), (0, 1);
    // quadrilaterals over the unit parameter square.
    const UV t0{0, 0}, t1{1, 0}, t2{0, 1}, q2{1, 1};
    const bool tri2D = object->isKindOf(FEViewTri2D::Class_Desc());
    if (tri2D || object->isKindOf(FEViewAreaTri3D::Class_Desc())) {
        const auto* area = dynamic_cast<const Area*>(object);
        if (!area) return 1;
        return BoxGrid2D::addTriangleValues(area, grid, grid->cellRangeOf(object), 0, t0, t1, t2,
                                            tri2D ? nullptr : Tri_Param_Point);
    }
    const bool quad2D = object->isKindOf(FEViewQuad2D::Class_Desc());
    if (quad2D || object->isKindOf(FEViewAreaQuad3D::Class_Desc())) {
        const auto* area = dynamic_cast<const Area*>(object);
        if (!area) return 1;
        // The corners go round the unit square: (0, 0), (1, 0), (1, 1), (0, 1). This is the order
        // in which Quad_Param_Point weights them, and the two must stay the same.
        return BoxGrid2D::addQuadValues(area, grid, grid->cellRangeOf(object), 0, t0, t1, q2, t2,
                                        quad2D ? nullptr : Quad_Param_Point);
    }
    return 0;
}

int Add_Line_Vertex_To_Grid(Geometric* object, void* grid, void*, int) {
    // Any kind of point is taken, not just vertices of lines, and its values are added without a
    // mapping.
    if (!object || !grid || !object->isKindOf(Point::Class_Desc())) return 0;
    return BoxGrid2D::addPointValues(static_cast<const Point*>(object), static_cast<BoxGrid2D*>(grid), 0, nullptr);
}
