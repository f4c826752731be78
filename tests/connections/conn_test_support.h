#pragma once
// Design-code switch for the connection tests: DIN EN 1995-1-1 with the
// German annex rules through an EC5 block of the test's own, or DIN 1052
// with no block.

#include <string>

#include "connections/conn_messages.h"
#include "nad/nad_ec5.h"

enum class Code { kEc5, kDin1052 };

inline std::string Code_Name(Code c) { return c == Code::kEc5 ? "EC5" : "DIN1052"; }

class DesignCodeScope {
public:
    explicit DesignCodeScope(Code code, int annex_rules = 1) {
        Nad_Init_EC5_Block(&block_);
        block_.code = annex_rules;
        Design_EC5_Nad_Params = code == Code::kEc5 ? &block_ : nullptr;
        Reset_Connection_Code_Lists();
    }
    ~DesignCodeScope() { Design_EC5_Nad_Params = nullptr; }
    DesignCodeScope(const DesignCodeScope&) = delete;
    DesignCodeScope& operator=(const DesignCodeScope&) = delete;
    NadEC5Params& block() { return block_; }

private:
    NadEC5Params block_{};
};
