/*
 * Builds a whole component from a few numbers and reads the solver's output back by position. A
 * test lays out nodes with Make_Beam, adjusts single ones, adds load cases and loads that refer to
 * nodes by index, runs the calculation and then asks for moment, shear, deflection or reaction by
 * load case and x. The helpers are static because bars, settings and load model are module-wide
 * state, so they work on whichever beam was built last.
 */
#pragma once
// Components built through the beam model's interfaces: bars with supports
// and hinges, actions and load cases with line and point loads; every
// module the calculation touches is reset around each test.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "base/component_files.h"
#include "calc/bar_input.h"
#include "calc/calc_driver.h"
#include "calc/calc_protocol.h"
#include "calc/load_input.h"
#include "calc/result_views.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "materials/material_accessors.h"
#include "model/action_graphics.h"
#include "model/bars.h"
#include "model/load_types.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "sheetdata/section_values.h"
#include "solver/envelopes.h"
#include "solver/solver.h"
#include "../support/test_folder.h"

class CalcTest : public ::testing::Test {
protected:
    // The component's files, the calculation protocol among them, go to a
    // folder of the test's own.
    TestFolder folder;
    void SetUp() override {
        reset();
        Set_Component_Identification((folder / "POS1").c_str());
    }
    void TearDown() override {
        reset();
        Reset_Component_Files();
    }
    // Tests also call this between variants. The component files are reset in TearDown instead, so
    // the identification given in SetUp is not cleared by this list.
    static void reset() {
        Reset_Calc_State();
        Reset_Result_Views();
        Reset_Envelope_Module();
        Reset_Solver_Module();
        Reset_Loads_State();
        Reset_Load_Counts();
        Reset_Bar_List();
        Reset_Component_Settings();
        Reset_Norm_Dispatch();
        Nchw_Check_Set().reset();
        // Tests install lambdas that capture their locals by reference; emptying the hooks keeps
        // those from being called after the locals are gone.
        Design_Check_Hooks() = DesignCheckHooks{};
        Reset_Calc_Protocol_State();
        Install_Calculation_Hooks();
        // Replaces the whole load model, so Lastfall and Einwirkung pointers obtained before a
        // reset must not be used after it.
        Einw_Action_List() = Create_LoadModel();
    }

    // Bars of the given span lengths and the end node, each node with a
    // rigid support of the main beam's deflection.
    static void Make_Beam(const std::vector<double>& spans, bool supported = true) {
        Reset_Bar_List();
        BeamBar* last = nullptr;
        for (double l : spans) {
            last = Insert_Bar(last);
            last->length = l;
        }
        // The end node is a bar too, inserted without a length: spans {6, 2, 2} give four bars,
        // with nodes 0 to 3 at 0, 6, 8 and 10 m.
        Insert_Bar(last);
        Renumber_Bars();
        for (int i = 0; i < Count_Bars(); ++i) supported ? Rigid(i) : Free(i);
    }
    static TimberElement& El(int node) { return *Bar_At_Index(node)->element; }
    static void Rigid(int node) {
        El(node).fixity = {FIXITY_RIGID, FIXITY_NONE, FIXITY_NONE};
        El(node).translation_on = {1, 0, 0};
        El(node).rotation_on = {0, 0, 0};
    }
    static void Clamped(int node) {
        El(node).fixity = {FIXITY_RIGID, FIXITY_RIGID, FIXITY_NONE};
        El(node).translation_on = {1, 0, 0};
        El(node).rotation_on = {1, 0, 0};
    }
    // k is in kN/m. rotation_on is not touched, so the node should come from Rigid, as Make_Beam
    // leaves it, and not from Clamped.
    static void Spring(int node, double k) {
        El(node).fixity = {FIXITY_SPRING, FIXITY_NONE, FIXITY_NONE};
        El(node).springs[0] = k;
        El(node).translation_on = {1, 0, 0};
    }
    static void Free(int node) {
        El(node).fixity = {FIXITY_NONE, FIXITY_NONE, FIXITY_NONE};
        El(node).translation_on = {0, 0, 0};
    }

    static LoadModel* model() { return Einw_Action_List().get(); }
    // A new action (0 permanent, 1 variable) with one load case.
    static Lastfall* Add_Case(int action_kind, int number) {
        // The highest id and number plus one give each call an action of its own; the number
        // passed in goes to the load case only.
        Einwirkung* a = Add_Einw_To_List(model(), action_kind, 0, 0, Max_Einw_Id(model()) + 1,
                                         Max_Einw_Number(model()) + 1, "E", 0, nullptr);
        return Add_Lf_To_Einw(a, LF_ADDITIVE, number, number, "L", 0, nullptr, nullptr);
    }
    // Cases added to one action are additive in its envelope: two that each give -10 kNm at a
    // point yield a minimum of -20 and a maximum of 0.
    static Lastfall* Add_Case_To(Einwirkung* a, int number) {
        return Add_Lf_To_Einw(a, LF_ADDITIVE, number, number, "L", 0, nullptr, nullptr);
    }
    // A line load from node a to node e with offsets (kind = category << 8 | shape).
    static LineLoad* Line(Lastfall* lc, int kind, int a, int e, double da, double de, double qa, double qe,
                          int target = PART_MAIN_BEAM) {
        LineLoad* l = Line_Load_Of(Add_Lastbild_To_Lf(lc, LINE_LOAD_TYPE_ID, nullptr));
        l->kind = kind;
        l->anchor_a = a;
        l->anchor_e = e;
        l->dist_a = da;
        l->dist_e = de;
        l->qa = qa;
        l->qe = qe;
        l->load_target = target;
        // Must follow the anchors and offsets, from which the position is derived; changing them
        // later needs another update.
        Update_Line_Load_Position(*l);
        return l;
    }
    static LineLoad* Uniform(Lastfall* lc, int a, int e, double q, int target = PART_MAIN_BEAM) {
        return Line(lc, SHAPE_UNIFORM, a, e, 0, 0, q, q, target);
    }
    static PointLoad* Point(Lastfall* lc, int anchor, double offset, double f, int kind = 0,
                            int target = PART_MAIN_BEAM) {
        PointLoad* p = Point_Load_Of(Add_Lastbild_To_Lf(lc, POINT_LOAD_TYPE_ID, nullptr));
        p->anchor = anchor;
        p->offset = offset;
        p->value_1 = f;
        // Takes the bare category and shifts it here, whereas Line expects its kind already
        // packed. For a support deformation, value_1 is in mm: 10 becomes a deflection of 0.01 m.
        p->kind = kind << 8;
        p->load_target = target;
        Update_Point_Load_Position(*p);
        return p;
    }

    // ---- results
    static int Slot(const Lastfall* lc) { return Find_Solver_Load_Case_Slot(lc); }
    // Block 0 holds deformations, block 1 internal forces. Several result points can share one x
    // where a value jumps; the search ends on the last of them unless first is set.
    static double Beam_Value(const Lastfall* lc, double x, int component, int block, bool first = false) {
        auto& r = Beam_Results_For_Update();
        const int off = Get_Result_Component_Offset(component, block);
        int found = -1;
        for (int j = 0; j < r.count; ++j)
            if (std::fabs(r.x[j] - x) < 1e-9) {
                found = j;
                if (first) break;
            }
        EXPECT_GE(found, 0) << "no result point at x = " << x;
        EXPECT_GE(Slot(lc), 0) << "load case not solved";
        // The EXPECTs above record a failure but do not leave the function, so this guard keeps -1
        // from being used as an index. NAN then fails the caller's comparison as well. A permanent
        // case merged into the permanent sum has no slot and ends here.
        return (found < 0 || Slot(lc) < 0) ? NAN : r.at(Slot(lc), found, off);
    }
    static double M(const Lastfall* lc, double x, bool first = false) {
        return Beam_Value(lc, x, RC_ROTATION_Y, 1, first);
    }
    static double V(const Lastfall* lc, double x, bool first = false) {
        return Beam_Value(lc, x, RC_DEFLECTION, 1, first);
    }
    static double W(const Lastfall* lc, double x) { return Beam_Value(lc, x, RC_DEFLECTION, 0); }
    // Support reaction (upwards positive) at x.
    static double R(const Lastfall* lc, double x) {
        // The solver's support force is negative upwards, hence the sign change below: a stored
        // -62.5 reads as 62.5 kN. The load case must have a solver slot of its own.
        auto& r = const_cast<SolverResultSet&>(Get_Support_Results());
        for (int j = 0; j < r.count; ++j)
            if (std::fabs(r.x[j] - x) < 1e-9)
                return -r.at(Slot(lc), j, Get_Result_Component_Offset(RC_DEFLECTION, 1));
        ADD_FAILURE() << "no support point at x = " << x;
        return NAN;
    }
    // Bending stiffness of the default main beam as the solver gets it (kNm2).
    static double EI_Main() {
        Calc_Section_Values();
        const ComponentSettings& s = Component_Settings();
        const double e = s.part[0].e0_mean;
        // Centimetres to metres: a 20 x 30 cm section gives 0.2 * 0.3^3 / 12 = 0.00045 m4,
        // multiplied by e in kN/m2.
        const double b = s.section_width / 100, h = s.section_height / 100;
        return e * b * h * h * h / 12.0;
    }
};
