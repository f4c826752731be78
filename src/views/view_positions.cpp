// Positions, lines and cuts of the result view.

#include "views/view_positions.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

#include "geometry/binary_forms.h"
#include "objects/streams.h"
#include "views/beam_view.h"
#include "views/view_edges.h"

// Implements the parts of the result view that hold positions, lines and cuts, adding value
// queries and cut end points to the general part. Streams carry the part's own fields and members
// first, then a cut's start and end, then, for a plane line cut, a reference to a linked object as
// class and number. Readers and writers must keep that order. In-place readers build a fresh
// object of their own class and take over its content, which leaves the geometry empty. A linked
// object is looked up in the view at Beam_View_First, so it must be there before the cut is read.
ClassDesc& FEViewPosition::Class_Desc() { return Registered_Class_Desc(565); }
ClassDesc& FEViewLine::Class_Desc() { return Registered_Class_Desc(574); }
ClassDesc& FEViewLineCut::Class_Desc() { return Registered_Class_Desc(566); }
ClassDesc& FEViewPlaneLineCut::Class_Desc() { return Registered_Class_Desc(585); }

// ---- FEViewPosition --------------------------------------------------------

FEViewPosition::FEViewPosition(const FEViewPosition& other)
    : ViewThing(other), geometry(other.geometry ? other.geometry->copy() : nullptr) {}

// The members are replaced and the geometry is dropped, so the position has none until it is set
// anew.
void FEViewPosition::readFromText(std::istream& is) {
    FEViewPosition fresh(is);
    takeOverPart(fresh);
    geometry.reset();
}

void FEViewPosition::readFromBinary(std::streambuf& sb) {
    FEViewPosition fresh(sb);
    takeOverPart(fresh);
    geometry.reset();
}

namespace {
constexpr std::int32_t Key_Modifier_Bits = 0xFF0000;
}

Box1D FEViewPosition::valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    // Bits 16 to 23 are removed before the group sees the key: 0x120005 is looked up as 0x5.
    if (key & Key_Modifier_Bits) key &= ~Key_Modifier_Bits;
    return GeoGroup::valueRange(status, key, context);
}

// The kinds of key are tested in a fixed order: minimum or maximum, then integral, then sum. Other
// keys report Value_Empty and return 0. The status pointer may be null.
float FEViewPosition::value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    if (key & (Key_Minimum | Key_Maximum)) {
        VALUE_STATUS s = Value_Empty;
        // The extreme bits are stripped so that the range is computed for the plain key. If both
        // bits are set, the maximum wins.
        const Box1D r = valueRange(&s, key & ~(Key_Minimum | Key_Maximum), context);
        if (status) *status = s;
        return (key & Key_Maximum) ? r.hi : r.lo;
    }
    if (key & Key_Integral) {
        const ValueIntegral vi = valueIntegral(key & ~Key_Integral, 0);
        if (status) *status = vi.status;
        return vi.integral;
    }
    // This is a comparison of the whole key, not a bit test, so a sum key with further bits does
    // not match.
    if (key == Key_Sum) {
        std::int32_t bits = 0;
        double sum = 0;
        for (std::int32_t i = 0; i < memberCount(); ++i) {
            const Geometric* m = member(i);
            if (!m) continue;
            VALUE_STATUS s = Value_Empty;
            const float v = m->value(&s, Key_Sum, context);
            bits |= s;
            // Only present values count. Members with 2 and 3.5 and a third without a value give
            // 5.5 and the status 1 | 4 = 5. Adding in double limits rounding over many members.
            if (s == Value_Present) sum += v;
        }
        // The status keeps every member's answer: 1 alone when all of them
        // have a value, 1 | 4 when some have none, 0 without members.
        if (status) *status = bits;
        return static_cast<float>(sum);
    }
    if (status) *status = Value_Empty;
    return 0;
}

// ---- FEViewLine ----------------------------------------------------------------

void FEViewLine::readFromText(std::istream& is) {
    FEViewLine fresh(is);
    takeOverPart(fresh);
    geometry.reset();
}

void FEViewLine::readFromBinary(std::streambuf& sb) {
    FEViewLine fresh(sb);
    takeOverPart(fresh);
    geometry.reset();
}

// ---- FEViewLineCut -----------------------------------------------------------------

FEViewLineCut::FEViewLineCut(std::istream& is, const FEViewMemberReader* reader) : ViewThing(is, reader) {
    // The end points stand behind the members, so after a failed member read the position in the
    // stream is meaningless and both are left unread.
    if (!is.good()) return;
    start.readText(is);
    end.readText(is);
}

FEViewLineCut::FEViewLineCut(std::streambuf& sb) : ViewThing(sb) {
    readBinary(sb, start);
    readBinary(sb, end);
}

std::ostream& FEViewLineCut::storeFieldsText(std::ostream& os) const {
    FEViewPart::storeFieldsText(os);
    start.storeText(os);
    end.storeText(os);
    return os;
}

void FEViewLineCut::storeFieldsBinary(std::streambuf& sb) const {
    FEViewPart::storeFieldsBinary(sb);
    storeBinary(sb, start);
    storeBinary(sb, end);
}

// Shared by the in-place readers of both cut classes. The link is copied as a plain pointer along
// with the end points, so a previous link does not survive the read.
void FEViewLineCut::takeOverCut(FEViewLineCut& fresh) {
    takeOverPart(fresh);
    geometry.reset();
    start = fresh.start;
    end = fresh.end;
    linkedObject = fresh.linkedObject;
}

void FEViewLineCut::readFromText(std::istream& is) {
    FEViewLineCut fresh(is);
    takeOverCut(fresh);
}

void FEViewLineCut::readFromBinary(std::streambuf& sb) {
    FEViewLineCut fresh(sb);
    takeOverCut(fresh);
}

char* FEViewLineCut::getLabel(std::span<char> buffer) const {
    if (buffer.empty()) return nullptr;
    const std::size_t size = buffer.size();
    // "Schnitt ", one digit and the terminator need 10 bytes. Number 12 in exactly 10 bytes is cut
    // to "Schnitt 1"; with 9 bytes only "Schnitt" is written, and with 5 bytes "Schn".
    if (size >= 10) {
        std::snprintf(buffer.data(), size, "Schnitt %d", FEViewObjectDesc::number);
    } else {
        const char* word = "Schnitt";
        const std::size_t n = std::min<std::size_t>(7, size - 1);
        std::memcpy(buffer.data(), word, n);
        buffer[n] = 0;
    }
    return buffer.data();
}

// With a linked object the stored point is in that object's mapped coordinates and is converted
// back; otherwise it is returned as stored.
Vec3f FEViewLineCut::startPoint() const { return linkedObject ? linkedObject->unmapPoint(start) : start; }
Vec3f FEViewLineCut::endPoint() const { return linkedObject ? linkedObject->unmapPoint(end) : end; }

namespace {

// tmin and tmax mean something only when count is above 0.
struct SegmentExtent {
    int count = 0;
    double tmin = 0, tmax = 0;
};

bool measure_segment(Geometric* g, void* data) {
    auto* e = static_cast<SegmentExtent*>(data);
    if (auto* s = thing_cast<FEViewLineCutAreaSegment>(g)) {
        // The first segment sets both limits; starting from the initial zeros would pull the
        // minimum down to 0.
        if (e->count++ == 0) {
            e->tmin = s->startParam;
            e->tmax = s->endParam;
        } else {
            e->tmin = std::min<double>(e->tmin, s->startParam);
            e->tmax = std::max<double>(e->tmax, s->endParam);
        }
    }
    // True keeps the walk going, so members that are not area segments are passed over without
    // ending it.
    return true;
}

bool shift_segment(Geometric* g, void* data) {
    const double d = *static_cast<double*>(data);
    if (auto* s = thing_cast<FEViewLineCutAreaSegment>(g)) {
        s->startParam = static_cast<float>(s->startParam - d);
        s->endParam = static_cast<float>(s->endParam - d);
    }
    return true;
}

}  // namespace

// Shortens the cut to the stretch its segments cover. Parameters are distances from the start: on
// a cut from 0 to 10 with segments between 2 and 8, a is 0.2 and b is 0.8, the cut becomes 2 to 8,
// and the segments are shifted by 2 to run from 0 to 6.
void FEViewLineCut::trimToSegments() {
    SegmentExtent e;
    visit(&measure_segment, &e, true, false);
    if (e.count == 0) return;
    const double dx = static_cast<double>(end.x) - start.x, dy = static_cast<double>(end.y) - start.y,
                 dz = static_cast<double>(end.z) - start.z;
    const double l2 = dx * dx + dy * dy + dz * dz;
    // A cut of zero length has no direction, and the division below would fail.
    if (l2 <= 0) return;
    const double l = std::sqrt(l2);
    const double a = e.tmin / l, b = e.tmax / l;
    // Both interpolations need the old end points; start may already be overwritten when end is
    // computed.
    const Vec3f s0 = start, e0 = end;
    auto lerp = [&](double t) {
        return Vec3f{static_cast<float>(s0.x * (1 - t) + e0.x * t), static_cast<float>(s0.y * (1 - t) + e0.y * t),
                     static_cast<float>(s0.z * (1 - t) + e0.z * t)};
    };
    bool moved = false;
    // The two tests only ever shorten the cut; segments reaching beyond an end do not extend it.
    if (a > 0) {
        start = lerp(a);
        moved = true;
    }
    if (b < 1) {
        end = lerp(b);
        moved = true;
    }
    if (moved) visit(&shift_segment, &e.tmin, true, false);
}

// ---- FEViewPlaneLineCut -----------------------------------------------------------

namespace {

constexpr const char* No_Reference = "*NULL*";

Geometric* resolve_reference(std::int32_t id, const ClassDesc* cls, std::int32_t number) {
    (void)id;
    // Without a class or a first beam view there is nothing to search, and the cut simply stays
    // without a link.
    if (!cls || !Beam_View_First) return nullptr;
    return Beam_View_First->findMemberByNumber(number, cls, true);
}

}  // namespace

FEViewPlaneLineCut::FEViewPlaneLineCut(std::istream& is, const FEViewMemberReader* reader) : ViewThing(is, reader) {
    if (!is.good()) return;
    std::string word;
    std::int32_t number = 0;
    // Limits the class name to 79 characters. The reset afterwards matters when the extraction
    // fails before using the width, which would otherwise linger on the stream.
    is.width(79);
    is >> word;
    is.width(0);
    // The number is read before the word is judged, because "*NULL*" is followed by a 0 that must
    // be consumed too.
    if (!(is >> number)) return;
    if (word == No_Reference) return;
    const ClassDesc* cls = findClassDescByName(word);
    // An unknown class fails the read, whereas a known class with no object of that number just
    // leaves the link null.
    if (!cls) {
        is.setstate(std::ios::failbit);
        return;
    }
    linkedObject = resolve_reference(0, cls, number);
}

FEViewPlaneLineCut::FEViewPlaneLineCut(std::streambuf& sb) : ViewThing(sb) {
    std::int32_t id = 0, number = 0;
    binReadInt(sb, id);
    binReadInt(sb, number);
    // A class id of 0 marks a cut without a link; both integers have been consumed by then.
    if (!Bin_IO_Ok || id == 0) return;
    const ClassDesc* cls = findClassDescById(id);
    if (!cls) {
        Bin_IO_Ok = 0;
        return;
    }
    linkedObject = resolve_reference(id, cls, number);
}

std::ostream& FEViewPlaneLineCut::storeOnText(std::ostream& os) const {
    FEViewLineCut::storeFieldsText(os);
    if (linkedObject)
        linkedObject->storeReferenceText(os);
    else
        os << No_Reference << " 0\n";
    return os;
}

void FEViewPlaneLineCut::storeOnBinary(std::streambuf& sb) const {
    FEViewLineCut::storeFieldsBinary(sb);
    if (linkedObject) {
        linkedObject->storeReferenceBinary(sb);
    } else {
        // Two zeros keep the record the same length as a real reference, matching the two integers
        // the constructor reads.
        binWriteInt(sb, 0);
        binWriteInt(sb, 0);
    }
}

void FEViewPlaneLineCut::readFromText(std::istream& is) {
    // The fresh object must be of this class: the base version would stop after the end points and
    // leave the reference in the stream.
    FEViewPlaneLineCut fresh(is);
    takeOverCut(fresh);
}

void FEViewPlaneLineCut::readFromBinary(std::streambuf& sb) {
    FEViewPlaneLineCut fresh(sb);
    takeOverCut(fresh);
}
