// The print list of the component: the input part, the result part included
// from its own file, the bearing-pressure check, the summary of all
// utilisations with the verdict, the detail check points of built-up sections
// and CLT floors, the connection messages and the messages of the calculation,
// in this order.

#include "report/print_list.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/component_files.h"
#include "calc/bar_input.h"
#include "calc/calc_driver.h"
#include "calc/calc_protocol.h"
#include "checks/check_notes.h"
#include "checks/check_runs.h"
#include "checks/fire_chapter_lines.h"
#include "checks/reinforcement_fire.h"
#include "checks/utilisation_rows.h"
#include "connections/conn_messages.h"
#include "diagrams/result_chapters.h"
#include "model/norm.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "nad/nad_set.h"
#include "nad/nad_set_checks.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "printlist/kav_blocks.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/built_up.h"
#include "report/clt_point.h"
#include "report/vibration.h"
#include "report/notch_print.h"
#include "report/input_data.h"
#include "report/system_graphic.h"
#include "views/beam_view.h"

PrintListRun& Print_List_Run() {
    static PrintListRun run;
    return run;
}

void Reset_Print_List_Run() { Print_List_Run() = PrintListRun{}; }

namespace {

// The largest value; NaN when any value is not a number, so that it can
// never pass as met (every comparison with NaN is false).
double largest(std::span<const double> a, int n, double start = 0.0) {
    double m = start;
    const std::size_t count = std::min(a.size(), static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        if (std::isnan(a[i])) return a[i];
        m = std::max(m, a[i]);
    }
    return m;
}

double beam_max(const ResultBuffer& b, int type) {
    const ResultBlock* block = b.Block(type);
    if (!block || block->Max_Beam() >= block->Count()) return 0.0;
    return largest((*block)[block->Max_Beam()], b.n_b);
}

double condition_max(const ResultBuffer& b, int type) {
    const ResultBlock* block = b.Block(type);
    if (!block || block->Max_Condition() >= block->Count()) return 0.0;
    return largest((*block)[block->Max_Condition()], b.n_c);
}

// The largest utilisation of the bearing-pressure check over the support points.
double bearing_pressure_max(const ResultBuffer& b, int type) {
    const ResultBlock* block = b.Block(type);
    if (!block || block->Is_Deflection() || SUPPORT_UTILISATION >= block->Count()) return 0.0;
    return largest((*block)[SUPPORT_UTILISATION], b.n_s);
}

}  // namespace

std::vector<CheckMessage> Check_Message_Table() {
    std::vector<CheckMessage> messages;
    for (const ConnMessageEntry& e : Conn_Message_Register().entries) {
        if (messages.size() >= static_cast<std::size_t>(CONN_MESSAGE_CAPACITY)) break;
        messages.push_back(CheckMessage{e.code, e.key, e.location, e.component});
    }
    return messages;
}

double Max_Bearing_Pressure_Utilisation() {
    const CheckRunState& runs = Check_Run_State();
    const bool ec5 = Design_Code_Is_EC5();
    return bearing_pressure_max(ec5 ? runs.EC5_Results : runs.Din1052_Results,
                                ec5 ? CHECK_TYPE_EC5_ULS : CHECK_TYPE_DIN_ULS);
}

namespace {

void text_line(KavStream* file, const char* utf8) { Kav_Text(file, "%s", Cp850(utf8).c_str()); }

void failed_line(KavStream* file, const char* utf8_check, double u) {
    const std::string line = Cp850(" ╬b") + Cp850(utf8_check) + Kav_Format_String(" (u = %.3lf) ", u) +
                             Cp850("nicht erfüllt!");
    Kav_Text(file, "%s", line.c_str());
}

std::string part_name(int part) {
    const char* name = Get_Part_Name(part);
    return name ? name : "";
}

void message_list(KavStream* file, const std::vector<CheckMessage>& messages, int variant) {
    Kav_Heading(file, 1, "%s", "Fehlermeldungen");
    for (const CheckMessage& m : messages) {
        const std::string text = Get_Connection_Error_Text(m.code);
        const std::string part = part_name(m.part_index);
        if (m.code == 110) {
            Kav_Text(file, "%san Stab %d, %s (%s)", text.c_str(), m.bar_number, part.c_str(),
                     m.detail == -1 ? "Anfang" : "Ende");
        } else if (m.code == 22 || m.code == 23) {
            if (variant == VARIANT_REINFORCED_BEAM)
                Kav_Text(file, "%san Stab %d, %d'tes Verbindungsmittelspalte (%s)", text.c_str(), m.bar_number,
                         m.detail, part.c_str());
            else
                Kav_Text(file, "%san Stab %d (%s)", text.c_str(), m.bar_number, part.c_str());
        } else if (m.code == 124 && variant == VARIANT_BUILT_UP) {
            Kav_Text(file, "%s an Stab %d", text.c_str(), m.bar_number);
        }
    }
}

void detail_points(KavStream* file, int variant, const ComponentSettings& cs) {
    const std::vector<CheckMessage> messages = Check_Message_Table();
    if (variant == VARIANT_REINFORCED_BEAM) {
        if (!messages.empty()) message_list(file, messages, variant);
    } else if (variant == VARIANT_BUILT_UP) {
        // The governing fastener check with its force and resistance: the
        // result tables give its utilisation beside the point's stresses.
        if (cs.uls_check) Dru_Print_Built_Up_Fastener_Check(file);
        // The chapter stands only when it has a detail point or a message.
        const RowArray<UtilisationRow>& rows = Utilisation_Rows();
        std::vector<int> chosen;
        if (cs.uls_check && rows.count > UTILISATION_SUMMARY_ROWS) {
            std::vector<DetailRowPick> picks;
            for (int i = UTILISATION_SUMMARY_ROWS; i < rows.count && i < rows.Capacity(); ++i)
                picks.push_back({rows[i].point.x, rows[i].utilisation, true});
            chosen = Pick_Detail_Rows(picks);
        }
        if (chosen.empty() && messages.empty()) return;
        Kav_Heading(file, 1, "%s", "Detailnachweispunkte");
        for (int k : chosen) Dru_Print_Built_Up_Point_Check(file, rows[UTILISATION_SUMMARY_ROWS + k]);
        if (!messages.empty()) message_list(file, messages, variant);
    } else if (variant == VARIANT_FLOOR) {
        const RowArray<CltUtilisationRow>& rows = Clt_Utilisation_Rows();
        if (cs.floor_kind == 0 && (cs.uls_check || cs.fire_check) && rows.count > CLT_SUMMARY_ROWS) {
            Kav_Heading(file, 1, "%s", "Detailnachweispunkte");
            std::vector<CltRowPick> picks;
            for (int i = CLT_SUMMARY_ROWS; i < rows.count && i < rows.Capacity(); ++i)
                picks.push_back({rows[i].point.x, rows[i].check_kind, true});
            for (int k : Pick_Clt_Rows(picks))
                Dru_Print_Clt_Point_Check(file, rows[CLT_SUMMARY_ROWS + k]);
        }
        if (!messages.empty()) Kav_Heading(file, 1, "%s", "Fehlermeldungen");
    }
}

std::string suffix_name(const char* suffix) {
    auto name = Component_Filename(suffix);
    return name ? *name : std::string(suffix);
}

// The tables left out of the result part just written, for lack of their
// formats (UTF-8, empty when none): the first few names and their number.
std::string missing_tables_text() {
    const std::vector<std::string>& names = Result_Part_Missing_Formats();
    if (names.empty()) return {};
    std::string text = "ihre Formate fehlen in " + std::string(Table_Format_File_Name) + " (";
    constexpr std::size_t shown = 4;
    for (std::size_t i = 0; i < names.size() && i < shown; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > shown) text += " und " + std::to_string(names.size() - shown) + " weitere";
    return text + ")";
}

// Writes the result part into the component file of that suffix; 0 when it
// could not be written (a full disk, the table formats missing), which the
// engineer is told and which makes the run fail.
bool write_result_part(const char* suffix) {
    if (Write_Result_Part_File(suffix)) return true;
    const std::string path = suffix_name(suffix);
    PrintMessage("Der Ergebnisteil der Druckliste\n%s\nkonnte nicht geschrieben werden !!!", path.c_str());
    Note_Write_Failure(path);
    return false;
}

}  // namespace

double UtilisationSummary::U() const {
    if (std::isnan(vibration)) return vibration;
    double u = 0;
    for (double v : {T, B, D, D1, D2, F, V, W}) {
        if (std::isnan(v)) return v;
        u = std::max(u, v);
    }
    return u;
}

UtilisationSummary Collect_Utilisation_Summary() {
    UtilisationSummary s;
    const ComponentSettings& cs = Component_Settings();
    const CheckRunState& runs = Check_Run_State();
    s.ec5 = Design_Code_Is_EC5();
    const ResultBuffer& b = s.ec5 ? runs.EC5_Results : runs.Din1052_Results;
    if (s.ec5) {
        s.T = beam_max(b, CHECK_TYPE_EC5_ULS);
        s.D = beam_max(b, CHECK_TYPE_EC5_DEFLECTION);
        s.F = beam_max(b, CHECK_TYPE_EC5_FIRE);
    } else {
        s.T = beam_max(b, CHECK_TYPE_DIN_ULS);
        s.D1 = beam_max(b, CHECK_TYPE_DIN_RARE);
        s.D2 = beam_max(b, CHECK_TYPE_DIN_QUASI);
        s.F = beam_max(b, CHECK_TYPE_DIN_FIRE);
    }
    if (cs.bearing_check) s.B = std::max(0.0, Max_Bearing_Pressure_Utilisation());
    if (cs.Component_Variant == VARIANT_REINFORCED_BEAM) {
        const int types_ec5[] = {CHECK_TYPE_EC5_ULS, CHECK_TYPE_EC5_DEFLECTION};
        const int types_din[] = {CHECK_TYPE_DIN_ULS, CHECK_TYPE_DIN_RARE, CHECK_TYPE_DIN_QUASI};
        if (s.ec5)
            for (int t : types_ec5) s.V = std::max(s.V, condition_max(b, t));
        else
            for (int t : types_din) s.V = std::max(s.V, condition_max(b, t));
        // The joints in fire belong to the fire check's verdict.
        s.F = std::max(s.F, condition_max(b, s.ec5 ? CHECK_TYPE_EC5_FIRE : CHECK_TYPE_DIN_FIRE));
    }
    if (s.ec5) {
        s.vibration = b.vibration[7];
        if (cs.Component_Variant == VARIANT_FLOOR && s.vibration > 0) s.W = s.vibration;
    }
    const int ran = s.ec5 ? RESULT_FLAG_EC5_ULS | RESULT_FLAG_EC5_DEFLECTION | RESULT_FLAG_EC5_FIRE |
                                RESULT_FLAG_EC5_VIBRATION
                          : RESULT_FLAG_DIN_ULS | RESULT_FLAG_DIN_RARE | RESULT_FLAG_DIN_QUASI | RESULT_FLAG_DIN_FIRE;
    int flags = runs.Check_Result_Flags & ran;
    // The deflection run of DIN EN 1995 goes through its collectives even
    // when none of w_inst, w_fin and w_net,fin is to be checked.
    if (s.ec5 && !cs.winst_check && !cs.wfin_check && !cs.wnet_fin_check) flags &= ~RESULT_FLAG_EC5_DEFLECTION;
    s.any_check_ran = flags != 0;
    s.notes = Check_Notes().notes;
    s.connection_errors = !Check_Message_Table().empty();
    // Errors (class 4) in the calculation protocol.
    s.calculation_errors = (Calc_Protocol_Classes() & 4) != 0;
    s.notch_lines = Notch_Summary_Lines();
    s.rules = Built_Up_Check_Rule_Lines();
    // Beside the fire verdict: whether the reinforcements counted in fire.
    if (runs.Check_Result_Flags & (s.ec5 ? RESULT_FLAG_EC5_FIRE : RESULT_FLAG_DIN_FIRE)) {
        for (const std::string& line : Reinforcement_Fire_Rule_Lines(Reinforcement_Fire_Rule_Taken(cs), s.ec5))
            s.rules.push_back(line);
        // A charring depth entered below the standard's.
        for (const std::string& line : Entered_Charring_Depth_Notes(cs, s.ec5)) s.rules.push_back(line);
    }
    return s;
}

namespace {

// The notes of a group, each on its line; true when there was one.
bool note_lines(KavStream* file, const UtilisationSummary& s, CheckGroup g) {
    bool any = false;
    for (const CheckNote& n : s.notes) {
        if (n.group != g) continue;
        any = true;
        Kav_Text(file, "%s", (Cp850(" ╬b") + Check_Note_Line(n)).c_str());
    }
    return any;
}

// The rules the checks took, each on its line below the verdict.
void rule_lines(KavStream* file, const UtilisationSummary& s) {
    for (const std::string& rule : s.rules) Kav_Text(file, "%s", Cp850(" " + rule).c_str());
}

}  // namespace

void Dru_Write_Utilisation_Summary(KavStream* file, const UtilisationSummary& s) {
    Kav_Heading(file, 1, "%s", "Ausnutzungen aller Nachweise");
    for (const std::string& line : s.notch_lines) Kav_Text(file, "%s", line.c_str());
    // A utilisation that is no finite number is neither met nor failed.
    if (!std::isfinite(s.U())) {
        text_line(file, " Ausnutzungen nicht bestimmbar: die Ergebnisse enthalten ungültige Zahlen.");
        return;
    }
    // Met only when every check that was asked for was made on computed
    // values and nothing of the run reported an error.
    const bool clean = s.any_check_ran && s.notes.empty() && !s.connection_errors && !s.calculation_errors &&
                       !s.result_part_missing && !s.tables_missing;
    if (clean && s.U() <= 1.0001) {
        text_line(file, " Alle Nachweise erfüllt!");
        rule_lines(file, s);
        return;
    }
    if (!s.any_check_ran && s.notes.empty())
        text_line(file, " ╬bKein Nachweis geführt: kein Nachweis ist eingeschaltet.");
    // A check with a note is judged by it; its utilisation may be a stand-in.
    // A group whose notes only leave checks undetermined fails as well by a
    // value its other checks computed: both are said, the value first.
    const auto group_lines = [&](CheckGroup g, std::initializer_list<std::pair<const char*, double>> values) {
        bool computed = false;
        for (const auto& [check, u] : values) computed = computed || Computed_Failure_Beside_Notes(g, u, s.notes);
        if (computed)
            for (const auto& [check, u] : values)
                if (u > 1.0) failed_line(file, check, u);
        if (note_lines(file, s, g) || computed) return;
        for (const auto& [check, u] : values)
            if (u > 1.0) failed_line(file, check, u);
    };
    group_lines(CheckGroup::LoadBearing, {{"Nachweis der Tragfähigkeit", s.T}});
    // The bearing pressure is named as the window's bars name it.
    if (s.B > 1.0) failed_line(file, "Nachweis der Lagerpressung", s.B);
    if (s.ec5)
        group_lines(CheckGroup::Deflection, {{"Nachweis der Verformungen ", s.D}});
    else
        group_lines(CheckGroup::Deflection,
                    {{"Nachweis der Verformungen in der seltenen Bemessungssituation", s.D1},
                     {"Nachweis der Verformungen in der quasiständigen Bemes sungssituation", s.D2}});
    group_lines(CheckGroup::Fire, {{"Brandschutznachweis", s.F}});
    group_lines(CheckGroup::Fasteners, {{"Tragfähigkeit der Dübel", s.V}});
    if (s.ec5) group_lines(CheckGroup::Vibration, {{"Schwingnachweis", s.vibration}});
    else note_lines(file, s, CheckGroup::Vibration);
    note_lines(file, s, CheckGroup::General);
    if (s.connection_errors)
        text_line(file, " ╬bNachweis der Verbindungsmittel nicht erfüllt: siehe Fehlermeldungen!");
    if (s.calculation_errors)
        text_line(file, " ╬bNachweise nicht bestimmbar: die Berechnung meldete Fehler (siehe Fehlermeldungen und "
                        "Warnungen der Berechnung).");
    if (s.result_part_missing)
        text_line(file, " ╬bNachweise nicht bestimmbar: der Ergebnisteil der Druckliste fehlt.");
    if (s.tables_missing)
        text_line(file, " ╬bNachweise nicht bestimmbar: dem Ergebnisteil der Druckliste fehlen Tabellen.");
    rule_lines(file, s);
}

void Dru_Write_Run_Notice(KavStream* file, const PrintListRun& run) {
    if (!run.incomplete_reason.empty()) {
        Kav_Text(file, "%s", Cp850(" ╬bDruckliste unvollständig: " + run.incomplete_reason + ".").c_str());
        text_line(file, " Sie gibt kein Gesamturteil über die Nachweise.");
        if (run.replaces_report) text_line(file, " Sie ersetzt die Druckliste eines früheren Laufs.");
    }
    if (run.input_not_saved) {
        text_line(file, " ╬bEingabedaten nicht gespeichert: diese Druckliste wurde aus Eingabedaten berechnet, die "
                        "nicht gespeichert wurden.");
        text_line(file, " Sie gilt nicht für die Eingabedatei des Bauteils.");
    }
    if (!run.run_failed.empty()) {
        Kav_Text(file, "%s", Cp850(" ╬bLauf fehlgeschlagen: " + run.run_failed + ".").c_str());
        text_line(file, " Der Lauf, der diese Druckliste schrieb, endete mit einem Fehler; sie ist nicht sein "
                        "Ergebnis.");
    }
}

void Dru_Write_Annex_Notice(KavStream* file, const std::optional<std::string>& component_set,
                            const std::string& used_set) {
    if (!component_set || *component_set == used_set) return;
    Kav_Text(file, "%s",
             (Cp850(" ╬bNationaler Anhang ersetzt: das Bauteil nennt den Anhang \"") + *component_set +
              Cp850("\", der hier nicht installiert ist.")).c_str());
    Kav_Text(file, "%s",
             (Cp850(" Diese Druckliste wurde mit dem Anhang \"") + used_set +
              Cp850("\" berechnet; sie gilt nicht für den Anhang des Bauteils.")).c_str());
}

std::vector<int> Pick_Detail_Rows(const std::vector<DetailRowPick>& rows) {
    std::vector<int> out;
    double lo = 1e301, hi = -1e301;
    for (const auto& r : rows)
        if (r.active) lo = std::min(lo, r.x), hi = std::max(hi, r.x);
    if (lo > hi) return out;
    // Each row belongs to exactly one step t = lo + k 0.02 m, the window
    // [t - 0.01, t + 0.01): neighbouring windows meet without a gap.
    const auto step_of = [lo](double x) { return static_cast<long>(std::floor((x - lo) / 0.02 + 0.5 + 1e-9)); };
    const long last = step_of(hi);
    for (long k = 0; k <= last; ++k) {
        int best = -1;
        double best_u = 0.0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].active || step_of(rows[i].x) != k) continue;
            if (rows[i].utilisation > best_u) best_u = rows[i].utilisation, best = static_cast<int>(i);
        }
        if (best >= 0) out.push_back(best);
    }
    return out;
}

std::vector<int> Pick_Clt_Rows(const std::vector<CltRowPick>& rows) {
    std::vector<int> out;
    std::vector<int> printed(rows.size(), 0);  // the kind it was printed as
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CltRowPick& r = rows[k];
        if (!r.active) continue;
        if (r.kind == CHECK_KIND_EC5_ULS || r.kind == CHECK_KIND_EC5_FIRE) {
            bool near = false;
            for (std::size_t l = 0; l < rows.size(); ++l)
                if (l != k && printed[l] == r.kind && std::fabs(r.x - rows[l].x) < 0.01) near = true;
            if (near) continue;
            printed[k] = r.kind;
        }
        out.push_back(static_cast<int>(k));
    }
    return out;
}

int Dru_Write_Print_List(KavStream* file, int mode, int results_current) {
    if (!file) return 1;
    const ComponentSettings& cs = Component_Settings();
    PrintListRun& run = Print_List_Run();
    run.incomplete_reason.clear();
    KAV_setYPositionCM(file, 4, 0.0);
    KAV_setMarginsCM(file, 1, 0.0, 0.0);
    // The body is written first: whether the list is whole is known only at
    // the result part, and a list that is not says so above everything.
    KavStream body;
    KavStream* out = &body;
    Dru_Print_Input_Data(out, 16.0, 6.0, 0.5, 1);
    if (!results_current) {
        // Stale results (not calculated, or the calculation failed): no
        // result chapter and no verdict drawn from an earlier calculation.
        run.incomplete_reason = "Ergebnisse fehlen, das Bauteil ist nicht berechnet";
        text_line(out, " Ergebnisse fehlen: das Bauteil ist nicht berechnet.");
        // A calculation that failed says why.
        const std::string& reason = Calc_State().Failure_Reason;
        if (!reason.empty()) text_line(out, (" " + reason).c_str());
    } else {
        const char* result_suffix = mode == PRINT_LIST_ENVIRONMENT ? "5VUR.KAV" : "_ERG.KAV";
        // A result part that could not be written completely is not
        // included: the print list says so instead.
        const bool result_part_missing = !write_result_part(result_suffix);
        const std::string tables_missing = result_part_missing ? std::string() : missing_tables_text();
        if (result_part_missing) {
            run.incomplete_reason = "Ergebnisse fehlen, der Ergebnisteil konnte nicht geschrieben werden";
            text_line(out, " Ergebnisse fehlen: der Ergebnisteil konnte nicht geschrieben werden.");
        } else {
            if (!tables_missing.empty()) {
                run.incomplete_reason = "Tabellen fehlen, " + tables_missing;
                text_line(out, (" Tabellen fehlen: " + tables_missing + ".").c_str());
            }
            Kav_Write_Include(out, suffix_name(result_suffix));
        }
        Dru_Print_Bearing_Pressure_If_Enabled(out);
        Dru_Print_Notch_Checks(out);
        if (Dru_Is_Print_Object_Selected(nullptr, 5999)) {
            UtilisationSummary summary = Collect_Utilisation_Summary();
            summary.result_part_missing = result_part_missing;
            summary.tables_missing = !tables_missing.empty();
            Dru_Write_Utilisation_Summary(out, summary);
        }
        detail_points(out, cs.Component_Variant, cs);
    }
    if (Calc_Protocol_Classes() & 6) {
        Kav_Write_Contents(out, "Fehlermeldungen und Warnungen der Berechnung", true);
        if (mode != PRINT_LIST_ENVIRONMENT) {
            Kav_Write_Include(out, suffix_name("CMSG.KAV"));
        } else if (Copy_Component_File("CMSG.KAV", "1VUR.KAV", 0) == 1) {
            Kav_Write_Include(out, suffix_name("1VUR.KAV"));
        }
    }
    KAV_setYPositionCM(out, 4, 0.0);
    KAV_setMarginsCM(out, 1, 0.0, 0.0);
    KAV_setFlags(out, 704);
    KAV_setFlags(out, 640);
    Kav_Close_Bookmarks(out);
    Dru_Write_Run_Notice(file, run);
    Dru_Write_Annex_Notice(file, Nad_Set_Checks().missing_linked_name, Nad_Get_Active_Name());
    file->Write(body.Text());
    return 0;
}

int Dru_Write_VUR_Print_List(int results_current) {
    Remove_Component_Files("*VUR.KAV");
    const auto path = Component_Filename("_VUR.KAV");
    if (!path) return 0;
    KavStream stream(*path);
    const int result = Dru_Write_Print_List(&stream, PRINT_LIST_ENVIRONMENT, results_current);
    return stream.Save() ? result : 0;
}
