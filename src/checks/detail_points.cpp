// Detail check points ("Detailnachweispunkte"): places of the beam for which
// the print list gives a detailed account.

#include "checks/detail_points.h"

#include <cstdio>

#include "platform/number_format.h"
#include "base/read_ranges.h"
#include "base/record_lines.h"
#include "base/textfile.h"
#include "model/bars.h"
#include "solver/solver.h"

namespace {

DetailPointState g_points;

double Absolute_X(const DetailBarPoint& p, const BeamBar& bar) {
    return p.from_end ? bar.start_x + (bar.length - p.s) : bar.start_x + p.s;
}

bool Print_Scope(std::FILE* f, const DetailScope& s) {
    return Num_Fprintf(f, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d", s[0], s[1], s[2], s[3], s[4],
                         s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12], s[13], s[14], s[15], s[16], s[17]) > 0;
}

// Fifteen values (indices 0-14); for a version above 1 three more (15-17),
// else 15-17 from the bar default as it stands. False when the block ends
// before the scope does: a cut block is not read as defaults.
bool Read_Scope(std::FILE* f, int version, DetailScope& s) {
    for (std::size_t i = 0; i < 15; ++i)
        if (!Scan_Decimal_Int(f, s[i])) return false;
    if (version > 1) {
        for (std::size_t i = 15; i < DETAIL_SCOPE_SIZE; ++i)
            if (!Scan_Decimal_Int(f, s[i])) return false;
    } else {
        for (std::size_t i = 15; i < DETAIL_SCOPE_SIZE; ++i) s[i] = g_points.bar_default[i];
    }
    return true;
}

// Whether a count is one a block can hold.
bool Count_In_Range(int n) { return n >= 0 && n <= DETAIL_POINTS_MAX; }

}  // namespace

BeamBar* Detail_Record_Of(int number, bool with_end_node) {
    const auto& list = Bar_List_State().Beam_Bar_List;
    std::size_t n = list.size();
    if (!with_end_node && n > 0) --n;  // the closing record is no bar
    for (std::size_t i = 0; i < n; ++i)
        if (list[i] && list[i]->number == number) return list[i].get();
    return nullptr;
}

DetailPointState& Detail_Points() { return g_points; }
void Reset_Detail_Points() { g_points = DetailPointState{}; }

int Write_SpecialPoints_Section(std::FILE* f) {
    if (!f) return 0;
    std::fprintf(f, "\n#SPECIALPOINTS 2\n");
    std::fprintf(f, "%d %d\n", static_cast<int>(g_points.node_points.size()),
                 static_cast<int>(g_points.bar_points.size()));
    for (const DetailNodePoint& p : g_points.node_points) {
        std::fprintf(f, "%5d %d    ", p.node, p.mode);
        Print_Scope(f, p.scope);
        std::fputc('\n', f);
    }
    for (const DetailBarPoint& p : g_points.bar_points) {
        std::fprintf(f, "%5d %9.3f %d %d    ", p.bar, p.s, p.from_end, p.mode);
        Print_Scope(f, p.scope);
        std::fputc('\n', f);
    }
    Print_Scope(f, g_points.node_default);
    std::fputc('\n', f);
    Print_Scope(f, g_points.bar_default);
    std::fputc('\n', f);
    return std::ferror(f) ? 0 : 1;
}

int Read_SpecialPoints_Section(std::FILE* f) {
    g_points.node_points.clear();
    g_points.bar_points.clear();
    if (!f) return 0;
    int version = 0;
    // The search starts at the top of the file; without a block the stream
    // goes back to where the caller left it, so that later sections read on.
    const long start = std::ftell(f);
    if (!Find_Keyword_Value("#SPECIALPOINTS", f, &version)) {
        if (std::ferror(f)) return 0;
        if (start >= 0) std::fseek(f, start, SEEK_SET);
        return 1;
    }
    // The keyword line was read whole, the version by a line parser: keyword
    // and version, as this program writes them. A keyword without version
    // stands only in files of older formats, which are not held to these
    // lines; in a current file it would have the block read as version 0
    // and its last lines taken for the view settings.
    Record_End(f, 2, 1);
    // Once the keyword stands there the whole block must follow: a block cut
    // anywhere is a read error, never the rest read as defaults (a save
    // would then lose what was cut off).
    // Versions 0 to 2 are this block's; another one is not read as one of them.
    if (!Check_Read_Int("Version der Detailnachweispunkte", version, 0, 2)) return 0;
    int n_nodes = 0, n_bars = 0;
    if (!Scan_Decimal_Int(f, n_nodes) || !Scan_Decimal_Int(f, n_bars)) return 0;
    Record_End(f, 2);
    if (!Count_In_Range(n_nodes) || !Count_In_Range(n_bars)) return 0;
    g_points.node_points.assign(static_cast<std::size_t>(n_nodes), DetailNodePoint{});
    g_points.bar_points.assign(static_cast<std::size_t>(n_bars), DetailBarPoint{});
    for (DetailNodePoint& p : g_points.node_points) p.scope = g_points.node_default;
    for (DetailBarPoint& p : g_points.bar_points) p.scope = g_points.bar_default;

    // One line per point: a node with its mode and scope, a bar point with
    // its place, side and mode and scope (version 0: the node, the bar and
    // place alone); then, since version 1, the node and the bar default
    // scope on a line each.
    const int scope = version > 1 ? DETAIL_SCOPE_SIZE : 15;
    bool ok = true;
    for (DetailNodePoint& p : g_points.node_points) {
        ok = ok && Scan_Decimal_Int(f, p.node);
        if (version >= 1) ok = ok && Scan_Decimal_Int(f, p.mode) && Read_Scope(f, version, p.scope);
        if (ok) Record_End(f, version >= 1 ? 2 + scope : 1);
    }
    for (DetailBarPoint& p : g_points.bar_points) {
        ok = ok && Scan_Decimal_Int(f, p.bar) && Scan_Double(f, p.s);
        if (version >= 1)
            ok = ok && Scan_Decimal_Int(f, p.from_end) && Scan_Decimal_Int(f, p.mode) && Read_Scope(f, version, p.scope);
        if (ok) Record_End(f, version >= 1 ? 4 + scope : 2);
    }
    if (version >= 1) {
        ok = ok && Read_Scope(f, version, g_points.node_default);
        if (ok) Record_End(f, scope);
        ok = ok && Read_Scope(f, version, g_points.bar_default);
        if (ok) Record_End(f, scope);
    }
    return ok && !std::ferror(f) ? 1 : 0;
}

bool Is_Valid_Detail_Node_Point(const DetailNodePoint& p) { return Detail_Record_Of(p.node, true) != nullptr; }
bool Is_Valid_Detail_Bar_Point(const DetailBarPoint& p) { return Detail_Record_Of(p.bar, false) != nullptr; }

int Count_Detail_Bar_Points() {
    int n = 0;
    for (const DetailBarPoint& p : g_points.bar_points)
        if (Is_Valid_Detail_Bar_Point(p)) ++n;
    return n;
}

int Get_Detail_Bar_Point(int k, BeamBar** bar, double* x, const DetailScope** scope, int* scope_count) {
    if (k < 0) return 0;
    for (const DetailBarPoint& p : g_points.bar_points) {
        BeamBar* b = Detail_Record_Of(p.bar, false);
        if (!b) continue;
        if (k-- > 0) continue;
        if (bar) *bar = b;
        if (x) *x = Absolute_X(p, *b);
        if (scope) *scope = &p.scope;
        if (scope_count) *scope_count = DETAIL_SCOPE_SIZE;
        return 1;
    }
    return 0;
}

int Count_Detail_Node_Points() {
    int n = 0;
    for (const DetailNodePoint& p : g_points.node_points)
        if (Is_Valid_Detail_Node_Point(p)) ++n;
    return n;
}

int Get_Detail_Node_Point(int k, BeamBar** record, const DetailScope** scope, int* scope_count) {
    if (k < 0) return 0;
    for (const DetailNodePoint& p : g_points.node_points) {
        BeamBar* b = Detail_Record_Of(p.node, true);
        if (!b) continue;
        if (k-- > 0) continue;
        if (record) *record = b;
        if (scope) *scope = &p.scope;
        if (scope_count) *scope_count = DETAIL_SCOPE_SIZE;
        return 1;
    }
    return 0;
}

int Add_Detail_Points_To_Solver() {
    for (const DetailBarPoint& p : g_points.bar_points)
        if (const BeamBar* b = Detail_Record_Of(p.bar, false)) Find_Or_Split_Element(Absolute_X(p, *b));
    return 1;
}

int Write_SpecialPoints_Export(std::FILE* f) {
    if (!f) return 0;
    std::fprintf(f, "\nSPECIALPOINTS\n");
    std::fprintf(f, " %d /\n", Count_Detail_Node_Points());
    for (const DetailNodePoint& p : g_points.node_points)
        if (Is_Valid_Detail_Node_Point(p)) std::fprintf(f, "%5d /\n", p.node);
    std::fprintf(f, " %d /\n", Count_Detail_Bar_Points());
    for (const DetailBarPoint& p : g_points.bar_points)
        if (const BeamBar* b = Detail_Record_Of(p.bar, false))
            std::fprintf(f, "%5d %f /\n", p.bar, p.from_end ? b->length - p.s : p.s);
    return std::ferror(f) ? 0 : 1;
}
