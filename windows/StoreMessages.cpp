/*
 * Turns failures of the settings store and of the reference database's opening into plain message
 * boxes, and still hands the result back so the caller decides what happens next.
 */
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
    return TellReferenceDatabaseOpening(OpenReferenceDatabase(database));
}

DatabaseOpening TellReferenceDatabaseOpening(const std::optional<Error>& failure)
{
    if (!failure)
        return DatabaseOpening::Connected;
    // The box shows the error's own message after the prefix, and the caller learns only Failed.
    ShowPlainMessage(kDatabaseErrorPrefix + failure->message());
    return DatabaseOpening::Failed;
}
