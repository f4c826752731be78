#pragma once
// A run ended by a signal (an interrupt, a hang-up, a termination) leaves no
// file of its own behind: the files it registers here — temporary files of
// saves that are not done yet, the component's lock — are removed by the
// signal handler before the process ends of the signal. And a write beyond
// the file-size limit fails with EFBIG instead of killing the process, so
// that it is reported like any other failed write.

#include <csignal>
#include <functional>
#include <string>

// Installs the handlers of SIGINT, SIGHUP and SIGTERM and ignores SIGXFSZ.
// Once per process; later calls do nothing.
void Install_Run_Signal_Handlers();

// A file that goes when the process is ended by one of those signals, but
// only while its name still is the file open on `fd` (a file that another
// program put at the name meanwhile stays). Where all slots are taken or the
// path is too long the file stays after a signal (the next writer of a
// temporary file clears it; the next run takes a lock over).
void Remove_At_Signal(const std::string& path, int fd);
// The file at path is no longer removed at a signal (renamed, removed,
// released).
void Forget_Signal_Removal(const std::string& path);

// The number of files registered (tests).
int Signal_Removals_Registered();

// While one lives, SIGINT, SIGHUP and SIGTERM wait: a file made in its scope
// is registered (or closed and removed) before a signal can end the run, and
// the signal that came meanwhile is handled when the scope ends, with the
// file registered. Scopes nest; each restores the mask it found.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// Called with the file's name right after a file that a signal must remove
// was made and before it is registered (tests stop the run there). Empty by
// default.
std::function<void(const std::string& path)>& File_Made_Hook();
void Call_File_Made_Hook(const std::string& path);
