#include "StoreMessages.h"

#include "MessageBoxes.h"
#include "Messages.h"
#include "Settings.h"

std::optional<QStringList> ReadSettingsOrTell(const QString& section, const QStringList& keys,
                                              const QString& defaultValue)
{
    std::optional<QStringList> values = ReadSettings(section, keys, defaultValue);
    if (!values)
        ShowPlainMessage(kSettingsFileMissing);
    return values;
}

DatabaseOpening OpenReferenceDatabaseOrTell(ReferenceDatabase& database)
{
    const std::optional<Error> failure = OpenReferenceDatabase(database);
    if (!failure)
        return DatabaseOpening::Connected;
    ShowPlainMessage(kDatabaseErrorPrefix + failure->message());
    return DatabaseOpening::Failed;
}
