#pragma once
// The earth-pressure model: soil layers from the top down with their
// parameters, two further item lists, general values and a geometry record,
// with optional hooks through which an embedding program attaches its own
// data to every record; the versioned text data file of the model, and the
// two settings records "ERDDR_VERDICHTUNG" (compaction earth pressure) and
// "ERDDR_UMLAGERUNG" (redistribution).

#include <cstdio>
#include <functional>
#include <vector>

struct EarthPressureItemA {
    double a_1 = -1, a_2 = -1, a_3 = -1, a_4 = 45;
    int a_5 = 0;
    double a_6 = 0, a_7 = 0, a_8 = 0, a_9 = 0, a_10 = 0, a_11 = 0;
    int a_12 = 0, a_13 = 0, a_14 = 1;
    double a_15 = 0, a_16 = 0;
    int a_17 = -1;
    int user_word = 0;
};

struct EarthPressureItemB {
    double b_1 = 0, b_2 = 0, b_3 = 0, b_4 = 25, b_5 = 0;
    int user_word = 0;
};

struct SoilLayer {
    double thickness = 0;
    double s_2 = 30, s_3 = 20, s_4 = 10, s_5 = 0, s_6 = -1;
    double s_7 = 2.0 / 3.0, s_8 = 2.0 / 3.0;
    double s_9 = 99, s_10 = 0;
    int s_11 = 0;
    double s_12 = 0, s_13 = -1, s_14 = 0.5, s_15 = -1;
    int s_16 = 1;
    int user_word = 0;
};

struct EarthPressureGeometry {
    double g_1 = 0, g_2 = 10, g_3 = 0, g_4 = -1, g_5 = -1, g_6 = -1, g_7 = -1;
    int user_word = 0;
};

struct EarthPressureModel;

// Five operations per record kind; an absent one sets the record's user word
// to 0 where the record would otherwise get one.
// Filled, inside EarthPressureHooks, by the caller of a reader or writer (none here), whose records they are.
template <class Record>
struct EarthPressureRecordHooks {
    std::function<void(Record&)> init;
    std::function<void(Record&, const Record&)> copy;
    std::function<void(Record&)> after_read;
    std::function<void(const Record&)> write;
    std::function<void(Record&)> free;
};

// Handed in by the caller of each reader and writer (none in this program, so
// null): a parameter, not a start-up table.
struct EarthPressureHooks {
    EarthPressureRecordHooks<EarthPressureItemA> item_a;
    EarthPressureRecordHooks<EarthPressureItemB> item_b;
    EarthPressureRecordHooks<SoilLayer> layer;
    EarthPressureRecordHooks<EarthPressureModel> model;
    EarthPressureRecordHooks<EarthPressureGeometry> geometry;
};

struct EarthPressureModel {
    int kind = 0;
    std::vector<EarthPressureItemA> items_a;
    int general_1 = 0;
    double general_2 = 0, general_3 = 19.0;
    std::vector<EarthPressureItemB> items_b;
    std::vector<SoilLayer> layers;   // from the top down
    double top_level = 0, general_4 = 0, water_level = 100.0;
    int general_5 = 0;
    double active_share = 1.0;       // > 0: earth-pressure angle shown; < 1: at-rest angle shown
    int general_6 = 1;
    double general_7 = 1, general_8 = 1, general_9 = -1, general_10 = 0;
    double general_11 = 0;           // not stored
    double general_12 = 0, general_13 = 1, general_14 = 30;
    int general_15 = 0, general_16 = 0, general_17 = 2, general_18 = 1;
    int user_word = 0;
    const EarthPressureHooks* hooks = nullptr;   // not owned, may be null

    int count_a() const { return static_cast<int>(items_a.size()); }
    int count_b() const { return static_cast<int>(items_b.size()); }
    int count_layers() const { return static_cast<int>(layers.size()); }
};

inline constexpr double Earth_Pressure_Data_Version = 1.27;
// The largest item count a file may give.
inline constexpr int Earth_Pressure_Max_Items = 10000;

void Init_Earth_Pressure_Model(EarthPressureModel& model, int count_a, int count_b, int count_layers,
                               const EarthPressureHooks* hooks);
void Init_Earth_Pressure_Item_A(EarthPressureItemA& item, const EarthPressureHooks* hooks);
void Init_Earth_Pressure_Item_B(EarthPressureItemB& item, const EarthPressureHooks* hooks);
void Init_Soil_Layer(SoilLayer& item, const EarthPressureHooks* hooks);
void Init_Earth_Pressure_Geometry(EarthPressureGeometry& record, const EarthPressureHooks* hooks);
void Copy_Soil_Layer(SoilLayer& target, const SoilLayer& source, const EarthPressureHooks* hooks);
void Copy_Earth_Pressure_Geometry(EarthPressureGeometry& target, const EarthPressureGeometry& source,
                                  const EarthPressureHooks* hooks);
void Free_Soil_Layer(SoilLayer& item, const EarthPressureHooks* hooks);
void Free_Earth_Pressure_Geometry(EarthPressureGeometry& record, const EarthPressureHooks* hooks);
void Copy_Earth_Pressure_Model(EarthPressureModel& target, const EarthPressureModel& source);
void Free_Earth_Pressure_Model(EarthPressureModel* model);
// Releases every item (free hooks first); the lists are empty afterwards, so
// a later copy or free finds nothing to walk.
void Free_Earth_Pressure_Items(EarthPressureModel& model);
void Clear_Earth_Pressure_Hooks(EarthPressureHooks& hooks);

// 0, or 1 on the first write error (what was written stays).
int Write_Earth_Pressure_Model(std::FILE* file, const EarthPressureModel& model,
                               const EarthPressureGeometry& geometry);
// 0, or 1 when the file cannot be read: a newer or unreadable version, a
// count or general value that fails or a count out of range. Reading stops
// at the first failing field; the model is then partly filled.
int Read_Earth_Pressure_Model(std::FILE* file, EarthPressureModel& model, EarthPressureGeometry& geometry,
                              const EarthPressureHooks* hooks);

struct CompactionSettings {
    int on = 0;
    double c_2 = 1.0;
    int c_3 = 1;
    double c_4 = 25.0, c_5 = 2.0, c_6 = 40.0;
};
struct RedistributionSettings {
    int on = 0;
    double factor = 0.5;
};

void Init_Compaction_Settings(CompactionSettings& s);
void Copy_Compaction_Settings(CompactionSettings& target, const CompactionSettings& source);
int Read_Compaction_Settings(CompactionSettings& s);
int Write_Compaction_Settings(const CompactionSettings& s);
int Free_Compaction_Settings(CompactionSettings& s);
void Init_Redistribution_Settings(RedistributionSettings& s);
void Copy_Redistribution_Settings(RedistributionSettings& target, const RedistributionSettings& source);
int Read_Redistribution_Settings(RedistributionSettings& s);
int Write_Redistribution_Settings(const RedistributionSettings& s);
int Free_Redistribution_Settings(RedistributionSettings& s);
