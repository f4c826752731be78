// The property set of an XY plot of the result view: the plotted part, the
// selection list whose current row chooses the plotted component, a tree of
// that selection built on demand, and an optional user function.

#include "diagrams/xy_plot_props.h"

#include "diagrams/view_lists.h"
#include "diagrams/view_trees.h"
#include "objects/errors.h"

namespace {
// A null part or selection is refused and reported without ending the program.
void Report_Null() { Report_Null_Argument("XYPlotProps::update(...)"); }
}  // namespace

XYPlotProps::XYPlotProps(const char* name_, std::int32_t flags_, std::int32_t kind_)
    : name(name_ ? name_ : ""), flags(flags_), kind(kind_) {}

XYPlotProps::XYPlotProps(const XYPlotProps& other)
    : name(other.name), flags(other.flags), kind(other.kind), part(other.part), selection(other.selection),
      userFunction(other.userFunction), userValue(other.userValue) {}

XYPlotProps& XYPlotProps::operator=(const XYPlotProps& other) {
    if (this == &other) return *this;
    name = other.name;
    flags = other.flags;
    kind = other.kind;
    part = other.part;
    selection = other.selection;
    userFunction = other.userFunction;
    userValue = other.userValue;
    dropTree();
    return *this;
}

XYPlotProps::~XYPlotProps() { dropTree(); }

void XYPlotProps::dropTree() { tree_.reset(); }  // the tree clears itself

void XYPlotProps::setName(const char* text) { name = text ? text : ""; }

bool XYPlotProps::update(Geometric* part_, ViewSelectionList* selection_) {
    if (!part_ || !selection_) {
        Report_Null();
        return false;
    }
    if (selection_ != selection) dropTree();
    flags &= ~1;
    part = part_;
    selection = selection_;
    return true;
}

bool XYPlotProps::update(Geometric* part_) {
    if (!part_) {
        Report_Null();
        return false;
    }
    flags &= ~1;
    part = part_;
    return true;
}

bool XYPlotProps::update(ViewSelectionList* selection_) {
    if (!selection_) {
        Report_Null();
        return false;
    }
    if (selection_ != selection) dropTree();
    flags &= ~1;
    selection = selection_;
    return true;
}

void XYPlotProps::recalc(std::int32_t) {
    if (part && selection) flags &= ~1;
}

ViewTree* XYPlotProps::selectionTree() {
    if (!selection) return nullptr;
    if (!tree_) tree_ = selection->buildTree(SHOW_SHORT_NAMES | SHOW_LONG_NAMES);
    return tree_.get();
}

int XYPlotProps::callUserFunction(int value) const { return userFunction ? userFunction(value, userValue) : 1; }
