// Contour and palette property sets.

#include "diagrams/contours.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "diagrams/contour_sheet.h"
#include "diagrams/selection_archive.h"
#include "diagrams/view_lists.h"
#include "geometry/geo_group.h"
#include "geometry/geometric.h"
#include "objects/errors.h"
#include "platform/numbers.h"
#include "platform/plots.h"
#include "platform/screen.h"

// Turns the values of a result component over a part into contour levels, hands them to the plot
// library and keeps the settings as records. calcRange reads the value range and calcLevels
// derives the levels from it, so the range must be current first; countLevels has to fix the
// number of levels before either. Settings pass between a set and a ContourPropsRecord through
// toRecord and fromRecord, and the record operations read, write, copy and edit such records
// through one table. The serial counter, the default record and its ready flag are shared by the
// whole program.
std::int32_t Contour_Serial = 0;
ContourPropsRecord Contour_Default_Record;
bool Contour_Defaults_Ready = false;

namespace {

constexpr const char* Initial_Format = "% .3G";
constexpr int Distribution_Classes = 50;

// Null arguments and impossible palettes are refused and reported without
// ending the program.
void Report_Null_Contour_Argument(const char* operation) { Report_Null_Argument(operation); }

// The buffer is zeroed first and at most 29 characters are copied, so the text stays terminated
// even when it is cut.
void Set_Format(std::array<char, 30>& format, const char* text) {
    format.fill('\0');
    std::strncpy(format.data(), text, format.size() - 1);
}

}  // namespace

// ---- palettes ------------------------------------------------------------------

PaletteProps::PaletteProps(std::int32_t colourCount_, const std::int32_t* colours_, std::int32_t shades_)
    : colours(colours_), colourCount(colourCount_), shades(shades_) {
    if (!colours) {
        Report_Null_Contour_Argument("PaletteProps::PaletteProps(...)");
        // With no colours bandCount gives 0, which countLevels later raises to one level.
        colourCount = 0;
    }
}

// Four colours with two shades give (4 - 1) * (2 + 1) = 9 bands. A single colour has no neighbour
// to blend with and gives 0.
std::int32_t PaletteProps::bandCount() const {
    if (colourCount < 1 || shades < 0) return 0;
    return (colourCount - 1) * (shades + 1);
}

const PaletteProps& Contour_Default_Palette() {
    // Blue over green and yellow to red, two shades between neighbours: nine
    // bands.
    static std::array<std::int32_t, 4> colours{};
    // The palette keeps a pointer to the colour table, so both are static; the table is filled on
    // the first call, before the palette is built on it.
    static const PaletteProps palette = [] {
        colours = {BLUE_CI, GREEN_CI, YELLOW_CI, RED_CI};
        return PaletteProps(4, colours.data(), 2);
    }();
    return palette;
}

// ---- records -------------------------------------------------------------------

std::array<unsigned char, CONTOUR_RECORD_SIZE> Contour_Record_Bytes(const ContourPropsRecord& record) {
    std::array<unsigned char, CONTOUR_RECORD_SIZE> bytes{};
    std::size_t at = 0;
    // Lowest byte first whatever the byte order of the machine: 0x56 is stored as 56 00 00 00. Two
    // floats, twenty levels and two integers make 24 words, exactly the 96 bytes.
    auto put = [&](std::uint32_t word) {
        for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<unsigned char>(word >> (8 * i));
    };
    auto putFloat = [&](float f) {
        std::uint32_t w;
        // The bit pattern is copied, not the value converted, so negative zero and values that are
        // no number survive the round trip.
        std::memcpy(&w, &f, 4);
        put(w);
    };
    putFloat(record.referenceValue);
    putFloat(record.difference);
    for (float l : record.levels) putFloat(l);
    put(static_cast<std::uint32_t>(record.flags));
    put(static_cast<std::uint32_t>(record.division));
    return bytes;
}

ContourPropsRecord Contour_Record_From_Bytes(const unsigned char* bytes) {
    ContourPropsRecord record;
    // Null yields a record with its initial field values: difference 1 and clipped peaks.
    // Otherwise the pointer must cover 96 bytes, and the fields must be read in the order
    // Contour_Record_Bytes writes them.
    if (!bytes) return record;
    std::size_t at = 0;
    auto get = [&]() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w |= static_cast<std::uint32_t>(bytes[at++]) << (8 * i);
        return w;
    };
    auto getFloat = [&]() {
        const std::uint32_t w = get();
        float f;
        std::memcpy(&f, &w, 4);
        return f;
    };
    record.referenceValue = getFloat();
    record.difference = getFloat();
    for (float& l : record.levels) l = getFloat();
    record.flags = static_cast<std::int32_t>(get());
    record.division = static_cast<std::int32_t>(get());
    return record;
}

namespace {
// Compares bit patterns, so 0.0 and -0.0 count as different while equal patterns that are no
// number count as the same.
bool Same_Bytes(const ContourPropsRecord& a, const ContourPropsRecord& b) {
    return Contour_Record_Bytes(a) == Contour_Record_Bytes(b);
}
// A failed allocation gives null instead of an exception; the record operations pass that null on
// to their caller.
ContourPropsRecord* New_Record(const ContourPropsRecord& contents) {
    return new (std::nothrow) ContourPropsRecord(contents);
}
}  // namespace

// ---- contour sets --------------------------------------------------------------

ContourProps::ContourProps(const char* name_, const PaletteProps* palette_, std::int32_t kind_, std::int32_t flags_,
                           std::int32_t formatMode_)
{
    name = name_ ? name_ : "";
    palette = palette_;
    kind = kind_;
    flags = flags_ | CONTOUR_FILL_LEVELS;
    formatMode = formatMode_;
    if (!palette) Report_Null_Contour_Argument("ContourProps::ContourProps(...)");
    Set_Format(formatText, Initial_Format);
    // Needs the palette and the flags assigned above, since both enter the count.
    countLevels();
    renumber();
}

ContourProps::ContourProps(const ContourProps& other) : ContourPropsData(other) { renumber(); }

ContourProps& ContourProps::operator=(const ContourProps& other) {
    // Assigning a set to itself keeps its serial number; any other assignment takes a new one,
    // even if the contents are equal.
    if (this == &other) return *this;
    ContourPropsData::operator=(other);
    renumber();
    return *this;
}

void ContourProps::renumber() { serial = ++Contour_Serial; }

void ContourProps::setName(const char* text) {
    name = text ? text : "";
    renumber();
}

void ContourProps::countLevels() {
    // The default palette gives 9, or 10 with the extra level. A count outside 1 to 20 is reported
    // and then clamped, so 25 becomes 20 and the level array is never overrun.
    std::int32_t n = palette ? palette->bandCount() : 0;
    if (flags & CONTOUR_EXTRA_LEVEL) ++n;
    if (n < 1 || n > CONTOUR_MAX_LEVELS) {
        Report_Refused("ContourProps::ContourProps(...)", n < 1 ? "Palette ohne Stufen" : "mehr als 20 Stufen");
        n = std::clamp(n, 1, CONTOUR_MAX_LEVELS);
    }
    levelCount = static_cast<std::uint32_t>(n);
}

int ContourProps::toRecord(ContourPropsRecord* record) const {
    if (!record) return 0;
    record->referenceValue = referenceValue;
    record->difference = difference;
    record->levels = levels;
    // The stale, fill and extra level bits describe the set itself and stay out of the record.
    record->flags = flags & CONTOUR_RECORD_MASK;
    record->division = division;
    return 1;
}

int ContourProps::fromRecord(const ContourPropsRecord* record) {
    if (!record) return 0;
    referenceValue = record->referenceValue;
    difference = record->difference;
    levels = record->levels;
    // Bits outside the mask survive from the set, those inside come from the record, and the fill
    // bit is forced on so that calcLevels writes its results into the levels.
    flags = (flags & ~CONTOUR_RECORD_MASK) | (record->flags & CONTOUR_RECORD_MASK) | CONTOUR_FILL_LEVELS;
    // A stored division outside 0 to 2 is pulled to the nearest valid one, so 7 becomes 2.
    division = std::clamp(record->division, CONTOUR_DIVISION_BELOW, CONTOUR_DIVISION_ABOVE);
    countLevels();
    // Without a part and a selection there is nothing to calculate from; the levels then stay as
    // the record gave them until an update.
    if (part && selection) {
        if (flags & CONTOUR_RANGE_STALE) calcRange();
        calcLevels();
        renumber();
    }
    return 1;
}

void ContourProps::calcRange() {
    // Everything is zeroed first, so each early return below leaves an empty range, which
    // calcLevels handles as a case of its own.
    min = max = lowerLimit = upperLimit = totalWeight = meanValue = 0;
    unit = nullptr;
    // Cleared before the early returns: a range that could not be determined also counts as
    // current.
    flags &= ~CONTOUR_RANGE_STALE;
    if (!selection) return;
    const ViewSelectionListRow* row = selection->rowAt(selection->current);
    if (!row || row->id == -1) return;
    // The unit is not stored beside the component's name in the rows of
    // this program: it stays unknown.
    if (!part) return;
    const std::int32_t component = row->id;
    VALUE_STATUS status{};
    const Box1D range = part->valueRange(&status, component, 0);
    if (range.empty) return;
    min = range.lo;
    max = range.hi;
    // The clipped limits start as the full range and stay so unless the distribution below narrows
    // them.
    lowerLimit = min;
    upperLimit = max;
    // This check is what permits the cast to GeoGroup below; other parts keep unclipped limits and
    // a zero mean.
    if (!part->isKindOf(GeoGroup::Class_Desc())) return;
    // The share to cut at either end is a quarter of one level's even share: 0.25 / 9, about
    // 0.028, for nine levels.
    const double f = levelCount > 0 ? 0.25 / levelCount : 0.05;
    std::array<float, Distribution_Classes> shares{};
    const ValueDistribution d =
        static_cast<const GeoGroup*>(part)->valueDistribution(component, 0, min, max, shares);
    totalWeight = d.measure;
    meanValue = d.measure > 0 ? d.integral / d.measure : 0.0f;
    // Sums the shares from the bottom until the threshold is reached. If it never is, i stays at
    // the last class and the limits are left alone.
    int i = Distribution_Classes - 1;
    double sum = 0;
    for (int k = 0; k < Distribution_Classes - 1; ++k) {
        sum += shares[static_cast<std::size_t>(k)];
        if (sum >= f) {
            i = k;
            break;
        }
    }
    // The same from the top down; -1 means the threshold was not reached.
    int j = -1;
    sum = 0;
    for (int k = Distribution_Classes - 1; k >= 1; --k) {
        sum += shares[static_cast<std::size_t>(k)];
        if (sum >= f) {
            j = k;
            break;
        }
    }
    // When both scans meet in one class or cross, no range would remain between them, so the full
    // range is kept.
    if (j < 0 || i >= j) return;
    const double top = Distribution_Classes - 1;
    // Class indexes 0 to 49 are mapped linearly onto min to max. With a range of 0 to 98, i = 5
    // gives a lower limit of 10 and j = 44 an upper limit of 88.
    lowerLimit = static_cast<float>((min * (top - i) + static_cast<double>(max) * i) / top);
    upperLimit = static_cast<float>((min * (top - j) + static_cast<double>(max) * j) / top);
}

void ContourProps::calcLevels() {
    const std::int32_t n = static_cast<std::int32_t>(std::min<std::uint32_t>(levelCount, CONTOUR_MAX_LEVELS));
    // The user's own list is only sorted, within the first n entries; start value, difference and
    // reference are left as they are.
    if (flags & CONTOUR_USER_LEVELS) {
        // Ascending, a level that is no number last.
        std::sort(levels.begin(), levels.begin() + n,
                  [](const float& a, const float& b) { return Compare_Floats(&a, &b) < 0; });
        formatLevels();
        return;
    }
    if (flags & CONTOUR_USER_VALUES) {
        // The division says whether the reference is the lowest, middle or highest level. With
        // nine levels, reference 10 and difference 2, the start is 10, 2 or -6.
        const double ref = referenceValue, diff = difference;
        double start = ref;
        if (division == CONTOUR_DIVISION_CENTRED) start = ref - (n - 1) * diff / 2;
        if (division == CONTOUR_DIVISION_ABOVE) start = ref - (n - 1) * diff;
        startValue = static_cast<float>(start);
    } else if (std::fabs(min) < 1e-6 && std::fabs(max) < 1e-6) {
        // A range that is practically zero would give a zero step, so levels one apart are centred
        // on zero instead: -4 to 4 for nine levels.
        difference = 1;
        startValue = referenceValue = static_cast<float>(-(n - 1) / 2.0);
    } else {
        const bool clip = (flags & CONTOUR_CLIP_PEAKS) != 0;
        const double a = clip ? lowerLimit : min;
        const double b = clip ? upperLimit : max;
        double diff, start;
        if (n <= 1) {
            // A single level sits at the lower bound, and no step is needed.
            diff = 0;
            start = a;
        } else {
            // The range is cut into n equal bands with a level in the middle of each: 0 to 90 with
            // nine levels gives step 10 and levels 5 to 85.
            diff = (b - a) / n;
            start = a + diff / 2;
        }
        if ((flags & CONTOUR_ROUND) && diff > 0) {
            // Start used when no positive step comes back from calcNumberStep.
            start = a;
            const double s = calcNumberStep(a, a + n * diff, n - 1);
            diff = s;
            if (s > 0) {
                // Puts the start on a multiple of the step while keeping the levels as central in
                // the range as possible. For 3 to 97, nine levels and a step of 10, base is 0, k
                // is 10 and m is 1, so the levels run from 10 to 90.
                const double base = s * std::trunc(a / s);
                const double k = (a + b - (n - 1) * s) / 2 - base;
                // Rounds to whole steps with halves away from zero; trunc alone would cut towards
                // zero, hence the separate case for negative k.
                const double m = k >= 0 ? std::trunc((k + s / 2) / s) : std::trunc((k - s / 2) / s);
                start = base + m * s;
            }
        }
        difference = static_cast<float>(diff);
        startValue = static_cast<float>(start);
        // The reverse of the user value branch, so handing these results back as user values gives
        // the same start. With start 5, step 10 and nine levels the reference is 5, 45 or 85.
        double ref = start;
        if (division == CONTOUR_DIVISION_CENTRED) ref = start + (n - 1) * diff / 2;
        if (division == CONTOUR_DIVISION_ABOVE) ref = start + (n - 1) * diff;
        referenceValue = static_cast<float>(ref);
    }
    // Each level is computed from the start rather than from its predecessor, so rounding errors
    // do not add up. Entries from n on keep their old contents.
    if ((flags & CONTOUR_FILL_LEVELS) && n > 0)
        for (std::int32_t i = 0; i < n; ++i)
            levels[static_cast<std::size_t>(i)] =
                static_cast<float>(static_cast<double>(startValue) + static_cast<double>(difference) * i);
    formatLevels();
}

void ContourProps::formatLevels() {
    const std::int32_t n = static_cast<std::int32_t>(std::clamp<std::uint32_t>(levelCount, 1, CONTOUR_MAX_LEVELS));
    // The format has to suit both the range and the levels, as user levels may lie outside the
    // range. This relies on the levels being in ascending order.
    const double low = std::min<double>(min, levels[0]);
    const double high = std::max<double>(max, levels[static_cast<std::size_t>(n - 1)]);
    numberFormat(low, high, 0, formatMode, formatDigits, formatDigits, formatText.data(),
                 static_cast<int>(formatText.size()));
}

bool ContourProps::update(Geometric* part_, ViewSelectionList* selection_) {
    if (!part_ || !selection_) {
        Report_Null_Contour_Argument("ContourProps::update(...)");
        return false;
    }
    part = part_;
    selection = selection_;
    // Forces a new range, because the old one belongs to the previous part or component.
    recalc(CONTOUR_RANGE_STALE);
    return true;
}

bool ContourProps::update(Geometric* part_) {
    if (!part_) {
        Report_Null_Contour_Argument("ContourProps::update(...)");
        return false;
    }
    part = part_;
    // Calculates directly, since recalc does nothing while the selection is missing. In that case
    // the range becomes zero.
    calcRange();
    calcLevels();
    renumber();
    return true;
}

bool ContourProps::update(ViewSelectionList* selection_) {
    if (!selection_) {
        Report_Null_Contour_Argument("ContourProps::update(...)");
        return false;
    }
    selection = selection_;
    // As for the part alone: works without a part too, with a zero range.
    calcRange();
    calcLevels();
    renumber();
    return true;
}

void ContourProps::recalc(std::int32_t force) {
    if (!part || !selection) return;
    // The range is read again only if the caller or the set itself marks it stale; the levels are
    // recalculated in either case.
    if ((force | flags) & CONTOUR_RANGE_STALE) calcRange();
    flags &= ~CONTOUR_RANGE_STALE;
    calcLevels();
    renumber();
}

void ContourProps::setContour() const {
    if (!palette || !palette->colours) return;
    const int n = static_cast<int>(std::clamp<std::uint32_t>(levelCount, 1, CONTOUR_MAX_LEVELS));
    if (flags & CONTOUR_USER_LEVELS) {
        // pxSCnt takes doubles, so the float levels are copied over.
        std::array<double, CONTOUR_MAX_LEVELS> values{};
        for (int i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = levels[static_cast<std::size_t>(i)];
        pxSCnt(kind, n, values.data(), palette->colourCount, palette->colours, palette->shades);
    } else {
        // Equidistant levels go as start and step instead of a list; 0x100 is added to the shades
        // only with this two-value form.
        const double pair[2] = {startValue, difference};
        pxSCnt(kind, n, pair, palette->colourCount, palette->colours, palette->shades | 0x100);
    }
}

void ContourProps::initDefaults() {
    // Operations that use the contents of the default record call this first; after the first run
    // it returns at once until Reset_Contours clears the flag.
    if (Contour_Defaults_Ready) return;
    ContourProps set("", &Contour_Default_Palette(), 0, 0, 0);
    Contour_Default_Record = ContourPropsRecord{};
    Contour_Defaults_Ready = true;
}

// ---- record operations ------------------------------------------------------------

ContourPropsRecord* Contour_Record_Default() { return &Contour_Default_Record; }

ContourPropsRecord* Contour_Record_Free(ContourPropsRecord* record) {
    // The default record is static and must not be deleted. The caller gets it back as the
    // replacement for the record just freed.
    if (record && record != &Contour_Default_Record) delete record;
    return &Contour_Default_Record;
}

namespace {

// " %i" as the selection files hold it: decimal or hexadecimal with 0x.
bool Read_Int(std::FILE* f, std::int32_t& value) {
    int c;
    do c = std::fgetc(f);
    while (c != EOF && std::isspace(c));
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = std::fgetc(f);
    }
    if (c == EOF || !std::isdigit(c)) return false;
    long long v = 0;
    int base = 10;
    if (c == '0') {
        // Looks one character past a leading zero. Without an x it is pushed back, so "012" is
        // read as decimal 12.
        const int x = std::fgetc(f);
        if (x == 'x' || x == 'X') {
            base = 16;
            c = std::fgetc(f);
            if (c == EOF || !std::isxdigit(c)) return false;
        } else {
            std::ungetc(x, f);
        }
    }
    while (c != EOF && (base == 16 ? std::isxdigit(c) : std::isdigit(c))) {
        const int digit = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        v = v * base + digit;
        // Stopping above 32 bits keeps v small enough that the next multiplication cannot
        // overflow.
        if (v > 0xFFFFFFFFLL) return false;
        c = std::fgetc(f);
    }
    // The character that ended the number belongs to the next read.
    if (c != EOF) std::ungetc(c, f);
    const auto bits = static_cast<std::uint32_t>(v);
    // Negates in unsigned arithmetic, so "-1" and "0xFFFFFFFF" both give -1.
    value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    return true;
}

bool Read_Float(std::FILE* f, float& value) { return std::fscanf(f, " %f", &value) == 1; }

}  // namespace

ContourPropsRecord* Contour_Record_Read(std::FILE* stream, ContourPropsRecord* record) {
    if (!stream) return nullptr;
    std::int32_t leading = 0;
    if (!Read_Int(stream, leading)) return nullptr;
    // A single 0 stands for the default settings, and nothing more is read. The default record
    // itself is returned only if the caller gave none or gave that one.
    if (leading == 0) {
        if (!record) return &Contour_Default_Record;
        if (record == &Contour_Default_Record) return record;
        ContourProps::initDefaults();
        *record = Contour_Default_Record;
        return record;
    }
    ContourProps::initDefaults();
    // Reads into a local record, so the caller's record is unchanged when the text breaks off or
    // is malformed.
    ContourPropsRecord read = Contour_Default_Record;
    if (!Read_Int(stream, read.flags) || !Read_Int(stream, read.division)) return nullptr;
    // The text holds levels only for a user list, and then all twenty, whatever number the palette
    // needs.
    if (read.flags & CONTOUR_USER_LEVELS) {
        for (float& l : read.levels)
            if (!Read_Float(stream, l)) return nullptr;
    } else {
        read.flags |= CONTOUR_FILL_LEVELS;
    }
    if (!Read_Float(stream, read.referenceValue) || !Read_Float(stream, read.difference)) return nullptr;
    // The default record must not change, so the settings go into a new record that the caller has
    // to keep and later free.
    if (record == &Contour_Default_Record) return New_Record(read);
    if (!record) return &Contour_Default_Record;
    *record = read;
    return record;
}

int Contour_Record_Write(std::FILE* stream, const ContourPropsRecord* record) {
    if (!stream) return 0;
    ContourProps::initDefaults();
    // Settings bitwise equal to the default are shortened to "0", which Contour_Record_Read turns
    // back into the default.
    if (!record || record == &Contour_Default_Record || Same_Bytes(*record, Contour_Default_Record))
        return std::fputs("0", stream) >= 0 ? 1 : 0;
    // Hexadecimal with 0x, as Read_Int accepts it: clipped peaks with division 0 begin "1 0x4
    // 0x0".
    if (std::fprintf(stream, "1 0x%x 0x%x", static_cast<unsigned>(record->flags),
                     static_cast<unsigned>(record->division)) < 0)
        return 0;
    if (record->flags & CONTOUR_USER_LEVELS)
        for (float l : record->levels)
            if (std::fprintf(stream, "\n%.6g", static_cast<double>(l)) < 0) return 0;
    // Six significant digits, so a value such as 1234567 comes back rounded as 1234570.
    if (std::fprintf(stream, "\n%.6g %.6g", static_cast<double>(record->referenceValue),
                     static_cast<double>(record->difference)) < 0)
        return 0;
    return 1;
}

ContourPropsRecord* Contour_Record_Copy(ContourPropsRecord* destination, const ContourPropsRecord* source) {
    ContourPropsRecord* const def = &Contour_Default_Record;
    if (source && source != def) {
        // The caller must go on with the returned pointer: a copy onto the default gives a new
        // record, or null if memory runs out.
        if (destination == def) return New_Record(*source);
        if (!destination) return def;
        *destination = *source;
        return destination;
    }
    // A null or default source means default settings; a destination of its own is filled with
    // them and stays with the caller.
    if (!destination || destination == def) return def;
    ContourProps::initDefaults();
    *destination = *def;
    return destination;
}

void Contour_Record_Reset(ContourPropsRecord* record) {
    if (!record || record == &Contour_Default_Record) return;
    ContourProps::initDefaults();
    *record = Contour_Default_Record;
}

ContourPropsRecord* ContourProps::editRecord(ContourPropsRecord* record) {
    if (!record) return nullptr;
    // This set has neither part nor selection, so fromRecord takes over the settings without
    // calculating levels.
    ContourProps set("", &Contour_Default_Palette(), 0, CONTOUR_RANGE_STALE | CONTOUR_CLIP_PEAKS, 7);
    initDefaults();
    set.fromRecord(record);
    if (!Contour_Props_Sheet(set)) return nullptr;
    ContourPropsRecord* out = record;
    // A confirmed edit of the default goes into a new record. Its initial contents do not matter,
    // as toRecord overwrites all fields.
    if (record == &Contour_Default_Record) {
        out = New_Record(Contour_Default_Record);
        if (!out) return nullptr;
    }
    set.toRecord(out);
    return out;
}

void Reset_Contours() {
    Contour_Serial = 0;
    Contour_Default_Record = ContourPropsRecord{};
    Contour_Defaults_Ready = false;
}

namespace {
// The table passes records as void pointers, so these wrappers cast them back; a pointer given to
// them must be null or point to a ContourPropsRecord.
void* Ops_Default() { return Contour_Record_Default(); }
void* Ops_Free(void* record) { return Contour_Record_Free(static_cast<ContourPropsRecord*>(record)); }
void* Ops_Read(std::FILE* stream, void* record) {
    return Contour_Record_Read(stream, static_cast<ContourPropsRecord*>(record));
}
int Ops_Write(std::FILE* stream, void* record) {
    return Contour_Record_Write(stream, static_cast<const ContourPropsRecord*>(record));
}
void* Ops_Copy(void* destination, void* source) {
    return Contour_Record_Copy(static_cast<ContourPropsRecord*>(destination),
                               static_cast<const ContourPropsRecord*>(source));
}
void Ops_Reset(void* record) { Contour_Record_Reset(static_cast<ContourPropsRecord*>(record)); }
void* Ops_Edit(void* record, int) { return ContourProps::editRecord(static_cast<ContourPropsRecord*>(record)); }
}  // namespace

const PropRecordOps Contour_Record_Ops = {Ops_Default, Ops_Free, Ops_Read, Ops_Write, Ops_Copy, Ops_Reset, Ops_Edit};

void Install_Contour_Record_Ops() { Set_Property_Record_Ops(PROP_KIND_CONTOUR, &Contour_Record_Ops); }
