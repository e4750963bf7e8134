#pragma once
// The program's own icon.

#include <QIcon>

// The windows' icon, drawn at 16, 32 and 48 pixels.
QIcon WindowIcon();
