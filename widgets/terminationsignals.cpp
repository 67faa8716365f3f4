#include "widgets/terminationsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace calvex::widgets {
namespace {

constexpr int terminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

sigset_t signalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : terminationSignals)
        sigaddset(&set, signal);
    return set;
}

// What was held before holdTerminationSignals, and is held again when noteTerminationSignals lets
// its signals through: a parent may have started the program with some held.
std::optional<sigset_t> g_heldBefore;

volatile std::sig_atomic_t g_signal = 0;
// The handler only notes the signal and wakes the event loop through this pipe: nothing else
// may be done safely inside a signal handler.
int g_wake[2] = {-1, -1};

void noteSignal(int signal)
{
    if (g_signal != 0) {
        // The quit the first one asked for has not come. The signal is blocked while its handler
        // runs: raised again, it ends the process as soon as the handler returns.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    const int saved = errno;
    g_signal = signal;
    [[maybe_unused]] const ssize_t written = ::write(g_wake[1], "", 1);
    errno = saved;
}

} // namespace

void holdTerminationSignals()
{
    const sigset_t held = signalSet();
    sigset_t before;
    if (!g_heldBefore && ::sigprocmask(SIG_BLOCK, &held, &before) == 0)
        g_heldBefore = before;
}

void noteTerminationSignals()
{
    if (g_wake[0] < 0 && ::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action {};
        action.sa_handler = noteSignal;
        action.sa_mask = signalSet();
        action.sa_flags = SA_RESTART;
        for (const int signal : terminationSignals) {
            // nohup, or a shell starting the program in the background, hands the signal over ignored.
            struct sigaction atStart {};
            if (::sigaction(signal, nullptr, &atStart) == 0 && atStart.sa_handler != SIG_IGN)
                ::sigaction(signal, &action, nullptr);
        }
    }
    // Where no pipe could be made, the held signals take their default action from here on.
    if (g_heldBefore) {
        ::sigprocmask(SIG_SETMASK, &*g_heldBefore, nullptr);
        g_heldBefore.reset();
    }
}

void endOnTerminationSignals()
{
    noteTerminationSignals();
    if (g_wake[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(g_wake[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char drained[16];
        while (::read(g_wake[0], drained, sizeof drained) > 0) {
        }
        QCoreApplication::exit(terminationStatus());
    });
}

int terminationStatus() { return g_signal == 0 ? 0 : 128 + g_signal; }

} // namespace calvex::widgets
