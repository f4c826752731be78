// The versioned text data file of the earth-pressure model and the two
// settings sections stored beside it.
#include "concrete/earth_pressure_model.h"

#include "base/versioned_files.h"
#include "concrete/earth_pressure_hooks.h"

namespace {

// Field lists: each record's fields in file order with the data version they
// came with and the value an older file gives them.
template <class Visitor>
void item_a_fields(EarthPressureItemA& r, Visitor& v) {
    // The order of these calls is the order of the fields in the file. Writer and Reader both walk
    // this one list, so moving or inserting a call changes the format for both. A file of version
    // 1.10, for instance, has no a_17, and the item then gets -1.
    v(r.a_1, 0, -1); v(r.a_2, 0, -1); v(r.a_3, 0, -1); v(r.a_4, 0, 45); v(r.a_5, 0, 0);
    v(r.a_6, 0, 0); v(r.a_7, 0, 0); v(r.a_8, 0, 0); v(r.a_9, 0, 0); v(r.a_10, 0, 0); v(r.a_11, 0, 0);
    v(r.a_12, 1.18, 0); v(r.a_13, 0, 0); v(r.a_14, 0, 1);
    v(r.a_15, 1.22, 0); v(r.a_16, 1.22, 0); v(r.a_17, 1.12, -1);
}

template <class Visitor>
void item_b_fields(EarthPressureItemB& r, Visitor& v) {
    v(r.b_1, 0, 0); v(r.b_2, 0, 0); v(r.b_3, 0, 0); v(r.b_4, 0, 25); v(r.b_5, 0, 0);
}

template <class Visitor>
void layer_fields(SoilLayer& r, Visitor& v) {
    // The fallback need not equal the default of a new layer: s_14 starts at 0.5 in a fresh
    // SoilLayer, but a file older than 1.19 gives it -1.
    v(r.thickness, 0, 0); v(r.s_2, 0, 30); v(r.s_3, 0, 20); v(r.s_4, 0, 10); v(r.s_5, 0, 0); v(r.s_6, 0, -1);
    v(r.s_7, 0, 2.0 / 3.0); v(r.s_8, 0, 2.0 / 3.0); v(r.s_9, 1.25, 99); v(r.s_10, 1.25, 0); v(r.s_11, 1.16, 0);
    v(r.s_12, 0, 0); v(r.s_13, 0, -1); v(r.s_14, 1.19, -1); v(r.s_15, 0, -1); v(r.s_16, 1.17, 1);
}

template <class Visitor>
void general_head_fields(EarthPressureModel& m, Visitor& v) {
    // These three stand between the first item list and the count of the second, apart from the
    // other general values, so they need a list of their own.
    v(m.general_1, 1.23, 0); v(m.general_2, 1.23, 0); v(m.general_3, 1.23, 19);
}

template <class Visitor>
void general_level_fields(EarthPressureModel& m, Visitor& v) {
    // Kept apart from the tail fields because the writer ends the line between the two groups.
    v(m.top_level, 0, 0); v(m.general_4, 0, 0);
}

template <class Visitor>
void general_tail_fields(EarthPressureModel& m, Visitor& v) {
    // general_17 is 1 for files older than 1.13, although a new model starts with 2. general_11 is
    // not stored and so has no entry; after a read it holds its default of 0.
    v(m.water_level, 0, 100); v(m.general_5, 0, 0); v(m.active_share, 0, 1); v(m.general_6, 1.26, 1);
    v(m.general_7, 1.15, 1); v(m.general_8, 1.15, 1); v(m.general_9, 0, -1); v(m.general_10, 0, 0);
    v(m.general_12, 0, 0); v(m.general_13, 1.11, 1); v(m.general_14, 0, 30); v(m.general_15, 0, 0);
    v(m.general_16, 1.14, 0); v(m.general_17, 1.13, 1); v(m.general_18, 1.17, 1);
}

template <class Visitor>
void geometry_fields(EarthPressureGeometry& g, Visitor& v) {
    v(g.g_1, 1.1, 0); v(g.g_2, 0, 10); v(g.g_3, 1.21, 0); v(g.g_4, 1.21, -1); v(g.g_5, 1.24, -1);
    v(g.g_6, 1.13, -1); v(g.g_7, 1.17, -1);
}

// The version and fallback arguments are ignored, since every field is written in the current
// format. The overloads take the type code from the member's own type, so changing a member
// between int and double also changes its code in the file. Errors are collected, and a list once
// begun runs to its end.
struct Writer {
    int rc = 0;
    void operator()(double& x, double, double) { rc |= Write_Data_Field(x, 'd'); }
    void operator()(int& x, double, double) { rc |= Write_Data_Field(x, 'i'); }
};

// After the first failure every further call does nothing, so a whole field list can be run and rc
// checked once behind it.
struct Reader {
    int rc = 0;
    void operator()(double& x, double since, double fallback) {
        if (!rc) rc = Read_Data_Field(x, 'd', since, fallback);
    }
    void operator()(int& x, double since, double fallback) {
        if (!rc) rc = Read_Data_Field(x, 'i', since, fallback);
    }
};

// The general values of a new model (no items, hooks kept).
void reset_general(EarthPressureModel& m) {
    // Assigning a fresh model would also set the hooks pointer to null, so it is saved and put
    // back.
    const EarthPressureHooks* hooks = m.hooks;
    m = EarthPressureModel{};
    m.hooks = hooks;
}

}  // namespace

int Write_Earth_Pressure_Model(std::FILE* file, const EarthPressureModel& source,
                               const EarthPressureGeometry& geometry_in) {
    if (!file) return 1;
    // The field lists take references; the written records are copies.
    EarthPressureModel m = source;
    EarthPressureGeometry g = geometry_in;
    const EarthPressureHooks* hooks = source.hooks;
    Writer w;
    // Gates each step, so that after an error no further record, line end or hook follows.
    auto ok = [&w] { return w.rc == 0; };
    w.rc |= Begin_Write_Data(file, Earth_Pressure_Data_Version);
    if (ok()) w(m.kind, 0, 0);
    if (ok()) w.rc |= Write_Data_Newline();
    // The writer takes a non-const reference, so the count needs a variable; it is reused for the
    // other two lists.
    int count = m.count_a();
    if (ok()) w(count, 0, 0);
    for (std::size_t i = 0; ok() && i < m.items_a.size(); ++i) {
        item_a_fields(m.items_a[i], w);
        if (ok()) w.rc |= Write_Data_Newline();
        // The hook gets the caller's own record, not the local copy. Its output follows the
        // record's line, and the reader calls the after-read hook at the same place, so that hook
        // must consume just what this one wrote.
        if (ok()) earth_pressure_detail::run_write(source.items_a[i], hooks, &EarthPressureHooks::item_a);
    }
    if (ok()) w.rc |= Write_Data_Newline();
    if (ok()) general_head_fields(m, w);
    count = m.count_b();
    if (ok()) w(count, 0, 0);
    for (std::size_t i = 0; ok() && i < m.items_b.size(); ++i) {
        item_b_fields(m.items_b[i], w);
        if (ok()) w.rc |= Write_Data_Newline();
        if (ok()) earth_pressure_detail::run_write(source.items_b[i], hooks, &EarthPressureHooks::item_b);
    }
    if (ok()) w.rc |= Write_Data_Newline();
    count = m.count_layers();
    if (ok()) w(count, 0, 0);
    for (std::size_t i = 0; ok() && i < m.layers.size(); ++i) {
        layer_fields(m.layers[i], w);
        if (ok()) w.rc |= Write_Data_Newline();
        if (ok()) earth_pressure_detail::run_write(source.layers[i], hooks, &EarthPressureHooks::layer);
    }
    if (ok()) w.rc |= Write_Data_Newline();
    if (ok()) general_level_fields(m, w);
    if (ok()) w.rc |= Write_Data_Newline();
    if (ok()) general_tail_fields(m, w);
    if (ok()) w.rc |= Write_Data_Newline();
    // The model's hook output comes before the geometry fields; the reader keeps the same order.
    if (ok()) earth_pressure_detail::run_write(source, hooks, &EarthPressureHooks::model);
    if (ok()) geometry_fields(g, w);
    if (ok()) w.rc |= Write_Data_Newline();
    if (ok()) earth_pressure_detail::run_write(geometry_in, hooks, &EarthPressureHooks::geometry);
    return ok() ? 0 : 1;
}

namespace {
// A count of the file, bounded.
int read_count(int& count) {
    // Zero is a valid count and gives an empty list. 10000 is accepted, 10001 and -1 are refused,
    // so a damaged count cannot make the loops append records without limit.
    if (Read_Data_Field(count, 'i', 0, 0)) return 1;
    return count < 0 || count > Earth_Pressure_Max_Items ? 1 : 0;
}
}  // namespace

int Read_Earth_Pressure_Model(std::FILE* file, EarthPressureModel& m, EarthPressureGeometry& g,
                              const EarthPressureHooks* hooks) {
    // If this fails, the model and the geometry are still as the caller passed them.
    if (Begin_Read_Data(file, Earth_Pressure_Data_Version) != 0) return 1;
    // The old items must be released before the hooks pointer is replaced, because they belong to
    // the hooks the model has held so far. The model must therefore be initialised before it is
    // passed in.
    Free_Earth_Pressure_Items(m);
    m.hooks = hooks;
    reset_general(m);
    earth_pressure_detail::run_init(m, hooks, &EarthPressureHooks::model);
    Reader r;
    // Files older than 1.27 have no kind and give 0.
    r(m.kind, 1.27, 0);
    if (r.rc) return 1;
    int count = 0;
    if (read_count(count)) return 1;
    for (int i = 0; i < count; ++i) {
        EarthPressureItemA& item = m.items_a.emplace_back();
        // Defaults and the init hook come first, then the stored fields overwrite the defaults,
        // and the after-read hook sees the finished record.
        Init_Earth_Pressure_Item_A(item, hooks);
        item_a_fields(item, r);
        // The half-read item stays in the list, so a later release of the model still runs its
        // free hook.
        if (r.rc) return 1;
        earth_pressure_detail::run_after_read(item, hooks, &EarthPressureHooks::item_a);
    }
    general_head_fields(m, r);
    // The field error is tested first, so no count is read from a stream that has already failed.
    if (r.rc || read_count(count)) return 1;
    for (int i = 0; i < count; ++i) {
        EarthPressureItemB& item = m.items_b.emplace_back();
        Init_Earth_Pressure_Item_B(item, hooks);
        item_b_fields(item, r);
        if (r.rc) return 1;
        earth_pressure_detail::run_after_read(item, hooks, &EarthPressureHooks::item_b);
    }
    if (read_count(count)) return 1;
    for (int i = 0; i < count; ++i) {
        SoilLayer& item = m.layers.emplace_back();
        Init_Soil_Layer(item, hooks);
        layer_fields(item, r);
        if (r.rc) return 1;
        earth_pressure_detail::run_after_read(item, hooks, &EarthPressureHooks::layer);
    }
    // One check behind both lists is enough, because the reader skips everything after a failure.
    general_level_fields(m, r);
    general_tail_fields(m, r);
    if (r.rc) return 1;
    earth_pressure_detail::run_after_read(m, hooks, &EarthPressureHooks::model);
    // The geometry is touched only once the whole model has been read; an earlier failure leaves
    // it unchanged.
    Init_Earth_Pressure_Geometry(g, hooks);
    geometry_fields(g, r);
    if (r.rc) return 1;
    earth_pressure_detail::run_after_read(g, hooks, &EarthPressureHooks::geometry);
    return 0;
}

// ---- the two settings sections -------------------------------------------------

void Init_Compaction_Settings(CompactionSettings& s) { s = CompactionSettings{}; }
void Copy_Compaction_Settings(CompactionSettings& target, const CompactionSettings& source) { target = source; }
// The settings are plain values and own nothing, so there is nothing to release and the result is
// 0.
int Free_Compaction_Settings(CompactionSettings&) { return 0; }

// The section name goes out as a comment, followed by the structure version and the fields. All
// the calls are made even after an error, so the record is ended in every case, and the collected
// codes become 0 or 1.
int Write_Compaction_Settings(const CompactionSettings& s) {
    int rc = Write_Data_Comment("ERDDR_VERDICHTUNG");
    rc |= Write_Structure_Version(1.0);
    rc |= Write_Data_Field(s.on, 'i');
    rc |= Write_Data_Field(s.c_2, 'd');
    rc |= Write_Data_Field(s.c_3, 'i');
    rc |= Write_Data_Field(s.c_4, 'd');
    rc |= Write_Data_Field(s.c_5, 'd');
    rc |= Write_Data_Field(s.c_6, 'd');
    End_Data_Record();
    return rc ? 1 : 0;
}

int Read_Compaction_Settings(CompactionSettings& s) {
    if (Read_Data_Version(1.0) != 0) {
        // The version is popped on this path too, as it is after a full read, so that each read
        // call is matched by one pop.
        Pop_Data_Version();
        return 1;
    }
    // The switch is read as a field of its own so that a failed read is told
    // apart from a switch that is on.
    int rc = Read_Data_Field(s.on, 'i', 0, 0);
    // The field order must match the writer's. After a failure the remaining fields are not read
    // and keep the values the caller had in them, so set defaults beforehand if they matter.
    if (!rc) rc = Read_Data_Field(s.c_2, 'd', 0, 0);
    if (!rc) rc = Read_Data_Field(s.c_3, 'i', 0, 0);
    if (!rc) rc = Read_Data_Field(s.c_4, 'd', 0, 0);
    if (!rc) rc = Read_Data_Field(s.c_5, 'd', 0, 0);
    if (!rc) rc = Read_Data_Field(s.c_6, 'd', 0, 0);
    Pop_Data_Version();
    return rc ? 1 : 0;
}

void Init_Redistribution_Settings(RedistributionSettings& s) { s = RedistributionSettings{}; }
void Copy_Redistribution_Settings(RedistributionSettings& target, const RedistributionSettings& source) {
    target = source;
}
int Free_Redistribution_Settings(RedistributionSettings&) { return 0; }

// Built like the compaction section, with its own name and only two fields; a change to the fields
// has to be made in the reader as well.
int Write_Redistribution_Settings(const RedistributionSettings& s) {
    int rc = Write_Data_Comment("ERDDR_UMLAGERUNG");
    rc |= Write_Structure_Version(1.0);
    rc |= Write_Data_Field(s.on, 'i');
    rc |= Write_Data_Field(s.factor, 'd');
    End_Data_Record();
    return rc ? 1 : 0;
}

int Read_Redistribution_Settings(RedistributionSettings& s) {
    if (Read_Data_Version(1.0) != 0) {
        Pop_Data_Version();
        return 1;
    }
    // If the switch cannot be read, the factor keeps the caller's value, and the version is still
    // popped below.
    int rc = Read_Data_Field(s.on, 'i', 0, 0);
    if (!rc) rc = Read_Data_Field(s.factor, 'd', 0, 0);
    Pop_Data_Version();
    return rc ? 1 : 0;
}
