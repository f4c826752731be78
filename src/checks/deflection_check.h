#pragma once
// Deflection checks of one beam point, both design codes: the limit record of
// the point's bar (reference length, limit denominators l/n of the span or
// the cantilever), the point's smallest and largest deflection against the
// limit of the criterion the run has set (instantaneous / part A, final /
// part B, net final / quasi-permanent), folded into the point's result by
// criterion (`DeflectionPointRecord`, whose `Values` lay it out as the
// result values: DIN EN 1995 11, DIN 1052 rare 7, quasi-permanent 5).

#include "checks/point_records.h"
#include "sections/timber_stresses.h"

struct BeamBar;

// The limit record of a bar: reference length (the span containing the bar
// when the bar's reference length is automatic or not positive, else the
// bar's own), the three denominators of the span or, for a cantilever
// element, of the cantilever, both groups alike, precambers 0; flags the
// criterion with 0x2000000 (DIN 1052) or 0x6000000 (DIN EN 1995). 0 when the
// bar or its element is missing.
inline constexpr int DEFLECTION_EC5_RECORD = 0x4000000;
// The only filler of the record; the checks below call it for the main beam
// of a beam with lateral reinforcements (side 1) and for the bar of a
// built-up section or floor.
int Fill_Deflection_Limit_Record(int criterion, const BeamBar* bar, bool ec5, DeflectionCheckParams& record);

// Folds one evaluation into the group of its criterion of a DIN EN 1995
// point (w_inst: largest limit; w_fin, w_net,fin: smallest limit; the
// precamber with w_net,fin); the caller's `first` is 0 before the first fold.
void NchwEC5_Update_Deflection_Record(DeflectionPointRecord& record, const DeflectionCheckResult& result,
                                      int& first);

// The checks the deflection runs call: the point's result cleared and
// filled by the criterion of `params`. 1 when the point was checked.
int NchwEC5_Check_Deflection(DeflectionPointRecord& record, const PointCheckParams& params);
int Nchw1052_Check_Deflection_Rare(DeflectionPointRecord& record, const PointCheckParams& params);
int Nchw1052_Check_Deflection_Quasi(DeflectionPointRecord& record, const PointCheckParams& params);
// By check type (122, 123, 222), as the runs' table takes it.
int Check_Deflection_By_Type(int type, DeflectionPointRecord& record, const PointCheckParams& params);
