#pragma once
// Shared pieces of the standard element's source files.

#include <span>
#include <stdexcept>

#include "solver/std_element.h"

namespace std_element {

// One load-case state of an element: its flags, the end values every load
// case has (d values each: start displacement and force, end displacement
// and force, the forces of the last result point) and the block of load
// terms, which only a load case with loads on the element has (empty
// otherwise: every part of it is then out of reach).
struct StdLoadCaseState {
    std::span<double> ends;
    std::span<double> load;
    int& flags;
    int d;
    static std::span<double> part(std::span<double> block, int offset, int size) {
        if (offset < 0 || size < 0 || static_cast<std::size_t>(offset + size) > block.size())
            throw std::out_of_range("standard element: no such part of a load-case state");
        return block.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
    }
    bool has_load() const { return !load.empty(); }
    std::span<double> start_disp() const { return part(ends, 0, d); }
    std::span<double> start_force() const { return part(ends, d, d); }
    std::span<double> end_disp() const { return part(ends, 2 * d, d); }
    std::span<double> end_force() const { return part(ends, 3 * d, d); }
    std::span<double> last_force() const { return part(ends, 4 * d, d); }
    std::span<double> start_init() const { return part(load, 0, d); }
    std::span<double> start_eq() const { return part(load, d, d); }
    std::span<double> end_init() const { return part(load, 2 * d, d); }
    std::span<double> end_eq() const { return part(load, 3 * d, d); }
    std::span<double> q_start() const { return part(load, 4 * d, RC_COUNT); }
    std::span<double> q_end() const { return part(load, 4 * d + 11, RC_COUNT); }
    std::span<double> pl_start() const { return part(load, 4 * d + 22, d); }
    std::span<double> pl_end() const { return part(load, 5 * d + 22, d); }
    std::span<double> pd_start() const { return part(load, 6 * d + 22, d); }
    std::span<double> pd_end() const { return part(load, 7 * d + 22, d); }
    std::span<double> t_start() const { return part(load, 8 * d + 22, RC_COUNT); }
    std::span<double> t_end() const { return part(load, 8 * d + 33, RC_COUNT); }
    std::span<double> load_vector() const { return part(load, 8 * d + 44, 2 * d); }
    double qs(int c) const { return q_start()[static_cast<std::size_t>(c)]; }
    double qe(int c) const { return q_end()[static_cast<std::size_t>(c)]; }
    double ts(int c) const { return t_start()[static_cast<std::size_t>(c)]; }
    double te(int c) const { return t_end()[static_cast<std::size_t>(c)]; }
};

StdElementModuleState& M();
StdElementRecord* Record(const SolverRecordPtr& p);
const StdElementRecord& Empty_Section();
int End_State_Size(int d);
int Load_State_Size(int d);
StdLoadCaseState State(StdElementRecord& r, int lc);
// The state of load case lc with its block of load terms (made, zeroed, on
// the first load of the load case on this element).
StdLoadCaseState Loaded_State(StdElementRecord& r, int lc);
void New_Std_Load_Case_States(StdElementRecord& r, int n);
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
