#pragma once
// What the command line may name: `ferlund FILE` opens a run protocol at start.

#include <QString>
#include <QStringList>

// The protocol to open from the program's arguments (the program's name first, Qt's own
// options already taken out): the first argument that is not an option, or the first after
// "--"; a file:// address as its local path. Empty when there is none.
QString ProtocolArgument(const QStringList& arguments);
