// The effective contact length at an end support, on the reference beams of
// both codes (examples/two-span, examples/two-span-din1052: GL24h 140/280
// mm, 2 x 6.0 m, 120 mm supports, k_c,90 1.75 entered) with an overhang
// bar drawn before A. DIN EN 1995-1-1, 6.1.5(1) (DIN 1052, 10.2.4 taken
// alike): l_ef = l + on each side min(30 mm, a, l, l1/2), a the timber
// beyond the contact area's edge:
//  - no overhang bar, or one of 0.06 m (the beam ends at the bearing's
//    outer edge, a = 60 − 120/2 = 0): l_ef = 120 + 0 + 30 = 150 mm;
//  - 0.08 m: a = 20 mm, l_ef = 170 mm; 0.12 m and 0.26 m: a = 60 and
//    200 mm, l_ef = 120 + 30 + 30 = 180 mm;
//  - u = A_P / (140 l_ef) / (1.75 x 0.9 x f_c,90,k / 1.3), f_c,90,k 2.5
//    N/mm² (EN) and 2.7 N/mm² (DIN 1052); at A of the example as it is
//    (A_P = 14337 N): 0.683 / 3.029 = 0.225.

#include <string>
#include <vector>

#include "example_report_rows.h"
#include "support/test_folder.h"

namespace bearing_contact_report_tests {
namespace {

using namespace example_report;

const std::string kTable = "Nachweis der Lagerpressung";

// The example with an overhang bar of `overhang` m before A (none: 0): the
// record of the first bar copied with that length and its node free.
std::string With_Overhang(const char* example, double overhang) {
    std::string input = Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + example + "/beam-.INP");
    if (overhang <= 0) return input;
    const std::string head = "\n3\n6.000000\n";
    const std::size_t at = input.find(head);
    EXPECT_NE(at, std::string::npos);
    if (at == std::string::npos) return input;
    const std::size_t record = at + 3;
    const std::size_t next = input.find("\n6.000000\n", record + 1);
    std::string bar = input.substr(record, next + 1 - record);
    Replace(bar, "6.000000\n", Fixed(overhang, 6) + "\n");
    Replace(bar, "\n1 1 0 0.000000\n", "\n3 0 0 0.000000\n");
    input.insert(record, bar);
    input.replace(at, 3, "\n4\n");
    return input;
}

// The l_ef line of support `label`.
std::string Contact_Line(const std::string& print, const std::string& label) {
    const std::string head = " l\xCE\\ef\xCEr an Lager " + label + ": ";
    const std::size_t at = print.find(head);
    if (at == std::string::npos) return {};
    return print.substr(at + head.size(), print.find('\n', at) - at - head.size());
}

TEST(BearingContactLength, EndSupportByTheTimberBeyondTheEdgeBothCodes) {
    struct Row {
        double overhang;  // m, 0: no overhang bar
        double lef;       // mm
        const char* parts;
    };
    const std::string flush = "l = 120 mm, links + 0 mm (Holz \x81" "ber den Lagerrand a = 0 mm), rechts + 30 mm "
                              "(h\x94" "chstens 30 mm): l\xCE\\ef\xCEr = 150 mm";
    const Row rows[] = {
        {0, 150, flush.c_str()},
        {0.06, 150, flush.c_str()},
        {0.08, 170,
         "l = 120 mm, links + 20 mm (Holz \x81" "ber den Lagerrand a = 20 mm), rechts + 30 mm (h\x94" "chstens 30 mm): "
         "l\xCE\\ef\xCEr = 170 mm"},
        {0.12, 180, nullptr},
        {0.26, 180,
         "l = 120 mm, links + 30 mm (h\x94" "chstens 30 mm), rechts + 30 mm (h\x94" "chstens 30 mm): l\xCE\\ef\xCEr = "
         "180 mm"},
    };
    for (const bool ec5 : {true, false}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(::testing::Message() << (ec5 ? "EN " : "DIN 1052 ") << r.overhang);
            Printed p;
            ASSERT_NO_FATAL_FAILURE(Run_Input(With_Overhang(ec5 ? "two-span" : "two-span-din1052", r.overhang), 171, p));
            // Nodes are lettered: with an overhang bar its free end is A.
            const std::string first = r.overhang > 0 ? "B" : "A", last = r.overhang > 0 ? "D" : "C";
            const auto row_A = Row_After(p.print, kTable, "  " + first + " ");
            ASSERT_EQ(row_A.size(), 7u);  // l_ef, A_ef, A_P, k_mod, f_c,90,d, σ, u (k_c,90 "1.75*" entered)
            EXPECT_EQ(row_A[0], r.lef);
            if (r.parts) {
                EXPECT_EQ(Contact_Line(p.print, first), r.parts);
            }
            // C, the far end without an overhang bar, ends flush as well.
            EXPECT_EQ(Contact_Line(p.print, last), "l = 120 mm, links + 30 mm (h\x94" "chstens 30 mm), rechts + 0 mm "
                                                  "(Holz \x81" "ber den Lagerrand a = 0 mm): l\xCE\\ef\xCEr = 150 mm");
            EXPECT_NE(p.print.find(ec5 ? " l\xCE\\ef\xCEr nach DIN EN 1995-1-1, 6.1.5: l + je Seite min(30 mm; a; l; "
                                         "l\xCE\\1\xCEr/2)"
                                       : " l\xCE\\ef\xCEr nach DIN 1052, 10.2.4: l + je Seite min(30 mm; a; l; "
                                         "l\xCE\\1\xCEr/2)"),
                      std::string::npos);
            // u = A_P / (b l_ef) / (k_c,90 k_mod f_c,90,k / γ_M) with the
            // support force of the row (the snow on span 1 alone governs A).
            const double u = row_A[2] / (140 * r.lef) / (1.75 * 0.9 * (ec5 ? 2.5 : 2.7) / 1.3);
            EXPECT_NEAR(row_A[6], u, 0.006);
        }
    }
}

}  // namespace
}  // namespace bearing_contact_report_tests
