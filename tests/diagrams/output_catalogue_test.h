#pragma once
// A program folder and a component in a fresh test folder, and small
// builders of PSL texts (quoted fields between the bytes 0xAE and 0xAF).

#include <cstdlib>
#include <string>

#include "base/component_files.h"
#include "diagrams/output_catalogue.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "support/test_folder.h"

inline std::string Q(const std::string& s) { return "\xAE" + s + "\xAF"; }

class PslFolder {
public:
    PslFolder() {
        ::setenv("VUR_PROGRAM_PATH", folder.path().c_str(), 1);
        ::setenv("VUR_APPLICATION", "171", 1);
        Reset_CurOb();
        Set_Component_Identification((folder / "beam").c_str());
        Reset_Psl_Lists();
        Platform_Log_Clear();
    }
    ~PslFolder() {
        Reset_Psl_Lists();
        Reset_Component_Files();
        ::unsetenv("VUR_PROGRAM_PATH");
        ::unsetenv("VUR_APPLICATION");
        Reset_CurOb();
    }
    void write(const std::string& name, const std::string& bytes) const { Write_All(folder / name, bytes); }
    std::string read(const std::string& name) const { return Read_All(folder / name); }
    bool logged(const std::string& text) const {
        for (const std::string& e : Platform_Log_Entries())
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
    TestFolder folder;
};

// A catalogue with one class (key 5, default item state 0) and descriptors
// of the keys given, all naming "LP.PSL", "SP.PSL", "LS.PSL", "SS.PSL".
inline std::string Catalog_Text(std::initializer_list<int> descriptor_keys, const std::string& items = " 0\n") {
    std::string s = Q("Ausgabe") + " " + Q("Steuerung") + "\n 1\n 1 5 0 " + Q("Klasse") + " " + Q("Klassen") + "\n";
    s += " " + std::to_string(descriptor_keys.size()) + "\n";
    for (int k : descriptor_keys)
        s += " 1 " + std::to_string(k) + " " + Q("Variante " + std::to_string(k)) + " " + Q("LP.PSL") + " " +
             Q("SP.PSL") + " " + Q("LS.PSL") + " " + Q("SS.PSL") + " " + Q("Druck") + " " + Q("L000.PSL") + " " +
             Q("S000.PSL") + " " + Q("Bild") + " " + Q("X000.PSL") + " " + Q("Y000.PSL") + "\n";
    s += Q("OBJ.PSL") + "\n" + items;
    return s;
}
