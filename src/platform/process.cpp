#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/log.h"

namespace {
std::function<void(int)>& exit_handler() {
    static std::function<void(int)> handler;
    return handler;
}
}  // namespace

namespace {
bool& write_failed() {
    static bool failed = false;
    return failed;
}
}  // namespace

void Note_Write_Failure(const std::string& what) {
    write_failed() = true;
    Platform_Log("[exit] not written: " + what);
}

bool Write_Failure_Noted() { return write_failed(); }
void Reset_Write_Failures() { write_failed() = false; }

void Process_Exit(int code) {
    if (code == 0 && write_failed()) {
        Platform_Log("[exit] a file could not be written: exit code 73");
        code = EXIT_CANNOT_CREATE;
    }
    if (auto& handler = exit_handler()) {
        handler(code);
    }
    std::fflush(nullptr);
    std::exit(code);
}

void Set_Process_Exit_Handler(std::function<void(int)> handler) {
    exit_handler() = std::move(handler);
}

void Intercept_Process_Exit() {
    Set_Process_Exit_Handler([](int code) { throw ProcessExitCalled{code}; });
}
