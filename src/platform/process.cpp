// Ending the process.

#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/log.h"

namespace {
// How the process ends: the handler that sees the exit code first (tests
// intercept the end through it), and the exit code of the first failure
// noted, 0 while none was.
struct ProcessEnd {
    // Empty by default, in which case Process_Exit goes straight to ending the process.
    std::function<void(int)> handler;
    int noted_failure = 0;
    std::string noted_text;
};

ProcessEnd& process_end() {
    static ProcessEnd e;
    return e;
}

std::function<void(int)>& exit_handler() { return process_end().handler; }
int& noted_failure() { return process_end().noted_failure; }
}  // namespace

void Note_Write_Failure(const std::string& what) {
    // Only the first failure sets the code and text; later ones reach the log alone.
    if (noted_failure() == 0) {
        noted_failure() = EXIT_CANNOT_CREATE;
        process_end().noted_text = "nicht geschrieben: " + what;
    }
    Platform_Log("[exit] not written: " + what);
}

void Note_Run_Failure(int code, const std::string& what) {
    // A code of 0 is logged but not noted, because 0 stands for "no failure" in noted_failure.
    if (noted_failure() == 0 && code != 0) {
        noted_failure() = code;
        process_end().noted_text = what;
    }
    Platform_Log("[exit] failed: " + what);
}

bool Write_Failure_Noted() { return noted_failure() != 0; }
int Noted_Failure_Code() { return noted_failure(); }
const std::string& Noted_Failure_Text() { return process_end().noted_text; }
void Reset_Write_Failures() {
    noted_failure() = 0;
    process_end().noted_text.clear();
}

void Process_Exit(int code) {
    // Only a success code is replaced: with 73 noted, 0 becomes 73, while an explicit 1 stays 1.
    if (code == 0 && noted_failure() != 0) {
        code = noted_failure();
        Platform_Log("[exit] the run failed: exit code " + std::to_string(code));
    }
    if (auto& handler = exit_handler()) {
        // A handler that throws leaves the function here, before anything is flushed or ended. If
        // it returns, the process still ends with the same code.
        handler(code);
    }
    std::fflush(nullptr);
    std::exit(code);
}

void Set_Process_Exit_Handler(std::function<void(int)> handler) {
    exit_handler() = std::move(handler);
}

void Intercept_Process_Exit() {
    // Throwing satisfies [[noreturn]], since control never comes back to the caller's next
    // statement.
    Set_Process_Exit_Handler([](int code) { throw ProcessExitCalled{code}; });
}
