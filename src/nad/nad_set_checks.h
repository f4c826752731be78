#pragma once
// What the reading of a national-annex set file and of the component's link
// to its set must not pass over silently: a set file that ends early or is
// damaged (its blocks keep defaults that are not the set's values), and a
// set the component names that does not exist here (the component keeps
// naming it when saved).

#include <cstdio>
#include <optional>
#include <string>

#include "nad/nad_ec0.h"
#include "nad/nad_ec5.h"
#include "nad/nad_ec6_ec9.h"

// The block readers of the set file, telling whether the block was read to
// its end; false leaves the block's defaults.
bool Nad_Read_EC0_Block_Whole(std::FILE* f, NadEC0Params* ec0, int new_format);
bool Nad_Read_EC5_Block_Whole(std::FILE* f, NadEC5Params* block, int new_format);
bool Nad_Read_EC6_Block_Whole(std::FILE* f, NadEC6Params* block);

struct NadSetChecks {
    // The file of the set last activated exists but could not be read to
    // its end: its path. A component linked to the set cannot be calculated
    // with it.
    std::optional<std::string> damaged_file;
    // The set last activated is listed (a shipped set, or a user set of
    // RUDA) but its file cannot be opened: its path. Its values would be
    // the EC defaults.
    std::optional<std::string> missing_file;
    // The set the component names that does not exist here.
    std::optional<std::string> missing_linked_name;
    // The component names an installed set by another name (the shipped
    // file's "Standard"): the name as the file gives it, written back so.
    std::optional<std::string> linked_name_as_written;
};
NadSetChecks& Nad_Set_Checks();
void Nad_Reset_Set_Checks();

// False after the active set's file was found damaged or missing; the read
// refusal then names the set and its file for the read error of the
// component.
bool Nad_Set_Readable();
