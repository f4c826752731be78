#pragma once
// Numbers read from a text in the C locale, as the line readers of this
// library take them: white space is skipped, the longest prefix that has the
// form of a number is converted ([sign] digits [. digits] [e [sign] digits];
// integers are always decimal), and a value out of range is a failure.

#include <cstddef>
#include <string_view>

// Start at pos; on success pos moves behind the number.
bool Parse_Int(std::string_view text, std::size_t& pos, int& value);
bool Parse_Double(std::string_view text, std::size_t& pos, double& value);
