#pragma once
// The input assistant: one sheet that leads through a new beam in four steps
// (global settings, spans with their supports, bar properties, loads), each
// opening its editor, with the object tree at the left. The data set is saved
// first ("bortsave.inp") so that everything done in the assistant can be
// thrown away. Each range confirmed on the reinforcement step (its anchors,
// main beam, reinforcements) goes into its bars at once and stays when
// another is entered; accepting hands the working bar's properties to the
// bars of no range.

#include <array>
#include <string>

struct BeamBar;

inline constexpr int ASSISTANT_MAX_SPANS = 26;

struct AssistantState {
    std::array<double, ASSISTANT_MAX_SPANS> Assistant_Span_Lengths{};
    int span_count = 0;
    int first = 1, end = 1;  // bars first ... end - 1 keep their reinforcement
    bool spans_changed = false, data_changed = false;
    int page = -1;
    bool norm_switch = true;  // the old-format norm conversion, once per run of the program
    // Sheet centres (x < 0: the screen centre at the first opening).
    int main_cx = -1, main_cy = -1, spans_cx = -1, spans_cy = -1, loads_cx = -1, loads_cy = -1;
    bool open = false;              // the assistant runs (Input_Assistant_Open)
    bool unanswered_noted = false;  // the unanswered assistant was said, once per run
};
AssistantState& Assistant_State();
void Reset_Input_Assistant();

// Installs the assistant as the main sheet's start hook when the component
// asks for it (and clears the request); 1.
int Arm_Input_Assistant();
// The assistant; always 1 (the main loop skips its own wait for that pass).
int Run_Input_Assistant();
// true while the assistant runs.
bool& Input_Assistant_Open();
// A run without a window left the assistant unanswered (closed by its
// default, or the window closed from inside it): said once, and the run
// ends with EXIT_INPUT_MISSING.
void Note_Input_Assistant_Unanswered();
// The span lengths of the beam's chain into the assistant's list (more than
// 26 spans: the first 26).
void Take_Span_Lengths_Of_Chain();
// The span-length sheet on the working bar: 1 when a non-empty table was
// confirmed and the beam's spans made as it lists them. A span keeps its
// data and range, a point its support, a load its nodes: a length changed
// as on a section's sheet, a span whose row was emptied deleted as a section
// is in the main window, spans added behind the last with its data (no
// range of it) and the end's support. Spans go only after a question that
// names what goes with them; loads that end at the beam's end reach the
// new end when the user says so.
int Edit_Section_Lengths(BeamBar* working, int* span_count);
// The load sheet: 1 when the loads were inserted.
int Edit_Assistant_Loads();

// The reinforcement range of the chain (first, end) and the bar whose data
// the working bar takes (the lowest reinforced bar, else the first bar).
struct ReinforcementRange {
    int first = 1, end = 1;
    BeamBar* source = nullptr;
};
ReinforcementRange Find_Reinforcement_Range();
// Rebuilds the chain from span lengths behind the first bar (every inner
// record made anew; the span table keeps the records instead), the new bars
// taking `pattern`'s support and data (the section's own main beam, no
// reinforcement); loads on removed spans follow the
// bars (anchors fixed, loads that lost their span deleted).
void Rebuild_Chain(const double* lengths, int count, const BeamBar* pattern);
