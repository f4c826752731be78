// A component whose national-annex set is not installed here, opened in the
// window where the engineer confirmed the warning, is computed on
// "Deutschland": the report says so at its top, naming both sets, above
// everything else. A report computed on the component's own set says
// nothing of the kind.

#include <optional>
#include <string>

#include "calc/calc_driver.h"
#include "nad/nad_link.h"
#include "printlist/kav_stream.h"
#include "shell/main_sheet.h"
#include "shell_fixture.h"

namespace annex_replaced_report_tests {
namespace {

// In the file's code page CP850, as the list holds it.
const std::string kNotice =
    " \xCE" "bNationaler Anhang ersetzt: das Bauteil nennt den Anhang \"\x99sterreich\", der hier nicht "
    "installiert ist.";
const std::string kUsed =
    " Diese Druckliste wurde mit dem Anhang \"Deutschland\" berechnet; sie gilt nicht f\x81r den Anhang des Bauteils.";

class AnnexReplacedReport : public ShellTest {
protected:
    void TearDown() override {
        Nad_Set_Link_Asks_Person(std::nullopt);
        Forget_Print_List();
        ShellTest::TearDown();
    }
    std::string list() {
        Forget_Print_List();
        EXPECT_EQ(Start_Calculation(), 1);
        KavStream kav;
        Write_Print_List(kav);
        return kav.Text();
    }
};

TEST_F(AnnexReplacedReport, SaysAtItsTopThatItWasComputedOnAnotherSet) {
    // The warning sheet answered as by the engineer at the window.
    Nad_Set_Link_Asks_Person(true);
    open_changed_example("two-span", "\xAE" "Deutschland\xAF", "\xAE\x99sterreich\xAF");
    EXPECT_TRUE(logged("wird auf das NAD Deutschland umgeschaltet"));
    const std::string text = list();
    const std::size_t notice = text.find(kNotice);
    ASSERT_NE(notice, std::string::npos) << text.substr(0, 3000);
    const std::size_t used = text.find(kUsed);
    EXPECT_GT(used, notice) << text.substr(notice, 400);
    // Above the input part, which names the set used.
    const std::size_t input_part = text.find("Berechnung DIN EN 1995:2010, Deutschland");
    ASSERT_NE(input_part, std::string::npos);
    EXPECT_LT(used, input_part);
    // The HTML the engineer reads.
    View_Results();
    const std::string html = file("VIEW.html");
    const std::size_t shown = html.find("Nationaler Anhang ersetzt: das Bauteil nennt den Anhang ");
    ASSERT_NE(shown, std::string::npos);
    EXPECT_NE(html.find("Österreich", shown), std::string::npos);
    EXPECT_LT(shown, html.find("Berechnung DIN EN 1995:2010, Deutschland"));
}

TEST_F(AnnexReplacedReport, SaysNothingWhenTheComponentsOwnSetWasUsed) {
    open_example("two-span");
    EXPECT_EQ(list().find("Nationaler Anhang ersetzt"), std::string::npos);
}

}  // namespace
}  // namespace annex_replaced_report_tests
