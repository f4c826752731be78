// Vertices and nodes of the result view in the plane.

#include "views/view_vertices_2d.h"

#include <istream>
#include <ostream>
#include <vector>

#include "geometry/binary_forms.h"
#include "objects/streams.h"
#include "views/view_table_hooks.h"

ClassDesc& FEViewVertex2D::Class_Desc() { return Registered_Class_Desc(550); }
ClassDesc& FEViewNode2D::Class_Desc() { return Registered_Class_Desc(569); }
ClassDesc& FEViewVertexNode2D::Class_Desc() { return Registered_Class_Desc(558); }
ClassDesc& FEViewAreaVertex2D::Class_Desc() { return Registered_Class_Desc(572); }
ClassDesc& FEViewLineVertex2D::Class_Desc() { return Registered_Class_Desc(570); }


namespace {

// An attached vertex list is read back with at most this many pairs.
constexpr std::int32_t Max_Attachments = 1 << 20;

}  // namespace

// ---- FEViewVertex2D ------------------------------------------------------

FEViewVertex2D::FEViewVertex2D(std::istream& is) : FEViewValueNodeDesc(is), ViewThing(is) {}
FEViewVertex2D::FEViewVertex2D(std::streambuf& sb) : FEViewValueNodeDesc(sb), ViewThing(sb) {}

std::ostream& FEViewVertex2D::storeFieldsText(std::ostream& os) const {
    FEViewValueNodeDesc::storeFieldsText(os);
    Vec2f{x, y}.storeText(os);
    return os;
}

void FEViewVertex2D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewValueNodeDesc::storeFieldsBinary(sb);
    storeBinary(sb, Vec2f{x, y});
}

void FEViewVertex2D::readFromText(std::istream& is) {
    FEViewVertex2D fresh(is);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    x = fresh.x;
    y = fresh.y;
}

void FEViewVertex2D::readFromBinary(std::streambuf& sb) {
    FEViewVertex2D fresh(sb);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    x = fresh.x;
    y = fresh.y;
}

bool FEViewVertex2D::showInfo(std::int32_t mode, InfoRequest* request) {
    Point2D::showInfo(mode, request);
    return true;
}

// ---- FEViewNode2D ----------------------------------------------------------

FEViewNode2D::FEViewNode2D(const FEViewNode2D& other) : ViewThing(other), head_(nullptr) {}

FEViewNode2D::FEViewNode2D(std::istream& is) : ViewThing(is) {
    if (is.good()) readAttachments(is);
}

FEViewNode2D::FEViewNode2D(std::streambuf& sb) : ViewThing(sb) {
    if (Bin_IO_Ok) readAttachments(sb);
}

FEViewNode2D::~FEViewNode2D() { detachVertices(); }

namespace {

// The attached vertices, oldest first.
std::vector<const FEViewVertexNode2D*> oldest_first(const FEViewVertexNode2D* head) {
    std::vector<const FEViewVertexNode2D*> list;
    for (const FEViewVertexNode2D* v = head; v; v = v->next()) list.insert(list.begin(), v);
    return list;
}

std::int32_t parent_number(const FEViewVertexNode2D* v) {
    const Geometric* p = v->parent();
    return p ? p->number() : -1;
}

bool is_vertex_node(Geometric* g, void*) { return g->isKindOf(FEViewVertexNode2D::Class_Desc()); }

}  // namespace

std::ostream& FEViewNode2D::storeFieldsText(std::ostream& os) const {
    FEViewVertex2D::storeFieldsText(os);
    const auto list = oldest_first(head_);
    os << list.size() << '\n';
    for (const auto* v : list) os << parent_number(v) << ' ' << v->number() << '\n';
    return os;
}

void FEViewNode2D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewVertex2D::storeFieldsBinary(sb);
    const auto list = oldest_first(head_);
    binWriteInt(sb, static_cast<std::int32_t>(list.size()));
    for (const auto* v : list) {
        binWriteInt(sb, parent_number(v));
        binWriteInt(sb, v->number());
    }
}

namespace {

void attach_found(FEViewNode2D* node, std::int32_t a, std::int32_t b) {
    if (!View_Part_Being_Read) return;
    const std::int32_t path[2] = {a, b};
    Geometric* g = View_Part_Being_Read->findByPath(path, 2, &is_vertex_node, nullptr);
    if (auto* v = checked_thing_cast<FEViewVertexNode2D>(g)) node->attachVertex(v);
}

}  // namespace

void FEViewNode2D::readAttachments(std::istream& is) {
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

void FEViewNode2D::readAttachments(std::streambuf& sb) {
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

void FEViewNode2D::takeVerticesOf(FEViewNode2D& other) {
    detachVertices();
    const auto list = oldest_first(other.head_);
    other.detachVertices();
    for (const auto* v : list) attachVertex(const_cast<FEViewVertexNode2D*>(v));
}

void FEViewNode2D::readFromText(std::istream& is) {
    detachVertices();
    FEViewNode2D fresh(is);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    x = fresh.x;
    y = fresh.y;
    takeVerticesOf(fresh);
}

void FEViewNode2D::readFromBinary(std::streambuf& sb) {
    detachVertices();
    FEViewNode2D fresh(sb);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    x = fresh.x;
    y = fresh.y;
    takeVerticesOf(fresh);
}

void FEViewNode2D::attachVertex(FEViewVertexNode2D* v) {
    if (!v || v->node_ == this) return;
    v->unlink();
    v->next_ = head_;
    v->node_ = this;
    head_ = v;
}

void FEViewNode2D::removeVertex(FEViewVertexNode2D* v) {
    if (!v || v->node_ != this) return;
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
        FEViewVertexNode2D* next = v->next_;
        v->node_ = nullptr;
        v->next_ = nullptr;
        v = next;
    }
}

std::int32_t FEViewNode2D::subObjectCount() const {
    std::int32_t n = 0;
    for (const FEViewVertexNode2D* v = head_; v; v = v->next_) ++n;
    return n;
}

Geometric* FEViewNode2D::subObject(std::int32_t i) {
    if (i < 0) return nullptr;
    FEViewVertexNode2D* v = head_;
    for (; v && i > 0; --i) v = v->next_;
    return v;
}

bool FEViewNode2D::showInfo(std::int32_t mode, InfoRequest* request) {
    if (mode != 1) return FEViewVertex2D::showInfo(mode, request);
    if (!request) return false;
    const auto& hooks = View_Table_Format_Hooks;
    const void* format = hooks.find ? hooks.find("FEViewNode2DInfo") : nullptr;
    if (!format || !hooks.printHeaderLine || !hooks.writeHeader || !hooks.printRow || !hooks.writeFooter)
        return FEViewVertex2D::showInfo(mode, request);
    std::FILE* file = request->file;
    if (!file) return false;
    char label[40];
    getLabel(label);
    hooks.printHeaderLine(format, 0, 0, {std::string(label)});
    hooks.writeHeader(format, file, false);
    hooks.printRow(format, 0, file,
                   {static_cast<double>(x), static_cast<double>(y)});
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

Box1D FEViewNode2D::rangeOfVertexValues(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    Box1D range;
    std::int32_t bits = 0;
    for (const FEViewVertexNode2D* v = head_; v; v = v->next_) {
        VALUE_STATUS s = Value_Empty;
        const float value = v->pointValue(&s, key & ~0x80000, context);
        if (s == Value_Present) range.extend(value);
        bits |= s;
    }
    if (status) *status = combineValueStatus(bits);
    return range;
}

// ---- FEViewVertexNode2D ------------------------------------------------------

FEViewVertexNode2D::FEViewVertexNode2D(const FEViewVertexNode2D& other)
    : ViewThing(other), node_(nullptr), next_(nullptr) {}

FEViewVertexNode2D::~FEViewVertexNode2D() { unlink(); }

void FEViewVertexNode2D::unlink() {
    if (node_) node_->removeVertex(this);
}

Geometric* FEViewVertexNode2D::subObject(std::int32_t i) { return i == 0 ? node_ : nullptr; }

void FEViewVertexNode2D::readFromText(std::istream& is) {
    unlink();
    FEViewVertexNode2D fresh(is);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    x = fresh.x;
    y = fresh.y;
}

void FEViewVertexNode2D::readFromBinary(std::streambuf& sb) {
    unlink();
    FEViewVertexNode2D fresh(sb);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    x = fresh.x;
    y = fresh.y;
}

Box1D FEViewVertexNode2D::singleValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    // A vertex on a node stands for the node: the range over its vertices.
    if (node_) return node_->rangeOfVertexValues(status, key, context);
    const float value = pointValue(status, key & ~0x80000, context);
    Box1D range(value, value, 0);
    range.normalize();
    return range;
}

// ---- FEViewLineVertex2D ------------------------------------------------------------

FEViewLineVertex2D::FEViewLineVertex2D(std::istream& is) : ViewThing(is) {
    if (is.good()) is >> lineParam >> lineTag;
}

FEViewLineVertex2D::FEViewLineVertex2D(std::streambuf& sb) : ViewThing(sb) {
    binReadFloat(sb, lineParam);
    binReadInt(sb, lineTag);
}

std::ostream& FEViewLineVertex2D::storeFieldsText(std::ostream& os) const {
    FEViewVertex2D::storeFieldsText(os);
    return os << static_cast<double>(lineParam) << '\n' << lineTag << '\n';
}

void FEViewLineVertex2D::storeFieldsBinary(std::streambuf& sb) const {
    FEViewVertex2D::storeFieldsBinary(sb);
    binWriteFloat(sb, lineParam);
    binWriteInt(sb, lineTag);
}

void FEViewLineVertex2D::readFromText(std::istream& is) {
    FEViewLineVertex2D fresh(is);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    x = fresh.x;
    y = fresh.y;
    lineParam = fresh.lineParam;
    lineTag = fresh.lineTag;
}

void FEViewLineVertex2D::readFromBinary(std::streambuf& sb) {
    FEViewLineVertex2D fresh(sb);
    static_cast<FEViewValueNodeDesc&>(*this) = fresh;
    x = fresh.x;
    y = fresh.y;
    lineParam = fresh.lineParam;
    lineTag = fresh.lineTag;
}
