#pragma once
// A run of the program held at a point of its script while the test acts on
// the component (another program saves into one of its files, another run
// starts on it): the run is held inside a screenshot written into a pipe
// (its reading end made small, so that the picture does not fit) until the
// test lets it go on to its end.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "run_program.h"
#include "support/test_folder.h"

// `options.script` is replaced by `before`, the hold and `after`. The run
// starts at construction; Wait_Held() returns once it is held (false when it
// ended before), Finish() lets it go on and returns its result. `harness` is
// the folder of the run's log, script and pipe.
class HeldRun {
public:
    HeldRun(const TestFolder& harness, RunOptions options, const std::string& before, const std::string& after)
        : pause_(harness / "pause.png") {
        if (::mkfifo(pause_.c_str(), 0600) != 0) return;
        reader_ = ::open(pause_.c_str(), O_RDONLY | O_NONBLOCK);
        if (reader_ < 0) return;
        ::fcntl(reader_, F_SETPIPE_SZ, 4096);
        options.script = before + "screenshot " + pause_ + "\n" + after;
        run_ = std::thread([this, &harness, options] {
            result_ = Run_Program(harness, options);
            ended_ = true;
            // A run that ended before its hold wakes the test up.
            const int wake = ::open(pause_.c_str(), O_WRONLY | O_NONBLOCK);
            if (wake >= 0) {
                (void)!::write(wake, "x", 1);
                ::close(wake);
            }
        });
    }
    HeldRun(const HeldRun&) = delete;
    HeldRun& operator=(const HeldRun&) = delete;
    ~HeldRun() { Finish(); }

    bool Wait_Held() {
        if (reader_ < 0) return false;
        pollfd p{reader_, POLLIN, 0};
        ::poll(&p, 1, -1);
        return !ended_;
    }

    const RunResult& Finish() {
        if (reader_ < 0) return result_;
        ::fcntl(reader_, F_SETFL, 0);
        char buffer[4096];
        while (::read(reader_, buffer, sizeof buffer) > 0) {
        }
        if (run_.joinable()) run_.join();
        ::close(reader_);
        reader_ = -1;
        ::unlink(pause_.c_str());
        return result_;
    }

private:
    std::string pause_;
    int reader_ = -1;
    std::atomic<bool> ended_{false};
    RunResult result_;
    std::thread run_;
};

// `edit` is written to `path` while the run is held (not when it ended before).
inline RunResult Run_With_Edit_During(const TestFolder& work, RunOptions options, const std::string& before,
                                      const std::string& after, const std::string& path, const std::string& edit) {
    HeldRun run(work, std::move(options), before, after);
    if (run.Wait_Held()) Write_All(path, edit);
    return run.Finish();
}
