#include "TestSupport.h"

#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLocale>
#include <QStringEncoder>
#include <QtTest>
#include <clocale>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

void UseRussianLocale()
{
    std::setlocale(LC_ALL, "ru_RU.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

QString Repeated(QChar c, qsizetype n) { return QString(n, c); }

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("(unreadable)");
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

void writeSettings(const QByteArray& bytes) { writeBytes(SettingsPath(), bytes); }

QByteArray Windows1251(const QString& text)
{
    QByteArray bytes;
    QStringEncoder encoder("windows-1251");
    for (QChar c : text) {
        const QByteArray one = encoder.encode(QStringView(&c, 1));
        bytes += one.size() == 1 && !encoder.hasError() ? one : QByteArray("?");
    }
    return bytes;
}

QStringList entriesOf(const QString& directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

QStringList deliveriesOf(const Outcome& outcome)
{
    QStringList texts;
    for (const Delivery& delivery : outcome.results)
        texts.append(delivery.label + QLatin1Char('=') + delivery.text);
    return texts;
}

void compareOutcome(const Outcome& outcome)
{
    QFETCH(QStringList, deliveries);
    QFETCH(QString, warning);
    QFETCH(QString, error);
    QCOMPARE(deliveriesOf(outcome), deliveries);
    QCOMPARE(outcome.warning.value_or(QString()), warning);
    QCOMPARE(outcome.error ? outcome.error->message() : QString(), error);
}

bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

namespace {

constexpr QFile::Permissions kEverybodyReads = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
    | QFile::ReadOther;
constexpr QFile::Permissions kEverybodyEnters = kEverybodyReads | QFile::ExeOwner | QFile::ExeGroup
    | QFile::ExeOther;

// True when every directory from / down to path lets others search it.
bool othersPassThrough(const QString& path)
{
    for (QString directory = QDir::cleanPath(QDir(path).absolutePath());; directory = QFileInfo(directory).path()) {
        struct stat info {};
        if (::stat(QFile::encodeName(directory).constData(), &info) != 0 || (info.st_mode & S_IXOTH) == 0)
            return false;
        if (directory == QLatin1String("/"))
            return true;
    }
}

} // namespace

std::unique_ptr<QTemporaryDir> reachableTemporaryDir()
{
    const QString base = othersPassThrough(QDir::tempPath()) ? QDir::tempPath() : QStringLiteral("/tmp");
    auto dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/ferlund-test-XXXXXX"));
    if (dir->isValid())
        QFile::setPermissions(dir->path(), kEverybodyEnters);
    return dir;
}

QString copyFirebirdRoot(const QString& root, const QString& directory)
{
    const QString copy = QDir(directory).filePath(QStringLiteral("firebird"));
    if (!QDir().mkpath(copy) || !QFile::setPermissions(copy, kEverybodyEnters))
        return {};
    const QDir from(QFileInfo(root).canonicalFilePath());
    for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot)) {
        const QString target = QDir(copy).filePath(entry.fileName());
        if (entry.isSymLink()) {
            if (!QFile::link(entry.symLinkTarget(), target))
                return {};
        } else if (!QFile::copy(entry.filePath(), target) || !QFile::setPermissions(target, kEverybodyReads)) {
            return {};
        }
    }
    return copy;
}

QProcessEnvironment environmentForAnotherUser(QProcessEnvironment environment, const QString& directory)
{
    for (const QString& name : {QStringLiteral("LSAN_OPTIONS"), QStringLiteral("ASAN_OPTIONS"),
                                QStringLiteral("UBSAN_OPTIONS"), QStringLiteral("TSAN_OPTIONS")}) {
        QString options = environment.value(name);
        static const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]+)"));
        const QRegularExpressionMatch match = suppressions.match(options);
        if (!match.hasMatch())
            continue;
        const QString copy = QDir(directory).filePath(name + QStringLiteral(".supp"));
        QFile::remove(copy);
        if (!QFile::copy(match.captured(1), copy) || !QFile::setPermissions(copy, kEverybodyReads))
            continue;
        options.replace(match.capturedStart(1), match.capturedLength(1), copy);
        environment.insert(name, options);
    }
    return environment;
}

bool refuseChanges(const QString& directory)
{
    const QByteArray path = QFile::encodeName(directory);
    if (::geteuid() == 0)
        return setImmutable(directory, true);
    return ::chmod(path.constData(), 0500) == 0 && ::access(path.constData(), W_OK) != 0;
}

void allowChanges(const QString& directory)
{
    setImmutable(directory, false);
    ::chmod(QFile::encodeName(directory).constData(), 0700);
}
