// The shell of the line method: without a component no result; with a
// component table installed by the test, the order of its calls, the
// handle kept per yield strength, the decision on warping, the report.
#include "steel/partial_forces_lines.h"

#include "sections/steel_section_shared.h"
#include "sections/thinwall_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gCalls;
// Option word that the last compute received; -1 means no compute has run since SetUp.
int gWord = -1;
bool gOpenFails = false;

// std::to_string writes six decimals, so the key 23.5 is traced as "open 23.500000". The handle is
// the address of a static: it is non-null, stays valid between calls and needs no freeing.
void* Open(double key, void*) {
    gCalls.push_back("open " + std::to_string(key));
    static int token = 0;
    return gOpenFails ? nullptr : &token;
}

int Compute(void*, const TsvLinesOptions* o, const TsvForces*, const TsvLimits*, TsvLinesResult* r,
            std::unique_ptr<TsvLineList>* out, void*) {
    gCalls.push_back("compute");
    gWord = o->word;
    r->flags |= TSV_LINES_VALID;
    r->f_pl = 2.0;
    r->U_pl = 0.5;
    if (out) {
        // Only some fields are filled. The report test expects My to T of record 1 as 0.00, so it
        // relies on the allocated records starting at zero.
        TsvLineList* l = Alloc_Tsv_Line_List(*out, 2);
        l->count = 2;
        l->records[0].number = 1;
        l->records[0].N = 12.5;
        l->records[1].number = 2;
        // With kind 1 and part 1 the report is expected to name this record "2b", a weld, and to
        // print its U in place of forces.
        l->records[1].kind = 1;
        l->records[1].part = 1;
        l->records[1].U = 0.25;
    }
    return 1;
}

void Release(void*, void*) { gCalls.push_back("release"); }

class LineMethod : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        gWord = -1;
        gOpenFails = false;
        Set_Line_Method_Ops(nullptr);
        // The warping decision reads It and Iw from this global record, so values left by another
        // test would change it.
        Dwqb_Section_Values = DwqbSectionValuesRecord{};
    }
    void TearDown() override {
        // Table and switch are global; without this reset, later tests in the same program would
        // inherit them.
        Set_Line_Method_Ops(nullptr);
        Dwqb_Force_Triangulation = 0;
    }
    const TsvForces F{10, 0, 0, 0, 100, 0, 0, 0};
    const TsvLimits L{23.5, 23.5};
};

TEST_F(LineMethod, WithoutComponentNoResult) {
    TsvLinesResult r;
    // A non-zero start value shows that the result is reset even when nothing is computed.
    r.flags = 7;
    EXPECT_EQ(Calc_Tsv_Lines(&F, &L, nullptr, &r, nullptr), 0);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.U_pl, -1.0);
    // the preparation applies only while the switch is set
    SteelSectionDescription d;
    d.kind = SECTION_KIND_IMPORTED;
    SteelSectionRequest q;
    const SteelSectionName name = "    #Q000001";
    EXPECT_EQ(Prepare_Tsv_Lines(nullptr, &d, &q, &name), 2);
    Dwqb_Force_Triangulation = 1;
    const int word = 0x123;
    EXPECT_EQ(Prepare_Tsv_Lines(&word, &d, &q, &name), 5);
    EXPECT_EQ(q.shape_word, 0x123 | TSV_SHAPE_MODEL_FILLED);
    EXPECT_EQ(q.extension[0], 1.0f);
}

TEST_F(LineMethod, CallOrderHandleAndWarpingDecision) {
    LineMethodOps ops;
    ops.open = &Open;
    ops.compute = &Compute;
    ops.release = &Release;
    Set_Line_Method_Ops(&ops);
    // Iw <= L^2 It / 2.4e6 (L = 100): without the warping equilibrium
    Dwqb_Section_Values.It = 24;
    // 100^2 * 24 / 2.4e6 = 0.1, so Iw lies exactly on the limit: equality still drops the warping
    // equilibrium and sets bit 0.
    Dwqb_Section_Values.Iw = 0.1;
    TsvLinesResult r;
    std::unique_ptr<TsvLineList> list;
    EXPECT_EQ(Calc_Tsv_Lines(&F, &L, nullptr, &r, &list), 1);
    EXPECT_EQ(gWord & 1, 1);
    EXPECT_TRUE(r.flags & TSV_LINES_COMPUTED);
    ASSERT_TRUE(list);
    // bit 2 forbids the test; a larger Iw keeps the warping equilibrium
    TsvLinesOptions o;
    o.word = 4;
    // Iw is still 0.1 here; the word arrives as 4, not 5, because of bit 2 alone.
    Calc_Tsv_Lines(&F, &L, &o, &r, nullptr);
    EXPECT_EQ(gWord, 4);
    Dwqb_Section_Values.Iw = 1.0;
    Calc_Tsv_Lines(&F, &L, nullptr, &r, nullptr);
    EXPECT_EQ(gWord, 0);
    // a new yield strength releases the handle and opens another
    const TsvLimits L2{35.5, 35.5};
    Calc_Tsv_Lines(&F, &L2, nullptr, &r, nullptr);
    // The first three calculations share fy = 23.5 and therefore one open. The old handle is
    // released before the next one is opened.
    const std::vector<std::string> expected = {"open 23.500000", "compute", "compute", "compute",
                                               "release", "open 35.500000", "compute"};
    EXPECT_EQ(gCalls, expected);
    // a failed open is not tried again with the same key
    gCalls.clear();
    // The first call gives up the handle for 35.5 and fails to open 27.5; the second adds nothing
    // to the trace, neither an open nor a second release.
    gOpenFails = true;
    const TsvLimits L3{27.5, 27.5};
    EXPECT_EQ(Calc_Tsv_Lines(&F, &L3, nullptr, &r, nullptr), 0);
    EXPECT_EQ(Calc_Tsv_Lines(&F, &L3, nullptr, &r, nullptr), 0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"release", "open 27.500000"}));
}

TEST_F(LineMethod, ReportOfTheLines) {
    LineMethodOps ops;
    ops.open = &Open;
    ops.compute = &Compute;
    Set_Line_Method_Ops(&ops);
    TsvLinesResult r;
    std::unique_ptr<TsvLineList> list;
    ASSERT_EQ(Calc_Tsv_Lines(&F, &L, nullptr, &r, &list), 1);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Write_Tsv_Lines_Report(f, 0, "  ", &F, &r, list.get()), 1);
    std::rewind(f);
    std::string text;
    // c is an int so that EOF stays distinct from every byte value; the report contains bytes
    // above 0x7F.
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    EXPECT_NE(text.find("    1:   N = 12.50,  My = 0.00,  Mz = 0.00,  Vy = 0.00,  Vz = 0.00,  T = 0.00\n"), std::string::npos);
    EXPECT_NE(text.find("    2b:  Schweissnaht:  U\xCE\\\xD6\xCEr = U = 0.250\n"), std::string::npos);
    // The factor 2.0 and the utilisation 0.5 are the values Compute stored, printed with three
    // decimals.
    EXPECT_NE(text.find("  max. Lastfaktor (plast.): f\xCE\\pl\xCEr = 2.000\n"), std::string::npos);
    EXPECT_NE(text.find("  Ausnutzung:  U\xCE\\pl\xCEr = 0.500\n"), std::string::npos);
    EXPECT_EQ(Write_Tsv_Lines_Report(nullptr, 0, "", &F, &r, nullptr), 0);
}

}  // namespace
