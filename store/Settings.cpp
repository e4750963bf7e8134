#include "Settings.h"

#include "Executable.h"
#include "PrivateDirectories.h"
#include "ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString g_directory;  // empty: the executable's directory

QString applicationDirectory()
{
    QString directory = g_directory.isEmpty() ? ExecutableDirectory() : g_directory;
    if (!directory.endsWith(u'/'))
        directory += u'/';
    return directory;
}

// Only a refusal moves the settings to the user's own file. A directory that is missing or
// no directory at all stays the place, so that a save there fails and names it, as it did.
bool userMayNotWrite(const QString& directory)
{
    if (::access(QFile::encodeName(directory).constData(), W_OK) == 0)
        return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

QString homeDirectory()
{
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return home;
    const passwd* user = ::getpwuid(::geteuid());
    return user != nullptr && user->pw_dir != nullptr ? QFile::decodeName(user->pw_dir) : QDir::rootPath();
}

} // namespace

void SetSettingsDirectory(const QString& directory) { g_directory = directory; }

QString UserSettingsPath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base))
        base = homeDirectory() + QStringLiteral("/.config");
    return QDir::cleanPath(base) + QStringLiteral("/ferlund/example.ini");
}

SettingsLocation LocateSettings()
{
    SettingsLocation location;
    const QString directory = applicationDirectory();
    location.installed = directory + QStringLiteral("example.ini");
    if (userMayNotWrite(directory)) {
        location.user = UserSettingsPath();
        struct stat info {};
        location.userFileExists = ::lstat(QFile::encodeName(location.user).constData(), &info) == 0;
    }
    return location;
}

QString SettingsPath() { return LocateSettings().readPath(); }

bool SettingsExist() { return QFileInfo(SettingsPath()).isFile(); }

QString ReadSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    return ProfileFile(SettingsPath()).Read(section, key, defaultValue);
}

void WriteSetting(const QString& section, const QString& key, const QString& value)
{
    const SettingsLocation location = LocateSettings();
    if (location.user.isEmpty()) {
        ProfileFile(location.installed).Write(section, key, value);
        return;
    }
    // What the user's settings reveal is for the user alone. A directory that cannot be made
    // leaves the save that follows to fail and say so.
    if (!location.userFileExists)
        MakePrivateDirectories(QFile::encodeName(QDir::cleanPath(QFileInfo(location.user).path())));
    ProfileFile(location.user, location.installed).Write(section, key, value);
}

std::optional<QStringList> ReadSettings(const QString& section, const QStringList& keys,
                                        const QString& defaultValue)
{
    const QString path = SettingsPath();
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return ProfileFile(path).Read(section, keys, defaultValue);
}
