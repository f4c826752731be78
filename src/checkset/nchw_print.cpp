// The chapter of the print list that documents the checks of the editor model:
// the factor symbols, the national annex in force, and per active check its
// type, comment, option image, extremisation rules, load collectives,
// generation rules and objects.

#include "checkset/nchw_print.h"

#include <array>
#include <cstdio>

#include "checkset/kernel_input.h"
#include "checkset/nchw_hooks.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_settings.h"
#include "checkset/nchw_util.h"
#include "checkset/nchw_objects.h"
#include "combination/rule_texts.h"
#include "combination/timber_params.h"
#include "nad/nad_apply_ec0.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "platform/codepage.h"
#include "printlist/kav_blocks.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"

// Writes the checks chapter to a KavStream as lines of text mixed with "#" commands.
// Print_Nchw_List is the entry: it prints a legend and the annex note once, then goes through the
// active checks and calls the helpers for option image, rules, collectives and objects as the part
// switches allow. The switches and the table hook are program-wide statics, read while printing,
// so they must be set beforehand. Fixed German texts pass through Print_Text for conversion, while
// names and comments from the model are written as they are stored.
NchwPrintSwitches& Nchw_Print_Switches() {
    static NchwPrintSwitches s;
    return s;
}
void Set_Nchw_Print_Parts(int a, int b, int c) {
    NchwPrintSwitches& s = Nchw_Print_Switches();
    s.part1 = a;
    s.part2 = b;
    s.part3 = c;
}
void Set_Nchw_Print_Generated(int on) { Nchw_Print_Switches().generated = on; }
// The prefix is copied into the switches, so the caller's buffer need not outlive the call. Null
// clears it to an empty string.
void Set_Nchw_Print_Bookmarks(int on, const char* prefix) {
    Nchw_Print_Switches().bookmarks = on;
    Nchw_Print_Switches().prefix = prefix ? prefix : "";
}
// The hook pointer is null until something fills it. Print_Lkoms tests it before each call and
// prints a check's collectives itself when it is null.
NchwPrintHooks& Nchw_Print_Hooks() {
    static NchwPrintHooks h;
    return h;
}

namespace {

// A print text from UTF-8: code page 850, and the print font's bytes from
// their marks ({y} ψ 0xB8, {g} γ 0xC0, {e} the inline code byte 0xCE).
std::string Print_Text(const char* utf8) {
    std::string s = Cp850(utf8);
    const std::pair<const char*, char> marks[] = {{"{y}", '\xB8'}, {"{g}", '\xC0'}, {"{e}", '\xCE'}};
    // The marks are plain ASCII, so they survive the code page conversion and can be replaced
    // afterwards. A raw 0xB8 in the UTF-8 text would not get through Cp850 as that byte. Each
    // replacement shrinks three characters to one and creates no new mark, so the search ends.
    for (const auto& [mark, byte] : marks)
        for (std::size_t at; (at = s.find(mark)) != std::string::npos;) s.replace(at, 3, 1, byte);
    return s;
}
void L(KavStream& f, const char* utf8) {
    f.Write(Print_Text(utf8));
    f.Write("\n");
}
// The format is converted before the arguments are inserted, so a string argument would reach the
// stream unconverted. Pass numbers, or text already in the print encoding.
template <class... A>
void LF(KavStream& f, const char* utf8_format, A... args) {
    f.Write(Kav_Format_String(Print_Text(utf8_format).c_str(), args...));
    f.Write("\n");
}

// Does nothing while the bookmark switch is off, so callers need not test it. The converted title
// is a temporary that lives until the call returns; a null title is passed on as null.
void Bookmark(KavStream& f, int code, const char* utf8) {
    if (Nchw_Print_Switches().bookmarks) KAV_setBookmark(&f, code, utf8 ? Cp850(utf8).c_str() : nullptr);
}

enum Situation { PERSISTENT, ACCIDENTAL, EARTHQUAKE };


// Takes the rule as a single flag value, not as a list index: 2 gives Eurocode, 3 gives the
// question marks. Callers that hold an index must translate it first, as Print_Lkoms does for
// generation rules.
const char* Rule_Line(int rule) {
    switch (rule) {
    case 1: return "Überlagerungsregel: DIN1055-100";
    case 2: return "Überlagerungsregel: Eurocode";
    case 4: return "Überlagerungsregel: DIN 18800";
    case 8: return "Überlagerungsregel: charakteristisch";
    case 16: return "Überlagerungsregel: DIN 1072";
    case 32: return "Überlagerungsregel: Brückenbau";
    default: return "Überlagerungsregel: ?????????";
    }
}

// Picks the pair of concrete and steel factors that belongs to the situation. With the default
// settings that is 1.30 and 1.00 for the accidental one, and 1.50 and 1.15 for the other two.
void Concrete_Line(KavStream& f, Situation s) {
    const NchwGlobalSettings& g = Nchw_Global_Settings();
    if (s == ACCIDENTAL)
        LF(f, " Materialsicherheitsbeiwerte: {g}{e}\\C{e}r = %.2f, {g}{e}\\S{e}r = %.2f (außergewöhnliche Bemessungssituation)",
           g.gammaCAccidental, g.gammaSAccidental);
    else if (s == EARTHQUAKE)
        LF(f, " Materialsicherheitsbeiwerte: {g}{e}\\C{e}r = %.2f, {g}{e}\\S{e}r = %.2f (Erdbeben-Bemessungssituation)",
           g.gammaCSeismic, g.gammaSSeismic);
    else
        LF(f, " Materialsicherheitsbeiwerte: {g}{e}\\C{e}r = %.2f, {g}{e}\\S{e}r = %.2f", g.gammaCPersistent,
           g.gammaSPersistent);
}

// Dereferences the check's type without a test, so the caller must make sure there is one.
// Positions run downwards in y from 0.5, one row of 0.45 per option.
void Print_Option_Image(KavStream& f, const Nchw& c) {
    const NchwType& t = *c.type;
    L(f, "#SETFLAGS");
    L(f, "0");
    Bookmark(f, 0, "Nachweisoptionen");
    L(f, "#SHOWGRAFIC");
    L(f, " 0 1 0");
    LF(f, " {e}H{e}_Nachweisoptionen zum Nachweis %d:{e}r", c.number);
    L(f, " 0 0 0");
    L(f, " -1");
    // The frame height is computed by a separate loop over the same options. If the row step or
    // the gap scaling changes below, Nchw_Option_Image_Height must change with it, or frame and
    // content no longer fit.
    LF(f, " 0 16.3 %f 0", Nchw_Option_Image_Height(t));
    L(f, " 7 4");
    double y = 0.5;
    for (int i = 0; i < std::min(t.optionCount, NCHW_MAX_OPTIONS); ++i) {
        const NchwOption& o = t.option[static_cast<std::size_t>(i)];
        // Layout units are scaled to the drawing: an option at x = 60 gives 2.0, so its box stands
        // at 2.1 and its label at 2.7.
        const double x = o.x / 30.0;
        // A gap of 19 adds one full row height of 0.45 before the option, a gap of 0 adds nothing.
        y += o.gap * 0.45 / 19.0;
        // In code page 850 these two bytes are the guillemets « and »; they enclose the label,
        // which may contain blanks.
        const std::string label = std::string(1, '\xAE') + o.label + std::string(1, '\xAF');
        auto box = [&](bool on) {
            f.Printf("34 %f %f %s\n", x + 0.1, y, on ? "Okay_Box" : "Empty_Box");
            f.Printf("2 %f %f %s\n", x + 0.7, y - 0.1, label.c_str());
        };
        if (o.kind == NCHW_OPTION_LOGICAL) {
            box(c.optionValue[static_cast<std::size_t>(i)] != 0);
        } else if (o.kind == NCHW_OPTION_ALTERNATIVE) {
            // Only the first option of a radio group holds the group's chosen value. The search
            // runs from the start up to and including this option, so it finds itself at the
            // latest. If the first member holds 2, the member whose own value is 2 gets the ticked
            // box and the others stay empty.
            int held = 0;
            for (int k = 0; k <= i; ++k)
                if (t.option[static_cast<std::size_t>(k)].kind == NCHW_OPTION_ALTERNATIVE &&
                    t.option[static_cast<std::size_t>(k)].group == o.group) {
                    held = c.optionValue[static_cast<std::size_t>(k)];
                    break;
                }
            box(o.value == held);
        } else if (o.kind == NCHW_OPTION_TEXT) {
            f.Printf("2 %f %f %s\n", x + 0.1, y - 0.1, label.c_str());
        }
        // Every option takes up a row, even one of a kind that draws nothing, because the height
        // calculation counts it too.
        y += 0.45;
    }
    L(f, "0");
}

// Accidental is tested before seismic, so a rule that contains both is printed as accidental. The
// overload for collectives keeps the same order.
Situation Situation_Of(const KernelExtrRule& k) {
    if (Find_Accidental_In_Rule(&k)) return ACCIDENTAL;
    if (Find_Seismic_In_Rule(&k)) return EARTHQUAKE;
    return PERSISTENT;
}
Situation Situation_Of(const KernelLkom& k) {
    if (Lkom_Has_Accidental(k)) return ACCIDENTAL;
    if (Lkom_Has_Seismic(k)) return EARTHQUAKE;
    return PERSISTENT;
}

// Types 122, 123 and 222 are handed whole to their own printers and skip the common table. The
// others get a heading, the safety factors where the type has them, and then either kmod groups or
// the plain rows.
void Print_Rules(KavStream& f, const Nchw& c) {
    const int id = c.type ? c.type->id : 0;
    const NchwGlobalSettings& g = Nchw_Global_Settings();
    Bookmark(f, 0, "Extremalbildungsvorschriften");
    for (const auto& owned : c.extrs) {
        const NchwExtr& e = *owned;
        // The situation tests and the special printers take the kernel form of the rule; heading
        // and plain rows are read from the editor's record.
        const KernelExtrRule k = To_Kernel(e);
        if (id == 122) {
            Print_Extr_Rule_DIN1052_Deflection(f, k, c.number);
            continue;
        }
        if (id == 123) {
            Print_Extr_Rule_DIN1052_Creep(f, k, c.number);
            continue;
        }
        if (id == 222) {
            // All three parts count as on unless a check box says otherwise. The box's pos, 1 to
            // 3, selects the entry: a box with pos 2 and value 0 gives {1, 0, 1}. Boxes with
            // another pos are ignored, which also keeps the index in range.
            std::array<int, 3> parts{1, 1, 1};
            for (int i = 0; c.type && i < std::min(c.type->optionCount, NCHW_MAX_OPTIONS); ++i) {
                const NchwOption& o = c.type->option[static_cast<std::size_t>(i)];
                if (o.kind == NCHW_OPTION_LOGICAL && o.pos >= 1 && o.pos <= 3)
                    parts[static_cast<std::size_t>(o.pos - 1)] = c.optionValue[static_cast<std::size_t>(i)];
            }
            Print_Extr_Rule_EC5_Deflection(f, k, c.number, parts);
            continue;
        }
        const Situation s = Situation_Of(k);
        L(f, "#SHOWTABLE");
        // The last number counts the lines between the title and the table layout: the blank line
        // and the rule line, plus the safety factor line for types 31 and 121. Adding a line there
        // means raising it.
        LF(f, "0 1 %d", id == 31 || id == 121 ? 3 : 2);
        f.Printf(" \xCEH%d: %s\xCEr\n", e.number, e.name.c_str());
        L(f, " ");
        // The format already holds the raw code byte 0xCE, so it must not go through Print_Text.
        // The German words after it are converted on their own.
        f.Write(Kav_Format_String(" Extremalbildungsvorschrift zum Nachweis %d\xCEr, ", c.number));
        f.Write(Cp850(e.kind == 1 ? "Typ: standard, " : "Typ: benutzerdefiniert, "));
        L(f, Rule_Line(e.rule));
        if (id == 31) Concrete_Line(f, s);
        if (id == 121) {
            if (s == ACCIDENTAL)
                LF(f, " Materialsicherheitsbeiwert: {g}{e}\\M{e}r = %.2f, kmod = %.2f (außergewöhnliche Bemessungssituation)",
                   g.gammaMAccidental, Timber_Rule_State().Rule_Accidental_Kmod);
            else if (s == EARTHQUAKE)
                LF(f, " Materialsicherheitsbeiwert: {g}{e}\\M{e}r = %.2f, kmod = %.2f (Erdbeben-Bemessungssituation)",
                   g.gammaMSeismic, Timber_Rule_State().Rule_Earthquake_Kmod);
            else
                LF(f, " Materialsicherheitsbeiwert: {g}{e}\\M{e}r = %.2f - Die aufgeführten Gruppen werden einzeln "
                      "extremiert und mit dem zugeordneten k{e}\\mod{e}r-Wert nachgewiesen.",
                   g.gammaMPersistent);
        }
        L(f, "1 0 -1 -1 2");
        L(f, "6.0 18.5");
        f.Write(e.basis == 0 ? " Einw." : "  LF  ");
        // Characteristic rules (8) have no psi columns. The same test chooses the row format
        // below, and both must agree or the numbers stand under the wrong headings.
        if (e.rule == 8)
            f.Write("   \xC0\xCETsup\xCEr  \xC0\xCETinf\xCEr");
        else
            f.Write("  \xB8\xCETdom\xCEr  \xB8\xCETsub\xCEr   \xC0\xCETsup\xCEr  \xC0\xCETinf\xCEr");
        f.Write("\n");
        // Timber rules are split into kmod groups only in the persistent situation. Accidental and
        // seismic rules of the same types fall through to the plain rows.
        if (id == 121 && s == PERSISTENT) {
            Print_Kmod_Groups_DIN1052(f, k);
        } else if (id == 221 && s == PERSISTENT) {
            Print_Kmod_Groups_EC5(f, k);
        } else {
            for (const NchwExtrRow& r : e.rows) {
                if (e.rule == 8)
                    f.Printf("%4d   %5.2f %5.2f\n", r.number, r.gammaSup, r.gammaInf);
                else
                    f.Printf("%4d   %5.2f %5.2f  %5.2f %5.2f\n", r.number, r.psiDom, r.psiSub, r.gammaSup, r.gammaInf);
            }
            L(f, "#END_OF_TEXT");
            L(f, "");
        }
    }
}

void Print_Lkoms(KavStream& f, const Nchw& c) {
    const int id = c.type ? c.type->id : 0;
    const NchwGlobalSettings& g = Nchw_Global_Settings();
    const auto table = Nchw_Print_Hooks().print_lkom_table;
    bool own = c.lkomCount() > 0;
    // A null rule asks the hook for the check's own collectives. A nonzero result means it has
    // printed them, and the plain list below is dropped; on 0 that list is the fallback. The hook
    // is not called when the check has no collectives or the switch is off.
    if (Nchw_Print_Switches().generated && c.lkomCount() > 0 && table && table(c, nullptr, f)) own = false;
    if (own) {
        Bookmark(f, 0, "Lastkollektive");
        for (const auto& owned : c.lkoms) {
            const NchwLkom& l = *owned;
            const KernelLkom k = To_Kernel(l);
            const Situation s = Situation_Of(k);
            L(f, "#SHOWTABLE");
            LF(f, "0 1 %d", id == 31 || id == 121 || id == 125 ? 2 : 1);
            f.Printf(" \xCEH%d: %s\xCEr \n", l.number, l.name.c_str());
            LF(f, " Lastkollektiv zum Nachweis %d   -  negative Lastfallnummern beziehen sich auf Imperfektionen",
               c.number);
            if (id == 31) Concrete_Line(f, s);
            if (id == 121 || id == 221) {
                const bool ec5 = id == 221;
                // The printed kmod is the largest one found among the collective's rows, taken
                // from the EC5 or the DIN 1052 values according to the type.
                const double kmod = ec5 ? Max_Kmod_EC5_Of_Rows(k.rows) : Max_Kmod_Of_Rows(k.rows);
                const NadEC5Params& b = Timber_EC5_Block();
                const double gm_acc = ec5 ? b.gamma_M_accidental : g.gammaMAccidental;
                // For EC5 the persistent and seismic situations share one factor, while DIN 1052
                // keeps a separate value for each. The accidental factor is held apart in gm_acc.
                const double gm = ec5 ? b.gamma_M_solid : (s == EARTHQUAKE ? g.gammaMSeismic : g.gammaMPersistent);
                if (s == ACCIDENTAL)
                    LF(f, " Materialsicherheitsbeiwert: {g}{e}\\M{e}r = %.2f (außergewöhnliche Bemessungssituation);  kmod = %.2f",
                       gm_acc, kmod);
                else if (s == EARTHQUAKE)
                    LF(f, " Materialsicherheitsbeiwert: {g}{e}\\M{e}r = %.2f (Erdbeben-Bemessungssituation);  kmod = %.2f", gm,
                       kmod);
                else
                    LF(f, " Materialsicherheitsbeiwert: {g}{e}\\M{e}r = %.2f (ständige und vorübergehende Bemessungssituation);  kmod = %.2f",
                       gm, kmod);
            }
            L(f, "1 0 -1 -1 1");
            L(f, "6.0");
            L(f, "  LF  ");
            // The last column is the product of the two before it, so psi 0.70 and gamma 1.50 go
            // with a factor of 1.05. Characteristic collectives show the factor alone.
            f.Write(l.rule == 8 ? "    \xC0\n" : "   \xB8  *  \xC0 = Faktor\n");
            for (const NchwLkomRow& r : l.rows) {
                if (l.rule == 8)
                    f.Printf("%4d   %5.2f\n", r.number, r.factor);
                else
                    f.Printf("%4d   %5.2f %5.2f %5.2f\n", r.number, r.psi, r.gamma, r.factor);
            }
            L(f, "#END_OF_TEXT");
        }
    }
    if (c.genCount() > 0) {
        Bookmark(f, 0, "Generierungsvorschriften");
        // Generation rules store the superposition rule as an index from 0 to 5, whereas Rule_Line
        // expects the flag: index 3 becomes 8, characteristic. An index outside the range is
        // passed as 0 and prints the question marks.
        static const int rules[6] = {1, 2, 4, 8, 16, 32};
        for (const auto& owned : c.gens) {
            const NchwLkomGenRule& r = *owned;
            L(f, "#SHOWTABLE");
            LF(f, "0 1 %d", id == 31 ? 3 : 2);
            f.Printf(" \xCEH%d: %s\xCEr\n", r.number, r.name.c_str());
            L(f, " ");
            f.Write(Kav_Format_String(" Generierungsvorschrift zum Nachweis %d\xCEr, ", c.number));
            f.Write(Cp850(r.factor_mode == 1 ? "Typ: standard, " : "Typ: benutzerdefiniert, "));
            L(f, Rule_Line(r.superpos_rule >= 0 && r.superpos_rule < 6 ? rules[r.superpos_rule] : 0));
            if (id == 31) Concrete_Line(f, PERSISTENT);
            L(f, "0 0 0 0 0");
            L(f, "");
            // The result is not needed here: the rule's heading is already written and there is no
            // other listing to fall back on.
            if (table) table(c, &r, f);
        }
    }
}

// The heading of the objects to check; the objects themselves are listed by
// the component's own print list, not here.
void Print_Objects(KavStream& f, const Nchw& c) {
    // A check without a type counts as having no object kinds and prints nothing.
    const int slots = c.type ? std::min(c.type->objectKindCount, NCHW_MAX_OBJECT_KINDS) : 0;
    if (slots <= 0) return;
    Bookmark(f, 0, "nachzuweisende Objekte");
}

}  // namespace

// Follows the y steps of Print_Option_Image and keeps the largest value, so a negative gap cannot
// shrink the frame. Gaps of 0 and 19 take y from 0.5 to 0.95 and then 1.85, which gives a height
// of 1.60. Without options the result is 0.25.
double Nchw_Option_Image_Height(const NchwType& t) {
    double y = 0.5, largest = 0.5;
    for (int i = 0; i < std::min(t.optionCount, NCHW_MAX_OPTIONS); ++i) {
        y += t.option[static_cast<std::size_t>(i)].gap * 0.45 / 19.0 + 0.45;
        largest = std::max(largest, y);
    }
    return largest - 0.25;
}

void Print_Nchw_List(KavStream& f) {
    const NchwPrintSwitches& sw = Nchw_Print_Switches();
    // With no checks or with all three parts off, not even the legend is written. Inactive checks
    // still count as list entries here, so a list of only those prints the introduction alone.
    if (Nchw_List().empty() || (!sw.part1 && !sw.part2 && !sw.part3)) return;
    Nad_Apply_EC0_Factors();
    Bookmark(f, 0, "Erläuterungen");
    L(f, "#SETFLAGS");
    L(f, "80");
    L(f, "");
    L(f, "");
    L(f, "#SHOWTABLE");
    L(f, " 0 1 0");
    L(f, " Bei Anwendung der Überlagerungsregeln nach Eurocode bedeuten:");
    L(f, " 0 0 -1 -1 0");
    L(f, "  {y}{e}H{e}Tdom{e}r   Kombinationsbeiwert für eine  führende       Verkehrslasteinwirkung    (Leiteinwirkung)");
    L(f, "  {y}{e}H{e}Tsub{e}r   Kombinationsbeiwert für eine  nichtführende  Verkehrslasteinwirkung    (Begleiteinwirkung)");
    L(f, "  {g}{e}H{e}Tsup{e}r   Teilsicherheitsbeiwert für    ungünstig      wirkende Laststellungen");
    L(f, "  {g}{e}H{e}Tinf{e}r   Teilsicherheitsbeiwert für    günstig        wirkende Laststellungen");
    L(f, "#END_OF_TEXT");
    L(f, "");
    const std::string nad = Nad_Get_Active_Name();
    L(f, "");
    L(f, "#SHOWTABLE");
    // The number equals the text lines that follow: two fixed ones, and with an annex name also a
    // blank line, an introduction and one of the three statements.
    LF(f, " 0 %d 0", nad.empty() ? 2 : 5);
    L(f, "  Überlagerungsregeln Brückenbau und DIN 1055-100 verhalten sich wie Eurocode.");
    L(f, "  Bei nichtlinearer Berechnung bleiben Extremalbildungsvorschriften unberücksichtigt");
    if (!nad.empty()) {
        L(f, "  ");
        L(f, "  Werden nachfolgend Nachweise nach Eurocode aufgeführt, so gilt:");
        // The two built-in names are compared exactly; any other name is reported as user-defined.
        // That name is inserted between separately converted pieces and is not itself converted.
        if (nad == "Deutschland")
            L(f, "  Der nationale Anhang \"Deutschland\" wird berücksichtigt.");
        else if (nad == "EC-Standardparameter")
            L(f, "  Die im Eurocode empfohlenen Parameter werden ohne nationalen Bezug berücksichtigt.");
        else
            f.Write(Cp850("  Der nationale Anhang \"") + nad + Cp850(" (benutzerdefiniert)\" wird berücksichtigt.\n"));
    }
    L(f, " 0 0 0 0 0");
    // While extremisation rules are not in use, a check's rules are neither printed nor counted as
    // a reason to carry it out.
    const bool in_use = Nchw_Model_State().Nchw_Extr_In_Use != 0;
    int printed = 0;
    for (const auto& owned : Nchw_List()) {
        const Nchw& c = *owned;
        if (!c.active) continue;
        // Counts printed checks, not list positions: if the first active check has number 4, its
        // bookmark text starts with "1 Nachweis 4".
        ++printed;
        const int id = c.type ? c.type->id : 0;
        if (sw.bookmarks) {
            const std::string text =
                sw.prefix + Kav_Format_String("%d Nachweis %d: %s", printed, c.number, c.name.c_str());
            KAV_reserveSpaceCM(&f, 5.0);
            KAV_setBookmark(&f, 16, text.c_str());
            L(f, "#SHOWTABLE");
            L(f, " 1 2 0");
            f.Write(" " + text + "\n");
        } else {
            L(f, "#SHOWTABLE");
            L(f, " 1 2 0");
            f.Printf(" Nachweis %d: %s\n", c.number, c.name.c_str());
        }
        L(f, " ");
        f.Printf(" \xCEH\xCE_%s:\xCEr %s\n", c.type ? Trim_Trailing(c.type->name).c_str() : "",
                 c.type ? c.type->description.c_str() : "");
        L(f, " 0 0 0 0 0");
        if ((id >= 121 && id <= 125) || id == 221 || id == 222 || id == 224 || id == 225) {
            L(f, "#SHOWTABLE");
            L(f, " 0 1 0");
            // The service class is stored from 0, so the default 0 is printed as class 1.
            LF(f, " Das gesamte Bauwerk ist der Nutzungsklasse %d zugeordnet", Nchw_Global_Settings().serviceClass + 1);
            L(f, " 0 0 0 0 0");
        }
        if (c.comment && !c.comment->empty()) Kav_Write_Text_Block(&f, *c.comment);
        // Decides between a check that is carried out and the remark that it is not. Generation
        // rules alone are enough, as are extremisation rules while they are in use.
        const bool something = (in_use && c.extrCount() > 0) || c.lkomCount() > 0 || c.genCount() > 0;
        if (something) {
            if (id == 33) {
                L(f, "#SHOWTABLE");
                L(f, " 0 1 0");
                LF(f, " Materialsicherheitsbeiwerte: {g}{e}\\C{e}r = %.2f, {g}{e}\\S{e}r = %.2f",
                   Nchw_Global_Settings().gammaCFatigue, Nchw_Global_Settings().gammaSFatigue);
                L(f, " 0 0 0 0 0");
            }
        } else {
            L(f, "#SHOWTEXT");
            L(f, " Bemerkung:");
            // The remark mentions missing extremisation rules only where such rules could have
            // counted.
            if (in_use) {
                L(f, " der Nachweis wird nicht geführt, da ihm weder Extremalbildungsvorschriften");
                L(f, " noch Lastkollektive zugeordnet sind.");
            } else {
                L(f, " der Nachweis wird nicht geführt, da ihm keine Lastkollektive zugeordnet sind.");
            }
            L(f, "#END_OF_TEXT");
        }
        // The option image follows whenever its switch is on, with or without
        // something else to print.
        if (sw.part1 && c.type && c.type->optionCount > 0) Print_Option_Image(f, c);
        if (sw.part2) {
            if (in_use && c.extrCount() > 0) Print_Rules(f, c);
            // Called even without collectives, because it also prints the generation rules; it
            // tests both counts itself.
            Print_Lkoms(f, c);
        }
        if (sw.part3) Print_Objects(f, c);
        // Counterpart of the bookmark with code 16 at the check's heading, under the same switch.
        // Leaving the loop body early between the two would break the pair.
        if (sw.bookmarks) KAV_setBookmark(&f, 17, nullptr);
    }
}
