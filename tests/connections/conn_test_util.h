#pragma once
// Switches the design code for one test: DIN EN 1995-1-1 with an EC5 block
// of the defaults (German annex rules on unless asked otherwise), or DIN 1052.

#include <cmath>
#include <numbers>

#include "connections/conn_messages.h"
#include "nad/design_code.h"
#include "nad/nad_ec5.h"

class ScopedDesignCode {
public:
    enum Code { EC5, DIN1052 };
    explicit ScopedDesignCode(Code code, int annex_rules = 1)
        : norm_(code == EC5 ? 1 : 0), kept_(Bind_Design_Code_Setting(&norm_)) {
        Nad_Init_EC5_Block(&block_);
        block_.code = annex_rules;
        Design_EC5_Nad_Params = code == EC5 ? &block_ : nullptr;
        Reset_Connection_Code_Lists();
    }
    ~ScopedDesignCode() {
        Design_EC5_Nad_Params = nullptr;
        Bind_Design_Code_Setting(kept_);
        Reset_Connection_Code_Lists();
    }
    ScopedDesignCode(const ScopedDesignCode&) = delete;
    ScopedDesignCode& operator=(const ScopedDesignCode&) = delete;
    NadEC5Params& block() { return block_; }

private:
    int norm_;
    const int* kept_;
    NadEC5Params block_{};
};

inline double Rad(double degrees) { return degrees * std::numbers::pi / 180.0; }
