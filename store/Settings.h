#pragma once
// The settings file example.ini: where it is, the existence test, one value read or written at
// a time. Every call opens the file, does its work and releases it.
//
// The installed file lies in the application directory, beside the executable. A user who may
// write that directory (the build tree, an install into a prefix the user owns) keeps the
// settings there. Any other user gets a file of his own, $XDG_CONFIG_HOME/ferlund/example.ini
// (~/.config/ferlund/example.ini without that variable): until it exists every reader reads the
// installed file; the first save creates it as a copy of the installed file and writes into
// it; from then on it is the only one read or written. The installed file is then never written.

#include <QString>
#include <QStringList>
#include <optional>

// The application directory: the executable's directory unless a test set another.
// An empty text restores the executable's directory.
void SetSettingsDirectory(const QString& directory);

// The one answer to "which settings file": every other function here asks it.
struct SettingsLocation {
    QString installed;  // the application directory, a separator, then "example.ini"
    QString user;       // the user's own file; empty when the settings stay in the application directory
    bool userFileExists = false;

    // The file readers read: the user's own once it exists, otherwise the installed one.
    QString readPath() const { return !user.isEmpty() && userFileExists ? user : installed; }
    // The file a save writes: the user's own when there is to be one, otherwise the installed one.
    QString savePath() const { return user.isEmpty() ? installed : user; }
};
SettingsLocation LocateSettings();

// The user's own settings file, wherever the application directory is:
// $XDG_CONFIG_HOME/ferlund/example.ini, or ~/.config/ferlund/example.ini when that variable is
// unset, empty or not an absolute path.
QString UserSettingsPath();

// The file readers read now (LocateSettings().readPath()).
QString SettingsPath();

// True when a regular file (not a directory) exists at SettingsPath().
bool SettingsExist();

// The value of key in section, or defaultValue when the file, section or key is absent.
QString ReadSetting(const QString& section, const QString& key, const QString& defaultValue);

// Sets key in section (in place, or appended), creating section and file as needed; a user's
// own file starts as a byte-for-byte copy of the installed one, in a directory made with mode
// 0700. Raises Error "Unable to write to <LocateSettings().savePath()>" on failure; the old
// file is then intact.
void WriteSetting(const QString& section, const QString& key, const QString& value);

// When the file exists, the keys' values in order, each with defaultValue; otherwise no values.
std::optional<QStringList> ReadSettings(const QString& section, const QStringList& keys,
                                        const QString& defaultValue);
