#pragma once
// Ending the process. Every exit of the program goes through Process_Exit so
// that tests can intercept it (the handler throws, the test catches).

#include <functional>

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
