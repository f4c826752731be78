// National-annex parameter sets: the set record, its NAD file "NAD/Version 1",
// the list of sets (two built-in entries and the numbered files of the user's
// folder NADS under RUDA), the one active set with its getters, and the one-
// time conversion of the old list file "NADs-EC2.DEF".

#include "nad/nad_set.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "base/message_sink.h"
#include "base/textfile.h"
#include "nad/nad_common.h"
#include "nad/nad_ec5.h"
#include "nad/nad_old_list.h"
#include "nad/nad_set_checks.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/paths.h"

NadSet Active_Nad_Set;
NadSetState Nad_Set_State;

namespace {

const char* const Name_Standard = "EC-Standardparameter";

std::optional<std::string> Env(const char* name) {
    const char* v = VURGetEnv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string User_Set_Path(const std::string& ruda, int n) {
    return Join_Path(Join_Path(ruda, "NADS"), std::to_string(n) + ".NAD");
}

// A shipped set is named by the program, never by a path: a name with a
// separator or a parent reference is no shipped set.
bool Is_Plain_Name(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != "." && name != "..";
}

// Reads the literal of the header; false when the stream does not start with it.
bool Read_Literal(std::FILE* f, std::string_view literal) {
    for (char expected : literal)
        if (Read_Char(f) != static_cast<unsigned char>(expected)) return false;
    return true;
}

constexpr const char* SET_NAME = "Name des nationalen Anhangs";

// The set's name, whole: false for a name longer than NAD_NAME_MAX or one
// whose closing quote is missing (the refusal noted), never kept cut. No
// quote at all is an empty name.
bool Read_Quoted_Name(std::FILE* f, std::string& name) {
    const QuotedField q = Read_Quoted_Field(f, name, NAD_NAME_MAX, SET_NAME);
    return q == QuotedField::Ok || q == QuotedField::Missing;
}

}  // namespace

void Nad_Init_Set_Blocks(NadSet& set) {
    Nad_Init_EC0_Block(&set.ec0);
    Nad_Init_EC2_Block(&set.ec2);
    Nad_Init_EC3_Block(&set.ec3);
    Nad_Init_EC5_Block(&set.ec5);
    Nad_Init_EC6_Block(&set.ec6);
    Nad_Init_EC9_Block(&set.ec9);
}

void Nad_Set_Name(NadSet& set, std::string_view name) { set.name = std::string(name.substr(0, NAD_NAME_MAX)); }

void Nad_Reset_Set_State() {
    Active_Nad_Set = NadSet{};
    Nad_Set_State = NadSetState{};
    Nad_Reset_Set_Checks();
}

// ---------------------------------------------------------------- files

bool Nad_Write_Set(std::FILE* f, const NadSet* set) {
    if (!f || !set) return false;
    NadWriter w(f);
    w.Put("NAD/Version 1\n\n");
    w.Put(" %d ", set->number);
    // A name the reader would refuse is not written cut.
    if (w.ok && Quotable_Text(set->name, -1).size() > NAD_NAME_MAX) {
        Note_Write_Refusal(Too_Long_Text(SET_NAME, NAD_NAME_MAX, set->name));
        w.ok = false;
    }
    if (w.ok && Write_Quoted_String(f, set->name) != 0) w.ok = false;
    w.Put(" %d\n", set->code);
    w.Put("\n\n#EC0\n");
    w.ok = w.ok && Nad_Write_EC0_Block(f, &set->ec0);
    w.Put("\n\n#EC2\n");
    w.ok = w.ok && Nad_Write_EC2_Block(f, &set->ec2);
    w.Put("\n\n#EC3\n");
    w.ok = w.ok && Nad_Write_EC3_Block(f, &set->ec3);
    w.Put("\n\n#EC5\n");
    w.ok = w.ok && Nad_Write_EC5_Block(f, &set->ec5);
    w.Put("\n\n#EC6\n");
    w.ok = w.ok && Nad_Write_EC6_Block(f, &set->ec6);
    w.Put("\n\n#EC9\n");
    w.ok = w.ok && Nad_Write_EC9_Block(f, &set->ec9);
    return w.ok;
}

int Nad_Read_Set(std::FILE* f, NadSet* set) {
    if (!f || !set) return 0;
    std::rewind(f);
    int version = 0;
    NadScanner header(f);
    if (!Read_Literal(f, "NAD/Version") || !header.Int(version)) return 0;
    NadScanner s(f);
    s.Int(set->number);
    if (!Read_Quoted_Name(f, set->name)) return 0;
    NadScanner code(f);
    code.Int(set->code);
    // A file may leave out a block (its defaults stay), but a block that is
    // there and ends early (a cut or damaged file) would leave defaults
    // under the set's name: then the set as a whole is not read.
    bool complete = true;
    const auto block = [&](const char* keyword, auto read) {
        if (Find_Keyword_Line(f, keyword, true) && !read()) complete = false;
    };
    block("#EC0", [&] { return Nad_Read_EC0_Block_Whole(f, &set->ec0, 1); });
    block("#EC2", [&] { return Nad_Read_EC2_Block(f, &set->ec2) != 0; });
    block("#EC3", [&] {
        Nad_Read_EC3_Block(f, &set->ec3, 1);
        return true;
    });
    block("#EC5", [&] { return Nad_Read_EC5_Block_Whole(f, &set->ec5, 1); });
    block("#EC6", [&] { return Nad_Read_EC6_Block_Whole(f, &set->ec6); });
    block("#EC9", [&] { return Nad_Read_EC9_Block(f, &set->ec9) != 0; });
    return complete ? 1 : 0;
}

namespace {
// The file of a set: a user set's in RUDA (file_number > 0), a shipped
// set's of that name in DATA's "NAD" folder; empty when none can be formed.
std::string Set_File_Path(int file_number, const std::string& name) {
    if (file_number != 0) {
        const std::optional<std::string> ruda = Env("RUDA");
        if (!ruda || file_number < 0) return {};
        return User_Set_Path(*ruda, file_number);
    }
    const std::optional<std::string> data = Env("DATA");
    if (!data || !Is_Plain_Name(name)) return {};
    return Data_File_Path(Join_Path(*data, "NAD"), name + ".NAD");
}
}  // namespace

int Nad_Load_Set(int file_number, const std::string& name, NadSet* set) {
    if (!set) return 0;
    const std::string path = Set_File_Path(file_number, name);
    if (path.empty()) return 0;
    FilePtr f = Open_File(path, "r");
    if (!f) return 0;
    if (!Nad_Read_Set(f.get(), set)) {
        Nad_Set_Checks().damaged_file = path;
        return 0;
    }
    set->user_file = file_number > 0 ? 1 : 0;
    Nad_Read_EC1_Values(file_number, set->name, &set->ec1);
    Nad_Set_EC1_Code(&set->ec1, set->code);
    Nad_Set_EC2_Code(&set->ec2, set->code);
    Nad_Set_EC3_Code(&set->ec3, set->code);
    Nad_Set_EC5_Code(&set->ec5, set->code);
    Nad_Set_EC6_Code(&set->ec6, set->code);
    Nad_Set_EC9_Code(&set->ec9, set->code);
    return 1;
}

namespace {
bool Save_Set(const std::string& path, const NadSet& set) {
    AtomicFileWriter out(path);
    return out.stream() && Nad_Write_Set(out.stream(), &set) && out.Commit();
}
}  // namespace

int Nad_Store_User_Set(int n, const NadSet* set) {
    const std::optional<std::string> ruda = Env("RUDA");
    if (!ruda || n < 1) return 0;
    const std::string path = User_Set_Path(*ruda, n);
    if (!set) return std::remove(path.c_str()) == 0 ? 1 : 0;
    return Save_Set(path, *set) ? 1 : 0;
}

namespace {

// Why the user's own sets cannot be kept, in the log once (UTF-8).
void Log_User_Sets_Fault(const std::string& text) {
    if (Nad_Set_State.user_sets_fault_logged) return;
    Nad_Set_State.user_sets_fault_logged = true;
    Platform_Log(text + " Eigene nationale Anhänge werden nicht gespeichert; es gelten die mitgelieferten.");
}

// The reason of a failed file-system call in the program's words.
std::string Reason_Text(const std::error_code& ec) {
    if (ec == std::errc::permission_denied) return "keine Schreibberechtigung";
    if (ec == std::errc::read_only_file_system) return "schreibgeschütztes Dateisystem";
    if (ec == std::errc::no_space_on_device) return "kein Platz auf dem Datenträger";
    return "Systemfehler " + std::to_string(ec.value());
}

// The folder of the user's sets that could not be made, with the reason.
void Log_Folder_Not_Made(const std::string& ruda, const std::filesystem::path& folder, const std::error_code& ec) {
    std::error_code exists_ec;
    const auto ruda_status = std::filesystem::status(Normalize_Separators(ruda), exists_ec);
    if (!std::filesystem::exists(ruda_status))
        Log_User_Sets_Fault("Der Ordner " + ruda + " (RUDA) existiert nicht.");
    else if (!std::filesystem::is_directory(ruda_status))
        Log_User_Sets_Fault("Der Ordner " + ruda + " (RUDA) ist eine Datei, kein Ordner.");
    else
        Log_User_Sets_Fault("Der Ordner " + folder.string() + " kann nicht angelegt werden (" + Reason_Text(ec) + ").");
}

}  // namespace

int Safeguard_Proper_Version() {
    namespace fs = std::filesystem;
    const std::optional<std::string> ruda = Env("RUDA");
    if (!ruda) {
        Log_User_Sets_Fault("Der Ordner der Benutzerdaten (RUDA) ist nicht gesetzt.");
        return 0;
    }
    const fs::path folder = Normalize_Separators(Join_Path(*ruda, "NADS"));
    std::error_code ec;
    if (fs::exists(folder, ec)) return 1;
    const std::optional<std::string> old_list = Find_File_No_Case(*ruda, "NADs-EC2.DEF");
    FilePtr old = old_list ? Open_File(*old_list, "r") : FilePtr();
    if (!old) {
        // A new installation: nothing to convert.
        if (!fs::create_directory(folder, ec) && !fs::exists(folder, ec)) {
            Log_Folder_Not_Made(*ruda, folder, ec);
            return 0;
        }
        return 1;
    }
    // The converted sets are written into a folder of their own, which takes
    // the name NADS only when every set was written: the folder NADS always
    // means a finished conversion, and an interrupted one runs again.
    fs::path work = folder;
    work += ".new";
    fs::remove_all(work, ec);
    if (!fs::create_directory(work, ec)) {
        Log_Folder_Not_Made(*ruda, work, ec);
        return 0;
    }
    int k = 1;
    bool all_written = true;
    while (std::optional<NadOldEntryHead> head = Nad_Next_Old_Entry(old.get())) {
        // Every entry starts from the built-in values, so that nothing of
        // the previous entry and no block the old file lacks is left unset.
        NadSet record;
        Nad_Init_Set_Blocks(record);
        Nad_Read_EC2_Block(old.get(), &record.ec2);
        Nad_Read_EC3_Block(old.get(), &record.ec3, 0);
        Nad_Read_EC5_Block(old.get(), &record.ec5, 0);
        Nad_Read_EC0_Block(old.get(), &record.ec0, 0);
        record.number = head->number;
        record.code = 0;
        record.user_file = 1;
        Nad_Set_Name(record, head->name);
        if (!Save_Set((work / (std::to_string(k) + ".NAD")).string(), record)) {
            Log_User_Sets_Fault("Der nationale Anhang " + std::to_string(k) + " der alten Liste " + *old_list +
                                " konnte nicht nach " + work.string() + " umgestellt werden.");
            all_written = false;
        }
        ++k;
    }
    if (!all_written) {
        fs::remove_all(work, ec);
        return 0;
    }
    fs::rename(work, folder, ec);
    if (ec || !fs::exists(folder, ec)) {
        Log_User_Sets_Fault("Der Ordner " + work.string() + " kann nicht in " + folder.string() +
                            " umbenannt werden (" + Reason_Text(ec) + ").");
        fs::remove_all(work, ec);
        return 0;
    }
    return 1;
}

void Nad_Init_EC2_Block_Germany(NadEC2Params* block) {
    if (!block) return;
    std::optional<NadSet>& germany = Nad_Set_State.germany_ec2_source;
    Nad_Init_EC2_Block(block);
    if (!germany) {
        germany.emplace();
        Nad_Init_EC2_Block(&germany->ec2);
        germany->number = 0;
        Nad_Set_Name(*germany, Name_Germany);
        Nad_Load_Set(0, Name_Germany, &*germany);
    }
    Nad_Copy_EC2_Block(block, &germany->ec2);
}

// ---------------------------------------------------------------- list and activation

int Nad_List_Count() { return static_cast<int>(Nad_Set_State.Nad_List.size()); }

void Nad_Set_Active_Name(std::string_view name) { Nad_Set_State.Active_Nad_Name = std::string(name.substr(0, NAD_NAME_MAX)); }

std::optional<std::string> Nad_Init_List() {
    NadSetState& st = Nad_Set_State;
    Safeguard_Proper_Version();
    if (st.Nad_List.empty()) {
        st.Nad_List.push_back({Name_Standard, NAD_FLAG_STANDARD, 0});
        st.Nad_List.push_back({Name_Germany, NAD_FLAG_GERMANY, 0});
    } else if (st.Nad_List.size() > 2) {
        st.Nad_List.resize(2);
    }
    const std::optional<std::string> ruda = Env("RUDA");
    if (!ruda) return std::nullopt;
    for (int n = 1; Nad_List_Count() < NAD_LIST_MAX; ++n) {
        FilePtr f = Open_File(User_Set_Path(*ruda, n), "r");
        if (!f) break;
        std::string first_line;
        Read_Line(f.get(), first_line, 200);
        NadListEntry entry;
        entry.file = n;
        NadScanner s(f.get());
        if (!s.Int(entry.number)) entry.number = NAD_FLAG_UNKNOWN;
        // A name that cannot be read whole names no set: the entry keeps
        // its file (never taken for a new set) without a name to link to.
        std::string name;
        if (Read_Quoted_Name(f.get(), name)) entry.name = name;
        st.Nad_List.push_back(std::move(entry));
    }
    if (!st.Active_Nad_Name) st.Active_Nad_Name = Name_Germany;
    return st.Active_Nad_Name;
}

void Nad_Fill_Builtin_Defaults() {
    NadSet& set = Active_Nad_Set;
    if (Nad_Set_State.Nad_EC1_Pending) Nad_Read_EC1_Definitions(&set.ec1);
    set.number = NAD_FLAG_STANDARD;
    set.user_file = 0;
    set.code = 0;
    Nad_Set_Name(set, "EC-Standard");
    Nad_Init_EC0_Block(&set.ec0);
    Nad_Init_EC1_Tables(&set.ec1);
    Nad_Init_EC2_Block(&set.ec2);
    Nad_Init_EC3_Block(&set.ec3);
    Nad_Init_EC5_Block(&set.ec5);
    Nad_Init_EC6_Block(&set.ec6);
    Nad_Init_EC9_Block(&set.ec9);
    Nad_Set_State.Nad_EC1_Pending = 0;
}

int Nad_Activate() {
    NadSetState& st = Nad_Set_State;
    const std::string wanted = st.Active_Nad_Name.value_or(std::string());
    int file = 0;
    std::string shipped = Name_Germany;
    std::size_t index = st.Nad_List.size();
    for (std::size_t i = 0; i < st.Nad_List.size(); ++i)
        if (st.Active_Nad_Name && st.Nad_List[i].name == wanted) {
            index = i;
            break;
        }
    if (index < st.Nad_List.size()) {
        st.Nad_Active_Number = st.Nad_List[index].number;
        file = st.Nad_List[index].file;
        shipped = index == 0 ? Name_Standard_File : Name_Germany;
    } else {
        Nad_Log("Can't find %s, taking Deutschland instead\n", wanted.c_str());
        st.Active_Nad_Name = Name_Germany;
        st.Nad_Active_Number = st.Nad_List.size() > 1 ? st.Nad_List[1].number : NAD_FLAG_GERMANY;
    }
    Nad_Fill_Builtin_Defaults();
    Nad_Set_Checks().damaged_file.reset();
    Nad_Set_Checks().missing_file.reset();
    const int loaded = Nad_Load_Set(file, shipped, &Active_Nad_Set);
    // Entry 0 is the built-in set itself; any other entry that cannot be
    // read leaves values in force that are not the set's own.
    st.fallback_in_use = loaded == 0 && index != 0;
    if (st.fallback_in_use) {
        // A run has DATA and RUDA (the start checks them): a set whose
        // file cannot be named here is left to that check.
        if (std::string path = Set_File_Path(file, shipped); !Nad_Set_Checks().damaged_file && !path.empty())
            Nad_Set_Checks().missing_file = std::move(path);
        // The set cannot be read: say which values are in force instead of
        // computing with them silently under the set's name.
        Output_Message(
            "Nationaler Anhang \"%s\": Parametersatz nicht lesbar, es gelten die EC-Standardparameter "
            "(Empfehlungswerte der Eurocodes).",
            st.Active_Nad_Name->c_str());
    }
    return loaded;
}

// ---------------------------------------------------------------- getters

namespace {

// What every getter does first: the registry, and on first use the list
// and the activation of "Deutschland".
void Apply_Activation_Rule() {
    Nad_Build_App_Registry();
    if (!Nad_Set_State.Active_Nad_Name) {
        Nad_Init_List();
        Nad_Set_State.Active_Nad_Name = Name_Germany;
        Nad_Log("\nSET: Preparing %s ...\n", Name_Germany);
        Nad_Activate();
    }
}

NadSet& Filled_Set() {
    Apply_Activation_Rule();
    if (Active_Nad_Set.number < 0) Nad_Fill_Builtin_Defaults();
    return Active_Nad_Set;
}

}  // namespace

std::string Nad_Get_Active_Name() {
    Apply_Activation_Rule();
    return Nad_Set_State.Active_Nad_Name.value_or(std::string());
}

std::string Nad_Get_Display_Name() {
    Apply_Activation_Rule();
    NadSetState& st = Nad_Set_State;
    const std::string name = st.Active_Nad_Name.value_or(std::string());
    if (st.fallback_in_use && name != Name_Standard)
        st.display_name = name + " (EC-Standardparameter)";
    else if (name == Name_Germany || name == Name_Standard)
        st.display_name = name;
    else
        st.display_name = name + " (benutzerdefiniert)";
    return st.display_name;
}

int Nad_Get_Flag_Number() {
    Apply_Activation_Rule();
    return Nad_Set_State.Nad_Active_Number;
}

NadEC0Params* Nad_Get_EC0_Params() { return &Filled_Set().ec0; }
NadEC1Tables* Nad_Get_EC1_Tables() { return &Filled_Set().ec1; }
NadEC2Params* Nad_Get_EC2_Params() { return &Filled_Set().ec2; }
NadEC3Params* Nad_Get_EC3_Params() { return &Filled_Set().ec3; }
NadEC5Params* Nad_Get_EC5_Params() { return &Filled_Set().ec5; }
NadEC6Params* Nad_Get_EC6_Params() { return &Filled_Set().ec6; }
NadEC9Params* Nad_Get_EC9_Params() { return &Filled_Set().ec9; }
int Nad_Get_Set_Code() { return Filled_Set().code; }

void Nad_Set_Design_Pointers(int design_code) {
    if (design_code == NORM_EC5) {
        Design_EC5_Nad_Params = Nad_Get_EC5_Params();
        Design_EC3_Nad_Params = Nad_Get_EC3_Params();
    } else {
        Design_EC5_Nad_Params = nullptr;
        Design_EC3_Nad_Params = nullptr;
    }
}

int Nad_Export_Active_Set(const std::string& prefix) {
    Apply_Activation_Rule();
    if (prefix.size() > 259) return 0;
    return Save_Set(prefix + "_EC2.NAD", Active_Nad_Set) ? 1 : 0;
}

void Nad_Load_DIN1055_Values() { Nad_Read_EC1_Values(0, "DIN 1055-(4+5)", &Active_Nad_Set.ec1); }

NadSetChecks& Nad_Set_Checks() {
    static NadSetChecks checks;
    return checks;
}

void Nad_Reset_Set_Checks() { Nad_Set_Checks() = NadSetChecks{}; }

bool Nad_Set_Readable() {
    const NadSetChecks& checks = Nad_Set_Checks();
    if (!checks.damaged_file && !checks.missing_file) return true;
    const std::string set = Cp850("Nationaler Anhang \"") + Nad_Set_State.Active_Nad_Name.value_or(std::string()) +
                            Cp850("\": die Datei des Anhangs ");
    if (checks.damaged_file)
        Note_Read_Refusal(set + *checks.damaged_file +
                          Cp850(" ist unvollständig oder beschädigt (nicht die Eingabedatei)"));
    else
        Note_Read_Refusal(set + *checks.missing_file + Cp850(" fehlt oder ist nicht lesbar (nicht die Eingabedatei)"));
    return false;
}
