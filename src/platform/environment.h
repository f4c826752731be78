#pragma once
// The environment's variables and the data of the current object (the
// component being edited). Here they come from environment variables:
// DATA, EXEC, TEMP, RUDA, HOME as named; VUR_APPLICATION (171, 172, 173),
// VUR_PROGRAM_PATH and VUR_PRIVATE_DATA for the current object. The base name
// and identification are set by start-up from the command line.
//
// Texts are returned as C strings owned by this module (valid until the next
// change of the same value), or null where the environment has no value.

#include <string>
#include <string_view>

// Value of an environment variable of the environment, or null.
const char* VURGetEnv(const char* name);

// User settings ("UseSheetOkShortKey" ...): the value of the environment
// variable VUR_USER_<name>, copied into buffer (at most size-1 bytes);
// non-zero when the setting exists.
int VURGetUserString(const char* name, char* buffer, int size);

int CurOb_Application_Number();
const char* CurOb_Basicname();
const char* CurOb_Programpath();
const char* CurOb_Privat_Datapath();
const char* CurOb_Identification();
const char* CurOb_Rootpath();
const char* CurOb_Programname();
const char* CurOb_Suffixname();
const char* CurOb_Filername();
const char* CurOb_Programstring();
const char* CurOb_Versionstring();
void Set_CurOb_Basicname(const char* name);
// The object id the environment gave the component (0 until set).
void Set_CurOb_Object_Id(int id);
int CurOb_Object_Id();
// Makes the environment keep the changed current-object data: here the
// change is logged (the environment's object file is not part of this program).
void Update_CurOb_File();

// Start-up: the component identification given on the command line (a path
// prefix such as "examples/two-span/beam"); sets the identification, the
// root path (its folder) and the basic name (its last path element).
void Set_CurOb_Component(std::string_view identification);

// Tests: forget every value set, so that the environment is read anew.
void Reset_CurOb();

// Milliseconds; the program uses it for animations and polling only. Here it
// returns at once: nothing in this program may wait on a clock in tests.
void VURSleep(int milliseconds);
