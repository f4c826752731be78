// The check-settings file of a design code ("NACH1171.INI" …): one integer,
// then the body of a checks section with one check per type of the loaded
// check-definition file, each with its standard extremisation rule.

#include "checkset/nchw_ini.h"

#include "checkset/nchw_model.h"
#include "checkset/nchw_types.h"
#include "checkset/nchw_util.h"
#include "checkset/text_scan.h"
#include "combination/checkset.h"
#include "combination/nchw_payloads.h"

std::unique_ptr<NchwCheckSet> Build_Default_NchwCheckSet() {
    if (!Load_Nchw_Definitions()) return nullptr;
    auto set = Create_NchwCheckSet();
    int n = 0;
    for (const NchwType* t : Nchw_Type_List()) {
        ++n;
        CalcNchw* c = Add_New_CalcNchw(set.get(), 0, n, n, Trim_Trailing(t->name), t->id, nullptr);
        if (!c) return nullptr;
        // The standard rule: rows over the actions, filled in when the
        // component's actions are known.
        CalcLkom* l = Add_New_CalcLkom(c, LKOM_EDITOR_FLAG | TERM_ACTION, 1, n, "Standardkombination");
        if (!l) return nullptr;
        if (NchwItemTable* table = Get_Nchw_Data(c); table && table->store) {
            NchwItem* item = Put_NchwItem(table->store.get(), 0);
            if (!item) return nullptr;
            *item = {1, -1, t->stdRule, t->stdRule, 0, 0, t->checkKind, t->stdCheckKind, t->combination,
                     t->stdCombination, 0, 0};
            int values[NCHW_MAX_OPTIONS];
            for (int i = 0; i < NCHW_MAX_OPTIONS; ++i) values[i] = t->option[static_cast<std::size_t>(i)].defaultValue;
            Option_Values_To_Positions(t->id, values, t->optionCount, table->ints.data(),
                                       static_cast<int>(table->ints.size()));
        }
    }
    return set;
}

int Write_Nchw_Ini_File(std::FILE* f) {
    if (!f) return 0;
    auto set = Build_Default_NchwCheckSet();
    if (!set) return 0;
    return Put(f, "%d\n", NCHW_INI_FORMAT) && Write_NchwCheckSet(f, set.get()) && !std::ferror(f) ? 1 : 0;
}
