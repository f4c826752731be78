// The component's cross-section input file (identification + "QUER.EIN", see
// Set_Section_File_Name): every imported section of the list as one numbered
// block "#Q%06d" in the record syntax the steel section computation reads
// (lines beginning with a blank and ending with " /", " -1" for an absent
// block), converted from the section's exchange text.

#include "sections/section_input_file.h"

#include "base/component_files.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "sections/imported_exchange.h"
#include "sections/imported_sections.h"
#include "sections/section_record.h"

#include <array>
#include <cstdio>
#include <optional>

namespace {

// Turns the list of imported sections into one text, stores it, and runs the record operations
// that change that list. Format_Section_File walks the list and hands each section to the
// thin-walled or the polygon converter, which scans the exchange text block by block and appends
// records to a string. A section's block number is its position in the list, so the reload, save
// and edit functions write the file again after changing the list.
constexpr double kDegree = 0.017453292519943295;

// A result longer than 511 characters is cut, which would also lose the closing slash and newline
// of the record. A formatting error gives an empty string.
template <class... A>
std::string Format_Record_Text(const char* format, A... args) {
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, format, args...);
    return n < 0 ? std::string() : std::string(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
}

// One section's records after its name line. Returns the keyword of the
// block that failed, or nullopt.
std::optional<std::string> Thin_Walled_Records(const ImportedSection& s, int modeller, std::string& out) {
    ImportedTextScanner scan(&s);
    int n = 0;
    if (!scan.Find_Block("NODES", &n)) {
        out += " -1\n";
        return std::nullopt;
    }
    out += Format_Record_Text(" %d /\n", n);
    for (int i = 0; i < n; ++i) {
        const auto line = scan.Next_Line();
        int number = 0;
        double y = 0, z = 0;
        if (!line) return "NODES";
        ImportedLineFields f(*line);
        if (!f.Int(&number) || !f.Real(&y) || !f.Real(&z)) return "NODES";
        out += Format_Record_Text(" %d %f %f /\n", number, y, z);
    }
    int m = 0;
    scan = ImportedTextScanner(&s);
    if (!scan.Find_Block("LINES", &m)) {
        out += " -1\n";
        return std::nullopt;
    }
    out += Format_Record_Text(" %d /\n", m);
    for (int i = 0; i < m; ++i) {
        const auto line = scan.Next_Line();
        int number = 0, a = 0, e = 0;
        double t = 0;
        if (!line) return "LINES";
        ImportedLineFields f(*line);
        if (!f.Int(&number) || !f.Int(&a) || !f.Int(&e) || !f.Real(&t)) return "LINES";
        out += Format_Record_Text(" %d %d %d %f /\n", number, a, e, t);
    }
    if (modeller != 1) return std::nullopt;

    // The new wall lines: every line of the block up to the one with a
    // negative first number (or the end of the text).
    scan = ImportedTextScanner(&s);
    if (!scan.Find_Block("NEWLINES")) {
        out += " -1\n";
    } else {
        // The number of new wall lines is known only at the end of the loop, so the records are
        // collected first and the count is put in front of them.
        std::string records;
        int count = 0;
        while (auto line = scan.Next_Line()) {
            ImportedLineFields f(*line);
            int number = 0, a = 0, e = 0, k = 0;
            std::array<double, 7> d{};
            double a1 = 0, a2 = 0;
            // The first number is tried on its own so that a closing line with nothing else on it
            // is not taken for a damaged record. The second field reader then starts again at the
            // beginning of the line.
            if (f.Int(&number) && number < 0) break;
            ImportedLineFields g(*line);
            if (!g.Int(&number) || !g.Int(&a) || !g.Int(&e) || !g.Skip_Int() || !g.Skip_Int() || !g.Real(&d[0]) ||
                !g.Real(&d[1]) || !g.Real(&d[2]) || !g.Int(&k) || !g.Real(&d[3]) || !g.Real(&d[4]) ||
                !g.Real(&d[5]) || !g.Real(&d[6]) || !g.Skip_Int() || !g.Real(&a1) || !g.Real(&a2) || !g.Skip_Int())
                return "NEWLINES";
            ++count;
            // k, the ninth field read, moves to the front of the record, and the two angles change
            // from degrees to radians: 90 becomes 1.570796.
            records += Format_Record_Text(" %d %d %d %d %f %f %f %f %f %f %f %f %f /\n", k, number, a, e, d[0], d[1], d[2], d[3],
                              d[4], d[5], d[6], a1 * kDegree, a2 * kDegree);
        }
        out += Format_Record_Text(" %d /\n", count);
        out += records;
    }

    // The finite-element record: a code by how many values the program gave.
    std::array<double, 10> v{};
    // Code 0 with eight zeros is written when the block is absent or its values fit no case, so
    // this record is never replaced by -1.
    int code = 0;
    scan = ImportedTextScanner(&s);
    if (scan.Find_Block("FEMVALUES")) {
        int k = 0, got = 0;
        if (const auto line = scan.Next_Line()) {
            ImportedLineFields f(*line);
            if (f.Int(&k)) {
                got = 1;
                for (double& x : v) {
                    if (!f.Real(&x)) break;
                    ++got;
                }
            }
        }
        // got counts k itself and the values after it, so 11 means that all ten were read. With k
        // = 12 and got = 11 the record takes v[0], v[1] and v[4] to v[9]. With k = 12 and got = 5
        // it keeps two values under code 12, and k = 1 with at least one value gives code 4.
        if (got == 11 && k >= 10) {
            code = 44;
            v = {v[0], v[1], v[4], v[5], v[6], v[7], v[8], v[9], 0, 0};
        } else if (((got >= 3 && got <= 10) || (got == 11 && k < 10)) && k > 1) {
            code = 12;
            v = {v[0], v[1], 0, 0, 0, 0, 0, 0, 0, 0};
        } else if (got >= 2 && got <= 11 && k >= 1) {
            code = 4;
            v = {v[0], 0, 0, 0, 0, 0, 0, 0, 0, 0};
        } else {
            v = {};
        }
    }
    out += Format_Record_Text(" %d %f %f %f %f %f %f %f %f /\n", code, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    return std::nullopt;
}

std::optional<std::string> Polygon_Records(const ImportedSection& s, std::string& out) {
    ImportedTextScanner scan(&s);
    int p = 0;
    if (!scan.Find_Block("POLYS", &p)) {
        out += " -1\n";
        return std::nullopt;
    }
    out += Format_Record_Text(" %d /\n", p);
    // The bound is inclusive: a POLYS number of 2 leads to three groups, j = 0, 1 and 2, each with
    // its own count line.
    for (int j = 0; j <= p; ++j) {
        const auto head = scan.Next_Line();
        int count = 0;
        if (!head) return "POLYS";
        ImportedLineFields h(*head);
        if (!h.Int(&count)) return "POLYS";
        out += Format_Record_Text(" %d /\n", count);
        for (int i = 0; i < count; ++i) {
            const auto line = scan.Next_Line();
            int number = 0;
            double y = 0, z = 0, arc = 0;
            if (!line) return "POLYS";
            ImportedLineFields f(*line);
            if (!f.Int(&number) || !f.Real(&y) || !f.Real(&z) || !f.Real(&arc)) return "POLYS";
            out += Format_Record_Text(" %d %f %f %f /\n", number, y, z, arc);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string Format_Section_File(int modeller, std::string* failed) {
    std::string file;
    int position = 0;
    for (const auto& s : Imported_Section_List) {
        // Sections of every kind are counted, also those that get only a header, because
        // Section_Record_Request builds its block name from the list position.
        ++position;
        std::string head = Format_Record_Text("\n#Q%06d\n", position);
        head += Format_Record_Text(" %d %d /\n", s->kind, modeller);
        head += " '" + Imported_Section_Line_Name(s.get()) + "' /\n";
        std::string body;
        std::optional<std::string> bad;
        if (s->kind == IMPORTED_KIND_THIN_WALLED)
            bad = Thin_Walled_Records(*s, modeller, body);
        else if (s->kind == IMPORTED_KIND_POLYGONS)
            bad = Polygon_Records(*s, body);
        if (bad) {
            body = " -1\n";
            if (failed) *failed += Format_Record_Text("#Q%06d ", position) + *bad + "\n";
        }
        file += head + body;
    }
    return file;
}

// A failed block does not stop the writing: the file is stored first, then each entry is reported,
// and the result is still 1.
int Write_Section_File() {
    std::string failed;
    const std::string bytes = Format_Section_File(Test_Cross_Section_Program(), &failed);
    const auto path = Component_Filename(Get_Section_File_Name());
    if (!path || !Write_File_Atomically(*path, bytes)) {
        Init_Message();
        Fill_Message(Cp850("Dateieröffnungsfehler:"));
        Fill_Message("");
        Fill_Message("Die Querschnittsdatei kann");
        Fill_Message("nicht erzeugt werden!");
        Draw_Message();
        return 0;
    }
    std::size_t start = 0;
    while (start < failed.size()) {
        // Format_Section_File ends each entry with a newline, so the search always finds one and
        // start moves past it.
        const std::size_t nl = failed.find('\n', start);
        Init_Message();
        Fill_Message("Lesefehler [" + failed.substr(start, nl - start) + "] !!!");
        Draw_Message();
        start = nl + 1;
    }
    return 1;
}

// Only the in-use result leaves the input file alone. A failed write shows its message but does
// not change the result of 1.
int Section_Record_Reload_Imported() {
    if (Load_Imported_Sections(-1) == IMPORTED_LOAD_IN_USE) return 0;
    Write_Section_File();
    return 1;
}

int Section_Record_Save_Imported() {
    Purge_Unused_Imported_Sections();
    const int saved = Save_Imported_Sections(-1);
    // The write stands first in the condition so that the input file is renewed even when saving
    // the list failed.
    return Write_Section_File() && saved ? 1 : 0;
}

int Section_Record_Edit_Imported(SectionRecord* record) {
    if (!record || record->type != SECTION_TYPE_IMPORTED) return 0;
    ImportedSectionRef copy;
    if (record->imported) {
        copy = Copy_Imported_Section(record->imported.get());
        if (!copy) return 1;
    }
    ImportedSectionRef answer = Run_Cross_Section_Program(1, copy);
    copy.reset();
    if (answer) {
        answer = Unify_Imported_Section(answer);
        if (answer != record->imported) record->imported = answer;
    }
    // The local references are given up before the purge, since a section still held here could
    // count as used.
    answer.reset();
    Purge_Unused_Imported_Sections();
    Write_Section_File();
    return 1;
}
