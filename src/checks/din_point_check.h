#pragma once
// Load-bearing capacity of one result point to DIN 1052:2008-12, cold (check
// kind 0x100) and in fire (0x800): beams with lateral reinforcements (each
// side: left reinforcement, main beam, right reinforcement) and built-up
// sections. DIN 1052 checks no floors.
//
// The beam's design record has the characteristic strengths of the checked
// part (in fire kfi · kmod,fi · fm,k, with kmod,fi of the reduced
// properties or 1.0 with a reduced section; no tension or compression
// strength), kh of glulam (material type 3 only, min((600/h)^0.14, 1.1)),
// kcrit of the main beam (in fire on the residual section), and neither
// crack factor nor the 1.2 of glulam. The section stress calculation forms
// the residual section in fire from the record's exposure and charring depth.

#include <functional>

#include "checks/ec5_point_check.h"
#include "checks/point_records.h"

struct BeamBar;
struct BuiltUpSection;

// Method of a fire check with a fire requirement: 2 (reduced section) when
// the requirement's first value is 2, else 1 (reduced properties).
int Din1052_Fire_Method(const PointCheckParams& params);

struct Din1052PointChecker {
    // The component's values (the same reader as DIN EN 1995).
    Ec5CheckInputs in;
    // Where the main beam's last depth factor is kept; none in a run (the
    // input keeps the value the settings sheet stored).
    double* main_kh = nullptr;
    // The section of a built-up bar; false when the bar has none.
    std::function<bool(BeamBar*, BuiltUpSection&)> built_up_section;
    int Check_Point(int kind, PointCheckRecord& point, PointCheckParams& params);
};

// The beam branch (variant 0) for the point's side.
int Nchw1052_Check_Beam_Point(const Ec5CheckInputs& in, double* main_kh, int kind, PointCheckRecord& point,
                              PointCheckParams& params);

// The point check of the run, on the component's settings.
int Nchw1052_Check_Point(int kind, PointCheckRecord& point, PointCheckParams& params);
