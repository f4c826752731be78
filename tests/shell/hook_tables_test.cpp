// The hook tables after the program's own set-up: every slot of every table
// filled, except the few that stay empty on purpose (each with a comment
// beside its declaration).

#include <gtest/gtest.h>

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
#include "model/load_editing.h"
#include "model/loads.h"
#include "model/settings.h"
#include "model/stored_variant.h"
#include "model/timber_element.h"
#include "nad/nad_apply_ec0.h"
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
#include "solver/solver.h"
#include "steel/imported_profile_text.h"
#include "steel/steel_section_check.h"
#include "support/aggregate_fields.h"
#include "views/view_table_hooks.h"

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

// Tables handed to their readers as a parameter, not installed at start-up.
const std::set<std::string> Parameter_Tables = {"EarthPressureHooks", "EarthPressureRecordHooks"};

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
        TABLE(LoadTypeHooks, Loads_State().Type_Hook_Table),
        TABLE(CombBridgeHooks, Comb_Bridge_Hooks()),
        Pointed_Table("NchwTypeHooks", Combination_State().Nchw_Type_Hooks),
        TABLE(DiagramHostHooks, Diagram_Host_Hooks()),
        TABLE(ResultChapterHooks, Result_Chapter_Hooks(), &ResultChapterHooks::printWithBeamView),
        TABLE(NadEC0Hooks, Nad_EC0_Hooks),
        Global_Pointer("XEinw_Remove_Tree_Items_Hook", XEinw_Remove_Tree_Items_Hook),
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
    std::set<std::string> declared;
    const std::regex table(R"(struct\s+(\w+Hooks)\s*\{)");
    for (const auto& file : std::filesystem::recursive_directory_iterator(std::string(BRTH_SOURCE_DIR) + "/src")) {
        if (file.path().extension() != ".h") continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator m(s.begin(), s.end(), table), end; m != end; ++m) declared.insert((*m)[1]);
    }
    std::set<std::string> checked;
    for (const Table& t : Tables()) checked.insert(t.name);
    for (const std::string& name : declared)
        EXPECT_TRUE(checked.count(name) || Parameter_Tables.count(name)) << name << " is not checked here";
    // The scan finds every table checked here: none of them is gone.
    for (const std::string& name : checked) {
        if (name.ends_with("Hooks")) {
            EXPECT_TRUE(declared.count(name)) << name << " is not declared any more";
        }
    }
}

TEST_F(HookTables, TheProgramsSetUpFillsEverySlotButThoseEmptyByDesign) {
    // Run alone (as CTest runs every test), the tables are as the program
    // starts with them: filled by static initialisers at most.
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
    EXPECT_TRUE(list.empty()) << "empty slots of " << slots << ":\n" << list;
    // Run alone, a slot of the list that is filled now must leave it.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        for (const std::string& e : Not_Yet_Connected)
            EXPECT_TRUE(still_open.count(e)) << e << " is filled now: take it off the list";
    }
}

std::string Read_Text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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

// The library (folder under src/) of each source file, with its text.
std::vector<std::pair<std::string, std::string>> Library_Sources(const std::string& extension) {
    std::vector<std::pair<std::string, std::string>> files;
    const std::filesystem::path root = std::string(BRTH_SOURCE_DIR) + "/src";
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        if (file.path().extension() != extension) continue;
        files.emplace_back(std::filesystem::relative(file.path(), root).begin()->string(), Read_Text(file.path()));
    }
    return files;
}

// A table goes up only to libraries its own library cannot link: where the
// declaring library links the library that fills it, the call is made
// directly and the table goes. The filler is a library, other than the
// declaring one, whose sources name the table's accessor.
TEST(HookTableLinks, NoTableIsFilledByALibraryItsDeclaringLibraryLinks) {
    const auto linked = Linked_Libraries();
    ASSERT_TRUE(linked.count("shell") && linked.at("shell").count("calc")) << "the build files were not read";
    const auto headers = Library_Sources(".h");
    const auto sources = Library_Sources(".cpp");
    int pairs = 0;
    for (const Table& t : Tables()) {
        if (t.accessor.empty()) continue;
        const std::regex declaration("struct\\s+" + t.name + "\\s*\\{");
        std::string declared_in;
        for (const auto& [library, text] : headers)
            if (text.find(t.name) != std::string::npos && std::regex_search(text, declaration)) declared_in = library;
        ASSERT_FALSE(declared_in.empty()) << t.name;
        // "A().b" and "A.b" are both written "A", then "b".
        std::string pattern = "\\b";
        for (const char c : t.accessor) {
            if (c == '.') pattern += "(\\(\\))?\\s*\\.\\s*";
            else if (c != '(' && c != ')') pattern += c;
        }
        const std::regex use(pattern + "\\b");
        const std::string first = t.accessor.substr(0, t.accessor.find_first_of("(."));
        for (const auto& [library, text] : sources) {
            if (library == declared_in || text.find(first) == std::string::npos || !std::regex_search(text, use))
                continue;
            ++pairs;
            EXPECT_FALSE(linked.at(declared_in).count(library))
                << t.name << " (" << declared_in << ") is filled by " << library
                << ", which " << declared_in << " links: call it directly";
        }
    }
    EXPECT_GT(pairs, 20);
}

}  // namespace
