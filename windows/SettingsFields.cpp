#include "SettingsFields.h"

#include "Messages.h"
#include "Settings.h"
#include "StoreMessages.h"

#include <QLineEdit>
#include <optional>

void LoadSettingsFields(const QString& section, const QStringList& keys, const QList<QLineEdit*>& fields)
{
    const std::optional<QStringList> values = ReadSettingsOrTell(section, keys, kUnreadSetting);
    if (!values)
        return;
    for (qsizetype i = 0; i < fields.size() && i < values->size(); ++i)
        fields[i]->setText(values->at(i));
}

void SaveSettingsFields(const QString& section, const QStringList& keys, const QList<QLineEdit*>& fields)
{
    for (qsizetype i = 0; i < keys.size() && i < fields.size(); ++i)
        WriteSetting(section, keys[i], fields[i]->text());
}
