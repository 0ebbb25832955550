/*
 * On SIGINT, SIGTERM or SIGHUP, removes the temporary files, then raises the signal again.
 */
#include "cli/InterruptCleanup.h"

#include <csignal>

#include "model/SafeFile.h"

namespace {

extern "C" void OnInterrupt(int signal) {
    SafeFile::RemoveTemporaries();
    // Without this the raised signal would run the handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void RemoveTemporariesOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}
