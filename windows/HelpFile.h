#pragma once
// Where the help button finds the guide.

#include <QString>

// currentDirectory/help.chm when that file exists; otherwise programDirectory/help.chm when that
// one does (a program started from a terminal elsewhere still finds its own guide); otherwise
// currentDirectory/help.chm all the same, for the desktop to fail on without a word from us.
QString HelpFilePath(const QString& currentDirectory, const QString& programDirectory);
