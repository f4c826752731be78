#pragma once
// Small helpers of the checks library: bounded copies of names and the
// mapping between the general check settings and the check set's parameter
// record.

#include <string>
#include <string_view>

#include "combination/nchw_payloads.h"

struct NchwGlobalSettings;

// The first n bytes.
std::string Cut_Bytes(std::string_view text, std::size_t n);
// Cut to `width` bytes and blank-padded to exactly `width`.
std::string Pad_Name(std::string_view text, int width);
// Without trailing blanks.
std::string Trim_Trailing(std::string_view text);

// The parameter record of the calculation side from the general settings
// (and `Snow_Above_1000m`).
NchwParam Settings_To_NchwParam();
void Settings_To_NchwParam(const NchwGlobalSettings& g, int snow, NchwParam& p);
