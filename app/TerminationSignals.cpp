#include "TerminationSignals.h"

#include "SessionEnd.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
// EndOnTerminationSignals' handler is the one installed (or Firebird's, which calls it).
bool g_endingAtOnce = false;

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

void HandleTerminationSignals(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kTerminationSignals)
        ::sigaction(signal, &action, nullptr);
}

// _exit: no exit handlers, so no engine shutdown that would wait for the open in progress.
extern "C" void onTerminationSignalAtStartUp(int signal) { ::_exit(128 + signal); }

// Only what is safe in a signal handler: one byte into a pipe that the event loop watches.
extern "C" void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

} // namespace

void EndOnTerminationSignals()
{
    // Once: the start-up installs it before its database open begins on a thread of its own,
    // and the client, which takes these signals at its first attach on that thread, calls the
    // handler it found in place, this one. Installed again in the middle of that, it would
    // still end the process, but which of the two handlers is left would be down to chance.
    if (g_endingAtOnce)
        return;
    HandleTerminationSignals(onTerminationSignalAtStartUp);
    g_endingAtOnce = true;
}

void CloseOnTerminationSignals(QWidget* mainWindow)
{
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, mainWindow);
    QPointer<QWidget> window(mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, mainWindow, [window] {
        char buffer[64];
        while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
        // Nothing asks now: a window with unsaved work keeps it in its autosave copy.
        SetSessionEnding();
        // Modal windows and boxes first, so that their nested runs end; then the main window.
        QApplication::closeAllWindows();
        if (window != nullptr && window->isVisible())
            window->close();
    });

    HandleTerminationSignals(onTerminationSignal);
    g_endingAtOnce = false;
}
