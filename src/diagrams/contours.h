#pragma once
// Contour and palette property sets. A contour set divides the values of one
// result component over a geometric part into coloured bands: the value range
// over the part, a range with its extreme peaks clipped, the levels between
// the bands (equidistant and automatic, around a reference value given by the
// user, or the user's own list), the number format of their labels and the
// palette that colours them.
//
// The settings travel as property records of kind 30 (ContourPropsRecord, 96
// bytes): raw in key files, as text in the selection files. The default
// record is one static object identified by its address; the record
// operations never change it and allocate a record of their own where a
// change would have to go into it.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "diagrams/property_records.h"
#include "geometry/vectors.h"

class Geometric;
class ViewSelectionList;

// Contour flag bits.
constexpr std::int32_t CONTOUR_EXTRA_LEVEL = 0x01;
constexpr std::int32_t CONTOUR_USER_VALUES = 0x02;
constexpr std::int32_t CONTOUR_CLIP_PEAKS = 0x04;
constexpr std::int32_t CONTOUR_RANGE_STALE = 0x08;
constexpr std::int32_t CONTOUR_USER_LEVELS = 0x10;
constexpr std::int32_t CONTOUR_FILL_LEVELS = 0x20;
constexpr std::int32_t CONTOUR_ROUND = 0x40;
// The bits kept in a record.
constexpr std::int32_t CONTOUR_RECORD_MASK = 0x56;

constexpr std::int32_t CONTOUR_DIVISION_BELOW = 0;
constexpr std::int32_t CONTOUR_DIVISION_CENTRED = 1;
constexpr std::int32_t CONTOUR_DIVISION_ABOVE = 2;

constexpr int CONTOUR_MAX_LEVELS = 20;

class PaletteProps {
public:
    const std::int32_t* colours = nullptr;  // colour indexes handed to pxSCnt; not owned
    std::int32_t colourCount = 0;
    std::int32_t shades = 0;

    // A null colour table is refused and reported: the palette then has no
    // colours.
    PaletteProps(std::int32_t colourCount, const std::int32_t* colours, std::int32_t shades);
    // (n - 1) x (s + 1) bands.
    std::int32_t bandCount() const;
};

// The stored settings: 24 little-endian 32-bit words.
struct ContourPropsRecord {
    float referenceValue = 0;
    float difference = 1.0f;
    std::array<float, CONTOUR_MAX_LEVELS> levels{};
    std::int32_t flags = CONTOUR_CLIP_PEAKS;
    std::int32_t division = 0;
};
static_assert(sizeof(ContourPropsRecord) == 96);

constexpr std::size_t CONTOUR_RECORD_SIZE = 96;
// The record as the 96 bytes kept in key files, and back.
std::array<unsigned char, CONTOUR_RECORD_SIZE> Contour_Record_Bytes(const ContourPropsRecord& record);
ContourPropsRecord Contour_Record_From_Bytes(const unsigned char* bytes);

// The fields of a contour set, copied as they are.
struct ContourPropsData {
    std::string name;
    const char* unit = nullptr;              // unit text of the component; null when unknown
    const PaletteProps* palette = nullptr;   // not owned
    float min = 0, max = 0;
    float lowerLimit = 0, upperLimit = 0;
    float totalWeight = 0;
    float meanValue = 0;
    float referenceValue = 0;
    float startValue = 0;
    float difference = 1.0f;
    std::array<float, CONTOUR_MAX_LEVELS> levels{};
    std::uint32_t levelCount = 1;
    std::int32_t kind = 0;
    std::int32_t flags = 0;
    std::int32_t division = 0;
    std::int32_t serial = 0;
    std::int32_t formatMode = 0;
    std::int32_t formatDigits = 3;
    std::array<char, 30> formatText{};
    Geometric* part = nullptr;               // not owned
    ViewSelectionList* selection = nullptr;  // not owned
};

class ContourProps : public ContourPropsData {
public:
    // A null palette is refused and reported: the set then has one level.
    ContourProps(const char* name, const PaletteProps* palette, std::int32_t kind, std::int32_t flags,
                 std::int32_t formatMode);
    ContourProps(const ContourProps& other);
    ContourProps& operator=(const ContourProps& other);
    ~ContourProps() = default;

    void setName(const char* name);
    int toRecord(ContourPropsRecord* record) const;
    int fromRecord(const ContourPropsRecord* record);
    void calcRange();
    void calcLevels();
    // Null arguments are refused and reported; false then.
    bool update(Geometric* part, ViewSelectionList* selection);
    bool update(Geometric* part);
    bool update(ViewSelectionList* selection);
    void recalc(std::int32_t force);
    void setContour() const;
    static std::int32_t recordSize() { return static_cast<std::int32_t>(CONTOUR_RECORD_SIZE); }
    static void initDefaults();
    // Edits a record in the contour sheet: the record to keep, or null when
    // nothing was changed.
    static ContourPropsRecord* editRecord(ContourPropsRecord* record);

    // Levels count of the palette (plus the extra level), within 1-20.
    void countLevels();
    // Takes the next serial number.
    void renumber();

private:
    void formatLevels();
};

// Serial counter and default palette and record.
extern std::int32_t Contour_Serial;
const PaletteProps& Contour_Default_Palette();
extern ContourPropsRecord Contour_Default_Record;
extern bool Contour_Defaults_Ready;

// The record operations of kind 30.
ContourPropsRecord* Contour_Record_Default();
ContourPropsRecord* Contour_Record_Free(ContourPropsRecord* record);
ContourPropsRecord* Contour_Record_Read(std::FILE* stream, ContourPropsRecord* record);
int Contour_Record_Write(std::FILE* stream, const ContourPropsRecord* record);
ContourPropsRecord* Contour_Record_Copy(ContourPropsRecord* destination, const ContourPropsRecord* source);
void Contour_Record_Reset(ContourPropsRecord* record);

// The operation table of kind 30, and its installation into the property
// records' table of kinds (at start-up).
extern const PropRecordOps Contour_Record_Ops;
void Install_Contour_Record_Ops();

// Tests: serial counter, default record and its once-flag back to start.
void Reset_Contours();

// A direction with two values: the unit vector of the given direction (the
// geometry library's default axis for a zero vector).
struct DirectionProps {
    Vec3f direction;
    float value1 = 0, value2 = 0;
    DirectionProps(const Vec3f& d, float v1, float v2) : direction(Vec3f::normalized(d)), value1(v1), value2(v2) {}
};
