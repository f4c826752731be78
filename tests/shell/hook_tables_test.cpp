// The hook tables after the program's own set-up: every slot of every table
// filled, except the few that stay empty on purpose (each with a comment
// beside its declaration).

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "actions/xeinw.h"
#include "actions/xeinw_edit.h"
#include "actions/xeinw_query.h"
#include "base/message_sink.h"
#include "calc/calc_driver.h"
#include "calc/lkom_gen.h"
#include "calc/result_views.h"
#include "checkset/checks_manager.h"
#include "checkset/lkomgen_data.h"
#include "checkset/nchw_auto.h"
#include "checkset/nchw_hooks.h"
#include "checkset/nchw_print.h"
#include "checkset/sheet_helpers.h"
#include "combination/checkset.h"
#include "combination/factor_rows.h"
#include "concrete/earth_pressure_model.h"
#include "concrete/sheet_hover.h"
#include "diagrams/result_area.h"
#include "diagrams/result_chapters.h"
#include "diagrams/result_tables.h"
#include "diagrams/table_props.h"
#include "loads/loadmodel.h"
#include "materials/fastener_names.h"
#include "model/app_hooks.h"
#include "model/checks_body.h"
#include "model/bars.h"
#include "model/load_editing.h"
#include "model/norm.h"
#include "model/loads.h"
#include "model/settings.h"
#include "model/stored_variant.h"
#include "model/timber_element.h"
#include "nad/nad_apply_ec0.h"
#include "nad/nad_ec5.h"
#include "nad/nad_legacy.h"
#include "report/check_options.h"
#include "report/load_lines.h"
#include "report/print_list.h"
#include "sections/simple_shapes.h"
#include "sections/steel_section_records.h"
#include "sections/thinwall_parts.h"
#include "sections/thinwall_polygon_section.h"
#include "shell/main_sheet.h"
#include "shell/object_tree.h"
#include "shell/save_as.h"
#include "shell/setup.h"
#include "sheets/clt_user_sheet.h"
#include "shell_fixture.h"
#include "solver/envelopes.h"
#include "solver/solver.h"
#include "steel/imported_profile_text.h"
#include "steel/steel_section_check.h"
#include "support/aggregate_fields.h"
#include "views/view_table_hooks.h"

namespace hook_tables_tests {
namespace {

template <class T>
struct Is_Function : std::false_type {};
template <class R, class... A>
struct Is_Function<std::function<R(A...)>> : std::true_type {};

template <class M>
constexpr bool Is_Slot = Is_Function<M>::value || (std::is_pointer_v<M> && std::is_function_v<std::remove_pointer_t<M>>);

// A nested table (a table of per-record hooks inside a table).
template <class M>
constexpr bool Is_Nested_Table = std::is_class_v<M> && std::is_aggregate_v<M> && !Is_Function<M>::value;

template <class M>
bool Filled(const M& slot) {
    if constexpr (Is_Function<M>::value) return static_cast<bool>(slot);
    else return slot != nullptr;
}

// Names "Table#index" (1-based, nested tables "Table#index.index") of the
// empty slots of t, skipping those whose addresses are in `by_design`.
template <class T>
void Collect_Empty(T& t, const std::string& name, const std::set<const void*>& by_design,
                   std::vector<std::string>& empty, int& slots) {
    aggregate_fields::For_Each(t, [&](auto& member, std::size_t index) {
        using M = std::remove_cvref_t<decltype(member)>;
        const std::string here = name + "#" + std::to_string(index + 1);
        if constexpr (Is_Slot<M>) {
            ++slots;
            if (!Filled(member) && !by_design.count(&member)) empty.push_back(here);
        } else if constexpr (Is_Nested_Table<M> && !std::is_array_v<M>) {
            Collect_Empty(member, here + ".", by_design, empty, slots);
        }
    });
}

struct Table {
    std::string name;
    std::string accessor;  // the expression that reaches the table
    std::function<void(std::vector<std::string>& empty, int& slots)> check;
};

// A table reached through `get`; `by_design` names its slots that stay empty.
template <class T, class Get, class... Slots>
Table Entry(const char* name, const char* accessor, Get get, Slots... by_design) {
    Table e;
    e.name = name;
    e.accessor = accessor;
    e.check = [get, name, by_design...](std::vector<std::string>& empty, int& slots) {
        T& t = get();
        const std::set<const void*> allowed{static_cast<const void*>(&(t.*by_design))...};
        Collect_Empty(t, name, allowed, empty, slots);
    };
    return e;
}

// A global hook pointer; `by_design` when it stays empty on purpose.
template <class T>
Table Global_Pointer(const char* name, T*& pointer, bool by_design = false) {
    Table e;
    e.name = name;
    e.check = [&pointer, name, by_design](std::vector<std::string>& empty, int& slots) {
        ++slots;
        if (!pointer && !by_design) empty.push_back(name);
    };
    return e;
}

// A table that the program points at (null until the set-up does).
template <class T>
Table Pointed_Table(const char* name, const T*& pointer) {
    Table e;
    e.name = name;
    e.check = [&pointer, name](std::vector<std::string>& empty, int& slots) {
        if (!pointer) {
            empty.push_back(std::string(name) + " (none)");
            return;
        }
        T copy = *pointer;
        Collect_Empty(copy, name, {}, empty, slots);
    };
    return e;
}

// Tables handed to their readers as a parameter, not installed at start-up
// (the load-case library keeps its own getters as the defaults of its
// readers' `LoadTypeHooks`).
const std::set<std::string> Parameter_Tables = {"EarthPressureHooks", "EarthPressureRecordHooks", "LoadTypeHooks"};

std::string Read_Text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text without its comments; strings and line ends stay.
std::string Without_Comments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i];
            out += s[i++];
            while (i < s.size() && s[i] != q) {
                if (s[i] == '\\' && i + 1 < s.size()) out += s[i++];
                out += s[i++];
            }
            if (i < s.size()) out += s[i];
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            if (i < s.size()) out += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t close = s.find("*/", i + 2);
            i = close == std::string::npos ? s.size() : close + 1;
        } else {
            out += s[i];
        }
    }
    return out;
}

struct Source_File {
    std::string library;  // the folder under src/
    std::string path;
    std::string text;     // without comments
    std::string raw;
};

// Every header and source file of src/.
const std::vector<Source_File>& Source_Files() {
    static const std::vector<Source_File> files = [] {
        std::vector<Source_File> all;
        const std::filesystem::path root = std::string(BRTH_SOURCE_DIR) + "/src";
        for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
            const auto ext = file.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            Source_File f;
            f.library = std::filesystem::relative(file.path(), root).begin()->string();
            f.path = file.path().string();
            f.raw = Read_Text(file.path());
            f.text = Without_Comments(f.raw);
            all.push_back(std::move(f));
        }
        return all;
    }();
    return files;
}

bool Is_Name_Char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The index of the bracket that closes the one at `open` (npos: none).
std::size_t Closing(const std::string& s, std::size_t open) {
    const char o = s[open];
    const char c = o == '(' ? ')' : o == '{' ? '}' : o == '[' ? ']' : '>';
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == o) ++depth;
        else if (s[i] == c && --depth == 0) return i;
    }
    return std::string::npos;
}

// The statements of a brace body at its own level (split at ';').
std::vector<std::string> Statements(const std::string& body) {
    std::vector<std::string> out;
    std::string current;
    int depth = 0;
    for (const char c : body) {
        if (c == '(' || c == '{' || c == '<' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == '>' || c == ']') --depth;
        if (c == ';' && depth == 0) {
            out.push_back(current);
            current.clear();
        } else {
            current += c == '\n' ? ' ' : c;
        }
    }
    return out;
}

struct Declared_Struct {
    std::string name, library, body, comment;
};

// The structs of the headers of src/ with the comment lines right above them.
const std::vector<Declared_Struct>& Declared_Structs() {
    static const std::vector<Declared_Struct> all = [] {
        std::vector<Declared_Struct> found;
        const std::regex head(R"((^|\n)[ \t]*struct\s+(\w+)\s*(:[^{;]*)?\{)");
        for (const Source_File& f : Source_Files()) {
            if (!f.path.ends_with(".h")) continue;
            for (std::sregex_iterator m(f.raw.begin(), f.raw.end(), head), end; m != end; ++m) {
                Declared_Struct d;
                d.name = (*m)[2];
                d.library = f.library;
                const std::size_t open = static_cast<std::size_t>(m->position(0) + m->length(0) - 1);
                const std::size_t close = Closing(f.raw, open);
                if (close == std::string::npos) continue;
                d.body = Without_Comments(f.raw.substr(open + 1, close - open - 1));
                // The comment lines directly above the declaration.
                const std::size_t at = static_cast<std::size_t>(m->position(0)) + ((*m)[1].length() ? 1 : 0);
                std::istringstream before(f.raw.substr(0, at));
                std::vector<std::string> all_lines;
                for (std::string l; std::getline(before, l);) all_lines.push_back(l);
                std::vector<std::string> lines;
                for (auto l = all_lines.rbegin(); l != all_lines.rend(); ++l) {
                    const std::size_t text = l->find_first_not_of(" \t");
                    if (text == std::string::npos || l->compare(text, 2, "//") != 0) break;
                    lines.insert(lines.begin(), l->substr(text + 2));
                }
                for (const std::string& l : lines) d.comment += l + " ";
                found.push_back(std::move(d));
            }
        }
        return found;
    }();
    return all;
}

const Declared_Struct* Find_Struct(const std::string& name) {
    for (const Declared_Struct& d : Declared_Structs())
        if (d.name == name) return &d;
    return nullptr;
}

// The function slots of a table in declaration order, a nested table's as
// "member.slot".
std::vector<std::string> Slot_Names(const std::string& table) {
    std::vector<std::string> slots;
    const Declared_Struct* d = Find_Struct(table);
    if (!d) return slots;
    const std::regex function_slot(R"(^\s*(?:std::)?function<.*>\s+([\w\s,]+?)\s*(=.*|\{\})?\s*$)");
    const std::regex pointer_slot(R"(^[\w:<>,\s\*&]+\(\s*\*\s*(\w+)\s*\)\s*\(.*\)\s*(=\s*nullptr)?\s*$)");
    const std::regex nested(R"(^\s*(\w+)\s+(\w+)\s*(\{\})?\s*$)");
    for (const std::string& st : Statements(d->body)) {
        std::smatch m;
        if (std::regex_match(st, m, function_slot)) {
            std::istringstream names(m[1].str());
            for (std::string n; std::getline(names, n, ',');) {
                n.erase(0, n.find_first_not_of(' '));
                n.erase(n.find_last_not_of(' ') + 1);
                slots.push_back(n);
            }
        } else if (std::regex_match(st, m, pointer_slot)) {
            slots.push_back(m[1]);
        } else if (std::regex_match(st, m, nested) && m[1] != table) {
            for (const std::string& inner : Slot_Names(m[1])) slots.push_back(m[2].str() + "." + inner);
        }
    }
    return slots;
}


std::vector<Table> Tables() {
#define TABLE(T, expression, ...) \
    Entry<T>(#T, #expression, []() -> T& { return expression; } __VA_OPT__(, ) __VA_ARGS__)
    return {
        TABLE(ChecksBodyHooks, Checks_Body_Hooks()),
        TABLE(SolverDefinitionHooks, Solver_Definition_Hooks()),
        TABLE(FastenerLayoutHooks, Fastener_Layout_Hooks()),
        TABLE(ModelRecordHooks, Model_Record_Hooks()),
        TABLE(GlobalDataHooks, Global_Data_Hooks(), &GlobalDataHooks::after_write),
        TABLE(ModelEditHooks, Model_Edit_Hooks()),
        TABLE(XEinwHostHooks, XEinw_Host_Hooks, &XEinwHostHooks::new_lf_data, &XEinwHostHooks::new_imp_data,
              &XEinwHostHooks::picture_count, &XEinwHostHooks::import_lfs),
        TABLE(ViewTableFormatHooks, View_Table_Format_Hooks),
        TABLE(SteelSectionHooks, Steel_Section_Hooks),
        TABLE(DwqbMassiveHooks, Dwqb_Massive_Hooks),
        TABLE(CheckOptionHooks, Check_Option_Hooks()),
        TABLE(LoadTextHooks, Load_Text_Hooks()),
        TABLE(SaveAsHooks, Save_As_Hooks(), &SaveAsHooks::now, &SaveAsHooks::sleep),
        TABLE(ResultViewHooks, Result_View_Hooks()),
        TABLE(DesignCheckHooks, Design_Check_Hooks()),
        TABLE(SolverCombinationHooks, Solver_Module.Solver_Combination_Hooks),
        TABLE(MessageWindowHooks, Message_Sink.hooks),
        TABLE(LkomGenHooks, LkomGen_Hooks()),
        TABLE(NchwRefreshHooks, Nchw_Refresh_Hooks(), &NchwRefreshHooks::clear_tree, &NchwRefreshHooks::build_tree),
        TABLE(NchwManagerHooks, Nchw_Manager_Hooks()),
        TABLE(NchwPrintHooks, Nchw_Print_Hooks()),
        TABLE(UserCltSheetHooks, User_Clt_Sheet_Hooks()),
        TABLE(CombBridgeHooks, Comb_Bridge_Hooks()),
        Pointed_Table("NchwTypeHooks", Combination_State().Nchw_Type_Hooks),
        TABLE(DiagramHostHooks, Diagram_Host_Hooks()),
        TABLE(ResultChapterHooks, Result_Chapter_Hooks(), &ResultChapterHooks::printWithBeamView),
        TABLE(NadEC0Hooks, Nad_EC0_Hooks),
        TABLE(NormDispatch, Norm_Dispatch()),
        TABLE(BeamPickActions, Beam_Pick_Actions()),
        TABLE(EnvelopeKernels, Envelope_Module.Envelope_Kernels),
        TABLE(EnvelopeCombination, Envelope_Module.Envelope_Combination),
        Global_Pointer("XEinw_After_Structure_Change", XEinw_After_Structure_Change, true),
        Global_Pointer("Cross_Section_Program_Available_Hook", Cross_Section_Program_Available_Hook),
        Global_Pointer("Section_Text_Hook", Section_Text_Hook, true),
        Global_Pointer("Nad_Count_Active_Checks_Hook", Nad_Count_Active_Checks_Hook),
        Global_Pointer("Stored_Variant_Hook", Stored_Variant_Hook()),
    };
#undef TABLE
}

// Slots that no caller of this program reaches yet (table#slot, 1-based in
// declaration order). Each one filled must leave this list.
const std::set<std::string> Not_Yet_Connected = {
    // New_Action and New_Load_Case_Of_Action have no caller here, and no
    // editor of one action or load case outside the list exists to fill them.
    "ModelEditHooks#10",         // new_action
    "ModelEditHooks#11",         // new_load_case
};

class HookTables : public ShellTest {};

TEST_F(HookTables, EveryTableOfTheSourcesIsChecked) {
    // A table is a struct named "...Hooks", or a struct of function slots
    // whose declaration says that start-up fills it.
    std::set<std::string> declared;
    for (const Declared_Struct& d : Declared_Structs()) {
        const bool says_start_up = d.comment.find("at start-up") != std::string::npos &&
                                   d.comment.find("no start-up") == std::string::npos;
        if (d.name.ends_with("Hooks") || (says_start_up && !Slot_Names(d.name).empty())) declared.insert(d.name);
    }
    std::set<std::string> checked;
    for (const Table& t : Tables()) checked.insert(t.name);
    for (const std::string& name : declared)
        EXPECT_TRUE(checked.count(name) || Parameter_Tables.count(name)) << name << " is not checked here";
    // The scan finds every table checked here: none of them is gone.
    for (const std::string& name : checked) {
        if (name.find('_') == std::string::npos) {
            EXPECT_TRUE(declared.count(name)) << name << " is not declared any more";
        }
    }
}

TEST_F(HookTables, TheProgramsSetUpFillsEverySlotButThoseEmptyByDesign) {
    // Run alone (as CTest runs every test), the tables are as the program
    // starts with them: empty, as no static object fills a table.
    const std::vector<Table> tables = Tables();
    Init_App_State();
    std::vector<std::string> empty;
    int slots = 0;
    for (const Table& t : tables) t.check(empty, slots);
    std::string list;
    std::set<std::string> still_open;
    for (const std::string& e : empty) {
        if (Not_Yet_Connected.count(e)) still_open.insert(e);
        else list += e + "\n";
    }
    RecordProperty("tables", static_cast<int>(tables.size()));
    RecordProperty("slots", slots);
    EXPECT_TRUE(list.empty()) << "empty slots of " << slots << ":\n" << list;
    // Run alone, a slot of the list that is filled now must leave it.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        for (const std::string& e : Not_Yet_Connected)
            EXPECT_TRUE(still_open.count(e)) << e << " is filled now: take it off the list";
    }
}

// The design code every library asks is the component's own setting after
// the program's set-up, whatever EC5 block is set: no other answer is left.
TEST_F(HookTables, TheDesignCodeIsTheComponentsSettingAfterSetUp) {
    Init_App_State();
    NadEC5Params block;
    NadEC5Params* const kept = Design_EC5_Nad_Params;
    for (NadEC5Params* annex : {static_cast<NadEC5Params*>(nullptr), &block}) {
        Design_EC5_Nad_Params = annex;
        Component_Settings().Design_Norm = NORM_EC5;
        EXPECT_TRUE(Design_Code_Is_EC5());
        Component_Settings().Design_Norm = 0;
        EXPECT_FALSE(Design_Code_Is_EC5());
    }
    Design_EC5_Nad_Params = kept;
}

// The libraries each library links, directly or through others, as the
// build files of src/ name them ("brth_library(name DEPS ...)").
std::map<std::string, std::set<std::string>> Linked_Libraries() {
    std::map<std::string, std::vector<std::string>> direct;
    const std::regex library(R"(brth_library\((\w+)([^)]*)\))");
    for (const auto& folder : std::filesystem::directory_iterator(std::string(BRTH_SOURCE_DIR) + "/src")) {
        const std::string s = Read_Text(folder.path() / "CMakeLists.txt");
        std::smatch m;
        if (!std::regex_search(s, m, library)) continue;
        std::istringstream words(m[2].str());
        std::vector<std::string>& deps = direct[m[1].str()];
        bool in_deps = false;
        for (std::string w; words >> w;) {
            if (w == "DEPS" || w == "PUBLIC_LIBS") in_deps = w == "DEPS";
            else if (in_deps) deps.push_back(w);
        }
    }
    std::map<std::string, std::set<std::string>> closure;
    for (const auto& [name, deps] : direct) {
        std::set<std::string>& all = closure[name];
        std::vector<std::string> open(deps.begin(), deps.end());
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            if (!all.insert(next).second) continue;
            const auto d = direct.find(next);
            if (d != direct.end()) open.insert(open.end(), d->second.begin(), d->second.end());
        }
    }
    return closure;
}

// The function definitions of src/: name → the source files (indices into
// Source_Files()) that define a function of that name.
const std::map<std::string, std::set<std::size_t>>& Function_Definitions() {
    static const std::map<std::string, std::set<std::size_t>> index = [] {
        static const std::set<std::string> keywords = {"if", "for", "while", "switch", "catch", "return", "sizeof",
                                                       "decltype", "alignof", "noexcept", "static_assert"};
        std::map<std::string, std::set<std::size_t>> defs;
        const auto& files = Source_Files();
        for (std::size_t k = 0; k < files.size(); ++k) {
            const std::string& t = files[k].text;
            if (!files[k].path.ends_with(".cpp")) continue;
            for (std::size_t open = t.find('('); open != std::string::npos; open = t.find('(', open + 1)) {
                std::size_t b = open;
                while (b > 0 && t[b - 1] == ' ') --b;
                std::size_t a = b;
                while (a > 0 && Is_Name_Char(t[a - 1])) --a;
                if (a == b || std::isdigit(static_cast<unsigned char>(t[a]))) continue;
                if (a > 0 && (t[a - 1] == '.' || (t[a - 1] == '>' && a > 1 && t[a - 2] == '-'))) continue;
                const std::string name = t.substr(a, b - a);
                if (keywords.count(name)) continue;
                const std::size_t close = Closing(t, open);
                if (close == std::string::npos) continue;
                const std::size_t next = t.find_first_of(";,){=", close + 1);
                if (next != std::string::npos && t[next] == '{') defs[name].insert(k);
            }
        }
        return defs;
    }();
    return index;
}

// Variables that headers declare extern: name → their libraries.
const std::map<std::string, std::set<std::string>>& Extern_Variables() {
    static const std::map<std::string, std::set<std::string>> index = [] {
        std::map<std::string, std::set<std::string>> vars;
        const std::regex declaration(R"(\bextern\b[^;()]*?\b(\w+)\s*(\[[^\]]*\])?\s*;)");
        for (const Source_File& f : Source_Files()) {
            if (!f.path.ends_with(".h")) continue;
            for (std::sregex_iterator m(f.text.begin(), f.text.end(), declaration), end; m != end; ++m)
                vars[(*m)[1]].insert(f.library);
        }
        return vars;
    }();
    return index;
}

// The libraries whose function (or extern variable) of that name a use in
// file `k` means: the file's own definition first.
std::set<std::string> Libraries_Of_Name(const std::string& name, std::size_t k) {
    std::set<std::string> libs;
    const auto& files = Source_Files();
    const auto d = Function_Definitions().find(name);
    if (d != Function_Definitions().end()) {
        if (d->second.count(k)) return {files[k].library};
        for (const std::size_t other : d->second) libs.insert(files[other].library);
    }
    if (libs.empty()) {
        const auto v = Extern_Variables().find(name);
        if (v != Extern_Variables().end()) libs = v->second;
    }
    return libs;
}

// The libraries of the functions and extern variables a body uses (its own
// file's library when it uses none).
std::set<std::string> Body_Libraries(const std::string& b, std::size_t k) {
    std::set<std::string> libs;
    for (std::size_t i = 0; i < b.size();) {
        if (!Is_Name_Char(b[i]) || std::isdigit(static_cast<unsigned char>(b[i]))) {
            ++i;
            continue;
        }
        std::size_t e = i;
        while (e < b.size() && Is_Name_Char(b[e])) ++e;
        const bool member = i > 0 && (b[i - 1] == '.' || b[i - 1] == '>' || (b[i - 1] == ':' && i > 4 &&
                                                                               b.compare(i - 5, 5, "std::") == 0));
        std::size_t after = e;
        while (after < b.size() && b[after] == ' ') ++after;
        const std::string name = b.substr(i, e - i);
        if (!member && ((after < b.size() && b[after] == '(') || Extern_Variables().count(name)))
            for (const std::string& l : Libraries_Of_Name(name, k)) libs.insert(l);
        i = e;
    }
    if (libs.empty()) libs.insert(Source_Files()[k].library);
    return libs;
}

// The body of the function of that name defined in file `k` when it only
// forwards: one statement, a call (returned or not). Empty otherwise.
std::string Forwarding_Body(const std::string& name, std::size_t k) {
    const std::string& t = Source_Files()[k].text;
    const std::regex head("\\b" + name + R"(\s*\()");
    for (std::sregex_iterator m(t.begin(), t.end(), head), end; m != end; ++m) {
        const std::size_t open = static_cast<std::size_t>(m->position(0) + m->length(0) - 1);
        const std::size_t close = Closing(t, open);
        if (close == std::string::npos) continue;
        const std::size_t brace = t.find_first_of(";,){=", close + 1);
        if (brace == std::string::npos || t[brace] != '{') continue;
        const std::size_t last = Closing(t, brace);
        if (last == std::string::npos) continue;
        const std::string body = t.substr(brace, last - brace + 1);
        // One statement at the body's own level, and it calls something.
        int depth = 0, statements = 0;
        for (std::size_t i = 1; i + 1 < body.size(); ++i) {
            const char c = body[i];
            if (c == '(' || c == '{' || c == '[') ++depth;
            if (c == ')' || c == '}' || c == ']') --depth;
            if (c == ';' && depth == 0) ++statements;
        }
        if (statements == 1 && body.find('(') != std::string::npos) return body;
        return {};
    }
    return {};
}

// The libraries of what is put into a slot: a named function's library (a
// function of the installer's own file that only forwards counts as what it
// forwards to, one level deep); for a lambda, the libraries of the functions
// and extern variables it uses (its own file's library when it uses none).
// Empty when the value cannot be told (null, a parameter, a saved copy).
std::set<std::string> Filler_Libraries(std::string value, std::size_t k) {
    value.erase(0, value.find_first_not_of(" \t\n&"));
    value.erase(value.find_last_not_of(" \t\n") + 1);
    std::smatch m;
    if (std::regex_match(value, m, std::regex(R"((?:\w+::)*(\w+))"))) {
        const std::string name = m[1];
        const auto d = Function_Definitions().find(name);
        if (d != Function_Definitions().end() && d->second.count(k)) {
            const std::string body = Forwarding_Body(name, k);
            if (!body.empty()) return Body_Libraries(body, k);
        }
        return Libraries_Of_Name(name, k);
    }
    if (value.empty() || value[0] != '[') return {};
    const std::size_t body = value.find('{');
    if (body == std::string::npos) return {};
    return Body_Libraries(value.substr(body), k);
}

struct Slot_Fill {
    std::string slot, library, value;
    std::set<std::string> fillers;
};

// What the sources of src/ put into the slots of a table: assignments to a
// slot of a variable of the table's type or of its accessor, and the
// positions of a braced initialiser of the table.
std::vector<Slot_Fill> Slot_Fills(const Table& t, const std::vector<std::string>& slots) {
    std::vector<Slot_Fill> fills;
    const std::string last = t.accessor.substr(t.accessor.find_last_of('.') == std::string::npos
                                                   ? 0
                                                   : t.accessor.find_last_of('.') + 1);
    const std::string first = t.accessor.substr(0, t.accessor.find_first_of("(."));
    const std::string last_name = last.substr(0, last.find('('));
    const auto& files = Source_Files();
    for (std::size_t k = 0; k < files.size(); ++k) {
        const Source_File& f = files[k];
        if (!f.path.ends_with(".cpp")) continue;
        if (f.text.find(t.name) == std::string::npos && f.text.find(first) == std::string::npos) continue;
        std::set<std::string> owners = {first, last_name};
        const std::regex variable("\\b" + t.name + R"(\s*[&*]?\s*(\w+)\s*([;={(]))");
        for (std::sregex_iterator m(f.text.begin(), f.text.end(), variable), end; m != end; ++m) {
            owners.insert((*m)[1]);
            // A braced initialiser: the slots in declaration order.
            const std::size_t open = static_cast<std::size_t>(m->position(2));
            if ((*m)[2] != "{") continue;
            const std::size_t close = Closing(f.text, open);
            if (close == std::string::npos) continue;
            std::string current;
            std::vector<std::string> values;
            int depth = 0;
            for (std::size_t i = open + 1; i < close; ++i) {
                const char c = f.text[i];
                if (c == '(' || c == '{' || c == '[') ++depth;
                if (c == ')' || c == '}' || c == ']') --depth;
                if (c == ',' && depth == 0) {
                    values.push_back(current);
                    current.clear();
                } else {
                    current += c;
                }
            }
            values.push_back(current);
            for (std::size_t i = 0; i < values.size() && i < slots.size(); ++i)
                fills.push_back({slots[i], f.library, values[i], Filler_Libraries(values[i], k)});
        }
        for (const std::string& slot : slots) {
            std::string path;
            for (const char c : slot) path += c == '.' ? std::string(R"(\s*\.\s*)") : std::string(1, c);
            const std::regex assign(R"((\w+)\s*(?:\(\))?\s*(?:\.|->)\s*)" + path + R"(\s*=(?!=))");
            for (std::sregex_iterator m(f.text.begin(), f.text.end(), assign), end; m != end; ++m) {
                if (!owners.count((*m)[1])) continue;
                std::size_t i = static_cast<std::size_t>(m->position(0) + m->length(0));
                const std::size_t from = i;
                int depth = 0;
                for (; i < f.text.size(); ++i) {
                    const char c = f.text[i];
                    if (c == '(' || c == '{' || c == '[') ++depth;
                    if (c == ')' || c == '}' || c == ']') --depth;
                    if (depth <= 0 && (c == ';' || (c == ',' && depth == 0))) break;
                }
                const std::string value = f.text.substr(from, i - from);
                fills.push_back({slot, f.library, value, Filler_Libraries(value, k)});
            }
        }
    }
    return fills;
}

// Slots that the declaring library fills itself, on purpose (table.slot).
const std::map<std::string, std::string> Filled_By_Their_Own_Library = {
    // The checks manager puts its tree here for the time its sheet is open;
    // the refresh finds no tree otherwise.
    {"NchwRefreshHooks.clear_tree", "swapped while the checks manager is open"},
    {"NchwRefreshHooks.build_tree", "swapped while the checks manager is open"},
};

// A slot goes up only to a library that the declaring library cannot link:
// where the declaring library links the library of the function put into
// the slot (or is that library), it calls the function directly and the
// slot goes. Checked slot by slot, for what each filler puts in.
TEST(HookTableLinks, NoSlotHoldsAFunctionItsDeclaringLibraryCanCall) {
    const auto linked = Linked_Libraries();
    ASSERT_TRUE(linked.count("shell") && linked.at("shell").count("calc")) << "the build files were not read";
    int slots_checked = 0, fills_checked = 0;
    for (const Table& t : Tables()) {
        if (t.accessor.empty()) continue;
        const Declared_Struct* d = Find_Struct(t.name);
        ASSERT_NE(d, nullptr) << t.name;
        const std::vector<std::string> slots = Slot_Names(t.name);
        ASSERT_FALSE(slots.empty()) << t.name;
        std::set<std::string> filled;
        for (const Slot_Fill& fill : Slot_Fills(t, slots)) {
            if (fill.fillers.empty()) continue;
            ++fills_checked;
            filled.insert(fill.slot);
            const std::string where = t.name + "." + fill.slot;
            bool reachable = true;
            for (const std::string& l : fill.fillers)
                reachable = reachable && (l == d->library || linked.at(d->library).count(l));
            if (Filled_By_Their_Own_Library.count(where)) continue;
            std::string libs;
            for (const std::string& l : fill.fillers) libs += " " + l;
            EXPECT_FALSE(reachable) << where << " (" << d->library << ") is filled by " << fill.library
                                    << " with what" << libs << " define, which " << d->library
                                    << " can call directly: " << fill.value.substr(0, 80);
        }
        slots_checked += static_cast<int>(filled.size());
    }
    RecordProperty("slots_checked", slots_checked);
    RecordProperty("fills_checked", fills_checked);
    // The scan still finds the fills: most slots of the tables checked.
    EXPECT_GT(slots_checked, 120);
    EXPECT_GE(fills_checked, slots_checked);
}

}  // namespace
}  // namespace hook_tables_tests
