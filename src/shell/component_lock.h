#pragma once
// A run's hold on its component. An advisory lock on a lock file beside the
// component's files keeps two runs of the program from editing one
// component at once; the input file's bytes as this run read (or last
// wrote) them tell whether another program wrote into it since, so that a
// save never overwrites such an edit without a word.

#include <cstddef>
#include <optional>
#include <string>

// The lock file: the component identification followed by this suffix.
inline constexpr const char* COMPONENT_LOCK_SUFFIX = ".LCK";

enum class ComponentLock {
    Held,         // this run holds the lock until the process ends
    InUse,        // another run holds it
    Unavailable,  // no lock can be taken: no write access, or something else than a
                  // regular file of this user at the lock file's name (a link, a
                  // pipe, a folder, another user's file)
};
// Takes the lock for the rest of the run. The lock goes with the process
// (also when it is killed); at a normal end the lock file is removed.
ComponentLock Lock_Component();
// Gives the lock up and removes the lock file (tests; the process's end).
void Unlock_Component();

// Whether the lock this run holds is still the component's lock file (a
// user may remove the file of a run that was killed, and remove a live
// one's by mistake).
enum class LockConfirmation {
    Held,     // the file at the lock file's name is the one this run locked (or the run holds none)
    Retaken,  // it was removed or replaced; this run took the lock at the name anew
    Lost,     // it was removed or replaced, and the lock at the name cannot be taken now
              // (another run holds it, or none can be taken): this run holds no lock
};
LockConfirmation Confirm_Component_Lock();

// The largest input file read (a component's file is a few kilobytes).
inline constexpr std::size_t INPUT_FILE_MAX_BYTES = std::size_t{256} << 20;

// The input file was read only in part (text followed where the reader
// stopped): a save would cut it, so it is never saved over.
bool& Input_Read_Incomplete();

// The bytes of "-.INP" as this run read or last wrote them; nullopt when
// the run started without one (a new component from the template).
void Remember_Input_File(std::optional<std::string> bytes);
// Forgets them (tests): nothing is compared then.
void Forget_Input_File();
// true when "-.INP" holds other bytes than those remembered (or exists
// where none did, or no longer exists); false when nothing was remembered.
bool Input_File_Changed_On_Disk();
// Whether the file at path holds the bytes of "-.INP" as remembered (or, where
// the run started without one, does not exist); true when nothing was
// remembered. The save asks it about the input file and about the file its
// replacement displaced.
bool File_Holds_Input_As_Read(const std::string& path);

// How many times this run saved "-.INP".
int Input_File_Saves();
void Count_Input_File_Save();

// The bytes of the file now (a regular file of at most INPUT_FILE_MAX_BYTES); nullopt
// when there is none or it cannot be read.
std::optional<std::string> Input_File_Bytes_Now();
