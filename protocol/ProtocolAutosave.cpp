/*
 * Keeps each journal window's unsaved protocol in a file of its own, guarded by a QLockFile that
 * only a live holder keeps. AutosaveFile makes the directory and takes the lock only on its first
 * write, then rewrites the whole file on each later one. FindOrphanAutosaves takes every lock it
 * can and hands it to an OrphanAutosave, which keeps it until discarded or destroyed and reads its
 * file at most once. Autosaver drives the writes with a single-shot timer: it writes the contents,
 * or removes the copy when nothing is unsaved.
 */
#include "ProtocolAutosave.h"

#include "PrivateDirectories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>

namespace {

// Every copy's name ends in this suffix, so the "*" pattern in FindOrphanAutosaves picks up copies
// and nothing else.
const QString kAutosaveSuffix = QStringLiteral(".autosave.") + kProtocolSuffix;

QString LockPath(const QString& path) { return path + QStringLiteral(".lock"); }

// A lock that only a live holder keeps: a kill leaves the file, which is then stale by its
// process id, whatever its age.
std::unique_ptr<QLockFile> NewLock(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(LockPath(path));
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString AutosaveDirectory()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative or empty XDG_STATE_HOME is ignored, as the XDG base directory rules require.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/ferlund"));
}

AutosaveFile::AutosaveFile(const QString& directory) : directory_(directory)
{
    // One name per window of one program: the process and the moment it was made.
    path_ = QStringLiteral("%1/%2-%3%4")
                .arg(directory)
                .arg(QCoreApplication::applicationPid())
                .arg(QDateTime::currentMSecsSinceEpoch())
                .arg(kAutosaveSuffix);
}

AutosaveFile::~AutosaveFile() = default;

bool AutosaveFile::exists() const { return QFileInfo::exists(path_); }

std::optional<QString> AutosaveFile::write(const QByteArray& bytes)
{
    // The lock stays null after a failed first write, so the next write tries the directory and
    // the lock again.
    if (lock_ == nullptr) {
        if (!MakePrivateDirectory(QFile::encodeName(directory_)))
            return QStringLiteral("папка «%1» не создаётся").arg(directory_);
        auto lock = NewLock(path_);
        // The attempt returns at once. A lock someone else holds on the same path makes the write
        // give up with a reason rather than wait.
        if (!lock->tryLock(0))
            return QStringLiteral("файл «%1» занят").arg(LockPath(path_));
        lock_ = std::move(lock);
    }
    return WriteWholeFile(path_, bytes);
}

void AutosaveFile::remove()
{
    // The file goes before the lock. Once the lock is free there is no copy left for another
    // program to adopt.
    QFile::remove(path_);
    if (lock_ != nullptr) {
        lock_->unlock(); // removes the lock file
        lock_.reset();
    }
}

OrphanAutosave::OrphanAutosave(QString path, std::unique_ptr<QLockFile> lock)
    : path_(std::move(path)), lock_(std::move(lock))
{
}

OrphanAutosave::~OrphanAutosave() = default;

QDateTime OrphanAutosave::written() const
{
    // read() is cached, so sorting by written() parses each file only once.
    const ProtocolReading& reading = read();
    if (reading.contents && reading.contents->written.isValid())
        return reading.contents->written.toLocalTime();
    return QFileInfo(path_).lastModified();
}

ProtocolReading OrphanAutosave::read() const
{
    // The first call reads the file; later calls return that same reading even if the file has
    // changed since.
    if (!reading_)
        reading_ = ReadProtocolFile(path_);
    return *reading_;
}

void OrphanAutosave::discard()
{
    QFile::remove(path_);
    if (lock_ != nullptr) {
        lock_->unlock();
        lock_.reset();
    }
}

std::vector<std::unique_ptr<OrphanAutosave>> FindOrphanAutosaves(const QString& directory)
{
    std::vector<std::unique_ptr<OrphanAutosave>> found;
    const QFileInfoList files = QDir(directory).entryInfoList({QStringLiteral("*") + kAutosaveSuffix},
                                                              QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& file : files) {
        auto lock = NewLock(file.absoluteFilePath());
        // Held: a running journal's own copy.
        if (lock->tryLock(0))
            found.push_back(std::make_unique<OrphanAutosave>(file.absoluteFilePath(), std::move(lock)));
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->written() > b->written(); });
    return found;
}

QString RestoreQuestion(const QDateTime& written)
{
    return QStringLiteral("Найден несохранённый протокол от %1. Восстановить?")
        .arg(written.toString(QStringLiteral("dd.MM.yyyy hh:mm")));
}

Autosaver::Autosaver(AutosaveFile& file, std::function<QByteArray()> contents, std::function<bool()> unsaved,
                     QObject* parent)
    : QObject(parent), file_(file), contents_(std::move(contents)), unsaved_(std::move(unsaved))
{
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &Autosaver::write);
}

void Autosaver::changed()
{
    // Not restarted by later changes: typing without a pause is still kept within the delay.
    if (!timer_.isActive())
        timer_.start();
}

void Autosaver::flush()
{
    if (timer_.isActive()) {
        timer_.stop();
        write();
    }
}

void Autosaver::write()
{
    // When nothing is unsaved, for example just after a save, the copy and its lock are removed
    // instead of written.
    if (!unsaved_()) {
        file_.remove();
        failing_ = false;
        return;
    }
    if (const std::optional<QString> failure = file_.write(contents_())) {
        // Only the first failure of a streak is reported. A success clears failing_, so the next
        // failure is reported again.
        if (!failing_)
            emit failed(*failure);
        failing_ = true;
        return;
    }
    failing_ = false;
}
