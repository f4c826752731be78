// The two blocks that end the system print of every variant: the supports table
// "Lagerkoordinaten" under "Lager" and the actions block under "Einwirkungen",
// followed by the check options.

#include "report/system_blocks.h"

#include <array>
#include <cmath>

#include "combination/checkset.h"
#include "model/bars.h"
#include "model/input_file.h"
#include "model/norm.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "nad/nad_prints.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_stream.h"
#include "printlist/kav_writer.h"
#include "report/check_options.h"
#include "report/load_lines.h"
#include "report/print_list.h"
#include "report/system_graphic.h"


namespace {

char mark(bool on) { return on ? 'X' : '-'; }

// Both tests accept a null bar and a bar without an element and answer false. Dru_Print_Supports
// relies on this, because it also asks them about the bar before a node, which is null at the
// first node.
bool has_left(const BeamBar* bar) { return bar && bar->element && bar->element->left.kind != REINF_NONE; }
bool has_right(const BeamBar* bar) { return bar && bar->element && bar->element->right.kind != REINF_NONE; }

// The column stops and heads written here have to agree with the rows that Dru_Print_Supports
// formats for the same form; a column added in one place needs its counterpart in the other. The
// table stays open until the caller writes "#END_OF_TEXT".
void table_head(KavStream* file, SystemForm form) {
    switch (form) {
    case SystemForm::ReinforcedBeam:
        file->Write("#SHOWTABLE\n0 1 0\n Lagerkoordinaten\n 1 1 -1 -1 4 -1 -1 9 11 -1\n11.0 11.2 18.5 42.0\n");
        file->Write(Cp850("  Lager-Bez.    x       c╬\\F╬r         c╬\\M╬r          L. Verstärk.         HT          "
                          "R. Verstärk.\n"));
        file->Write("                m      kN/m       kNm/-        (F)    (M)       (F)    (M)       (F)    (M)   \n");
        break;
    case SystemForm::BuiltUpSection:
    case SystemForm::Floor:
        file->Write(
            "#SHOWTABLE\n0 1 0\n Lagerkoordinaten\n 1 1 -1 -1 6 -1 -1 9 11 -1\n11.0 11.2 18.8 27.0 35.0 54.5\n");
        if (form == SystemForm::BuiltUpSection) {
            file->Write(Cp850("  Lager-Bez.    x    Breite  Tiefe    c╬\\F╬r         c╬\\M╬r      Festhaltung\n"));
            file->Write("                m      mm     mm     kN/m       kNm/-    (F)   (M) \n");
        } else {
            file->Write(Cp850("  Lager-Bez.    x    Breite  Tiefe    c╬\\F╬r         c╬\\M╬r      Festhaltung \n"));
            file->Write("                m      mm     mm     kN/m       kNm/-    (F)   (M)\n");
        }
        break;
    case SystemForm::IJoistFloor:
        file->Write("#SHOWTABLE\n0 1 0\n Lagerkoordinaten\n 1 1 -1 -1 7 -1 -1 9 11 -1\n11.0 11.2 18.8 27.0 35.0 54.5 "
                    "68.0\n");
        file->Write(Cp850("  Lager-Bez.    x    Breite  Tiefe    c╬\\F╬r         c╬\\M╬r      Festhaltung  "
                          "Stegverstärkung\n"));
        file->Write("                m      mm     mm     kN/m       kNm/-    (F)   (M)        -\n");
        break;
    }
}

}  // namespace

std::string Support_Value_Text(double v) {
    // The comparison is negated so that NaN also falls into the "none" text. The size test comes
    // before the sign test, so -0.0005 gives "----" while -1 gives "fest".
    if (!(std::fabs(v) >= 0.001)) return "   ----   ";
    if (v < 0) return "   fest   ";
    return formatNumber(v, 0, 10, 4, 2);
}

void Dru_Print_Supports(KavStream* file, SystemForm form) {
    if (!file || !Dru_Is_Print_Object_Selected(nullptr, 1005)) return;
    // Layout 4115 is in force for the heading and 4114 for the table; the end of the method goes
    // back to 4115 so that later text does not inherit the table's layout.
    KAV_setLayout(file, 4115);
    if (form == SystemForm::Floor || form == SystemForm::IJoistFloor) Kav_Y_Lines(file, 1.0);
    KAV_reserveSpaceCM(file, 3.0);
    KAV_setMarginsCM(file, 1, 0, 0);
    Kav_Heading(file, 1, "%s", "Lager");
    KAV_setLayout(file, 4114);
    table_head(file, form);
    const auto& bars = Bar_List_State().Beam_Bar_List;
    double x = 0;
    const BeamBar* before = nullptr;
    for (const auto& owned : bars) {
        const BeamBar* bar = owned.get();
        // An entry without an element gets no row but still becomes the previous bar, so the next
        // node does not pick up a reinforcement from two places back.
        if (!bar || !bar->element) {
            before = bar;
            continue;
        }
        const TimberElement& e = *bar->element;
        SupportSummary summary;
        Get_Bar_Support_Summary(bar, &summary);
        const std::string label = Support_Label(bar->number);
        const std::string cf = Support_Value_Text(summary.translation);
        const std::string cm = Support_Value_Text(summary.rotation);
        // A mark needs two things: the flag of the part concerned and a fixity of the node itself
        // in that direction. The element's arrays hold the vertical direction at index 0 of fixity
        // and the rotation at index 1.
        const bool vertical = e.fixity[0] != FIXITY_NONE, rotation = e.fixity[1] != FIXITY_NONE;
        // translation_on and rotation_on: main beam, right, left
        const bool main_f = e.translation_on[0] && vertical, main_m = e.rotation_on[0] && rotation;
        if (form == SystemForm::ReinforcedBeam) {
            // A reinforcement reaches both ends of its bar, so a node counts as reinforced when
            // the bar starting or the bar ending there has one. With a left reinforcement on the
            // first of three bars, nodes 1 and 2 can get a left mark, node 3 cannot.
            const bool left = has_left(bar) || has_left(before), right = has_right(bar) || has_right(before);
            const bool lf = e.translation_on[2] && vertical && left, lm = e.rotation_on[2] && rotation && left;
            const bool rf = e.translation_on[1] && vertical && right, rm = e.rotation_on[1] && rotation && right;
            // In this form a node that holds nothing gets no row at all, unlike the other three
            // forms below.
            if (lf || lm || main_f || main_m || rf || rm)
                file->Printf("     %s     %8.2f %s %s       %c      %c         %c      %c         %c      %c\n",
                             label.c_str(), x, cf.c_str(), cm.c_str(), mark(lf), mark(lm), mark(main_f),
                             mark(main_m), mark(rf), mark(rm));
        } else {
            // Every node gets its row, a node that holds nothing (a hinge, a
            // change of section) with "-" in both columns; it bears on
            // nothing, so neither a bearing width nor a depth: "----".
            std::string width = "  ----", depth = "  ----";
            if (main_f || main_m) {
                std::array<double, 8> values{};
                Nchw_Dispatch_Bearing_Values(nullptr, e.fastener_kind, values);
                width = Kav_Format_String("%6.0f", e.support_width);
                depth = Kav_Format_String("%6.0f", values[0]);
            }
            // The three remaining forms share this row and differ in its ending, which follows
            // their table heads: the I-joist floor adds its web column, the other two close the
            // line with or without a blank.
            const std::string head = Kav_Format_String("     %s     %8.2f %s %s %s %s   %c     %c", label.c_str(),
                                                       x, width.c_str(), depth.c_str(), cf.c_str(), cm.c_str(),
                                                       mark(main_f), mark(main_m));
            if (form == SystemForm::BuiltUpSection) file->Write(head + " \n");
            else if (form == SystemForm::Floor) file->Write(head + "\n");
            else file->Write(head + "        " + (e.web_reinforcement ? "ja" : "nein") + "\n");
        }
        // Advancing x after the row makes the printed value the start of the bar. Bars of 4.00 and
        // 5.00 m followed by the closing entry print 0.00, 4.00 and 9.00.
        x += bar->length;
        before = bar;
    }
    file->Write("#END_OF_TEXT\n");
    KAV_setLayout(file, 4115);
}

void Dru_Print_Actions_Block(KavStream* file, SystemForm form) {
    if (!file) return;
    const bool pictures = Dru_Is_Print_Object_Selected(nullptr, 1204), table = Dru_Is_Print_Object_Selected(nullptr, 1007), annex = Dru_Is_Print_Object_Selected(nullptr, 1209);
    if (pictures || table || annex) {
        KAV_reserveSpaceCM(file, 4.0);
        Kav_Heading(file, 1, "%s", "Einwirkungen");
        // The note on built-up sections goes out in two pieces, the first naming the standard in
        // force and the second shared by both. It depends on the form alone, whichever of the
        // three parts was selected.
        if (form == SystemForm::BuiltUpSection) {
            Kav_Text(file, "%s",
                     Cp850(Design_Code_Is_EC5() ? " Achtung! Gemäß DIN EN 1995-1-1, Anhang B.1"
                                                 : " Achtung! Gemäß DIN 1052, 8.6.2 (2)")
                         .c_str());
            Kav_Text(file, "%s",
                     Cp850(" dürfen nachgiebig verbundene Querschnitte nur mit Streckenlasten belastet werden")
                         .c_str());
        }
        KAV_setLayout(file, 4114);
        if (pictures) {
            KAV_setMarginsCM(file, 1, 0, 0);
            KAV_setBookmark(file, 2, "Lastbildtypen");
            file->Write("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 17.5 0 2.0\n27 0 2.0 %FONT%\\LOADPIC.OCM\n-1\n");
        }
        // Under DIN 1052 this selection prints no parameters, yet the heading above has been
        // written and the flags below are still set for the forms other than the built-up section.
        if (annex) {
            if (Design_Code_Is_EC5()) {
                // The partial factors and combination factors of the annex
                // form the design situations of every form, a built-up
                // section's too.
                Nad_Print_EC0_Params(file);
                Nad_Print_EC5_Params(file);
            }
            if (form != SystemForm::BuiltUpSection) KAV_setFlags(file, 640);
        }
        if (table) {
            file->Write("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n");
            Dru_Print_Load_Picture_Lines(file);
            file->Write("#END_OF_TEXT\n");
        }
    }
    // Layout and margins are set outside the condition, because the check options follow even when
    // none of the three action parts is selected.
    KAV_setLayout(file, 4115);
    KAV_setMarginsCM(file, 1, 0, 0);
    Dru_Print_Check_Options_If_Selected(file);
}

int Dru_Print_Check_Options_If_Selected(KavStream* file) {
    // The three conditions are tested from left to right, so the check set is asked for last. The
    // stream is handed on untested; Dru_Print_Actions_Block has already returned on a null one,
    // and it ignores the result.
    if (Dru_Is_Print_Object_Selected(nullptr, 1009) && Nchw_Edit_Options() != 0 && Nchw_Check_Set()) return Dru_Print_Check_Options(file);
    return 1;
}
