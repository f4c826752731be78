#include "shell/user_comment.h"

#include <cstring>

#include "platform/screen.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_text.h"

int& Print_Wrap_Width() {
    static int width = 600;
    return width;
}

int Comment_Text_Width(const std::string& text) {
    TextBox box;
    pxQTxX(text.c_str(), static_cast<int>(text.size()), &box);
    return box.right - box.left;
}

std::vector<std::string> Wrap_Comment_Lines(const std::string& text, int width,
                                            const std::function<int(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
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
            const std::size_t blank = rest.rfind(' ', n);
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
    for (const std::string& line : Wrap_Comment_Lines(text, Print_Wrap_Width(), Comment_Text_Width))
        KavText_Printf(&stream, "%s\n", line.c_str());
}

namespace {

bool printable(const char* text) {
    return text && *text && std::strcmp(text, " ") != 0 && std::strcmp(text, "\n") != 0;
}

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
    KAV_storeYPosition(&stream, 1);
    stream.Write("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n");
    KAV_pushMargins(&stream);
    KAV_setMarginsCM(&stream, 1, 1.4, 0);
    KAV_restoreYPosition(&stream, 1);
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
