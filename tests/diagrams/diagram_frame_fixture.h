#pragma once
// Components calculated through the real calculation road, the result-view
// selection, and the diagrams' recording of what they drew; every module
// the diagrams read is reset around each test.

#include <gtest/gtest.h>

#include "calc/calc_fixture.h"
#include "checks/check_runs.h"
#include "checks/result_buffers.h"
#include "checks/vibration_check.h"
#include "diagrams/diagram_frame.h"
#include "diagrams/result_area.h"
#include "diagrams/result_menus.h"
#include "diagrams/world_draw.h"
#include "nad/nad_ec5.h"
#include "platform/screen.h"

class DiagramTest : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        reset_diagrams();
    }
    void TearDown() override {
        reset_diagrams();
        CalcTest::TearDown();
    }
    static void reset_diagrams() {
        Reset_Result_Menus();
        Reset_Diagram_Frame();
        Diagram_Trace() = DiagramTrace{};
        Diagram_Trace().on = true;
        Diagram_Host_Hooks() = DiagramHostHooks{};
        Reset_Check_Run_State();
        Reset_Floor_Vibration_State();
        Reset_World_Draw();
        Reset_Screen();
        Design_EC5_Nad_Params = nullptr;
    }

    // Selects the first entry of the result-view list of the kind (and
    // index); adds one when the list has none.
    static void Select_View(int kind, int index) {
        auto& st = Result_View_State();
        for (std::size_t k = 0; k < st.Result_Views.size(); ++k)
            if (st.Result_Views[k].kind == kind && st.Result_Views[k].index == index) {
                st.Selected_Result_View = static_cast<int>(k);
                return;
            }
        ResultViewEntry e;
        e.kind = kind;
        e.index = index;
        st.Result_Views.push_back(e);
        st.Selected_Result_View = static_cast<int>(st.Result_Views.size()) - 1;
    }

    // Index of the result point at x (the first one).
    static int Point_At(const double* x, int n, double at) {
        for (int j = 0; j < n; ++j)
            if (std::fabs(x[j] - at) < 1e-9) return j;
        ADD_FAILURE() << "no point at " << at;
        return 0;
    }
};
