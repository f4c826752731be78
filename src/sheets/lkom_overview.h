#pragma once
// The read-only grid of all load collectives of one check: one line per
// collective, one column per load case (and imperfection, when the check
// type combines them), each cell the collective's factor of that load case
// or a grey dash. The check is the owner of the checks editor's current
// collective; nothing is shown without one.

struct Nchw;

struct LkomOverviewSize {
    int width = 0, height = 0;
};
// Sheet size for n load cases, m imperfections (counted when `imperfections`),
// N collectives and the widest load-case label, cut to the screen.
LkomOverviewSize Lkom_Overview_Size(int n, int m, bool imperfections, int collectives, int label_width,
                                    int screen_w, int screen_h);

void Lkom_Overview_Dialog();
// The check manager's entry: the current collective's check.
void Lkom_Overview_For(Nchw* check);

struct LkomOverviewState {
    int centre_x = -1, centre_y = -1;
};
LkomOverviewState& Lkom_Overview_State();
void Reset_Lkom_Overview();
