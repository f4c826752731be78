#pragma once
// The utilisation overview of the "Ausnutzung" views: one horizontal bar per
// group of design checks that was run, with its largest utilisation in
// percent, green up to 100 %, red above.

#include <string>
#include <vector>

struct OverviewBar {
    std::string label;  // code page 850
    double utilisation = 0;
    // Instead of a percentage, for a group whose check could not be made
    // ("nicht bestimmbar", an empty bar) or failed without a utilisation
    // ("nicht erfüllt", a red bar), as the report's verdict says; empty
    // for a utilisation. Code page 850.
    std::string verdict;
    bool failed = false;  // the verdict is "nicht erfüllt"
};
// The bars that are drawn, in drawing order (groups without a result or a
// note of the check run, or whose check is switched off, are left out).
std::vector<OverviewBar> Overview_Bars();

// The lines below the bars (code page 850): each note of the check run as
// the report's summary says it, why a check could not be made or failed
// without a value ("Nachweis der Tragfähigkeit nicht bestimmbar: …"),
// without the print list's bold codes.
std::vector<std::string> Overview_Note_Lines();

// Availability: 0 with the design checks off; else 20 pixels per bar drawn,
// 15 per line of the notes (parted to the width last drawn) plus 30.
int Layout_Overview_Chart();
void Draw_Overview_Chart(int x0, int y0, int x1, int y1);
