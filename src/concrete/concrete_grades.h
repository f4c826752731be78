#pragma once
// Concrete and reinforcing-steel grades: normal-weight and lightweight
// concrete to DIN 1045-1 (C12/15 … C100/115, LC12/13 … LC60/66), the
// superseded grades of DIN 1045 (7.88) (B15 … B55, BSt 220/340, BSt 420 S,
// BSt 500 S), reinforcing steel BSt 500 (A)/(B); derived values (modulus,
// tensile strength, strength development, partial factors), the text form
// in which a grade is stored, and the choice lists that offer the grades.
// Stresses and moduli in kN/m², strains dimensionless (compression
// negative), densities in kg/m³.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

struct ConcreteGrade {
    std::string name;            // at most 49 characters
    double fck = 0;
    double alpha = 0.85;         // 0.85 normal-weight, 0.80 lightweight
    double eps_c1 = 0, eps_c1u = 0, eps_c2 = 0, eps_c2u = 0;
    double n = 2;                // exponent of the parabola
    int lightweight = 0;
    double density = 2200;
    int modulus_automatic = 1;
    double Ecm = 0;
};

struct ReinforcingSteelGrade {
    std::string name;            // at most 55 characters
    double fyk = 0, ftk = 0, eps_uk = 0, Es = 0;
};

// DIN 1045 (7.88): nominal strength βWN, design strength βR, shear limits
// τ011, τ012, τ02, bond stresses in good and poor conditions, modulus Eb.
struct OldConcreteGrade {
    std::string name;            // at most 24 characters
    double beta_WN = 0, beta_R = 0, tau_011 = 0, tau_012 = 0, tau_02 = 0;
    double bond_good = 0, bond_poor = 0, Eb = 0;
};

struct OldSteelGrade {
    std::string name;            // at most 24 characters
    double beta_S = 0, strain = 0, factor = 0, Es = 0;
};

inline constexpr int Concrete_Name_Max = 49;
inline constexpr int Steel_Name_Max = 55;
inline constexpr int Old_Grade_Name_Max = 24;
inline constexpr double Concrete_Grade_Version = 1.2;
inline constexpr double Steel_Grade_Version = 1.0;

// Concrete.
void Init_Concrete_Grade(ConcreteGrade& grade, int index, int lightweight, double density);
void Copy_Concrete_Grade(ConcreteGrade& destination, const ConcreteGrade& source);
void Concrete_Grade_From_Old(ConcreteGrade& grade, int old_index);
void Interpolate_Concrete_Strains(double fck, double& eps_c1, double& eps_c1u);
double Concrete_E0(double fck);
double Concrete_Ecm(double fck);
double Lightweight_Factor(double density);
double Concrete_Tensile_Mean(double fck, double density);
double Concrete_Tensile_Lower(double fck, double density);
double Strength_Development(double days, int cement_type);
double Concrete_Gamma(double fck, int situation);
double Steel_Gamma(int situation);
double Stress_Ratio_Term(double a, double b, double c);

// Reinforcing steel: 0 gives BSt 500 (A), 1 BSt 500 (B); other values leave
// the grade as it is. The Ec2 form names them B500A and B500B.
void Init_Steel_Grade(ReinforcingSteelGrade& grade, int which);
void Steel_Grade_Ec2(ReinforcingSteelGrade& grade, int which);
// The superseded grades 0..2 in the new form, named "… (nicht mehr genormt!)".
void Steel_Grade_From_Old(ReinforcingSteelGrade& grade, int old_index);

// DIN 1045 (7.88).
void Init_Old_Concrete_Grade(OldConcreteGrade& grade, int index);
void Init_Old_Steel_Grade(OldSteelGrade& grade, int index);
// The standard has no user-defined grade: the user is told, the grade takes
// the B25 (or BSt 500 S) row, and the answer is 1 (failure).
int Define_Free_Old_Concrete(OldConcreteGrade& grade);
int Define_Free_Old_Steel(OldSteelGrade& grade);
int Old_Concrete_Grade_Valid(const OldConcreteGrade& grade);
int Old_Steel_Grade_Valid(const OldSteelGrade& grade);

// Partial factors of the active national-annex set's EC2 block, by design
// situation index: 0 persistent and transient, 1 and 4 accidental,
// 2 earthquake, 3 fatigue. The block is matched by situation name.
struct Ec2FactorSet {
    int code = 0;
    std::array<double, 5> gamma_c{};
    std::array<double, 5> gamma_s{};
    // Further factors of the block: αct, αlcc, the strength factor αcc, αlct.
    std::array<double, 4> factors{};
};
extern Ec2FactorSet Ec2_Factors;
void Load_Ec2_Factors();
double Ec2_Concrete_Gamma(int index);
double Ec2_Steel_Value(int index);
const Ec2FactorSet& Ec2_Factor_Set();
int Ec2_Factor_Set_Code();
double Ec2_Design_Strength(double x, int index);

// Choice lists.
struct GradeListEntry {
    std::string text;
    int colour = 0;
    int flags = 0;
    int key = 0;
};
struct GradeChoiceList {
    int width = 9;
    bool offers_alpha = false;
    std::vector<GradeListEntry> entries;
    int count() const { return static_cast<int>(entries.size()); }
};
inline constexpr int Grade_Separator_Flag = 0x1000;
void Build_Concrete_Grade_List(GradeChoiceList& list, bool full, int flags);
void Build_Steel_Grade_List(GradeChoiceList& list, int variant);
int Find_Grade_List_Entry(const GradeChoiceList& list, int key, int flag_mask);
void Grade_List_Key(const GradeChoiceList& list, int index, int& key, int& flags);
void Free_Grade_List(GradeChoiceList& list);

// Stored form (versioned data files; the stream is the data file's own).
int Write_Concrete_Grade(const ConcreteGrade& grade);
int Read_Concrete_Grade(ConcreteGrade& grade);
int Write_Steel_Grade(const ReinforcingSteelGrade& grade);
int Read_Steel_Grade(ReinforcingSteelGrade& grade);
