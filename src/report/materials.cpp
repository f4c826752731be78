#include "report/materials.h"

#include <string>

#include "connections/conn_predicates.h"
#include "materials/material_accessors.h"
#include "materials/material_catalogue.h"
#include "model/settings.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/print_list.h"
#include "sheetdata/section_rules.h"

namespace {

bool selected(int key) {
    const auto& h = Print_List_Hooks();
    return h.is_selected ? h.is_selected(0, key) : true;
}

// kN/m² to N/mm².
double nmm(double v) { return v / 1000.0; }

void put(KavStream* s, const char* utf8_format, ...) __attribute__((format(printf, 2, 3)));
void put(KavStream* s, const char* utf8_format, ...) {
    const std::string f = Cp850(utf8_format);
    va_list args;
    va_start(args, utf8_format);
    s->VPrintf(f.c_str(), args);
    va_end(args);
}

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

std::string material_name(int part) {
    const ComponentSettings& cs = Component_Settings();
    const auto i = static_cast<std::size_t>(part);
    return Kav_Plain_Text(Get_Material_Full_Name(cs.material_type[i], cs.grade[i]));
}

}  // namespace

double Nci_Bending_Factor(int part) {
    const ComponentSettings& cs = Component_Settings();
    const auto i = static_cast<std::size_t>(part);
    if (Design_EC5_Nad_Params && Design_EC5_Nad_Params->code != 0 && Is_Glulam(cs.material_type[i]) &&
        cs.part[i].nci_increase)
        return 1.2;
    return 1.0;
}

double Cracking_Factor() {
    const ComponentSettings& cs = Component_Settings();
    const double fv = nmm(cs.part[0].fv_k);
    if (!(fv > 0)) return 1.0;
    if (Is_Solid_Timber(cs.material_type[0])) return 2.0 / fv;
    if (Is_Glulam(cs.material_type[0])) return 2.5 / fv;
    return 1.0;
}

void Dru_Print_Beam_Material(KavStream* s) {
    if (!s || !selected(1001)) return;
    const ComponentSettings& cs = Component_Settings();
    const PartMaterial& m = cs.part[0];
    KAV_setYPositionCM(s, 4, 0.0);
    KAV_setMarginsCM(s, 1, 0.0, 0.0);
    KAV_reserveSpaceCM(s, 4.0);
    KAV_storeYPosition(s, 4);
    Kav_Heading(s, 1, "%s", m.auto_values ? "Materialparameter" : "Materialparameter (nicht nach Norm)");
    KAV_setMarginsCM(s, 2, 0.0, 9.6);
    KAV_setLayout(s, 4114);
    Plot_Set_Fill_RGB(255, 50, 50);
    s->Write("#SHOWTABLE\n0 0 0\n 0 0 -1 -1\n");
    const double k = Nci_Bending_Factor(0);
    s->Write(Cp850(" Holzgüte Hauptträger           ╬b") + material_name(0) + Cp850("╬r\n"));
    put(s, " Nutzungsklasse                 ╬b%d╬r\n Trägerbreite                   b = %.0f mm\n", cs.service_class,
        cs.section_width * 10.0);
    put(s, " Wärmeausdehnungskoef. Holz:    %5.3f *10╬/-5╬r/°K\n Wärmeausdehnungskoef. Stahl:   %5.3f *10╬/-5╬r/°K\n",
        static_cast<float>(cs.alpha_t_timber) * 100000.0, static_cast<float>(cs.alpha_t_steel) * 100000.0);
    if (Is_Glulam(cs.material_type[0]) && m.kh_option)
        put(s,
            " char. Biegefestigkeit f╬\\m,k╬r:   %5.1lf N/mm╬/2╬r   mit   k╬\\h╬r = %.3lf\n char. Schubfestigkeit "
            "f╬\\v,k╬r:   %5.1lf N/mm╬/2\n E-Modul E╬\\0,mean╬r            :   %5.0lf N/mm╬/2\n",
            m.kh * nmm(m.fm_k) * k, m.kh, nmm(m.fv_k), nmm(m.e0_mean));
    else
        put(s,
            " char. Biegefestigkeit f╬\\m,k╬r:   %5.1lf N/mm╬/2\n char. Schubfestigkeit f╬\\v,k╬r:   %5.1lf "
            "N/mm╬/2\n E-Modul E╬\\0,mean╬r           :   %5.0lf N/mm╬/2\n",
            nmm(m.fm_k) * k, nmm(m.fv_k), nmm(m.e0_mean));
    if (Design_EC5_Nad_Params) {
        if (Design_EC5_Nad_Params->code != 0 && k > 1.0)
            put(s, " f╬\\m,k╬r wurde gemäß NCI zu 3.3 (NA.6) um 20%% erhöht (Hochkantbiegebeanspruchung)\n");
        if (Design_EC5_Nad_Params->kcr_rule == 2)
            put(s, " k╬\\cr╬r                       :%7.2lf mm╬/2╬r/N\n", Cracking_Factor());
    }
    s->Write("#END_OF_TEXT\n");
    sign_convention_picture(s, 10.0);
}

void Dru_Print_Part_Material(KavStream* s, int part) {
    if (!s || part < 0 || part > 2) return;
    const ComponentSettings& cs = Component_Settings();
    const auto i = static_cast<std::size_t>(part);
    const PartMaterial& m = cs.part[i];
    const int type = cs.material_type[i];
    std::string grain = "          ";
    if (type >= 4 && type <= 6) grain = std::string("(Faser ") + (cs.loading_mode[i] == 8 ? "\x86" : "\x87") + ")";
    const char* head = part == 1 ? " ╬bHolzgüte Obergurt %s   " : part == 2 ? " ╬bHolzgüte Untergurt %s  "
                                                                           : " ╬bHolzgüte Steg %s       ";
    s->Write(Kav_Format_String(Cp850(head).c_str(), grain.c_str()) + material_name(part) + Cp850("╬r\n"));
    std::string label;
    const double thickness = Get_Part_Thickness(0, part, nullptr, &label, nullptr);
    if (Is_Panel_Material(type)) s->Write(" " + label + "\n");
    const double k = Nci_Bending_Factor(part);
    if (Is_Glulam(type) && m.kh_option)
        put(s, " char. Biegefestigkeit f╬\\m,k╬r   :%5.1lf N/mm╬/2╬r   mit   k╬\\h╬r = %.3lf\n", m.kh * nmm(m.fm_k) * k,
            m.kh);
    else
        put(s, " char. Biegefestigkeit f╬\\m,k╬r   :%5.1lf N/mm╬/2╬r\n", nmm(m.fm_k) * k);
    put(s, " char. Schubfestigkeit f╬\\v,k╬r   :%5.1lf N/mm╬/2\n", nmm(m.fv_k));
    put(s, " char. Zugfestigkeit   f╬\\t,k╬r   :%5.1lf N/mm╬/2\n", nmm(m.ft0_k));
    put(s, " char. Druckfestigkeit f╬\\c,0,k╬r :%5.1lf N/mm╬/2\n", nmm(m.fc0_k));
    put(s, " char. Druckfestigkeit f╬\\c,90,k╬r:%5.1lf N/mm╬/2\n", nmm(m.fc90_k));
    if (Design_EC5_Nad_Params) {
        if (Design_EC5_Nad_Params->code != 0 && k > 1.0)
            put(s, " f╬\\m,k╬r gem. NCI zu 3.3 (NA.6) um 20%% erhöht (Hochkantbeanspr.)\n");
        if (Design_EC5_Nad_Params->kcr_rule == 2 && part == 0)
            put(s, "                       k╬\\cr╬r    :%5.2lf mm╬/2╬r/N\n", Cracking_Factor());
    }
    if (type >= 0 && type <= 8) put(s, " E-Modul E╬\\0,mean╬r              :%5.0lf N/mm╬/2\n", nmm(m.e0_mean));
    double rho = 0;
    Get_Material_Density(type, cs.grade[i], thickness, &rho, nullptr);
    put(s, " Dichte ╦╬\\k╬r/╦╬\\m╬r                 : %4.0lf /%4.0lf kg/m╬/3\n", rho, 1.2 * rho);
    put(s, " Verformungsbeiwert k╬\\def╬r      : %5.2lf -\n", cs.part_kdef[i]);
    put(s, " Fläche A╬\\Gurt╬r                 :%9.3lf cm╬/2\n", cs.part_area[3 + i]);
    put(s, " Trägheitsmoment I╬\\Gurt╬r        :%9.3lf cm╬/4\n", cs.part_inertia[i]);
}
