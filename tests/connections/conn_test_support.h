#pragma once
// The design code of a parameterised test case, switched through the
// shared ScopedDesignCode.

#include <string>

#include "conn_test_util.h"

enum class Code { kEc5, kDin1052 };

inline std::string Code_Name(Code c) { return c == Code::kEc5 ? "EC5" : "DIN1052"; }

class DesignCodeScope : public ScopedDesignCode {
public:
    explicit DesignCodeScope(::Code code, int annex_rules = 1)
        : ScopedDesignCode(code == ::Code::kEc5 ? EC5 : DIN1052, annex_rules) {}
};
