#pragma once
// Where the running program is. Its database, its settings and its Firebird root lie beside its
// real path, so a link to it (as the installed bin/ferlund is) still finds them.

#include <QString>

// The program file, every link resolved.
QString ExecutablePath();

// The directory of ExecutablePath().
QString ExecutableDirectory();
