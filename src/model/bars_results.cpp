// Result points of the solver's result sets mapped back to bars.

#include "model/bars.h"
#include "solver/solver.h"

namespace {

// Takes point i's abscissa and its element's ends from the parallel vectors and leaves the search
// to Find_Bar_Of_Element. A negative or too large i, an empty set or a point without element gives
// null, with the out parameters untouched.
BeamBar* bar_of_point(const SolverResultSet& set, int i, double* out_x, double* out_relative, int* out_index) {
    if (i < 0 || set.count <= 0 || static_cast<std::size_t>(i) >= set.x.size() ||
        static_cast<std::size_t>(i) >= set.elements.size() || !set.elements[static_cast<std::size_t>(i)])
        return nullptr;
    const SolverElement& e = *set.elements[static_cast<std::size_t>(i)];
    const ElementSpan span{e.xa, e.xe};
    return Find_Bar_Of_Element(&span, set.x[static_cast<std::size_t>(i)], out_x, out_relative, out_index);
}

// Returns -1 for a null bar or an empty set before anything is searched.
int point_in_bar(const SolverResultSet& set, const BeamBar* bar, double x, double* out_x, double* out_relative) {
    if (!bar || set.count <= 0) return -1;
    std::vector<ElementSpan> spans;
    spans.reserve(set.elements.size());
    // A point without element still gets an entry, so that spans stay parallel to set.x: with
    // elements {a, null, b}, b keeps index 2 beside x[2]. The placeholder runs from 1e100 to
    // -1e100, an interval no x lies in.
    for (const SolverElement* e : set.elements) spans.push_back(e ? ElementSpan{e->xa, e->xe} : ElementSpan{1e100, -1e100});
    return Find_Result_Point_In_Bar(bar, x, set.x, spans, out_x, out_relative);
}

}  // namespace

// The set is fetched anew on each call, so i counts within the beam results as they stand now.
BeamBar* Find_Bar_Of_Beam_Result(int i, double* out_x, double* out_relative, int* out_index) {
    return bar_of_point(Get_Beam_Results(), i, out_x, out_relative, out_index);
}
BeamBar* Find_Bar_Of_Support_Result(int i, double* out_x, double* out_relative, int* out_index) {
    return bar_of_point(Get_Support_Results(), i, out_x, out_relative, out_index);
}
BeamBar* Find_Bar_Of_Condition_Result(int i, double* out_x, double* out_relative, int* out_index) {
    return bar_of_point(Get_Condition_Results(), i, out_x, out_relative, out_index);
}
int Find_Beam_Result_In_Bar(const BeamBar* bar, double x, double* out_x, double* out_relative) {
    return point_in_bar(Get_Beam_Results(), bar, x, out_x, out_relative);
}
int Find_Support_Result_In_Bar(const BeamBar* bar, double x, double* out_x, double* out_relative) {
    return point_in_bar(Get_Support_Results(), bar, x, out_x, out_relative);
}
// Without condition results this gives -1 and leaves both out parameters as they were.
int Find_Condition_Result_In_Bar(const BeamBar* bar, double x, double* out_x, double* out_relative) {
    return point_in_bar(Get_Condition_Results(), bar, x, out_x, out_relative);
}
