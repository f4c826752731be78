// Busy, progress and wait indicators drawn directly on the screen: the wait
// animation beside a message box, the zoom from a button to its sheet, up to
// six progress bars, the sand clock, the shared deadline, a saved screen box
// and a modal picture notice.

#include "ui/busy.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

#include "base/message_sink.h"
#include "platform/environment.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

// All indicators keep their state in one shared instance of this struct and draw straight to the
// screen. Nothing runs by itself: the wait animation and the sand clock advance only when their
// tick function is called and the clock has reached a stored time. The wait animation has its own
// next time, whereas the sand clock uses the shared deadline, so Set_Deadline also moves its next
// frame. Progress bars are slots that are opened, updated and closed by index. Framed bars and
// Save_Box share a single remembered rectangle, which the next save replaces.
struct Busy {
    std::function<double()> clock;
    WaitAnimation wait;
    int zoom_steps = 10;
    int zoom_delay = 15;
    int zoom_outlines = 0;
    int sx1 = 0, sy1 = 0, sx2 = -1, sy2 = -1;  // Saved_Screen_Rect
    bool saved = false;
    std::array<ProgressBarSlot, PROGRESS_BAR_SLOTS> bars{};
    double deadline = 0.0;
    int sand_x = 0, sand_y = 0, sand_background = 0, sand_frame = 0;
};

Busy& B() {
    static Busy b;
    return b;
}

// The epoch of steady_clock is unspecified, so only differences between two readings mean
// anything; changes of the system time do not affect them.
double steady_seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void save_rect(int x1, int y1, int x2, int y2) {
    auto& b = B();
    b.sx1 = x1;
    b.sy1 = y1;
    b.sx2 = x2;
    b.sy2 = y2;
    b.saved = true;
    Save_Screen_Rectangle(x1, y1, x2, y2);
}

// The flag makes a second restore, or one without a save, do nothing.
void restore_rect() {
    auto& b = B();
    if (!b.saved) return;
    Restore_Screen_Rectangle(b.sx1, b.sy1, b.sx2, b.sy2);
    b.saved = false;
}

// Leaves the pen at this colour; Open_Progress_Bar relies on that for the vertical line it draws
// after each call.
void hline(int x1, int x2, int y, int colour) {
    pxFgc(colour);
    pxLine(x1, y, x2, y);
}

void draw_wait_frame() {
    auto& w = B().wait;
    ScreenDrawGuard guard;
    const int previous = pxBuff(-1);
    // The old frame has to go first, since the picture is drawn with transparency and would
    // otherwise mix with it. The save that follows keeps the background available for the next
    // frame and for Stop_Wait_Animation.
    Restore_Screen_Rectangle(w.x, w.y, w.x + 83, w.y + 83);
    Save_Screen_Rectangle(w.x, w.y, w.x + 83, w.y + 83);
    // The frames lie in one row, 84 pixels wide at a pitch of 85, starting at column 1: frame 2
    // reads columns 171 to 254.
    pxDrawPartialTransparentDIB("Anima2.bmp", 1 + 85 * w.frame, 1, 1 + 85 * w.frame + 83, 84, w.x, w.y, w.x + 83,
                                w.y + 83, 0, 0, 255, 255, 0);
    pxBuff(previous);
    pxFlsh();
}

}  // namespace

void Set_Busy_Clock(std::function<double()> clock) { B().clock = std::move(clock); }

double Busy_Clock_Now() { return B().clock ? B().clock() : steady_seconds(); }

// ---- wait animation ----

int Start_Wait_Animation(int x, int y) {
    auto& w = B().wait;
    // Stopping first puts back the background at the old position before its coordinates are
    // overwritten.
    if (w.running) Stop_Wait_Animation();
    // One negative coordinate is enough to centre the animation in both directions.
    if (x < 0 || y < 0) {
        x = NPIXEL_X / 2 - 41;
        y = NPIXEL_Y / 2 - 41;
    }
    w.x = x;
    w.y = y;
    w.running = 1;
    w.frame = 0;
    // Must come before draw_wait_frame, which begins by restoring this area.
    Save_Screen_Rectangle(x, y, x + 83, y + 83);
    draw_wait_frame();
    w.next = Busy_Clock_Now() + 0.1;
    return 1;
}

void Tick_Wait_Animation() {
    auto& w = B().wait;
    if (!w.running || Busy_Clock_Now() < w.next) return;
    w.frame = (w.frame + 1) % 12;
    draw_wait_frame();
    // Counted from now rather than from the previous due time, so a late tick advances one frame
    // and does not catch up on missed ones.
    w.next = Busy_Clock_Now() + 0.1;
}

void Stop_Wait_Animation() {
    auto& w = B().wait;
    if (!w.running) return;
    w.running = 0;
    Restore_Screen_Rectangle(w.x, w.y, w.x + 83, w.y + 83);
    pxFlsh();
}

const WaitAnimation& Wait_Animation() { return B().wait; }

void Install_Wait_Box_Animation() {
    MessageWindowHooks& h = Message_Sink.hooks;
    h.start_wait_animation = [](int x, int y) {
        Start_Wait_Animation(x, y);
        // Lets the frames advance while the program waits for input.
        Set_Input_Wait_Tick(Tick_Wait_Animation);
    };
    h.tick_wait_animation = Tick_Wait_Animation;
    h.stop_wait_animation = [] {
        Set_Input_Wait_Tick(nullptr);
        Stop_Wait_Animation();
    };
}

// ---- picture notice ----

namespace {
// "OK" as a 32 x 21 one-bit raster.
const Raster& ok_raster() {
    // Static because the button receives a pointer to the raster, which must stay valid while the
    // sheet is open.
    static const Raster r = [] {
        Raster x;
        x.width = 32;
        x.height = 21;
        x.colour = -1;
        x.bits.assign(4 * 21, 0);
        // O: a ring in columns 6-14, K: a stem in column 18 with two arms.
        const char* rows[] = {
            "                                ", "                                ", "                                ",
            "                                ", "        ####      ##     ##     ", "       ##  ##     ##    ##      ",
            "      ##    ##    ##   ##       ", "      ##    ##    ##  ##        ", "      ##    ##    ## ##         ",
            "      ##    ##    ####          ", "      ##    ##    ## ##         ", "      ##    ##    ##  ##        ",
            "      ##    ##    ##   ##       ", "       ##  ##     ##    ##      ", "        ####      ##     ##     ",
            "                                ", "                                ", "                                ",
            "                                ", "                                ", "                                "};
        // Each row takes 4 bytes, leftmost pixel in the highest bit: row 4, column 10 sets 0x20 in
        // byte 17.
        for (int y = 0; y < 21; ++y)
            for (int c = 0; c < 32; ++c)
                if (rows[y][c] == '#') x.bits[static_cast<std::size_t>(y * 4 + c / 8)] |= static_cast<std::uint8_t>(0x80 >> (c % 8));
        return x;
    }();
    return r;
}
}  // namespace

void Show_Picture_Notice(const char* title, const char* bitmap, int w, int h) {
    // The sheet is w + 4 by h + 66 pixels with inclusive corners. The picture sits 2 pixels in
    // from the sides and 32 below the top, which leaves 34 rows underneath for the button.
    const int x0 = NPIXEL_X / 2 - (w + 4) / 2;
    const int y0 = NPIXEL_Y / 2 - (h + 66) / 2;
    Define_Prop_Sheet(x0, y0, x0 + w + 3, y0 + h + 65, 1, 1, title ? title : "", 4, 1);
    const int button = Add_Single_Button_to_PS(NPIXEL_X / 2 - 18, y0 + h + 37, 1, 1, nullptr, &ok_raster(), 0);
    Change_Action_State_PS(button, 0);
    Reset_Button_Frame(button);
    Move_Mouse_Cursor_to_Button_of_PS(button);
    Activate_Prop_Sheet();
    {
        ScreenDrawGuard guard;
        // The picture is not an element of the sheet, so it is drawn onto it after activation.
        pxDrawDIB(bitmap ? bitmap : "", x0 + 2, y0 + 32, x0 + w + 1, y0 + h + 31);
    }
    Set_Windows_Break_Button(1);
    while (Edit_Prop_Sheet() != 1) {
    }
    Undefine_Prop_Sheet();
}

// ---- zoom ----

void Set_Zoom_Animation(int steps, int delay_ms) {
    // A negative count restores both defaults and ignores delay_ms. Zero is accepted and gives a
    // single outline.
    if (steps < 0) {
        B().zoom_steps = 10;
        B().zoom_delay = 15;
        return;
    }
    B().zoom_steps = steps;
    B().zoom_delay = delay_ms;
}

int Zoom_Outline_Count() { return B().zoom_outlines; }

void Zoom_Rectangle(int sx1, int sy1, int sx2, int sy2, int ex1, int ey1, int ex2, int ey2) {
    auto& b = B();
    b.zoom_outlines = 0;
    const int colour = pxQFgc();
    pxFgc(100);
    pxSBop(3);
    const int n = b.zoom_steps;
    auto at = [](int s, int e, float t) { return static_cast<int>(static_cast<float>(s) + t * static_cast<float>(e - s)); };
    for (int i = 0; i <= n; ++i) {
        // Dividing by n + 1 keeps t below 1 and allows n = 0. With 10 steps there are 11 outlines,
        // the last at 10/11 of the way; an edge going from 0 to 100 stands at 45 for i = 5.
        const float t = static_cast<float>(i) / static_cast<float>(n + 1);
        const int x1 = at(sx1, ex1, t), y1 = at(sy1, ey1, t), x2 = at(sx2, ex2, t), y2 = at(sy2, ey2, t);
        auto outline = [&] {
            pxLine(x1, y1, x2, y1);
            pxLine(x2, y1, x2, y2);
            pxLine(x2, y2, x1, y2);
            pxLine(x1, y2, x1, y1);
        };
        outline();
        pxFlsh();
        VURSleep(b.zoom_delay);
        // The same lines again, in the mode set by pxSBop(3), take the outline off before the next
        // one; both passes need identical coordinates and colour.
        outline();
        ++b.zoom_outlines;
    }
    pxFgc(colour);
    pxSBop(0);
}

// ---- saved box ----

void Save_Box(int x1, int y1, int x2, int y2) {
    save_rect(x1, y1, x2, y2);
    ScreenDrawGuard guard;
    pxFgc(GetVURColor(-1));
    pxRect(x1, y1, x2, y2);
}

void Restore_Box() { restore_rect(); }

// ---- progress bars ----

int Open_Progress_Bar(int x, int y, int w, int framed) {
    // Takes the lowest free slot. With all slots in use it returns -1, which the other progress
    // functions ignore.
    auto& bars = B().bars;
    int slot = -1;
    for (int i = 0; i < PROGRESS_BAR_SLOTS; ++i)
        if (!bars[static_cast<std::size_t>(i)].in_use) {
            slot = i;
            break;
        }
    if (slot < 0) return -1;
    // Also resets the drawn length and the delay, so Set_Progress_Delay has to follow the opening.
    bars[static_cast<std::size_t>(slot)] = ProgressBarSlot{1, x, y, w, framed, 0, 0.0};
    ScreenDrawGuard guard;
    if (framed) {
        // The saved area reaches 10 pixels further right and down than the box drawn below.
        save_rect(x - 10, y - 10, x + w + 20, y + 28);
        pxFgc(GetVURColor(-1));
        pxRect(x - 10, y - 10, x + w + 20, y + 28);
        Draw_Prop_Sheet_Box(x - 10, y - 10, x + w + 10, y + 18);
    }
    pxFgc(Nearest_Color_Index(235, 245, 225));
    pxRect(x, y, x + w, y + 7);
    hline(x - 1, x + w, y - 1, Nearest_Color_Index(0, 0, 0));
    pxLine(x - 1, y - 1, x - 1, y + 7);
    hline(x, x + w + 1, y + 8, Nearest_Color_Index(255, 251, 240));
    pxLine(x + w + 1, y, x + w + 1, y + 7);
    pxFlsh();
    return slot;
}

// Validity check for every function that takes a slot; null for an index out of range or a closed
// bar. The pointer refers to the live slot, so its values change with later updates.
const ProgressBarSlot* Progress_Bar(int slot) {
    if (slot < 0 || slot >= PROGRESS_BAR_SLOTS || !B().bars[static_cast<std::size_t>(slot)].in_use) return nullptr;
    return &B().bars[static_cast<std::size_t>(slot)];
}

void Update_Progress_Bar(int slot, double fraction) {
    if (!Progress_Bar(slot)) return;
    ProgressBarSlot& p = B().bars[static_cast<std::size_t>(slot)];
    const double raw = fraction * p.width;
    // Clamped before the cast, so a large fraction cannot overflow the int. Width 200 and fraction
    // 0.337 give 67 pixels.
    const int length = raw <= 0 ? 0 : raw >= p.width ? p.width : static_cast<int>(raw);
    // An unchanged length skips the delay as well as the drawing.
    if (length == p.drawn) return;
    {
        ScreenDrawGuard guard;
        const int x = p.x, y = p.y;
        if (length > p.drawn) {
            // Only the new part is painted. It starts at the old end column and so covers the
            // previous black end mark: growing from 50 to 67 paints x + 50 to x + 67.
            const int x1 = x + p.drawn, x2 = x + length;
            const int c1 = Nearest_Color_Index(32, 96, 192), c2 = Nearest_Color_Index(0, 127, 207);
            const int c3 = Nearest_Color_Index(113, 175, 229), c4 = Nearest_Color_Index(166, 202, 240);
            hline(x1, x2, y, c1);
            hline(x1, x2, y + 6, c1);
            hline(x1, x2, y + 1, c2);
            hline(x1, x2, y + 5, c2);
            hline(x1, x2, y + 2, c3);
            hline(x1, x2, y + 4, c3);
            hline(x1, x2, y + 3, c4);
            hline(x1, x2, y + 7, Nearest_Color_Index(32, 64, 128));
        } else {
            // When shrinking, the empty track colour covers everything from the new end through
            // the old end mark.
            pxFgc(Nearest_Color_Index(235, 245, 225));
            pxRect(x + length, y, x + p.drawn, y + 7);
        }
        pxFgc(Nearest_Color_Index(0, 0, 0));
        pxLine(x + length, y, x + length, y + 7);
        p.drawn = length;
        pxFlsh();
    }
    // Waits after the drawing guard's scope has ended; the delay is in seconds, VURSleep takes
    // milliseconds.
    if (p.delay > 0) VURSleep(static_cast<int>(p.delay * 1000));
}

void Set_Progress_Delay(int slot, double seconds) {
    if (Progress_Bar(slot)) B().bars[static_cast<std::size_t>(slot)].delay = seconds;
}

void Close_Progress_Bar(int slot) {
    if (!Progress_Bar(slot)) return;
    ProgressBarSlot& p = B().bars[static_cast<std::size_t>(slot)];
    // A framed bar brings back the pixels saved at opening. An unframed one saved none, so its
    // area and one-pixel border are filled with a plain colour.
    if (p.framed) {
        restore_rect();
    } else {
        ScreenDrawGuard guard;
        pxFgc(GetVURColor(-1));
        pxRect(p.x - 1, p.y - 1, p.x + p.width + 1, p.y + 8);
    }
    p = ProgressBarSlot{};
}

// ---- deadline and sand clock ----

void Set_Deadline(double seconds) { B().deadline = Busy_Clock_Now() + seconds; }

int Deadline_Passed() { return Busy_Clock_Now() >= B().deadline ? 1 : 0; }

void Start_Sand_Clock(int x, int y, int background) {
    auto& b = B();
    b.sand_x = x;
    b.sand_y = y;
    b.sand_background = background;
    b.sand_frame = 0;
    // A deadline of now makes the first tick draw at once.
    b.deadline = Busy_Clock_Now();
}

void Tick_Sand_Clock() {
    auto& b = B();
    if (!Deadline_Passed()) return;
    {
        ScreenDrawGuard guard;
        pxFgc(b.sand_background);
        pxRect(b.sand_x, b.sand_y, b.sand_x + 31, b.sand_y + 61);
        // Frames follow each other every 31 pixels: frame 3 reads columns 93 to 123.
        pxDrawPartialTransparentDIB("animsandclock.bmp", 31 * b.sand_frame, 0, 31 * b.sand_frame + 30, 61, b.sand_x,
                                    b.sand_y, b.sand_x + 31, b.sand_y + 61, 201, -1, 192, 192, 192);
        pxFlsh();
    }
    b.sand_frame = b.sand_frame >= 11 ? 0 : b.sand_frame + 1;
    b.deadline = Busy_Clock_Now() + 0.05;
}

int Sand_Clock_Frame() { return B().sand_frame; }

// Replaces the state only; no saved screen area is restored and the input wait tick stays as it
// was set.
void Reset_Busy() { B() = Busy{}; }
