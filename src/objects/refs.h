#pragma once
// Counted references. A RefDesc stands for an object that may not be in
// memory: it loads it on demand, counts its holders (RefPtr handles and
// collection elements) and its current uses, and leaves to the hooks of a
// concrete descriptor class what happens when the last use or the last
// holder goes. The descriptor is destroyed through RefDesc::destroy only.

#include <cstdint>
#include <iosfwd>

#include "objects/cltn.h"
#include "objects/thing.h"

class RefDesc : public Thing {
public:
    static constexpr std::uint32_t Flag_Modified = 0x02;
    static constexpr std::uint32_t Flag_Delete_Object = 0x08;
    static constexpr std::uint32_t Flag_Created_For_Object = 0x10;
    static constexpr std::uint32_t Flag_Unload_Deferred = 0x20;

    RefDesc() = default;
    // A descriptor for an existing object (modified, created for it).
    explicit RefDesc(Thing* object);

    THING_CLASS(RefDesc, Thing)

    Element makeElement() override;
    Element copyElement() override;
    void releaseElement() override { dropHolder(); }
    CltnBase* attach() override;
    void detach(Element word) override;

    // Policy hooks of a concrete descriptor class.
    virtual Thing* load() = 0;
    virtual Thing* endUse() = 0;
    virtual Thing* unload() = 0;
    virtual Thing* endHold() = 0;
    virtual void deleteObject() = 0;
    virtual bool save() = 0;
    virtual void destroy() = 0;
    // A new descriptor of this kind for the object, which it takes over.
    virtual RefDesc* makeRef(Thing* object) = 0;
    virtual RefDesc* makeRefAlt(Thing* object) = 0;
    virtual RefDesc* readBinaryDesc(std::streambuf& sb) = 0;
    virtual RefDesc* readTextDesc(std::istream& is) = 0;

    // The object, loaded when needed; counts one use.
    Thing* _rptr();
    void releaseUse();
    void unloadWhenUnused();
    bool deleteObjectWhenUnheld();
    bool saveIfModified();
    void dispose();

    void addHolder() { ++holders_; }
    // The holder-drop rule.
    void dropHolder();

    Thing* object() const { return object_; }
    std::uint32_t flags() const { return flags_; }
    std::uint16_t holders() const { return holders_; }
    std::uint16_t uses() const { return uses_; }

protected:
    friend class RefPtr;
    Thing* object_ = nullptr;       // resident object, managed by the hooks
    std::uint32_t flags_ = 0;
    std::uint16_t holders_ = 0;
    std::uint16_t uses_ = 0;
};

class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(RefDesc* desc);
    RefPtr(const RefPtr& other);
    RefPtr& operator=(const RefPtr& other);
    ~RefPtr();

    RefDesc* desc() const { return desc_; }
    explicit operator bool() const { return desc_ != nullptr; }

    void rebind(Thing* object);
    void rebindAlt(Thing* object);
    // Ends the use the descriptor is in, then lets go of it.
    void releaseAttached();

    // The descriptor as a tagged object.
    void storeBinary(std::streambuf& sb) const;
    static RefPtr readBinary(std::streambuf& sb);
    // A class name word, then that class's text form of a descriptor.
    static RefPtr readTextDesc(std::istream& is);
    // Through the installed reference contexts only.
    void storeText(std::ostream& os) const;
    static RefPtr readText(std::istream& is);

    // Hands the hold over to the caller (who must drop it), leaving this null.
    RefDesc* releaseHold();

private:
    template <class Factory>
    void rebindWith(Factory make);
    RefDesc* desc_ = nullptr;
};

// Element operations for descriptor elements.
extern const ElementOps Ref_Element_Ops;

// A held and resolved reference of a known class: the object is resolved
// with one use and converted with checkedCastdown.
template <class T>
class RefTyped {
public:
    explicit RefTyped(const RefPtr& ref) : ref_(ref) {
        if (ref_) {
            Thing* t = ref_.desc()->_rptr();
            object_ = t ? static_cast<T*>(t->checkedCastdown(T::Class_Desc())) : nullptr;
        }
    }
    T* get() const { return object_; }
    // The object only while it is in use and resident; never loads.
    static T* peek(const RefPtr& ref) {
        RefDesc* d = ref.desc();
        if (!d || d->uses() == 0 || !d->object()) return nullptr;
        return thing_cast<T>(d->object());
    }
    const RefPtr& ref() const { return ref_; }

private:
    RefPtr ref_;
    T* object_ = nullptr;
};
