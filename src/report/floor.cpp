// The print of a floor system in the report: the table of the main beam's or
// the CLT floor's sections ("Hauptträgerabschnitte", "Trägerabschnitte") and
// the bars' sections ("Stababschnitte").

#include "report/floor.h"

#include <array>
#include <string>
#include <vector>

#include "checks/check_values.h"
#include "checks/ec5_point_check.h"
#include "materials/clt.h"
#include "model/bars.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "platform/codepage.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_table.h"
#include "printlist/kav_writer.h"
#include "report/print_list.h"
#include "report/system_blocks.h"
#include "report/report_tables.h"
#include "report/system_graphic.h"
#include "sheetdata/steel_profiles.h"

namespace {

// Fills one value per bar into every column that may be needed, then appends the optional columns
// according to the checks that are switched on. Each pass of the loop has to push to all columns
// of a group, a placeholder included, or the rows would shift against each other. The product may
// be null.
void sections(KavStream* file, const ComponentSettings& cs, bool clt, const CltProduct* product) {
    // A CLT slab does not tip: no l_ef and k_m columns for it.
    const bool ltb = Ltb_Check_Applies(cs, false), ltb_fire = cs.fire_check && Ltb_Check_Applies(cs, true);
    // The deflection columns appear as soon as one deflection check of the active design code is
    // on.
    const bool deflection = Design_Code_Is_EC5() ? (cs.winst_check || cs.wfin_check || cs.wnet_fin_check)
                                                  : (cs.rare_check || cs.quasi_permanent_check);
    const bool fire = clt && cs.fire_check;
    const int d = cs.top_layer_direction;
    // The width is kept in cm and the stiffnesses are per metre, so this gives the factor in
    // metres: 62.5 cm becomes 0.625.
    const double b = cs.section_width / 100.0;
    // The loop addresses the start, end and length columns as c[1] to c[3], so their order here
    // must not change.
    std::vector<KavColumn> c{Report_Column("Abschnitt", "ZZ", 3, 0), Report_Column("x╬\\A╬r", "m", 6, 2), Report_Column("x╬\\E╬r", "m", 6, 2),
                             Report_Column("l", "m", 6, 2)};
    KavColumn lef = Report_Column("l╬\\ef╬r", "m", 6, 2), km = Report_Column("k╬\\m╬r", "-", 7, 4);
    KavColumn leff = Report_Column("l╬\\ef,brand╬r", "m", 6, 2), kmf = Report_Column("k╬\\m,brand╬r", "-", 7, 4);
    KavColumn lv = Report_Column("l╬\\v╬r", "m", 6, 2), cant = Report_Column("Kragarm", "TXT", 2, 0);
    // The CLT library gives the bending stiffness in kNm² per metre of width.
    KavColumn ei = Report_Column("EI╬\\eff╬r", "kNm╬/2╬r", 10, 3), ga = Report_Column("GA╬\\eff╬r", "N", 10, 3),
              ea = Report_Column("EA╬\\eff╬r", "N", 10, 3);
    KavColumn eif = Report_Column("EI╬\\eff,fire╬r", "kNm╬/2╬r", 10, 3), gaf = Report_Column("GA╬\\eff,fire╬r", "N", 10, 3),
              eaf = Report_Column("EA╬\\eff,fire╬r", "N", 10, 3), zs = Report_Column("z╬\\s,fire╬r", "mm", 6, 1);
    const auto& list = Bar_List_State().Beam_Bar_List;
    // Running start of the section, the sum of the lengths before it: bars of 4 m and 3 m give the
    // rows 0 to 4 and 4 to 7.
    double x = 0;
    int rows = 0;
    // The shear-correction factor and centroid of the cover layer's direction.
    auto kappa = [d](const CltProduct& p) { return d ? p.shear_correction_y : p.shear_correction_x; };
    auto centroid = [d](const CltProduct& p) { return d ? p.centroid_y : p.centroid_x; };
    const Ec5CheckInputs fire_inputs = Settings_Check_Inputs(cs);
    CltProduct residual;
    // The section left after the fire is the same for all bars, so it is formed once before the
    // loop. Without a fire check or a product it stays at its defaults and is not read.
    if (fire && product) residual = Clt_Residual_Product(fire_inputs, *product);
    // Leaves out the last entry of the list: four entries give three rows. Adding 1 on the left
    // avoids size() - 1, which would wrap around to a huge number for an empty list.
    for (std::size_t i = 0; i + 1 < list.size(); ++i, ++rows) {
        // An entry without a bar or element still gets its row, with length 0 and dashes or zeros
        // for the stability values.
        const BeamBar* bar = list[i].get();
        const TimberElement* e = bar ? bar->element.get() : nullptr;
        const double length = bar ? bar->length : 0.0;
        c[1].values.push_back(x);
        c[2].values.push_back(x + length);
        c[3].values.push_back(length);
        x += length;
        // l_ef and k_crit as the checks took them.
        const ElementStabilityValues taken = e ? Element_Stability_Values(*e) : ElementStabilityValues{};
        // The effective length is shown only where the factor came from the formula; otherwise
        // dashes stand in its place while the factor itself is still printed.
        lef.values.push_back(e && e->kcrit_formula ? taken.lef : KAV_DASHES);
        km.values.push_back(e ? taken.kcrit : 0.0);
        // In fire the factor the fire check takes: of the residual section,
        // with the effective length it was formed over ("---" when given).
        const FireKcrit fk = e ? Bar_Fire_Kcrit(fire_inputs, *e) : FireKcrit{};
        leff.values.push_back(fk.lef > 0 ? fk.lef : KAV_DASHES);
        kmf.values.push_back(e ? fk.kcrit : 0.0);
        int free_end = 0;
        // The deflection length follows the bar's own choice in both tables.
        lv.values.push_back(e && !e->ref_length_auto && e->ref_length > 0.0001 ? e->ref_length
                                                                                : Get_Span_Length(bar, &free_end));
        cant.texts.push_back(Deflection_Is_Cantilever(bar) ? "x" : "-");
        if (clt && product) {
            ei.values.push_back(Calc_Clt_Bending_Stiffness(product, d) * b);
            // The intact panel uses the shear-correction factor stored with the product for the
            // direction d. The residual section below has its factor calculated from its remaining
            // layers instead.
            ga.values.push_back(Calc_Clt_Shear_Stiffness(product, d) * kappa(*product) * b);
            ea.values.push_back(Calc_Clt_Axial_Stiffness(product, d) * b);
            if (fire) {
                eif.values.push_back(Calc_Clt_Bending_Stiffness(&residual, d) * b);
                gaf.values.push_back(Calc_Clt_Shear_Stiffness(&residual, d) * Calc_Clt_Shear_Correction(&residual, d) * b);
                eaf.values.push_back(Calc_Clt_Axial_Stiffness(&residual, d) * b);
                zs.values.push_back(centroid(residual));
            }
        }
    }
    // Appended after the loop because push_back copies the column; values added to lef or km later
    // would not reach the table.
    if (ltb) c.push_back(lef), c.push_back(km);
    if (ltb_fire) c.push_back(leff), c.push_back(kmf);
    if (deflection) c.push_back(lv), c.push_back(cant);
    if (clt) {
        c.push_back(ei);
        c.push_back(ga);
        c.push_back(ea);
        if (fire) {
            c.push_back(eif);
            c.push_back(gaf);
            c.push_back(eaf);
            c.push_back(zs);
        }
    }
    Report_Table(file, clt ? "Trägerabschnitte" : "Hauptträgerabschnitte", c, rows);
}

}  // namespace

// Puts the product into out as a copy, so the caller may use it without touching the settings. A
// user-defined build-up has priority over the catalogue. If the catalogue has no match the result
// is false and out is left unchanged.
bool Floor_Clt_Product(const ComponentSettings& cs, CltProduct& out) {
    if (cs.user_clt_material) {
        out = cs.clt;
        // Works out the layer positions on the copy for the chosen direction of the top layer, as
        // the user's build-up is taken directly from the settings.
        Calc_Clt_Layer_Positions(&out, cs.top_layer_direction);
        return true;
    }
    const CltProduct* p = Get_Clt_Product(static_cast<unsigned>(cs.floor_ints[0]), cs.floor_ints[1]);
    if (!p) return false;
    out = *p;
    return true;
}

// Prints the table of sections for floor kinds -1 and 0 and then, for every kind, the supports and
// actions. The result is 0 in all cases, also for a null stream, so it tells the caller nothing
// about success.
int Dru_Print_System_Clt_Floor(KavStream* file) {
    if (!file) return 0;
    const ComponentSettings& cs = Component_Settings();
    bool go_on = true;
    if (cs.floor_kind == -1 || cs.floor_kind == 0) {
        CltProduct product;
        const bool clt = cs.floor_kind == 0;
        // The product is looked up for kind 0 only; kind -1 prints the same table without the
        // stiffness columns.
        const bool have = clt && Floor_Clt_Product(cs, product);
        KAV_setFlags(file, 640);
        KAV_setYPositionCM(file, 4, 0);
        KAV_setMarginsCM(file, 1, 0, 0);
        KAV_reserveSpaceCM(file, 4.0);
        // Deselecting this print object drops the table and the spacing paragraph after it, but
        // not the supports and actions further down.
        if (!Dru_Is_Print_Object_Selected(nullptr, 1003)) {
            go_on = false;
        } else {
            KAV_setLayout(file, 4115);
            KAV_reserveSpaceCM(file, 3.0);
            Kav_Heading(file, 1, "%s", "Stababschnitte");
            KAV_setMarginsCM(file, 1, 0, 0);
            KAV_setLayout(file, 4114);
            // A product that was not found goes in as null, which stops the table from calculating
            // stiffnesses from an empty build-up.
            sections(file, cs, clt, have ? &product : nullptr);
        }
    }
    if (go_on) {
        KAV_setMarginsCM(file, 1, 0, 0);
        KAV_setLayout(file, 4115);
        KAV_reserveSpaceCM(file, 3.0);
        Kav_Text(file, " ");
    }
    // Only the supports distinguish the I-joist floor; the actions below use the general floor
    // form for both.
    Dru_Print_Supports(file, Is_I_Joist_Floor() ? SystemForm::IJoistFloor : SystemForm::Floor);
    Dru_Print_Actions_Block(file, SystemForm::Floor);
    return 0;
}
