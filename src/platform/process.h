#pragma once
// Ending the process. Every exit of the program goes through Process_Exit so
// that tests can intercept it (the handler throws, the test catches).

#include <functional>
#include <string>

// Thrown by the test handler installed with Intercept_Process_Exit.
struct ProcessExitCalled {
    int code;
};

// Ends the process with the given exit code (after the installed handler,
// if any, had its say). Never returns.
[[noreturn]] void Process_Exit(int code);

// Installs a handler that runs instead of ending the process; a handler must
// not return (it throws). Passing an empty function restores the default.
void Set_Process_Exit_Handler(std::function<void(int)> handler);

// Convenience for tests: makes Process_Exit throw ProcessExitCalled{code}.
void Intercept_Process_Exit();

// Exit code of a run that could not write a file it had to write (sysexits'
// EX_CANTCREAT).
inline constexpr int EXIT_CANNOT_CREATE = 73;
// The run's environment is not usable: a folder or file it names is missing
// or cannot be read (the script of VUR_SCRIPT, the program folder's data).
inline constexpr int EXIT_UNUSABLE_ENVIRONMENT = 1;
// The memory ran out (sysexits' EX_OSERR).
inline constexpr int EXIT_OUT_OF_MEMORY = 71;
// The component is being edited by another run, or its input file was
// changed by another program since it was read and was not overwritten
// (sysexits' EX_TEMPFAIL).
inline constexpr int EXIT_COMPONENT_BUSY = 75;

// Notes that the run failed to write `what` (a path or a short text, UTF-8),
// with a line in the log. A run that ends with code 0 afterwards ends with
// EXIT_CANNOT_CREATE instead: a failed save or report never passes as
// success.
void Note_Write_Failure(const std::string& what);
// The same for any failure that lets the run go on but must not end it as a
// success: a run that ends with code 0 afterwards ends with the code of the
// first failure noted.
void Note_Run_Failure(int code, const std::string& what);
bool Write_Failure_Noted();
// The exit code of the first failure noted, 0 when none was.
int Noted_Failure_Code();
// What the first failure noted was (UTF-8; a write failure as "nicht
// geschrieben: " and what), empty when none was.
const std::string& Noted_Failure_Text();
// Forgets the noted failures (tests).
void Reset_Write_Failures();
