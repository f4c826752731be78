#pragma once
// Shared-object contexts: within one store every object gets an id, and a
// second reference to it is written as a back reference ("#id"); the read
// context resolves back references to the same object. Tokens on text:
//   "&" id  object        a new object with that id
//   "#" id                an object read before
//   "*" n   object        an object outside the id scheme
//   ":" id ":" path ":" label ":"   an object kept in another file
//
// Also the id pairs and the four id maps the contexts keep.

#include <cstdint>
#include <optional>
#include <string>
#include <iosfwd>
#include <memory>
#include <vector>

#include "objects/hash.h"
#include "objects/refs.h"


// ---- id pairs ----------------------------------------------------------

struct IdThingPair {
    std::int32_t id = 0;
    Thing* object = nullptr;        // not owned ...
    std::unique_ptr<Thing> owned;   // ... except an object the pair read itself

    static std::unique_ptr<IdThingPair> newFromText(std::istream& is);
    static std::unique_ptr<IdThingPair> newFromBinary(std::streambuf& sb);
    void storeText(std::ostream& os) const;
    void storeBinary(std::streambuf& sb) const;
};

struct IdRefPair {
    std::int32_t id = 0;
    RefPtr ref;

    static std::unique_ptr<IdRefPair> newFromText(std::istream& is);
    static std::unique_ptr<IdRefPair> newFromBinary(std::streambuf& sb);
    void storeText(std::ostream& os) const;
    void storeBinary(std::streambuf& sb) const;
};

extern const ElementOps Id_Thing_Pair_Id_Ops;      // keyed by id
extern const ElementOps Id_Thing_Pair_Thing_Ops;   // keyed by object
extern const ElementOps Id_Ref_Pair_Id_Ops;        // keyed by id
extern const ElementOps Id_Ref_Pair_Ref_Ops;       // keyed by descriptor

// ---- id maps -----------------------------------------------------------

#define ID_MAP_CLASS(Class, Ops, PairType)                                                  \
    class Class : public HashBase {                                                        \
    public:                                                                                \
        Class() : HashBase(&Ops) {}                                                        \
        Class(const Class& other) = default;                                               \
        Class(std::istream& is, const ElementOps* ops) : HashBase(is, ops ? ops : &Ops) {} \
        Class(std::streambuf& sb, const ElementOps* ops) : HashBase(sb, ops ? ops : &Ops) {} \
        THING_CLASS(Class, HashBase)                                                       \
        std::unique_ptr<Thing> create() const override { return std::make_unique<Class>(); } \
        std::unique_ptr<Thing> copy() const override { return std::make_unique<Class>(*this); } \
        TextReaderFn textReader() const override;                                          \
        BinaryReaderFn binaryReader() const override;                                      \
        void readFromText(std::istream& is) override;                                      \
        void readFromBinary(std::streambuf& sb) override;                                  \
        static std::unique_ptr<Class> newFromText(std::istream& is);                       \
        static std::unique_ptr<Class> newFromBinary(std::streambuf& sb);                   \
        static std::unique_ptr<Class> readText(std::istream& is);                          \
        static std::unique_ptr<Class> readBinary(std::streambuf& sb);                      \
        PairType* findPair(Element key) { return reinterpret_cast<PairType*>(find(key)); } \
    };

ID_MAP_CLASS(ThingObjIDHash, Id_Thing_Pair_Thing_Ops, IdThingPair)
ID_MAP_CLASS(ObjIDThingHash, Id_Thing_Pair_Id_Ops, IdThingPair)
ID_MAP_CLASS(RefObjIDHash, Id_Ref_Pair_Ref_Ops, IdRefPair)
ID_MAP_CLASS(ObjIDRefHash, Id_Ref_Pair_Id_Ops, IdRefPair)

#undef ID_MAP_CLASS

// ---- contexts ----------------------------------------------------------

class ObjStoreContext {
public:
    ObjStoreContext();
    bool pushLevel();
    bool popLevel();
    // The object's id (>= 0) when known, else -n for a newly allocated id n.
    std::int32_t idOf(const Thing* object);
    void storeText(std::ostream& os, const Thing* object, std::int32_t id);
    void storeBinary(std::streambuf& sb, const Thing* object, std::int32_t id);
    bool remember(const Thing* object, std::int32_t id);
    bool forget(const Thing* object);
    std::size_t levels() const { return levels_.size(); }

private:
    std::int32_t counter_ = 0;
    std::vector<std::unique_ptr<ThingObjIDHash>> levels_;
};

class ObjReadContext {
public:
    // Files named by the file token must lie below this folder.
    explicit ObjReadContext(std::string folder = {});
    bool pushLevel();
    bool popLevel();
    // Objects the stream creates go to owner; back references give the
    // object read before.
    Thing* readText(std::istream& is, ThingOwner& owner);
    Thing* readBinary(std::streambuf& sb, ThingOwner& owner);
    Thing* lookup(std::int32_t id) const;
    bool remember(std::int32_t id, Thing* object);
    bool forget(std::int32_t id);
    std::size_t levels() const { return levels_.size(); }
    const std::string& folder() const { return folder_; }

private:
    Thing* readNew(std::istream& is, std::int32_t id, ThingOwner& owner);
    std::vector<std::unique_ptr<ObjIDThingHash>> levels_;
    std::string folder_;
};

class RefStoreContext {
public:
    RefStoreContext();
    bool pushLevel();
    bool popLevel();
    std::int32_t idOf(const RefPtr& ref);
    void storeRefText(std::ostream& os, const RefPtr& ref, std::int32_t id);
    bool remember(const RefPtr& ref, std::int32_t id);
    bool forget(const RefPtr& ref);

private:
    std::int32_t counter_ = 0;
    std::vector<std::unique_ptr<RefObjIDHash>> levels_;
};

class RefReadContext {
public:
    RefReadContext(const RefPtr& owner, std::string folder = {});
    bool pushLevel();
    bool popLevel();
    RefPtr readRefText(std::istream& is);
    RefPtr lookup(std::int32_t id) const;
    bool remember(std::int32_t id, const RefPtr& ref);
    bool forget(std::int32_t id);

private:
    RefPtr makeRef(std::unique_ptr<Thing> object);
    RefPtr readNew(std::istream& is, std::int32_t id);
    RefPtr owner_;
    std::vector<std::unique_ptr<ObjIDRefHash>> levels_;
    std::string folder_;
};

// The installed contexts (none by default); not owned.
extern ObjStoreContext* Obj_Store_Context;
extern ObjReadContext* Obj_Read_Context;
extern RefStoreContext* Ref_Store_Context;
extern RefReadContext* Ref_Read_Context;

// Writes an id, a line feed and the object.
void storeIdObjectText(std::ostream& os, std::int32_t id, const Thing* object);

// Opens the file a file token names, relative to folder: absolute paths and
// paths that leave the folder are refused (nullopt).
std::optional<std::string> Shared_Object_File(const std::string& folder, const std::string& path);
// A file a token names is read only up to this size; a larger one is a read
// error of the token.
inline constexpr std::uintmax_t Max_Shared_Object_File_Bytes = 64u * 1024u * 1024u;
