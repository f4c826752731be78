#pragma once
// Typed collection readers (included from cltn.h).

#include "objects/streams.h"

template <class C>
std::unique_ptr<C> readCltnTextAs(std::istream& is) {
    std::unique_ptr<Thing> t = readObjectText(is);
    if (!t) return nullptr;
    if (!t->castdown(C::Class_Desc())) {
        Mark_Text_Failed(is);
        return nullptr;
    }
    return std::unique_ptr<C>(static_cast<C*>(t.release()));
}

template <class C>
std::unique_ptr<C> readCltnBinaryAs(std::streambuf& sb) {
    std::unique_ptr<Thing> t = readObjectBinary(sb);
    if (!t) return nullptr;
    if (!t->castdown(C::Class_Desc())) {
        Bin_IO_Ok = 0;
        return nullptr;
    }
    return std::unique_ptr<C>(static_cast<C*>(t.release()));
}
