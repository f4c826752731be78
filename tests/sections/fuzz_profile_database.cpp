// Fuzz target: the profile database reader and search on arbitrary bytes
// given as the database file.
#include "sections/profile_database.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Runs once per process, so DATA is set before the first search; the process id in the name
    // keeps parallel fuzzing processes from overwriting each other's file.
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("brth_fuzz_profdb_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        ::setenv("DATA", d.c_str(), 1);
        return d;
    }();
    {
        std::FILE* f = std::fopen((dir / "Kestrowana.bin").c_str(), "wb");
        if (!f) return 0;
        // An empty input still leaves an empty file, because "wb" has already truncated the
        // previous one.
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::FILE* f = std::fopen((dir / "Kestrowana.bin").c_str(), "rb");
    if (f) {
        ProfilDbRecord r;
        // Only a short read ends the loop; a record with any other result still goes through the
        // shear area calculation.
        while (Profil_Db_Read_Record(f, &r) != PROFIL_DB_READ_SHORT) {
            double web, ay, az;
            Profil_Db_Shear_Areas(&r, &web, &ay, &az);
        }
        std::fclose(f);
    }
    // Resetting on both sides of the searches keeps one input's database state from reaching the
    // next.
    Reset_Profile_Database();
    for (const char* name : {"IPE 300", "a", "HEA~200", "zzzz"}) Profil_Db_Find(name);
    Reset_Profile_Database();
    return 0;
}
