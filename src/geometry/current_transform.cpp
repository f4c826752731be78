// The current transform stack and number arrays on text streams.

#include "geometry/current_transform.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>

// Keeps one transform in force for the whole process, applies it to points and boxes, and moves
// number arrays to and from text streams. Transform_Stack owns the copies, while Current_Transform
// is a plain pointer that set_current keeps in step with them; push, pop and clear all end there.
// A push moves the old current copy into the entries and a pop moves it back, so pushes and pops
// must pair up. The text routines share none of this state.
TransformStack Transform_Stack;
const Transform3D* Current_Transform = &Identity_Transform3D;

namespace {

// The assignment destroys a copy that is still current, so Current_Transform has to be set again
// right here or it would dangle.
void set_current(std::unique_ptr<Transform3D> t) {
    Transform_Stack.current = std::move(t);
    Current_Transform = Transform_Stack.current ? Transform_Stack.current.get() : &Identity_Transform3D;
}

}  // namespace

const Transform3D* pushTransform(const Transform3D* t, std::int32_t mode) {
    if (!t) t = &Identity_Transform3D;
    const Transform3D* previous = Current_Transform;
    // Identity is told by address, not by content: pushing Identity_Transform3D over another
    // transform with mode 1 makes a copy, which is then applied like any other.
    const bool was_identity = previous == &Identity_Transform3D;
    std::unique_ptr<Transform3D> next;
    if (was_identity && t == &Identity_Transform3D) {
        // nothing to allocate: the identity stays current
    } else if (was_identity || mode == 1) {
        next = std::make_unique<Transform3D>(*t);
    } else if (mode == 4) {
        next = std::make_unique<Transform3D>(compose(*t, *previous));
    } else {
        next = std::make_unique<Transform3D>(compose(*previous, *t));
    }
    // next is complete before this move, so t may point to the current transform itself. The old
    // copy must reach the entries first, or set_current would destroy it.
    Transform_Stack.entries.push_back(std::move(Transform_Stack.current));
    set_current(std::move(next));
    return Current_Transform;
}

const Transform3D* popTransform() {
    std::unique_ptr<Transform3D> previous;
    // With no entries left, previous stays null and the identity comes into force.
    if (!Transform_Stack.entries.empty()) {
        previous = std::move(Transform_Stack.entries.back());
        Transform_Stack.entries.pop_back();
    }
    set_current(std::move(previous));
    return Current_Transform;
}

void clearTransforms() {
    Transform_Stack.entries.clear();
    set_current(nullptr);
}

void transformByCurrent(Vec3f& v) {
    if (Current_Transform != &Identity_Transform3D) Current_Transform->applyInPlace(v);
}

void transformByCurrent(Box3D& b) {
    if (Current_Transform != &Identity_Transform3D) b.transform(*Current_Transform);
}

namespace {

// -3e-25 becomes 0; a NaN fails the comparison and passes through.
float small_to_zero(double v) { return std::fabs(v) < 1e-20 ? 0.0f : static_cast<float>(v); }

// Reads one line of at most 199 characters; false (and the stream's state
// reported) when the line is longer or has no newline.
bool read_short_line(std::istream& is, std::string& line) {
    line.clear();
    char c = 0;
    while (is.get(c)) {
        // Testing for the newline first lets a line of exactly 199 characters pass. A 200th
        // character has already left the stream when the read fails.
        if (c == '\n') return true;
        if (line.size() >= 199) {
            is.setstate(std::ios::failbit);
            return false;
        }
        line.push_back(c);
    }
    return false;
}

template <class T, class Parse>
bool read_line_values(std::istream& is, std::span<T> values, Parse parse) {
    std::string line;
    const bool ok = read_short_line(is, line) && is.good();
    std::size_t k = 0;
    if (ok) {
        const char* p = line.c_str();
        for (; k < values.size(); ++k) {
            char* end = nullptr;
            const T v = parse(p, &end);
            // Text that is no number ends the parse without an error: "1 2 x" read into four
            // values gives 1, 2, 0, 0 and true. After a failed read k is still 0, so the loop
            // below clears the whole array.
            if (end == p) break;
            values[k] = v;
            p = end;
        }
    }
    for (; k < values.size(); ++k) values[k] = T{};
    return ok;
}

}  // namespace

bool readFloatsText(std::istream& is, std::span<float> values) {
    for (float& v : values) {
        double d = 0;
        // On failure the values before this one are already replaced and the later ones untouched.
        if (!(is >> d)) return false;
        v = small_to_zero(d);
    }
    return true;
}

bool readIntsText(std::istream& is, std::span<std::int32_t> values) {
    for (std::int32_t& v : values)
        if (!(is >> v)) return false;
    return true;
}

bool readFloatLine(std::istream& is, std::span<float> values) {
    return read_line_values(is, values, [](const char* p, char** end) {
        return small_to_zero(std::strtod(p, end));
    });
}

bool readIntLine(std::istream& is, std::span<std::int32_t> values) {
    return read_line_values(is, values, [](const char* p, char** end) {
        errno = 0;
        const long v = std::strtol(p, end, 10);
        // Where long has 64 bits, 3000000000 becomes 2147483647 here instead of wrapping.
        return static_cast<std::int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
    });
}

namespace {

template <class T>
bool write_values(std::ostream& os, std::span<const T> values, std::int32_t perLine) {
    // An empty array makes per 0, but the loop and its modulo then never run. Five values with
    // perLine 2 break after the second, fourth and fifth.
    const std::size_t per = perLine < 1 ? values.size() : static_cast<std::size_t>(perLine);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if constexpr (std::is_floating_point_v<T>)
            os << static_cast<double>(values[i]);
        else
            os << values[i];
        const bool last = i + 1 == values.size();
        os << (last || (i + 1) % per == 0 ? '\n' : ' ');
    }
    return os.good();
}

}  // namespace

bool writeFloatsText(std::ostream& os, std::span<const float> values, std::int32_t perLine) {
    return write_values(os, values, perLine);
}

bool writeIntsText(std::ostream& os, std::span<const std::int32_t> values, std::int32_t perLine) {
    return write_values(os, values, perLine);
}

bool fillFloats(std::span<float> values, float x) {
    for (float& v : values) v = x;
    return true;
}
