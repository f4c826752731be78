#pragma once
// Objects with result values for the tests of the value tables, line tables
// and XY plots: points with a value per code, and edges with stations.

#include <map>
#include <string>

#include "diagrams/table_formats.h"
#include "geometry/curves.h"
#include "geometry/geo_group.h"
#include "geometry/points.h"

// A point with its own values by code; code 2 answers its node number plus
// one half (-1 when it has none), as the beam's vertices do.
class TestVertex : public Point3D {
public:
    TestVertex(float x, int node, std::map<int, float> values) : Point3D(Vec3f{x, 0, 0}), node_(node), values_(std::move(values)) {}
    float value(VALUE_STATUS* status, std::int32_t key, std::int32_t) const override {
        if (key == 2) {
            if (status) *status = Value_Present;
            return node_ > 0 ? node_ + 0.5f : -0.5f;
        }
        const auto it = values_.find(key);
        if (status) *status = it == values_.end() ? Value_Empty : Value_Present;
        return it == values_.end() ? 0.0f : it->second;
    }
    float pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override {
        return value(status, key, context);
    }
    Box1D valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override {
        VALUE_STATUS s = Value_Missing;
        const float v = value(&s, key, context);
        if (status) *status = s;
        return s == Value_Present ? Box1D{v, v, 0} : Box1D{};
    }
    std::int32_t number() const override { return node_; }
    std::map<int, float>& values() { return values_; }

private:
    int node_;
    std::map<int, float> values_;
};

// An edge with stations at its ends.
class TestEdge : public LineSegment {
public:
    TestEdge(Point* a, Point* b, float s0, float s1) : LineSegment(a, b), s0_(s0), s1_(s1) {}
    Vec1f startParameter() const override { return Vec1f{s0_}; }
    Vec1f endParameter() const override { return Vec1f{s1_}; }

private:
    float s0_, s1_;
};

// Adds every block of the text to the table formats.
inline void Add_Formats(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size() && TableFormat::addTableFormatFromText(text, pos)) {
    }
}
