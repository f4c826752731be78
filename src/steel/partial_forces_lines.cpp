// Plastic check of a thin-walled section by the partial internal forces of its
// wall lines: the preparation of the request, the options with the decision on
// warping, the call of the line-method component through its operations table,
// and the reports.

#include "steel/partial_forces_lines.h"

#include "sections/profile_table.h"
#include "sections/steel_section_shared.h"
#include "sections/thinwall_model.h"
#include "steel/steel_check_records.h"

#include <cmath>
#include <new>

namespace {

// Holds one open handle together with the key it was opened for. open_failed records that opening
// for this key gave null, so the same key is not tried again on each call.
struct LineMethodState {
    LineMethodOps ops;
    bool installed = false;
    void* handle = nullptr;
    double key = 0;
    bool have_key = false;
    bool open_failed = false;
};

LineMethodState& State() {
    static LineMethodState state;
    return state;
}

}  // namespace

// Replaces the operations table; null uninstalls it. The old handle is released first, because
// resetting the state discards the release function and user pointer needed for that. The table is
// copied, but whatever its user pointer refers to must live until the next call here.
void Set_Line_Method_Ops(const LineMethodOps* ops) {
    LineMethodState& s = State();
    if (s.handle && s.ops.release) s.ops.release(s.handle, s.ops.user);
    s = LineMethodState{};
    if (ops) {
        s.ops = *ops;
        s.installed = true;
    }
}

// Returns the cached handle while the key stays within 1e-8 of the last one, otherwise reopens.
// The state keeps ownership: callers must not release the handle, nor keep it across a call with
// another key, which releases it.
void* Get_Line_Method_Handle(double key) {
    LineMethodState& s = State();
    if (!s.installed || !s.ops.open) return nullptr;
    if (s.have_key && std::fabs(key - s.key) <= 1e-8) {
        if (s.handle || s.open_failed) return s.handle;
    }
    if (s.handle && s.ops.release) s.ops.release(s.handle, s.ops.user);
    s.handle = s.ops.open(key, s.ops.user);
    s.key = key;
    s.have_key = true;
    s.open_failed = s.handle == nullptr;
    return s.handle;
}

int Run_Line_Method(void* handle, const TsvLinesOptions* options, const TsvForces* forces, const TsvLimits* limits,
                    TsvLinesResult* result, std::unique_ptr<TsvLineList>* list_out) {
    const LineMethodState& s = State();
    if (!handle || !s.ops.compute) return 0;
    return s.ops.compute(handle, options, forces, limits, result, list_out, s.ops.user);
}

// Imported sections pass before any profile lookup. With a profile number of 1 or more the profile
// table alone decides, and d->kind is consulted only for sections without one.
int Is_Tsv_Lines_Applicable(const SteelSectionDescription* d, int, const SteelSectionName* name) {
    if (!Dwqb_Force_Triangulation || !d || !name) return 0;
    if (d->kind == SECTION_KIND_IMPORTED) return 1;
    if (d->profile_number >= 1) {
        const int pk = Profil_Get_Kind(Section_Profile_Name(*name).c_str());
        return pk != PROFILE_FLAT && pk != PROFILE_DB_O;
    }
    return d->kind != 11 && d->kind != 12;
}

// Returns 5 when the request is prepared and 2 when the method does not apply. The two extension
// values are cleared before the applicability test, so a rejected section does not keep marks from
// an earlier run.
int Prepare_Tsv_Lines(const int* option_word, const SteelSectionDescription* d, SteelSectionRequest* q,
                      const SteelSectionName* name) {
    if (!Dwqb_Force_Triangulation || !d || !q || !name) return 2;
    auto x = Get_Section_Values_Extension(*q);
    x[0] = x[1] = 0.0f;
    if (!Is_Tsv_Lines_Applicable(d, 0, name)) return 2;
    x[0] = x[1] = 1.0f;
    // Only the low 20 bits of the option word survive; the filled mark lies above them and is set
    // in every case. For example 0x300005 becomes 0x1000005.
    q->shape_word = ((option_word ? *option_word : 0) & 0xFFFFF) | TSV_SHAPE_MODEL_FILLED;
    return 5;
}

// Works on the result as it stands, without resetting it. The yield strength limits[1] is the
// handle's key, so a new strength reopens the component. TSV_LINES_COMPUTED is set before the
// method runs and shows only that a handle was there; success is told by the return value.
int Calc_Tsv_Lines_Core(const TsvForces* forces, const TsvLimits* limits, const TsvLinesOptions* options,
                        TsvLinesResult* result, std::unique_ptr<TsvLineList>* list_out) {
    if (!forces || !limits || !result) return 0;
    void* handle = Get_Line_Method_Handle((*limits)[1]);
    if (!handle) return 0;
    result->flags |= TSV_LINES_COMPUTED;
    const DwqbSectionValuesRecord& D = Dwqb_Section_Values;
    TsvLinesOptions o;
    // Works on a copy, so the warping bit set below never reaches the caller's options.
    if (options) {
        o = *options;
    } else {
        Take_Section_Axes(o);
    }
    // warping that the torsion constant outweighs over the reference length is left out
    if (!(o.word & 0x5) && D.Iw <= o.L * o.L * D.It * 4.1666666666666667e-07) o.word |= 0x1;
    // By now bit 0x1 is set if Iw <= L² · It / 2,400,000, unless 0x1 or 0x4 was already given.
    // With L = 600 and It = 10 the limit is 1.5. Iw and It come from the global
    // Dwqb_Section_Values, which must hold the section being checked.
    return Run_Line_Method(handle, &o, forces, limits, result, list_out);
}

int Calc_Tsv_Lines(const TsvForces* forces, const TsvLimits* limits, const TsvLinesOptions* options,
                   TsvLinesResult* result, std::unique_ptr<TsvLineList>* list_out) {
    if (!result) return 0;
    *result = TsvLinesResult{};
    // Set before the input checks, so after an early return the caller finds U_pl = -1 and no
    // computed flag instead of old values.
    result->U_pl = -1.0;
    if (!forces || !limits) return 0;
    return Calc_Tsv_Lines_Core(forces, limits, options, result, list_out);
}

int Calc_Tsv_Lines_For_Request(const TsvForces* forces, const TsvLimits* limits, const SteelSectionDescription*,
                               const SteelSectionRequest* request, int, TsvLinesResult* result, std::unique_ptr<TsvLineList>* list_out) {
    TsvLinesOptions o;
    o.word = request ? request->shape_word : 0;
    Take_Section_Axes(o);
    return Calc_Tsv_Lines(forces, limits, &o, result, list_out);
}

namespace {

// Both forms take seven characters after the prefix, which keeps the columns aligned. A negative
// part means an undivided line; number 7 with part 2 prints as "7c:".
void Label(std::FILE* f, const char* p, const TsvLine& l, bool leading_blank) {
    if (l.part < 0) std::fprintf(f, leading_blank ? " %s%3d:   " : "%s%3d:   ", p, l.number);
    else std::fprintf(f, leading_blank ? " %s%3d%c:  " : "%s%3d%c:  ", p, l.number, 'a' + l.part);
}

}  // namespace

// The line tables need the computed flag and a list, the load factor needs only the valid flag.
// Returns 1 even if neither block is printed. Moments are scaled by 0.01 from kNcm to kNm.
int Write_Tsv_Lines_Report(std::FILE* f, int, const char* prefix, const TsvForces* forces, const TsvLinesResult* r,
                           const TsvLineList* list) {
    if (!f || !r) return 0;
    const char* p = prefix ? prefix : "";
    if ((r->flags & TSV_LINES_COMPUTED) && list) {
        // The literal is split before "en" because the hex escape would otherwise take the e as a
        // further digit.
        std::fprintf(f, "%sSchnittgr\x94\xE1" "en bzgl. yz-Richtung in kN, m:  My = %.2f,  Mz = %.2f,  Vy = %.2f,  Vz = %.2f\n", p,
                     r->M_y * 0.01, r->M_z * 0.01, r->V_y, r->V_z);
        if (list->records.empty() || list->count <= 0) {
            std::fprintf(f, "%sAusnutzungen der Linien des Querschnitts\n", p);
        } else {
            std::fprintf(f, "%sTeilschnittgr\x94\xE1" "en der Linien des Querschnitts in kN, m:\n", p);
            // The record array may be longer than count, since a reused list does not shrink; the
            // smaller of the two bounds the loop.
            const int n = std::min<int>(list->count, static_cast<int>(list->records.size()));
            for (int i = 0; i < n; ++i) {
                const TsvLine& l = list->records[static_cast<std::size_t>(i)];
                Label(f, p, l, false);
                if (l.kind == 1) std::fprintf(f, "Schweissnaht:");
                else std::fprintf(f, "N = %.2f,  My = %.2f,  Mz = %.2f,", l.N, l.M_y * 0.01, l.M_z * 0.01);
                std::fprintf(f, "  Vy = %.2f,  Vz = %.2f,  T = %.2f\n", l.V_y, l.V_z, l.T * 0.01);
            }
            std::fprintf(f, "%sAusnutzungen der Linien des Querschnitts\n", p);
            for (int i = 0; i < n; ++i) {
                const TsvLine& l = list->records[static_cast<std::size_t>(i)];
                Label(f, p, l, false);
                if (l.kind == 1) std::fprintf(f, "Schweissnaht:  U\xCE\\%s\xCEr = U = %.3f\n", "\xD6", l.U);
                else
                    std::fprintf(f, "U\xCE\\%s\xCEr = %.3f,  U\xCE\\%s\xCEr = %.3f,  U = %.3f\n", "\xCC", l.U_sigma, "\xD6",
                                 l.U_tau, l.U);
            }
        }
    }
    if (r->flags & TSV_LINES_VALID) {
        std::fprintf(f, "%smax. Lastfaktor (plast.): f\xCE\\pl\xCEr = %.3f\n", p, r->f_pl);
        if (r->flags & TSV_LINES_NO_WARPING) {
            // The forces must be those of the calculation. The imbalance is the applied bimoment
            // times the load factor, less B_R, in kNm2: 20000 · 1.5 - 10000 = 20000 kNcm2 prints
            // as 2.000.
            const double Mw = forces ? (*forces)[7] : 0.0;
            std::fprintf(f, "%sVerw\x94lbungsungleichgewicht im Grenzzustand:  %sB = %.3f kNm\xCE/2\xCEr\n", p, "\xA3",
                         (Mw * r->f_pl - r->B_R) * 0.0001);
            std::fprintf(f, "%sAusnutzung", p);
            std::fprintf(f, " (ohne Verw\x94lbungsgleichgewicht)");
        } else {
            std::fprintf(f, "%sAusnutzung", p);
        }
        std::fprintf(f, ":  U\xCE\\pl\xCEr = %.3f\n", r->U_pl);
    }
    return 1;
}

int Write_Tsv_Lines_Geometry(std::FILE* f, int, const char* prefix) {
    if (!f) return 0;
    const char* p = prefix ? prefix : "";
    const TsvForces F{100, 0, 0, 0, 0, 0, 0, 0};
    const TsvLimits L{23.5, 23.5};
    TsvLinesResult r;
    std::unique_ptr<TsvLineList> list;
    const int ok = Calc_Tsv_Lines_Core(&F, &L, nullptr, &r, &list);
    int printed = 0;
    if (ok && list) {
        std::fprintf(f, " %sLinien des Querschnitts:\n", p);
        const int n = std::min<int>(list->count, static_cast<int>(list->records.size()));
        for (int i = 0; i < n; ++i) {
            const TsvLine& l = list->records[static_cast<std::size_t>(i)];
            Label(f, p, l, true);
            std::fprintf(f, "y\xCE\\s\xCEr = %.2f cm,  z\xCE\\s\xCEr = %.2f cm,  w\xCE\\s\xCEr = %.2f cm\xCE/2\xCEr,  t = %.2f cm,  b = %.2f cm,  %s = %.2f \xF8\n",
                         l.y_s, l.z_s, l.w_s, l.t, l.b, "\xBA", l.angle * 57.29577951308232);
        }
        printed = 1;
    }
    Free_Tsv_Line_List(list);
    return printed;
}

// Only grows: with capacity 40, a request for 25 leaves 40 records in place. The caller must set
// count itself. Growth can move the records and so invalidate pointers to them. Returns null when
// memory runs out.
TsvLineList* Alloc_Tsv_Line_List(std::unique_ptr<TsvLineList>& list, int count) {
    try {
        if (!list) list = std::make_unique<TsvLineList>();
        if (list->capacity < count) {
            list->records.resize(static_cast<std::size_t>(count));
            list->capacity = count;
        }
        return list.get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Free_Tsv_Line_List(std::unique_ptr<TsvLineList>& list) { list.reset(); }

// Returns the first record with this number, so of several parts sharing it only the first is
// found. The pointer belongs to the list and ends with it.
TsvLine* Find_Tsv_Line(TsvLineList* list, int number) {
    if (!list) return nullptr;
    for (int i = 0; i < list->count && i < static_cast<int>(list->records.size()); ++i)
        if (list->records[static_cast<std::size_t>(i)].number == number) return &list->records[static_cast<std::size_t>(i)];
    return nullptr;
}
