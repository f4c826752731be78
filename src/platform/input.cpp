// Mouse and keyboard input.

#include "platform/input.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/script.h"

// Turns script entries into mouse globals, message records and key codes. Mouse entries reach the
// globals through GetVURMessage and Apply_Mouse_Entry, while keys pass through one queue that
// GetVURMessage, getkey and hitkey share. Positions are confined before they are stored, whether
// they come from the script or from the program. The remaining state sits in one static object
// that Reset_Input replaces.
int M_LEFT = 0, M_RIGHT = 0;
int M_XPOS = 0, M_YPOS = 0;
int M_SCROLL = 0;

namespace {

struct Rect {
    int x1, y1, x2, y2;
};

struct InputState {
    std::deque<int> keys;
    std::vector<Rect> restrictions;
    Rect screen_restriction{-100000, -100000, 100000, 100000};
    int visible = 0;
    int cursor_shape = 0;
    int timer = 0;
    int wheel = 0;
    // A click the program made: its release comes with the next message.
    bool release_pending = false;
    // Called at every wait for a message (the wait animation's frames).
    std::function<void()> wait_tick;
};

InputState& input_state() {
    static InputState s;
    return s;
}

// Only the newest rectangle counts; outer ones are not intersected with it. The corners may come
// in either order, since std::clamp needs its lower bound first: with x1 = 200 and x2 = 50, an x
// of 300 becomes 200.
void confine(int& x, int& y) {
    const auto& s = input_state();
    const Rect r = s.restrictions.empty() ? s.screen_restriction : s.restrictions.back();
    x = std::clamp(x, std::min(r.x1, r.x2), std::max(r.x1, r.x2));
    y = std::clamp(y, std::min(r.y1, r.y2), std::max(r.y1, r.y2));
}

bool is_mouse(ScriptKind k) {
    return k == ScriptKind::Down || k == ScriptKind::Up || k == ScriptKind::Move || k == ScriptKind::DoubleClick ||
           k == ScriptKind::Wheel;
}

void release() {
    M_LEFT = 0;
    M_RIGHT = 0;
    M_SCROLL = 0;
}

// Moves a key or typed text at the head of the script into the key queue.
bool take_script_keys() {
    const ScriptEntry* e = Script_Peek();
    if (!e) return false;
    if (e->kind == ScriptKind::Key) {
        input_state().keys.push_back(e->code);
        Script_Take();
        return true;
    }
    if (e->kind == ScriptKind::Type) {
        // Without the cast, a byte above 127 could turn negative where char is signed, and 0xFF
        // would look like hitkey's -1.
        for (char c : e->text) input_state().keys.push_back(static_cast<unsigned char>(c));
        Script_Take();
        return true;
    }
    return false;
}

}  // namespace

void Apply_Mouse_Entry(const ScriptEntry& e) {
    int x = e.x, y = e.y;
    confine(x, y);
    M_XPOS = x;
    M_YPOS = y;
    // Wheel steps last for one message, so every mouse entry clears them before a wheel entry sets
    // its own.
    M_SCROLL = 0;
    switch (e.kind) {
        case ScriptKind::Down:
        case ScriptKind::DoubleClick:
            if (e.button == 2) M_RIGHT = 1;
            else M_LEFT = 1;
            break;
        case ScriptKind::Up:
            if (e.button == 2) M_RIGHT = 0;
            else M_LEFT = 0;
            break;
        case ScriptKind::Wheel:
            M_SCROLL = e.steps;
            break;
        default:
            break;
    }
}

void InitVURMessage(VURMessage* record) {
    if (record) record->words.fill(0);
}

void Set_Input_Wait_Tick(std::function<void()> tick) { input_state().wait_tick = std::move(tick); }

int GetVURMessage(int mask, VURMessage* record) {
    if (input_state().wait_tick) input_state().wait_tick();
    auto& s = input_state();
    // A time-out needs both the mask bit and a record; a negative value counts as none.
    const int timeout = (mask & VUR_MSG_TIMEOUT) && record ? std::max(record->words[6], 0) : 0;
    const bool key_pending = (mask & VUR_MSG_KEYS) && !s.keys.empty();
    int kind = VUR_MSG_KIND_NONE;
    // The release owed by Simulate_Mouse_Click comes before script entries and queued keys, and
    // leaves the pointer where the click put it.
    if (s.release_pending) {
        s.release_pending = false;
        M_LEFT = 0;
        M_SCROLL = 0;
        kind = VUR_MSG_KIND_MOUSE;
    } else {
        const ScriptEntry* e = timeout > 0 ? Script_Peek_Within(timeout) : Script_Peek();
        if (timeout > 0 && !key_pending && Script_Quiet_Ms() >= timeout) {
            // The time-out passed before the next entry.
            Script_Use_Quiet_Ms(timeout);
            M_SCROLL = 0;
            kind = VUR_MSG_KIND_TIMEOUT;
        } else if (e && is_mouse(e->kind)) {
            const ScriptEntry taken = *Script_Take();
            Apply_Mouse_Entry(taken);
            kind = VUR_MSG_KIND_MOUSE;
        } else if ((mask & VUR_MSG_KEYS) && (key_pending || take_script_keys())) {
            kind = VUR_MSG_KIND_KEY;
        } else {
            if (!e) Script_Idle_Wait();
            release();
        }
        // A wait without a time-out lets the quiet time pass.
        if (timeout == 0) Script_End_Quiet();
    }
    if (record) {
        // The time-out survives the wipe, so the caller can pass the same record to its next wait.
        const int record_timeout = record->words[6];
        record->words.fill(0);
        record->words[0] = kind;
        record->words[1] = M_XPOS;
        record->words[2] = M_YPOS;
        record->words[3] = (M_LEFT ? 1 : 0) | (M_RIGHT ? 2 : 0);
        // The key is only shown here and stays queued until getkey removes it.
        record->words[4] = kind == VUR_MSG_KIND_KEY ? s.keys.front() : 0;
        record->words[5] = M_SCROLL;
        record->words[6] = record_timeout;
    }
    return kind;
}

void Simulate_Mouse_Click(int x, int y) {
    confine(x, y);
    M_XPOS = x;
    M_YPOS = y;
    M_LEFT = 1;
    M_SCROLL = 0;
    input_state().release_pending = true;
}

// This mask holds neither the key nor the time-out bit, so queued keys stay untouched and the
// result is seen only in the globals.
void Get_Mouse_Event() { GetVURMessage(0x2 | 0x20, nullptr); }

int VURSetTimer(int on) {
    const int previous = input_state().timer;
    input_state().timer = on;
    return previous;
}

void Set_MouseWheel_Activity(int on) { input_state().wheel = on; }

int getkey() {
    auto& s = input_state();
    if (s.keys.empty() && !take_script_keys()) {
        if (Script_Exhausted()) Script_Idle_Wait();
        // Escape is also the answer when the script's next entry is a mouse entry, which stays in
        // place.
        return 27;
    }
    const int k = s.keys.front();
    s.keys.pop_front();
    return k;
}

int hitkey() {
    auto& s = input_state();
    if (s.keys.empty() && !take_script_keys()) return -1;
    return s.keys.front();
}

int getkeymask() { return 0; }

// The last key pushed comes out first: pushing 65 and then 66 makes getkey return 66.
void Push_Key(int key) { input_state().keys.push_front(key); }

void Flush_Key_Queue() { input_state().keys.clear(); }

void msStCu(int x, int y) {
    confine(x, y);
    M_XPOS = x;
    M_YPOS = y;
}

void msStat(int* x, int* y, int* buttons) {
    if (x) *x = M_XPOS;
    if (y) *y = M_YPOS;
    if (buttons) *buttons = (M_LEFT ? 1 : 0) | (M_RIGHT ? 2 : 0);
}

int msVisi(int visibility) {
    const int previous = input_state().visible;
    input_state().visible = visibility;
    return previous;
}

// Visibility is a count, so two hides need two shows to balance; msVisi overwrites it.
void msShCu() { ++input_state().visible; }
void msHdCu() { --input_state().visible; }
void setMouseCursor(int shape) { input_state().cursor_shape = shape; }
int Mouse_Cursor_Shape() { return input_state().cursor_shape; }

// Sets the base rectangle and drops all stacked ones.
void Init_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
    input_state().screen_restriction = {x1, y1, x2, y2};
    input_state().restrictions.clear();
}

// Despite its name, this adds a rectangle, and Push_Mouse_Move_Restriction removes the newest.
// Beyond 100 entries the call is ignored. The pointer itself does not move until a position is
// next confined.
void Pop_Mouse_Move_Restriction(int x1, int y1, int x2, int y2) {
    if (input_state().restrictions.size() < 100) input_state().restrictions.push_back({x1, y1, x2, y2});
}

void Push_Mouse_Move_Restriction() {
    if (!input_state().restrictions.empty()) input_state().restrictions.pop_back();
}

void Reset_Input() {
    // This also removes the wait tick and returns the confinement to its wide default.
    input_state() = InputState{};
    M_LEFT = M_RIGHT = M_XPOS = M_YPOS = M_SCROLL = 0;
}
