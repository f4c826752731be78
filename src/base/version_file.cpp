// The version text of a program from its VERSION file, with the release
// digits patched in from the later lines.

#include "base/version_file.h"

#include "base/textfile.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"

std::optional<std::string> Read_Program_Version_Text(const std::string& program) {
    const char* exec = VURGetEnv("EXEC");
    if (!exec || program.empty()) return std::nullopt;
    const std::string folder = Join_Path(exec, program);
    const std::optional<std::string> path = Find_File_No_Case(folder, "VERSION");
    FilePtr f = path ? Open_File(*path, "r") : FilePtr();
    if (!f) return std::nullopt;
    std::optional<std::string> text = Read_Line_Stripped(256, f.get());
    // Two characters are patched at the end; a shorter line has no place
    // for them.
    if (!text || text->size() < 3) return std::nullopt;
    while (std::optional<std::string> line = Read_Line_Stripped(256, f.get())) {
        for (std::size_t i = 0; i + 2 < line->size(); ++i)
            if ((*line)[i] == '<') text->replace(text->size() - 2, 2, line->substr(i + 1, 2));
    }
    return text;
}
