#pragma once
// Print texts of the extremisation rules of timber checks: the load-bearing
// rules as tables per kmod group, the deflection rules per part with their
// creep-modified combination factors. Print-file tables in code page 850.

#include <array>

class KavStream;
struct KernelExtrRule;

void Print_Kmod_Groups_DIN1052(KavStream& f, const KernelExtrRule& rule);
void Print_Kmod_Groups_EC5(KavStream& f, const KernelExtrRule& rule);
void Print_Extr_Rule_DIN1052_Deflection(KavStream& f, const KernelExtrRule& rule, int check_number);
void Print_Extr_Rule_DIN1052_Creep(KavStream& f, const KernelExtrRule& rule, int check_number);
// parts: the switches of parts A, B and C of the check.
void Print_Extr_Rule_EC5_Deflection(KavStream& f, const KernelExtrRule& rule, int check_number,
                                    const std::array<int, 3>& parts);
