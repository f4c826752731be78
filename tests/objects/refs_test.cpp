/*
 * Tests reference descriptors, which stand for an object that may not be loaded, and the RefPtr
 * handles that hold them. A descriptor counts holders and uses separately: the first use loads the
 * object, the end of the last use may unload it, and the end of the last hold may delete or
 * destroy. These decisions reach a derived class through virtual hooks, so the tests derive
 * descriptors that log the hook calls or own their objects. Further tests cover descriptors as
 * array elements, the failure to load, and the stored forms, where a context lets repeated
 * references share one descriptor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/parr.h"
#include "objects/refs.h"
#include "objects/shared.h"
#include "objects_fixture.h"

namespace {

// Descriptors of the tests are never stored themselves.
class StubRefDesc : public RefDesc {
public:
    using RefDesc::RefDesc;
    // This and the following overrides give the abstract base the bodies it needs. The readers
    // answer null and the storing functions write nothing.
    std::unique_ptr<Thing> create() const override { return nullptr; }
    std::unique_ptr<Thing> copy() const override { return nullptr; }
    TextReaderFn textReader() const override { return nullptr; }
    BinaryReaderFn binaryReader() const override { return nullptr; }
    std::ostream& storeOnText(std::ostream& os) const override { return os; }
    void readFromText(std::istream&) override {}
    void storeOnBinary(std::streambuf&) const override {}
    void readFromBinary(std::streambuf&) override {}
    RefDesc* readBinaryDesc(std::streambuf&) override { return nullptr; }
    RefDesc* readTextDesc(std::istream&) override { return nullptr; }
};

// A descriptor that keeps its object in a store: loading takes it out of
// the store, unloading puts it back. Every hook call is logged.
class TestRefDesc : public StubRefDesc {
public:
    // Starts without an object, so the first use has to load it. The log and the store are
    // references, so the test sees each change directly.
    TestRefDesc(std::vector<std::string>& log, std::unique_ptr<Thing>& store) : log_(log), store_(store) {}
    TestRefDesc(std::vector<std::string>& log, std::unique_ptr<Thing>& store, Thing* object)
        : StubRefDesc(object), log_(log), store_(store) {}


    // The pointer a hook returns is the object the descriptor has from then on. An empty store
    // makes this null, which _rptr reports as an error.
    Thing* load() override {
        log_.push_back("load");
        resident_ = std::move(store_);
        return resident_.get();
    }
    Thing* endUse() override {
        log_.push_back("endUse");
        return object_;
    }
    // The null answer makes object() null afterwards, so the next use would have to load again.
    Thing* unload() override {
        log_.push_back("unload");
        store_ = std::move(resident_);
        return nullptr;
    }
    // Null lets the descriptor go on to destroy once its last holder is gone; the object itself
    // means that it is kept.
    Thing* endHold() override {
        log_.push_back("endHold");
        return keepOnEndHold ? object_ : nullptr;
    }
    // The object is in resident_ or in the store, depending on whether it is loaded, so both are
    // cleared.
    void deleteObject() override {
        log_.push_back("deleteObject");
        resident_.reset();
        store_.reset();
        object_ = nullptr;
    }
    bool save() override {
        log_.push_back("save");
        return true;
    }
    // Only logs: the tests keep their descriptors on the stack, where deleting them would be an
    // error.
    void destroy() override { log_.push_back("destroy"); }
    RefDesc* makeRef(Thing*) override { return this; }
    RefDesc* makeRefAlt(Thing*) override { return nullptr; }

    bool keepOnEndHold = false;

private:
    std::vector<std::string>& log_;
    std::unique_ptr<Thing>& store_;
    std::unique_ptr<Thing> resident_;
};

class RefsTest : public ObjectsTest {
protected:
    // Both belong to the fixture and so outlive the descriptors in the test bodies, which refer to
    // them.
    std::vector<std::string> log;
    std::unique_ptr<Thing> store = std::make_unique<PArrBase>();
};

TEST_F(RefsTest, LazyLoadAndHolders) {
    TestRefDesc d(log, store);
    // Taken before the first use, because loading empties the store.
    Thing* expected = store.get();
    {
        RefPtr first(&d);
        {
            // The copy holds the same descriptor and counts as a second holder, but holding alone
            // loads nothing.
            RefPtr second = first;
            EXPECT_EQ(d.holders(), 2);
            EXPECT_EQ(d.object(), nullptr);
            EXPECT_EQ(d._rptr(), expected);  // loaded on the first use
            EXPECT_EQ(d.uses(), 1);
            d.releaseUse();                    // endUse keeps it resident
            EXPECT_EQ(d.object(), expected);
        }
        EXPECT_EQ(d.holders(), 1);
        // The second holder has gone without any hook call; endHold is left for the last one.
        EXPECT_EQ(log, (std::vector<std::string>{"load", "endUse"}));
    }
    // The last holder goes: endHold gives null, so the descriptor is destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"load", "endUse", "endHold", "destroy"}));
}

TEST_F(RefsTest, DeferredUnloadAndDeleteWhenUnheld) {
    TestRefDesc d(log, store);
    RefPtr p(&d);
    d._rptr();
    // The object is in use, so the request is only noted in a flag. It is carried out when the use
    // ends, with unload in place of endUse.
    d.unloadWhenUnused();
    EXPECT_NE(d.object(), nullptr);
    EXPECT_TRUE(d.flags() & RefDesc::Flag_Unload_Deferred);
    d.releaseUse();
    EXPECT_EQ(d.object(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"load", "unload"}));  // no endUse
    ASSERT_NE(store, nullptr);

    log.clear();
    // Likewise put off while p holds the descriptor: the answer is true, but no hook has run yet.
    EXPECT_TRUE(d.deleteObjectWhenUnheld());
    EXPECT_TRUE(d.flags() & RefDesc::Flag_Delete_Object);
    EXPECT_TRUE(log.empty());
    // Assigning an empty handle drops the last hold. endHold answers null here, and the noted
    // deletion runs before destroy.
    p = RefPtr();
    EXPECT_EQ(log, (std::vector<std::string>{"endHold", "deleteObject", "destroy"}));
    EXPECT_EQ(store, nullptr);
}

TEST_F(RefsTest, AttachThroughCollectionElements) {
    TestRefDesc d(log, store);
    // Without this, removeAll below would end in destroy, as in the first test, and the last log
    // entry would not be endHold.
    d.keepOnEndHold = true;
    PArrBase holders(&Ref_Element_Ops);
    holders.addValue(W(&d));  // make adds a holder
    EXPECT_EQ(d.holders(), 1);
    // The descriptor seen as a collection: its object, resolved with one use.
    CltnBase* c = d.attach();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(static_cast<Thing*>(c), d.object());
    EXPECT_EQ(d.uses(), 1);
    d.detach(W(c));
    EXPECT_EQ(d.uses(), 0);
    holders.removeAll();  // release drops the hold; endHold keeps it
    EXPECT_EQ(d.holders(), 0);
    EXPECT_EQ(log.back(), "endHold");
    // Neither bit is set in a descriptor that began without an object, even though it has loaded
    // one since. A descriptor constructed with its object, as below, has both from the start.
    EXPECT_EQ(d.flags() & 0x12u, 0u);
    TestRefDesc made(log, store, d.object());
    EXPECT_EQ(made.flags(), 0x12u);
}

TEST_F(RefsTest, UnloadableObjectIsReported) {
    store.reset();
    TestRefDesc d(log, store);
    ::testing::internal::CaptureStderr();
    // Stays -1 if no exit is attempted. The fixture turns the exit into an exception, which
    // carries the code.
    int code = -1;
    try {
        d._rptr();
    } catch (const ProcessExitCalled& e) {
        code = e.code;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "TOOLERR: [NULL] Unzulaessiger Null-Pointer: RefDesc::_rptr\n");
    EXPECT_EQ(code, 3);
}

TEST_F(RefsTest, BinaryForms) {
    // Id 0 stands for an empty reference and is no error, so the flag stays 1. An id whose class
    // cannot be created gives an empty reference too, but clears it.
    std::stringbuf zero(Bytes({0, 0, 0, 0}));
    EXPECT_FALSE(RefPtr::readBinary(zero));
    EXPECT_EQ(Bin_IO_Ok, 1);
    // No concrete descriptor class is registered: id 2 has no prototype.
    std::stringbuf abstract(Bytes({2, 0, 0, 0}));
    EXPECT_FALSE(RefPtr::readBinary(abstract));
    EXPECT_EQ(Bin_IO_Ok, 0);
    Reset_Bin_IO_Ok();
    std::stringbuf out;
    RefPtr().storeBinary(out);
    EXPECT_EQ(out.str(), std::string(4, '\0'));
    // Without a context the text forms write and read nothing.
    std::ostringstream os;
    RefPtr().storeText(os);
    EXPECT_EQ(os.str(), "");
    std::istringstream is("&1\n");
    EXPECT_FALSE(RefPtr::readText(is));
}

// A descriptor that owns its object; new descriptors are kept by a factory
// list so that the test owns every descriptor made.
class OwningRef : public StubRefDesc {
public:
    // The base is constructed before the members, so object.get() is read while the parameter
    // still owns the object; only then does it move into owned_.
    OwningRef(std::vector<std::unique_ptr<OwningRef>>& made, std::unique_ptr<Thing> object)
        : StubRefDesc(object.get()), made_(made), owned_(std::move(object)) {}
    Thing* load() override { return owned_.get(); }
    Thing* endUse() override { return object_; }
    Thing* unload() override { return object_; }
    Thing* endHold() override { return object_; }
    void deleteObject() override { owned_.reset(); }
    bool save() override { return true; }
    void destroy() override {}
    RefDesc* makeRef(Thing* object) override {
        // The list holds pointers, so the address returned here stays valid when the vector grows.
        // New descriptors receive the same list and add to it in turn.
        made_.push_back(std::make_unique<OwningRef>(made_, std::unique_ptr<Thing>(object)));
        return made_.back().get();
    }
    RefDesc* makeRefAlt(Thing* object) override { return makeRef(object); }

private:
    std::vector<std::unique_ptr<OwningRef>>& made_;
    std::unique_ptr<Thing> owned_;
};

TEST_F(RefsTest, ReferenceContextsShareDescriptors) {
    // Declared first and so destroyed last, after the handles below that hold descriptors from it.
    std::vector<std::unique_ptr<OwningRef>> made;
    auto array = std::make_unique<PArrBase>();
    array->add(5);
    OwningRef owner(made, std::move(array));
    RefPtr ref(&owner);

    RefStoreContext store;
    // The context is a global pointer to a local object. It is cleared right after use, before
    // that object goes, and because other tests expect no context.
    Ref_Store_Context = &store;
    std::ostringstream os;
    ref.storeText(os);
    ref.storeText(os);
    Ref_Store_Context = nullptr;
    // The first reference writes its number after "&" and then the object; the second writes "#"
    // and the same number.
    EXPECT_EQ(os.str(), "&1\nPArrBase\n1 17\n5\n#1\n");
    EXPECT_EQ(owner.uses(), 0);  // the use to write the object has ended

    // The reference passed in supplies the descriptor whose makeRef creates the new ones, which is
    // why they appear in made.
    RefReadContext read(ref);
    Ref_Read_Context = &read;
    std::istringstream is(os.str());
    RefPtr a = RefPtr::readText(is);
    RefPtr b = RefPtr::readText(is);
    Ref_Read_Context = nullptr;
    ASSERT_TRUE(a);
    // "#1" leads back to the descriptor made for "&1", so two references read give one descriptor
    // and one object.
    EXPECT_EQ(a.desc(), b.desc());
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(thing_cast<PArrBase>(RefTyped<PArrBase>(a).get())->at(0), 5u);
    EXPECT_EQ(RefTyped<PArrBase>::peek(a), a.desc()->object());
}

}  // namespace
