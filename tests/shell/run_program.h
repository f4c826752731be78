#pragma once
// Runs the program as a subprocess with the environment of a run (data
// folders of the repository, a TEMP folder of the test), a script and a log
// file of its own; returns its exit code, standard output and log.

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/test_folder.h"

// The input file of the reference component examples/`folder`.
inline std::string Example_Input(const std::string& folder) {
    return Read_All(std::string(BRTH_SOURCE_DIR) + "/examples/" + folder + "/beam-.INP");
}

// The script of a run as shipped.
inline std::string Shipped_Script() { return Read_All(std::string(BRTH_SOURCE_DIR) + "/data/scripts/report.script"); }

// The input with the first occurrence of `from` replaced by `to` (empty when
// `from` is not there, which fails the test).
inline std::string Replaced(const std::string& input, const std::string& from, const std::string& to) {
    const std::size_t at = input.find(from);
    if (at == std::string::npos) return {};
    return input.substr(0, at) + to + input.substr(at + from.size());
}

struct RunResult {
    int code = -1;
    std::string out;
    std::string log;
};

struct RunOptions {
    std::vector<std::string> args;
    std::string script;
    int application = 171;
    // Variables to set (a value) or to remove (nullopt).
    std::map<std::string, std::optional<std::string>> env;
    // Limit of the size of files the program may write (0: none).
    rlim_t file_size_limit = 0;
    // Limit of the program's address space (0: none).
    rlim_t address_space_limit = 0;
    // Working folder of the program (empty: the test's own).
    std::string cwd;
    // Told the program's process id once it started (a test that sends it
    // a signal).
    std::function<void(pid_t)> started;
    // Run as this user (and its group of the same number), without
    // supplementary groups, instead of the test's own: a test run by root
    // that needs the refusals of an ordinary user.
    std::optional<uid_t> user;
};

// A batch run of the component `work`/beam as the quick start runs it: the
// shipped script, under the application's number.
inline RunOptions Batch_Options(const TestFolder& work, int application = 171) {
    RunOptions o;
    o.args = {work / "beam"};
    o.script = Shipped_Script();
    o.application = application;
    return o;
}

inline RunResult Run_Program(const TestFolder& work, const RunOptions& options) {
    std::map<std::string, std::optional<std::string>> env = {
        {"DATA", BRTH_DATA_DIR},
        {"EXEC", BRTH_DATA_DIR},
        {"TEMP", work.path()},
        {"RUDA", work / ".ruda"},
        {"VUR_PROGRAM_PATH", BRTH_DATA_DIR},
        {"VUR_PRIVATE_DATA", BRTH_DATA_DIR},
        {"VUR_APPLICATION", std::to_string(options.application)},
        {"VUR_LOG", work / "run.log"},
        {"VUR_SCRIPT", work / "run.script"},
        {"HOME", work.path()},
        {"PATH", "/usr/bin:/bin"},
    };
    for (const auto& [k, v] : options.env) env[k] = v;
    // The user's data folder exists, as the wrapper makes it.
    if (!options.env.count("RUDA")) std::filesystem::create_directories(work / ".ruda");
    Write_All(work / "run.script", options.script);
    std::filesystem::remove(work / "run.log");
    std::vector<std::string> env_text;
    for (const auto& [k, v] : env)
        if (v) env_text.push_back(k + "=" + *v);
    std::vector<char*> envp;
    for (auto& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> arg_text{BRTH_APP};
    for (const auto& a : options.args) arg_text.push_back(a);
    std::vector<char*> argv;
    for (auto& a : arg_text) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
        dup2(pipe_fds[1], 1);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        // The program starts with the default actions of these signals, as
        // from a shell: a write beyond the file-size limit would kill it
        // unless it takes care itself.
        for (const int sig : {SIGXFSZ, SIGINT, SIGHUP, SIGTERM}) std::signal(sig, SIG_DFL);
        if (options.file_size_limit) {
            rlimit limit{options.file_size_limit, options.file_size_limit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.address_space_limit) {
            rlimit limit{options.address_space_limit, options.address_space_limit};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (options.user && (setgroups(0, nullptr) != 0 || setgid(*options.user) != 0 || setuid(*options.user) != 0))
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(pipe_fds[1]);
    if (options.started && pid > 0) options.started(pid);
    RunResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) result.out.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.log = Read_All(work / "run.log");
    return result;
}

// Every file of a folder with its bytes (the test's own files left out).
inline std::map<std::string, std::string> Folder_Files(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The run's own files and the user's data folder (RUDA).
        if (name == "run.log" || name == "run.script" || name == ".ruda") continue;
        files[name] = Read_All(entry.path().string());
    }
    return files;
}

// The component's files of a folder ("beam…") with their bytes: what a run
// that refuses its input must leave as it was.
inline std::map<std::string, std::string> Component_Files_In(const std::string& folder) {
    auto files = Folder_Files(folder);
    std::erase_if(files, [](const auto& file) { return file.first.rfind("beam", 0) != 0; });
    return files;
}
