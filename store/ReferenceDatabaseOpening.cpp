#include "ReferenceDatabaseOpening.h"

#include <utility>

ReferenceDatabaseOpening::ReferenceDatabaseOpening(const char* clientLibrary)
    : clientLoadedResult_(clientLoaded_.get_future())
{
    // The environment is the process's: another thread may be reading it, so it is written
    // here, before the thread exists, and never by the thread.
    PrepareClientLibraryEnvironment();
    thread_ = std::thread([this, clientLibrary] {
        try {
            database_ = std::make_unique<ReferenceDatabase>(clientLibrary);
        } catch (...) {
            clientLoaded_.set_exception(std::current_exception());
            return;
        }
        clientLoaded_.set_value();
        try {
            failure_ = OpenReferenceDatabase(*database_);
        } catch (const std::exception& error) { // not the client's: memory, most likely
            failure_ = Error(QString::fromLocal8Bit(error.what()));
        }
    });
}

ReferenceDatabaseOpening::~ReferenceDatabaseOpening()
{
    if (thread_.joinable())
        thread_.join();
}

void ReferenceDatabaseOpening::waitForClientLibrary() { clientLoadedResult_.get(); }

ReferenceDatabaseOpening::Outcome ReferenceDatabaseOpening::finish()
{
    if (thread_.joinable())
        thread_.join();
    clientLoadedResult_.get();
    return Outcome{std::move(database_), std::move(failure_)};
}

namespace {

// Never destroyed: one that nobody took (no main window was made) is not waited for at exit.
ReferenceDatabaseOpening* g_begun = nullptr;

} // namespace

void BeginReferenceDatabaseOpening()
{
    if (g_begun == nullptr)
        g_begun = new ReferenceDatabaseOpening;
}

std::unique_ptr<ReferenceDatabaseOpening> TakeReferenceDatabaseOpening()
{
    std::unique_ptr<ReferenceDatabaseOpening> opening(std::exchange(g_begun, nullptr));
    if (!opening)
        opening = std::make_unique<ReferenceDatabaseOpening>();
    return opening;
}
