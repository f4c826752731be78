#pragma once
// The result view model: descriptors that give every view object its number
// (and parts their name), the owning group FEViewPart, the root FEViewWorld
// with its result sets, the path name of a view object and the shared stream
// rules of the view classes.
//
// A part owns its members: they are deleted with it. A copy of a part refers
// to the same members but owns none of them, so no member is released twice.
//
// Stream form of a part (one form written and read): the number (quoted) and
// a line feed, the name (quoted) and a line feed, the member count and a line
// feed, then every member as its quoted class name followed by its fields.
// Binary: int32 number, counted name, int32 count, every member tagged by its
// class id.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "geometry/geo_group.h"
#include "geometry/geometric.h"
#include "objects/persistent.h"

class FEViewPart;

// How a view class stores itself: through store overrides of its own, or
// (Fields) through the storeFieldsText and storeFieldsBinary it declares.
enum class ViewStores { Itself, Fields };

// create, copy and the two reader functions of a view class; the in-place
// readers are each class's own (they must keep attachments and ownership).
template <class Self, class Base, ViewStores stores = ViewStores::Itself>
class ViewThing : public Base {
public:
    using Base::Base;

    std::unique_ptr<Thing> create() const override { return std::make_unique<Self>(); }
    std::unique_ptr<Thing> copy() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }
    TextReaderFn textReader() const override {
        return [](std::istream& is) -> std::unique_ptr<Thing> { return std::make_unique<Self>(is); };
    }
    BinaryReaderFn binaryReader() const override {
        return [](std::streambuf& sb) -> std::unique_ptr<Thing> { return std::make_unique<Self>(sb); };
    }
};

// A view class whose stream forms are its own fields: storeOnText and
// storeOnBinary forward to its storeFieldsText and storeFieldsBinary.
template <class Self, class Base>
class ViewThing<Self, Base, ViewStores::Fields> : public ViewThing<Self, Base, ViewStores::Itself> {
    using Plain = ViewThing<Self, Base, ViewStores::Itself>;

public:
    using Plain::Plain;

    std::ostream& storeOnText(std::ostream& os) const override {
        return static_cast<const Self&>(*this).storeFieldsText(os);
    }
    void storeOnBinary(std::streambuf& sb) const override { static_cast<const Self&>(*this).storeFieldsBinary(sb); }
};

// ---- descriptors -------------------------------------------------------

// Reads a view-object number from text: a quoted text gives the integer that
// starts at its first digit (a sign right before that digit belongs to it;
// "Knoten 12" gives 12, "-1" gives -1, no digit at all gives 0); anything but
// blanks after the integer fails the read. An unquoted word is read as a
// signed integer. On failure the stream's fail bit is set and -1 returned.
std::int32_t readViewNumber(std::istream& is);

struct FEViewObjectDesc {
    Geometric* parent = nullptr;  // the owning view object, not owned, never stored
    std::int32_t number = -1;

    FEViewObjectDesc() = default;
    explicit FEViewObjectDesc(std::int32_t n) : number(n) {}
    explicit FEViewObjectDesc(std::istream& is) : number(readViewNumber(is)) {}
    explicit FEViewObjectDesc(std::streambuf& sb);

    void storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;

    // prefix, a blank and the number, cut to the buffer (see the .cpp).
    char* getLabel(std::span<char> buffer, const char* prefix = nullptr) const;
};

struct FEViewPartDesc : FEViewObjectDesc {
    std::string name;
    bool hasName = true;  // false after a text read that found no quoted name

    FEViewPartDesc() = default;
    FEViewPartDesc(std::int32_t n, const char* nm) : FEViewObjectDesc(n), name(nm ? nm : "") {}
    explicit FEViewPartDesc(std::istream& is);
    explicit FEViewPartDesc(std::streambuf& sb);

    void storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
};

struct FEViewValueNodeDesc : FEViewObjectDesc {
    std::int32_t index = -1;

    FEViewValueNodeDesc() = default;
    explicit FEViewValueNodeDesc(std::int32_t n) : FEViewObjectDesc(n) {}
    explicit FEViewValueNodeDesc(std::istream& is);
    explicit FEViewValueNodeDesc(std::streambuf& sb);

    void storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
};

// A view object's descriptor beside its geometry: its parent, label and
// number are the descriptor's. The descriptor is built from the number or
// the stream before the geometry, which takes the remaining arguments.
template <class Desc, class Base>
class DescribedGeometric : public Desc, public Base {
public:
    DescribedGeometric() = default;
    template <class... Args>
    explicit DescribedGeometric(std::int32_t number, Args&&... args)
        : Desc(number), Base(std::forward<Args>(args)...) {}
    explicit DescribedGeometric(std::istream& is) : Desc(is), Base(is) {}
    explicit DescribedGeometric(std::streambuf& sb) : Desc(sb), Base(sb) {}

    const Geometric* parent() const override { return FEViewObjectDesc::parent; }
    Geometric* parent() override { return FEViewObjectDesc::parent; }
    void setParent(Geometric* p) override { FEViewObjectDesc::parent = p; }
    char* getLabel(std::span<char> buffer) const override { return FEViewObjectDesc::getLabel(buffer); }
    std::int32_t number() const override { return FEViewObjectDesc::number; }
};

// A numbered text; used by no view class.
struct FEViewTextDesc {
    std::int32_t number = -1;
    std::string text;
    bool hasText = false;

    FEViewTextDesc() = default;
    explicit FEViewTextDesc(std::istream& is);
    explicit FEViewTextDesc(std::streambuf& sb);
    void storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;
};

// ---- member readers ----------------------------------------------------

// Called as function(part, stream, parent, user data); nonzero on success.
// Handed in by the reader's caller, whose members the stream holds.
struct FEViewMemberReader {
    int (*function)(FEViewPart* part, std::istream& is, Geometric* parent, const void* data) = nullptr;
    const void* data = nullptr;
};

// The default member reader: a count, then that many members in the quoted
// class-name form; user data may be a ClassDesc every member must be of.
int readMembersText(FEViewPart* part, std::istream& is, Geometric* parent, const void* data);

extern FEViewMemberReader Default_View_Member_Reader;
// The part whose members a stream constructor is reading (null outside).
extern FEViewPart* View_Part_Being_Read;

// Members are at most this deep below the part being read.
inline constexpr int Max_View_Read_Depth = 64;

// ---- FEViewPart --------------------------------------------------------

class FEViewPart : public ViewThing<FEViewPart, GeoGroup>, public FEViewPartDesc {
public:
    THING_CLASS(FEViewPart, GeoGroup)

    FEViewPart() = default;
    FEViewPart(std::int32_t number, const char* name) : FEViewPartDesc(number, name) {}
    // A copy refers to the members of the original and owns none of them.
    FEViewPart(const FEViewPart& other);
    FEViewPart& operator=(const FEViewPart&) = delete;
    explicit FEViewPart(std::istream& is, const FEViewMemberReader* reader = nullptr);
    explicit FEViewPart(std::streambuf& sb);
    ~FEViewPart() override;

    std::ostream& storeOnText(std::ostream& os) const override { return storeFieldsText(os); }
    void storeOnBinary(std::streambuf& sb) const override { storeFieldsBinary(sb); }
    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;
    std::ostream& storeFieldsText(std::ostream& os) const;
    void storeFieldsBinary(std::streambuf& sb) const;

    const GeoGroup* asGeoGroup() const override { return this; }
    GeoGroup* asGeoGroup() override { return this; }
    const Geometric* parent() const override { return FEViewObjectDesc::parent; }
    Geometric* parent() override { return FEViewObjectDesc::parent; }
    void setParent(Geometric* p) override { FEViewObjectDesc::parent = p; }
    const char* name() const override { return hasName ? FEViewPartDesc::name.c_str() : nullptr; }
    char* getLabel(std::span<char> buffer) const override { return FEViewObjectDesc::getLabel(buffer); }
    std::int32_t number() const override { return FEViewObjectDesc::number; }
    bool showInfo(std::int32_t mode, InfoRequest* request) override;

    bool ownsMembers() const { return owns_; }

    // The member found along path (numbers at every depth, see the .cpp).
    using PathPredicate = bool (*)(Geometric* object, void* data);
    Geometric* findByPath(const std::int32_t* path, std::int32_t n, PathPredicate predicate, void* data) const;

protected:
    // Deletes the owned members and empties the group.
    void releaseMembers();
    // Takes the descriptor and the members of `fresh` (which keeps none and
    // owns none afterwards); members whose parent was `fresh` get this one.
    void takeOverPart(FEViewPart& fresh);
    // The member step of the stream constructors.
    void readMembers(std::istream& is, const FEViewMemberReader* reader);
    void readMembersBinary(std::streambuf& sb);

private:
    bool owns_ = true;
};

// ---- result sets --------------------------------------------------------

// A table of float values, one row per node, columns = read + extra columns,
// with an optional node number per row.
struct FEViewResultSet {
    static constexpr std::int32_t Flag_Row_Numbers = 1;
    static constexpr std::int32_t Flag_Node_Numbers = 2;
    static constexpr std::int32_t Flag_Row_Counts = 4;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t extra = 0;
    std::int32_t flags = 0;
    std::vector<float> values;
    std::vector<std::int32_t> nodeNumbers;
    bool hasNodeNumbers = false;

    std::int32_t capacity() const { return static_cast<std::int32_t>(values.size()); }
    bool resize(std::int32_t rows, std::int32_t readColumns, std::int32_t extraColumns, std::int32_t flags);
    void getValues(std::istream& is, std::int32_t rows, std::int32_t a, std::int32_t b, std::int32_t flags,
                   std::int32_t c);
    void readBinary(std::streambuf& sb, std::int32_t rows, std::int32_t a, std::int32_t b, std::int32_t flags);
    void storeText(std::ostream& os) const;
    void storeBinary(std::streambuf& sb) const;
    float value(std::int32_t row, std::int32_t column, VALUE_STATUS* status) const;
    std::int32_t nodeNumber(std::int32_t row, VALUE_STATUS* status) const;
    const float* row(std::int32_t row, std::int32_t* columnsOut) const;
    void remapColumns(const std::int32_t* src, const std::int32_t* dst, std::int32_t n, const std::int32_t* mask,
                      std::int32_t maskLength);
};

// A result set holds at most this many floats, whatever a stream announces.
inline constexpr std::int64_t Max_Result_Set_Floats = std::int64_t{16} << 20;

// ---- FEViewWorld --------------------------------------------------------

class FEViewWorld : public ViewThing<FEViewWorld, FEViewPart> {
public:
    THING_CLASS(FEViewWorld, FEViewPart)

    FEViewWorld();
    FEViewWorld(std::int32_t number, const char* name);
    FEViewWorld(const FEViewWorld& other) = default;
    explicit FEViewWorld(std::istream& is, const FEViewMemberReader* reader = nullptr);
    explicit FEViewWorld(std::streambuf& sb);

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    const char* label() const override { return baseName.c_str(); }
    const char* name() const override { return suffixName.c_str(); }
    char* getLabel(std::span<char> buffer) const override { return Geometric::getLabel(buffer); }
    char* getName(std::span<char> buffer) const override { return Geometric::getName(buffer); }
    virtual void worldHook() {}

    void setComponentNames();

    // Result sets.
    std::int32_t resultSetCount() const { return static_cast<std::int32_t>(resultSets.size()); }
    void setResultSetCount(std::int32_t n);
    void clearResultSets() { resultSets.clear(); }
    void getValues(std::int32_t index, std::istream& is, std::int32_t rows, std::int32_t a, std::int32_t b,
                   std::int32_t flags, std::int32_t c);
    void readResultSetBinary(std::int32_t index, std::streambuf& sb, std::int32_t rows, std::int32_t a,
                             std::int32_t b, std::int32_t flags);
    void storeResultSetsText(std::ostream& os) const;
    void storeResultSetsBinary(std::streambuf& sb) const;
    std::int32_t rowCount(std::int32_t index) const;
    float value(std::int32_t index, std::int32_t row, std::int32_t column, VALUE_STATUS* status) const;
    std::int32_t nodeNumber(std::int32_t index, std::int32_t row, VALUE_STATUS* status) const;
    const float* row(std::int32_t index, std::int32_t row, std::int32_t* columnsOut) const;
    void remapColumns(std::int32_t index, const std::int32_t* src, const std::int32_t* dst, std::int32_t n,
                      const std::int32_t* mask, std::int32_t maskLength);

    using Geometric::value;

    std::string baseName;
    std::string suffixName;
    std::vector<FEViewResultSet> resultSets;

protected:
    void takeOverWorld(FEViewWorld& fresh);

private:
    FEViewResultSet* set(std::int32_t index);
    const FEViewResultSet* set(std::int32_t index) const;
};

// ---- path names ---------------------------------------------------------

// The path of a view object: the labels of the layer lists above it, then
// its layer type's name and number or "Ergebnissatz <number>". Written into
// the buffer (cut to it, always terminated); returns its length.
std::int32_t feViewPathName(const Geometric* object, std::span<char> buffer, std::int32_t flags);
// Only the layer-list part, walking from the object itself.
std::int32_t feViewListPath(const Geometric* object, std::span<char> buffer, std::int32_t flags);

// The stream members of every view class are the templates of
// objects/persistent.h: newFromText<C>, newFromBinary<C>, readText<C> and
// readBinary<C>.
