#include "Startup.h"

#include "ReferenceDatabaseOpening.h"
#include "TerminationSignals.h"

#include <QImageReader>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Qt's X11 platform takes the desktop's start-up notification id out of the environment while
// the application object is built, by then beside the database open, whose client reads the
// environment too. The C library's removal moves every later entry one place down, so a reader
// walking past that moment may skip one of them (FIREBIRD_LOCK, say). Put last, the id's removal
// moves nothing but the end mark.
void StartupIdLastInEnvironment()
{
    const char* id = std::getenv("DESKTOP_STARTUP_ID");
    if (id == nullptr)
        return;
    const std::string value(id);
    ::unsetenv("DESKTOP_STARTUP_ID");
    ::setenv("DESKTOP_STARTUP_ID", value.c_str(), 1); // a new entry goes at the end
}

} // namespace

void BeginStartUp()
{
    EndOnTerminationSignals(); // before the client can take the signals (at its first attach)
    // The user's locale, which the application object sets, set before a second thread runs:
    // the open then runs under the locale it ran under when it came after the application
    // object, whose own call, made while the open runs, only sets the same again.
    std::setlocale(LC_ALL, "");
    // The environment as the open will read it: the client library's variables first, then
    // the one entry that Qt removes.
    PrepareClientLibraryEnvironment();
    StartupIdLastInEnvironment();
    BeginReferenceDatabaseOpening();
}

std::jthread LoadImageFormatsAside()
{
    // Asking which formats can be read loads every plugin, as the first read would; the loader
    // keeps them for the user-interface thread, and guards them with a lock of its own.
    return std::jthread([] { QImageReader::supportedImageFormats(); });
}
