// The print of the checks after the program's set-up: with the switch for
// generated collectives on, a check's load collectives are printed as the
// combination module's table of collectives instead of one block each.

#include <string>

#include "checkset/nchw_model.h"
#include "checkset/nchw_print.h"
#include "checkset/nchw_types.h"
#include "printlist/kav_stream.h"
#include "shell_fixture.h"

namespace checks_print_tables_tests {
namespace {

class ChecksPrintTables : public ShellTest {
protected:
    void TearDown() override {
        Free_All_Nchw();
        Nchw_Print_Switches() = NchwPrintSwitches{};
        ShellTest::TearDown();
    }
};

TEST_F(ChecksPrintTables, CollectivesOfACheckPrintAsTheTableOfCollectives) {
    Init_App_State();
    NchwType type;
    type.id = 500;
    type.name = "Freier Nachweis";
    type.checkKind = 3;
    type.complete = true;
    Nchw* check = New_Nchw_Of_Type(&type, 7, "Nachweis");
    NchwLkom* lkom = New_Nchw_Lkom(check);
    lkom->number = 1;
    lkom->name = std::string("LK 1") + std::string(26, ' ');
    lkom->rows.push_back({1, 0, 1.0, 1.35, 1.35});
    struct Case {
        int generated;
        bool table;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.generated);
        Set_Nchw_Print_Generated(c.generated);
        KavStream f;
        Print_Nchw_List(f);
        const std::string& t = f.Text();
        EXPECT_EQ(t.find(" \xCEHLastkollektive zum Nachweis 7\xCEr\n") != std::string::npos, c.table) << t;
        EXPECT_EQ(t.find(" Lastkollektiv zum Nachweis 7 ") != std::string::npos, !c.table) << t;
    }
}

}  // namespace
}  // namespace checks_print_tables_tests
