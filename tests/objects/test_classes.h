#pragma once
// A small persistent class for the tests: a point of two floats registered
// under the fixed id and name of Point2D, below a stand-in of the abstract
// Geometric class (id 110).

#include <istream>
#include <memory>
#include <ostream>

#include "objects/persistent.h"
#include "objects/streams.h"
#include "objects/thing.h"

class TestGeometric : public Thing {
public:
    THING_CLASS(TestGeometric, Thing)
};
inline ClassDesc& TestGeometric::Class_Desc() { return Registered_Class_Desc(110); }

class TestPoint : public Persistent<TestPoint, TestGeometric> {
public:
    TestPoint() = default;
    TestPoint(float px, float py) : x(px), y(py) {}
    explicit TestPoint(std::istream& is) { is >> x >> y; }
    explicit TestPoint(std::streambuf& sb) {
        binReadFloat(sb, x);
        binReadFloat(sb, y);
    }
    THING_CLASS(TestPoint, TestGeometric)

    std::ostream& storeOnText(std::ostream& os) const override { return os << x << ' ' << y << '\n'; }
    void storeOnBinary(std::streambuf& sb) const override {
        binWriteFloat(sb, x);
        binWriteFloat(sb, y);
    }

    float x = 0;
    float y = 0;
};
inline ClassDesc& TestPoint::Class_Desc() { return Registered_Class_Desc(113); }

inline void Register_Test_Classes() {
    static const bool once = registerClassPrototype(113, std::make_unique<TestPoint>()) != nullptr;
    (void)once;
}
