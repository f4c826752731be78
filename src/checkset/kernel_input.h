#pragma once
// The checks of the editor model as input of a calculation kernel: the block
// "#NACHWEISE" in a free format of one record per line, each ended by " /";
// texts between single quotes as they are stored.
//
// The records of a check: its head, its option vector by kernel position,
// its extremisation rules, load collectives and generation rules (each
// through a writer of a table that a caller may replace), and its objects.
// A generation rule's collectives come from the load-collective generator,
// reached through `Nchw_Kernel_Generator`; without it a rule writes its head
// line only.

class KavStream;
struct KernelExtrRule;
struct KernelLkom;
struct Nchw;
struct NchwExtr;
struct NchwLkom;
struct NchwLkomGenRule;

struct NchwKernelWriters {
    int (*extr)(KavStream& f, const Nchw& check, const NchwExtr& rule, int flags) = nullptr;
    int (*lkom)(KavStream& f, const Nchw& check, const NchwLkom& lkom, int flags) = nullptr;
    int (*gen)(KavStream& f, const Nchw& check, const NchwLkomGenRule& rule, int flags) = nullptr;
};
extern const NchwKernelWriters Nchw_Kernel_Writers;

// The generator's part: generates the rule's collectives into a list the
// callback sees one by one; returns their number (≤ 0: none).
struct NchwKernelGenerator {
    int (*generate)(const Nchw& check, const NchwLkomGenRule& rule,
                    void (*each)(const NchwLkom& lkom, void* context), void* context) = nullptr;
};
NchwKernelGenerator& Nchw_Kernel_Generator();

int Write_Kernel_Nachweise(KavStream& f, int linear, int nonlinear, const NchwKernelWriters* writers);
int Write_Kernel_Nachweise_Default(KavStream& f, int linear, int nonlinear);
void Write_Kernel_Option_Vector(const Nchw& check, KavStream& f);
int Write_Kernel_Extr(KavStream& f, const Nchw& check, const NchwExtr& rule, int flags);
int Write_Kernel_Lkom(KavStream& f, const Nchw& check, const NchwLkom& lkom, int flags);
int Write_Kernel_Gen_Rule(KavStream& f, const Nchw& check, const NchwLkomGenRule& rule, int flags);
int Write_Kernel_Generated_Lkoms(const Nchw* check, const NchwLkomGenRule* rule, KavStream* f);
int Write_Generated_Lkoms_Of(int check_position, int rule_position, KavStream* f);
// Flags of a rule and of a collective (actions basis, DIN 18800,
// accidental, earthquake).
// The records of the timber kernel input of a rule and a collective.
KernelExtrRule To_Kernel(const NchwExtr& e);
KernelLkom To_Kernel(const NchwLkom& l);
int Kernel_Extr_Flags(const NchwExtr& rule);
int Kernel_Lkom_Flags(const NchwLkom& lkom);
