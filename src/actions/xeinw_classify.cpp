// Classification of the actions of the actions editor: the default load-
// duration class that follows from category and ψ type, and the reactions to a
// change of category, ψ type, automatic switch, fatigue flag or duration class
// of the current action.

#include "actions/xeinw_classify.h"

#include "combination/selection_lists.h"
#include "nad/nad_apply_ec0.h"
#include "platform/codepage.h"
#include "platform/messages.h"

// Follows Change_XEinw_Psi_Type, which sets it only when the ψ type of the current action really
// changes.
int XEinw_Last_Psi_Type = 1;

// The category decides first; the ψ type matters only for variable actions and restraint. A
// variable action with ψ type 8 gets the short class, with 10 the permanent one and with 1 the
// medium one; restraint with 9 is medium. Unknown values fall back to medium, so there is always a
// class.
int Default_Duration_Class(int category, int psi_type) {
    switch (category) {
    case EINW_PERMANENT:
    case EINW_LIQUID_MACHINE:
    case EINW_PRESTRESS:
        return DURATION_PERMANENT;
    case EINW_VARIABLE:
        switch (psi_type) {
        case 3: return DURATION_LONG;    // storage
        case 6: return DURATION_SHORT;   // roofs
        // This result can change without any change to the action, so a stored automatic class may
        // be out of date after the site option is switched, until Update_Auto_Duration_Classes
        // runs.
        case 7: return Nad_Snow_Is_Above_1000m(Comb_List_State().Snow_Above_1000m) ? DURATION_MEDIUM : DURATION_SHORT;
        case 8: return DURATION_SHORT;   // wind
        case 10: return DURATION_PERMANENT;  // settlements
        default: return DURATION_MEDIUM;
        }
    case EINW_RESTRAINT:
        return psi_type == 10 ? DURATION_PERMANENT : DURATION_MEDIUM;
    case EINW_ACCIDENTAL:
    case EINW_EARTHQUAKE:
        return DURATION_INSTANTANEOUS;
    default:
        return DURATION_MEDIUM;
    }
}

// Computes without storing, so it gives the current class even when `duration` still holds an
// older automatic one.
int Effective_Duration_Class(const XEinw& e) {
    return e.auto_duration ? Default_Duration_Class(e.category, e.psi_type) : e.duration;
}

// Actions without the automatic flag get their own value back, so the loop needs no test and
// leaves manual choices alone.
void Update_Auto_Duration_Classes() {
    for (auto& e : XEinw_Actions.items) e->duration = Effective_Duration_Class(*e);
}

namespace {

// A null title skips the title call. Each string is one line of the message, already broken by the
// caller, and " " makes a blank line. The strings are UTF-8 and are converted one by one.
void Show_Lines(const char* title_utf8, std::initializer_list<const char*> lines) {
    Init_Message();
    if (title_utf8) Set_Message_Title(Cp850(title_utf8));
    Set_Message_Symbol(2, 0, 0, 0);
    for (const char* l : lines) Fill_Message(Cp850(l));
    Draw_Message();
}

void Apply_Auto_Class(XEinw& e) { e.duration = Effective_Duration_Class(e); }

}  // namespace

// The test for an equal category comes first, so choosing the same category again neither repeats
// the note nor touches the class. A real change reclassifies an automatic action, for example from
// variable with ψ type 1 (medium) to accidental (instantaneous); a manual class stays.
int Change_XEinw_Category(int category) {
    XEinw* e = XEinw_Actions.current;
    if (!e || e->category == category) return 0;
    e->category = category;
    // The notes speak of design situations under the new standards and are therefore limited to
    // view norms 0 to 2. Under the others the category changes without a message.
    if (XEinw_View_Norm >= 0 && XEinw_View_Norm <= 2) {
        if (category == EINW_ACCIDENTAL)
            Show_Lines(nullptr, {"Sonderlasten sind der Untersuchung", "von Katastrophenzuständen vorbehalten!", " ",
                                 "Werden Sonderlasten bei Lastkollektiven", "oder Extremalbildungsvorschriften auf-",
                                 "geführt, so bewirken sie bei Anwendung", "der neuen Normen automatisch eine",
                                 "außergewöhnliche Bemessungssituation!"});
        else if (category == EINW_EARTHQUAKE)
            Show_Lines(nullptr, {"Erdbebenlasten sind der Untersuchung", "von Erdbeben vorbehalten!", " ",
                                 "Werden Erdbebenlasten bei Lastkollektiven", "oder Extremalbildungsvorschriften auf-",
                                 "geführt, so bewirken sie bei Anwendung", "der neuen Normen automatisch eine",
                                 "Erdbebenbemessungssituation!"});
    }
    Apply_Auto_Class(*e);
    return 1;
}

int Change_XEinw_Psi_Type(int psi_type) {
    XEinw* e = XEinw_Actions.current;
    if (!e || e->psi_type == psi_type) return 0;
    e->psi_type = psi_type;
    XEinw_Last_Psi_Type = psi_type;
    Apply_Auto_Class(*e);
    return 1;
}

// Switching on replaces the class at once by the default. Switching off keeps the last computed
// class in `duration` as the starting value for a manual choice; the earlier manual class is not
// restored.
int Change_XEinw_Auto_Duration(int on) {
    XEinw* e = XEinw_Actions.current;
    if (!e) return 0;
    e->auto_duration = on ? 1 : 0;
    Apply_Auto_Class(*e);
    return 1;
}

int Change_XEinw_Fatigue(int on) {
    XEinw* e = XEinw_Actions.current;
    if (!e) return 0;
    e->vibrations = on ? 1 : 0;
    return 1;
}

// The choice lasts only while the automatic flag is off. With the flag on, the next recomputation
// overwrites it.
int Change_XEinw_Duration(int duration) {
    XEinw* e = XEinw_Actions.current;
    if (!e) return 0;
    e->duration = duration;
    return 1;
}

void Show_Fatigue_Note() {
    Show_Lines("Ermüdungsrelevanz nach Eurocode 2",
               {"Die Festlegung ist nur für den Ermüdungsnachweis", "nach Eurocode 2 (EN 1992-1) relevant!", " ",
                "Aktivieren Sie das Kontrollkästchen, wenn die", "aktuell ausgewählte Einwirkung zu den zyklischen,",
                "zur Ermüdung führenden Einwirkungen gehört."});
}

void Show_Duration_Note() {
    Show_Lines("Klasse der Lasteinwirkungsdauer",
               {"Die Festlegung ist nur für den Tragfähigkeitsnachweis",
                "nach EC5 bzw. DIN 1052:2008-12 (Holzbau) relevant!", " ",
                "Ordnen Sie der aktuell ausgewählten Einwirkung die", "Klasse der Lasteinwirkungsdauer (KLED) zu."});
}
