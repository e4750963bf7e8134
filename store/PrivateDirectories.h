#pragma once

#include <QByteArray>

// Creates the directory and every directory missing above it, each with mode 0700: what the
// program keeps there (the user's settings, the database engine's lock files) is for the user
// alone. Directories already there are left as they are. False when one could not be made.
bool MakePrivateDirectories(const QByteArray& path);

// MakePrivateDirectories, and the last directory made the user's alone even when it was there
// already (made by hand, or by a file manager, with the usual 0755): a real directory (no link)
// of the user's own loses every right of the group and the others. For a directory that keeps
// the user's data. False when it could not be made.
bool MakePrivateDirectory(const QByteArray& path);
