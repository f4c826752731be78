#pragma once
// Save as a new component of the environment: the program asks the
// environment through its shared request block to create the component,
// waits for the answer, copies the component's files to the new name,
// saves there and tells the environment that the save is done.
//
// The block is a POSIX shared-memory object that only an environment running
// beside the program creates; the program opens and maps it, never creates
// it. Without one, the platform's block (the Windows calls' stand-in, which
// answers as the environment does) takes its place.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/winapi.h"  // SHARED_BLOCK_SIZE and the platform's block

inline constexpr std::size_t SHARED_OFFSET_OWNER = 1168;
inline constexpr std::size_t SHARED_OFFSET_COMMAND = 1172;
inline constexpr std::size_t SHARED_OFFSET_STATUS = 1176;
inline constexpr std::size_t SHARED_OFFSET_OBJECT_ID = 1180;
inline constexpr std::size_t SHARED_OFFSET_PATH = 1340;
inline constexpr std::size_t SHARED_OFFSET_TEXT1 = 1596;
inline constexpr std::size_t SHARED_OFFSET_TEXT2 = 1852;
inline constexpr std::size_t SHARED_OFFSET_TEXT3 = 2108;
inline constexpr std::size_t SHARED_TEXT_SIZE = 256;

enum SHARED_REQUEST_COMMAND { SHARED_NEW_COMPONENT = 1, SHARED_SAVED = 2, SHARED_NEW_DESCRIBED = 3 };
enum SHARED_REQUEST_STATUS {
    SHARED_NO_ANSWER = 0,
    SHARED_WORKING = 1,
    SHARED_DONE = 2,
    SHARED_FAILED = 3,
    SHARED_BUSY = 4
};

// Waiting for the environment: its clock and its pause. Tests put a fake
// environment into the pause.
// A test seam: tests replace the names, the clock and the pause so that no
// test waits.
struct SaveAsHooks {
    std::string block_name = "/Windows_Global_Data_Storage";
    // The platform's block, taken when no environment created `block_name`;
    // tests of a missing environment name one that does not exist.
    std::string mapping_name = "Windows_Global_Data_Storage";
    // Empty by design: the clock and the pause of the wait for an answer,
    // replaced by tests only.
    std::function<std::chrono::steady_clock::time_point()> now;  // unset: the steady clock
    std::function<void(int milliseconds)> sleep;                 // unset: the thread sleeps
    // Answers of the environment are awaited this long while it says nothing.
    int answer_timeout_ms = 3000;
};
SaveAsHooks& Save_As_Hooks();
// Tests: unmaps the block, forgets the dialog position and the hooks.
void Reset_Save_As();

// The mapped block (null when it cannot be opened or mapped).
unsigned char* Map_Shared_Block();
void Flush_Shared_Block();
void Unmap_Shared_Block();

void Save_Component_As();
// Name dialog and command 1; 1 when the environment created the component
// and the program took over its name, id and files.
int Request_New_Component(const char* extra_text);
int Notify_Component_Saved();
// Command 3; the environment's answer path, or null.
const char* Request_Component_Creation(int number, const char* text1, const char* text2, const char* text3,
                                       int unnamed);
const char* Request_Component_Creation_For_Current(int number, const char* t1, const char* t2, const char* t3);
const char* Request_Component_Creation_Unnamed(int number, const char* t1, const char* t2, const char* t3);

// The proposal of the name dialog: "Kopie von <name>", cut to 21 characters
// and " ..." when longer than 25, padded with blanks to 25.
std::string Save_As_Proposal(const std::string& basic_name);
// A name the environment may use for a component file: trimmed, no path
// separators, no "..", no control or quote bytes; empty when refused.
std::string Checked_Component_Name(const std::string& name);
// Whether the working folder lies below HOME's "ROOT" folder.
bool Is_Below_Environment_Root(const std::string& cwd, const std::string& home);
