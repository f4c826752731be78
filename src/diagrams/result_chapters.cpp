// The result part of the print list: a print file of its own ("_ERG.KAV" in the
// component folder) with the chapters of load-case results, action results and
// design-check results, each a fixed list of items (XY plots along the beam,
// the beam line table, the support table and the fastener table), gated by the
// print selection and by the results available.

#include "diagrams/result_chapters.h"

#include <cstdio>
#include <new>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/component_files.h"
#include "calc/result_views.h"
#include "checks/check_notes.h"
#include "checks/fire_chapter_lines.h"
#include "checks/check_runs.h"
#include "diagrams/selection_query.h"
#include "diagrams/table_formats.h"
#include "diagrams/value_tables.h"
#include "diagrams/view_messages.h"
#include "geometry/geo_group.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "printlist/kav_reader.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "solver/envelopes.h"
#include "solver/solver.h"
#include "views/beam_view.h"
#include "views/view_table_hooks.h"

// Builds the result part of the print list in memory and saves it as one component file.
// Write_Result_Part_File opens a memory stream and runs Holzprv_Print_Results on it inside a beam
// view; that prepares the arrays of a chapter and hands them to Holzprv_Print_Result_Items, which
// walks the fixed item list of the chapter type. Current_Result_Arrays tells the heading and value
// code which chapter is being written, so it must be set before an item prints.
// Chapter_Heading_State holds 1 while a chapter's main heading is still due and 2 once it is
// written. The last section connects the solver results and the table formats to the beam view.
std::array<int, 9> Chapter_Heading_State{1, 1, 1, 1, 1, 1, 1, 1, 1};
// Set to 0 before the items of a chapter run and to 1 by Holzprv_Print_Chapter_Heading, so the
// headings need to be written only once, when the first item has something to print.
int Result_Item_Heading_Done = 0;

namespace {

// ---- Rows: the result quantities the items name ----

const ResultTableDescriptor* table(const char* name, int id) { return Find_Result_Table_Descriptor(name, id); }

// Rows live as long as the process; items point at them.
const ResultItemRow* row(const char* longName, const ResultTableDescriptor* t) {
    // The vector holds owning pointers, not rows, because items keep the raw address: growing the
    // vector moves the pointers but leaves the rows where they are.
    static std::vector<std::unique_ptr<ResultItemRow>> rows;
    rows.push_back(std::make_unique<ResultItemRow>(ResultItemRow{longName, t, nullptr}));
    return rows.back().get();
}
const ResultItemRow* plotRow(const char* longName, const ResultPlotDescriptor* p) {
    static std::vector<std::unique_ptr<ResultItemRow>> rows;
    rows.push_back(std::make_unique<ResultItemRow>(ResultItemRow{longName, nullptr, p}));
    return rows.back().get();
}

// Finds a plot by its format name and, where that name has several forms, by its curve count:
// XY_BEAM_XSchni is asked for with 6 curves by the action chapter and with 2 by the fire chapter.
// The default of -1 takes the first form of that name; null when none fits.
const ResultPlotDescriptor* plotOf(const char* name, int curves = -1) {
    for (const auto& d : Result_Plot_Descriptors())
        if (std::string_view(d.formatName) == name && (curves < 0 || d.curveCount == curves)) return &d;
    return nullptr;
}

// A plot carries one filter entry for each selection key, unlike a table, which has a single key.
// The kind set here decides which printing function Holzprv_Print_Result_Items calls.
ResultChapterItem plotItem(const ResultItemRow* r, std::vector<ResultSelectionFilter> filter) {
    ResultChapterItem i;
    i.kind = RESULT_ITEM_PLOT;
    i.row = r;
    i.filter = std::move(filter);
    return i;
}

// The row r is the item's default form. With hasVariants set, the four variants offer other forms
// of the same table; a list that leaves both arguments out is fixed to r, as the fire chapter does
// with bX[3].
ResultChapterItem tableItem(int kind, const ResultItemRow* r, int key, int avail,
                            std::array<const ResultItemRow*, 4> variants = {}, bool hasVariants = false) {
    ResultChapterItem i;
    i.kind = kind;
    i.row = r;
    i.filter = {{key, avail}};
    i.variants = variants;
    i.hasVariants = hasVariants;
    return i;
}

// Gives each key the same availability mask, 0 by default. Plots whose curves depend on different
// checks write their pairs out instead.
std::vector<ResultSelectionFilter> keys(std::initializer_list<int> ks, int avail = 0) {
    std::vector<ResultSelectionFilter> f;
    for (int k : ks) f.push_back({k, avail});
    return f;
}

struct ChapterLists {
    std::vector<ResultChapterItem> loadCase, action, uls, rare, quasi, fire, ec5, summary;
};

// The lists are built once, on the first call, and never change afterwards, so the spans given out
// by Result_Chapter_Items stay valid. They hold every item a chapter can have; selection and
// available results are looked at only when printing, so nothing has to be rebuilt when the user
// changes the selection.
const ChapterLists& lists() {
    static const ChapterLists L = [] {
        ChapterLists c;
        const std::string sForces = Cp850("Schnittgrößen"), sSupports = Cp850("Lagerkräfte"),
                          sFasteners = Cp850("Dübelkräfte"), sUtil = Cp850("Dübelausnutzung");
        // Static, because the four name pointers taken below go into rows that live as long as the
        // process; pointers into the local strings above would dangle once this function returned.
        static const std::string names[] = {sForces, sSupports, sFasteners, sUtil};
        const char* forces = names[0].c_str();
        const char* supports = names[1].c_str();
        const char* fasteners = names[2].c_str();
        const char* fastenerUtil = names[3].c_str();

        // Load cases.
        auto bSchni = std::array<const ResultItemRow*, 4>{
            row(forces, table("B_SCHNI_H_L_R", 0x8001)), row(forces, table("B_SCHNI_H_L", 0x8002)),
            row(forces, table("B_SCHNI_H_R", 0x8003)), row(forces, table("B_SCHNI_H", 0x8004))};
        auto cSchni = std::array<const ResultItemRow*, 4>{
            row(supports, table("C_SCHNI_H_L_R", 0x10000)), row(supports, table("C_SCHNI_H_L", 0x10001)),
            row(supports, table("C_SCHNI_H_R", 0x10002)), row(supports, table("C_SCHNI_H", 0x10003))};
        // The fastener tables have no form without a side, so the fourth place is null and whoever
        // picks a variant must expect that.
        auto sSchni = std::array<const ResultItemRow*, 4>{row(fasteners, table("S_SCHNI_L_R", 0x20000)),
                                                          row(fasteners, table("S_SCHNI_L", 0x20001)),
                                                          row(fasteners, table("S_SCHNI_R", 0x20002)), nullptr};
        // The order of the items is the order on paper. The keys of this chapter lie in the 2000
        // range, and the action chapter repeats the same endings from 6000 on: 2701 and 6701 for
        // the deflection plot, 2231 and 6231 for the force table.
        c.loadCase = {plotItem(plotRow("Durchbiegung", plotOf("XY_BEAM_Durch")), keys({2701})),
                      tableItem(RESULT_ITEM_BEAM_TABLE, row("Durchbiegung", table("B_DURCH", 0x8000)), 2230, 0),
                      plotItem(plotRow(forces, plotOf("XY_BEAM_Schni")), keys({2712, 2702, 2722, 2713, 2703, 2723})),
                      tableItem(RESULT_ITEM_BEAM_TABLE, bSchni[0], 2231, 0, bSchni, true),
                      tableItem(RESULT_ITEM_SUPPORT_TABLE, cSchni[0], 2401, 0, cSchni, true),
                      tableItem(RESULT_ITEM_FASTENER_TABLE, sSchni[0], 2421, 0x4, sSchni, true)};

        // Actions and the force parts of the check chapters.
        auto bX = std::array<const ResultItemRow*, 4>{
            row(forces, table("B_XSCHNI_H_L_R", 0x8006)), row(forces, table("B_XSCHNI_H_L", 0x8007)),
            row(forces, table("B_XSCHNI_H_R", 0x8008)), row(forces, table("B_XSCHNI_H", 0x8009))};
        auto cX = std::array<const ResultItemRow*, 4>{
            row(supports, table("C_XSCHNI_H_L_R", 0x10004)), row(supports, table("C_XSCHNI_H_L", 0x10005)),
            row(supports, table("C_XSCHNI_H_R", 0x10006)), row(supports, table("C_XSCHNI_H", 0x10007))};
        auto sX = std::array<const ResultItemRow*, 4>{row(fasteners, table("S_XSCHNI_L_R", 0x20003)),
                                                      row(fasteners, table("S_XSCHNI_L", 0x20004)),
                                                      row(fasteners, table("S_XSCHNI_R", 0x20005)), nullptr};
        // The rows for forces and deflections are made once and shared by several chapters; only
        // the keys differ from chapter to chapter. Changing one of these rows changes each chapter
        // that uses it.
        const ResultItemRow* xSchniPlot = plotRow(forces, plotOf("XY_BEAM_XSchni", 6));
        const ResultItemRow* nDurchPlot = plotRow("Durchbiegung", plotOf("XY_BEAM_NDurch"));
        const ResultItemRow* nDurch = row("Durchbiegung", table("B_NDURCH", 0x8005));
        // Returns two items, the force plot at index 0 and the force table at index 1. For base
        // 15000 the table gets key 15231. Callers overwrite the plot's filter by position, so this
        // order must stay.
        auto forceItems = [&](int base) {
            // Items 2 … 5 of the action chapter with the keys of a chapter.
            return std::vector<ResultChapterItem>{
                plotItem(xSchniPlot, keys({base + 712, base + 702, base + 722, base + 713, base + 703, base + 723})),
                tableItem(RESULT_ITEM_BEAM_TABLE, bX[0], base + 231, 0, bX, true)};
        };
        // Takes the full key, not a base: the action chapter passes 6401, the deflection chapters
        // base + 401. The same holds for the fastener item below.
        auto supportItem = [&](int key) { return tableItem(RESULT_ITEM_SUPPORT_TABLE, cX[0], key, 0, cX, true); };
        auto fastenerItem = [&](int key) { return tableItem(RESULT_ITEM_FASTENER_TABLE, sX[0], key, 0x4, sX, true); };
        // B_XDURCH here and B_NDURCH above share the id 0x8005, so only the format name tells the
        // two tables apart in the lookup.
        c.action = {plotItem(plotRow("Durchbiegung", plotOf("XY_BEAM_XDurch")), keys({6701})),
                    tableItem(RESULT_ITEM_BEAM_TABLE, row("Durchbiegung", table("B_XDURCH", 0x8005)), 6230, 0),
                    plotItem(xSchniPlot, keys({6712, 6702, 6722, 6713, 6703, 6723})),
                    tableItem(RESULT_ITEM_BEAM_TABLE, bX[0], 6231, 0, bX, true), supportItem(6401), fastenerItem(6421)};

        // Load-bearing capacity.
        auto sNwtf = std::array<const ResultItemRow*, 4>{row(fastenerUtil, table("S_NWTF_L_R", 0x20006)),
                                                         row(fastenerUtil, table("S_NWTF_L", 0x20007)),
                                                         row(fastenerUtil, table("S_NWTF_R", 0x20008)), nullptr};
        c.uls = {plotItem(nDurchPlot, keys({15701})), tableItem(RESULT_ITEM_BEAM_TABLE, nDurch, 15230, 0)};
        for (auto& i : forceItems(15000)) c.uls.push_back(i);
        // Index 2 is the force plot: the deflection plot and its table are at 0 and 1, and
        // forceItems puts its plot first. The side keys of the check chapters end in 722 and 742,
        // where forceItems gives 712 and 722, so its filter has to be replaced. An item inserted
        // further up would make this hit the wrong one.
        c.uls[2].filter = keys({15722, 15702, 15742, 15723, 15703, 15743});
        // Each curve has its own mask. They all contain 0x100 for the load-bearing check, and
        // curves that need more add a bit: 0x110, 0x120, 0x140 or 0x180.
        c.uls.push_back(plotItem(plotRow("Nachweis", plotOf("XY_BEAM_NWTF")),
                                 {{15727, 0x110}, {15730, 0x140}, {15707, 0x100}, {15747, 0x120}, {15750, 0x180},
                                  {15728, 0x110}, {15731, 0x140}, {15708, 0x100}, {15748, 0x120}, {15751, 0x180},
                                  {15732, 0x140}, {15752, 0x180}, {15726, 0x110}, {15706, 0x100}, {15746, 0x120},
                                  {15729, 0x110}, {15733, 0x140}, {15709, 0x100}, {15749, 0x120}, {15753, 0x180},
                                  {15791, 0x100}}));
        // HL and SL share the selection key 15241, and HR and SR below share 15242. The mask
        // separates them: 0x110 against 0x140, and 0x120 against 0x180, so one choice of the user
        // can bring either table, depending on the results there are.
        c.uls.push_back(tableItem(RESULT_ITEM_BEAM_TABLE, row("Nachweis HL", table("B_NWTF_HL", 0x800b)), 15241, 0x110));
        c.uls.push_back(tableItem(RESULT_ITEM_BEAM_TABLE, row("Nachweis SL", table("B_NWTF_SL", 0x800d)), 15241, 0x140));
        c.uls.push_back(tableItem(RESULT_ITEM_BEAM_TABLE, row("Nachweis H", table("B_NWTF_H", 0x800a)), 15240, 0x100));
        c.uls.push_back(tableItem(RESULT_ITEM_BEAM_TABLE, row("Nachweis HR", table("B_NWTF_HR", 0x800c)), 15242, 0x120));
        c.uls.push_back(tableItem(RESULT_ITEM_BEAM_TABLE, row("Nachweis SR", table("B_NWTF_SR", 0x800e)), 15242, 0x180));
        c.uls.push_back(tableItem(RESULT_ITEM_BEAM_TABLE, row("Ausnutzung", table("B_XU", 0x800f)), 15259, 0x100));
        c.uls.push_back(supportItem(15401));
        c.uls.push_back(fastenerItem(15421));
        // The mask joins 0x100, the load-bearing check, with 0x4, the bit the other fastener
        // tables carry.
        c.uls.push_back(tableItem(RESULT_ITEM_FASTENER_TABLE, sNwtf[0], 15440, 0x104, sNwtf, true));

        // Deflections. The utilisation tables of the deflection checks
        // depend on a deflection check (0x200), not on the load-bearing one.
        auto deflection = [&](int base, const char* plotName, std::vector<ResultSelectionFilter> curves,
                              const char* tableName, int tableId, int tableAvail, int xuId, int xuAvail) {
            std::vector<ResultChapterItem> v = forceItems(base);
            // As in the load-bearing chapter, the force plot gets the side keys ending in 722 and
            // 742. Here it is at index 0, because v starts with the force items and has no
            // deflection items before them. For base 16000 the first key becomes 16722.
            v[0].filter = keys({base + 722, base + 702, base + 742, base + 723, base + 703, base + 743});
            v.push_back(plotItem(plotRow("Durchbiegungsnachweis", plotOf(plotName)), std::move(curves)));
            v.push_back(tableItem(RESULT_ITEM_BEAM_TABLE, row("Durchbiegungsnachweis", table(tableName, tableId)),
                                  base + 240, tableAvail));
            // B_XU is one format name with several ids: 0x8011, 0x8013 and 0x8016 for the three
            // deflection chapters, 0x800f for load-bearing and fire, 0x8014 for the summary. The
            // id must therefore come from the caller; the name alone would not find the right
            // table.
            v.push_back(tableItem(RESULT_ITEM_BEAM_TABLE, row("Ausnutzung", table("B_XU", xuId)), base + 259, xuAvail));
            v.push_back(supportItem(base + 401));
            v.push_back(fastenerItem(base + 421));
            return v;
        };
        c.rare = deflection(16000, "XY_BEAM_NWDS",
                            {{16761, 0x400}, {16762, 0x400}, {16763, 0x800}, {16764, 0x800}, {16791, 0x200}}, "B_NWDS",
                            0x8010, 0x200, 0x8011, 0x200);
        c.quasi = deflection(17000, "XY_BEAM_NWDQ", {{17761, 0x1000}, {17762, 0x1000}, {17791, 0x1000}}, "B_NWDQ",
                             0x8012, 0x1000, 0x8013, 0x1000);
        // The EC5 chapter uses base 16000 like the rare one, so both answer to the same selection
        // keys. It also takes the curves 17761 and 17762 of the quasi-permanent chapter, since
        // under EC5 one chapter covers both; Holzprv_Print_Results never prints it together with
        // the other two.
        c.ec5 = deflection(16000, "XY_BEAM_NWD5",
                           {{16761, 0x400}, {16762, 0x400}, {16763, 0x800}, {16764, 0x800}, {17761, 0x1000},
                            {17762, 0x1000}, {16791, 0x200}},
                           "B_NWD5", 0x8015, 0x200, 0x8016, 0x200);

        // Fire.
        c.fire = {plotItem(nDurchPlot, keys({18701})),
                  tableItem(RESULT_ITEM_BEAM_TABLE, nDurch, 18230, 0),
                  plotItem(plotRow(forces, plotOf("XY_BEAM_XSchni", 2)), keys({18702, 18703})),
                  tableItem(RESULT_ITEM_BEAM_TABLE, bX[3], 18231, 0),
                  plotItem(plotRow("Brandschutznachweis", plotOf("XY_BEAM_NWBS")),
                           keys({18707, 18708, 18706, 18709}, 0x10000)),
                  tableItem(RESULT_ITEM_BEAM_TABLE, row("Nachweis H", table("B_NWTF_H", 0x800a)), 18240, 0x10000),
                  tableItem(RESULT_ITEM_BEAM_TABLE, row("Ausnutzung", table("B_XU", 0x800f)), 18259, 0x10000),
                  supportItem(18401)};

        // Summary.
        c.summary = {plotItem(plotRow("Ausnutzung", plotOf("XY_BEAM_XU")), {{5201, 0x4000}}),
                     tableItem(RESULT_ITEM_BEAM_TABLE, row("Ausnutzung", table("B_XU", 0x8014)), 5259, 0x4000),
                     // built-up sections: web buckling (where it is checked) and
                     // joints, with the table above; one of the two has values
                     tableItem(RESULT_ITEM_BEAM_TABLE,
                               row("Ausnutzung Stegbeulen und Verbindung", table("B_XUSV", 0x8018)), 5259, 0x4000),
                     tableItem(RESULT_ITEM_BEAM_TABLE, row("Ausnutzung Verbindung", table("B_XUV", 0x8019)), 5259,
                               0x4000),
                     tableItem(RESULT_ITEM_FASTENER_TABLE, row(fastenerUtil, table("S_XU", 0x20009)), 5459, 0x8000)};
        return c;
    }();
    return L;
}

// Gives the place of a chapter type in Chapter_Heading_State and in the heading texts, or -1 for
// an unknown type. The rare and the EC5 deflection chapter share place 5, so they also share the
// state of their main heading. A new place needs both arrays extended.
int headingIndex(int type) {
    switch (type) {
    case CHAPTER_SYSTEM: return 0;
    case CHAPTER_LOAD_CASE: return 1;
    case CHAPTER_SUMMARY: return 2;
    case CHAPTER_ACTION: return 3;
    case CHAPTER_ULS: return 4;
    case CHAPTER_DEFLECTION_RARE:
    case CHAPTER_DEFLECTION_EC5: return 5;
    case CHAPTER_DEFLECTION_QUASI: return 6;
    case CHAPTER_FIRE: return 7;
    case CHAPTER_VIBRATION: return 8;
    default: return -1;
    }
}

bool selected(int key) { return Psl_Is_Selected(0, key) != 0; }

// A numbered heading (level 1 or 2) as the print list writes it, into the
// result part's C stream; the item heading is literal text (a '%' in a name
// stays).
bool heading(std::FILE* file, int level, const std::string& text) {
    // The heading is formed in a stream of its own and then copied as finished text, because the
    // print list writes to a KavStream and the result part to a C stream.
    KavStream s;
    Kav_Heading(&s, level, "%s", text.c_str());
    return TableOutput(file).write(s.Text());
}

// Is the chapter of these keys wanted: any key of the first list, or one of
// the reinforcement keys when that reinforcement has results (variant 0).
bool wanted(int base) {
    // Only the load-case and action chapters are gated here, with base 2000 and 6000. For 2000 the
    // loop asks for 2701, 2702, 2703, 2230, 2231 and 2401; any one is enough, and the items then
    // sort out for themselves what is printed.
    const int variant = Component_Settings().Component_Variant;
    for (int k : {701, 702, 703, 230, 231, 401})
        if (selected(base + k)) return true;
    if (variant != 0) return false;
    // A selected side key counts only if that side has results; otherwise a choice left over from
    // another system would start a chapter with nothing in it.
    if (Is_Result_Available(1) && (selected(base + 712) || selected(base + 713))) return true;
    if (Is_Result_Available(2) && (selected(base + 722) || selected(base + 723))) return true;
    return selected(base + 421);
}

// A fire check asked for but not made (a built-up section has no residual
// section, no fire duration, a charring depth that is no length ...): its
// chapter says why instead of standing as tables of zeros. False when the
// check was made.
bool Fire_Chapter_Not_Made(std::FILE* file) {
    // The two design codes set different flags for a finished fire check, so the flag has to be
    // chosen by the code in force.
    const int made = Design_Code_Is_EC5() ? RESULT_FLAG_EC5_FIRE : RESULT_FLAG_DIN_FIRE;
    if (Check_Run_State().Check_Result_Flags & made) return false;
    bool any = false;
    for (const CheckNote& n : Check_Notes().notes) {
        if (n.group != CheckGroup::Fire) continue;
        // The heading waits for the first fire note, so it appears once however many reasons
        // follow. If there is no such note, the block after the loop writes the heading with a
        // general sentence, so the reader still learns that the check is missing.
        if (!any) heading(file, 1, Result_Chapter_Heading(CHAPTER_FIRE));
        any = true;
        KavStream s;
        Kav_Text(&s, "%s", (Cp850(" Brandschutznachweis nicht bestimmbar: ") + n.reason + ".").c_str());
        TableOutput(file).write(s.Text());
    }
    if (!any) {
        heading(file, 1, Result_Chapter_Heading(CHAPTER_FIRE));
        KavStream s;
        Kav_Text(&s, "%s", Cp850(" Brandschutznachweis nicht bestimmbar: der Nachweis wurde nicht geführt.").c_str());
        TableOutput(file).write(s.Text());
    }
    return true;
}

// The fire chapter's lines above its tables: the residual section the check
// took and, while lateral reinforcements count, their joints and steel sides.
void Fire_Chapter_Lines(std::FILE* file) {
    const ComponentSettings& cs = Component_Settings();
    const bool ec5 = Design_Code_Is_EC5();
    std::vector<std::string> lines = Fire_Residual_Section_Lines(cs, ec5);
    for (std::string& line : Reinforcement_Fire_Check_Lines(cs, ec5)) lines.push_back(std::move(line));
    for (const std::string& line : lines) {
        KavStream s;
        // The lines are converted to code page 850 only here, and go through "%s" so that a
        // percent sign in them is printed as it stands.
        Kav_Text(&s, "%s", Cp850(line).c_str());
        TableOutput(file).write(s.Text());
    }
}

// Whether the fire check found a section charred away to nothing.
bool Fire_Section_Burnt_Through() {
    for (const CheckNote& n : Check_Notes().notes)
        if (n.group == CheckGroup::Fire && n.kind == CheckNoteKind::Failed && n.reason == kBurntThrough) return true;
    return false;
}

// A fire check that found the section burnt through: its stresses and
// utilisations stand for a section that is not there (the failed stand-in
// 99). The chapter says so in place of its tables, under the residual
// section the check took. False when the section was not burnt through.
bool Fire_Chapter_Burnt_Through(std::FILE* file) {
    if (!Fire_Section_Burnt_Through()) return false;
    // The main heading is written directly and Chapter_Heading_State is left alone. That does no
    // harm, because a true return keeps Holzprv_Print_Results from starting the fire chapter,
    // which would write the heading again.
    heading(file, 1, Result_Chapter_Heading(CHAPTER_FIRE));
    Fire_Chapter_Lines(file);
    KavStream s;
    Kav_Text(&s, "%s",
             Cp850(" ╬bBrandschutznachweis nicht erfüllt: der Restquerschnitt ist im Brandfall durchgebrannt; "
                   "ohne Querschnitt gibt es keine Spannungen und Ausnutzungen.╬r")
                 .c_str());
    TableOutput(file).write(s.Text());
    return true;
}

}  // namespace

std::span<const ResultChapterItem> Result_Chapter_Items(int type) {
    const ChapterLists& l = lists();
    // Only the last two digits of the type choose the list, so a type with hundreds added gets the
    // same items. A type without a list, such as the vibration chapter, gives an empty span.
    switch (type % 100) {
    case CHAPTER_LOAD_CASE: return l.loadCase;
    case CHAPTER_ACTION: return l.action;
    case CHAPTER_ULS: return l.uls;
    case CHAPTER_DEFLECTION_RARE: return l.rare;
    case CHAPTER_DEFLECTION_QUASI: return l.quasi;
    case CHAPTER_FIRE: return l.fire;
    case CHAPTER_DEFLECTION_EC5: return l.ec5;
    case CHAPTER_SUMMARY: return l.summary;
    default: return {};
    }
}

const char* Result_Chapter_Heading(int type) {
    static const std::string headings[] = {
        Cp850("Systembeschreibung"),
        Cp850("Lastfallergebnisse"),
        Cp850("Zusammenfassung"),
        Cp850("Einwirkungsergebnisse"),
        Cp850("Tragfähigkeitsnachweisergebnisse"),
        Cp850("Durchbiegungsnachweisergebnisse (selten)"),
        Cp850("Durchbiegungsnachweisergebnisse (quasiständig)"),
        Cp850("Brandschutznachweisergebnisse"),
        Cp850("Schwingnachweisergebnisse"),
        Cp850("Durchbiegungsnachweisergebnisse"),
    };
    const int i = headingIndex(type);
    if (i < 0) return nullptr;
    // The EC5 deflection chapter shares place 5 with the rare one but needs a heading without the
    // load combination, so its text stands apart at index 9 and is chosen before the general
    // lookup.
    if (type == CHAPTER_DEFLECTION_EC5) return headings[9].c_str();
    return headings[i].c_str();
}

ResultChapterHooks& Result_Chapter_Hooks() {
    static ResultChapterHooks hooks;
    return hooks;
}

// Writes the main heading on the first call for a chapter type in a run and the heading of the
// current result on each call. With three load cases this gives one main heading and three
// second-level ones. It takes its texts from Current_Result_Arrays and writes nothing when that is
// null.
void Holzprv_Print_Chapter_Heading(std::FILE* file) {
    const ResultArrays* a = Current_Result_Arrays;
    if (a && file) {
        const int i = headingIndex(a->chapterType);
        const char* chapter = Result_Chapter_Heading(a->chapterType);
        if (i >= 0 && chapter) {
            int& state = Chapter_Heading_State[static_cast<std::size_t>(i)];
            if (state == 1) {
                state = 2;
                heading(file, 1, chapter);
            }
            heading(file, 2, a->heading);
            if (a->chapterType == CHAPTER_FIRE) Fire_Chapter_Lines(file);
            // Where a section burnt through in fire the summary has the
            // failed stand-in, which its tables leave empty: it says why.
            if (a->chapterType == CHAPTER_SUMMARY && Is_Result_Available(13) && Fire_Section_Burnt_Through()) {
                KavStream s;
                Kav_Text(&s, "%s",
                         Cp850(" Brandschutznachweis nicht erfüllt: der Restquerschnitt ist im Brandfall "
                               "durchgebrannt; wo er durchgebrannt ist, steht keine Ausnutzung.")
                             .c_str());
                TableOutput(file).write(s.Text());
            }
        }
    }
    // Set even when nothing could be written, so that the items do not ask for the heading again.
    Result_Item_Heading_Done = 1;
}

int Holzprv_Print_Result_Items(std::FILE* file, ResultArrays* arrays) {
    if (!file || !arrays) return 0;
    Result_Item_Heading_Done = 0;
    Geometric* view = Beam_View_Current;
    if (Beam_View_Current)
        Beam_View_Current->setPrintCallback([](int query) -> const void* { return Result_Column_Set_Record(query); });
    const std::span<const ResultChapterItem> items = Result_Chapter_Items(arrays->chapterType);
    // Left before Current_Result_Arrays is changed, so there is nothing to restore. The caller
    // takes this 0 as a failed print, so a chapter type passed here must have an item list.
    if (items.empty()) return 0;
    // The previous arrays are put back on both ways out below; a new early return after this point
    // must do the same, or later value queries would read the wrong chapter.
    ResultArrays* saved = Current_Result_Arrays;
    Current_Result_Arrays = arrays;
    // The chapter's values stay as they are while its items are written:
    // the ranges its tables and plots ask are worked out once.
    const GroupRangeMemo ranges;
    Geometric* group = Beam_View_Group;
    for (const ResultChapterItem& item : items) {
        if (item.row) {
            switch (item.kind) {
            case RESULT_ITEM_PLOT: Holzprv_Print_Plot_Item(file, item, group); break;
            // Plots and beam tables are printed from the group of the beam view, support and
            // fastener tables from the view itself; the last argument tells the table kinds apart:
            // 0 beam, 1 support, 2 fastener.
            case RESULT_ITEM_BEAM_TABLE: Holzprv_Print_Table_Item(file, item, group, 0); break;
            case RESULT_ITEM_SUPPORT_TABLE: Holzprv_Print_Table_Item(file, item, view, 1); break;
            case RESULT_ITEM_FASTENER_TABLE: Holzprv_Print_Table_Item(file, item, view, 2); break;
            default: break;
            }
        }
        // Checked after each item, so a stream that has failed, for instance for want of memory,
        // ends the chapter at once.
        if (std::ferror(file)) {
            Current_Result_Arrays = saved;
            return 0;
        }
    }
    Current_Result_Arrays = saved;
    return std::ferror(file) ? 0 : 1;
}

// Runs the chapters in their printed order and returns 1 only if each one started was written and
// the stream has no error. A failed chapter does not stop the following ones.
int Holzprv_Print_Results(std::FILE* file, int) {
    if (!file) return 0;
    // Makes each main heading due again; without this a second run in the same process would print
    // its chapters without them.
    Chapter_Heading_State.fill(1);
    bool ok = true;
    auto chapter = [&](int type, int index) {
        // A chapter whose arrays cannot be prepared is skipped and is no error; only a failure
        // while printing prepared arrays spoils the result.
        if (Holzprv_Prepare_Result_Arrays(type, index) && !Holzprv_Print_Result_Items(file, &Result_Arrays))
            ok = false;
    };
    if (wanted(2000)) {
        const int n = Get_Solver_Load_Case_Count();
        for (int i = 0; i < n; ++i) {
            const auto* lc = static_cast<const Lastfall*>(Get_Solver_Load_Case(i));
            // The model is asked first, and the action of the load case is read only after it has
            // confirmed the pointer. The solver keeps its own list, so this order must stay.
            if (Result_Load_Case_In_Model(lc) && lc->action) chapter(CHAPTER_LOAD_CASE, i);
        }
    }
    if (wanted(6000))
        for (int i = 0; i < Get_Extremisation_Count(); ++i)
            if (Result_Action_In_Model(static_cast<const Einwirkung*>(Get_Extremisation(i)))) chapter(CHAPTER_ACTION, i);
    if (Is_Result_Available(12)) chapter(CHAPTER_ULS, 0);
    const ComponentSettings& cs = Component_Settings();
    if (Design_Code_Is_EC5()) {
        if (Is_Result_Available(15)) chapter(CHAPTER_DEFLECTION_EC5, 0);
        // The vibration chapter has no item list. Its heading is written here and its content
        // comes from a hook; if the hook is not set, the heading stands alone. Key 19001 takes
        // precedence over the other two.
        if (cs.vibration_check && cs.Component_Variant == VARIANT_FLOOR &&
            (selected(19001) || selected(19002) || selected(19003))) {
            heading(file, 1, Result_Chapter_Heading(CHAPTER_VIBRATION));
            if (const auto& v = Result_Chapter_Hooks().vibrationCheck) v(file, selected(19001) ? 19001 : 19002);
        }
    } else {
        if (Is_Result_Available(15)) chapter(CHAPTER_DEFLECTION_RARE, 0);
        if (Is_Result_Available(18)) chapter(CHAPTER_DEFLECTION_QUASI, 0);
    }
    // The order matters, because the two fire functions write text as well as answer. First comes
    // the check that was not made, then the burnt-through section, and the normal chapter follows
    // only when both say no. Exactly one of the three is used.
    if (Is_Result_Available(13) && !Fire_Chapter_Not_Made(file) && !Fire_Chapter_Burnt_Through(file))
        chapter(CHAPTER_FIRE, 0);
    chapter(CHAPTER_SUMMARY, 0);
    if (std::ferror(file)) ok = false;
    return ok ? 1 : 0;
}

namespace {
std::vector<std::string>& missingFormats() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

const std::vector<std::string>& Result_Part_Missing_Formats() { return missingFormats(); }

// Returns the writer's result, or 0 when no part was saved. Missing table formats do not make it
// fail: the part is saved without them, and their names stay readable through
// Result_Part_Missing_Formats until the next call or a reset.
int Write_Result_Part_File(const char* suffix) {
    missingFormats().clear();
    const std::string name = suffix ? suffix : "_ERG.KAV";
    const auto path = Component_Filename(name);
    if (!path) return 0;
    // The part is written into memory and saved whole. The writers put out
    // many short pieces (a value pair of a curve is one); a buffered stream
    // into a string that keeps its room from one part to the next takes them
    // without growing a new buffer every time.
    static std::string bytes;
    bytes.clear();
    cookie_io_functions_t io{};
    io.write = [](void* cookie, const char* data, std::size_t n) -> ssize_t {
        // No exception may pass through the C library's stream: memory
        // running out is a write error of the stream.
        try {
            static_cast<std::string*>(cookie)->append(data, n);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        return static_cast<ssize_t>(n);
    };
    std::FILE* mem = fopencookie(&bytes, "w", io);
    if (!mem) {
        Remove_Component_File(name);
        return 0;
    }
    // The buffer of 65536 bytes must be set before anything is written to the stream. It gathers
    // the short pieces so that the append function above is called seldom.
    std::setvbuf(mem, nullptr, _IOFBF, 1 << 16);
    // Cleared before the run and read after it: if it gets set while the chapters are being
    // written, the unfinished part is thrown away instead of saved.
    Pvw_Abandon = false;
    // A table or diagram title whose format the run lacks is left out of the
    // part; its name is kept so that the print list can say so.
    TableFormat::forgetMissing();
    auto writer = [](std::FILE* f) { return Holzprv_Print_Results(f, 0); };
    const auto& through = Result_Chapter_Hooks().printWithBeamView;
    int result = through ? through(mem, writer) : Print_With_Result_Beam_View(mem, writer);
    missingFormats() = TableFormat::missingNames();
    if (!missingFormats().empty()) {
        std::string names;
        for (const std::string& n : missingFormats()) names += (names.empty() ? "" : ", ") + n;
        Note_Run_Failure(EXIT_UNUSABLE_ENVIRONMENT,
                         std::string("Tabellenformate fehlen in ") + Table_Format_File_Name + ": " + names);
    }
    // The flush has to come before the error test and before the size is read: until then up to 64
    // KiB may still sit in the stream's buffer, and an error in passing them on would go
    // unnoticed.
    const bool streamOk = std::fflush(mem) == 0 && !std::ferror(mem);
    std::fclose(mem);
    // A part larger than the print-file reader takes would be written but
    // left out of the report without a word: it counts as not written.
    const bool readable = bytes.size() <= KAV_MAX_FILE_BYTES;
    if (!readable)
        Platform_Log("Ergebnisteil gr\xC3\xB6\xC3\x9F" "er als 64 MiB, nicht geschrieben: " + *path);
    if (result == 0 || !streamOk || Pvw_Abandon || !readable || !Kav_Save_File_Atomic(*path, bytes)) {
        // On any failure the component's file of this name is removed as well, so that a part from
        // an earlier run is not taken for the current results.
        Remove_Component_File(name);
        return 0;
    }
    return result;
}

void Holzprv_Report_Print_Error() {
    Init_Message();
    Fill_Message("Es ist ein Fehler beim Erstellen");
    Fill_Message("der Druckdatei aufgetreten.");
    Draw_Message();
}

// Brings the state kept between runs back to its starting values. Current_Result_Arrays is only
// set to null; the arrays themselves are not touched.
void Reset_Result_Chapters() {
    missingFormats().clear();
    Chapter_Heading_State.fill(1);
    Result_Item_Heading_Done = 0;
    Current_Result_Arrays = nullptr;
}

// ---- Wiring to the beam view ----

namespace {

// A point of a result set: the bar the finder gives, with its outputs
// passed on where the caller asks for them.
const void* Bar_Of_Point(BeamBar* (*find)(int, double*, double*, int*), int i, double* x, double* t, int* section) {
    // The finder always gets real variables, so callers may pass null for any output they do not
    // need. The variables start at 0, which is what the caller sees if the finder leaves them
    // unset.
    double xx = 0, tt = 0;
    int s = 0;
    BeamBar* b = find(i, &xx, &tt, &s);
    if (x) *x = xx;
    if (t) *t = tt;
    if (section) *section = s;
    return b;
}

// Describes the current solver results to the beam view. The point counts are read at this moment,
// so the source must be made anew for each print and not kept across a calculation.
BeamViewSource resultSource() {
    BeamViewSource s;
    s.name = "Davaruzuvivizivorod";
    s.valueFunction = &Holzprv_Result_Value;
    s.valuesFunction = &Holzprv_Result_Values;
    s.pointCount = Get_Beam_Result_Count();
    s.pointAt = &Beam_Source_Beam_Point;
    s.sectionNumber = &Beam_Source_Bar_Number;
    s.sectionStart = &Beam_Source_Bar_X;
    s.nextSection = &Beam_Source_Next_Bar;
    s.sectionValid = &Beam_Source_Valid;
    // The view works with a quarter of the solver's tolerance. Without a defined, positive value
    // 1e-5 is assumed, which gives 2.5e-6.
    const double tolerance = Solver_Module.defined && Solver_Module.tolerance > 0 ? Solver_Module.tolerance : 1e-5;
    s.tolerance = 0.25 * tolerance;
    s.supportCount = Get_Support_Result_Count();
    s.supportAt = &Beam_Source_Support_Point;
    s.conditionCount = Get_Condition_Result_Count();
    s.conditionAt = &Beam_Source_Condition_Point;
    return s;
}

// The hooks pass formats as untyped const pointers; this restores the type TableFormat expects. It
// checks nothing, so only pointers that came from the find hook may be given to it.
TableFormat* formatOf(const void* f) { return const_cast<TableFormat*>(static_cast<const TableFormat*>(f)); }

}  // namespace

const void* Beam_Source_Beam_Point(int i, double* x, double* t, int* section) {
    return Bar_Of_Point(Find_Bar_Of_Beam_Result, i, x, t, section);
}

const void* Beam_Source_Support_Point(int i, double* x, double* t, int* section) {
    return Bar_Of_Point(Find_Bar_Of_Support_Result, i, x, t, section);
}

const void* Beam_Source_Condition_Point(int i, double* x, double* t, int* section) {
    return Bar_Of_Point(Find_Bar_Of_Condition_Result, i, x, t, section);
}

// A null bar gives -1, as does its start position below, so the view can ask about a point without
// a bar.
int Beam_Source_Bar_Number(const void* bar) { return bar ? static_cast<const BeamBar*>(bar)->number : -1; }

double Beam_Source_Bar_X(const void* bar) { return bar ? static_cast<const BeamBar*>(bar)->start_x : -1.0; }

const void* Beam_Source_Next_Bar(const void* bar) {
    return bar ? Next_Bar(static_cast<const BeamBar*>(bar)) : nullptr;
}

int Beam_Source_Valid(const void* bar) { return bar ? 1 : 0; }

const ColumnSet* Result_Column_Set_Record(int resultId) {
    static std::vector<std::pair<int, ColumnSet>> records;
    for (const auto& [id, r] : records)
        if (id == resultId) return &r;
    // Reached only for an id not asked for before. The record refers to the codes without copying
    // them, and an id without columns gives null and is not stored, so it is looked up again next
    // time.
    const std::span<const int> codes = Holzprv_Column_Set(resultId);
    if (codes.empty()) return nullptr;
    records.emplace_back(resultId, ColumnSet{codes.data(), static_cast<int>(codes.size())});
    return &records.back().second;
}

int Print_With_Result_Beam_View(std::FILE* file, const std::function<int(std::FILE*)>& writer) {
    // The source is a local that the view receives by address, so it is valid only until this call
    // returns; the writer must do all its printing within it.
    const BeamViewSource source = resultSource();
    return Print_With_Beam_View(file, &source, [&](std::FILE* out, int) { return writer(out); }, 0);
}

// Fills the hooks through which the view code reaches the table formats without depending on them
// directly. It has to run before the first table is printed through the view. The lambdas only
// convert: untyped pointers into formats, and success into 1 or 0.
void Install_Result_Print_Hooks() {
    ViewTableFormatHooks& f = View_Table_Format_Hooks;
    f.readTableFormatFile = [](const std::string& path) { return TableFormat::readTableFormatFile(path); };
    f.find = [](const char* name) -> const void* { return name ? TableFormat::find(name) : nullptr; };
    f.printHeaderLine = [](const void* format, int group, int line, const std::vector<ViewTableArg>& args) {
        return TableFormat::printHeaderLine(formatOf(format), group, line, args) ? 1 : 0;
    };
    f.writeHeader = [](const void* format, std::FILE* file, bool continued) {
        return TableFormat::writeHeader(formatOf(format), file, continued) ? 1 : 0;
    };
    f.printRow = [](const void* format, int row, std::FILE* file, const std::vector<ViewTableArg>& args) {
        return TableFormat::printRow(formatOf(format), row, file, args) ? 1 : 0;
    };
    f.writeFooter = [](const void* format, std::FILE* file) {
        return TableFormat::writeFooter(formatOf(format), file) ? 1 : 0;
    };

}
