#pragma once
// Unprotected steel in the standard fire: the temperature of a member after
// t minutes and the reduction of its yield strength at that temperature
// (DIN EN 1993-1-2 with the standard temperature-time curve of DIN EN
// 1991-1-2). The steel plates of a reinforced timber beam in fire take
// their strength from here.

// The section factor A_m/V [1/m] of a flat steel plate h × t [mm] beside a
// timber beam: its outer face and both edges are exposed, the inner face
// lies on the timber.
double Plate_Section_Factor(double h_mm, double t_mm);

// Gas temperature of the standard fire after t minutes (DIN EN 1991-1-2,
// (3.4)): 20 + 345 log10(8 t + 1) [°C].
double Standard_Fire_Gas_Temperature(double t_minutes);

// Specific heat of carbon steel at theta [°C] (DIN EN 1993-1-2, 3.4.1.2),
// J/(kg K).
double Steel_Specific_Heat(double theta);

// Temperature [°C] of an unprotected steel member of section factor A_m/V
// [1/m] after t minutes of the standard fire, by the steps of DIN EN
// 1993-1-2, 4.2.5.1 (4.25): Δθ = k_sh (A_m/V) / (c_a ρ_a) h_net Δt with
// k_sh = 1, ρ_a = 7850 kg/m³, Δt = 5 s and h_net of DIN EN 1991-1-2, 3.1:
// α_c = 25 W/(m² K), emissivities ε_m = 0.7 (DIN EN 1993-1-2, 2.2) and
// ε_f = 1.0, configuration factor 1.0; from 20 °C.
double Unprotected_Steel_Temperature(double section_factor, double t_minutes);

// k_y,θ, the reduction of the effective yield strength of carbon steel at
// theta [°C] (DIN EN 1993-1-2, Table 3.1), linear between the table's rows.
double Steel_Yield_Reduction(double theta);

// k_E,θ, the reduction of the slope of the linear elastic range (the
// modulus) of carbon steel at theta [°C] (DIN EN 1993-1-2, Table 3.1),
// linear between the table's rows.
double Steel_Modulus_Reduction(double theta);
