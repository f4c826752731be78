// Vertices and nodes of the result view.

#include "views/view_vertices.h"

#include <istream>
#include <ostream>
#include <vector>

#include "geometry/binary_forms.h"
#include "objects/shared.h"
#include "objects/streams.h"
#include "views/view_table_hooks.h"

ClassDesc& FEViewVertex3D::Class_Desc() { return Registered_Class_Desc(551); }
ClassDesc& FEViewNode3D::Class_Desc() { return Registered_Class_Desc(580); }
ClassDesc& FEViewVertexNode3D::Class_Desc() { return Registered_Class_Desc(559); }
ClassDesc& FEViewAreaVertex3D::Class_Desc() { return Registered_Class_Desc(582); }
ClassDesc& FEViewLineVertex3D::Class_Desc() { return Registered_Class_Desc(581); }

ViewTableFormatHooks View_Table_Format_Hooks;

namespace {

// An attached vertex list is read back with at most this many pairs.
constexpr std::int32_t Max_Attachments = 1 << 20;

}  // namespace

// ---- FEViewVertex3D ------------------------------------------------------

FEViewVertex3D::FEViewVertex3D(std::istream& is) : FEViewValueNodeDesc(is), ViewThing(is) {}
FEViewVertex3D::FEViewVertex3D(std::streambuf& sb) : FEViewValueNodeDesc(sb), ViewThing(sb) {}

std::ostream& FEViewVertex3D::storeFieldsText(std::ostream& os) const {
    FEViewValueNodeDesc::storeFieldsText(os);
    coords.storeText(os);
    return os;
}

void FEViewVertex3D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewValueNodeDesc::storeFieldsBinary(sb);
    storeBinary(sb, coords);
}

void FEViewVertex3D::readFromText(std::istream& is) {
    FEViewVertex3D fresh(is);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    coords = fresh.coords;
}

void FEViewVertex3D::readFromBinary(std::streambuf& sb) {
    FEViewVertex3D fresh(sb);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    coords = fresh.coords;
}

bool FEViewVertex3D::showInfo(std::int32_t mode, InfoRequest* request) {
    Point3D::showInfo(mode, request);
    return true;
}

// ---- FEViewNode3D ----------------------------------------------------------

FEViewNode3D::FEViewNode3D(const FEViewNode3D& other) : ViewThing(other), vertices_() {}

FEViewNode3D::FEViewNode3D(std::istream& is) : ViewThing(is) {
    if (is.good()) readAttachments(is);
}

FEViewNode3D::FEViewNode3D(std::streambuf& sb) : ViewThing(sb) {
    if (Bin_IO_Ok) readAttachments(sb);
}

FEViewNode3D::~FEViewNode3D() { detachVertices(); }

namespace {

// The attached vertices, oldest first.
std::vector<const FEViewVertexNode3D*> oldest_first(const FEViewVertexNode3D* head) {
    std::vector<const FEViewVertexNode3D*> list;
    for (const FEViewVertexNode3D* v = head; v; v = v->next()) list.insert(list.begin(), v);
    return list;
}

std::int32_t parent_number(const FEViewVertexNode3D* v) {
    const Geometric* p = v->parent();
    return p ? p->number() : -1;
}

bool is_vertex_node(Geometric* g, void*) { return g->isKindOf(FEViewVertexNode3D::Class_Desc()); }

}  // namespace

std::ostream& FEViewNode3D::storeFieldsText(std::ostream& os) const {
    FEViewVertex3D::storeFieldsText(os);
    const auto list = oldest_first(vertices_.head);
    os << list.size() << '\n';
    for (const auto* v : list) os << parent_number(v) << ' ' << v->number() << '\n';
    return os;
}

void FEViewNode3D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewVertex3D::storeFieldsBinary(sb);
    const auto list = oldest_first(vertices_.head);
    binWriteInt(sb, static_cast<std::int32_t>(list.size()));
    for (const auto* v : list) {
        binWriteInt(sb, parent_number(v));
        binWriteInt(sb, v->number());
    }
}

namespace {

void attach_found(FEViewNode3D* node, std::int32_t a, std::int32_t b) {
    if (!View_Part_Being_Read) return;
    const std::int32_t path[2] = {a, b};
    Geometric* g = View_Part_Being_Read->findByPath(path, 2, &is_vertex_node, nullptr);
    if (auto* v = checked_thing_cast<FEViewVertexNode3D>(g)) node->attachVertex(v);
}

}  // namespace

void FEViewNode3D::readAttachments(std::istream& is) {
    std::int32_t count = 0;
    if (!(is >> count) || count < 0 || count > Max_Attachments) {
        is.setstate(std::ios::failbit);
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t a = 0, b = 0;
        if (!(is >> a >> b)) {
            detachVertices();
            return;
        }
        attach_found(this, a, b);
    }
}

void FEViewNode3D::readAttachments(std::streambuf& sb) {
    std::int32_t count = 0;
    if (!binReadInt(sb, count) || count < 0 || count > Max_Attachments) {
        Bin_IO_Ok = 0;
        return;
    }
    for (std::int32_t i = 0; i < count && Bin_IO_Ok; ++i) {
        std::int32_t a = 0, b = 0;
        binReadInt(sb, a);
        binReadInt(sb, b);
        if (Bin_IO_Ok) attach_found(this, a, b);
    }
    if (!Bin_IO_Ok) detachVertices();
}

void FEViewNode3D::takeVerticesOf(FEViewNode3D& other) {
    detachVertices();
    const auto list = oldest_first(other.vertices_.head);
    other.detachVertices();
    for (const auto* v : list) attachVertex(const_cast<FEViewVertexNode3D*>(v));
}

void FEViewNode3D::readFromText(std::istream& is) {
    detachVertices();
    FEViewNode3D fresh(is);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    coords = fresh.coords;
    takeVerticesOf(fresh);
}

void FEViewNode3D::readFromBinary(std::streambuf& sb) {
    detachVertices();
    FEViewNode3D fresh(sb);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    coords = fresh.coords;
    takeVerticesOf(fresh);
}

void FEViewNode3D::attachVertex(FEViewVertexNode3D* v) { vertices_.attach(v, this); }

void FEViewNode3D::detachVertices() { vertices_.clear(); }

// ---- FEViewVertexList, FEViewNodeLink ------------------------------------------

void FEViewVertexList::clear() {
    FEViewVertexNode3D* v = head;
    head = nullptr;
    while (v) {
        FEViewVertexNode3D* next = v->link_.next;
        v->link_ = FEViewNodeLink{};
        v = next;
    }
}

void FEViewVertexList::attach(FEViewVertexNode3D* v, FEViewNode3D* node) {
    if (!v || !node || v->link_.node == node) return;
    // Only this vertex leaves its old node; the others stay attached there.
    v->unlink();
    v->link_.next = head;
    v->link_.node = node;
    head = v;
}

void FEViewVertexList::remove(FEViewVertexNode3D* v) {
    if (!v) return;
    FEViewVertexNode3D** at = &head;
    while (*at && *at != v) at = &(*at)->link_.next;
    if (!*at) return;
    *at = v->link_.next;
    v->link_ = FEViewNodeLink{};
}

void FEViewVertexList::removeLink(const FEViewNodeLink* link) {
    if (!link) return;
    for (FEViewVertexNode3D* v = head; v; v = v->link_.next)
        if (&v->link_ == link) return remove(v);
}

void FEViewNodeLink::unlink(FEViewVertexNode3D* owner) {
    if (owner && node) node->vertices_.remove(owner);
    // A link that is not on its node's list keeps no stale node.
    if (owner && &owner->link_ == this) node = nullptr;
}

void FEViewNodeLink::attach(FEViewVertexNode3D* owner, FEViewNode3D* to) {
    if (to) to->vertices_.attach(owner, to);
}

void FEViewVertexList::storeText(std::ostream& os) const {
    if (Obj_Store_Context) Obj_Store_Context->storeText(os, head, Obj_Store_Context->idOf(head));
}

FEViewVertexNode3D* FEViewVertexList::readText(std::istream& is, ThingOwner& owner, FEViewNode3D* owningNode) {
    clear();
    if (!Obj_Read_Context) return nullptr;
    auto* v = checked_thing_cast<FEViewVertexNode3D>(Obj_Read_Context->readText(is, owner));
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
    if (owningVertex && &owningVertex->link_ == this) unlink(owningVertex);
    else *this = FEViewNodeLink{};
    if (!Obj_Read_Context) return nullptr;
    auto* n = checked_thing_cast<FEViewNode3D>(Obj_Read_Context->readText(is, owner));
    if (n && attachIt && owningVertex && &owningVertex->link_ == this) attach(owningVertex, n);
    return n;
}

std::unique_ptr<FEViewNodeLink> FEViewNodeLink::newFromBinary(std::streambuf&) {
    if (!Bin_IO_Ok) return nullptr;
    return std::make_unique<FEViewNodeLink>();
}

std::int32_t FEViewNode3D::subObjectCount() const {
    std::int32_t n = 0;
    for (const FEViewVertexNode3D* v = vertices_.head; v; v = v->link_.next) ++n;
    return n;
}

Geometric* FEViewNode3D::subObject(std::int32_t i) {
    if (i < 0) return nullptr;
    FEViewVertexNode3D* v = vertices_.head;
    for (; v && i > 0; --i) v = v->link_.next;
    return v;
}

bool FEViewNode3D::showInfo(std::int32_t mode, InfoRequest* request) {
    if (mode != 1) return FEViewVertex3D::showInfo(mode, request);
    if (!request) return false;
    const auto& hooks = View_Table_Format_Hooks;
    const void* format = hooks.find ? hooks.find("FEViewNode3DInfo") : nullptr;
    if (!format || !hooks.printHeaderLine || !hooks.writeHeader || !hooks.printRow || !hooks.writeFooter)
        return FEViewVertex3D::showInfo(mode, request);
    std::FILE* file = request->file;
    if (!file) return false;
    char label[40];
    getLabel(label);
    hooks.printHeaderLine(format, 0, 0, {std::string(label)});
    hooks.writeHeader(format, file, false);
    hooks.printRow(format, 0, file,
                   {static_cast<double>(coords.x), static_cast<double>(coords.y), static_cast<double>(coords.z)});
    const std::int32_t n = subObjectCount();
    if (n > 0) {
        hooks.printRow(format, 1, file, {});
        for (std::int32_t i = n - 1; i >= 0; --i) {
            Geometric* v = subObject(i);
            if (!v || !v->parent()) continue;
            char parentLabel[50];
            if (!v->parent()->getLabel(parentLabel)) parentLabel[0] = 0;
            hooks.printRow(format, 2, file, {static_cast<long long>(v->number()), std::string(parentLabel)});
        }
    }
    hooks.writeFooter(format, file);
    return true;
}

Box1D FEViewNode3D::rangeOfVertexValues(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    Box1D range;
    std::int32_t bits = 0;
    for (const FEViewVertexNode3D* v = vertices_.head; v; v = v->link_.next) {
        VALUE_STATUS s = Value_Empty;
        const float value = v->pointValue(&s, key & ~0x80000, context);
        if (s == Value_Present) range.extend(value);
        bits |= s;
    }
    if (status) *status = combineValueStatus(bits);
    return range;
}

// ---- FEViewVertexNode3D ------------------------------------------------------

FEViewVertexNode3D::FEViewVertexNode3D(const FEViewVertexNode3D& other)
    : ViewThing(other), link_() {}

FEViewVertexNode3D::~FEViewVertexNode3D() { unlink(); }

void FEViewVertexNode3D::unlink() { link_.unlink(this); }

Geometric* FEViewVertexNode3D::subObject(std::int32_t i) { return i == 0 ? link_.node : nullptr; }

void FEViewVertexNode3D::readFromText(std::istream& is) {
    unlink();
    FEViewVertexNode3D fresh(is);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    coords = fresh.coords;
}

void FEViewVertexNode3D::readFromBinary(std::streambuf& sb) {
    unlink();
    FEViewVertexNode3D fresh(sb);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    coords = fresh.coords;
}

Box1D FEViewVertexNode3D::singleValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    // A vertex on a node stands for the node: the range over its vertices.
    if (link_.node) return link_.node->rangeOfVertexValues(status, key, context);
    const float value = pointValue(status, key & ~0x80000, context);
    Box1D range(value, value, 0);
    range.normalize();
    return range;
}

// ---- FEViewAreaVertex3D ----------------------------------------------------------

FEViewAreaVertex3D::FEViewAreaVertex3D(std::istream& is) : ViewThing(is) {
    if (is.good()) is >> u >> v;
}

FEViewAreaVertex3D::FEViewAreaVertex3D(std::streambuf& sb) : ViewThing(sb) {
    binReadFloat(sb, u);
    binReadFloat(sb, v);
}

std::ostream& FEViewAreaVertex3D::storeOnText(std::ostream& os) const {
    FEViewVertex3D::storeFieldsText(os);
    return os << static_cast<double>(u) << ' ' << static_cast<double>(v) << '\n';
}

void FEViewAreaVertex3D::storeOnBinary(std::streambuf& sb) const {
    FEViewVertex3D::storeFieldsBinary(sb);
    binWriteFloat(sb, u);
    binWriteFloat(sb, v);
}

void FEViewAreaVertex3D::readFromText(std::istream& is) {
    unlink();
    FEViewAreaVertex3D fresh(is);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    coords = fresh.coords;
    u = fresh.u;
    v = fresh.v;
}

void FEViewAreaVertex3D::readFromBinary(std::streambuf& sb) {
    unlink();
    FEViewAreaVertex3D fresh(sb);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    coords = fresh.coords;
    u = fresh.u;
    v = fresh.v;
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
    return os << static_cast<double>(lineParam) << '\n' << lineTag << '\n';
}

void FEViewLineVertex3D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewVertex3D::storeFieldsBinary(sb);
    binWriteFloat(sb, lineParam);
    binWriteInt(sb, lineTag);
}

void FEViewLineVertex3D::readFromText(std::istream& is) {
    FEViewLineVertex3D fresh(is);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    coords = fresh.coords;
    lineParam = fresh.lineParam;
    lineTag = fresh.lineTag;
}

void FEViewLineVertex3D::readFromBinary(std::streambuf& sb) {
    FEViewLineVertex3D fresh(sb);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    coords = fresh.coords;
    lineParam = fresh.lineParam;
    lineTag = fresh.lineTag;
}
