// The section "globale Daten" of the input file.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <span>
#include <string>

#include "base/text_tools.h"
#include "base/read_ranges.h"
#include "base/textfile.h"
#include "loads/loadmodel.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"
#include "materials/material_keys.h"
#include "materials/panel_values.h"
#include "model/input_file.h"
#include "model/settings.h"
#include "model/stored_variant.h"
#include "model/text_io.h"
#include "nad/nad_ec5.h"
#include "nad/nad_entry_hooks.h"
#include "nad/nad_legacy.h"
#include "nad/nad_link.h"
#include "nad/nad_set.h"
#include "nad/nad_set_checks.h"
#include "platform/codepage.h"
#include "platform/environment.h"

namespace {

// The least axis spacing of joists the dimensions page takes (20 mm).
constexpr double JOIST_SPACING_MIN = 0.02;  // m

constexpr std::size_t WORD_MAX = 255;

// Material values of a part in the order of the file, one line.
void read_seven(TextScanner& s, PartMaterial& m) {
    for (double* v : {&m.e0_mean, &m.e0_05, &m.g_mean, &m.fm_k, &m.ft0_k, &m.fc0_k, &m.fv_k}) s.d(*v);
    s.end(7);
}

bool write_seven(std::FILE* f, const PartMaterial& m) {
    return Print_Line(f, "%lf %lf %lf %lf %lf %lf %lf\n", m.e0_mean, m.e0_05, m.g_mean, m.fm_k, m.ft0_k, m.fc0_k,
                      m.fv_k);
}

void take_part0_values(ComponentSettings& c) {
    for (int p : {1, 2}) {
        PartMaterial& m = c.part[static_cast<std::size_t>(p)];
        const PartMaterial& m0 = c.part[0];
        m.e0_mean = m0.e0_mean;
        m.e0_05 = m0.e0_05;
        m.g_mean = m0.g_mean;
        m.fm_k = m0.fm_k;
        m.ft0_k = m0.ft0_k;
        m.fc0_k = m0.fc0_k;
        m.fv_k = m0.fv_k;
        m.factor = m0.factor;
        m.kh_option = m0.kh_option;
        m.kh = m0.kh;
        m.auto_values = m0.auto_values;
        c.grade[static_cast<std::size_t>(p)] = 5;
        c.material_type[static_cast<std::size_t>(p)] = 0;
    }
}

void default_limits(ComponentSettings& c) {
    c.recommended_limits = 1;
    const NadEC5Params* block = Nad_Get_EC5_Params();
    if (!block) return;
    const DeflectionLimits limits = Annex_Deflection_Limits(*block);
    c.span_limits = limits.span;
    c.cantilever_limits = limits.cantilever;
}

// The CLT name travels as one word with its blanks and line ends coded; an
// empty name is written as one coded blank so that the word is never missing.
std::string clt_name_word(const std::string& name) {
    std::string w = name.empty() ? std::string(" ") : name;
    Encode_Blank_Codes(w);
    return w;
}

void read_lines_1_to_16(TextScanner& s, ComponentSettings& c, int v, bool& scope_failed, std::FILE* f) {
    int reserved = 0;
    double reserved_d = 0;
    s.i(c.part[1].auto_values);
    s.i(c.part[2].auto_values);
    s.end(2);
    s.i(c.web_buckling_check);
    s.end(1);
    s.i(c.flange_buckling_check);
    s.i(c.bearing_check);
    s.i(c.winst_check);
    s.i(c.wfin_check);
    s.i(c.wnet_fin_check);
    s.i(reserved);
    s.end(6);
    s.i(c.shear_flexible);
    for (int k = 0; k < 5; ++k) s.i(reserved);
    s.end(6);
    for (int& m : c.loading_mode) s.i(m);
    s.end(3);
    // Earlier saves of the material page wrote 6 for a part without a
    // choice of direction; the material tables take 6 as 8, along the grain.
    for (int& m : c.loading_mode)
        if (m == 6) m = 8;
    s.i(c.material_type[1]);
    s.i(c.grade[1]);
    s.i(c.material_type[2]);
    s.i(c.grade[2]);
    s.end(4);
    for (int k = 0; k < 3; ++k) s.i(reserved);
    s.end(3);
    const GlobalDataHooks& h = Global_Data_Hooks();
    if (s.ok && h.read_output_scope && h.read_output_scope(f, v) != 0) {
        scope_failed = true;
        s.ok = false;
    }
    s.i(c.Component_Variant);
    s.i(c.service_class);
    s.d(c.psi2);
    double psi2_mark = 0;
    s.d(psi2_mark);
    s.end(4);
    // The mark says whether psi2 was entered: a switch, never taken as
    // "derived" when it is neither (the entered value would be dropped).
    // Files before version 30 do not use the line (ψ2 takes its default).
    if (s.ok && v >= 30 && !Check_Read_Number_Switch("psi2 eingegeben", psi2_mark)) s.ok = false;
    c.psi2_entered = psi2_mark == 1.0 || (psi2_mark == 0.0 && c.psi2 != 0.6) ? 1 : 0;
    if (s.ok && Stored_Variant_Hook()) {
        const bool counts =
            v > 10 && c.Component_Variant >= VARIANT_REINFORCED_BEAM && c.Component_Variant <= VARIANT_FLOOR;
        Stored_Variant_Hook()(counts ? c.Component_Variant : -1);
    }
    if (s.ok) {
        switch (CurOb_Application_Number()) {
            case 171: c.Component_Variant = VARIANT_REINFORCED_BEAM; break;
            case 172: c.Component_Variant = VARIANT_BUILT_UP; break;
            case 173: c.Component_Variant = VARIANT_FLOOR; break;
            default:
                if (v <= 10) c.Component_Variant = VARIANT_REINFORCED_BEAM;
        }
    }
    s.d(c.line10_a);
    s.d(c.line10_b);
    s.i(c.line10_int);
    // Two reserved whole numbers and a reserved decimal end the line unread.
    s.skip_line();
    s.end(6);
    if (v < 35) {
        c.line10_a = 5.9;
        c.line10_b = 7.0;
        c.line10_int = 1;
    }
    std::string word;
    s.word(word, WORD_MAX, "Platzhalterwort");
    s.end(1);
    for (double& d : c.part_width) s.d(d);
    s.d(c.part_height[0]);
    s.d(c.part_height[1]);
    s.end(5);
    s.d(c.part_height[2]);
    for (double& d : c.line13_values) s.d(d);
    s.end(4);
    s.word(word, WORD_MAX, "Platzhalterwort");
    s.end(1);
    s.i(reserved);
    s.d(c.part[0].e0_mean);
    s.d(c.line15_values[0]);
    s.d(c.line15_values[1]);
    s.end(4);
    for (double& d : c.part_effective_width) s.d(d);
    for (int k = 0; k < 6; ++k) s.d(reserved_d);
    s.end(9);
    // Part dimensions: 0 for a part the section does not have.
    if (s.ok)
        for (const auto* values : {&c.part_width, &c.part_height, &c.part_effective_width})
            for (double d : *values)
                if (!Check_Read_Value("Abmessung eines Teilquerschnitts", d, 0.0, false, SECTION_SIZE_MAX, "cm"))
                    s.ok = false;
}

// The link of the component to its national-annex set; in the window a set
// that does not exist here falls back to "Deutschland" with a warning, so
// the read goes on (a run without a window is refused by the caller). A
// set whose file is damaged fails the section: the component would be
// calculated with values that are not the set's.
int read_nad_link(std::FILE* f) { return Nad_Read_Link(f) == NAD_LINK_REFUSED ? 1 : 0; }

int write_nad_link(std::FILE* f) { return Nad_Write_Link(f) ? 0 : 1; }

int read_old_nad_link(std::FILE* f) { return Nad_Read_Legacy_Link(f) ? 0 : 1; }

// A material type the program knows, with a grade of its list where the
// type has a list of grades.
bool Material_In_Range(const char* what, int type, int grade) {
    const bool known_type = (type >= MT_STEICO_JOIST && type <= MT_SOLID_C24) ||
                            (type >= MT_SOFTWOOD && type <= MT_STEICO_LVL) || type == MT_USER_DEFINED;
    if (!known_type) {
        Note_Read_Refusal(Cp850(std::string("Materialtyp ") + what + " = " + std::to_string(type) +
                                " (kein Material des Programms)"));
        return false;
    }
    bool grade_known = true;
    // The lists of solid timber differ between the design codes; the file's
    // code is put in force only after reading, so either list's grade is one.
    const auto in = [grade](std::span<const TimberGrade> list) {
        return grade >= 0 && static_cast<std::size_t>(grade) < list.size();
    };
    switch (type) {
        case MT_SOFTWOOD: grade_known = in(Softwood_Grades_Of(true)) || in(Softwood_Grades_Of(false)); break;
        case MT_HARDWOOD: grade_known = in(Hardwood_Grades_Of(true)) || in(Hardwood_Grades_Of(false)); break;
        case MT_GLULAM_EC: case MT_GLULAM_DIN: case MT_BAUBUCHE_GL75:
            grade_known = Find_Timber_Grade(type, grade) != nullptr;
            break;
        default:
            if (Panel_Grade_Count(type) > 0) grade_known = grade >= 0 && grade < Panel_Grade_Count(type);
    }
    if (!grade_known) {
        Note_Read_Refusal(Cp850(std::string("Festigkeitsklasse ") + what + " = " + std::to_string(grade) +
                                " (keine Klasse des Materialtyps " + std::to_string(type) + ")"));
        return false;
    }
    return true;
}

// Every value of "globale Daten" whose range is known: the switches 0 or 1,
// the code words one of their values, lengths, durations, coefficients and
// material values within their physical ranges. The first value outside
// its range fails the section and names itself; nothing is brought into a
// range silently. Limits: service classes of DIN EN 1995-1-1 2.3.1.3; fire
// resistance up to R 240 (DIN EN 13501-2); a characteristic strength of a
// timber product at least 1 kN/m2 (0.001 N/mm2) and at most 1 000 000
// kN/m2, a modulus at least 1 kN/m2 and at most 100 000 000 kN/m2 (above
// every timber product and steel); the size factor kh of DIN EN 1995-1-1
// 3.2 to 3.4 at most 1.3; the axis spacing of joists (the load width of a
// beam) at least the 20 mm the dimensions page takes.
bool Settings_In_Range(const ComponentSettings& c) {
    const auto sw = [](const char* what, int v) { return Check_Read_Switch(what, v); };
    bool ok = Check_Read_Int("Bauteilvariante", c.Component_Variant, 0, 2) &&
              Check_Read_Int("Nutzungsklasse", c.service_class, 1, 3) &&
              Check_Read_Int("Bemessungsnorm", c.Design_Norm, 0, 1) &&
              Check_Read_Int("Querschnittsart", c.section_kind, 0, 8) &&
              Check_Read_Range("psi2", c.psi2, 0, false, 1, "") &&
              Check_Read_Range("alphaT Holz", c.alpha_t_timber, 0, false, 1e-4, "1/K") &&
              Check_Read_Range("alphaT Stahl", c.alpha_t_steel, 0, false, 1e-4, "1/K");
    const char* const part_names[3] = {"Teil 1", "Teil 2", "Teil 3"};
    for (std::size_t p = 0; ok && p < 3; ++p) {
        const PartMaterial& m = c.part[p];
        ok = Material_In_Range(part_names[p], c.material_type[p], c.grade[p]) &&
             Check_Read_Code("Beanspruchungsart", c.loading_mode[p], {4, 5, 8, 9}) &&
             sw("Kennwerte automatisch", m.auto_values) && sw("Erhöhung um kh", m.kh_option) &&
             sw("Erhöhung nach NCI", m.nci_increase) && Check_Read_Range("kh", m.kh, 0, false, 1.3, "");
        // The shear and size factors of LVL (1.0 unless given).
        for (double v : m.factors) ok = ok && Check_Read_Range("Beiwert für Furnierschichtholz", v, 0, true, 10, "");
        // 0 is a value not given (a part the section does not use, values
        // the program derives from type and grade).
        for (double v : {m.e0_mean, m.e0_05, m.g_mean})
            ok = ok && (v == 0 || Check_Read_Range("Steifigkeitskennwert", v, 1, false, 1e8, "kN/m²"));
        for (double v : {m.fm_k, m.ft0_k, m.fc0_k, m.fv_k})
            ok = ok && (v == 0 || Check_Read_Range("Festigkeitskennwert", v, 1, false, 1e6, "kN/m²"));
    }
    ok = ok && sw("Beulnachweis", c.web_buckling_check) && sw("Knicknachweis des Druckgurtes", c.flange_buckling_check) &&
         sw("Nachweis der Auflagerpressung", c.bearing_check) && sw("Nachweis winst", c.winst_check) &&
         sw("Nachweis wfin", c.wfin_check) && sw("Nachweis wnet,fin", c.wnet_fin_check) &&
         sw("Balken schubweich", c.shear_flexible) && sw("Nachweise benutzerdefiniert", c.checks_user_defined) &&
         sw("Tragfähigkeitsnachweis", c.uls_check) && sw("Biegedrillknicken", c.ltb_check) &&
         sw("Biegedrillknicken im Brandfall", c.ltb_fire_check) && sw("Durchbiegung selten", c.rare_check) &&
         sw("Durchbiegung quasi-ständig", c.quasi_permanent_check) && sw("Brandschutznachweis", c.fire_check) &&
         Check_Read_Int("Feuerwiderstandsdauer", c.fire_duration, 0, 240) &&
         sw("Abbrand automatisch", c.charring_auto) && sw("Laubholzart", c.hardwood) &&
         sw("Schwingnachweis", c.vibration_check) && sw("Empfohlene Grenzwerte", c.recommended_limits) &&
         sw("Abbrandrate benutzerdefiniert", c.user_charring) &&
         Check_Read_Range("Abbrandrate", c.charring_rate, 0, false, 10, "mm/min") &&
         Check_Read_Range("Achsabstand", c.joist_spacing, JOIST_SPACING_MIN, false, BAR_LENGTH_MAX, "m") &&
         Check_Read_Range("modaler Dämpfungsgrad", c.damping_ratio, 0, false, 1, "") &&
         Check_Read_Range("Dicke der Beplankung", c.sheathing_thickness, 0, false, 10 * SECTION_SIZE_MAX, "mm") &&
         Check_Read_Range("Dicke d des Estrichs", c.screed_thickness, 0, false, 10 * SECTION_SIZE_MAX, "mm") &&
         Check_Read_Range("E-Modul des Estrichs", c.screed_modulus, 0, false, 1e8, "") &&
         Check_Read_Int("Verfahren des Schwingnachweises", c.vibration_method, 0, 1) &&
         Check_Read_Int("Lösung des Schwingnachweises", c.vibration_solution, 0, 1) &&
         sw("Quasi-ständiger Lastanteil", c.quasi_permanent_part) && sw("Durchlaufwirkung", c.continuity) &&
         sw("Steifigkeit des Estrichs", c.screed_stiffness) && sw("Schubverformung", c.shear_deformation) &&
         sw("Decke zwischen Nutzungseinheiten", c.between_units) &&
         Check_Read_Code("Deckenart", c.floor_kind, {-1, 0, 1, 2}) && sw("Freies Material", c.user_clt_material) &&
         Check_Read_Int("Richtung der Decklagen", c.top_layer_direction, 0, 1);
    for (const auto& group : c.fire_exposure)
        for (int side : group) ok = ok && sw("Brandbeanspruchung einer Seite", side);
    for (const auto* durations : {&c.fire_durations_2, &c.fire_durations_3, &c.fire_durations_4})
        for (double t : *durations) ok = ok && Check_Read_Range("Branddauer", t, 0, false, 240, "min");
    for (double r : c.fire_rates) ok = ok && Check_Read_Range("Abbrandrate", r, 0, false, 10, "mm/min");
    for (double x : c.span_limits) ok = ok && Check_Read_Range("Grenzwert l/x (Feld)", x, 0, true, 1e5, "");
    for (double x : c.cantilever_limits) ok = ok && Check_Read_Range("Grenzwert l/x (Kragarm)", x, 0, true, 1e5, "");
    for (int x : c.Fastener_Catalogue_Versions) ok = ok && Check_Read_Int("Version einer Verbindungsmitteltabelle", x, 0, 1000);
    const CltProduct& clt = c.clt;
    ok = ok && sw("Schmalseiten verklebt", clt.narrow_faces_glued) &&
         sw("Klebstoff temperaturbeständig", clt.adhesive_temperature_resistant) &&
         Check_Read_Range("Abbrandrate des Brettsperrholzes", clt.charring_rate, 0, false, 10, "mm/min");
    for (double v : {clt.fv_k, clt.fr_k, clt.ftor_k})
        ok = ok && Check_Read_Range("Festigkeit des Brettsperrholzes", v, 0, false, 1e6, "kN/m²");
    for (int k = 0; ok && k < clt.layer_count && k < CLT_MAX_LAYERS; ++k) {
        const CltLayer& l = clt.layers[static_cast<std::size_t>(k)];
        ok = Material_In_Range("einer Lage", l.material_type, l.grade) &&
             Check_Read_Range("Dicke einer Lage", l.thickness, 0, true, 10 * SECTION_SIZE_MAX, "mm");
    }
    return ok;
}


// The section line (material, section and thermal expansion); false for a
// section under a millimetre.
bool read_section_line(TextScanner& s, ComponentSettings& c, int v, char& gate) {
    s.i(c.material_type[0]);
    s.i(c.grade[0]);
    s.i(c.section_kind);
    s.d(c.section_height);
    s.d(c.section_width);
    s.d(c.alpha_t_timber);
    s.d(c.alpha_t_steel);
    s.end(7);
    // A section at least a millimetre in both directions.
    if (s.ok && !(Check_Read_Value("Querschnittshöhe h", c.section_height, 0.1, false, SECTION_SIZE_MAX, "cm") &&
                  Check_Read_Value("Querschnittsbreite b", c.section_width, 0.1, false, SECTION_SIZE_MAX, "cm")))
        return false;
    if (v <= 2) gate = 'a';
    return true;
}

// The checks chosen and the fire and floor values of the check line.
void read_check_lines(TextScanner& s, ComponentSettings& c, int v, char& gate) {
    int reserved = 0;
    double reserved_d = 0;
    s.i(c.checks_user_defined);
    s.i(reserved);
    s.i(c.part[0].auto_values);
    s.i(c.uls_check);
    s.i(c.ltb_check);
    s.i(c.ltb_fire_check);
    s.i(reserved);
    s.end(7);
    if (v <= 59) c.ltb_fire_check = 0;
    s.i(reserved);
    s.i(c.rare_check);
    s.i(c.quasi_permanent_check);
    s.i(c.fire_check);
    s.i(c.fire_duration);
    s.i(c.charring_auto);
    s.i(c.hardwood);
    s.end(7);
    s.d(c.part[0].factor);
    s.d(c.room_width);
    s.d(c.joist_spacing);
    s.d(c.sheathing_thickness_20);
    s.d(c.line20_values[0]);
    s.d(c.line20_values[1]);
    s.d(reserved_d);
    s.end(7);
    if (v <= 6) gate = 'a';
}

// Fire exposure, sheathing and vibration, by version.
void read_fire_and_vibration_lines(TextScanner& s, ComponentSettings& c, int v, char& gate) {
    int reserved = 0;
    double reserved_d = 0;
    if (v <= 56) {
        c.room_width = 10 * c.section_width;
        c.damping_ratio = 0.01;
        c.quasi_permanent_part = 0;
        c.joist_spacing = 0.625;
        c.sheathing_thickness_20 = 18;
    }
    if (v == 57) {
        c.joist_spacing = 0.625;
        c.sheathing_thickness_20 = 18;
    }
    if (v >= 57) {
        c.damping_ratio = 0.01;
        c.quasi_permanent_part = 0;
    }
    if (v >= 52) {
        auto group = [&](std::array<int, 4>& sides, std::array<double, 4>* values) {
            for (int& x : sides) s.i(x);
            for (int k = 0; k < 4; ++k) s.d(values ? (*values)[static_cast<std::size_t>(k)] : reserved_d);
            s.end(8);
        };
        group(c.fire_exposure[0], nullptr);
        group(c.fire_exposure[1], &c.fire_durations_2);
        if (v >= 54) {
            group(c.fire_exposure[2], &c.fire_durations_3);
            for (double& x : c.fire_rates) s.d(x);
            for (double& x : c.fire_durations_4) s.d(x);
            s.end(8);
        }
        if (v >= 55) {
            for (int& x : c.fire_options_1) s.i(x);
            s.end(4);
            for (int& x : c.fire_options_2) s.i(x);
            s.end(4);
            for (double& x : c.fire_values) s.d(x);
            s.end(4);
        }
        group(c.fire_exposure[3], &c.fire_group4_values);
        s.i(c.line29_int);
        s.i(c.sheathing_material);
        s.i(c.sheathing_grade);
        s.d(c.sheathing_thickness);
        s.i(reserved);
        s.d(c.vibration_value);
        s.d(c.value_along_span);
        s.d(c.damping_ratio);
        s.end(8);
        if (v <= 57) {
            c.line29_int = 4;
            c.sheathing_material = 1;
            c.sheathing_grade = 0;
            c.sheathing_thickness = 18;
        }
        if (v >= 56) {
            s.i(c.vibration_check);
            s.i(c.vibration_options[0]);
            s.i(c.vibration_options[1]);
            s.i(c.shear_deformation);
            s.i(c.vibration_option_3);
            s.end(5);
            s.i(c.screed_stiffness);
            s.i(c.vibration_method);
            s.end(2);
            s.d(c.screed_thickness);
            s.d(c.screed_modulus);
            s.d(c.screed_value);
            s.i(c.vibration_solution);
            if (v >= 64) {
                s.i(c.quasi_permanent_part);
                s.i(c.continuity);
                for (int k = 0; k < 4; ++k) s.i(reserved);
            }
            s.end(10);
            s.d(c.value_a);
            s.i(c.between_units);
            for (double& x : c.vibration_values) s.d(x);
            s.end(8);
        }
    }
    s.i(c.part[0].kh_option);
    s.d(c.part[0].kh);
    s.end(2);
    if (v <= 11) gate = 'a';
}

// The design norm and the national-annex set it links.
void read_norm_lines(TextScanner& s, ComponentSettings& c, int v, char& gate, std::FILE* f) {
    s.i(c.Design_Norm);
    s.end(1);
    if (s.ok) {
        if (v >= 34) {
            if (read_nad_link(f) != 0) s.ok = false;
        } else {
            if (read_old_nad_link(f) != 0) s.ok = false;
            if (s.ok) Nad_Check_Legacy_Linked_Set();
        }
        if (s.ok && !Nad_Set_Readable()) s.ok = false;
        if (s.ok && !Nad_Linked_Set_Present()) s.ok = false;
    }
    if (v <= 35) gate = 'c';
}

// R5: the lines of the newer versions.
void read_newer_lines(TextScanner& s, ComponentSettings& c, int v) {
    if (v >= 37) {
        for (int& x : c.Fastener_Catalogue_Versions) s.i(x);
        s.end(static_cast<int>(c.Fastener_Catalogue_Versions.size()));
    }
    if (v >= 40) {
        for (PartMaterial& m : c.part) s.i(m.nci_increase);
        s.end(3);
    }
    if (v >= 50) {
        s.i(c.floor_kind);
        s.i(c.floor_ints[0]);
        s.i(c.floor_ints[1]);
        s.i(c.user_clt_material);
        s.i(c.top_layer_direction);
        s.end(5);
        s.i(c.floor_ints_2[0]);
        s.i(c.floor_ints_2[1]);
        s.d(c.floor_value);
        s.end(3);
        CltProduct& p = c.clt;
        std::string name;
        s.word(name, WORD_MAX, "Name des Brettsperrholzes");
        s.end(1);
        if (s.ok) {
            Decode_Blank_Codes(name);
            p.name = name == " " ? std::string() : name;
        }
        s.i(p.narrow_faces_glued);
        if (v >= 53) s.i(p.adhesive_temperature_resistant);
        s.d(p.fv_k);
        if (v >= 52) s.d(p.fr_k);
        s.d(p.ftor_k);
        if (v >= 53) s.d(p.charring_rate);
        s.i(p.layer_count);
        s.end(7);
        if (s.ok && !Check_Read_Count("Anzahl der Lagen", p.layer_count, CLT_MAX_LAYERS)) s.ok = false;
        for (int k = 0; s.ok && k < p.layer_count; ++k) {
            CltLayer& l = p.layers[static_cast<std::size_t>(k)];
            s.i(l.direction);
            s.i(l.material_type);
            s.i(l.grade);
            s.d(l.thickness);
            s.end(4);
            // The top layer's direction decides below how all are read.
            if (s.ok && !Check_Read_Int("Richtung einer Lage", l.direction, 0, 1)) s.ok = false;
        }
        for (PartMaterial& m : c.part) m.factors = {1.0, 1.0};
        c.user_charring = 0;
        c.charring_rate = 0.9;
    }
    if (v >= 65) {
        s.i(c.user_charring);
        s.d(c.charring_rate);
        s.end(2);
    }
    if (v >= 66)
        for (PartMaterial& m : c.part) {
            s.d(m.factors[0]);
            s.d(m.factors[1]);
            s.end(2);
        }
}

}  // namespace

StoredVariantHook& Stored_Variant_Hook() {
    static StoredVariantHook hook = nullptr;
    return hook;
}

int Read_Component_Settings(std::FILE* f) {
    ComponentSettings& c = Component_Settings();
    const GlobalDataHooks& h = Global_Data_Hooks();
    // The environment's version and program name are not echoed on standard
    // output: a batch run prints only its results there. The national-annex
    // module gets ready for the link the section carries.
    Nad_Prepare_Hook();
    if (!f) return 1;
    TextScanner s{f};
    bool has_version = false;
    int v = 0;
    if (Input_Data_Version() > 0) {
        int flags = 0;
        s.i(flags);
        s.end(1);
        // Bit 0: the input assistant is pending, bit 1: a format version
        // follows. Any other bit is damage: a file read with it would start
        // the assistant on a component that has its loads.
        if (s.ok && !Check_Read_Int("Kennung der globalen Daten", flags, 0, 3)) return 1;
        c.Input_Assistant_Pending = flags & 1;
        has_version = (flags & 2) != 0;
        if (has_version) {
            s.i(v);
            s.end(1);
            // A newer format than this program knows is not read as its own.
            if (s.ok && v > GLOBALE_FORMAT_VERSION) return 1;
            if (s.ok) c.Globale_Format_Version = v;
        }
    } else {
        c.Input_Assistant_Pending = 0;
    }
    if (!s.ok) return 1;
    bool scope_failed = false;
    read_lines_1_to_16(s, c, has_version ? v : 0, scope_failed, f);
    if (!s.ok) return 1;
    if (!has_version) return 0;

    // The default step in which the lines of an older version end:
    // 'a' parts 1 and 2 from part 0, 'b' ψ2 and code, 'c' deflection limits.
    char gate = 0;
    if (v == 0) gate = 'a';
    if (!gate && !read_section_line(s, c, v, gate)) return 1;
    if (!gate) read_check_lines(s, c, v, gate);
    if (!gate) read_fire_and_vibration_lines(s, c, v, gate);
    if (!gate) {
        read_seven(s, c.part[0]);
        if (v == 12) gate = 'a';
    }
    if (!gate) {
        for (int p : {1, 2}) {
            PartMaterial& m = c.part[static_cast<std::size_t>(p)];
            s.d(m.factor);
            s.i(m.kh_option);
            s.d(m.kh);
            s.end(3);
            read_seven(s, m);
        }
        if (v <= 29) gate = 'b';
    }
    if (!gate) read_norm_lines(s, c, v, gate, f);
    if (!gate) {
        s.i(c.recommended_limits);
        s.end(1);
        for (double& x : c.span_limits) s.d(x);
        for (double& x : c.cantilever_limits) s.d(x);
        s.end(6);
    }
    if (!s.ok) return 1;
    if (gate == 'a') take_part0_values(c);
    if (gate == 'a' || gate == 'b') {
        c.psi2 = 0.6;
        c.psi2_entered = 0;
        c.Design_Norm = NORM_DIN1052;
    }
    if (gate) default_limits(c);
    read_newer_lines(s, c, v);
    if (!s.ok) return 1;
    if (v >= 50) {
        CltProduct& p = c.clt;
        // The top layer always runs along the span.
        if (p.layer_count > 0 && p.layers[0].direction != 0)
            for (int k = 0; k < p.layer_count; ++k) {
                int& d = p.layers[static_cast<std::size_t>(k)].direction;
                d = d == 0 ? 1 : 0;
            }
        Refresh_Clt_Layers(&p);
        p.product_index = -1;  // the component's own product
    }
    // R6-R9
    if (v < 38)
        for (int& type : c.material_type) Migrate_Material_Type(&type);
    if (!Settings_In_Range(c)) return 1;
    // The values of the grades below are those of the code just read: its
    // annex block is put in place before they are taken.
    Nad_Set_Design_Pointers(c.Design_Norm);
    // The file keeps no f_c,90,k: a part with material values of its own
    // bears with that of its grade, not with what the program's start or an
    // earlier component left in the field.
    for (std::size_t i = 0; i < c.part.size(); ++i) {
        if (c.part[i].auto_values) continue;
        double fc90 = 0;
        if (Get_Material_Strength(c.material_type[i], c.grade[i], c.service_class, c.loading_mode[i], 0.0, 0.0,
                                  nullptr, nullptr, nullptr, nullptr, &fc90, nullptr) &&
            fc90 > 0)
            c.part[i].fc90_k = fc90;
    }
    if (c.Component_Variant == VARIANT_FLOOR && c.floor_kind == 0) {
        c.material_type[0] = 0;
        c.grade[0] = 5;
        c.part[0].auto_values = 1;
        c.loading_mode[0] = 8;
        c.part[0].nci_increase = 0;
        if (h.recompute_part_values) h.recompute_part_values(0);
    }
    c.Design_Norm = Design_Code_Of_Variant(c.Component_Variant, c.Design_Norm);
    if (c.Component_Variant == VARIANT_FLOOR) {
        if ((c.material_type[0] == -13 || c.material_type[0] == -12) && (c.floor_kind == 2 || c.floor_kind == -1))
            c.fire_check = 0;
    }
    if (h.setup_utilisation_rows) h.setup_utilisation_rows(c.Component_Variant);
    // Putting the code in force takes the service class from the check
    // settings, whose section follows in the file: until it is read they
    // are the previous component's or the defaults. The class of the file
    // stands.
    const int service_class = c.service_class;
    Set_Norm_And_National_Annex(-1, c.Design_Norm, 0);
    if (h.derive_after_read) h.derive_after_read();
    c.service_class = service_class;
    return 0;
}

int Write_Component_Settings(std::FILE* f) {
    ComponentSettings& c = Component_Settings();
    const GlobalDataHooks& h = Global_Data_Hooks();
    // A component saved without loads starts the input assistant again.
    if (Count_Einw(Einw_Action_List().get()) < 1) c.Input_Assistant_Pending = 1;
    const auto& p = c.part;
    int service_class = c.service_class;
    std::array<double, 3> span_limits = c.span_limits, cantilever_limits = c.cantilever_limits;
    if (h.stored_check_params) h.stored_check_params(service_class, span_limits, cantilever_limits);
    bool ok = Print_Line(f, "%d\n", (c.Input_Assistant_Pending ? 1 : 0) | 2) &&
              Print_Line(f, "%d\n", GLOBALE_FORMAT_VERSION) &&
              Print_Line(f, " %d %d\n", p[1].auto_values, p[2].auto_values) &&
              Print_Line(f, " %d\n", c.web_buckling_check) &&
              Print_Line(f, " %d %d %d %d %d %d\n", c.flange_buckling_check, c.bearing_check, c.winst_check,
                         c.wfin_check, c.wnet_fin_check, 0) &&
              Print_Line(f, " %d %d %d %d %d %d\n", c.shear_flexible, 0, 0, 0, 0, 0) &&
              Print_Line(f, " %d %d %d\n", c.loading_mode[0], c.loading_mode[1], c.loading_mode[2]) &&
              Print_Line(f, " %d %d %d %d\n", c.material_type[1], c.grade[1], c.material_type[2], c.grade[2]) &&
              Print_Line(f, " %d %d %d\n", 0, 0, 0);
    ok = ok && (!h.write_output_scope || h.write_output_scope(f) == 0);
    ok = ok && Print_Line(f, "%d %d %lf %lf\n", c.Component_Variant, service_class,
                            c.psi2_entered ? c.psi2 : 0.6, c.psi2_entered && c.psi2 == 0.6 ? 1.0 : 0.0) &&
         Print_Line(f, "%lf %lf %d %d %d %lf\n", c.line10_a, c.line10_b, c.line10_int, 0, 0, 0.0) &&
         Print_Line(f, " %s\n", "YYYYYY") &&
         Print_Line(f, " %lf %lf %lf %lf %lf\n", c.part_width[0], c.part_width[1], c.part_width[2], c.part_height[0],
                    c.part_height[1]) &&
         Print_Line(f, " %lf %lf %lf %lf\n", c.part_height[2], c.line13_values[0], c.line13_values[1],
                    c.line13_values[2]) &&
         Print_Line(f, " %s\n", "XXXXX") &&
         Print_Line(f, " %d %lf %lf %lf\n", 0, p[0].e0_mean, c.line15_values[0], c.line15_values[1]) &&
         Print_Line(f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", c.part_effective_width[0], c.part_effective_width[1],
                    c.part_effective_width[2], 0.0, 0.0,
                    0.0, 0.0, 0.0, 0.0) &&
         Print_Line(f, "%d %d %d %lf %lf %lf %lf\n", c.material_type[0], c.grade[0], c.section_kind,
                    c.section_height, c.section_width, c.alpha_t_timber, c.alpha_t_steel) &&
         Print_Line(f, "%d %d %d %d %d %d %d\n", c.checks_user_defined, 0, p[0].auto_values, c.uls_check,
                    c.ltb_check, c.ltb_fire_check, 0) &&
         Print_Line(f, "%d %d %d %d %d %d %d\n", 0, c.rare_check, c.quasi_permanent_check, c.fire_check,
                    c.fire_duration, c.charring_auto, c.hardwood) &&
         Print_Line(f, "%lf %lf %lf %lf %lf %lf %lf\n", p[0].factor, c.room_width, c.joist_spacing,
                    c.sheathing_thickness_20, c.line20_values[0], c.line20_values[1], 0.0);
    auto group = [&](const std::array<int, 4>& sides, const std::array<double, 4>& values) {
        return Print_Line(f, "%d %d %d %d %lf %lf %lf %lf\n", sides[0], sides[1], sides[2], sides[3], values[0],
                          values[1], values[2], values[3]);
    };
    auto four_ints = [&](const std::array<int, 4>& x) { return Print_Line(f, "%d %d %d %d\n", x[0], x[1], x[2], x[3]); };
    ok = ok && group(c.fire_exposure[0], {0.0, 0.0, 0.0, 0.0}) && group(c.fire_exposure[1], c.fire_durations_2) &&
         group(c.fire_exposure[2], c.fire_durations_3) &&
         Print_Line(f, " %lf %lf %lf %lf  %lf %lf %lf %lf\n", c.fire_rates[0], c.fire_rates[1], c.fire_rates[2],
                    c.fire_rates[3], c.fire_durations_4[0], c.fire_durations_4[1], c.fire_durations_4[2],
                    c.fire_durations_4[3]) &&
         four_ints(c.fire_options_1) && four_ints(c.fire_options_2) &&
         Print_Line(f, "%lf %lf %lf %lf\n", c.fire_values[0], c.fire_values[1], c.fire_values[2], c.fire_values[3]) &&
         group(c.fire_exposure[3], c.fire_group4_values) &&
         Print_Line(f, "%d %d %d %lf 96 %lf %lf %lf\n", c.line29_int, c.sheathing_material, c.sheathing_grade,
                    c.sheathing_thickness, c.vibration_value, c.value_along_span, c.damping_ratio) &&
         Print_Line(f, "%d %d %d %d %d\n", c.vibration_check, c.vibration_options[0], c.vibration_options[1],
                    c.shear_deformation, c.vibration_option_3) &&
         Print_Line(f, "%d %d\n", c.screed_stiffness, c.vibration_method) &&
         Print_Line(f, " %lf %lf %lf %d %d %d 96 96 96 96\n", c.screed_thickness, c.screed_modulus, c.screed_value,
                    c.vibration_solution, c.quasi_permanent_part, c.continuity) &&
         Print_Line(f, " %lf %d %lf %lf  %lf %lf %lf %lf\n", c.value_a, c.between_units, c.vibration_values[0],
                    c.vibration_values[1], c.vibration_values[2], c.vibration_values[3], c.vibration_values[4],
                    c.vibration_values[5]) &&
         Print_Line(f, "%d %lf\n", p[0].kh_option, p[0].kh) && write_seven(f, p[0]);
    for (int k : {1, 2}) {
        const PartMaterial& m = p[static_cast<std::size_t>(k)];
        ok = ok && Print_Line(f, "%lf %d %lf\n", m.factor, m.kh_option, m.kh) && write_seven(f, m);
    }
    ok = ok && Print_Line(f, "%d\n", c.Design_Norm);
    ok = ok && write_nad_link(f) == 0;
    ok = ok && Print_Line(f, "%d \n", c.recommended_limits) &&
         Print_Line(f, "%lf %lf %lf  %lf %lf %lf\n", span_limits[0], span_limits[1], span_limits[2],
                    cantilever_limits[0], cantilever_limits[1], cantilever_limits[2]);
    for (int x : c.Fastener_Catalogue_Versions) ok = ok && Print_Line(f, " %d", x);
    ok = ok && Print_Line(f, "\n") &&
         Print_Line(f, " %d %d %d \n", p[0].nci_increase, p[1].nci_increase, p[2].nci_increase) &&
         Print_Line(f, "%d %d %d %d %d\n", c.floor_kind, c.floor_ints[0], c.floor_ints[1], c.user_clt_material,
                    c.top_layer_direction) &&
         Print_Line(f, "%d %d %lf\n", c.floor_ints_2[0], c.floor_ints_2[1], c.floor_value);
    const CltProduct& clt = c.clt;
    const int layers = std::clamp(clt.layer_count, 0, CLT_MAX_LAYERS);
    // A name longer than the reader takes is not written: it would not come
    // back.
    const std::string clt_word = clt_name_word(clt.name);
    if (ok && clt_word.size() > WORD_MAX) {
        Note_Write_Refusal(Too_Long_Text("Name des Brettsperrholzes", WORD_MAX, clt_word));
        ok = false;
    }
    ok = ok && Print_Line(f, " %s\n", clt_word.c_str()) &&
         Print_Line(f, " %d %d  %lf  %lf  %lf %lf %d\n", clt.narrow_faces_glued, clt.adhesive_temperature_resistant,
                    clt.fv_k, clt.fr_k, clt.ftor_k, clt.charring_rate, layers);
    for (int k = 0; k < layers; ++k) {
        const CltLayer& l = clt.layers[static_cast<std::size_t>(k)];
        ok = ok && Print_Line(f, " %d  %d %d  %lf\n", l.direction, l.material_type, l.grade, l.thickness);
    }
    ok = ok && Print_Line(f, "%d %lf\n", c.user_charring, c.charring_rate);
    for (const PartMaterial& m : p) ok = ok && Print_Line(f, "%lf %lf\n", m.factors[0], m.factors[1]);
    if (h.after_write) h.after_write();
    return ok ? 0 : 1;
}
