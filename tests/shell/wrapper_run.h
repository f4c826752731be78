#pragma once
// Runs the repository's wrapper scripts (brth.sh, test.sh, .ci/run, tools.sh)
// in a copy of their own under a test folder, with stand-ins for the system's
// package tools (dpkg-query, apt-get, id) first on PATH: the real ones are
// never called.
//
// The stand-in dpkg-query answers like dpkg: a package named in the file
// `packages` of the stand-in folder has the status given there ("name want
// flag state", the last line of a name counts; "name unknown" for a package
// dpkg never heard of, which it leaves out of its answer and then ends with
// 1); every other package is "install ok installed". The stand-in apt-get
// logs its arguments to `apt-calls` and marks the packages it is asked to
// install as installed. The stand-in id answers the uid in the file `uid`.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_folder.h"

struct ScriptRun {
    int code = -1;
    std::string out, err;
};

class WrapperCopy {
public:
    // A copy of the scripts under `folder`/repo, the stand-ins under
    // `folder`/bin.
    explicit WrapperCopy(const TestFolder& folder) : root_(folder / "repo"), bin_(folder / "bin"), folder_(folder.path()) {
        namespace fs = std::filesystem;
        fs::create_directories(root_ + "/.ci");
        fs::create_directories(bin_);
        for (const char* name : {"brth.sh", "test.sh", "tools.sh", ".ci/run"})
            fs::copy_file(std::string(BRTH_SOURCE_DIR) + "/" + name, root_ + "/" + name,
                          fs::copy_options::overwrite_existing);
        Write_Tool("dpkg-query",
                   "status=0\nshift 2\n"
                   "for p in \"$@\"; do\n"
                   "  line=$(grep \"^$p \" \"" + bin_ + "/packages\" 2>/dev/null | tail -n 1)\n"
                   "  case \"$line\" in\n"
                   "    \"$p unknown\") echo \"dpkg-query: no packages found matching $p\" >&2; status=1 ;;\n"
                   "    '') echo \"$p install ok installed\" ;;\n"
                   "    *) echo \"$line\" ;;\n"
                   "  esac\n"
                   "done\nexit $status\n");
        Write_Tool("apt-get",
                   "echo \"$*\" >>\"" + bin_ + "/apt-calls\"\n"
                   "if [ \"$1\" = install ]; then\n"
                   "  for p in \"$@\"; do case \"$p\" in install | -*) ;; "
                   "*) echo \"$p install ok installed\" >>\"" + bin_ + "/packages\" ;; esac; done\n"
                   "fi\nexit 0\n");
        Write_Tool("id", "cat \"" + bin_ + "/uid\"\n");
        Set_Uid(0);
    }

    const std::string& root() const { return root_; }
    const std::string& bin() const { return bin_; }

    // A stand-in tool of the given body (a /bin/sh script).
    void Write_Tool(const std::string& name, const std::string& body) const {
        Write_All(bin_ + "/" + name, "#!/bin/sh\n" + body);
        std::filesystem::permissions(bin_ + "/" + name, std::filesystem::perms::owner_all);
    }
    void Set_Uid(int uid) const { Write_All(bin_ + "/uid", std::to_string(uid) + "\n"); }
    void Set_Packages(const std::string& lines) const { Write_All(bin_ + "/packages", lines); }
    std::vector<std::string> Apt_Calls() const {
        std::vector<std::string> calls;
        const std::string log = Read_All(bin_ + "/apt-calls");
        std::size_t start = 0;
        for (std::size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
            calls.push_back(log.substr(start, end - start));
        return calls;
    }

    // Runs `command` (a bash command line) in the copy's root with a clean
    // environment: the stand-ins first on PATH, HOME, TEMP and RUDA in the
    // test folder, logs of the wrappers there, no stdin; `env` holds more
    // assignments ("NAME=value ...").
    ScriptRun Run(const std::string& command, const std::string& env = "") const {
        const std::string out = folder_ + "/run.out", err = folder_ + "/run.err";
        const std::string line = "cd '" + root_ + "' && env -i PATH='" + bin_ + ":/usr/bin:/bin' HOME='" + folder_ +
                                 "' TEMP='" + folder_ + "' RUDA='" + folder_ + "' BRTH_LOG_DIR='" + folder_ +
                                 "/logs' BRTH_PACKAGES_STAMP='" + folder_ + "/stamp' BRTH_DPKG_STATUS='" + folder_ +
                                 "/dpkg-status' " + env + " bash -c '" + command + "' </dev/null >'" + out +
                                 "' 2>'" + err + "'";
        const int status = std::system(line.c_str());
        ScriptRun r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read_All(out);
        r.err = Read_All(err);
        return r;
    }

private:
    std::string root_, bin_, folder_;
};
