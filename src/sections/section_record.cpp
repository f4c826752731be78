// Section records of the steel parts of a beam (the main beam or a lateral
// reinforcement): a rolled profile by name, a parametric shape (constant or
// tapered along the member) or an imported section; their text form, the type-
// neutral shape set of ten dimensions, the change of type, the interpolation
// along tapered members and the steel section request.

#include "sections/section_record.h"

#include "base/component_files.h"
#include "base/textfile.h"
#include "sections/profile_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

namespace {

#include "sections/profile_series.inc"

// Keeps one steel section as a record and converts it between its forms. The flags in ints decide
// what counts: ints[0] selects the parametric values instead of the profile name, and ints[3] lets
// them run from start to end. A change of type goes through the shape set, which
// Section_Record_Shape_Set reads from the old form and Section_Record_From_Shape_Set writes into
// the new one. Section_Record_Request turns the record at a place x into the input that
// Section_Record_Calc_Request passes to the computation.
struct Series {
    const char* const* names;
    int count;
};
template <std::size_t N>
constexpr Series Of(const char* const (&a)[N]) {
    return {a, static_cast<int>(N)};
}
// The empty first entry lets the series numbers 1 to 13 serve as indices directly.
const Series kSeries[14] = {{nullptr, 0},   Of(kSeries1),  Of(kSeries2),  Of(kSeries3),  Of(kSeries4),
                            Of(kSeries5),   Of(kSeries6),  Of(kSeries7),  Of(kSeries8),  Of(kSeries9),
                            Of(kSeries10),  Of(kSeries11), Of(kSeries12), Of(kSeries13)};

constexpr double kTol = 1e-6;
// Stands in where no dimensions can be found, so that a change of type still starts from non-zero
// sizes.
const SectionShapeSet kFallbackSet = {20, 10, 1, 1, 10, 10, 2, 2, 1, 1};

std::string Bounded_Name(std::string_view name) {
    std::string out(name.substr(0, kSectionNameSize - 1));
    return out;
}

// x = 0 gives s and x = 1 gives e; from 300 to 500, x = 0.25 gives 350. x is not limited, so
// values outside 0 to 1 extrapolate.
void Interpolate_Record_Values(std::array<double, 10>& out, const std::array<double, 10>& s, const std::array<double, 10>& e,
                 double x) {
    for (std::size_t i = 0; i < 10; ++i) out[i] = (1 - x) * s[i] + x * e[i];
}

// Spreads a type's own values over the ten common dimensions and derives those it lacks, so that
// another type finds a starting size. Type 10 with 100 and 10 gives {100, 100, 10, 10, 100, 40,
// 20, 20, 10, 10}; taken over as type 0 this becomes r[0] = r[1] = 100 and r[5] = r[6] = 10.
SectionShapeSet Set_Of_Values(int type, const std::array<double, 10>& r) {
    SectionShapeSet d{};
    switch (type) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
        d = {r[0], r[1], r[6], r[5], r[1], 0.4 * r[1], 0.2 * r[1], 0.2 * r[1], r[5], r[5]};
        break;
    case 7: d = {r[3], r[2], r[1], r[0], r[2], 2 * r[4], r[4], r[4], r[0], r[0]}; break;
    case 8: d = {r[0], r[1], r[3], r[4], r[1], r[2], r[6], r[7], r[4], r[5]}; break;
    case 9: d = {r[0], r[1], r[2], r[3], r[1], 2 * r[6], r[5], r[6], r[3], r[4]}; break;
    case 10: d = {r[0], r[0], r[1], r[1], r[0], 0.4 * r[0], 0.2 * r[0], 0.2 * r[0], r[1], r[1]}; break;
    case 11: d = {10 * r[0], 10 * r[0], r[0], r[0], 10 * r[0], 4 * r[0], 2 * r[0], 2 * r[0], r[0], r[0]}; break;
    case 12: d = {r[0], r[1], r[6], r[5], r[1], r[2], 0.2 * r[1], 0.2 * r[1], r[5], r[4]}; break;
    default: d = kFallbackSet; break;
    }
    return d;
}

// Inverse of Set_Of_Values: for types 0 to 12 the values written here must come back unchanged
// from a set of the same type, so both tables have to be changed together. Slots a type does not
// name keep their old contents.
void Values_Of_Set(int type, const SectionShapeSet& d, std::array<double, 10>& r) {
    switch (type) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
        r[0] = d[0]; r[1] = d[1]; r[5] = d[3]; r[6] = d[2];
        break;
    case 7: r[0] = d[3]; r[1] = d[2]; r[2] = d[1]; r[3] = d[0]; r[4] = d[6]; break;
    case 8: r[0] = d[0]; r[1] = d[4]; r[2] = d[5]; r[3] = d[2]; r[4] = d[8]; r[5] = d[9]; r[6] = d[6]; r[7] = d[7]; break;
    case 9: r[0] = d[0]; r[1] = d[4]; r[2] = d[2]; r[3] = d[8]; r[4] = d[9]; r[5] = d[6]; r[6] = d[7]; break;
    case 10: r[0] = d[0]; r[1] = d[2]; break;
    case 11: r[0] = d[2]; break;
    case 12: r[0] = d[0]; r[1] = d[4]; r[2] = d[5]; r[4] = d[9]; r[5] = d[8]; r[6] = d[2]; break;
    default: break;
    }
}

// Profile start values from a shape set (r0 = d0, r1 = d1, r5 = d3, r6 = d2).
void Profile_Values_Of_Set(SectionRecord* r, const SectionShapeSet& d) {
    r->start[0] = d[0];
    r->start[1] = d[1];
    r->start[5] = d[3];
    r->start[6] = d[2];
    r->end = r->start;
}

// Gives a named profile whose dimensions are still zero. ints[1] and ints[2] are the series and
// index that Section_Record_Set_Type reads, and ints[5] is the number that Section_Record_Request
// hands on, so another default name needs matching numbers there.
void Defaults(SectionRecord* r) {
    r->type = 0;
    r->grade = 5;
    r->gamma_m_100 = 110;
    r->ints = {};
    r->ints[1] = 5;
    r->ints[2] = 32;
    r->ints[5] = 311;
    r->ints[9] = 7319;
    r->extra = {};
    r->extra[0] = 180.0;
    r->extra[1] = 1.0;
    r->start = {};
    r->end = {};
    r->name = "IPE300";
    r->imported.reset();
}

bool Series_Allowed(int type, int series) {
    switch (type) {
    case 0: return series == 3 || series == 4 || series == 5 || series == 7 || series == 9 || series == 12;
    case 1: return series == 8;
    case 2: return series == 2 || series == 11;
    case 3: return series == 1 || series == 10;
    case 4: return series == 6;
    case 5: return series == 13;
    default: return false;
    }
}

// Each default has to be a series that Series_Allowed accepts for the same type, because
// Section_Record_Set_Type does not check it again.
int Default_Series(int type) {
    static constexpr int kDefault[6] = {5, 8, 2, 10, 6, 13};
    return type >= 0 && type <= 5 ? kDefault[type] : 5;
}

}  // namespace

int Profile_Series_Count(int series) { return series >= 1 && series <= 13 ? kSeries[series].count : 0; }

const char* Profile_Series_Name(int series, int index) {
    if (series < 1 || series > 13 || index < 0 || index >= kSeries[series].count) return nullptr;
    return kSeries[series].names[index];
}

int Section_Record_Init(SectionRecord* r) {
    if (!r) return 0;
    Defaults(r);
    return 1;
}

int Section_Record_Copy(SectionRecord* dst, const SectionRecord* src) {
    if (!dst || !src) return 0;
    *dst = *src;   // the shared reference is the new use
    return 1;
}

ImportedSectionRef Section_Record_Release(SectionRecord* r) {
    if (!r) return nullptr;
    ImportedSectionRef s = std::move(r->imported);
    r->imported.reset();
    return s;
}

// The order of the fields must match Section_Record_Read. The values are written with six
// decimals, so finer differences are lost.
int Section_Record_Write(std::FILE* f, const SectionRecord* r) {
    if (!f || !r) return 0;
    bool ok = std::fprintf(f, "%d %d %d\n", r->type, r->grade, r->gamma_m_100) > 0;
    for (int v : r->ints) ok = ok && std::fprintf(f, " %d", v) > 0;
    ok = ok && std::fputc('\n', f) != EOF;
    for (const auto* a : {&r->extra, &r->start, &r->end}) {
        for (double v : *a) ok = ok && std::fprintf(f, " %f", v) > 0;
        ok = ok && std::fputc('\n', f) != EOF;
    }
    ok = ok && Write_Quoted_String(f, r->name) == 0 && std::fputc('\n', f) != EOF;
    // Only the list position is stored, so the list must have the same order when the record is
    // read again.
    ok = ok && std::fprintf(f, "%d\n", Get_Imported_Section_Position(r->imported.get())) > 0;
    return ok ? 1 : 0;
}

int Section_Record_Read(std::FILE* f, SectionRecord* r) {
    if (!f || !r) return 0;
    // Everything goes into a temporary record first, so a failure part-way leaves *r as it was,
    // though the file position has moved on.
    SectionRecord t;
    Defaults(&t);
    if (!Scan_Decimal_Int(f, t.type) || !Scan_Decimal_Int(f, t.grade) || !Scan_Decimal_Int(f, t.gamma_m_100))
        return 0;
    for (int& v : t.ints)
        if (!Scan_Decimal_Int(f, v)) return 0;
    for (auto* a : {&t.extra, &t.start, &t.end})
        for (double& v : *a)
            if (!Scan_Double(f, v)) return 0;
    std::string name;
    if (Read_Quoted_String(f, name) <= 0) return 0;
    // The name field holds 35 characters: a longer quoted name is cut.
    t.name = Bounded_Name(name);
    int position = 0;
    if (!Scan_Decimal_Int(f, position)) return 0;
    t.imported.reset();
    // For other types the position is read but ignored. Position 0 gives an imported record
    // without a section; a position the list cannot resolve makes the read fail.
    if (t.type == SECTION_TYPE_IMPORTED && position != 0) {
        t.imported = Get_Imported_Section_At(position);
        if (!t.imported) return 0;
    }
    *r = std::move(t);
    return 1;
}

// Cuts a tapered record down to its part from a to b: with 300 at the start and 500 at the end, a
// = 0.25 and b = 0.75 give 350 and 450.
int Section_Record_Restrict(SectionRecord* r, double a, double b) {
    if (!r) return 0;
    if (!r->ints[3] || (std::fabs(a) <= kTol && std::fabs(b - 1) <= kTol)) return 1;
    // Both ends are copied first, because the second interpolation still needs the old start after
    // it has been overwritten.
    const auto s = r->start, e = r->end;
    if (std::fabs(a) <= kTol) {
        Interpolate_Record_Values(r->end, s, e, b);
    } else if (std::fabs(b - 1) <= kTol) {
        Interpolate_Record_Values(r->start, s, e, a);
    } else {
        Interpolate_Record_Values(r->start, s, e, a);
        Interpolate_Record_Values(r->end, s, e, b);
    }
    return 1;
}

int Section_Record_At(SectionRecord* dst, const SectionRecord* src, double x) {
    if (!dst || !src) return 0;
    // The temporary copy allows dst and src to be the same record. ints[3] may stay set, since
    // equal ends give the same values for any x.
    SectionRecord t = *src;
    if (t.ints[3]) {
        Interpolate_Record_Values(t.start, src->start, src->end, x);
        t.end = t.start;
    } else {
        t.end = t.start;
    }
    *dst = std::move(t);
    return 1;
}

// Gives 0 for a null argument, an imported section without a list position, or a parametric type
// outside 0 to 12; desc may already be changed in the last two cases.
int Section_Record_Request(const SectionRecord* rec, double x, SteelSectionDescription* desc,
                           SteelSectionRequest* request, SteelSectionName* name) {
    if (!rec || !desc || !request || !name) return 0;
    SectionRecord r = *rec;
    if (r.ints[3]) {
        Interpolate_Record_Values(r.start, rec->start, rec->end, x);
        r.end = r.start;
    }
    desc->grade = r.grade;
    desc->profile_number = 0;
    desc->kind = -1;
    float* q = request->values.data() + kRequestDimsField;
    if (r.type == SECTION_TYPE_IMPORTED) {
        // The position counts from 1 and yields the block name that Format_Section_File writes, so
        // the input file must have been written from the list in its present state.
        const int p = Get_Imported_Section_Position(r.imported.get());
        if (p < 1) return 0;
        char buf[48];
        std::snprintf(buf, sizeof buf, "    #Q%06d", p);
        *name = buf;
        desc->kind = SECTION_KIND_IMPORTED;
        return 1;
    }
    const auto& v = r.start;
    auto F = [](double d) { return static_cast<float>(d); };
    if (r.ints[0]) {
        if (r.type < 0 || r.type > 12) return 0;
        // Types become kinds 1 to 13 by adding one. Section_Type_Of_Profile uses another
        // numbering, in which kind 2 is type 3.
        desc->kind = r.type + 1;
        switch (r.type) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            q[0] = F(v[0]); q[1] = F(v[1]); q[2] = F(v[6]); q[3] = F(v[5]);
            break;
        case 6: q[0] = F(v[0]); q[2] = F(v[5]); break;
        case 7: q[0] = F(v[2]); q[1] = F(v[0]); q[2] = F(v[4]); q[3] = 0; q[4] = F(v[2]); q[5] = F(v[0]);
                q[6] = F(2 * v[1]); q[7] = F(v[3]); break;
        case 8: q[0] = F(v[2]); q[1] = F(v[5]); q[2] = F(v[6]); q[3] = F(v[7]); q[4] = F(v[1]); q[5] = F(v[4]);
                q[6] = F(2 * v[3]); q[7] = F(v[0]); break;
        case 9: q[0] = F(v[1]); q[1] = F(v[4]); q[2] = F(v[5]); q[3] = F(v[6]); q[4] = F(v[1]); q[5] = F(v[3]);
                q[6] = F(2 * v[2]); q[7] = F(v[0]); break;
        case 10: q[0] = F(v[0]); q[1] = F(v[1]); break;
        case 11: q[0] = F(v[0]); q[1] = 0; break;
        case 12: q[0] = F(v[0]); q[1] = F(v[5]); q[2] = F(v[4]); q[3] = F(v[6]); q[4] = F(v[1]); q[5] = F(v[2]); break;
        default: break;
        }
        return 1;
    }
    // A four-character prefix and the name padded to 36 make 40 characters. The number comes from
    // ints[5] without a lookup, so Section_Record_Lookup_Values has to run after a change of name.
    std::string padded;
    Copy_Trimmed(r.name, padded, 36, TRIM_START | TRIM_END | PAD_TO_SIZE);
    *name = std::string(r.ints[7] ? "-   " : "    ") + padded;
    desc->kind = SECTION_KIND_PROFILE;
    desc->profile_number = r.ints[5];
    return 1;
}

namespace {

std::string g_section_file_name = "QUER.EIN";

}  // namespace

void Set_Section_File_Name(const char* name) {
    if (name) g_section_file_name = std::string(name).substr(0, 100);
}

const std::string& Get_Section_File_Name() { return g_section_file_name; }

FilePtr Open_Section_File(const char* mode) { return Open_Component_File(g_section_file_name, mode); }

int Section_Record_Calc_Request(const SteelSectionDescription& description, const SteelSectionRequest& request,
                                const SteelSectionName& name, int mode) {
    // An imported section is read from the component's cross-section input
    // file, open for the computation only.
    FilePtr file;
    if (description.kind == SECTION_KIND_IMPORTED) file = Open_Section_File("r");
    // A result of zero or less becomes 1, anything above it 0.
    return Call_Steel_Section_Values(description, name, request, mode, file.get(), nullptr) <= 0 ? 1 : 0;
}

int Section_Record_Calc_At(const SectionRecord* r, double x, int mode) {
    SteelSectionDescription d;
    SteelSectionRequest q;
    SteelSectionName n;
    if (!Section_Record_Request(r, x, &d, &q, &n)) return 0;
    return Section_Record_Calc_Request(d, q, n, mode);
}

// When the dimensions cannot be found, the result is 0 but both sets still receive the fallback
// sizes, which callers ignoring the result rely on.
int Section_Record_Shape_Set(const SectionRecord* r, SectionShapeSet* s_out, SectionShapeSet* e_out) {
    SectionShapeSet s = kFallbackSet, e = kFallbackSet;
    int rc = 0;
    if (r && r->type != SECTION_TYPE_IMPORTED && r->type <= 12 && r->type >= 0) {
        if (r->ints[0]) {
            s = Set_Of_Values(r->type, r->start);
            e = r->ints[3] ? Set_Of_Values(r->type, r->end) : s;
            rc = 1;
        } else {
            ProfileValues P{};
            if (Profil_Lookup(r->name, &P, nullptr) > 0) {
                SectionShapeSet d{};
                d[0] = P[0]; d[1] = P[1]; d[2] = P[2]; d[3] = P[3];
                d[6] = d[7] = 2 * P[2];
                d[8] = d[9] = P[3];
                const char c = r->name.empty() ? 0 : r->name[0];
                // Names beginning with Z take the mean of two table values: P[1] = 60 and P[2] = 8
                // give 34.
                if (c == 'Z' || c == 'z') d[1] = (P[1] + P[2]) / 2;
                if (c == 'F' || c == 'f') {
                    // ints[7] exchanges the two sizes: table values P[0] = 100 and P[1] = 10 give
                    // d[0] = 100 and d[2] = 10, with the flag d[0] = 10 and d[2] = 100.
                    if (r->ints[7]) {
                        d[0] = P[1]; d[1] = P[2]; d[2] = P[0]; d[6] = d[7] = 2 * P[0];
                    } else {
                        d[1] = P[2]; d[2] = P[1]; d[6] = d[7] = 2 * P[1];
                    }
                }
                // Has to follow the Z and F cases, since they change d[1].
                d[4] = d[5] = d[1];
                s = e = d;
                rc = 1;
            }
        }
    }
    if (s_out) *s_out = s;
    if (e_out) *e_out = e;
    return rc;
}

int Section_Record_Lookup_Values(SectionRecord* r) {
    if (!r) return 0;
    if (r->ints[0] || r->type == SECTION_TYPE_IMPORTED) return 1;
    // The number and the dimensions are renewed together from the name. If the lookup finds
    // nothing, the fallback sizes are stored and the result is still 1.
    r->ints[5] = Profil_Lookup(r->name, nullptr, nullptr);
    SectionShapeSet d;
    Section_Record_Shape_Set(r, &d, nullptr);
    Profile_Values_Of_Set(r, d);
    return 1;
}

// The type and ints[3] must be set before the call, as they choose the slots and whether e is
// used. Type 6 is kept without taper: its end is a copy of the start.
int Section_Record_From_Shape_Set(SectionRecord* r, const SectionShapeSet* s, const SectionShapeSet* e) {
    if (!r || !s) return 0;
    Values_Of_Set(r->type, *s, r->start);
    if (r->ints[3] && e && r->type != 6)
        Values_Of_Set(r->type, *e, r->end);
    else
        r->end = r->start;
    return 1;
}

// A null name leaves the default profile with zero dimensions. name must not point into r->name,
// because Defaults overwrites that string before name is read. The type stays 0 whatever the name
// is.
int Section_Record_Set_Profile(SectionRecord* r, int grade, int gamma_m_100, const char* name) {
    if (!r) return 0;
    Section_Record_Release(r);
    Defaults(r);
    r->grade = grade;
    r->gamma_m_100 = gamma_m_100;
    if (name) {
        r->name = Bounded_Name(name);
        Section_Record_Lookup_Values(r);
    }
    return 1;
}

int Section_Record_Set_Parametric(SectionRecord* r, int grade, int gamma_m_100, int type, int tapered,
                                  const SectionShapeSet* s, const SectionShapeSet* e) {
    if (!r) return 0;
    Section_Record_Release(r);
    Defaults(r);
    r->grade = grade;
    r->gamma_m_100 = gamma_m_100;
    r->type = type;
    r->ints[0] = 1;
    r->ints[3] = tapered ? 1 : 0;
    if (s && e) Section_Record_From_Shape_Set(r, s, e);
    return 1;
}

// Taking the section by value keeps it alive while the record's old reference is dropped, even
// when both are the same section.
int Section_Record_Set_Imported(SectionRecord* r, int grade, int gamma_m_100, ImportedSectionRef imported) {
    if (!r) return 0;
    Section_Record_Release(r);
    Defaults(r);
    r->type = SECTION_TYPE_IMPORTED;
    r->grade = grade;
    r->gamma_m_100 = gamma_m_100;
    r->imported = std::move(imported);
    return 1;
}

int Section_Type_Of_Profile(const char* name) {
    static constexpr int kType[14] = {-1, 0, 3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const int kind = Profil_Get_Kind(name);
    return kind >= 1 && kind <= 13 ? kType[kind] : -1;
}

int Section_Record_Set_Type(int type, SectionRecord* r) {
    if (!r) return 0;
    SectionShapeSet s, e;
    // The dimensions are read while type, flags and name still describe the old form; after the
    // changes below they would be read as the new type.
    Section_Record_Shape_Set(r, &s, &e);
    auto make_parametric = [&]() {
        r->imported.reset();
        r->type = type;
        r->ints[0] = 1;
        if (type == 6) r->ints[3] = 0;
        Section_Record_From_Shape_Set(r, &s, &e);
    };
    if (type == SECTION_TYPE_IMPORTED) {
        r->type = SECTION_TYPE_IMPORTED;
        r->ints[0] = 0;
        Profile_Values_Of_Set(r, s);
        return 1;
    }
    if (r->ints[0]) {
        make_parametric();
        return 1;
    }
    if (type >= 0 && type <= 5) {
        int series = r->ints[1];
        if (!Series_Allowed(type, series)) series = Default_Series(type);
        if (r->ints[2] != SECTION_INDEX_OUTSIDE) {
            // An index kept from another series can be too large: 32 in a series of 20 names
            // becomes 19.
            const int index = std::clamp(r->ints[2], 0, Profile_Series_Count(series) - 1);
            r->name = Profile_Series_Name(series, index);
            r->ints[2] = index;
        }
        r->ints[1] = series;
        r->ints[3] = 0;
        r->type = type;
        r->imported.reset();
        // These are the sizes of the old shape, not of the name just chosen;
        // Section_Record_Lookup_Values renews them and ints[5] from the name.
        Profile_Values_Of_Set(r, s);
        return 1;
    }
    if (type == 6) {
        if (r->ints[2] == SECTION_INDEX_OUTSIDE) {
            r->ints[1] = 4096;
        } else {
            int row = r->ints[2], k = r->ints[4], rel = 0;
            // Row and k are clamped before the name is formed and stored back afterwards, so that
            // the name and both numbers describe the same tube.
            Tube_Profile_Clamp(&row, &k, &rel);
            std::string tube;
            Tube_Profile_Name(row, k, tube);
            r->name = Bounded_Name(tube);
            r->ints[2] = row;
            r->ints[4] = k;
        }
        r->ints[3] = 0;
        r->type = 6;
        r->imported.reset();
        Profile_Values_Of_Set(r, s);
        return 1;
    }
    if (type == 10 && r->ints[2] == SECTION_INDEX_OUTSIDE) {
        r->ints[1] = 4097;
        r->ints[3] = 0;
        r->type = 10;
        r->imported.reset();
        Profile_Values_Of_Set(r, s);
        return 1;
    }
    // The remaining types have no name list here, so a named profile turns into a parametric shape
    // with the old sizes.
    make_parametric();
    return 1;
}

// Types other than 10 give 0 and two zero sizes. A named record counts only when the lookup
// returns the number stored in ints[5], which rejects a number left over from another name.
// Tapered parametric sizes from 100 to 200 give 150 at x = 0.5.
int Section_Record_Flat_Size(const SectionRecord* r, double x, double* first, double* second) {
    double a = 0, b = 0;
    int found = 0;
    if (r && r->type == 10) {
        if (!r->ints[0]) {
            ProfileValues P{};
            if (Profil_Lookup(r->name, &P, nullptr) == r->ints[5] && r->ints[5] > 0) {
                a = P[0];
                b = P[1];
                if (r->ints[7]) std::swap(a, b);
                found = 1;
            }
        } else {
            a = r->ints[3] ? (1 - x) * r->start[0] + x * r->end[0] : r->start[0];
            b = r->ints[3] ? (1 - x) * r->start[1] + x * r->end[1] : r->start[1];
            found = 1;
        }
    }
    if (first) *first = a;
    if (second) *second = b;
    return found;
}
