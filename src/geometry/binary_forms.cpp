// Binary forms of vectors, rotations, transforms, placements, boxes and
// range arrays.

#include "geometry/binary_forms.h"

#include "geometry/range_array.h"
#include "objects/streams.h"

namespace {

// Writes in list order, which fixes the layout of a type; the matching get call has to name its
// fields in the same order.
void put(std::streambuf& sb, std::initializer_list<float> values) {
    for (float v : values) binWriteFloat(sb, v);
}

// The fold over the comma operator reads strictly from left to right, so argument order is stream
// order.
template <class... F>
void get(std::streambuf& sb, F&... values) {
    (binReadFloat(sb, values), ...);
}

void put_flag(std::streambuf& sb, std::uint8_t empty) { binWriteUChar(sb, empty ? 1 : 0); }
void get_flag(std::streambuf& sb, std::uint8_t& empty) {
    // c starts from the present flag, so a read that is skipped leaves the box's state as it was.
    // Any non-zero byte becomes 1.
    unsigned char c = empty;
    binReadUChar(sb, c);
    empty = c != 0 ? 1 : 0;
}

}  // namespace

void storeBinary(std::streambuf& sb, const Vec1f& v) { put(sb, {v.x}); }
void storeBinary(std::streambuf& sb, const Vec2f& v) { put(sb, {v.x, v.y}); }
void storeBinary(std::streambuf& sb, const Vec3f& v) { put(sb, {v.x, v.y, v.z}); }
void readBinary(std::streambuf& sb, Vec1f& v) { get(sb, v.x); }
void readBinary(std::streambuf& sb, Vec2f& v) { get(sb, v.x, v.y); }
void readBinary(std::streambuf& sb, Vec3f& v) { get(sb, v.x, v.y, v.z); }

void storeBinary(std::streambuf& sb, const Rotation2D& r) { put(sb, {r.c, r.s}); }
void storeBinary(std::streambuf& sb, const Quaternion& q) { put(sb, {q.w, q.x, q.y, q.z}); }
void storeBinary(std::streambuf& sb, const Transform1D& t) { put(sb, {t.scale, t.offset}); }
void storeBinary(std::streambuf& sb, const Transform2D& t) { put(sb, {t.a, t.b, t.c, t.d, t.e, t.f}); }
void storeBinary(std::streambuf& sb, const Transform3D& t) {
    for (const auto& row : t.m) storeBinary(sb, Vec3f{row[0], row[1], row[2]});
    storeBinary(sb, t.t);
}
// Eight floats: four for the rotation, three for the translation and the scale last.
void storeBinary(std::streambuf& sb, const Placement3D& p) {
    storeBinary(sb, p.rotation);
    storeBinary(sb, p.translation);
    put(sb, {p.scale});
}
void readBinary(std::streambuf& sb, Rotation2D& r) { get(sb, r.c, r.s); }
void readBinary(std::streambuf& sb, Quaternion& q) { get(sb, q.w, q.x, q.y, q.z); }
void readBinary(std::streambuf& sb, Transform1D& t) { get(sb, t.scale, t.offset); }
void readBinary(std::streambuf& sb, Transform2D& t) { get(sb, t.a, t.b, t.c, t.d, t.e, t.f); }
void readBinary(std::streambuf& sb, Transform3D& t) {
    for (auto& row : t.m) get(sb, row[0], row[1], row[2]);
    readBinary(sb, t.t);
}
void readBinary(std::streambuf& sb, Placement3D& p) {
    readBinary(sb, p.rotation);
    readBinary(sb, p.translation);
    get(sb, p.scale);
}

void storeBinary(std::streambuf& sb, const Box1D& b) {
    put(sb, {b.lo, b.hi});
    put_flag(sb, b.empty);
}
void storeBinary(std::streambuf& sb, const Box2D& b) {
    put(sb, {b.xmin, b.ymin, b.xmax, b.ymax});
    put_flag(sb, b.empty);
}
// Six floats and one flag byte. The coordinates of an empty box are written too, so the record has
// the same length either way.
void storeBinary(std::streambuf& sb, const Box3D& b) {
    put(sb, {b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax});
    put_flag(sb, b.empty);
}
void storeBinary(std::streambuf& sb, const ShortBox2D& b) {
    for (std::int16_t v : {b.x0, b.y0, b.x1, b.y1}) binWriteShort(sb, v);
    put_flag(sb, b.empty);
}
void readBinary(std::streambuf& sb, Box1D& b) {
    get(sb, b.lo, b.hi);
    get_flag(sb, b.empty);
}
void readBinary(std::streambuf& sb, Box2D& b) {
    get(sb, b.xmin, b.ymin, b.xmax, b.ymax);
    get_flag(sb, b.empty);
}
void readBinary(std::streambuf& sb, Box3D& b) {
    get(sb, b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax);
    get_flag(sb, b.empty);
}
void readBinary(std::streambuf& sb, ShortBox2D& b) {
    // Pointers are listed because an initializer list of plain values would hold copies, and the
    // reads would never reach the box.
    for (std::int16_t* v : {&b.x0, &b.y0, &b.x1, &b.y1}) binReadShort(sb, *v);
    get_flag(sb, b.empty);
}

void RangeArray::storeBinary(std::streambuf& sb) const {
    binWriteUChar(sb, allEmpty_);
    binWriteInt(sb, count_);
    // The capacity goes out as well, so that the reader can build the array with the same room,
    // though only count_ items follow.
    binWriteInt(sb, capacity());
    // The leading :: is needed, since inside the member function the name storeBinary finds the
    // member and hides the free functions.
    for (std::size_t i = 0; i < static_cast<std::size_t>(count_); ++i) ::storeBinary(sb, items_[i]);
}

void RangeArray::readBinary(std::streambuf& sb) {
    // Clearing comes first, so each early return below leaves a cleared array and not the old
    // items.
    clear();
    unsigned char flag = 0;
    std::int32_t n = 0, cap = 0;
    binReadUChar(sb, flag);
    binReadInt(sb, n);
    binReadInt(sb, cap);
    // Sizes are checked before the array is built, so a count above Max_Read_Size never reaches
    // the constructor. Clearing Bin_IO_Ok makes the transfers that follow skip too.
    if (!Bin_IO_Ok || n < 0 || n > Max_Read_Size || cap > Max_Read_Size) {
        Bin_IO_Ok = 0;
        return;
    }
    // Items go into a local array that replaces *this only when all of them have arrived; a
    // failure part way drops it.
    RangeArray r(n, cap);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) ::readBinary(sb, r.items_[i]);
    if (!Bin_IO_Ok) return;
    r.allEmpty_ = flag != 0 ? 1 : 0;
    *this = std::move(r);
}
