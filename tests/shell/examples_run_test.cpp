// Every reference component of examples/ run as the quick start runs it:
// the program on a copy of the component with the shipped batch script
// (calculate, print list as HTML and PDF, save). The run ends with the
// report's paths, leaves the input file as it was, writes every chapter the
// component's configuration calls for, and its PDF renders page by page.
// Damaged copies end with the program's message and leave every file of the
// component as it was.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "support/test_folder.h"

namespace examples_run_tests {
namespace {

struct Component {
    const char* folder;
    int application;
    // Chapter titles the print list must hold (code page 850 bytes).
    std::vector<std::string> chapters;
};

const std::vector<std::string> COMMON = {"Berechnungsoptionen", "Statisches System", "Belastung", "Lager",
                                         "Einwirkungen",        "Nachweise",         "Ausnutzungen aller Nachweise"};

std::string component_input(const char* folder) {
    return Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + folder + "/beam-.INP");
}

// Number of pages of a PDF by pdfinfo, and of the PNG pages pdftoppm made.
int pdf_pages(const std::string& pdf) {
    const std::string command = "/usr/bin/pdfinfo '" + pdf + "' 2>/dev/null";
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char line[256];
    int pages = -1;
    while (std::fgets(line, sizeof line, p))
        if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
    pclose(p);
    return pages;
}

class ExampleRunTest : public ::testing::TestWithParam<Component> {};

TEST_P(ExampleRunTest, QuickStartWritesTheChaptersAndLeavesTheComponent) {
    const Component& c = GetParam();
    TestFolder work;
    const std::string input = component_input(c.folder);
    ASSERT_FALSE(input.empty());
    Write_All(work / "beam-.INP", input);

    RunOptions o;
    o.args = {work / "beam"};
    o.script = Shipped_Script();
    o.application = c.application;
    const RunResult r = Run_Program(work, o);
    ASSERT_EQ(r.code, 0) << r.out << r.log;
    EXPECT_NE(r.log.find("beamVIEW.html"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("beamVIEW.pdf"), std::string::npos) << r.log;
    // Saved as it was read.
    EXPECT_TRUE(Read_All(work / "beam-.INP") == input) << "the run changed the input file";
    // Standard output holds no leftover of the environment's names.
    EXPECT_EQ(r.out.find("5M-BORTH"), std::string::npos) << r.out;
    // Its names are code page 850: no warning of another code page.
    EXPECT_EQ(r.log.find("anderen Codepage"), std::string::npos) << r.log;

    // The print file the report is rendered from.
    const std::string print = Read_All(work / "beam_VUR.KAV");
    ASSERT_FALSE(print.empty());
    EXPECT_FALSE(Read_All(work / "beamVIEW.html").empty());
    std::vector<std::string> chapters = COMMON;
    chapters.insert(chapters.end(), c.chapters.begin(), c.chapters.end());
    for (const std::string& title : chapters) EXPECT_NE(print.find(title), std::string::npos) << "chapter " << title;
    // The result part: included by the print list, with deflections, internal
    // forces, support forces and utilisations.
    EXPECT_NE(print.find("_ERG.KAV"), std::string::npos);
    const std::string results = Read_All(work / "beam_ERG.KAV");
    for (const char* title : {"Durchbiegung w", "Schnittgr\x94\xe1" "en", "Lagerkr\x84" "fte", "Ausnutzung"})
        EXPECT_NE(results.find(title), std::string::npos) << "result chapter " << title;
    // Every page of the PDF renders.
    if (!std::filesystem::exists("/usr/bin/pdftoppm") || !std::filesystem::exists("/usr/bin/pdfinfo"))
        GTEST_SKIP() << "poppler tools not installed";
    const int pages = pdf_pages(work / "beamVIEW.pdf");
    ASSERT_GT(pages, 0);
    const std::string render = "/usr/bin/pdftoppm -r 20 -png '" + (work / "beamVIEW.pdf") + "' '" + (work / "page") +
                               "' 2>/dev/null";
    ASSERT_EQ(std::system(render.c_str()), 0);
    int rendered = 0;
    for (const auto& entry : std::filesystem::directory_iterator(work.path()))
        if (entry.path().filename().string().rfind("page", 0) == 0 && entry.path().extension() == ".png") ++rendered;
    EXPECT_EQ(rendered, pages);
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceComponents, ExampleRunTest,
    ::testing::Values(
        Component{"two-span", 171, {"Materialparameter", "Stababschnitte", "Nachweisparameter"}},
        Component{"two-span-din1052", 171, {"Materialparameter", "Stababschnitte", "DIN 1052"}},
        Component{"floor-joists", 173, {"Materialparameter", "Schwingungsnachweis"}},
        Component{"clt-floor", 173,
                  {"Materialparameter", "Brettsperrholz", "Brandschutznachweis", "Feuerwiderstandsdauer",
                   "Schwingungsnachweis"}},
        Component{"three-span-nailed", 172, {"Haupttr\x84ger", "Stababschnitte", "Verbindungsmittel"}},
        Component{"cantilever-plates", 171, {"Materialparameter", "Stababschnitte", "Verbindungsmitteldaten"}}),
    [](const ::testing::TestParamInfo<Component>& info) {
        std::string name = info.param.folder;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

// Damaged copies: the program's message, and every file of the component
// as it was before the run. A missing fastener catalogue is reported and
// the run goes on (the catalogue only offers the products to choose from;
// the component names its nails by diameter and length).
struct Damage {
    const char* name;
    const char* folder;
    int application;
    // Turns the input file into the damaged one (empty: the file as it is).
    std::string (*damage)(const std::string& input);
    // A data file the run cannot find.
    const char* missing_data_file;
    const char* message;
    bool ends;   // the run ends without a report
};

std::string cut(const std::string& input) { return input.substr(0, input.size() / 2); }
std::string newer_format(const std::string& input) {
    // The third line holds the format version of the global data.
    const std::size_t a = input.find('\n', input.find('\n') + 1) + 1;
    const std::size_t b = input.find('\n', a);
    return input.substr(0, a) + "99" + input.substr(b);
}

class DamagedExampleTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedExampleTest, EndsWithTheMessageAndLeavesTheFiles) {
    const Damage& d = GetParam();
    TestFolder work;
    std::string input = component_input(d.folder);
    ASSERT_FALSE(input.empty());
    if (d.damage) input = d.damage(input);
    Write_All(work / "beam-.INP", input);
    Write_All(work / "beam.HIS", "history of the component\n");

    RunOptions o;
    o.args = {work / "beam"};
    o.script = Shipped_Script();
    o.application = d.application;
    if (d.missing_data_file) {
        // The data folder of the run: the repository's, less one file.
        const std::string data = work / "data";
        std::filesystem::create_directory(data);
        for (const auto& entry : std::filesystem::directory_iterator(BRTH_DATA_DIR))
            if (entry.path().filename() != d.missing_data_file)
                std::filesystem::create_symlink(entry.path(), data + "/" + entry.path().filename().string());
        for (const char* v : {"DATA", "EXEC", "VUR_PROGRAM_PATH", "VUR_PRIVATE_DATA"}) o.env[v] = data;
    }
    const auto before = Folder_Files(work.path());
    const RunResult r = Run_Program(work, o);
    EXPECT_NE((r.out + r.log).find(d.message), std::string::npos) << r.out << r.log;
    if (d.ends) {
        EXPECT_NE(r.code, 0);
        EXPECT_FALSE(std::filesystem::exists(work / "beamVIEW.html"));
    }
    const auto after = Folder_Files(work.path());
    for (const auto& [name, bytes] : before) {
        const auto it = after.find(name);
        ASSERT_NE(it, after.end()) << name << " removed";
        // A run that goes on saves the component: its history gains the
        // save's entry and keeps every earlier one.
        if (!d.ends && name == "beam.HIS")
            EXPECT_EQ(it->second.substr(0, bytes.size()), bytes);
        else
            EXPECT_TRUE(it->second == bytes) << name << " changed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceComponents, DamagedExampleTest,
    ::testing::Values(Damage{"cut_input_file", "two-span", 171, cut, nullptr, "Lesefehler [", true},
                      Damage{"newer_format", "three-span-nailed", 172, newer_format, nullptr,
                             "Lesefehler [globale Daten]", true},
                      Damage{"missing_nail_catalogue", "three-span-nailed", 172, nullptr, "ec5_nagel.dat",
                             "Verbindungsmitteldatei", false}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace examples_run_tests
