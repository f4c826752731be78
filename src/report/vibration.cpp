// The floor-vibration check of floors in the result part: the natural frequency
// against its limit, then the criteria of the chosen method, each a heading,
// optional intermediate values and one line setting the value against its limit
// with a coloured verdict; the overall verdict last.

#include "report/vibration.h"

#include <cmath>
#include <cstdarg>
#include <string>

#include "model/settings.h"
#include "platform/codepage.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/bearing_print.h"
#include "report/report_tables.h"

namespace {

// The module switch that empties every verdict text (off at start).
bool Plain_Verdicts = false;

// The text goes through a "%s" format, so a percent sign inside it is printed as it stands. It has
// to be in code page 850 already.
void line(KavStream* f, const std::string& cp850) { Kav_Text(f, "%s", cp850.c_str()); }

// Raw single bytes of the print encoding, not UTF-8. They are therefore handed to Report_Format as
// %s arguments instead of being written into its UTF-8 format texts. The first two stand between a
// value and its limit, kPointer between a statement and its consequence.
const std::string kLe = "\xF3", kGe = "\xF2", kPointer = "\x88";

}  // namespace

// The switch holds for the whole module until it is set again. It empties the verdict texts, marks
// and messages; the relation signs of Dru_Greater_Sign and Dru_Less_Sign do not ask for it and
// keep their red.
void Dru_Set_Plain_Verdicts(bool on) { Plain_Verdicts = on; }
// Gives "\xCE{C 1 0 128 0}": the byte \xCE, which is ╬ in code page 850, opens a print code here
// as ╬ does in the UTF-8 formats below. In such literals the character after \xCE must not be a
// hex digit, or the compiler takes it into the escape.
std::string Dru_Green_Code() { return Kav_Format_String("\xCE{C %d 0 128 0}", 1); }
std::string Dru_Blue_Code() { return Kav_Format_String("\xCE{C %d 0 0 255}", 1); }
std::string Dru_Red_Code() { return Kav_Format_String("\xCE{C %d 255 0 0}", 1); }
// Closes a coloured passage; unlike the opening codes it carries no colour triple. Every function
// here that opens a colour for a text appends it.
std::string Dru_Colour_End() { return Kav_Format_String("\xCE{C %d}", 768); }
// With plain verdicts the result is empty, so a criterion line then ends after its pointer sign.
std::string Dru_Criterion_Met_Text() {
    return Plain_Verdicts ? "" : Dru_Blue_Code() + Cp850("╬HKriterium erfüllt!") + Dru_Colour_End();
}
// Also stands in for an overlong text in Dru_Red_Message.
std::string Dru_Criterion_Not_Met_Text() {
    return Plain_Verdicts ? "" : Dru_Red_Code() + Cp850("╬HKriterium nicht erfüllt!!!") + Dru_Colour_End();
}
std::string Dru_Red_Marks() { return Plain_Verdicts ? "" : Dru_Red_Code() + "\xCEH!!" + Dru_Colour_End(); }
std::string Dru_Green_Marks() { return Plain_Verdicts ? "" : Dru_Green_Code() + "\xCEH!!" + Dru_Colour_End(); }
// The text is inserted without conversion, so the caller passes code page 850. The length is
// counted in bytes: 200 are still printed, 201 give the general "not met" text instead.
std::string Dru_Red_Message(const std::string& text) {
    if (Plain_Verdicts) return "";
    if (text.size() > 200) return Dru_Criterion_Not_Met_Text();
    return Dru_Red_Code() + "\xCEH" + text + " !!" + Dru_Colour_End();
}
std::string Dru_Greater_Sign(double v, double limit) {
    if (v < limit - 0.001) return "<";
    if (v <= limit + 0.001) return "=";
    return Dru_Red_Code() + "\xCEH>\xCEr" + Dru_Colour_End();
}
std::string Dru_Less_Sign(double v, double limit) {
    if (v > limit + 0.001) return ">";
    if (v >= limit - 0.001) return "=";
    return Dru_Red_Code() + "\xCEH<\xCEr" + Dru_Colour_End();
}

std::string Vibration_Research_Report() {
    // Printed without its authors: no source for them is named in data/SOURCES.md.
    return Cp850("\"Schwingungs- und Dämpfungsverhalten von Holz- und Holz-Beton-Verbunddecken\"");
}

namespace {

// Set while a print states a value the check did not compute: the check is
// then reported as not done, never as met.
bool g_missing = false;

// NaN and both infinities count as not computed.
bool known(double x) { return std::isfinite(x); }

// A value with its format (number and unit, code page 850 after the
// conversion), or the note that the check did not compute it.
std::string val(const char* utf8_format, double x) {
    // The note replaces number and unit together. The flag outlives the line, so one missing
    // intermediate value is enough to turn the overall verdict into "not done".
    if (!known(x)) {
        g_missing = true;
        return Cp850("nicht berechnet");
    }
    return Report_Format(utf8_format, x);
}

// The line of a criterion whose values are missing; `what` is the value's
// name in UTF-8 (with its print codes, such as the subscript of f_e).
int not_done(KavStream* f, const char* what) {
    // The returned 0 looks like "not met" to the caller; g_missing carries the difference to the
    // overall verdict. The name is converted separately because it enters the format as an
    // argument.
    g_missing = true;
    line(f, Report_Format("%s nicht berechnet %s Kriterium nicht geführt!", Cp850(what).c_str(), kPointer.c_str()));
    return 0;
}

// The transverse stiffness EI_quer as the check takes it. A joist floor
// whose screed (or board) is not counted across the joists has none: its
// velocity is then that of one joist alone, and the value is stated as taken
// so, with the reason on a line of its own (`transverse_reason`).
std::string ei_transverse(const VibrationResults& r) {
    // The stored stiffness is not looked at in this case, so a missing one does not mark the check
    // as not done.
    if (r.single_joist_velocity) return Report_Format("EI╬\\quer╬r = 0 angesetzt");
    return Report_Format("EI╬\\quer╬r = ") + val("%.6lf MNm²/m", r.ei_transverse);
}
void transverse_reason(KavStream* f, const VibrationResults& r, const ComponentSettings& cs) {
    if (!r.single_joist_velocity) return;
    // The thickness is named only when it is positive: 50 gives " (t = 50 mm)".
    const std::string board = cs.screed_thickness > 0 ? Report_Format(" (t = %.0lf mm)", cs.screed_thickness) : std::string();
    // The first reason that applies is named: the screed stiffness not counted, then the plate
    // action not counted. With both counted, the remaining reason is a screed without bending
    // stiffness, stated without the thickness.
    const std::string why = !cs.screed_stiffness
                                ? Report_Format("die Steifigkeit des Estrichs") + board + Report_Format(" ist nicht berücksichtigt")
                            : !r.plate_action
                                ? Report_Format("die Plattenwirkung des Estrichs") + board +
                                      Report_Format(" (Steifigkeit in Querrichtung) ist nicht berücksichtigt")
                                : Report_Format("der Estrich hat keine Biegesteifigkeit");
    line(f, Report_Format("EI╬\\quer╬r = 0: Balkendecke, ") + why +
                Report_Format("; ohne Quersteifigkeit trägt ein Balken allein (Einheitsimpulsgeschwindigkeit für einen "
                    "Balken)"));
}

}  // namespace

// Returns 1 when the deflection keeps its limit, 0 when it exceeds it or is missing. The code
// decides only whether the intermediate values are printed.
int Dru_Print_Stiffness_Criterion(KavStream* f, int code, const char* label) {
    const VibrationResults& r = Vibration_Results();
    const int solution = Component_Settings().vibration_solution;
    // A null label becomes an empty one, since a std::string must not be built from a null
    // pointer.
    const std::string lab = label ? label : "";
    Kav_Heading(f, 2, "%s", "Steifigkeitskriterium");
    if (code == VIBRATION_EXPLAIN_CODE) {
        // The effective width belongs to solution 1, the two positions and the largest deflection
        // to solution 0; another solution prints neither. The positions are divided by 100 for
        // metres, so 250 is printed as 2.500 m.
        if (solution == 1) line(f, Report_Format("b╬\\ef╬r = ") + val("%.3lf m", r.b_ef));
        else if (solution == 0)
            line(f, Report_Format("x╬\\max F╬r = ") + val("%.3lf m", r.x_max_f / 100) + Report_Format(", x╬\\max w╬r = ") +
                        val("%.3lf m", r.x_max_w / 100) + " " + kPointer + Report_Format(" w╬\\max╬r = ") +
                        val("%.3lf mm", r.w_max));
    }
    if (!known(r.w) || !known(r.w_limit)) return not_done(f, lab.c_str());
    // Equality is met. The unrounded values decide, while the line shows two decimals for w and
    // one for the limit: 0.504 against 0.5 is not met though it prints as 0.50.
    if (r.w_limit >= r.w) {
        line(f, Report_Format("%s = %.2lf mm %s w╬\\grenz╬r = %.1lf mm %s %s", lab.c_str(), r.w, kLe.c_str(), r.w_limit,
                    kPointer.c_str(), Dru_Criterion_Met_Text().c_str()));
        return 1;
    }
    line(f, Report_Format("%s = %.2lf mm > w╬\\grenz╬r = %.1lf mm %s %s", lab.c_str(), r.w, r.w_limit, kPointer.c_str(),
                Dru_Criterion_Not_Met_Text().c_str()));
    return 0;
}

// Returns 1 or 0 like the stiffness criterion. When n40 is missing but v is known, n40 is left out
// without marking the check as not done; when both are missing it is stated as not computed.
int Dru_Print_Unit_Impulse_Criterion(KavStream* f, int code) {
    const VibrationResults& r = Vibration_Results();
    Kav_Heading(f, 2, "%s", "Einheitsimpulsgeschwindigkeit");
    // n40 enters v by DIN EN 1995-1-1 (7.6); a joist floor without
    // transverse stiffness takes v without it, and n40 is not stated.
    if (code == VIBRATION_EXPLAIN_CODE && !r.single_joist_velocity && (known(r.n40) || !known(r.v)))
        line(f, Report_Format("n╬\\40╬r = ") + val("%.4lf", r.n40));
    // This has to precede the comparison: with a NaN the comparison would be false and the
    // criterion would be reported as not met.
    if (!known(r.v) || !known(r.v_limit)) return not_done(f, "v");
    // Both velocities are held in m/s and multiplied by 1000 for print: 0.0123 appears as 12.300
    // mm/s.
    const bool met = r.v_limit >= r.v;
    if (met)
        line(f, Report_Format("v = %.3lf mm/s %s v╬\\grenz╬r = %.3lf mm/s %s %s", 1000 * r.v, kLe.c_str(), 1000 * r.v_limit,
                    kPointer.c_str(), Dru_Criterion_Met_Text().c_str()));
    else
        line(f, Report_Format("v = %.3lf mm/s > v╬\\grenz╬r = %.3lf mm/s %s %s", 1000 * r.v, 1000 * r.v_limit,
                    kPointer.c_str(), Dru_Criterion_Not_Met_Text().c_str()));
    // The program's own model beside the verdict: one joist without the
    // floor's transverse distribution, not (7.6) over the floor's width;
    // and the values it rests on, k named.
    if (r.single_joist_velocity) {
        line(f, Report_Format("v für einen Balken ohne Quersteifigkeit: v = 1/(k m w╬\\L╬r L/2 + 50), nicht nach "
                    "DIN EN 1995-1-1, (7.6) über die Deckenbreite"));
        // These values are stated after the verdict line. One that is missing leaves the returned
        // result as it is but still turns the overall verdict into "not done".
        line(f, Report_Format("k = ") + val("%.3lf", r.k) + Report_Format(" (Beiwert des Stützweitenverhältnisses L╬\\min╬r/L = ") +
                    val("%.2lf", r.span_ratio) + Report_Format("), m = ") + val("%.1lf kg/m╬/2╬r", r.criteria_mass) +
                    Report_Format(", w╬\\L╬r = ") + val("%.3lf m", r.load_width) + Report_Format(", L = ") + val("%.2lf m", r.span));
    }
    return met ? 1 : 0;
}

// When the velocity is met, the acceleration is stated as well, as information: it does not change
// the returned 1. When it is not met, the acceleration is left to
// Dru_Print_Acceleration_Criterion.
int Dru_Print_Heel_Impact_Criterion(KavStream* f) {
    const VibrationResults& r = Vibration_Results();
    Kav_Heading(f, 2, "%s", "Fersenauftritt");
    if (!known(r.heel_v) || !known(r.heel_v_limit)) return not_done(f, "v");
    if (r.heel_v_limit >= r.heel_v) {
        line(f, Report_Format("v = %.3lf mm/s %s v╬\\grenz╬r = %.3lf mm/s %s %s", 1000 * r.heel_v, kLe.c_str(),
                    1000 * r.heel_v_limit, kPointer.c_str(), Dru_Criterion_Met_Text().c_str()));
        Kav_Heading(f, 2, "%s", "Beschleunigung/Resonanz");
        // val prints the note and sets g_missing, so a missing acceleration here withdraws the
        // overall verdict although the velocity is met.
        if (!known(r.a)) line(f, Report_Format("a = ") + val("%.6lf m/s²", r.a));
        else if (r.a < 0.3) line(f, Report_Format("a = %.6lf m/s² < 0.3 m/s² %s Wohlbefinden", r.a, kPointer.c_str()));
        else line(f, Report_Format("a = %.6lf m/s² > 0.3 m/s² %s Spürbar, nicht störend", r.a, kPointer.c_str()));
        return 1;
    }
    line(f, Report_Format("v = %.3lf mm/s > v╬\\grenz╬r = %.3lf mm/s %s %s", 1000 * r.heel_v, 1000 * r.heel_v_limit,
                kPointer.c_str(), Dru_Criterion_Not_Met_Text().c_str()));
    return 0;
}

int Dru_Print_Acceleration_Criterion(KavStream* f) {
    const VibrationResults& r = Vibration_Results();
    Kav_Heading(f, 2, "%s", "Beschleunigung/Resonanz");
    if (!known(r.a) || !known(r.a_limit)) return not_done(f, "a");
    // The limit a_limit decides the result; 0.3 only chooses the wording. With a limit of 0.4, a =
    // 0.35 is met and described as noticeable but not disturbing.
    if (r.a_limit >= r.a) {
        if (r.a < 0.3) line(f, Report_Format("a = %.4lf m/s² < 0.3 m/s² %s Wohlbefinden", r.a, kPointer.c_str()));
        else line(f, Report_Format("a = %.4lf m/s² > 0.3 m/s² %s Spürbar, nicht störend", r.a, kPointer.c_str()));
        return 1;
    }
    // The acceleration above its limit, as the relation stands.
    line(f, Report_Format("a = %.4lf m/s² > a╬\\grenz╬r = %.4lf m/s² %s %s", r.a, r.a_limit, kPointer.c_str(),
                Dru_Criterion_Not_Met_Text().c_str()));
    return 0;
}

// Prints frequency, criteria and overall verdict in that order. The criterion functions both print
// and return their result, so the order and short-circuiting of their calls determine what appears
// in the report.
void Dru_Print_Vibration_Check(KavStream* f, int code) {
    const ComponentSettings& cs = Component_Settings();
    if (!f || !cs.vibration_check || cs.Component_Variant != VARIANT_FLOOR) return;
    const VibrationResults& r = Vibration_Results();
    const bool explain = code == VIBRATION_EXPLAIN_CODE;
    // Cleared for each print, because the flag is module-wide and would otherwise carry a missing
    // value over from an earlier one.
    g_missing = false;
    Plot_Enable_Colour(1);
    if (explain) {
        line(f, Report_Format("Anmerkung: auch wenn einzelne Kriterien nicht erfüllt sind, kann der Gesamtnachweis erbracht sein"));
        Kav_Heading(f, 2, "%s", "Eigenfrequenz");
        if (cs.vibration_solution == 1) {
            // Both second moments per metre of floor width.
            line(f, Report_Format("E╬\\längs╬r = ") + val("%.0lf N/mm²", r.e_longitudinal) + Report_Format(", I╬\\längs╬r = ") +
                        val("%.0lf mm╬/4╬r", r.i_longitudinal * 1000) + Report_Format(", E╬\\quer╬r = ") +
                        val("%.0lf N/mm²", r.e_transverse) + Report_Format(", I╬\\quer╬r = ") +
                        val("%.0lf mm╬/4╬r", r.i_transverse * 1000) + Report_Format(", m = ") + val("%.1lf kG/m╬/2╬r", r.mass));
            // The line is dropped only when both stiffnesses are known and neither exceeds
            // 0.00001. An unknown one forces the line, so that val can state it and set g_missing.
            if (!known(r.ei_longitudinal) || !known(r.ei_transverse) || r.ei_longitudinal > 0.00001 ||
                r.ei_transverse > 0.00001)
                line(f, Report_Format("EI╬\\längs╬r = ") + val("%.6lf MNm²/m", r.ei_longitudinal) + Report_Format(", ") +
                            ei_transverse(r));
            // Stands outside the condition above, so the reason is given even when the stiffness
            // line is dropped.
            transverse_reason(f, r, cs);
            line(f, Report_Format("k╬\\f╬r = ") + val("%.3lf", r.k_f) + Report_Format(", b╬\\ef╬r = ") + val("%.3lf", r.b_ef) +
                        Report_Format(", ║ = ") + val("%.3lf", r.alpha) + " " + kPointer + Report_Format(" f(║) = ") + val("%.3lf", r.f_alpha));
        } else if (cs.vibration_solution == 0) {
            // The mass is multiplied by 100 here but printed unscaled under solution 1, so the
            // scale of the field depends on the solution: 2.5 appears here as 250.0.
            line(f, Report_Format("EI╬\\längs╬r = ") + val("%.6lf MNm²/m", r.ei_longitudinal) + Report_Format(", ") + ei_transverse(r) +
                        Report_Format(", m = ") + val("%.1lf kG/m╬/2╬r", r.mass * 100));
            transverse_reason(f, r, cs);
        }
    } else {
        Kav_Heading(f, 2, "%s", "Eigenfrequenz");
    }
    // Comes before the frequency test so that the reason is still printed when the check ends
    // there.
    if (!r.refusal.empty()) line(f, Cp850(r.refusal));
    // Without the frequency or its limit the branch below cannot be chosen, so no criterion is
    // printed and the verdict is given at once.
    if (!known(r.frequency) || !known(r.frequency_limit)) {
        not_done(f, "f╬\\e╬r");
        Kav_Text_Highlight(f, "%s", Cp850("Nachweis nicht geführt!").c_str());
        return;
    }
    bool met = false;
    // A frequency equal to the limit takes the upper branch.
    const bool high = r.frequency >= r.frequency_limit;
    if (cs.vibration_method == 0) {
        if (high) {
            line(f, Report_Format("f╬\\e╬r = %.3lf Hz %s f╬\\e╬r = %.0lf Hz %s %s", r.frequency, kGe.c_str(), r.frequency_limit,
                        kPointer.c_str(), Dru_Criterion_Met_Text().c_str()));
            // The results of these calls are not used; they show the figures of the criteria. A
            // missing value among them still sets g_missing and so reaches the overall verdict.
            if (explain) {
                Dru_Print_Unit_Impulse_Criterion(f, VIBRATION_EXPLAIN_CODE);
                Dru_Print_Heel_Impact_Criterion(f);
                Dru_Print_Acceleration_Criterion(f);
            }
            // Both criteria are needed. If the stiffness is not met or not done, the unit impulse
            // is not called from here.
            met = Dru_Print_Stiffness_Criterion(f, code, "w(1kN)") && Dru_Print_Unit_Impulse_Criterion(f, code);
        } else {
            line(f, Report_Format("f╬\\e╬r = %.3lf Hz < f╬\\min╬r = %.0lf Hz %s Besondere Untersuchung\n", r.frequency,
                        r.frequency_limit, kPointer.c_str()));
            if (explain) {
                Dru_Print_Stiffness_Criterion(f, VIBRATION_EXPLAIN_CODE, "w(1kN)");
                Dru_Print_Unit_Impulse_Criterion(f, VIBRATION_EXPLAIN_CODE);
            }
            // Either criterion is enough, and the acceleration is printed only when the heel
            // impact gives 0. If that 0 came from a missing value, a met acceleration does not
            // help, since g_missing takes precedence in the verdict.
            met = Dru_Print_Heel_Impact_Criterion(f) || Dru_Print_Acceleration_Criterion(f);
        }
    } else if (cs.vibration_method == 1) {
        // Shared by both ways method 1 can succeed. The stiffness alone decides; the construction
        // requirements follow only when it is met.
        auto from_stiffness = [&]() {
            if (!Dru_Print_Stiffness_Criterion(f, code, "w(2kN)")) return false;
            Kav_Heading(f, 2, "%s", "Konstruktive Anforderungen");
            line(f, Report_Format("Schwimmende Lagerung des Estrichs ist unbedingt erforderlich!"));
            if (explain) {
                line(f, "Nach [" + Vibration_Research_Report() + Report_Format("], TU München 2010 gilt:"));
                line(f, Report_Format("Nassestriche sind aufgrund ihrer höheren Masse und höheren Steifigkeit gegenüber "));
                line(f, Report_Format("Trockenestrichen günstiger zu bewerten, was das Schwingungsverhalten der Decken betrifft."));
                line(f, Report_Format("Eine (möglichst schwere) Schüttung verbessert das Schwingungsverhalten."));
                line(f, Report_Format("Je schwerer die Schüttung, desto größer die Verbesserung der subjektiven Bewertung. Als"));
                line(f, Report_Format("schwere Schüttung werden Schüttungen mit einem Flächengewicht von mindestens 60 kg/m² "
                            "bezeichnet."));
            }
            return true;
        };
        if (high) {
            line(f, Report_Format("f╬\\e╬r = %.3lf Hz %s f╬\\e╬r = %.0lf Hz %s %s", r.frequency, kGe.c_str(), r.frequency_limit,
                        kPointer.c_str(), Dru_Criterion_Met_Text().c_str()));
            met = from_stiffness();
        } else {
            line(f, Report_Format("f╬\\e╬r = %.3lf Hz < f╬\\min╬r = %.0lf Hz %s Genauere Untersuchung", r.frequency,
                        r.frequency_limit, kPointer.c_str()));
            // Below 4.5 Hz the acceleration is not considered and met stays false. With a limit of
            // 8 Hz, 4.2 Hz ends here, while 6.2 Hz goes on to the acceleration and, if that is
            // kept, to the stiffness.
            if (r.frequency < 4.5) {
                line(f, Report_Format("f╬\\e╬r = %.3lf Hz < f╬\\e╬r = 4.5 Hz", r.frequency));
            } else if (!known(r.a) || !known(r.a_limit)) {
                // Tested before the comparison with the limit: a NaN is never greater, so it would
                // otherwise fall into the last branch and be printed as met.
                not_done(f, "a");
            } else if (r.a > r.a_limit) {
                line(f, Report_Format("f╬\\e╬r = %.3lf Hz %s f╬\\min╬r = 4.5 Hz und\na = %.5lf m/s² > a╬\\grenz╬r = %.2lf m/s² %s %s",
                            r.frequency, kGe.c_str(), r.a, r.a_limit, kPointer.c_str(),
                            Dru_Criterion_Not_Met_Text().c_str()));
            } else {
                line(f, Report_Format("f╬\\e╬r = %.3lf Hz %s f╬\\min╬r = 4.5 Hz und\na = %.5lf m/s² %s a╬\\grenz╬r = %.2lf m/s² %s %s",
                            r.frequency, kGe.c_str(), r.a, kLe.c_str(), r.a_limit, kPointer.c_str(),
                            Dru_Criterion_Met_Text().c_str()));
                // The kept acceleration only opens the way; the stiffness still has to be met.
                met = from_stiffness();
            }
        }
    } else {
        // For another method the heading and any lines above are already printed, but no overall
        // verdict follows.
        return;
    }
    // A value the check did not compute leaves the check not done, whatever
    // the criteria before it gave.
    const char* verdict = g_missing ? "Nachweis nicht geführt!" : met ? "Nachweis erfüllt!" : "Nachweis nicht erfüllt!";
    Kav_Text_Highlight(f, "%s", Cp850(verdict).c_str());
}

void Dru_Print_Bearing_Pressure_If_Enabled(KavStream* f) {
    const ComponentSettings& cs = Component_Settings();
    // Both switches are needed: the bearing check alone prints nothing while the ultimate limit
    // state check is off.
    if (cs.uls_check && cs.bearing_check) Dru_Print_Bearing_Pressure(f);
}
