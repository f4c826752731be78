// Utilisation rows: the full state of the governing evaluations of built-up
// sections and of CLT floors for the print list and the calculation summary.

#include "checks/utilisation_rows.h"

#include <new>

#include "model/settings.h"
#include "platform/codepage.h"

namespace {

// Keeps two growable row arrays in one file-wide state object: a preparing call lays out summary
// rows, and evaluations are then appended behind them. The vector's size is the capacity and count
// the rows in use, so a loop over results must stop at count. Preparing has to come before
// appending, because it sets count back. Growth may move the rows, so a reference to a row does
// not outlive a later append.
UtilisationRowState g_rows;

template <class Row>
int Append(RowArray<Row>& a) {
    // One slot stays spare: at capacity 100, count 98 still fits, while count 99 grows the array
    // to 200 first. An empty array grows on its first append.
    if (a.count + 1 < a.Capacity()) {
        // The slot may hold a row of an earlier calculation, since count can be reset without
        // clearing the rows.
        a.rows[static_cast<std::size_t>(a.count)] = Row{};
        ++a.count;
        return 1;
    }
    if (g_rows.fail_growth > 0) {
        --g_rows.fail_growth;
        return 0;
    }
    try {
        a.rows.resize(a.rows.size() + ROW_CAPACITY_STEP);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    a.rows[static_cast<std::size_t>(a.count)] = Row{};
    ++a.count;
    return 1;
}

const char* const kCltLabels[CLT_SUMMARY_ROWS] = {
    "Maximale Ausnutzung Schub",       "Maximale Ausnutzung Biegespannung",       "Maximale Ausnutzung Tragfähigkeit",
    "Maximale Ausnutzung Brand Schub", "Maximale Ausnutzung Brand Biegespannung", "Maximale Ausnutzung Brand",
    "Maximale Ausnutzung"};
// Parallel to kCltLabels by index and to the CLT_ROW constants; reorder them together.
const int kCltKinds[CLT_SUMMARY_ROWS] = {0x10000, 0x10000, 0x10000, 0x80000, 0x80000, 0x80000, -1};

void Label_Clt_Rows() {
    auto& a = g_rows.Clt_Utilisation_Rows;
    for (int i = 0; i < CLT_SUMMARY_ROWS && i < a.Capacity(); ++i) {
        a[i].label = Cp850(kCltLabels[i]);
        a[i].check_kind = kCltKinds[i];
    }
}

}  // namespace

RowArray<UtilisationRow>& Utilisation_Rows() { return g_rows.Utilisation_Rows; }
RowArray<CltUtilisationRow>& Clt_Utilisation_Rows() { return g_rows.Clt_Utilisation_Rows; }
void Reset_Utilisation_Rows() { g_rows = UtilisationRowState{}; }

int Append_Utilisation_Row() { return Append(g_rows.Utilisation_Rows); }
int Append_Utilisation_Row_Fire() { return Append(g_rows.Clt_Utilisation_Rows); }
void Fail_Next_Row_Growth(int count) { g_rows.fail_growth = count; }

void Prepare_Utilisation_Rows(int variant) {
    auto& u = g_rows.Utilisation_Rows;
    u.count = 0;
    if (variant == VARIANT_BUILT_UP) {
        u.rows.assign(ROW_CAPACITY_STEP, UtilisationRow{});
        u.count = UTILISATION_SUMMARY_ROWS;
        u[ROW_MAX_1].label = u[ROW_MAX_2].label = "Maximale Ausnutzung";
        u[ROW_FASTENERS].label = "Ausnutzung Verbindungsmittel";
        u[ROW_WEB_BUCKLING].label = "Ausnutzung Stegbeulen";
    }
    auto& c = g_rows.Clt_Utilisation_Rows;
    if (c.Capacity() > 0) {
        // Clears the whole capacity but keeps its size, so earlier growth is not lost.
        for (auto& r : c.rows) r = CltUtilisationRow{};
        c.count = std::min(CLT_SUMMARY_ROWS, c.Capacity());
        Label_Clt_Rows();
    }
}

void Create_Clt_Utilisation_Rows() {
    auto& c = g_rows.Clt_Utilisation_Rows;
    c.rows.assign(ROW_CAPACITY_STEP, CltUtilisationRow{});
    c.count = CLT_SUMMARY_ROWS;
    Label_Clt_Rows();
}
