// The part "Nachweise" of the print list: the partial and modification factors
// where they deviate from the design code, then for every active check of the
// component its options, its extremisations and load collectives.

#include "report/check_options.h"

#include <string>

#include "combination/checkset.h"
#include "checks/ec5_point_check.h"
#include "checks/fire_chapter_lines.h"
#include "connections/conn_factors.h"
#include "materials/clt.h"
#include "materials/material_accessors.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "sheetdata/check_params.h"
#include "sheetdata/segment_checks.h"
#include "connections/conn_vibration.h"
#include "report/floor.h"
#include "report/vibration.h"

// Writes the design options as text lines to a KavStream, reading the component settings, the
// check parameters and the active checks. Dru_Print_Check_Options drives it: deviating factors
// first, then one numbered block per active check, whose object kind picks the helper that prints
// its options, and last the vibration block of a floor. The helpers return whether all their
// writes succeeded, and that is folded into one result without stopping the output. The hooks are
// one shared object for the whole program; an entry text set there replaces Collective_Entry_Text.
// Texts are UTF-8 literals and must pass through Cp850 exactly once before they reach the stream.
CheckOptionHooks& Check_Option_Hooks() {
    static CheckOptionHooks hooks;
    return hooks;
}

// Assigning a fresh object empties entry_text, so the next print falls back to
// Collective_Entry_Text.
void Reset_Check_Option_Hooks() { Check_Option_Hooks() = CheckOptionHooks{}; }

namespace {

// A line of the option table: the text (UTF-8 literal) in code page 850.
bool put_text(KavStream* s, const std::string& utf8) { return s->Write(Cp850(utf8)) >= 0; }

// The operator &= on ok does not short-circuit: a failed write makes the result false, but the
// remaining lines are still attempted. The other option helpers work the same way. The ec5 flag
// does not decide whether a buckling or bearing check is listed, only which clause is quoted for
// it.
bool load_bearing_options(KavStream* s, const ComponentSettings& cs, bool ec5) {
    bool ok = true;
    const char* ltb = "     Kippsicherheit wird nachgewiesen\n";
    if (Ltb_Check_Applies(cs, false)) ok &= put_text(s, ltb);
    // The web and flange switches count only for this variant. A switch left on in the settings
    // prints nothing when the component is of another kind.
    const bool built_up = cs.Component_Variant == VARIANT_BUILT_UP;
    if (built_up && cs.web_buckling_check)
        ok &= put_text(s, ec5 ? "     Beulnachweis nach DIN EN 1995, 9.1.1(7) wird geführt\n"
                         : "     Beulnachweis nach DIN 1052, 10.5.1(3) wird geführt\n");
    // The stability switch of a built-up section (the only variant whose check
    // reads it): under DIN EN 1995 a single rectangle (kind 0) is checked for
    // lateral-torsional buckling with k_crit, every other kind's compressed
    // part for buckling with k_c; under DIN 1052 every kind takes k_c.
    if (built_up && cs.flange_buckling_check) {
        if (ec5 && cs.section_kind == 0)
            ok &= put_text(s, ltb);
        else
            ok &= put_text(s, ec5 ? "     Knicknachweis des Druckgurtes nach DIN EN 1995, 6.3.2 wird geführt\n"
                             : "     Knicknachweis des Druckgurtes nach DIN 1052, 10.3.1 wird geführt\n");
    }
    if (cs.bearing_check)
        ok &= put_text(s, ec5 ? "     Nachweis der Auflagerpressung DIN EN 1995, 6.1.5 wird geführt\n"
                         : "     Nachweis der Auflagerpressung DIN 1052, 10.2.4 wird geführt\n");
    return ok;
}

// Only the two numbers pass through the formatter; head is put in front afterwards, so it is never
// read as a format string. With 300 and 150 the line ends in "/ 300, Kragarm: l_v / 150", the
// subscript being written with the ╬ markup. The head has to end with the l_v that the first
// number divides.
bool limit_pair(KavStream* s, const char* head, double span, double cantilever) {
    return put_text(s, std::string(head) + Kav_Format_String(" / %.0lf, Kragarm: l╬\\v╬r / %.0lf\n", span, cantilever));
}

// Check parameters arrive as pointers that may be null; a missing one is printed as 0.00 instead
// of being dereferenced.
double value_of(const double* p) { return p ? *p : 0.0; }

}  // namespace

// Entry 2 for action 3 named "Schnee" with factors 1.5 and 0.75 gives "2: Einwirkung 3: Schnee,
// Faktoren 1.50 / 0.75". Without an object the number and name drop out and the factors follow the
// kind directly. A kind that is neither action nor load case shows as "?". The name has already
// been through Kav_Plain_Text here, so the caller must not apply it again.
std::string Collective_Entry_Text(int number, const CalcExtrEntry& entry) {
    const char* what = entry.kind == TERM_ACTION ? "Einwirkung" : entry.kind == TERM_LOAD_CASE ? "Lastfall" : "?";
    std::string text = Kav_Format_String("%d: %s", number, what);
    if (entry.object)
        text += Kav_Format_String(" %d: ", entry.object->head.value) + Kav_Plain_Text(entry.object->head.name);
    return text + Kav_Format_String(", Faktoren %.2f / %.2f", entry.f1, entry.f2);
}

namespace {

// Limits, plate values and screed inertia are taken from Vibration_Results as they stand at the
// time of printing; only the limit b is worked out here, from a. The heading number comes from the
// caller, because this block has no entry of its own in the check loop.
bool vibration_options(KavStream* s, const ComponentSettings& cs, int number) {
    const VibrationResults& r = Vibration_Results();
    bool ok = s->Write(Cp850(Kav_Format_String(" \n ╬b %d: EC 5 Schwingnachweis╬r\n", number))) >= 0;
    const std::string damping = Kav_Format_String("     Modaler Dämpfungsgrad Ð = %.2lf\n", cs.damping_ratio);
    // One settings field serves both methods: for method 0 it is the stiffness criterion a in
    // mm/kN, for method 1 the deflection limit w_grenz in mm.
    const double a = cs.value_a;
    if (cs.vibration_method == 0) {
        ok &= put_text(s, "     Schwingungsnachweis nach DIN EN 1995-1-1, 7.3\n");
        ok &= put_text(s, Kav_Format_String("     Wert nach DIN EN 1995-1-1, 7.3.3, Bild 7.2: a = %.2lf mm/kN ê b = %.2lf\n", a,
                                       Calc_Vibration_Limit_B(a)));
        ok &= put_text(s, damping);
    } else if (cs.vibration_method == 1) {
        ok &= put_text(s, "     Schwingungsnachweis entsprechend der Konstruktions- und Bemessungsregeln aus dem "
                     "Forschungsvorhaben\n");
        // The report's authors are not named: no source for them is given.
        ok &= s->Write("     " + Vibration_Research_Report() + "\n") >= 0;
        ok &= put_text(s, "     TU München 2010\n");
        ok &= put_text(s, damping);
        // Both format strings take the same three values in the same order: frequency, deflection,
        // acceleration. A change to one has to be made in the other as well.
        ok &= put_text(s, Kav_Format_String(cs.between_units == 0
                                           ? "     Decke zwischen unterschiedlichen Nutzungseinheiten ê f╬\\grenz╬r= "
                                             "%.0lf Hz, w╬\\grenz╬r= %.1lf mm, a╬\\grenz╬r= %.2lf m/s²\n"
                                           : "     Decke innerhalb einer Nutzungseinheit ê f╬\\grenz╬r= %.0lf Hz, "
                                             "w╬\\grenz╬r= %.1lf mm, a╬\\grenz╬r= %.2lf m/s²\n",
                                       r.frequency_limit, a, r.a_limit));
    }
    // The solution is chosen independently of the method above, so each of the two can appear with
    // either method. The notes state which joints and springs the chosen solution ignores.
    if (cs.vibration_solution == 0) {
        ok &= put_text(s, "     Numerische Lösung mittels Fourierreihenentwicklung\n");
        ok &= put_text(s, "     ╬bAchtung! Gelenke bleiben unberücksichtigt╬r\n");
        ok &= put_text(s, "     ╬bFedern werden nur in den Zwischenlagern berücksichtigt╬r\n");
    } else if (cs.vibration_solution == 1) {
        ok &= put_text(s, "     Berechnung mittels Näherungsformeln nach DIN EN 1995-1-1, 7.3.3\n");
        ok &= put_text(s, "     ╬bAchtung! Gelenke und Federn bleiben unberücksichtigt╬r\n");
    }
    ok &= put_text(s, Kav_Format_String("     %s Berücksichtigung von Schubverformungen\n", cs.shear_deformation ? "Mit" : "Ohne"));
    ok &= put_text(s, Kav_Format_String("     Querkontraktionszahl Ã = %.2lf, Drillsteifigkeit = %.1lf %%\n", r.poisson_ratio,
                                   r.torsion_stiffness));
    if (cs.quasi_permanent_part) ok &= put_text(s, "     Quasi-ständiger Lastanteil wird berücksichtigt\n");
    // The plate action line belongs to the screed branch: without a screed stiffness it is left
    // out, whatever the results say about it.
    if (cs.screed_stiffness) {
        ok &= put_text(s, Kav_Format_String("     %.0lf mm, E = %.0lf N/mm╬/2╬r, g = %.3lf kN/m╬/2╬r, I╬\\Estrich╬r = %.0lf "
                                       "mm╬/4╬r/m\n",
                                       cs.screed_thickness, cs.screed_modulus, cs.screed_value, r.screed_inertia));
        ok &= put_text(s, Kav_Format_String("     %s Berücksichtigung der Plattenwirkung    \n", r.plate_action ? "Mit" : "Ohne"));
    } else {
        ok &= put_text(s, "     Estrich wird nicht berücksichtigt\n");
    }
    // The spacing is multiplied by 1000 to be shown in mm, so 0.625 prints as 625 mm.
    if (cs.floor_kind == 2 || cs.floor_kind == -1)
        ok &= put_text(s, Kav_Format_String("     Mitwirkende Breite für Durchbiegungskriterium %.0lf mm\n",
                                       cs.joist_spacing * 1000.0));
    return ok;
}

// Only the reinforced beam and the floor have fire lines. For any other variant nothing is written
// and the result is true, so the caller's block shows just the fire duration.
bool fire_options(KavStream* s, const ComponentSettings& cs) {
    bool ok = true;
    const char* ltb = "     Kippsicherheit wird nachgewiesen\n";
    if (cs.Component_Variant == VARIANT_REINFORCED_BEAM) {
        ok &= put_text(s, Kav_Format_String("     Abbrandtiefe d╬\\f╬r = %.2lf cm\n", Component_Charring_Depth(cs)));
        // Cases 2 and 4 share one text, since it does not say which side face is exposed. An
        // unknown case leaves the line out.
        switch (Beam_Fire_Exposure_Case(cs)) {
        case 0: ok &= put_text(s, "     Abbrand 4-seitig\n"); break;
        case 1: ok &= put_text(s, "     Abbrand 3-seitig: beide Seitlenflächen und unten\n"); break;
        case 2:
        case 4: ok &= put_text(s, "     Abbrand 3-seitig: oben, unten und eine Seitlenfläche\n"); break;
        case 3: ok &= put_text(s, "     Abbrand 3-seitig: beide Seitlenflächen und oben\n"); break;
        default: break;
        }
        if (Ltb_Check_Applies(cs, true)) ok &= put_text(s, ltb);
    } else if (cs.Component_Variant == VARIANT_FLOOR) {
        if (Ltb_Check_Applies(cs, true)) ok &= put_text(s, ltb);
        if (cs.floor_kind == 2) ok &= put_text(s, "     Die Beplankung bleibt unberücksichtigt\n");
        // A rate entered by the user wins over everything else and is labelled as such; no product
        // is looked up then.
        if (cs.user_charring) {
            ok &= put_text(s, Kav_Format_String("     benutzerdefinierte Abbrandrate ╗╬\\n╬r = %.3lf mm/min \n",
                                           cs.charring_rate));
        } else {
            // The component's rate is the fallback. For floor kind 0 the CLT product's own rate
            // replaces it, taken from the user's material if that is switched on, else from the
            // catalogue by the two stored indices. If the catalogue finds nothing, the fallback
            // stays.
            double rate = Component_Charring_Rate(cs);
            if (cs.floor_kind == 0) {
                const CltProduct* p = cs.user_clt_material
                                          ? &cs.clt
                                          : Get_Clt_Product(static_cast<unsigned>(cs.floor_ints[0]), cs.floor_ints[1]);
                if (p) rate = p->charring_rate;
            }
            ok &= put_text(s, Kav_Format_String("     Abbrandrate ╗╬\\n╬r = %.3lf mm/min\n", rate));
        }
        // The exposed sides as the fire check reads them: protected, t_ch, t_f
        // entered apart, t_f, k2 and d_ef.
        ok &= put_text(s, "     Seite   ╬r geschützt   t╬\\ch╬r   t╬\\f╬r=t╬\\ch╬r    t╬\\f╬r       k╬\\2╬r     d╬\\ef╬r\n");
        // d_ef (mm) is the one the fire check takes: of a CLT product from its
        // layers, of a protected side from its cladding, else the side's value.
        const char* rows[4] = {"     unten        %s %s    %s  %s %s %7.2lf mm\n", "     oben         %s %s    %s  %s %s %7.2lf mm\n",
                               "     links        %s %s    %s  %s %s %7.2lf mm\n", "     rechts       %s %s    %s  %s %s %7.2lf mm\n"};
        const char* names[4] = {"unten", "oben", "links", "rechts"};
        // Maps the print order to the index in the settings, where the upper side is 0 and the
        // lower side 1. The first row (k = 0, "unten") therefore reads index 1. The arrays rows
        // and names go by k, all the settings arrays by i; mixing them up would swap top and
        // bottom.
        const int sides[4] = {1, 0, 2, 3};
        CltProduct product;
        // The product is filled only if this comes out true; the loop uses it only under the same
        // flag.
        const bool clt = cs.floor_kind == 0 && Floor_Clt_Product(cs, product);
        const Ec5CheckInputs in = Settings_Check_Inputs(cs);
        // Collected during the loop and written after it, so that the explanations do not break up
        // the rows of the table.
        std::string depths;
        for (int k = 0; k < 4; ++k) {
            const auto i = static_cast<std::size_t>(sides[k]);
            // A side that is not exposed gets neither a row nor a depth explanation.
            if (!cs.fire_exposure[0][i]) continue;
            const bool prot = cs.fire_exposure[1][i] != 0, apart = cs.fire_exposure[2][i] != 0;
            // The dash texts are exactly as wide as the numbers they replace (10, 9 and 7
            // characters), which keeps the columns aligned. A new number format needs its dash
            // text changed too. Both t_f and k2 need a protected side with t_f entered apart.
            const std::string tch = prot ? Kav_Format_String("%10.2lf", cs.fire_durations_2[i]) : "      -   ";
            const std::string tf = prot && apart ? Kav_Format_String("%9.2lf", cs.fire_durations_3[i]) : "     -   ";
            const std::string k2 = prot && apart ? Kav_Format_String("%7.2lf", Fire_Side_K2(cs, i)) : "    -  ";
            // The side's stored value is only a starting point. It remains just for floor kind 0
            // when no CLT product was found; all other cases replace it.
            double d_ef = cs.fire_group4_values[i];
            if (clt) d_ef = Clt_Face_Charring_Depth(in, product, i);
            else if (cs.floor_kind != 0) d_ef = Floor_Side_Charring_Depth(in, i);
            // The second mark stands under "t_f = t_ch". It is an x only for a protected side
            // whose t_f was not entered apart; an unprotected side shows a dash in both mark
            // columns.
            ok &= put_text(s, Kav_Format_String(rows[k], prot ? "x" : "-", tch.c_str(), prot ? (apart ? "-" : "x") : "-", tf.c_str(),
                                           k2.c_str(), d_ef));
            if (clt) {
                // d_ef = d_char,n + k0 d0 with d0 = 7 mm (DIN EN 1995-1-2, 4.2.2).
                const CharringDepthParts parts =
                    Charring_Depth_Parts(d_ef, prot, cs.fire_duration, cs.fire_durations_2[i]);
                depths += Kav_Format_String("     %s: Abbrandtiefe d╬\\char,n╬r = %.2lf mm, d╬\\ef╬r = d╬\\char,n╬r + "
                                            "k╬\\0╬r d╬\\0╬r = %.2lf mm\n",
                                            names[k], parts.d_char, d_ef);
            }
        }
        if (!depths.empty()) ok &= put_text(s, depths);
    }
    return ok;
}

}  // namespace

// A null stream gives 0 at once. Otherwise the whole part is attempted even after a failed write,
// and the result reflects the collected write results; headings, bookmarks and the factor texts do
// not enter into it.
int Dru_Print_Check_Options(KavStream* s) {
    if (!s) return 0;
    const ComponentSettings& cs = Component_Settings();
    const bool ec5 = Design_Code_Is_EC5();
    const CheckParamPtrs p = Get_Check_Params();
    bool ok = true;
    Kav_Heading(s, 1, "%s", "Nachweise");
    KAV_setBookmark(s, 1, "Nachweisparameter");
    // The factors are printed only when the flag exists and is zero. A null pointer counts as "by
    // the code" and prints nothing.
    if (p.gamma_by_code && !*p.gamma_by_code) {
        Kav_Text(s, "%s", Cp850("   ╬bMaterialsicherheitsbeiwerte nicht nach Norm!╬r\n").c_str());
        Kav_Text(s, "%s",
                 Cp850(Kav_Format_String("   └╬\\M,ständig+vorüberg.╬r = %.2lf, └╬\\M,Erdb.╬r = %.2lf, "
                                         "└╬\\M,Außergew.╬r = %.2lf\n\n",
                                         value_of(p.gamma_m_persistent), value_of(p.gamma_m_earthquake),
                                         value_of(p.gamma_m_accidental)))
                     .c_str());
    }
    // The values are needed as well as the flag here, because five of them are read without
    // further tests, from permanent to very short load duration.
    if (p.kmod_by_code && !*p.kmod_by_code && p.kmod) {
        const auto& k = *p.kmod;
        Kav_Text(s, "%s", Cp850("   ╬bModifikationsbeiwerte nicht nach Norm!╬r\n").c_str());
        Kav_Text(s, "%s",
                 Cp850(Kav_Format_String("   k╬\\mod,ständig╬r = %.2lf, k╬\\mod,lang╬r = %.2lf, k╬\\mod,mittel╬r = "
                                         "%.2lf, k╬\\mod,kurz╬r = %.2lf, k╬\\mod,sehr kurz╬r = %.2lf\n\n",
                                         k[0], k[1], k[2], k[3], k[4]))
                     .c_str());
    }
    // Opens the block that the #END_OF_TEXT line closes after the loop and the vibration options.
    // An early return in between would leave that line out.
    ok &= s->Write("#SHOWTABLE\n0 0 0\n 0 0 -1 -1\n") >= 0;
    const NchwCheckSet* set = Nchw_Check_Set().get();
    int n = 0;
    // Without a check set the count is 0 and the loop is skipped, but the vibration block can
    // still be printed and is then number 1.
    const int count = set ? Count_CalcNchw(set) : 0;
    for (int i = 0; i < count; ++i) {
        const CalcNchw* check = Get_CalcNchw_At(set, i);
        if (!check || !Is_CalcNchw_Active(check)) continue;
        // Counts active checks only, so the printed numbers have no gaps: if the second of three
        // checks is inactive, the third is printed as 2.
        ++n;
        // The line prefix is one blank here.
        ok &= s->Write(Cp850(" \n ╬b  ") + Kav_Format_String("%d: ", n) + Kav_Plain_Text(check->head.name) +
                       Cp850("╬r\n")) >= 0;
        // With no flag given the limits are taken as those of the code, and kinds 122 and 123 then
        // print no limits.
        const bool by_code = p.limits_by_code ? *p.limits_by_code != 0 : true;
        // A kind not listed here still keeps its heading and its lists below; it only has no
        // option lines.
        switch (check->object_kind) {
        case 121:
        case 221: ok &= load_bearing_options(s, cs, ec5); break;
        case 124:
        case 224:
            ok &= put_text(s, Kav_Format_String("     Feuerwiderstandsdauer t╬\\f╬r = %.0lf min\n",
                                           static_cast<double>(cs.fire_duration)));
            ok &= fire_options(s, cs);
            break;
        case 122:
            // Kinds 122 and 123 share one set of limits in the check parameters: 122 uses entries
            // 0 and 1, 123 uses entry 2. The heads must stay matched to these indices.
            if (!by_code) {
                ok &= put_text(s, "     ╬bGrenzwerte für Verformungen nicht nach Norm!╬r\n");
                ok &= limit_pair(s, "     w╬\\Q,inst╬r ¾ l╬\\v╬r", value_of(p.limits.span[0]),
                                 value_of(p.limits.cantilever[0]));
                ok &= limit_pair(s, "     w╬\\fin╬r - w╬\\G,inst╬r ¾ l╬\\v╬r", value_of(p.limits.span[1]),
                                 value_of(p.limits.cantilever[1]));
            }
            break;
        case 123:
            if (!by_code) {
                ok &= put_text(s, "     ╬bGrenzwerte für Verformungen nicht nach Norm!╬r\n");
                ok &= limit_pair(s, "     w╬\\fin╬r - w╬\\0╬r ¾ l╬\\v╬r", value_of(p.limits.span[2]),
                                 value_of(p.limits.cantilever[2]));
            }
            break;
        // Unlike 122 and 123 this kind always states where its limits come from, and it reads the
        // user's limits from the component settings, not from the check parameters.
        case 222:
            if (cs.recommended_limits) {
                ok &= put_text(s, "     ╬bGrenzwerte für Verformungen entsprechend DIN EN 1995-1-1, Tab. 7.2!╬r\n");
            } else {
                ok &= put_text(s, "     ╬bGrenzwerte für Verformungen vom Benutzer definiert!╬r\n");
                ok &= limit_pair(s, "     w╬\\inst   ╬r ¾ l╬\\v╬r", cs.span_limits[0], cs.cantilever_limits[0]);
                ok &= limit_pair(s, "     w╬\\fin    ╬r ¾ l╬\\v╬r", cs.span_limits[1], cs.cantilever_limits[1]);
                ok &= limit_pair(s, "     w╬\\net,fin╬r ¾ l╬\\v╬r", cs.span_limits[2], cs.cantilever_limits[2]);
            }
            break;
        default: break;
        }
        // The check's lists under a prefix four blanks deeper.
        const std::string prefix = "     ";
        for (int k = 0; k < Count_CalcNchw_Lkom(check); ++k) {
            const CalcLkom* item = Get_CalcNchw_Lkom(check, k);
            if (!item) continue;
            std::string text = Kav_Format_String("Extremierung %d: ", item->head.value) + item->head.name;
            // Caps the text at 199 characters before the colon test below, so that test sees the
            // shortened text.
            text.resize(std::min<std::size_t>(text.size(), 199));
            // An empty name leaves the text ending in ": ", as in "Extremierung 3: ". The colon is
            // then blanked so that it does not announce a name that is missing.
            if (text.size() >= 2 && text[text.size() - 2] == ':') text[text.size() - 2] = ' ';
            ok &= s->Write(prefix + Kav_Plain_Text(text) + "\n") >= 0;
        }
        for (int k = 0; k < Count_CalcNchw_Extr(check); ++k) {
            const CalcExtr* item = Get_CalcNchw_Extr(check, k);
            if (!item) continue;
            const std::string text = Kav_Format_String("Lastkollektiv %d: ", item->head.value) + item->head.name;
            ok &= s->Write(prefix + Kav_Plain_Text(text) + "\n") >= 0;
            const auto& entry_text = Check_Option_Hooks().entry_text;
            // The number passed on is the position in the list plus one, so a null entry is
            // skipped but leaves a gap in the numbering. The hook's text goes through
            // Kav_Plain_Text here, while Collective_Entry_Text has already done that for the name.
            for (int e = 0; e < Count_CalcExtr_Entries(item); ++e)
                if (const CalcExtrEntry* entry = Get_CalcExtr_Entry(item, e))
                    ok &= s->Write(prefix + "   " +
                                   (entry_text ? Kav_Plain_Text(entry_text(e + 1, *entry))
                                               : Collective_Entry_Text(e + 1, *entry)) +
                                   "\n") >= 0;
        }
    }
    // The vibration check is switched on in the settings, not found in the check set, so it takes
    // the number after the last active check: with two of them it is 3.
    if (cs.vibration_check && cs.Component_Variant == VARIANT_FLOOR) ok &= vibration_options(s, cs, n + 1);
    ok &= s->Write("#END_OF_TEXT\n") >= 0;
    KAV_setBookmark(s, 15, nullptr);
    return ok ? 1 : 0;
}

// The byte \xCE is the ╬ markup sign already in code page 850, so the colour codes are joined on
// without Cp850 and only the words are converted. The finished string is ready for the stream;
// converting it again would misread that byte as UTF-8.
std::string Dru_Vibration_Not_Met_Text() {
    return Kav_Format_String("\xCE{C %d 255 0 0}", 1) + Cp850("╬HKriterium nicht erfüllt!!!") +
           Kav_Format_String("\xCE{C %d}", 768);
}
