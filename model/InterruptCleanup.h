#pragma once

#include <array>
#include <csignal>

// The signals whose default action ends the process and that a process may catch: on each, the
// temporary files being written are removed first, then the process ends as the signal would
// have ended it (the caller still sees the signal in the exit status).
inline constexpr std::array<int, 11> kCleanupSignals = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT,
                                                        SIGALRM,   SIGUSR1, SIGUSR2, SIGXCPU,
                                                        SIGVTALRM, SIGPROF, SIGPIPE};

// Installs the handlers for kCleanupSignals (those the process was started ignoring stay
// ignored), and takes SIGXFSZ (a file passing the file-size
// limit) as the write error it stands for: the write fails with "File too large", the temporary
// is removed and the operation reports the failure, instead of the process being killed with
// no word. A kill that cannot be caught (SIGKILL) leaves temporaries, which the next writer of
// the same file removes (SafeFile).
void RemoveTemporariesOnInterrupt();
