#pragma once
// Compression perpendicular to the grain at the supports of the beam
// (DIN EN 1995-1-1 6.1.5 and DIN 1052 10.2.4): which part of the section
// rests on the support with its bearing width, kmod, kc,90 and fc,90,k, and
// the check of one support point whose governing result over the load
// collectives and classes stays in the check block's support arrays.
//
// The bearing values carry the material's kc,90 (the rules of the connection
// factors: DIN EN 1995 asked with l = h, DIN 1052 with l = 2 h). The check
// takes the effective contact length and k_c,90 of the support's bearing
// record (checks/bearing_support.h), evaluated once for the run: a k_c,90 the
// user entered, or the rule at that support (checks/bearing_kc90.h).

#include <array>

#include "checks/point_records.h"

struct ResultBuffer;
struct ResultBlock;

// Up to two bearing parts; the second is 0 where it does not apply. Widths
// in mm, strengths in N/mm².
struct BearingValues {
    std::array<double, 2> width{}, kmod{}, kc90{}, fc90_k{};
};

// `params` may be null (kmods 0). Always 1.
int NchwEC5_Get_Bearing_Values(const PointCheckParams* params, int bearing_part, BearingValues& out);
int Nchw1052_Get_Bearing_Values(const PointCheckParams* params, int bearing_part, BearingValues& out);

// Positions of the support results within the support store group.
enum SUPPORT_RESULT {
    SR_FORCE = 0, SR_KMOD_1, SR_KMOD_2, SR_KC90_1, SR_KC90_2, SR_FC90K_1, SR_FC90K_2, SR_FC90D_1, SR_FC90D_2,
    SR_SIGMA, SR_RESERVED, SR_WIDTH, SR_WIDTH_2, SR_CONTACT, SR_IJOIST_R, SR_UTILISATION
};

// The check of support point `index`: reads the support force (the minimum
// of the main beam's V) from `block`, the bearing record from `buffer`, and
// keeps the governing result in the block's support arrays (k_c,90 as
// taken, whether entered or not: the record says which). 0 for an index
// outside the support points.
int NchwEC5_Check_Support_Pressure(int kind, const ResultBuffer& buffer, ResultBlock& block,
                                   const PointCheckParams& params, int index);
int Nchw1052_Check_Support_Pressure(int kind, const ResultBuffer& buffer, ResultBlock& block,
                                    const PointCheckParams& params, int index);

// Fills the design-code dispatch of the model with the bearing values (eight
// outputs: widths, kmods, kc,90 and fc,90,k of both parts, without check
// parameters).
void Install_Bearing_Dispatch();

// The largest support-pressure utilisation since the last reset.
double& Support_Pressure_Max();
void Reset_Support_Pressure_Max();
// The largest bearing-pressure utilisation of the last check run.
double Max_Bearing_Utilisation();
