#pragma once
// The load-bearing and fire checks of a CLT floor at a detail point: the
// heading with the position and the extremes of V_d and M_d, the stresses
// over the depth of the panel as a layered diagram and the table of
// stresses and strengths at the edges and middles of the layers.

class KavStream;
struct CltUtilisationRow;
struct CltProduct;

// Draws the three columns (σ_m,d, τ_v,d, total utilisation) of the row over
// the depth of the product, the layers' edges and middles as the kinks.
// Returns the result of the last drawing attempt (0 drawn, ≥ 1 did not fit).
int Draw_Clt_Point_Diagram(KavStream* stream, const CltUtilisationRow& row, const CltProduct& product);

void Dru_Print_Clt_Point_Check(KavStream* stream, const CltUtilisationRow& row);
