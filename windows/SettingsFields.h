#pragma once
// What the two settings windows do with their fields: one field for each key of a section.

#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;

// When the settings file is there, each field shows its key's value, in order ("Ошибка при
// чтении!" for a key the file lacks); when it is not, the user is told and the fields stay.
void LoadSettingsFields(const QString& section, const QStringList& keys, const QList<QLineEdit*>& fields);

// The fields' texts as they stand, key by key: a failing write raises its error and leaves the
// earlier keys written.
void SaveSettingsFields(const QString& section, const QStringList& keys, const QList<QLineEdit*>& fields);
