// A user comment: a free multi-line text attached to an action or a check,
// printed word-wrapped by pixel width into the print list, with or without the
// comment symbol.

#include "shell/user_comment.h"

#include <algorithm>
#include <cstring>

#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_text.h"
#include "ui/view_area.h"

// Breaks a comment into lines by a pixel measure that the caller supplies, sends them to the print
// stream or to a view area, and lets the user edit the text in a modal sheet. The two print
// functions drop blank texts and set the shared wrap width before they print the paragraph,
// because Print_Wrapped_Text reads that width. The view area path uses the same line breaking with
// its own width and font. The dialog works on a separate buffer and hands the text back on confirm
// alone; its centre and colours stay in a static between calls.
int& Print_Wrap_Width() {
    static int width = 600;
    return width;
}

// Serves as the measure for printing, so the print font must already be selected, as
// print_paragraph does; in another font the lines would break at the wrong places.
int Comment_Text_Width(const std::string& text) {
    TextBox box;
    pxQTxX(text.c_str(), static_cast<int>(text.size()), &box);
    return box.right - box.left;
}

// An empty text gives one line with a single blank, and a newline at the very end adds such a line
// too. Each pass of the inner loop takes at least one character, so it ends even if a single
// character is wider than the width.
std::vector<std::string> Wrap_Comment_Lines(const std::string& text, int width,
                                            const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further newline find returns npos, which min clamps to the text's end.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string rest = text.substr(start, end - start);
        if (rest.empty()) lines.emplace_back(" ");
        while (!rest.empty()) {
            if (measure(rest) <= width) {
                lines.push_back(rest);
                break;
            }
            // The first character that does not fit.
            std::size_t n = 1;
            while (n < rest.size() && measure(rest.substr(0, n + 1)) <= width) ++n;
            // n characters fit, and the search includes position n, the first that does not. With
            // one pixel per character and width 5, "hello world" gives n = 5, finds the blank at 5
            // and takes 6: "hello ", then "world". So a trailing blank may stand beyond the width.
            const std::size_t blank = rest.rfind(' ', n);
            // A blank at position 0 is no break point, since it would give a line holding just
            // that blank; the text is then cut after n characters.
            const std::size_t take = blank != std::string::npos && blank > 0 ? blank + 1 : n;
            lines.push_back(rest.substr(0, take));
            rest.erase(0, take);
        }
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

void Print_Wrapped_Text(KavStream& stream, const std::string& text) {
    // The line goes in as an argument, not as the format, so a percent sign typed by the user is
    // not read as a directive.
    for (const std::string& line : Wrap_Comment_Lines(text, Print_Wrap_Width(), Comment_Text_Width))
        KavText_Printf(&stream, "%s\n", line.c_str());
}

// On return y lies below the last line: three lines with a step of 15 take it from 20 to 65, so
// the caller can place the next item there.
void Wrap_Text_Into_View_Area(int slot, int x, int width, int& y, const std::string& text, int font, int colour,
                              int step) {
    // Measured in the font the item is drawn in (its style bits aside).
    const int drawn = font & ~(VA_FONT_BOLD | VA_FONT_SHADED | VA_FONT_LIGHT_SHADED);
    const auto measure = [drawn](const std::string& line) {
        Pop_RFont(drawn);
        const int w = Text_Width(line);
        Push_RFont();
        return w;
    };
    for (const std::string& line : Wrap_Comment_Lines(text, width, measure)) {
        // An empty paragraph (one blank in print) only takes its line.
        if (line.find_first_not_of(' ') != std::string::npos)
            Add_Text_to_View_Area(slot, x, y, line.c_str(), font, colour, 0);
        y += step;
    }
}

namespace {

// Compares with exactly these texts: two blanks or two newlines still count as printable. The null
// test must come first, as the others read the text.
bool printable(const char* text) {
    return text && *text && std::strcmp(text, " ") != 0 && std::strcmp(text, "\n") != 0;
}

// The font is selected before the text is wrapped because the line breaks are measured in it, and
// Push_RFont follows once the paragraph has ended.
void print_paragraph(KavStream& stream, const char* text) {
    Pop_RFont(4096);
    KavText_Reset_Paragraph();
    Print_Wrapped_Text(stream, text);
    KavText_Set_Paragraph_Flag();
    KavText_End_Paragraph(&stream);
    Push_RFont();
}

}  // namespace

void Print_User_Comment(KavStream& stream, const char* text) {
    if (!printable(text)) return;
    KAV_setFlags(&stream, 0x1000000);
    KAV_setFlags(&stream, 0x8000000);
    KAV_setFlags(&stream, 512);
    // Stored before the symbol is written and restored after the margins are set, so that the text
    // starts at the symbol's height instead of below it.
    KAV_storeYPosition(&stream, 1);
    stream.Write("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n");
    KAV_pushMargins(&stream);
    KAV_setMarginsCM(&stream, 1, 1.4, 0);
    KAV_restoreYPosition(&stream, 1);
    // The width is shared and keeps its last value, so each print function sets its own before
    // printing.
    Print_Wrap_Width() = 600;
    print_paragraph(stream, text);
    KAV_popMargins(&stream, 0x100000);
    KAV_setYPositionCM(&stream, 4, 0);
    KAV_setFlags(&stream, 0x2000000);
}

void Print_User_Comment_Plain(KavStream& stream, const char* text) {
    if (!printable(text)) return;
    KAV_setFlags(&stream, 0x1000000);
    KAV_setFlags(&stream, 0x8000000);
    KAV_setFlags(&stream, 512);
    Print_Wrap_Width() = 675;
    print_paragraph(stream, text);
    KAV_setFlags(&stream, 0x2000000);
}

// ---- the editing dialog ------------------------------------------------------

namespace {

constexpr int kClosed = 2;  // the window's close box
constexpr int kArea = 10;   // the escape area over the view area
// Values the buttons write to `pressed`, where 0 means no button. Help and kClosed are both 2
// without clashing, as kClosed is compared with the sheet's event.
constexpr int kCommentCancel = 1, kCommentHelp = 2, kCommentConfirm = 3;

// Negative values mean not yet determined; centre_x and paper each stand for their pair in that
// test.
struct CommentDialog {
    int centre_x = -1, centre_y = -1;
    int paper = -1, white = -1;
};
CommentDialog& Comment_Dialog() {
    static CommentDialog d;
    return d;
}

}  // namespace

void Reset_User_Comment_Dialog() { Comment_Dialog() = CommentDialog{}; }

// Gives the smaller of the width limit and the screen height less 50: 1024 x 768 gives 600, 800 x
// 600 gives 550, 640 x 480 gives 430.
int User_Comment_Sheet_Width(int screen_width, int screen_height) {
    int width = screen_width >= 650 ? 600 : screen_width - 50;
    // The screen's height limits the width, not the height.
    if (screen_height - 49 <= width) width = screen_height - 50;
    return width;
}

int Edit_User_Comment(std::optional<std::string>& text, const char* title) {
    CommentDialog& d = Comment_Dialog();
    if (d.paper < 0) {
        d.paper = Nearest_RGB_Color(255, 251, 240);
        d.white = Nearest_RGB_Color(255, 255, 255);
    }
    if (d.centre_x < 0) {
        d.centre_x = NPIXEL_X / 2;
        d.centre_y = NPIXEL_Y / 2;
    }
    const int width = User_Comment_Sheet_Width(NPIXEL_X, NPIXEL_Y);
    int x1 = d.centre_x - width / 2, y1 = d.centre_y - 200, x2 = x1 + width, y2 = y1 + 400;
    // The frame check may move the corners, so the remembered centre is taken again from its
    // result.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    d.centre_x = (x1 + x2) / 2;
    d.centre_y = (y1 + y2) / 2;

    // The editing buffer: room for four times the text, at least 5000 bytes,
    // and always a terminating zero behind the editor's limit.
    const int length = text ? static_cast<int>(text->size()) : 0;
    // Up to 1250 characters the minimum of 5000 holds; 2000 characters give 8000.
    const int size = std::max(5000, 4 * length);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    const std::string start = text && !text->empty() ? Dup_Text_N(*text, length) : Dup_Text_N(std::nullopt, 1);
    std::memcpy(buffer.data(), start.data(), std::min(start.size(), static_cast<std::size_t>(size)));

    Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, title ? title : "", 10, 1);
    const int escape = Add_Escape_Area_to_PS(x1 + 5, y1 + 34, x2 - 5, y2 - 5, 1, kArea);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    const int slot = Define_View_Area(x1 + 5, y1 + 34, x2 - 5, y2 - 5, 0, 0);
    Set_Windows_Break_Button(kClosed);
    Activate_Prop_Sheet();

    int area_w = 0, area_h = 0;
    Inquire_View_Area_Size(slot, &area_w, &area_h);
    const int black = Nearest_RGB_Color(0, 0, 0);
    int pressed = 0;
    Add_Bitmap_to_View_Area(slot, "UComment.bmp", 14, 5, 75, 70, d.paper);
    const char* const lines[] = {"Geben Sie hier ihre Anmerkungen ein.", "Diese werden an geeigneter Stelle",
                                 "in der Druckliste ausgegeben."};
    for (int k = 0; k < 3; ++k) Add_Text_to_View_Area(slot, 85, 20 + 15 * k, Cp850(lines[k]).c_str(), 266243, black, 0);
    // dx counts from the right edge of the area: at a width of 590 the buttons start at 470, 510
    // and 550, each 36 wide with gaps of 4.
    const struct {
        int dx, image, value;
        const char* tip;
    } buttons[] = {{120, 0, kCommentCancel, "abbrechen"}, {80, 36, kCommentHelp, "Hilfe"}, {40, 72, kCommentConfirm, "bestätigen"}};
    for (const auto& b : buttons)
        Add_Bitmap_Button_to_View_Area(slot, area_w - b.dx, 15, 36, 36, "Glory3.bmp", b.image, d.paper, 0,
                                       Cp850(b.tip).c_str(), b.value, &pressed, nullptr);
    // The editor is given the buffer's own memory, so the vector must not be resized while the
    // view area exists.
    Add_Text_Editor_to_View_Area(slot, 5, 60, area_w - 5, area_h - 5, buffer.data(), size, black, d.white, 1, nullptr);
    Update_View_Area(slot);

    int result = 0;
    for (;;) {
        const int event = Edit_Prop_Sheet();
        if (event == kClosed) break;
        // Cleared before each event, or an earlier press of Help would be acted on again.
        pressed = 0;
        int taken = Handle_View_Area_Event(slot);
        // A click that ended the editing of the text is still held: it may
        // be meant for a button.
        if (!taken && M_LEFT) taken = Handle_View_Area_Event(slot);
        if (!taken || pressed == 0) continue;
        if (pressed == kCommentHelp) {
            Helpview("USER_COMMENT");
            continue;
        }
        if (pressed == kCommentCancel) break;
        if (pressed == kCommentConfirm) {
            // Copies up to the first zero byte. A confirmed empty editor leaves an empty string,
            // not an unset text.
            text = std::string(buffer.data());
            result = 1;
            break;
        }
    }
    // The displacement is read while the sheet still exists and is kept after a cancel as well, so
    // the next call opens where the user left the sheet.
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    d.centre_x += dx;
    d.centre_y += dy;
    Undefine_View_Area(slot);
    Undefine_Prop_Sheet();
    return result;
}
