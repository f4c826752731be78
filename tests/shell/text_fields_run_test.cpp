// The text fields of the component file at their limits, run as the quick
// start runs it (the program on a copy of an example with the shipped batch
// script): a text of the field's length is read and saved whole; one byte
// longer, or far longer, is a read error that names the field and its limit:
// exit 65 and every file of the component as it was. No text comes back cut.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "support/test_folder.h"

namespace text_fields_run_tests {
namespace {

std::string quoted(const std::string& text) { return "\xAE" + text + "\xAF"; }

// A comment (a text block) of `n` bytes under the permanent action of
// two-span: the announced length and chunks of 100 bytes; beyond a million
// bytes over its limit only the length is written (the reader refuses it
// before the chunks).
std::string comment(std::size_t n, std::size_t limit) {
    std::string block = "0x0 1 " + quoted("Eigengewicht, Dach") + " 1 1\nTXB" + std::to_string(n) + "\n";
    if (n <= limit + 1)
        for (std::size_t at = 0; at < n; at += 100) block += quoted(std::string(std::min<std::size_t>(100, n - at), 'K')) + "\n";
    return block + "#EOC\n";
}

struct TextField {
    const char* name;
    const char* example;
    int application;
    // The record's text in the example, and the record with a text of n bytes.
    std::string from;
    std::string (*to)(std::size_t n, std::size_t limit);
    std::size_t limit;
    // A length far past the limit.
    std::size_t far;
    // The read error: its section and the field's name.
    const char* section;
    const char* field;
    // Whether a save writes the text back (a reserved word is written as
    // the program's own).
    bool saved = true;
    // What the component needs beside its file to run with the text (the
    // user's own annex set of that name).
    void (*install)(const TestFolder& work, const std::string& text) = nullptr;
};

// The user's own annex set named `name` (the shipped Deutschland.NAD under
// that name) in the run's RUDA/NADS: a component linked to it runs on it.
void install_user_annex_set(const TestFolder& work, const std::string& name) {
    std::filesystem::create_directories(work / ".ruda/NADS");
    const std::string set = Read_All(std::string(BRTH_DATA_DIR) + "/NAD/Deutschland.NAD");
    Write_All(work / ".ruda/NADS/1.NAD", Replaced(set, quoted("Deutschland"), quoted(name)));
}

void PrintTo(const TextField& c, std::ostream* os) { *os << c.name; }

class TextFieldTest : public ::testing::TestWithParam<TextField> {};

TEST_P(TextFieldTest, IsKeptWholeAtItsLimitAndRefusedPastIt) {
    const TextField& c = GetParam();
    for (const std::size_t n : {c.limit, c.limit + 1, c.far}) {
        SCOPED_TRACE(std::to_string(n) + " bytes");
        TestFolder work;
        const std::string record = c.to(n, c.limit);
        const std::string input = Replaced(Example_Input(c.example), c.from, record);
        ASSERT_FALSE(input.empty()) << c.from;
        Write_All(work / "beam-.INP", input);
        if (c.install && n <= c.limit) c.install(work, std::string(n, 'N'));
        const auto before = Component_Files_In(work.path());

        const RunResult r = Run_Program(work, Batch_Options(work, c.application));
        if (n <= c.limit) {
            EXPECT_EQ(r.code, 0) << r.log;
            EXPECT_EQ(r.log.find("Lesefehler"), std::string::npos) << r.log;
            if (c.saved) {
                EXPECT_NE(Read_All(work / "beam-.INP").find(record), std::string::npos) << "the text saved whole";
            }
            continue;
        }
        EXPECT_EQ(r.code, 65) << r.log;
        EXPECT_NE(r.log.find(std::string("Lesefehler [") + c.section + "] !!!"), std::string::npos) << r.log;
        EXPECT_NE(r.log.find(std::string(c.field) + " länger als " + std::to_string(c.limit) + " Zeichen"),
                  std::string::npos)
            << r.log;
        EXPECT_TRUE(Component_Files_In(work.path()) == before) << "the run wrote into the component folder";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryRecord, TextFieldTest,
    ::testing::Values(
        // The steel profile of a reinforcement (23 characters).
        TextField{"reinforcement_profile", "two-span", 171, quoted("U30") + "\n30.000000",
                  [](std::size_t n, std::size_t) { return quoted(std::string(n, 'P')) + "\n30.000000"; }, 23, 130,
                  "Abschnitte", "Profilname der Verstärkung"},
        // The national-annex set the component is linked to (27), at its
        // limit installed as the user's own set of that name.
        TextField{"annex_set", "two-span", 171, quoted("Deutschland"),
                  [](std::size_t n, std::size_t) { return quoted(std::string(n, 'N')); }, 27, 200, "globale Daten",
                  "Name des nationalen Anhangs", true, install_user_annex_set},
        // The name of the floor's own cross-laminated timber, one word.
        TextField{"clt_name", "clt-floor", 173, "\n \xFE\n",
                  [](std::size_t n, std::size_t) { return "\n " + std::string(n, 'C') + "\n"; }, 255, 2000,
                  "globale Daten", "Name des Brettsperrholzes"},
        // The reserved word of line 12 of "globale Daten".
        TextField{"reserved_word", "two-span", 171, " YYYYYY\n",
                  [](std::size_t n, std::size_t) { return " " + std::string(n, 'Y') + "\n"; }, 255, 2000,
                  "globale Daten", "Platzhalterwort", false},
        // Names of an action and of a collective (heads of records, 199).
        TextField{"action_name", "two-span", 171, quoted("Eigengewicht, Dach"),
                  [](std::size_t n, std::size_t) { return quoted(std::string(n, 'A')); }, 199, 5000, "Einwirkungen",
                  "Name"},
        TextField{"collective_name", "two-span", 171, quoted("Standardkombination"),
                  [](std::size_t n, std::size_t) { return quoted(std::string(n, 'S')); }, 199, 5000, "Nachweise",
                  "Name"},
        // A text of the parameter block of a load case (99).
        TextField{"parameter_text", "two-span", 171, "0x1 1 " + quoted("g") + " 1 0\n-1\n0\n",
                  [](std::size_t n, std::size_t) {
                      return "0x1 1 " + quoted("g") + " 1 0\n-1\n0 2\n0 0 1\n" + quoted(std::string(n, 'T')) + "\n";
                  },
                  99, 1000, "Einwirkungen", "Text eines Parameterblocks"},
        // The comment of an action (ten million bytes).
        TextField{"comment", "two-span", 171, "0x0 1 " + quoted("Eigengewicht, Dach") + " 1 0\n", comment,
                  10000000, 100000000000000, "Einwirkungen", "Kommentar"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace text_fields_run_tests
