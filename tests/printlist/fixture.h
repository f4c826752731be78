#pragma once
// Every test starts from the writers' state at program start.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/message_sink.h"
#include "platform/log.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_table.h"
#include "printlist/kav_text.h"
#include "printlist/kav_writer.h"

class PrintListTest : public ::testing::Test {
protected:
    void SetUp() override {
        KavText_Reset_State();
        Kav_Writer_Reset_State();
        Kav_Table_Reset_State();
        Plot_Reset_State();
        Platform_Log_Clear();
        Reset_Message_Sink();
    }
    KavStream out;
};

// Code page 850 bytes written as a C++ literal with the escape byte spelled
// "╬" in the print-file convention.
inline std::string K(std::string_view s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.substr(i, 3) == "\xE2\x95\xAC") {  // U+256C
            r.push_back('\xCE');
            i += 2;
        } else {
            r.push_back(s[i]);
        }
    }
    return r;
}

// The lines of a written text.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}
