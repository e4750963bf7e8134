#pragma once
class QWidget;

// Ends the process at once, with the shell's status for a death by the signal (128 + its
// number), on SIGTERM, SIGHUP or SIGINT. For the start-up, until the main window runs, and
// again once it has closed: then nothing is being written that a sudden end could lose, and
// the engine may be inside an open that neither returns nor gives up (a path that never
// answers), and would otherwise take these signals for a shutdown of its own that waits for it.
void EndOnTerminationSignals();

// Ends the run as the exit button does (every window closed, FormClose, then FormDestroy)
// when the desktop asks the program to end with SIGTERM, SIGHUP or SIGINT. Installed after
// the main window is created, in place of EndOnTerminationSignals: the embedded Firebird engine
// takes these signals for itself when it loads, which left the program deaf to a logout or a
// plain `kill`. A save in progress finishes first: the signal only wakes the event loop.
void CloseOnTerminationSignals(QWidget* mainWindow);
