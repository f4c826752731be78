/*
 * The helpers create an object, take its raw pointer and move the owning pointer into the section,
 * so the returned pointers are usable only while that section lives. A group receives its edges,
 * points or lines before it is moved in. make_rc_rectangle chains the helpers, laws first because
 * the groups refer to them, and ends by preparing the section; the single helpers leave that step
 * to the caller.
 */
#pragma once
// Builders of small massive sections for the tests.
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "steel/massive_numerics.h"

namespace massive_test {

inline constexpr double kPi = std::numbers::pi;

// The section gets a duplicate of the catalogue entry, so adding one name twice gives two separate
// laws.
inline StressStrainLaw* add_catalogue_law(MassiveSection* s, const char* name) {
    auto law = Duplicate_Stress_Strain_Law(Find_Catalogue_Law(name));
    StressStrainLaw* p = law.get();
    Add_Section_Law(s, std::move(law));
    return p;
}

inline SectionNode* add_node(MassiveSection* s, double y, double z, int external = 0) {
    auto n = Create_Section_Node(external, y, z);
    SectionNode* p = n.get();
    Add_Section_Node(s, std::move(n));
    return p;
}

inline SectionEdge* add_edge(MassiveSection* s, SectionNode* a, SectionNode* b) {
    auto e = Create_Section_Edge(0, a, b, 0);
    SectionEdge* p = e.get();
    Add_Section_Edge(s, std::move(e));
    return p;
}

// An area group of a closed polygon (vertices in the given order).
inline SectionGroup* add_polygon(MassiveSection* s, StressStrainLaw* law, const std::vector<std::pair<double, double>>& v) {
    auto g = Create_Area_Group(0, law);
    std::vector<SectionNode*> nodes;
    for (auto [y, z] : v) nodes.push_back(add_node(s, y, z));
    // The modulo closes the ring: with four vertices, i = 3 joins node 3 to node (3 + 1) % 4 = 0.
    for (std::size_t i = 0; i < nodes.size(); ++i) Add_Group_Edge(g.get(), add_edge(s, nodes[i], nodes[(i + 1) % nodes.size()]));
    SectionGroup* p = g.get();
    Add_Section_Group(s, std::move(g));
    return p;
}

inline SectionGroup* add_rectangle(MassiveSection* s, StressStrainLaw* law, double y1, double z1, double y2, double z2) {
    return add_polygon(s, law, {{y1, z1}, {y2, z1}, {y2, z2}, {y1, z2}});
}

// The area counts per bar, not in total: two positions with 3.14e-4 give 6.28e-4.
inline SectionGroup* add_bars(MassiveSection* s, StressStrainLaw* law, const std::vector<std::pair<double, double>>& at, double area) {
    auto g = Create_Point_Group(0, law);
    for (auto [y, z] : at) Add_Group_Point(g.get(), add_node(s, y, z), area);
    SectionGroup* p = g.get();
    Add_Section_Group(s, std::move(g));
    return p;
}

inline SectionGroup* add_circle(MassiveSection* s, StressStrainLaw* law, double y, double z, double r) {
    auto g = Create_Circle_Group(0, law, add_node(s, y, z), r);
    SectionGroup* p = g.get();
    Add_Section_Group(s, std::move(g));
    return p;
}

inline SectionGroup* add_line(MassiveSection* s, StressStrainLaw* law, double y1, double z1, double y2, double z2, double t) {
    auto g = Create_Line_Group(0, law);
    Add_Group_Line(g.get(), add_edge(s, add_node(s, y1, z1), add_node(s, y2, z2)), t);
    SectionGroup* p = g.get();
    Add_Section_Group(s, std::move(g));
    return p;
}

// A b x h concrete rectangle centred on the origin (y across, z up) with
// two bars of area As at +-(h/2 - cover) in z.
struct RcRectangle {
    // Owns both laws below; moving the struct leaves their pointers valid.
    std::unique_ptr<MassiveSection> s;
    StressStrainLaw* concrete = nullptr;
    StressStrainLaw* steel = nullptr;
    // Read once while building; later changes don't reach the section.
    double b = 0.3, h = 0.5, cover = 0.05, As = 10e-4;
};

inline RcRectangle make_rc_rectangle(const char* concrete = "C30/37", const char* steel = "BSt 500 S") {
    RcRectangle r;
    r.s = Create_Massive_Section(1, 0);
    r.concrete = add_catalogue_law(r.s.get(), concrete);
    r.steel = add_catalogue_law(r.s.get(), steel);
    add_rectangle(r.s.get(), r.concrete, -r.b / 2, -r.h / 2, r.b / 2, r.h / 2);
    // With the defaults d = 0.5 / 2 - 0.05 = 0.2.
    double d = r.h / 2 - r.cover;
    // One call per bar keeps the lower and upper steel in separate groups.
    add_bars(r.s.get(), r.steel, {{0, -d}}, r.As);
    add_bars(r.s.get(), r.steel, {{0, d}}, r.As);
    Prepare_Massive_Section(r.s.get(), 0);
    return r;
}

}  // namespace massive_test
