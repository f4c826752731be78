#pragma once
// The choices of the generation of load collectives for one check, without
// the dialog: which check a generation is for, the variants a type allows,
// the presets of a check type and which choices apply. The generation dialog
// (sheets) shows them; the generator takes the presets for a standard rule.

#include <vector>

#include "checkset/nchw_model.h"

// The choices of page "allgemein".
struct LkomGenChoice {
    int check = 0;    // index in the check list
    int rule = 0;     // 0 DIN 1055-100, 1 Eurocode, 2 DIN 18800, 3 charakteristisch
    int kind = 0;     // 0 Tragfähigkeit, 1 Gebrauchstauglichkeit
    int variant = 0;  // γ variant, or selten / häufig / quasiständig
    int without_imperf = 0, several_imperf = 0, imperf_both_signs = 0, lead_unfav = 0, main_combs = 0;
};

// 1 when the check's type allows collectives in the current calculation mode.
bool Lkom_Gen_Usable(const Nchw* check);
// The check a new generation is for: the current check, else the current
// rule's or collective's owner, else the first of the list; the first usable
// check when that one is not usable; null when none is usable.
Nchw* Lkom_Gen_Candidate();
// The entries of the variant list and whether each is allowed.
struct LkomGenVariantList {
    std::vector<const char*> utf8;  // entries as UTF-8 (γ written as "\xC0" byte separately)
    std::vector<bool> gamma_entry;  // the entry starts with the γ byte
    std::vector<bool> allowed;
};
LkomGenVariantList Lkom_Gen_Variant_Entries(const NchwType* type, int rule, int kind);
// Presets of the rule, kind and variant lists from the check's type.
LkomGenChoice Lkom_Gen_Type_Presets(const NchwType* type, LkomGenChoice c, bool first_build);
// Activities of page 1 (1 active, −1 greyed, −3 not applying, 0 off).
struct LkomGenActivity {
    int check = 1, rule = 1, kind = 1, variant = 1;
    int without_imperf = 1, imperf_both_signs = 1, several_imperf = 1, lead_unfav = 1, main_combs = 0;
    int lead_area = 1;
};
LkomGenActivity Lkom_Gen_Activity(const LkomGenChoice& c, bool editing, int imperfections);
