#include "Executable.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ExecutablePath()
{
    // The file does not move while it runs: resolved once. /proc works before the application
    // object exists and after it is gone, which is when the start-up failure box needs it.
    static const QString path = [] {
        const QString resolved = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        if (resolved.isEmpty() && QCoreApplication::instance() != nullptr)
            return QCoreApplication::applicationFilePath();
        return resolved;
    }();
    return path;
}

QString ExecutableDirectory() { return QFileInfo(ExecutablePath()).absolutePath(); }
