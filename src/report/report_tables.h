#pragma once
// Small helpers the chapters of the print list share: a table column from
// UTF-8 heading and unit, a table with a one-line title, the bars of the
// beam with their numbers and start positions, and printf-style text from a
// UTF-8 format.

#include <string>
#include <vector>

#include "printlist/kav_stream.h"
#include "printlist/kav_table.h"

struct BeamBar;

KavColumn Report_Column(const char* heading, const char* unit, int width, int decimals);
void Report_Table(KavStream* file, const char* title, const std::vector<KavColumn>& cols, int rows);

struct ReportBar {
    const BeamBar* bar;
    int k;        // bar counter from 1
    double xa;    // start x, m
};
// Every bar but the end node, in chain order.
std::vector<ReportBar> Report_Bars();

// The text of a printf format given in UTF-8: the format is converted to the
// print list's code page first, so the arguments are code-page text.
std::string Report_Format(const char* utf8, ...) __attribute__((format(printf, 1, 2)));
