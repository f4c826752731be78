// Counted references.

#include "objects/refs.h"

#include <istream>
#include <ostream>
#include <string>

#include "objects/errors.h"
#include "objects/shared.h"
#include "objects/streams.h"

// Manages the life of a descriptor and of the object behind it through two counts, holders and
// uses. RefPtr handles and collection elements add and drop holders; _rptr() loads the object and
// counts a use, which releaseUse() ends. When a count runs out, the endUse() or endHold() hook
// returns the object to keep, or null, which can lead to destroy(). RefPtr also reads descriptors
// through class prototypes, and Ref_Element_Ops gives collections the same counting on raw element
// words.
ClassDesc& RefDesc::Class_Desc() { return Registered_Class_Desc(2); }

// The modified flag makes the first saveIfModified() call save(). A null object is reported, but
// the descriptor is still built.
RefDesc::RefDesc(Thing* object) : object_(object), flags_(Flag_Modified | Flag_Created_For_Object) {
    if (!object) toolErrNull("RefDesc::_rptr");
}

Element RefDesc::makeElement() {
    addHolder();
    return reinterpret_cast<Element>(this);
}

Element RefDesc::copyElement() {
    addHolder();
    return reinterpret_cast<Element>(this);
}

CltnBase* RefDesc::attach() {
    Thing* t = _rptr();
    if (!t) {
        toolErrNull("RefDesc::attach()");
        releaseUse();
        return nullptr;
    }
    // On success the use taken by _rptr() stays open until detach() gets this word; on null it
    // ends here, since detach() ignores a null word.
    CltnBase* c = t->attach();
    if (!c) releaseUse();
    return c;
}

void RefDesc::detach(Element word) {
    if (word) releaseUse();
}

Thing* RefDesc::_rptr() {
    if (!object_) object_ = load();
    if (!object_) toolErrNull("RefDesc::_rptr");
    // Counted even when loading failed, so the caller must still call releaseUse().
    ++uses_;
    return object_;
}

void RefDesc::releaseUse() {
    if (uses_ > 0 && --uses_ > 0) return;
    // A deferred unload takes the place of the endUse() hook, and the descriptor itself stays.
    if (flags_ & Flag_Unload_Deferred) {
        flags_ &= ~Flag_Unload_Deferred;
        if (object_) object_ = unload();
        return;
    }
    object_ = endUse();
    if (!object_ && holders_ == 0) destroy();
}

void RefDesc::unloadWhenUnused() {
    if (uses_ != 0) {
        flags_ |= Flag_Unload_Deferred;
        return;
    }
    flags_ &= ~Flag_Unload_Deferred;
    if (object_) object_ = unload();
}

bool RefDesc::deleteObjectWhenUnheld() {
    if (holders_ == 0) {
        deleteObject();
        return true;
    }
    // Acted on later, by dropHolder() or dispose().
    flags_ |= Flag_Delete_Object;
    return true;
}

bool RefDesc::saveIfModified() {
    if (flags_ & Flag_Modified) {
        flags_ &= ~Flag_Modified;
        return save();
    }
    return true;
}

void RefDesc::dispose() {
    if (flags_ & Flag_Delete_Object) {
        deleteObject();
        object_ = nullptr;
    } else if (object_) {
        object_ = unload();
    }
    destroy();
}

void RefDesc::dropHolder() {
    if (holders_ > 0 && --holders_ > 0) return;
    // A non-null result keeps the descriptor alive without holders, even if deletion of the object
    // was requested.
    object_ = endHold();
    if (object_) return;
    if (flags_ & Flag_Delete_Object) {
        deleteObject();
        object_ = nullptr;
    }
    destroy();
}

// ---- RefPtr ------------------------------------------------------------

RefPtr::RefPtr(RefDesc* desc) : desc_(desc) {
    if (desc_) desc_->addHolder();
}

RefPtr::RefPtr(const RefPtr& other) : desc_(other.desc_) {
    if (desc_) desc_->addHolder();
}

RefPtr& RefPtr::operator=(const RefPtr& other) {
    if (desc_ != other.desc_) {
        RefDesc* old = desc_;
        desc_ = other.desc_;
        // Taken before the old hold is dropped, as that may destroy the old descriptor.
        if (desc_) desc_->addHolder();
        if (old) old->dropHolder();
    }
    return *this;
}

RefPtr::~RefPtr() {
    if (desc_) desc_->dropHolder();
}

RefDesc* RefPtr::releaseHold() {
    RefDesc* d = desc_;
    desc_ = nullptr;
    return d;
}

// The factory runs while the old descriptor is still held. Its result may be null, which leaves
// this handle null once the old hold is dropped.
template <class Factory>
void RefPtr::rebindWith(Factory make) {
    if (!desc_) return;
    RefDesc* d = desc_;
    RefDesc* fresh = make(d);
    if (fresh == d) {
        // flag only
        d->flags_ |= RefDesc::Flag_Delete_Object;
        return;
    }
    if (d->holders() == 0)
        d->deleteObject();
    else
        d->flags_ |= RefDesc::Flag_Delete_Object;
    desc_ = fresh;
    if (desc_) desc_->addHolder();
    d->dropHolder();
}

void RefPtr::rebind(Thing* object) {
    rebindWith([object](RefDesc* d) { return d->makeRef(object); });
}

void RefPtr::rebindAlt(Thing* object) {
    rebindWith([object](RefDesc* d) { return d->makeRefAlt(object); });
}

void RefPtr::releaseAttached() {
    RefDesc* d = releaseHold();
    if (!d) return;
    // The use ends first, while the hold still keeps releaseUse() from destroying the descriptor;
    // dropHolder() may then destroy it.
    d->releaseUse();
    d->dropHolder();
}

void RefPtr::storeBinary(std::streambuf& sb) const { storeObjectBinary(sb, desc_); }

RefPtr RefPtr::readBinary(std::streambuf& sb) {
    std::int32_t id = 0;
    if (!binReadInt(sb, id) || id == 0) return RefPtr();
    const ClassDesc* cd = findClassDescById(id);
    if (!cd || !cd->prototype) {
        Bin_IO_Ok = 0;
        return RefPtr();
    }
    // The class's prototype acts as the factory, so it must be a RefDesc for readBinaryDesc() to
    // be called on it.
    auto* proto = static_cast<RefDesc*>(cd->prototype->checkedCastdown(RefDesc::Class_Desc()));
    if (!proto) {
        Bin_IO_Ok = 0;
        return RefPtr();
    }
    return RefPtr(proto->readBinaryDesc(sb));
}

RefPtr RefPtr::readTextDesc(std::istream& is) {
    std::string word;
    // Takes at most 79 characters of the class name; the rest of a longer word stays in the
    // stream.
    is.width(79);
    is >> word;
    is.width(0);
    const ClassDesc* cd = is ? findClassDescByName(word) : nullptr;
    RefDesc* proto = (cd && cd->prototype) ? static_cast<RefDesc*>(cd->prototype->checkedCastdown(RefDesc::Class_Desc())) : nullptr;
    RefDesc* d = proto ? proto->readTextDesc(is) : nullptr;
    if (!d) is.setstate(std::ios::badbit);
    return RefPtr(d);
}

void RefPtr::storeText(std::ostream& os) const {
    if (Ref_Store_Context) Ref_Store_Context->storeRefText(os, *this, Ref_Store_Context->idOf(*this));
}

RefPtr RefPtr::readText(std::istream& is) {
    if (Ref_Read_Context) return Ref_Read_Context->readRefText(is);
    return RefPtr();
}

// ---- element operations ------------------------------------------------

namespace {

RefDesc* asRef(Element e) { return reinterpret_cast<RefDesc*>(e); }

std::uint32_t refHash(Element key) { return static_cast<std::uint32_t>(key); }
Element refKeyOf(Element e) { return e; }
Element refMake(Element v) {
    if (v) asRef(v)->addHolder();
    return v;
}
Element refCopy(Element e) {
    if (e) asRef(e)->addHolder();
    return e;
}
void refRelease(Element e) {
    if (e) asRef(e)->dropHolder();
}
std::int32_t refCompare(Element e, Element key) { return e == key ? 0 : (e < key ? -1 : 1); }
bool refMatches(Element e, Element key) { return e == key; }
// The qualified name calls RefDesc's own attach(), not an override in the concrete class.
Element refAttach(Element e) { return e ? reinterpret_cast<Element>(asRef(e)->RefDesc::attach()) : 0; }
void refDetach(Element e, Element w) {
    if (e && w) asRef(e)->releaseUse();
}
Element refReadText(std::istream& is) {
    if (!Ref_Read_Context) return 0;
    RefPtr p = Ref_Read_Context->readRefText(is);
    // Passes p's hold on to the element, so the count does not change here.
    return reinterpret_cast<Element>(p.releaseHold());
}
Element refReadBinary(std::streambuf& sb) {
    RefPtr p = RefPtr::readBinary(sb);
    return reinterpret_cast<Element>(p.releaseHold());
}
void refStoreText(Element e, std::ostream& os) {
    if (!Ref_Store_Context) return;
    // p adds a hold for the call; the element's own hold keeps the count above zero when p goes.
    RefPtr p(asRef(e));
    Ref_Store_Context->storeRefText(os, p, Ref_Store_Context->idOf(p));
}
void refStoreBinary(Element e, std::streambuf& sb) { storeObjectBinary(sb, asRef(e)); }

}  // namespace

const ElementOps Ref_Element_Ops{refHash, refKeyOf, nullptr, refMake, refCopy, refRelease, refCompare, refMatches,
                                 refAttach, refDetach, refReadText, refReadBinary, refStoreText, refStoreBinary};
