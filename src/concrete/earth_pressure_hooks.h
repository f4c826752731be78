/*
 * Each helper picks the hook group of a record kind through a pointer to member, so one template
 * serves items, layers, geometry and the model itself. A null hooks pointer and an empty function
 * both count as no hook. Init, copy and after-read then set the user word to 0, while write and
 * free do nothing.
 */
#pragma once
// Running the optional hooks of the earth-pressure records: shared by the
// model's set-up, copy and release and by its data file.

#include "concrete/earth_pressure_model.h"

namespace earth_pressure_detail {

template <class Record>
void run_init(Record& r, const EarthPressureHooks* hooks, EarthPressureRecordHooks<Record> EarthPressureHooks::*kind) {
    if (hooks && (hooks->*kind).init)
        (hooks->*kind).init(r);
    else
        r.user_word = 0;
}
template <class Record>
void run_copy(Record& t, const Record& s, const EarthPressureHooks* hooks,
              EarthPressureRecordHooks<Record> EarthPressureHooks::*kind) {
    if (hooks && (hooks->*kind).copy)
        (hooks->*kind).copy(t, s);
    else
        t.user_word = 0;
}
// Without an after-read hook the word becomes 0 even if an init hook had set it before.
template <class Record>
void run_after_read(Record& r, const EarthPressureHooks* hooks,
                    EarthPressureRecordHooks<Record> EarthPressureHooks::*kind) {
    if (hooks && (hooks->*kind).after_read)
        (hooks->*kind).after_read(r);
    else
        r.user_word = 0;
}
template <class Record>
void run_write(const Record& r, const EarthPressureHooks* hooks,
               EarthPressureRecordHooks<Record> EarthPressureHooks::*kind) {
    if (hooks && (hooks->*kind).write) (hooks->*kind).write(r);
}
template <class Record>
void run_free(Record& r, const EarthPressureHooks* hooks, EarthPressureRecordHooks<Record> EarthPressureHooks::*kind) {
    if (hooks && (hooks->*kind).free) (hooks->*kind).free(r);
}

}  // namespace earth_pressure_detail
