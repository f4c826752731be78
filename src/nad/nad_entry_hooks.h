#pragma once
// Entry points through which host programs reach the national-annex
// functions: the link of a component to its set in the input file, and the
// print of the national-annex chapters of the Eurocode parts the
// component's checks use.

#include <cstdio>

class KavStream;

// Writes the link of the component to the active set into the section
// "globale Daten" of the input file: an empty line, "ACTIV_NADNAME" and the
// set's name quoted. 1 on success, 0 on a failed write or without a stream.
int Nad_Write_Link(std::FILE* f);
// Entry for host programs; forwards to Nad_Write_Link.
int Nad_Write_Link_Hook(std::FILE* f);

// The EC0 chapter, when at least one check of a Eurocode part (EC2, EC3,
// EC5, EC6, EC9) is active in the component.
void Nad_Print_Factors_If_Used(KavStream* print);
// Entry for host programs; forwards to Nad_Print_Factors_If_Used.
void Nad_Print_Factors_Hook(KavStream* print);

// The chapters EC2, EC3, EC5, EC6 and EC9, in this order, each when the
// component has an active check of that part.
void Nad_Print_Used_Parts(KavStream* print);
