// Feeds arbitrary bytes to the readers of the earth-pressure model, its two
// settings sections and the concrete and steel grades; every input must end
// in a result, never in a crash, and what was read must be written again.
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/message_sink.h"
#include "base/versioned_files.h"
#include "concrete/concrete_grades.h"
#include "concrete/earth_pressure_model.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Disable_Messages();
        return true;
    }();
    (void)quiet;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.empty()) bytes.push_back(' ');
    static FilePtr sink(std::fopen("/dev/null", "w"));
    {
        FilePtr in(fmemopen(bytes.data(), bytes.size(), "rb"));
        if (!in) return 0;
        EarthPressureModel model;
        EarthPressureGeometry geometry;
        Read_Earth_Pressure_Model(in.get(), model, geometry, nullptr);
        Write_Earth_Pressure_Model(sink.get(), model, geometry);
    }
    {
        FilePtr in(fmemopen(bytes.data(), bytes.size(), "rb"));
        if (!in) return 0;
        if (Begin_Read_Data(in.get(), 1.0) == 0) {
            ConcreteGrade c;
            ReinforcingSteelGrade s;
            CompactionSettings k;
            RedistributionSettings r;
            Read_Concrete_Grade(c);
            Read_Steel_Grade(s);
            Read_Compaction_Settings(k);
            Read_Redistribution_Settings(r);
            Begin_Write_Data(sink.get(), 1.0);
            Write_Concrete_Grade(c);
            Write_Steel_Grade(s);
        }
    }
    return 0;
}
