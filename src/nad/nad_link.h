#pragma once
// The link of a component to its national-annex set: the name after
// "ACTIV_NADNAME" in the section "globale Daten" of the input file, the
// check that the named set still exists (with a warning sheet when it does
// not), and the selection sheet "Nationale Anwendungsdokumente".

#include <cstdio>
#include <optional>
#include <string>

// Reads the set name of the component and links it. The keyword is sought
// from the start of the file; when found, reading continues after its name.
// Without the keyword the stream goes back to where it stood, so the rest of
// the section still reads, and "Deutschland" is activated. Returns the
// result of Nad_Check_Linked_Set or of Nad_Activate, or NAD_LINK_REFUSED for
// a name longer than a set's name holds (the refusal noted for the read
// error, nothing activated).
inline constexpr int NAD_LINK_REFUSED = -1;
int Nad_Read_Link(std::FILE* f);

// Activates the set a component names. No name: "Deutschland". The name
// "Standard" of the shipped file names the built-in "EC-Standardparameter"
// unless a set of the list has that name. A name that is not in the list:
// "Deutschland", and in the window the warning sheet, whose picture button
// opens the selection sheet. 0 when the named set is active (or after
// the warning was confirmed), else the result of Nad_Activate or
// Nad_Select_Sheet.
int Nad_Check_Linked_Set(const std::optional<std::string>& name);

// A run without a window computes a component only on the set it names:
// true when the set the component names is installed here, or in the window
// (where the warning offers another set). Otherwise false, after noting the
// read refusal that names the set and the folders it was looked for in.
bool Nad_Linked_Set_Present();
// Whether the reading of the component was refused for that reason.
bool Nad_Linked_Set_Refused();

// For input files of the older versions: links the name the old list gives.
void Nad_Check_Legacy_Linked_Set();

// Does nothing; called before the selection and before reading "globale
// Daten".
void Nad_Prepare_Hook();

// The selection sheet; the result of Nad_Activate after OK or cancel.
int Nad_Select_Sheet();
int Nad_Run_Selection();

// The sheet "Darstellungsoptionen" of the display filter: all rules, or the
// rules of one application of the registry. OK sets the filter (parts and
// application of the chosen entry, or every rule) and gives 1; cancel or the
// close box leave it as it was and give 0.
int Nad_Display_Options_Sheet();

// (Re)fills the list area of the selection sheet (a view-area slot).
void Nad_Fill_Select_List(int area);

// The list text of a set name: cut, with "...", until it is at most 180
// pixels wide in the list font.
std::string Nad_Select_List_Text(const std::string& name);

// Tests: the remembered sheet centres and the clicked entry back to start.
void Nad_Reset_Link_State();
// Tests of the warning sheet driven by script: whether a person is asked
// about a set that is not installed (as in the window) or the run is
// refused (as without one); nullopt: the window's answer.
void Nad_Set_Link_Asks_Person(std::optional<bool> asks);
