#pragma once
// A fresh folder per test under the system's temporary folder, removed at
// the end, plus small file helpers. Every test that writes files uses its own
// folder, so tests can run in parallel (and several test runs side by side).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

class TestFolder {
public:
    TestFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brth-test-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        if (!made) throw std::runtime_error("cannot create a temporary test folder");
        path_ = made;
    }
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string Read_All(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// All that was written to an open file, from its start.
inline std::string Read_All(std::FILE* f) {
    std::rewind(f);
    std::string s;
    for (int c; (c = std::fgetc(f)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
}

inline void Write_All(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A path named `name` inside a folder of this test process's own (each test
// runs as a process of its own under CTest), removed when the process ends.
inline std::filesystem::path Test_Temp_Path(const std::string& name) {
    static TestFolder folder;
    return std::filesystem::path(folder.path()) / name;
}
