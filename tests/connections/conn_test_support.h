#pragma once
// The design code of a parameterised test case, switched through the
// shared ScopedDesignCode.

#include <cmath>
#include <string>

#include "conn_test_util.h"

enum class Code { kEc5, kDin1052 };

inline std::string Code_Name(Code c) { return c == Code::kEc5 ? "EC5" : "DIN1052"; }

class DesignCodeScope : public ScopedDesignCode {
public:
    explicit DesignCodeScope(::Code code, int annex_rules = 1)
        : ScopedDesignCode(code == ::Code::kEc5 ? EC5 : DIN1052, annex_rules) {}
};

// Embedding strength of solid softwood for nails without predrilling,
// 0.082 rho d^-0.3, and the yield moment of a round fastener, 0.3 fu d^2.6.
inline double Fh_Nail(double rho, double d) { return 0.082 * rho * std::pow(d, -0.3); }
inline double My_Round(double fu, double d) { return 0.3 * fu * std::pow(d, 2.6); }

// How the governing failure mode is chosen: the exact methods of the two
// codes, and the plain minimum of design values.
enum class Flavour { kEc5, kDin1052, kPlain };
inline Flavour Exact(Code c) { return c == Code::kEc5 ? Flavour::kEc5 : Flavour::kDin1052; }
