#pragma once
// A geometric object made of other geometric objects. The group keeps its
// members in a pointer array, derives its dimensions and bounding box from
// them (cached, recomputed when stale), folds their result values and passes
// the hooks on. It does not own the members it is given; members it read
// from a stream live as long as the group.

#include <functional>
#include <memory>
#include <span>

#include "geometry/geometric.h"
#include "objects/parr.h"

// Element operations of group members: pointers, stored and read as shared
// objects; a member read must be geometric.
extern const ElementOps& Group_Member_Ops();

struct ValueDistribution {
    VALUE_STATUS status = Value_Empty;
    float integral = 0;
    float measure = 0;
};

class GeoGroup : public Persistent<GeoGroup, Geometric> {
public:
    THING_CLASS(GeoGroup, Geometric)

    using MemberFn = bool (*)(Geometric* member, void* data);
    using ControlFn = std::int32_t (*)(Geometric* object, void* data);
    using BoxFn = Box3D (*)(Geometric* member, void* data);
    using PairCompare = int (*)(const Geometric* a, const Geometric* b);
    using KeyCompare = int (*)(const Geometric* member, const void* key);

    static constexpr std::int32_t Flag_Stale = 1;
    static constexpr std::int32_t Stop = 0x1000;
    static constexpr std::int32_t Descend = 2;
    static constexpr std::int32_t Skip_Rest = 1;

    explicit GeoGroup(const ElementOps* ops = nullptr);
    ~GeoGroup() override;
    GeoGroup(const GeoGroup& other);
    GeoGroup& operator=(const GeoGroup& other);
    explicit GeoGroup(std::istream& is, const ElementOps* ops = nullptr);
    explicit GeoGroup(std::streambuf& sb, const ElementOps* ops = nullptr);
    std::ostream& storeOnText(std::ostream& os) const override { return storeFieldsText(os); }
    void storeOnBinary(std::streambuf& sb) const override { storeFieldsBinary(sb); }
    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;

    std::int32_t dimension() const override;
    std::int32_t topologicalDimension() const override;
    Box3D boundingBox() const override;
    const GeoGroup* asGeoGroup() const override { return this; }
    GeoGroup* asGeoGroup() override { return this; }
    Box1D valueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    RangeArray valueRanges(VALUE_STATUS* status, const ValueKeyList& keys, std::int32_t context) const override;
    Box3D vectorValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    VALUE_STATUS valueStatus(std::int32_t key, std::int32_t context) const override;
    VALUE_STATUS vectorValueStatus(std::int32_t key, std::int32_t context) const override;
    ValueIntegral valueIntegral(std::int32_t key, std::int32_t context) const override;
    void hook1(std::int32_t a) override;
    void hook2(std::int32_t a, std::int32_t b) override;
    void hook3(std::int32_t a) override;
    void hook4(std::int32_t a, std::int32_t b) override;
    bool hookTest(std::int32_t a) override;

    std::int32_t memberCount() const { return members_.size(); }
    Geometric* member(std::int32_t i) const;

    bool addMember(Geometric* m);
    bool addMemberFirst(Geometric* m);
    bool insertMemberAt(std::int32_t index, Geometric* m);
    bool removeMember(Geometric* m);
    bool removeFirstMember();
    bool removeLastMember();
    bool removeMemberAt(std::int32_t index);
    bool replaceMember(Geometric* key, Geometric* m);
    bool replaceFirstMember(Geometric* m);
    bool replaceLastMember(Geometric* m);
    bool replaceMemberAt(std::int32_t index, Geometric* m);
    void removeAllMembers();
    // Deletes every member, then empties the group.
    void deleteAllMembers();
    void removeMembersIf(MemberFn predicate, void* data, bool recurse, bool deleteRemoved);
    void setMembersParent(Geometric* parent);
    void clearMembersParent();
    void sortMembers(PairCompare compare);
    Geometric* findSortedMember(const void* key, KeyCompare compare, std::int32_t* index);
    void recomputeExtents() const;

    bool forEachMember(MemberFn fn, void* data) const;
    bool visit(MemberFn fn, void* data, bool recurse, bool visitGroups);
    bool traverse(ControlFn fn, void* data);
    Geometric* findMember(MemberFn predicate, void* data, bool recurse) const;
    Geometric* findMemberByNumber(std::int32_t number, const ClassDesc* cls, bool recurse) const;
    Geometric* findReferenceText(std::istream& is) const;
    Geometric* findReferenceBinary(std::streambuf& sb) const;
    static Box3D boundingBoxOf(const GeoGroup& group, MemberFn predicate, void* data, bool recurse, BoxFn boxFn);
    ValueDistribution valueDistribution(std::int32_t key, std::int32_t context, float lo, float hi,
                                        std::span<float> bins) const;

protected:
    // The range of a key folded over the members (statuses folded, ranges
    // of the members with a value united); a group that knows members which
    // add nothing to it may fold over fewer.
    virtual Box1D foldValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const;
    // The same fold over the given members, in their order.
    static Box1D foldValueRangeOver(std::span<const Geometric* const> members, VALUE_STATUS* status,
                                    std::int32_t key, std::int32_t context);

private:
    void widen(const Geometric* m) const;
    void markStale();
    void refresh() const;
    void destroyRead(Geometric* m);

    mutable PArrBase members_;
    mutable std::int32_t dimension_ = 0;
    mutable std::int32_t topDimension_ = 0;
    mutable Box3D box_;
    mutable std::int32_t flags_ = 0;
    std::shared_ptr<ThingOwner> read_;  // members created when the group was read
};

bool thingIsKindOf(const Thing* object, const ClassDesc* cls);

// A number that changes with every change of any group's members and with
// the end of any group: what was derived from the members of groups (the
// edges of a part, their ends) under one number still holds while it stays.
std::uint64_t Group_Structure_Generation();

// While one lives, a group's value range of a key is worked out once and
// then answered from memory: for a stretch of work during which no value of
// any member changes (one chapter of the results print asks the range of
// each value of the beam for its tables and plots many times, and every ask
// walks all vertices). Any change of a group's members, and the end of a
// group, forgets all ranges kept. A memo made while another lives uses that
// one.
class GroupRangeMemo {
public:
    GroupRangeMemo();
    ~GroupRangeMemo();
    GroupRangeMemo(const GroupRangeMemo&) = delete;
    GroupRangeMemo& operator=(const GroupRangeMemo&) = delete;

    struct Ranges;

private:
    std::unique_ptr<Ranges> ranges_;  // null when another memo was active
};

using GeoGroupRef = RefTyped<GeoGroup>;

// A group read from a stream, as readGeometricText and readGeometricBinary.
inline std::unique_ptr<GeoGroup> readGeoGroupText(std::istream& is) { return readText<GeoGroup>(is); }
inline std::unique_ptr<GeoGroup> readGeoGroupBinary(std::streambuf& sb) { return readBinary<GeoGroup>(sb); }
