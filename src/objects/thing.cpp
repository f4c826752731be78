// Thing, the root of every persistent class, and the class registry.

#include "objects/thing.h"

#include <array>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <iomanip>
#include <ostream>
#include <vector>

#include "objects/errors.h"
#include "objects/hash.h"

// Keeps one descriptor per class and finds it by id or name. The registry is built on first use
// with a descriptor for each table row. Registering a class links its descriptor at the head of
// Class_Desc_List and clears Class_Index_Built, and the next lookup through the findClassDesc
// functions rebuilds both indexes from that list. Registered_Class_Desc goes round the list, so it
// also answers for table classes not registered yet. Class tests compare descriptor addresses, so
// a descriptor must stay where it was first built. The Thing defaults at the end give an object
// identity by its address.
ClassDesc* Class_Desc_List = nullptr;
unsigned char Class_Index_Built = 0;

namespace {

// The registered classes, in the order start-up registers them; the list
// Class_Desc_List therefore begins with the last row.
constexpr std::array<ClassTableEntry, 76> Class_Rows{{
    {14, "UnordCltnBase", true},
    {11, "OrdCltnBase", true},
    {18, "HashBase", false},
    {17, "TreeBase", false},
    {34, "ThingObjIDHash", false},
    {1, "Thing", true},
    {13, "SortCltnBase", true},
    {12, "SeqCltnBase", true},
    {54, "RefObjIDHash", false},
    {2, "RefDesc", true},
    {15, "PArrBase", false},
    {33, "ObjIDThingHash", false},
    {53, "ObjIDRefHash", false},
    {10, "CltnBase", true},
    {140, "AreaSection", true},
    {144, "Triangle3D", false},
    {145, "Triangle2D", false},
    {151, "Quadrilateral2D", false},
    {150, "Quadrilateral3D", false},
    {112, "Point3D", false},
    {113, "Point2D", false},
    {111, "Point", true},
    {116, "PointOnArea", false},
    {135, "Plane2D", false},
    {134, "Plane3D", false},
    {126, "LineSegment", false},
    {124, "Line2D", false},
    {125, "Line1D", false},
    {123, "Line3D", false},
    {110, "Geometric", true},
    {200, "GeoGroup", false},
    {121, "CurveSegment", true},
    {321, "CurveSegmentLink", false},
    {221, "CurveSegmentInstance", false},
    {129, "TrimmedCurve", false},
    {120, "Curve", true},
    {133, "Area", true},
    {550, "FEViewVertex2D", false},
    {558, "FEViewVertexNode2D", false},
    {572, "FEViewAreaVertex2D", false},
    {569, "FEViewNode2D", false},
    {570, "FEViewLineVertex2D", false},
    {554, "FEViewTri2D", false},
    {556, "FEViewQuad2D", false},
    {551, "FEViewVertex3D", false},
    {559, "FEViewVertexNode3D", false},
    {582, "FEViewAreaVertex3D", false},
    {580, "FEViewNode3D", false},
    {581, "FEViewLineVertex3D", false},
    {555, "FEViewTri3D", false},
    {557, "FEViewQuad3D", false},
    {583, "FEViewAreaTri3D", false},
    {584, "FEViewAreaQuad3D", false},
    {553, "FEViewEdge", false},
    {573, "FEViewAreaEdge", false},
    {571, "FEViewLineEdge", false},
    {574, "FEViewLine", false},
    {560, "FEViewPart", false},
    {561, "FEViewLayer", false},
    {568, "FEViewLayerPart", true},
    {562, "FEViewLayerType", false},
    {563, "FEViewLayerList", false},
    {564, "FEViewWorld", false},
    {565, "FEViewPosition", false},
    {567, "FEViewLineCutAreaSegment", false},
    {566, "FEViewLineCut", false},
    {585, "FEViewPlaneLineCut", false},
    {605, "BORT3DNode", false},
    {606, "BORT3DConstraintNode", false},
    {609, "BORT3DSpringNode", false},
    {604, "BORT3DBeamVertex", false},
    {603, "BORT3DBeamEdge", false},
    {602, "BORT3DBeam", false},
    {607, "BORT3DBeamGroup", false},
    {608, "BORT3DBeamFreeGroup", false},
    {601, "BORT3DView", false},
}};

// Descriptors and prototypes, built on first use and kept for the run.
struct Registry {
    std::array<ClassDesc, Class_Rows.size()> table{};
    // A deque, because push_back leaves the existing elements in place, while the list, the dense
    // array and the hash map all hold pointers to them.
    std::deque<ClassDesc> extra;                    // classes outside the table
    // Also a deque for stable addresses: a descriptor keeps the c_str of its string, and a short
    // string may hold its characters inside the string object itself.
    std::deque<std::string> extraNames;
    // Owns each prototype handed in. Nothing is taken out, so a prototype replaced by a second
    // registration of its class stays alive too.
    std::vector<std::unique_ptr<Thing>> prototypes;
    // Every descriptor by its class id: lookups run for each object visited
    // and for every level of a class test, so the ids of the program's own
    // classes (all below Dense_Ids) are a direct array, the rest a hash map.
    static constexpr std::int32_t Dense_Ids = 1024;
    std::array<ClassDesc*, Dense_Ids> dense{};
    std::unordered_map<std::int32_t, ClassDesc*> index;

    // The first descriptor entered for an id wins on both paths, since emplace does not overwrite
    // either.
    void enter(std::int32_t id, ClassDesc* d) {
        if (id >= 0 && id < Dense_Ids) {
            if (!dense[static_cast<std::size_t>(id)]) dense[static_cast<std::size_t>(id)] = d;
        } else {
            index.emplace(id, d);
        }
    }

    Registry() {
        for (std::size_t i = 0; i < Class_Rows.size(); ++i) {
            table[i].name = Class_Rows[i].name;
            table[i].id = Class_Rows[i].id;
            enter(table[i].id, &table[i]);
        }
    }

    // Id 113 is one array read; 5000 or a negative id goes to the hash map. Null means the id has
    // no descriptor.
    ClassDesc* byId(std::int32_t id) {
        if (id >= 0 && id < Dense_Ids) return dense[static_cast<std::size_t>(id)];
        const auto it = index.find(id);
        return it == index.end() ? nullptr : it->second;
    }

    // Copies the name first, so the descriptor points to the registry's own string and the
    // caller's may go away.
    ClassDesc* addExtra(std::int32_t id, const char* name) {
        extraNames.emplace_back(name);
        extra.push_back(ClassDesc{nullptr, nullptr, extraNames.back().c_str(), id});
        enter(id, &extra.back());
        return &extra.back();
    }
};

// A function static, so descriptors can be asked for while other static objects are still being
// initialised.
Registry& registry() {
    static Registry r;
    return r;
}

// Walks the list, because a null next cannot tell an unlisted descriptor from the last one listed.
bool linked(const ClassDesc* d) {
    for (const ClassDesc* p = Class_Desc_List; p; p = p->next)
        if (p == d) return true;
    return false;
}

}  // namespace

const ClassTableEntry* Class_Table(std::size_t* count) {
    if (count) *count = Class_Rows.size();
    return Class_Rows.data();
}

namespace {
// Descriptors already looked up, by the small ids of the program's own
// classes: a class test asks for one per level of the class tree, so every
// answer after the first is one read of this array (constant-initialised,
// no guard of a function's static on the way).
constexpr std::int32_t Direct_Class_Ids = 1024;
std::array<ClassDesc*, Direct_Class_Ids> Class_Desc_By_Id{};
}  // namespace

// Tries the direct array, then the registry, and remembers what the registry gave. The first
// request for 113 goes through byId; later ones end at the array read.
ClassDesc& Registered_Class_Desc(std::int32_t id) {
    if (id >= 0 && id < Direct_Class_Ids)
        if (ClassDesc* known = Class_Desc_By_Id[static_cast<std::size_t>(id)]) return *known;
    ClassDesc* d = registry().byId(id);
    // Only a hit is remembered; an id still unknown is looked up afresh each time and so is found
    // once it has been registered.
    if (d && id >= 0 && id < Direct_Class_Ids) Class_Desc_By_Id[static_cast<std::size_t>(id)] = d;
    if (!d) {
        toolErrNull("Registered_Class_Desc");
        // Should the handler return, an unknown id still gets a descriptor of
        // its own so that the caller never holds null.
        d = registerClass(id, "");
        // Reached for id 0, which registerClass refuses; the first table row then serves so that
        // there is something to refer to.
        if (!d) d = &registry().table[0];
    }
    return *d;
}

ClassDesc* registerClass(std::int32_t id, const char* name) {
    if (id == 0 || !name) return nullptr;
    Registry& r = registry();
    ClassDesc* d = r.byId(id);
    // An empty name agrees with whatever name the descriptor has, so it never causes a refusal
    // here.
    if (d && std::strcmp(d->name, name) != 0 && *name) return nullptr;
    if (!d) d = r.addExtra(id, name);
    // Registering again returns the same descriptor without linking it twice, which would turn the
    // list into a loop.
    if (!linked(d)) {
        d->next = Class_Desc_List;
        Class_Desc_List = d;
        // A class registered after the first lookup is indexed at the next one.
        Class_Index_Built = 0;
    }
    return d;
}

// Undoes registerClass for a class outside the table. The descriptor itself stays in extra, so old
// references remain valid, but registering the id again creates a new one.
bool unregisterClass(std::int32_t id) {
    Registry& r = registry();
    ClassDesc* d = r.byId(id);
    const bool in_table = d >= r.table.data() && d < r.table.data() + r.table.size();
    if (!d || in_table || !linked(d)) return false;
    for (ClassDesc** p = &Class_Desc_List; *p; p = &(*p)->next)
        if (*p == d) {
            *p = d->next;
            break;
        }
    d->next = nullptr;
    if (id >= 0 && id < Registry::Dense_Ids)
        r.dense[static_cast<std::size_t>(id)] = nullptr;
    else
        r.index.erase(id);
    // The direct array must forget the descriptor as well, or Registered_Class_Desc would go on
    // returning the unlisted one.
    if (id >= 0 && id < Direct_Class_Ids) Class_Desc_By_Id[static_cast<std::size_t>(id)] = nullptr;
    Class_Index_Built = 0;
    return true;
}

// Refuses a prototype whose own class id differs from the id given. On any refusal the prototype
// is destroyed together with the parameter.
ClassDesc* registerClassPrototype(std::int32_t id, std::unique_ptr<Thing> prototype) {
    if (!prototype || prototype->classDesc().id != id) return nullptr;
    ClassDesc* d = registerClass(id, prototype->classDesc().name);
    if (!d) return nullptr;
    // The raw pointer is taken before the move; moving the unique_ptr leaves the object at its
    // address.
    d->prototype = prototype.get();
    registry().prototypes.push_back(std::move(prototype));
    return d;
}

// Empties both indexes and refills them from the list, so unregistered classes drop out. The flag
// is set last, after both are complete.
void buildClassIndex() {
    ClassNameList& names = Class_Name_List();
    ClassNoList& numbers = Class_No_List();
    names.removeAll();
    numbers.removeAll();
    std::int32_t n = 0;
    for (const ClassDesc* d = Class_Desc_List; d; d = d->next) ++n;
    names.reserve(3 * n);
    numbers.reserve(3 * n);
    for (ClassDesc* d = Class_Desc_List; d; d = d->next) {
        names.add(reinterpret_cast<Element>(d));
        numbers.add(reinterpret_cast<Element>(d));
    }
    Class_Index_Built = 1;
}

ClassDesc* findClassDescByName(std::string_view name) {
    if (!Class_Index_Built) buildClassIndex();
    const std::string key(name);
    // c_str would cut the key at an embedded null, and "Point" followed by a null and more text
    // would wrongly find Point.
    if (key.find('\0') != std::string::npos) return nullptr;
    return Class_Name_List().findName(key.c_str());
}

ClassDesc* findClassDescById(std::int32_t id) {
    if (!Class_Index_Built) buildClassIndex();
    return Class_No_List().findId(id);
}

void dumpClassDescList(std::ostream& os) {
    if (!Class_Index_Built) buildClassIndex();
    os << "dumpClassDescList: size=" << Class_Name_List().size() << '\n';
    Class_Name_List().forEach(
        [](Element e, void* user) {
            auto& out = *static_cast<std::ostream*>(user);
            const auto* d = reinterpret_cast<const ClassDesc*>(e);
            out << static_cast<const void*>(d) << std::setw(20) << std::right << d->name << '\t' << d->id << '\t'
                << static_cast<const void*>(d->prototype) << '\n';
            return true;
        },
        &os);
}

// ---- Thing -------------------------------------------------------------

ClassDesc& Thing::Class_Desc() { return Registered_Class_Desc(1); }

// Keeps the low 32 bits of the address, so on a 64-bit platform different objects can share a
// hash.
std::uint32_t Thing::hash() const { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this)); }
Element Thing::keyOf() const { return reinterpret_cast<Element>(this); }
void Thing::releaseKey(Element) const {}
Element Thing::makeElement() { return reinterpret_cast<Element>(this); }
Element Thing::copyElement() { return reinterpret_cast<Element>(this); }
void Thing::releaseElement() {}

// Compares the addresses as integers, because the built-in < on pointers to unrelated objects
// gives no specified order. The order holds only within one run.
int Thing::compare(const Thing* other) const {
    const auto a = reinterpret_cast<std::uintptr_t>(this);
    const auto b = reinterpret_cast<std::uintptr_t>(other);
    return a == b ? 0 : (a < b ? -1 : 1);
}

bool Thing::isEqual(const Thing* other) const { return this == other; }
CltnBase* Thing::attach() { return nullptr; }
void Thing::detach(Element) {}

const ClassDesc& Thing::classDesc() const { return Thing::Class_Desc(); }
// Ends the chain of Base::isKindOf calls that THING_CLASS sets up: each level compares its own
// descriptor's address, and the root answers for Thing.
bool Thing::isKindOf(const ClassDesc& desc) const { return &desc == &Thing::Class_Desc(); }
Thing* Thing::castdown(const ClassDesc& desc) { return isKindOf(desc) ? this : nullptr; }

// If the error report returns, the caller still gets null and must check for it.
Thing* Thing::checkedCastdown(const ClassDesc& desc) {
    Thing* t = castdown(desc);
    if (!t) errReport(TOOLERR_KINDOF, 2, desc.name, classDesc().name);
    return t;
}
