/*
 * Sends the three shutdown signals and SIGALRM to one detached thread that waits in sigwait,
 * prints why it stopped and exits; endAfter arms SIGALRM for the time limit.
 */
#include "app/ShutdownSignals.h"

#include "config/messages/ExitStatus.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

#include <pthread.h>
#include <unistd.h>

namespace {

// It is atomic because endAfter writes it in the main thread while the waiting thread reads it.
std::atomic<int> timeLimitSeconds{0};

const char* signalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "?";
    }
}

sigset_t shutdownSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGALRM);
    return set;
}

} // namespace

void endOnShutdownSignals() {
    static const sigset_t signals = shutdownSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([] {
        int signal = 0;
        // sigwait returns nonzero only on failure, and the loop then waits again until a signal
        // arrives.
        while (sigwait(&signals, &signal) != 0) {
        }
        if (signal == SIGALRM)
            std::fprintf(stderr,
                         "Contabiliza ventas contado: La ejecución se detuvo al cumplirse su tiempo máximo de %d "
                         "segundos.\n",
                         timeLimitSeconds.load());
        else
            std::fprintf(stderr, "Contabiliza ventas contado: Ejecución interrumpida por la señal %s.\n",
                         signalName(signal));
        // _exit skips stdio's own flushing, so the line has to be flushed here first.
        std::fflush(stderr);
        ::_exit(int(ExitStatus::Unfinished));
    }).detach();
}

void endAfter(int seconds) {
    // The limit is stored before the alarm is armed, so the message shows this limit; alarm
    // replaces any earlier one.
    timeLimitSeconds = seconds;
    ::alarm(unsigned(seconds));
}
