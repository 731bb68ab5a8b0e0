/*
 * Turns termination signals into an ordinary closing of the windows: the handler writes a byte
 * into a socket pair, and the notifier at the other end lets the event loop do the closing.
 */
#include "termination.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only make async-signal-safe calls: it writes one byte,
// and the event loop does the rest.
int g_wakeUp[2] = {-1, -1};

extern "C" void onTermination(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_wakeUp[0], &byte, 1);
}

} // namespace

void closeWindowsOnTermination()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wakeUp) != 0) {
        std::perror("Lettrino: no termination handling");
        return;
    }
    auto *notifier = new QSocketNotifier(g_wakeUp[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char bytes[16];
        // Empties the socket, so signals that came close together close the windows once; being
        // non-blocking, the read ends the loop when nothing is left.
        while (::read(g_wakeUp[1], bytes, sizeof bytes) > 0) {
        }
        QApplication::closeAllWindows();
    });
    // Installed last, so no handler runs before the socket pair is ready.
    struct sigaction action = {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}
