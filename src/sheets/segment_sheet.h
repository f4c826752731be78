#pragma once
// The segment sheet "ABSCHNITT %d" / "VERSTÄRKUNGEN": the timber data of one
// bar or of a contiguous run of selected bars (reinforcement or doubling,
// fastener, spacings, check options), and for one bar its length and its
// split into several bars. It edits the working copy and changes the model
// only on OK.

#include <string>
#include <vector>

struct BeamBar;

// bar: the first bar of the run; count: the number of bars (1 for one bar);
// anchors: the caller's start and end anchor numbers, or null. 1 after OK,
// 0 after cancel or when the selection is not one contiguous run.
int Edit_Segment_Sheet(BeamBar* bar, int count, int* anchor_start, int* anchor_end);
int Edit_Segment(int count, BeamBar* bar);
// The sheet as at start: it opens on its first page at its first place
// again (it keeps the page and the place it was left at; tests).
void Reset_Segment_Sheet();

// Splits the bar at the given distances from its start (m, ascending);
// distances outside the bar cut nothing. The new bars follow it, take its
// timber data and are numbered after it; the support at the last new node
// is asked for with the supports sheet and given to the other new nodes.
// Returns the number of cuts made.
int Split_Bar_At_Positions(BeamBar* bar, const std::vector<double>& positions);

// The cut positions of a split: regular (mode 1) at i·L/(n + 1); irregular
// (mode 2) at the running sums of the rows from the start (direction 1) or
// from the end (direction 2), ascending.
std::vector<double> Split_Positions(int mode, int direction, int points, const std::vector<double>& rows,
                                    double length);

// The ranges of the beam with a reinforcement or a weakened or missing main
// beam: the numbers of the first bar and of the bar after the last (the
// anchors), and a line (UTF-8) with the anchors' letters and what the range
// holds, e.g. "A - B: Hauptträger geschwächt (260 mm)". Neighbouring bars
// with the same main beam and sides are one range.
struct ReinforcementRangeRow {
    int first = 1, end = 2;
    std::string text;
};
std::vector<ReinforcementRangeRow> Reinforcement_Ranges();

// Whether the selected bars form one contiguous run that contains `bar`.
bool Selection_Is_Contiguous(BeamBar* bar);
