// The geometric root class, its helpers, and the area base class.

#include "geometry/geometric.h"

#include <cmath>
#include <cstring>
#include <ostream>

#include "base/component_files.h"
#include "objects/streams.h"

// Supplies the default behaviour of geometric objects and areas, which derived classes override.
// The single-value queries answer with Value_Missing and a zero or default result, while
// valueRanges collects its list from valueRange key by key, so a class that overrides valueRange
// gets the list form with it. showInfo asks the object for its table through a second virtual call
// and hands the temporary file to the installed viewer. Area derives normal, frame and distance
// from its tangents and points.
ClassDesc& Geometric::Class_Desc() { return Registered_Class_Desc(110); }
ClassDesc& Area::Class_Desc() { return Registered_Class_Desc(133); }

// The tests run in order of rank, so several answers can be OR-ed and folded at once: 1 | 4 = 5
// gives 1, and 5 | 2 = 7 gives 2.
VALUE_STATUS combineValueStatus(std::int32_t bits) {
    if (bits & Value_Error) return Value_Error;
    if (bits & Value_Present) return Value_Present;
    if (bits & Value_Missing) return Value_Missing;
    if ((bits & Value_Empty) || bits == 0) return Value_Empty;
    return Value_Error;
}

namespace {

char* copy_text(const char* text, std::span<char> buffer) {
    if (buffer.empty()) return nullptr;
    if (!text) {
        buffer[0] = 0;
        return nullptr;
    }
    // One byte stays reserved for the terminator: "abcdef" in a buffer of 4 gives n = 3 and the
    // text abc.
    const std::size_t n = std::min(std::strlen(text), buffer.size() - 1);
    std::memcpy(buffer.data(), text, n);
    buffer[n] = 0;
    return buffer.data();
}

}  // namespace

char* Geometric::getLabel(std::span<char> buffer) const { return copy_text(label(), buffer); }
char* Geometric::getName(std::span<char> buffer) const { return copy_text(name(), buffer); }

GeometricInfoTableViewer Geometric_Info_Table_Viewer;

namespace {

// The path of a file opened with Open_Temp_File; empty for any other stream.
std::string temp_file_path(const std::FILE* file) {
    for (const auto& slot : Component_Files.Temp_Files)
        if (slot.stream && slot.stream.get() == file) return slot.name;
    return {};
}

}  // namespace

// Mode 2 is handled here and leads back into mode 1, so an override has to pass mode 2 on to this
// version to get its table shown.
bool Geometric::showInfo(std::int32_t mode, InfoRequest* request) {
    if (mode != 2 || !request) return false;
    std::FILE* file = Open_Temp_File("w+");
    if (!file) return false;
    // The object writes its info table into the file in mode 1; a plain
    // geometric object has none, and nothing is shown.
    InfoRequest table{0, 0, file, request->extra};
    // The flush must come before the viewer, which gets a path and not the stream, so text still
    // buffered would be missing from what it reads.
    if (showInfo(1, &table) && std::fflush(file) == 0) {
        std::rewind(file);
        const std::string path = temp_file_path(file);
        if (!path.empty() && Geometric_Info_Table_Viewer)
            Geometric_Info_Table_Viewer(path, "Informationen", request->sheetArg1, request->sheetArg2);
    }
    Close_Temp_File(file);
    return true;
}

float Geometric::value(VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Missing;
    return 0;
}

Vec3f Geometric::vectorValue(VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Missing;
    return Vec3f_Zero;
}

Box1D Geometric::valueRange(VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Missing;
    return Box1D{};
}

// All or nothing: if the first key is present and the second is missing, the status is 4 and the
// range already read is dropped.
RangeArray Geometric::valueRanges(VALUE_STATUS* status, const ValueKeyList& keys, std::int32_t context) const {
    const int n = keys.count();
    if (n <= 0) {
        if (status) *status = Value_Error;
        return RangeArray(n, 0);
    }
    std::vector<float> lo(static_cast<std::size_t>(n)), hi(static_cast<std::size_t>(n));
    VALUE_STATUS s = Value_Present;
    for (std::size_t i = 0; i < lo.size(); ++i) {
        const Box1D r = valueRange(&s, keys.keys[i], context);
        if (s != Value_Present) {
            if (status) *status = s;
            return RangeArray(n, 0);
        }
        lo[i] = r.lo;
        hi[i] = r.hi;
    }
    if (status) *status = Value_Present;
    return RangeArray(n, lo, hi, 0);
}

Box3D Geometric::vectorValueRange(VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Missing;
    return Box3D{};
}

ValueIntegral Geometric::valueIntegral(std::int32_t, std::int32_t) const { return {}; }

const void* Geometric::askAncestor(std::int32_t query) const {
    const Geometric* p = parent();
    return p ? p->askAncestor(query) : nullptr;
}

void Geometric::storeReferenceText(std::ostream& os) const {
    const char* cls = classDesc().name;
    const bool named = cls && *cls;
    if (named) os << cls;
    os << ' ' << referenceNumber() << '\n';
    // Set last, because the stream would refuse the blank and the number once its bad bit is on.
    if (!named) os.setstate(std::ios::badbit);
}

void Geometric::storeReferenceBinary(std::streambuf& sb) const {
    binWriteInt(sb, classDesc().id);
    binWriteInt(sb, referenceNumber());
}

Vec3f* geoMapPoint(Vec3f* out, const Geometric* obj, const Vec3f* in) {
    *out = obj ? obj->mapPoint(*in) : *in;
    return out;
}

Vec3f* geoUnmapPoint(Vec3f* out, const Geometric* obj, const Vec3f* in) {
    *out = obj ? obj->unmapPoint(*in) : *in;
    return out;
}

Vec3f* geoMapVector(Vec3f* out, const Geometric* obj, const Vec3f* in) {
    *out = obj ? obj->mapVector(*in) : *in;
    return out;
}

Vec3f* geoUnmapVector(Vec3f* out, const Geometric* obj, const Vec3f* in) {
    *out = obj ? obj->unmapVector(*in) : *in;
    return out;
}

// Numbers 7 and 4 give 3, and two nulls give 0; an object without a number counts as -1 and sorts
// before number 0.
std::int32_t compareByNumber(const Geometric* a, const Geometric* b) {
    if (!a || !b) {
        const auto d = reinterpret_cast<std::intptr_t>(a) - reinterpret_cast<std::intptr_t>(b);
        return d < 0 ? -1 : d > 0 ? 1 : 0;
    }
    return a->number() - b->number();
}

std::int32_t geometricMaxDimension(const RefPtr& ref, std::int32_t n) {
    if (!ref) return n;
    const GeometricRef g(ref);
    const std::int32_t d = g.get() ? std::max(n, g.get()->dimension()) : n;
    ref.desc()->releaseUse();
    return d;
}

std::int32_t geometricMaxDimension(const RefPtr& a, const RefPtr& b) {
    return geometricMaxDimension(b, geometricMaxDimension(a, 0));
}

// ---- Area --------------------------------------------------------------

Vec3f Area::normal(const UV& uv) const { return Vec3f::normalized(cross(tangentU(uv), tangentV(uv))); }

// Evaluates each tangent once and does not call normal(), so a class that overrides normal() must
// override frame() too if the two are to agree.
AreaFrame Area::frame(const UV& uv) const {
    const Vec3f u = tangentU(uv), v = tangentV(uv);
    return {u, v, Vec3f::normalized(cross(u, v))};
}

float Area::distance(const UV& a, const UV& b) const {
    const Vec3f pa = pointAt(a), pb = pointAt(b);
    return static_cast<float>(length(pb - pa));
}

// BoxGrid2D takes this status as the end of the call without an error, so an area with no values
// adds nothing to the grid.
float Area::valueAt(const UV&, VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Missing;
    return 0;
}

Vec3f Area::vectorValueAt(const UV&, VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Missing;
    return Vec3f_Zero;
}
