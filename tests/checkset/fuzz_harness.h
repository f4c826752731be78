/*
 * Feeds arbitrary bytes to the readers and turns a broken rule into a crash that a fuzzer can see.
 * A target returns whether the input was taken; a refusal is an ordinary result. The targets for
 * checks and actions first call Fresh, because their readers work on global state and look up
 * types and load cases there, while arguments, saved state and rule data are read into objects of
 * their own. The second text is compared with the first one written, not with the input, whose
 * spacing and number format may differ. The definition loader has no writer here, so its target
 * checks limits of the loaded types instead.
 */
#pragma once
// The bodies of the fuzz targets of the checks library, shared with the test
// that runs them over damaged inputs in every build. Each reads the bytes
// with one reader; whatever a reader accepts is written and read again and
// must come out the same. A violation aborts.


#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "checkset/checkset_state.h"
#include "checkset/einw_block.h"
#include "checkset/lkomgen_data.h"
#include "checkset/nchw_block.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_types.h"
#include "checkset/xnchw_block.h"
#include "combination/checkset.h"
#include "loads/loadmodel.h"
#include "model/norm.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "support/fuzz_streams.h"

namespace fuzz_detail {

inline void Check(bool ok) {
    // abort also works in builds with NDEBUG, where assert would vanish.
    if (!ok) std::abort();
}

// A folder of its own for the definition file, and a small load model.
// Made on first use and removed when the process ends.
struct FuzzFolder {
    std::string path;
    FuzzFolder() {
        // The process id keeps fuzzers running side by side out of each other's files.
        const auto dir = std::filesystem::temp_directory_path() / ("brth-fuzz-checkset-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        path = dir.string();
    }
    ~FuzzFolder() {
        std::error_code ec;
        // The overload with an error code reports failure without throwing; an exception leaving
        // the destructor would end the process.
        std::filesystem::remove_all(path, ec);
    }
};
inline const std::string& Folder() {
    static const FuzzFolder folder;
    return folder.path;
}

inline void Definitions() {
    Install_Check_Data_Types();
    Install_LkomGen_Type();
    ::setenv("VUR_PRIVATE_DATA", Folder().c_str(), 1);
    Reset_CurOb();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any reader opens it. It defines type 221, which the seeds of the check blocks use.
    std::ofstream(Folder() + "/fuzz.def", std::ios::binary)
        << "\xAE\xAF\n221 4 1 1 1 1 0 0 2 2 1\n\xAET\xAF \xAE" "D\xAF \xAEH\xAF\n0 0 0\n1 L 1 # 10 \xAE" "a\xAF\n-1\n0\n1.0\n";
    Set_Nchw_Def_Filename("fuzz.def");
}

inline void Load_Model() {
    auto m = Create_LoadModel();
    Einwirkung* g = Add_Einw_To_List(m.get(), 0, 1, 1, 1, 1, "G", 0, nullptr);
    Add_Lf_To_Einw(g, 1, 1, 1, "g1", 0, nullptr, nullptr);
    Einwirkung* q = Add_Einw_To_List(m.get(), 1, 2, 1, 2, 2, "Q", 0, nullptr);
    Add_Lf_To_Einw(q, 1, 2, 2, "q1", 0, nullptr, nullptr);
    // Lets rows with -3 in the input be resolved.
    Add_Lf_To_Einw(q, 1, 50003, 3, "Imp3", 0, nullptr, nullptr);
    Einw_Action_List() = std::move(m);
}

// Makes the result of an input independent of those before it. The resets must come first, as they
// would otherwise undo what the two calls after them set up.
inline void Fresh() {
    Reset_Checkset_State();
    Reset_Combination_State();
    Definitions();
    Load_Model();
}

inline bool Fuzz_Def_Loader(const std::string& bytes) {
    Reset_Checkset_State();
    ::setenv("VUR_PRIVATE_DATA", Folder().c_str(), 1);
    Reset_CurOb();
    std::ofstream(Folder() + "/input.def", std::ios::binary) << bytes;
    Set_Nchw_Def_Filename("input.def");
    // Damaged definitions are no failure of the loader: it must return 1 for any content, and the
    // types it kept must satisfy the limits below.
    Check(Load_Nchw_Definitions() == 1);
    for (const NchwType* t : Nchw_Type_List()) {
        Check(t->optionCount >= 0 && t->optionCount <= NCHW_MAX_OPTIONS);
        Check(t->objectKindCount >= 0 && t->objectKindCount <= NCHW_MAX_OBJECT_KINDS);
        // The name is padded to exactly 50 bytes, whereas the description and the help key only
        // have an upper limit.
        Check(t->name.size() == 50 && t->description.size() <= 70 && t->helpKey.size() <= 29);
        // Asks only for some type with this id, so the check also holds if an id occurs twice.
        Check(Find_Nchw_Type(t->id) != nullptr);
    }
    return !Nchw_Type_List().empty();
}

inline bool Fuzz_Nchw_Block(const std::string& bytes) {
    Fresh();
    if (!Read_Nchw_Block(Stream_Of(bytes).get())) return false;
    const std::string first = Written(Write_Nchw_Block);
    // The writer's own output must be accepted; a refusal here is a violation, unlike one of the
    // raw input above.
    Check(Read_Nchw_Block(Stream_Of(first).get()) == 1);
    Check(Written(Write_Nchw_Block) == first);
    return true;
}

inline bool Fuzz_XNchw_Block(const std::string& bytes) {
    Fresh();
    // The result is ignored on purpose: the editor may keep what it read before a damaged row, and
    // that partial list must survive the round trip too.
    Read_XNchw_Block(Stream_Of(bytes).get());
    const std::string first = Written(Write_XNchw_Block);
    Read_XNchw_Block(Stream_Of(first).get());
    Check(Written(Write_XNchw_Block) == first);
    return Count_Nchw() > 0;
}

inline bool Fuzz_XNchw_Args(const std::string& bytes) {
    auto args = Read_XNchw_Args(Stream_Of(bytes).get());
    if (!args) return false;
    const std::string first = Written([&](std::FILE* f) { Write_XNchw_Args(f, args.get()); });
    auto again = Read_XNchw_Args(Stream_Of(first).get());
    // The && keeps a refused second read from being passed on to the writer.
    Check(again && Written([&](std::FILE* f) { Write_XNchw_Args(f, again.get()); }) == first);
    return true;
}

inline bool Fuzz_XNchw_State(const std::string& bytes) {
    NchwEditState state;
    if (!Read_XNchw_State(Stream_Of(bytes).get(), &state)) return false;
    const std::string first = Written([&](std::FILE* f) { Write_XNchw_State(f, &state); });
    NchwEditState again;
    Check(Read_XNchw_State(Stream_Of(first).get(), &again) == 1);
    Check(Written([&](std::FILE* f) { Write_XNchw_State(f, &again); }) == first);
    // Restoring starts from a clean state and is only required not to crash on any state that the
    // reader accepted.
    Reset_Checkset_State();
    Restore_XNchw_State(&state);
    return true;
}

inline bool Fuzz_Einw_Block(const std::string& bytes) {
    Fresh();
    if (!Read_Einw_Block(Stream_Of(bytes).get())) return false;
    const std::string first = Written(Write_Einw_Block);
    Check(Read_Einw_Block(Stream_Of(first).get()) == 1);
    Check(Written(Write_Einw_Block) == first);
    return true;
}

inline bool Fuzz_LkomGen_Data(const std::string& bytes) {
    auto data = Read_LkomGen_Rule_Data(Stream_Of(bytes).get());
    if (!data) return false;
    // Whoever walks the rows by the three counts relies on their sum, so it must match even for
    // damaged input.
    Check(data->rows.size() == static_cast<std::size_t>(data->a + data->b + data->c));
    const std::string first = Written([&](std::FILE* f) { Write_LkomGen_Rule_Data(f, data.get()); });
    auto again = Read_LkomGen_Rule_Data(Stream_Of(first).get());
    Check(again && Written([&](std::FILE* f) { Write_LkomGen_Rule_Data(f, again.get()); }) == first);
    return true;
}

}  // namespace fuzz_detail

using fuzz_detail::Fuzz_Def_Loader;
using fuzz_detail::Fuzz_Nchw_Block;
using fuzz_detail::Fuzz_XNchw_Block;
using fuzz_detail::Fuzz_XNchw_Args;
using fuzz_detail::Fuzz_XNchw_State;
using fuzz_detail::Fuzz_Einw_Block;
using fuzz_detail::Fuzz_LkomGen_Data;
