#pragma once
// Deflection checks of one beam point, both design codes: the limit record of
// the point's bar (reference length, limit denominators l/n of the span or
// the cantilever), the point's smallest and largest deflection against the
// limit of the criterion the run has set (instantaneous / part A, final /
// part B, net final / quasi-permanent), folded into the point's result
// values.
//
// Result values written (mm, utilisation last):
//   DIN EN 1995 (11): w_inst min, max, limit; w_fin min, max, limit;
//                     w_net,fin min, max, limit, precamber; utilisation.
//   DIN 1052 rare (7): part A min, max, limit; part B min, max, limit; utilisation.
//   DIN 1052 quasi-permanent (5): min, max, limit, precamber, utilisation.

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

// Folds one evaluation into the eleven values of the DIN EN 1995 point; the
// caller's `first` is 0 before the first fold.
void NchwEC5_Update_Deflection_Record(DeflectionPointRecord& record, const DeflectionCheckResult& result,
                                      int& first);

// The checks the deflection runs call (kind is not used). 1 when the point
// was checked.
int NchwEC5_Check_Deflection(int kind, DeflectionPointRecord& record, const PointCheckParams& params);
int Nchw1052_Check_Deflection_Rare(int kind, DeflectionPointRecord& record, const PointCheckParams& params);
int Nchw1052_Check_Deflection_Quasi(int kind, DeflectionPointRecord& record, const PointCheckParams& params);
// By check type (122, 123, 222), as the runs' table takes it.
int Check_Deflection_By_Type(int type, DeflectionPointRecord& record, const PointCheckParams& params);
