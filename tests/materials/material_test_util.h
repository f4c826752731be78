#pragma once
// Switches the design code for the lifetime of a test scope: DIN EN 1995-1-1
// with a local national-annex block, or DIN 1052 (no block).

#include "nad/nad_ec5.h"

class DesignCode {
public:
    explicit DesignCode(bool ec5) {
        Nad_Init_EC5_Block(&block_);
        Design_EC5_Nad_Params = ec5 ? &block_ : nullptr;
    }
    ~DesignCode() { Design_EC5_Nad_Params = nullptr; }
    DesignCode(const DesignCode&) = delete;
    DesignCode& operator=(const DesignCode&) = delete;
    NadEC5Params& annex() { return block_; }

private:
    NadEC5Params block_{};
};
