// Edges of the result view.

#include "views/view_edges.h"

#include <istream>
#include <ostream>

#include "objects/streams.h"

// Stores, reads back and orders the line elements of a result view. Writing goes from base to
// derived: description, segment, then the two line parameters, and the stream constructors take
// the fields in that same order, so writer and reader must change together. Reading into an
// existing object first builds a fresh one from the stream and then copies its fields over.
// Segments cut across an area additionally point at two points inside themselves, which copying
// and reading have to look after.
ClassDesc& FEViewEdge::Class_Desc() { return Registered_Class_Desc(553); }
ClassDesc& FEViewAreaEdge::Class_Desc() { return Registered_Class_Desc(573); }
ClassDesc& FEViewLineEdge::Class_Desc() { return Registered_Class_Desc(571); }
ClassDesc& FEViewLineCutAreaSegment::Class_Desc() { return Registered_Class_Desc(567); }

std::ostream& FEViewEdge::storeFieldsText(std::ostream& os) const {
    FEViewObjectDesc::storeFieldsText(os);
    return LineSegment::storeFieldsText(os);
}

void FEViewEdge::storeFieldsBinary(std::streambuf& sb) const {
    FEViewObjectDesc::storeFieldsBinary(sb);
    LineSegment::storeFieldsBinary(sb);
}

void FEViewEdge::assignEdge(const FEViewEdge& fresh) {
    // The cast limits this assignment to the description part; the ends and read_ are then taken
    // over one by one.
    static_cast<FEViewObjectDesc&>(*this) = fresh;
    start = fresh.start;
    end = fresh.end;
    read_ = fresh.read_;
}

// The answer is true whatever the segment's own showInfo returns.
bool FEViewEdge::showInfo(std::int32_t mode, InfoRequest* request) {
    LineSegment::showInfo(mode, request);
    return true;
}

// ---- line edges ------------------------------------------------------------

FEViewLineEdge::FEViewLineEdge(std::istream& is) : ViewThing(is) {
    // After a failed base read both parameters stay 0.
    if (is.good()) is >> startParam >> endParam;
}

FEViewLineEdge::FEViewLineEdge(std::streambuf& sb) : ViewThing(sb) {
    binReadFloat(sb, startParam);
    binReadFloat(sb, endParam);
}

std::ostream& FEViewLineEdge::storeFieldsText(std::ostream& os) const {
    FEViewEdge::storeFieldsText(os);
    // The line feeds also separate the numbers: 0.25 and 0.75 written without them would read back
    // as 0.250.
    return os << static_cast<double>(startParam) << '\n' << static_cast<double>(endParam) << '\n';
}

void FEViewLineEdge::storeFieldsBinary(std::streambuf& sb) const {
    FEViewEdge::storeFieldsBinary(sb);
    binWriteFloat(sb, startParam);
    binWriteFloat(sb, endParam);
}

void FEViewLineEdge::readFromText(std::istream& is) {
    FEViewLineEdge fresh(is);
    assignEdge(fresh);
    startParam = fresh.startParam;
    endParam = fresh.endParam;
}

void FEViewLineEdge::readFromBinary(std::streambuf& sb) {
    FEViewLineEdge fresh(sb);
    assignEdge(fresh);
    startParam = fresh.startParam;
    endParam = fresh.endParam;
}

// ---- segments of a cut across an area ---------------------------------------------

FEViewLineCutAreaSegment::FEViewLineCutAreaSegment(std::int32_t number, Area* area, float ta, float ua, float va,
                                                   float tb, float ub, float vb)
    : first(area, {ua, va}), second(area, {ub, vb}) {
    FEViewObjectDesc::number = number;
    // The ends point into this object itself, so its copy constructor has to redirect them.
    start = &first;
    end = &second;
    startParam = ta;
    endParam = tb;
}

FEViewLineCutAreaSegment::FEViewLineCutAreaSegment(const FEViewLineCutAreaSegment& other)
    : ViewThing(other), first(other.first), second(other.second) {
    // An end left at other.first would dangle once the original is gone. Each end is tested
    // against both points, so exchanged ends stay exchanged, and an end that lies elsewhere stays
    // shared.
    if (other.start == &other.first) start = &first;
    if (other.start == &other.second) start = &second;
    if (other.end == &other.first) end = &first;
    if (other.end == &other.second) end = &second;
}

void FEViewLineCutAreaSegment::readFromText(std::istream& is) {
    FEViewLineCutAreaSegment fresh(is);
    assignEdge(fresh);
    startParam = fresh.startParam;
    endParam = fresh.endParam;
    // The ends now come from the stream, so the own points let go of their former area.
    first = PointOnArea();
    second = PointOnArea();
}

void FEViewLineCutAreaSegment::readFromBinary(std::streambuf& sb) {
    FEViewLineCutAreaSegment fresh(sb);
    assignEdge(fresh);
    startParam = fresh.startParam;
    endParam = fresh.endParam;
    first = PointOnArea();
    second = PointOnArea();
}

Box1D FEViewLineCutAreaSegment::valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    VALUE_STATUS s = Value_Empty;
    const float a = first.pointValue(&s, key, context);
    float b = 0;
    // The second point is asked only when the first has a value; otherwise the first one's status
    // is the answer and the range stays empty.
    if (s == Value_Present) b = second.pointValue(&s, key, context);
    if (status) *status = s;
    if (s != Value_Present) return Box1D{};
    Box1D r(a, b, 0);
    r.normalize();
    return r;
}

// Null counts as an object that is no segment, so it sorts after the segments.
int compareViewSegments(const Geometric* a, const Geometric* b) {
    const bool sa = a && a->isKindOf(LineSegment::Class_Desc());
    const bool sb = b && b->isKindOf(LineSegment::Class_Desc());
    if (!sa) {
        if (sb) return 1;
        // Compared as integers because < on pointers to unrelated objects has no specified result.
        const auto pa = reinterpret_cast<std::uintptr_t>(a), pb = reinterpret_cast<std::uintptr_t>(b);
        return pa < pb ? -1 : pa > pb ? 1 : 0;
    }
    if (!sb) return -1;
    const auto* ca = dynamic_cast<const CurveSegment*>(a);
    const auto* cb = dynamic_cast<const CurveSegment*>(b);
    // Parameters are compared exactly, without tolerance: (0.2, 0.5) comes before (0.2, 0.8), and
    // that before (0.3, 0.1). Two segments with equal parameters give 0 even when they are
    // different objects.
    const float s1 = ca->startParameter().x, s2 = cb->startParameter().x;
    if (s1 < s2) return -1;
    if (s1 > s2) return 1;
    const float e1 = ca->endParameter().x, e2 = cb->endParameter().x;
    if (e1 < e2) return -1;
    if (e1 > e2) return 1;
    return 0;
}
