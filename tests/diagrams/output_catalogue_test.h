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

// A print control file: group 2 (two objects, a switch with level 1 and a
// table), group 7 component-specific (kind 1001, one object); an alias of
// group 2 and the relocations when given.
inline std::string Print_Control(const std::string& entries, const std::string& relocations = " 0\n",
                                 const std::string& alias = "") {
    return Q("Druckliste") + " " + Q("Druck") + "\n 2\n" + " 1 2 1 3 " + (alias.empty() ? "0 " : "1 ") + Q("Lastfaelle") + " " + Q("Lastfall") +
           "\n" + " 1001 7 1 1 0 " + Q("Eigene") + " " + Q("Eigene Gruppe") + "\n" +
           // group 2: switch, table, graphic
           " -1 900 0 5 " + Q("Schalter") + " " + Q("S") + " 0x1000000\n" + " 1 901 0 5 " + Q("Tabelle") + " " +
           Q("T") + " 0\n" + " 0 902 0 9 " + Q("Grafik") + " " + Q("G") + " 3 0 0 0 0 0 0 0 0 0\n" + alias +
           // group 7
           " 1 950 0 5 " + Q("Eigene Tabelle") + " " + Q("E") + " 0\n" + relocations + entries;
}

