#pragma once
// What the user has typed and not saved is kept in an autosave file of their own, rewritten
// shortly after each change, removed on a save or a clean close, and offered back after a crash.
// Each journal window keeps its copy under a lock for as long as it lives, so that a copy whose
// lock nobody holds was left by a program that ended without closing it.

#include "ProtocolFile.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

// $XDG_STATE_HOME/ferlund, or ~/.local/state/ferlund where that variable is unset, empty or not
// an absolute path.
QString AutosaveDirectory();

// The autosave copy of one journal window. Nothing is on disk until the first write, which
// makes the directory (mode 0700) and takes the lock.
class AutosaveFile {
public:
    explicit AutosaveFile(const QString& directory);
    ~AutosaveFile(); // lets the lock go; the file stays unless removed
    AutosaveFile(const AutosaveFile&) = delete;
    AutosaveFile& operator=(const AutosaveFile&) = delete;

    const QString& path() const { return path_; }
    bool exists() const;
    // Writes bytes whole (QSaveFile); the reason when it could not.
    std::optional<QString> write(const QByteArray& bytes);
    // Removes the copy and its lock.
    void remove();

private:
    QString directory_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// A copy nobody holds: left by a journal that never closed. While this object lives its lock is
// held here, so that a second program started meanwhile does not ask about it too.
class OrphanAutosave {
public:
    OrphanAutosave(QString path, std::unique_ptr<QLockFile> lock);
    ~OrphanAutosave(); // lets the lock go; the copy stays for another time
    const QString& path() const { return path_; }
    // When it was written: the time it records, else the file's.
    QDateTime written() const;
    ProtocolReading read() const;
    // Removes the copy and its lock.
    void discard();

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    mutable std::optional<ProtocolReading> reading_;
};

// The copies in directory that nobody holds, the newest first.
std::vector<std::unique_ptr<OrphanAutosave>> FindOrphanAutosaves(const QString& directory);

// "Найден несохранённый протокол от <дата время>. Восстановить?"
QString RestoreQuestion(const QDateTime& written);

// When to write the copy: within the delay after a change (a run of changes is written once,
// and never later than the delay after the first of them); removed instead when the document has
// nothing unsaved.
class Autosaver : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 1000;

    // contents: the bytes to keep; unsaved: whether the document has changes not saved.
    Autosaver(AutosaveFile& file, std::function<QByteArray()> contents, std::function<bool()> unsaved,
              QObject* parent = nullptr);
    void changed();
    // Writes (or removes) now, if a write is due.
    void flush();
    bool pending() const { return timer_.isActive(); }

signals:
    // A write failed; reported once until a write succeeds again.
    void failed(const QString& reason);

private:
    void write();

    AutosaveFile& file_;
    std::function<QByteArray()> contents_;
    std::function<bool()> unsaved_;
    QTimer timer_;
    bool failing_ = false;
};
