// Whole input files of older programs read by this one: one file per family
// of format versions, with the checks taken from the check settings file for
// an old checks version, without a flags word, and with no, a short or a
// full settings line and its scale factors. Each file reads without error
// and the values the older file lacks take their defaults.

#include <cstdio>
#include <string>
#include <vector>

#include "../model/old_formats.h"
#include "combination/checkset.h"
#include "model/bars.h"
#include "model/timber_element.h"
#include "shell_fixture.h"

namespace older_files_tests {
namespace {

std::string text_of(int (*writer)(std::FILE*)) {
    std::FILE* f = std::tmpfile();
    std::string out;
    if (f && writer(f) == 0) {
        std::rewind(f);
        for (int ch; (ch = std::fgetc(f)) != EOF;) out.push_back(static_cast<char>(ch));
    }
    if (f) std::fclose(f);
    return out;
}

std::string element_text(const BeamBar* bar) {
    std::FILE* f = std::tmpfile();
    std::string out;
    if (f && Write_Timber_Element(f, bar) == 0) {
        std::rewind(f);
        for (int ch; (ch = std::fgetc(f)) != EOF;) out.push_back(static_cast<char>(ch));
    }
    if (f) std::fclose(f);
    return out;
}

// The output-scope lines of "globale Daten": 25 values up to version 7,
// then 33 and, from version 9, the value triples as the writer gives them.
std::string output_scope(int v) {
    if (v <= 7) {
        std::string out;
        for (int k = 0; k < 25; ++k) out += " 0";
        return out;
    }
    Clear_Output_Scope_All();
    std::FILE* f = std::tmpfile();
    Write_Output_Scope(f);
    std::rewind(f);
    std::string out;
    for (int ch; (ch = std::fgetc(f)) != EOF;) out.push_back(static_cast<char>(ch));
    std::fclose(f);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    if (v == 8) {
        // 33 values only.
        std::string cut;
        int values = 0;
        for (std::size_t i = 0; i < out.size() && values < 33; ++i) {
            cut.push_back(out[i]);
            if (out[i] == '0' && (i + 1 == out.size() || out[i + 1] != '.')) ++values;
        }
        return cut;
    }
    return out;
}

enum class Checks { FlagsWord, NoFlagsWord, NoFlagsWordOlderBody, FromIni };
enum class Settings { Full, None, Short, ScaleCountZero, ScaleCountThree, ScaleCountSix };

struct OldFile {
    const char* name;
    int data_version;
    int format;  // of "globale Daten" and the element blocks
    Checks checks;
    Settings settings;
    // defaults the file must get
    int norm;
    double psi2;
    double charring;
    int a2_minimal;
};
void PrintTo(const OldFile& c, std::ostream* os) { *os << c.name; }

class OlderFiles : public ShellTest, public ::testing::WithParamInterface<OldFile> {};

TEST_P(OlderFiles, ReadWithTheDefaultsOfWhatTheyLack) {
    const OldFile& c = GetParam();
    start_new_component(171);
    // The parts of the template that no older format changed.
    const std::string actions = text_of(Write_Actions_Section);
    const std::string checks = text_of(Write_Checks_Section);
    ASSERT_FALSE(checks.empty());
    const std::string flags_line = checks.substr(0, checks.find('\n') + 1);
    const std::string special = "#SPECIALPOINTS 2";
    const std::string body = checks.substr(flags_line.size(), checks.find(special) - flags_line.size());
    ASSERT_GE(Count_Bars(), 2);
    std::vector<std::string> elements;
    for (int k = 0; k < Count_Bars(); ++k) elements.push_back(element_text(Bar_At_Index(k)));
    const int bars = Count_Bars();

    // The older file.
    std::string file = std::to_string(c.data_version) + (c.checks == Checks::FromIni ? " 0\n" : " 1\n");
    std::string global = old_file(c.format, output_scope(c.data_version == 0 ? 0 : c.format));
    if (c.data_version == 0) global = global.substr(global.find('\n', 2) + 1);  // no flags, no version
    file += global;
    file += std::to_string(bars) + "\n";
    for (int k = 0; k < bars; ++k)
        file += (k + 1 < bars ? "5.000000\n" : "0.000000\n") +
                block_of_version(elements[static_cast<std::size_t>(k)], c.data_version == 0 ? 0 : c.format);
    file += actions;
    if (c.checks == Checks::FlagsWord) file += checks;
    if (c.checks == Checks::NoFlagsWord) file += body;
    if (c.checks == Checks::NoFlagsWordOlderBody) {
        // The body's first line with the count alone: no head, no settings.
        const std::size_t first_check = body.find("\n0x", body.find('\n') + 1);
        file += body.substr(0, body.find(' ')) + body.substr(first_check);
    }
    switch (c.settings) {
        case Settings::Full: file += "200 1 50 4 1000 7\n5 3\n 0.5 1.5 1.5 1.5 1.2\n"; break;
        case Settings::None: break;
        case Settings::Short: file += "200 0 50\n"; break;
        case Settings::ScaleCountZero: file += "200 1 50 4 1000 7\n0 3\n"; break;
        case Settings::ScaleCountThree: file += "200 1 50 4 1000 7\n3 3\n 0.5 1.5 9\n"; break;
        case Settings::ScaleCountSix: file += "200 1 50 4 1000 7\n6 3\n 0.5 0.5 0.5 0.5 0.5 0.5\n"; break;
    }

    // Read into a fresh program state.
    reset();
    Set_Component_Identification((folder / "beam").c_str());
    Set_CurOb_Component(Get_Component_Identification());
    Init_App_State();
    if (c.checks == Checks::FromIni) Input_File_State().Nchw_Edit_Options |= NCHW_CHECKS_FROM_INI;
    View_Settings().Result_Scroll = 33;
    Scale_Settings().factors = {0.9, 0.9, 0.9, 0.9, 0.9};
    std::FILE* f = std::tmpfile();
    std::fputs(file.c_str(), f);
    std::rewind(f);
    ASSERT_EQ(Read_Input_File(f), 0) << file;
    std::fclose(f);

    const ComponentSettings& s = Component_Settings();
    if (c.data_version > 0) {
        EXPECT_EQ(s.Globale_Format_Version, c.format);
    }
    EXPECT_EQ(s.Design_Norm, c.norm);
    EXPECT_EQ(s.psi2, c.psi2);
    EXPECT_EQ(s.charring_rate, c.charring);
    ASSERT_EQ(Count_Bars(), bars);
    EXPECT_EQ(Bar_At_Index(0)->element->a2_minimal, c.a2_minimal);
    // The checks: from the file, or from the check settings file of the code.
    ASSERT_TRUE(Nchw_Check_Set());
    if (c.checks == Checks::FromIni) {
        // The check settings file of the file's design code (DIN 1052): its four checks.
        ASSERT_EQ(Nchw_Check_Set()->checks.size(), 4u);
        EXPECT_EQ(Nchw_Check_Set()->checks[0]->object_kind, 121);
    } else {
        EXPECT_EQ(Nchw_Check_Set()->checks.size(), 3u);
    }
    // Without a flags word the program's flags stay.
    if (c.checks == Checks::NoFlagsWord || c.checks == Checks::NoFlagsWordOlderBody) {
        EXPECT_EQ(Input_File_State().Nchw_Edit_Options, 9);
    }

    const ViewSettings& v = View_Settings();
    const auto& scales = Scale_Settings().factors;
    switch (c.settings) {
        case Settings::Full:
            EXPECT_EQ(v.Selected_Result_View, 4);
            EXPECT_EQ(v.Result_Scroll, 7);
            EXPECT_EQ(scales, (std::array<double, 5>{0.5, 1.5, 1.5, 1.5, 1.2}));
            break;
        case Settings::None:
            // Nothing read: everything as it was.
            EXPECT_EQ(v.Result_Scroll, 33);
            EXPECT_EQ(scales[0], 0.9);
            break;
        case Settings::Short:
            EXPECT_EQ(v.Graphics_Area_Size, 200);
            EXPECT_EQ(v.Auto_Calc, 0);
            EXPECT_EQ(v.Selected_Result_View, 0);
            EXPECT_EQ(v.Graphics_Scroll, 0);
            EXPECT_EQ(v.Result_Scroll, 0);
            break;
        case Settings::ScaleCountZero: EXPECT_EQ(scales, (std::array<double, 5>{0.9, 0.9, 0.9, 0.9, 0.9})); break;
        case Settings::ScaleCountThree:
            // The third factor brought into its range.
            EXPECT_EQ(scales, (std::array<double, 5>{0.5, 1.5, 2.0, 0.9, 0.9}));
            break;
        case Settings::ScaleCountSix:
            // More factors than there are: none taken.
            EXPECT_EQ(scales, (std::array<double, 5>{0.9, 0.9, 0.9, 0.9, 0.9}));
            break;
    }
}

// Design code, psi2 and charring rate by format version as the section's
// version table gives them (DIN 1052 before 33, the quasi-permanent psi2
// 0.3 from then, the charring rate from 66 on); an element of a format
// before 30 marks its minimal spacing a2.
INSTANTIATE_TEST_SUITE_P(
    Families, OlderFiles,
    ::testing::Values(
        OldFile{"data_version_0", 0, 0, Checks::FlagsWord, Settings::Full, 1, 0.3, 0.9, 1},
        OldFile{"format_0", 1, 0, Checks::FlagsWord, Settings::Full, 0, 0.6, 0.9, 1},
        OldFile{"format_18_checks_from_ini", 1, 18, Checks::FromIni, Settings::Full, 0, 0.6, 0.9, 1},
        OldFile{"format_29_no_flags_word", 1, 29, Checks::NoFlagsWord, Settings::Full, 0, 0.6, 0.9, 1},
        OldFile{"format_29_no_flags_word_older_body", 1, 29, Checks::NoFlagsWordOlderBody, Settings::Full, 0, 0.6, 0.9,
                1},
        OldFile{"format_35_no_settings_line", 1, 35, Checks::FlagsWord, Settings::None, 1, 0.3, 0.9, 0},
        OldFile{"format_51_short_settings_line", 1, 51, Checks::FlagsWord, Settings::Short, 1, 0.3, 0.9, 0},
        OldFile{"format_57_scale_count_0", 1, 57, Checks::FlagsWord, Settings::ScaleCountZero, 1, 0.3, 0.9, 0},
        OldFile{"format_61_scale_count_3", 1, 61, Checks::FlagsWord, Settings::ScaleCountThree, 1, 0.3, 0.9, 0},
        OldFile{"format_62_scale_count_6", 1, 62, Checks::FlagsWord, Settings::ScaleCountSix, 1, 0.3, 0.9, 0},
        OldFile{"format_63", 1, 63, Checks::FlagsWord, Settings::Full, 1, 0.3, 0.9, 0},
        OldFile{"format_67", 1, 67, Checks::FlagsWord, Settings::Full, 1, 0.3, 0.65, 0}),
    [](const ::testing::TestParamInfo<OldFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace older_files_tests
