// What a check run could not say by a utilisation.

#include "checks/check_notes.h"

#include <algorithm>

#include "platform/codepage.h"

CheckNotes& Check_Notes() {
    static CheckNotes notes;
    return notes;
}

void Reset_Check_Notes() { Check_Notes() = CheckNotes{}; }

void Add_Check_Note(CheckGroup group, CheckNoteKind kind, const std::string& reason_utf8) {
    Add_Check_Note_Cp850(group, kind, Cp850(reason_utf8));
}

void Add_Check_Note_Cp850(CheckGroup group, CheckNoteKind kind, std::string reason) {
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
    std::vector<CheckNote>& notes = Check_Notes().notes;
    CheckNote note{group, kind, std::move(reason)};
    if (notes.size() >= CHECK_NOTES_CAPACITY || std::find(notes.begin(), notes.end(), note) != notes.end()) return;
    notes.push_back(std::move(note));
}

void Note_Point_Check(bool fire, CheckNoteKind kind, const std::string& reason_utf8) {
    Add_Check_Note(fire ? CheckGroup::Fire : CheckGroup::LoadBearing, kind, reason_utf8);
}
