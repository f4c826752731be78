// Partial safety factors (γ, one per action category) and combination factors
// (ψ, one per ψ type) of every superposition rule the combination knows: DIN
// 1055-100, Eurocode, DIN 18800 and the old national rule.

#include "combination/factors.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "combination/selection_lists.h"
#include "nad/nad_apply_ec0.h"
#include "platform/environment.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace {

NachweisValTables& tables() {
    static NachweisValTables t;
    return t;
}

// Scans up to `count` doubles behind `text` ("%lf" each: white space, an
// optional sign, decimal point, optional exponent). Returns how many were read;
// the scan ends at a value that is no finite number ("nan", "inf", or beyond
// the range of a double), which is no factor.
template <std::size_t N>
int Scan_Values(const std::string& text, std::array<double, N>& out, int count) {
    const char* p = text.c_str();
    int read = 0;
    while (read < count) {
        double v = 0;
        int used = 0;
        if (std::sscanf(p, "%lf%n", &v, &used) != 1 || !std::isfinite(v)) break;
        out[static_cast<std::size_t>(read)] = v;
        ++read;
        p += used;
    }
    return read;
}

bool Line_Begins_With(std::string_view line, const char* key) {
    return line.starts_with(std::string_view(key));
}

}  // namespace

#define GAMMA_KEY(name) NachweisValGammaKey{#name ":", &NachweisValTables::name}
#define PSI_KEY(name) NachweisValPsiKey{#name ":", &NachweisValTables::name}

const std::array<NachweisValGammaKey, NACHWEIS_VAL_GAMMA_KEYS> Nachweis_Val_Gamma_Keys = {
    GAMMA_KEY(gamma_sup_gebrauch_allways),     GAMMA_KEY(gamma_inf_gebrauch_allways),
    GAMMA_KEY(gamma_altenorm_allways_inf),     GAMMA_KEY(gamma_altenorm_allways_sup),
    GAMMA_KEY(gamma_altenorm_NCHW001_sup),     GAMMA_KEY(gamma_altenorm_NCHW002_sup),
    GAMMA_KEY(DIN1045_gamma_inf1_linear_norm), GAMMA_KEY(DIN1045_gamma_sup1_linear_norm),
    GAMMA_KEY(DIN1045_gamma_sup1_nonlin_norm), GAMMA_KEY(DIN1045_gamma_inf1_linear_spec),
    GAMMA_KEY(DIN1045_gamma_sup1_linear_spec), GAMMA_KEY(DIN1045_gamma_inf1_linear_nor1),
    GAMMA_KEY(DIN1045_gamma_sup1_linear_nor1), GAMMA_KEY(DIN1045_gamma_sup1_nonlin_nor1),
    GAMMA_KEY(DIN1045_gamma_inf1_linear_spe1), GAMMA_KEY(DIN1045_gamma_sup1_linear_spe1),
    GAMMA_KEY(DIN1045_gamma_inf1_linear_nor2), GAMMA_KEY(DIN1045_gamma_sup1_linear_nor2),
    GAMMA_KEY(DIN1045_gamma_sup1_nonlin_nor2), GAMMA_KEY(DIN1045_gamma_inf1_linear_spe2),
    GAMMA_KEY(DIN1045_gamma_sup1_linear_spe2), GAMMA_KEY(DIN1045_gamma_sup1_linear_mued),
    GAMMA_KEY(DIN1045_gamma_inf1_linear_mued), GAMMA_KEY(Eurocode_gamma_inf1_norm),
    GAMMA_KEY(Eurocode_gamma_sup1_norm),       GAMMA_KEY(Eurocode_gamma_inf1_spec),
    GAMMA_KEY(Eurocode_gamma_sup1_spec),       GAMMA_KEY(DIN18800_gamma_inf1_norm),
    GAMMA_KEY(DIN18800_gamma_sup1_norm),       GAMMA_KEY(DIN18800_gamma_inf1_spec),
    GAMMA_KEY(DIN18800_gamma_sup1_spec),
};

const std::array<NachweisValPsiKey, NACHWEIS_VAL_PSI_KEYS> Nachweis_Val_Psi_Keys = {
    PSI_KEY(DIN1045_psi_X),     PSI_KEY(DIN1045_psi_0),     PSI_KEY(DIN1045_psi_1),  PSI_KEY(DIN1045_psi_2),
    PSI_KEY(DIN1045_psi_0snow), PSI_KEY(DIN1045_psi_1snow), PSI_KEY(DIN1045_psi_2snow), PSI_KEY(DIN1045_psi_mued),
    PSI_KEY(Eurocode_psi_X),    PSI_KEY(Eurocode_psi_0),    PSI_KEY(Eurocode_psi_1), PSI_KEY(Eurocode_psi_2),
    PSI_KEY(DIN18800_psi_N),    PSI_KEY(DIN18800_psi_H),
};

#undef GAMMA_KEY
#undef PSI_KEY

NachweisValTables& Nachweis_Val_Tables() { return tables(); }

namespace {
// Whether the missing private data path was logged in this run.
bool no_private_path_logged = false;
}  // namespace

void Reset_Nachweis_Val_Tables() {
    tables() = NachweisValTables{};
    no_private_path_logged = false;
}

void Report_Nachweis_Val_Error(const char* key) {
    std::printf("Formatfehler in NACHWEIS.VAL bei Steuerwort %s\n", key ? key : "");
    std::fflush(stdout);
}

int Parse_Nachweis_Val_Gamma(std::string_view line, const char* key, GammaTable& table) {
    if (!key || !Line_Begins_With(line, key)) return 0;
    GammaTable values{};
    const std::string rest(line.substr(std::string_view(key).size()));
    if (Scan_Values(rest, values, 6) == 6)
        table = values;
    else
        Report_Nachweis_Val_Error(key);
    return 1;
}

int Parse_Nachweis_Val_Psi(std::string_view line, const char* key, PsiTable& table, int count) {
    if (!key || !Line_Begins_With(line, key)) return 0;
    if (count != 6 && count != 11) {
        Report_Nachweis_Val_Error(key);
        return 1;
    }
    PsiTable values = table;
    const std::string rest(line.substr(std::string_view(key).size()));
    if (Scan_Values(rest, values, count) == count)
        table = values;
    else
        Report_Nachweis_Val_Error(key);
    return 1;
}

void Read_Nachweis_Val_File(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "r"), &std::fclose);
    if (f) Read_Nachweis_Val_Stream(f.get());
}

void Read_Nachweis_Val_Stream(std::FILE* f) {
    if (!f) return;
    NachweisValTables& t = tables();
    // Lines are read in pieces of at most 298 characters; the rest of a
    // longer line is offered as a line of its own.
    std::array<char, 299> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), f)) {
        const std::string_view line(buffer.data());
        bool taken = false;
        for (const NachweisValGammaKey& k : Nachweis_Val_Gamma_Keys) {
            if (Parse_Nachweis_Val_Gamma(line, k.key, t.*(k.table))) {
                taken = true;
                break;
            }
        }
        if (taken) continue;
        for (const NachweisValPsiKey& k : Nachweis_Val_Psi_Keys)
            if (Parse_Nachweis_Val_Psi(line, k.key, t.*(k.table), 11)) break;
    }
}

void Read_Nachweis_Val(const std::string& name) {
    // Factors come only from the private data path the user set, never from
    // whatever folder the program was started in.
    const char* folder = CurOb_Privat_Datapath();
    if (!folder || !*folder) {
        if (!no_private_path_logged)
            Platform_Log("nachweis.val: kein privater Datenpfad, es gelten die eingebauten Beiwerte");
        no_private_path_logged = true;
        return;
    }
    const std::string dir = folder;
    const std::optional<std::string> found = Find_File_No_Case(dir, name);
    Read_Nachweis_Val_File(found ? *found : Join_Path(dir, name));
}

// The site option "above NN + 1000 m" is read with the one predicate the
// national-annex application uses too, so that "not yet set" (−1) means the
// same everywhere: above 1000 m, the safe side.
namespace {
bool snow_above_1000m() { return Nad_Snow_Is_Above_1000m(Comb_List_State().Snow_Above_1000m); }
}  // namespace

const PsiTable& Din_Psi0() {
    return snow_above_1000m() ? tables().DIN1045_psi_0snow : tables().DIN1045_psi_0;
}
const PsiTable& Din_Psi1() {
    return snow_above_1000m() ? tables().DIN1045_psi_1snow : tables().DIN1045_psi_1;
}
const PsiTable& Din_Psi2() {
    return snow_above_1000m() ? tables().DIN1045_psi_2snow : tables().DIN1045_psi_2;
}

namespace {

void Store_Nad_Combination_Factors(const NadCombinationFactors& f) {
    NachweisValTables& t = tables();
    t.Eurocode_gamma_sup1_norm = f.Eurocode_gamma_sup1_norm;
    t.Eurocode_gamma_inf1_norm = f.Eurocode_gamma_inf1_norm;
    t.Eurocode_gamma_sup1_spec = f.Eurocode_gamma_sup1_spec;
    t.Eurocode_gamma_inf1_spec = f.Eurocode_gamma_inf1_spec;
    t.EC_Seismic_Gamma_Sup = f.Eurocode_gamma_sup1_seis;
    t.EC_Seismic_Gamma_Inf = f.Eurocode_gamma_inf1_seis;
    t.EC_Sls_Gamma_Sup = f.Eurocode_gamma_sup1_serv;
    t.EC_Sls_Gamma_Inf = f.Eurocode_gamma_inf1_serv;
    t.Eurocode_psi_0 = f.Eurocode_psi_0;
    t.Eurocode_psi_1 = f.Eurocode_psi_1;
    t.Eurocode_psi_2 = f.Eurocode_psi_2;
    t.EC_Seismic_Psi2 = f.Eurocode_psi_2_seis;
}

int Snow_Option() { return Comb_List_State().Snow_Above_1000m; }

}  // namespace

void Register_Combination_Nad_Hooks() {
    Nad_EC0_Hooks.store_combination_factors = &Store_Nad_Combination_Factors;
    Nad_EC0_Hooks.snow_above_1000m = &Snow_Option;
}
