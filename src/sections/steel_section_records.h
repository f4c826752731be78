#pragma once
// Records shared by the section records of steel parts and the steel section
// computation and checks: the section head, the request record, and the hook
// table through which this library reaches the steel section computation of
// the steel library (installed by Install_Steel_Section_Hooks there).

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

// SECTION_KIND of the section head.
inline constexpr int SECTION_KIND_GIVEN = -1;
inline constexpr int SECTION_KIND_PROFILE = 0;
inline constexpr int SECTION_KIND_FLAT = 11;
inline constexpr int SECTION_KIND_ROUND = 12;
inline constexpr int SECTION_KIND_I_TURNED = 14;
inline constexpr int SECTION_KIND_IMPORTED = 99;

// The section head handed to the steel section computation.
struct SteelSectionDescription {
    int status = 0;          // the beam's preparation sets 2
    int grade = 0;           // steel grade code (low 16 bits)
    int profile_number = 0;  // >= 1: the name is a table profile (its record number)
    int kind = -1;           // SECTION_KIND
    int interaction = 0;     // interaction condition 1..5 of the plastic interaction
};

// The request record: sixty four-byte fields, floats but for field 41, the
// shape word; fields 0-5 the interaction parameters, 20-27 eight dimensions;
// the extension area runs from field 42 to the end.
struct SteelSectionRequest {
    std::array<float, 41> values{};     // fields 0-40
    std::int32_t shape_word = 0;        // field 41
    std::array<float, 18> extension{};  // fields 42-59
};
inline constexpr int kRequestDimsField = 20;

// The 40-character name of a request: one prefix character ('-' = turned by
// 90 degrees), three further characters, the name (or "#Q%06d").
using SteelSectionName = std::string;
// The profile-table name of a section name: what follows the four leading
// characters, trailing blanks removed (empty for a shorter name).
std::string Section_Profile_Name(const SteelSectionName& name);

// Hook table to the steel section computation (0 or less: success).
// Filled by steel at start-up: sections cannot link steel.
struct SteelSectionHooks {
    int (*calc)(const SteelSectionDescription& description, const SteelSectionName& name,
                const SteelSectionRequest& request, int mode, std::FILE* exchange, std::FILE* report) = nullptr;
    void (*invalidate)() = nullptr;
};
extern SteelSectionHooks Steel_Section_Hooks;
// Calls the installed computation; 1 (failure) when none is installed.
int Call_Steel_Section_Values(const SteelSectionDescription& description, const SteelSectionName& name,
                              const SteelSectionRequest& request, int mode, std::FILE* exchange, std::FILE* report);
