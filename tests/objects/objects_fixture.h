#pragma once
// Shared set-up of the object framework tests: the classes are registered,
// the binary ok flag is set, process exits are intercepted.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "objects/errors.h"
#include "objects/startup.h"
#include "objects/streams.h"
#include "platform/process.h"

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Register_Object_Classes();
        Reset_Bin_IO_Ok();
        Intercept_Process_Exit();
    }
    void TearDown() override {
        Reset_Bin_IO_Ok();
        Set_Process_Exit_Handler({});
    }
};

template <class T>
Element W(T* p) {
    return reinterpret_cast<Element>(p);
}

// Bytes of a text as an unsigned-char-safe string.
inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}
