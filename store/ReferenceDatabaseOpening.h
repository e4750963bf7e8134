#pragma once
// The start-up's open of the reference database on a thread of its own: the client library's
// load (ReferenceDatabase()), then OpenReferenceDatabase, the settings file's [Base] path
// included. It runs while the application object and the main window are built, instead of
// after them. The thread touches no widget and shows nothing: whoever takes the outcome tells
// the user, on the user-interface thread, once the thread has ended. Until then nothing else
// uses the database; from then on only the taker does.

#include "Error.h"
#include "ReferenceDatabase.h"

#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <thread>

class ReferenceDatabaseOpening {
public:
    // Prepares the client library's environment on the calling thread (the thread never writes
    // the environment), then starts the thread. What the open reads, BuiltInDatabaseName() and
    // the settings directory, must be set before. nullptr: the default client library.
    explicit ReferenceDatabaseOpening(const char* clientLibrary = nullptr);
    // Waits for the thread; a database that nobody took is closed.
    ~ReferenceDatabaseOpening();
    ReferenceDatabaseOpening(const ReferenceDatabaseOpening&) = delete;
    ReferenceDatabaseOpening& operator=(const ReferenceDatabaseOpening&) = delete;

    // Waits until the client library has loaded; raises the Error of its load when it could not
    // be loaded (then the thread has ended without an open).
    void waitForClientLibrary();

    struct Outcome {
        std::unique_ptr<ReferenceDatabase> database; // connected unless failure says otherwise
        std::optional<Error> failure;                // OpenReferenceDatabase's result
    };
    // Waits for the thread to end and hands over the database with the open's result. Raises the
    // client library's Error when it could not be loaded. Once only.
    Outcome finish();

private:
    std::promise<void> clientLoaded_;
    std::shared_future<void> clientLoadedResult_;
    std::unique_ptr<ReferenceDatabase> database_;
    std::optional<Error> failure_;
    std::thread thread_;
};

// The program's own opening: begun by main before the application object exists, so that the
// attach overlaps as much of the start-up as it can, and taken by the main window.
void BeginReferenceDatabaseOpening();

// The opening that main began; when none was (a main window made by a test), one begun now.
std::unique_ptr<ReferenceDatabaseOpening> TakeReferenceDatabaseOpening();
