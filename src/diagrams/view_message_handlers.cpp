// The two message handlers of the print view's error facility, a message box
// and the print output, and its out-of-memory report.
#include "diagrams/view_messages.h"

#include "platform/input.h"
#include "platform/messages.h"
#include "printlist/kav_stream.h"

namespace {

// Turns an error report into a text, records its severity in the print view's shared status, and
// delivers the text to a message box or to the print output. Both handlers begin with formatKnown,
// which leaves the text in Pvw_Message_Text, and pass the severity on to raiseStatus. They answer
// 0 for severity 1 and the severity itself above that.
constexpr std::size_t kMaxMessage = 199;

// Raises only: neither the status nor the abandon flag is ever lowered here.
void raiseStatus(int severity) {
    if (severity > Pvw_Max_Status) Pvw_Max_Status = severity;
    if (severity != 1) Pvw_Abandon = true;
}

// Formats a known report into Pvw_Message_Text; the effective severity, or 0
// when the code is unknown.
int formatKnown(const ErrReportRecord* report) {
    const ErrFacility* facility = nullptr;
    const ErrMessage* message = nullptr;
    errFindMessage(report->code, &facility, &message);
    if (!message) return 0;
    static const std::vector<ErrArg> none;
    Pvw_Message_Text = Format_Err_Message(message->format, report->args ? *report->args : none);
    if (Pvw_Message_Text.size() > kMaxMessage) Pvw_Message_Text.resize(kMaxMessage);
    // Severity 2 in a report stands for the message's own: a report of 2 on a message of 3 gives
    // 3, while a report of 1 stays 1.
    return report->severity == 2 ? message->severity : report->severity;
}

}  // namespace

// With width 5, "one two three" breaks at blanks 3 and 7 into "one", "two" and "three".
std::vector<std::string> Pvw_Wrap_Text(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    if (width == 0) return {text};
    std::size_t from = 0;
    while (text.size() - from > width) {
        const std::size_t blank = text.rfind(' ', from + width - 1);
        // rfind searches back to the start of the text, so a blank before `from` belongs to an
        // earlier line.
        if (blank != std::string::npos && blank >= from) {
            lines.push_back(text.substr(from, blank - from));
            from = blank + 1;
        } else {
            lines.push_back(text.substr(from, width));
            from += width;
        }
    }
    lines.push_back(text.substr(from));
    return lines;
}

int Pvw_Show_Message(ErrReportRecord* report) {
    if (!report || report->code == 0) return 0;
    int severity = formatKnown(report);
    if (severity == 0) {
        Pvw_Message_Text = "Fehler " + std::to_string(report->code) + ".";
        severity = 3;
    }
    raiseStatus(severity);
    // Paired with the three msHdCu calls after the box is drawn; a return added in between would
    // unbalance them.
    for (int i = 0; i < 3; ++i) msShCu();
    Init_Message();
    Fill_Message(severity == 1 ? "WARNUNG !!!" : "FEHLER !!!");
    Fill_Message("");
    for (const auto& line : Pvw_Wrap_Text(Pvw_Message_Text)) Fill_Message(line);
    Draw_Message();
    for (int i = 0; i < 3; ++i) msHdCu();
    return severity == 1 ? 0 : severity;
}

int Pvw_Report_Message(ErrReportRecord* report) {
    if (!report || report->code == 0) return 0;
    int severity = formatKnown(report);
    if (severity == 0) {
        if (Pvw_Report_Stream)
            Pvw_Report_Stream->Printf("\n#TX\n REVADEDEV-Fehler %u.\n", static_cast<unsigned>(report->code));
        raiseStatus(3);
        return 3;
    }
    if (Pvw_Report_Stream) {
        Pvw_Report_Stream->Write("\n#TX\n REVADEDEV:\n ");
        Pvw_Report_Stream->Write(Pvw_Message_Text);
        Pvw_Report_Stream->Write("\n");
    }
    // Runs without a stream too, so the status is recorded even when nothing is written.
    raiseStatus(severity);
    return severity == 1 ? 0 : severity;
}

int Pvw_Report_Out_Of_Memory() {
    errReport(TOOLERR_NOMEM, 2);
    return 0;
}
