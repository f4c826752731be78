#pragma once
// The result view of a continuous beam, built for one results print and
// deleted after it.
//
// The results print describes the beam through a BeamViewSource (callbacks
// over its bars and result points); Print_With_Beam_View builds a BORT3DView
// from it (the sections as chains of edges and vertices, the supports and
// point conditions as nodes), makes it Beam_View_Current while the print's
// writer runs, and deletes it again. The view's objects answer value
// questions through the value function of the current view:
//   kind 0  a result point along the beam (beam vertices, by result index)
//   kind 1  a support result point (support nodes, by source index)
//   kind 2  a point-condition result point (spring nodes)
// A beam vertex answers value key 2 itself with its node code + 0.5; a beam
// answers key 1 with its length.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "views/view_edges.h"
#include "views/view_parts.h"
#include "views/view_positions.h"
#include "views/view_vertices.h"

// 0 along the beam, 1 supports, 2 point conditions.
enum BEAM_RESULT_KIND : int { Beam_Result_Point = 0, Beam_Result_Support = 1, Beam_Result_Condition = 2 };

using BeamValueFunction = std::function<double(int kind, int index, VALUE_STATUS* status, int valueKey)>;
// Handles of the caller's sections, compared only for identity.
using BeamSectionHandle = const void*;
// For point `index` of its list: x along the beam, t relative in its
// section, the section's index (each may be null); the section's handle, or
// null for an index outside the list.
using BeamPointEnumerator = std::function<BeamSectionHandle(int index, double* x, double* t, int* sectionIndex)>;
using BeamViewWriter = std::function<int(std::FILE* file, int argument)>;
using BeamPrintCallback = std::function<const void*(int query)>;

// Status 8, value 0.
double Beam_View_No_Value(int kind, int index, VALUE_STATUS* status, int valueKey);

// The values of one key at several points of a kind, each as the value
// function gives it, narrowed to float.
using BeamValuesFunction = void (*)(int kind, std::span<const std::int32_t> indices, int valueKey, float* values,
                                    VALUE_STATUS* status);

// Filled by the results print (diagrams), which alone knows its bars and result points.
struct BeamViewSource {
    const char* name = nullptr;
    BeamValueFunction valueFunction;
    BeamValuesFunction valuesFunction = nullptr;  // none: the value function point by point
    std::int32_t pointCount = 0;
    BeamPointEnumerator pointAt;
    std::function<std::int32_t(BeamSectionHandle)> sectionNumber;
    std::function<double(BeamSectionHandle)> sectionStart;
    std::function<BeamSectionHandle(BeamSectionHandle)> nextSection;
    std::function<std::int32_t(BeamSectionHandle)> sectionValid;
    double tolerance = 1e-5;
    std::int32_t supportCount = 0;
    BeamPointEnumerator supportAt;
    std::int32_t conditionCount = 0;
    BeamPointEnumerator conditionAt;
};

// The record used when a print is given none: no name, no points, no sections.
const BeamViewSource& Default_Beam_View_Source();

// ---- the beam classes -------------------------------------------------------

class BORT3DView : public ViewThing<BORT3DView, FEViewWorld> {
public:
    THING_CLASS(BORT3DView, FEViewWorld)

    BORT3DView();
    BORT3DView(std::int32_t number, const char* name, BeamValueFunction function);
    explicit BORT3DView(std::istream& is, const FEViewMemberReader* reader = nullptr);
    explicit BORT3DView(std::streambuf& sb);

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    char* getLabel(std::span<char> buffer) const override;
    float value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    const void* askAncestor(std::int32_t query) const override;

    BeamPrintCallback setPrintCallback(BeamPrintCallback callback);
    const BeamPrintCallback& printCallback() const { return printCallback_; }
    void ensureValueFunction();
    // Asks the view's value function and reports its status.
    double value(int kind, int index, VALUE_STATUS* status, int valueKey) const;
    using FEViewWorld::value;
    // The values of one key at several points, each as value() gives it.
    void values(int kind, std::span<const std::int32_t> indices, int valueKey, float* values,
                VALUE_STATUS* status) const;
    void setValuesFunction(BeamValuesFunction function) { valuesFunction_ = function; }

private:
    using PlainValueFunction = double (*)(int, int, VALUE_STATUS*, int);
    // The plain function the value function holds, asked without the
    // wrapper's call (a results print asks for each value on its own).
    static PlainValueFunction plainOf(const BeamValueFunction& function);

    BeamValueFunction valueFunction_;
    PlainValueFunction plainFunction_ = &Beam_View_No_Value;
    BeamValuesFunction valuesFunction_ = nullptr;
    // Set by the results print (diagrams) for the table formats it answers.
    BeamPrintCallback printCallback_;
};

class BORT3DBeamVertex;

class BORT3DBeam : public ViewThing<BORT3DBeam, FEViewPosition> {
public:
    THING_CLASS(BORT3DBeam, FEViewPosition)
    using ViewThing::ViewThing;
    BORT3DBeam() = default;

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;

    char* getLabel(std::span<char> buffer) const override;
    float value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;

    std::int32_t word1 = 0, word2 = 0;
    FEViewLineVertex3D* firstVertex = nullptr;  // members of the beam
    FEViewLineVertex3D* lastVertex = nullptr;
    std::int32_t word3 = 0, word4 = 0;

protected:
    // An edge whose two ends are members of the beam before it adds nothing
    // to the beam's range: its status is one of theirs, its range the union
    // of theirs when both have a value. The fold leaves such edges out.
    Box1D foldValueRange(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;

private:
    struct JoinedEdge {
        const LineSegment* edge;
        const Point* start;
        const Point* end;
    };
    mutable std::vector<const Geometric*> rangeMembers_;
    // For each of them its place among the beam vertices of the range (-1
    // for a member of another class), and those vertices: their values are
    // asked of the view for all of them at once.
    mutable std::vector<std::int32_t> rangeSlots_;
    mutable std::vector<const BORT3DBeamVertex*> rangeVertices_;
    mutable std::vector<std::int32_t> vertexIndices_;
    mutable std::vector<float> vertexValues_;
    mutable std::vector<VALUE_STATUS> vertexStatus_;
    mutable std::vector<JoinedEdge> leftOut_;     // with the ends they joined
    mutable std::uint64_t rangeGeneration_ = 0;  // of the groups' structure they were found under
};

class BORT3DBeamEdge : public ViewThing<BORT3DBeamEdge, FEViewLineEdge> {
public:
    THING_CLASS(BORT3DBeamEdge, FEViewLineEdge)
    using ViewThing::ViewThing;
    BORT3DBeamEdge() = default;

    float value(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
};

class BORT3DBeamVertex : public ViewThing<BORT3DBeamVertex, FEViewLineVertex3D> {
public:
    THING_CLASS(BORT3DBeamVertex, FEViewLineVertex3D)

    BORT3DBeamVertex() = default;
    BORT3DBeamVertex(std::int32_t number, const Vec3f& position, float lineParam, std::int32_t resultIndex,
                     std::int32_t lineTag)
        : ViewThing(number, position, lineParam, lineTag), resultIndex(resultIndex) {}
    explicit BORT3DBeamVertex(std::istream& is) : ViewThing(is) {}
    explicit BORT3DBeamVertex(std::streambuf& sb) : ViewThing(sb) {}

    float pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Vec3f pointVectorValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;

    std::int32_t resultIndex = -1;
};

class BORT3DNode : public ViewThing<BORT3DNode, FEViewNode3D> {
public:
    THING_CLASS(BORT3DNode, FEViewNode3D)

    BORT3DNode() = default;
    BORT3DNode(std::int32_t number, const Vec3f& position, std::int32_t source)
        : ViewThing(number, position), sourceIndex(source) {}
    explicit BORT3DNode(std::istream& is) : ViewThing(is) {}
    explicit BORT3DNode(std::streambuf& sb) : ViewThing(sb) {}

    char* getLabel(std::span<char> buffer) const override;
    float pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Vec3f pointVectorValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;

    std::int32_t sourceIndex = -1;
};

class BORT3DConstraintNode : public ViewThing<BORT3DConstraintNode, BORT3DNode> {
public:
    THING_CLASS(BORT3DConstraintNode, BORT3DNode)
    using ViewThing::ViewThing;
    BORT3DConstraintNode() = default;

    char* getLabel(std::span<char> buffer) const override;
};

class BORT3DSpringNode : public ViewThing<BORT3DSpringNode, FEViewNode3D> {
public:
    THING_CLASS(BORT3DSpringNode, FEViewNode3D)

    BORT3DSpringNode() = default;
    BORT3DSpringNode(std::int32_t number, const Vec3f& position, std::int32_t source)
        : ViewThing(number, position), sourceIndex(source) {}
    explicit BORT3DSpringNode(std::istream& is) : ViewThing(is) {}
    explicit BORT3DSpringNode(std::streambuf& sb) : ViewThing(sb) {}

    char* getLabel(std::span<char> buffer) const override;
    float pointValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;
    Vec3f pointVectorValue(VALUE_STATUS* status, std::int32_t key, std::int32_t context) const override;

    std::int32_t sourceIndex = -1;
};

class BORT3DBeamGroup : public ViewThing<BORT3DBeamGroup, FEViewPosition> {
public:
    THING_CLASS(BORT3DBeamGroup, FEViewPosition)
    using ViewThing::ViewThing;
    BORT3DBeamGroup() = default;

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;
    char* getLabel(std::span<char> buffer) const override;

    std::int32_t word = 0;
};

// Registered, never built by the program.
class BORT3DBeamFreeGroup : public ViewThing<BORT3DBeamFreeGroup, FEViewPosition> {
public:
    THING_CLASS(BORT3DBeamFreeGroup, FEViewPosition)
    using ViewThing::ViewThing;
    BORT3DBeamFreeGroup() = default;

    void readFromText(std::istream& is) override;
    void readFromBinary(std::streambuf& sb) override;
    char* getLabel(std::span<char> buffer) const override;

    std::int32_t word = 0;
};

// ---- building and printing ---------------------------------------------------

// The view globals: null between prints.
extern BORT3DView* Beam_View_First;
extern BORT3DView* Beam_View_Current;
extern BORT3DBeamGroup* Beam_View_Group;
extern bool Table_Formats_Tried;
extern const char* const Table_Format_File_Name;  // "BORTTAB.DEF"

// The values of one key at points that are all beam vertices, asked of the
// current view at once: each as the vertex's value() gives it (a null point
// gets 0 and Value_Missing). False, with nothing written, when a point is of
// another class, for key 2 (a vertex answers it itself) or without a current
// view.
bool Beam_Vertex_Values(std::span<const Point* const> points, std::int32_t key, float* values,
                        VALUE_STATUS* status);

// Builds the view, runs the writer with the file while the view is current,
// deletes the view: the writer's result, 1 without writer, 0 when nothing
// ran (null file, no table formats, a failed build). The view is deleted
// also when the writer throws.
int Print_With_Beam_View(std::FILE* file, const BeamViewSource* source, const BeamViewWriter& writer, int argument);

// The new view (current when none was), or null: a null source, a null
// handle from an enumerator or a refused member fails the whole build, and
// nothing of it is left.
std::unique_ptr<BORT3DView> Build_Beam_View(const BeamViewSource* source);

// 1 when a view was deleted (the globals that held it are cleared), 0 for null.
int Delete_Beam_View(std::unique_ptr<FEViewPart> view);

// Loads the table formats from "BORTTAB.DEF" in the program folder, once per
// run; the answer of that one load is kept (a failed load stays false).
bool Load_Table_Formats();

// Node code of a support or condition node: section start n + 64, end n + 65,
// 32 elsewhere or without section number.
std::int32_t Beam_Node_Code(std::int32_t sectionNumber, double t);

// Back to the state at start: no view, table formats not tried. For tests.
void Reset_Beam_View_State();
