// Line and point loads of the beam.

#include "model/loads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/number_format.h"
#include "base/record_lines.h"
#include "base/textfile.h"

namespace {

// One instance created on first use, behind both Load_Counts and Reset_Load_Counts, so records
// built early already find it.
LoadCounts& load_counts() {
    static LoadCounts c;
    return c;
}

// The rest of the current line (its first 99 characters are kept); false when
// the stream ends before anything of it.
bool read_rest_of_line(std::FILE* f, std::string& rest) {
    rest.clear();
    int c = Read_Char(f);
    if (c == EOF) return false;
    // The loop reads up to and including the line break even when the text is longer than is kept,
    // so the next read starts on the next line. An empty rest before a line break still counts as
    // read.
    for (; c != EOF && c != '\n'; c = Read_Char(f))
        if (rest.size() < 99) rest.push_back(static_cast<char>(c));
    return true;
}

// Up to `n` decimal integers at the start of the text.
int scan_ints(const std::string& text, int* out, int n) {
    // Stops at the first text that is no integer or does not fit an int, and returns how many were
    // found: "12 x" with n = 2 gives 1. Entries of `out` beyond that number are left as they were.
    const char* p = text.c_str();
    int found = 0;
    while (found < n) {
        while (*p == ' ' || *p == '\t' || *p == '\r') ++p;
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p || v < INT32_MIN || v > INT32_MAX) break;
        out[found++] = static_cast<int>(v);
        p = end;
    }
    return found;
}

// Two targets share one word, the first in the low byte: 773 = 3 * 256 + 5 gives target 5 and
// target_2 3.
void set_targets(int word, int& target, int& target_2) {
    target = word & 0xFF;
    target_2 = word >> 8;
}

// The inverse of set_targets. The first target is cut to its low byte, so a value above 255 cannot
// spill into the second.
int target_word(int target, int target_2) { return target_2 * 256 + (target & 0xFF); }

// Ordinates of the load at its start and end as its shape defines them.
void shape_ordinates(const LineLoad& l, double& qa, double& qe) {
    qa = l.qa;
    qe = l.qe;
    // A uniform load takes qa for both ends. A rising triangle has its peak in qe and a falling
    // one in qa, whatever the other field holds; trapezoids keep both values.
    switch (Load_Shape(l.kind)) {
        case SHAPE_UNIFORM:
        case SHAPE_PARTIAL_UNIFORM: qe = qa; break;
        case SHAPE_TRIANGLE_UP:
        case SHAPE_PARTIAL_TRIANGLE_UP: qa = 0; break;
        case SHAPE_TRIANGLE_DOWN:
        case SHAPE_PARTIAL_TRIANGLE_DOWN: qe = 0; break;
        default: break;
    }
}

// Brings a load back to a usable extent after its bars changed. `ramp_margin` must not exceed
// LOAD_MIN_LENGTH: the division below is reached only for longer loads, so its divisor stays
// positive.
void recompute_after_change(LineLoad& l, double ramp_margin) {
    if (Is_Partial_Load(l.kind)) {
        Compute_Line_Load_Extent(l);
        // If the end distances leave nothing of a partial load, they are dropped and the load
        // covers the full stretch between its anchors.
        if (l.length <= LOAD_MIN_LENGTH) {
            l.dist_a = l.dist_e = 0;
            Compute_Line_Load_Extent(l);
        }
        return;
    }
    Compute_Line_Load_Extent(l);
    if (!Is_Ramp_Load(l.kind)) return;
    if (l.length <= LOAD_MIN_LENGTH) {
        l.dist_a = l.dist_e = 0;
        return;
    }
    // Ramps too long for the load shrink in the same ratio until they fit the length less the
    // margin. With 3 m and 2 m on 4 m and a margin of 0.001, f = 5 / 3.999 = 1.25 and the ramps
    // become about 2.4 m and 1.6 m.
    const double f = (l.dist_a + l.dist_e) / (l.length - ramp_margin);
    if (f > 1) {
        l.dist_a /= f;
        l.dist_e /= f;
    }
}

}  // namespace

LoadCounts& Load_Counts() { return load_counts(); }
// Sets the whole struct back, Load_Options included. Records still alive are then no longer
// counted, yet each still subtracts one when it is destroyed.
void Reset_Load_Counts() { load_counts() = LoadCounts{}; }

bool Read_Line_Load_Line(std::FILE* f, LineLoad& l) {
    if (!f) return false;
    // The fields are read in the order in which Write_Line_Load_Line puts them out, so both must
    // change together. On failure the fields before the damaged one have already been overwritten.
    if (!(Scan_Decimal_Int(f, l.kind) && Scan_Decimal_Int(f, l.anchor_a) && Scan_Decimal_Int(f, l.anchor_e) &&
          Scan_Double(f, l.dist_a) && Scan_Double(f, l.dist_e) && Scan_Double(f, l.qa) && Scan_Double(f, l.qe) &&
          Scan_Double(f, l.x_start) && Scan_Double(f, l.length)))
        return false;
    std::string rest;
    if (!read_rest_of_line(f, rest)) return false;
    int word = 0;
    // A line without a target word is accepted and gives targets 0.
    if (scan_ints(rest, &word, 1) == 1) set_targets(word, l.load_target, l.load_target_2);
    else l.load_target = l.load_target_2 = 0;
    // Nine values and the target word, a whole number.
    Record_End(f, 10, 9);
    return true;
}

// The derived start and length are written as well, because the reader expects them as values
// eight and nine.
bool Write_Line_Load_Line(std::FILE* f, const LineLoad& l) {
    return f && Num_Fprintf(f, "%d %d %d %lf %lf %lf %lf %lf %lf %d\n", l.kind, l.anchor_a, l.anchor_e, l.dist_a,
                              l.dist_e, l.qa, l.qe, l.x_start, l.length,
                              target_word(l.load_target, l.load_target_2)) > 0;
}

bool Read_Point_Load_Line(std::FILE* f, PointLoad& p) {
    if (!f) return false;
    if (!(Scan_Decimal_Int(f, p.anchor) && Scan_Double(f, p.offset) && Scan_Double(f, p.value_1) &&
          Scan_Double(f, p.value_2) && Scan_Double(f, p.x)))
        return false;
    std::string rest;
    if (!read_rest_of_line(f, rest)) return false;
    // Kind and target word come from the rest of the line and may be absent: with one number only
    // the kind is set, with none the kind is 0 as well, and missing targets become 0.
    int v[2] = {0, 0};
    const int n = scan_ints(rest, v, 2);
    p.kind = n >= 1 ? v[0] : 0;
    if (n == 2) set_targets(v[1], p.load_target, p.load_target_2);
    else p.load_target = p.load_target_2 = 0;
    // Five values, then kind and target word as whole numbers.
    Record_End(f, 7, 5);
    return true;
}

// Kind and target word stand at the end here, not at the front as for line loads, to match
// Read_Point_Load_Line.
bool Write_Point_Load_Line(std::FILE* f, const PointLoad& p) {
    return f && Num_Fprintf(f, "%d %lf %lf %lf %lf %d %d\n", p.anchor, p.offset, p.value_1, p.value_2, p.x, p.kind,
                              target_word(p.load_target, p.load_target_2)) > 0;
}

void Compute_Line_Load_Extent(LineLoad& l) {
    double end = 0;
    // A partial load is measured inwards from its anchors: with nodes at 0 and 5 m and distances 1
    // and 0.5 m it runs from 1 to 4.5 m. For other shapes the distances do not affect the extent;
    // a ramp load uses them as ramp lengths.
    if (Is_Partial_Load(l.kind)) {
        l.x_start = Bar_Offset_To_X(l.anchor_a, l.dist_a);
        end = Bar_Offset_To_X(l.anchor_e, -l.dist_e);
    } else {
        l.x_start = Bar_Offset_To_X(l.anchor_a, 0);
        end = Bar_Offset_To_X(l.anchor_e, 0);
    }
    l.length = end - l.x_start;
}

void Update_Line_Load_Position(LineLoad& l) {
    // Kept at 0 or more, since std::clamp needs an upper bound that is not below the lower one,
    // even with an empty bar list.
    const int last = std::max(0, Count_Bars() - 1);
    l.anchor_a = std::clamp(l.anchor_a, 0, last);
    l.anchor_e = std::clamp(l.anchor_e, 0, last);
    recompute_after_change(l, 0.001);
}

// Anchors at or behind the new record move up by one: inserting at 2 turns anchors 1 and 3 into 1
// and 4. The extent is not recomputed here.
void Line_Load_Bar_Inserted(LineLoad& l, int index) {
    if (index <= l.anchor_a) ++l.anchor_a;
    if (index <= l.anchor_e) ++l.anchor_e;
}

bool Line_Load_Bar_Deleted(LineLoad& l, int index) {
    if (l.anchor_a > index) --l.anchor_a;
    if (l.anchor_e > index) --l.anchor_e;
    // Deleting record 2 turns anchors 1 and 3 into 1 and 2, but 2 and 3 into 2 and 2. Such a load
    // covers no span and is reported before an extent is computed for it.
    if (l.anchor_a >= l.anchor_e) return false;
    recompute_after_change(l, 0.002);
    return true;
}

void Normalize_Line_Load(LineLoad& l) {
    // Only the ramp load of category 0; ramps of other categories stay as they are.
    if (l.kind != SHAPE_RAMPS) return;
    l.dist_a = std::fabs(l.dist_a);
    l.dist_e = std::fabs(l.dist_e);
    const double end = l.x_start + l.length;
    // Overlapping ramps are made to meet halfway between their inner ends: on 4 m from x = 0,
    // ramps of 3 and 2 m end at 3 and 2, so m = 2.5 and they become 2.5 and 1.5 m.
    if (l.x_start + l.dist_a > end - l.dist_e) {
        const double m = (l.x_start + l.dist_a + end - l.dist_e) / 2;
        l.dist_a = m - l.x_start;
        l.dist_e = end - m;
    }
}

void Update_Point_Load_Position(PointLoad& p) {
    p.anchor = std::clamp(p.anchor, 0, std::max(0, Count_Bars() - 1));
    p.x = Bar_Offset_To_X(p.anchor, p.offset);
    // Taken back from the x just computed, so that anchor, offset and x agree even if
    // Bar_Offset_To_X returned another place than the offset asked for.
    p.offset = p.x - Bar_Offset_To_X(p.anchor, 0);
}

void Point_Load_Bar_Inserted(PointLoad& p, int index) {
    // A load anchored at the place of the new record belongs to the node that moved up, so its
    // index follows.
    if (p.anchor >= index) ++p.anchor;
}

void Point_Load_Bar_Deleted(PointLoad& p, int index) {
    if (p.anchor > index) --p.anchor;
    if (p.anchor == index) {
        p.anchor = 0;
        // Measured from node 0 the offset is x itself, so the load keeps its place on the beam
        // although its node is gone. This needs an x that is up to date.
        p.offset = p.x;
    }
}

namespace {

// Splits a load given by its absolute extent and end ordinates over the spans.
void split_extent(const LineLoad& load, double start, double length, double qa, double qe,
                  const LineLoadSink& sink) {
    if (!(length > 0)) return;
    const double end = start + length;
    const int category = Load_Category(load.kind);
    // Only these two categories are interpolated and turned into partial trapezoids; pieces of the
    // others keep the kind and values of the load.
    const bool linear = category == LOAD_LINE || category == LOAD_AREA;
    double span_start = 0;
    const int spans = Count_Bars() - 1;
    for (int i = 0; i < spans; ++i) {
        // `c` is the end of span i. The loop ends at the first span that starts at or behind the
        // load's end, and spans that end at or before its start give no piece.
        const double c = span_start + Bar_At_Index(i)->length;
        if (!(span_start < end)) break;
        if (c > start) {
            LineLoad piece;
            piece.kind = linear ? (category << 8) | SHAPE_PARTIAL_TRAPEZOID : load.kind;
            piece.load_target = load.load_target;
            piece.load_target_2 = load.load_target_2;
            piece.anchor_a = i;
            piece.anchor_e = i + 1;
            piece.x_start = std::max(start, span_start);
            const double piece_end = std::min(end, c);
            piece.length = piece_end - piece.x_start;
            piece.dist_a = piece.x_start - span_start;
            piece.dist_e = c - piece_end;
            if (linear) {
                // Linear over the whole load, so neighbouring pieces meet at the same value. With
                // spans of 4 m and a load from 2 to 6 m rising from 0 to 8, the pieces carry 0 to
                // 4 and 4 to 8.
                auto at = [&](double x) { return qa + (qe - qa) * (x - start) / length; };
                piece.qa = at(piece.x_start);
                piece.qe = at(piece_end);
            } else {
                piece.qa = load.qa;
                piece.qe = load.qe;
            }
            sink(i, piece);
        }
        span_start = c;
    }
}

}  // namespace

void Split_Line_Load_Pieces(const LineLoad& load, const LineLoadSink& sink) {
    if (!(load.length > 0)) return;
    if (Is_Ramp_Load(load.kind)) {
        // Rising ramp, middle and falling ramp, each a partial trapezoid.
        LineLoad part = load;
        part.kind = (Load_Category(load.kind) << 8) | SHAPE_PARTIAL_TRAPEZOID;
        const double end = load.x_start + load.length;
        // The ramp rises from 0 to qa, the middle runs from qa to qe and the last part falls to 0.
        // A load of 6 m with ramps of 1 and 2 m is cut at 1 and 4 m. Parts of at most
        // LOAD_MIN_LENGTH are left out.
        if (load.dist_a > LOAD_MIN_LENGTH) split_extent(part, load.x_start, load.dist_a, 0, load.qa, sink);
        const double middle = load.length - load.dist_a - load.dist_e;
        if (middle > LOAD_MIN_LENGTH) split_extent(part, load.x_start + load.dist_a, middle, load.qa, load.qe, sink);
        if (load.dist_e > LOAD_MIN_LENGTH) split_extent(part, end - load.dist_e, load.dist_e, load.qe, 0, sink);
        return;
    }
    double qa = 0, qe = 0;
    // The shape has to be turned into end values first, as split_extent interpolates between them
    // and ignores the shape.
    shape_ordinates(load, qa, qe);
    split_extent(load, load.x_start, load.length, qa, qe, sink);
}

void Split_Point_Load_Piece(const PointLoad& load, const PointLoadSink& sink) {
    const int spans = Count_Bars() - 1;
    if (spans < 1) return;
    double c = 0;
    int span = 0;
    for (; span < spans; ++span) {
        c += Bar_At_Index(span)->length;
        // Stops at the first span whose end is not before the load, so a load right on an inner
        // node goes to the span on its left: with two spans of 4 m, x = 4 gives span 0.
        if (!(c < load.x)) break;
    }
    // A load behind the last node, for instance by rounding, ran through the whole loop and is put
    // on the last span.
    span = std::min(span, spans - 1);
    // The piece is filled field by field, so links and graphics of the load stay behind; anchor,
    // offset and x still refer to the whole beam.
    PointLoad piece;
    piece.kind = load.kind;
    piece.load_target = load.load_target;
    piece.load_target_2 = load.load_target_2;
    piece.anchor = load.anchor;
    piece.offset = load.offset;
    piece.value_1 = load.value_1;
    piece.value_2 = load.value_2;
    piece.x = load.x;
    sink(span, piece);
}
