#pragma once
// The load-bearing and fire checks of a CLT floor at a detail point: the
// heading with the position and the extremes of V_d and M_d, the stresses
// over the depth of the panel as a layered diagram (drawn through a hook
// until the layered-diagram writer is part of the program) and the table of
// stresses and strengths at the edges and middles of the layers.

#include <functional>

class KavStream;
struct CltUtilisationRow;
struct CltProduct;

// Draws the three columns (σ_m,d, τ_v,d, total utilisation) of the row over
// the layers of the product.
using CltDiagramHook = std::function<void(KavStream*, const CltUtilisationRow&, const CltProduct&)>;
CltDiagramHook& Clt_Point_Diagram_Hook();

void Dru_Print_Clt_Point_Check(KavStream* stream, const CltUtilisationRow& row);
