#pragma once
// A run of the program during which another program saves into a file of
// the component: the run is held inside a screenshot written into a pipe
// (its reading end made small, so that the picture does not fit) while the
// test writes the file; then the run goes on to its end.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "run_program.h"
#include "support/test_folder.h"

// `options.script` is replaced by `before`, the pause and `after`; `edit`
// is written to `path` while the run is held (not when it ended before).
inline RunResult Run_With_Edit_During(const TestFolder& work, RunOptions options, const std::string& before,
                                      const std::string& after, const std::string& path, const std::string& edit) {
    const std::string pause = work / "pause.png";
    if (::mkfifo(pause.c_str(), 0600) != 0) return {};
    const int reader = ::open(pause.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader < 0) return {};
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    options.script = before + "screenshot " + pause + "\n" + after;
    RunResult result;
    std::atomic<bool> ended{false};
    std::thread run([&] {
        result = Run_Program(work, options);
        ended = true;
        // A run that ended before its pause wakes the test up.
        const int wake = ::open(pause.c_str(), O_WRONLY | O_NONBLOCK);
        if (wake >= 0) {
            (void)!::write(wake, "x", 1);
            ::close(wake);
        }
    });
    pollfd p{reader, POLLIN, 0};
    ::poll(&p, 1, -1);
    if (!ended) Write_All(path, edit);
    ::fcntl(reader, F_SETFL, 0);
    char buffer[4096];
    while (::read(reader, buffer, sizeof buffer) > 0) {
    }
    run.join();
    ::close(reader);
    ::unlink(pause.c_str());
    return result;
}
