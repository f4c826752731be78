#pragma once
// What a settings sheet closed with OK hands back: the stored settings with
// only those values replaced that the user changed on the sheet, or that
// follow from a change of the user's. A value the sheet merely shows
// corrected or derived (a clamped lamella thickness, a k_h of the code, a
// k2 from the board) while the user left it alone stays as the component
// has it.

#include "model/settings.h"

// Three states of the same settings, all in stored units: `stored` as the
// component holds them, `unedited` as the sheet would hand them back had
// the user touched nothing (its corrections and derivations applied),
// `edited` as the sheet hands them back now. Every value in which `edited`
// differs from `unedited` is taken from `edited`; every other one from
// `stored`. Arrays and the parts' materials are merged value by value; an
// own CLT product is taken whole when any of its values changed.
ComponentSettings Merge_Settings_Edit(const ComponentSettings& stored, const ComponentSettings& unedited,
                                      const ComponentSettings& edited);

// Whether two CLT products are the same in every value.
bool Same_Clt_Product(const CltProduct& a, const CltProduct& b);
