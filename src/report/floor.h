#pragma once

#include <cstddef>
// The system part of floors: the sections of a solid-timber floor, or of a
// CLT floor with the effective stiffnesses of its product per width of the
// floor strip, cold and after charring; then supports, actions and check
// options.

class KavStream;
struct CltProduct;
struct ComponentSettings;

// The CLT product of the floor (a user record gets its layer positions on
// a copy); false when there is none.
bool Floor_Clt_Product(const ComponentSettings& cs, CltProduct& out);

int Dru_Print_System_Clt_Floor(KavStream* file);
