// The output-scope settings of the print list carried in the input file's
// section "globale Daten": 33 integers (room for 50) and 50 triples.

#include "report/output_scope.h"

#include <charconv>
#include <initializer_list>
#include <string>

#include "base/component_files.h"
#include "base/record_lines.h"
#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/tools.h"

// One object for the whole program, created at the first call with all values 0; reading, writing
// and resetting work on it through this reference.
OutputScope& Output_Scope() {
    static OutputScope scope;
    return scope;
}

void Reset_Output_Scope() { Output_Scope().s.fill(0); }

void Clear_Output_Scope_All() { Output_Scope() = OutputScope{}; }

namespace {

// Values per line of the 13 lines of the scalar part (s0 to s32).
constexpr std::initializer_list<int> LINE_SIZES = {3, 3, 3, 3, 2, 3, 3, 1, 2, 2, 1, 1, 6};

// Builds the line in memory, each number preceded by a blank, and writes it in one call, so a
// short write shows as a size difference. The 16 characters hold the longest int, "-2147483648"
// with 11; to_chars sets no terminating zero, hence the end pointer.
bool write_ints(std::FILE* f, const int* v, int n) {
    std::string line;
    char number[16];
    for (int k = 0; k < n; ++k) {
        line += ' ';
        line.append(number, std::to_chars(number, number + sizeof number, v[k]).ptr);
    }
    line += '\n';
    return std::fwrite(line.data(), 1, line.size(), f) == line.size();
}

}  // namespace

// Up to version 7 the block is 25 integers read in sequence; version 8 has the 33 scalars in 13
// lines, later versions add the 50 triples. Values go straight into the shared object, so after a
// failure those already read stay, and values an older version lacks keep their former content.
int Read_Output_Scope(std::FILE* f, int version) {
    OutputScope& o = Output_Scope();
    if (!f) return 1;
    if (version <= 7) {
        for (int k = 0; k < 25; ++k)
            if (!Scan_Decimal_Int(f, o.s[static_cast<std::size_t>(k)])) return 1;
        return 0;
    }
    // The scalar part in its lines, then one line per triple.
    std::size_t at = 0;
    for (int n : LINE_SIZES) {
        for (int k = 0; k < n; ++k, ++at)
            if (!Scan_Decimal_Int(f, o.s.at(at))) return 1;
        Record_End(f, n);
    }
    if (version == 8) return 0;
    for (auto& t : o.triples) {
        for (int& v : t)
            if (!Scan_Decimal_Int(f, v)) return 1;
        Record_End(f, 3);
    }
    return 0;
}

int Write_Output_Scope(std::FILE* f) {
    if (!f) return 1;
    const OutputScope& o = Output_Scope();
    int at = 0;
    for (int n : LINE_SIZES) {
        // The offset runs on over the lines: after four lines of three values, the fifth writes
        // s12 and s13.
        if (!write_ints(f, &o.s[static_cast<std::size_t>(at)], n)) return 1;
        at += n;
    }
    for (const auto& t : o.triples)
        if (!write_ints(f, t.data(), 3)) return 1;
    // Also reports an error the stream had noted earlier.
    return std::ferror(f) ? 1 : 0;
}

int Spawn_Text_Editor(const std::string& file, const std::string& title, int read_only, int rows, int columns) {
    const char* temp = VURGetEnv("TEMP");
    if (!temp || !*temp) return 4;
    // For a text block with 15 rows and 80 columns the second line is "15 80 20 20".
    std::string job = file + "\n" + std::to_string(rows) + " " + std::to_string(columns) + " 20 20\n";
    if (read_only) job += "READONLY\n";
    // Written before EXEC is looked up, so result 5 leaves a job file behind.
    if (!Write_File_Atomically(Join_Path(temp, "#EDIT.JOB"), job)) return 2;
    const char* exec = VURGetEnv("EXEC");
    if (!exec || !*exec) return 5;
    const std::string program = Join_Path(exec, "LOMBRIX");
    std::string shown = title;
    for (char& c : shown)
        if (c == ' ') c = '~';
    Init_Message();
    for (const char* line : {"Bitte beenden Sie", "den Editor um zur", "Bauteilbearbeitung", "zurückzukehren."})
        Fill_Message(Cp850(line));
    Set_Message_Symbol(4, 1, 10, 10);
    Show_Message();
    const char* argv[] = {program.c_str(), shown.c_str(), nullptr};
    VURSpawnv(0, program.c_str(), argv);
    Quit_Message();
    return 0;
}

void Edit_Text_Block(int n) {
    static const char* const titles[] = {"Positionsbezeichnung", "System~und~Belastung",
                                         "Bemessung~und~Bewehrungsführung", "Ergebnisse"};
    // Must come before titles[n] is read; n picks both the title and the file, so 2 gives
    // "_TX2.LST".
    if (n < 0 || n > 3) return;
    const std::optional<std::string> file = Component_Filename("_TX" + std::to_string(n) + ".LST");
    if (!file) return;
    Spawn_Text_Editor(*file, Cp850(titles[n]), 0, 15, 80);
}
