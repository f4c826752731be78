// EC6 (masonry, EN 1996-1-1) and EC9 (aluminium, EN 1999-1-1) blocks of a
// national-annex set: partial factors, carried with every set.

#include "nad/nad_ec6_ec9.h"
#include "nad/nad_set_checks.h"

#include <cmath>

#include "nad/nad_common.h"

namespace {
// Both equality functions compare factors through this, so the rule of Nad_Differs, not ==,
// decides when two factors count as equal.
bool Near(double a, double b) { return !Nad_Differs(a, b); }
}  // namespace

// ---------------------------------------------------------------- EC6

void Nad_Init_EC6_Block(NadEC6Params* block) {
    if (block) *block = NadEC6Params{};
}

// The initialiser is positional: code 1, then persistent 1.50, accidental 1.30, seismic 1.20 and
// serviceability 1.00. Reordering the fields of NadEC6Params would silently give these values to
// other factors.
void Nad_Init_EC6_Block_Code1(NadEC6Params* block) {
    if (!block) return;
    *block = NadEC6Params{1, 1.50, 1.30, 1.20, 1.00};
}

void Nad_Set_EC6_Code(NadEC6Params* block, int code) {
    if (block) block->code = code;
}

bool Nad_Write_EC6_Block(std::FILE* f, const NadEC6Params* b) {
    if (!f || !b) return false;
    NadWriter w(f);
    w.Put(" %d\n", NAD_EC6_VERSION);
    w.Put(" %d\n", b->code);
    w.Put(" %lf", b->gamma_M_persistent);
    w.Put(" %lf", b->gamma_M_accidental);
    w.Put(" %lf", b->gamma_M_seismic);
    w.Put(" %lf\n", b->gamma_M_serviceability);
    return w.ok;
}

// Drops the success flag; a caller that must tell a truncated block from a complete one needs
// Nad_Read_EC6_Block_Whole.
void Nad_Read_EC6_Block(std::FILE* f, NadEC6Params* b) { Nad_Read_EC6_Block_Whole(f, b); }

bool Nad_Read_EC6_Block_Whole(std::FILE* f, NadEC6Params* b) {
    if (!f || !b) return false;
    *b = NadEC6Params{0, 0, 0, 0, 0};
    NadScanner s(f);
    int v = 0;
    if (!s.Int(v) || !s.Int(b->code)) return false;
    if (v <= 0) return true;
    const bool three = s.Dbl(b->gamma_M_persistent) && s.Dbl(b->gamma_M_accidental) && s.Dbl(b->gamma_M_seismic);
    NadScanner last(f);
    // The result of this fourth conversion does not enter the return value: a block that ends
    // after the seismic factor still counts as read.
    last.Dbl(b->gamma_M_serviceability);
    return three;
}

void Nad_Copy_EC6_Block(NadEC6Params* destination, const NadEC6Params* source) {
    if (destination && source) *destination = *source;
}

int Nad_EC6_Equal(const NadEC6Params* a, const NadEC6Params* b) {
    if (!a || !b) return 0;
    return a->code == b->code && Near(a->gamma_M_persistent, b->gamma_M_persistent) &&
                   Near(a->gamma_M_accidental, b->gamma_M_accidental) && Near(a->gamma_M_seismic, b->gamma_M_seismic) &&
                   Near(a->gamma_M_serviceability, b->gamma_M_serviceability)
               ? 1
               : 0;
}

// ---------------------------------------------------------------- EC9

void Nad_Init_EC9_Block(NadEC9Params* block) {
    if (block) *block = NadEC9Params{};
}

void Nad_Init_EC9_Block_Code1(NadEC9Params* block) {
    if (!block) return;
    *block = NadEC9Params{};
    block->code = 1;
}

void Nad_Set_EC9_Code(NadEC9Params* block, int code) {
    if (block) block->code = code;
}

bool Nad_Write_EC9_Block(std::FILE* f, const NadEC9Params* b) {
    if (!f || !b) return false;
    NadWriter w(f);
    // The current version is written, not b->version, because the layout below is that of version
    // 4 whatever version the block was read from.
    w.Put(" %d\n", NAD_EC9_VERSION);
    w.Put(" %d\n", b->code);
    // The order must match the reader's, where gamma_Ma also comes before gamma_Mp_ser.
    for (double g : {b->gamma_M0, b->gamma_M1, b->gamma_M2, b->gamma_Mp, b->gamma_Mw, b->gamma_Ms_ser, b->gamma_Ms_ult, b->gamma_Ma})
        w.Put(" %lf", g);
    w.Put(" %lf\n", b->gamma_Mp_ser);
    w.Put(" %lf\n", b->constant_C);
    return w.ok;
}

int Nad_Read_EC9_Block(std::FILE* f, NadEC9Params* b) {
    if (!f || !b) return 0;
    *b = NadEC9Params{};
    NadScanner s(f);
    int v = 0;
    if (!s.Int(v) || !s.Int(b->code)) return 0;
    b->version = v;
    if (v <= 0) return 1;
    // A version 2 text holds γM0, γM2, γMp and the five factors from γMw on; γM1 is then copied
    // from γM0, and constant_C keeps its default 1.20.
    if (v <= 3) {
        // Before version 4 one factor served cross-sections and instability.
        if (s.Dbl(b->gamma_M0)) b->gamma_M1 = b->gamma_M0;
        s.Dbl(b->gamma_M2);
    } else {
        s.Dbl(b->gamma_M0), s.Dbl(b->gamma_M1), s.Dbl(b->gamma_M2);
    }
    s.Dbl(b->gamma_Mp);
    if (v >= 2) s.Dbl(b->gamma_Mw), s.Dbl(b->gamma_Ms_ser), s.Dbl(b->gamma_Ms_ult), s.Dbl(b->gamma_Ma), s.Dbl(b->gamma_Mp_ser);
    if (v >= 3) s.Dbl(b->constant_C);
    return s.ok ? 1 : 0;
}

void Nad_Copy_EC9_Block(NadEC9Params* destination, const NadEC9Params* source) {
    if (!destination || !source) return;
    // The destination's version survives the copy: a version 4 block filled from one read as
    // version 2 takes over code and factors but stays at 4.
    const int version = destination->version;
    *destination = *source;
    destination->version = version;
}

// The version is not compared, so blocks read from different layouts can be equal. A null pointer
// gives 0, even when both are null.
int Nad_EC9_Equal(const NadEC9Params* a, const NadEC9Params* b) {
    if (!a || !b || a->code != b->code) return 0;
    const double x[] = {a->gamma_M0, a->gamma_M1, a->gamma_M2, a->gamma_Mp, a->gamma_Mw,
                        a->gamma_Ms_ser, a->gamma_Ms_ult, a->gamma_Ma, a->gamma_Mp_ser, a->constant_C};
    const double y[] = {b->gamma_M0, b->gamma_M1, b->gamma_M2, b->gamma_Mp, b->gamma_Mw,
                        b->gamma_Ms_ser, b->gamma_Ms_ult, b->gamma_Ma, b->gamma_Mp_ser, b->constant_C};
    // The bound is the length of both arrays; a new factor must go into x and y at the same
    // position and raise it.
    for (int i = 0; i < 10; ++i)
        if (!Near(x[i], y[i])) return 0;
    return 1;
}
