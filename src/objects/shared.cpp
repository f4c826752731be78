// Shared-object contexts: within one store every object gets an id, and a
// second reference to it is written as a back reference ("#id"); the read
// context resolves back references to the same object.

#include "objects/shared.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "objects/persistent.h"
#include "objects/streams.h"
#include "platform/log.h"
#include "platform/paths.h"

// Writes and reads object graphs as tokens: a mark, a number and, for a first occurrence, the
// object itself. A store context asks its maps for an id; a negative answer means the object is
// new, so it is remembered and written in full. A read context does the reverse, filling maps from
// id to object or reference. Each context keeps a stack of maps, searched from the innermost level
// outwards but changed only at the innermost. The element functions below let the hash maps handle
// the pairs as plain element words.
ObjStoreContext* Obj_Store_Context = nullptr;
ObjReadContext* Obj_Read_Context = nullptr;
// RefPtr's text functions and the descriptor element operations go through these two pointers;
// while one is null, they write nothing or read a null reference.
RefStoreContext* Ref_Store_Context = nullptr;
RefReadContext* Ref_Read_Context = nullptr;

ClassDesc& ThingObjIDHash::Class_Desc() { return Registered_Class_Desc(34); }
ClassDesc& ObjIDThingHash::Class_Desc() { return Registered_Class_Desc(33); }
ClassDesc& RefObjIDHash::Class_Desc() { return Registered_Class_Desc(54); }
ClassDesc& ObjIDRefHash::Class_Desc() { return Registered_Class_Desc(53); }

namespace {

// Going through 32 unsigned bits keeps a negative id from being sign-extended: -1 gives the key
// 0xFFFFFFFF, and keyId() turns it back into -1.
Element idKey(std::int32_t id) { return static_cast<Element>(static_cast<std::uint32_t>(id)); }
std::int32_t keyId(Element key) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(key)); }

IdThingPair* thingPair(Element e) { return reinterpret_cast<IdThingPair*>(e); }
IdRefPair* refPair(Element e) { return reinterpret_cast<IdRefPair*>(e); }
Element addressAsElement(const void* p) { return reinterpret_cast<Element>(p); }

std::int32_t addressOrder(Element a, Element b) { return a == b ? 0 : (a < b ? -1 : 1); }

// IdThingPair
std::uint32_t tpIdHash(Element key) { return static_cast<std::uint32_t>(key); }
Element tpIdKeyOf(Element e) { return idKey(thingPair(e)->id); }
// The map takes the caller's pair itself, not a copy, which is why addPair() gives up ownership
// after a successful add. Both kinds of pair use this function.
Element tpMake(Element v) { return v; }
// The copy points to the same object but leaves owned empty, so it does not keep the object alive;
// whoever owns the object must outlast the copy.
Element tpCopy(Element e) {
    auto pair = std::make_unique<IdThingPair>();
    pair->id = thingPair(e)->id;
    pair->object = thingPair(e)->object;
    return addressAsElement(pair.release());
}
// Deletes the pair when gone leaves scope, together with an object held in owned. An object known
// only through the plain pointer is left alone.
void tpRelease(Element e) { std::unique_ptr<IdThingPair> gone(thingPair(e)); }
std::int32_t tpIdCompare(Element e, Element key) {
    // Subtracts as unsigned so that the step cannot overflow. For ids of zero or more the sign is
    // the order: 5 against 7 gives -2.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(thingPair(e)->id) - static_cast<std::uint32_t>(keyId(key)));
}
bool tpIdMatches(Element e, Element key) { return thingPair(e)->id == keyId(key); }
Element tpAttach(Element e) {
    Thing* t = thingPair(e)->object;
    // The word belongs to the object's own attach(), so tpDetach() hands it back to the same
    // object.
    return t ? addressAsElement(t->attach()) : 0;
}
void tpDetach(Element e, Element w) {
    if (Thing* t = thingPair(e)->object) t->detach(w);
}
Element tpReadText(std::istream& is) { return addressAsElement(IdThingPair::newFromText(is).release()); }
Element tpReadBinary(std::streambuf& sb) { return addressAsElement(IdThingPair::newFromBinary(sb).release()); }
void tpStoreText(Element e, std::ostream& os) { thingPair(e)->storeText(os); }
void tpStoreBinary(Element e, std::streambuf& sb) { thingPair(e)->storeBinary(sb); }
std::uint32_t tpObjHash(Element key) { return static_cast<std::uint32_t>(key); }
// Here the object's address is the key: two objects with equal content are still different
// entries.
Element tpObjKeyOf(Element e) { return addressAsElement(thingPair(e)->object); }
std::int32_t tpObjCompare(Element e, Element key) { return addressOrder(addressAsElement(thingPair(e)->object), key); }
bool tpObjMatches(Element e, Element key) { return addressAsElement(thingPair(e)->object) == key; }

// IdRefPair
Element rpIdKeyOf(Element e) { return idKey(refPair(e)->id); }
Element rpCopy(Element e) {
    auto pair = std::make_unique<IdRefPair>();
    pair->id = refPair(e)->id;
    // Assigning the RefPtr adds a hold, so a copied pair keeps the descriptor by itself, unlike a
    // copied IdThingPair.
    pair->ref = refPair(e)->ref;
    return addressAsElement(pair.release());
}
void rpRelease(Element e) { std::unique_ptr<IdRefPair> gone(refPair(e)); }
std::int32_t rpIdCompare(Element e, Element key) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(refPair(e)->id) - static_cast<std::uint32_t>(keyId(key)));
}
bool rpIdMatches(Element e, Element key) { return refPair(e)->id == keyId(key); }
Element rpAttach(Element e) {
    RefDesc* d = refPair(e)->ref.desc();
    if (!d) return 0;
    // Loads the object if needed and opens a use that rpDetach() ends.
    Thing* t = d->_rptr();
    return t ? addressAsElement(t->attach()) : 0;
}
void rpDetach(Element e, Element w) {
    RefDesc* d = refPair(e)->ref.desc();
    if (!d) return;
    // The object gets its word back before the use ends, because releaseUse() may unload the
    // object.
    if (d->uses() != 0 && d->object()) d->object()->detach(w);
    d->releaseUse();
}
Element rpReadText(std::istream& is) { return addressAsElement(IdRefPair::newFromText(is).release()); }
Element rpReadBinary(std::streambuf& sb) { return addressAsElement(IdRefPair::newFromBinary(sb).release()); }
void rpStoreText(Element e, std::ostream& os) { refPair(e)->storeText(os); }
void rpStoreBinary(Element e, std::streambuf& sb) { refPair(e)->storeBinary(sb); }
// In the maps keyed by reference, a key is the address of a RefPtr. Following it to the descriptor
// makes two different handles on one descriptor count as the same key; a null key and a null
// handle both give 0.
Element descOfKey(Element key) { return key ? addressAsElement(reinterpret_cast<const RefPtr*>(key)->desc()) : 0; }
std::uint32_t rpRefHash(Element key) { return static_cast<std::uint32_t>(descOfKey(key)); }
// The key points into the pair itself, so it is valid only while the pair exists.
Element rpRefKeyOf(Element e) { return addressAsElement(&refPair(e)->ref); }
std::int32_t rpRefCompare(Element e, Element key) { return addressOrder(addressAsElement(refPair(e)->ref.desc()), descOfKey(key)); }
bool rpRefMatches(Element e, Element key) { return addressAsElement(refPair(e)->ref.desc()) == descOfKey(key); }

template <class Map>
Map* current(const std::vector<std::unique_ptr<Map>>& levels) {
    return levels.empty() ? nullptr : levels.back().get();
}

template <class Map>
bool pushMap(std::vector<std::unique_ptr<Map>>& levels) {
    levels.push_back(std::make_unique<Map>());
    return true;
}

template <class Map>
bool popMap(std::vector<std::unique_ptr<Map>>& levels) {
    // The level pushed by the context's constructor stays: with one level left this returns false,
    // with two the inner one goes along with its pairs.
    if (levels.size() < 2) return false;
    levels.pop_back();
    return true;
}

// Adds a new pair (id, what fill puts in) to the map; false when there is no
// map or the map refuses the pair.
template <class Pair, class Map, class Fill>
bool addPair(Map* map, std::int32_t id, Fill fill) {
    if (!map) return false;
    auto pair = std::make_unique<Pair>();
    pair->id = id;
    fill(*pair);
    // If the map refuses the pair, the unique_ptr still owns it and deletes it on return; only
    // after a successful add does release() leave it to the map.
    if (!map->add(addressAsElement(pair.get()))) return false;
    pair.release();
    return true;
}

// Reads the characters up to the next ':' (not taken); false when more than
// max characters come first or the stream ends.
bool readField(std::istream& is, std::string& out, std::size_t max) {
    out.clear();
    while (true) {
        const int c = is.peek();
        if (c == std::char_traits<char>::eof()) return false;
        // Tested before the length, so a field of exactly max characters passes when ':' follows
        // it.
        if (c == ':') return true;
        if (out.size() >= max) return false;
        out += static_cast<char>(is.get());
    }
}

bool expectColon(std::istream& is) {
    char c = 0;
    return is.get(c) && c == ':';
}

// Reads the file token after its id: ':' path ':' label ':' and opens the
// file positioned where the object begins.
bool openFileToken(std::istream& is, const std::string& folder, std::ifstream& file) {
    std::string path, label;
    // The mark and id are already taken. Of ":3:parts/a.txt:leg:" this sees ":parts/a.txt:leg:"
    // and gets the path "parts/a.txt" and the label "leg". Neither field can contain a ':'.
    if (!expectColon(is) || !readField(is, path, 99) || !expectColon(is) || !readField(is, label, 98) || !expectColon(is))
        return false;
    const std::optional<std::string> resolved = Shared_Object_File(folder, path);
    if (!resolved) return false;
    // A referenced file is a regular file within the size limit, checked
    // before it is read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*resolved, ec)) return false;
    const auto size = std::filesystem::file_size(*resolved, ec);
    // Must come before the size test: on an error file_size() returns the largest possible value,
    // which would be logged as a file that is too large.
    if (ec) return false;
    if (size > Max_Shared_Object_File_Bytes) {
        Platform_Log("object file too large (more than 64 MiB): " + *resolved);
        return false;
    }
    file.open(*resolved, std::ios::binary);
    if (!file) return false;
    // Without a label the object begins at the start of the file.
    if (label.empty()) return true;
    const std::string mark = "#" + label;
    std::string line;
    while (std::getline(file, line)) {
        // A label has at most 98 characters, so "#" and the label fit into the 99 that are kept.
        if (line.size() > 99) line.resize(99);
        // The file is open in binary mode, where a '\r' before the line end may remain.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the start of the line is compared, so more text may follow the label. The stream is
        // then at the next line, where the object begins.
        if (line.compare(0, mark.size(), mark) == 0) return true;
    }
    return false;
}

}  // namespace

// The two tables for one kind of pair differ only in hash, key, compare and match; they decide
// whether a map finds its pairs by id or by object.
const ElementOps Id_Thing_Pair_Id_Ops{tpIdHash, tpIdKeyOf, nullptr, tpMake, tpCopy, tpRelease, tpIdCompare, tpIdMatches,
                                      tpAttach, tpDetach, tpReadText, tpReadBinary, tpStoreText, tpStoreBinary};
const ElementOps Id_Thing_Pair_Thing_Ops{tpObjHash, tpObjKeyOf, nullptr, tpMake, tpCopy, tpRelease, tpObjCompare, tpObjMatches,
                                         tpAttach, tpDetach, tpReadText, tpReadBinary, tpStoreText, tpStoreBinary};
// tpIdHash and tpMake are shared with the other kind of pair because they use only the key or the
// word, not the pair's fields.
const ElementOps Id_Ref_Pair_Id_Ops{tpIdHash, rpIdKeyOf, nullptr, tpMake, rpCopy, rpRelease, rpIdCompare, rpIdMatches,
                                    rpAttach, rpDetach, rpReadText, rpReadBinary, rpStoreText, rpStoreBinary};
const ElementOps Id_Ref_Pair_Ref_Ops{rpRefHash, rpRefKeyOf, nullptr, tpMake, rpCopy, rpRelease, rpRefCompare, rpRefMatches,
                                     rpAttach, rpDetach, rpReadText, rpReadBinary, rpStoreText, rpStoreBinary};

// Returns the joined path of an existing file, or nullopt for an empty path, one starting with
// '/', one with a ".." part, or a file that does not exist. Separators are normalized first
// because the checks look only for '/'.
std::optional<std::string> Shared_Object_File(const std::string& folder, const std::string& path) {
    const std::string p = Normalize_Separators(path);
    if (p.empty() || p.front() == '/') return std::nullopt;
    std::size_t start = 0;
    while (start <= p.size()) {
        // Without another '/', find() gives npos and min() turns it into the end of the path. For
        // "a/b" the parts are 0 to 1 and 2 to 3; start then becomes 4 and the loop ends.
        const std::size_t end = std::min(p.find('/', start), p.size());
        const std::string part = p.substr(start, end - start);
        // Compares whole parts, so "a/../b" is refused while a name such as "a..b" passes.
        if (part == "..") return std::nullopt;
        start = end + 1;
    }
    const std::string full = Join_Path(folder.empty() ? "." : folder, p);
    if (!File_Exists(full)) return std::nullopt;
    return full;
}

// ---- pairs -------------------------------------------------------------

std::unique_ptr<IdThingPair> IdThingPair::newFromText(std::istream& is) {
    auto pair = std::make_unique<IdThingPair>();
    is >> pair->id;
    if (is.fail()) return nullptr;
    pair->owned = readObjectText(is);
    // Stricter than the fail() test above: reaching the end of the stream while reading the object
    // also gives null.
    if (!is.good()) return nullptr;
    pair->object = pair->owned.get();
    // From here on "#id" finds this object. The context gets only the plain pointer; the pair
    // keeps the ownership.
    if (Obj_Read_Context) Obj_Read_Context->remember(pair->id, pair->object);
    return pair;
}

std::unique_ptr<IdThingPair> IdThingPair::newFromBinary(std::streambuf& sb) {
    auto pair = std::make_unique<IdThingPair>();
    binReadInt(sb, pair->id);
    pair->owned = readObjectBinary(sb);
    // Covers both reads above, since binary errors are collected in the global Bin_IO_Ok and not
    // in the stream.
    if (!Bin_IO_Ok) return nullptr;
    pair->object = pair->owned.get();
    return pair;
}

void IdThingPair::storeText(std::ostream& os) const {
    os << id << '\n';
    storeObjectText(os, object);
}

void IdThingPair::storeBinary(std::streambuf& sb) const {
    binWriteInt(sb, id);
    storeObjectBinary(sb, object);
}

std::unique_ptr<IdRefPair> IdRefPair::newFromText(std::istream& is) {
    auto pair = std::make_unique<IdRefPair>();
    // The reference comes before the id, the reverse of IdThingPair. Without an installed read
    // context this takes nothing from the stream and gives a null reference.
    pair->ref = RefPtr::readText(is);
    is >> pair->id;
    if (is.fail()) return nullptr;
    return pair;
}

std::unique_ptr<IdRefPair> IdRefPair::newFromBinary(std::streambuf& sb) {
    auto pair = std::make_unique<IdRefPair>();
    pair->ref = RefPtr::readBinary(sb);
    binReadInt(sb, pair->id);
    if (!Bin_IO_Ok) return nullptr;
    return pair;
}

void IdRefPair::storeText(std::ostream& os) const {
    // Must stay in the order newFromText() reads: reference, then id.
    ref.storeText(os);
    os << id << '\n';
}

void IdRefPair::storeBinary(std::streambuf& sb) const {
    ref.storeBinary(sb);
    binWriteInt(sb, id);
}

// ---- id maps -----------------------------------------------------------

#define ID_MAP_METHODS(Class)                                                                          \
    TextReaderFn Class::textReader() const {                                                           \
        return [](std::istream& is) -> std::unique_ptr<Thing> { return std::make_unique<Class>(is, nullptr); }; \
    }                                                                                                  \
    BinaryReaderFn Class::binaryReader() const {                                                       \
        return [](std::streambuf& sb) -> std::unique_ptr<Thing> { return std::make_unique<Class>(sb, nullptr); }; \
    }                                                                                                  \
    void Class::readFromText(std::istream& is) {                                                       \
        detachCursors();                                                                               \
        removeAll();                                                                                   \
        HashBase::readFromText(is);                                                                    \
    }                                                                                                  \
    void Class::readFromBinary(std::streambuf& sb) {                                                   \
        detachCursors();                                                                               \
        removeAll();                                                                                   \
        HashBase::readFromBinary(sb);                                                                  \
    }                                                                                                  \
    std::unique_ptr<Class> Class::newFromText(std::istream& is) {                                      \
        auto m = std::make_unique<Class>(is, nullptr);                                                 \
        return is.good() ? std::move(m) : nullptr;                                                     \
    }                                                                                                  \
    std::unique_ptr<Class> Class::newFromBinary(std::streambuf& sb) {                                  \
        auto m = std::make_unique<Class>(sb, nullptr);                                                 \
        return Bin_IO_Ok ? std::move(m) : nullptr;                                                     \
    }                                                                                                  \
    std::unique_ptr<Class> Class::readText(std::istream& is) { return ::readText<Class>(is); }         \
    std::unique_ptr<Class> Class::readBinary(std::streambuf& sb) { return ::readBinary<Class>(sb); }

// Gives the four map classes the same set of readers. Reading again in place first detaches the
// cursors and removes all entries, so that no cursor is left on a removed entry and old pairs do
// not mix with the ones read.
ID_MAP_METHODS(ThingObjIDHash)
ID_MAP_METHODS(ObjIDThingHash)
ID_MAP_METHODS(RefObjIDHash)
ID_MAP_METHODS(ObjIDRefHash)

#undef ID_MAP_METHODS

// ---- object contexts ---------------------------------------------------

ObjStoreContext::ObjStoreContext() { pushMap(levels_); }
bool ObjStoreContext::pushLevel() { return pushMap(levels_); }
bool ObjStoreContext::popLevel() { return popMap(levels_); }

// A known object gives its stored id. An unknown one gives the next id negated, and the counter
// moves on at once: with counter_ at 4 the result is -5 and counter_ becomes 5. The sign is what
// storeText() and storeBinary() go by, and nothing enters a map until one of them calls
// remember().
std::int32_t ObjStoreContext::idOf(const Thing* object) {
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it)
        if (IdThingPair* p = (*it)->findPair(addressAsElement(object))) return p->id;
    const std::int32_t n = counter_++;
    return -(n + 1);
}

bool ObjStoreContext::remember(const Thing* object, std::int32_t id) {
    if (!current(levels_) || id <= 0) return false;
    // Keeps idOf() from giving out an id that is already taken: after remembering 9, the next new
    // object gets -10.
    if (counter_ < id) counter_ = id;
    // The pair's pointer is not const, hence the cast; the pair does not own the object, since
    // owned stays empty.
    return addPair<IdThingPair>(current(levels_), id, [&](IdThingPair& p) { p.object = const_cast<Thing*>(object); });
}

// Looks only at the innermost level; an object remembered further out stays known and idOf() still
// finds it.
bool ObjStoreContext::forget(const Thing* object) {
    ThingObjIDHash* map = current(levels_);
    return map && map->remove(addressAsElement(object)) != 0;
}

void ObjStoreContext::storeText(std::ostream& os, const Thing* object, std::int32_t id) {
    if (id >= 0) {
        os << '#' << id << '\n';
        return;
    }
    // Remembered before its content is written, so a reference to the object from inside that
    // content already finds the id. If this fails, the bad stream also keeps the line below from
    // being written.
    if (!remember(object, -id)) os.setstate(std::ios::badbit);
    os << '&' << -id << '\n';
    storeObjectText(os, object);
}

void ObjStoreContext::storeBinary(std::streambuf& sb, const Thing* object, std::int32_t id) {
    if (id >= 0) {
        binWriteChar(sb, '#');
        binWriteInt(sb, id);
        return;
    }
    // The same rules as in storeText(), but a failure is noted in Bin_IO_Ok and the writing calls
    // below are still made.
    if (!remember(object, -id)) Bin_IO_Ok = 0;
    binWriteChar(sb, '&');
    binWriteInt(sb, -id);
    storeObjectBinary(sb, object);
}

ObjReadContext::ObjReadContext(std::string folder) : folder_(std::move(folder)) { pushMap(levels_); }
bool ObjReadContext::pushLevel() { return pushMap(levels_); }
bool ObjReadContext::popLevel() { return popMap(levels_); }

// The innermost level wins when the same id is known on several levels.
Thing* ObjReadContext::lookup(std::int32_t id) const {
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it)
        if (IdThingPair* p = (*it)->findPair(idKey(id))) return p->object;
    return nullptr;
}

bool ObjReadContext::remember(std::int32_t id, Thing* object) {
    return addPair<IdThingPair>(current(levels_), id, [&](IdThingPair& p) { p.object = object; });
}

// Affects the innermost level only and deletes no object, because pairs added by remember() do not
// own theirs.
bool ObjReadContext::forget(std::int32_t id) {
    ObjIDThingHash* map = current(levels_);
    return map && map->remove(idKey(id)) != 0;
}

Thing* ObjReadContext::readNew(std::istream& is, std::int32_t id, ThingOwner& owner) {
    // Tested first, so that nothing is taken from the stream when the result could not be
    // remembered.
    if (!current(levels_)) return nullptr;
    std::unique_ptr<Thing> object = readObjectText(is);
    if (!object) return nullptr;
    Thing* t = object.get();
    // The caller's list owns the object and the map gets just the pointer, so the list must live
    // as long as lookups may return it. Moving it in before remember() keeps t valid even if that
    // fails.
    owner.push_back(std::move(object));
    if (!remember(id, t)) is.setstate(std::ios::badbit);
    return t;
}

Thing* ObjReadContext::readText(std::istream& is, ThingOwner& owner) {
    char c = 0;
    is >> c;
    if (is.fail()) {
        is.setstate(std::ios::badbit);
        return nullptr;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) is.putback(c);
    std::int32_t n = 0;
    is >> n;
    if (is.fail() || n < 0) {
        is.setstate(std::ios::badbit);
        return nullptr;
    }
    // The mark chooses the form: "&5" is followed by a new object with id 5, "#5" names one
    // already read, "*" is followed by an object without an id, and ":5:" continues with a file
    // and a label. With the number 0, "&" and "#" give null and read no further.
    switch (c) {
    case '&':
        return n == 0 ? nullptr : readNew(is, n, owner);
    case '#':
        return n == 0 ? nullptr : lookup(n);
    // The number after '*' is read but not used. The object is not remembered, so no later "#" can
    // refer to it.
    case '*': {
        std::unique_ptr<Thing> object = readObjectText(is);
        if (!object) return nullptr;
        owner.push_back(std::move(object));
        return owner.back().get();
    }
    case ':': {
        std::ifstream file;
        // The rest of the token is taken from is and the file is opened even when n is 0. The
        // object itself comes from the file, so is stops right after the token's last ':'.
        if (!openFileToken(is, folder_, file)) {
            is.setstate(std::ios::badbit);
            return nullptr;
        }
        return n == 0 ? nullptr : readNew(file, n, owner);
    }
    default:
        is.setstate(std::ios::badbit);
        return nullptr;
    }
}

Thing* ObjReadContext::readBinary(std::streambuf& sb, ThingOwner& owner) {
    char c = 0;
    std::int32_t n = 0;
    binReadChar(sb, c);
    binReadInt(sb, n);
    // One test covers both reads above.
    if (!Bin_IO_Ok) return nullptr;
    if (n < 0) {
        Bin_IO_Ok = 0;
        return nullptr;
    }
    switch (c) {
    case '&': {
        // Nothing more is read for the id 0 or without a level.
        if (n == 0 || !current(levels_)) return nullptr;
        std::unique_ptr<Thing> object = readObjectBinary(sb);
        if (!object) return nullptr;
        Thing* t = object.get();
        owner.push_back(std::move(object));
        if (!remember(n, t)) Bin_IO_Ok = 0;
        return t;
    }
    case '*': {
        std::unique_ptr<Thing> object = readObjectBinary(sb);
        if (!object) return nullptr;
        owner.push_back(std::move(object));
        return owner.back().get();
    }
    case '#':
        return n == 0 ? nullptr : lookup(n);
    // The binary form has no file token, so ':' ends up here as well.
    default:
        Bin_IO_Ok = 0;
        return nullptr;
    }
}

// ---- reference contexts ------------------------------------------------

RefStoreContext::RefStoreContext() { pushMap(levels_); }
bool RefStoreContext::pushLevel() { return pushMap(levels_); }
bool RefStoreContext::popLevel() { return popMap(levels_); }

// The key is the address of the caller's RefPtr, but the map compares descriptors, so any handle
// on a known descriptor finds its id. New ids come back negated, as in ObjStoreContext.
std::int32_t RefStoreContext::idOf(const RefPtr& ref) {
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it)
        if (IdRefPair* p = (*it)->findPair(addressAsElement(&ref))) return p->id;
    const std::int32_t n = counter_++;
    return -(n + 1);
}

bool RefStoreContext::remember(const RefPtr& ref, std::int32_t id) {
    if (!current(levels_) || id <= 0) return false;
    if (counter_ < id) counter_ = id;
    // The pair's copy of the reference holds the descriptor for as long as the level keeps the
    // pair, so the address that the map compares stays in use.
    return addPair<IdRefPair>(current(levels_), id, [&](IdRefPair& p) { p.ref = ref; });
}

bool RefStoreContext::forget(const RefPtr& ref) {
    RefObjIDHash* map = current(levels_);
    return map && map->remove(addressAsElement(&ref)) != 0;
}

void RefStoreContext::storeRefText(std::ostream& os, const RefPtr& ref, std::int32_t id) {
    if (id >= 0) {
        os << '#' << id << '\n';
        return;
    }
    // Entered before the object is written, so that a reference back to it from inside its content
    // becomes "#id".
    if (!remember(ref, -id)) os.setstate(std::ios::badbit);
    os << '&' << -id << '\n';
    RefDesc* d = ref.desc();
    if (!d) {
        // A null reference still gets an id and is written as a null object after it.
        storeObjectText(os, nullptr);
        return;
    }
    storeObjectText(os, d->_rptr());
    // Ends the use opened by _rptr(). It must follow the writing, because the object may be
    // unloaded here.
    d->releaseUse();
}

// owner supplies the kind of descriptor: makeRef() asks it for each new one, and with a null owner
// every object read gives a null reference.
RefReadContext::RefReadContext(const RefPtr& owner, std::string folder) : owner_(owner), folder_(std::move(folder)) {
    pushMap(levels_);
}
bool RefReadContext::pushLevel() { return pushMap(levels_); }
bool RefReadContext::popLevel() { return popMap(levels_); }

// Returns a copy with its own hold, or a null reference when no level knows the id.
RefPtr RefReadContext::lookup(std::int32_t id) const {
    for (auto it = levels_.rbegin(); it != levels_.rend(); ++it)
        if (IdRefPair* p = (*it)->findPair(idKey(id))) return p->ref;
    return RefPtr();
}

bool RefReadContext::remember(std::int32_t id, const RefPtr& ref) {
    return addPair<IdRefPair>(current(levels_), id, [&](IdRefPair& p) { p.ref = ref; });
}

bool RefReadContext::forget(std::int32_t id) {
    ObjIDRefHash* map = current(levels_);
    return map && map->remove(idKey(id)) != 0;
}

RefPtr RefReadContext::makeRef(std::unique_ptr<Thing> object) {
    if (!owner_) return RefPtr();
    // The object is still owned here during the call, so a null descriptor lets the unique_ptr
    // delete it on return.
    RefDesc* d = owner_.desc()->makeRef(object.get());
    if (!d) return RefPtr();
    object.release();  // the new descriptor manages the object now
    return RefPtr(d);
}

RefPtr RefReadContext::readNew(std::istream& is, std::int32_t id) {
    RefPtr ref = makeRef(readObjectText(is));
    // A reference that came out null is remembered too, so a later "#id" gives the same null.
    if (!remember(id, ref)) is.setstate(std::ios::badbit);
    return ref;
}

RefPtr RefReadContext::readRefText(std::istream& is) {
    char c = 0;
    std::int32_t n = 0;
    is >> c >> n;
    if (is.fail() || n < 0) {
        is.setstate(std::ios::badbit);
        return RefPtr();
    }
    // The same marks as in ObjReadContext::readText(), but 0 has no special meaning here: "&0"
    // still reads an object and "#0" is looked up like other ids.
    switch (c) {
    case '&':
        return readNew(is, n);
    case '#':
        return lookup(n);
    case '*':
        // Makes a descriptor without remembering it, so the number read after '*' has no effect.
        return makeRef(readObjectText(is));
    case ':': {
        std::ifstream file;
        if (!openFileToken(is, folder_, file)) {
            is.setstate(std::ios::badbit);
            return RefPtr();
        }
        // Reads the object from the opened file but registers its id in this context, so later
        // tokens in is can refer to it.
        return readNew(file, n);
    }
    default:
        is.setstate(std::ios::badbit);
        return RefPtr();
    }
}

// Writes the same text as IdThingPair::storeText() without needing a pair, so
// IdThingPair::newFromText() can read it.
void storeIdObjectText(std::ostream& os, std::int32_t id, const Thing* object) {
    os << id << '\n';
    storeObjectText(os, object);
}
