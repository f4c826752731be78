// Massive section model: element headers, collections with one numbering
// counter per section, groups, prestrain and the preparation before every
// evaluation.
#include "steel/massive_section.h"

#include <algorithm>
#include <cstring>

#include "steel/massive_capacity.h"
#include "steel/massive_curves.h"
#include "steel/massive_limits.h"
#include "steel/massive_numerics.h"

namespace {

// Entries stand in the order of the ELEMENT_* constants, because Get_Section_Element_Class uses
// the kind directly as the index. ELEMENT_EDGE is 2 and so yields the third entry, tag "E".
// Headers keep pointers into this table, so it must outlive them, which static storage ensures.
const SectionElementClass kClasses[5] = {
    {ELEMENT_LAW, "Spannungsdehnungslinie", "M"}, {ELEMENT_NODE, "Querschnittsknoten", "N"},
    {ELEMENT_EDGE, "Querschnittskante", "E"},     {ELEMENT_GROUP, "Querschnittsgruppe", "G"},
    {ELEMENT_SECTION, "Querschnitt", "Q"},
};

// Bit mask shared by all sections. Is_Prestrain_Active reads it, so it decides both whether a
// group prestrain is stored and whether it takes effect.
int Massive_Section_Mode = 0;

// Numbers the element if needed and moves it into the list. With largest_number at 4, an element
// numbered 0 becomes 5; one numbered 9 keeps its 9 and lifts the counter, so the next unnumbered
// one gets 10. The four collections share this counter, so a node and an edge do not draw the same
// automatic number.
template <class T>
int add_element(MassiveSection* s, std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T>&& e) {
    // Returning before the move leaves the caller's pointer filled, which is how ownership stays
    // with the caller on failure.
    if (!s || !e) return 0;
    if (e->header.number <= 0) {
        e->header.number = ++s->largest_number;
    } else if (e->header.number > s->largest_number) {
        s->largest_number = e->header.number;
    }
    list.push_back(std::move(e));
    return 1;
}

// Takes an element out and hands over ownership. Later elements move down one index, while their
// numbers stay and the section's counter is not lowered. The element keeps its own references: a
// removed edge still holds its nodes until Free_Section_Edge is called.
template <class T>
std::unique_ptr<T> remove_element(std::vector<std::unique_ptr<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    auto& slot = list[static_cast<std::size_t>(index)];
    if (!slot || slot->header.references > 0) return nullptr;   // still referenced: refused
    std::unique_ptr<T> out = std::move(slot);
    list.erase(list.begin() + index);
    return out;
}

// Compares addresses, not numbers, and returns -1 if the element is not in this list.
template <class T>
int index_of(const std::vector<std::unique_ptr<T>>& list, const T* e) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == e) return static_cast<int>(i);
    return -1;
}

template <class T>
T* at(const std::vector<std::unique_ptr<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// External numbers may repeat, so this returns the first match in list order.
template <class T>
T* find_external(const std::vector<std::unique_ptr<T>>& list, int external) {
    for (const auto& e : list)
        if (e && e->header.external == external) return e.get();
    return nullptr;
}

template <class T>
T* find_number(const std::vector<std::unique_ptr<T>>& list, int number) {
    for (const auto& e : list)
        if (e && e->header.number == number) return e.get();
    return nullptr;
}

void release(SectionElementHeader* h) {
    if (h) Release_Element_Reference(h);
}

// Gives back every reference the group counted, then clears the pointers and lists. After that a
// second call finds nothing to release, so no counter is lowered twice. The law, nodes and edges
// must still exist when this runs.
void release_group_refs(SectionGroup& g) {
    if (g.law) release(&g.law->header);
    for (auto& p : g.points) release(p.node ? &p.node->header : nullptr);
    for (auto* e : g.edges) release(e ? &e->header : nullptr);
    for (auto& l : g.lines) release(l.edge ? &l.edge->header : nullptr);
    if (g.centre) release(&g.centre->header);
    g.law = nullptr;
    g.centre = nullptr;
    g.points.clear();
    g.edges.clear();
    g.lines.clear();
}

// The new group holds one counted reference to its law. Destroying the unique_ptr alone does not
// give it back; that takes release_group_refs, reached through Free_Section_Group or the section's
// destructor.
std::unique_ptr<SectionGroup> make_group(int external, StressStrainLaw* law, int kind) {
    if (!law) return nullptr;
    auto g = std::make_unique<SectionGroup>();
    Init_Element_Header(&g->header, ELEMENT_GROUP, external);
    g->kind = kind;
    g->law = law;
    Add_Element_Reference(&law->header);
    return g;
}

}  // namespace

// The extern declaration in the header gives this const object external linkage; without it, a
// const at namespace scope would be local to this translation unit.
const SectionGroupFactor Section_Group_Factor_Default{0, 0, 1.0};
double Law_Prestrain_Factor = 1.0;

const SectionElementClass* Get_Section_Element_Class(int kind) {
    return kind >= 0 && kind < 5 ? &kClasses[kind] : nullptr;
}

// Resets the whole header, including number and reference count, so it belongs on a fresh element
// that nothing refers to yet. An unknown kind leaves cls null.
void Init_Element_Header(SectionElementHeader* h, int kind, int external) {
    if (!h) return;
    *h = SectionElementHeader{};
    h->cls = Get_Section_Element_Class(kind);
    h->external = external;
}
// Copies every field, so the target also takes over the source's number and reference count.
void Copy_Element_Header(SectionElementHeader* target, const SectionElementHeader* source) {
    if (target && source) *target = *source;
}
void Set_Element_Number(SectionElementHeader* h, int number) {
    if (h) h->number = number;
}
int Add_Element_Reference(SectionElementHeader* h) { return h ? ++h->references : 0; }
int Release_Element_Reference(SectionElementHeader* h) {
    if (!h) return 0;
    // The count stops at zero, so a surplus release cannot make it negative.
    if (h->references > 0) --h->references;
    return h->references;
}
int Get_Element_References(const SectionElementHeader* h) { return h ? h->references : 0; }
int Get_Element_External_Number(const SectionElementHeader* h) { return h ? h->external : 0; }
int Get_Element_Number(const SectionElementHeader* h) { return h ? h->number : 0; }
const SectionElementClass* Get_Element_Class(const SectionElementHeader* h) { return h ? h->cls : nullptr; }

bool Is_Same_Element(const SectionElementHeader* element, const SectionElementHeader* wanted) { return element == wanted; }
bool Has_Element_Number(const SectionElementHeader* element, int number) { return element && element->number == number; }
bool Has_Element_External_Number(const SectionElementHeader* element, int external) {
    return element && element->external == external;
}

MassiveSection::MassiveSection() = default;
// The body runs before any member is destroyed, so the counters lowered here still exist.
MassiveSection::~MassiveSection() {
    // Groups release their references before the elements go.
    for (auto& g : groups)
        if (g) release_group_refs(*g);
}

int Get_Massive_Section_Mode() { return Massive_Section_Mode; }
void Set_Massive_Section_Mode(int mode) { Massive_Section_Mode = mode; }

// The data block starts zeroed. A data_size of zero or less gives no block, and
// Get_Massive_Section_Data then returns null.
std::unique_ptr<MassiveSection> Create_Massive_Section(int external, int data_size) {
    auto s = std::make_unique<MassiveSection>();
    Init_Element_Header(&s->header, ELEMENT_SECTION, external);
    if (data_size > 0) s->data.assign(static_cast<std::size_t>(data_size), 0);
    return s;
}

// A section without SECTION_KEPT is destroyed with the parameter, and the caller gets null. A
// non-null result means that the caller owns it again.
std::unique_ptr<MassiveSection> Release_Massive_Section(std::unique_ptr<MassiveSection> section) {
    if (section && (section->flags & SECTION_KEPT)) return section;
    return nullptr;
}

// Null options stand for the defaults. Only a real change clears SECTION_LAWS_VALID, so setting
// the same options again does not make the next Prepare_Massive_Section rebuild the laws.
int Set_Massive_Section_Options(MassiveSection* s, const MassiveSectionOptions* options) {
    if (!s) return 0;
    MassiveSectionOptions next = options ? *options : MassiveSectionOptions{};
    // The double is compared by its bytes: 0.0 and -0.0 count as a change, while a NaN with the
    // same bits does not.
    if (std::memcmp(&next.value, &s->options.value, sizeof(double)) == 0 && next.flags == s->options.flags &&
        next.carried == s->options.carried)
        return 1;
    s->options = next;
    s->flags &= ~SECTION_LAWS_VALID;
    return 1;
}

int Get_Massive_Section_Options(const MassiveSection* s, MassiveSectionOptions* out) {
    if (!s || !out) return 0;
    *out = s->options;
    return 1;
}

int Invalidate_Massive_Section(MassiveSection* s, int bits) {
    if (!s) return 0;
    // The mask 0x10007 admits the node, limit, law and prestrain-scan flags only. Bits of 0x8004
    // thus clear SECTION_LAWS_VALID but leave SECTION_USE_HULL alone.
    s->flags &= ~(bits & 0x10007);
    return 1;
}

// Records in a flag whether at least one group carries a non-zero active prestrain. One hit is
// enough, so the loop stops there.
int Scan_Section_Prestrain(MassiveSection* s) {
    if (!s) return 0;
    s->flags &= ~SECTION_GROUP_PRESTRAIN;
    int saved = Massive_Section_Mode;
    // Is_Prestrain_Active also tests the module mode. Switching the bit on for the scan makes the
    // flag depend on the groups alone; Section_Has_Prestrain applies the real mode later, so a
    // mode change needs no new scan.
    Massive_Section_Mode = MASSIVE_MODE_PRESTRAIN;
    for (auto& g : s->groups) {
        if (g && Is_Prestrain_Active(&g->prestrain)) {
            s->flags |= SECTION_GROUP_PRESTRAIN;
            break;
        }
    }
    // The break leads here too, so the caller's mode is restored on both ways out of the loop.
    Massive_Section_Mode = saved;
    s->flags |= SECTION_PRESTRAIN_SCANNED;
    return 1;
}

// Clears the requested validity bits, then redoes only the steps whose flag is missing, in the
// order nodes, limit strains, laws, prestrain scan. A failed step does not stop the later ones;
// the result is 1 only if each step that ran reported success.
int Prepare_Massive_Section(MassiveSection* s, int bits) {
    if (!s) return 0;
    s->flags &= ~(bits & 0x10007);
    int ok = 1;
    // A new requested system forces the node transformation even while SECTION_NODES_VALID is set.
    // The struct is three doubles without padding, so a byte comparison works; a 0.0 against -0.0
    // merely costs one extra transformation.
    bool same = std::memcmp(&s->requested, &s->applied, sizeof(SectionSystem)) == 0;
    if (!(s->flags & SECTION_NODES_VALID) || !same) ok &= Transform_Section_Nodes(s);
    if (!(s->flags & SECTION_LIMITS_VALID)) ok &= Calc_Section_Limit_Strains(s);
    if (!(s->flags & SECTION_LAWS_VALID)) {
        // Dropped before the laws are prepared, so a hull built from the former laws is not taken
        // as current.
        s->flags &= ~SECTION_HULL_BUILT;
        ok &= Prepare_Section_Laws(s);
    }
    if (!(s->flags & SECTION_PRESTRAIN_SCANNED)) Scan_Section_Prestrain(s);
    return ok ? 1 : 0;
}

// Returns the former setting so that a caller can restore it; a null section also gives 0. The
// built flag is cleared even if the setting stays the same.
int Use_Limit_Strain_Hull(MassiveSection* s, int on) {
    if (!s) return 0;
    int former = (s->flags & SECTION_USE_HULL) ? 1 : 0;
    if (on) s->flags |= SECTION_USE_HULL;
    else s->flags &= ~SECTION_USE_HULL;
    s->flags &= ~SECTION_HULL_BUILT;
    return former;
}

unsigned char* Get_Massive_Section_Data(MassiveSection* s) {
    if (!s || s->data.empty()) return nullptr;
    return s->data.data();
}

// The adders and removers test the section here because forming s->nodes and the like already
// needs a valid pointer.
int Add_Section_Node(MassiveSection* s, std::unique_ptr<SectionNode>&& e) { return s ? add_element(s, s->nodes, std::move(e)) : 0; }
int Add_Section_Edge(MassiveSection* s, std::unique_ptr<SectionEdge>&& e) { return s ? add_element(s, s->edges, std::move(e)) : 0; }
int Add_Section_Law(MassiveSection* s, std::unique_ptr<StressStrainLaw>&& e) { return s ? add_element(s, s->laws, std::move(e)) : 0; }
int Add_Section_Group(MassiveSection* s, std::unique_ptr<SectionGroup>&& e) { return s ? add_element(s, s->groups, std::move(e)) : 0; }
std::unique_ptr<SectionNode> Remove_Section_Node(MassiveSection* s, int i) { return s ? remove_element(s->nodes, i) : nullptr; }
std::unique_ptr<SectionEdge> Remove_Section_Edge(MassiveSection* s, int i) { return s ? remove_element(s->edges, i) : nullptr; }
std::unique_ptr<StressStrainLaw> Remove_Section_Law(MassiveSection* s, int i) { return s ? remove_element(s->laws, i) : nullptr; }
std::unique_ptr<SectionGroup> Remove_Section_Group(MassiveSection* s, int i) { return s ? remove_element(s->groups, i) : nullptr; }
int Count_Section_Nodes(const MassiveSection* s) { return s ? static_cast<int>(s->nodes.size()) : 0; }
int Count_Section_Edges(const MassiveSection* s) { return s ? static_cast<int>(s->edges.size()) : 0; }
int Count_Section_Laws(const MassiveSection* s) { return s ? static_cast<int>(s->laws.size()) : 0; }
int Count_Section_Groups(const MassiveSection* s) { return s ? static_cast<int>(s->groups.size()) : 0; }
int Index_Section_Node(const MassiveSection* s, const SectionNode* e) { return s ? index_of(s->nodes, e) : -1; }
int Index_Section_Edge(const MassiveSection* s, const SectionEdge* e) { return s ? index_of(s->edges, e) : -1; }
int Index_Section_Law(const MassiveSection* s, const StressStrainLaw* e) { return s ? index_of(s->laws, e) : -1; }
int Index_Section_Group(const MassiveSection* s, const SectionGroup* e) { return s ? index_of(s->groups, e) : -1; }
SectionNode* Get_Section_Node(const MassiveSection* s, int i) { return s ? at(s->nodes, i) : nullptr; }
SectionEdge* Get_Section_Edge(const MassiveSection* s, int i) { return s ? at(s->edges, i) : nullptr; }
StressStrainLaw* Get_Section_Law(const MassiveSection* s, int i) { return s ? at(s->laws, i) : nullptr; }
SectionGroup* Get_Section_Group(const MassiveSection* s, int i) { return s ? at(s->groups, i) : nullptr; }
SectionNode* Find_Section_Node(const MassiveSection* s, int x) { return s ? find_external(s->nodes, x) : nullptr; }
SectionEdge* Find_Section_Edge(const MassiveSection* s, int x) { return s ? find_external(s->edges, x) : nullptr; }
StressStrainLaw* Find_Section_Law(const MassiveSection* s, int x) { return s ? find_external(s->laws, x) : nullptr; }
SectionGroup* Find_Section_Group(const MassiveSection* s, int x) { return s ? find_external(s->groups, x) : nullptr; }
SectionNode* Find_Section_Node_Number(const MassiveSection* s, int n) { return s ? find_number(s->nodes, n) : nullptr; }
SectionEdge* Find_Section_Edge_Number(const MassiveSection* s, int n) { return s ? find_number(s->edges, n) : nullptr; }
StressStrainLaw* Find_Section_Law_Number(const MassiveSection* s, int n) { return s ? find_number(s->laws, n) : nullptr; }
SectionGroup* Find_Section_Group_Number(const MassiveSection* s, int n) { return s ? find_number(s->groups, n) : nullptr; }

std::unique_ptr<SectionNode> Create_Section_Node(int external, double y, double z) {
    auto n = std::make_unique<SectionNode>();
    Init_Element_Header(&n->header, ELEMENT_NODE, external);
    // Working coordinates start equal to the input coordinates.
    n->y = n->yw = y;
    n->z = n->zw = z;
    return n;
}

// Changes the input coordinates only; yw and zw keep their values. The node does not know its
// section, so the caller clears SECTION_NODES_VALID through Invalidate_Massive_Section or
// Prepare_Massive_Section to have the nodes transformed again.
int Set_Section_Node(SectionNode* node, double y, double z) {
    if (!node) return 0;
    node->y = y;
    node->z = z;
    return 1;
}

// Both ends are counted separately, even if they are the same node; Free_Section_Edge releases
// them the same way.
std::unique_ptr<SectionEdge> Create_Section_Edge(int external, SectionNode* start, SectionNode* end, double rise) {
    if (!start || !end) return nullptr;
    auto e = std::make_unique<SectionEdge>();
    Init_Element_Header(&e->header, ELEMENT_EDGE, external);
    e->start = start;
    e->end = end;
    Add_Element_Reference(&start->header);
    Add_Element_Reference(&end->header);
    Set_Section_Edge_Rise(e.get(), rise);
    return e;
}

int Set_Section_Edge_Rise(SectionEdge* edge, double rise) {
    if (!edge) return 0;
    edge->rise = rise;
    // The type follows from the rise: exactly 0 gives a straight edge, and a non-zero value of
    // either sign gives an arc. Set the rise through here to keep the two in step.
    edge->type = rise != 0 ? 1 : 0;
    return 1;
}

std::unique_ptr<SectionGroup> Create_Point_Group(int x, StressStrainLaw* law) { return make_group(x, law, GROUP_POINTS); }
std::unique_ptr<SectionGroup> Create_Area_Group(int x, StressStrainLaw* law) { return make_group(x, law, GROUP_AREA); }
std::unique_ptr<SectionGroup> Create_Line_Group(int x, StressStrainLaw* law) { return make_group(x, law, GROUP_LINES); }
std::unique_ptr<SectionGroup> Create_Circle_Group(int x, StressStrainLaw* law, SectionNode* centre, double radius) {
    // Tested before make_group, since a group dropped after that call would leave its reference on
    // the law.
    if (!centre) return nullptr;
    auto g = make_group(x, law, GROUP_CIRCLE);
    if (!g) return nullptr;
    g->centre = centre;
    Add_Element_Reference(&centre->header);
    g->radius = radius;
    return g;
}

int Set_Group_Law(SectionGroup* g, StressStrainLaw* law) {
    if (!g) return 0;
    // Setting the same law again must not touch the count. Otherwise the old law is released and
    // the new one counted; a null law leaves the group without one.
    if (g->law == law) return 1;
    if (g->law) release(&g->law->header);
    g->law = law;
    if (law) Add_Element_Reference(&law->header);
    return 1;
}

// Only a point group accepts points. The returned pointer refers into the vector, so a later
// Add_Group_Point on this group may invalidate it; Add_Group_Line behaves alike.
SectionGroupPoint* Add_Group_Point(SectionGroup* g, SectionNode* node, double area) {
    if (!g || !node || g->kind != GROUP_POINTS) return nullptr;
    g->points.push_back({node, area});
    Add_Element_Reference(&node->header);
    return &g->points.back();
}
SectionEdge* Add_Group_Edge(SectionGroup* g, SectionEdge* edge) {
    if (!g || !edge || g->kind != GROUP_AREA) return nullptr;
    g->edges.push_back(edge);
    Add_Element_Reference(&edge->header);
    return edge;
}
SectionGroupLine* Add_Group_Line(SectionGroup* g, SectionEdge* edge, double thickness) {
    if (!g || !edge || g->kind != GROUP_LINES) return nullptr;
    g->lines.push_back({edge, thickness});
    Add_Element_Reference(&edge->header);
    return &g->lines.back();
}
// The counts are 0 for a null group or another kind. The getters below rely on this: their range
// check then fails before the group is dereferenced.
int Count_Group_Points(const SectionGroup* g) { return g && g->kind == GROUP_POINTS ? static_cast<int>(g->points.size()) : 0; }
int Count_Group_Edges(const SectionGroup* g) { return g && g->kind == GROUP_AREA ? static_cast<int>(g->edges.size()) : 0; }
int Count_Group_Lines(const SectionGroup* g) { return g && g->kind == GROUP_LINES ? static_cast<int>(g->lines.size()) : 0; }
SectionGroupPoint* Get_Group_Point(SectionGroup* g, int i) {
    return i >= 0 && i < Count_Group_Points(g) ? &g->points[static_cast<std::size_t>(i)] : nullptr;
}
SectionEdge* Get_Group_Edge(SectionGroup* g, int i) {
    return i >= 0 && i < Count_Group_Edges(g) ? g->edges[static_cast<std::size_t>(i)] : nullptr;
}
SectionGroupLine* Get_Group_Line(SectionGroup* g, int i) {
    return i >= 0 && i < Count_Group_Lines(g) ? &g->lines[static_cast<std::size_t>(i)] : nullptr;
}
int Set_Group_Item_Value(SectionGroupPoint* item, double value) {
    if (!item) return 0;
    item->area = value;
    return 1;
}
int Set_Group_Item_Value(SectionGroupLine* item, double value) {
    if (!item) return 0;
    item->thickness = value;
    return 1;
}
int Set_Circle_Radius(SectionGroup* g, double radius) {
    if (!g || g->kind != GROUP_CIRCLE) return 0;
    g->radius = radius;
    return 1;
}

void Free_Section_Node(std::unique_ptr<SectionNode>) {}
// Releases the two nodes, then the edge itself is destroyed with the parameter. Both nodes must
// still exist.
void Free_Section_Edge(std::unique_ptr<SectionEdge> edge) {
    if (!edge) return;
    if (edge->start) release(&edge->start->header);
    if (edge->end) release(&edge->end->header);
}
void Free_Section_Group(std::unique_ptr<SectionGroup> group) {
    if (group) release_group_refs(*group);
}

// Exchanges the factor only when both group and replacement are given; otherwise out receives the
// default factor, not the group's current one.
int Swap_Group_Factor(SectionGroupFactor* out, SectionGroup* g, const SectionGroupFactor* next) {
    SectionGroupFactor old = (g && next) ? g->factor : Section_Group_Factor_Default;
    // Only flags and value are handed out; out->carried keeps what the caller had there.
    // Get_Group_Factor copies all three fields.
    if (out) {
        out->flags = old.flags;
        out->value = old.value;
    }
    if (g && next) g->factor = *next;
    return g && next ? 1 : 0;
}
int Get_Group_Factor(SectionGroupFactor* out, const SectionGroup* g) {
    if (!out) return 0;
    *out = g ? g->factor : Section_Group_Factor_Default;
    return 1;
}

// Without a group the values come from catalogue law "B35", or are zeros if that is not found. A
// group without a law also gives zeros.
int Copy_Group_Law_Values(LawValues* out, const SectionGroup* g) {
    if (!out) return 0;
    if (!g) {
        const StressStrainLaw* b35 = Find_Catalogue_Law("B35");
        *out = b35 ? b35->values : LawValues{};
    } else {
        *out = g->law ? g->law->values : LawValues{};
    }
    return 1;
}
int Get_Group_Law_Values(LawValues* out, SectionGroup* g, const LawValues* next) {
    int r = Copy_Group_Law_Values(out, g);
    // Written after the old values were copied out. The law may be shared, so this reaches every
    // group that uses it. No section is passed, so its SECTION_LAWS_VALID flag must be cleared
    // separately; Set_Stress_Strain_Law_Values does so when given the section.
    if (g && g->law && next) g->law->values = *next;
    return r;
}
int Set_Stress_Strain_Law_Values(MassiveSection* s, StressStrainLaw* law, const LawValues* values) {
    if (!law || !values) return 0;
    law->values = *values;
    if (s) s->flags &= ~SECTION_LAWS_VALID;
    return 1;
}

// Needs the module bit, the plane's own flag and at least one non-zero component. A null plane is
// inactive.
bool Is_Prestrain_Active(const PrestrainPlane* p) {
    return (Massive_Section_Mode & MASSIVE_MODE_PRESTRAIN) && p && (p->flags & PRESTRAIN_ACTIVE) &&
           !(p->eps0 == 0 && p->ky == 0 && p->kz == 0);
}
int Set_Group_Prestrain(SectionGroup* g, const PrestrainPlane* plane) {
    if (!g) return 0;
    // An inactive plane is stored as an empty one, so the prestrain mode must be on before this
    // call. Null or an all-zero plane removes the prestrain. The section's scan flag is not
    // touched here; pass SECTION_PRESTRAIN_SCANNED to Prepare_Massive_Section to renew it.
    g->prestrain = Is_Prestrain_Active(plane) ? *plane : PrestrainPlane{};
    return 1;
}
// Strain in permille at a point. With eps0 = -1, ky = 0.002 and kz = 0, the point y = 100 gives -1
// + 0.2 = -0.8.
double Prestrain_At(const PrestrainPlane* p, double y, double z) {
    return Is_Prestrain_Active(p) ? p->eps0 + p->ky * y + p->kz * z : 0.0;
}
// Relies on the flag left by Scan_Section_Prestrain, so the section must have been scanned since
// its groups last changed.
bool Section_Has_Prestrain(const MassiveSection* s) {
    return s && (Massive_Section_Mode & MASSIVE_MODE_PRESTRAIN) && (s->flags & SECTION_GROUP_PRESTRAIN);
}

// Works on module values only. No section is passed in, so options and validity flags of existing
// sections are not reset here.
void Reset_Massive_Section_State() {
    Massive_Section_Mode = 0;
    Law_Prestrain_Factor = 1.0;
    Reset_Law_Factor_Record();
    Set_Force_Factors(nullptr);
    Reset_Capacity_State();
    Reset_Curve_Requests();
}
