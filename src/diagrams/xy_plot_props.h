#pragma once
// The property set of an XY plot of the result view: the plotted part, the
// selection list whose current row chooses the plotted component, a tree of
// that selection built on demand, and an optional user function.

#include <cstdint>
#include <memory>
#include <string>

class Geometric;
class ViewSelectionList;
class ViewTree;

class XYPlotProps {
public:
    using UserFunction = int (*)(int value, int userValue);

    std::string name;
    std::int32_t flags = 0;  // 0x1 set by the creator, cleared by every change
    std::int32_t kind = 0;
    Geometric* part = nullptr;               // not owned
    ViewSelectionList* selection = nullptr;  // not owned
    UserFunction userFunction = nullptr;
    std::int32_t userValue = 0;

    XYPlotProps(const char* name, std::int32_t flags, std::int32_t kind);
    // Copies start without a tree.
    XYPlotProps(const XYPlotProps& other);
    XYPlotProps& operator=(const XYPlotProps& other);
    ~XYPlotProps();

    void setName(const char* name);
    // Null arguments are refused and reported; false then.
    bool update(Geometric* part, ViewSelectionList* selection);
    bool update(Geometric* part);
    bool update(ViewSelectionList* selection);
    void recalc(std::int32_t force);
    void invalidate() { flags &= ~1; }
    // Null without selection; else the kept tree (built with short and long
    // names when there is none).
    ViewTree* selectionTree();
    bool hasTree() const { return tree_ != nullptr; }
    int callUserFunction(int value) const;

private:
    void dropTree();
    std::unique_ptr<ViewTree> tree_;
};
