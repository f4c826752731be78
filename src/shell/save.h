#pragma once
// Saving the component, the print-list files and the end of the run.

#include <ctime>
#include <memory>
#include <optional>
#include <string>

class KavStream;

// Runs the whole calculation (Run_Calculation) and returns its result:
// non-zero when the beam system was solved. Clears RECALC_RESULTS only when
// it succeeded.
int Start_Calculation();
// Exit code of a run whose last calculation failed (a system that cannot be
// solved, results that are no finite numbers, a section or product the
// calculation cannot take; a beam without length or loads is no failure):
// its report gives no verdict.
inline constexpr int EXIT_NOT_CALCULATED = 2;
// Exit code of a run that had nothing to calculate and so no design to show:
// a component without loads (saved before its loads were entered, or whose
// input assistant the run's script left unanswered). A report it wrote says
// that its results are missing and gives no verdict.
inline constexpr int EXIT_NOTHING_CALCULATED = 4;
// Notes the run as failed (EXIT_NOT_CALCULATED, with a line in the log)
// when its last calculation failed; the ends of the run call it.
void Note_Run_Outcome();
// Whether the last calculation failed on the input as it stands now: an
// automatic calculation is then not repeated (it would fail alike and show
// its messages again); one the user asks for still runs.
bool Calculation_Failed_As_It_Stands();
// Forgets that the last calculation failed: the next automatic one runs
// (automatic calculation switched on again is the user's request).
void Forget_Failed_Calculation();
// When automatic calculation is on and the results are stale, calculates;
// then the settings take the check parameters (what a print reads).
void Bring_Results_Up_To_Date();
// The whole print list into the stream: results brought up to date first;
// a list written after a failed calculation says that results are missing.
void Write_Print_List(KavStream& stream);
// The same list for the result view (mode 1; the same output).
void Write_Print_List_Mode1(KavStream& stream);

// Saves "-.INP" whole or not at all: history line, mask copy, selection
// files and "_VUR.KAV" follow a completed save. true when "-.INP" was saved.
bool Save_Input_File();
// The cause of a failed write in words (UTF-8), from the error number the
// failing call left.
std::string Write_Failure_Cause(int err);
// "-.INP" only (no history, no print list); 1 on success.
int Save_Input_Only();
// What follows a completed save of "-.INP".
void After_Input_Saved();

// The print list is produced once and kept for the view, the print and the
// save that follow, as long as nothing it depends on changed: the model (its
// input file text), the results (every calculation), the staleness bits, the
// output selections, the result tables' and plot settings, and the result
// files it includes
// (compared with their bytes when it was produced). Forget_Print_List drops
// it; the main sheet does so on every event that may edit something.
void Forget_Print_List();
// The model as its input file holds it: its sections written to memory
// (without messages); nullopt when one could not be written.
std::optional<std::string> Model_Text();
// How many print lists were produced in this run (tests, benchmarks).
int Print_List_Productions();
// What the saves and print lists of a run keep (the kept list, the
// calculations started and whether the last failed, the reports written)
// back to a run's start (tests: one test's run is not the next one's).
void Reset_Save_Run();

// Writes the whole print list into "_VUR.KAV" and, for mode 1, shows it
// (HTML) or, for mode 2, prints it (PDF); the file stays whole beside the
// report in every mode.
void Show_Print_List_File(int mode);
void View_Results();
void Print_Results(int mode);
// Print_Results with 1 (print) and -1 (view).
void Print_Print_List();
void View_Print_List();
// The print-list file of a mode as a stream: "VIEW.KAV" for mode < 0, else
// "-.KAV" (beginning with a page break for mode 0), with the flags 0x380 and
// the layout 0x1013; null when the component has no file names. The file is
// written when the stream is saved.
std::unique_ptr<KavStream> Open_Print_List_File(int mode);
// The same with the whole print list, saved; 1 on success, 0 when the file
// could not be written (said in a message; an old file stays whole).
int Write_Print_List_File(int mode);
// The whole print list into "-.KAV", respectively "VIEW.KAV".
int Write_Component_Print_List();
int Write_View_Print_List();

// -1 cancel, 1 end with saving, 0 end without saving.
int End_Dialog();
// Returns -1 when cancelled; otherwise ends the process with code 0.
int End_Program();
[[noreturn]] void End_Process();

