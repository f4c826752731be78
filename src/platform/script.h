#pragma once
// The scripted backend: a text script, one entry per line, drives every
// blocking call of the platform (sheets, message boxes, mouse and key waits,
// in-place editors, menus). The script is the file named by VUR_SCRIPT (read
// on first use; none means an empty script) or is set through Set_Script_Text.
// The format is described in src/platform/README.md.
//
// Nothing here ever waits for a person: when the script has nothing left a
// sheet gets the window-close event, a question its default answer, a mouse
// wait the buttons released and a key wait the Escape key.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class ScriptKind {
    Press,       // press <code>
    Set,         // set <code>|#<n> <value>
    Down,        // down <x> <y> [right]
    Up,          // up <x> <y> [right]
    Move,        // move <x> <y>
    DoubleClick, // dclick <x> <y>
    Wheel,       // wheel <x> <y> <steps>
    Key,         // key <name or number>
    Type,        // type <text>
    Answer,      // answer yes|no
    Menu,        // menu <n>
    Resize,      // resize <w> <h>
    Close,       // close
    Wait,        // wait <ms>: time passes with no input
};

struct ScriptEntry {
    ScriptKind kind = ScriptKind::Close;
    int line = 0;        // line number in the script (1-based; 0 for expanded parts)
    int code = 0;        // press/set: event code; key: key code; answer: 1 yes, 0 no; menu: entry
    bool ordinal = false;// set #<n>: code is the control's place on the sheet (1-based)
    int x = 0, y = 0;    // mouse position; resize: width, height
    int button = 1;      // 1 left, 2 right
    int steps = 0;       // wheel; wait: milliseconds
    std::string text;    // set value / typed text, code page 850 bytes
};

// Replaces the script by the given text (UTF-8; typed texts and values become
// code page 850). Unknown lines are logged and skipped.
void Set_Script_Text(std::string_view utf8);
// Reads the script from a file; false (and an empty script) when unreadable.
bool Load_Script_File(const char* path);
// Forgets the script; the next use reads VUR_SCRIPT again.
void Reset_Script();

// The next entry (screenshots are carried out on the way and do not show, and
// waits add their time to the quiet time before the entry), or none when the
// script has run out.
const ScriptEntry* Script_Peek();
// The same for a caller that waits at most `ms` milliseconds: in a window the
// wait for an event ends after that time, which then counts as quiet time
// (the answer is none when nothing came).
const ScriptEntry* Script_Peek_Within(int ms);
// The quiet time: the milliseconds that passed with no input before the next
// entry (the script's waits, or a window's time-outs). Taking an entry ends
// it; a time-out message uses up its time of it.
int Script_Quiet_Ms();
void Script_Use_Quiet_Ms(int ms);
void Script_End_Quiet();
std::optional<ScriptEntry> Script_Take();
bool Script_Exhausted();
// Whether some entry still in the script (screenshots aside) satisfies the
// test; only the entries the script holds, never waiting for a window.
bool Script_Holds(const std::function<bool(const ScriptEntry&)>& test);
// The number of entries taken so far (tells whether the script moved on).
long Script_Position();
// Whether the script holds the line "create": a run on a component that does
// not exist makes it (from the template) instead of ending with an error.
bool Script_Allows_Create();

// How many of the script's screenshots were written (a screenshot that
// could not be written is logged "(not written)" and not counted).
int Script_Screenshots_Written();

// Counts blocking calls answered after the script ran out; a program that
// keeps waiting after that many is ended (the run must end by itself).
void Script_Idle_Wait();
// Starts the count anew: every sheet has the whole limit (a long run, or a
// fuzz target that runs many inputs in one process, is not ended by waits
// that added up over many sheets).
void Script_Reset_Idle();
constexpr int SCRIPT_IDLE_LIMIT = 200;
