#pragma once
// Where what went wrong in the settings file or the reference database becomes a message box:
// the store reports, the windows tell.

#include "ReferenceDatabase.h"

#include <QString>
#include <QStringList>
#include <optional>

// The reader pattern of the windows: when the settings file exists, the keys' values in order,
// each with defaultValue; otherwise "Файл example.ini не найден!" in the plain message box and
// no values.
std::optional<QStringList> ReadSettingsOrTell(const QString& section, const QStringList& keys,
                                              const QString& defaultValue);

// The start-up open (OpenReferenceDatabase); when it fails by both names, "Ошибка: " and the
// message in the plain message box.
enum class DatabaseOpening {
    Connected, // by one name or the other
    Failed,    // by neither: the user has been told, and the program is to quit
};
DatabaseOpening OpenReferenceDatabaseOrTell(ReferenceDatabase& database);

// The same for an open already done (OpenReferenceDatabase's result): the box when it failed.
DatabaseOpening TellReferenceDatabaseOpening(const std::optional<Error>& failure);
