/*
 * Renders the bundled icon picture at three sizes into one QIcon for the windows.
 */
#include "WindowIcon.h"

#include "Pictures.h"

QIcon WindowIcon()
{
    return RenderIcon(QStringLiteral(":/pictures/icon.svg"), {16, 32, 48});
}
