// The lines of the input file as its records stand.

#include "base/record_lines.h"

RecordLineWatch::RecordLineWatch(std::FILE*, std::string_view) {}
RecordLineWatch::~RecordLineWatch() = default;
void RecordLineWatch::section(int) {}
const std::optional<RecordMisfit>& RecordLineWatch::misfit() const {
    static const std::optional<RecordMisfit> none;
    return none;
}
int RecordLineWatch::line_of(long) const { return 0; }
void Record_End(std::FILE*, int, int) {}
void Note_Whole_Number_Read(std::FILE*, long) {}
