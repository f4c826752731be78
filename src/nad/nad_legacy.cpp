// Old component input files named their national-annex set through
// "ACTIV_NAD_EC2" followed by a copy of the set's values (a local definition).

#include "nad/nad_legacy.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "base/message_sink.h"
#include "base/textfile.h"
#include "nad/nad_common.h"
#include "nad/nad_old_list.h"
#include "nad/nad_set.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"

NadLegacyState Nad_Legacy;

void Nad_Reset_Legacy_State() { Nad_Legacy = NadLegacyState{}; }

void Nad_Init_Legacy_Factors(NadLegacyFactors* factors) {
    if (!factors) return;
    NadEC0Params ec0;
    Nad_Init_EC0_Block(&ec0);
    factors->gamma = ec0.gamma_building;
    for (std::size_t i = 0; i < factors->psi.size(); ++i)
        factors->psi[i] = {ec0.psi_building[i].psi0, ec0.psi_building[i].psi1, ec0.psi_building[i].psi2};
}

NadLegacyEntry* Nad_New_Legacy_Entry() {
    NadLegacyEntry entry;
    entry.number = 19;
    entry.kind = 1;
    entry.name = "EC-Standardparameter";
    Nad_Init_EC2_Block(&entry.ec2);
    Nad_Init_EC3_Block(&entry.ec3);
    Nad_Init_EC5_Block(&entry.ec5);
    Nad_Init_Legacy_Factors(&entry.factors);
    Nad_Legacy.entries.push_back(std::move(entry));
    Nad_Legacy.current = static_cast<int>(Nad_Legacy.entries.size()) - 1;
    return &Nad_Legacy.entries.back();
}

namespace {

void Read_Old_Blocks(std::FILE* f, NadLegacyEntry& e) {
    Nad_Init_EC2_Block(&e.ec2);
    Nad_Init_EC3_Block(&e.ec3);
    Nad_Init_EC5_Block(&e.ec5);
    Nad_Read_EC2_Block(f, &e.ec2);
    Nad_Read_EC3_Block(f, &e.ec3, 0);
    Nad_Read_EC5_Block(f, &e.ec5, 0);
}

}  // namespace

NadLegacyEntry* Nad_Build_Legacy_List() {
    Nad_New_Legacy_Entry()->kind = 0;
    const char* ruda = VURGetEnv("RUDA");
    const std::optional<std::string> path = ruda ? Find_File_No_Case(ruda, "NADs-EC2.DEF") : std::nullopt;
    if (FilePtr f = path ? Open_File(*path, "r") : FilePtr()) {
        while (std::optional<NadOldEntryHead> head = Nad_Next_Old_Entry(f.get())) {
            NadLegacyEntry& e = *Nad_New_Legacy_Entry();
            e.number = head->number;
            e.name = head->name.substr(0, NAD_LEGACY_NAME_MAX);
            Read_Old_Blocks(f.get(), e);
            Nad_Read_Legacy_Factors(f.get(), &e.factors);
        }
    }
    Nad_Legacy.current = Nad_Legacy.entries.empty() ? -1 : 0;
    NadLegacyEntry* numbered_18 = nullptr;
    for (std::size_t i = 0; i < Nad_Legacy.entries.size(); ++i)
        if (Nad_Legacy.entries[i].number == 18) {
            Nad_Legacy.current = static_cast<int>(i);
            numbered_18 = &Nad_Legacy.entries[i];
            break;
        }
    Nad_Legacy.built = 1;
    return numbered_18;
}

void Nad_Read_Legacy_Factors(std::FILE* f, NadLegacyFactors* factors) {
    if (!f || !factors) return;
    std::string word;
    int c = Skip_Blanks(f);
    while (c != EOF && !std::isspace(c)) {
        if (word.size() < 110) word.push_back(static_cast<char>(c));
        c = Read_Char(f);
    }
    if (word != "Lastfaktoren") return;
    // The section version stands on the keyword's line; without it the
    // factors follow on the next line.
    std::string rest;
    if (c != '\n') Read_Line(f, rest, 300);
    int section_version = 1;
    const char* start = rest.c_str();
    char* end = nullptr;
    const long v = std::strtol(start, &end, 10);
    if (end != start) section_version = static_cast<int>(v);
    NadScanner s(f);
    for (NadGammaPair& p : factors->gamma[0]) s.Dbl(p.sup), s.Dbl(p.inf);
    if (section_version >= 1)
        for (std::size_t sit = 1; sit < factors->gamma.size(); ++sit)
            for (NadGammaPair& p : factors->gamma[sit]) s.Dbl(p.sup), s.Dbl(p.inf);
    for (NadPsiTriple& p : factors->psi) s.Dbl(p.psi0), s.Dbl(p.psi1), s.Dbl(p.psi2);
}

namespace {

// Equal values, whatever versions the blocks were read from: the versions
// only tell which fields a text carried, and the rest holds defaults.
bool Same_Values(const NadLegacyEntry& a, const NadLegacyEntry& b) {
    NadEC2Params a2 = a.ec2, b2 = b.ec2;
    a2.version = b2.version = NAD_EC2_VERSION;
    NadEC3Params a3 = a.ec3, b3 = b.ec3;
    a3.part1.version = b3.part1.version = NAD_EC3_1_VERSION;
    a3.part8.version = b3.part8.version = NAD_EC3_8_VERSION;
    NadEC5Params a5 = a.ec5, b5 = b.ec5;
    a5.version = b5.version = NAD_EC5_VERSION;
    if (Nad_EC2_Differs(&a2, &b2) || Nad_EC3_Differs(&a3, &b3) || Nad_EC5_Differs(&a5, &b5)) return false;
    auto near = [](double x, double y) { return std::fabs(x - y) <= 0.0001; };
    for (std::size_t s = 0; s < a.factors.gamma.size(); ++s)
        for (std::size_t t = 0; t < a.factors.gamma[s].size(); ++t)
            if (!near(a.factors.gamma[s][t].sup, b.factors.gamma[s][t].sup) ||
                !near(a.factors.gamma[s][t].inf, b.factors.gamma[s][t].inf))
                return false;
    for (std::size_t i = 0; i < a.factors.psi.size(); ++i)
        if (!near(a.factors.psi[i].psi0, b.factors.psi[i].psi0) || !near(a.factors.psi[i].psi1, b.factors.psi[i].psi1) ||
            !near(a.factors.psi[i].psi2, b.factors.psi[i].psi2))
            return false;
    return true;
}

// The national-annex set that holds a local definition: its blocks, the
// built-in EC0 values overwritten by its load factors, code 0.
// The set's code: a set hands one code to all its blocks; the national rules
// of the timber block decide, then those of steel and concrete.
int Set_Code_Of(const NadLegacyEntry& e) {
    if (e.ec5.code != 0) return e.ec5.code;
    if (e.ec3.code != 0) return e.ec3.code;
    return e.ec2.code;
}

NadSet Set_Of(const NadLegacyEntry& e, const std::string& name) {
    NadSet set;
    set.number = NAD_FLAG_UNKNOWN;
    set.user_file = 1;
    set.code = Set_Code_Of(e);
    Nad_Set_Name(set, name);
    Nad_Init_Set_Blocks(set);
    set.ec0.gamma_building = e.factors.gamma;
    for (std::size_t i = 0; i < e.factors.psi.size(); ++i) {
        set.ec0.psi_building[i].psi0 = e.factors.psi[i].psi0;
        set.ec0.psi_building[i].psi1 = e.factors.psi[i].psi1;
        set.ec0.psi_building[i].psi2 = e.factors.psi[i].psi2;
    }
    set.ec2 = e.ec2;
    set.ec3 = e.ec3;
    set.ec5 = e.ec5;
    return set;
}

// Keeps an unmatched local definition as a user set: an existing user set
// with the same values is reused, else the next free file is written under
// a name no other set has. The name, or nullopt when it cannot be stored.
std::optional<std::string> Store_Local_Definition(const NadLegacyEntry& e) {
    const std::optional<std::string> active = Nad_Set_State.Active_Nad_Name;
    if (!Nad_Init_List()) return std::nullopt;
    if (!active) Nad_Set_State.Active_Nad_Name.reset();
    const std::string base = "lokale Definitionen";
    int free_file = 1;
    std::vector<std::string> names;
    for (const NadListEntry& entry : Nad_Set_State.Nad_List) {
        names.push_back(entry.name);
        if (entry.file == 0) continue;
        free_file = std::max(free_file, entry.file + 1);
        if (entry.name.compare(0, base.size(), base) != 0) continue;
        NadSet stored;
        if (!Nad_Load_Set(entry.file, entry.name, &stored) || stored.code != Set_Code_Of(e)) continue;
        NadLegacyEntry as_entry = e;
        as_entry.ec2 = stored.ec2;
        as_entry.ec3 = stored.ec3;
        as_entry.ec5 = stored.ec5;
        // The loader hands the set's code to every block; the blocks' own
        // codes are those of the definition.
        as_entry.ec2.code = e.ec2.code;
        as_entry.ec3.code = e.ec3.code;
        as_entry.ec5.code = e.ec5.code;
        as_entry.factors.gamma = stored.ec0.gamma_building;
        for (std::size_t i = 0; i < as_entry.factors.psi.size(); ++i)
            as_entry.factors.psi[i] = {stored.ec0.psi_building[i].psi0, stored.ec0.psi_building[i].psi1,
                                       stored.ec0.psi_building[i].psi2};
        if (Same_Values(as_entry, e)) return entry.name;
    }
    std::string name = base;
    for (int k = 2; std::find(names.begin(), names.end(), name) != names.end(); ++k) name = base + " " + std::to_string(k);
    if (free_file >= NAD_LIST_MAX - 1) return std::nullopt;
    NadSet set = Set_Of(e, name);
    if (!Nad_Store_User_Set(free_file, &set)) return std::nullopt;
    return name;
}

}  // namespace

int Nad_Read_Legacy_Local(std::FILE* f) {
    NadLegacyEntry local;
    local.number = 17;
    local.kind = 2;
    local.name = "lokale Definitionen";
    Read_Old_Blocks(f, local);
    Nad_Init_Legacy_Factors(&local.factors);
    Nad_Read_Legacy_Factors(f, &local.factors);
    Nad_Legacy.stored_local_name.reset();
    for (std::size_t i = 0; i < Nad_Legacy.entries.size(); ++i)
        if (Same_Values(Nad_Legacy.entries[i], local)) {
            Nad_Legacy.current = static_cast<int>(i);
            return 1;
        }
    // No set has these values: keep them as a set of their own rather than
    // computing on with other values under another name.
    const std::optional<std::string> stored = Store_Local_Definition(local);
    if (stored) {
        local.name = *stored;
        Nad_Legacy.stored_local_name = stored;
        Output_Message("Die nationalen Parameter der Eingabedatei entsprechen keinem vorhandenen Parametersatz; "
                       "sie wurden als Parametersatz \"%s\" gespeichert.",
                       stored->c_str());
    } else {
        Output_Message("Die nationalen Parameter der Eingabedatei entsprechen keinem vorhandenen Parametersatz "
                       "und konnten nicht gespeichert werden.");
    }
    Nad_Legacy.entries.push_back(std::move(local));
    Nad_Legacy.current = static_cast<int>(Nad_Legacy.entries.size()) - 1;
    return 1;
}

int Nad_Read_Legacy_Link(std::FILE* f) {
    if (!Nad_Legacy.built) Nad_Build_Legacy_List();
    if (!f || !Find_Keyword_Line(f, "ACTIV_NAD_EC2", true)) return 0;
    return Nad_Read_Legacy_Local(f);
}

std::string Nad_Legacy_Current_Name() {
    if (!Nad_Legacy.built) Nad_Build_Legacy_List();
    const int i = Nad_Legacy.current;
    if (i < 0 || i >= static_cast<int>(Nad_Legacy.entries.size())) return "*** unbekannt ***";
    return Nad_Legacy.entries[static_cast<std::size_t>(i)].name;
}

int (*Nad_Count_Active_Checks_Hook)(int check_type) = nullptr;

namespace {
int Count_Of(std::initializer_list<int> types) {
    if (!Nad_Count_Active_Checks_Hook) return 0;
    int n = 0;
    for (int type : types) n += Nad_Count_Active_Checks_Hook(type);
    return n;
}
}  // namespace

int Nad_Count_EC2_Checks() { return Count_Of({41, 42, 43, 44, 47, 48, 49, 81, 82, 91, 92, 93, 94, 97, 98, 99}); }
int Nad_Count_EC3_Checks() { return Count_Of({211, 212, 213, 214}); }
int Nad_Count_EC5_Checks() { return Count_Of({221, 222, 224, 225}); }
int Nad_Count_EC6_Checks() { return 0; }
int Nad_Count_EC9_Checks() { return Count_Of({261, 262}); }
int Nad_Count_Other_Checks() { return Count_Of({988, 989, 998, 999}); }
