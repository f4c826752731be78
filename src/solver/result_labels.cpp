// Short and long labels of result sources: load cases, actions, checks, load
// collectives, extremisation and generation rules.

#include "solver/result_labels.h"

#include <string_view>

#include "solver/std_element.h"

namespace {

// Turns plain record views into the German texts shown for load cases, actions, checks, load
// collectives and rules. The formatters share one path: a length below 1 is turned away first, a
// null record yields the placeholder with result 0, and otherwise the text is put together and
// handed to Deliver, which cuts it to size. Short labels have a fixed pattern of letters and ids,
// while long labels are built from the flag bits, with owner parts in front and ": " between the
// parts. A record whose flags or empty names leave no text still gets the placeholder, but with
// result 1. No state is kept between calls.
const char* const Placeholder = "?????";
const char* const Word_Load_Case = "Lastfall";
const char* const Word_Imperfection = "Imperfektion";
constexpr std::size_t Work_Size = 300;

std::string Num(int v) { return std::to_string(v); }

// Copies the text into the caller's buffer of len characters.
int Deliver(std::string& out, int len, std::string text, int result) {
    // Two limits apply in turn: the fixed work size, then the caller's length less one. A text of
    // 350 characters comes out with 299 for len 400 and with 19 for len 20. The second limit needs
    // len >= 1, because a negative len - 1 would turn into a huge unsigned value and limit
    // nothing; Bad is therefore asked before.
    if (text.size() > Work_Size - 1) text.resize(Work_Size - 1);
    if (text.size() > static_cast<std::size_t>(len - 1)) text.resize(static_cast<std::size_t>(len - 1));
    out = std::move(text);
    return result;
}

// Joins parts with ": " whenever something precedes.
void Join(std::string& text, const std::string& part) {
    // An empty part would still leave a separator behind, so callers test names for emptiness
    // before joining them.
    if (!text.empty()) text += ": ";
    text += part;
}

// Reads just the LABEL_NUMBER and LABEL_NAME bits. Callers that want a check as owner must shift
// the owner bits down first.
std::string Check_Prefix(const LabelCheck* c, int flags) {
    std::string t;
    if (flags & LABEL_NUMBER) Join(t, "Nachweis " + Num(c->id));
    if ((flags & LABEL_NAME) && !c->name.empty()) Join(t, c->name);
    return t;
}

std::string Action_Long(const LabelAction* a, int flags) {
    // The imperfection action has one fixed text, whatever the flags, so even flags without number
    // and name give a label here.
    if (a->imperfections) return "Imperfektionen";
    std::string t;
    if (flags & LABEL_NUMBER) Join(t, "Einwirkung " + Num(a->id));
    if ((flags & LABEL_NAME) && !a->name.empty()) Join(t, a->name);
    return t;
}

// The trailing slash belongs to the prefix, so a record without a check starts directly with its
// own part.
std::string Check_Short(const LabelCheck* c) { return c ? "NW" + Num(c->id) + "/" : ""; }

std::string Rule_Long(const LabelRule* r, int flags, const char* word) {
    std::string t;
    // Dividing by 4 moves the owner bits 4 and 8 onto the number and name bits 1 and 2. Flags 7
    // give 7 / 4 = 1, so the check appears with its number alone; flags 15 give 3, number and
    // name.
    if ((flags & (LABEL_OWNER_NUMBER | LABEL_OWNER_NAME)) && r->check) t = Check_Prefix(r->check, flags / 4);
    if (flags & LABEL_NUMBER) Join(t, std::string(word) + " " + Num(r->id));
    if ((flags & LABEL_NAME) && !r->name.empty()) Join(t, r->name);
    return t.empty() ? Placeholder : t;
}

bool Bad(int len) { return len < 1; }

}  // namespace

int Format_Load_Case_Short_Label(std::string& out, int len, const LabelLoadCase* lc) {
    if (Bad(len)) return 0;
    if (!lc) return Deliver(out, len, Placeholder, 0);
    const std::string name = lc->name.empty() ? Placeholder : lc->name;
    std::string t;
    // Imperfections share the id range of load cases and are told apart by the id alone. They
    // carry their own number instead of an action, so "I2" stands where a load case would show
    // "E3/L7".
    if (Is_Imperfection_Id(lc->id)) {
        if (lc->kind == 98) {
            t = "Imp/" + name;
        } else {
            t = "I" + Num(Get_Imperfection_Number_Of_Id(lc->id));
            if (lc->kind == 99) t += "/" + name;
        }
    } else {
        // A load case without an action is shown under action 0. For action 3, id 7 and name "g"
        // the result is "E3/g" for kind 98, "E3/L7/g" for kind 99 and "E3/L7" for other kinds.
        const int a = lc->action ? lc->action->id : 0;
        if (lc->kind == 98) {
            t = "E" + Num(a) + "/" + name;
        } else {
            t = "E" + Num(a) + "/L" + Num(lc->id);
            if (lc->kind == 99) t += "/" + name;
        }
    }
    return Deliver(out, len, t, 1);
}

int Format_Action_Short_Label(std::string& out, int len, const LabelAction* a) {
    if (Bad(len)) return 0;
    if (!a) return Deliver(out, len, Placeholder, 0);
    return Deliver(out, len, a->imperfections ? "Imperfektionen" : "Einw. " + Num(a->id), 1);
}

int Format_Nchw_Short_Label(std::string& out, int len, const LabelCheck* c) {
    if (Bad(len)) return 0;
    if (!c) return Deliver(out, len, Placeholder, 0);
    return Deliver(out, len, "Nachw. " + Num(c->id), 1);
}

int Format_Lkom_Short_Label(std::string& out, int len, const LabelLkom* k) {
    if (Bad(len)) return 0;
    if (!k) return Deliver(out, len, Placeholder, 0);
    std::string t = Check_Short(k->check);
    // Owners come from the outside in: check 1, rule 2 and collective 5 give "NW1/LG2/LK5", and a
    // missing owner drops out together with its slash.
    if (k->rule) t += "LG" + Num(k->rule->id) + "/";
    return Deliver(out, len, t + "LK" + Num(k->id), 1);
}

int Format_Extr_Short_Label(std::string& out, int len, const LabelRule* e) {
    if (Bad(len)) return 0;
    if (!e) return Deliver(out, len, Placeholder, 0);
    return Deliver(out, len, Check_Short(e->check) + "EX" + Num(e->id), 1);
}

int Format_LkomGen_Short_Label(std::string& out, int len, const LabelRule* g) {
    if (Bad(len)) return 0;
    if (!g) return Deliver(out, len, Placeholder, 0);
    return Deliver(out, len, Check_Short(g->check) + "LG" + Num(g->id), 1);
}

int Format_Action_Label(std::string& out, int len, const LabelAction* a, int flags) {
    if (Bad(len)) return 0;
    if (!a) return Deliver(out, len, Placeholder, 0);
    const std::string t = Action_Long(a, flags);
    return Deliver(out, len, t.empty() ? Placeholder : t, 1);
}

int Format_Nchw_Label(std::string& out, int len, const LabelCheck* c, int flags) {
    if (Bad(len)) return 0;
    if (!c) return Deliver(out, len, Placeholder, 0);
    const std::string t = Check_Prefix(c, flags);
    return Deliver(out, len, t.empty() ? Placeholder : t, 1);
}

int Format_Load_Case_Long_Label(std::string& out, int len, const LabelLoadCase* lc, int f) {
    if (Bad(len)) return 0;
    if (!lc) return Deliver(out, len, Placeholder, 0);
    const bool num_or_name = (f & (LABEL_NUMBER | LABEL_NAME)) != 0;
    const bool has_name = !lc->name.empty();
    std::string t;
    if (Is_Imperfection_Id(lc->id)) {
        const int n = Get_Imperfection_Number_Of_Id(lc->id);
        if (lc->kind == 98) {
            // The permanent sum has no number of its own to show, so its name is required; without
            // one the text stays empty and the placeholder is delivered.
            if (num_or_name && has_name) t = std::string(Word_Imperfection) + " [" + lc->name + "]";
        } else if (lc->kind == 99) {
            if (num_or_name) t = std::string(Word_Imperfection) + " " + Num(n) + " [" + lc->name + "]";
        } else if (f & LABEL_NUMBER) {
            t = std::string(Word_Imperfection) + " " + Num(n);
            if ((f & LABEL_NAME) && has_name) Join(t, lc->name);
        } else if (f & LABEL_NAME) {
            t = lc->name;
        }
    } else if (lc->kind == 98) {
        if (num_or_name && has_name) t = "Einwirkung " + Num(lc->action ? lc->action->id : 0) + " [" + lc->name + "]";
    } else if (lc->kind == 99) {
        if (num_or_name) t = std::string(Word_Load_Case) + " " + Num(lc->id) + " [" + lc->name + "]";
    } else {
        // Owner parts apply to ordinary load cases only; kinds 98 and 99 and imperfections are
        // settled in the branches above. With flags 15, action 3 "Wind" and load case 7 "links"
        // give "Einwirkung 3: Wind: Lastfall 7: links".
        if (lc->action && (f & (LABEL_OWNER_NUMBER | LABEL_OWNER_NAME))) {
            t = Action_Long(lc->action, f / 4);
            if (f & LABEL_NUMBER) Join(t, std::string(Word_Load_Case) + " " + Num(lc->id));
        } else if (f & LABEL_NUMBER) {
            t = std::string(Word_Load_Case) + " " + Num(lc->id);
        }
        if ((f & LABEL_NAME) && has_name) Join(t, lc->name);
    }
    return Deliver(out, len, t.empty() ? Placeholder : t, 1);
}

int Format_Lkom_Label(std::string& out, int len, const LabelLkom* k, int f) {
    if (Bad(len)) return 0;
    if (!k) return Deliver(out, len, Placeholder, 0);
    const LabelRule* R = k->rule;
    const std::string lk = "Lastkollektiv " + Num(k->id);
    std::string t;
    if (k->check && (f & (LABEL_OWNER_NUMBER | LABEL_OWNER_NAME))) {
        t = Check_Prefix(k->check, f / 4);
        if (R) {
            if (f & LABEL_NUMBER) Join(t, "Generierungsvorschrift " + Num(R->id));
            if ((f & LABEL_NAME) && !R->name.empty()) Join(t, R->name);
            // A generated collective is named through its rule: its number is joined whatever the
            // flags say, and its own name is not used. Otherwise collectives of the same rule
            // could not be told apart.
            Join(t, lk);
        } else {
            if (f & LABEL_NUMBER) Join(t, lk);
            if ((f & LABEL_NAME) && !k->name.empty()) Join(t, k->name);
        }
    } else if (R) {
        if (f & LABEL_NUMBER) {
            t = "Generierungsvorschrift " + Num(R->id);
            if ((f & LABEL_NAME) && !R->name.empty()) Join(t, R->name);
            Join(t, lk);
        } else if ((f & LABEL_NAME) && !R->name.empty()) {
            t = R->name;
            Join(t, lk);
        } else {
            // Reached with neither number nor a usable rule name, so a collective with a rule
            // never ends up with the placeholder.
            t = lk;
        }
    } else if (f & LABEL_NUMBER) {
        t = lk;
        if ((f & LABEL_NAME) && !k->name.empty()) Join(t, k->name);
    } else if (f & LABEL_NAME) {
        t = k->name;
    }
    return Deliver(out, len, t.empty() ? Placeholder : t, 1);
}

int Format_Extr_Label(std::string& out, int len, const LabelRule* e, int flags) {
    if (Bad(len)) return 0;
    if (!e) return Deliver(out, len, Placeholder, 0);
    return Deliver(out, len, Rule_Long(e, flags, "Extremierung"), 1);
}

int Format_LkomGen_Label(std::string& out, int len, const LabelRule* g, int flags) {
    if (Bad(len)) return 0;
    if (!g) return Deliver(out, len, Placeholder, 0);
    return Deliver(out, len, Rule_Long(g, flags, "Generierungsvorschrift"), 1);
}
