// The beam's result view: its classes, building it from the results print's
// description, printing with it and deleting it.

#include "views/beam_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <string>
#include <typeinfo>
#include <unordered_set>

#include "platform/process.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "views/view_table_hooks.h"

// foldValueRange compares class descriptors by address, so a class number has to lead to the same
// descriptor object on repeated calls, and no two classes may share a number.
ClassDesc& BORT3DView::Class_Desc() { return Registered_Class_Desc(601); }
ClassDesc& BORT3DBeam::Class_Desc() { return Registered_Class_Desc(602); }
ClassDesc& BORT3DBeamEdge::Class_Desc() { return Registered_Class_Desc(603); }
ClassDesc& BORT3DBeamVertex::Class_Desc() { return Registered_Class_Desc(604); }
ClassDesc& BORT3DNode::Class_Desc() { return Registered_Class_Desc(605); }
ClassDesc& BORT3DConstraintNode::Class_Desc() { return Registered_Class_Desc(606); }
ClassDesc& BORT3DBeamGroup::Class_Desc() { return Registered_Class_Desc(607); }
ClassDesc& BORT3DBeamFreeGroup::Class_Desc() { return Registered_Class_Desc(608); }
ClassDesc& BORT3DSpringNode::Class_Desc() { return Registered_Class_Desc(609); }

// These pointers own nothing. Build_Beam_View fills them when they are null, and Delete_Beam_View
// clears them before the view they name is destroyed. Beam_View_Group is the chain inside the
// current view, so the two are set and cleared together.
BORT3DView* Beam_View_First = nullptr;
BORT3DView* Beam_View_Current = nullptr;
BORT3DBeamGroup* Beam_View_Group = nullptr;
// Tells "not tried yet" apart from "tried and failed". Without it a failed load would be repeated,
// with its message, for every print.
bool Table_Formats_Tried = false;
const char* const Table_Format_File_Name = "BORTTAB.DEF";

namespace {

// The answer of the one load of the table formats.
bool Table_Formats_Loaded = false;

// The label words, in the print list's code page.
struct LabelWords {
    std::string view = Cp850("Durchlaufträger");
    std::string beam = "Stab";
    std::string node = "Knoten";
    std::string support = "Lagerknoten";
    std::string chain = "Stabzug";
    std::string freeGroup = "Stabgruppe";
    std::string spring = "Feder";
};

// The words are converted at the first label request and then kept for the rest of the run, so the
// c_str() handed on by labelled() stays valid.
const LabelWords& words() {
    static const LabelWords w;
    return w;
}

char* labelled(const FEViewObjectDesc& d, std::span<char> buffer, const std::string& word) {
    return d.getLabel(buffer, word.c_str());
}

// Asks the current view's value function; status 8 and 0 without one.
float ask_current(int kind, int index, VALUE_STATUS* status, int key) {
    // Vertices and nodes hold no results of their own. With no current view, for example after its
    // deletion, they answer as empty instead of failing.
    if (!Beam_View_Current) {
        if (status) *status = Value_Empty;
        return 0;
    }
    return static_cast<float>(Beam_View_Current->value(kind, index, status, key));
}

}  // namespace

// Stands in wherever no value function was given, so the view has something to call and the caller
// gets a defined status.
double Beam_View_No_Value(int, int, VALUE_STATUS* status, int) {
    if (status) *status = Value_Empty;
    return 0.0;
}

// Every enumerator here answers with a null section. A build from this source therefore fails as
// soon as one point, support or condition is asked for. With counts of zero it succeeds and gives
// a view holding just an empty chain.
const BeamViewSource& Default_Beam_View_Source() {
    static const BeamViewSource source = [] {
        BeamViewSource s;
        s.pointAt = [](int, double*, double*, int*) -> BeamSectionHandle { return nullptr; };
        s.sectionNumber = [](BeamSectionHandle) { return std::int32_t{-1}; };
        s.sectionStart = [](BeamSectionHandle) { return -1.0; };
        s.nextSection = [](BeamSectionHandle) -> BeamSectionHandle { return nullptr; };
        s.sectionValid = [](BeamSectionHandle) { return std::int32_t{0}; };
        s.tolerance = 1e-5;
        // These are copies of pointAt, so they have to come after its assignment; earlier they
        // would copy an empty function.
        s.supportAt = s.pointAt;
        s.conditionAt = s.pointAt;
        return s;
    }();
    return source;
}

// ---- BORT3DView ----------------------------------------------------------------

BORT3DView::BORT3DView() : valueFunction_(&Beam_View_No_Value) {}

// The parameter has been moved from by the time plainFunction_ is set, which is why that one reads
// the member. This needs valueFunction_ to be declared before plainFunction_ in the class, because
// members are initialised in declaration order.
BORT3DView::BORT3DView(std::int32_t number, const char* name, BeamValueFunction function)
    : ViewThing(number, name),
      valueFunction_(function ? std::move(function) : BeamValueFunction(&Beam_View_No_Value)),
      plainFunction_(plainOf(valueFunction_)) {}

// target() gives a pointer only if the std::function holds exactly this plain function type. A
// lambda or other functor yields nullptr here, and value() then calls through the std::function.
BORT3DView::PlainValueFunction BORT3DView::plainOf(const BeamValueFunction& function) {
    const PlainValueFunction* plain = function.target<PlainValueFunction>();
    return plain && *plain ? *plain : nullptr;
}

BORT3DView::BORT3DView(std::istream& is, const FEViewMemberReader* reader)
    : ViewThing(is, reader), valueFunction_(&Beam_View_No_Value) {}

BORT3DView::BORT3DView(std::streambuf& sb) : ViewThing(sb), valueFunction_(&Beam_View_No_Value) {}

// The stream is read completely into a separate world before anything is taken over. If reading
// throws, this view still has its old contents.
void BORT3DView::readFromText(std::istream& is) {
    FEViewWorld fresh(is);
    takeOverWorld(fresh);
}

void BORT3DView::readFromBinary(std::streambuf& sb) {
    FEViewWorld fresh(sb);
    takeOverWorld(fresh);
}

char* BORT3DView::getLabel(std::span<char> buffer) const { return labelled(*this, buffer, words().view); }

float BORT3DView::value(VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Empty;
    return 0;
}

const void* BORT3DView::askAncestor(std::int32_t query) const {
    return printCallback_ ? printCallback_(query) : nullptr;
}

// Hands back the former callback so that a caller can put it in place again afterwards. The
// moved-from member is assigned at once, so its unspecified state is never used.
BeamPrintCallback BORT3DView::setPrintCallback(BeamPrintCallback callback) {
    BeamPrintCallback previous = std::move(printCallback_);
    printCallback_ = std::move(callback);
    return previous;
}

// plainFunction_ is a shortcut derived from valueFunction_, and value() tries it first. After a
// change to valueFunction_ it has to be derived again, or the old function would go on answering.
void BORT3DView::ensureValueFunction() {
    if (!valueFunction_) valueFunction_ = &Beam_View_No_Value;
    plainFunction_ = plainOf(valueFunction_);
}

double BORT3DView::value(int kind, int index, VALUE_STATUS* status, int valueKey) const {
    // The function called gets a real status variable even if the caller passed null. It starts as
    // Value_Empty, so a function that sets no status counts as having no value.
    VALUE_STATUS s = Value_Empty;
    if (plainFunction_) {
        const double v = plainFunction_(kind, index, &s, valueKey);
        if (status) *status = s;
        return v;
    }
    const double v = valueFunction_ ? valueFunction_(kind, index, &s, valueKey) : Beam_View_No_Value(kind, index, &s, valueKey);
    if (status) *status = s;
    return v;
}

void BORT3DView::values(int kind, std::span<const std::int32_t> indices, int valueKey, float* values,
                        VALUE_STATUS* status) const {
    // A batch function takes over the whole request. Otherwise the values are fetched one by one
    // through value(). In both cases the arrays need room for indices.size() entries, and status
    // may not be null here, unlike in value().
    if (valuesFunction_) {
        valuesFunction_(kind, indices, valueKey, values, status);
        return;
    }
    for (std::size_t i = 0; i < indices.size(); ++i)
        values[i] = static_cast<float>(value(kind, indices[i], &status[i], valueKey));
}

bool Beam_Vertex_Values(std::span<const Point* const> points, std::int32_t key, float* values,
                        VALUE_STATUS* status) {
    // Returning false means that the caller has to ask the points singly; values and status are
    // untouched then. Key 2 is refused because a vertex answers it from its own tag and not from
    // the view.
    if (key == 2 || !Beam_View_Current) return false;
    // Being static, these buffers are shared by all calls. The function must not be entered again,
    // from the value function or from a second thread, before it has returned.
    static std::vector<std::int32_t> indices;  // room kept from print to print
    static std::vector<std::size_t> places;
    static std::vector<float> read;
    static std::vector<VALUE_STATUS> readStatus;
    indices.resize(points.size());
    places.resize(points.size());
    std::size_t count = 0;
    const std::type_info& vertexType = typeid(BORT3DBeamVertex);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point* p = points[i];
        if (!p) continue;
        // The exact type is required, not just a base class match: a derived vertex could answer
        // pointValue differently, and its value must not be read by resultIndex alone.
        if (typeid(*p) != vertexType) return false;
        // Packs the points that exist and remembers where they belong. For points {A, null, B}
        // indices gets the two result indices and places becomes {0, 2}. After the read, slots 0
        // and 2 are filled and slot 1 keeps 0 with Value_Missing.
        indices[count] = static_cast<const BORT3DBeamVertex*>(p)->resultIndex;
        places[count++] = i;
    }
    indices.resize(count);
    places.resize(count);
    read.resize(count);
    readStatus.resize(count);
    Beam_View_Current->values(Beam_Result_Point, indices, key, read.data(), readStatus.data());
    for (std::size_t i = 0; i < points.size(); ++i) {
        values[i] = 0.0f;
        status[i] = Value_Missing;
    }
    for (std::size_t j = 0; j < places.size(); ++j) {
        values[places[j]] = read[j];
        status[places[j]] = readStatus[j];
    }
    return true;
}

// ---- sections and their groups ------------------------------------------------------

void BORT3DBeam::readFromText(std::istream& is) {
    FEViewPosition fresh(is);
    takeOverPart(fresh);
    // The geometry belonged to the replaced members. Until the vertex pointers below are set
    // again, value() with key 1 answers 0.
    geometry.reset();
    firstVertex = lastVertex = nullptr;  // they were members, now deleted
}

void BORT3DBeam::readFromBinary(std::streambuf& sb) {
    FEViewPosition fresh(sb);
    takeOverPart(fresh);
    geometry.reset();
    firstVertex = lastVertex = nullptr;
}

char* BORT3DBeam::getLabel(std::span<char> buffer) const { return labelled(*this, buffer, words().beam); }

// Unites the value ranges of the members, but reads all beam vertices in one batch. An edge whose
// two ends were already counted adds nothing to the union and is left out. A beam of two steps has
// the members start, end, edge, start, end, edge, so four vertices are folded and both edges
// dropped.
Box1D BORT3DBeam::foldValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    const std::uint64_t now = Group_Structure_Generation();
    const bool joined = std::all_of(leftOut_.begin(), leftOut_.end(), [](const JoinedEdge& j) {
        return j.edge->start == j.start && j.edge->end == j.end;
    });
    // The selection is kept between calls. It is made anew when the group structure has changed,
    // or when a left-out edge has other ends, because its range may then no longer be covered by
    // the points in the fold.
    if (rangeGeneration_ != now || !joined) {
        rangeMembers_.clear();
        rangeSlots_.clear();
        rangeVertices_.clear();
        leftOut_.clear();
        std::unordered_set<const Geometric*> before;
        for (std::int32_t i = 0; i < memberCount(); ++i) {
            const Geometric* m = member(i);
            if (!m) continue;
            // Only the beam's own edge class: its range is the segment's.
            if (&m->classDesc() == &BORT3DBeamEdge::Class_Desc()) {
                const auto* edge = dynamic_cast<const LineSegment*>(m);
                const Point* start = edge ? edge->start : nullptr;
                const Point* end = edge ? edge->end : nullptr;
                // Just the members met so far count. An edge standing ahead of one of its points
                // stays in the fold, as does one whose end is no member of this beam.
                if (start && end && before.count(start) && before.count(end)) {
                    leftOut_.push_back({edge, start, end});
                    continue;
                }
            }
            rangeMembers_.push_back(m);
            if (&m->classDesc() == &BORT3DBeamVertex::Class_Desc()) {
                // rangeSlots_ runs parallel to rangeMembers_: the place in rangeVertices_, or -1
                // for a member that is asked itself. Vertex, other member, vertex gives 0, -1, 1.
                rangeSlots_.push_back(static_cast<std::int32_t>(rangeVertices_.size()));
                rangeVertices_.push_back(static_cast<const BORT3DBeamVertex*>(m));
            } else {
                rangeSlots_.push_back(-1);
            }
            before.insert(m);
        }
        rangeGeneration_ = now;
    }
    // Key 2 a vertex answers itself; without a current view it has no value.
    if (key == 2 || !Beam_View_Current || rangeVertices_.empty())
        return foldValueRangeOver(rangeMembers_, status, key, context);
    // As foldValueRangeOver folds them, in their order; a beam vertex's range
    // is its one value (a point's range), read with the others beforehand.
    const std::size_t n = rangeVertices_.size();
    vertexIndices_.resize(n);
    vertexValues_.resize(n);
    vertexStatus_.resize(n);
    for (std::size_t j = 0; j < n; ++j) vertexIndices_[j] = rangeVertices_[j]->resultIndex;
    Beam_View_Current->values(Beam_Result_Point, vertexIndices_, key, vertexValues_.data(), vertexStatus_.data());
    std::int32_t bits = 0;
    Box1D result;
    for (std::size_t i = 0; i < rangeMembers_.size(); ++i) {
        VALUE_STATUS s = Value_Empty;
        Box1D r;
        if (const std::int32_t j = rangeSlots_[i]; j >= 0) {
            s = vertexStatus_[static_cast<std::size_t>(j)];
            const float v = vertexValues_[static_cast<std::size_t>(j)];
            r = Box1D(v, v, 0);
        } else {
            r = rangeMembers_[i]->valueRange(&s, key, context);
        }
        // The status bits of all folded members are collected, also of those without a value, and
        // reduced to one status at the end. The range itself grows only by members that report
        // Value_Present.
        bits |= s;
        if (s == Value_Present) result.unite(r);
    }
    if (status) *status = combineValueStatus(bits);
    return result;
}

float BORT3DBeam::value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    // Key 1 is the length of the beam, taken from its end vertices: parameters 2.5 and 6.0 give
    // 3.5. If one of the vertices is not set, the length is 0 and still counts as present.
    if (key == 1) {
        if (status) *status = Value_Present;
        if (!firstVertex || !lastVertex) return 0;
        return std::fabs(firstVertex->lineParam - lastVertex->lineParam);
    }
    return FEViewPosition::value(status, key, context);
}

float BORT3DBeamEdge::value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const {
    // An edge answers for its beam. With key 1 it therefore gives the length of the whole beam and
    // not that of its own step.
    if (const Geometric* p = parent()) return p->value(status, key, context);
    return Geometric::value(status, key, context);
}

void BORT3DBeamGroup::readFromText(std::istream& is) {
    FEViewPosition fresh(is);
    takeOverPart(fresh);
    geometry.reset();
}

void BORT3DBeamGroup::readFromBinary(std::streambuf& sb) {
    FEViewPosition fresh(sb);
    takeOverPart(fresh);
    geometry.reset();
}

char* BORT3DBeamGroup::getLabel(std::span<char> buffer) const { return labelled(*this, buffer, words().chain); }

void BORT3DBeamFreeGroup::readFromText(std::istream& is) {
    FEViewPosition fresh(is);
    takeOverPart(fresh);
    geometry.reset();
}

void BORT3DBeamFreeGroup::readFromBinary(std::streambuf& sb) {
    FEViewPosition fresh(sb);
    takeOverPart(fresh);
    geometry.reset();
}

char* BORT3DBeamFreeGroup::getLabel(std::span<char> buffer) const {
    return labelled(*this, buffer, words().freeGroup);
}

// ---- vertices and nodes ----------------------------------------------------------------

float BORT3DBeamVertex::pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t) const {
    // Answered without any view: a lineTag of 65 comes out as 65.5. The batch reads in
    // Beam_Vertex_Values and foldValueRange leave this key out for that reason.
    if (key == 2) {
        if (status) *status = Value_Present;
        return static_cast<float>(lineTag + 0.5);
    }
    return ask_current(Beam_Result_Point, resultIndex, status, key);
}

Vec3f BORT3DBeamVertex::pointVectorValue(VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Empty;
    return Vec3f_Zero;
}

char* BORT3DNode::getLabel(std::span<char> buffer) const { return labelled(*this, buffer, words().node); }

float BORT3DNode::pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t) const {
    // The result kind goes with the index: points, supports and conditions are asked under
    // different kinds, so the same index can mean a different result in each.
    return ask_current(Beam_Result_Support, sourceIndex, status, key);
}

Vec3f BORT3DNode::pointVectorValue(VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Empty;
    return Vec3f_Zero;
}

char* BORT3DConstraintNode::getLabel(std::span<char> buffer) const { return labelled(*this, buffer, words().support); }

char* BORT3DSpringNode::getLabel(std::span<char> buffer) const { return labelled(*this, buffer, words().spring); }

float BORT3DSpringNode::pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t) const {
    return ask_current(Beam_Result_Condition, sourceIndex, status, key);
}

Vec3f BORT3DSpringNode::pointVectorValue(VALUE_STATUS* status, std::int32_t, std::int32_t) const {
    if (status) *status = Value_Empty;
    return Vec3f_Zero;
}

// ---- building ----------------------------------------------------------------------------

std::int32_t Beam_Node_Code(std::int32_t n, double t) {
    // Here n is the section number counted from 1 and t the relative place in it, from 0 to 1. The
    // end of a section and the start of the next get the same code: section 3 ends with 3 + 65 =
    // 68, and section 4 starts with 4 + 64 = 68. Places in between, and numbers below 1, give 32.
    if (n < 1) return 32;
    if (std::fabs(t) <= 1e-6) return n + 64;
    if (std::fabs(1 - t) <= 1e-6) return n + 65;
    return 32;
}

namespace {

// Adds the object to the group and makes the group its parent; false (the
// object deleted) when the group refuses it.
template <class T>
T* adopt(GeoGroup& group, Geometric* parent, std::unique_ptr<T> object) {
    // The unique_ptr lets go only after the group has accepted the object. Releasing it earlier
    // would leak a refused object; not releasing it would delete a member still in the group.
    if (!group.addMember(object.get())) return nullptr;
    T* raw = object.release();
    raw->setParent(parent);
    return raw;
}

std::int32_t section_number(const BeamViewSource& s, BeamSectionHandle h) {
    return s.sectionNumber ? s.sectionNumber(h) : -1;
}

BeamSectionHandle ask(const BeamPointEnumerator& e, int i, double* x, double* t) {
    // An enumerator that was not supplied counts like one that finds no section. Callers that need
    // no relative place pass null for t, so an enumerator has to accept null there and for its
    // fourth argument.
    return e ? e(i, x, t, nullptr) : nullptr;
}

template <class Node>
bool add_nodes(BORT3DView& view, const BeamViewSource& s, std::int32_t count, const BeamPointEnumerator& at) {
    for (std::int32_t i = 0; i < count; ++i) {
        double x = 0, t = 0;
        const BeamSectionHandle h = ask(at, i, &x, &t);
        // One missing section or refused node ends the whole build. Nodes added before it are
        // members of the view and go when the caller drops it.
        if (!h) return false;
        const std::int32_t code = Beam_Node_Code(section_number(s, h), t);
        auto node = std::make_unique<Node>(code, Vec3f{static_cast<float>(x), 0, 0}, i);
        if (!adopt(view, &view, std::move(node))) return false;
    }
    return true;
}

bool build_section(BORT3DBeamGroup& chain, const BeamViewSource& s, BeamSectionHandle h, std::int32_t first,
                   std::int32_t last, std::int32_t steps) {
    // Makes one beam from the points first to last. Every step longer than the tolerance gets two
    // vertices of its own and an edge, so neighbouring steps meet at the same place but share no
    // vertex. The value steps comes from build_sections and must be counted by the same rule as k
    // here.
    const std::int32_t n = section_number(s, h);
    auto made = std::make_unique<BORT3DBeam>(n, ("Abschnitt " + std::to_string(n)).c_str());
    BORT3DBeam* beam = adopt(chain, &chain, std::move(made));
    if (!beam) return false;
    double x = 0;
    if (!ask(s.pointAt, first, &x, nullptr)) return false;
    double xPrev = x;
    std::int32_t k = 0;
    for (std::int32_t j = first + 1; j <= last; ++j) {
        if (!ask(s.pointAt, j, &x, nullptr)) return false;
        // Two points at one place make no edge. xPrev still moves on, so the next edge starts from
        // the later of the two, whose index is j - 1.
        if (std::fabs(xPrev - x) <= s.tolerance) {
            xPrev = x;
            continue;
        }
        ++k;
        const auto fx = static_cast<float>(xPrev), tx = static_cast<float>(x);
        // The start code goes to the first vertex of a numbered section; the other start vertices
        // get -1. The codes match those of Beam_Node_Code: section 2 starts with 66 and ends with
        // 67.
        auto a = std::make_unique<BORT3DBeamVertex>(j, Vec3f{fx, 0, 0}, fx, j - 1, k == 1 && n > 0 ? n + 64 : -1);
        BORT3DBeamVertex* startVertex = adopt(*beam, beam, std::move(a));
        if (!startVertex) return false;
        if (k == 1) beam->firstVertex = startVertex;
        auto b = std::make_unique<BORT3DBeamVertex>(j + 1, Vec3f{tx, 0, 0}, tx, j, k == steps && n > 0 ? n + 65 : -1);
        BORT3DBeamVertex* endVertex = adopt(*beam, beam, std::move(b));
        if (!endVertex) return false;
        // With three points at 0, 1 and 2 there are two steps. If the next section starts at 2,
        // steps is 2 and the second end vertex becomes lastVertex. If it starts at 2.5, steps is
        // 3, k stops at 2, and neither the end code nor lastVertex is set.
        if (k == steps) beam->lastVertex = endVertex;
        auto e = std::make_unique<BORT3DBeamEdge>(k, startVertex, endVertex, startVertex->lineParam, endVertex->lineParam);
        BORT3DBeamEdge* edge = adopt(*beam, beam, std::move(e));
        if (!edge) return false;
        // adopt() had made the beam their parent, since the edge can be built only from finished
        // vertices. They remain members of the beam, where foldValueRange finds them, but their
        // parent is now the edge.
        startVertex->setParent(edge);
        endVertex->setParent(edge);
        xPrev = x;
    }
    return true;
}

// Splits the points into runs with the same section handle and builds one beam from each. For
// handles A A A B B the runs are 0 to 2 and 3 to 4. A run holds at least its first point, so i
// moves on every time round.
bool build_sections(BORT3DBeamGroup& chain, const BeamViewSource& s) {
    std::int32_t i = 0;
    while (i < s.pointCount) {
        const std::int32_t first = i;
        double x = 0;
        const BeamSectionHandle run = ask(s.pointAt, first, &x, nullptr);
        if (!run) return false;
        std::int32_t steps = 0;
        double xPrev = x;
        std::int32_t e = first + 1;
        for (; e < s.pointCount; ++e) {
            double xe = 0;
            const BeamSectionHandle h = ask(s.pointAt, e, &xe, nullptr);
            if (!h) return false;
            // The step into the next run counts too: the section's end gets
            // its code only when the next one starts where it ends.
            if (std::fabs(xPrev - xe) > s.tolerance) ++steps;
            xPrev = xe;
            if (h != run) break;
        }
        // When the loop stopped at a change of section, e is already the first point of the next
        // run, so this run ends at e - 1.
        if (!build_section(chain, s, run, first, e - 1, steps)) return false;
        i = e;
    }
    return true;
}

}  // namespace

// Returns null on any failure, and the half-built view is then destroyed with all it has adopted.
// The raw chain pointer stays usable because the view owns the chain.
std::unique_ptr<BORT3DView> Build_Beam_View(const BeamViewSource* source) {
    if (!source) return nullptr;
    const BeamViewSource& s = *source;
    auto view = std::make_unique<BORT3DView>(1, s.name ? s.name : "", s.valueFunction);
    view->setValuesFunction(s.valuesFunction);
    BORT3DBeamGroup* chain = adopt(*view, view.get(), std::make_unique<BORT3DBeamGroup>(0, s.name ? s.name : ""));
    if (!chain) return nullptr;
    if (!add_nodes<BORT3DConstraintNode>(*view, s, s.supportCount, s.supportAt)) return nullptr;
    if (!add_nodes<BORT3DSpringNode>(*view, s, s.conditionCount, s.conditionAt)) return nullptr;
    if (s.pointCount >= 0 && !build_sections(*chain, s)) return nullptr;
    // Registered only after everything has succeeded, so a failed build leaves no pointer to a
    // destroyed view. A view built while another is current does not replace it, and its vertices
    // then ask the current one for their values.
    if (!Beam_View_First) Beam_View_First = view.get();
    if (!Beam_View_Current) {
        Beam_View_Current = view.get();
        Beam_View_Group = chain;
    }
    return view;
}

int Delete_Beam_View(std::unique_ptr<FEViewPart> view) {
    if (!view) return 0;
    const FEViewPart* p = view.get();
    // The pointers are compared and cleared while the view still exists. No other view moves up in
    // its place; the next successful build fills the empty pointers.
    if (p == Beam_View_First) Beam_View_First = nullptr;
    if (p == Beam_View_Current) {
        Beam_View_Current = nullptr;
        Beam_View_Group = nullptr;
    }
    view.reset();
    return 1;
}

int Print_With_Beam_View(std::FILE* file, const BeamViewSource* source, const BeamViewWriter& writer, int argument) {
    const BeamViewSource copy = source ? *source : Default_Beam_View_Source();
    // The result is 0 without a file, without table formats or when the view cannot be built.
    // Otherwise it is the writer's answer, or 1 if there is no writer.
    if (!file) return 0;
    if (!Load_Table_Formats()) return 0;
    std::unique_ptr<BORT3DView> built = Build_Beam_View(&copy);
    if (!built) return 0;
    // The view goes when this scope ends, also when the writer throws.
    struct Deleter {
        // Plain destruction of the unique_ptr would leave the global pointers set, so the view has
        // to go through Delete_Beam_View. Declared after built, the deleter runs first and leaves
        // it empty. The writer has finished by then, so it still works with the living view.
        std::unique_ptr<BORT3DView>& view;
        ~Deleter() { Delete_Beam_View(std::move(view)); }
    } deleter{built};
    return writer ? writer(file, argument) : 1;
}

bool Load_Table_Formats() {
    if (Table_Formats_Tried) return Table_Formats_Loaded;
    // Set before the attempt, so a failure is remembered too: later calls return false at once,
    // without a second message.
    Table_Formats_Tried = true;
    const char* folder = CurOb_Programpath();
    // A missing program folder or a missing hook ends in the same message and failure as a file
    // that cannot be read.
    if (folder && View_Table_Format_Hooks.readTableFormatFile) {
        const std::string path = Data_File_Path(folder, Table_Format_File_Name);
        if (View_Table_Format_Hooks.readTableFormatFile(path)) {
            Table_Formats_Loaded = true;
            return true;
        }
    }
    PrintMessage("%s", Cp850("Die Datei BORTTAB.DEF kann nicht geöffnet werden !!!").c_str());
    // No result table can be printed: the run does not pass for a success.
    Note_Run_Failure(EXIT_UNUSABLE_ENVIRONMENT, Table_Format_File_Name);
    Table_Formats_Loaded = false;
    return false;
}

// Forgets the views without deleting them; that stays with their owners. The next print tries the
// table formats again, even after an earlier failure.
void Reset_Beam_View_State() {
    Beam_View_First = nullptr;
    Beam_View_Current = nullptr;
    Beam_View_Group = nullptr;
    Table_Formats_Tried = false;
    Table_Formats_Loaded = false;
}
