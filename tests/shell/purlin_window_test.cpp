// A three-span purlin built, calculated, printed and saved by a new user in
// a window of 800 x 600 by mouse and keys only, closed and reopened; its
// printed results against a hand calculation by the three-moment equation.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "example_report_rows.h"
#include "window_run.h"

namespace purlin_window_tests {
namespace {

class PurlinWindow800 : public sheet_window::SheetWindowRun {
public:
    std::string ScreenSize() const override { return "800x600x24"; }
};

// Support moments M_B, M_C of a beam of three spans (EI constant, simply
// supported ends) under uniform loads q[i] on span i, by the three-moment
// equation:
//   2 (L1 + L2) M_B + L2 M_C = -(q1 L1^3 + q2 L2^3) / 4
//   L2 M_B + 2 (L2 + L3) M_C = -(q2 L2^3 + q3 L3^3) / 4
struct Supports {
    double M_B, M_C;
};
Supports Three_Moment(const std::array<double, 3>& L, const std::array<double, 3>& q) {
    const double a = 2 * (L[0] + L[1]), b = L[1], c = L[1], d = 2 * (L[1] + L[2]);
    const double r1 = -(q[0] * std::pow(L[0], 3) + q[1] * std::pow(L[1], 3)) / 4;
    const double r2 = -(q[1] * std::pow(L[1], 3) + q[2] * std::pow(L[2], 3)) / 4;
    const double det = a * d - b * c;
    return {(r1 * d - b * r2) / det, (a * r2 - c * r1) / det};
}

// The purlin: spans 3.5 / 4.5 / 3.5 m, GL24h 120/320 mm in service class 2,
// supports 100 mm wide. Loads: self weight (GL24h, rho_mean = 420 kg/m3 of
// EN 14080, 4.2 kN/m3) and 0.8 kN/m permanent; snow 1.2 kN/m on each span
// alone (three alternative load cases); wind suction -0.5 kN/m on all spans.
// All steps at the positions the sheets take on a screen of 800 x 600 (the
// assistant and its sheets centred, the line-load sheet at the top left).
TEST_F(PurlinWindow800, BuiltCalculatedPrintedSavedAndReopenedHasTheHandValues) {
    Start_New();
    int wait = Begin();
    ASSERT_GT(wait, 0);
    Shot(wait, "purlin-800-assistant.png");
    // "Holzträger, Nachweise, ...": service class 2, b/h = 120/320,
    // "Brettschicht EC" GL24h, the w_inst check on, OK.
    Click(601, 140);
    Click(310, 274);
    Click(350, 58);
    Click(410, 126);
    Keys({"1", "2", "0", "Tab"});
    Keys({"3", "2", "0", "Return"});
    Click(477, 58);
    Click(350, 126);
    Click(260, 181);
    Click(552, 126);
    wait = Click(480, 181);
    Shot(wait, "purlin-800-material.png");
    Click(156, 352);
    wait = Click(160, 174);
    Shot(wait, "purlin-800-deflection.png");
    Click(610, 537);
    // "Abschnitte, Lager": 3.5, 4.5, 3.5 m; all supports 100 mm wide.
    Click(601, 175);
    Click(423, 204);
    wait = Keys({"3", "period", "5", "Tab", "4", "period", "5", "Tab", "3", "period", "5", "Return"});
    Shot(wait, "purlin-800-spans.png");
    Click(383, 423);
    Click(255, 359);
    wait = Keys({"1", "0", "0", "Return"});
    Shot(wait, "purlin-800-supports.png");
    Click(623, 438);
    Click(476, 470);
    // "Belastung": the structure assistant makes one permanent, three
    // alternative snow and one wind load case.
    Click(601, 245);
    Click(463, 472);
    Click(286, 204);
    Keys({"1", "Return"});
    Click(286, 384);
    Keys({"3", "Return"});
    Click(286, 402);
    Keys({"1", "Return"});
    wait = Click(467, 479);
    Shot(wait, "purlin-800-actions.png");
    Click(611, 58);
    Click(596, 508);
    wait = Click(662, 518);
    Shot(wait, "purlin-800-accepted.png");

    // Line loads from "Linienlast erzeugen". The lists drop below their
    // boxes, one row of 18 pixels an entry; anchors A ... D.
    struct Load {
        int kind;    // 0 line load, 1 self weight
        int action;  // 0 permanent, 1 snow, 2 wind
        int load_case;  // row in the action's list of load cases, -1 as offered
        int from, to;   // anchors
        std::vector<std::string> value;
    };
    const Load loads[] = {
        {1, 0, -1, 0, 3, {"4", "period", "2"}},
        {0, 0, -1, 0, 3, {"0", "period", "8"}},
        {0, 1, 0, 0, 1, {"1", "period", "2"}},
        {0, 1, 1, 1, 2, {"1", "period", "2"}},
        {0, 1, 2, 2, 3, {"1", "period", "2"}},
        {0, 2, -1, 0, 3, {"minus", "0", "period", "5"}},
    };
    int n = 0;
    for (const Load& l : loads) {
        SCOPED_TRACE(n);
        Click(58, 22);
        Click(57, 63);
        Click(280, 108);
        Click(220, 127 + 18 * l.kind);
        Click(280, 144);
        Click(220, 162 + 18 * l.action);
        if (l.load_case >= 0) {
            Click(280, 174);
            Click(220, 193 + 18 * l.load_case);
        }
        // The end anchor first: the start never passes it.
        Click(268, 240);
        Click(260, 259 + 18 * l.to);
        Click(140, 240);
        Click(110, 259 + 18 * l.from);
        Click(110, 344);
        std::vector<std::string> keys = l.value;
        keys.push_back("Return");
        wait = Keys(keys);
        Shot(wait, "purlin-800-load-" + std::to_string(++n) + ".png");
        Click(504, 463);
    }

    // Printed: the print button's menu, "Drucken", the note confirmed.
    Click(536, 22);
    wait = Click(638, 62);
    Shot(wait, "purlin-800-printed.png");
    Click(398, 333);
    const std::string results = Read_All(work / "beam_ERG.KAV");
    EXPECT_TRUE(std::filesystem::exists(work / "beam_VUR.pdf"));
    ASSERT_FALSE(results.empty()) << Log();

    // Saved, closed; reopened in a new window, one edit, saved again.
    wait = Click(202, 23);
    Shot(wait, "purlin-800-saved.png");
    CloseAndEnd();
    const std::string saved = Read_All(work / "beam-.INP");
    ASSERT_FALSE(saved.empty()) << Log();
    const std::string print = Read_All(work / "beam_VUR.KAV");
    std::fclose(ready);
    ready = nullptr;
    std::filesystem::remove(work / "ready");
    // The report of the first save put away: the edited one is written anew.
    for (const char* file : {"beam_ERG.KAV", "beam_VUR.KAV"}) std::filesystem::remove(work / file);
    inputs = 0;
    Start_New();
    wait = Begin();
    ASSERT_GT(wait, 0);
    Shot(wait, "purlin-800-reopened.png");
    // One edit by mouse: support A (double click on its row of the tree)
    // 120 mm wide instead of 100 mm.
    wait = DoubleClick(150, 174);
    Shot(wait, "purlin-800-support-a.png");
    Click(255, 359);
    Keys({"BackSpace", "BackSpace", "BackSpace", "1", "2", "0", "Return"});
    Click(623, 438);
    Click(202, 23);
    CloseAndEnd();
    // The saved file differs from the first save in support A's line alone
    // (the stored view is the same in a window of the same size).
    const std::string edited = Read_All(work / "beam-.INP");
    {
        auto lines = [](const std::string& text) {
            std::vector<std::string> out;
            std::istringstream in(text);
            for (std::string l; std::getline(in, l);) out.push_back(l);
            return out;
        };
        const auto first = lines(saved), second = lines(edited);
        ASSERT_EQ(first.size(), second.size());
        std::vector<std::pair<std::string, std::string>> changed;
        for (std::size_t k = 0; k < first.size(); ++k)
            if (first[k] != second[k]) changed.emplace_back(first[k], second[k]);
        ASSERT_EQ(changed.size(), 1u) << edited;
        EXPECT_EQ(changed[0].first, "0 0.000000 100.000000 0.000000 0.000000 0     0");
        EXPECT_EQ(changed[0].second, "0 0.000000 120.000000 0.000000 0.000000 0     0");
    }
    // The report of the edited component, written with its save.
    const std::string edited_results = Read_All(work / "beam_ERG.KAV");
    ASSERT_FALSE(edited_results.empty());

    // The input: three spans, four supports 100 mm wide, the six loads.
    {
        std::size_t supports = 0;
        std::istringstream in(saved);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("0 ", 0) == 0 && l.find(" 100.000000 ") != std::string::npos) ++supports;
        EXPECT_EQ(supports, 4u) << saved;
        for (const char* load : {" 4.200000 4.200000 0.000000 11.500000 ", " 0.800000 0.800000 0.000000 11.500000 ",
                                 " 1.200000 1.200000 0.000000 3.500000 ", " 1.200000 1.200000 3.500000 4.500000 ",
                                 " 1.200000 1.200000 8.000000 3.500000 ", " -0.500000 -0.500000 0.000000 11.500000 "})
            EXPECT_NE(saved.find(load), std::string::npos) << load << "\n" << saved;
    }

    // Hand values.
    const std::array<double, 3> L = {3.5, 4.5, 3.5};
    const double b = 120, h = 320;
    const double g = 0.8 + 4.2 * b / 1000 * h / 1000, s = 1.2;
    const Supports G = Three_Moment(L, {g, g, g});
    // Reactions of the permanent load case: A from span 1, B from spans 1
    // and 2 (shear force of each span = qL/2 + end-moment difference / L).
    const double R_A = g * L[0] / 2 + G.M_B / L[0];
    const double R_B = g * L[0] / 2 - G.M_B / L[0] + g * L[1] / 2 + (G.M_C - G.M_B) / L[1];
    // A closed form beside the general solution: symmetric spans give
    // M_B = M_C = -g (L1^3 + L2^3) / (4 (2 L1 + 3 L2)).
    EXPECT_NEAR(G.M_B, -g * (std::pow(3.5, 3) + std::pow(4.5, 3)) / (4 * (2 * 3.5 + 3 * 4.5)), 1e-12);
    // The first report and the edited one: support A's width touches none
    // of these values (the purlin has no bearing check).
    for (const std::string* report : {&results, &edited_results}) {
        SCOPED_TRACE(report == &results ? "first report" : "edited report");
        const std::string& results = *report;
        {
            const std::string lc1 = example_report::From(results, "Lastfall 1: Eigengewicht (1)");
            const auto MB = example_report::Row_After(lc1, " Schnittgr\x94\xe1" "en\n", "  B    3.500");
            ASSERT_EQ(MB.size(), 2u) << lc1.substr(0, 3000);
            EXPECT_NEAR(MB[0], G.M_B, 0.006);
            const auto MC = example_report::Row_After(lc1, " Schnittgr\x94\xe1" "en\n", "  C    8.000");
            ASSERT_EQ(MC.size(), 2u);
            EXPECT_NEAR(MC[0], G.M_C, 0.006);
            const auto RA = example_report::Row_After(lc1, " Lagerkr\x84" "fte\n", "  A    0.000");
            const auto RB = example_report::Row_After(lc1, " Lagerkr\x84" "fte\n", "  B    3.500");
            ASSERT_EQ(RA.size(), 1u);
            ASSERT_EQ(RB.size(), 1u);
            // Printed as the force on the support (downwards negative).
            EXPECT_NEAR(-RA[0], R_A, 0.006);
            EXPECT_NEAR(-RB[0], R_B, 0.006);
        }

        // Midspan deflection of span 2 under its snow alone (load case 3):
        // w = 5 q L^4 / (384 EI) + M L^2 / (8 EI) with the equal end moments;
        // E_0,mean = 11 500 N/mm2 (GL24h, EN 14080), I = b h^3 / 12. Printed at
        // x = 5.70 m, 0.05 m from the middle, where w differs by
        // M_mid / EI x 0.05^2 / 2 < 0.001 mm.
        {
            const Supports S2 = Three_Moment(L, {0, s, 0});
            const double EI = 11500e3 * (b / 1000) * std::pow(h / 1000, 3) / 12;  // kNm2
            const double w = (5 * s * std::pow(L[1], 4) / (384 * EI) + S2.M_B * L[1] * L[1] / (8 * EI)) * 1000;
            const std::string lc3 = example_report::From(results, "Lastfall 3: Schneelast (2)");
            const auto row = example_report::Row_After(lc3, " Durchbiegung\n", "       5.700");
            ASSERT_EQ(row.size(), 1u) << lc3.substr(0, 2000);
            EXPECT_NEAR(row[0], w, 0.006);
        }

        // Design (DIN EN 1990 (6.10)): 1.35 G + 1.5 S with the worst single
        // snow case (alternatives), the wind's suction relieving. Over B:
        // M_B,d, W = b h^2 / 6; the shear right of B, V = qL/2 + (M_C - M_B)/L
        // in span 2, tau = 1.5 V / (k_cr b h) with k_cr = 2.5 / f_v,k for glulam
        // (German annex to 6.1.7), f_v,k = 3.5 N/mm2 (GL24h, EN 14080);
        // k_mod = 0.9 (snow short-term, service class 2).
        {
            double M_snow = 0, V_snow = 0;
            for (int i = 0; i < 3; ++i) {
                std::array<double, 3> q = {0, 0, 0};
                q[static_cast<std::size_t>(i)] = s;
                const Supports S = Three_Moment(L, q);
                M_snow = std::min(M_snow, S.M_B);
                V_snow = std::max(V_snow, q[1] * L[1] / 2 + (S.M_C - S.M_B) / L[1]);
            }
            const double M_d = 1.35 * G.M_B + 1.5 * M_snow;
            const double V_d = 1.35 * (g * L[1] / 2 + (G.M_C - G.M_B) / L[1]) + 1.5 * V_snow;
            const double W = b * h * h / 6;
            const double sigma = std::abs(M_d) * 1e6 / W;
            const double tau = 1.5 * V_d * 1e3 / (2.5 / 3.5 * b * h);
            const auto uls = example_report::Row_After(results, "Tragf\x84higkeit Haupttr\x84ger", " max");
            ASSERT_EQ(uls.size(), 5u) << results.substr(0, 200);
            EXPECT_NEAR(uls[1], 0.9, 0.006);
            EXPECT_NEAR(uls[2], sigma, 0.006);
            EXPECT_NEAR(uls[3], tau, 0.006);
            const double fm_d = 0.9 * 24 / 1.3, fv_d = 0.9 * 3.5 / 1.3;
            EXPECT_NEAR(uls[4], std::max(sigma / fm_d, tau / fv_d), 0.006);
        }
    }


    // The printed report names what was entered.
    for (const char* entered : {"Brettschichtholz EC GL24h", "Tr\x84gerbreite                   b = 120 mm",
                                " Nutzungsklasse                 \xce" "b2"})
        EXPECT_NE(print.find(entered), std::string::npos) << entered;
}

}  // namespace
}  // namespace purlin_window_tests
