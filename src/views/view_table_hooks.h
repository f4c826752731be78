#pragma once
// The table formats belong to the result diagrams, which sit above the view
// model. The view model reaches them through this table, which the result
// diagrams fill at start-up; while an entry is empty the view model does
// without it (no table formats, the generic information of view objects).

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// One printf argument of a table row or header line.
using ViewTableArg = std::variant<long long, double, std::string>;

// Filled by diagrams at start-up: the table formats are diagrams', and views
// cannot link diagrams.
struct ViewTableFormatHooks {
    // Reads the table-format file at path into the program's table formats;
    // false when it cannot be opened.
    std::function<bool(const std::string& path)> readTableFormatFile;
    // The table format of that name, or null.
    std::function<const void*(const char* name)> find;
    // Formats line `line` of header group `group` with the arguments and keeps
    // it as that line's text; 0 on failure.
    std::function<int(const void* format, int group, int line, const std::vector<ViewTableArg>& args)>
        printHeaderLine;
    // Writes "#SHOWTABLE" (unless continued), the header groups, tabs and heads.
    std::function<int(const void* format, std::FILE* file, bool continued)> writeHeader;
    // Writes row template `row` with the arguments and a newline; 0 on failure.
    std::function<int(const void* format, int row, std::FILE* file, const std::vector<ViewTableArg>& args)> printRow;
    // Writes the footer lines (and the end of the text block); 0 on failure.
    std::function<int(const void* format, std::FILE* file)> writeFooter;
};

extern ViewTableFormatHooks View_Table_Format_Hooks;
