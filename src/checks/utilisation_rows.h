#pragma once
// Utilisation rows: the full state of the governing evaluations of built-up
// sections and of CLT floors for the print list and the calculation summary.
// Each array begins with its summary rows (the largest utilisation of each
// kind over the whole calculation), followed by one row per evaluation at a
// detail check point.

#include <array>
#include <string>
#include <vector>

#include "checks/point_records.h"
#include "materials/clt.h"
#include "sections/timber_stresses.h"

// What the joint check of a built-up section found at one point, per joint
// j (0 between the web and the first flange, 1 between the web and the
// second) and stiffness state k (0 ultimate, 1 final), indexed [j][k]. The
// check forms these once; the print of the point shows them.
struct BuiltUpJointValues {
    using PerState = std::array<std::array<double, 2>, 2>;
    PerState static_moment{};   // cm³, |γ A a| of the flange
    PerState glue_shear{};      // N/mm², magnitude
    PerState fastener_force{};  // kN per fastener, magnitude
    PerState resistance{};      // kN per fastener, k_mod R_k / γM
    PerState utilisation{};     // FAILED_UTILISATION without a strength or resistance
    std::array<double, 2> glue_strength{};  // N/mm², f_v,d of each glue line
};

// The web buckling relations of one point as the check formed them (DIN EN
// 1995-1-1 9.1.1(7), DIN 1052 10.5.1); the print of the point shows them.
struct WebBucklingResult {
    double e = 0;          // the point's web utilisation, the largest below
    double s = 0;          // h_w / (70 b_w)
    double eta = 0;        // V_d over the shear limit; 0 beyond 70 b_w
    double s_flanges = 0;  // (h_w + h_f) / (70 b_w), jointed by fasteners only
    double h_w = 0, b_w = 0;  // cm, the web's clear height and width
    double h_f = 0;           // cm, the flanges' mean height, 0 for a web alone
    double fv0_d = 0;         // N/mm², the web's shear strength
    double limit = 0;         // kN, the shear limit; 0 beyond 70 b_w
};

struct UtilisationRow {
    PointCheckRecord point;
    PointCheckParams params;
    int governing = 0;  // 0 moment minimum, 1 moment maximum
    std::string label;  // summary rows only (at most 259 characters)
    double utilisation = 0;
    WebBucklingResult web;
    std::array<SectionCheckParams, 3> parts{};  // web, first flange, second flange
    std::array<std::array<SectionForces, 4>, 3> forces{};
    std::array<std::array<SectionStressResult, 4>, 3> stresses{};
    BuiltUpJointValues joints;
};

struct CltUtilisationRow {
    PointCheckRecord point;
    PointCheckParams params;
    std::string label;  // summary rows only (at most 255 characters)
    double utilisation = 0;
    double reserved = 0;
    int check_kind = 0;  // 0x10000 cold, 0x80000 fire, -1 the total row
    int reserved_int = 0;
    CltDesignValues design;
};

// Summary rows.
inline constexpr int ROW_MAX_1 = 0, ROW_MAX_2 = 1, ROW_SHEAR = 2, ROW_INTERACTION = 3, ROW_FASTENERS = 4,
                     ROW_WEB_BUCKLING = 5, UTILISATION_SUMMARY_ROWS = 6;
inline constexpr int CLT_ROW_SHEAR = 0, CLT_ROW_BENDING = 1, CLT_ROW_TOTAL = 2, CLT_ROW_FIRE_SHEAR = 3,
                     CLT_ROW_FIRE_BENDING = 4, CLT_ROW_FIRE_TOTAL = 5, CLT_ROW_ALL = 6, CLT_SUMMARY_ROWS = 7;
inline constexpr int ROW_CAPACITY_STEP = 100;

template <class Row>
struct RowArray {
    std::vector<Row> rows;  // size is the capacity
    int count = 0;
    int Capacity() const { return static_cast<int>(rows.size()); }
    Row& operator[](int i) { return rows.at(static_cast<std::size_t>(i)); }
    const Row& operator[](int i) const { return rows.at(static_cast<std::size_t>(i)); }
};

struct UtilisationRowState {
    RowArray<UtilisationRow> Utilisation_Rows;
    RowArray<CltUtilisationRow> Clt_Utilisation_Rows;
    int fail_growth = 0;  // appends that must grow and are to fail (Fail_Next_Row_Growth)
};
RowArray<UtilisationRow>& Utilisation_Rows();
RowArray<CltUtilisationRow>& Clt_Utilisation_Rows();
void Reset_Utilisation_Rows();

// Room for one more row at the end: 1, or 0 when memory is exhausted (the
// array then stays as it was). The capacity grows by 100 rows when count + 1
// reaches it. The new row is zeroed.
int Append_Utilisation_Row();
int Append_Utilisation_Row_Fire();
// Tests: the next `count` appends that must grow their array fail.
void Fail_Next_Row_Growth(int count);

// Before the checks of a calculation: built-up rows anew with the six zeroed
// summary rows (variant 1), CLT rows cleared with their seven labels and
// check kinds (when the array has rows).
void Prepare_Utilisation_Rows(int variant);
// A CLT floor's global data read: the CLT array with capacity 100 and its
// seven summary rows.
void Create_Clt_Utilisation_Rows();
