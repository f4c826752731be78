// Wires this library's writers into the result part of the print list
// ("_ERG.KAV": the chapters of load-case, action and design-check results):
// the print selection and the floor-vibration part written into the result
// part's file.

#include "report/result_part.h"

#include <cstdio>

#include "diagrams/result_chapters.h"
#include "printlist/kav_stream.h"
#include "report/vibration.h"

namespace {

// The print writers of this library write into a print stream; the result
// part is a C stream: write into a stream of our own and hand its bytes on.
bool flush(std::FILE* file, const KavStream& s) {
    const std::string& t = s.Text();
    return t.empty() || std::fwrite(t.data(), 1, t.size(), file) == t.size();
}

}  // namespace

void Install_Result_Part_Hooks() {
    Install_Result_Print_Hooks();
    ResultChapterHooks& c = Result_Chapter_Hooks();
    c.vibrationCheck = [](std::FILE* file, int key) {
        KavStream s;
        Dru_Print_Vibration_Check(&s, key);
        flush(file, s);
    };
}
