#pragma once
// What the vertices and nodes of the result view do alike in space and in
// the plane: the list of a node's attached vertices in its stream forms,
// reading it back, counting and walking it, the value range over it, the
// node's information table, and reading a vertex in place. Each piece takes
// the node or vertex class as a parameter; a node needs firstVertex(),
// attachVertex() and detachVertices(), a vertex next() and node().

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "geometry/binary_forms.h"
#include "geometry/boxes.h"
#include "geometry/points.h"
#include "objects/streams.h"
#include "views/view_parts.h"
#include "views/view_table_hooks.h"

namespace view_vertex_core {

// An attached vertex list is read back with at most this many pairs.
inline constexpr std::int32_t Max_Attachments = 1 << 20;

// The attached vertices, oldest first.
template <class Vertex>
std::vector<const Vertex*> oldest_first(const Vertex* head) {
    std::vector<const Vertex*> list;
    for (const Vertex* v = head; v; v = v->next()) list.insert(list.begin(), v);
    return list;
}

template <class Vertex>
std::int32_t parent_number(const Vertex* v) {
    const Geometric* p = v->parent();
    return p ? p->number() : -1;
}

// The count of the attached vertices and, oldest first, each one's part
// number and own number, one pair a line.
template <class Node>
void store_attachments(const Node& node, std::ostream& os) {
    const auto list = oldest_first(node.firstVertex());
    os << list.size() << '\n';
    for (const auto* v : list) os << parent_number(v) << ' ' << v->number() << '\n';
}

template <class Node>
void store_attachments(const Node& node, std::streambuf& sb) {
    const auto list = oldest_first(node.firstVertex());
    binWriteInt(sb, static_cast<std::int32_t>(list.size()));
    for (const auto* v : list) {
        binWriteInt(sb, parent_number(v));
        binWriteInt(sb, v->number());
    }
}

template <class Vertex>
bool is_kind_of(Geometric* g, void*) {
    return g->isKindOf(Vertex::Class_Desc());
}

// Attaches the vertex found at part a, number b of the part being read.
template <class Vertex, class Node>
void attach_found(Node& node, std::int32_t a, std::int32_t b) {
    if (!View_Part_Being_Read) return;
    const std::int32_t path[2] = {a, b};
    Geometric* g = View_Part_Being_Read->findByPath(path, 2, &is_kind_of<Vertex>, nullptr);
    if (auto* v = checked_thing_cast<Vertex>(g)) node.attachVertex(v);
}

template <class Vertex, class Node>
void read_attachments(Node& node, std::istream& is) {
    std::int32_t count = 0;
    if (!(is >> count) || count < 0 || count > Max_Attachments) {
        is.setstate(std::ios::failbit);
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t a = 0, b = 0;
        if (!(is >> a >> b)) {
            node.detachVertices();
            return;
        }
        attach_found<Vertex>(node, a, b);
    }
}

template <class Vertex, class Node>
void read_attachments(Node& node, std::streambuf& sb) {
    std::int32_t count = 0;
    if (!binReadInt(sb, count) || count < 0 || count > Max_Attachments) {
        Bin_IO_Ok = 0;
        return;
    }
    for (std::int32_t i = 0; i < count && Bin_IO_Ok; ++i) {
        std::int32_t a = 0, b = 0;
        binReadInt(sb, a);
        binReadInt(sb, b);
        if (Bin_IO_Ok) attach_found<Vertex>(node, a, b);
    }
    if (!Bin_IO_Ok) node.detachVertices();
}

// Empties node and attaches the vertices of other to it in their order.
template <class Node>
void take_vertices(Node& node, Node& other) {
    node.detachVertices();
    const auto list = oldest_first(other.firstVertex());
    other.detachVertices();
    using Vertex = std::remove_pointer_t<decltype(other.firstVertex())>;
    for (const Vertex* v : list) node.attachVertex(const_cast<Vertex*>(v));
}

template <class Node>
std::int32_t count_vertices(const Node& node) {
    std::int32_t n = 0;
    for (const auto* v = node.firstVertex(); v; v = v->next()) ++n;
    return n;
}

// The i-th attached vertex, newest first; null past the end or below 0.
template <class Node>
Geometric* nth_vertex(const Node& node, std::int32_t i) {
    if (i < 0) return nullptr;
    auto* v = node.firstVertex();
    for (; v && i > 0; --i) v = v->next();
    return v;
}

template <class Node>
Box1D range_of_vertex_values(const Node& node, VALUE_STATUS* status, std::int32_t key, std::int32_t context) {
    Box1D range;
    std::int32_t bits = 0;
    for (const auto* v = node.firstVertex(); v; v = v->next()) {
        VALUE_STATUS s = Value_Empty;
        const float value = v->pointValue(&s, key & ~0x80000, context);
        if (s == Value_Present) range.extend(value);
        bits |= s;
    }
    if (status) *status = combineValueStatus(bits);
    return range;
}

// A vertex on a node stands for the node: the range over its vertices;
// a vertex on none, its own value.
template <class Vertex>
Box1D single_value_range(const Vertex& vertex, VALUE_STATUS* status, std::int32_t key, std::int32_t context) {
    if (vertex.node()) return vertex.node()->rangeOfVertexValues(status, key, context);
    const float value = vertex.pointValue(status, key & ~0x80000, context);
    Box1D range(value, value, 0);
    range.normalize();
    return range;
}

// The node's information table (format formatName): its label, its
// position, and each attached vertex that has a part, oldest first, with the
// part's label. Answers fallback() when the table format or a table hook is
// missing.
template <class Node, class Fallback>
bool show_node_info(Node& node, InfoRequest* request, const char* formatName,
                    const std::vector<ViewTableArg>& position, Fallback fallback) {
    if (!request) return false;
    const auto& hooks = View_Table_Format_Hooks;
    const void* format = hooks.find ? hooks.find(formatName) : nullptr;
    if (!format || !hooks.printHeaderLine || !hooks.writeHeader || !hooks.printRow || !hooks.writeFooter)
        return fallback();
    std::FILE* file = request->file;
    if (!file) return false;
    char label[40];
    node.getLabel(label);
    hooks.printHeaderLine(format, 0, 0, {std::string(label)});
    hooks.writeHeader(format, file, false);
    hooks.printRow(format, 0, file, position);
    const std::int32_t n = node.subObjectCount();
    if (n > 0) {
        hooks.printRow(format, 1, file, {});
        for (std::int32_t i = n - 1; i >= 0; --i) {
            Geometric* v = node.subObject(i);
            if (!v || !v->parent()) continue;
            char parentLabel[50];
            if (!v->parent()->getLabel(parentLabel)) parentLabel[0] = 0;
            hooks.printRow(format, 2, file, {static_cast<long long>(v->number()), std::string(parentLabel)});
        }
    }
    hooks.writeFooter(format, file);
    return true;
}

inline void copy_point(Point3D& to, const Point3D& from) { to.coords = from.coords; }
inline void copy_point(Point2D& to, const Point2D& from) {
    to.x = from.x;
    to.y = from.y;
}

// Reads a fresh object of the vertex's class from the stream and takes its
// number, index and position; then hands the fresh object to more, which
// takes the class's own fields.
template <class Vertex, class Stream, class More>
void reread(Vertex& vertex, Stream& stream, More more) {
    Vertex fresh(stream);
    static_cast<FEViewValueNodeDesc&>(vertex) = fresh;
    copy_point(vertex, fresh);
    more(fresh);
}

template <class Vertex, class Stream>
void reread(Vertex& vertex, Stream& stream) {
    reread(vertex, stream, [](Vertex&) {});
}

}  // namespace view_vertex_core
