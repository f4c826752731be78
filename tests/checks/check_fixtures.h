#pragma once
// Small beam models, actions and constants for the check tests.
#include <initializer_list>
#include <memory>

#include "loads/loadmodel.h"
#include "model/bars.h"

inline constexpr double kPi = 3.14159265358979323846;

// Fastener kinds as the connection checks number them.
inline constexpr int kNail = 0, kStaple = 1, kBolt = 30;

// A beam of bars with the given lengths (m) and the closing end node.
inline void Make_Beam(std::initializer_list<double> lengths) {
    Reset_Bar_List();
    BeamBar* last = nullptr;
    for (double l : lengths) {
        last = Insert_Bar(last);
        last->length = l;
    }
    last = Insert_Bar(last);  // the end node
    last->length = 0;
    Renumber_Bars();
}

// An action of the given type word, category, psi type and load duration.
inline std::unique_ptr<Einwirkung> Action(int type_word, int category, int psi_type, int duration) {
    auto a = std::make_unique<Einwirkung>();
    a->head.type_word = type_word;
    a->category = category;
    a->psi_type = psi_type;
    a->duration = duration;
    return a;
}
