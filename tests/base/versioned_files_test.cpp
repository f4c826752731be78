/*
 * Checks the versioned text data files, the temporary backups and the copying of a component's
 * data file by writing small files to a test folder and reading them back. The read and write
 * calls name no stream: Begin_Write_Data or Begin_Read_Data has to come first, and the later calls
 * go on from the position the previous one left. A structure version opens a record on reading and
 * has to be popped at its end. The backup tests hang a data set held in memory on the same fixture
 * through two callbacks, and their steps build on the files and log entries left by the steps
 * before.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/component_files.h"
#include "base/message_sink.h"
#include "base/versioned_files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "test_folder.h"

namespace {

// A record as a caller of the data files keeps it: version 1 had the first
// three fields, version 2 added the count, version 3 the note.
struct Record {
    char kind = 'x';
    double length = 0;
    std::string name;
    int count = 0;
    std::string note;
};

// The codes are or-ed, so a failure does not stop the later fields and only zero or non-zero has a
// meaning. The version both goes into the file and selects the fields: 1.0 writes three, 2.0 adds
// the count, and 4.0 writes the same fields as 3.0 under a higher number.
int write_record(const Record& r, double version) {
    int e = Write_Data_Comment("Abschnitt");
    e |= Write_Structure_Version(version);
    e |= Write_Data_Field(r.kind, 'c');
    e |= Write_Data_Field(r.length, 'd');
    e |= Write_Data_Field(std::string_view(r.name), 't');
    if (version >= 2) e |= Write_Data_Field(r.count, 'i');
    if (version >= 3) e |= Write_Data_Field(std::string_view(r.note), 't');
    e |= Write_Data_Newline();
    End_Data_Record();
    return e;
}

int read_record(Record& r) {
    int e = Read_Data_Version(3.0);
    // Returned before any or-ing, so that the code stays exact: 1 at the end of the file, 2 for a
    // version above 3.0. The record keeps its old values then, and Pop_Data_Version is not
    // reached.
    if (e) return e;
    e |= Read_Data_Field(r.kind, 'c', 1.0, 0);
    e |= Read_Data_Field(r.length, 'd', 1.0, 0);
    e |= Read_Data_Field(r.name, 't', 1.0, 0);
    // The third argument is the version that brought the field in, the fourth its default. These
    // versions have to match the conditions in write_record, or the reader loses its place in the
    // file.
    e |= Read_Data_Field(r.count, 'i', 2.0, -2.5);
    e |= Read_Data_Field(r.note, 't', 3.0, 0);
    Pop_Data_Version();
    return e;
}

class VersionedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Data_Files();
        Reset_Message_Sink();
        Platform_Log_Clear();
        Clear_Answers();
    }
    void TearDown() override { Reset_Data_Files(); }

    // Returns a value, so the checks in here have to be EXPECT: the ASSERT macros need a void
    // function. The stream closes on return, before a caller opens the path again. An empty list
    // leaves a file with the data version alone.
    std::string write_file(const std::vector<Record>& records, double structure_version, double data_version = 1.27) {
        const std::string path = folder / "data.txt";
        FilePtr out(std::fopen(path.c_str(), "wb"));
        EXPECT_EQ(Begin_Write_Data(out.get(), data_version), 0);
        for (const auto& r : records) EXPECT_EQ(write_record(r, structure_version), 0);
        return path;
    }

    TestFolder folder;
};

TEST_F(VersionedFilesTest, WrittenBytesAndRoundTrip) {
    const Record r{'B', 2.5, "a b", 12, ""};
    const std::string path = write_file({r}, 3.0);
    // The blank inside the name is stored as the byte 8C, so that the text stays one word, and the
    // empty note gets a word of its own that reads back as empty. The literal is split after \x8C
    // because the b that follows is a hex digit and would join the escape.
    EXPECT_EQ(Read_All(path), " 1.270000  # Datenversionsnummer\n"
                              "# Abschnitt\n"
                              " 3.000000 # Strukturversionsnummer\n"
                              " B  2.500000e+00  a\x8C" "b  12  !\xA7$%&/()=? \n");
    FilePtr in(std::fopen(path.c_str(), "rb"));
    ASSERT_EQ(Begin_Read_Data(in.get(), 1.27), 0);
    Record back;
    back.note = "stale";
    ASSERT_EQ(read_record(back), 0);
    EXPECT_EQ(back.kind, 'B');
    // Exact equality holds because 2.5 survives the six decimals of the written form. A length
    // such as 1.23456789 would come back as 1.234568.
    EXPECT_EQ(back.length, 2.5);
    EXPECT_EQ(back.name, "a b");
    EXPECT_EQ(back.count, 12);
    EXPECT_EQ(back.note, "");
    EXPECT_EQ(Read_Data_Version(3.0), 1);   // the end of the file
}

TEST_F(VersionedFilesTest, OlderRecordsTakeTheDefaultsOfNewerFields) {
    const std::string path = write_file({{'A', 1.0, "erster", 0, ""}, {'C', -3.0, "zweiter", 0, ""}}, 1.0);
    FilePtr in(std::fopen(path.c_str(), "rb"));
    ASSERT_EQ(Begin_Read_Data(in.get(), 1.27), 0);
    Record a, b;
    a.note = b.note = "stale";
    ASSERT_EQ(read_record(a), 0);
    // The second record is found only if the absent count and note of the first took nothing from
    // the file; the checks of b below depend on it.
    ASSERT_EQ(read_record(b), 0);
    EXPECT_EQ(a.count, -3);   // the default -2.5 rounded half away from zero
    EXPECT_EQ(a.note, "");
    EXPECT_EQ(b.kind, 'C');
    EXPECT_EQ(b.length, -3.0);
    EXPECT_EQ(b.name, "zweiter");
    EXPECT_EQ(Current_Data_Version(), 1.27);   // both structure levels popped
}

TEST_F(VersionedFilesTest, NewerFilesAreRefused) {
    std::string path = write_file({}, 1.0, 1.28);
    FilePtr in(std::fopen(path.c_str(), "rb"));
    EXPECT_EQ(Begin_Read_Data(in.get(), 1.27), 2);
    ASSERT_EQ(Platform_Log_Entries().size(), 1u);
    EXPECT_EQ(Platform_Log_Entries()[0], "[note] Alte Programmversion -> kann Daten nicht lesen!");

    // Here the data version is accepted and the refusal comes one level deeper, from the structure
    // version 4.0 against the 3.0 that read_record knows.
    path = write_file({{'A', 1.0, "x", 1, "y"}}, 4.0);
    in.reset(std::fopen(path.c_str(), "rb"));
    ASSERT_EQ(Begin_Read_Data(in.get(), 1.27), 0);
    Record r;
    EXPECT_EQ(read_record(r), 2);
    // The log is not cleared in between: one note from the data version above, one from the
    // structure version.
    EXPECT_EQ(Platform_Log_Entries().size(), 2u);

    Write_All(path, " -1.0\n");
    in.reset(std::fopen(path.c_str(), "rb"));
    EXPECT_EQ(Begin_Read_Data(in.get(), 1.27), -1);
}

TEST_F(VersionedFilesTest, CommentsLineEndsAndPresenceRules) {
    const std::string path = folder / "data.txt";
    // The words are used up in this order: 1.999 as the version, 7, 8, Wort, 9 (skipped), the byte
    // 8C, 0, then the end. Calls that fall back to a default in between take nothing.
    Write_All(path, "# Kopf\r\n 1.999 # Version\r\n# Zwischenzeile\r\n 7 \r\n# noch eine\r\n 8 Wort 9 \x8C 0 \r\n");
    FilePtr in(std::fopen(path.c_str(), "rb"));
    ASSERT_EQ(Begin_Read_Data(in.get(), 2.0), 0);
    EXPECT_EQ(Read_Data_Int(), 7);
    int absent = 5;
    EXPECT_EQ(Read_Data_Field(absent, 'i', 2.0, 4.0), 0);   // 2.0 is newer than 1.999
    EXPECT_EQ(absent, 4);
    EXPECT_EQ(Read_Data_Int_Since(1.5, 0), 8);
    std::string word;
    // The same 2.0 counted as newer for Read_Data_Field above: the two functions compare versions
    // differently. With 2.1 the difference is about -0.1, which does not round to 0, so the
    // default is taken.
    EXPECT_EQ(Read_Data_Word_Since(word, 2.0, "vorgabe"), 0);   // 1.999 − 2.0 rounds to 0: present
    EXPECT_EQ(word, "Wort");
    EXPECT_EQ(Read_Data_Word_Since(word, 2.1, "vorgabe"), 0);
    EXPECT_EQ(word, "vorgabe");
    EXPECT_EQ(Skip_Data_Field('i'), 0);
    std::string blank = "x";
    EXPECT_EQ(Read_Data_Field(blank, 't', 1.0, 0), 0);   // a single blank reads as empty
    EXPECT_EQ(blank, "");
    // A value of 1 cannot be told from a failure.
    EXPECT_EQ(Read_Data_Int(), 0);
    EXPECT_EQ(Read_Data_Int(), 1);

    double d;
    EXPECT_EQ(Read_Data_Field(d, 'x', 0, 0), 1);   // type and destination do not fit
    EXPECT_EQ(Write_Data_Field(1.0, 'i'), 1);
    EXPECT_EQ(Write_Placeholder_Field('q'), 1);
}

TEST_F(VersionedFilesTest, CountedTexts) {
    const std::string path = folder / "data.txt";
    {
        FilePtr out(std::fopen(path.c_str(), "wb"));
        Begin_Write_Data(out.get(), 1.0);
        // The count is 11 + 1 + 11 = 23 characters, line end and both blanks included. As the
        // length is known, the text is stored unchanged, without the byte 8C for blanks.
        Write_Data_Counted_Text("zwei Zeilen\nmit  Blanks");
        Write_Data_Counted_Text("");
        Write_Data_Counted_Text(nullptr);
        Write_Placeholder_Field('t');
        Write_Placeholder_Field('d');
    }
    EXPECT_EQ(Read_All(path), " 1.000000  # Datenversionsnummer\n 23 zwei Zeilen\nmit  Blanks\n 0 \n 0 \n ***  -1.000000e+00 ");
    FilePtr in(std::fopen(path.c_str(), "rb"));
    ASSERT_EQ(Begin_Read_Data(in.get(), 1.0), 0);
    std::optional<std::string> text;
    EXPECT_EQ(Read_Data_Counted_Text(text, 1.0, nullptr), 0);
    EXPECT_EQ(text, "zwei Zeilen\nmit  Blanks");
    // A stored length of 0 gives no text, not the default "x": the default is for files older than
    // the field. An empty text and a null pointer are both written as 0 and cannot be told apart
    // afterwards.
    EXPECT_EQ(Read_Data_Counted_Text(text, 1.0, "x"), 0);
    EXPECT_FALSE(text);
    EXPECT_EQ(Read_Data_Counted_Text(text, 1.0, nullptr), 0);
    EXPECT_EQ(Read_Data_Counted_Text(text, 2.0, "vorgabe"), 0);
    EXPECT_EQ(text, "vorgabe");
    std::string stars;
    // Reads the *** of the placeholder, since the defaulted text before it did not move the
    // position.
    EXPECT_EQ(Read_Data_Field(stars, 't', 1.0, 0), 0);
    EXPECT_EQ(stars, "***");
}

TEST_F(VersionedFilesTest, DamagedFilesEndWithAReadError) {
    const std::string path = folder / "data.txt";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cases fail at different calls: "no version" in Begin_Read_Data, the next ones in the
    // counted text. In "overlong word" the count 5 takes five of the 10000 letters, and the
    // remaining 9995 are too long for the word read after it.
    const Case cases[] = {
        {"huge length", " 1.0\n 1000000000 abc\n"},
        {"short text", " 1.0\n 10 abc"},
        {"no version", "# nur Kommentar\n"},
        {"letters for a number", " 1.0\n abc\n"},
        {"overlong word", " 1.0\n 5 " + std::string(10000, 'w')},
    };
    for (const auto& c : cases) {
        Write_All(path, c.bytes);
        FilePtr in(std::fopen(path.c_str(), "rb"));
        int result = Begin_Read_Data(in.get(), 1.0);
        if (result == 0) {
            std::optional<std::string> text;
            std::string word;
            result = Read_Data_Counted_Text(text, 1.0, nullptr);
            if (result == 0) result = Read_Data_Field(word, 's', 1.0, 0);
        }
        EXPECT_EQ(result, 1) << c.name;
    }
    // Deeper nesting than the version stack holds is a read error, not an overrun.
    std::string deep = " 1.0\n";
    for (int i = 0; i < 25; ++i) deep += " 1.0\n";
    Write_All(path, deep);
    FilePtr in(std::fopen(path.c_str(), "rb"));
    ASSERT_EQ(Begin_Read_Data(in.get(), 1.0), 0);
    int i = 0;
    while (i < 25 && Read_Data_Version(1.0) == 0) ++i;
    // The file holds 25 structure versions and none is popped here, so the stop after 19 comes
    // from the depth and not from the end of the file.
    EXPECT_EQ(i, 19);
}

class BackupTest : public VersionedFilesTest {
protected:
    void SetUp() override {
        VersionedFilesTest::SetUp();
        // The callbacks work on the members of this fixture: assigning to data changes the current
        // data set, and loaded shows what was last read. The folder with its slash and "pos" form
        // the names that exists() looks for.
        Set_Backup_Files([this](std::FILE* f) { return read_set(f); },
                         [this](std::FILE* f) { return std::fputs(data.c_str(), f) < 0 ? 1 : 0; },
                         folder.path() + "/", "pos", nullptr, nullptr);
    }
    int read_set(std::FILE* f) {
        char buffer[64] = {};
        const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
        // Kept even when the content is refused. A set counts as readable when it begins with
        // "ok", which is how a test makes a backup unreadable.
        loaded = std::string(buffer, n);
        return loaded.rfind("ok", 0) == 0 ? 0 : 1;
    }
    bool exists(const char* suffix) const { return File_Exists(folder.path() + "/pos" + suffix); }
    std::string data = "ok 1";
    std::string loaded;
};

TEST_F(BackupTest, ComparingWithTheBackup) {
    EXPECT_EQ(Backup_Exists(), 0);
    EXPECT_EQ(Write_Temporary_Backup(), 0);
    EXPECT_EQ(Read_All(folder / "pos.bak"), "ok 1");
    EXPECT_EQ(Data_Set_Differs_From_Backup(), 0);
    data = "ok 2";
    EXPECT_EQ(Data_Set_Differs_From_Backup(), 1);
    // Reading the backup fills loaded but leaves data at "ok 2", so the data set still differs
    // from it.
    EXPECT_EQ(Read_Temporary_Backup([this](std::FILE* f) { return read_set(f); }), 0);
    EXPECT_EQ(loaded, "ok 1");
    EXPECT_EQ(Data_Set_Differs_From_Regular(), 1);   // no regular file named

    // One text is the beginning of the other, so a comparison that stopped at the shorter end
    // would call them equal.
    Write_All(folder / "a", "abc");
    Write_All(folder / "b", "abcd");
    EXPECT_EQ(Files_Differ(folder / "a", folder / "b"), 1);
    EXPECT_EQ(Files_Differ(folder / "a", folder / "a"), 0);
    EXPECT_EQ(Files_Differ(folder / "a", folder / "missing"), 1);
    // The target comes first, the source second.
    EXPECT_EQ(Copy_Data_File(folder / "c", folder / "b"), 0);
    EXPECT_EQ(Read_All(folder / "c"), "abcd");
    EXPECT_EQ(Copy_Data_File(folder / "c", folder / "missing"), 1);

    Disable_Backup_Files();
    EXPECT_EQ(Write_Calculation_Backup(), 1);
    EXPECT_FALSE(exists(".clcbak"));
    EXPECT_EQ(Backup_Exists(), 1);
    Remove_Backup_Files();
    EXPECT_TRUE(exists(".bak"));   // removal only while the support is on
}

TEST_F(BackupTest, RecoveryOffer) {
    // Without a temporary backup nothing happens.
    Write_All(folder / "pos.clcbak", "x");
    EXPECT_EQ(Offer_Backup_Recovery(), 0);
    EXPECT_TRUE(exists(".clcbak"));
    EXPECT_TRUE(Platform_Log_Entries().empty());

    // A backup equal to the data set is removed without a question.
    Write_Temporary_Backup();
    // The .clcbak file left from the step above goes together with the temporary backup, and the
    // .cmp file does not stay behind either.
    EXPECT_EQ(Offer_Backup_Recovery(), 0);
    EXPECT_TRUE(Platform_Log_Entries().empty());
    EXPECT_FALSE(exists(".bak") || exists(".clcbak") || exists(".cmp"));

    // A different backup is offered; yes loads it.
    Write_Temporary_Backup();
    data = "ok 2";
    // The answer has to be queued before the call, which asks the question and takes the answer
    // inside.
    Queue_Answer(true);
    EXPECT_EQ(Offer_Backup_Recovery(), 0);
    EXPECT_EQ(loaded, "ok 1");
    ASSERT_EQ(Platform_Log_Entries().size(), 1u);
    EXPECT_NE(Platform_Log_Entries()[0].find("Es existiert noch eine temporäre Sicherung, die während"),
              std::string::npos);
    EXPECT_NE(Platform_Log_Entries()[0].find("älteren regulären Sicherung geladen werden?\n  -> yes"),
              std::string::npos);
    EXPECT_FALSE(exists(".bak"));

    // An unreadable backup is reported.
    data = "kaputt";
    Write_Temporary_Backup();
    // The data set has to change after the backup is written: an equal backup would be removed
    // without a question and its content never read.
    data = "ok 3";
    Queue_Answer(true);
    EXPECT_EQ(Offer_Backup_Recovery(), 1);
    EXPECT_EQ(Platform_Log_Entries().back(), "[note] FEHLER: Datensatz der temporären Sicherung nicht lesbar!!");

    // No keeps the data set and removes the backup.
    Write_Temporary_Backup();
    data = "ok 4";
    // Still holds "kaputt" from the refused backup; emptied so that the check below shows that
    // answering no reads nothing.
    loaded.clear();
    Queue_Answer(false);
    EXPECT_EQ(Offer_Backup_Recovery(), 0);
    EXPECT_EQ(loaded, "");
    EXPECT_FALSE(exists(".bak"));
}

TEST(ComponentDataFile, CopiesBesideTheComponent) {
    TestFolder folder;
    Set_Component_Identification((folder / "beam").c_str());
    Write_All(folder / "beam.DAT", "inhalt");
    EXPECT_EQ(Copy_Component_Data_File(".SIC", ".DAT"), 0);
    EXPECT_EQ(Read_All(folder / "beam.SIC"), "inhalt");
    EXPECT_EQ(Copy_Component_Data_File(std::string(300, 'x'), ".DAT"), 1);
    // The identification outlives the test and names a path in its folder; without a fixture,
    // nothing else here resets it.
    Reset_Component_Files();
}

}  // namespace
