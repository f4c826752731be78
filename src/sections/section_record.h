#pragma once
// Section records of the steel parts of a beam (the main beam or a lateral
// reinforcement): a rolled profile by name, a parametric shape (constant or
// tapered along the member) or an imported section; their text form, the
// type-neutral shape set of ten dimensions, the change of type, the
// interpolation along tapered members and the steel section request.

#include "sections/imported_sections.h"
#include "sections/steel_section_records.h"
#include "platform/files.h"

#include <array>
#include <cstdio>
#include <string>

inline constexpr int SECTION_TYPE_IMPORTED = 999;
inline constexpr int SECTION_INDEX_OUTSIDE = 0x10000;   // a name outside the built-in series
inline constexpr int kSectionNameSize = 36;             // with the terminator: at most 35 characters

struct SectionRecord {
    int type = 0;
    int grade = 5;
    int gamma_m_100 = 110;
    // [0] parametric, [1] series, [2] index in the series, [3] tapered, [4]
    // thickness row of a round tube, [5] last lookup result, [7] mirrored.
    std::array<int, 10> ints{};
    std::array<double, 10> extra{};
    std::array<double, 10> start{};
    std::array<double, 10> end{};
    std::string name;   // at most 35 characters
    ImportedSectionRef imported;
};

using SectionShapeSet = std::array<double, 10>;

// The built-in name series (1 to 13; 0 is empty): count and name at an index.
int Profile_Series_Count(int series);
const char* Profile_Series_Name(int series, int index);

int Section_Record_Init(SectionRecord* r);
int Section_Record_Copy(SectionRecord* dst, const SectionRecord* src);
ImportedSectionRef Section_Record_Release(SectionRecord* r);
int Section_Record_Read(std::FILE* f, SectionRecord* r);
int Section_Record_Write(std::FILE* f, const SectionRecord* r);
int Section_Record_Restrict(SectionRecord* r, double a, double b);
int Section_Record_At(SectionRecord* dst, const SectionRecord* src, double x);
int Section_Record_Request(const SectionRecord* r, double x, SteelSectionDescription* description,
                           SteelSectionRequest* request, SteelSectionName* name);
// The component's cross-section input file (identification + name, default
// "QUER.EIN", at most 100 characters; a null name is ignored).
void Set_Section_File_Name(const char* name);
const std::string& Get_Section_File_Name();
FilePtr Open_Section_File(const char* mode);
// Imported sections are read from the cross-section input file.
int Section_Record_Calc_Request(const SteelSectionDescription& description, const SteelSectionRequest& request,
                                const SteelSectionName& name, int mode);
int Section_Record_Calc_At(const SectionRecord* r, double x, int mode);
int Section_Record_Shape_Set(const SectionRecord* r, SectionShapeSet* start_set, SectionShapeSet* end_set);
int Section_Record_Lookup_Values(SectionRecord* r);
int Section_Record_From_Shape_Set(SectionRecord* r, const SectionShapeSet* start_set, const SectionShapeSet* end_set);
int Section_Record_Set_Profile(SectionRecord* r, int grade, int gamma_m_100, const char* name);
int Section_Record_Set_Parametric(SectionRecord* r, int grade, int gamma_m_100, int type, int tapered,
                                  const SectionShapeSet* start_set, const SectionShapeSet* end_set);
int Section_Record_Set_Imported(SectionRecord* r, int grade, int gamma_m_100, ImportedSectionRef imported);
int Section_Record_Set_Type(int type, SectionRecord* r);
int Section_Type_Of_Profile(const char* name);
int Section_Record_Flat_Size(const SectionRecord* r, double x, double* first, double* second);
