#pragma once
// The state check of the actions editor: five checks over the editor's
// records that list what they find, graded as warnings, messages, status
// lines and hints. Nothing is changed. Texts are code page 850.

#include <string>
#include <vector>

enum class XEinwCheckKind { Warning, Message, Status, Hint };

struct XEinwCheckLine {
    XEinwCheckKind kind;
    std::string text;
    bool bold = false;
};

struct XEinwCheckReport {
    std::vector<XEinwCheckLine> lines;
    void add(XEinwCheckKind kind, std::string text, bool bold = false) {
        lines.push_back({kind, std::move(text), bold});
    }
};

// Each check writes its lines and returns the number of its findings.
int Check_XEinw_Numbering(XEinwCheckReport& report);
int Check_XEinw_Without_Lf(XEinwCheckReport& report);
int Check_XEinwLf_Assignment(XEinwCheckReport& report);
int Check_XEinw_Alt_Groups(XEinwCheckReport& report);
int Check_XEinwImperf_Rows(XEinwCheckReport& report);

// The five checks in order, with the closing line when nothing was found.
int Run_XEinw_Checks(XEinwCheckReport& report);

// Refreshes the picture counts, runs the checks without a sheet, shows the
// load-case limit warning when due and returns the number of findings.
int Count_XEinw_Findings();
