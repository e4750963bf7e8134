/*
 * Looks for help.chm with two existence checks in order of priority; isFile must hold, so a
 * directory named help.chm does not count as found.
 */
#include "HelpFile.h"

#include <QDir>
#include <QFileInfo>

QString HelpFilePath(const QString& currentDirectory, const QString& programDirectory)
{
    const QString name = QStringLiteral("help.chm");
    const QString current = QDir(currentDirectory).filePath(name);
    if (QFileInfo(current).isFile())
        return current;
    const QString beside = QDir(programDirectory).filePath(name);
    if (QFileInfo(beside).isFile())
        return beside;
    return current;
}
