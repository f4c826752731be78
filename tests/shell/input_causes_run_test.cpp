// An input file the program cannot take as it stands, run as the quick start
// runs it (the program on a copy of examples/two-span with the shipped batch
// script): the message says what is wrong with it — the encoding found and
// the one expected, a missing read permission — and the run ends with 65,
// every file of the component as it was. Names written in another code page
// are read as they stand, and the log says which lines hold them. A RUDA
// that names no folder is said once, in the log.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/codepage.h"
#include "run_program.h"
#include "support/test_folder.h"

namespace input_causes_run_tests {
namespace {

struct CopyRun {
    TestFolder work;
    RunResult result;
    std::map<std::string, std::string> before;

    explicit CopyRun(const std::string& input, mode_t mode = 0644, std::map<std::string, std::optional<std::string>> env = {}) {
        Write_All(work / "beam-.INP", input);
        before = Component_Files_In(work.path());
        ::chmod((work / "beam-.INP").c_str(), mode);
        RunOptions o = Batch_Options(work);
        o.env = std::move(env);
        // Root reads any file: the refusal an ordinary user meets is met as
        // one, in a folder that user may enter.
        if (mode == 0 && ::geteuid() == 0) {
            ::chmod(work.path().c_str(), 0777);
            o.user = 65534;
        }
        result = Run_Program(work, o);
        ::chmod((work / "beam-.INP").c_str(), 0644);
    }
    bool untouched() const { return Component_Files_In(work.path()) == before; }
};

std::string two_span() { return Example_Input("two-span"); }

// Each line of the text with CR LF, or CR alone, as its end.
std::string with_line_ends(const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text) out += c == '\n' ? end : std::string(1, c);
    return out;
}

// The text in UTF-16 little endian (its bytes taken as Latin-1 code points).
std::string utf16le(const std::string& text) {
    std::string out;
    for (char c : text) out += std::string{c, '\0'};
    return out;
}

TEST(UnusableInputRun, SaysWhatIsWrongAndLeavesTheFile) {
    struct Case {
        const char* name;
        std::string input;
        mode_t mode;
        const char* message;
    };
    const Case cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + two_span(), 0644,
         "Die Eingabedatei ist in UTF-8 mit Byte-Order-Mark gespeichert; erwartet wird Codepage 850 (DOS) ohne "
         "Byte-Order-Mark."},
        // What an editor's "save as UTF-8" writes: the quotes « » of two bytes each.
        {"UTF-8 without a byte-order mark", To_Utf8(two_span(), CodePage::CP850), 0644,
         "Die Eingabedatei ist in UTF-8 gespeichert; erwartet wird Codepage 850 (DOS) ohne Byte-Order-Mark."},
        {"UTF-16 with a byte-order mark", "\xFF\xFE" + utf16le(two_span()), 0644,
         "Die Eingabedatei ist in UTF-16 gespeichert; erwartet wird Codepage 850 (DOS) ohne Byte-Order-Mark."},
        {"UTF-16 without one", utf16le(two_span()), 0644,
         "Die Eingabedatei ist in UTF-16 (Little Endian) gespeichert"},
        {"line ends of CR alone", with_line_ends(two_span(), "\r"), 0644,
         "Die Eingabedatei hat Zeilenenden aus CR allein (Mac); erwartet werden LF oder CR LF."},
        {"no read permission", two_span(), 0, "ist nicht lesbar: keine Leseberechtigung."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CopyRun run(c.input, c.mode);
        EXPECT_EQ(run.result.code, 65) << run.result.log;
        EXPECT_NE(run.result.log.find(std::string("Lesefehler !!!\n  ") + (c.mode == 0 ? "Die Eingabedatei " : "")),
                  std::string::npos)
            << run.result.log;
        EXPECT_NE(run.result.log.find(c.message), std::string::npos) << run.result.log;
        EXPECT_TRUE(run.untouched()) << "the run wrote into the component folder";
    }
}

// CR LF throughout is a line end the readers take: the file reads and the
// run ends as with LF.
TEST(UnusableInputRun, CrLfThroughoutReads) {
    const CopyRun run(with_line_ends(two_span(), "\r\n"));
    EXPECT_EQ(run.result.code, 0) << run.result.log;
    EXPECT_EQ(run.result.log.find("Lesefehler"), std::string::npos) << run.result.log;
}

// The name of the permanent action (line 238 of two-span) as an editor in
// another code page saved it: read and saved as it stands, the log naming
// the line and the code page found. Code page 850 umlauts and "m³" are no
// such name.
TEST(ForeignCodePageRun, IsSaidWithItsLineAndReadAsItStands) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* found;  // none for code page 850
    };
    const Case cases[] = {
        {"ISO 8859-1", "D\xE4" "cher, Gr\xF6\xDF" "e", "Zeile 238: ISO 8859-1 / Windows-1252"},
        {"ISO 8859-1 sharp s alone", "Fu\xDF", "Zeile 238: ISO 8859-1 / Windows-1252"},
        {"UTF-8", "D\xC3\xA4" "cher", "Zeile 238: UTF-8"},
        {"code page 850", "D\x84" "cher, Gr\x94\xE1" "e, 5 kN/m\xFC", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input =
            Replaced(two_span(), "\xAE" "Eigengewicht, Dach\xAF", "\xAE" + c.bytes + "\xAF");
        ASSERT_FALSE(input.empty());
        const CopyRun run(input);
        EXPECT_EQ(run.result.code, 0) << run.result.log;
        if (c.found) {
            EXPECT_NE(run.result.log.find("Die Eingabedatei enthält Texte in einer anderen Codepage als 850 (DOS):\n  " +
                                          std::string(c.found) + "\n  Die Bytes werden als Codepage 850 gelesen"),
                      std::string::npos)
                << run.result.log;
        } else {
            EXPECT_EQ(run.result.log.find("anderen Codepage"), std::string::npos) << run.result.log;
        }
        // Saved with the name's bytes as they were.
        EXPECT_TRUE(Read_All(run.work / "beam-.INP") == input);
    }
}

// The folder of the user's own national-annex sets cannot be made under a
// RUDA that does not exist: the log says so once, naming it; standard output
// stays clean.
TEST(MissingUserDataFolderRun, IsSaidOnceInTheLog) {
    TestFolder elsewhere;
    const std::string ruda = elsewhere / "missing";
    const CopyRun run(two_span(), 0644, {{"RUDA", ruda}});
    EXPECT_EQ(run.result.code, 0) << run.result.log;
    EXPECT_EQ(run.result.out.find("Safeguard"), std::string::npos) << run.result.out;
    const std::string line = "Der Ordner " + ruda + " (RUDA) existiert nicht.";
    const std::size_t at = run.result.log.find(line);
    EXPECT_NE(at, std::string::npos) << run.result.log;
    EXPECT_EQ(run.result.log.find(line, at + 1), std::string::npos) << "said once: " << run.result.log;
}

}  // namespace
}  // namespace input_causes_run_tests
