// Small helpers the chapters of the print list share: a table column from UTF-8
// heading and unit, a table with a one-line title, the bars of the beam with
// their numbers and start positions, and printf-style text from a UTF-8 format.

#include "report/report_tables.h"

#include <array>
#include <cstdarg>

#include "model/bars.h"
#include "platform/codepage.h"

KavColumn Report_Column(const char* heading, const char* unit, int width, int decimals) {
    KavColumn c;
    c.heading = Cp850(heading);
    c.unit = Cp850(unit);
    c.width = width;
    c.decimals = decimals;
    return c;
}

void Report_Table(KavStream* file, const char* title, const std::vector<KavColumn>& cols, int rows) {
    const std::array<int, 3> counts{0, 1, 0};
    const std::array<std::string, 1> lines{Cp850(title)};
    KavTabelle(file, static_cast<int>(cols.size()), rows, cols, {}, {}, 0, 0, counts, lines, {});
}

std::vector<ReportBar> Report_Bars() {
    std::vector<ReportBar> out;
    const auto& list = Bar_List_State().Beam_Bar_List;
    double x = 0;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const BeamBar* b = list[i].get();
        out.push_back({b, static_cast<int>(i) + 1, x});
        x += b ? b->length : 0.0;
    }
    return out;
}

std::string Report_Format(const char* utf8, ...) {
    const std::string f = Cp850(utf8);
    va_list args;
    va_start(args, utf8);
    std::string out = Kav_VFormat(f.c_str(), args);
    va_end(args);
    return out;
}
