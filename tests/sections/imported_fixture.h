#pragma once
// Exchange texts as the cross-section program answers them, and a component
// in a folder of its own for the tests of the imported sections.

#include "base/component_files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "sections/imported_exchange.h"
#include "sections/imported_sections.h"
#include "sections/thinwall_model.h"
#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace imported_test {

inline std::string Q(const std::string& name) { return "\xAE" + name + "\xAF"; }

// A thin-walled L of two walls: a 20 cm web of 1 cm and a 10 cm flange of
// 0.8 cm, with new lines, finite-element values and section values.
inline std::string Angle_Text() {
    return "\nOBJECT\n1 0 1\n" + Q("Winkel 200x100          ") +
           "\n"
           "\nNODES 3\n1 0 0\n2 0 20\n3 10 20\n"
           "\nLINES 2\n1 1 2 1\n2 2 3 0.8\n"
           "\nNEWLINES\n"
           "1 1 2 0 0 1 1 0 0 0 0 0 0 1 90 0 0\n"
           "2 2 3 0 0 0.8 0.8 0 0 0 0 0 0 1 0 45 0\n"
           " -1\n"
           "\nFEMVALUES\n11 1.5 2.5 3 4 5 6 7 8 9 10\n"
           "\nVALUES\n.A__ 28\n.EY_ 2.5\n.EZ_ 13.75\n.I11 1200.5\n.W1- -80.25\n.ALF 0.5\n";
}

// A solid rectangle 10 x 20 cm as one polygon.
inline std::string Rectangle_Text() {
    return "\nOBJECT\n2 1 2\n" + Q("Vollquerschnitt 10/20   ") +
           "\n"
           "\nPOLYS 0\n4\n1 0 0 0\n2 10 0 0\n3 10 20 0\n4 0 20 0\n"
           "\nVALUES\n.A__ 200\n.I11 6666.67\n";
}

inline ImportedSectionRef Add(const std::string& text) {
    ImportedSectionRef r = New_Imported_Section();
    EXPECT_EQ(Read_Exchange_Text(r.get(), text), 1);
    return r;
}

class ImportedComponent : public ::testing::Test {
protected:
    void SetUp() override {
        Reset_Imported_Sections();
        Reset_Imported_Exchange();
        Set_Component_Identification((folder_ / "POS1").c_str());
        const char* exec = std::getenv("EXEC");
        old_exec_ = exec ? exec : "";
        had_exec_ = exec != nullptr;
        ::setenv("EXEC", (folder_ / "exec").c_str(), 1);
        Platform_Log_Clear();
    }
    void TearDown() override {
        Reset_Imported_Sections();
        Reset_Imported_Exchange();
        Reset_Component_Files();
        Dwqb_Force_Triangulation = 0;
        if (had_exec_)
            ::setenv("EXEC", old_exec_.c_str(), 1);
        else
            ::unsetenv("EXEC");
    }
    // The program (and its modeller) placed where the presence test looks.
    void Install_Program(bool modeller) {
        std::filesystem::create_directories(folder_ / "exec/5M-ZENT");
        Write_All(folder_ / "exec/5M-ZENT/Q.EXE", "");
        if (modeller) Write_All(folder_ / "exec/5M-ZENT/GESTALRIX.exe", "");
    }
    TestFolder folder_;
    std::string old_exec_;
    bool had_exec_ = false;
};

}  // namespace imported_test
