// What a check run could not say by a utilisation.

#include "checks/check_notes.h"

#include <algorithm>

#include "checks/point_records.h"
#include "platform/codepage.h"

// Collects the reasons why checks failed or could not be made in one shared list, and words them
// for output. UTF-8 reasons become code page 850 on the way in, so stored notes compare and print
// without another conversion. Notes pile up until a reset, which therefore has to precede a run.
CheckNotes& Check_Notes() {
    static CheckNotes notes;
    return notes;
}

void Reset_Check_Notes() { Check_Notes() = CheckNotes{}; }

void Add_Check_Note(CheckGroup group, CheckNoteKind kind, const std::string& reason_utf8) {
    Add_Check_Note_Cp850(group, kind, Cp850(reason_utf8));
}

// Trimming comes before the comparison, so "x. ." and "x" count as one note, and the end mark
// added when printing is not doubled.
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

const char* Check_Group_Label(CheckGroup group) {
    switch (group) {
    case CheckGroup::LoadBearing: return "Nachweis der Tragfähigkeit";
    case CheckGroup::Deflection: return "Nachweis der Verformungen";
    case CheckGroup::Fire: return "Brandschutznachweis";
    case CheckGroup::Fasteners: return "Tragfähigkeit der Dübel";
    case CheckGroup::Vibration: return "Schwingnachweis";
    case CheckGroup::General: return "Nachweise";
    }
    return "";
}

std::string Check_Note_Line(const CheckNote& note) {
    const bool failed = note.kind == CheckNoteKind::Failed;
    return Cp850(Check_Group_Label(note.group)) + Cp850(failed ? " nicht erfüllt: " : " nicht bestimmbar: ") +
           note.reason + (failed ? "!" : ".");
}

bool Computed_Failure_Beside_Notes(CheckGroup group, double u, const std::vector<CheckNote>& notes) {
    bool any = false;
    for (const CheckNote& n : notes) {
        if (n.group != group) continue;
        // A single failed note of the group decides the answer, wherever it stands in the list.
        if (n.kind != CheckNoteKind::Undetermined) return false;
        any = true;
    }
    // With one undetermined note, u = 1.2 gives true and u = 1.0 false.
    return any && u > 1.0 && u < FAILED_UTILISATION;
}
