#pragma once
// The points of a result view: vertices with a number and a value index,
// nodes that stand for one physical point of the model, and attachable
// vertices (of areas and edges) that hang on a node.
//
// A node keeps the list of its attached vertices (newest first); an
// attachable vertex knows its node. Nothing here owns anything: attaching,
// detaching and destroying delete only the object destroyed. Moving a vertex
// to another node takes only that vertex off its old node.
//
// Text form: the number (quoted) and a line feed, the index and a line feed,
// the coordinates and a line feed, then the class's own fields: an area
// vertex u and v on one line, a line vertex its line parameter and its line
// tag on lines of their own; a node the count of its attached vertices and,
// oldest first, the number of each vertex's part and the vertex's number,
// one pair a line (resolved in the part being read when read back).
// Binary: the same fields as int32 and floats.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>

#include "geometry/boxes.h"
#include "geometry/points.h"
#include "views/view_parts.h"

class FEViewNode3D;
class FEViewVertexNode3D;
class FEViewNode2D;
class FEViewVertexNode2D;

// ---- 3D ------------------------------------------------------------------

class FEViewNodeLink;

// The head of a node's list of attached vertices (newest first); it holds
// pointers only.
class FEViewVertexList {
public:
    FEViewVertexNode3D* head = nullptr;

    // Detaches every vertex and empties the list.
    void clear();
    // Attach rule: nothing for null or when the vertex already is on that
    // node; a vertex on another node leaves only that node's list; the
    // vertex goes to the head.
    void attach(FEViewVertexNode3D* vertex, FEViewNode3D* node);
    // Takes one vertex out (its node cleared); nothing when it is not here.
    void remove(FEViewVertexNode3D* vertex);
    // The same, given the vertex's link record.
    void removeLink(const FEViewNodeLink* link);

    // As a value on a stream: on text the head vertex as a shared object of
    // the active store context (nothing without one); on binary nothing.
    void storeText(std::ostream& os) const;
    void storeBinary(std::streambuf&) const {}
    // Reading first empties the list; with an active read context one shared
    // object is read (objects it creates go to owner) and answered when it is
    // an attachable vertex. Given the owning node, that vertex is attached to
    // it; otherwise the list stays empty.
    FEViewVertexNode3D* readText(std::istream& is, ThingOwner& owner, FEViewNode3D* owningNode = nullptr);
    // A new empty list; null when the binary stream has failed.
    static std::unique_ptr<FEViewVertexList> newFromBinary(std::streambuf& sb);
};

// A vertex's place on a node's list: the node and the next vertex on it.
class FEViewNodeLink {
public:
    FEViewNode3D* node = nullptr;
    FEViewVertexNode3D* next = nullptr;

    // Takes the owning vertex off its node's list and clears the node.
    void unlink(FEViewVertexNode3D* owner);
    // Attaches the owning vertex to the node by the attach rule.
    void attach(FEViewVertexNode3D* owner, FEViewNode3D* node);

    // As a value on a stream: on text the node as a shared object of the
    // active store context (nothing without one); on binary nothing.
    void storeText(std::ostream& os) const;
    void storeBinary(std::streambuf&) const {}
    // Reading first takes the owning vertex off its node; with an active read
    // context one shared object is read (objects it creates go to owner) and
    // answered when it is a node. With attach set the owning vertex is
    // attached to that node; otherwise the link stays empty.
    FEViewNode3D* readText(std::istream& is, ThingOwner& owner, FEViewVertexNode3D* owningVertex,
                           bool attach = false);
    // A new empty link; null when the binary stream has failed.
    static std::unique_ptr<FEViewNodeLink> newFromBinary(std::streambuf& sb);
};

class FEViewVertex3D
    : public ViewThing<FEViewVertex3D, DescribedGeometric<FEViewValueNodeDesc, Point3D>, ViewStores::Fields> {
public:
    THING_CLASS(FEViewVertex3D, Point3D)

    FEViewVertex3D() = default;
    FEViewVertex3D(std::int32_t number, const Vec3f& position) : ViewThing(number) { coords = position; }
    explicit FEViewVertex3D(std::istream& is) : ViewThing(is) {}
    explicit FEViewVertex3D(std::streambuf& sb) : ViewThing(sb) {}

    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    bool showInfo(std::int32_t mode, InfoRequest* request) override;
};

class FEViewNode3D : public ViewThing<FEViewNode3D, FEViewVertex3D, ViewStores::Fields> {
public:
    THING_CLASS(FEViewNode3D, FEViewVertex3D)

    FEViewNode3D() = default;
    FEViewNode3D(std::int32_t number, const Vec3f& position) : ViewThing(number, position) {}
    // A copy has no vertices.
    FEViewNode3D(const FEViewNode3D& other);
    FEViewNode3D& operator=(const FEViewNode3D&) = delete;
    explicit FEViewNode3D(std::istream& is);
    explicit FEViewNode3D(std::streambuf& sb);
    ~FEViewNode3D() override;

    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    std::int32_t subObjectCount() const override;
    Geometric* subObject(std::int32_t i) override;
    bool showInfo(std::int32_t mode, InfoRequest* request) override;

    // Attach rule: nothing for null or when already on this node; a vertex on
    // another node leaves that node alone; the vertex goes to the head.
    void attachVertex(FEViewVertexNode3D* v);
    void detachVertices();
    FEViewVertexNode3D* firstVertex() const { return vertices_.head; }
    FEViewVertexList& vertices() { return vertices_; }

    Box1D rangeOfVertexValues(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;

protected:
    void takeVerticesOf(FEViewNode3D& other);
    void readAttachments(std::istream& is);
    void readAttachments(std::streambuf& sb);

private:
    friend class FEViewNodeLink;
    FEViewVertexList vertices_;
};

class FEViewVertexNode3D : public ViewThing<FEViewVertexNode3D, FEViewVertex3D> {
public:
    THING_CLASS(FEViewVertexNode3D, FEViewVertex3D)

    FEViewVertexNode3D() = default;
    FEViewVertexNode3D(std::int32_t number, const Vec3f& position) : ViewThing(number, position) {}
    // A copy is on no node.
    FEViewVertexNode3D(const FEViewVertexNode3D& other);
    FEViewVertexNode3D& operator=(const FEViewVertexNode3D&) = delete;
    explicit FEViewVertexNode3D(std::istream& is) : ViewThing(is) {}
    explicit FEViewVertexNode3D(std::streambuf& sb) : ViewThing(sb) {}
    ~FEViewVertexNode3D() override;

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    std::int32_t subObjectCount() const override { return link_.node ? 1 : 0; }
    Geometric* subObject(std::int32_t i) override;

    FEViewNode3D* node() const { return link_.node; }
    FEViewVertexNode3D* next() const { return link_.next; }
    FEViewNodeLink& link() { return link_; }
    // Leaves the node it is on (nothing when on none).
    void unlink();

    Box1D singleValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;

private:
    friend class FEViewNode3D;
    friend class FEViewVertexList;
    friend class FEViewNodeLink;
    FEViewNodeLink link_;
};

class FEViewAreaVertex3D : public ViewThing<FEViewAreaVertex3D, FEViewVertexNode3D> {
public:
    THING_CLASS(FEViewAreaVertex3D, FEViewVertexNode3D)

    float u = 0, v = 0;

    FEViewAreaVertex3D() = default;
    FEViewAreaVertex3D(const FEViewAreaVertex3D& other) = default;
    explicit FEViewAreaVertex3D(std::istream& is);
    explicit FEViewAreaVertex3D(std::streambuf& sb);

    std::ostream& storeOnText(std::ostream& os) const override;
    void storeOnBinary(std::streambuf& sb) const override;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;
};

class FEViewLineVertex3D : public ViewThing<FEViewLineVertex3D, FEViewVertex3D, ViewStores::Fields> {
public:
    THING_CLASS(FEViewLineVertex3D, FEViewVertex3D)

    float lineParam = 0;
    std::int32_t lineTag = 0;

    FEViewLineVertex3D() = default;
    FEViewLineVertex3D(std::int32_t number, const Vec3f& position, float param, std::int32_t tag)
        : ViewThing(number, position), lineParam(param), lineTag(tag) {}
    explicit FEViewLineVertex3D(std::istream& is);
    explicit FEViewLineVertex3D(std::streambuf& sb);

    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;
};

// Walks the vertices attached to a node, newest first: after reset the
// current vertex is the first, and each next() steps to the following one
// and returns it (null past the end).
class FEViewVertexIterator {
public:
    explicit FEViewVertexIterator(const FEViewNode3D* node) : node_(node) { reset(); }
    void reset() {
        current_ = node_ ? node_->firstVertex() : nullptr;
        next_ = current_ ? current_->next() : nullptr;
    }
    FEViewVertexNode3D* next() {
        current_ = next_;
        next_ = current_ ? current_->next() : nullptr;
        return current_;
    }
    FEViewVertexNode3D* current() const { return current_; }
    std::int32_t count() const { return node_ ? node_->subObjectCount() : 0; }

private:
    const FEViewNode3D* node_;
    FEViewVertexNode3D* current_ = nullptr;
    FEViewVertexNode3D* next_ = nullptr;
};
