// The material block of the input part: the main beam's timber with its
// strengths (reinforced beams), and the lines of one part of a built-up section
// inside its caller's table.

#include "report/materials.h"

#include <algorithm>
#include <cstdarg>
#include <string>
#include <vector>

#include "checks/check_values.h"
#include "checks/ec5_point_check.h"
#include "connections/conn_factors.h"
#include "connections/conn_predicates.h"
#include "materials/clt.h"
#include "materials/ijoist.h"
#include "materials/material_accessors.h"
#include "materials/material_catalogue.h"
#include "model/section_size.h"
#include "model/settings.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_table.h"
#include "printlist/kav_writer.h"
#include "report/floor.h"
#include "report/print_list.h"
#include "report/report_tables.h"
#include "report/system_graphic.h"
#include "sheetdata/check_params.h"
#include "sheetdata/section_rules.h"
#include "sheetdata/section_values.h"

namespace {

// kN/m² to N/mm².
double nmm(double v) { return v / 1000.0; }

// The attribute lets the compiler check the arguments against the format; 2 and 3 are the
// positions of the format and of the first variable argument.
void put_format(KavStream* s, const char* utf8_format, ...) __attribute__((format(printf, 2, 3)));
// The format is converted before the arguments are inserted. A string passed through %s is
// therefore not converted and has to be plain ASCII or already in code page 850.
void put_format(KavStream* s, const char* utf8_format, ...) {
    const std::string f = Cp850(utf8_format);
    va_list args;
    va_start(args, utf8_format);
    s->VPrintf(f.c_str(), args);
    va_end(args);
}

// Goes back to the height stored in slot 4 and sets the picture to the right of the material
// table, left being the margin in centimetres. The caller must have stored slot 4 and closed its
// own text table first, because this function opens a table of its own.
void sign_convention_picture(KavStream* s, double left) {
    KAV_restoreYPosition(s, 4);
    KAV_setYPositionCM(s, 1, 0.4);
    KAV_setMarginsCM(s, 1, left, 0.0);
    KAV_setBookmark(s, 2, Cp850("Schnittgrößendefinition").c_str());
    s->Write(Cp850("#SHOWTABLE\n0 0 1\n Schnittgrößendefinition:\n 0 0 -1 -1\n"));
    s->Write("#END_OF_TEXT\n");
    KAV_setYPositionCM(s, 1, -1.0);
    KAV_setMarginsCM(s, 1, left, 0.0);
    s->Write("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 5.0 0 2.5\n27 0 2.5 %FONT%\\LOADDEF.OCM\n-1\n");
}

// The result is ready for the stream, so callers join it to converted text without sending it
// through Cp850 again. The part indexes the settings arrays unchecked; callers pass 0 or a part
// already limited to 0 to 2.
std::string material_name(int part) {
    const ComponentSettings& cs = Component_Settings();
    const auto i = static_cast<std::size_t>(part);
    return Kav_Plain_Text(Get_Material_Full_Name(cs.material_type[i], cs.grade[i]));
}

// Consecutive segments of the main beam with the same height (cm), by their
// numbers from 1; segments without main beam are left out.
struct HeightRun {
    int first = 0, last = 0;
    double h = 0;
};

// Segments with heights 40, 40, 60, 60, 40 give the runs 1-2, 3-4 and 5-5. A run grows only when
// the next bar carries the next number: if segment 2 has no main beam, segments 1 and 3 form two
// runs even at equal height.
std::vector<HeightRun> height_runs() {
    std::vector<HeightRun> runs;
    for (const ReportBar& b : Report_Bars()) {
        const double h = b.bar ? Get_Segment_Section_Height(b.bar) : 0.0;
        // Written as a negated comparison so that a height that is not a number is left out as
        // well.
        if (!(h > 0)) continue;
        if (!runs.empty() && runs.back().last == b.k - 1 && std::abs(runs.back().h - h) < 1e-9)
            runs.back().last = b.k;
        else
            runs.push_back({b.k, b.k, h});
    }
    return runs;
}

// f_m,k of glulam with k_h: k_h follows each segment's height as the checks
// take it (DIN EN 1995-1-1, 3.3(3); DIN 1052's own exponent), so a beam
// whose height changes gets a line per run of segments of one height.
void glulam_bending_strength(KavStream* s, const ComponentSettings& cs, double k) {
    const PartMaterial& m = cs.part[0];
    std::vector<HeightRun> runs = height_runs();
    bool varies = false;
    // Heights are compared, not runs counted: two runs of equal height separated by a gap do not
    // vary and share one line. With no runs the loop body is not entered, so front() is not called
    // on an empty vector.
    for (const HeightRun& r : runs) varies = varies || std::abs(r.h - runs.front().h) > 1e-9;
    if (!varies) {
        // Without any segment of the main beam, the height from the settings is used.
        const double h = runs.empty() ? cs.section_height : runs.front().h;
        // Heights are held in centimetres and the depth factor is asked for in millimetres, hence
        // the factor 10.
        const double kh = Get_Material_Depth_Factor(cs.material_type[0], cs.grade[0], 10 * h);
        // The printed strength already contains both factors: an fm_k of 24000 kN/m² with k_h =
        // 1.1 and k = 1.2 gives 24 * 1.1 * 1.2 = 31.7 N/mm².
        put_format(s, " char. Biegefestigkeit f╬\\m,k╬r:   %5.1lf N/mm╬/2╬r   mit   k╬\\h╬r = %.3lf\n", kh * nmm(m.fm_k) * k, kh);
        return;
    }
    // This first value contains k but not k_h, which follows for each run: 24 N/mm² with k = 1.2
    // prints 28.8 here, and a run with k_h = 1.05 prints 30.2 below.
    put_format(s, " char. Biegefestigkeit f╬\\m,k╬r:   %5.1lf N/mm╬/2╬r   mit   k╬\\h╬r je Abschnittshöhe:\n", nmm(m.fm_k) * k);
    for (const HeightRun& r : runs) {
        const double kh = Get_Material_Depth_Factor(cs.material_type[0], cs.grade[0], 10 * r.h);
        const std::string which = r.first == r.last ? Kav_Format_String("Abschnitt %d", r.first)
                                                    : Kav_Format_String("Abschnitte %d-%d", r.first, r.last);
        put_format(s, "   %s, h = %.0lf mm: k╬\\h╬r = %.3lf, f╬\\m,k╬r = %.1lf N/mm╬/2╬r\n", which.c_str(), 10 * r.h, kh,
                   kh * nmm(m.fm_k) * k);
    }
}

}  // namespace

// The factor is either 1.2 or exactly 1.0, and callers test for more than 1.0 to decide on the
// explanatory note. The increase needs the German annex, glulam in this part and the part's own
// option, all three together.
double Nci_Bending_Factor(int part) {
    const ComponentSettings& cs = Component_Settings();
    const auto i = static_cast<std::size_t>(part);
    if (Annex_Is_German() && Is_Glulam(cs.material_type[i]) &&
        cs.part[i].nci_increase)
        return 1.2;
    return 1.0;
}

// Works on part 0 only, the main beam or the web of a built-up section. The annex parameters are
// passed only under EC5; for the other code the pointer is null.
double Cracking_Factor() {
    const ComponentSettings& cs = Component_Settings();
    return Shear_Kcr(cs.material_type[0], nmm(cs.part[0].fv_k), Design_Code_Is_EC5() ? Design_EC5_Nad_Params : nullptr);
}

void Dru_Print_Beam_Material(KavStream* s) {
    // Leaves before any layout command, so a deselected block does not move the position on the
    // page.
    if (!s || !Dru_Is_Print_Object_Selected(nullptr, 1001)) return;
    const ComponentSettings& cs = Component_Settings();
    const PartMaterial& m = cs.part[0];
    KAV_setYPositionCM(s, 4, 0.0);
    KAV_setMarginsCM(s, 1, 0.0, 0.0);
    KAV_reserveSpaceCM(s, 4.0);
    // Slot 4 is read back by sign_convention_picture. It has to be stored before the heading, or
    // the picture would start lower than the block it stands beside.
    KAV_storeYPosition(s, 4);
    Kav_Heading(s, 1, "%s", m.auto_values ? "Materialparameter" : "Materialparameter (nicht nach Norm)");
    KAV_setMarginsCM(s, 2, 0.0, 9.6);
    KAV_setLayout(s, 4114);
    Plot_Set_Fill_RGB(255, 50, 50);
    // Opens the text table that all following lines belong to. It stays open until #END_OF_TEXT,
    // which must be written before the picture.
    s->Write("#SHOWTABLE\n0 0 0\n 0 0 -1 -1\n");
    const double k = Nci_Bending_Factor(0);
    s->Write(Cp850(" Holzgüte Hauptträger           ╬b") + material_name(0) + Cp850("╬r\n"));
    put_format(s, " Nutzungsklasse                 ╬b%d╬r\n Trägerbreite                   b = %.0f mm\n", Service_Class_In_Force(),
        cs.section_width * 10.0);
    // The coefficients are multiplied by 100000 to suit the printed power of ten: 0.000005 appears
    // as 0.500.
    put_format(s, " Wärmeausdehnungskoef. Holz:    %5.3f *10╬/-5╬r/°K\n Wärmeausdehnungskoef. Stahl:   %5.3f *10╬/-5╬r/°K\n",
        static_cast<float>(cs.alpha_t_timber) * 100000.0, static_cast<float>(cs.alpha_t_steel) * 100000.0);
    // With the k_h option the bending strength may need several lines, so it has its own function
    // and only shear strength and modulus follow here. Without the option neither the value nor
    // the text contains k_h.
    if (Is_Glulam(cs.material_type[0]) && m.kh_option) {
        glulam_bending_strength(s, cs, k);
        put_format(s, " char. Schubfestigkeit f╬\\v,k╬r:   %5.1lf N/mm╬/2\n E-Modul E╬\\0,mean╬r            :   %5.0lf N/mm╬/2\n",
            nmm(m.fv_k), nmm(m.e0_mean));
    } else
        put_format(s,
            " char. Biegefestigkeit f╬\\m,k╬r:   %5.1lf N/mm╬/2\n char. Schubfestigkeit f╬\\v,k╬r:   %5.1lf "
            "N/mm╬/2\n E-Modul E╬\\0,mean╬r           :   %5.0lf N/mm╬/2\n",
            nmm(m.fm_k) * k, nmm(m.fv_k), nmm(m.e0_mean));
    if (Design_Code_Is_EC5()) {
        // The note explains the value printed above, which already contains the 1.2. The percent
        // sign is doubled because the text is a printf format.
        if (Annex_Is_German() && k > 1.0)
            put_format(s, " f╬\\m,k╬r wurde gemäß NCI zu 3.3 (NA.6) um 20%% erhöht (Hochkantbiegebeanspruchung)\n");
        // The cracking factor is shown only when the annex uses rule 2 for it.
        if (Design_EC5_Annex().kcr_rule == 2)
            put_format(s, " k╬\\cr╬r                       :%7.2lf -\n", Cracking_Factor());
    }
    s->Write("#END_OF_TEXT\n");
    sign_convention_picture(s, 10.0);
}

void Dru_Print_Part_Material(KavStream* s, int part) {
    // Part 0 is the web, 1 the upper and 2 the lower flange. Anything else writes nothing and is
    // stopped here, before it can index the arrays.
    if (!s || part < 0 || part > 2) return;
    const ComponentSettings& cs = Component_Settings();
    const auto i = static_cast<std::size_t>(part);
    const PartMaterial& m = cs.part[i];
    const int type = cs.material_type[i];
    std::string grain = "          ";
    // The direction mark is a raw code page byte. It is inserted after the heading has been
    // converted, because Cp850 expects UTF-8. Types outside 4 to 6 get blanks in this place.
    if (type >= 4 && type <= 6) grain = std::string("(Faser ") + (cs.loading_mode[i] == 8 ? "\x86" : "\x87") + ")";
    const char* head = part == 1 ? " ╬bHolzgüte Obergurt %s   " : part == 2 ? " ╬bHolzgüte Untergurt %s  "
                                                                           : " ╬bHolzgüte Steg %s       ";
    s->Write(Kav_Format_String(Cp850(head).c_str(), grain.c_str()) + material_name(part) + Cp850("╬r\n"));
    std::string label;
    // One call supplies both the thickness, which the density lookups further down need, and the
    // label, which is printed only for panel materials.
    const double thickness = Get_Part_Thickness(0, part, nullptr, &label, nullptr);
    if (Is_Panel_Material(type)) s->Write(" " + label + "\n");
    const double k = Nci_Bending_Factor(part);
    // k_h as the checks took it (DIN 1052: by the part's depth).
    const double kh = Part_Kh_Taken(part);
    // The factor enters the strength only together with its printed value, so a reader can always
    // trace the figure; without the option both are left out.
    if (Is_Glulam(type) && m.kh_option)
        put_format(s, " char. Biegefestigkeit f╬\\m,k╬r   :%5.1lf N/mm╬/2╬r   mit   k╬\\h╬r = %.3lf\n", kh * nmm(m.fm_k) * k,
            kh);
    else
        put_format(s, " char. Biegefestigkeit f╬\\m,k╬r   :%5.1lf N/mm╬/2╬r\n", nmm(m.fm_k) * k);
    put_format(s, " char. Schubfestigkeit f╬\\v,k╬r   :%5.1lf N/mm╬/2\n", nmm(m.fv_k));
    put_format(s, " char. Zugfestigkeit   f╬\\t,k╬r   :%5.1lf N/mm╬/2\n", nmm(m.ft0_k));
    put_format(s, " char. Druckfestigkeit f╬\\c,0,k╬r :%5.1lf N/mm╬/2\n", nmm(m.fc0_k));
    put_format(s, " char. Druckfestigkeit f╬\\c,90,k╬r:%5.1lf N/mm╬/2\n", nmm(m.fc90_k));
    if (Design_Code_Is_EC5()) {
        if (Annex_Is_German() && k > 1.0)
            put_format(s, " f╬\\m,k╬r gem. NCI zu 3.3 (NA.6) um 20%% erhöht (Hochkantbeanspr.)\n");
        // Limited to the web, because Cracking_Factor reads part 0 and its value would be wrong
        // beside a flange.
        if (Design_EC5_Annex().kcr_rule == 2 && part == 0)
            put_format(s, "                       k╬\\cr╬r    :%5.2lf -\n", Cracking_Factor());
    }
    // Types above 8 get no line for the modulus of elasticity.
    if (type >= 0 && type <= 8) put_format(s, " E-Modul E╬\\0,mean╬r              :%5.0lf N/mm╬/2\n", nmm(m.e0_mean));
    double rho = 0, rho_mean = 0;
    Get_Material_Density(type, cs.grade[i], thickness, &rho, nullptr);
    Get_Material_Mean_Density(type, cs.grade[i], thickness, &rho_mean, nullptr);
    put_format(s, " Dichte ╦╬\\k╬r/╦╬\\m╬r                 : %4.0lf /%4.0lf kg/m╬/3\n", rho, rho_mean);
    put_format(s, " Verformungsbeiwert k╬\\def╬r      : %5.2lf -\n", Derived_Material_Values().part_kdef[i]);
    // The web (part 0) is named as in the heading above, the flanges "Gurt".
    put_format(s,
        part == 0 ? " Fläche A╬\\Steg╬r                 :%9.3lf cm╬/2\n"
                  : " Fläche A╬\\Gurt╬r                 :%9.3lf cm╬/2\n",
        cs.part_area[3 + i]);
    // The inertia is indexed by the part itself, while the area above is offset by three: the
    // lower flange reads part_inertia[2] but part_area[5].
    put_format(s,
        part == 0 ? " Trägheitsmoment I╬\\Steg╬r        :%9.3lf cm╬/4\n"
                  : " Trägheitsmoment I╬\\Gurt╬r        :%9.3lf cm╬/4\n",
        cs.part_inertia[i]);
}

namespace {

// Writes the lines for the floor kinds other than cross-laminated timber into a table that the
// caller opens and closes. Kind 1 has its own opening lines, the others share the beam lines, and
// kind 2 adds the sheathing at the end.
void floor_beams(KavStream* s, const ComponentSettings& cs) {
    const PartMaterial& m = cs.part[0];
    const int type = cs.material_type[0];
    const double b = cs.section_width * 10.0, h = cs.section_height * 10.0;
    if (cs.floor_kind == 1) {
        s->Write(Cp850(" Brettstapelholz der Holzgüte   ╬b") + material_name(0) + Cp850("╬r\n"));
        put_format(s, " Nutzungsklasse                 ╬b%d╬r\n Lamellendicke                  d = %.0f mm\n Trägerbreite/-höhe"
               "             b/h = %.0f mm / %.0f mm\n",
            Service_Class_In_Force(), cs.sheathing_thickness_20, b, h);
    } else {
        // For these panel materials the line also says how the beam is loaded: mode 5 is printed
        // as on edge, every other mode as flat.
        if (Is_Lvl_Panel_Material(type))
            s->Write(Cp850(" Balken der Holzgüte            ╬b") + material_name(0) + ", " +
                     (cs.loading_mode[0] == 5 ? "hochkant" : "flachkant") + Cp850("╬r\n"));
        else
            s->Write(Cp850(" Balken der Holzgüte            ╬b") + material_name(0) + Cp850("╬r\n"));
        put_format(s, " Nutzungsklasse                 ╬b%d╬r\n", Service_Class_In_Force());
        // The check gets a copy it may change; the height printed below is still the one from the
        // settings.
        double hh = h;
        std::string warning;
        // Dimensions that fail the check are printed all the same, with the warning in brackets
        // behind them. The warning is joined after the conversion, so it does not pass through
        // Cp850.
        if (Check_Section_Dimensions(type, cs.grade[0], cs.loading_mode[0], b, hh, warning))
            put_format(s, " Balkenbreite/-höhe             %.0f / %.0f mm\n", b, h);
        else
            s->Write(Cp850(Kav_Format_String(" Balkenbreite/-höhe             %.0f / %.0f mm (", b, h)) +
                     Kav_Plain_Text(warning) + ")\n");
        // The spacing is held in metres: 0.625 prints as 625 mm.
        put_format(s, " Balkenabstand                  a = ╬b%.0lf mm╬r\n", cs.joist_spacing * 1000.0);
    }
    put_format(s, " Wärmeausdehnungskoef. Holz:    %5.3f *10╬/-5╬r/°K\n Wärmeausdehnungskoef. Stahl:   %5.3f *10╬/-5╬r/°K\n",
        static_cast<float>(cs.alpha_t_timber) * 100000.0, static_cast<float>(cs.alpha_t_steel) * 100000.0);
    const double k = Nci_Bending_Factor(0);
    // k_h as the floor's checks took it.
    const double kh = Part_Kh_Taken(0);
    // Three cases: glulam with the option prints k_h for bending, LVL with the option prints
    // factors for bending and shear, and everything else prints the strengths without a depth
    // factor. The factor k is contained in the bending strength in all three.
    if (Is_Glulam(type) && m.kh_option) {
        put_format(s,
            " char. Biegefestigkeit f╬\\m,k╬r:   %5.2lf N/mm╬/2╬r   mit   k╬\\h╬r = %.3lf\n char. Schubfestigkeit "
            "f╬\\v,k╬r:   %5.2lf N/mm╬/2\n E-Modul E╬\\0,mean╬r            :   %5.0lf N/mm╬/2\n",
            kh * nmm(m.fm_k) * k, kh, nmm(m.fv_k), nmm(m.e0_mean));
    } else if (Is_Lvl_Material(type) && m.kh_option) {
        // The depth factors of beech LVL are printed, not stored.
        const double kv = type == MT_BAUBUCHE_GL75 ? Get_Gl75_Shear_Depth_Factor(h) : 1.0;
        // For LVL other than MT_BAUBUCHE_GL75 the shear factor is 1.0, so the line shows k_h,v =
        // 1.000 and the unchanged shear strength.
        put_format(s,
            " char. Biegefestigkeit f╬\\m,k╬r:   %5.2lf N/mm╬/2╬r   mit   k╬\\h,m╬r = %.3lf\n char. Schubfestigkeit "
            "f╬\\v,k╬r:   %5.2lf N/mm╬/2╬r   mit   k╬\\h,v╬r = %.3lf\n E-Modul E╬\\0,mean╬r            :   %5.0lf "
            "N/mm╬/2\n",
            kh * nmm(m.fm_k) * k, kh, kv * nmm(m.fv_k), kv, nmm(m.e0_mean));
    } else {
        put_format(s,
            " char. Biegefestigkeit f╬\\m,k╬r:   %5.2lf N/mm╬/2\n char. Schubfestigkeit f╬\\v,k╬r:   %5.2lf "
            "N/mm╬/2\n E-Modul E╬\\0,mean╬r           :   %5.0lf N/mm╬/2\n",
            nmm(m.fm_k) * k, nmm(m.fv_k), nmm(m.e0_mean));
    }
    if (Design_Code_Is_EC5()) {
        if (Annex_Is_German() && k > 1.0)
            put_format(s, " f╬\\m,k╬r wurde gemäß NCI zu 3.3 (NA.6) um 20%% erhöht (Hochkantbiegebeanspruchung)\n");
        if (Design_EC5_Annex().kcr_rule == 2)
            put_format(s, " k╬\\cr╬r                       :%8.2lf -\n", Cracking_Factor());
    }
    if (cs.floor_kind == 2) {
        double rho = 0;
        Get_Material_Density(cs.sheathing_material, cs.sheathing_grade, cs.sheathing_thickness, &rho, nullptr);
        // The material name is joined between two converted pieces. The numbers may be formatted
        // before the conversion because they are plain ASCII.
        s->Write(Cp850(" Beplankung mit            :    ╬b") + Kav_Plain_Text(Get_Material_Full_Name(cs.sheathing_material, cs.sheathing_grade)) +
                 Cp850(Kav_Format_String("╬r, Dicke = %.0f mm, ╦ = %.0lf kg/m·\n", cs.sheathing_thickness, rho)));
        // The sheathing adds its weight to the automatic self weight only;
        // it carries nothing and stiffens nothing.
        s->Write(Cp850(" (nur im Eigengewicht (automatisch) angesetzt, nicht mittragend)\n"));
    }
}

// Expects the caller's text table to be open, closes it itself and then writes the strengths as a
// second, column table. The caller must therefore not write #END_OF_TEXT after it.
void clt_body(KavStream* s, const ComponentSettings& cs, const CltProduct& p) {
    const int d = cs.top_layer_direction;
    std::string maker, type;
    // A user-defined product takes its name from the product itself; otherwise both names are
    // looked up through the manufacturer and product numbers in floor_ints.
    if (cs.user_clt_material) {
        maker = "Benutzerdef.";
        type = p.name;
        // Brings the name to exactly 19 bytes: shorter names are filled with blanks, longer ones
        // are cut.
        type.resize(19, ' ');
    } else {
        maker = Get_Clt_Manufacturer_Name(static_cast<unsigned>(cs.floor_ints[0]));
        type = Get_Clt_Product_Name(static_cast<unsigned>(cs.floor_ints[0]), cs.floor_ints[1]);
    }
    s->Write(Cp850(" Hauptträger Brettsperrholz     ╬b") + Kav_Plain_Text(maker) + ", " + Kav_Plain_Text(type) +
             Cp850("╬r\n"));
    // With one grade throughout, the whole layup fits on one line. Otherwise each layer gets its
    // own, numbered from 1 in print but passed to the formatter from 0.
    if (Is_Clt_Uniform_Grade(&p))
        s->Write(Cp850(" Aufbau                         ╬b") + Format_Clt_Layup_Marked(&p, d, 1) + Cp850(" ╬r\n"));
    else
        for (int j = 1; j <= p.layer_count && j <= CLT_MAX_LAYERS; ++j)
            s->Write(Kav_Format_String(" Schicht %2d                     ", j) + Format_Clt_Layer(&p, d, j - 1) + "\n");
    // Any direction other than 0 is printed as the y direction, and the same test picks the shear
    // correction factor below. The height is the product's total thickness, not the section height
    // of the settings.
    put_format(s, " Tragrichtung                   %s\n Nutzungsklasse                 ╬b%d╬r\n Trägerbreite/-höhe             "
           "b/h = %.0f mm / %.0f mm\n",
        d ? "y-Richtung (Nebentragrichtung)" : "x-Richtung (Haupttragrichtung)", Service_Class_In_Force(),
        cs.section_width * 10.0, p.total_thickness);
    put_format(s, " Wärmeausdehnungskoef. Holz     %5.3f *10╬/-5╬r/°K\n", static_cast<float>(cs.alpha_t_timber) * 100000.0);
    // Written directly instead of through put_format, because the symbol is already a code page
    // byte and not valid UTF-8 for Cp850.
    s->Write(" Schubkorrekturfaktor \xD5         " +
             Kav_Format_String("%8.6lf\n", d ? p.shear_correction_y : p.shear_correction_x));
    put_format(s, " Bitte die Schichtaufbauten und die Festigkeiten mit den aktuellen Herstellerangaben überprüfen\n");
    s->Write("#END_OF_TEXT\n");
    // The layer strengths (kN/m² to N/mm²) and the product's rolling-shear strength.
    const bool uniform = Is_Clt_Uniform_Grade(&p) != 0;
    // Layers of one grade share the same strengths, so one row is enough. Otherwise the row count
    // is limited to the size of the layer array, as in the layer list above.
    const int rows = uniform ? 1 : std::min(p.layer_count, CLT_MAX_LAYERS);
    // Room for sixteen column descriptors, of which the table uses the first.
    std::vector<KavColumn> c;
    Kav_Alloc_Columns(16, c);
    std::size_t n = 0;
    // The layer column is needed only when the rows differ, so the table uses seven columns here
    // and six for a uniform product.
    if (!uniform) {
        KavColumn& lage = c.at(n++);
        lage.heading = "Lage";
        lage.unit = "ZZ";
        lage.width = 3;
    }
    // These strings are both the printed headings and the keys that choose the strength below. A
    // heading changed here but not in the comparisons would fall through to the last case and show
    // the rolling-shear strength.
    const char* heads[6] = {"f╬\\c,k╬r", "f╬\\c90,k╬r", "f╬\\t,k╬r", "f╬\\m,k╬r", "f╬\\v,k╬r", "f╬\\vR,k╬r"};
    for (const char* h : heads) {
        KavColumn& col = c.at(n++);
        col.heading = Cp850(h);
        col.unit = Cp850("N/mm╬/2╬r");
        col.width = 6;
        col.decimals = 2;
        for (int r = 0; r < rows; ++r) {
            const CltLayer& l = p.layers[static_cast<std::size_t>(r)];
            // The comparison uses the unconverted heading, since the text stored in the column is
            // already in code page 850 and would not match the literals.
            const std::string hs = h;
            double v = 0;
            if (hs == "f╬\\c,k╬r") v = l.fc_k / 1000;
            else if (hs == "f╬\\c90,k╬r") v = l.fc90_k / 1000;
            else if (hs == "f╬\\t,k╬r") v = l.ft_k / 1000;
            else if (hs == "f╬\\m,k╬r") v = l.fm_k / 1000;
            else if (hs == "f╬\\v,k╬r") v = l.fv_k / 1000;
            else v = p.fr_k;
            // The layer strengths were divided by 1000, but the rolling-shear strength is taken as
            // stored and repeats in every row, since it belongs to the product and not to a layer.
            col.values.push_back(v);
        }
    }
    // The unused descriptors stay in the vector; this count tells the table how many of them to
    // print.
    const int used = static_cast<int>(n);
    KavTabelle(s, used, rows, c, {}, {}, used, 64, {}, {}, {});
}

}  // namespace

void Dru_Print_Floor_Material(KavStream* s) {
    if (!s || !Dru_Is_Print_Object_Selected(nullptr, 1001)) return;
    const ComponentSettings& cs = Component_Settings();
    KAV_setYPositionCM(s, 4, 0.0);
    KAV_setMarginsCM(s, 1, 0.0, 0.0);
    KAV_reserveSpaceCM(s, 4.0);
    KAV_storeYPosition(s, 4);
    // An unknown floor kind ends here, after the position commands but before the heading, so no
    // table is left open.
    if (cs.floor_kind < -1 || cs.floor_kind > 2) return;
    const bool clt = cs.floor_kind == 0;
    // The hand-changed values of part 0 matter only for beams, so cross-laminated timber keeps the
    // plain heading whatever auto_values says.
    Kav_Heading(s, 1, "%s",
                clt || cs.part[0].auto_values ? "Materialparameter" : "Materialparameter (nicht nach Norm)");
    KAV_setMarginsCM(s, 2, 0.0, 9.6);
    KAV_setLayout(s, 4114);
    Plot_Set_Fill_RGB(255, 50, 50);
    s->Write("#SHOWTABLE\n0 0 0\n 0 0 -1 -1\n");
    if (clt) {
        CltProduct p;
        // When no product is found, the table opened above still has to be closed; clt_body does
        // this itself in the other case.
        if (Floor_Clt_Product(cs, p)) clt_body(s, cs, p);
        else s->Write("#END_OF_TEXT\n");
    } else {
        floor_beams(s, cs);
        s->Write("#END_OF_TEXT\n");
    }
    // Runs for every valid kind, and only after each branch has ended its table. The picture
    // stands two centimetres further right beside the cross-laminated timber lines.
    sign_convention_picture(s, clt ? 12.0 : 10.0);
}
