// The generation adapter: the collectives of a generation rule of kind 100 are
// made on demand by the checks editor's generator.

#include "calc/lkom_gen_adapter.h"

#include <cstdio>
#include <memory>
#include <string>

#include "actions/xeinw_block.h"
#include "actions/xeinw_query.h"
#include "calc/bridge_factors.h"
#include "calc/calc_driver.h"
#include "calc/lkom_gen.h"
#include "calc/lkom_print.h"
#include "checkset/einw_block.h"
#include "checkset/lkomgen_data.h"
#include "checkset/nchw_auto.h"
#include "checkset/nchw_print.h"
#include "checkset/nchw_block.h"
#include "checkset/xnchw_block.h"
#include "checkset/nchw_util.h"
#include "checkset/nchw_types.h"
#include "combination/checkset.h"
#include "combination/factor_rows.h"
#include "combination/user_rules.h"
#include "combination/nchw_payloads.h"
#include "combination/timber_params.h"
#include "loads/loadmodel.h"
#include "printlist/kav_stream.h"

namespace {

// An anonymous temporary stream: gone when closed, never in the component folder.
struct StreamCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;
// Gives null when the system can make no temporary file, so every use tests the stream first. The
// file is open for writing and reading alike, which lets one stream carry a block from its writer
// to its reader after a rewind.
Stream New_Stream() { return Stream(std::tmpfile()); }

// Returns the whole stream as bytes. The rewind is needed because the writer leaves the position
// at the end, and because C requires repositioning between writing and reading on one stream.
std::string Contents(std::FILE* f) {
    std::string s;
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    return s;
}

// FNV-1a over the bytes of s, continued from h. Feeding the result of one text in as the h of the
// next chains several texts into one value. The loop variable is unsigned so that bytes from 0x80
// up are not sign-extended before the XOR; the multiplication wraps modulo 2^64 by definition.
unsigned long long Fnv(const std::string& s, unsigned long long h) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// Calls fn with each rule for which Get_LkomGen_Rule_Data yields data, passing the live objects,
// so fn may change them in place. Empty check slots are passed over, and without a check set
// nothing is called.
template <class Fn>
void For_Each_Kind100(Fn fn) {
    NchwCheckSet* set = Nchw_Check_Set().get();
    if (!set) return;
    for (auto& check : set->checks)
        if (check)
            for (auto& rule : check->gens)
                if (LkomGenRuleData* d = Get_LkomGen_Rule_Data(rule.get())) fn(*rule, *d);
}

// Fingerprint of the loads and checks, without what generation changes.
unsigned long long Model_Fingerprint() {
    unsigned long long h = 1469598103934665603ULL;
    if (LoadModel* model = Einw_Action_List().get()) {
        Stream f = New_Stream();
        if (f && Write_Einw_Block_Of(f.get(), model)) h = Fnv(Contents(f.get()), h);
    }
    if (const NchwCheckSet* set = Nchw_Check_Set().get()) {
        std::vector<std::pair<LkomGenRuleData*, int>> saved;
        // The counts are results of a generation. They are set to 0 while the checks are written,
        // so that the fingerprint taken before a generation still matches one taken after it when
        // loads and checks are unchanged.
        For_Each_Kind100([&](CalcLkomGen&, LkomGenRuleData& d) {
            saved.emplace_back(&d, d.generated);
            d.generated = 0;
        });
        Stream f = New_Stream();
        if (f && Write_Nchw_Block_Of(f.get(), set)) h = Fnv(Contents(f.get()), h);
        // Puts the counts back through the saved pointers, whether or not the stream could be made
        // and written.
        for (auto& [d, g] : saved) d->generated = g;
    }
    return h;
}

// The collectives of the pseudo check as a collective group text.
void Write_Generated_Group(std::FILE* f, const NchwType* type) {
    // Writes the number of collectives, then each one in the form that belongs to the type id:
    // three timber forms or the plain one. Generate_One reads the text back with Read_Lkom_Group,
    // so count, order and layout must stay what that reader expects.
    const auto& lkoms = Generated_Lkom_Nchw().lkoms;
    std::fprintf(f, "%d /\n", static_cast<int>(lkoms.size()));
    const int id = type ? type->id : 0;
    for (const auto& c : lkoms) {
        KernelLkom k;
        k.number = c->number;
        k.name = c->name;
        // Psi and gamma go over as two separate factors; the row's combined factor, which the
        // print tables show, is not passed on.
        for (const NchwLkomRow& r : c->rows) k.rows.push_back(KernelLkomRow{r.number, r.psi, r.gamma});
        // The two bits are independent: a collective with both an accidental and an earthquake
        // action gets 0x300, written as decimal 768.
        const int flags = (Lkom_Has_Accidental(k) ? 0x100 : 0) | (Lkom_Has_Seismic(k) ? 0x200 : 0);
        KavStream s;
        if (id == 121 || id == 125) Write_Kernel_Lkom_DIN1052(s, k, flags);
        else if (id == 221 || id == 225) Write_Kernel_Lkom_EC5(s, k, flags);
        else if (id == 224) Write_Kernel_Lkom_EC5_Fire(s, k, flags);
        else {
            // The third number announces how many row lines follow. Collective 3 with two rows and
            // an accidental action starts with "3 256 2", then its name, and two lines of number,
            // psi and gamma come after it.
            s.Printf("    %d %d %d '%s' 0 /\n", k.number, flags, static_cast<int>(k.rows.size()), k.name.c_str());
            for (const KernelLkomRow& r : k.rows) s.Printf("        %d %f %f /\n", r.number, r.f1, r.f2);
        }
        std::fputs(s.Text().c_str(), f);
    }
}

// Runs the editor's rule a of check b and reads its collectives into the
// calculation-side rule. false when the group could not be read back.
bool Generate_One(CalcLkomGen& rule, LkomGenRuleData& data, int b, int a) {
    // The old group goes first, so every early return leaves the rule without a group rather than
    // with an outdated one. A position outside the editor's lists counts as nothing to generate:
    // true is returned, but the current bit is not set here.
    data.group.reset();
    data.generated = 0;
    auto& list = Nchw_List();
    if (b < 0 || b >= static_cast<int>(list.size())) return true;
    Nchw* check = list[static_cast<std::size_t>(b)].get();
    if (a < 0 || a >= check->genCount()) return true;
    NchwLkomGenRule* er = check->gens[static_cast<std::size_t>(a)].get();
    // The order matters: the check index is set first, then the rule's modes are loaded into
    // states sized to the selection lists, and only then are the choices built and applied and the
    // run started. The selection lists must already be filled by Load_Generation_Lists.
    Lkom_Gen_State().check_index = b;
    Load_Generation_Rule(er);
    Build_Comb_Choice_Lists();
    Apply_Generation_Rule(er);
    Report_Missing_Factor_Rows();
    Do_Generate_Lkoms();
    ++Lkom_Adapter_State().generations;
    const int count = static_cast<int>(Generated_Lkom_Nchw().lkoms.size());
    // A run that yields no collectives leaves the group null and the count 0, yet the rule still
    // becomes current below, so it is not run again for the same loads and checks.
    if (count > 0) {
        Stream f = New_Stream();
        if (!f) return false;
        Write_Generated_Group(f.get(), check->type);
        std::rewind(f.get());
        auto group = Read_Lkom_Group(f.get(), &rule, Einw_Action_List().get());
        Select_Generation_Nchw();
        if (!group) return false;
        data.generated = Count_Lkom_Group_Data(group.get());
        data.group = std::move(group);
    }
    // Bit 0 marks the group as current. A run over all rules skips rules that carry it, and
    // Invalidate_Generated_Lkoms_If_Changed clears it.
    data.state |= 1;
    return true;
}

}  // namespace

std::vector<CombFactorRow> Standard_Lkom_Factors(const Nchw* check, int rule, int kind, int variant) {
    std::vector<CombFactorRow> out;
    if (!check || !check->type) return out;
    const NchwType& t = *check->type;
    // CombCheck keeps only a pointer to this, so it has to live until the rows are built.
    const NchwParam param = Settings_To_NchwParam();
    CombCheck c;
    c.type.id = t.id;
    c.type.option_mask = t.extrMask;
    c.type.kind_of_check = kind;
    c.type.combination_type = t.stdCombination;
    c.type.rule = rule;
    c.param = &param;
    UserExtrSettings s;
    s.rule = rule;
    s.basis = EXTR_BASIS_ACTIONS;
    s.kind_of_check = kind;
    // Serviceability: 1 characteristic, 2 frequent, 4 quasi-permanent; the
    // ultimate combinations of DIN 1055-100 take the variant as their γG
    // pair (1 → 1.35/1.00, 2 → 1.10/0.90, 4 → 1.05/0.95).
    s.combination_type = kind == 2 ? variant : 0;
    // Turns the variant code 1, 2 or 4 into the index 0, 1 or 2 of the factor pair; any other code
    // falls back to 0.
    s.gamma_g_variant = variant == 4 ? 2 : variant == 2 ? 1 : 0;
    // Held to the end of the function, so that it covers the building of the rows below.
    const QuietCombWarnings quiet;
    for (const ExtrFactorRow& r : Build_User_Extr_Rows(c, s)) {
        CombFactorRow row;
        row.number = r.number;
        row.valid = 1;
        row.psi_dom = r.psi_dom;
        row.psi_sub = r.psi_sub;
        row.gamma_sup = r.gamma_sup;
        row.gamma_inf = r.gamma_inf;
        out.push_back(row);
    }
    return out;
}

int Lkom_Imperfection_Mode(const NchwType* type) { return type && type->calcMode == 2 ? 2 : 1; }

int Load_Generation_Lists() {
    // The actions to the actions editor and the selection lists.
    {
        Stream f = New_Stream();
        if (!f) return 0;
        const int written = Write_Einw_Block(f.get());
        std::rewind(f.get());
        Read_XEinw_Block(f.get());
        if (!written || std::ferror(f.get())) return 0;
        // Comes after the actions have been read, because the lists are filled from the actions
        // editor. The generator's per-entry states are later sized to these lists.
        Fill_Comb_Lists_From_XEinw(0);
    }
    // The checks to the checks editor.
    {
        Stream f = New_Stream();
        if (!f) return 0;
        const int written = Write_Nchw_Block(f.get());
        std::rewind(f.get());
        const bool whole = Read_XNchw_Block(f.get());
        if (!written || !whole || std::ferror(f.get())) return 0;
        Update_Nchw_Auto_Rules();
    }
    return 1;
}

LkomAdapterState& Lkom_Adapter_State() {
    static LkomAdapterState s;
    return s;
}

void Reset_Lkom_Adapter() { Lkom_Adapter_State() = LkomAdapterState{}; }

int Generate_LkomGen_Rules(CalcLkomGen* rule, LkomGenRuleData* data, int all) {
    if (!rule || !data) return 0;
    data->group.reset();
    data->generated = 0;
    CalcNchw* owner = rule->owner_check;
    if (!owner) return 0;
    // Both positions are found in the calculation's check set but used in Generate_One as
    // positions in the editor's lists. The exchange of the checks must therefore keep checks and
    // rules in the same order.
    const int a = Index_Of_CalcNchw_LkomGen(owner, rule);
    const int b = Index_Of_CalcNchw(Nchw_Check_Set().get(), owner);
    // At least one value is negative here, and OR keeps its sign bit, so the result is negative
    // too: a = -1 with b = 3 gives -1.
    if (a < 0 || b < 0) return a | b;
    if (!Load_Generation_Lists()) return 0;
    // Taken before the run, from the same loads and checks that were just handed to the editors.
    // One fingerprint serves all generated groups.
    Lkom_Adapter_State().fingerprint = Model_Fingerprint();
    Lkom_Adapter_State().have_fingerprint = true;
    if (!Generate_One(*rule, *data, b, a)) return 0;
    if (!all) return 0;
    NchwCheckSet* set = Nchw_Check_Set().get();
    for (std::size_t l = 0; l < set->checks.size(); ++l) {
        CalcNchw* check = set->checks[l].get();
        if (!check) continue;
        for (std::size_t i = 0; i < check->gens.size(); ++i) {
            CalcLkomGen* other = check->gens[i].get();
            if (other == rule || !other || other->type != &LkomGen_Rule_Type) continue;
            LkomGenRuleData* d = Get_LkomGen_Rule_Data(other);
            // Rules that are still current keep their group; only the others are run, all on the
            // lists loaded once above.
            if (!d || (d->state & 1)) continue;
            if (!Generate_One(*other, *d, static_cast<int>(l), static_cast<int>(i))) return 0;
            // Generate_One has normally set this bit already. It makes a difference for a rule
            // with no counterpart in the editor's lists, which would otherwise be tried again on
            // each such run.
            d->state |= 1;
        }
    }
    return 0;
}

// Writes out and hashes loads and checks anew on each call while a fingerprint is held, so its
// cost grows with the model. Without a fingerprint it returns at once.
int Invalidate_Generated_Lkoms_If_Changed() {
    auto& st = Lkom_Adapter_State();
    if (!st.have_fingerprint) return 0;
    const unsigned long long now = Model_Fingerprint();
    if (now == st.fingerprint) return 0;
    // Only the current bit goes; the group and its count stay in place until the next generation
    // replaces them.
    For_Each_Kind100([](CalcLkomGen&, LkomGenRuleData& d) { d.state &= ~1; });
    // With the fingerprint dropped, further calls return 0 until a generation takes a new one, so
    // one change is reported once.
    st.have_fingerprint = false;
    return 1;
}

void Install_Lkom_Generation_Hooks() {
    LkomGen_Hooks().generate = Generate_LkomGen_Rules;
    // The print of the checks lists collectives (own or generated) as the
    // combination module's tables.
    Nchw_Print_Hooks().print_lkom_table = Print_Lkom_Table;
    Nchw_Refresh_Hooks().refresh_generation_rule = [](Nchw* check, NchwLkomGenRule* rule) {
        // The rule's entries follow the current actions, load cases and
        // imperfections; their modes and groupings stay.
        if (!check || !rule) return;
        // A refresh runs no generation, so the number of collectives from the last run is carried
        // over the loading and storing of the rule.
        const int kept = rule->n_collectives;
        Load_Generation_Rule(rule);
        Build_Comb_Choice_Lists();
        Apply_Generation_Rule(rule);
        Store_Generation_Rule(check, rule);
        rule->n_collectives = kept;
    };
    Install_Bridge_Factor_Hooks();
}
