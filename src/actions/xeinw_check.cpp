// The state check of the actions editor: five checks over the editor's records
// that list what they find, graded as warnings, messages, status lines and
// hints.

#include "actions/xeinw_check.h"

#include <array>
#include <cstdio>

#include "actions/xeinw.h"
#include "actions/xeinw_query.h"
#include "platform/codepage.h"

namespace {

using K = XEinwCheckKind;

// Only the format goes through Cp850, before snprintf fills it in, so `s` must already be in code
// page 850 and goes in byte for byte. A format with a single conversion simply ignores `s`, as
// snprintf does with surplus arguments. `a` may serve %d or %c, since both take an int. Texts over
// 299 characters are cut, never overrun.
std::string Format_Check_Message(const char* format_utf8, int a, const std::string& s = {}) {
    char buf[300];
    std::snprintf(buf, sizeof buf, Cp850(format_utf8).c_str(), a, s.c_str());
    return buf;
}

std::string Fmt2(const char* format_utf8, int a, int b) {
    char buf[300];
    std::snprintf(buf, sizeof buf, Cp850(format_utf8).c_str(), a, b);
    return buf;
}

// The status line of a check that found nothing: its title and the tick.
void Status(XEinwCheckReport& r, const char* title_utf8) { r.add(K::Status, Cp850(title_utf8) + "  \x06"); }

// Tests the order of the list as well as its numbers: 1, 2, 3 passes, while 2, 1 or 1, 1 or 1, 3
// fails at the first item that differs from the count. An empty list passes.
template <class T>
bool Numbered_From_One(const XEinwList<T>& list) {
    int expected = 1;
    for (const auto& x : list.items)
        if (x->number != expected++) return false;
    return true;
}

}  // namespace

// Each of the three lists yields at most one finding however many numbers are out of place, so the
// result lies between 0 and 3. The hints are shared and follow once after all messages.
int Check_XEinw_Numbering(XEinwCheckReport& r) {
    int n = 0;
    if (!Numbered_From_One(XEinw_Actions)) {
        r.add(K::Message, "Die Einwirkungsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
        ++n;
    }
    if (!Numbered_From_One(XEinw_Load_Cases)) {
        r.add(K::Message, Cp850("Die Lastfallnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert."));
        ++n;
    }
    if (!Numbered_From_One(XEinw_Imperfections)) {
        r.add(K::Message, "Die Imperfektionsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
        ++n;
    }
    if (n) {
        r.add(K::Hint, "Die Objektnummern lassen sich sehr einfach mit Hilfe der Numerierungsfunktion");
        r.add(K::Hint, Cp850("(siehe [1-2-3]-Button) in eine ordentliche Form bringen. Beachten Sie, daß"));
        r.add(K::Hint, Cp850("insbesondere doppelte Objektnummern zu programminternen Irritationen führen."));
    } else {
        Status(r, "Numerierung der Lastobjekte");
    }
    return n;
}

int Check_XEinw_Without_Lf(XEinwCheckReport& r) {
    int n = 0;
    for (const auto& e : XEinw_Actions.items) {
        bool used = false;
        // Load cases are matched by the address of their action, not by its number, so two actions
        // with the same number are still told apart.
        for (const auto& lf : XEinw_Load_Cases.items) used = used || lf->action == e.get();
        if (used) continue;
        r.add(K::Message, Format_Check_Message("Der Einwirkung %d: \"%s\" sind keine Lastfälle zugeordnet.", e->number,
                              XEinw_Trimmed(e->name)));
        ++n;
    }
    if (n) {
        r.add(K::Hint, "Einwirkungen, denen keine Lastfälle zugeordnet sind, haben keinerlei");
        r.add(K::Hint, Cp850("Bedeutung. Sie sind überflüssig und dienen allein der Verwirrung."));
    } else {
        Status(r, "Einwirkungen");
    }
    return n;
}

// Two separate tests feed one count: a load case with neither action nor pictures counts twice.
// The hints concern the missing action only and therefore come before the picture test, while the
// status line needs both tests to find nothing.
int Check_XEinwLf_Assignment(XEinwCheckReport& r) {
    int n = 0;
    for (const auto& lf : XEinw_Load_Cases.items) {
        if (lf->action) continue;
        r.add(K::Message, Format_Check_Message("Der Lastfall %d: \"%s\" ist keiner Einwirkung zugeordnet.", lf->number,
                              XEinw_Trimmed(lf->name)));
        ++n;
    }
    if (n) {
        r.add(K::Hint, "Ein Lastfall, der keiner Einwirkung zugeordnet ist, bleibt beim");
        r.add(K::Hint, Cp850("Führen der Nachweise unberücksichtigt."));
    }
    // The picture test runs only when the host supplies a picture counter. It reads the stored
    // `picture_count`, which nothing here refreshes; Count_XEinw_Findings does so before it runs
    // the checks.
    if (XEinw_Host_Hooks.picture_count) {
        for (const auto& lf : XEinw_Load_Cases.items) {
            if (lf->picture_count != 0) continue;
            r.add(K::Message, Format_Check_Message("Dem Lastfall %d: \"%s\" sind keine Lastbilder zugeordnet.", lf->number,
                                  XEinw_Trimmed(lf->name)));
            ++n;
        }
    }
    if (!n) Status(r, "Lastfälle");
    return n;
}

// Collects per group the number of members, the action of the first one and whether a later one
// differs, then reports in two passes, so that each kind of finding stands together with its hint,
// given once. For example, load cases in group 3 under actions X, X and Y give members[2] = 3 and
// mixed[2] = true, and the warning names group C.
int Check_XEinw_Alt_Groups(XEinwCheckReport& r) {
    int n = 0;
    std::array<int, XEINW_GROUP_COUNT> members{};
    std::array<const XEinw*, XEINW_GROUP_COUNT> first{};
    std::array<bool, XEINW_GROUP_COUNT> mixed{};
    for (const auto& lf : XEinw_Load_Cases.items) {
        // Load cases without an action are left out here because Check_XEinwLf_Assignment reports
        // them; so `first` never holds null for a group that has members. Those inside a folder do
        // not count as members either.
        if (lf->kind != XEINW_LF_ALTERNATIVE || !lf->action || lf->folder) continue;
        // This range test must come before the index is formed: groups count from 1, the arrays
        // from 0, and a group of 0 would otherwise wrap to a huge index.
        if (lf->group < 1 || lf->group > XEINW_GROUP_COUNT) {
            r.add(K::Warning, Format_Check_Message("Lastfall %d: die alternative Lastgruppe ist nicht definiert.", lf->number));
            ++n;
            continue;
        }
        const auto g = static_cast<std::size_t>(lf->group - 1);
        // Comparing with the first action alone is enough, as a group is mixed exactly when some
        // member differs from the first.
        if (members[g]++ == 0)
            first[g] = lf->action;
        else if (first[g] != lf->action)
            mixed[g] = true;
    }
    bool hinted = false;
    for (int g = 0; g < XEINW_GROUP_COUNT; ++g) {
        // Groups with no member are simply unused and pass silently. A group with one member
        // cannot be mixed, so no group appears in both passes.
        if (members[static_cast<std::size_t>(g)] != 1) continue;
        r.add(K::Message, Format_Check_Message("die alternative Lastgruppe %c enthält nur einen Lastfall.", 'A' + g));
        ++n;
        if (!hinted) {
            r.add(K::Hint, Cp850("Enthält eine alternative Lastfallgruppe nur einen Lastfall, so verhält"));
            r.add(K::Hint, "sich dieser (mangels Alternativen) wie ein additiver Lastfall.");
            hinted = true;
        }
    }
    // Reset because the second pass has its own hint, which must appear even if the first pass has
    // already given one.
    hinted = false;
    for (int g = 0; g < XEINW_GROUP_COUNT; ++g) {
        if (!mixed[static_cast<std::size_t>(g)]) continue;
        r.add(K::Warning, Format_Check_Message("Lastfälle der alternativen Lastgruppe %c gehören zu unterschiedlichen Einwirkungen.",
                              'A' + g));
        ++n;
        if (!hinted) {
            r.add(K::Hint, Cp850("Lastfälle derselben alternativen Lastgruppe müssen immer"));
            r.add(K::Hint, "auch derselben Einwirkung zugeordnet sein.");
            hinted = true;
        }
    }
    if (!n) Status(r, "alternative Lastfallgruppen");
    return n;
}

// With no view flags set, the check is skipped altogether and leaves no status line, so the report
// does not claim that imperfections were examined. Otherwise only those of type eigenmode are
// tested, as the others are passed over.
int Check_XEinwImperf_Rows(XEinwCheckReport& r) {
    if (XEinw_View_Flags == 0) return 0;
    int n = 0;
    bool missing_lf = false;
    for (const auto& im : XEinw_Imperfections.items) {
        if (im->type != XEINW_IMPERF_EIGENMODE) continue;
        if (im->rows.empty()) {
            r.add(K::Warning, Format_Check_Message("Imperfektion %d: Angaben zum Lastkollektiv fehlen.", im->number));
            ++n;
        }
        for (const XEinwImperfRow& row : im->rows) {
            bool exists = false;
            // Rows refer to load cases by number, so a single load case with that number suffices.
            // A missing number named in two rows is reported twice.
            for (const auto& lf : XEinw_Load_Cases.items) exists = exists || lf->number == row.load_case;
            if (exists) continue;
            r.add(K::Warning, Fmt2("Imperfektion %d: Der im Lastkollektiv angegebene Lastfall %d existiert nicht.",
                                   im->number, row.load_case));
            ++n;
            // Kept apart from `n` because the hint explains missing load cases only; an
            // imperfection without rows raises `n` but must not bring up this hint.
            missing_lf = true;
        }
    }
    if (missing_lf) {
        r.add(K::Hint, "Bei der Lastkollektivbeschreibung von Imperfektionen vom Typ Eigenwert");
        r.add(K::Hint, Cp850("müssen die dort angegebenen Lastfallnummern auch tatsächlich existieren."));
    }
    if (!n) Status(r, "Imperfektionen");
    return n;
}

// The order of the calls is the order of the sections in the report, as each check appends its
// lines. The bold closing line depends on the sum, so it appears only when all five return 0; the
// skipped imperfection check also counts as 0.
int Run_XEinw_Checks(XEinwCheckReport& r) {
    int n = Check_XEinw_Numbering(r);
    n += Check_XEinw_Without_Lf(r);
    n += Check_XEinwLf_Assignment(r);
    n += Check_XEinw_Alt_Groups(r);
    n += Check_XEinwImperf_Rows(r);
    if (n == 0) r.add(K::Status, Cp850("keine auf Fehler hinweisende Datenzustände entdeckt."), true);
    return n;
}

// The picture counts have to be refreshed first, since the load-case check reads them. The report
// is local and its lines are dropped; only the number is passed on. The limit warning does not
// enter into that number.
int Count_XEinw_Findings() {
    Refresh_XEinw_Picture_Counts();
    XEinwCheckReport r;
    const int n = Run_XEinw_Checks(r);
    Warn_Lf_Limit();
    return n;
}
