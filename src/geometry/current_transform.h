#pragma once
// The process-wide current transform with its stack, which points apply to
// their positions and boxes, and text forms of number arrays.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <vector>

#include "geometry/boxes.h"
#include "geometry/transforms.h"

// The transforms in force before the current one; a null entry stands for
// Identity_Transform3D. The stack owns its copies and the current one.
struct TransformStack {
    std::vector<std::unique_ptr<Transform3D>> entries;
    std::unique_ptr<Transform3D> current;  // null: Identity_Transform3D
};

extern TransformStack Transform_Stack;
// The transform in force: Identity_Transform3D or a copy the stack owns;
// never null.
extern const Transform3D* Current_Transform;

// Pushes the current transform; the new one is a copy of t (mode 1, or
// when nothing is set), t followed by the previous (mode 4), or the
// previous followed by t (any other mode).
const Transform3D* pushTransform(const Transform3D* t, std::int32_t mode);
const Transform3D* popTransform();
void clearTransforms();
void transformByCurrent(Vec3f& v);
void transformByCurrent(Box3D& b);

bool readFloatsText(std::istream& is, std::span<float> values);
bool readIntsText(std::istream& is, std::span<std::int32_t> values);
// One line of at most 199 characters; numbers from its start, the rest 0.
bool readFloatLine(std::istream& is, std::span<float> values);
bool readIntLine(std::istream& is, std::span<std::int32_t> values);
// perLine < 1: all values on one line.
bool writeFloatsText(std::ostream& os, std::span<const float> values, std::int32_t perLine);
bool writeIntsText(std::ostream& os, std::span<const std::int32_t> values, std::int32_t perLine);
bool fillFloats(std::span<float> values, float x);
