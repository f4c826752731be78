#pragma once
// The section kind a bar of a built-up section is computed with.

struct ComponentSettings;
struct TimberElement;

// A web with one doubling (kind 1) may go without its doubling in a bar (the
// bar's `doubling` 0): the bar is then the web alone (kind 0). Every other
// bar, and a missing element, has the component's kind.
int Bar_Section_Kind(const ComponentSettings& c, const TimberElement* e);
