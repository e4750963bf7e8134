#pragma once
// Shared by the test executables: the Russian locale every test runs under, so that the
// program's "." is shown not to come from the user's regional settings.

#include "Error.h"
#include "Outcome.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

void UseRussianLocale();

// A text of n copies of c.
QString Repeated(QChar c, qsizetype n);

// A file's bytes, or "(unreadable)".
QByteArray readBytes(const QString& path);

// Writes bytes to a file, failing the test when it cannot.
void writeBytes(const QString& path, const QByteArray& bytes);

// Writes the settings file (SettingsPath()) with exactly these bytes, failing the test when it
// cannot.
void writeSettings(const QByteArray& bytes);

// The text as the settings file holds it: Windows-1251, "?" for a character it cannot hold.
QByteArray Windows1251(const QString& text);

// Names in a directory, hidden ones included: a temporary file left behind shows here.
QStringList entriesOf(const QString& directory);

// Sets or clears a file's immutable attribute: the one thing that stops even a privileged
// process from creating, renaming or replacing a file, so refusal tests stay honest as root.
// False where the filesystem or the process cannot set it.
bool setImmutable(const QString& path, bool on);

// Makes a directory refuse this process's changes: its modes for a normal user, the immutable
// flag for root (whom modes do not bind). False where neither holds. allowChanges undoes it.
bool refuseChanges(const QString& directory);
void allowChanges(const QString& directory);

// A temporary directory that another user (the one a root test switches to) can enter and
// read, mode 0755: under the temporary directory when every directory above it lets others
// through, otherwise under /tmp. The checkout and the build tree may be closed to others.
std::unique_ptr<QTemporaryDir> reachableTemporaryDir();

// Copies the Firebird root (its firebird.conf and its links into the installed engine) to
// directory/firebird, readable by everybody, so that a user who cannot reach the build tree
// still runs with the program's configuration. Returns the copy's path, or "" on failure.
QString copyFirebirdRoot(const QString& root, const QString& directory);

// The environment for a program run as another user: a sanitizer suppressions file it names
// is copied into directory (readable by everybody) and named there instead.
QProcessEnvironment environmentForAnotherUser(QProcessEnvironment environment, const QString& directory);

// For a test that needs what only a test package brings (tools/install-deps --for test): it
// skips where the package is missing, but fails where tools/run-tests, which has just installed
// every test package, runs it (FERLUND_TEST_PACKAGES_INSTALLED): there a missing program is a
// lookup gone wrong, not a machine without the package.
#define FERLUND_SKIP_WITHOUT_TEST_PACKAGE(found, what)                                                          \
    do {                                                                                                        \
        if (!(found)) {                                                                                         \
            if (!qEnvironmentVariableIsEmpty("FERLUND_TEST_PACKAGES_INSTALLED"))                                \
                QFAIL(what " is not found, though tools/run-tests has installed the test packages");            \
            QSKIP(what " is not installed");                                                                    \
        }                                                                                                       \
    } while (false)

// The message of the Error that f raises, or "(no error)".
template <class F>
QString errorOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

// What an Error that f raises says, or raised false when it raises none.
struct Failure {
    bool raised = false;
    QString message;
    QString typeName;
};

template <class F>
Failure failureOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return {true, e.message(), QString::fromLatin1(e.typeName())};
    }
    return {};
}

// An outcome's deliveries as "Label=text" lines, in order.
QStringList deliveriesOf(const Outcome& outcome);

// Compares an outcome with the current data row's columns deliveries, warning and error.
void compareOutcome(const Outcome& outcome);
