#pragma once

#include <QByteArray>

// Creates the directory and every directory missing above it, each with mode 0700: what the
// program keeps there (the user's settings, the database engine's lock files) is for the user
// alone. Directories already there are left as they are. False when one could not be made.
bool MakePrivateDirectories(const QByteArray& path);
