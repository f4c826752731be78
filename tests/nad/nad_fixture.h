#pragma once
// A folder tree DATA, RUDA and EXEC in a temporary folder, named by the
// environment for the duration of a test; the module state of the national
// annex is reset before and after.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/message_sink.h"
#include "nad/nad_apply_ec0.h"
#include "nad/nad_common.h"
#include "nad/nad_legacy.h"
#include "nad/nad_set.h"
#include "nad_test_util.h"

// The blocks of an entry of the old list file or of a local definition in
// their old forms: EC2, EC3, EC5 and the load factors.
inline std::string Old_Blocks(double gamma_solid, double gamma_G, int ec3_code) {
    NadSet s;
    Nad_Init_EC2_Block(&s.ec2);
    Nad_Init_EC3_Block(&s.ec3);
    Nad_Init_EC5_Block(&s.ec5);
    s.ec5.gamma_M_solid = gamma_solid;
    std::string text = Written_By([&](std::FILE* f) { Nad_Write_EC2_Block(f, &s.ec2); });
    text += "\n EC3 Parameter\n " + std::to_string(ec3_code) + "\n" +
            Written_By([&](std::FILE* f) { Nad_Write_EC3_Block(f, &s.ec3); });
    text += "\n EC5 Parameter\n" + Written_By([&](std::FILE* f) { Nad_Write_EC5_Block(f, &s.ec5); });
    text += "\n Lastfaktoren\n";
    for (int i = 0; i < 28; ++i) text += i == 0 ? " " + std::to_string(gamma_G) + " 1.0\n" : " 1.00 0.00\n";
    for (int i = 0; i < 12; ++i) text += " 0.70 0.50 0.30\n";
    return text;
}

class NadTree : public ::testing::Test {
protected:
    std::filesystem::path root, data, ruda, exec;

    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("brth-nad-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(root);
        data = root / "DATA";
        ruda = root / "RUDA";
        exec = root / "EXEC";
        for (const auto& p : {data / "NAD", ruda, exec}) std::filesystem::create_directories(p);
        ::setenv("DATA", data.c_str(), 1);
        ::setenv("RUDA", ruda.c_str(), 1);
        ::setenv("EXEC", exec.c_str(), 1);
        Reset_All();
        Reset_Message_Sink();
        Set_Message_Mode(2);   // collect notices
        Select_Message_Slot(Open_Message_Slot());
    }

    void TearDown() override {
        Reset_All();
        Reset_Message_Sink();
        std::filesystem::remove_all(root);
    }

    static void Reset_All() {
        Nad_Reset_Set_State();
        Nad_Reset_Common_State();
        Nad_Reset_Legacy_State();
        Nad_Reset_EC0_Hooks();
        Design_EC5_Nad_Params = nullptr;
        Design_EC3_Nad_Params = nullptr;
    }

    // Tunes the display to a registry entry of the given application, read
    // from its definition file.
    void Tune(int application, const std::string& nads) {
        char file[32];
        std::snprintf(file, sizeof file, "APP%04d.DEF", application);
        Write(exec / "PROG" / file, "#NADS " + nads + "\n");
        Nad_Reset_Common_State();
        Nad_Build_App_Registry();
        NadRegistryState& r = Nad_Registry;
        for (std::size_t i = 0; i < r.Nad_App_Registry.size(); ++i)
            if (r.Nad_App_Registry[i].application == application) {
                r.Nad_App_Index = static_cast<int>(i);
                r.Nad_Tune_Display = 1;
                r.Nad_App_Cache = application;
                r.Nad_Part_Mask = r.Nad_App_Registry[i].part_mask;
                r.Nad_Show_All_Rules = 0;
            }
        std::filesystem::remove(exec / "PROG" / file);
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // The collected notices, one string.
    static std::string Notices() {
        std::string all;
        for (const auto& slot : Message_Sink.slots)
            for (const auto& line : slot.lines) all += line;
        return all;
    }

    // Copies a shipped set of the repository into the fixture's DATA.
    void Ship(const std::string& name) {
        std::filesystem::copy_file(std::filesystem::path(BRTH_DATA_DIR) / "NAD" / (name + ".NAD"),
                                   data / "NAD" / (name + ".NAD"), std::filesystem::copy_options::overwrite_existing);
    }

    // A user set n.NAD with the given flag, name and γM of solid timber.
    void User_Set(int n, int flag, const std::string& name, double gamma_solid) {
        NadSet set;
        Nad_Init_Set_Blocks(set);
        set.number = flag;
        set.code = 0;
        Nad_Set_Name(set, name);
        set.ec5.gamma_M_solid = gamma_solid;
        std::filesystem::create_directories(ruda / "NADS");
        ASSERT_EQ(Nad_Store_User_Set(n, &set), 1);
    }
};
