#pragma once
// Start of the program on one component: the environment check, the
// palette, the shell's start values, the application set-up, the input file
// (or the template of a new component), then the main sheet.

#include <cstdio>
#include <string>

// Exit codes of a start that could not load the component's input: a
// script can tell them from a normal end (0).
inline constexpr int EXIT_INPUT_MISSING = 66;     // no input file (batch runs), or no template
inline constexpr int EXIT_INPUT_UNREADABLE = 65;  // the file cannot be opened or read
inline constexpr int EXIT_ENVIRONMENT = 1;
inline constexpr int EXIT_USAGE = 64;             // a component identification too long for its files

int App_Main(int argc, char** argv);
// After the memory ran out anywhere in the run: the out-of-memory message,
// then the process ends with EXIT_OUT_OF_MEMORY.
int Report_Out_Of_Memory();
// 0 when all four folders are known; 1 after the message.
int Check_Environment();
void Init_Palette();
// Environment check (the process ends with 1 when it fails), start values,
// application set-up and its help file.
void Init_App_State();
int On_Resize(int width, int height);
// A person at the window sees the object tree: a component that stores no
// width for the tree panel (0) shows it DEFAULT_TREE_WIDTH pixels wide (one
// whose user shut it keeps it shut), while the width
// it stores stays its own until the user moves the splitter.
inline constexpr int DEFAULT_TREE_WIDTH = 360;
void Show_Shut_Tree_Panel();
int Confirm_Close();
// The question "Ende der Eingabe ohne vorherige Datensicherung?" (yes
// preset): true when the run may end without saving.
bool Ask_End_Without_Saving();
// 1 when the input data were read, 0 otherwise (after a message); the exit
// code that a failed load asks for in *exit_code.
int Load_Input_File(int* exit_code = nullptr);
// A run without a window on a component whose input file does not exist
// ends with EXIT_INPUT_MISSING after a message, unless its script holds the
// line "create" (then the template makes a new component).
void Require_Existing_Component();
// A component whose file was saved under another application (its stored
// variant, 0 to 2 for 171 to 173) than the run's application number is not
// read as something it is not: while the start loads the component, the run
// ends with EXIT_OTHER_APPLICATION after a message naming both, as soon as
// the variant is read and before the rest of the file.
inline constexpr int EXIT_OTHER_APPLICATION = 64;
void Refuse_Other_Application(int stored_variant);

// Quoted texts of at most 100 bytes between the quote bytes 0xAE and 0xAF.
inline constexpr std::size_t QUOTED_TEXT_MAX = 100;
// 0 on success; 1 for a null argument, a failed write or a longer text
// (nothing is written then).
int Write_Quoted_Text(std::FILE* f, const char* text);
// Up to 100 bytes into out; a longer text is cut and the rest up to the
// closing quote skipped. 0 when a text was read, 1 otherwise.
int Read_Quoted_Text(std::FILE* f, std::string& out);

// Hands the libraries' hooks that the shell fills to their owners (output
// scope of the print list).
void Install_Shell_Hooks();
