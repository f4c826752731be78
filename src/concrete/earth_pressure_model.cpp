// The earth-pressure model: soil layers from the top down with their
// parameters, two further item lists, general values and a geometry record,
// with optional hooks through which an embedding program attaches its own data
// to every record; the versioned text data file of the model, and the two
// settings records "ERDDR_VERDICHTUNG" (compaction earth pressure) and
// "ERDDR_UMLAGERUNG" (redistribution).

#include "concrete/earth_pressure_model.h"

#include "concrete/earth_pressure_hooks.h"

// The defaults are assigned before the hook runs, so the hook sees a complete record and the user
// word it sets is kept.
void Init_Earth_Pressure_Item_A(EarthPressureItemA& item, const EarthPressureHooks* hooks) {
    item = EarthPressureItemA{};
    earth_pressure_detail::run_init(item, hooks, &EarthPressureHooks::item_a);
}

void Init_Earth_Pressure_Item_B(EarthPressureItemB& item, const EarthPressureHooks* hooks) {
    item = EarthPressureItemB{};
    earth_pressure_detail::run_init(item, hooks, &EarthPressureHooks::item_b);
}

void Init_Soil_Layer(SoilLayer& item, const EarthPressureHooks* hooks) {
    item = SoilLayer{};
    earth_pressure_detail::run_init(item, hooks, &EarthPressureHooks::layer);
}

void Init_Earth_Pressure_Geometry(EarthPressureGeometry& record, const EarthPressureHooks* hooks) {
    record = EarthPressureGeometry{};
    earth_pressure_detail::run_init(record, hooks, &EarthPressureHooks::geometry);
}

// The previous content is simply overwritten without running free hooks, so a model that already
// holds hook data has to be released first, as the copy below does.
void Init_Earth_Pressure_Model(EarthPressureModel& model, int count_a, int count_b, int count_layers,
                               const EarthPressureHooks* hooks) {
    model = EarthPressureModel{};
    model.hooks = hooks;
    // A negative count is taken as 0, so -3 gives an empty list instead of a huge size after the
    // cast.
    model.items_a.resize(static_cast<std::size_t>(std::max(count_a, 0)));
    for (auto& i : model.items_a) Init_Earth_Pressure_Item_A(i, hooks);
    model.items_b.resize(static_cast<std::size_t>(std::max(count_b, 0)));
    for (auto& i : model.items_b) Init_Earth_Pressure_Item_B(i, hooks);
    model.layers.resize(static_cast<std::size_t>(std::max(count_layers, 0)));
    for (auto& i : model.layers) Init_Soil_Layer(i, hooks);
    // The model's own hook runs last and finds all three lists filled.
    earth_pressure_detail::run_init(model, hooks, &EarthPressureHooks::model);
}

void Copy_Soil_Layer(SoilLayer& target, const SoilLayer& source, const EarthPressureHooks* hooks) {
    // The user word belongs to the target's own attached data, so the plain assignment must not
    // replace it. With 7 in the target and 9 in the source, the copy hook sees 7 and 9; without a
    // copy hook the target ends with 0.
    const int word = target.user_word;
    target = source;
    target.user_word = word;
    earth_pressure_detail::run_copy(target, source, hooks, &EarthPressureHooks::layer);
}

void Copy_Earth_Pressure_Geometry(EarthPressureGeometry& target, const EarthPressureGeometry& source,
                                  const EarthPressureHooks* hooks) {
    // Same rule as for a soil layer: the target keeps its own word until the copy hook has run.
    const int word = target.user_word;
    target = source;
    target.user_word = word;
    earth_pressure_detail::run_copy(target, source, hooks, &EarthPressureHooks::geometry);
}

void Free_Soil_Layer(SoilLayer& item, const EarthPressureHooks* hooks) {
    // The hook runs before the word is cleared, because it may need the word to find its data.
    earth_pressure_detail::run_free(item, hooks, &EarthPressureHooks::layer);
    item.user_word = 0;
}

void Free_Earth_Pressure_Geometry(EarthPressureGeometry& record, const EarthPressureHooks* hooks) {
    earth_pressure_detail::run_free(record, hooks, &EarthPressureHooks::geometry);
}

// The item hooks run while the lists are still intact; the model's hook follows when they are
// already empty. The general values and the hooks pointer stay as they are, so the model can be
// filled again.
void Free_Earth_Pressure_Items(EarthPressureModel& model) {
    const EarthPressureHooks* hooks = model.hooks;
    for (auto& i : model.items_a) earth_pressure_detail::run_free(i, hooks, &EarthPressureHooks::item_a);
    for (auto& i : model.items_b) earth_pressure_detail::run_free(i, hooks, &EarthPressureHooks::item_b);
    for (auto& i : model.layers) earth_pressure_detail::run_free(i, hooks, &EarthPressureHooks::layer);
    model.items_a.clear();
    model.items_b.clear();
    model.layers.clear();
    if (hooks && hooks->model.free)
        hooks->model.free(model);
    else
        model.user_word = 0;
}

// A null pointer is accepted and ignored.
void Free_Earth_Pressure_Model(EarthPressureModel* model) {
    if (model) Free_Earth_Pressure_Items(*model);
}

void Copy_Earth_Pressure_Model(EarthPressureModel& target, const EarthPressureModel& source) {
    // Copying a model onto itself must stop here, since the release below would empty the source
    // as well.
    if (&target == &source) return;
    // Releases with the target's old hooks, before those of the source take their place.
    Free_Earth_Pressure_Items(target);
    const EarthPressureHooks* hooks = source.hooks;
    // Builds as many records as the source has and runs the init hooks, so each target record gets
    // a user word of its own.
    Init_Earth_Pressure_Model(target, source.count_a(), source.count_b(), source.count_layers(), hooks);
    const int word = target.user_word;
    // The fresh records are set aside only for their user words, which the assignment of the whole
    // source would overwrite.
    const auto a = std::move(target.items_a);
    const auto b = std::move(target.items_b);
    const auto l = std::move(target.layers);
    // Brings over the lists, the general values and the hooks pointer together. The lists set
    // aside were sized from the source's counts, so the same index fits both in the loops below.
    target = source;
    target.user_word = word;
    for (std::size_t i = 0; i < target.items_a.size(); ++i) {
        target.items_a[i].user_word = a[i].user_word;
        earth_pressure_detail::run_copy(target.items_a[i], source.items_a[i], hooks, &EarthPressureHooks::item_a);
    }
    for (std::size_t i = 0; i < target.items_b.size(); ++i) {
        target.items_b[i].user_word = b[i].user_word;
        earth_pressure_detail::run_copy(target.items_b[i], source.items_b[i], hooks, &EarthPressureHooks::item_b);
    }
    for (std::size_t i = 0; i < target.layers.size(); ++i) {
        target.layers[i].user_word = l[i].user_word;
        earth_pressure_detail::run_copy(target.layers[i], source.layers[i], hooks, &EarthPressureHooks::layer);
    }
    // The model's copy hook comes last, when all its items have been copied.
    earth_pressure_detail::run_copy(target, source, hooks, &EarthPressureHooks::model);
}

// Every function becomes empty, so the records are then treated as if no hooks were given.
void Clear_Earth_Pressure_Hooks(EarthPressureHooks& hooks) { hooks = EarthPressureHooks{}; }
