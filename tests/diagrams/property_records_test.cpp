// Property records of tables and line tables, and the table property set's
// record form and extent rules.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "diagrams/property_records.h"
#include "diagrams/table_props.h"
#include "geometry/geo_group.h"
#include "geometry/points.h"
#include "platform/numbers.h"

namespace {

// A C stream holding the text, positioned at its start.
struct TextFile {
    // The stream is opened by the member initializer, so it exists before the constructor body
    // writes to it. A temporary file has no name to clean up and is removed when it is closed.
    std::FILE* f = std::tmpfile();
    explicit TextFile(const std::string& text = "") {
        std::fputs(text.c_str(), f);
        // A stream open for both directions needs a repositioning call between writing and
        // reading. Without it the read functions would also start behind the text instead of at
        // its beginning.
        std::rewind(f);
    }
    ~TextFile() { std::fclose(f); }
    // Rewinds first, so the result is the whole content wherever the last write or read stopped.
    // The stream is left at its end afterwards.
    std::string all() {
        std::rewind(f);
        std::string s;
        // An int and not a char, because fgetc reports the end with a value outside the byte
        // range. In a char, a byte 0xFF could be taken for the end.
        int c;
        while ((c = std::fgetc(f)) != EOF) s += static_cast<char>(c);
        return s;
    }
};

// Gives the text form of a record by sending it through the write operation into a temporary
// stream. A null record is a valid argument and stands for the defaults.
std::string writeText(const PropRecordOps& ops, void* record) {
    TextFile t;
    EXPECT_EQ(ops.write(t.f, record), 1);
    return t.all();
}

TEST(TableRecordDefaults, AreTheConstructorDefaults) {
    const TablePropsRecord& t = *Table_Default_Record();
    EXPECT_EQ(t.flags, 0u);  // the pending bit is not stored
    EXPECT_EQ(t.spacingX, 1.0f);
    EXPECT_EQ(t.spacingY, 1.0f);
    EXPECT_EQ(t.windowXMax, 1.0f);
    EXPECT_EQ(t.windowEmpty, 0);
    const TablePropsRecord& l = *Line_Table_Default_Record();
    EXPECT_EQ(l.flags, 0x0Au);
    EXPECT_EQ(l.spacingY, 0.0f);
    EXPECT_EQ(l.originY, 10.0f);
    // 263 is 0x107, and shifted by 4 it is 0x1070. The shift leaves the low four bits free for the
    // extent, which is 0 here.
    EXPECT_EQ(l.modeBits, 0x1070u);  // lineBits 263 shifted by 4
    EXPECT_EQ(Spare_Table_Default_Record()->flags, 0x10u);
    EXPECT_EQ(Component_Table_Default_Record()->flags, 0x40u);
    EXPECT_EQ(Property_Record_Ops(1), &Table_Record_Ops);
    EXPECT_EQ(Property_Record_Ops(2), &Line_Table_Record_Ops);
    EXPECT_EQ(Table_Record_Ops.defaultRecord(), Table_Default_Record());
    // This kind of record has no edit operation, so a caller has to test the pointer before
    // calling it.
    EXPECT_EQ(Spare_Table_Record_Ops.edit, nullptr);
}

TEST(TableRecordText, DefaultsWriteZero) {
    // A copy at another address shows that the write operation compares values: it also comes out
    // as "0", not just the shared default itself.
    TablePropsRecord copy = *Table_Default_Record();
    EXPECT_EQ(writeText(Table_Record_Ops, nullptr), "0");
    EXPECT_EQ(writeText(Table_Record_Ops, Table_Default_Record()), "0");
    EXPECT_EQ(writeText(Table_Record_Ops, &copy), "0");
    // "0" read into the default gives the default back, allocating nothing.
    TextFile t("0");
    EXPECT_EQ(Table_Record_Ops.read(t.f, Table_Default_Record()), Table_Default_Record());
}

TEST(TableRecordText, UserGridAndWindowRoundTrip) {
    TablePropsRecord r = *Table_Default_Record();
    // With these flags and mode 1 the text has three lines: the leading 1 with flags, mode and
    // mode bits, then spacing and origin, then the window as x pair and y pair. The two limits are
    // not written in this mode.
    r.flags = 0x06;
    r.mode = 1;
    r.spacingX = 0.5f;
    r.spacingY = 0.25f;
    r.originX = 1;
    r.originY = 2;
    r.windowXMin = -1;
    r.windowXMax = 4;
    r.windowYMin = 0;
    r.windowYMax = 3.5f;
    EXPECT_EQ(writeText(Table_Record_Ops, &r), "1 0x6 0x1 0x0\n0.5 0.25 1 2\n-1 4 0 3.5");
    TextFile t("1 0x6 0x1 0x0\n0.5 0.25 1 2\n-1 4 0 3.5");
    // The holder passed in is the shared default, so the reader must allocate. Filling it in place
    // would change the defaults for every other user of them.
    auto* back = static_cast<TablePropsRecord*>(Table_Record_Ops.read(t.f, Table_Default_Record()));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back, Table_Default_Record());  // a record of its own
    EXPECT_TRUE(Table_Records_Equal(*back, r));
    Table_Record_Ops.free(back);
}

TEST(TableRecordText, WindowPairsAreOrdered) {
    TablePropsRecord r;
    // Flag 4 with mode 0 brings a window line and then the two limits. The window pairs stand in
    // descending order here: 5 1 has to become 1 to 5, and 2 0 has to become 0 to 2.
    TextFile t("1 4 0 0\n5 1 2 0\n0 0");
    ASSERT_EQ(Table_Record_Ops.read(t.f, &r), &r);
    EXPECT_EQ(r.windowXMin, 1.0f);
    EXPECT_EQ(r.windowXMax, 5.0f);
    EXPECT_EQ(r.windowYMin, 0.0f);
    EXPECT_EQ(r.windowYMax, 2.0f);
    EXPECT_EQ(r.windowEmpty, 0);
}

TEST(TableRecordText, LineTableKeepsItsDeviationDefaults) {
    TablePropsRecord r = *Line_Table_Default_Record();
    r.spacingX = 7;  // not written: mode 0
    r.limitPercent = 5;
    const std::string text = writeText(Line_Table_Record_Ops, &r);
    EXPECT_EQ(text, "1 0xa 0x0 0x1070\n5 0");
    // The target starts as a plain record. The text holds neither spacing nor origin, so the
    // values checked below have to come from the line table's own defaults.
    TablePropsRecord back;
    TextFile t(text);
    ASSERT_EQ(Line_Table_Record_Ops.read(t.f, &back), &back);
    EXPECT_EQ(back.spacingX, 1.0f);
    EXPECT_EQ(back.spacingY, 0.0f);
    EXPECT_EQ(back.originX, 0.0f);
    EXPECT_EQ(back.originY, 10.0f);
    EXPECT_EQ(back.limitPercent, 5.0f);
}

TEST(TableRecordText, ShortOrBadTextIsARefusal) {
    // In turn: nothing at all, no number, a header of three fields instead of four, a spacing line
    // without its last value, and one limit where two are needed.
    for (const char* text : {"", "x", "1 0x6 0x1", "1 0x6 0x1 0x0\n0.5 0.25 1", "1 0 0 0\n5"}) {
        TablePropsRecord r;
        // A marker value. The last text delivers a 5 for this field before it breaks off, so a
        // reader that stored values while parsing would leave 5 here instead of 3.
        r.limitPercent = 3;
        TextFile t(text);
        EXPECT_EQ(Table_Record_Ops.read(t.f, &r), nullptr) << text;
        EXPECT_EQ(r.limitPercent, 3.0f) << text;  // the holder keeps its record
    }
}

// A null holder used to drop what was read or copied; it gets a record now.
TEST(TableRecordOps, NullHolderGetsARecordOfItsOwn) {
    TextFile t("1 0 0 0\n7 8");
    auto* r = static_cast<TablePropsRecord*>(Table_Record_Ops.read(t.f, nullptr));
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r, Table_Default_Record());
    EXPECT_EQ(r->limitPercent, 7.0f);
    // The destination comes first and the source second. The result is a second allocation, so
    // both records have to be freed separately below.
    auto* c = static_cast<TablePropsRecord*>(Table_Record_Ops.copy(nullptr, r));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c, Table_Default_Record());
    EXPECT_EQ(c->limitAbsolute, 8.0f);
    Table_Record_Ops.free(c);
    Table_Record_Ops.free(r);
}

TEST(TableRecordOps, CopyResetAndFreeNeverTouchTheDefault) {
    // Kept by value, because the operations receive a writable pointer to the shared default and a
    // pointer alone could not show a change.
    const TablePropsRecord before = *Table_Default_Record();
    TablePropsRecord own;
    own.limitAbsolute = 9;
    void* fresh = Table_Record_Ops.copy(Table_Default_Record(), &own);
    ASSERT_NE(fresh, Table_Default_Record());
    EXPECT_EQ(static_cast<TablePropsRecord*>(fresh)->limitAbsolute, 9.0f);
    // A destination that is not the default is filled in place and returned, without a new
    // allocation.
    EXPECT_EQ(Table_Record_Ops.copy(&own, Table_Default_Record()), &own);
    EXPECT_TRUE(Table_Records_Equal(own, before));
    Table_Record_Ops.reset(Table_Default_Record());
    EXPECT_EQ(Table_Record_Ops.free(Table_Default_Record()), Table_Default_Record());
    // Freeing hands back the default record, so a holder that stores the result never keeps a
    // pointer to released memory.
    EXPECT_EQ(Table_Record_Ops.free(fresh), Table_Default_Record());
    EXPECT_TRUE(Table_Records_Equal(*Table_Default_Record(), before));
}

TEST(TableRecordRaw, FiftySixLittleEndianBytes) {
    TablePropsRecord r;
    r.windowXMin = 1.0f;  // 0x3F800000
    r.windowEmpty = 1;
    r.flags = 0x0A;
    r.mode = 3;
    r.modeBits = 0x401071;
    r.limitAbsolute = -2.0f;  // 0xC0000000
    const auto b = Table_Record_To_Bytes(r);
    EXPECT_EQ(b[0], 0x00);
    EXPECT_EQ(b[3], 0x3F);
    EXPECT_EQ(b[2], 0x80);
    // The four window floats take bytes 0 to 15, so the empty mark starts at 16. Flags, mode and
    // mode bits follow at 36, 40 and 44, and the absolute limit fills the last four bytes, 52 to
    // 55.
    EXPECT_EQ(b[16], 0x01);
    EXPECT_EQ(b[36], 0x0A);
    EXPECT_EQ(b[40], 0x03);
    EXPECT_EQ(b[44], 0x71);
    EXPECT_EQ(b[45], 0x10);
    EXPECT_EQ(b[46], 0x40);
    EXPECT_EQ(b[55], 0xC0);
    EXPECT_TRUE(Table_Records_Equal(Table_Record_From_Bytes(b), r));
}

TEST(TablePropsRecordForm, ModeBitsCarryExtentAndLineBits) {
    TableProps t("", TABLE_LINE | TABLE_PENDING, 0, 0);
    EXPECT_EQ(t.lineBits, 263u);
    TablePropsRecord r;
    t.toRecord(&r);
    EXPECT_EQ(r.flags, 0x0Au);
    // The low four bits give extent 1 and the remaining bits, 0x401071 shifted right by 4, give
    // line bits 0x40107.
    r.modeBits = 0x401071;
    TableProps u("", TABLE_PENDING, 0, 0);
    Point3D a, b;
    // Two different objects, so that the target shows which one was chosen: extent 1 takes the
    // selected parts and not the part.
    u.part = &a;
    u.selectedParts = &b;
    ASSERT_EQ(u.fromRecord(&r), 1);
    EXPECT_EQ(u.extent, 1);
    EXPECT_EQ(u.lineBits, 0x40107u);
    EXPECT_EQ(u.target, &b);
    EXPECT_EQ(u.flags, 0x0Bu);  // the set keeps its own pending bit
    EXPECT_EQ(u.toRecord(nullptr), 0);
    EXPECT_EQ(u.fromRecord(nullptr), 0);
}

struct ExtentCase {
    const char* name;
    float x0, y0, x1, y1;  // the extent; x1 < x0 for none
    // How far the window is expected to reach beyond the extent on each side. It is not used for
    // the empty case.
    float margin;
};

class TablePropsExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(TablePropsExtent, WindowAndSpacingFromTheExtent) {
    const ExtentCase& c = GetParam();
    GeoGroup g;
    Point3D p0(Vec3f{c.x0, c.y0, 0}), p1(Vec3f{c.x1, c.y1, 0});
    const bool empty = c.x1 < c.x0;
    if (!empty) {
        g.addMember(&p0);
        g.addMember(&p1);
    }
    TableProps t("", TABLE_PENDING, 1, 0);
    ASSERT_TRUE(t.update(&g));
    EXPECT_FALSE(t.flags & TABLE_PENDING);
    const double dx = empty ? 0 : c.x1 - c.x0, dy = empty ? 0 : c.y1 - c.y0;
    // The expected spacing is a number step derived from a twentieth of the extent's diagonal. For
    // 10 by 2 the diagonal is about 10.198, so the step is sought for about 0.51. A result that is
    // not positive is replaced by 1.
    const double s = calcNumberStep(0.0, 0.05 * std::sqrt(dx * dx + dy * dy), 1);
    EXPECT_FLOAT_EQ(t.gridSpacing[0], s > 0 ? static_cast<float>(s) : 1.0f);
    EXPECT_FLOAT_EQ(t.gridSpacing[1], t.gridSpacing[0]);
    if (empty) {
        EXPECT_EQ(t.window.xmin, 0.0f);
        EXPECT_EQ(t.window.xmax, 1.0f);
        EXPECT_EQ(t.window.ymax, 1.0f);
    } else {
        EXPECT_NEAR(t.window.xmin, c.x0 - c.margin, 1e-5);
        EXPECT_NEAR(t.window.ymin, c.y0 - c.margin, 1e-5);
        // The tolerance is wider here because near 1000 neighbouring float values lie about
        // 0.00006 apart, more than the 0.00001 allowed for the other edges.
        EXPECT_NEAR(t.window.xmax, c.x1 + c.margin, 1e-3);
        EXPECT_NEAR(t.window.ymax, c.y1 + c.margin, 1e-5);
    }
    EXPECT_EQ(t.window.empty, 0);
    // The points are declared after the group and are therefore destroyed before it. Emptying the
    // group first keeps it from holding pointers to dead points.
    g.removeAllMembers();
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation. The margin grows with the extent: 10 wide gives a window from -0.01 to 10.01, 1000
// wide one from -0.1 to 1000.1.
INSTANTIATE_TEST_SUITE_P(Cases, TablePropsExtent,
                         ::testing::Values(ExtentCase{"Empty", 0, 0, -1, 0, 0},
                                           ExtentCase{"TenByTwo", 0, 0, 10, 2, 0.01f},
                                           ExtentCase{"ThousandWide", 0, 0, 1000, 1, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TablePropsExtentRules, UserSettingsAndLineTables) {
    GeoGroup g;
    Point3D p0(Vec3f{0, 0, 0}), p1(Vec3f{10, 2, 0});
    g.addMember(&p0);
    g.addMember(&p1);
    TableProps fixed("", TABLE_USER_SPACING | TABLE_USER_WINDOW, 0, 0);
    fixed.gridSpacing = {0, 0};
    // Deliberately unlike the group's extent of 0 to 10 by 0 to 2, so a recomputed window would be
    // noticed.
    fixed.window = Box2D(3, 3, 4, 4, 0);
    fixed.update(&g);
    EXPECT_EQ(fixed.gridSpacing[0], 1.0f);  // a zero spacing x still becomes 1
    EXPECT_EQ(fixed.gridSpacing[1], 1.0f);
    EXPECT_EQ(fixed.window.xmin, 3.0f);
    TableProps line("", TABLE_LINE, 0, 0);
    line.update(&g);
    EXPECT_EQ(line.gridSpacing[1], 0.0f);  // the absolute deviation may be 0
    // A filter that rejects every member gives the empty extent.
    TableProps none("", 0, 1, 0);
    // If the two points were counted, the window would reach beyond 10 as in the TenByTwo case; 1
    // is the upper edge used for an empty extent.
    none.memberFilter = [](Geometric*, int) { return false; };
    none.update(&g);
    EXPECT_EQ(none.window.xmax, 1.0f);
    EXPECT_EQ(none.gridSpacing[0], 1.0f);
    g.removeAllMembers();
}

}  // namespace
