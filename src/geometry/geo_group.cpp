// Groups of geometric objects.

#include "geometry/geo_group.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "objects/streams.h"

// Holds an ordered array of pointers to geometric objects and answers for them as one object:
// extents, value ranges, statuses, integrals, hooks, searches and stream storage are worked out by
// asking the members, and a nested group passes the question on to its own. Extents are cached per
// group; adding a member widens them, while removing or replacing one marks them stale until the
// next query refolds them. File-level state links the pieces: the owner receiving members during a
// stream read, the active range memo and a structure generation. Membership changes go through
// forget_ranges, which advances the generation and empties the memo. Members handed in by a caller
// are not deleted when the group ends.
ClassDesc& GeoGroup::Class_Desc() { return Registered_Class_Desc(200); }

namespace {

// The groups' state: where members read from a stream go while a group is
// being read, the range memo in force (null without one), and the
// generation of the groups' structure, bumped whenever members change.
struct GroupState {
    // Null outside a stream read; ReadScope sets and restores it.
    ThingOwner* read_owner = nullptr;
    // Borrowed from the GroupRangeMemo that installed it, whose destructor must reset it before
    // the map is freed.
    GroupRangeMemo::Ranges* active_ranges = nullptr;
    std::uint64_t structure_generation = 1;
};
GroupState Groups;

// The array stores plain Element values, with 0 standing for no member. The bits are those of a
// Geometric pointer, so a Thing has to be cast to Geometric before it is stored, or as_member
// would give back a wrong address.
Element as_element(const Geometric* g) { return reinterpret_cast<Element>(g); }
Geometric* as_member(Element e) { return reinterpret_cast<Geometric*>(e); }

Element read_member_text(std::istream& is) {
    // The array's read callback has no argument for an owner, so it comes from Groups. Without one
    // there is nowhere to keep the new object, and the slot becomes 0.
    if (!Groups.read_owner) return 0;
    Thing* t = readObjectTextShared(is, *Groups.read_owner);
    // A null object is stored as 0, which is why loops over the members test for null.
    return as_element(t ? checked_thing_cast<Geometric>(t) : nullptr);
}

Element read_member_binary(std::streambuf& sb) {
    if (!Groups.read_owner) return 0;
    Thing* t = readObjectBinaryShared(sb, *Groups.read_owner);
    return as_element(t ? checked_thing_cast<Geometric>(t) : nullptr);
}

void store_member_text(Element e, std::ostream& os) { storeObjectTextShared(os, as_member(e)); }
void store_member_binary(Element e, std::streambuf& sb) { storeObjectBinaryShared(sb, as_member(e)); }

// Installs the group's owner for the members read during one stream read.
class ReadScope {
public:
    // The previous owner is remembered because reads nest: a group among the members being read
    // installs its own owner, and the outer group's must be back in force for the members that
    // follow.
    explicit ReadScope(ThingOwner& owner) : previous_(Groups.read_owner) { Groups.read_owner = &owner; }
    ~ReadScope() { Groups.read_owner = previous_; }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    ThingOwner* previous_;
};

template <class Read>
PArrBase read_members(ThingOwner& owner, const ElementOps* ops, Read read) {
    // Has to be in place before read runs, since building the array calls read_member_text or
    // read_member_binary. The destructor also restores the old owner if the read throws.
    ReadScope scope(owner);
    return read(ops ? ops : &Group_Member_Ops());
}

}  // namespace

const ElementOps& Group_Member_Ops() {
    // Built once, on the first call, and alive until the program ends, so arrays may go on
    // referring to it.
    static const ElementOps ops = [] {
        ElementOps o;
        // Starts from the plain pointer operations and replaces the four stream entries. Each
        // function must stay with its own slot number, and opsEnd closes the list.
        makeElementOps(&o, &Pointer_Element_Ops,
                       {opsEntry<10>(&read_member_text), opsEntry<11>(&read_member_binary),
                        opsEntry<12>(&store_member_text), opsEntry<13>(&store_member_binary), opsEnd()});
        return o;
    }();
    return ops;
}

// ---- range memo --------------------------------------------------------------

struct GroupRangeMemo::Ranges {
    struct Key {
        // Compared by address and not dereferenced, so an entry must be gone before another group
        // can be created at the same address.
        const GeoGroup* group;
        std::int32_t key, context;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            const std::size_t h = std::hash<const void*>()(k.group);
            // The cast through uint32 keeps a negative number from being sign-extended: -1 goes in
            // as 4294967295. The context is shifted by one bit, so context 3 contributes 6.
            return h ^ (static_cast<std::size_t>(static_cast<std::uint32_t>(k.key)) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<std::size_t>(static_cast<std::uint32_t>(k.context)) << 1);
        }
    };
    // The status is kept beside the range so that a repeated question gets both answers, also when
    // no member had a value.
    struct Entry {
        VALUE_STATUS status;
        Box1D range;
    };
    std::unordered_map<Key, Entry, Hash> kept;
};

namespace {

// A group's members changed or the group ends: no range kept can be trusted.
void forget_ranges() {
    // Advanced even when no memo is active, because results derived elsewhere are checked against
    // this number.
    ++Groups.structure_generation;
    // The whole map goes, not just this group's entries: ranges of the groups around it were
    // folded from its members too, and a group does not know which groups contain it.
    if (Groups.active_ranges) Groups.active_ranges->kept.clear();
}

}  // namespace

std::uint64_t Group_Structure_Generation() { return Groups.structure_generation; }

GroupRangeMemo::GroupRangeMemo() {
    // Leaves ranges_ null, which marks this memo as a guest of the one already active.
    if (Groups.active_ranges) return;
    ranges_ = std::make_unique<Ranges>();
    Groups.active_ranges = ranges_.get();
}

GroupRangeMemo::~GroupRangeMemo() {
    // A guest memo has no ranges_ and leaves the active one in force. The owning memo clears the
    // pointer here, before ranges_ is destroyed after this body.
    if (ranges_ && Groups.active_ranges == ranges_.get()) Groups.active_ranges = nullptr;
}

// ---- group -------------------------------------------------------------------

GeoGroup::GeoGroup(const ElementOps* ops) : members_(ops ? ops : &Group_Member_Ops()) {}

// A later group could be given this address and would otherwise find the ranges of the dead one
// under its own key.
GeoGroup::~GeoGroup() { forget_ranges(); }

// Used where a member has left or been exchanged: a united box cannot be shrunk by taking one
// member out, so the extents must be folded again from the start.
void GeoGroup::markStale() {
    flags_ |= Flag_Stale;
    forget_ranges();
}

// The cached extents are copied together with the stale flag, so the copy is exactly as current as
// its source. Sharing read_ keeps members read from a stream alive until the last group holding
// that owner ends.
GeoGroup::GeoGroup(const GeoGroup& other)
    : Persistent(other),
      members_(other.members_),
      dimension_(other.dimension_),
      topDimension_(other.topDimension_),
      box_(other.box_),
      flags_(other.flags_),
      read_(other.read_) {}

GeoGroup& GeoGroup::operator=(const GeoGroup& other) {
    if (this == &other) return *this;
    // This group keeps its address while its members change, so ranges kept under that address no
    // longer apply.
    forget_ranges();
    members_ = other.members_;
    dimension_ = other.dimension_;
    topDimension_ = other.topDimension_;
    box_ = other.box_;
    flags_ = other.flags_;
    // Assigned after members_: releasing the last hold on the old owner destroys the members read
    // earlier, and by now the array no longer refers to them.
    read_ = other.read_;
    return *this;
}

GeoGroup::GeoGroup(std::istream& is, const ElementOps* ops)
    : read_(std::make_shared<ThingOwner>()) {
    members_ = read_members(*read_, ops, [&](const ElementOps* o) { return PArrBase(is, o); });
    // The stream carries the member array but no extents, so the first query has to work them out.
    flags_ = Flag_Stale;
}

GeoGroup::GeoGroup(std::streambuf& sb, const ElementOps* ops)
    : read_(std::make_shared<ThingOwner>()) {
    members_ = read_members(*read_, ops, [&](const ElementOps* o) { return PArrBase(sb, o); });
    flags_ = Flag_Stale;
}

std::ostream& GeoGroup::storeFieldsText(std::ostream& os) const { return members_.storeFieldsText(os); }
void GeoGroup::storeFieldsBinary(std::streambuf& sb) const { members_.storeFieldsBinary(sb); }

Geometric* GeoGroup::member(std::int32_t i) const {
    // An index outside 0 to size - 1 gives null, as does an empty slot, so callers have to test
    // the result either way.
    if (i < 0 || i >= members_.size()) return nullptr;
    return as_member(members_.at(i));
}

// ---- extents -------------------------------------------------------------

void GeoGroup::widen(const Geometric* m) const {
    // The cached values can grow here but not shrink, so this suits a new member or a fold that
    // starts from reset values. It is const because the caches are mutable.
    dimension_ = std::max(dimension_, m->dimension());
    topDimension_ = std::max(topDimension_, m->topologicalDimension());
    box_.unite(m->boundingBox());
}

// Folds whether or not the flag is set. Call it after a member's own geometry has changed, or the
// contents of a nested group, since neither marks this group stale.
void GeoGroup::recomputeExtents() const {
    dimension_ = 0;
    topDimension_ = 0;
    // With no members the group reports dimension 0 and this default box.
    box_ = Box3D{};
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (const Geometric* m = member(i)) widen(m);
    flags_ &= ~Flag_Stale;
}

void GeoGroup::refresh() const {
    if (flags_ & Flag_Stale) recomputeExtents();
}

std::int32_t GeoGroup::dimension() const {
    refresh();
    return dimension_;
}

std::int32_t GeoGroup::topologicalDimension() const {
    refresh();
    return topDimension_;
}

Box3D GeoGroup::boundingBox() const {
    refresh();
    return box_;
}

// ---- membership ----------------------------------------------------------

bool GeoGroup::addMember(Geometric* m) {
    // The array may refuse the element; then neither the extents nor the kept ranges are touched.
    if (!m || !members_.addLast(as_element(m))) return false;
    forget_ranges();
    // The stale flag is left as it is. If it was already set, the widened values are provisional
    // and the next query folds them afresh.
    widen(m);
    return true;
}

bool GeoGroup::addMemberFirst(Geometric* m) {
    if (!m || !members_.addFirst(as_element(m))) return false;
    forget_ranges();
    widen(m);
    return true;
}

bool GeoGroup::insertMemberAt(std::int32_t index, Geometric* m) {
    if (!m || !members_.insertAt(index, as_element(m))) return false;
    forget_ranges();
    widen(m);
    return true;
}

namespace {

bool done(Element e) { return e != 0; }

}  // namespace

bool GeoGroup::removeMember(Geometric* m) {
    // The array answers with an element, where 0 means nothing was removed. In that case the
    // caches and kept ranges stay valid.
    const bool ok = done(members_.remove(as_element(m)));
    if (ok) markStale();
    return ok;
}

bool GeoGroup::removeFirstMember() { return removeMemberAt(0); }
bool GeoGroup::removeLastMember() { return removeMemberAt(members_.size() - 1); }

bool GeoGroup::removeMemberAt(std::int32_t index) {
    const bool ok = done(members_.removeAt(index));
    if (ok) markStale();
    return ok;
}

bool GeoGroup::replaceMember(Geometric* key, Geometric* m) {
    // A null replacement is refused before the array is touched, so replacing cannot be used to
    // empty a slot.
    const bool ok = m && done(members_.replace(as_element(key), as_element(m)));
    if (ok) markStale();
    return ok;
}

bool GeoGroup::replaceFirstMember(Geometric* m) { return replaceMemberAt(0, m); }
bool GeoGroup::replaceLastMember(Geometric* m) { return replaceMemberAt(members_.size() - 1, m); }

bool GeoGroup::replaceMemberAt(std::int32_t index, Geometric* m) {
    const bool ok = m && done(members_.replaceAt(index, as_element(m)));
    if (ok) markStale();
    return ok;
}

// Lets go of the pointers without deleting anything. Members read from a stream remain with read_.
void GeoGroup::removeAllMembers() {
    members_.removeAll();
    markStale();
}

void GeoGroup::destroyRead(Geometric* m) {
    // A member the group read itself is released through its owner; any
    // other member was handed over by the caller.
    if (read_) {
        for (auto& owned : *read_) {
            if (owned.get() == m) {
                // Resetting the entry deletes the member and leaves a null in the owner, so the
                // owner does not delete it a second time when it ends.
                owned.reset();
                return;
            }
        }
    }
    delete m;
}

void GeoGroup::deleteAllMembers() {
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (Geometric* m = member(i)) destroyRead(m);
    // The array holds dangling pointers from the loop above up to this call, so nothing may look
    // at a member in between.
    members_.removeAll();
    markStale();
}

// Asks the predicate about each non-null member and removes those it accepts. With recurse, a
// nested group is thinned out before it is judged itself, so the predicate sees what is left of
// it. Nested removals go through the nested group, which releases members it read through its own
// owner.
void GeoGroup::removeMembersIf(MemberFn predicate, void* data, bool recurse, bool deleteRemoved) {
    if (!predicate || members_.isEmpty()) return;
    std::int32_t i = 0;
    std::int32_t count = members_.size();
    while (i < count) {
        Geometric* m = member(i);
        if (!m) {
            ++i;
            continue;
        }
        if (recurse)
            if (GeoGroup* g = m->asGeoGroup()) g->removeMembersIf(predicate, data, recurse, deleteRemoved);
        if (!predicate(m, data)) {
            ++i;
            continue;
        }
        // The index stays put after a removal because the next member moves into the slot: with A,
        // B, C and B removed at 1, C is looked at next at 1 and count falls to 2.
        const Element removed = members_.removeAt(i);
        markStale();
        count = members_.size();
        // Deletes m only when the array confirms that m is what came out. Otherwise the index
        // moves on, so that the loop still ends.
        if (removed == as_element(m)) {
            if (deleteRemoved) destroyRead(m);
        } else {
            ++i;
        }
    }
}

void GeoGroup::setMembersParent(Geometric* parent) {
    // Reaches direct members only. Adding or removing a member does not touch its parent, so
    // callers have to keep the two in step.
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (Geometric* m = member(i)) m->setParent(parent);
}

void GeoGroup::clearMembersParent() {
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (Geometric* m = member(i)) m->clearParent();
}

namespace {

// The caller's comparison while a sort or search of members runs.
GeoGroup::PairCompare Pair_Compare = nullptr;
// Set only for the duration of one call, so a comparison must not itself start another search of
// sorted members; the same holds for Pair_Compare and sorting.
GeoGroup::KeyCompare Key_Compare = nullptr;

// The array compares bare Elements and has no argument for the caller's function, so this adapter
// fetches it from Pair_Compare.
int compare_members(Element a, Element b) { return Pair_Compare(as_member(a), as_member(b)); }
// The key is the caller's own pointer carried as an Element. It is turned back unchanged and need
// not point to a Geometric.
int compare_member_key(Element e, Element key) {
    return Key_Compare(as_member(e), reinterpret_cast<const void*>(key));
}

}  // namespace

void GeoGroup::sortMembers(PairCompare compare) {
    if (!compare) return;
    Pair_Compare = compare;
    // The cached extents stay valid, since uniting boxes and taking maxima do not depend on the
    // order.
    members_.sortBy(&compare_members);
    Pair_Compare = nullptr;
}

// The members must already be in an order that agrees with compare, as sortMembers leaves them
// when given a matching comparison. Without a comparison it returns null and leaves index
// unwritten.
Geometric* GeoGroup::findSortedMember(const void* key, KeyCompare compare, std::int32_t* index) {
    if (!compare) return nullptr;
    Key_Compare = compare;
    const Element e = members_.findSorted(reinterpret_cast<Element>(key), &compare_member_key, index);
    Key_Compare = nullptr;
    return as_member(e);
}

// ---- values ----------------------------------------------------------------

namespace {

// Unites the members' ranges of the given kind that answer status 1 and
// folds all their statuses.
template <class R, class Ask>
R fold_ranges(const GeoGroup& g, R result, VALUE_STATUS* status, Ask ask) {
    std::int32_t bits = 0;
    for (std::int32_t i = 0; i < g.memberCount(); ++i) {
        const Geometric* m = g.member(i);
        if (!m) continue;
        VALUE_STATUS s = Value_Empty;
        const R r = ask(m, &s);
        bits |= s;
        // A member with another status still counts in the folded status, but its range is left
        // out.
        if (s != Value_Present) continue;
        // Decided at compile time, so a range type needs to offer only the call made for it.
        if constexpr (std::is_same_v<R, RangeArray>)
            result.copyFrom(r);
        else
            result.unite(r);
    }
    if (status) *status = combineValueStatus(bits);
    return result;
}

}  // namespace

Box1D GeoGroup::foldValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return fold_ranges(*this, Box1D{}, status,
                       [&](const Geometric* m, VALUE_STATUS* s) { return m->valueRange(s, key, context); });
}

Box1D GeoGroup::foldValueRangeOver(std::span<const Geometric* const> members, VALUE_STATUS* status,
                                   std::int32_t key, std::int32_t context) {
    // Has to follow the same rules as fold_ranges, skipping nulls and folding statuses alike, so
    // that a group overriding foldValueRange with a shorter list answers in the same way.
    std::int32_t bits = 0;
    Box1D result;
    for (const Geometric* m : members) {
        if (!m) continue;
        VALUE_STATUS s = Value_Empty;
        const Box1D r = m->valueRange(&s, key, context);
        bits |= s;
        if (s == Value_Present) result.unite(r);
    }
    if (status) *status = combineValueStatus(bits);
    return result;
}

Box1D GeoGroup::valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    auto fold = [&](VALUE_STATUS* st) { return foldValueRange(st, key, context); };
    // With no memo in force the members are asked afresh each time.
    if (!Groups.active_ranges) return fold(status);
    // The fold calls valueRange on the members, so nested groups leave entries of their own. After
    // one question to a group holding groups A and B, a question to A alone with the same key and
    // context is answered from memory.
    const GroupRangeMemo::Ranges::Key k{this, key, context};
    if (const auto found = Groups.active_ranges->kept.find(k); found != Groups.active_ranges->kept.end()) {
        if (status) *status = found->second.status;
        return found->second.range;
    }
    // A local status is needed because the caller may pass null while the memo entry must still
    // record it.
    VALUE_STATUS s = Value_Empty;
    const Box1D range = fold(&s);
    // The members' ranges were kept on the way (the map may have grown).
    if (Groups.active_ranges) Groups.active_ranges->kept.insert_or_assign(k, GroupRangeMemo::Ranges::Entry{s, range});
    if (status) *status = s;
    return range;
}

RangeArray GeoGroup::valueRanges(VALUE_STATUS* status, const ValueKeyList& keys, std::int32_t context) const {
    return fold_ranges(*this, RangeArray(keys.count(), 0), status,
                       [&](const Geometric* m, VALUE_STATUS* s) { return m->valueRanges(s, keys, context); });
}

Box3D GeoGroup::vectorValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    return fold_ranges(*this, Box3D{}, status,
                       [&](const Geometric* m, VALUE_STATUS* s) { return m->vectorValueRange(s, key, context); });
}

VALUE_STATUS GeoGroup::valueStatus(std::int32_t key, std::int32_t context) const {
    std::int32_t bits = 0;
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (const Geometric* m = member(i)) bits |= m->valueStatus(key, context);
    return combineValueStatus(bits);
}

VALUE_STATUS GeoGroup::vectorValueStatus(std::int32_t key, std::int32_t context) const {
    std::int32_t bits = 0;
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (const Geometric* m = member(i)) bits |= m->vectorValueStatus(key, context);
    return combineValueStatus(bits);
}

ValueIntegral GeoGroup::valueIntegral(std::int32_t key, std::int32_t context) const {
    ValueIntegral result{0, 0, 0};
    std::int32_t bits = 0;
    for (std::int32_t i = 0; i < members_.size(); ++i) {
        const Geometric* m = member(i);
        if (!m) continue;
        const ValueIntegral r = m->valueIntegral(key, context);
        bits |= r.status;
        // Members without a usable value influence the combined status but add nothing to the
        // integral or the measure.
        if (combineValueStatus(r.status) == Value_Present) {
            result.integral += r.integral;
            result.measure += r.measure;
        }
    }
    result.status = combineValueStatus(bits);
    return result;
}

namespace {

// Carried by reference through the recursion, so nested groups add to one set of totals. The bins
// collect measure, not counts, and scale turns a distance from lo into a bin position.
struct Distribution {
    std::int32_t key, context;
    double lo, scale;
    std::span<float> bins;
    std::int32_t bits = 0;
    // Summed in double and narrowed to float only when the result is returned, which limits
    // rounding over many members.
    double integral = 0, measure = 0;
};

void distribute(const GeoGroup& g, Distribution& d) {
    for (std::int32_t i = 0; i < g.memberCount(); ++i) {
        const Geometric* m = g.member(i);
        if (!m) continue;
        if (const GeoGroup* sub = m->asGeoGroup()) {
            // A nested group is opened instead of being asked for its integral, so its members
            // fall into bins by their own means and not by one mean for the whole group.
            distribute(*sub, d);
            continue;
        }
        const ValueIntegral r = m->valueIntegral(d.key, d.context);
        d.bits |= r.status;
        if (r.status != Value_Present) continue;
        d.integral += r.integral;
        d.measure += r.measure;
        // Guards the division below. A member with no positive measure has still been added to the
        // totals.
        if (r.measure > 0 && !d.bins.empty()) {
            const double mean = static_cast<double>(r.integral) / r.measure;
            // With lo 0, hi 10 and 5 bins the scale is 0.5: a mean of 7 gives 3.5 and goes to bin
            // 3, a mean of 10 gives 5 and goes to the last bin, 4, and a mean of -3 goes to bin 0.
            const double pos = std::trunc((mean - d.lo) * d.scale);
            const auto n = static_cast<double>(d.bins.size());
            // Clamped while still a double, because converting a negative, too large or NaN value
            // to size_t is undefined.
            const std::size_t bin = pos < 0 || std::isnan(pos) ? 0 : pos >= n ? d.bins.size() - 1 : static_cast<std::size_t>(pos);
            d.bins[bin] += r.measure;
        }
    }
}

}  // namespace

ValueDistribution GeoGroup::valueDistribution(std::int32_t key, std::int32_t context, float lo, float hi,
                                              std::span<float> bins) const {
    // An empty or reversed interval counts as one unit wide, which avoids dividing by zero.
    double scale = hi > lo ? 1.0 / (static_cast<double>(hi) - lo) : 1.0;
    scale *= static_cast<double>(std::max<std::size_t>(bins.size(), 1));
    std::fill(bins.begin(), bins.end(), 0.0f);
    Distribution d{key, context, lo, scale, bins};
    distribute(*this, d);
    // Turns the bins into shares of the total measure: bins of 2 and 6 with a total of 8 become
    // 0.25 and 0.75. The returned integral and measure are not scaled.
    const double f = d.measure > 0 ? 1 / d.measure : 0;
    for (float& b : bins) b = static_cast<float>(b * f);
    return {combineValueStatus(d.bits), static_cast<float>(d.integral), static_cast<float>(d.measure)};
}

// ---- hooks -------------------------------------------------------------------

void GeoGroup::hook1(std::int32_t a) {
    // Hooks go to direct members in array order; a nested group hands them on through its own
    // override.
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (Geometric* m = member(i)) m->hook1(a);
}
void GeoGroup::hook2(std::int32_t a, std::int32_t b) {
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (Geometric* m = member(i)) m->hook2(a, b);
}
void GeoGroup::hook3(std::int32_t a) {
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (Geometric* m = member(i)) m->hook3(a);
}
void GeoGroup::hook4(std::int32_t a, std::int32_t b) {
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (Geometric* m = member(i)) m->hook4(a, b);
}
bool GeoGroup::hookTest(std::int32_t a) {
    // Stops at the first member that answers false, so those after it are not asked. A group
    // without members answers true.
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (Geometric* m = member(i); m && !m->hookTest(a)) return false;
    return true;
}

// ---- traversal and search ------------------------------------------------------

bool GeoGroup::forEachMember(MemberFn fn, void* data) const {
    // Unlike visit, this hands empty slots to fn as null and does not enter nested groups. fn
    // itself must not be null.
    for (std::int32_t i = 0; i < members_.size(); ++i)
        if (!fn(member(i), data)) return false;
    return true;
}

// Goes depth first, with a group ahead of its members when visitGroups is set. A false from fn
// ends the whole visit at every level; true means it ran to the end or there was no fn.
bool GeoGroup::visit(MemberFn fn, void* data, bool recurse, bool visitGroups) {
    if (!fn) return true;
    if (visitGroups && !fn(this, data)) return false;
    for (std::int32_t i = 0; i < members_.size(); ++i) {
        Geometric* m = member(i);
        if (!m) continue;
        if (GeoGroup* g = m->asGeoGroup()) {
            // Without recurse a nested group is passed over entirely: fn does not see it, even
            // with visitGroups set.
            if (!recurse) continue;
            if (!g->visit(fn, data, recurse, visitGroups)) return false;
        } else if (!fn(m, data)) {
            return false;
        }
    }
    return true;
}

namespace {

// Walks the members of g; false when a control word said stop.
bool walk(GeoGroup& g, GeoGroup::ControlFn fn, void* data) {
    for (std::int32_t i = 0; i < g.memberCount(); ++i) {
        Geometric* m = g.member(i);
        if (!m) continue;
        // Descend matters for groups and Skip_Rest for other members. A callback may therefore
        // answer 3 throughout: groups are entered, and the first plain member ends the walk of its
        // group.
        const std::int32_t c = fn(m, data);
        if (c & GeoGroup::Stop) return false;
        if (GeoGroup* sub = m->asGeoGroup()) {
            if ((c & GeoGroup::Descend) && !walk(*sub, fn, data)) return false;
        } else if (c & GeoGroup::Skip_Rest) {
            // Returning true ends this group alone; the walk of the group around it continues.
            return true;
        }
    }
    return true;
}

}  // namespace

// The starting group is offered to fn first, and its members follow only if the answer has
// Descend. Skip_Rest has no effect at this point. A null fn gives false, the same result as a
// stop.
bool GeoGroup::traverse(ControlFn fn, void* data) {
    if (!fn) return false;
    const std::int32_t c = fn(this, data);
    if (c & Stop) return false;
    if (!(c & Descend)) return true;
    return walk(*this, fn, data);
}

Geometric* GeoGroup::findMember(MemberFn predicate, void* data, bool recurse) const {
    if (!predicate) return nullptr;
    for (std::int32_t i = 0; i < members_.size(); ++i) {
        Geometric* m = member(i);
        if (!m) continue;
        // A member is tested before its contents, so an accepted group is returned without a
        // search inside it. The group being searched is not tested itself.
        if (predicate(m, data)) return m;
        if (recurse)
            if (const GeoGroup* g = m->asGeoGroup())
                if (Geometric* found = g->findMember(predicate, data, recurse)) return found;
    }
    return nullptr;
}

namespace {

struct NumberQuery {
    std::int32_t number;
    const ClassDesc* cls;
};

bool matches_number(Geometric* m, void* data) {
    const auto* q = static_cast<const NumberQuery*>(data);
    // The class must be the very same one; a derived class does not match. A null class accepts
    // any member with the number.
    return m->referenceNumber() == q->number && (!q->cls || &m->classDesc() == q->cls);
}

}  // namespace

Geometric* GeoGroup::findMemberByNumber(std::int32_t number, const ClassDesc* cls, bool recurse) const {
    NumberQuery q{number, cls};
    return findMember(&matches_number, &q, recurse);
}

Geometric* GeoGroup::findReferenceText(std::istream& is) const {
    std::string word;
    std::int32_t number = 0;
    is >> word >> number;
    // A word longer than 79 characters is refused without a lookup.
    const ClassDesc* cls = is && word.size() <= 79 ? findClassDescByName(word) : nullptr;
    if (!cls) {
        // An unreadable reference or unknown class marks the stream bad. A known class with no
        // matching member also returns null but leaves the stream usable, so callers can tell the
        // two apart.
        is.setstate(std::ios::badbit);
        return nullptr;
    }
    return findMemberByNumber(number, cls, true);
}

Geometric* GeoGroup::findReferenceBinary(std::streambuf& sb) const {
    std::int32_t id = 0, number = 0;
    binReadInt(sb, id);
    binReadInt(sb, number);
    // Checked once after both reads, so a failure in either prevents the lookup.
    const ClassDesc* cls = Bin_IO_Ok ? findClassDescById(id) : nullptr;
    if (!cls) {
        // Reports an unknown class in the same flag as a failed read; a member that is merely not
        // found leaves the flag set.
        Bin_IO_Ok = 0;
        return nullptr;
    }
    return findMemberByNumber(number, cls, true);
}

Box3D GeoGroup::boundingBoxOf(const GeoGroup& group, MemberFn predicate, void* data, bool recurse, BoxFn boxFn) {
    // With nothing to filter by, the cached box of the whole group serves, and boxFn is not used.
    if (!predicate) return group.boundingBox();
    Box3D result;
    for (std::int32_t i = 0; i < group.memberCount(); ++i) {
        Geometric* m = group.member(i);
        if (!m) continue;
        if (predicate(m, data)) {
            // An accepted group adds its box as a whole. Only groups the predicate turns down are
            // searched further, and then only with recurse.
            result.unite(boxFn ? boxFn(m, data) : m->boundingBox());
        } else if (recurse) {
            if (const GeoGroup* g = m->asGeoGroup()) result.unite(boundingBoxOf(*g, predicate, data, recurse, boxFn));
        }
    }
    return result;
}

bool thingIsKindOf(const Thing* object, const ClassDesc* cls) {
    // A null object or class gives false, so callers need not test first.
    return object && cls && object->isKindOf(*cls);
}
