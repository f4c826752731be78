#pragma once
// Busy, progress and wait indicators drawn directly on the screen: the wait
// animation beside a message box, the zoom from a button to its sheet, up to
// six progress bars, the sand clock, the shared deadline, a saved screen box
// and a modal picture notice.
//
// Time comes from one steady clock in seconds that tests replace
// (Set_Busy_Clock); the platform's VURSleep does the waiting.
//
// The wait animation has no thread of its own: the screen is not shared
// between threads, so its frames are drawn by Tick_Wait_Animation, which the
// program's waits call (Stop_Wait_Animation restores the screen at once).

#include <functional>

inline constexpr int PROGRESS_BAR_SLOTS = 6;

struct ProgressBarSlot {
    int in_use = 0;
    int x = 0, y = 0, width = 0;
    int framed = 0;
    int drawn = 0;
    double delay = 0.0;
};

// The clock in seconds (monotonic); null restores the steady clock.
void Set_Busy_Clock(std::function<double()> clock);
double Busy_Clock_Now();

int Start_Wait_Animation(int x, int y);
// Draws the next frame when 100 ms have passed since the last one.
void Tick_Wait_Animation();
void Stop_Wait_Animation();
// Lets the message sink's wait box "Bitte etwas Geduld" run the animation:
// started with the box, a frame on each status text and at every poll for
// input while the box is open, stopped before it closes.
void Install_Wait_Box_Animation();
struct WaitAnimation {
    int x = 0, y = 0;
    int running = 0;
    int frame = 0;
    double next = 0.0;
};
const WaitAnimation& Wait_Animation();

void Show_Picture_Notice(const char* title, const char* bitmap, int width, int height);

void Set_Zoom_Animation(int steps, int delay_ms);
void Zoom_Rectangle(int sx1, int sy1, int sx2, int sy2, int ex1, int ey1, int ex2, int ey2);
// Number of outlines the last zoom drew (tests).
int Zoom_Outline_Count();

void Save_Box(int x1, int y1, int x2, int y2);
void Restore_Box();

int Open_Progress_Bar(int x, int y, int width, int framed);
void Update_Progress_Bar(int slot, double fraction);
void Set_Progress_Delay(int slot, double seconds);
void Close_Progress_Bar(int slot);
const ProgressBarSlot* Progress_Bar(int slot);

void Set_Deadline(double seconds);
int Deadline_Passed();

void Start_Sand_Clock(int x, int y, int background);
void Tick_Sand_Clock();
int Sand_Clock_Frame();

// Tests: every bar closed, animation stopped, default zoom, steady clock.
void Reset_Busy();
