#pragma once
// Switches the design code for the lifetime of a test scope: DIN EN 1995-1-1
// with a local national-annex block, or DIN 1052 (no block). The code is a
// setting of the test's own, bound as the component's would be.

#include "nad/design_code.h"
#include "nad/nad_ec5.h"

class DesignCode {
public:
    explicit DesignCode(bool ec5) : norm_(ec5 ? 1 : 0), kept_(Bind_Design_Code_Setting(&norm_)) {
        Nad_Init_EC5_Block(&block_);
        Design_EC5_Nad_Params = ec5 ? &block_ : nullptr;
    }
    ~DesignCode() {
        Design_EC5_Nad_Params = nullptr;
        Bind_Design_Code_Setting(kept_);
    }
    DesignCode(const DesignCode&) = delete;
    DesignCode& operator=(const DesignCode&) = delete;
    NadEC5Params& annex() { return block_; }

private:
    int norm_;
    const int* kept_;
    NadEC5Params block_{};
};
