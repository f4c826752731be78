// Descriptors, parts, the world and path names of the result view model.

#include "views/view_parts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "objects/streams.h"
#include "platform/environment.h"

// Reads, writes and names the numbered objects that make up the result view. Text and binary input
// builds a descriptor first and then the members, which may be parts themselves, so reading
// recurses; a shared depth counter limits that, and a shared pointer names the part being filled.
// In-place reading builds a temporary object from the stream and then moves its descriptor,
// members and ownership across. Text errors end up in the stream's state bits, binary errors in
// the global Bin_IO_Ok, so callers must check those. Path lookup goes down through groups by
// number, while path names are built by climbing parents.
ClassDesc& FEViewPart::Class_Desc() { return Registered_Class_Desc(560); }
ClassDesc& FEViewWorld::Class_Desc() { return Registered_Class_Desc(564); }

// The null user data means that no class is demanded, so members of any Geometric class are
// accepted.
FEViewMemberReader Default_View_Member_Reader{&readMembersText, nullptr};
FEViewPart* View_Part_Being_Read = nullptr;

namespace {

// Longest quoted number or name taken from a text stream.
constexpr int Part_Quoted_Name_Length = 101;

// How deep the part readers are nested right now.
int Read_Depth = 0;

// An empty range counts as blank. The cast is needed because isspace is undefined for negative
// char values.
bool all_blank(const char* p, const char* end) {
    for (; p < end; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p))) return false;
    return true;
}

}  // namespace

std::int32_t readViewNumber(std::istream& is) {
    is >> std::ws;
    // Skipping blanks may have reached the end of the stream, which sets only the end bit; the
    // fail bit is added so that a missing number counts as an error.
    if (!is.good()) {
        is.setstate(std::ios::failbit);
        return -1;
    }
    if (is.peek() == static_cast<unsigned char>(Quote_Open)) {
        std::string text;
        if (!readQuotedString(is, text, Part_Quoted_Name_Length)) {
            is.setstate(std::ios::failbit);
            return -1;
        }
        const auto digit = std::find_if(text.begin(), text.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
        if (digit == text.end()) return 0;
        auto first = digit;
        // The sign counts only when it touches the digit: "A-5" gives -5, but "A - 5" gives 5.
        if (first != text.begin() && *(first - 1) == '-') --first;
        const char* begin = text.data() + (first - text.begin());
        const char* end = text.data() + text.size();
        std::int32_t n = 0;
        const auto [p, ec] = std::from_chars(begin, end, n);
        // Out-of-range numbers fail here as well as trailing text: "12 " gives 12, while "12a" and
        // "99999999999" both fail.
        if (ec != std::errc() || !all_blank(p, end)) {
            is.setstate(std::ios::failbit);
            return -1;
        }
        return n;
    }
    std::int32_t n = 0;
    // A failed extraction may have overwritten n with 0, so -1 is returned explicitly.
    if (!(is >> n)) return -1;
    return n;
}

// ---- descriptors ---------------------------------------------------------

FEViewObjectDesc::FEViewObjectDesc(std::streambuf& sb) { binReadLong(sb, number); }

void FEViewObjectDesc::storeFieldsText(std::ostream& os) const {
    writeQuotedString(os, std::to_string(number));
    os << '\n';
}

void FEViewObjectDesc::storeFieldsBinary(std::streambuf& sb) const { binWriteLong(sb, number); }

char* FEViewObjectDesc::getLabel(std::span<char> buffer, const char* prefix) const {
    if (buffer.empty()) return nullptr;
    const std::size_t size = buffer.size();
    std::size_t at = 0;
    if (prefix) {
        const std::size_t l = std::strlen(prefix);
        // Blank, one digit and terminator need three bytes after the prefix. With the prefix "Set"
        // and 5 bytes the result is "Set" without a number; with 6 bytes and number 12 it is "Set
        // 1", because snprintf cuts the rest.
        if (l + 2 >= size) {
            const std::size_t n = std::min(l, size - 1);
            std::memcpy(buffer.data(), prefix, n);
            buffer[n] = 0;
            return buffer.data();
        }
        std::memcpy(buffer.data(), prefix, l);
        buffer[l] = ' ';
        at = l + 1;
    }
    std::snprintf(buffer.data() + at, size - at, "%d", number);
    return buffer.data();
}

FEViewPartDesc::FEViewPartDesc(std::istream& is) : FEViewObjectDesc(is) {
    if (!is.good()) return;
    is >> std::ws;
    // The name is optional in text. Without an opening quote nothing is consumed, and the next
    // token is left for the member reader.
    if (is.peek() != static_cast<unsigned char>(Quote_Open)) {
        hasName = false;
        // Peeking at the end of the stream sets the fail bit, which is removed because a missing
        // name is no error. The end bit stays, so good() remains false and the part's constructor
        // skips its member step.
        if (!is.good()) is.clear(is.rdstate() & ~std::ios::failbit);
        return;
    }
    if (!readQuotedString(is, name, Part_Quoted_Name_Length)) is.setstate(std::ios::failbit);
}

FEViewPartDesc::FEViewPartDesc(std::streambuf& sb) : FEViewObjectDesc(sb) { name = Read_Counted_String(sb); }

void FEViewPartDesc::storeFieldsText(std::ostream& os) const {
    FEViewObjectDesc::storeFieldsText(os);
    writeQuotedString(os, name);
    os << '\n';
}

void FEViewPartDesc::storeFieldsBinary(std::streambuf& sb) const {
    FEViewObjectDesc::storeFieldsBinary(sb);
    Write_Counted_String(sb, name);
}

FEViewValueNodeDesc::FEViewValueNodeDesc(std::istream& is) : FEViewObjectDesc(is) {
    // A failed extraction can leave 0, which would pass for a real index, so -1 is restored. The
    // stream stays failed.
    if (is.good() && !(is >> index)) index = -1;
}

FEViewValueNodeDesc::FEViewValueNodeDesc(std::streambuf& sb) : FEViewObjectDesc(sb) { binReadLong(sb, index); }

void FEViewValueNodeDesc::storeFieldsText(std::ostream& os) const {
    FEViewObjectDesc::storeFieldsText(os);
    os << index << '\n';
}

void FEViewValueNodeDesc::storeFieldsBinary(std::streambuf& sb) const {
    FEViewObjectDesc::storeFieldsBinary(sb);
    binWriteLong(sb, index);
}

FEViewTextDesc::FEViewTextDesc(std::istream& is) {
    // Unlike the view object descriptors, this number is read and written without quotes.
    if (!(is >> number)) return;
    hasText = readQuotedString(is, text, Part_Quoted_Name_Length);
    if (!hasText) is.setstate(std::ios::failbit);
}

FEViewTextDesc::FEViewTextDesc(std::streambuf& sb) {
    binReadInt(sb, number);
    text = Read_Counted_String(sb);
    // Bin_IO_Ok is shared by the binary readers, so a failure earlier in the same stream also
    // leaves hasText false.
    hasText = Bin_IO_Ok != 0;
}

void FEViewTextDesc::storeFieldsText(std::ostream& os) const {
    os << number << '\n';
    writeQuotedString(os, text);
    os << '\n';
}

void FEViewTextDesc::storeFieldsBinary(std::streambuf& sb) const {
    binWriteInt(sb, number);
    Write_Counted_String(sb, text);
}

// ---- member readers --------------------------------------------------------

int readMembersText(FEViewPart* part, std::istream& is, Geometric* parent, const void* data) {
    std::int32_t count = 0;
    if (!(is >> count)) return 0;
    // A count of zero is what an empty part writes, so it is a success without members.
    if (count <= 0) return 1;
    const auto* cls = static_cast<const ClassDesc*>(data);
    for (std::int32_t i = 0; i < count; ++i) {
        // The unique_ptr keeps the new object until the part has accepted it, so each failure path
        // below deletes it. Members added earlier stay in the part.
        std::unique_ptr<Thing> t = readQuotedObjectRef(is);
        auto* g = t ? thing_cast<Geometric>(t.get()) : nullptr;
        // good() is also false at the end of the stream, so a member whose read runs into the end
        // is rejected even if it was complete.
        if (!is.good() || !g || (cls && !t->isKindOf(*cls)) || !part || !part->addMember(g)) {
            is.setstate(std::ios::badbit);
            return 0;
        }
        // From here on the part is responsible for the object; releasing before addMember
        // succeeded would leak it on failure.
        t.release();
        if (parent) g->setParent(parent);
    }
    return 1;
}

// ---- FEViewPart ------------------------------------------------------------

FEViewPart::FEViewPart(const FEViewPart& other)
    : ViewThing(other), FEViewPartDesc(other), owns_(false) {}

// Members are read only while the stream is good after the descriptor. A null reader selects the
// default one.
FEViewPart::FEViewPart(std::istream& is, const FEViewMemberReader* reader) : FEViewPartDesc(is) {
    if (is.good()) readMembers(is, reader ? reader : &Default_View_Member_Reader);
}

FEViewPart::FEViewPart(std::streambuf& sb) : FEViewPartDesc(sb) { readMembersBinary(sb); }

FEViewPart::~FEViewPart() { releaseMembers(); }

// A copy only forgets the shared members, while an owner deletes them. The emptied group becomes
// an owner again, so members added later are deleted with it.
void FEViewPart::releaseMembers() {
    if (owns_)
        deleteAllMembers();
    else
        removeAllMembers();
    owns_ = true;
}

// Nested parts re-enter this method through their stream constructors, so Read_Depth counts the
// recursion, together with that of the binary reader. At 64 open levels the stream is marked bad
// instead of going deeper.
void FEViewPart::readMembers(std::istream& is, const FEViewMemberReader* reader) {
    if (Read_Depth >= Max_View_Read_Depth) {
        is.setstate(std::ios::badbit);
        return;
    }
    FEViewPart* saved = View_Part_Being_Read;
    View_Part_Being_Read = this;
    ++Read_Depth;
    // The destructor restores the outer part and the depth on every way out, including an
    // exception thrown by the reader function.
    struct Restore {
        FEViewPart* saved;
        ~Restore() {
            View_Part_Being_Read = saved;
            --Read_Depth;
        }
    } restore{saved};
    if (reader && reader->function) {
        if (!reader->function(this, is, this, reader->data)) is.setstate(std::ios::badbit);
    } else {
        // A reader without a function takes nothing from the stream; the members already present
        // just get this part as their parent.
        setMembersParent(this);
    }
}

void FEViewPart::readMembersBinary(std::streambuf& sb) {
    std::int32_t count = 0;
    if (!binReadInt(sb, count) || count <= 0) return;
    // This test follows the count, so a part without members passes at whatever depth it stands.
    if (Read_Depth >= Max_View_Read_Depth) {
        Bin_IO_Ok = 0;
        return;
    }
    FEViewPart* saved = View_Part_Being_Read;
    View_Part_Being_Read = this;
    ++Read_Depth;
    for (std::int32_t i = 0; i < count && Bin_IO_Ok; ++i) {
        std::unique_ptr<Thing> t = readObjectBinary(sb);
        auto* g = t ? thing_cast<Geometric>(t.get()) : nullptr;
        // On failure the unique_ptr still holds the object and deletes it; clearing Bin_IO_Ok also
        // ends the loops of the enclosing parts.
        if (!Bin_IO_Ok || !g || !addMember(g)) {
            Bin_IO_Ok = 0;
            break;
        }
        t.release();
        g->setParent(this);
    }
    --Read_Depth;
    View_Part_Being_Read = saved;
}

std::ostream& FEViewPart::storeFieldsText(std::ostream& os) const {
    FEViewPartDesc::storeFieldsText(os);
    os << memberCount() << '\n';
    for (std::int32_t i = 0; i < memberCount(); ++i) {
        const Geometric* m = member(i);
        // The class name must precede the fields, since the reader needs it to choose which class
        // to construct.
        writeQuotedString(os, m->classDesc().name);
        os << '\n';
        m->storeOnText(os);
    }
    return os;
}

void FEViewPart::storeFieldsBinary(std::streambuf& sb) const {
    FEViewPartDesc::storeFieldsBinary(sb);
    binWriteInt(sb, memberCount());
    for (std::int32_t i = 0; i < memberCount(); ++i) storeObjectBinary(sb, member(i));
}

// Old members go first, under the old ownership flag, and only then is the flag of fresh adopted.
// For a moment the new members are in both groups; fresh is then emptied without deleting and
// gives up ownership, so its destructor leaves them alone.
void FEViewPart::takeOverPart(FEViewPart& fresh) {
    releaseMembers();
    static_cast<FEViewPartDesc&>(*this) = static_cast<const FEViewPartDesc&>(fresh);
    // After an in-place read the part has no parent until setParent is called again.
    FEViewObjectDesc::parent = nullptr;
    for (std::int32_t i = 0; i < fresh.memberCount(); ++i) {
        Geometric* m = fresh.member(i);
        addMember(m);
        if (m->parent() == &fresh) m->setParent(this);
    }
    owns_ = fresh.owns_;
    fresh.removeAllMembers();
    fresh.owns_ = false;
}

void FEViewPart::readFromText(std::istream& is) {
    // Reading uses the default member reader. The takeover follows even if the stream failed, and
    // the part then holds whatever was read up to that point.
    FEViewPart fresh(is);
    takeOverPart(fresh);
}

void FEViewPart::readFromBinary(std::streambuf& sb) {
    FEViewPart fresh(sb);
    takeOverPart(fresh);
}

bool FEViewPart::showInfo(std::int32_t mode, InfoRequest* request) {
    GeoGroup::showInfo(mode, request);
    return true;
}

namespace {

// The path and the caller's predicate, handed to the member walk's callback through its user pointer.
struct PathQuery {
    const std::int32_t* path;
    std::int32_t n;
    FEViewPart::PathPredicate predicate;
    void* data;
    Geometric* found = nullptr;
};

// Each level compares one number and passes the rest on. For the path {3, 7} a member numbered 3
// is entered and 7 is sought inside it. If that fails the answer is false, so another member
// numbered 3 can still match.
bool path_step(Geometric* m, void* data) {
    auto* q = static_cast<PathQuery*>(data);
    if (m->number() != q->path[0]) return false;
    if (q->n == 1) {
        // The predicate judges only the object at the end of the path, not the groups on the way;
        // a null predicate accepts it.
        if (q->predicate && !q->predicate(m, q->data)) return false;
        q->found = m;
        return true;
    }
    const GeoGroup* g = m->asGeoGroup();
    if (!g) return false;
    PathQuery inner{q->path + 1, q->n - 1, q->predicate, q->data};
    g->findMember(&path_step, &inner, true);
    if (!inner.found) return false;
    q->found = inner.found;
    return true;
}

}  // namespace

Geometric* FEViewPart::findByPath(const std::int32_t* path, std::int32_t n, PathPredicate predicate,
                                  void* data) const {
    if (!path || n <= 0) return nullptr;
    PathQuery q{path, n, predicate, data};
    findMember(&path_step, &q, true);
    return q.found;
}

// ---- FEViewWorld -------------------------------------------------------------

namespace {
// Constructing a std::string from a null pointer is undefined, so null becomes an empty text.
std::string text_or_empty(const char* s) { return s ? s : ""; }
}  // namespace

FEViewWorld::FEViewWorld()
    : baseName(text_or_empty(CurOb_Basicname())), suffixName(text_or_empty(CurOb_Suffixname())), resultSets(1) {}

FEViewWorld::FEViewWorld(std::int32_t number, const char* name)
    : baseName(text_or_empty(CurOb_Basicname())), suffixName(text_or_empty(CurOb_Suffixname())), resultSets(1) {
    FEViewObjectDesc::number = number;
    FEViewPartDesc::name = text_or_empty(name);
}

FEViewWorld::FEViewWorld(std::istream& is, const FEViewMemberReader* reader)
    : baseName(text_or_empty(CurOb_Basicname())), suffixName(text_or_empty(CurOb_Suffixname())), resultSets(1) {
    // The part's reading happens here rather than in a base constructor so
    // that the member step runs on a world.
    static_cast<FEViewPartDesc&>(*this) = FEViewPartDesc(is);
    if (is.good()) readMembers(is, reader ? reader : &Default_View_Member_Reader);
}

FEViewWorld::FEViewWorld(std::streambuf& sb)
    : baseName(text_or_empty(CurOb_Basicname())), suffixName(text_or_empty(CurOb_Suffixname())), resultSets(1) {
    static_cast<FEViewPartDesc&>(*this) = FEViewPartDesc(sb);
    readMembersBinary(sb);
}

// The world's stream form holds neither names nor result sets. The names therefore come from the
// current CurOb values taken when fresh was built, and the old result sets give way to its single
// empty one.
void FEViewWorld::takeOverWorld(FEViewWorld& fresh) {
    takeOverPart(fresh);
    baseName = fresh.baseName;
    suffixName = fresh.suffixName;
    resultSets = std::move(fresh.resultSets);
}

void FEViewWorld::readFromText(std::istream& is) {
    FEViewWorld fresh(is);
    takeOverWorld(fresh);
}

void FEViewWorld::readFromBinary(std::streambuf& sb) {
    FEViewWorld fresh(sb);
    takeOverWorld(fresh);
}

// The world keeps its own copies of these texts, so a later change reaches it only through this
// call.
void FEViewWorld::setComponentNames() {
    baseName = text_or_empty(CurOb_Basicname());
    suffixName = text_or_empty(CurOb_Suffixname());
}

// ---- path names ----------------------------------------------------------------

namespace {

// Builds the path backwards into a string (the caller's buffer is only
// written at the end, cut to its size).
std::string list_path(const Geometric* from, std::int32_t flags) {
    const ClassDesc& list = Registered_Class_Desc(563);
    std::string path;
    for (const Geometric* a = from; a; a = a->parent()) {
        // Objects of other classes add nothing, but the climb continues through them to lists
        // further up.
        if (!a->isKindOf(list)) continue;
        const char* label = a->label();
        if (!label || !*label) continue;
        std::string piece = label;
        if (flags & 1) {
            const char* name = a->name();
            if (name && *name) piece += std::string(" [") + name + "]";
        }
        // Climbing meets the innermost list first, so each piece goes in front: "Inner" inside
        // "Outer" gives "Outer: Inner", and with flag bit 1 set "Outer [A]: Inner [B]".
        path = path.empty() ? piece : piece + ": " + path;
    }
    return path;
}

// Returns the characters written, not the full length. "Outer: Inner" in a buffer of 8 bytes
// leaves "Outer: " and returns 7.
std::int32_t put(std::span<char> buffer, const std::string& text) {
    if (buffer.empty()) return 0;
    const std::size_t n = std::min(text.size(), buffer.size() - 1);
    std::memcpy(buffer.data(), text.data(), n);
    buffer[n] = 0;
    return static_cast<std::int32_t>(n);
}

}  // namespace

std::int32_t feViewPathName(const Geometric* object, std::span<char> buffer, std::int32_t flags) {
    if (buffer.empty()) return 0;
    // The buffer is terminated before anything else, so a null object yields an empty text.
    buffer[0] = 0;
    if (!object) return 0;
    const std::int32_t k = object->number();
    const Geometric* p = object->parent();
    // The climb starts at the parent, because the object itself is described by its number below.
    std::string path = p ? list_path(p, flags) : std::string();
    // Numbers of zero or less add nothing. Number 3 below the list "Outer" gives "Outer:
    // Ergebnissatz 3", or just "Ergebnissatz 3" without a list.
    if (k > 0) {
        const char* sep = path.empty() ? "" : ": ";
        const char* typeName = nullptr;
        if (p && p->isKindOf(Registered_Class_Desc(562))) typeName = p->name();
        if (typeName && *typeName)
            path += std::string(sep) + typeName + " " + std::to_string(k);
        else
            path += std::string(sep) + "Ergebnissatz " + std::to_string(k);
    }
    return put(buffer, path);
}

std::int32_t feViewListPath(const Geometric* object, std::span<char> buffer, std::int32_t flags) {
    if (buffer.empty()) return 0;
    buffer[0] = 0;
    if (!object) return 0;
    return put(buffer, list_path(object, flags));
}
