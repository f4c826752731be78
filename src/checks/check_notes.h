#pragma once
// What a check run could not say by a utilisation. A section charred away in
// fire has failed, whatever number stands in for its utilisation; a check
// without a positive resistance or strength, or one that was asked for and
// did not run, could not be made at all. The checks note either here, with
// the reason in the engineer's words; the summary of the print list then
// prints the reason instead of the stand-in utilisation and never calls the
// check met.

#include <string>
#include <vector>

// The checks as the summary of all utilisations groups them.
// General: every check (the check definitions themselves are faulty).
enum class CheckGroup { LoadBearing, Deflection, Fire, Fasteners, Vibration, General };

enum class CheckNoteKind {
    Failed,        // the check was made and is not met
    Undetermined,  // the check could not be made
};

struct CheckNote {
    CheckGroup group = CheckGroup::LoadBearing;
    CheckNoteKind kind = CheckNoteKind::Undetermined;
    std::string reason;  // code page 850, without a final full stop
    bool operator==(const CheckNote&) const = default;
};

// The notes of the last check run, in the order first noted; an equal note
// is kept once, and no more than CHECK_NOTES_CAPACITY are kept.
inline constexpr std::size_t CHECK_NOTES_CAPACITY = 50;
struct CheckNotes {
    std::vector<CheckNote> notes;
};
CheckNotes& Check_Notes();
void Reset_Check_Notes();

// `reason_utf8` is a source literal; it is kept in code page 850.
void Add_Check_Note(CheckGroup group, CheckNoteKind kind, const std::string& reason_utf8);
void Add_Check_Note_Cp850(CheckGroup group, CheckNoteKind kind, std::string reason);
// A failed or undetermined check of a point of the load-bearing or the fire pass.
void Note_Point_Check(bool fire, CheckNoteKind kind, const std::string& reason_utf8);

// The check a group names in the summary ("Nachweis der Tragfähigkeit" …),
// UTF-8.
const char* Check_Group_Label(CheckGroup group);
// A note as the summary of the print list and the window's overview say it
// (code page 850, without the print list's bold code): "Nachweis der
// Tragfähigkeit nicht bestimmbar: <reason>." or "… nicht erfüllt: <reason>!".
std::string Check_Note_Line(const CheckNote& note);
// Whether a group's largest utilisation is a failure the checks computed
// beside notes that leave other checks of the group undetermined: the group
// has notes, all of them undetermined, and the value exceeds 1 without being
// the stand-in of a check not made. Such a failure is said with its value
// as well as the notes.
bool Computed_Failure_Beside_Notes(CheckGroup group, double u, const std::vector<CheckNote>& notes);

// Reasons shared by the built-up checks of both codes.
inline constexpr const char* kNoJointCapacity =
    "ein Verbindungsmittel der Fuge hat keine Tragfähigkeit (Art, Größe und Länge prüfen)";
inline constexpr const char* kNoGlueStrength = "die Klebefuge hat keine Festigkeit (Schubfestigkeit f_v,k prüfen)";
inline constexpr const char* kBurntThrough = "der Restquerschnitt ist im Brandfall durchgebrannt";
