/*
 * Carries SIGUSR1 from the signal handler to the Qt event loop through a non-blocking pipe. The
 * handler writes a byte, the notifier set up by Install drains the pipe and calls whatever
 * g_watcher holds at that moment.
 */
#include "platform/UserSignal.h"
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
std::function<void()> g_watcher;

void OnUserSignal(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    if (g_pipe[1] >= 0)
        (void)!::write(g_pipe[1], &byte, 1);
    errno = saved;
}

bool Install()
{
    static bool installed = false;
    if (installed)
        return true;
    // Failure leaves installed false, so the next WatchUserSignal tries again.
    if (!QCoreApplication::instance() || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    installed = true;
    // Lives as long as the application.
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buffer[64];
        bool reported = false;
        // Empties the pipe, or the notifier would fire again; three waiting bytes give one call.
        while (::read(g_pipe[0], buffer, sizeof buffer) > 0)
            reported = true;
        if (reported && g_watcher) {
            const std::function<void()> watcher = g_watcher;   // the watcher may replace itself
            watcher();
        }
    });
    struct sigaction action = {};
    action.sa_handler = OnUserSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
    return true;
}

}

void WatchUserSignal(std::function<void()> onSignal)
{
    g_watcher = std::move(onSignal);
    Install();
}
