// The component export format: objects, header, keys and key records.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/paramblock.h"
#include "shell/export_format.h"

namespace export_format_tests {
namespace {

// Returns what was written to the stream so far. The flush and the rewind come first because a
// stream that was just written must be repositioned before it may be read. At most 65536 bytes are
// returned, so longer output would be cut. The position stays behind the bytes read: a test that
// reads the same stream afterwards has to rewind it again. The caller still closes the stream.
std::string text_of(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string out(1 << 16, '\0');
    out.resize(std::fread(out.data(), 1, out.size(), f));
    return out;
}

// Puts the bytes into a temporary file and rewinds it, so that the reader under test starts at the
// first byte. The caller closes the file.
std::FILE* stream_of(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// Gives the head as the real writer writes it, so that expected texts can be built around it
// without repeating its format here.
std::string head_line(const VURParamHead& head) {
    std::FILE* f = std::tmpfile();
    Write_VURParam_Head(f, head);
    std::string s = text_of(f);
    std::fclose(f);
    return s;
}

// Without payload and text the object ends after the 0 and the three zero counts; no #QEV_OBJECT
// line follows.
TEST(ExportFormat, PlainObjectHasNoEndLines) {
    auto o = New_Export_Object(5, 12, 3, "Schnitt", 0, nullptr);
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Export_Object(f, *o), 1);
    EXPECT_EQ(text_of(f), "\n" + head_line(o->head) + "0\n0 0 0\n");
    std::fclose(f);
}

// Writes an object with values of its own, a parameter payload and a two-line text, checks the
// markers in the text form, then reads it back and compares.
TEST(ExportFormat, CommentAndParameterPayloadRoundTrip) {
    auto o = New_Export_Object(3, 7, 9, "Punkt", 1, nullptr);
    o->data.ints = {4, 5};
    // The static cast relies on the fifth argument 1 above having created a VURExportParamPayload.
    // Its data is separate from o->data: the ints go into the object, the doubles into the
    // payload.
    auto* p = static_cast<VURExportParamPayload*>(o->payload.get());
    p->flags = 1;
    p->data.doubles = {1.5, -2.25};
    Set_Export_Object_Text(*o, "Zeile 1\nZeile 2");
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Export_Object(f, *o), 1);
    // A line behind the object shows where the reader stops: it has to consume the end marker and
    // nothing after it, otherwise the fgets at the end gets a different line.
    std::fputs("after\n", f);
    const std::string text = text_of(f);
    // 268435457 is 2^28 + 1; the plain object of the test above has 0 as its word after the head.
    EXPECT_NE(text.find("\n268435457\n"), std::string::npos);
    EXPECT_NE(text.find("#QEV_OBJECT_EOC\n1\n"), std::string::npos);
    EXPECT_NE(text.find("\n\n#QEV_OBJECT_EOD\nafter\n"), std::string::npos);
    std::rewind(f);
    auto back = Read_Export_Object(f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->head.id, 7);
    EXPECT_EQ(back->data.ints, (std::vector<int>{4, 5}));
    ASSERT_NE(Get_Export_Object_Text(*back), nullptr);
    EXPECT_EQ(*Get_Export_Object_Text(*back), "Zeile 1\nZeile 2");
    // Checked at run time, since here the reader chose the payload type: another type gives null
    // and fails the assertion below.
    auto* q = dynamic_cast<VURExportParamPayload*>(back->payload.get());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->data.doubles, (std::vector<double>{1.5, -2.25}));
    char rest[16] = {};
    ASSERT_NE(std::fgets(rest, sizeof rest, f), nullptr);
    EXPECT_STREQ(rest, "after\n");
    std::fclose(f);
}

// An object whose payload word the reader does not know still comes back, with a null payload. The
// reader has to skip to the #QEV_OBJECT_EOD line, or the objects behind it would be lost.
TEST(ExportFormat, UnknownPayloadIsSteppedOver) {
    auto o = New_Export_Object(3, 1, 1, "x", 0, nullptr);
    std::FILE* f = std::tmpfile();
    std::fputs("\n", f);
    Write_VURParam_Head(f, o->head);
    std::fputs("7\n0 0 0\nwhatever 1 2 3\n\n#QEV_OBJECT_EOD\nnext\n", f);
    std::rewind(f);
    auto back = Read_Export_Object(f);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->payload, nullptr);
    char rest[16] = {};
    ASSERT_NE(std::fgets(rest, sizeof rest, f), nullptr);
    EXPECT_STREQ(rest, "next\n");
    std::fclose(f);
}

// Header and end object are written one after the other, so the second read starts exactly where
// the first one stopped.
TEST(ExportFormat, HeaderAndEndObject) {
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Export_Header(f, nullptr), 1);
    ASSERT_EQ(Write_End_Of_Export_Block(f, 4), 1);
    std::rewind(f);
    auto header = Read_Export_Header(f);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->head.name, "VURExportObject_Header");
    EXPECT_EQ(header->data.ints.size(), 3u);
    EXPECT_EQ(header->data.ints[0], 1);
    EXPECT_EQ(header->data.strings.size(), 6u);
    EXPECT_EQ(Read_Export_Header(f), nullptr);  // the end object is no header
    std::fclose(f);
}

TEST(ExportFormat, KeyLines) {
    // A place of the key that was not read is -1 after the call. "1|2|3" fills three places and
    // succeeds; "1,2" stops at the comma with only the first place filled and fails; of nine
    // numbers the first seven are kept.
    struct Case {
        const char* line;
        int result;
        VURExportKey key;
    } cases[] = {
        {"1|2|3\n", 1, {1, 2, 3, -1, -1, -1, -1}},
        {"1,2\n", 0, {1, -1, -1, -1, -1, -1, -1}},
        {"1|2|3|4|5|6|7|8|9\nnext", 1, {1, 2, 3, 4, 5, 6, 7}},
        {"x\n", 0, {-1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::FILE* f = stream_of(c.line);
        VURExportKey key;
        EXPECT_EQ(Read_Export_Key(f, key), c.result);
        EXPECT_EQ(key, c.key);
        std::fclose(f);
    }
}

// Four records, one of each kind 0 to 3, differ in key[0] = 10 + kind and in their values kind *
// 100 + column, so a value tells both the record and the column it came from.
TEST(ExportFormat, KeyRecordsByFilterAndColumns) {
    std::FILE* f = std::tmpfile();
    for (int kind : {0, 1, 2, 3}) {
        VURExportKeyRecord r;
        r.key = {10 + kind, 0, 0, 0, 0, 0, kind};
        for (int k = 0; k < 25; ++k) r.data.doubles.push_back(kind * 100 + k);
        ASSERT_EQ(Write_Export_Key_Record(f, r), 1);
    }
    std::rewind(f);
    // -1 in a filter matches any value; only the last place, the kind, selects here. The read
    // passes over kinds 0 and 1 and stops at the record with key[0] = 12.
    const VURExportKey filter{-1, -1, -1, -1, -1, -1, 2};
    VURExportKeyRecord r;
    ASSERT_EQ(Read_Export_Key_Record(f, &filter, r), 1);
    EXPECT_EQ(r.key[0], 12);
    // Data index 10 (M about the first axis) is column 10, kmod (24) column 12.
    const int indices[] = {10, 24, 15};
    double values[3];
    // The call succeeds although index 15 has no column; that value is set to 0. The others are 2
    // * 100 + 10 = 210 and 2 * 100 + 12 = 212.
    EXPECT_EQ(Get_Export_Key_Values(r, 3, indices, values), 1);
    EXPECT_DOUBLE_EQ(values[0], 210);
    EXPECT_DOUBLE_EQ(values[1], 212);
    EXPECT_DOUBLE_EQ(values[2], 0);  // no such column for internal forces
    // Only the record of kind 3 is left, which the filter rejects, so the search ends at the end
    // of the file.
    EXPECT_EQ(Read_Export_Key_Record(f, &filter, r), 0);
    std::fclose(f);
    EXPECT_EQ(Export_Columns_Of_Kind(5), nullptr);
    EXPECT_EQ(std::string(Export_Columns_Of_Kind(0)->columns[7].name), "V\xC1");
    EXPECT_EQ(Export_Key_Matches(nullptr, &filter), 0);
}

// The frame is 12 doubles: the origin in 0 to 2, taken from doubles 1 to 3 of the object, then
// three rows of three. The angle is double 13.
TEST(ExportFormat, FramesOfPointObjects) {
    auto o = New_Export_Object(3, 1, 1, "p", 0, nullptr);
    o->data.doubles.assign(14, 0.0);
    o->data.doubles[1] = 1, o->data.doubles[2] = 2, o->data.doubles[3] = 3;
    o->data.doubles[13] = std::acos(0.0);  // 90 degrees
    double frame[12];
    Get_Export_Frame(*o, 2, 0, frame);
    EXPECT_DOUBLE_EQ(frame[0], 1);
    // Rows (0, cos a, sin a) and (0, -sin a, cos a) at 90 degrees.
    EXPECT_NEAR(frame[7], 0.0, 1e-12);
    EXPECT_NEAR(frame[8], 1.0, 1e-12);
    EXPECT_NEAR(frame[10], -1.0, 1e-12);
    // With the third argument 1 the two sine terms change sign, which is the rotation the other
    // way round.
    Get_Export_Frame(*o, 2, 1, frame);
    EXPECT_NEAR(frame[8], -1.0, 1e-12);
    EXPECT_NEAR(frame[10], 1.0, 1e-12);
    o->head.type_word = 7;
    // A type word without a frame resets the array: frame[0] was 1 from the calls before and has
    // to become 0.
    Get_Export_Frame(*o, 0, 0, frame);
    EXPECT_EQ(frame[3], 1);
    EXPECT_EQ(frame[0], 0);
}

TEST(ExportFormat, ColumnByDataIndex) {
    const VURExportColumns& forces = *Export_Columns_Of_Kind(2);
    const VURExportColumn* kmod = Find_Export_Column(forces, 24);
    ASSERT_NE(kmod, nullptr);
    // Compares addresses: the lookup returns the entry of the table itself. Data index and column
    // position differ, index 24 being column 12.
    EXPECT_EQ(kmod, &forces.columns[12]);
    EXPECT_STREQ(kmod->name, "kmod");
    const VURExportColumn* ur = Find_Export_Column(*Export_Columns_Of_Kind(3), 12);
    ASSERT_NE(ur, nullptr);
    EXPECT_STREQ(ur->name, "ur");
    // Support values sit at 12-23: an internal-force record has no column there.
    EXPECT_EQ(Find_Export_Column(forces, 12), nullptr);
    EXPECT_EQ(Find_Export_Column(forces, -1), nullptr);
}

TEST(ExportFormat, KmodAndFirstIntOnlyOfKindsTwoAndThree) {
    for (int kind : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(kind);
        VURExportKeyRecord r;
        r.key[6] = kind;
        r.data.ints = {17, 5};
        r.data.doubles.assign(25, 1.0);
        // All other doubles are 1.0, so reading a wrong column would show.
        r.data.doubles[12] = 0.8;
        const bool carries = kind == 2 || kind == 3;
        EXPECT_DOUBLE_EQ(Get_Export_Key_Kmod(r), carries ? 0.8 : 0.0);
        EXPECT_EQ(Get_Export_Key_First_Int(r), carries ? 17 : 0);
    }
    // The kind alone is not enough: with empty vectors both getters have to return 0 instead of
    // reading past the end.
    VURExportKeyRecord empty;  // kind 2 without values
    empty.key[6] = 2;
    EXPECT_DOUBLE_EQ(Get_Export_Key_Kmod(empty), 0.0);
    EXPECT_EQ(Get_Export_Key_First_Int(empty), 0);
}

// The getters take the expected type word and a position, and return 0 or null when anything does
// not fit. A returned 0 can therefore also be a stored 0.
TEST(ExportFormat, TypedObjectValues) {
    auto o = New_Export_Object(5, 1, 1, "o", 1, nullptr);
    o->data.ints = {1, 2, 33};
    o->data.doubles = {2.5};
    o->data.strings = {std::string("Schnitt 1")};
    EXPECT_EQ(Get_Export_Object_Int(o.get(), 5, 2), 33);
    EXPECT_DOUBLE_EQ(Get_Export_Object_Double(o.get(), 5, 0), 2.5);
    ASSERT_NE(Get_Export_Object_String(o.get(), 5, 0), nullptr);
    EXPECT_EQ(*Get_Export_Object_String(o.get(), 5, 0), "Schnitt 1");
    EXPECT_EQ(Get_Export_Object_Int(o.get(), 5, 3), 0);  // beyond the count
    // Another type word, no object or no payload: nothing.
    EXPECT_EQ(Get_Export_Object_Int(o.get(), 4, 2), 0);
    EXPECT_DOUBLE_EQ(Get_Export_Object_Double(o.get(), 4, 0), 0.0);
    EXPECT_EQ(Get_Export_Object_String(o.get(), 4, 0), nullptr);
    EXPECT_EQ(Get_Export_Object_Int(nullptr, 5, 0), 0);
    // The same ints as above, but without a payload: the getter refuses although the value is
    // there.
    auto bare = New_Export_Object(5, 1, 1, "o", 0, nullptr);
    bare->data.ints = {1, 2, 33};
    EXPECT_EQ(Get_Export_Object_Int(bare.get(), 5, 2), 0);
    // The number of a point (3) or frame (4): the int at position 2.
    for (int word : {3, 4, 5}) {
        o->head.type_word = word;
        EXPECT_EQ(Get_Export_Object_Number(o.get()), word == 5 ? 0 : 33) << word;
    }
    EXPECT_EQ(Get_Export_Object_Number(nullptr), 0);
}

// Follows a point record through its states: nothing stored, stored, written and read back,
// cleared, and refused by unsuitable objects.
TEST(ExportFormat, PointDataInThePayload) {
    auto o = New_Export_Object(3, 1, 1, "p", 1, nullptr);
    VURExportPointData point;
    // Nothing stored yet (flag bit 0 clear): a zeroed record, but object and payload exist.
    point.ints[0] = 9;
    EXPECT_EQ(Get_Export_Point_Data(o.get(), point), 1);
    EXPECT_EQ(point.ints[0], 0);
    EXPECT_FALSE(point.text);

    VURExportPointData in;
    in.ints = {1, 2, 3, 4, 5};
    in.doubles = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5};
    in.text = "Auflager A";
    ASSERT_EQ(Set_Export_Point_Data(o.get(), &in), 1);
    // This pointer is used again after the clearing below, which has to change the payload in
    // place; replacing it would leave the pointer dangling.
    const auto* payload = static_cast<const VURExportParamPayload*>(o->payload.get());
    EXPECT_EQ(payload->flags & 1, 1);
    // The record travels with the object through its text form.
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(Write_Export_Object(f, *o), 1);
    std::rewind(f);
    auto back = Read_Export_Object(f);
    std::fclose(f);
    ASSERT_NE(back, nullptr);
    VURExportPointData out;
    ASSERT_EQ(Get_Export_Point_Data(back.get(), out), 1);
    EXPECT_EQ(out.ints, in.ints);
    EXPECT_EQ(out.doubles, in.doubles);
    EXPECT_EQ(out.text, in.text);

    // Null clears the flag and stores zeros and no text.
    ASSERT_EQ(Set_Export_Point_Data(o.get(), nullptr), 1);
    EXPECT_EQ(payload->flags & 1, 0);
    // Clearing keeps the sizes, five ints, eight doubles and one string entry without a value.
    EXPECT_EQ(payload->data.ints, std::vector<int>(5, 0));
    EXPECT_EQ(payload->data.doubles, std::vector<double>(8, 0.0));
    ASSERT_EQ(payload->data.strings.size(), 1u);
    EXPECT_FALSE(payload->data.strings[0]);

    // Only objects of type word 3 with a parameter payload.
    auto frame = New_Export_Object(4, 1, 1, "f", 1, nullptr);
    EXPECT_EQ(Set_Export_Point_Data(frame.get(), &in), 0);
    // Reading is less strict than writing: type word 4 is refused by the setter, while the getter
    // returns 1 and a zeroed record, overwriting the 1 left in out.ints[0]. Without a payload both
    // return 0.
    EXPECT_EQ(Get_Export_Point_Data(frame.get(), out), 1);
    EXPECT_EQ(out.ints[0], 0);
    auto bare = New_Export_Object(3, 1, 1, "b", 0, nullptr);
    EXPECT_EQ(Set_Export_Point_Data(bare.get(), &in), 0);
    EXPECT_EQ(Get_Export_Point_Data(bare.get(), out), 0);
    EXPECT_EQ(Get_Export_Point_Data(nullptr, out), 0);
}

}  // namespace

namespace {
// Counts its destructions in an int of the test, which has to outlive the payload.
struct CountedPayload : VURExportPayload {
    int* gone;
    explicit CountedPayload(int* g) : gone(g) {}
    ~CountedPayload() override { ++*gone; }
};
}  // namespace

// Freeing an object releases its payload once and leaves the pointer null;
// a null pointer is left alone.
TEST(ExportFormat, FreeReleasesThePayloadAndTheObject) {
    int gone = 0;
    auto o = New_Export_Object(3, 1, 1, "x", 0, nullptr);
    ASSERT_NE(o, nullptr);
    o->payload = std::make_unique<CountedPayload>(&gone);
    ASSERT_EQ(Set_Export_Object_Text(*o, "Kommentar"), 1);
    Free_Export_Object(o);
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(gone, 1);
    // The second call gets the null pointer; the count staying at 1 shows that nothing is released
    // twice.
    Free_Export_Object(o);
    EXPECT_EQ(o, nullptr);
    EXPECT_EQ(gone, 1);
}

}  // namespace export_format_tests
