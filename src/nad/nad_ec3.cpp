// EC3 block of a national-annex set: the steel parameters of DIN EN 1993 in two
// parts, "EC3-1" (members, fire) and "EC3-8" (joints, plate buckling, fatigue,
// crane runways).

#include "nad/nad_ec3.h"

#include <cmath>

#include "nad/nad_common.h"

// Saves, loads, compares and copies the steel parameters as two parts with separate version
// numbers, so one part can gain fields without touching the other's version. A writer puts the
// current version first; the matching reader starts from the defaults and takes further groups of
// fields as that number allows, so the two must keep the same field order. A part that the block
// reader does not reach keeps version 0, and the comparisons then leave it out. Reading resets the
// code to 0, so Nad_Set_EC3_Code has to come after it.
NadEC3Params* Design_EC3_Nad_Params = nullptr;

void Nad_Init_EC3_1_Part(NadEC3_1Params* part) {
    if (part) *part = NadEC3_1Params{};
}

// Starts from the defaults and overrides what differs under code 1, so fields not named here, such
// as gamma_M_fi, keep the struct's values.
void Nad_Init_EC3_1_Part_Code1(NadEC3_1Params* part) {
    if (!part) return;
    *part = NadEC3_1Params{};
    part->gamma_M_persistent = {1.00, 1.10, 1.25};
    part->gamma_M_accidental = {1.00, 1.00, 1.15};
    part->chi_LT_modified = 1;
    // Elastic and plastic use the same row here. A member of 6000 mm on curve a0 gets a bow of
    // 6000/600 = 10 mm, against 6000/350 = 17.1 mm with the elastic default.
    part->bow_elastic = {600, 550, 350, 250, 150};
    part->bow_plastic = {600, 550, 350, 250, 150};
}

void Nad_Init_EC3_8_Part(NadEC3_8Params* part) {
    if (part) *part = NadEC3_8Params{};
}

void Nad_Init_EC3_8_Part_Code1(NadEC3_8Params* part) { Nad_Init_EC3_8_Part(part); }

void Nad_Init_EC3_Block(NadEC3Params* block) {
    if (!block) return;
    block->code = 0;
    Nad_Init_EC3_1_Part(&block->part1);
    Nad_Init_EC3_8_Part(&block->part8);
}

void Nad_Init_EC3_Block_Code1(NadEC3Params* block) {
    if (!block) return;
    block->code = 1;
    Nad_Init_EC3_1_Part_Code1(&block->part1);
    Nad_Init_EC3_8_Part_Code1(&block->part8);
}

void Nad_Set_EC3_Code(NadEC3Params* block, int code) {
    if (block) block->code = code;
}

// The version written is the current constant, not p->version, so a part loaded from an older file
// is saved in the newest layout with its defaults filled in.
bool Nad_Write_EC3_1_Part(std::FILE* f, const NadEC3_1Params* p) {
    if (!f || !p) return false;
    NadWriter w(f);
    w.Put(" %d", NAD_EC3_1_VERSION);
    for (double g : p->gamma_M_persistent) w.Put(" %lf", g);
    for (double g : p->gamma_M_accidental) w.Put(" %lf", g);
    w.Put(" %d", p->chi_LT_modified);
    w.Put(" %lf", p->gamma_M_fi);
    w.Put("\n");
    w.Put(" %lf %lf %d %lf %d %lf\n", p->lambda_LT_0, p->beta_LT, p->f_given, p->f_factor, p->kc_from_table, p->kc_value);
    for (double n : p->bow_elastic) w.Put(" %lf", n);
    for (double n : p->bow_plastic) w.Put(" %lf", n);
    return w.ok;
}

bool Nad_Write_EC3_8_Part(std::FILE* f, const NadEC3_8Params* p) {
    if (!f || !p) return false;
    NadWriter w(f);
    w.Put(" %d", NAD_EC3_8_VERSION);
    for (double g : {p->gamma_M3, p->gamma_M4, p->gamma_M5, p->gamma_M6_ser, p->gamma_M7, p->gamma_M3_ser}) w.Put(" %lf", g);
    w.Put("\n");
    w.Put(" %d %lf\n", p->shear_lag_note, p->eta);
    for (double g : p->gamma_Mf) w.Put(" %lf", g);
    w.Put("\n");
    w.Put(" %lf\n", p->gamma_M_ser_crane);
    return w.ok;
}

bool Nad_Write_EC3_Block(std::FILE* f, const NadEC3Params* block) {
    if (!f || !block) return false;
    NadWriter w(f);
    // The heading of part 8 follows the last bow value on the same line.
    return w.Put(" EC3-1 Parameter\n") && Nad_Write_EC3_1_Part(f, &block->part1) && w.Put(" EC3-8 Parameter\n") &&
           Nad_Write_EC3_8_Part(f, &block->part8);
}

// A file of version v yields the groups up to v and the defaults for the rest: v = 3 reads both
// factor sets, chi_LT_modified and gamma_M_fi, while lambda_LT_0 stays 0.40 and beta_LT 0.75.
int Nad_Read_EC3_1_Part(std::FILE* f, NadEC3_1Params* p) {
    if (!f || !p) return 1;
    Nad_Init_EC3_1_Part(p);
    p->version = 0;
    NadScanner s(f);
    int v = 0;
    if (s.Int(v)) {
        p->version = v;
        for (double& g : p->gamma_M_persistent) s.Dbl(g);
        if (v >= 1)
            for (double& g : p->gamma_M_accidental) s.Dbl(g);
        if (v >= 2) s.Int(p->chi_LT_modified);
        if (v >= 3) s.Dbl(p->gamma_M_fi);
        if (v >= 4) {
            s.Dbl(p->lambda_LT_0), s.Dbl(p->beta_LT), s.Int(p->f_given), s.Dbl(p->f_factor), s.Int(p->kc_from_table),
                s.Dbl(p->kc_value);
        }
    }
    if (!s.ok) {
        Nad_Log(" EC3_1:              (failed)\n");
        return 1;
    }
    // The result was settled above, and a second scanner keeps a short or unreadable list of bow
    // values from turning the read into a failure.
    if (v >= 5) {
        // Each bow value is taken as far as it reads.
        NadScanner bows(f);
        for (double& n : p->bow_elastic) bows.Dbl(n);
        for (double& n : p->bow_plastic) bows.Dbl(n);
    }
    Nad_Log(" EC3_1: version=%2d  (ok)\n", v);
    return 0;
}

int Nad_Read_EC3_8_Part(std::FILE* f, NadEC3_8Params* p) {
    if (!f || !p) return 1;
    Nad_Init_EC3_8_Part(p);
    p->version = 0;
    NadScanner s(f);
    int v = 0;
    s.Int(v);
    s.Dbl(p->gamma_M3), s.Dbl(p->gamma_M4), s.Dbl(p->gamma_M5), s.Dbl(p->gamma_M6_ser), s.Dbl(p->gamma_M7),
        s.Dbl(p->gamma_M3_ser);
    if (v >= 2) s.Int(p->shear_lag_note), s.Dbl(p->eta);
    if (v >= 3)
        for (double& g : p->gamma_Mf) s.Dbl(g);
    if (v >= 4) s.Dbl(p->gamma_M_ser_crane);
    if (!s.ok) {
        Nad_Log(" EC3_8:              (failed)\n");
        return 1;
    }
    // Set at the end so that a failed part keeps version 0, which Nad_EC3_8_Differs takes as not
    // comparable.
    p->version = v;
    Nad_Log(" EC3_8: version=%2d  (ok)\n", v);
    return 0;
}

int Nad_Read_EC3_Block(std::FILE* f, NadEC3Params* block, int new_format) {
    if (!f || !block) return new_format;
    Nad_Init_EC3_Block(block);
    // The defaults carry the current versions, so these are cleared; a part whose heading is
    // missing then shows 0 while its values remain the defaults.
    block->part1.version = 0;
    block->part8.version = 0;
    auto read_both_parts = [&]() -> int {
        const int seek1 = Nad_Seek_Section_Line(f, " EC3-1 Parameter", "#NAD", nullptr);
        if (seek1 != 1) return seek1;
        if (Nad_Read_EC3_1_Part(f, &block->part1) != 0) return 1;
        const int seek8 = Nad_Seek_Section_Line(f, " EC3-8 Parameter", "#NAD", nullptr);
        if (seek8 != 1) return seek8;
        return Nad_Read_EC3_8_Part(f, &block->part8);
    };
    if (new_format) return read_both_parts();

    NadScanner s(f);
    // The old form comes in two shapes: one has its own heading and code followed by both parts as
    // in the new form, the other puts the code, part 1 and the joint factors under the part 8
    // heading.
    if (Nad_Seek_Section_Line(f, " EC3 Parameter", "#NAD", nullptr) == 1) {
        if (!s.Int(block->code)) return 0;
        return read_both_parts();
    }
    const int seek8 = Nad_Seek_Section_Line(f, " EC3-8 Parameter", "#NAD", nullptr);
    if (seek8 != 1) return seek8;
    if (!s.Int(block->code)) return 0;
    const int result = Nad_Read_EC3_1_Part(f, &block->part1);
    // The old part 8 held the six joint factors only, without a version.
    NadEC3_8Params& p8 = block->part8;
    // part8.version stays 0 on this path, so a later comparison skips these factors. The first one
    // that does not scan ends the loop, and the result still reports part 1 alone.
    for (double* g : {&p8.gamma_M3, &p8.gamma_M4, &p8.gamma_M5, &p8.gamma_M6_ser, &p8.gamma_M7, &p8.gamma_M3_ser})
        if (!s.Dbl(*g)) break;
    return result;
}

// Code and versions describe the destination itself and survive the copy of the values, so a
// destination part at version 0 is still left out of comparisons afterwards.
void Nad_Copy_EC3_Block(NadEC3Params* destination, const NadEC3Params* source) {
    if (!destination || !source) return;
    const int code = destination->code;
    const int v1 = destination->part1.version;
    const int v8 = destination->part8.version;
    *destination = *source;
    destination->code = code;
    destination->part1.version = v1;
    destination->part8.version = v8;
}

int Nad_EC3_1_Differs(const NadEC3_1Params* a, const NadEC3_1Params* b) {
    if (!a || !b) return 1;
    if (a->version < 2 || b->version < 2) return 0;
    const bool differs = Nad_Differs(a->gamma_M_persistent, b->gamma_M_persistent) ||
                         Nad_Differs(a->gamma_M_accidental, b->gamma_M_accidental) || a->chi_LT_modified != b->chi_LT_modified ||
                         Nad_Differs(a->gamma_M_fi, b->gamma_M_fi) || Nad_Differs(a->lambda_LT_0, b->lambda_LT_0) ||
                         Nad_Differs(a->beta_LT, b->beta_LT) || a->f_given != b->f_given || Nad_Differs(a->f_factor, b->f_factor) ||
                         a->kc_from_table != b->kc_from_table || Nad_Differs(a->kc_value, b->kc_value) ||
                         Nad_Differs(a->bow_elastic, b->bow_elastic) || Nad_Differs(a->bow_plastic, b->bow_plastic);
    return differs ? 1 : 0;
}

int Nad_EC3_8_Differs(const NadEC3_8Params* a, const NadEC3_8Params* b) {
    if (!a || !b) return 1;
    if (a->version <= 0 || b->version <= 0) return 0;
    const bool differs = Nad_Differs(a->gamma_M3, b->gamma_M3) || Nad_Differs(a->gamma_M4, b->gamma_M4) ||
                         Nad_Differs(a->gamma_M5, b->gamma_M5) || Nad_Differs(a->gamma_M6_ser, b->gamma_M6_ser) ||
                         Nad_Differs(a->gamma_M7, b->gamma_M7) || Nad_Differs(a->gamma_M3_ser, b->gamma_M3_ser) ||
                         a->shear_lag_note != b->shear_lag_note || Nad_Differs(a->eta, b->eta) ||
                         Nad_Differs(a->gamma_Mf, b->gamma_Mf) || Nad_Differs(a->gamma_M_ser_crane, b->gamma_M_ser_crane);
    return differs ? 1 : 0;
}

// The version gates sit in the part comparisons, so the code counts even for unread parts: two
// blocks with codes 0 and 1 differ whatever their versions.
int Nad_EC3_Differs(const NadEC3Params* a, const NadEC3Params* b) {
    if (!a || !b) return 1;
    return Nad_EC3_1_Differs(&a->part1, &b->part1) || a->code != b->code || Nad_EC3_8_Differs(&a->part8, &b->part8) ? 1 : 0;
}
