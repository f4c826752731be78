#pragma once
// A run ended by a signal (an interrupt, a hang-up, a termination) leaves no
// file of its own behind: the files it registers here — temporary files of
// saves that are not done yet, the component's lock — are removed by the
// signal handler before the process ends of the signal. And a write beyond
// the file-size limit fails with EFBIG instead of killing the process, so
// that it is reported like any other failed write.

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
