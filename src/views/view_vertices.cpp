// Vertices and nodes of the result view.

#include "views/view_vertices.h"

#include <istream>
#include <ostream>
#include <vector>

#include "geometry/binary_forms.h"
#include "objects/shared.h"
#include "objects/streams.h"
#include "views/view_table_hooks.h"
#include "views/view_vertex_core.h"

// Stores, reads back and links the points of a result view in space. A node and its vertices form
// a singly linked list threaded through the vertices: the node holds the head, and each vertex's
// link record holds its node and the next vertex, so both sides must change together. Attaching
// runs through FEViewVertexList::attach, which first takes the vertex off its old node.
// Destructors and rereads of nodes and attachable vertices detach first, so neither side keeps a
// pointer to a dead object. Store methods write the inherited fields before their own, and the
// stream constructors read in that same order.
ClassDesc& FEViewVertex3D::Class_Desc() { return Registered_Class_Desc(551); }
ClassDesc& FEViewNode3D::Class_Desc() { return Registered_Class_Desc(580); }
ClassDesc& FEViewVertexNode3D::Class_Desc() { return Registered_Class_Desc(559); }
ClassDesc& FEViewAreaVertex3D::Class_Desc() { return Registered_Class_Desc(582); }
ClassDesc& FEViewLineVertex3D::Class_Desc() { return Registered_Class_Desc(581); }

ViewTableFormatHooks View_Table_Format_Hooks;

// ---- FEViewVertex3D ------------------------------------------------------

std::ostream& FEViewVertex3D::storeFieldsText(std::ostream& os) const {
    // The descriptor's fields come before the coordinates. Node, area and line vertices call this
    // method first and append their own data, so changing the order here changes their text
    // records too.
    FEViewValueNodeDesc::storeFieldsText(os);
    coords.storeText(os);
    return os;
}

void FEViewVertex3D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewValueNodeDesc::storeFieldsBinary(sb);
    storeBinary(sb, coords);
}

void FEViewVertex3D::readFromText(std::istream& is) { view_vertex_core::reread(*this, is); }

void FEViewVertex3D::readFromBinary(std::streambuf& sb) { view_vertex_core::reread(*this, sb); }

bool FEViewVertex3D::showInfo(std::int32_t mode, InfoRequest* request) {
    // The answer of the point's own showInfo is dropped; a vertex reports true whatever the mode.
    Point3D::showInfo(mode, request);
    return true;
}

// ---- FEViewNode3D ----------------------------------------------------------

FEViewNode3D::FEViewNode3D(const FEViewNode3D& other) : ViewThing(other), vertices_() {}

FEViewNode3D::FEViewNode3D(std::istream& is) : ViewThing(is) {
    // good() is also false once the end of the stream has been hit, so a record that stops after
    // the inherited fields gives a node without vertices.
    if (is.good()) readAttachments(is);
}

FEViewNode3D::FEViewNode3D(std::streambuf& sb) : ViewThing(sb) {
    // A streambuf has no error state of its own, so the outcome of the inherited reads is taken
    // from the global Bin_IO_Ok.
    if (Bin_IO_Ok) readAttachments(sb);
}

// The vertices outlive the node; clearing their links keeps them from pointing at it and from
// reaching it again in their own destructors.
FEViewNode3D::~FEViewNode3D() { detachVertices(); }

std::ostream& FEViewNode3D::storeFieldsText(std::ostream& os) const {
    FEViewVertex3D::storeFieldsText(os);
    view_vertex_core::store_attachments(*this, os);
    return os;
}

void FEViewNode3D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewVertex3D::storeFieldsBinary(sb);
    view_vertex_core::store_attachments(*this, sb);
}

void FEViewNode3D::readAttachments(std::istream& is) { view_vertex_core::read_attachments<FEViewVertexNode3D>(*this, is); }

void FEViewNode3D::readAttachments(std::streambuf& sb) { view_vertex_core::read_attachments<FEViewVertexNode3D>(*this, sb); }

void FEViewNode3D::takeVerticesOf(FEViewNode3D& other) { view_vertex_core::take_vertices(*this, other); }

void FEViewNode3D::readFromText(std::istream& is) {
    // The old vertices leave before the read, so the list afterwards holds none of them unless the
    // record names them again.
    detachVertices();
    // The vertices must be moved across from fresh: its destructor detaches whatever is still on
    // its list.
    view_vertex_core::reread(*this, is, [this](FEViewNode3D& fresh) { takeVerticesOf(fresh); });
}

void FEViewNode3D::readFromBinary(std::streambuf& sb) {
    detachVertices();
    view_vertex_core::reread(*this, sb, [this](FEViewNode3D& fresh) { takeVerticesOf(fresh); });
}

void FEViewNode3D::attachVertex(FEViewVertexNode3D* v) { vertices_.attach(v, this); }

void FEViewNode3D::detachVertices() { vertices_.clear(); }

// ---- FEViewVertexList, FEViewNodeLink ------------------------------------------

void FEViewVertexList::clear() {
    FEViewVertexNode3D* v = head;
    head = nullptr;
    while (v) {
        // The successor is saved first because resetting the link on the next line wipes it.
        FEViewVertexNode3D* next = v->link_.next;
        v->link_ = FEViewNodeLink{};
        v = next;
    }
}

// Expects node to be the owner of this list, since a later unlink looks for the vertex in node's
// own list. A vertex already on that node keeps its place instead of moving to the head. With 5, 3
// on the list, attaching 8 gives 8, 5, 3.
void FEViewVertexList::attach(FEViewVertexNode3D* v, FEViewNode3D* node) {
    if (!v || !node || v->link_.node == node) return;
    // Only this vertex leaves its old node; the others stay attached there.
    v->unlink();
    // Must follow the unlink, which needs the old next to close the gap in the former list and
    // then resets the whole link.
    v->link_.next = head;
    v->link_.node = node;
    head = v;
}

void FEViewVertexList::remove(FEViewVertexNode3D* v) {
    if (!v) return;
    // The walk keeps the address of the pointer that leads to v, so the head needs no special
    // case. Removing B from A, B, C stops at A's next, which is then set to C.
    FEViewVertexNode3D** at = &head;
    while (*at && *at != v) at = &(*at)->link_.next;
    if (!*at) return;
    *at = v->link_.next;
    // Only after the successor has been copied out may the link be emptied.
    v->link_ = FEViewNodeLink{};
}

void FEViewVertexList::removeLink(const FEViewNodeLink* link) {
    if (!link) return;
    // Compares addresses, not contents: a copy of a link record with the same node and next
    // matches nothing.
    for (FEViewVertexNode3D* v = head; v; v = v->link_.next)
        if (&v->link_ == link) return remove(v);
}

void FEViewNodeLink::unlink(FEViewVertexNode3D* owner) {
    // Normally remove has already emptied this link. When the vertex was not found on the list,
    // the node is cleared below instead.
    if (owner && node) node->vertices_.remove(owner);
    // A link that is not on its node's list keeps no stale node.
    if (owner && &owner->link_ == this) node = nullptr;
}

void FEViewNodeLink::attach(FEViewVertexNode3D* owner, FEViewNode3D* to) {
    if (to) to->vertices_.attach(owner, to);
}

void FEViewVertexList::storeText(std::ostream& os) const {
    // Only the head is handed to the store context, not the rest of the list; for an empty list
    // that is a null pointer.
    if (Obj_Store_Context) Obj_Store_Context->storeText(os, head, Obj_Store_Context->idOf(head));
}

FEViewVertexNode3D* FEViewVertexList::readText(std::istream& is, ThingOwner& owner, FEViewNode3D* owningNode) {
    // Happens before the context is checked, so the list is emptied even when nothing can be read.
    clear();
    if (!Obj_Read_Context) return nullptr;
    auto* v = checked_thing_cast<FEViewVertexNode3D>(Obj_Read_Context->readText(is, owner));
    // Attaches to owningNode's list through this object, so the two must belong together. An
    // object of another type comes back from the cast as null and is not attached.
    if (v && owningNode) attach(v, owningNode);
    return v;
}

std::unique_ptr<FEViewVertexList> FEViewVertexList::newFromBinary(std::streambuf&) {
    if (!Bin_IO_Ok) return nullptr;
    return std::make_unique<FEViewVertexList>();
}

void FEViewNodeLink::storeText(std::ostream& os) const {
    if (Obj_Store_Context) Obj_Store_Context->storeText(os, node, Obj_Store_Context->idOf(node));
}

FEViewNode3D* FEViewNodeLink::readText(std::istream& is, ThingOwner& owner, FEViewVertexNode3D* owningVertex,
                                       bool attachIt) {
    // A link that sits inside its vertex has to leave through the node's list, or the list would
    // still hold the vertex. A free-standing link is on no list and is simply reset.
    if (owningVertex && &owningVertex->link_ == this) unlink(owningVertex);
    else *this = FEViewNodeLink{};
    if (!Obj_Read_Context) return nullptr;
    auto* n = checked_thing_cast<FEViewNode3D>(Obj_Read_Context->readText(is, owner));
    // Attaching changes the link inside owningVertex, so it is done only when this is that very
    // link; otherwise the node is just returned.
    if (n && attachIt && owningVertex && &owningVertex->link_ == this) attach(owningVertex, n);
    return n;
}

std::unique_ptr<FEViewNodeLink> FEViewNodeLink::newFromBinary(std::streambuf&) {
    if (!Bin_IO_Ok) return nullptr;
    return std::make_unique<FEViewNodeLink>();
}

std::int32_t FEViewNode3D::subObjectCount() const { return view_vertex_core::count_vertices(*this); }

Geometric* FEViewNode3D::subObject(std::int32_t i) { return view_vertex_core::nth_vertex(*this, i); }

bool FEViewNode3D::showInfo(std::int32_t mode, InfoRequest* request) {
    // Only mode 1 gets the node's own display; the callback below lets that helper fall back to
    // the plain vertex display.
    if (mode != 1) return FEViewVertex3D::showInfo(mode, request);
    return view_vertex_core::show_node_info(
        *this, request, "FEViewNode3DInfo",
        {static_cast<double>(coords.x), static_cast<double>(coords.y), static_cast<double>(coords.z)},
        [&] { return FEViewVertex3D::showInfo(mode, request); });
}

Box1D FEViewNode3D::rangeOfVertexValues(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return view_vertex_core::range_of_vertex_values(*this, status, key, context);
}

// ---- FEViewVertexNode3D ------------------------------------------------------

FEViewVertexNode3D::FEViewVertexNode3D(const FEViewVertexNode3D& other)
    : ViewThing(other), link_() {}

// Takes the vertex off its node while the link still exists, so the node's list never leads to a
// destroyed vertex.
FEViewVertexNode3D::~FEViewVertexNode3D() { unlink(); }

void FEViewVertexNode3D::unlink() { link_.unlink(this); }

// Index 0 is the node, matching a subObjectCount of 1; on no node, or for another index, the
// answer is null.
Geometric* FEViewVertexNode3D::subObject(std::int32_t i) { return i == 0 ? link_.node : nullptr; }

void FEViewVertexNode3D::readFromText(std::istream& is) {
    // The vertex leaves its node before its fields are replaced and is not put back here; a caller
    // that wants it attached must do so again.
    unlink();
    view_vertex_core::reread(*this, is);
}

void FEViewVertexNode3D::readFromBinary(std::streambuf& sb) {
    unlink();
    view_vertex_core::reread(*this, sb);
}

Box1D FEViewVertexNode3D::singleValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return view_vertex_core::single_value_range(*this, status, key, context);
}

// ---- FEViewAreaVertex3D ----------------------------------------------------------

FEViewAreaVertex3D::FEViewAreaVertex3D(std::istream& is) : ViewThing(is) {
    // If the inherited part failed or ended the stream, u and v keep their initial 0.
    if (is.good()) is >> u >> v;
}

FEViewAreaVertex3D::FEViewAreaVertex3D(std::streambuf& sb) : ViewThing(sb) {
    binReadFloat(sb, u);
    binReadFloat(sb, v);
}

std::ostream& FEViewAreaVertex3D::storeOnText(std::ostream& os) const {
    FEViewVertex3D::storeFieldsText(os);
    // One line for both values: 0.25 and 0.5 give "0.25 0.5" in default formatting. The digits
    // kept depend on the stream's precision.
    return os << static_cast<double>(u) << ' ' << static_cast<double>(v) << '\n';
}

void FEViewAreaVertex3D::storeOnBinary(std::streambuf& sb) const {
    // Binary fields have no separators, so u and v must follow the inherited part in exactly the
    // order the constructor reads them.
    FEViewVertex3D::storeFieldsBinary(sb);
    binWriteFloat(sb, u);
    binWriteFloat(sb, v);
}

void FEViewAreaVertex3D::readFromText(std::istream& is) {
    unlink();
    // The callback carries over the fields this class adds; a new field has to be copied here and
    // in the binary reread as well.
    view_vertex_core::reread(*this, is, [this](const FEViewAreaVertex3D& fresh) {
        u = fresh.u;
        v = fresh.v;
    });
}

void FEViewAreaVertex3D::readFromBinary(std::streambuf& sb) {
    unlink();
    view_vertex_core::reread(*this, sb, [this](const FEViewAreaVertex3D& fresh) {
        u = fresh.u;
        v = fresh.v;
    });
}

// ---- FEViewLineVertex3D ------------------------------------------------------------

FEViewLineVertex3D::FEViewLineVertex3D(std::istream& is) : ViewThing(is) {
    if (is.good()) is >> lineParam >> lineTag;
}

FEViewLineVertex3D::FEViewLineVertex3D(std::streambuf& sb) : ViewThing(sb) {
    binReadFloat(sb, lineParam);
    binReadInt(sb, lineTag);
}

std::ostream& FEViewLineVertex3D::storeFieldsText(std::ostream& os) const {
    FEViewVertex3D::storeFieldsText(os);
    // Parameter and tag take a line each: 0.5 and 7 give "0.5", then "7".
    return os << static_cast<double>(lineParam) << '\n' << lineTag << '\n';
}

void FEViewLineVertex3D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewVertex3D::storeFieldsBinary(sb);
    binWriteFloat(sb, lineParam);
    binWriteInt(sb, lineTag);
}

void FEViewLineVertex3D::readFromText(std::istream& is) {
    // No unlink is needed first, as a line vertex derives from the plain vertex and has no node
    // link.
    view_vertex_core::reread(*this, is, [this](const FEViewLineVertex3D& fresh) {
        lineParam = fresh.lineParam;
        lineTag = fresh.lineTag;
    });
}

void FEViewLineVertex3D::readFromBinary(std::streambuf& sb) {
    view_vertex_core::reread(*this, sb, [this](const FEViewLineVertex3D& fresh) {
        lineParam = fresh.lineParam;
        lineTag = fresh.lineTag;
    });
}
