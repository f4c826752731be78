// Floor vibration check: the limits of the chosen method, f1 and w by the
// chosen solution, and the evaluation into one utilisation U.

#include "checks/vibration_check.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/message_sink.h"
#include "checks/check_notes.h"
#include "model/settings.h"
#include "platform/codepage.h"

namespace {

// Runs the check in a fixed order: read the settings, test the mass, set the method's limits,
// refuse what cannot be judged, compute frequency and deflection, reduce them to ratios and
// publish. The shared floor vibration state carries the data between these steps, and its input,
// results and refusal are renewed at the start of a run. Showing a message also stores its text as
// the refusal, and publishing takes a non-empty refusal to mean that there are no results.
// Publishing follows both refused and completed runs, so results of an earlier run do not linger.
void Show_Vibration_Message(const std::string& text) {
    Floor_Vibration_State().refusal = text;
    const int slot = Open_Message_Slot();
    Set_Message_Slot_Title(slot, "Fehler");
    Collect_Message("%s", Cp850(text).c_str());
    Show_Current_Slot(0);
    Close_Message_Slot(slot);
}

// A refused check keeps no result: nothing half-computed (or not finite)
// reaches the diagrams or the print.
bool Refuse(std::array<double, 8>& values, const std::string& text) {
    Floor_Vibration_State().results = FloorVibrationResults{};
    values.fill(0.0);
    values[7] = VIBRATION_REFUSED;
    Show_Vibration_Message(text);
    // The stand-in utilisation is no result: the summary says why instead.
    Add_Check_Note(CheckGroup::Vibration, CheckNoteKind::Undetermined, text);
    // A refusal counts as a check that ran, with its outcome in the last value; false is kept for
    // a floor without mass.
    return true;
}

// Both tests are needed: infinity is greater than zero, and a division by zero upstream can
// produce it.
bool Finite_Positive(double x) { return std::isfinite(x) && x > 0; }

}  // namespace

// Must run once per set of results, because method 1 changes the deflection in r and a second call
// would double it again. The limits and the frequency are divisors, so the caller has to rule out
// a zero frequency first. Ratios that a path does not form stay 0.
double Evaluate_Floor_Vibration(int method, const FloorVibrationWork& work, FloorVibrationResults& r,
                                std::array<double, 8>& v) {
    v.fill(0.0);
    const double f = r.frequency, fmin = work.min_frequency, lim = work.stiffness_limit;
    double U = 0;
    if (method == 0) {
        const double w = r.deflection;
        if (f >= fmin) {
            const double Uf = fmin / f, Uw = w / lim;
            v[1] = Uf;
            v[3] = Uw;
            // Once w exceeds its limit, Uw is above 1 and the check has failed, so the velocity
            // ratio is left at 0. Otherwise the largest of the three counts: 0.8, 0.9 and 0.5 give
            // U = 0.9.
            if (w <= lim) {
                // Every criterion checked counts: the frequency, the
                // stiffness (7.3) and the unit-impulse velocity (7.4).
                const double Uv = r.velocity / r.velocity_limit;
                v[4] = Uv;
                U = std::max({Uf, Uw, Uv});
            } else {
                U = std::max(Uf, Uw);
            }
        } else {
            const double Uh = r.heel_velocity / r.heel_velocity_limit;
            v[5] = Uh;
            // A floor below the minimum frequency passes on the heel drop alone. If that fails,
            // the acceleration can raise U but not rescue the floor: Uh = 1.2 and Ua = 0.6 give
            // 1.2.
            if (Uh <= 1.0) {
                U = Uh;
            } else {
                const double Ua = r.acceleration / work.accel_limit;
                v[6] = Ua;
                U = std::max(Uh, Ua);
            }
        }
        // Replaces the frequency ratio stored above, so this slot agrees with U on both EC5 paths.
        v[1] = U;
    } else if (method == 1) {
        // the research report's stiffness criterion takes the deflection under 2 kN
        r.deflection *= 2.0;
        const double w = r.deflection;
        if (f >= fmin) {
            const double Uf = fmin / f, Uw = w / lim;
            v[0] = Uf;
            v[3] = Uw;
            // Here the frequency is sufficient, so the acceleration is not consulted.
            U = std::max(Uf, Uw);
        } else if (f < 4.5) {
            // With the minimum of 6 or 8 Hz that the check sets, this exceeds 6 / 4.5 = 1.33, so
            // such a floor fails whatever its stiffness.
            U = fmin / f;
            v[0] = U;
        } else {
            // Between 4.5 Hz and the minimum the acceleration decides first, and the stiffness
            // ratio is formed only if it is met. For f = 5 with a minimum of 6, an acceleration of
            // 0.04 against 0.1 and w = 0.8 against 1 give ratios 0.4 and 0.8, so U = 0.8.
            const double Ua = r.acceleration / work.accel_limit;
            v[0] = Ua;
            v[6] = Ua;
            if (r.acceleration > work.accel_limit) {
                U = Ua;
            } else {
                const double Uw = w / lim;
                v[3] = Uw;
                U = std::max(Ua, Uw);
            }
        }
    }
    v[2] = U;
    v[7] = U;
    return U;
}

VibrationResults& Vibration_Results() {
    static VibrationResults r;
    return r;
}

void Reset_Vibration_Results() { Vibration_Results() = VibrationResults{}; }

void Publish_Vibration_Results() {
    const FloorVibrationState& st = Floor_Vibration_State();
    const FloorVibrationResults& r = st.results;
    VibrationResults& v = Vibration_Results();
    // Starting from the defaults leaves each value not assigned below as not-a-number instead of a
    // stale figure.
    v = VibrationResults{};
    if (!st.refusal.empty()) {
        // Refused or without mass: nothing was computed.
        v.status = VIBRATION_NOT_DONE;
        v.refusal = st.refusal;
        return;
    }
    v.status = VIBRATION_COMPUTED;
    v.frequency = r.frequency;
    v.frequency_limit = st.work.min_frequency;
    v.w = r.deflection;
    v.w_limit = st.work.stiffness_limit;
    v.n40 = r.n40;
    v.v = r.velocity;
    v.v_limit = r.velocity_limit;
    v.heel_v = r.heel_velocity;
    v.heel_v_limit = r.heel_velocity_limit;
    v.single_joist_velocity = r.single_joist_velocity;
    // Without the single-joist velocity these inputs stay not-a-number, as the published velocity
    // does not rest on them.
    if (r.single_joist_velocity) {
        v.k = r.span_ratio_factor;
        v.span_ratio = r.span_ratio;
        v.span = r.longest_span;
        v.load_width = r.load_width;
        v.criteria_mass = r.criteria_mass;
    }
    v.a = r.acceleration;
    v.a_limit = st.work.accel_limit;
    v.ei_longitudinal = r.EIl;
    v.ei_transverse = r.EIq;
    v.mass = r.mass;
    v.b_ef = r.effective_width;
    v.screed_inertia = r.screed_I;
    v.plate_action = st.work.plate_action;
    // The two solutions fill separate groups, so the fields of the one not chosen keep their
    // not-a-number defaults.
    if (st.input.solution == 1) {
        // The closed forms: moduli [N/mm²], second moments [mm⁴/mm], the
        // span and plate factors.
        v.e_longitudinal = r.El;
        v.e_transverse = r.Eq;
        v.i_longitudinal = r.Il;
        v.i_transverse = r.Iq;
        v.k_f = r.span_factor;
        v.alpha = r.ratio_term;
        v.f_alpha = r.plate_factor;
    } else if (st.input.solution == 0) {
        v.x_max_f = r.max_load_x;
        v.x_max_w = r.max_defl_x;
        v.w_max = r.max_deflection;
    }
}

namespace {

bool Run_Floor_Vibration_Check(std::array<double, 8>& values) {
    values.fill(0.0);
    FloorVibrationState& st = Floor_Vibration_State();
    st.results = FloorVibrationResults{};
    st.refusal.clear();
    st.plate_too_large = false;
    st.input = Floor_Vibration_Input(Component_Settings());
    const FloorVibrationInput& in = st.input;

    // Comes before the refusals, so a floor without mass returns false and zeros even if it would
    // also be refused for another reason.
    if (!Sum_Floor_Loads(nullptr, nullptr, in.quasi_permanent)) {
        const char* text = "Schwingnachweis kann nicht geführt werden, da keine Eigengewichtsmasse vorhanden ist";
        Show_Vibration_Message(text);
        // Nothing computed and no flag set; the check was asked for all the
        // same, so the summary must not call the floor's checks met.
        Add_Check_Note(CheckGroup::Vibration, CheckNoteKind::Undetermined, text);
        return false;
    }

    // the method's limits and the effective switches: working values only
    FloorVibrationWork& work = st.work;
    work = FloorVibrationWork{};
    work.stiffness_limit = in.stiffness_limit;
    work.continuity = in.continuity;
    // Plate action comes from the screed, so it is dropped when the screed's stiffness is not
    // counted.
    work.plate_action = in.screed_stiffness ? in.plate_action : 0;
    if (in.method == 0) {
        work.min_frequency = 8.0;
    } else if (in.method == 1) {
        const bool between_units = in.floor_use == 0;
        // Replaces the entered limit in the working values; it applies to the deflection doubled
        // during the evaluation.
        work.stiffness_limit = between_units ? 0.5 : 1.0;
        work.min_frequency = between_units ? 8.0 : 6.0;
        work.accel_limit = between_units ? 0.05 : 0.1;
        work.continuity = 0;
    }

    if (in.floor_kind == 1)
        return Refuse(values, "Schwingnachweis kann für Brettstapeldecken nicht geführt werden, da kein "
                              "Steifigkeitsmodell vorhanden ist");
    // Without damping the velocity limits b^(f ζ - 1) lose their meaning and
    // the resonance acceleration has no bound: no criterion can be judged.
    if (!Finite_Positive(in.damping))
        return Refuse(values, "Schwingnachweis kann nicht geführt werden, da der modale Dämpfungsgrad null ist");
    // Written as a negated range so that not-a-number is refused too. Method 1 brings its own
    // limit and skips this test.
    if (in.method == 0 && !(in.stiffness_limit >= 0.5 && in.stiffness_limit <= 4.0))
        return Refuse(values, "Schwingnachweis kann nicht geführt werden, da der Wert a nach DIN EN 1995-1-1, "
                              "Bild 7.2 zwischen 0,5 und 4 mm/kN liegen muss");

    FloorVibrationResults& r = st.results;
    // Another solution number computes nothing; the frequency stays 0 and the degenerate test
    // below refuses it.
    if (in.solution == 1)
        Calc_Vibration_Approximation();
    else if (in.solution == 0)
        Calc_Vibration_Plate_Model(&r.frequency, &r.deflection, in.quasi_permanent);

    // Asked before the degenerate test, so that the message names the size of the floor and not a
    // missing stiffness.
    if (st.plate_too_large)
        return Refuse(values, "Schwingnachweis kann mit der numerischen Lösung nicht geführt werden, da die Decke zu "
                              "viele Balken oder Felder hat (Näherungsverfahren wählen)");
    const FloorSpans spans = Floor_Spans();
    // The criteria may already have divided by a zero width or span at this point, so inputs and
    // results are both tested before the evaluation uses them.
    const bool degenerate = !Finite_Positive(spans.total) || !Finite_Positive(spans.shortest) ||
                            !Finite_Positive(in.room_width) || !Finite_Positive(r.frequency) ||
                            !Finite_Positive(r.deflection) || !Finite_Positive(r.criteria_mass);
    const std::string degenerate_text =
        "Schwingnachweis kann nicht geführt werden, da Steifigkeit, Masse, Raumbreite oder Spannweite der Decke "
        "null ist";
    if (degenerate) return Refuse(values, degenerate_text);

    Evaluate_Floor_Vibration(in.method, work, r, values);
    // A maximum can hide a not-a-number ratio, since comparisons with it are false. The separate
    // ratios are stored in values, so this loop still finds it.
    for (double x : values)
        if (!std::isfinite(x)) return Refuse(values, degenerate_text);
    return true;
}

}  // namespace

bool Nchw_Floor_Vibration_Check(std::array<double, 8>& values) {
    const bool ran = Run_Floor_Vibration_Check(values);
    Publish_Vibration_Results();
    return ran;
}
