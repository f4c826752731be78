#pragma once
// Text format and listing of massive sections. The format is line oriented
// for the writer and white-space tolerant for the reader; every reference is
// an internal number of an element written earlier. Law names stand between
// the quote bytes 0xAE and 0xAF (code page 850) and have at most 99 bytes.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "steel/massive_section.h"

// A cursor over the text being read.
struct SectionTextReader {
    std::string_view text;
    std::size_t pos = 0;
};

inline constexpr std::size_t kMaxLawNameLength = 99;

int Write_Element_Header(std::string& out, const SectionElementHeader* h);
int Read_Element_Header(SectionTextReader& in, int kind, SectionElementHeader* h);

int Write_Massive_Section(std::string& out, const MassiveSection* s);
int Write_Section_Node(std::string& out, const SectionNode* node);
int Write_Section_Edge(std::string& out, const SectionEdge* edge);
int Write_Stress_Strain_Law(std::string& out, const StressStrainLaw* law);
int Write_Section_Group(std::string& out, const SectionGroup* group);

std::unique_ptr<MassiveSection> Read_Massive_Section(SectionTextReader& in);
// Each reader appends its element to the section when one is given (node and
// law readers also work without a section and hand the element back).
std::unique_ptr<SectionNode> Read_Section_Node(SectionTextReader& in);
StressStrainLaw* Read_Stress_Strain_Law(SectionTextReader& in, MassiveSection* s);
std::unique_ptr<StressStrainLaw> Read_Unattached_Law(SectionTextReader& in);
SectionEdge* Read_Section_Edge(SectionTextReader& in, MassiveSection* s);
SectionGroup* Read_Section_Group(SectionTextReader& in, MassiveSection* s);

// The listing for diagnostics.
int Print_Massive_Section(std::string& out, const MassiveSection* s);
int Print_Element_Header(std::string& out, const SectionElementHeader* h);
int Print_Section_Node(std::string& out, const SectionNode* node);
int Print_Section_Edge(std::string& out, const SectionEdge* edge);
int Print_Stress_Strain_Law(std::string& out, const StressStrainLaw* law);
int Print_Section_Group(std::string& out, const SectionGroup* group);
int Print_Group_Items(std::string& out, const SectionGroup* group);
