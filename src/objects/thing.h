#pragma once
// Thing, the root of every persistent class, and the class registry.
//
// Every class has one ClassDesc (fixed id, name, prototype); the registry
// lists all descriptors and finds them by id or name. The binary object format
// tags an object with its class id, the text format with its class name.
//
// Deriving a persistent class:
//
//   class Point2D : public Point {
//   public:
//       THING_CLASS(Point2D, Point)        // classDesc, isKindOf, castdown
//       ...                                 // create, copy, readers, store/read
//   };
//   ClassDesc& Point2D::Class_Desc() { return Registered_Class_Desc(113); }
//
// and at start-up `registerClassPrototype(113, std::make_unique<Point2D>())`.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <vector>

// A collection element or key: an untyped word (in practice a pointer).
using Element = std::uintptr_t;

class Thing;
class CltnBase;

// Objects a reader created; the reader's caller owns them.
using ThingOwner = std::vector<std::unique_ptr<Thing>>;

using TextReaderFn = std::unique_ptr<Thing> (*)(std::istream&);
using BinaryReaderFn = std::unique_ptr<Thing> (*)(std::streambuf&);

struct ClassDesc {
    ClassDesc* next = nullptr;     // next descriptor of Class_Desc_List
    Thing* prototype = nullptr;    // owned by the registry; null for abstract classes
    const char* name = nullptr;
    std::int32_t id = 0;
};

class Thing {
public:
    Thing() = default;
    Thing(const Thing&) = default;
    Thing& operator=(const Thing&) = default;
    virtual ~Thing() = default;

    virtual std::unique_ptr<Thing> create() const = 0;
    virtual std::unique_ptr<Thing> copy() const = 0;

    // Element hooks (how collections with Thing_Element_Ops treat the object).
    virtual std::uint32_t hash() const;
    virtual Element keyOf() const;
    virtual void releaseKey(Element key) const;
    virtual Element makeElement();
    virtual Element copyElement();
    virtual void releaseElement();
    virtual int compare(const Thing* other) const;
    virtual bool isEqual(const Thing* other) const;
    virtual CltnBase* attach();
    virtual void detach(Element word);

    virtual TextReaderFn textReader() const = 0;
    virtual BinaryReaderFn binaryReader() const = 0;
    virtual std::ostream& storeOnText(std::ostream& os) const = 0;
    virtual void readFromText(std::istream& is) = 0;
    virtual void storeOnBinary(std::streambuf& sb) const = 0;
    virtual void readFromBinary(std::streambuf& sb) = 0;

    virtual const ClassDesc& classDesc() const;
    virtual bool isKindOf(const ClassDesc& desc) const;
    virtual Thing* castdown(const ClassDesc& desc);
    const Thing* castdown(const ClassDesc& desc) const { return const_cast<Thing*>(this)->castdown(desc); }

    // castdown that reports TOOLERR KINDOF (severity 2) when it fails.
    Thing* checkedCastdown(const ClassDesc& desc);

    static ClassDesc& Class_Desc();
};

// Typed forms of castdown and checkedCastdown.
template <class T>
T* thing_cast(Thing* t) {
    return t ? static_cast<T*>(t->castdown(T::Class_Desc())) : nullptr;
}
template <class T>
T* checked_thing_cast(Thing* t) {
    return t ? static_cast<T*>(t->checkedCastdown(T::Class_Desc())) : nullptr;
}

// Identity operations of a class with a direct base class.
#define THING_CLASS(Class, Base)                                                      \
    static ClassDesc& Class_Desc();                                                   \
    const ClassDesc& classDesc() const override { return Class::Class_Desc(); }       \
    bool isKindOf(const ClassDesc& d) const override {                                \
        return &d == &Class::Class_Desc() || Base::isKindOf(d);                       \
    }                                                                                 \
    Thing* castdown(const ClassDesc& d) override {                                    \
        return isKindOf(d) ? this : nullptr;                                          \
    }

// A class that takes its base's descriptor (StrMap, the registry indexes).
#define THING_UNREGISTERED_CLASS(Base)                                                \
    static ClassDesc& Class_Desc() { return Base::Class_Desc(); }

// ---- the registry ------------------------------------------------------

// One row of the table of registered classes.
struct ClassTableEntry {
    std::int32_t id;
    const char* name;
    bool abstract;
};

// Head of the list of registered descriptors (newest first).
extern ClassDesc* Class_Desc_List;
extern unsigned char Class_Index_Built;

// The descriptor of a class of the fixed table, by id; the same object for
// the whole run, whether or not the class is registered yet. An id outside
// the table ends the process through the NULL report.
ClassDesc& Registered_Class_Desc(std::int32_t id);

// The fixed table of registered classes, in start-up registration order.
const ClassTableEntry* Class_Table(std::size_t* count);

// Links a descriptor of the fixed table in front of Class_Desc_List (once).
// A class outside the table gets a descriptor of its own; an id already
// registered under another name, or id 0, is refused (null).
ClassDesc* registerClass(std::int32_t id, const char* name);
// Takes a class outside the fixed table off the list and the indexes again
// (its descriptor stays valid, unlisted); false for a class of the table or
// one not registered. A test that registers a class of its own leaves the
// registry as it found it.
bool unregisterClass(std::int32_t id);

// Registers the class (as registerClass) and gives its descriptor the
// prototype, which the registry keeps until exit.
ClassDesc* registerClassPrototype(std::int32_t id, std::unique_ptr<Thing> prototype);

ClassDesc* findClassDescByName(std::string_view name);
ClassDesc* findClassDescById(std::int32_t id);
void buildClassIndex();
void dumpClassDescList(std::ostream& os);
