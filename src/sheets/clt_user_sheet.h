#pragma once
// The sheet "Freies Material": name, product strengths, charring rate, the
// two flags and the board layers of the component's own CLT product, with
// storing and loading named data sets of the kind "BRETTSPERRHOLZ".

#include <cstdio>
#include <functional>
#include <string>

#include "materials/clt.h"

// The data-set store's dialog, filled at start-up by the program shell
// (kind, title, reader, writer → 1 when a data set was loaded). Unset, the
// store button does nothing.
using CltDataSetIo = std::function<int(std::FILE*)>;
// Filled by shell at start-up with its data-set store: sheets cannot link
// shell.
struct UserCltSheetHooks {
    std::function<int(const std::string& kind, const std::string& title, const CltDataSetIo& read,
                      const CltDataSetIo& write)>
        edit_data_sets;
};
UserCltSheetHooks& User_Clt_Sheet_Hooks();

// Edits the product in the sheet: 1 after OK (name, flags, strengths and
// layers replaced; the derived values are the caller's to recompute), 0
// after cancel (the product unchanged). A null product opens nothing.
int Edit_User_Clt_Material(CltProduct* product);

// Tests: the working copy and the remembered place forgotten.
void Reset_User_Clt_Sheet();
