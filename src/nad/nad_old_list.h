#pragma once
// The old single list file "NADs-EC2.DEF" of the user's folder, which held
// every user set of earlier releases: entries begin at a line "#NAD", with
// the set number and the quoted name, followed by the blocks in their old
// forms.

#include <cstdio>
#include <optional>
#include <string>

struct NadOldEntryHead {
    int number = 0;
    std::string name;   // as read, at most 99 bytes
};

// Reads on to the next line beginning with "#NAD" (lines of at most 299
// characters) and reads the number and the quoted name behind it: from the
// rest of that line when it holds them, else from the lines that follow.
// The stream then stands where the entry's blocks begin. nullopt at the end.
std::optional<NadOldEntryHead> Nad_Next_Old_Entry(std::FILE* f);
