#pragma once
// The body of the section "Nachweise" of the component input file: read,
// merged and written by the checks library, which fills these hooks at
// start-up (the beam model sits below it). Unset, the body goes through the
// load-combination library's own check-set text form and no detail-point
// block is read or written.

#include <cstdio>
#include <string>

// Filled by checkset and checks at start-up: model cannot link them.
struct ChecksBodyHooks {
    void (*install)() = nullptr;
    int (*read)(std::FILE* f) = nullptr;
    int (*merge)(std::FILE* f) = nullptr;
    int (*write)(std::FILE* f) = nullptr;
    // The "#SPECIALPOINTS 2" block of the detail check points, filled by the
    // design checks: 1 unless the stream has an error.
    int (*read_special_points)(std::FILE* f) = nullptr;
    int (*write_special_points)(std::FILE* f) = nullptr;
    // The checks-format number of the input file being read (positive: the
    // checks are in the current format) and the component's purge setting.
    int checks_version = 0;
    int purge_setting = 0;
};
ChecksBodyHooks& Checks_Body_Hooks();

// Registers the creators and hooks of the checks exchange (once per checks
// format).
void Install_Checks_Hooks();
// 1 when the body was read into a new check set; 0 for an unreadable body.
int Read_Checks_Body(std::FILE* f);
// Merges the body into the current check set, or reads it as new.
int Merge_Checks_Body(std::FILE* f);
// 1 when the check set was written (an empty body without a check set).
int Write_Checks_Body(std::FILE* f);
