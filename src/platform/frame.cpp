#include "platform/frame.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/process.h"
#include "platform/screen.h"

void (*IsBusyFct)() = nullptr;

namespace {

struct FrameState {
    VURSizeFct size_fct = nullptr;
    VURCloseFct close_fct = nullptr;
    std::string title;
    int min_w = 0, min_h = 0, max_w = -1, max_h = -1;
};

FrameState& state() {
    static FrameState s;
    return s;
}

}  // namespace

void VURSetSizeFct(VURSizeFct fct) { state().size_fct = fct; }
void VURSetCloseFct(VURCloseFct fct) { state().close_fct = fct; }

void VURSetFrameTitle(const char* title) { state().title = title ? title : ""; }
const std::string& VUR_Frame_Title() { return state().title; }

void VURSetMinMaxSize(int min_w, int min_h, int max_w, int max_h) {
    auto& s = state();
    s.min_w = min_w;
    s.min_h = min_h;
    s.max_w = max_w;
    s.max_h = max_h;
}

int VURFrameHandle() { return 1; }

void Frame_Resize(int width, int height) {
    const auto& s = state();
    width = std::max(width, s.min_w);
    height = std::max(height, s.min_h);
    if (s.max_w >= 0) width = std::min(width, s.max_w);
    if (s.max_h >= 0) height = std::min(height, s.max_h);
    width = std::max(width, 16);
    height = std::max(height, 16);
    Platform_Log("[frame] resize " + std::to_string(width) + " x " + std::to_string(height));
    Screen_Resize(width, height);
    if (s.size_fct) s.size_fct(width, height);
}

int Frame_Close() {
    const auto fct = state().close_fct;
    const int answer = fct ? fct() : VUR_CLOSE_END;
    if (answer == VUR_CLOSE_END) {
        Platform_Log("[frame] closed: " + To_Utf8(state().title, CodePage::CP850));
        Process_Exit(0);
    }
    return answer;
}

void Reset_Frame() { state() = FrameState{}; }
