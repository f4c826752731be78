// The frame of the component input file "-.INP".

#include "model/input_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/component_files.h"
#include "base/read_ranges.h"
#include "base/record_lines.h"
#include "base/textfile.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/bars.h"
#include "model/input_encoding.h"
#include "model/load_types.h"
#include "model/scale_settings.h"
#include "model/settings.h"
#include "model/text_io.h"
#include "model/timber_element.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/messages.h"
#include "platform/paths.h"

InputFileState& Input_File_State() {
    static InputFileState state;
    return state;
}

void Reset_Input_File_State() { Input_File_State() = InputFileState{}; }

InputFileVersions& Input_File_Versions() { return Input_File_State().versions_read; }
int& Nchw_Edit_Options() { return Input_File_State().Nchw_Edit_Options; }
ViewSettings& View_Settings() { return Input_File_State().view; }


// ---------------------------------------------------------------- messages

int Read_Error_Message(const char* section) {
    std::string& detail = Input_File_State().read_error_detail;
    if (detail.empty()) detail = Read_Refusal();
    Clear_Read_Refusal();
    Init_Message();
    Fill_Message(section ? "Lesefehler [" + std::string(section) + "] !!!" : "Lesefehler !!!");
    if (!detail.empty()) Fill_Message(detail);
    detail.clear();
    int& line = Input_File_State().read_error_line;
    if (line > 0) Fill_Message("Gelesen bis Zeile " + std::to_string(line) + ".");
    line = 0;
    Draw_Message();
    return INPUT_READ_ERROR;
}

bool Check_Read_Value(const char* what, double value, double min, bool min_exclusive, double max,
                      const char* unit) {
    if (Check_Read_Range(what, value, min, min_exclusive, max, unit)) return true;
    Input_File_State().read_error_detail = Read_Refusal();
    return false;
}

int Write_Error_Message(const char* section) {
    const std::string detail = Write_Refusal();
    Clear_Write_Refusal();
    Init_Message();
    Fill_Message(section ? "Schreibfehler [" + std::string(section) + "] !!!" : "Schreibfehler !!!");
    if (!detail.empty()) Fill_Message(detail);
    Draw_Message();
    return INPUT_WRITE_ERROR;
}

int Show_Read_Error() { return Read_Error_Message(nullptr); }
int Show_Write_Error() { return Write_Error_Message(nullptr); }

// ---------------------------------------------------------------- version line

int Read_Version_Line(std::FILE* f) {
    int data = 0;
    if (!f || !Scan_Decimal_Int(f, data)) return 1;
    std::array<int, 1> rest{};
    Read_Ints_From_Line(f, rest);
    Input_File_Versions() = {data, rest[0]};
    Input_Data_Version() = data;
    return 0;
}

int Write_Version_Line(std::FILE* f) {
    const InputFileState& s = Input_File_State();
    const int data = s.data_version_write < 0 ? s.versions_read.data : s.data_version_write;
    const bool no_checks = s.checks_version_write < 0 || !(s.Nchw_Edit_Options & NCHW_HAS_CHECKS);
    const int checks = no_checks ? s.versions_read.checks : s.checks_version_write;
    return Print_Line(f, "%d %d\n", data, checks) ? 0 : 1;
}

// ---------------------------------------------------------------- bars

namespace {
// More bars than this in one file are damage.
constexpr int BAR_COUNT_MAX = 100000;
}  // namespace

int Read_Bar_Section(std::FILE* f) {
    auto& chain = Bar_List_State().Beam_Bar_List;
    while (!chain.empty()) Delete_Bar(chain.back().get());
    int count = 0;
    // A negative count is damage, not an empty beam.
    if (!f || !Scan_Decimal_Int(f, count) || !Check_Read_Count("Anzahl der Abschnitte", count, BAR_COUNT_MAX)) {
        Renumber_Bars();
        return 1;
    }
    Record_End(f, 1);
    BeamBar* previous = nullptr;
    for (int k = 0; k < count; ++k) {
        BeamBar* bar = Insert_Bar_Record(previous, nullptr, -1);
        double length = 0;
        if (!bar || !Scan_Double(f, length)) {
            Renumber_Bars();
            return 1;
        }
        Record_End(f, 1);
        bar->length = length;
        // The closing record is the right end node: no span, its length is
        // stored as 0. Any other length would lengthen the beam past its
        // last node, a stub no section or support belongs to.
        char what[40];
        std::snprintf(what, sizeof what, "Länge des Abschnitts %d", k + 1);
        const bool in_range = k + 1 < count
                                  ? Check_Read_Value(what, length, BAR_LENGTH_MIN, true, BAR_LENGTH_MAX, "m")
                                  : Check_Read_Value(what, length, 0.0, false, 0.0, "m");
        if (!in_range || Read_Timber_Element(f, bar) != 0) {
            Renumber_Bars();
            return 1;
        }
        previous = bar;
    }
    Renumber_Bars();
    return 0;
}

int Write_Bar_Section(std::FILE* f) {
    const auto& chain = Bar_List_State().Beam_Bar_List;
    if (!Print_Line(f, "%d\n", static_cast<int>(chain.size()))) return 1;
    for (const auto& bar : chain) {
        if (!Print_Line(f, "%lf\n", bar->length)) return 1;
        if (Write_Timber_Element(f, bar.get()) != 0) return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- actions

int Read_Actions_Section(std::FILE* f) {
    auto model = Read_LoadModel(f);
    if (!model) return 1;
    // The model read before is freed with its loads.
    Einw_Action_List() = std::move(model);
    // The loads lie on the beam read before them.
    return Load_Positions_On_The_Beam() ? 0 : 1;
}

int Write_Actions_Section(std::FILE* f) {
    if (Einw_Action_List()) return Write_LoadModel(f, Einw_Action_List().get()) ? 0 : 1;
    auto empty = Create_LoadModel();
    return Write_LoadModel(f, empty.get()) ? 0 : 1;
}

// ---------------------------------------------------------------- checks

namespace {

// After a first number of the checks section: whether it was the flags
// word. The flags word stands alone on its line and is followed by the
// body's count of checks; a body without flags word starts with its count
// line, which holds the data kind too, or, in an older body, only the count,
// followed by the head of the first check ("0x..."). Checks in the current
// format always begin with the flags word: there the first number is it
// unless a check's head follows its line, so that a stray field on the flags
// line is named as such rather than read as a count line. The position is
// left where it was.
bool Is_Flags_Word(std::FILE* f, bool current_format) {
    const long at = std::ftell(f);
    if (at < 0) return true;
    bool flags = true;
    int c = std::fgetc(f);
    while (c == ' ' || c == '\t' || c == '\r') c = std::fgetc(f);
    if (c != '\n' && c != EOF) {
        if (!current_format) flags = false;  // a second number on the line: the body's count line
        while (c != '\n' && c != EOF) c = std::fgetc(f);
    }
    if (flags && c == '\n') {
        do c = std::fgetc(f);
        while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
        if (c == '0' && std::fgetc(f) == 'x') flags = false;  // a check's head
    }
    std::fseek(f, at, SEEK_SET);
    return flags;
}

}  // namespace

int Read_Checks_Section(std::FILE* f) {
    InputFileState& s = Input_File_State();
    const int f0 = s.Nchw_Edit_Options;
    if (!(f0 & NCHW_HAS_CHECKS)) {
        s.checks_version_write = -1;
        return 0;
    }
    FilePtr ini;
    std::FILE* source = f;
    if ((f0 & NCHW_CHECKS_FROM_INI) && s.versions_read.checks <= 0) {
        const char* folder = CurOb_Privat_Datapath();
        if (s.Nchw_Ini_Filename.empty() || !folder) return 1;
        ini.reset(std::fopen(Data_File_Path(folder, s.Nchw_Ini_Filename).c_str(), "rb"));
        if (!ini) return 1;
        source = ini.get();
    }
    // The checks reader learns whether the checks are in the current format:
    // those of the input file by its checks version, those of the shipped
    // check-settings file always.
    Checks_Body_Hooks().checks_version = ini ? 1 : s.versions_read.checks;
    int flags = 0;
    const long at = std::ftell(source);
    if (Scan_Decimal_Int(source, flags) && Is_Flags_Word(source, !ini && s.versions_read.checks > 0)) {
        Record_End(source, 1);
        s.Nchw_Edit_Options = flags;
        if (!ini) s.checks_flags_read = flags;
        if (Read_Checks_Body(source) == 0) return 1;
        if ((flags & NCHW_SPECIAL_POINTS) && Checks_Body_Hooks().read_special_points &&
            Checks_Body_Hooks().read_special_points(source) == 0)
            return 1;
    } else {
        // No flags word: the body starts here.
        if (at >= 0) std::fseek(source, at, SEEK_SET);
        Record_Restart(source);
        if (Read_Checks_Body(source) == 0) return 1;
    }
    if (!(s.Nchw_Edit_Options & NCHW_HAS_CHECKS)) s.checks_version_write = -1;
    s.Nchw_Edit_Options = (s.Nchw_Edit_Options & ~NCHW_PROGRAM_BITS) | (f0 & NCHW_PROGRAM_BITS);
    return 0;
}

int Write_Checks_Section(std::FILE* f) {
    const int flags = Input_File_State().Nchw_Edit_Options;
    if (!(flags & NCHW_HAS_CHECKS)) return 0;
    if (!Print_Line(f, "%d\n", flags)) return 1;
    if (Write_Checks_Body(f) == 0) return 1;
    if ((flags & NCHW_SPECIAL_POINTS) && Checks_Body_Hooks().write_special_points &&
        Checks_Body_Hooks().write_special_points(f) == 0)
        return 1;
    return 0;
}

// ---------------------------------------------------------------- settings

int Read_View_Settings(std::FILE* f) {
    ViewSettings& v = View_Settings();
    std::array<int, 3> first{};
    int read = 0;
    while (read < 3 && f && Scan_Decimal_Int(f, first[static_cast<std::size_t>(read)])) ++read;
    if (read == 0) return 0;
    v.Graphics_Area_Size = first[0] < 0 ? -1 : first[0];
    if (read >= 2) v.Auto_Calc = first[1] != 0 ? 1 : 0;
    if (read >= 3 && first[2] >= 0) v.Tree_Width = first[2];
    // A negative width leaves the width as it was; it tells that the user
    // shut the panel.
    if (read >= 3) v.Tree_Shut_By_User = first[2] < 0;
    v.Tree_Width_Stored = -1;
    std::array<int, 3> rest{};
    if (read == 3 && Read_Ints_From_Line(f, rest)) {
        v.Selected_Result_View = rest[0];
        v.Graphics_Scroll = rest[1];
        v.Result_Scroll = rest[2];
    } else {
        v.Selected_Result_View = 0;
        v.Graphics_Scroll = 30000;
    }
    Read_Scale_Settings(f, Scale_Settings());
    return 0;
}

int Write_View_Settings(std::FILE* f) {
    const ViewSettings& v = View_Settings();
    const int tree = v.Tree_Width_Stored >= 0 ? v.Tree_Width_Stored : v.Tree_Width;
    if (!Print_Line(f, "%d %d %d %d %d %d\n", v.Graphics_Area_Size, v.Auto_Calc,
                    tree <= 0 && v.Tree_Shut_By_User ? TREE_SHUT_BY_USER : tree,
                    v.Selected_Result_View, v.Graphics_Scroll, v.Result_Scroll))
        return 1;
    return Write_Scale_Settings(f, Scale_Settings()) ? 0 : 1;
}

// ---------------------------------------------------------------- whole file

namespace {

constexpr std::array<const char*, 6> SECTION_NAMES = {SECTION_VERSION, SECTION_GLOBAL,  SECTION_BARS,
                                                      SECTION_ACTIONS, SECTION_CHECKS, SECTION_SETTINGS};
constexpr int GLOBAL = 1;
constexpr int CHECKS = 4;
// The sections whose records the readers check line by line: from "globale
// Daten" to "Nachweise". The version line is read as a line, and the view
// settings keep their short forms of older files: neither can move a value
// into another record.
constexpr std::array<bool, 6> WATCHED_SECTIONS = {false, true, true, true, true, false};

// The rest of the stream from its place, in one block.
std::string read_rest(std::FILE* f) {
    std::string text;
    char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) text.append(block, n);
    return text;
}

// Whether a line that does not fit its record is a read error: only in a file
// in the format this program writes (older formats have records of other
// shapes). "globale Daten" opens with its flags word and, with bit 1, its
// format; checks of an older format, from the check-settings file or without
// their flags word are not held to the current lines.
bool misfit_counts(const RecordMisfit& misfit, std::string_view text, long globale_at) {
    const InputFileState& s = Input_File_State();
    if (s.data_version_write >= 0 && s.versions_read.data != s.data_version_write) return false;
    if (globale_at < 0 || static_cast<std::size_t>(globale_at) >= text.size()) return false;
    // The flags word on its line, the format at the start of the next one (a
    // stray field after the flags word is a misfit, not another format).
    std::size_t at = text.find_first_not_of(" \t\r\n", static_cast<std::size_t>(globale_at));
    const std::size_t next = at == std::string_view::npos ? at : text.find('\n', at);
    if (next == std::string_view::npos) return false;
    int flags = 0, format = 0;
    const std::string first(text.substr(at, next - at)), second(text.substr(next + 1, 32));
    if (std::sscanf(first.c_str(), "%d", &flags) != 1 || std::sscanf(second.c_str(), "%d", &format) != 1 ||
        !(flags & 2) || format != GLOBALE_FORMAT_VERSION)
        return false;
    if (misfit.section == CHECKS && (s.Nchw_Edit_Options & NCHW_HAS_CHECKS) &&
        (s.versions_read.checks <= 0 || s.checks_flags_read < 0))
        return false;
    return misfit.section >= GLOBAL && misfit.section <= CHECKS;
}

// The sections read from `f`, which reads `text`.
int read_sections(std::FILE* f, std::string_view text) {
    using Reader = int (*)(std::FILE*);
    static constexpr std::array<Reader, 5> readers = {Read_Version_Line, Read_Component_Settings, Read_Bar_Section,
                                                      Read_Actions_Section, Read_Checks_Section};
    RecordLineWatch watch(f, text);
    long globale_at = -1;
    // A line that does not fit its record names the section and the line.
    const auto misfit = [&]() -> const char* {
        const auto& m = watch.misfit();
        if (!m || !misfit_counts(*m, text, globale_at)) return nullptr;
        Input_File_State().read_error_detail = m->detail;
        return SECTION_NAMES[static_cast<std::size_t>(m->section)];
    };
    for (std::size_t k = 0; k < readers.size(); ++k) {
        if (k == GLOBAL && f) globale_at = std::ftell(f);
        watch.section(WATCHED_SECTIONS[k] ? static_cast<int>(k) : -1);
        if (readers[k](f) != 0) {
            // A record read one place off is what made the reader fail: the
            // read error names that line.
            const std::string detail = Input_File_State().read_error_detail;
            const std::string refusal = Read_Refusal();
            const int stop_line = f ? watch.line_of(std::ftell(f)) : 0;
            if (const char* section = misfit()) return Read_Error_Message(section);
            Input_File_State().read_error_detail = detail;
            Input_File_State().read_error_line = stop_line;
            if (!refusal.empty()) Note_Read_Refusal(refusal);
            return Read_Error_Message(SECTION_NAMES[k]);
        }
    }
    watch.section(-1);
    Read_View_Settings(f);
    // Nothing is taken from a file whose records do not stand as written.
    if (const char* section = misfit()) return Read_Error_Message(section);
    Input_File_State().text_after_end = Report_Text_After_End(f);
    Report_Foreign_Code_Page(text);
    Finish_Element_Read();
    return 0;
}

}  // namespace

int Read_Input_File(std::FILE* f) {
    Input_File_State().read_error_detail.clear();
    Input_File_State().read_error_line = 0;
    Input_File_State().text_after_end = false;
    Input_File_State().checks_flags_read = -1;
    Clear_Read_Refusal();
    // The file is read once into memory; the readers read it from there, and
    // each record's line is checked as it is read.
    const std::string text = f ? read_rest(f) : std::string();
    // A file in another encoding is not read as one in code page 850: the
    // message says which encoding was found.
    if (const std::string fault = Input_Encoding_Fault(text); !fault.empty()) {
        Input_File_State().read_error_detail = fault;
        return Read_Error_Message(nullptr);
    }
    std::FILE* memory = text.empty() ? nullptr : fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!memory) return read_sections(f, {});
    FilePtr in(memory);
    return read_sections(in.get(), text);
}

bool Report_Text_After_End(std::FILE* f) {
    if (!f) return false;
    const long at = std::ftell(f);
    int c = std::fgetc(f);
    while (c != EOF && std::isspace(c)) c = std::fgetc(f);
    if (c == EOF) return false;
    // Not read, and a save would not write it: the engineer is told.
    char where[40];
    std::snprintf(where, sizeof where, "(ab Byte %ld)", at);
    Init_Message();
    Fill_Message(Cp850("Die Eingabedatei enthält nach ihrem Ende weiteren Text ") + where + ".");
    Fill_Message(Cp850("Er wird nicht gelesen und beim Speichern nicht geschrieben."));
    Draw_Message();
    return true;
}

int Write_Input_File(std::FILE* f) {
    Clear_Write_Refusal();
    if (!f) return Write_Error_Message(SECTION_VERSION);
    if (Write_Version_Line(f) != 0) return Write_Error_Message(SECTION_VERSION);
    if (Write_Component_Settings(f) != 0) return Write_Error_Message(SECTION_GLOBAL);
    if (Write_Bar_Section(f) != 0) return Write_Error_Message(SECTION_BARS);
    if (Write_Actions_Section(f) != 0) return Write_Error_Message(SECTION_ACTIONS);
    if (Write_Checks_Section(f) != 0) return Write_Error_Message(SECTION_CHECKS);
    if (Write_View_Settings(f) != 0) return Write_Error_Message(SECTION_SETTINGS);
    if (std::fflush(f) != 0 || std::ferror(f)) return Write_Error_Message(nullptr);
    return 0;
}

int Clear_Model() {
    auto& chain = Bar_List_State().Beam_Bar_List;
    while (!chain.empty()) Delete_Bar(chain.back().get());
    Renumber_Bars();
    // The checks refer to the actions and their load cases: they go with them.
    Nchw_Check_Set().reset();
    Einw_Action_List().reset();
    return 0;
}
