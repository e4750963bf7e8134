#include "CommandLine.h"

#include <QUrl>

QString ProtocolArgument(const QStringList& arguments)
{
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (argument.isEmpty() || (options && argument.startsWith(QLatin1Char('-'))))
            continue;
        if (argument.startsWith(QLatin1String("file://")))
            return QUrl(argument).toLocalFile();
        return argument;
    }
    return {};
}
