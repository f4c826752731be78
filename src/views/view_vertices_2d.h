#pragma once
// The 2D twins of the view vertices and nodes: the same classes, attach
// rules and stream forms on the point in the plane (x and y); the 2D area
// vertex has no area parameters.

#include <cstdint>
#include <iosfwd>
#include <span>

#include "geometry/boxes.h"
#include "geometry/points.h"
#include "views/view_parts.h"

class FEViewNode2D;
class FEViewVertexNode2D;

// ---- 2D: the same classes on the point in the plane -----------------------

class FEViewVertex2D
    : public ViewThing<FEViewVertex2D, DescribedGeometric<FEViewValueNodeDesc, Point2D>, ViewStores::Fields> {
public:
    THING_CLASS(FEViewVertex2D, Point2D)

    FEViewVertex2D() = default;
    FEViewVertex2D(std::int32_t number, const Vec2f& position) : ViewThing(number) {
        x = position.x;
        y = position.y;
    }
    explicit FEViewVertex2D(std::istream& is) : ViewThing(is) {}
    explicit FEViewVertex2D(std::streambuf& sb) : ViewThing(sb) {}

    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    bool showInfo(std::int32_t mode, InfoRequest* request) override;
};

class FEViewNode2D : public ViewThing<FEViewNode2D, FEViewVertex2D, ViewStores::Fields> {
public:
    THING_CLASS(FEViewNode2D, FEViewVertex2D)

    FEViewNode2D() = default;
    FEViewNode2D(std::int32_t number, const Vec2f& position) : ViewThing(number, position) {}
    // A copy has no vertices.
    FEViewNode2D(const FEViewNode2D& other);
    FEViewNode2D& operator=(const FEViewNode2D&) = delete;
    explicit FEViewNode2D(std::istream& is);
    explicit FEViewNode2D(std::streambuf& sb);
    ~FEViewNode2D() override;

    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    std::int32_t subObjectCount() const override;
    Geometric* subObject(std::int32_t i) override;
    bool showInfo(std::int32_t mode, InfoRequest* request) override;

    // Attach rule: nothing for null or when already on this node; a vertex on
    // another node leaves that node alone; the vertex goes to the head.
    void attachVertex(FEViewVertexNode2D* v);
    // Takes one vertex off the list (nothing when it is not on it).
    void removeVertex(FEViewVertexNode2D* v);
    void detachVertices();
    FEViewVertexNode2D* firstVertex() const { return head_; }

    Box1D rangeOfVertexValues(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;

protected:
    void takeVerticesOf(FEViewNode2D& other);
    void readAttachments(std::istream& is);
    void readAttachments(std::streambuf& sb);

private:
    FEViewVertexNode2D* head_ = nullptr;
};

class FEViewVertexNode2D : public ViewThing<FEViewVertexNode2D, FEViewVertex2D> {
public:
    THING_CLASS(FEViewVertexNode2D, FEViewVertex2D)

    FEViewVertexNode2D() = default;
    FEViewVertexNode2D(std::int32_t number, const Vec2f& position) : ViewThing(number, position) {}
    // A copy is on no node.
    FEViewVertexNode2D(const FEViewVertexNode2D& other);
    FEViewVertexNode2D& operator=(const FEViewVertexNode2D&) = delete;
    explicit FEViewVertexNode2D(std::istream& is) : ViewThing(is) {}
    explicit FEViewVertexNode2D(std::streambuf& sb) : ViewThing(sb) {}
    ~FEViewVertexNode2D() override;

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    std::int32_t subObjectCount() const override { return node_ ? 1 : 0; }
    Geometric* subObject(std::int32_t i) override;

    FEViewNode2D* node() const { return node_; }
    FEViewVertexNode2D* next() const { return next_; }
    // Leaves the node it is on (nothing when on none).
    void unlink();

    Box1D singleValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;

private:
    friend class FEViewNode2D;
    FEViewNode2D* node_ = nullptr;
    FEViewVertexNode2D* next_ = nullptr;
};

// Stored exactly like its base: it has no area parameters of its own.
class FEViewAreaVertex2D : public ViewThing<FEViewAreaVertex2D, FEViewVertexNode2D> {
public:
    THING_CLASS(FEViewAreaVertex2D, FEViewVertexNode2D)

    FEViewAreaVertex2D() = default;
    FEViewAreaVertex2D(const FEViewAreaVertex2D& other) = default;
    explicit FEViewAreaVertex2D(std::istream& is) : ViewThing(is) {}
    explicit FEViewAreaVertex2D(std::streambuf& sb) : ViewThing(sb) {}

};

class FEViewLineVertex2D : public ViewThing<FEViewLineVertex2D, FEViewVertex2D, ViewStores::Fields> {
public:
    THING_CLASS(FEViewLineVertex2D, FEViewVertex2D)

    float lineParam = 0;
    std::int32_t lineTag = 0;

    FEViewLineVertex2D() = default;
    FEViewLineVertex2D(std::int32_t number, const Vec2f& position, float param, std::int32_t tag)
        : ViewThing(number, position), lineParam(param), lineTag(tag) {}
    explicit FEViewLineVertex2D(std::istream& is);
    explicit FEViewLineVertex2D(std::streambuf& sb);

    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;
};
