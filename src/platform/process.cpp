#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
std::function<void(int)>& exit_handler() {
    static std::function<void(int)> handler;
    return handler;
}
}  // namespace

void Process_Exit(int code) {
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
