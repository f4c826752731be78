// Vertices and nodes of the result view in the plane.

#include "views/view_vertices_2d.h"

#include <istream>
#include <ostream>
#include <vector>

#include "geometry/binary_forms.h"
#include "objects/streams.h"
#include "views/view_table_hooks.h"
#include "views/view_vertex_core.h"

// Does for points in the plane what is needed to store, read and link them. A node holds the head
// of a singly linked list, while node and successor pointers sit directly in each attachable
// vertex, so the node's own methods edit both sides. attachVertex, removeVertex and detachVertices
// keep them in step, and a vertex leaves by unlink, which calls back into its node. Counting,
// value ranges, attachment records and rereading are passed to the view_vertex_core templates.
ClassDesc& FEViewVertex2D::Class_Desc() { return Registered_Class_Desc(550); }
ClassDesc& FEViewNode2D::Class_Desc() { return Registered_Class_Desc(569); }
ClassDesc& FEViewVertexNode2D::Class_Desc() { return Registered_Class_Desc(558); }
ClassDesc& FEViewAreaVertex2D::Class_Desc() { return Registered_Class_Desc(572); }
ClassDesc& FEViewLineVertex2D::Class_Desc() { return Registered_Class_Desc(570); }


// ---- FEViewVertex2D ------------------------------------------------------

std::ostream& FEViewVertex2D::storeFieldsText(std::ostream& os) const {
    FEViewValueNodeDesc::storeFieldsText(os);
    // The position is held as separate x and y, so a temporary Vec2f is built to use the vector's
    // text form.
    Vec2f{x, y}.storeText(os);
    return os;
}

void FEViewVertex2D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewValueNodeDesc::storeFieldsBinary(sb);
    storeBinary(sb, Vec2f{x, y});
}

void FEViewVertex2D::readFromText(std::istream& is) { view_vertex_core::reread(*this, is); }

void FEViewVertex2D::readFromBinary(std::streambuf& sb) { view_vertex_core::reread(*this, sb); }

bool FEViewVertex2D::showInfo(std::int32_t mode, InfoRequest* request) {
    // The point's answer is ignored and true is returned for every mode.
    Point2D::showInfo(mode, request);
    return true;
}

// ---- FEViewNode2D ----------------------------------------------------------

FEViewNode2D::FEViewNode2D(const FEViewNode2D& other) : ViewThing(other), head_(nullptr) {}

FEViewNode2D::FEViewNode2D(std::istream& is) : ViewThing(is) {
    // Attachments follow the vertex fields in the record; they are read only while the stream is
    // still good, which excludes end of file.
    if (is.good()) readAttachments(is);
}

FEViewNode2D::FEViewNode2D(std::streambuf& sb) : ViewThing(sb) {
    if (Bin_IO_Ok) readAttachments(sb);
}

// Frees no vertex; it only clears their node and next pointers, so they can live on without this
// node.
FEViewNode2D::~FEViewNode2D() { detachVertices(); }

std::ostream& FEViewNode2D::storeFieldsText(std::ostream& os) const {
    FEViewVertex2D::storeFieldsText(os);
    view_vertex_core::store_attachments(*this, os);
    return os;
}

void FEViewNode2D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewVertex2D::storeFieldsBinary(sb);
    view_vertex_core::store_attachments(*this, sb);
}

void FEViewNode2D::readAttachments(std::istream& is) { view_vertex_core::read_attachments<FEViewVertexNode2D>(*this, is); }

void FEViewNode2D::readAttachments(std::streambuf& sb) { view_vertex_core::read_attachments<FEViewVertexNode2D>(*this, sb); }

void FEViewNode2D::takeVerticesOf(FEViewNode2D& other) { view_vertex_core::take_vertices(*this, other); }

void FEViewNode2D::readFromText(std::istream& is) {
    // Empties the list up front, so that vertices attached earlier do not mix with those the
    // record brings.
    detachVertices();
    // Whatever stayed on fresh would be detached by its destructor, hence the handover.
    view_vertex_core::reread(*this, is, [this](FEViewNode2D& fresh) { takeVerticesOf(fresh); });
}

void FEViewNode2D::readFromBinary(std::streambuf& sb) {
    detachVertices();
    view_vertex_core::reread(*this, sb, [this](FEViewNode2D& fresh) { takeVerticesOf(fresh); });
}

void FEViewNode2D::attachVertex(FEViewVertexNode2D* v) {
    // Attaching a vertex again to the same node changes nothing, not even its place in the list.
    if (!v || v->node_ == this) return;
    // Has to come before next_ is overwritten, because the old node closes its gap with that
    // pointer. A vertex on no node passes through unchanged.
    v->unlink();
    v->next_ = head_;
    v->node_ = this;
    // The newest vertex becomes the head: 8 attached to 5, 3 gives 8, 5, 3.
    head_ = v;
}

void FEViewNode2D::removeVertex(FEViewVertexNode2D* v) {
    // The node pointer decides membership, so asking the wrong node to remove a vertex leaves both
    // lists alone.
    if (!v || v->node_ != this) return;
    // Points at the pointer to be changed, first head_ and then each next_, so removing the first
    // vertex works like any other. Taking 5 out of 8, 5, 3 ends at 8's next_, which then receives
    // 3.
    FEViewVertexNode2D** link = &head_;
    while (*link && *link != v) link = &(*link)->next_;
    if (*link) *link = v->next_;
    v->node_ = nullptr;
    v->next_ = nullptr;
}

void FEViewNode2D::detachVertices() {
    FEViewVertexNode2D* v = head_;
    head_ = nullptr;
    while (v) {
        // Read before the pointers are cleared, or the walk would stop after the first vertex.
        // Clearing here directly also avoids the search removeVertex makes for each one.
        FEViewVertexNode2D* next = v->next_;
        v->node_ = nullptr;
        v->next_ = nullptr;
        v = next;
    }
}

std::int32_t FEViewNode2D::subObjectCount() const { return view_vertex_core::count_vertices(*this); }

Geometric* FEViewNode2D::subObject(std::int32_t i) { return view_vertex_core::nth_vertex(*this, i); }

bool FEViewNode2D::showInfo(std::int32_t mode, InfoRequest* request) {
    // Modes other than 1 show the node as a plain vertex. In mode 1 the callback offers that same
    // display to the helper as a fallback.
    if (mode != 1) return FEViewVertex2D::showInfo(mode, request);
    return view_vertex_core::show_node_info(*this, request, "FEViewNode2DInfo", {static_cast<double>(x), static_cast<double>(y)},
                          [&] { return FEViewVertex2D::showInfo(mode, request); });
}

Box1D FEViewNode2D::rangeOfVertexValues(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return view_vertex_core::range_of_vertex_values(*this, status, key, context);
}

// ---- FEViewVertexNode2D ------------------------------------------------------

FEViewVertexNode2D::FEViewVertexNode2D(const FEViewVertexNode2D& other)
    : ViewThing(other), node_(nullptr), next_(nullptr) {}

// Without this the node's list would go on leading to the destroyed vertex.
FEViewVertexNode2D::~FEViewVertexNode2D() { unlink(); }

void FEViewVertexNode2D::unlink() {
    // removeVertex resets node_ and next_, so a second call finds no node and does nothing.
    if (node_) node_->removeVertex(this);
}

// The node is the single sub-object, at index 0; null when the vertex is on none.
Geometric* FEViewVertexNode2D::subObject(std::int32_t i) { return i == 0 ? node_ : nullptr; }

void FEViewVertexNode2D::readFromText(std::istream& is) {
    // Rereading takes the vertex off its node and does not attach it again here.
    unlink();
    view_vertex_core::reread(*this, is);
}

void FEViewVertexNode2D::readFromBinary(std::streambuf& sb) {
    unlink();
    view_vertex_core::reread(*this, sb);
}

Box1D FEViewVertexNode2D::singleValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return view_vertex_core::single_value_range(*this, status, key, context);
}

// ---- FEViewLineVertex2D ------------------------------------------------------------

FEViewLineVertex2D::FEViewLineVertex2D(std::istream& is) : ViewThing(is) {
    // On a failed or exhausted stream both fields are left as they were initialised.
    if (is.good()) is >> lineParam >> lineTag;
}

FEViewLineVertex2D::FEViewLineVertex2D(std::streambuf& sb) : ViewThing(sb) {
    binReadFloat(sb, lineParam);
    binReadInt(sb, lineTag);
}

std::ostream& FEViewLineVertex2D::storeFieldsText(std::ostream& os) const {
    FEViewVertex2D::storeFieldsText(os);
    // The line feed separates the two values for the constructor's >> operators, which skip white
    // space.
    return os << static_cast<double>(lineParam) << '\n' << lineTag << '\n';
}

void FEViewLineVertex2D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewVertex2D::storeFieldsBinary(sb);
    // Parameter before tag, as the constructor reads them; binary data holds no marker that would
    // reveal a swap.
    binWriteFloat(sb, lineParam);
    binWriteInt(sb, lineTag);
}

void FEViewLineVertex2D::readFromText(std::istream& is) {
    // Copies just the two fields added by this class, and must be extended together with the
    // binary reread when a field is added.
    view_vertex_core::reread(*this, is, [this](const FEViewLineVertex2D& fresh) {
        lineParam = fresh.lineParam;
        lineTag = fresh.lineTag;
    });
}

void FEViewLineVertex2D::readFromBinary(std::streambuf& sb) {
    view_vertex_core::reread(*this, sb, [this](const FEViewLineVertex2D& fresh) {
        lineParam = fresh.lineParam;
        lineTag = fresh.lineTag;
    });
}
