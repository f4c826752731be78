#pragma once
// Geometric, the abstract root of every geometric class and of the result
// view classes, and Area, the root of every two-dimensional one.
//
// A plain geometric object answers every result query with status 4 (no
// value), has no parent, label, name or number, and maps points by the
// identity; the derived classes override what they need.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "geometry/boxes.h"
#include "geometry/range_array.h"
#include "geometry/vectors.h"
#include "objects/persistent.h"
#include "objects/refs.h"
#include "objects/thing.h"

// Status of a result-value query: 1 value present, 2 error, 4 no value for
// this object, 8 nothing answered.
using VALUE_STATUS = std::int32_t;
inline constexpr VALUE_STATUS Value_Present = 1;
inline constexpr VALUE_STATUS Value_Error = 2;
inline constexpr VALUE_STATUS Value_Missing = 4;
inline constexpr VALUE_STATUS Value_Empty = 8;

// Folds OR-ed statuses: 2 dominates, then 1, then 4, else 8 (also for no
// bit at all); other bits alone count as an error.
VALUE_STATUS combineValueStatus(std::int32_t bits);

// A value integrated over an object's extent and the extent itself (a
// length or an area); their quotient is the object's mean value.
struct ValueIntegral {
    VALUE_STATUS status = Value_Missing;
    float integral = 0;
    float measure = 0;
};

struct ValueKeyList {
    std::vector<std::int32_t> keys;
    std::int32_t count() const { return static_cast<std::int32_t>(keys.size()); }
};

// Arguments of Geometric::showInfo: mode 2 {sheet argument 1, sheet
// argument 2, extra}; mode 1 {file, extra}.
struct InfoRequest {
    std::int32_t sheetArg1 = 0, sheetArg2 = 0;
    std::FILE* file = nullptr;
    std::int32_t extra = 0;
};

// Shows the info table that an object wrote into the table file at `path`
// in a sheet titled `title`; the two sheet arguments are the request's. The
// print list's table window installs itself here at start-up (geometry
// cannot call it directly); while it is empty nothing is shown.
using GeometricInfoTableViewer =
    std::function<void(const std::string& path, const char* title, std::int32_t sheetArg1, std::int32_t sheetArg2)>;
extern GeometricInfoTableViewer Geometric_Info_Table_Viewer;

class GeoGroup;

class Geometric : public Thing {
public:
    THING_CLASS(Geometric, Thing)

    virtual std::int32_t dimension() const { return 3; }
    // 0 point, 1 curve, 2 area.
    virtual std::int32_t topologicalDimension() const = 0;
    virtual Box3D boundingBox() const { return Box3D{}; }
    virtual const GeoGroup* asGeoGroup() const { return nullptr; }
    virtual GeoGroup* asGeoGroup() { return nullptr; }
    virtual const Geometric* parent() const { return nullptr; }
    virtual Geometric* parent() { return nullptr; }
    virtual void setParent(Geometric*) {}
    virtual void clearParent() { setParent(nullptr); }
    virtual const char* label() const { return nullptr; }
    virtual const char* name() const { return nullptr; }
    // Copies of the label and the name, cut to the buffer and terminated;
    // null (and an empty buffer) when there is none; null for no room.
    virtual char* getLabel(std::span<char> buffer) const;
    virtual char* getName(std::span<char> buffer) const;
    virtual std::int32_t number() const { return -1; }
    virtual std::int32_t referenceNumber() const { return number(); }
    virtual bool showInfo(std::int32_t mode, InfoRequest* request);
    virtual std::int32_t subObjectCount() const { return 0; }
    virtual Geometric* subObject(std::int32_t) { return nullptr; }
    virtual Vec3f mapPoint(const Vec3f& p) const { return p; }
    virtual Vec3f unmapPoint(const Vec3f& p) const { return p; }
    virtual Vec3f mapVector(const Vec3f& v) const { return mapPoint(v) - mapPoint(Vec3f_Zero); }
    virtual Vec3f unmapVector(const Vec3f& v) const { return unmapPoint(v) - unmapPoint(Vec3f_Zero); }
    virtual float value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
    virtual Vec3f vectorValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
    virtual Box1D valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
    virtual RangeArray valueRanges(VALUE_STATUS* status, const ValueKeyList& keys, std::int32_t context) const;
    virtual Box3D vectorValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
    virtual VALUE_STATUS valueStatus(std::int32_t, std::int32_t) const { return Value_Missing; }
    virtual VALUE_STATUS vectorValueStatus(std::int32_t, std::int32_t) const { return Value_Missing; }
    virtual float scalar() const { return 0; }
    virtual ValueIntegral valueIntegral(std::int32_t key, std::int32_t context) const;
    // Passes the query up the parent chain to the nearest ancestor that
    // answers it.
    virtual const void* askAncestor(std::int32_t query) const;
    virtual void hook1(std::int32_t) {}
    virtual void hook2(std::int32_t, std::int32_t) {}
    virtual void hook3(std::int32_t) {}
    virtual void hook4(std::int32_t, std::int32_t) {}
    virtual bool hookTest(std::int32_t) { return true; }

    // The class name, a blank, the reference number and a newline.
    void storeReferenceText(std::ostream& os) const;
    // The class id and the reference number as 4-byte integers.
    void storeReferenceBinary(std::streambuf& sb) const;
};

Vec3f* geoMapPoint(Vec3f* out, const Geometric* obj, const Vec3f* in);
Vec3f* geoUnmapPoint(Vec3f* out, const Geometric* obj, const Vec3f* in);
Vec3f* geoMapVector(Vec3f* out, const Geometric* obj, const Vec3f* in);
Vec3f* geoUnmapVector(Vec3f* out, const Geometric* obj, const Vec3f* in);
// A sort comparator: the difference of the numbers (of the addresses when
// either is null).
std::int32_t compareByNumber(const Geometric* a, const Geometric* b);
// The larger of n and the dimension of the object behind the reference;
// n for a reference that does not resolve.
std::int32_t geometricMaxDimension(const RefPtr& ref, std::int32_t n);
std::int32_t geometricMaxDimension(const RefPtr& a, const RefPtr& b);

using GeometricRef = RefTyped<Geometric>;

// A geometric object read from a stream: null when nothing was read; an
// object of another class is reported, released, and the stream's bad bit set
// (the binary form clears Bin_IO_Ok).
inline std::unique_ptr<Geometric> readGeometricText(std::istream& is) { return readText<Geometric>(is); }
inline std::unique_ptr<Geometric> readGeometricBinary(std::streambuf& sb) { return readBinary<Geometric>(sb); }

// ---- areas -------------------------------------------------------------

// The frame of an area at a surface parameter.
struct AreaFrame {
    Vec3f tangentU, tangentV, normal;
};

// Surface parameters (u, v).
using UV = std::array<float, 2>;

class Area : public Geometric {
public:
    THING_CLASS(Area, Geometric)

    std::int32_t topologicalDimension() const override { return 2; }

    virtual Vec3f tangentU(const UV& uv) const = 0;
    virtual Vec3f tangentV(const UV& uv) const = 0;
    // The unit vector of tangentU × tangentV; (1, 0, 0) when they are parallel.
    virtual Vec3f normal(const UV& uv) const;
    virtual AreaFrame frame(const UV& uv) const;
    virtual Vec3f pointAt(const UV& uv) const = 0;
    virtual float distance(const UV& a, const UV& b) const;
    // Writes the surface parameter of the foot of p; returns p's distance
    // from the surface.
    virtual float project(const Vec3f& p, UV& uv) const = 0;
    virtual bool isClosed() const { return false; }
    virtual float valueAt(const UV& uv, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
    virtual Vec3f vectorValueAt(const UV& uv, VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
};

using AreaRef = RefTyped<Area>;

// An area read from a stream, as readGeometricText and readGeometricBinary.
inline std::unique_ptr<Area> readAreaText(std::istream& is) { return readText<Area>(is); }
inline std::unique_ptr<Area> readAreaBinary(std::streambuf& sb) { return readBinary<Area>(sb); }
