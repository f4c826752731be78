#pragma once
// The platform's log: every message box, question, help request and tool
// start is written here as UTF-8, one entry per line. The log goes to the
// file named by VUR_LOG (appended), else to standard error.

#include <string>
#include <string_view>
#include <vector>

// Writes one entry (UTF-8 text; embedded newlines are kept).
void Platform_Log(std::string_view utf8);

// Tests read back what was logged since the last clear.
const std::vector<std::string>& Platform_Log_Entries();
void Platform_Log_Clear();
