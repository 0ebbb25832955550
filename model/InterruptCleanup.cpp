#include "model/InterruptCleanup.h"

#include "model/SafeFile.h"

namespace {

extern "C" void OnInterrupt(int signal) {
    SafeFile::RemoveTemporaries();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

void RemoveTemporariesOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCleanupSignals) {
        // A signal ignored from the start stays ignored, as nohup (SIGHUP) or a caller that
        // wants write errors instead of SIGPIPE asked.
        struct sigaction inherited {};
        if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}
