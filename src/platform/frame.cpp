// The program's frame window: size and close callbacks, title, size limits.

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
    VURRepaintFct repaint_fct = nullptr;
    std::string title;
    int min_w = 0, min_h = 0, max_w = -1, max_h = -1;
    // A size the window was given while the limits held the screen at
    // another size (the size is frozen while the program handles an event):
    // taken when the limits let it.
    int pending_w = 0, pending_h = 0;
};

// The size within the limits.
void clamp_size(const FrameState& s, int& width, int& height) {
    width = std::max(width, s.min_w);
    height = std::max(height, s.min_h);
    if (s.max_w >= 0) width = std::min(width, s.max_w);
    if (s.max_h >= 0) height = std::min(height, s.max_h);
    width = std::max(width, 16);
    height = std::max(height, 16);
}

FrameState& frame_state() {
    static FrameState s;
    return s;
}

}  // namespace

void VURSetSizeFct(VURSizeFct fct) { frame_state().size_fct = fct; }
void VURSetCloseFct(VURCloseFct fct) { frame_state().close_fct = fct; }
void VURSetRepaintFct(VURRepaintFct fct) { frame_state().repaint_fct = fct; }

void VURSetFrameTitle(const char* title) { frame_state().title = title ? title : ""; }
const std::string& VUR_Frame_Title() { return frame_state().title; }

void VURSetMinMaxSize(int min_w, int min_h, int max_w, int max_h) {
    auto& s = frame_state();
    s.min_w = min_w;
    s.min_h = min_h;
    s.max_w = max_w;
    s.max_h = max_h;
}

int VURFrameHandle() { return 1; }

void Frame_Resize(int width, int height) {
    auto& s = frame_state();
    int w = width, h = height;
    clamp_size(s, w, h);
    // A size the limits do not let now waits until they do.
    const bool held = w != width || h != height;
    s.pending_w = held ? width : 0;
    s.pending_h = held ? height : 0;
    if (held && w == NPIXEL_X && h == NPIXEL_Y) return;
    Platform_Log("[frame] resize " + std::to_string(w) + " x " + std::to_string(h));
    Screen_Resize(w, h);
    if (s.size_fct) s.size_fct(w, h);
}

bool Frame_Take_Pending_Resize() {
    auto& s = frame_state();
    if (!s.pending_w) return false;
    int width = s.pending_w, height = s.pending_h;
    clamp_size(s, width, height);
    if (width == NPIXEL_X && height == NPIXEL_Y) return false;
    Frame_Resize(s.pending_w, s.pending_h);
    return true;
}

bool Frame_Repaint() {
    const auto fct = frame_state().repaint_fct;
    return fct && fct();
}

void VUR_Frame_Limits(int* min_w, int* min_h, int* max_w, int* max_h) {
    const auto& s = frame_state();
    if (min_w) *min_w = s.min_w;
    if (min_h) *min_h = s.min_h;
    if (max_w) *max_w = s.max_w;
    if (max_h) *max_h = s.max_h;
}

int Frame_Close() {
    const auto fct = frame_state().close_fct;
    const int answer = fct ? fct() : VUR_CLOSE_END;
    if (answer == VUR_CLOSE_END) {
        Platform_Log("[frame] closed: " + To_Utf8(frame_state().title, CodePage::CP850));
        Process_Exit(0);
    }
    return answer;
}

void Reset_Frame() { frame_state() = FrameState{}; }
