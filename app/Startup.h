#pragma once
// Start-up and shutdown around the main window, shared by main and by the checks of its
// failure path (which put a window that fails in place of TForm1).

#include "Error.h"
#include "MessageBoxes.h"
#include "QtMessageBoxes.h"
#include "TerminationSignals.h"
#include "Fonts.h"
#include "LightFace.h"

#include <QApplication>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

// The first steps, before the application object exists (main calls it first): a termination
// signal ends the process from here on, and the reference database starts opening on a thread
// of its own, to be done by the time the main window's FormCreate needs it.
void BeginStartUp();

// Qt's image-format plugins, loaded on a thread of their own while the main window is built.
// The first image that Qt reads loads them all (about 1.5 ms), and the first is the menu bar's
// own extension-button icon, read in the middle of the main window's construction. Joined when
// the returned thread is destroyed. Needs the application object (the plugins' directories).
std::jthread LoadImageFormatsAside();

// MainWindow: a QWidget whose constructor runs its creation handler, with QuitRequested().
// shown, when given, runs once the main window is up and the event loop is running.
// Returns the process's exit code.
template <class MainWindow>
int RunProgram(QApplication& application, std::function<void(MainWindow&)> shown = {})
{
    const std::jthread imageFormats = LoadImageFormatsAside();
    InstallFontSubstitutions();
    KeepLightFace(); // the forms' fixed colours need a light face, whatever the desktop's scheme
    QtMessageBoxes boxes;
    EndOnTerminationSignals(); // until the main window runs its event loop (BeginStartUp's, if it ran)

    // Nothing catches an error this early but this: the window never got to its event loop.
    std::unique_ptr<MainWindow> window;
    try {
        window = std::make_unique<MainWindow>();
    } catch (const Error& error) {
        ShowApplicationErrorBox(error);
        return 1;
    } catch (const std::exception& error) {
        ShowApplicationErrorBox(Error(QString::fromLocal8Bit(error.what())));
        return 1;
    }

    if (window->QuitRequested()) {
        // The user has been told why; the shutdown still runs, without the window ever shown.
        window->close();
    } else {
        CloseOnTerminationSignals(window.get());
        window->show();
        if (shown)
            QTimer::singleShot(0, window.get(), [&shown, &window] { shown(*window); });
        application.exec(); // until the main window closes (its FormClose has run then)
        EndOnTerminationSignals(); // only the detach and the engine's shutdown are left
    }
    window.reset(); // FormDestroy
    return 0;
}
