#pragma once
// Shared pieces of the standard element's source files.

#include <span>

#include "solver/std_element.h"

namespace std_element {

// One load-case state of an element: flags and its vectors in one block.
struct StateView {
    std::span<double> data;
    int& flags;
    int d;
    std::span<double> part(int offset, int size) const {
        return data.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
    }
    std::span<double> start_disp() const { return part(0, 2 * d); }
    std::span<double> start_force() const { return part(2 * d, 2 * d); }
    std::span<double> end_disp() const { return part(4 * d, 2 * d); }
    std::span<double> end_force() const { return part(6 * d, 2 * d); }
    std::span<double> start_init() const { return part(8 * d, d); }
    std::span<double> start_eq() const { return part(9 * d, d); }
    std::span<double> end_init() const { return part(10 * d, d); }
    std::span<double> end_eq() const { return part(11 * d, d); }
    std::span<double> q_start() const { return part(12 * d, RC_COUNT); }
    std::span<double> q_end() const { return part(12 * d + 11, RC_COUNT); }
    std::span<double> pl_start() const { return part(12 * d + 22, d); }
    std::span<double> pl_end() const { return part(13 * d + 22, d); }
    std::span<double> pd_start() const { return part(14 * d + 22, d); }
    std::span<double> pd_end() const { return part(15 * d + 22, d); }
    std::span<double> t_start() const { return part(16 * d + 22, RC_COUNT); }
    std::span<double> t_end() const { return part(16 * d + 33, RC_COUNT); }
    std::span<double> load_vector() const { return part(16 * d + 44, 2 * d); }
    double qs(int c) const { return q_start()[static_cast<std::size_t>(c)]; }
    double qe(int c) const { return q_end()[static_cast<std::size_t>(c)]; }
    double ts(int c) const { return t_start()[static_cast<std::size_t>(c)]; }
    double te(int c) const { return t_end()[static_cast<std::size_t>(c)]; }
};

StdElementModuleState& M();
StdElementRecord* Record(const SolverRecordPtr& p);
const StdElementRecord& Empty_Section();
int State_Size(int d);
StateView State(StdElementRecord& r, int lc);
void Make_States(StdElementRecord& r, int n);
std::array<double, 16> Bending_Matrix(double EI, double L, double phi);
double Main_EI(const StdElementRecord& r);
bool Shear_Flexible(const StdElementRecord& r);
bool Hinge_Active(const StdElementRecord& r);
double Thermal_Moment(double alpha, double EI, double dT, double h);

int Element_Stiffness(SolverElement& e, std::span<double> out);
int Element_Load_Vector(SolverElement& e, int lc, std::span<double> out);
int Element_Solution(SolverElement& e, int n, const StridedValues& start, const StridedValues& end);
int Element_End_Forces(SolverElement& e, int n, const StridedValues& start, const StridedValues& end);
int Beam_Results_At(SolverElement& e, double x, const StridedValues& out, int n);
int Support_Results(SolverElement& e, int n, const StridedValues& u, const StridedValues& f,
                    const StridedValues& out);
int Condition_Results(SolverElement& e, int n, const StridedValues& beam, const StridedValues& out);

}  // namespace std_element
